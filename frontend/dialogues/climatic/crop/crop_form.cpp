/*
 * Describes the dialogue as constant data: its controls, the order in which kept values are
 * restored, and the rules that tie the controls together, gathered into kCropForm with CropCommand
 * as the builder. The functions before the tables answer what the rules ask of the worksheet and
 * the current values, such as the top of a spinner, the columns to offer or the values of a chosen
 * irrigation column. They keep no state between calls, so the boxes named in a rule decide when an
 * answer is worked out again. Controls are known by name, which must match in tables, functions
 * and builder.
 */
#include "frontend/dialogues/climatic/crop/crop_form.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "frontend/dialogues/climatic/crop/crop_irrigation.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic {
namespace {

using ui::MultiSelect;

// Shared by the rainfall list and the evaporation, coefficient and starting period boxes, so a
// change here alters all four. The select of -1 leaves nothing chosen, unlike the list of result
// columns, which has a fill of its own with a select of 0.
constexpr ListFill kColumnsWithData = Columns{.withData = true, .select = -1};

// The layout choice has a meaning only with several columns to lay out. Final values, or a single
// year, give one column, and the builder then draws one graph without looking at the layout
// option.
bool GraphsForEachYear(const ControlValues& v) { return CropSavesEachYear(v) && v.Ticked("ChkGraph"); }

// The rainfall columns: the highest starting periods go up to the first one's length, and the
// columns of one value a year can give the starting period.
std::int32_t RainfallLength(const CommandInputs& in) {
  const std::string& data = in.values.Text("txtData");
  // The count is tested before the names are taken apart, so an empty box ends here with 0,
  // meaning that there is no length to go by.
  if (CountElements(data) < 1) return 0;
  const std::vector<std::string> names = ElementNames(data);
  // Guards the call of front below, which is undefined on an empty vector, should the text count
  // as elements and yet give no names.
  if (names.empty()) return 0;
  // Only the first column is measured. With "X1-X3" and 36 values in X1 the result is 36, whatever
  // the lengths of X2 and X3; the builder takes the same column for the period axis of its graphs,
  // so the two agree.
  return WsGetElementLength(in.worksheet, kColumns, ElementNumberFromReference(in.worksheet, names.front()));
}
// A column can give the starting periods only if it has one value for each year, so the list is
// narrowed to columns whose length equals the number of rainfall columns: with X1-X30 chosen,
// those of 30 values. It depends on the rainfall box and must be filled again whenever that
// changes.
std::optional<ListOffer> StartingPeriodColumns(const CommandInputs& in) {
  const std::int32_t years = CountElements(in.values.Text("txtData"));
  // Without a rainfall column there is no length to match, so no offer is made, which is not the
  // same as offering an empty list.
  if (years < 1) return std::nullopt;
  return ListOffer{.items = CollectElementNames(in.worksheet, kColumns, {.withData = true, .length = years}),
                   .select = -1,
                   .addBlank = false};
}
// The result columns, none of them the irrigation column.
std::optional<std::string> CropResultColumns(const CommandInputs& in) {
  const ControlValues& v = in.values;
  // An empty text, not a missing one: the result is a value for the box, so unticking the save
  // option clears the columns proposed earlier instead of leaving them there.
  if (!v.Ticked("chkSave")) return "";
  // The count follows the save option: 30 years propose 30 free columns for all results and one
  // for the final values. The irrigation column is passed along because a column chosen for new
  // parameters is still empty in the worksheet and would otherwise look free; with irrigation
  // unticked an empty text is passed and nothing is held back.
  return FreeElementList(in.worksheet, kColumns, CropIntoCount(v),
                         v.Ticked("chkIrrigation") ? ElementFromListItem(v.Text("cboIrrig")) : std::string());
}

// The season's length, that of the coefficients' column: the highest crop periods, and starting
// or partial periods beyond it go back to the first.
std::int32_t SeasonLength(const CommandInputs& in) {
  // The box holds a list item, which may carry more than the reference, so the element is taken
  // out of it before it is turned into a column number.
  const std::int32_t column = ElementNumber(ElementFromListItem(in.values.Text("cboCoeffs")));
  // A number below 1 names no column and must not be looked up in the worksheet. The 0 returned
  // instead tells FirstPeriodPastSeason that there is no season to compare with.
  return column < 1 ? 0 : WsGetElementLength(in.worksheet, kColumns, column);
}
// One body serves both boxes that count crop periods, with the box's name as the template
// argument. The rules can then name a plain function for each box, taking the same inputs as the
// other functions here, and both boxes follow the same limit.
template <const char* Box>
std::optional<std::string> FirstPeriodPastSeason(const CommandInputs& in) {
  const std::int32_t length = SeasonLength(in);
  // Nothing is returned while the entry fits or the season is unknown. With a coefficients column
  // of 12 values, 12 stays and 15 goes back to "1". A blank box or a text that is no number reads
  // as 0, which is within any season, so it is left for the checks made when the command is built.
  if (length < 1 || conv::TypedValue(in.values.Text(Box)).value_or(0) <= length) return std::nullopt;
  return "1";
}
// These names are arrays, not literals written into the rules, because a template argument of
// pointer type must point to an object with static storage and cannot be a string literal. Their
// text has to be the control's name exactly, since it is used to look the value up.
constexpr char kFromBox[] = "txtFrom";
constexpr char kPartialBox[] = "txtPartial";

// Gives the highest soil water the spinner may reach, so that it stops at the capacity. Typing can
// still go past it, and CropSoilWithinCapacity deals with the soil water when the capacity is
// changed.
std::int32_t CapacityTop(const ControlValues& v) {
  const double capacity = conv::TypedValue(v.Text("txtCapacity")).value_or(0);
  // Written as a negated comparison so that a value that is not a number ends here along with zero
  // and negative ones; a plain test for zero or less would let it through to the conversion.
  if (!(capacity > 0)) return 0;
  // The value is held to the largest 32-bit integer before the cast, because converting a double
  // outside the integer's range is undefined. Rounding is to the nearest whole number, in the
  // default mode with halves going to the even one: 99.6 gives 100 and 62.5 gives 62.
  return static_cast<std::int32_t>(std::min<double>(std::nearbyint(capacity), std::numeric_limits<std::int32_t>::max()));
}

// "Create new " offers the empty columns the results do not take; "Edit existing" the columns of
// six values and then of five. Nothing is chosen.
std::optional<ListOffer> IrrigationColumns(const CommandInputs& in) {
  const ControlValues& v = in.values;
  // New parameters need a column without data, and the columns named for the results are left out
  // even though they are still empty, or the command would write both into one place.
  // CropResultColumns keeps the same rule from the other side by leaving out the column chosen
  // here.
  if (v.Ticked("optNew", kCropIrrigationNew))
    return ListOffer{.items = CollectElementNames(in.worksheet, kColumns,
                                                  LeavingOut(in.worksheet, {.withData = false}, v.Text("txtInto"))),
                     .select = -1,
                     .addBlank = false};
  // The items come from the irrigation code, which knows the layout of a parameter column, so what
  // is offered here and what EditedIrrigation reads back rest on the same source.
  if (v.Ticked("optNew", kCropIrrigationEdit))
    return ListOffer{.items = CropIrrigationColumnItems(in.worksheet), .select = -1, .addBlank = false};
  // Neither option is ticked in the control table, so until the user picks one there is no offer
  // to make.
  return std::nullopt;
}
// A column chosen to edit shows its values: the five boxes and the rainfall code.
std::optional<CropIrrigationValues> EditedIrrigation(const CommandInputs& in) {
  // With a new column the boxes hold the defaults set by the rules, or what the user typed over
  // them. Reading the worksheet would bring nothing, as the columns offered then have no data.
  if (in.values.Ticked("optNew", kCropIrrigationNew)) return std::nullopt;
  // The result is empty when the chosen text gives no set of parameters, and the two templates
  // below pass that on as no value for their box.
  return CropIrrigationValuesOf(in.worksheet, in.values.Text("cboIrrig"));
}
// Each of the five boxes has its own instance, and each reads the whole column again, so the boxes
// do not rely on the order in which they are derived. Box counts from 0 and must stay in step with
// the index of the txtIrrigate control it fills.
template <int Box>
std::optional<std::string> IrrigationValue(const CommandInputs& in) {
  const std::optional<CropIrrigationValues> values = EditedIrrigation(in);
  if (!values) return std::nullopt;
  // The values are already text, so they go into the box as they are, without another conversion.
  return values->boxes[Box];
}
// The rainfall code is spread over four option buttons, with one instance for each. For a column
// whose code is 2, the instance for OptOptions2 gives "1" and the other three give nothing.
template <int Code>
std::optional<std::string> IrrigationCode(const CommandInputs& in) {
  const std::optional<CropIrrigationValues> values = EditedIrrigation(in);
  // A code that does not match gives no value rather than "0": each instance speaks only for the
  // button it ticks and leaves the others alone.
  if (!values || values->rainfallCode != Code) return std::nullopt;
  return "1";
}

// The boxes are 315 high, so this step leaves 105 between one row and the next. The labels and
// units share it through IrrigationTop, which keeps each row in line.
constexpr int kIrrigationRow = 420;  // the rows of the five parameters
// Rows 0 to 4 start at 840, 1260, 1680, 2100 and 2520. The last box ends at 2835, inside the
// frame's height of 3000; a sixth row would start at 2940 and run past it.
constexpr int IrrigationTop(int i) { return 840 + kIrrigationRow * i; }

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "TabOne1", .kind = kTabContainer, .caption = "&Main|Starting/Continuation|Options|Irrigation",
     .at = {120, 120, 7920, 4920}},

    // Main: the rainfall, evaporation, coefficients and capacity; the results.
    InGroup("TabOne1", kCropMainTab),
    {.name = "lblData", .kind = kLabel, .caption = "Rainfall data", .at = {120, 150, 2400, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 420, 3000, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {3180, 420, 375, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 795, 3000, 1440}, .select = MultiSelect::Extended,
     .fill = kColumnsWithData},
    {.name = "lblEvap", .kind = kLabel, .caption = "Evaporation", .at = {3780, 150, 1620, 255}},
    {.name = "cboEvap", .kind = kComboBox, .at = {5460, 120, 2280, 315},
     .toolTip = "Use a constant, e.g. 50 mm per decade, or column containing values that correspond to each rainfall period",
     .fill = kColumnsWithData, .number = ServerNumber()},
    {.name = "lblCoeffs", .kind = kLabel, .caption = "Crop Coefficients", .at = {3780, 570, 1620, 255}},
    {.name = "cboCoeffs", .kind = kComboBox, .at = {5460, 540, 2280, 315},
     .toolTip = "Coefficients giving the water requirement.  The length of this column dictates the season length",
     .fill = kColumnsWithData},
    {.name = "lblCapacity", .kind = kLabel, .caption = "Capacity", .at = {3780, 990, 1620, 255}},
    {.name = "txtCapacity", .kind = kTextBox, .at = {5460, 960, 720, 315}, .value = "60",
     .toolTip = "Water holding capacity", .number = ServerNumber()},
    {.name = "UpDownN", .kind = kUpDown, .at = {6180, 960, 255, 315}, .range = {10, 300, 10}, .buddy = "txtCapacity"},
    {.name = "fraAnalysis", .kind = kFrame, .caption = "Analysis", .at = {3780, 1380, 3960, 1020}},
    InGroup("fraAnalysis"),
    {.name = "optAnalysis", .kind = kOptionButton, .index = 0, .caption = "All periods", .at = {120, 300, 1800, 285},
     .value = "1"},
    {.name = "optAnalysis", .kind = kOptionButton, .index = 1, .caption = "Partial", .at = {120, 630, 1380, 285}},
    {.name = "txtPartial", .kind = kTextBox, .at = {1560, 600, 600, 315}, .value = "4", .visible = false,
     .number = ServerNumber()},
    {.name = "UpDown1", .kind = kUpDown, .at = {2160, 600, 255, 315}, .visible = false, .range = {1, 20},
     .buddy = "txtPartial"},
    {.name = "lblPartial", .kind = kLabel, .caption = "periods", .at = {2520, 630, 1200, 255}, .visible = false},
    InGroup("TabOne1", kCropMainTab),
    {.name = "chkSave", .kind = kCheckBox, .caption = "Save results into", .at = {120, 2460, 2400, 285}},
    {.name = "txtInto", .kind = kTextBox, .at = {120, 2790, 3000, 315}, .visible = false},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {3180, 2790, 375, 315}, .visible = false},
    {.name = "lstInto", .kind = kListBox, .at = {120, 3165, 3000, 1140}, .visible = false,
     .select = MultiSelect::Extended, .fill = Columns{.withData = false, .select = 0}},
    {.name = "Optsave", .kind = kOptionButton, .index = 0, .caption = "Save all ", .at = {3780, 2460, 1500, 285},
     .visible = false},
    {.name = "Optsave", .kind = kOptionButton, .index = 1, .caption = "Save final value", .at = {5340, 2460, 2280, 285},
     .value = "1", .visible = false},
    {.name = "ChkGraph", .kind = kCheckBox, .caption = "Plot results", .at = {3780, 2850, 2400, 285}, .visible = false},
    {.name = "FraGraph", .kind = kFrame, .at = {3780, 3240, 3960, 660}, .visible = false},
    InGroup("FraGraph"),
    {.name = "OptGraph", .kind = kOptionButton, .index = 0, .caption = "Separate", .at = {120, 240, 1200, 285}},
    {.name = "OptGraph", .kind = kOptionButton, .index = 1, .caption = "Combined", .at = {1380, 240, 1260, 285},
     .value = "1"},
    {.name = "OptGraph", .kind = kOptionButton, .index = 2, .caption = "Stacked", .at = {2700, 240, 1140, 285}},

    // Starting/Continuation: how the season starts, or the conditions it continues from.
    InGroup("TabOne1", kCropStartTab),
    {.name = "optStart", .kind = kOptionButton, .caption = "Starting options", .at = {120, 150, 2400, 285}, .value = "1"},
    {.name = "optCond", .kind = kOptionButton, .caption = "Conditional analysis", .at = {2640, 150, 2700, 285}},
    {.name = "fraStart", .kind = kFrame, .caption = "Rainfall or period/day to start the season",
     .at = {120, 540, 7560, 2040}},
    InGroup("fraStart"),
    {.name = "lblEarly", .kind = kLabel, .index = 0, .caption = "Earliest period/day", .at = {120, 390, 2040, 255}},
    {.name = "lblFixed", .kind = kLabel, .caption = "Starting period is", .at = {120, 390, 2040, 255}, .visible = false},
    {.name = "txtEarly", .kind = kTextBox, .at = {2220, 360, 720, 315}, .value = "1",
     .toolTip = "If Fixed period, this may be given as a column giving the starting period each year",
     .number = ServerNumber()},
    {.name = "UpDown2", .kind = kUpDown, .at = {2940, 360, 255, 315}, .range = {1, 366}, .buddy = "txtEarly"},
    {.name = "cmdCalendar", .kind = kCommandButton, .caption = "Calendar", .at = {3360, 360, 1200, 315}},
    {.name = "optTotal", .kind = kOptionButton, .index = 0, .caption = "Total", .at = {120, 840, 1200, 285}, .value = "1"},
    {.name = "optTotal", .kind = kOptionButton, .index = 1, .caption = "Fraction of evaporation",
     .at = {1440, 840, 2640, 285}},
    {.name = "optTotal", .kind = kOptionButton, .index = 2, .caption = "Fixed period(s)/day(s)",
     .at = {4200, 840, 2880, 285}},
    {.name = "lblEarly", .kind = kLabel, .index = 1, .caption = "then rainfall >=", .at = {120, 1350, 1800, 255}},
    {.name = "TxtValue", .kind = kTextBox, .at = {1980, 1320, 720, 315}, .value = "30", .number = ServerNumber()},
    {.name = "UpDown3", .kind = kUpDown, .at = {2700, 1320, 255, 315}, .range = {5, 80, 5}, .buddy = "TxtValue"},
    {.name = "lblEarly", .kind = kLabel, .index = 2, .caption = "mm over", .at = {3060, 1350, 1140, 255}},
    {.name = "txtPeriods", .kind = kTextBox, .at = {4260, 1320, 600, 315}, .value = "1",
     .toolTip = "Normally leave a 1, but with daily data the total rainfall may be totalled over more than one period",
     .number = ServerNumber()},
    {.name = "UpDown4", .kind = kUpDown, .at = {4860, 1320, 255, 315}, .range = {1, 31}, .buddy = "txtPeriods"},
    {.name = "lblEarly", .kind = kLabel, .index = 3, .caption = "period(s)", .at = {5220, 1350, 1200, 255}},
    {.name = "lblFixed2", .kind = kLabel, .caption = "or given in", .at = {120, 1350, 1800, 255}, .visible = false},
    {.name = "cboFrom", .kind = kComboBox, .at = {1980, 1320, 2400, 315}, .visible = false,
     .toolTip = "Column containng starting day for each year", .fill = kColumnsWithData},
    InGroup("TabOne1", kCropStartTab),
    {.name = "fraCond", .kind = kFrame, .caption = "Continuing from initial conditions", .at = {120, 540, 7560, 2040},
     .visible = false, .toolTip = "To show how past years would have fared, starting from the specified conditions"},
    InGroup("fraCond"),
    {.name = "LblCond", .kind = kLabel, .index = 0, .caption = "From rainfall period", .at = {120, 390, 2400, 255}},
    {.name = "txtSta", .kind = kTextBox, .at = {2580, 360, 720, 315}, .value = "1", .number = ServerNumber()},
    {.name = "UpDownC", .kind = kUpDown, .index = 0, .at = {3300, 360, 255, 315}, .range = {1, 20}, .buddy = "txtSta"},
    {.name = "LblCond", .kind = kLabel, .index = 1, .caption = "with soil water of", .at = {120, 810, 2400, 255}},
    {.name = "txtSoil", .kind = kTextBox, .at = {2580, 780, 720, 315}, .value = "0", .number = ServerNumber()},
    {.name = "UpDownC", .kind = kUpDown, .index = 2, .at = {3300, 780, 255, 315}, .range = {0, 300, 10}, .buddy = "txtSoil"},
    {.name = "LblCond", .kind = kLabel, .index = 2, .caption = "and crop period", .at = {120, 1230, 2400, 255}},
    {.name = "txtFrom", .kind = kTextBox, .at = {2580, 1200, 720, 315}, .value = "1", .number = ServerNumber()},
    {.name = "UpDownC", .kind = kUpDown, .index = 1, .at = {3300, 1200, 255, 315}, .range = {1, 20}, .buddy = "txtFrom"},
    {.name = "LblCond", .kind = kLabel, .index = 3, .caption = "and index of", .at = {120, 1650, 2400, 255}},
    {.name = "txtIndex", .kind = kTextBox, .at = {2580, 1620, 720, 315}, .value = "100", .number = ServerNumber()},
    {.name = "UpDownC", .kind = kUpDown, .index = 3, .at = {3300, 1620, 255, 315}, .range = {0, 100}, .buddy = "txtIndex"},

    // Options: irrigation, surplus water, shorter output, rainfall efficiency.
    InGroup("TabOne1", kCropOptionsTab),
    {.name = "chkIrrigation", .kind = kCheckBox, .caption = "Include irrigation", .at = {120, 150, 2400, 285}},
    {.name = "fraSurplus", .kind = kFrame, .caption = "Drop in index when surplus water", .at = {120, 570, 7560, 780},
     .toolTip = "If make the drop in index zero, then the number of excess periods is just monitored, but the index is unaffected"},
    InGroup("fraSurplus"),
    {.name = "lblSurplus", .kind = kLabel, .caption = "If surplus >", .at = {120, 390, 1260, 255}},
    {.name = "txtSurplus", .kind = kTextBox, .at = {1440, 360, 600, 315}, .value = "100",
     .toolTip = "Amount of water in addition to the capacity, before the crop is assumed to suffer",
     .number = ServerNumber()},
    {.name = "UpDownR", .kind = kUpDown, .at = {2040, 360, 255, 315}, .range = {0, 300, 10}, .buddy = "txtSurplus"},
    {.name = "lblDrop", .kind = kLabel, .caption = "mms, drop", .at = {2400, 390, 1080, 255}},
    {.name = "txtDrop", .kind = kTextBox, .at = {3540, 360, 480, 315}, .value = "3",
     .toolTip = "Decrease in index for each period with too much water", .number = ServerNumber()},
    {.name = "lblDropUnits", .kind = kLabel, .caption = "units for", .at = {4080, 390, 960, 255}},
    {.name = "txtNoPeriods", .kind = kTextBox, .at = {5100, 360, 480, 315}, .value = "1",
     .toolTip = "Decrease in index for each period with too much water",
     .number = ReadNumber("The periods of the drop in index").AsTyped().When(Filled("txtSurplus|txtDrop"))},
    {.name = "lblDropPeriods", .kind = kLabel, .caption = "period(s)", .at = {5640, 390, 1200, 255}},
    InGroup("TabOne1", kCropOptionsTab),
    {.name = "chkIndexChange", .kind = kCheckBox, .caption = "Display results only when index changes",
     .at = {120, 1530, 4800, 285}},
    {.name = "fraEfficiency", .kind = kFrame, .caption = "Rainfall efficiency", .at = {120, 1980, 4080, 1380}},
    InGroup("fraEfficiency"),
    {.name = "lblCoefficient", .kind = kLabel, .caption = "Coefficient", .at = {600, 300, 1500, 255}},
    {.name = "lblLimit", .kind = kLabel, .caption = "Lower limit", .at = {2280, 300, 1500, 255}},
    {.name = "lblEfficiency", .kind = kLabel, .index = 0, .caption = "1.", .at = {120, 660, 420, 255}},
    {.name = "txtCoeff", .kind = kTextBox, .index = 0, .at = {600, 630, 1500, 315}, .number = ServerNumber()},
    {.name = "TxtLimit", .kind = kTextBox, .index = 0, .at = {2280, 630, 1500, 315}, .number = ServerNumber()},
    {.name = "lblEfficiency", .kind = kLabel, .index = 1, .caption = "2.", .at = {120, 1050, 420, 255}},
    {.name = "txtCoeff", .kind = kTextBox, .index = 1, .at = {600, 1020, 1500, 315}, .number = ServerNumber()},
    {.name = "TxtLimit", .kind = kTextBox, .index = 1, .at = {2280, 1020, 1500, 315}, .number = ServerNumber()},

    // Irrigation: the parameter column and its values.
    InGroup("TabOne1", kCropIrrigationTab),
    {.name = "fraNew", .kind = kFrame, .caption = "Irrigation parameters", .at = {120, 150, 7560, 3000}},
    InGroup("fraNew"),
    {.name = "lblDaily", .kind = kLabel, .caption = "parameter column", .at = {120, 390, 1680, 255}},
    {.name = "cboIrrig", .kind = kComboBox, .at = {1860, 360, 2280, 315},
     .toolTip = "5 or 6 values giving the area to be irrigated, volume of the reservoir, etc"},
    {.name = "optNew", .kind = kOptionButton, .index = 0, .caption = "Create new ", .at = {4320, 390, 1500, 285}},
    {.name = "optNew", .kind = kOptionButton, .index = 1, .caption = "Edit existing", .at = {5880, 390, 1560, 285}},
    {.name = "lblIrrigate", .kind = kLabel, .index = 0, .caption = kCropIrrigationParameters[0].label, .at = {120, IrrigationTop(0) + 30, 3360, 255}},
    {.name = "txtIrrigate", .kind = kTextBox, .index = 0, .at = {3540, IrrigationTop(0), 1200, 315}, .value = kCropIrrigationParameters[0].value,
     .number = OwnNumberRule()},
    {.name = "lblUnits", .kind = kLabel, .index = 0, .caption = kCropIrrigationParameters[0].units, .at = {4860, IrrigationTop(0) + 30, 1500, 255}},
    {.name = "lblIrrigate", .kind = kLabel, .index = 1, .caption = kCropIrrigationParameters[1].label, .at = {120, IrrigationTop(1) + 30, 3360, 255}},
    {.name = "txtIrrigate", .kind = kTextBox, .index = 1, .at = {3540, IrrigationTop(1), 1200, 315}, .value = kCropIrrigationParameters[1].value,
     .number = OwnNumberRule()},
    {.name = "lblUnits", .kind = kLabel, .index = 1, .caption = kCropIrrigationParameters[1].units, .at = {4860, IrrigationTop(1) + 30, 1500, 255}},
    {.name = "lblIrrigate", .kind = kLabel, .index = 2, .caption = kCropIrrigationParameters[2].label, .at = {120, IrrigationTop(2) + 30, 3360, 255}},
    {.name = "txtIrrigate", .kind = kTextBox, .index = 2, .at = {3540, IrrigationTop(2), 1200, 315}, .value = kCropIrrigationParameters[2].value,
     .number = OwnNumberRule()},
    {.name = "lblUnits", .kind = kLabel, .index = 2, .caption = kCropIrrigationParameters[2].units, .at = {4860, IrrigationTop(2) + 30, 1500, 255}},
    {.name = "lblIrrigate", .kind = kLabel, .index = 3, .caption = kCropIrrigationParameters[3].label, .at = {120, IrrigationTop(3) + 30, 3360, 255}},
    {.name = "txtIrrigate", .kind = kTextBox, .index = 3, .at = {3540, IrrigationTop(3), 1200, 315}, .value = kCropIrrigationParameters[3].value,
     .number = OwnNumberRule()},
    {.name = "lblUnits", .kind = kLabel, .index = 3, .caption = kCropIrrigationParameters[3].units, .at = {4860, IrrigationTop(3) + 30, 1500, 255}},
    {.name = "lblIrrigate", .kind = kLabel, .index = 4, .caption = kCropIrrigationParameters[4].label, .at = {120, IrrigationTop(4) + 30, 3360, 255}},
    {.name = "txtIrrigate", .kind = kTextBox, .index = 4, .at = {3540, IrrigationTop(4), 1200, 315}, .value = kCropIrrigationParameters[4].value,
     .number = OwnNumberRule()},
    {.name = "lblUnits", .kind = kLabel, .index = 4, .caption = kCropIrrigationParameters[4].units, .at = {4860, IrrigationTop(4) + 30, 1500, 255}},
    InGroup("TabOne1", kCropIrrigationTab),
    {.name = "FraOptions", .kind = kFrame, .caption = "Options for rainfall on reservoir and crop",
     .at = {120, 3300, 7560, 660}},
    InGroup("FraOptions"),
    {.name = "OptOptions", .kind = kOptionButton, .index = 0, .caption = "Same", .at = {120, 270, 1200, 285}, .value = "1"},
    {.name = "OptOptions", .kind = kOptionButton, .index = 1, .caption = "None on crop", .at = {1440, 270, 1800, 285}},
    {.name = "OptOptions", .kind = kOptionButton, .index = 2, .caption = "None in reservoir", .at = {3360, 270, 2160, 285}},
    {.name = "OptOptions", .kind = kOptionButton, .index = 3, .caption = "Different", .at = {5640, 270, 1500, 285}},
    EndGroup(),

    // The command.
    {.name = "cmdPreview", .kind = kCommandButton, .caption = "Preview", .at = {120, 5160, 1095, 375}},
    {.name = "txtPreview", .kind = kTextBox, .at = {1320, 5190, 6720, 315}},
    {.name = "cboPreview", .kind = kComboBox, .at = {1320, 5610, 6720, 315}},
};

