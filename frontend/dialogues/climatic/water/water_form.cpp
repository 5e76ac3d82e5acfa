/*
 * Describes the water balance dialogue as tables of data, and holds the small functions its rules
 * call. kControls lays out the boxes, kKept names those restored and kRules says how they act on
 * each other; kWaterForm joins the three with WaterCommand, which builds the text to send. The
 * functions work from the values handed to them and keep no state. Controls are found by name as
 * plain text, so a renamed control has to be followed through the tables, the functions and the
 * command.
 */
#include "frontend/dialogues/climatic/water/water_form.h"

#include <cmath>
#include <optional>
#include <string>

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/climatic/common/daily_display.h"
#include "frontend/dialogues/support/model/new_worksheet_frame.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic {

// The answer is text because it has two readings: a plain number is a count, while "X" and a
// number names a column whose rows give the count. WaterResultCount resolves either with the
// worksheet, and the proposal rule for txtInto takes this function directly.
std::string WaterResultColumns(const ControlValues& v) {
  if (v.Ticked("optType", kWaterSimple)) return std::to_string(CountElements(v.Text("txtData")));
  const std::string& early = v.Text("txtEarly");
  const std::int32_t words = CountWords(early);
  // Only a lone word can stand for a column: "X12" comes back as "X12", but "X12 X13" is two words
  // and gives "2". The number from ElementNumber is written back, so the answer has the "X" form
  // however the box named the column.
  if (const std::int32_t column = ElementNumber(early); words == 1 && column >= 1) return "X" + std::to_string(column);
  return std::to_string(words);
}

std::int32_t WaterResultCount(const ControlValues& v, const WorksheetView& ws) {
  return ResultColumnCount(ws, WaterResultColumns(v));
}

std::string_view WaterReferenceLinesFor(std::string_view yTop) {
  // A top with no leading number counts as 0 and gets the finest lines.
  const double y = conv::TypedValue(yTop).value_or(0);
  // Each limit belongs to the next coarser set: a top of 60 gets steps of 15, 100 gets 20, 150
  // gets 30 and 250 gets 50. The tests have to stay in rising order, as the first that holds
  // decides. The view returned points into a constant array, so it stays valid.
  if (y < 100) return kWaterReferenceLines[0];
  if (y < 150) return kWaterReferenceLines[1];
  if (y < 250) return kWaterReferenceLines[2];
  return kWaterReferenceLines[3];
}

