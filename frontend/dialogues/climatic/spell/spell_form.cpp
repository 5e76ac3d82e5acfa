/*
 * Describes the spell dialogue as data: a table of controls, the list of entries that are kept,
 * and rules that show, hide and fill controls as the entries change. The small functions above and
 * between the tables answer what a table cannot: how many result columns are needed, when OK is
 * allowed and when the year graphs' options appear. All of them read the current control values
 * and change nothing. The form at the end ties the tables together and names SpellCommand as the
 * function that builds the command.
 */
#include "frontend/dialogues/climatic/spell/spell_form.h"

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/climatic/common/daily_display.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues::climatic {

// Tells how many result columns the entries call for, as text in one of two forms: a plain count
// such as "4", or a column reference such as "X5". The second form is needed because the number of
// initial days held in a column cannot be known from the control values alone; SpellResultCount
// passes the text on together with the worksheet to settle it. The rule that proposes free columns
// takes this function as it stands, so both forms must be kept.
std::string SpellResultColumns(const ControlValues& v) {
  // One result column for each data column, the same equality that SpellCommand demands before it
  // builds a Simple command.
  if (v.Ticked("optType", kSpellSimple)) return std::to_string(CountElements(v.Text("txtData")));
  // A column chosen in cboFrom takes precedence over typed days, in the same order as
  // ColumnOrTyped uses for the command, so the proposed columns and the FROm clause rest on the
  // same entry. Column 5 gives "X5". A number below 1 means no column, and the typed text decides.
  if (const std::int32_t column = ElementNumber(v.Text("cboFrom")); column >= 1) return "X" + std::to_string(column);
  // Each typed starting day opens one period and each period has one result column: "92 122 153
  // 184" gives "4".
  return std::to_string(CountWords(v.Text("txtFrom")));
}

// The number behind the text of SpellResultColumns, with the worksheet at hand for the case where
// that text names a column. The dialogue asks for it each time it proposes the Into columns
// afresh.
std::int32_t SpellResultCount(const ControlValues& v, const WorksheetView& ws) {
  return ResultColumnCount(ws, SpellResultColumns(v));
}

namespace {

using ui::MultiSelect;

// Decides whether OK is enabled. It looks only at what is quick to tell from the entries; matching
// the number of Into columns to the data and checking the typed text are left to SpellCommand.
bool SpellReady(const ControlValues& v) {
  if (CountElements(v.Text("txtData")) == 0 || CountElements(v.Text("txtInto")) == 0) return false;
  // Simple must also have a table or a graph ticked. The form opens with Simple chosen and Tables
  // ticked, so this holds until the user clears Tables without ticking Graphs. For the other kinds
  // these two boxes lie in a hidden frame and are ignored.
  return !v.Ticked("optType", kSpellSimple) || v.Ticked("chkDay") || v.Ticked("ChkPlot");
}
// The graphs of the period maxima against the year belong to "Conditional" alone, the only
// result that shows their box.
bool YearGraphsOn(const ControlValues& v) { return v.Ticked("optType", kSpellConditional) && v.Ticked("ChkGraph"); }

// Shared by cboFrom and CboRelative, which both expect a column of day numbers.
constexpr std::string_view kColumnTip = "Column containng initial days";

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblData", .kind = kLabel, .caption = "Available data", .at = {120, 120, 2640, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 375, 2280, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2445, 375, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 735, 2640, 1575}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = true}},
    {.name = "lblInto", .kind = kLabel, .caption = "Into", .at = {2940, 120, 2640, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {2940, 375, 2280, 315}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {5265, 375, 315, 315}},
    {.name = "lstInto", .kind = kListBox, .at = {2940, 735, 2640, 1575}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = false}},
    {.name = "lblThresh", .kind = kLabel, .caption = "Range for spell", .at = {120, 2490, 1680, 255}},
    {.name = "cboThresh", .kind = kComboBox, .at = {1800, 2460, 1080, 315}, .value = "0  0.85",
     .items = "0  0.85|0  2.45|0  4.95|30 100", .number = ServerNumber()},
    {.name = "chkSeparate", .kind = kCheckBox, .caption = "Treat each year separately", .at = {3000, 2475, 2940, 285}},
    {.name = "lblInitial", .kind = kLabel, .caption = "Initial spell length", .at = {120, 2910, 1680, 255}},
    {.name = "txtInitial", .kind = kTextBox, .at = {1800, 2880, 1080, 315}, .value = "Missing",
     .toolTip = "Gives the value prior to the start of the first, or each year if treated separately.",
     .number = ServerNumber()},
    {.name = "fraType", .kind = kFrame, .caption = "Results:", .at = {120, 3330, 5460, 660}},
    InGroup("fraType"),
    {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "Unconditional", .at = {120, 270, 1680, 285},
     .toolTip = "Summarieses the spell lengths to give the maximum in each period."},
    {.name = "optType", .kind = kOptionButton, .index = 1, .caption = "Conditional", .at = {1920, 270, 1560, 285},
     .toolTip = "Spell lengths are conditional on the previous day not being in the range."},
    {.name = "optType", .kind = kOptionButton, .index = 2, .caption = "Simple", .at = {3600, 270, 1200, 285},
     .value = "1", .toolTip = "Transforms the (daily) data into spell lengths"},
    EndGroup(),

    {.name = "fraCrit", .kind = kFrame, .caption = "Period(s) of interest", .at = {120, 4110, 5460, 2700}, .visible = false},
    InGroup("fraCrit"),
    {.name = "lblDayNumbers", .kind = kLabel, .caption = "Day numbers", .at = {1920, 300, 1620, 255}},
    {.name = "lblColumn", .kind = kLabel, .caption = "Column", .at = {3840, 300, 1440, 255}},
    {.name = "lblFrom", .kind = kLabel, .caption = "Initial day(s)", .at = {120, 600, 1740, 255}},
    {.name = "txtFrom", .kind = kTextBox, .at = {1920, 570, 1620, 315},
     .toolTip = "Give the starting day numbers for each period, e.g. 92 122 153 184", .number = ServerNumber()},
    {.name = "lblFromOr", .kind = kLabel, .caption = "or", .at = {3585, 600, 240, 255}},
    {.name = "cboFrom", .kind = kComboBox, .at = {3840, 570, 1440, 315}, .toolTip = kColumnTip,
     .fill = Columns{.withData = true, .select = -1}},
    {.name = "lblDays", .kind = kLabel, .caption = "Length of period(s)", .at = {120, 1020, 1740, 255}},
    {.name = "txtDays", .kind = kTextBox, .at = {1920, 990, 900, 315}, .value = "30",
     .toolTip = "A single number (e.g. 30) if all the periods are the same length.  Otherwise one for each period.",
     .number = ServerNumber()},
    {.name = "lblDaysUnit", .kind = kLabel, .caption = "Days", .at = {2880, 1020, 660, 255}},
    {.name = "lblDaysOr", .kind = kLabel, .caption = "or", .at = {3585, 1020, 240, 255}},
    {.name = "cboDays", .kind = kComboBox, .at = {3840, 990, 1440, 315}, .toolTip = "Column containing period lengths",
     .fill = Columns{.withData = true, .select = -1}},
    {.name = "ChkRelative", .kind = kCheckBox, .caption = "Relative", .at = {120, 1440, 3360, 285}},
    {.name = "CboRelative", .kind = kComboBox, .at = {3840, 1425, 1440, 315}, .visible = false, .toolTip = kColumnTip,
     .fill = Columns{.withData = true, .select = -1}},
    {.name = "cmdCalendar", .kind = kCommandButton, .caption = "Calendar", .at = {3840, 1410, 1440, 345}},
    {.name = "ChkGraph", .kind = kCheckBox, .caption = "Graph(s)", .at = {120, 1890, 1200, 285}, .visible = false},
    {.name = "OptGraph", .kind = kOptionButton, .index = 0, .caption = "Individual", .at = {1440, 1890, 1320, 285},
     .visible = false},
    {.name = "OptGraph", .kind = kOptionButton, .index = 1, .caption = "Multiple", .at = {2880, 1890, 1320, 285},
     .value = "1", .visible = false},
    {.name = "lblY", .kind = kLabel, .index = 0, .caption = "Y axis", .at = {1440, 2280, 660, 255}, .visible = false},
    {.name = "txtY", .kind = kTextBox, .index = 0, .at = {2160, 2250, 600, 315}, .value = "0", .visible = false,
     .number = ServerNumber()},
    {.name = "lblY", .kind = kLabel, .index = 1, .caption = "to", .at = {2880, 2280, 300, 255}, .visible = false},
    {.name = "txtY", .kind = kTextBox, .index = 1, .at = {3240, 2250, 600, 315}, .value = "30", .visible = false,
     .number = ServerNumber()},
    {.name = "UpDown1", .kind = kUpDown, .at = {3840, 2250, 255, 315}, .visible = false, .range = {0, 366},
     .buddy = "txtY1"},
    EndGroup(),

    {.name = "fraDisplay", .kind = kFrame, .caption = "Display of spell lengths", .at = {120, 4110, 5460, 2700}},
    InGroup("fraDisplay"),
    {.name = "chkDay", .kind = kCheckBox, .caption = "Tables", .at = {120, 330, 1200, 285}, .value = "1"},
    {.name = "lblMonths", .kind = kLabel, .caption = "Data from", .at = {1440, 345, 1020, 255}},
    {.name = "cboMonths", .kind = kComboBox, .at = {2520, 315, 1680, 315},
     .items = "January|February|March|April|May|June|July|August|September|October|November|December",
     .comboStyle = ui::ComboStyle::DropDownList, .fill = MonthBox{.blankAfterDecember = true, .startMonthChosen = true}},
    {.name = "ChkPlot", .kind = kCheckBox, .caption = "Graphs", .at = {120, 810, 1200, 285}},
    {.name = "optSingle", .kind = kOptionButton, .index = 0, .caption = "Individual graphs", .at = {1440, 810, 2100, 285},
     .value = "1", .visible = false},
    {.name = "optSingle", .kind = kOptionButton, .index = 1, .caption = "Multiple graph", .at = {3600, 810, 1740, 285},
     .visible = false},
    {.name = "Lblyaxis", .kind = kLabel, .index = 0, .caption = "Y axis", .at = {1440, 1260, 660, 255}, .visible = false},
    {.name = "txtYaxis", .kind = kTextBox, .index = 0, .at = {2160, 1230, 600, 315}, .value = "0", .visible = false,
     .number = ServerNumber()},
    {.name = "Lblyaxis", .kind = kLabel, .index = 1, .caption = "to", .at = {2880, 1260, 300, 255}, .visible = false},
    {.name = "txtYaxis", .kind = kTextBox, .index = 1, .at = {3240, 1230, 600, 315}, .value = "20", .visible = false,
     .number = ServerNumber()},
    {.name = "UpDownN", .kind = kUpDown, .at = {3840, 1230, 255, 315}, .visible = false, .range = {0, 366},
     .buddy = "txtYaxis1"},
    {.name = "lblYref", .kind = kLabel, .caption = "Reference lines at ", .at = {1440, 1710, 1680, 255}, .visible = false},
    {.name = "cboHref", .kind = kComboBox, .at = {3240, 1680, 2040, 315}, .value = "5 7 10 15 20", .visible = false,
     .items = "5 7 10|7 10 15|7 10 15 20", .number = ServerNumber()},
    EndGroup(),

    {.name = "cmdPreview", .kind = kCommandButton, .caption = "Preview", .at = {120, 6960, 1095, 375}},
    {.name = "txtPreview", .kind = kTextBox, .at = {1320, 6990, 4260, 315}},
    {.name = "cboPreview", .kind = kComboBox, .at = {1320, 7410, 4260, 315}},
};

// Restored in this order; the result columns, the year graphs' axis and the preview are not kept.
constexpr std::string_view kKept[] = {
    "cboThresh", "ChkRelative", "CboRelative", "txtData", "optType", "cboFrom", "cboDays", "txtFrom", "txtDays",
    "cboMonths", "cboHref", "txtYaxis", "chkDay", "ChkPlot", "chkSeparate", "txtInitial", "optSingle", "ChkGraph",
    "OptGraph",
};

// The frames fraCrit and fraDisplay occupy the same rectangle, as CboRelative and cmdCalendar
// share nearly the same spot, so the conditions of each pair must stay exact opposites or one
// would cover the other. The control table's starting visibility agrees with the default Simple:
// fraCrit hidden, fraDisplay shown. The controls listed for ProposeFreeColumnsAsMany are exactly
// those SpellResultColumns reads; if that function comes to read another, add it to this list and
// to dlg_Spell::WireControls, or the proposal goes stale.
constexpr FormRule kRules[] = {
    MessagesTitledWithProgram(),
    PreviewCommandRecallingEach("txtPreview", "cmdPreview", "cboPreview"),
    PickDayAppending("cmdCalendar", "txtFrom"),
    PickInto("txtData", "lstData", "cmdData"),
    PickInto("txtInto", "lstInto", "cmdInto"),
    ProposeFreeColumnsAsMany("txtInto", "txtData|txtFrom|cboFrom|optType", SpellResultColumns),
    ShowWhile(Not(Chosen("optType", kSpellSimple)), "fraCrit"),
    ShowWhile(Chosen("optType", kSpellSimple), "fraDisplay"),
    ShowWhile(Chosen("optType", kSpellConditional), "ChkGraph"),
    ShowWhile(When(YearGraphsOn), "OptGraph|lblY|txtY|UpDown1"),
    ShowWhileTicked("ChkRelative", "CboRelative"),
    ShowWhile(Not(Ticked("ChkRelative")), "cmdCalendar"),
    CaptionWhile(Ticked("ChkRelative"), "ChkRelative", "Relative to initial day numbers in"),
    ShowWhileTicked("ChkPlot", "Lblyaxis|lblYref|txtYaxis|cboHref|optSingle|UpDownN"),
    OkWhile(When(SpellReady)),
};
// clang-format on

}  // namespace

// The definition behind dlg_Spell::kForm. constinit makes the compiler reject any initialiser that
// would have to run at program start, so the form is complete before other static objects are
// constructed. The tables it refers to must therefore stay constant expressions, and the fields
// must keep the order in which DialogueForm declares them.
constinit const DialogueForm kSpellForm = {.name = "dlg_Spell",
                                           .caption = "Spell Lengths",
                                           .size = {0, 0, 7560, 8160},
                                           .controls = kControls,
                                           .kept = kKept,
                                           .rules = kRules,
                                           .build = SpellCommand};

}  // namespace tolvar::dialogues::climatic
