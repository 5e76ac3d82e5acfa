/*
 * Describes one dialogue as constant data and supplies the small functions that data calls. The
 * control table gives the layout and starting values, the rule table says how controls show, fill
 * and limit each other, and kStartForm ties both to StartCommand, which builds the command at the
 * end. The functions keep no state: they work from the control values, and those that propose
 * columns also read the worksheet. Proposals run in a chain, from the method, data and earliest
 * days to the result columns, then the quantities, then the year, and the later ones avoid the
 * columns of the earlier.
 */
#include "frontend/dialogues/climatic/start/start_form.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/support/model/new_worksheet_frame.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic {
namespace {

using ui::ComboStyle;
using ui::MultiSelect;

// The two fills differ only in withData: boxes the command reads from (lstData, cboEvap) list
// columns holding data, while those that receive quantities or the year list columns without. The
// result boxes cboInto and lstInto spell out their own fill, because they use a different select
// value.
constexpr ListFill kColumnsWithData = Columns{.withData = true, .select = -1};
constexpr ListFill kEmptyColumns = Columns{.withData = false, .select = -1};

// Under First: quantity columns for each earliest day; under All: one quantity column and the
// year with its label.
bool QuantityColumnsShown(const ControlValues& v) { return StartMethod(v) == kStartFirst && v.Ticked("chkQuantity"); }
// One tick box, chkQuantity, serves two sets of controls that occupy the same place on the form:
// the text box with its list under First, the single combo box under All. This condition and the
// one before it test different methods, so they cannot both hold and the controls cannot overlap.
bool QuantityColumnShown(const ControlValues& v) { return StartMethod(v) == kStartAll && v.Ticked("chkQuantity"); }
// Built on QuantityColumnShown, so unticking the quantities hides the year and label boxes too,
// even while chkYear itself stays ticked.
bool YearShown(const ControlValues& v) { return QuantityColumnShown(v) && v.Ticked("chkYear"); }
// The rain days count while the total covers more than one day.
bool RainDaysShown(const ControlValues& v) { return v.Ticked("chkNumber") && StartTotalOverOneDay(v); }
bool MoreThanOneRainDay(const ControlValues& v) {
  // The value is rounded before the test, halves to even in the default rounding mode, so the
  // caption agrees with a whole count: 1.4 becomes 1 and reads "day", 1.5 becomes 2 and reads
  // "days". A text without a number counts as 0 and also reads "day".
  return std::nearbyint(conv::TypedValue(v.Text("txtNumber")).value_or(0)) > 1;
}
// The method must be tested along with the tick. ChkSpell keeps its tick when the method changes,
// and its frame fraCrit also shows under All, so the tick alone would bring up the spell boxes
// there.
bool DrySpellShown(const ControlValues& v) { return StartMethod(v) == kStartFirst && v.Ticked("ChkSpell"); }

// The rain days never exceed the days of the total: a total cut below them takes them down.
std::optional<std::string> RainDaysWithinTotal(const ControlValues& v) {
  // The lower limit of 1 matters when TxtTotal is empty or holds no number: StartTotalDays then
  // gives 0, and the rain days would otherwise be pulled down to 0, below the bottom of the
  // UpDownN range. RainDaysTop uses the same limit, so the text and its spinner agree.
  const std::int32_t days = std::max<std::int32_t>(StartTotalDays(v), 1);
  // The typed value is compared unrounded, while the replacement is a whole number. With 5 rain
  // days, a total cut from 6 to 3 gives "3", and a total of 5 against a typed 5.5 gives "5". An
  // unreadable count is taken as 0, which never exceeds the limit.
  if (conv::TypedValue(v.Text("txtNumber")).value_or(0) > days) return std::to_string(days);
  // No value means nothing to correct: raising the total from 3 back to 6 does not restore a 5
  // that was taken down to 3 earlier.
  return std::nullopt;
}

// The rain days' spinner goes up to the days of the total.
std::int32_t RainDaysTop(const ControlValues& v) { return std::max<std::int32_t>(StartTotalDays(v), 1); }

// The result columns proposed for the method: for First one per earliest day, for Simple one per
// data column (All has its one column in cboInto).
std::string StartResultColumns(const ControlValues& v) {
  // The count goes back as text to ProposeFreeColumnsAsMany in the rules, which turns it into free
  // columns: where X31 is the first free column, earliest days "1 120" give 2 and so X31, X32.
  switch (StartMethod(v)) {
    case kStartFirst: return std::to_string(CountWords(v.Text("txtEarly")));
    // Data columns have to be counted as elements, not words, because a range is a single word:
    // "X1-X3" is one word but three columns. Earliest days are separate numbers, so counting words
    // is right for them.
    case kStartSimple: return std::to_string(CountElements(v.Text("txtData")));
    // Under All the result goes into cboInto, which StartColumnOfAll fills, so there is no count
    // to give for txtInto.
    default: return {};
  }
}
// The counterpart of StartResultColumns for All. Both are tied to the same three controls in the
// rules, so any change of method, data or earliest days reaches both, and the method decides which
// of them has something to propose. One column is enough here however many starts are found, since
// they go below each other in it.
std::optional<std::string> StartColumnOfAll(const CommandInputs& in) {
  if (StartMethod(in.values) != kStartAll) return std::nullopt;
  return NextFreeElement(in.worksheet, kColumns);
}
// Ticking the quantities proposes their columns beside the results: one per earliest day under
// First, one under All; ticking the year proposes its column after both under All. None is a
// column that a new name among the results will take.
std::optional<std::string> QuantityColumnsOfFirst(const CommandInputs& in) {
  const ControlValues& v = in.values;
  // Both tests are needed because the rules run this function and QuantityColumnOfAll on the same
  // change of chkQuantity. The method picks the one that answers, and the other makes no proposal.
  if (!v.Ticked("chkQuantity") || StartMethod(v) != kStartFirst) return std::nullopt;
  // The worksheet does not yet know about names that are only typed in txtInto, so their future
  // columns are passed in to be left out. With X31 the first free column, two earliest days and
  // "'start' 'end'" as results, the names will take X31 and X32, and the proposal is X33, X34.
  return FreeElementList(in.worksheet, kColumns, CountWords(v.Text("txtEarly")),
                         WithNewNameColumns(in.worksheet, v.Text("txtInto")));
}
std::optional<std::string> QuantityColumnOfAll(const CommandInputs& in) {
  const ControlValues& v = in.values;
  if (!v.Ticked("chkQuantity") || StartMethod(v) != kStartAll) return std::nullopt;
  // Unlike txtInto, cboInto is a combo box whose text may be a list entry, so the element is taken
  // out of it first. A result of X31, or a new name that will take X31, both lead to X32 here.
  return NextFreeElement(in.worksheet, kColumns,
                         WithNewNameColumns(in.worksheet, ElementFromListItem(v.Text("cboInto"))));
}
std::optional<std::string> YearColumnOfAll(const CommandInputs& in) {
  const ControlValues& v = in.values;
  // Returns an empty text where the quantity functions return no value, so unticking chkYear
  // clears cboYear instead of leaving the old column in it. The rules also untick chkYear on a
  // change to First or Simple, which clears it the same way.
  if (!v.Ticked("chkYear") || StartMethod(v) != kStartAll) return "";
  // The result and quantity columns are both still free in the worksheet until the command runs,
  // so both must be left out, joined by a blank into one list. With X31 for the starts and X32 for
  // the quantities the year gets X33. The quantity is already filled by then, because chkYear
  // shows only once chkQuantity is ticked.
  return NextFreeElement(in.worksheet, kColumns,
                         WithNewNameColumns(in.worksheet, ElementFromListItem(v.Text("cboInto")) + " " +
                                                              ElementFromListItem(v.Text("cboQuantity"))));
}

// Holds while the chosen method is one of the set given as the template argument: Layouts({0, 2})
// stands for First and Simple. Being constexpr, it can be used inside the constant rule table.
template <std::uint32_t Methods>
constexpr Condition InMethods() {
  return InLayouts<StartMethod, Methods>();
}

// clang-format off
constexpr ControlRow kControls[] = {
    // The data and the method.
    {.name = "lblData", .kind = kLabel, .caption = "Available data", .at = {120, 120, 2400, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 390, 3600, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {3780, 390, 375, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 765, 3600, 1365}, .select = MultiSelect::Extended,
     .fill = kColumnsWithData},
    {.name = "fraType", .kind = kFrame, .caption = "Method", .at = {120, 2250, 4080, 660}},
    InGroup("fraType"),
    {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "First", .at = {120, 270, 1140, 285}},
    {.name = "optType", .kind = kOptionButton, .index = 1, .caption = "All", .at = {1380, 270, 1140, 285}},
    {.name = "optType", .kind = kOptionButton, .index = 2, .caption = "Simple", .at = {2640, 270, 1320, 285}, .value = "1"},
    EndGroup(),
    {.name = "lbldData", .kind = kLabel, .caption = "Data from", .at = {120, 3060, 1740, 255}},
    {.name = "cboMonths", .kind = kComboBox, .at = {1980, 3030, 1800, 315}, .items = kMonthItems,
     .comboStyle = ComboStyle::DropDownList, .fill = MonthBox{.blankAfterDecember = true, .startMonthChosen = true}},
    {.name = "lblThresh", .kind = kLabel, .caption = "Threshold for rain", .at = {120, 3480, 1800, 255}},
    {.name = "cboThresh", .kind = kComboBox, .at = {1980, 3450, 1800, 315}, .value = "0.85",
     .items = "0.05|0.85|2.45|4.95|0.85 2.45", .number = OwnNumberRule()},
    {.name = "lblTotal", .kind = kLabel, .caption = "Totalled over", .at = {120, 3900, 1800, 255}},
    {.name = "TxtTotal", .kind = kTextBox, .at = {1980, 3870, 600, 315}, .value = "2", .number = OwnNumberRule()},
    {.name = "UpDown", .kind = kUpDown, .at = {2580, 3870, 255, 315}, .range = {1, 31}, .buddy = "TxtTotal"},
    {.name = "lblDays", .kind = kLabel, .caption = "days", .at = {2940, 3900, 840, 255}},
    {.name = "lblInto", .kind = kLabel, .caption = "Save day values into", .at = {120, 4320, 3600, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {120, 4590, 3600, 315}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {3780, 4590, 375, 315}},
    {.name = "cboInto", .kind = kComboBox, .at = {120, 4590, 3600, 315}, .visible = false,
     .fill = Columns{.withData = false, .select = 0}},
    {.name = "lstInto", .kind = kListBox, .at = {120, 4965, 3600, 1080}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = false, .select = 0}},

    // The criterion of First and All.
    {.name = "fraCrit", .kind = kFrame, .caption = "Criterion for the start based on:", .at = {4320, 120, 5040, 3960},
     .visible = false},
    InGroup("fraCrit"),
    {.name = "chkTotal", .kind = kCheckBox, .caption = "Total rainfall", .at = {120, 330, 1740, 285}},
    {.name = "fraTotal", .kind = kFrame, .caption = "Amount exceeding:", .at = {1980, 360, 2940, 1980}, .visible = false},
    {.name = "chkNumber", .kind = kCheckBox, .caption = "Number of rain days", .at = {120, 2400, 2280, 285}},
    {.name = "lblAtLeast", .kind = kLabel, .caption = "at least", .at = {2460, 2430, 780, 255}, .visible = false},
    {.name = "txtNumber", .kind = kTextBox, .at = {3300, 2400, 480, 315}, .value = "1", .visible = false,
     .number = OwnNumberRule()},
    {.name = "UpDownN", .kind = kUpDown, .at = {3780, 2400, 255, 315}, .visible = false, .range = {1, 100},
     .buddy = "txtNumber"},
    {.name = "lblDays2", .kind = kLabel, .caption = "day", .at = {4080, 2430, 720, 255}, .visible = false},
    {.name = "ChkSpell", .kind = kCheckBox, .caption = "Dry Spell", .at = {120, 2790, 1800, 285}},
    {.name = "LblSpell", .kind = kLabel, .index = 0, .caption = "not exceeding", .at = {360, 3180, 1560, 255},
     .visible = false},
    {.name = "TxtSpell", .kind = kTextBox, .index = 0, .at = {1980, 3150, 480, 315}, .value = "9", .visible = false,
     .number = OwnNumberRule()},
    {.name = "UpDown8", .kind = kUpDown, .index = 0, .at = {2460, 3150, 255, 315}, .visible = false, .range = {1, 30},
     .buddy = "TxtSpell0"},
    {.name = "LblSpell", .kind = kLabel, .index = 1, .caption = "days in the next", .at = {360, 3570, 1560, 255},
     .visible = false},
    {.name = "TxtSpell", .kind = kTextBox, .index = 1, .at = {1980, 3540, 480, 315}, .value = "30", .visible = false,
     .number = OwnNumberRule()},
    {.name = "UpDown8", .kind = kUpDown, .index = 1, .at = {2460, 3540, 255, 315}, .visible = false, .range = {1, 100},
     .buddy = "TxtSpell1"},
    {.name = "LblSpell", .kind = kLabel, .index = 2, .caption = "days", .at = {2820, 3570, 900, 255}, .visible = false},
    InGroup("fraTotal"),
    {.name = "optTotal", .kind = kOptionButton, .index = 0, .caption = "Value", .at = {120, 300, 1020, 285}, .value = "1"},
    {.name = "TxtAmount", .kind = kTextBox, .at = {1200, 270, 600, 315}, .value = "20", .number = OwnNumberRule()},
    {.name = "UpDownV", .kind = kUpDown, .at = {1800, 270, 255, 315}, .range = {1, 100}, .buddy = "TxtAmount"},
    {.name = "optTotal", .kind = kOptionButton, .index = 1, .caption = "Fraction of evaporation", .at = {120, 660, 2700, 285}},
    {.name = "fraEvap", .kind = kFrame, .at = {60, 960, 2820, 900}, .visible = false},
    InGroup("fraEvap"),
    {.name = "lblFraction", .kind = kLabel, .caption = "Fraction", .at = {60, 180, 900, 255}},
    {.name = "txtEvap", .kind = kTextBox, .at = {1020, 150, 720, 315}, .value = "0.5", .number = OwnNumberRule()},
    {.name = "lblOf", .kind = kLabel, .caption = "of", .at = {60, 570, 360, 255}},
    {.name = "cboEvap", .kind = kComboBox, .at = {480, 540, 1200, 315}, .fill = kColumnsWithData},
    {.name = "lblDaily", .kind = kLabel, .caption = "daily value", .at = {1740, 570, 1020, 255}},
    EndGroup(),

    // The daily tables and graphs of Simple, in the criterion's place.
    {.name = "fraDisplay", .kind = kFrame, .caption = "Display of daily totals", .at = {4320, 120, 5040, 3960}},
    InGroup("fraDisplay"),
    {.name = "chkDay", .kind = kCheckBox, .caption = "Tables", .at = {120, 330, 1800, 285}, .value = "1"},
    {.name = "ChkPlot", .kind = kCheckBox, .caption = "Graphs", .at = {120, 720, 1800, 285}},
    {.name = "Lblyaxis", .kind = kLabel, .caption = "Y axis to", .at = {360, 1140, 1740, 255}, .visible = false},
    {.name = "txtYaxis", .kind = kTextBox, .at = {2160, 1110, 720, 315}, .value = "50", .visible = false,
     .number = OwnNumberRule()},
    {.name = "UpDownY", .kind = kUpDown, .at = {2880, 1110, 255, 315}, .visible = false, .range = {10, 250, 10},
     .buddy = "txtYaxis"},
    {.name = "lblYref", .kind = kLabel, .caption = "Reference lines at ", .at = {360, 1560, 1740, 255}, .visible = false},
    {.name = "cboHref", .kind = kComboBox, .at = {2160, 1530, 2700, 315}, .value = "10 20 30 40 50", .visible = false,
     .items = "10 20 30 40 50 10 15 20|10 15 20|15 20 25 30|20", .number = ServerNumber()},
    {.name = "lblLines", .kind = kLabel, .caption = "Lines", .at = {360, 1980, 1740, 255}, .visible = false},
    {.name = "OptLines", .kind = kOptionButton, .index = 0, .caption = "Joined", .at = {2160, 1965, 1200, 285},
     .visible = false},
    {.name = "OptLines", .kind = kOptionButton, .index = 1, .caption = "Needle", .at = {3420, 1965, 1200, 285},
     .value = "1", .visible = false},
    EndGroup(),

    // The days and the columns of First and All.
    {.name = "lblEarly", .kind = kLabel, .caption = "Earliest starting day", .at = {4320, 4230, 2160, 255}, .visible = false},
    {.name = "lblFromday", .kind = kLabel, .caption = "From day", .at = {4320, 4230, 2160, 255}, .visible = false},
    {.name = "txtEarly", .kind = kTextBox, .at = {6660, 4200, 1440, 315}, .visible = false, .number = ServerNumber()},
    {.name = "cmdCalendar", .kind = kCommandButton, .caption = "Calendar", .at = {8160, 4200, 1200, 315}, .visible = false},
    {.name = "lblToday", .kind = kLabel, .caption = "To day", .at = {4320, 4650, 2160, 255}, .visible = false},
    {.name = "txtLate", .kind = kTextBox, .at = {6660, 4620, 1440, 315}, .visible = false, .number = ServerNumber()},
    {.name = "cmdCalendar2", .kind = kCommandButton, .caption = "Calendar", .at = {8160, 4620, 1200, 315}, .visible = false},
    {.name = "chkQuantity", .kind = kCheckBox, .caption = "Save quantities into", .at = {4320, 5070, 2280, 285},
     .visible = false},
    {.name = "txtQuantity", .kind = kTextBox, .at = {6660, 5055, 2220, 315}, .visible = false},
    {.name = "cmdQuantity", .kind = kCommandButton, .caption = "<", .at = {8940, 5055, 375, 315}, .visible = false},
    {.name = "cboQuantity", .kind = kComboBox, .at = {6660, 5055, 2220, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "lstQuantity", .kind = kListBox, .at = {6660, 5430, 2220, 900}, .visible = false,
     .select = MultiSelect::Extended, .fill = kEmptyColumns},
    {.name = "chkYear", .kind = kCheckBox, .caption = "Save year into", .at = {4320, 5490, 2160, 285}, .visible = false},
    {.name = "cboYear", .kind = kComboBox, .at = {6660, 5475, 2220, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "lblYearLabel", .kind = kLabel, .caption = "with label", .at = {4320, 5910, 2160, 255}, .visible = false},
    {.name = "cboYearLabel", .kind = kComboBox, .at = {6660, 5880, 2220, 315}, .visible = false,
     .fill = LabelColumns{.withData = false, .select = -1}},
    {.name = "ChkGraph", .kind = kCheckBox, .caption = "Plot results", .at = {4320, 5490, 2160, 285}, .visible = false},

    // The command.
    {.name = "cmdPreview", .kind = kCommandButton, .caption = "Preview", .at = {120, 6480, 1095, 375}},
    {.name = "txtPreview", .kind = kTextBox, .at = {1320, 6510, 8040, 315}},
    {.name = "cboPreview", .kind = kComboBox, .at = {1320, 6930, 8040, 315}},
};

// Restored in this order.
constexpr std::string_view kKept[] = {
    "TxtTotal", "cboThresh", "chkTotal", "optTotal", "TxtAmount", "cboEvap", "txtData", "txtEvap", "txtNumber",
    "txtEarly", "txtLate", "optType", "cboMonths", "cboHref", "txtYaxis", "chkDay", "ChkPlot", "ChkGraph",
    "OptLines", "ChkSpell", "TxtSpell",
};

// The numbers in the method sets are the values of kStartFirst, kStartAll and kStartSimple and the
// indexes of optType, so the three must change together. Several controls share a position and
// rely on these rules to show one at a time: fraCrit and fraDisplay, txtInto and cboInto, lblEarly
// and lblFromday, chkYear and ChkGraph. A new show rule must keep such pairs apart. The condition
// given to PickDay for cmdCalendar makes a picked day join the others under First, "60" then "92"
// giving "60 92", but replace the text under All, which takes a single day.
constexpr FormRule kRules[] = {
    MessagesTitledWithProgram(),
    ui::FormCaptionWhile(Chosen("optType", kStartSimple), kStartSimpleCaption),
    ui::FormCaptionWhile(Not(Chosen("optType", kStartSimple)), kStartCriterionCaption),
    // The methods as a table: First 0, All 1, Simple 2.
    ShowWhile(InMethods<Layouts({0, 1})>(), "fraCrit|txtEarly|cmdCalendar|chkQuantity"),
    ShowWhile(InMethods<Layouts({0})>(), "lblEarly|ChkSpell|ChkGraph"),
    ShowWhile(InMethods<Layouts({1})>(), "lblFromday|lblToday|txtLate|cmdCalendar2|cboInto"),
    ShowWhile(InMethods<Layouts({0, 2})>(), "txtInto|cmdInto|lstInto"),
    ShowWhile(InMethods<Layouts({2})>(), "fraDisplay"),
    // A change of method to First or Simple leaves the quantities and the year unticked.
    ui::SetAsItComesToHold(Chosen("optType", kStartFirst), "chkQuantity|chkYear", "0"),
    ui::SetAsItComesToHold(Chosen("optType", kStartSimple), "chkQuantity|chkYear", "0"),
    ShowWhile(When(QuantityColumnsShown), "txtQuantity|cmdQuantity|lstQuantity"),
    ShowWhile(When(QuantityColumnShown), "cboQuantity|chkYear"),
    ShowWhile(When(YearShown), "cboYear|lblYearLabel|cboYearLabel"),
    // The criterion.
    ShowWhileTicked("chkTotal", "fraTotal"),
    ShowWhileChosen("optTotal", 0, "TxtAmount|UpDownV"),
    ShowWhileChosen("optTotal", 1, "fraEvap"),
    CaptionWhile(Not(When(StartTotalOverOneDay)), "lblDays", "day"),
    EnableWhile(When(StartTotalOverOneDay), "chkNumber"),
    DeriveOnChange("txtNumber", "TxtTotal", RainDaysWithinTotal),
    SpinUpTo("UpDownN", RainDaysTop),
    ShowWhile(When(RainDaysShown), "lblAtLeast|txtNumber|UpDownN|lblDays2"),
    CaptionWhile(When(MoreThanOneRainDay), "lblDays2", "days"),
    ShowWhile(When(DrySpellShown), "LblSpell|TxtSpell|UpDown8"),
    // The graphs of Simple.
    ShowWhileTicked("ChkPlot", "Lblyaxis|txtYaxis|UpDownY|lblYref|cboHref|lblLines|OptLines"),
    OkWhile(When(StartOkEnabled)),
    // Picking columns and days; the command preview.
    PickInto("txtData", "lstData", "cmdData"),
    PickInto("txtInto", "lstInto", "cmdInto"),
    PickInto("txtQuantity", "lstQuantity", "cmdQuantity"),
    PickDay("cmdCalendar", "txtEarly", Not(Chosen("optType", kStartAll))),
    PickDay("cmdCalendar2", "txtLate"),
    PreviewCommand("txtPreview", "cmdPreview", "cboPreview"),
    // The result columns for the method, the quantities' and the year's.
    ProposeFreeColumnsAsMany("txtInto", "optType|txtData|txtEarly", StartResultColumns),
    DeriveFromProgram<StartColumnOfAll>("cboInto", "optType|txtData|txtEarly"),
    DeriveFromProgram<QuantityColumnsOfFirst>("txtQuantity", "chkQuantity", Not(Condition{})),
    DeriveFromProgram<QuantityColumnOfAll>("cboQuantity", "chkQuantity", Not(Condition{})),
    DeriveFromProgram<YearColumnOfAll>("cboYear", "chkYear", Not(Condition{})),
};
// clang-format on

}  // namespace

// The only object here visible to other files. With constinit the compiler rejects an initial
// value that is not constant, so the form is complete before any code runs and does not depend on
// the order in which files are initialized. The caption given here is replaced through the two
// caption rules, whose conditions are opposites, so one of them applies whatever the method. The
// kept values leave out the result, quantity and year columns, which depend on what is free in the
// worksheet.
constinit const DialogueForm kStartForm = {.name = "dlg_Start",
                                           .caption = "Start of the rains - using running totals",
                                           .helpContextId = 0,
                                           .size = {0, 0, 11040, 7740},
                                           .controls = kControls,
                                           .kept = kKept,
                                           .rules = kRules,
                                           .build = StartCommand};

}  // namespace tolvar::dialogues::climatic