namespace {

using ui::MultiSelect;

bool Blank(std::string_view text) { return conv::TrimBlanks(text).empty(); }

// The capacity as the follow-ups read it: its leading number, 0 for none.
double CapacityValue(const ControlValues& v) { return conv::TypedValue(v.Text("txtCapacity")).value_or(0); }

// Some rainfall columns and result columns, an evaporation and a capacity; for "Simple" a table
// or graphs to show, for "First" an earliest day and a criterion.
bool WaterReady(const ControlValues& v) {
  // Different counts pass here; WaterCommand compares them for "Simple" and explains the refusal,
  // as it does for the reduction fraction.
  if (CountElements(v.Text("txtData")) == 0 || CountElements(v.Text("txtInto")) == 0) return false;
  // A blank capacity keeps the form from being ready, although CapacityOf would read it as 60.
  if (Blank(v.Text("cboEvap")) || Blank(v.Text("txtCapacity"))) return false;
  if (v.Ticked("optType", kWaterSimple)) return v.Ticked("chkDay") || v.Ticked("ChkPlot");
  // Both boxes must hold something by now, even though WaterDefaultsToWrite has texts for blank
  // ones.
  return !Blank(v.Text("txtEarly")) && !Blank(v.Text("TxtValue"));
}

// The criterion's value as the comparison is chosen: 0 for "<=", the capacity for ">=".
// The spinner of the conditional balance goes up to the capacity.
std::int32_t CapacityTop(const ControlValues& v) {
  // Read by its leading number, so "80 mm" gives 80 here while CapacityOf, which wants a number as
  // a whole, refuses it.
  const double capacity = CapacityValue(v);
  // The bound of 1e9 keeps the rounding and the cast within 32 bits, and a NaN fails the
  // comparisons and gives 0. Rounding takes a half away from zero, so 72.5 gives 73 and 0.4 gives
  // 0.
  return capacity > 0 && capacity < 1e9 ? static_cast<std::int32_t>(std::lround(capacity)) : 0;
}
// The reference lines that suit the top of the y axis.
std::optional<std::string> ReferenceLinesOfAxis(const CommandInputs& in) {
  // The top of the axis is the txtYaxis control with index 1, read under its name with the index
  // added. A top of 120 gives "20 40 60 80 100 120 140".
  return std::string(WaterReferenceLinesFor(in.values.Text("txtYaxis1")));
}

// Serves a change of the comparison: "<=" gives "0" and ">=" the capacity's text as typed,
// whatever criterion was entered before.
std::optional<std::string> CriterionOfComparison(const ControlValues& v) {
  return v.Ticked("optGreater", 0) ? std::string("0") : v.Text("txtCapacity");
}
// A ">=" criterion follows the capacity.
std::optional<std::string> CriterionOfCapacity(const ControlValues& v) {
  // With "<=" chosen there is nothing to propose, so the criterion does not follow the capacity.
  // With ">=" a capacity changed from 60 to 80 gives "80".
  if (!v.Ticked("optGreater", 1)) return std::nullopt;
  return v.Text("txtCapacity");
}
// The top of the graphs' y axis follows a capacity above 0.
std::optional<std::string> AxisTopOfCapacity(const ControlValues& v) {
  // Negating the test also turns away a NaN and a blank capacity, which is read as 0, so the axis
  // is not given an empty or zero top.
  if (!(CapacityValue(v) > 0)) return std::nullopt;
  return v.Text("txtCapacity");
}
// The condition's balance never stays above a capacity lowered below it.
std::optional<std::string> BalanceWithinCapacity(const ControlValues& v) {
  const double capacity = CapacityValue(v);
  // A proposal comes only when the balance is above a positive capacity: 80 against a capacity of
  // 50 gives "50", while 30, or 50 itself, gives nothing. A blank balance counts as 0 and so is
  // left alone.
  if (!(capacity > 0) || !(capacity < conv::TypedValue(v.Text("txtCondWater")).value_or(0))) return std::nullopt;
  return v.Text("txtCapacity");
}

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblData", .kind = kLabel, .caption = "Available data", .at = {120, 120, 3000, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 375, 2640, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2805, 375, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 735, 3000, 1575}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = true}},
    {.name = "lblInto", .kind = kLabel, .caption = "Into", .at = {3360, 120, 3000, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {3360, 375, 2640, 315}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {6045, 375, 315, 315}},
    {.name = "lstInto", .kind = kListBox, .at = {3360, 735, 3000, 1575}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = false, .select = 0}},

    {.name = "lblEvap", .kind = kLabel, .caption = "Evaporation", .at = {120, 2490, 1140, 255}},
    {.name = "cboEvap", .kind = kComboBox, .at = {1320, 2460, 1800, 315}, .value = "5",
     .fill = Columns{.withData = true}, .number = ServerNumber()},
    {.name = "lblCapacity", .kind = kLabel, .caption = "Capacity", .at = {3360, 2490, 900, 255}},
    {.name = "txtCapacity", .kind = kTextBox, .at = {4320, 2460, 720, 315}, .value = "60",
     .number = OwnNumberRule()},
    {.name = "UpDownN", .kind = kUpDown, .at = {5040, 2460, 255, 315}, .range = {10, 300, 10}, .buddy = "txtCapacity"},
    {.name = "lblMm", .kind = kLabel, .caption = "mm", .at = {5400, 2490, 480, 255}},
    {.name = "ChkReduced", .kind = kCheckBox, .caption = "Reducing Evaporation", .at = {120, 2895, 2520, 285},
     .toolTip = "When the water balance is low the evaporation is reduced"},
    {.name = "txtReduced", .kind = kTextBox, .at = {2700, 2880, 600, 315}, .value = "0.5", .visible = false,
     .toolTip = "Fraction of capacity from which evaporation is reduced", .number = OwnNumberRule()},
    {.name = "chkSeparate", .kind = kCheckBox, .caption = "Separate years", .at = {3360, 2895, 2400, 285}},

    {.name = "chkCond", .kind = kCheckBox, .caption = "Conditional", .at = {120, 3315, 1440, 285}},
    {.name = "lblCondbal", .kind = kLabel, .caption = "Water balance", .at = {1560, 3330, 1380, 255}, .visible = false},
    {.name = "txtCondWater", .kind = kTextBox, .at = {2970, 3300, 600, 315}, .value = "0", .visible = false,
     .number = ServerNumber()},
    {.name = "UpDownC", .kind = kUpDown, .at = {3570, 3300, 255, 315}, .visible = false, .range = {0, 300, 10},
     .buddy = "txtCondWater"},
    {.name = "lblOnDay", .kind = kLabel, .caption = "on day", .at = {3900, 3330, 660, 255}, .visible = false},
    {.name = "txtCondDay", .kind = kTextBox, .at = {4560, 3300, 600, 315}, .value = "1", .visible = false,
     .number = ServerNumber()},
    {.name = "cmdCalendar", .kind = kCommandButton, .caption = "Calendar", .at = {5280, 3285, 1080, 345}, .visible = false},

