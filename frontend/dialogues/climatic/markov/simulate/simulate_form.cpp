/*
 * Describes the simulation dialogue as data: a table of controls, a list of the entries to
 * restore, and rules that show, hide and refill boxes. The functions above the tables work out
 * what those rules put in the boxes: a change of order or type brings other fitted columns, and a
 * change of years or of the target worksheet brings other result columns. SimulateCommand is the
 * form's build step and shares TypedYears, AmountsOfOrderOne and FreeColumnCount with the rules,
 * so what the user sees and what is sent rest on the same reading of the entries.
 */
#include "frontend/dialogues/climatic/markov/simulate/simulate_form.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "frontend/dialogues/climatic/common/number_marks.h"
#include "frontend/dialogues/climatic/markov/common/markov_entries.h"
#include "frontend/dialogues/climatic/markov/common/markov_names.h"
#include "frontend/dialogues/support/model/typed_entries.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic::markov {

// Counts the columns that are both empty and unlocked, wherever they lie; they need not be side by
// side. With a capacity of 100, 60 columns filled and 2 empty but locked, the result is 38. The
// same count limits the spin button, cuts the years in YearsWithinFreeColumns and appears in the
// message of SimulateCommand, so a change to what counts as free reaches all three.
std::int32_t FreeColumnCount(const WorksheetView& ws) {
  std::int32_t free = 0;
  const std::int32_t columns = WsGetElementCapacity(ws, kColumns);
  for (std::int32_t column = 1; column <= columns; ++column)
    if (WsGetElementLength(ws, kColumns, column) == 0 && WsGetElementLock(ws, kColumns, column) == 0) ++free;
  return free;
}

// Reads the years as a whole number, with 0 standing for an entry that cannot be used.
// SimulateCommand refuses that 0, and ColumnsOfYears asks for no columns with it.
std::int32_t TypedYears(std::string_view typed) {
  const std::optional<double> value = TypedNumberValue(typed);
  // The range is written as a negated "inside" test so that NaN, which fails both comparisons,
  // also ends as 0. The bound of 1e9 keeps the value well within 32 bits (at most 2147483647)
  // before it is converted: "12" passes, "-3" and "5e9" give 0.
  if (!value || !(*value >= 0 && *value < 1e9)) return 0;
  // How a fraction such as 2.5 becomes a whole number is left to conv::CLng.
  return conv::CLng(*value);
}

// Decides whether the second mean and shape take part, both on the form and in the command. The
// option is tested as well as the order, because the order box holds a text under "Probability of
// rain only" too. The order is compared as text: " 1 " counts, "1.0" does not.
bool AmountsOfOrderOne(const ControlValues& v) {
  return v.Ticked("optType", kRainAndAmounts) && conv::TrimBlanks(v.Text("txtOrderAmount")) == "1";
}

// The verb follows the number of free columns: 10 years with 1 free gives "for 10 years: 1 column
// is free", while 0 free gives "0 columns are free".
std::string TooFewColumnsMessage(std::int32_t years, std::int32_t free) {
  return "There are not enough free columns in the worksheet for " + std::to_string(years) +
         " years: " + std::to_string(free) + (free == 1 ? " column is" : " columns are") +
         " free.\r\nSimulate fewer years, or save them into a new worksheet";
}

// Put to the user by SimulateCommand only when the target file exists; the name it passes already
// carries the extension, so the question shows the file that would be lost.
std::string ReplaceWorksheetQuestion(std::string_view typed) {
  return "The worksheet " + std::string(conv::TrimBlanks(typed)) +
         " exists already. The new worksheet of simulated years replaces it and what it holds is lost.\r\n"
         "Do you want to replace it?";
}

