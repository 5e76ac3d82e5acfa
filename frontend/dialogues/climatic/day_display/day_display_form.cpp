/*
 * Describes the daily display dialogue as constant data: a table of controls, a list of the boxes
 * whose values are kept, and a table of rules that react to those values. Small predicates over
 * ControlValues decide when OK is available and when the summary and month frames show.
 * kDayDisplayForm ties the tables to DayDisplayCommand, which turns the same values into command
 * text or a refusal. Controls are linked by name strings alone, so a renamed control has to be
 * renamed in the predicates, the kept list and the rules as well.
 */
#include "frontend/dialogues/climatic/day_display/day_display_form.h"

#include "frontend/dialogues/climatic/common/number_marks.h"
#include "frontend/worksheet/elements/element_references.h"

namespace tolvar::dialogues::climatic {
namespace {

using ui::ComboStyle;
using ui::MultiSelect;

// The twelve months and the blank item after them (which stands for the start month).
constexpr std::string_view kMonthsAndBlank =
    "January|February|March|April|May|June|July|August|September|October|November|December| ";

// Shared by the label and the box of the low code. An emptied box switches coding off: X1 with the
// starting 0 gives "day X1;cod 0", and with no low code just "day X1".
constexpr std::string_view kLoTip = "Observations up to this value are coded --";
// The high code counts only together with a low one: 0 and 50 give "cod 0 50", while an empty low
// box with 50 gives no "cod" at all.
constexpr std::string_view kHiTip = "Observations above this value are coded ++";

// The box starts ticked, so a fresh form asks for tables. The decimals and the conversion factor
// are read under the same tick, through their own When(Ticked("chkday")) in the control table.
bool Tables(const ControlValues& v) { return v.Ticked("chkday"); }
// Both ticks are tested because chkSummary is itself hidden while Tables is off; a tick left in it
// must not keep the summaries frame open.
bool TablesWithSummaries(const ControlValues& v) { return Tables(v) && v.Ticked("chkSummary"); }
// This governs only whether the month frame shows. Tables use the month boxes only with chkLayout
// ticked, but graphs take their month boundaries from cboMonths even while the frame is hidden:
// graphs alone with March chosen start their lines at 31, 61 and 92, where January gives 31, 60
// and 91.
bool TablesWithMonths(const ControlValues& v) { return Tables(v) && v.Ticked("chkLayout"); }
// OK needs at least one element in the column box and at least one kind of output. The count sees
// only the text, not the worksheet, so a name that matches no column still passes here.
// DayDisplayCommand refuses missing columns or a missing choice with messages of its own, so a
// change to these conditions belongs in both places.
bool ReadyToDisplay(const ControlValues& v) {
  return CountElements(v.Text("txtData")) > 0 && (Tables(v) || DayDisplayDrawsGraphs(v));
}

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblData", .kind = kLabel, .caption = "Available data", .at = {120, 120, 2160, 255}},
    {.name = "lstData", .kind = kListBox, .at = {120, 375, 2160, 3885}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = true}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2400, 375, 315, 315}},
    {.name = "lblDisplay", .kind = kLabel, .caption = "Columns to display", .at = {2835, 120, 3000, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {2835, 375, 4365, 315}},
    {.name = "chkday", .kind = kCheckBox, .caption = "Tables", .at = {2835, 840, 1560, 285}, .value = "1",
     .toolTip = "Two-way table of the daily data, with optional monthly summary statistics"},
    {.name = "chkplot", .kind = kCheckBox, .caption = "Graphs", .at = {4560, 840, 1560, 285}},
    {.name = "chkSummary", .kind = kCheckBox, .caption = "Summaries", .at = {2835, 1200, 1560, 285}},
    {.name = "chkLayout", .kind = kCheckBox, .caption = "Starting month", .at = {4560, 1200, 2040, 285}},
    {.name = "lblFixed", .kind = kLabel, .caption = "Decimals", .at = {2835, 1620, 1020, 255}},
    {.name = "txtFixed", .kind = kTextBox, .at = {3900, 1590, 480, 315}, .value = "1",
     .number = ReadNumber("The decimals").AsTyped().When(Ticked("chkday"))},
    {.name = "updFixed", .kind = kUpDown, .at = {4380, 1590, 255, 315}, .range = {0, 3}, .buddy = "txtFixed"},
    {.name = "lblTimes", .kind = kLabel, .caption = "Times", .at = {4920, 1620, 720, 255}},
    {.name = "txtTimes", .kind = kTextBox, .at = {5700, 1590, 900, 315}, .value = "1",
     .toolTip = "Conversion factor (e.g 25.4 *inch = mm for rain)",
     .number = ReadNumber("The conversion factor").AsTyped().When(Ticked("chkday"))},
    {.name = "lblLo", .kind = kLabel, .caption = "Code lo", .at = {2835, 2010, 1020, 255}, .toolTip = kLoTip},
    {.name = "txtLo", .kind = kTextBox, .at = {3900, 1980, 735, 315}, .value = "0", .toolTip = kLoTip,
     .number = ServerNumber()},
    {.name = "lblHi", .kind = kLabel, .caption = "and hi", .at = {4920, 2010, 720, 255}, .toolTip = kHiTip},
    {.name = "txtHi", .kind = kTextBox, .at = {5700, 1980, 900, 315}, .toolTip = kHiTip, .number = ServerNumber()},

    {.name = "fraStats", .kind = kFrame, .caption = "Monthly Summaries", .at = {2835, 2430, 1965, 1830}, .visible = false},
    InGroup("fraStats"),
    {.name = "chkCount", .kind = kCheckBox, .caption = "Counts >", .at = {120, 300, 1260, 285}},
    {.name = "txtCount", .kind = kTextBox, .at = {1380, 285, 480, 315}, .value = "0", .number = ServerNumber()},
    {.name = "chkMax", .kind = kCheckBox, .caption = "Maximum", .at = {120, 660, 1680, 285}},
    {.name = "chkMean", .kind = kCheckBox, .caption = "Mean", .at = {120, 960, 1680, 285}},
    {.name = "chkMin", .kind = kCheckBox, .caption = "Minimum", .at = {120, 1260, 1680, 285}},
    {.name = "chkSum", .kind = kCheckBox, .caption = "Sum", .at = {120, 1560, 1680, 285}},
    EndGroup(),

    {.name = "fraMonths", .kind = kFrame, .caption = "Range of months", .at = {4920, 2430, 2280, 2010}, .visible = false},
    InGroup("fraMonths"),
    {.name = "lblMonths", .kind = kLabel, .caption = "Data from", .at = {120, 270, 2040, 255}},
    {.name = "cboMonths", .kind = kComboBox, .at = {120, 525, 2040, 315}, .items = kMonthsAndBlank,
     .comboStyle = ComboStyle::DropDownList, .fill = MonthBox{.startMonthChosen = true}},
    {.name = "lblDisplayFrom", .kind = kLabel, .caption = "Display from", .at = {120, 900, 2040, 255}},
    {.name = "cboDisplay", .kind = kComboBox, .at = {120, 1155, 2040, 315}, .items = kMonthsAndBlank,
     .comboStyle = ComboStyle::DropDownList, .fill = MonthBox{.startMonthChosen = true}},
    {.name = "lblPeriod", .kind = kLabel, .caption = "Months", .at = {120, 1620, 900, 255}},
    {.name = "txtPeriod", .kind = kTextBox, .at = {1080, 1590, 480, 315}, .value = "12",
     .number = ReadCount("The number of months").When(Ticked("chkLayout"))},
    {.name = "updPeriod", .kind = kUpDown, .at = {1560, 1590, 255, 315}, .range = {1, 12}, .buddy = "txtPeriod"},
    EndGroup(),

    {.name = "fraGraph", .kind = kFrame, .caption = "Graphs", .at = {120, 4560, 7080, 2190}, .visible = false},
    InGroup("fraGraph"),
    {.name = "fraPoints", .kind = kFrame, .caption = "Line type", .at = {120, 330, 1500, 1260}},
    {.name = "fraSingle", .kind = kFrame, .caption = "Years", .at = {1740, 330, 1620, 1260}},
    {.name = "fraY", .kind = kFrame, .caption = "Y axis", .at = {3480, 330, 3480, 1260}},
    {.name = "lblHref", .kind = kLabel, .caption = "Reference lines at ", .at = {120, 1770, 1920, 255}},
    {.name = "cboHref", .kind = kComboBox, .at = {2100, 1740, 2640, 315},
     .items = "5 10 15 20 25 30|15 30 45 60 75 90|20 40 60 80 100|30 60 90 120 150", .number = ServerNumber()},
    InGroup("fraPoints"),
    {.name = "optPoints", .kind = kOptionButton, .index = 2, .caption = "Needle", .at = {120, 300, 1260, 285}, .value = "1"},
    {.name = "optPoints", .kind = kOptionButton, .index = 1, .caption = "Line", .at = {120, 600, 1260, 285}},
    {.name = "optPoints", .kind = kOptionButton, .index = 0, .caption = "Point", .at = {120, 900, 1260, 285}},
    InGroup("fraSingle"),
    {.name = "optSingle", .kind = kOptionButton, .index = 0, .caption = "Individual", .at = {120, 300, 1380, 285}, .value = "1"},
    {.name = "optSingle", .kind = kOptionButton, .index = 1, .caption = "Multiple", .at = {120, 600, 1380, 285}},
    InGroup("fraY"),
    {.name = "optY", .kind = kOptionButton, .index = 0, .caption = "Automatic", .at = {120, 300, 1440, 285}, .value = "1"},
    {.name = "optY", .kind = kOptionButton, .index = 1, .caption = "Specified", .at = {120, 600, 1440, 285}},
    {.name = "lblYlo", .kind = kLabel, .caption = "From", .at = {1680, 330, 540, 255}, .visible = false},
    {.name = "txtYlo", .kind = kTextBox, .at = {2280, 300, 1080, 315}, .visible = false, .number = ServerNumber()},
    {.name = "lblYhi", .kind = kLabel, .caption = "To", .at = {1680, 690, 540, 255}, .visible = false},
    {.name = "txtYhi", .kind = kTextBox, .at = {2280, 660, 1080, 315}, .visible = false, .number = ServerNumber()},
    EndGroup(),
};