    {.name = "chkRunoff", .kind = kCheckBox, .caption = "Runoff", .at = {120, 3735, 1440, 285}},
    {.name = "lblRunlow", .kind = kLabel, .caption = "With rainfall", .at = {1560, 3750, 1380, 255}, .visible = false},
    {.name = "txtRainlow", .kind = kTextBox, .at = {2970, 3720, 600, 315}, .value = "25", .visible = false,
     .number = ServerNumber()},
    {.name = "UpDownR", .kind = kUpDown, .index = 0, .at = {3570, 3720, 255, 315}, .visible = false,
     .range = {0, 50, 5}, .buddy = "txtRainlow"},
    {.name = "lblRunHigh", .kind = kLabel, .caption = "up to", .at = {3900, 3750, 660, 255}, .visible = false},
    {.name = "txtRainHigh", .kind = kTextBox, .at = {4560, 3720, 600, 315}, .value = "50", .visible = false,
     .number = ServerNumber()},
    {.name = "UpDownR", .kind = kUpDown, .index = 1, .at = {5160, 3720, 255, 315}, .visible = false,
     .range = {5, 95, 5}, .buddy = "txtRainHigh"},

    {.name = "fraType", .kind = kFrame, .caption = "Results:", .at = {120, 4140, 3000, 660}},
    InGroup("fraType"),
    {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "First", .at = {120, 270, 1200, 285}},
    {.name = "optType", .kind = kOptionButton, .index = 1, .caption = "Simple", .at = {1440, 270, 1200, 285}, .value = "1"},
    EndGroup(),
    {.name = "ChkGraph", .kind = kCheckBox, .caption = "Graph results", .at = {3360, 4410, 2400, 285}, .visible = false},

    {.name = "fraCrit", .kind = kFrame, .caption = "Criterion for start/end", .at = {120, 4920, 6240, 2100}, .visible = false},
    InGroup("fraCrit"),
    {.name = "optGreater", .kind = kOptionButton, .index = 0, .caption = "Water balance <=", .at = {120, 345, 2160, 285},
     .value = "1"},
    {.name = "optGreater", .kind = kOptionButton, .index = 1, .caption = "or >=", .at = {2400, 345, 960, 285}},
    {.name = "TxtValue", .kind = kTextBox, .at = {3480, 330, 720, 315}, .value = "0.5", .number = ServerNumber()},
    {.name = "lblEarly", .kind = kLabel, .caption = "Earliest possible day", .at = {120, 825, 2160, 255}},
    {.name = "txtEarly", .kind = kTextBox, .at = {2400, 795, 1800, 315}, .number = ServerNumber()},
    {.name = "cmdCalendar2", .kind = kCommandButton, .caption = "Calendar", .at = {4320, 780, 1080, 345}},
    EndGroup(),

    {.name = "fraDisplay", .kind = kFrame, .caption = "Display of water balance", .at = {120, 4920, 6240, 2100}},
    InGroup("fraDisplay"),
    {.name = "chkDay", .kind = kCheckBox, .caption = "Tables", .at = {120, 330, 1200, 285}, .value = "1"},
    {.name = "lbldData", .kind = kLabel, .caption = "Data from", .at = {1440, 345, 1020, 255}},
    {.name = "cboMonths", .kind = kComboBox, .at = {2520, 315, 1680, 315},
     .items = kMonthItems,
     .comboStyle = ui::ComboStyle::DropDownList, .fill = MonthBox{.blankAfterDecember = true, .startMonthChosen = true}},
    {.name = "ChkPlot", .kind = kCheckBox, .caption = "Graphs", .at = {120, 810, 1200, 285}},
    {.name = "optSingle", .kind = kOptionButton, .index = 0, .caption = "Individual graphs", .at = {1440, 810, 2100, 285},
     .value = "1", .visible = false},
    {.name = "optSingle", .kind = kOptionButton, .index = 1, .caption = "Multiple graph", .at = {3600, 810, 1740, 285},
     .visible = false},
    {.name = "lblYaxis", .kind = kLabel, .index = 0, .caption = "Y axis", .at = {1440, 1260, 660, 255}, .visible = false},
    {.name = "txtYaxis", .kind = kTextBox, .index = 0, .at = {2160, 1230, 600, 315}, .value = "0", .visible = false,
     .number = ServerNumber()},
    {.name = "lblYaxis", .kind = kLabel, .index = 1, .caption = " to", .at = {2880, 1260, 300, 255}, .visible = false},
    {.name = "txtYaxis", .kind = kTextBox, .index = 1, .at = {3240, 1230, 600, 315}, .value = "60", .visible = false,
     .number = ServerNumber()},
    {.name = "UpDown1", .kind = kUpDown, .at = {3840, 1230, 255, 315}, .visible = false, .range = {10, 300, 10},
     .buddy = "txtYaxis1"},
    {.name = "lblYref", .kind = kLabel, .caption = "Reference lines ", .at = {1440, 1650, 1620, 255}, .visible = false},
    {.name = "cboHref", .kind = kComboBox, .at = {3120, 1620, 3000, 315}, .value = "15 30 45 60 75 90", .visible = false,
     .items = "15 30 45 60 75 90|20 40 60 80 100 120 140|30 60 90 120 150 180 210 240|50 100 150 200 250 300 350",
     .number = ServerNumber()},
    EndGroup(),