namespace {

using ui::MultiSelect;

// One mean of amounts of order 0, or amounts not chosen at all.
// The fitted model of the orders chosen, where the worksheet holds it: the chances of rain (the
// data box keeps its text where the worksheet lacks them), and with the amounts the means and
// shapes of their order; the other boxes are emptied.
// A fresh seed at each opening; the last one sent shows beside it (txtSeed0, set once sent).
std::string FreshSeed(const CommandInputs& in) {
  // The program may come without a source of seeds, so it is tested before the call. The empty
  // text given then makes SimulateLine leave out the SEEd item.
  return in.program.randomSeed ? std::to_string(in.program.randomSeed()) : std::string();
}
std::optional<std::string> FittedChancesOfRain(const CommandInputs& in) {
  const std::optional<int> order = TypedOrder(in.values.Text("txtOrderProb"));
  // With no readable order the result is nullopt, which leaves txtData alone. The mean and shape
  // functions return "" instead, which empties their boxes.
  if (!order) return std::nullopt;
  return FittedProbabilityColumns(in.worksheet, *order);
}
// Gives 0 or 1, and nullopt both for rain only and for any other text. It differs from
// AmountsOfOrderOne in telling order 0 from an unusable order: with "2" typed, AmountsOfOrderOne
// is merely false, while this gives nullopt and so the mean and shape boxes are emptied.
std::optional<int> AmountsOrder(const ControlValues& v) {
  if (!v.Ticked("optType", kRainAndAmounts)) return std::nullopt;
  const std::string_view amounts = conv::TrimBlanks(v.Text("txtOrderAmount"));
  if (amounts != "0" && amounts != "1") return std::nullopt;
  return amounts == "1" ? 1 : 0;
}
// The rules take a function of the inputs alone, so the position of the mean is fixed at compile
// time: At is 0 for cboData1 and 1 for cboData2.
template <std::size_t At>
std::optional<std::string> FittedMean(const CommandInputs& in) {
  const std::optional<int> order = AmountsOrder(in.values);
  if (!order) return "";
  const std::vector<std::string> means = FittedMeanColumns(in.worksheet, *order);
  // The list may be shorter than the number of boxes. With a single mean found, position 0 takes
  // it and position 1 gives "", so a second mean left from an earlier order does not stay behind.
  return At < means.size() ? means[At] : "";
}
// Works as FittedMean does, with At 0 for txtFit1 and At 1 for txtFit2.
template <std::size_t At>
std::optional<std::string> FittedShape(const CommandInputs& in) {
  const std::optional<int> order = AmountsOrder(in.values);
  if (!order) return "";
  // Order 0 passes 1 and order 1 passes 2, which matches the number of shape boxes on show for
  // that order.
  const std::vector<std::string> shapes = ShapeValues(in.worksheet, *order + 1);
  return At < shapes.size() ? shapes[At] : "";
}
// Clears cboData0 when the order or type changes. That list serves to pick columns into txtData,
// so a pick made for the previous model should not remain on show.
std::optional<std::string> NoFittedColumn(const CommandInputs&) { return ""; }

// "Same": the years go up to the free columns, into as many of them; "New": up to the most a new
// worksheet takes.
std::int32_t MostYears(const CommandInputs& in) {
  // Upper end of the spin button beside the years, worked out from the inputs because the free
  // columns differ from worksheet to worksheet; the fixed range in the control table cannot know
  // them.
  return in.values.Ticked("optWs", kNewWorksheet) ? kMostNewYears : FreeColumnCount(in.worksheet);
}
// Cuts the years when the user goes back to "Same". With 25 free columns, 40 years entered for a
// new worksheet become 25, while 10 stay as typed, since nullopt leaves the box alone. The rule
// hangs on optWs only, so a larger number typed afterwards is not cut here.
std::optional<std::string> YearsWithinFreeColumns(const CommandInputs& in) {
  if (in.values.Ticked("optWs", kNewWorksheet)) return std::nullopt;
  const std::int32_t free = FreeColumnCount(in.worksheet);
  // Text that is no number counts as 0, which is within any count of free columns, so it stays in
  // the box for the user to correct.
  if (conv::TypedValue(in.values.Text("txtYears")).value_or(0) <= free) return std::nullopt;
  return conv::Str(free);
}
// Proposes one free column for each year. For a new worksheet the box is hidden and
// SimulateCommand writes from X1 on, so its text is left as it is.
std::optional<std::string> ColumnsOfYears(const CommandInputs& in) {
  if (in.values.Ticked("optWs", kNewWorksheet)) return std::nullopt;
  return FreeElementList(in.worksheet, kColumns, TypedYears(in.values.Text("txtYears")));
}

// Picks between the labels "Fitted means" and "Fitted means given dry", which lie at the same
// place on the form. Being the exact opposite of AmountsOfOrderOne while amounts are chosen, it
// keeps one of them on show whatever is typed as the order, and never both.
bool OneMeanShown(const ControlValues& v) { return v.Ticked("optType", kRainAndAmounts) && !AmountsOfOrderOne(v); }

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraFitted", .kind = kFrame, .caption = "Fitted model", .at = {120, 120, 3960, 4500}},
    InGroup("fraFitted"),
    {.name = "lblOrderprob", .kind = kLabel, .caption = "Order for probabilities", .at = {120, 330, 2400, 255}},
    {.name = "txtOrderProb", .kind = kTextBox, .at = {2580, 300, 600, 315}, .value = "1", .number = ServerNumber()},
    {.name = "UpDown8", .kind = kUpDown, .index = 0, .at = {3180, 300, 255, 315}, .range = {0, 2},
     .buddy = "txtOrderProb"},
    {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "Probability of rain only",
     .at = {120, 720, 3720, 285}, .value = "1"},
    {.name = "optType", .kind = kOptionButton, .index = 1, .caption = "Probability and amounts of rain",
     .at = {120, 1020, 3720, 285}},
    {.name = "lblOrderAmount", .kind = kLabel, .caption = "Order for amounts", .at = {120, 1410, 2400, 255},
     .visible = false},
    {.name = "txtOrderAmount", .kind = kTextBox, .at = {2580, 1380, 600, 315}, .value = "0", .visible = false,
     .number = ReadNumber("The order for amounts").When(Chosen("optType", kRainAndAmounts))},
    {.name = "UpDown8", .kind = kUpDown, .index = 1, .at = {3180, 1380, 255, 315}, .visible = false, .range = {0, 1},
     .buddy = "txtOrderAmount"},
    {.name = "lblfit", .kind = kLabel, .index = 0, .caption = "Fitted probabilities", .at = {120, 1800, 3720, 255}},
    {.name = "cboData", .kind = kComboBox, .index = 0, .at = {2820, 2055, 1020, 315},
     .fill = Columns{.withData = true, .select = -1}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 2055, 2580, 315},
     .toolTip = "The fitted chances of rain, in the order the model needs them"},
    {.name = "lblfit", .kind = kLabel, .index = 3, .caption = "Fitted means", .at = {120, 2490, 2400, 255},
     .visible = false},
    {.name = "lblfit", .kind = kLabel, .index = 4, .caption = "Fitted means given dry", .at = {120, 2490, 2400, 255},
     .visible = false},
    {.name = "lblfit", .kind = kLabel, .index = 2, .caption = "Shape", .at = {2640, 2490, 1200, 255}, .visible = false},
    {.name = "cboData", .kind = kComboBox, .index = 1, .at = {120, 2745, 2400, 315}, .visible = false,
     .fill = Columns{.withData = true, .select = -1}},
    {.name = "txtFit", .kind = kTextBox, .index = 1, .at = {2640, 2745, 1200, 315}, .visible = false,
     .number = OwnNumberRule()},
    {.name = "lblfit", .kind = kLabel, .index = 6, .caption = "Fitted means given rain", .at = {120, 3180, 2400, 255},
     .visible = false},
    {.name = "lblfit", .kind = kLabel, .index = 5, .caption = "Shape", .at = {2640, 3180, 1200, 255}, .visible = false},
    {.name = "cboData", .kind = kComboBox, .index = 2, .at = {120, 3435, 2400, 315}, .visible = false,
     .fill = Columns{.withData = true, .select = -1}},
    {.name = "txtFit", .kind = kTextBox, .index = 2, .at = {2640, 3435, 1200, 315}, .visible = false,
     .number = OwnNumberRule()},
    {.name = "lblThresh", .kind = kLabel, .caption = "Threshold for rain", .at = {120, 3990, 2400, 255}},
    {.name = "cboThresh", .kind = kComboBox, .at = {2640, 3960, 1200, 315}, .value = "0.85",
     .items = "0|0.85|2.45|4.95", .number = ReadNumber("The threshold for rain").AsTyped()},
    EndGroup(),

    {.name = "fraSimulate", .kind = kFrame, .caption = "Simulation", .at = {4200, 120, 3720, 4500}},
    InGroup("fraSimulate"),
    {.name = "Label2", .kind = kLabel, .caption = "Number of years", .at = {120, 330, 2160, 255}},
    {.name = "txtYears", .kind = kTextBox, .at = {2340, 300, 720, 315}, .value = "10",
     .number = ReadCount("The number of years")},
    {.name = "UpDown8", .kind = kUpDown, .index = 2, .at = {3060, 300, 255, 315}, .range = {0, kMostNewYears},
     .buddy = "txtYears"},
    {.name = "lblSeed", .kind = kLabel, .index = 0, .caption = "Random number seed", .at = {120, 750, 2160, 255}},
    {.name = "txtSeed", .kind = kTextBox, .index = 1, .at = {2340, 720, 720, 315},
     .toolTip = "Give the seed of an earlier simulation to repeat it", .number = ServerNumber()},
    {.name = "lblSeed", .kind = kLabel, .index = 1, .caption = "Last used", .at = {120, 1170, 2160, 255}},
    {.name = "txtSeed", .kind = kTextBox, .index = 0, .at = {2340, 1140, 720, 315}, .enabled = false},
    {.name = "fraWs", .kind = kFrame, .caption = "Worksheet for simulated data", .at = {120, 1560, 3480, 1020}},
    {.name = "optWs", .kind = kOptionButton, .index = 0, .caption = "Same", .at = {120, 300, 1080, 285}, .in = "fraWs",
     .value = "1"},
    {.name = "optWs", .kind = kOptionButton, .index = 1, .caption = "New", .at = {120, 630, 1080, 285}, .in = "fraWs"},
    {.name = "cmdBrowseImport", .kind = kCommandButton, .caption = "Browse", .at = {2280, 270, 1080, 315}, .in = "fraWs",
     .visible = false},
    {.name = "txtImportFile", .kind = kTextBox, .at = {1260, 600, 2100, 315}, .in = "fraWs", .visible = false,
     .toolTip = "The new worksheet file: the simulated years go into X1 onwards"},
    {.name = "lblInto", .kind = kLabel, .caption = "Results to", .at = {120, 2730, 1080, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {1260, 2700, 1980, 315}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {3240, 2700, 315, 315}},
    {.name = "lstInto", .kind = kListBox, .at = {1260, 3060, 2295, 1320}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = false}},
    {.name = "chkOptions", .kind = kCheckBox, .caption = "Options", .at = {120, 3120, 1080, 285}},
    EndGroup(),

    {.name = "fraOptions", .kind = kFrame, .at = {120, 4680, 7800, 600}, .visible = false},
    InGroup("fraOptions"),
    {.name = "lblYaxis", .kind = kLabel, .caption = "From row", .at = {120, 210, 1080, 255}},
    {.name = "txtFrom", .kind = kTextBox, .at = {1260, 180, 720, 315}, .value = "1",
     .number = ReadNumber("The first row").AsTyped().When(Ticked("chkOptions"))},
    {.name = "Label1", .kind = kLabel, .caption = "Days", .at = {2280, 210, 720, 255}},
    {.name = "txtDays", .kind = kTextBox, .at = {3060, 180, 720, 315}, .value = "366",
     .number = ReadNumber("The number of days").AsTyped().When(Ticked("chkOptions"))},
    {.name = "chkSeparate", .kind = kCheckBox, .caption = "Separate years", .at = {4200, 195, 2400, 285}},
    EndGroup(),

    {.name = "cmdPreview", .kind = kCommandButton, .caption = "Preview", .at = {120, 5400, 1095, 375}},
    {.name = "txtPreview", .kind = kTextBox, .at = {1320, 5430, 6600, 315}},
    {.name = "cboPreview", .kind = kComboBox, .at = {1320, 5850, 6600, 315}},
};