// Restored in this order; the frames and labels follow their boxes by the rules.
constexpr std::string_view kKept[] = {
    "chkSummary", "chkLayout", "chkday", "chkplot", "chkSum", "chkMax", "chkMin", "chkMean", "chkCount",
    "txtCount", "cboMonths", "cboDisplay", "txtPeriod", "txtData", "txtFixed", "txtTimes", "txtLo", "txtHi",
    "optY", "txtYlo", "txtYhi", "optSingle", "optPoints", "cboHref",
};

// The frames and the y axis boxes start with .visible = false in the control table, which agrees
// with these rules at the starting values: chkSummary, chkLayout and chkplot unticked, optY at 0.
// A changed starting value needs its visibility changed too. The 1 for optY is the button's
// .index, "Specified"; with ends -5.0 and 120 typed there, the graph lines gain a YAXis part,
// which is left out if either end is empty.
constexpr FormRule kRules[] = {
    MessagesTitledWithProgram(),
    OkWhile(When(ReadyToDisplay)),
    PickInto("txtData", "lstData", "cmdData"),
    ShowWhileTicked("chkday", "chkSummary|chkLayout|lblFixed|txtFixed|updFixed|lblTimes|txtTimes|lblLo|txtLo|lblHi|txtHi"),
    ShowWhile(When(TablesWithSummaries), "fraStats"),
    ShowWhile(When(TablesWithMonths), "fraMonths"),
    ShowWhileTicked("chkplot", "fraGraph"),
    ShowWhileChosen("optY", 1, "lblYlo|txtYlo|lblYhi|txtYhi"),
};
// clang-format on

}  // namespace

// Tells what the user asked for, not what can be drawn: when the worksheet has no column for
// 'Day', the tick stays while the tables go out without graphs and with a note.
// dlg_DayDisplay::CarryOut therefore also looks for that note before it sets the x axis column,
// and it reads chkplot directly, so a new meaning of "graphs wanted" has to be carried over there.
bool DayDisplayDrawsGraphs(const ControlValues& v) { return v.Ticked("chkplot"); }

// The extern declaration in the header gives this const object external linkage, which
// dlg_DayDisplay::kForm needs to refer to it. With constinit the form is complete before any
// dynamic initialisation runs, so every table entry must stay a constant expression. The starting
// values alone, with X1 as the data, build "day X1;cod 0": one decimal and a factor of 1 add
// nothing.
constinit const DialogueForm kDayDisplayForm = {.name = "dlg_DayDisplay",
                                                .caption = "Display of daily data",
                                                .size = {0, 0, 9120, 7410},
                                                .controls = kControls,
                                                .kept = kKept,
                                                .rules = kRules,
                                                .build = DayDisplayCommand};

}  // namespace tolvar::dialogues::climatic