    {.name = "cmdPreview", .kind = kCommandButton, .caption = "Preview", .at = {120, 7170, 1095, 375}},
    {.name = "txtPreview", .kind = kTextBox, .at = {1320, 7200, 5040, 315}},
    {.name = "cboPreview", .kind = kComboBox, .at = {1320, 7620, 5040, 315}},
};

// Restored in this order; the result columns are proposed afresh from the data.
constexpr std::string_view kKept[] = {
    "txtCapacity", "cboEvap",  "chkSeparate", "txtData", "optType",  "chkCond",  "chkRunoff",  "txtCondWater",
    "txtCondDay",  "txtRainlow", "txtRainHigh", "txtEarly", "optGreater", "TxtValue", "cboMonths", "cboHref",
    "txtYaxis",    "chkDay",   "ChkPlot",     "optSingle", "ChkGraph", "ChkReduced", "txtReduced",
};

// One box can set off several rules: txtCapacity feeds the criterion, the top of the y axis, the
// condition's balance and the limit of its spinner. With ">=" chosen and a balance of 0, a
// capacity of 120 gives criterion and axis top "120" and leaves the balance. fraCrit and
// fraDisplay lie at the same place, so their two ShowWhile rules must stay opposites or the frames
// would cover each other. OkWhile goes by WaterReady alone, and WaterCommand still refuses what
// that does not test.
constexpr FormRule kRules[] = {
    MessagesTitledWithProgram(),
    PreviewCommand("txtPreview", "cmdPreview", "cboPreview"),
    PickDay("cmdCalendar", "txtCondDay"),
    PickDayAppending("cmdCalendar2", "txtEarly"),
    PickInto("txtData", "lstData", "cmdData"),
    PickInto("txtInto", "lstInto", "cmdInto"),
    ProposeFreeColumnsAsMany("txtInto", "txtData|txtEarly|optType", WaterResultColumns),
    ShowWhile(Chosen("optType", kWaterFirst), "fraCrit|ChkGraph"),
    ShowWhile(Chosen("optType", kWaterSimple), "fraDisplay"),
    ShowWhileTicked("ChkReduced", "txtReduced"),
    ShowWhileTicked("chkCond", "lblCondbal|lblOnDay|txtCondWater|txtCondDay|cmdCalendar|UpDownC"),
    ShowWhileTicked("chkRunoff", "lblRunlow|lblRunHigh|txtRainlow|txtRainHigh|UpDownR"),
    ShowWhileTicked("ChkPlot", "lblYaxis|lblYref|txtYaxis|cboHref|optSingle|UpDown1"),
    DeriveOnChange("TxtValue", "optGreater", CriterionOfComparison),
    DeriveOnChange("TxtValue", "txtCapacity", CriterionOfCapacity),
    DeriveOnChange("txtYaxis1", "txtCapacity", AxisTopOfCapacity),
    DeriveOnChange("txtCondWater", "txtCapacity", BalanceWithinCapacity),
    SpinUpTo("UpDownC", CapacityTop),
    DeriveFromProgram<ReferenceLinesOfAxis>("cboHref", "txtYaxis", Not(Condition{})),
    OkWhile(When(WaterReady)),
};
// clang-format on

}  // namespace

// Initialised at compile time, which constinit enforces, so other static objects can refer to it
// without depending on the order of initialisation. The header's extern declaration gives it
// linkage beyond this file, which a const object at namespace scope would otherwise lack.
constinit const DialogueForm kWaterForm = {.name = "dlg_Water",
                                           .caption = "Water balance",
                                           .size = {0, 0, 8280, 8160},
                                           .controls = kControls,
                                           .kept = kKept,
                                           .rules = kRules,
                                           .build = WaterCommand};

}  // namespace tolvar::dialogues::climatic