// Restored in this order; the fitted columns are proposed afresh, the seed drawn afresh.
constexpr std::string_view kKept[] = {
    "optType", "txtOrderProb", "txtOrderAmount", "cboData", "txtFit", "txtYears", "cboThresh", "txtSeed0",
    "optWs", "txtFrom", "txtDays", "chkSeparate",
};

// A control with an index is named by its name and index run together: "lblfit2" is lblfit with
// index 2. In the derived entries the filled box comes first and the boxes it follows come after
// it. The fitted columns and shapes all follow the same three boxes, so that probabilities, means
// and shapes belong to one model; a new box for the model needs the same list. txtInto follows the
// years as well as optWs, since each year needs its own column.
constexpr FormRule kRules[] = {
    MessagesTitledWithProgram(),
    PreviewCommand("txtPreview", "cmdPreview", "cboPreview"),
    PickInto("txtData", "cboData0", ""),
    PickInto("txtInto", "lstInto", "cmdInto"),
    ShowWhile(Chosen("optType", kRainAndAmounts), "lblOrderAmount|txtOrderAmount|UpDown81|lblfit2|cboData1|txtFit1"),
    ShowWhile(When(OneMeanShown), "lblfit3"),
    ShowWhile(When(AmountsOfOrderOne), "lblfit4|lblfit5|lblfit6|cboData2|txtFit2"),
    ShowWhile(Chosen("optWs", kNewWorksheet), "txtImportFile|cmdBrowseImport"),
    ShowWhile(Not(Chosen("optWs", kNewWorksheet)), "lblInto|txtInto|lstInto|cmdInto"),
    ShowWhileTicked("chkOptions", "fraOptions"),
    DeriveOnChange("txtOrderProb", "txtOrderProb", OrderWithinFitted),
    DeriveFromProgram<NoFittedColumn>("cboData0", "txtOrderProb|txtOrderAmount|optType"),
    DeriveFromProgram<FittedChancesOfRain>("txtData", "txtOrderProb|txtOrderAmount|optType"),
    DeriveFromProgram<FittedMean<0>>("cboData1", "txtOrderProb|txtOrderAmount|optType"),
    DeriveFromProgram<FittedMean<1>>("cboData2", "txtOrderProb|txtOrderAmount|optType"),
    DeriveFromProgram<FittedShape<0>>("txtFit1", "txtOrderProb|txtOrderAmount|optType"),
    DeriveFromProgram<FittedShape<1>>("txtFit2", "txtOrderProb|txtOrderAmount|optType"),
    SpinUpToFor<MostYears>("UpDown8(2)"),
    DeriveFromProgram<YearsWithinFreeColumns>("txtYears", "optWs"),
    DeriveFromProgram<ColumnsOfYears>("txtInto", "optWs|txtYears"),
    SetFromProgramAtOpening<FreshSeed>(Condition{}, "txtSeed1"),
    BrowseWorksheetInto("txtImportFile", "cmdBrowseImport", "Select New Worksheet for Simulation"),
};
// clang-format on

}  // namespace

// With constinit the build fails unless the form can be set up at compile time, so code that runs
// during static initialisation elsewhere finds it complete. dlg_Simulate refers to this object
// rather than holding a copy, and the tables it is given are static too.
constinit const DialogueForm kSimulateForm = {.name = "dlg_Simulate",
                                              .caption = "Simulation of daily rainfall data",
                                              .helpContextId = 8778373,
                                              .size = {0, 0, 9480, 6600},
                                              .controls = kControls,
                                              .kept = kKept,
                                              .rules = kRules,
                                              .build = SimulateCommand};

}  // namespace tolvar::dialogues::climatic::markov