// Restored in this order: an option before the box its click fills.
constexpr std::string_view kKept[] = {
    "txtCapacity", "cboEvap", "cboCoeffs", "txtData", "optCond", "optStart", "optTotal", "txtEarly", "TxtValue",
    "txtPeriods", "txtNoPeriods", "txtSurplus", "txtDrop", "txtSta", "txtFrom", "txtSoil", "txtIndex", "cboIrrig",
    "optAnalysis", "txtPartial", "chkSave", "ChkGraph", "Optsave", "OptGraph", "chkIndexChange", "txtCoeff", "TxtLimit",
};

// Some controls share one place and rely on opposite conditions: the starting period column lies
// over the rainfall value, and the continuation frame over the starting one, so a condition
// changed on one side must be changed on the other. Values set as a condition comes to hold
// replace what was typed: choosing the fraction puts 0.5 in TxtValue, and going back to the total
// puts 30. The spinner beside that box steps by 5 from 5 to 80, which suits a total in mm but not
// a fraction, so it shows for the total alone.
constexpr FormRule kRules[] = {
    MessagesTitledWithProgram(),
    OkWhile(When(CropOkEnabled)),
    PickInto("txtData", "lstData", "cmdData"),
    PickInto("txtInto", "lstInto", "cmdInto"),
    // Saving: the columns, the final value of several years, the graphs of one column a year.
    ShowWhileTicked("chkSave", "txtInto|cmdInto|lstInto|Optsave|ChkGraph"),
    EnableWhile(Not(When(CropSavesOneYear)), "Optsave1"),
    ui::SetAsItComesToHold(When(CropSavesOneYear), "Optsave0", "1"),
    ShowWhile(When(GraphsForEachYear), "FraGraph"),
    ShowWhile(Not(When(CropSavesEachYear)), "cmdPreview|txtPreview|cboPreview"),
    ShowWhileChosen("optAnalysis", 1, "txtPartial|UpDown1|lblPartial"),
    CaptionWhile(Chosen("optAnalysis", 1), "optAnalysis1", "Partial for"),
    // Starting or continuing.
    ShowWhileTicked("optStart", "fraStart"),
    ShowWhileTicked("optCond", "fraCond"),
    ShowWhile(Not(Chosen("optTotal", kCropFixed)), "lblEarly|TxtValue|txtPeriods|UpDown4"),
    ShowWhileChosen("optTotal", kCropTotal, "UpDown3"),
    ShowWhileChosen("optTotal", kCropFixed, "lblFixed|lblFixed2|cboFrom"),
    CaptionWhile(Chosen("optTotal", kCropFraction), "lblEarly1", "then more than"),
    CaptionWhile(Chosen("optTotal", kCropFraction), "lblEarly2", "evap over"),
    ui::SetAsItComesToHold(Chosen("optTotal", kCropTotal), "TxtValue", "30"),
    ui::SetAsItComesToHold(Chosen("optTotal", kCropFraction), "TxtValue", "0.5"),
    DeriveOnChange("txtSoil", "txtCapacity", CropSoilWithinCapacity),
    PickDay("cmdCalendar", "txtEarly"),
    // Irrigation: its tab while it is included; "Create new " starts from the defaults.
    ui::EnableTabWhile(Ticked("chkIrrigation"), "TabOne1", kCropIrrigationTab),
    ui::SetAsItComesToHold(Chosen("optNew", kCropIrrigationNew), "txtIrrigate0", kCropIrrigationParameters[0].value),
    ui::SetAsItComesToHold(Chosen("optNew", kCropIrrigationNew), "txtIrrigate1", kCropIrrigationParameters[1].value),
    ui::SetAsItComesToHold(Chosen("optNew", kCropIrrigationNew), "txtIrrigate2", kCropIrrigationParameters[2].value),
    ui::SetAsItComesToHold(Chosen("optNew", kCropIrrigationNew), "txtIrrigate3", kCropIrrigationParameters[3].value),
    ui::SetAsItComesToHold(Chosen("optNew", kCropIrrigationNew), "txtIrrigate4", kCropIrrigationParameters[4].value),
    ui::SetAsItComesToHold(Chosen("optNew", kCropIrrigationNew), "OptOptions0", "1"),
    PreviewCommand("txtPreview", "cmdPreview", "cboPreview"),
    // The spinners' tops: the rainfall's length, the season's and the capacity.
    SpinUpToFor<RainfallLength>("UpDownC(0)|UpDown2"),
    SpinUpToFor<SeasonLength>("UpDownC(1)|UpDown1"),
    SpinUpTo("UpDownC(2)", CapacityTop),
    DeriveFromProgram<FirstPeriodPastSeason<kFromBox>>("txtFrom", "cboCoeffs"),
    DeriveFromProgram<FirstPeriodPastSeason<kPartialBox>>("txtPartial", "cboCoeffs"),
    RefillFromProgram<StartingPeriodColumns>("cboFrom", "txtData"),
    DeriveFromProgram<CropResultColumns>("txtInto", "txtData|chkSave|Optsave|ChkGraph"),
    RefillFromProgram<IrrigationColumns>("cboIrrig", "optNew"),
    DeriveFromProgram<IrrigationValue<0>>("txtIrrigate0", "cboIrrig", Not(Condition{})),
    DeriveFromProgram<IrrigationValue<1>>("txtIrrigate1", "cboIrrig", Not(Condition{})),
    DeriveFromProgram<IrrigationValue<2>>("txtIrrigate2", "cboIrrig", Not(Condition{})),
    DeriveFromProgram<IrrigationValue<3>>("txtIrrigate3", "cboIrrig", Not(Condition{})),
    DeriveFromProgram<IrrigationValue<4>>("txtIrrigate4", "cboIrrig", Not(Condition{})),
    DeriveFromProgram<IrrigationCode<0>>("OptOptions0", "cboIrrig", Not(Condition{})),
    DeriveFromProgram<IrrigationCode<1>>("OptOptions1", "cboIrrig", Not(Condition{})),
    DeriveFromProgram<IrrigationCode<2>>("OptOptions2", "cboIrrig", Not(Condition{})),
    DeriveFromProgram<IrrigationCode<3>>("OptOptions3", "cboIrrig", Not(Condition{})),
};
// clang-format on

}  // namespace

// The one name this file defines for use outside it. With constinit the build fails if any part
// cannot be set up at compile time, so the form is ready before code in other files runs, and the
// tables it refers to must stay constant data that lives as long as the program. Values worked out
// at run time belong in the rules' functions instead.
constinit const DialogueForm kCropForm = {.name = "dlg_Crop",
                                          .caption = "Crop performance index",
                                          .helpContextId = 0,
                                          .size = {0, 0, 9840, 6120},
                                          .controls = kControls,
                                          .kept = kKept,
                                          .rules = kRules,
                                          .build = CropCommand};

}  // namespace tolvar::dialogues::climatic
