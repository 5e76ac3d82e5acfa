/*
 * Describes the dialogue as constant tables of controls, kept entries and rules, and supplies the
 * functions those rules call to fill its boxes. A change of order or of fitted model has the
 * fitted columns and the shape proposed afresh from the worksheet; a change of model, kind of
 * result, days, periods or limits has free result columns proposed, as many as TotalsResults works
 * out. TotalsCommand, set as the form's build function, then reads the same boxes to write the
 * command. Tables and functions meet through control names in strings, so a renamed control must
 * be changed in each of them.
 */
#include "frontend/dialogues/climatic/markov/totals/totals_form.h"

#include <optional>
#include <string>
#include <vector>

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/climatic/markov/common/markov_entries.h"
#include "frontend/dialogues/climatic/markov/common/markov_names.h"

namespace tolvar::dialogues::climatic::markov {

// Works from the entries alone, without the worksheet. That is why it returns text: typed values
// give a number, while a chosen column such as "X7(limits)" comes back as the column itself, its
// rows still to be counted. Chosen columns are looked at before typed values, whereas TotalsLine
// looks at typed values first; the two agree as long as one of each pair is empty.
std::string TotalsResults(const ControlValues& v) {
  if (!v.Ticked("OptProb", kTotalsDistribution)) {
    if (!v.Text("cboProbs").empty()) return CountOrColumn(v.Text("cboProbs"));
    return std::to_string(CountWords(v.Text("TxtProbs")));
  }
  if (!v.Text("cboDays").empty()) return CountOrColumn(v.Text("cboDays"));
  if (!v.Text("cboFrom").empty()) return CountOrColumn(v.Text("cboFrom"));
  const std::int32_t days = CountWords(v.Text("txtDays"));
  const std::int32_t starts = CountWords(v.Text("txtFrom"));
  // With one period length the initial days set the count: "1 91 182" with "30" gives 3, and a
  // single day with a single length gives 1.
  if (days == 1) return std::to_string(starts);
  // Reached with no length typed as well: "1" with an empty txtDays gives "0", which is not the
  // same answer as the empty text below.
  if (starts == 1) return std::to_string(days);
  // Several of both, such as "1 91" with "10 20", call for no definite number of columns, and
  // neither do two empty boxes.
  return {};
}

namespace {

// The means and shape of amounts of order 0 (fm, estk's one value) while the amounts model is
// chosen; "" otherwise.
std::optional<std::string> FittedMeanOfAmounts(const CommandInputs& in) {
  // optType is one of the entries that set this off, so going back to rain only replaces a mean
  // proposed earlier with "".
  if (!in.values.Ticked("optType", kTotalsWithAmounts)) return "";
  const std::vector<std::string> means = FittedMeanColumns(in.worksheet, 0);
  // cboData1 takes a single column, hence the first one only. With no fitted means the "" makes
  // TotalsLine leave out MEAns.
  return means.empty() ? "" : means.front();
}
std::optional<std::string> FittedShapeOfAmounts(const CommandInputs& in) {
  if (!in.values.Ticked("optType", kTotalsWithAmounts)) return "";
  const std::vector<std::string> shapes = ShapeValues(in.worksheet, 1);
  // An empty shape leaves SHApe out of the command, as exactly 1 does; a proposed 0.72 is written
  // by ShapeText as " .72".
  return shapes.empty() ? "" : shapes.front();
}
// cboData0 only adds columns to txtData and is not read for the command, so its pick is reset
// whenever the order or the model changes and txtData is proposed anew.
std::optional<std::string> NoColumn(const CommandInputs&) { return ""; }

// Shared by the five lists that supply values to the command; lstInto, which offers columns to
// write to, is filled with withData false instead.
constexpr ListFill kValueColumns = Columns{.withData = true, .select = -1};
// Control names joined by "|", an index written straight after the name: "lblfit1" is the label
// "Fitted means". These controls start with visible false in kControls because optType starts at
// rain only; lblfit0 stays out, as the probabilities are needed with either model.
constexpr std::string_view kAmountsControls = "lblOrderAmount|txtOrderAmount|lblfit1|cboData1|lblfit2|txtFit";

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraFitted", .kind = kFrame, .caption = "Fitted model", .at = {120, 120, 6840, 660}},
    InGroup("fraFitted"),
    {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "Probability of rain only", .at = {120, 270, 2880, 285},
     .value = "1"},
    {.name = "optType", .kind = kOptionButton, .index = 1, .caption = "Probability and amounts of rain",
     .at = {3240, 270, 3480, 285}},
    EndGroup(),

    {.name = "lblOrderprob", .kind = kLabel, .caption = "Order for probabilities", .at = {120, 960, 2040, 255}},
    {.name = "txtOrderProb", .kind = kTextBox, .at = {2280, 930, 600, 315}, .value = "1", .number = ServerNumber()},
    {.name = "UpDown8", .kind = kUpDown, .at = {2880, 930, 255, 315}, .range = {0, 2}, .buddy = "txtOrderProb"},
    {.name = "lblOrderAmount", .kind = kLabel, .caption = "Order for amounts", .at = {3720, 960, 1680, 255}, .visible = false},
    {.name = "txtOrderAmount", .kind = kTextBox, .at = {5400, 930, 600, 315}, .value = "0", .visible = false},
    {.name = "lblfit", .kind = kLabel, .index = 0, .caption = "Fitted probabilities", .at = {120, 1395, 2040, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {2280, 1365, 3000, 315}},
    {.name = "cboData", .kind = kComboBox, .index = 0, .at = {5400, 1365, 1560, 315},
     .toolTip = "Adds a column to the fitted probabilities", .fill = kValueColumns},
    {.name = "lblfit", .kind = kLabel, .index = 1, .caption = "Fitted means", .at = {120, 1830, 2040, 255}, .visible = false},
    {.name = "cboData", .kind = kComboBox, .index = 1, .at = {2280, 1800, 1800, 315}, .visible = false, .fill = kValueColumns},
    {.name = "lblfit", .kind = kLabel, .index = 2, .caption = "Shape", .at = {4320, 1830, 900, 255}, .visible = false},
    {.name = "txtFit", .kind = kTextBox, .index = 1, .at = {5400, 1800, 1560, 315}, .visible = false,
     .number = OwnNumberRule()},
    {.name = "lblThresh", .kind = kLabel, .caption = "Threshold for rain", .at = {120, 2265, 2040, 255}},
    {.name = "cboThresh", .kind = kComboBox, .at = {2280, 2235, 1200, 315}, .value = "0", .items = "0|0.85|2.45|4.95",
     .number = ReadNumber("The threshold for rain").AsTyped()},
    {.name = "chkSeparate", .kind = kCheckBox, .caption = "Separate years", .at = {3720, 2250, 1920, 285}},

    {.name = "fraCrit", .kind = kFrame, .at = {120, 2670, 6840, 2100}},
    InGroup("fraCrit"),
    {.name = "lblYvar", .kind = kLabel, .caption = "Initial day(s)", .at = {120, 255, 2040, 255}},
    {.name = "txtFrom", .kind = kTextBox, .at = {2160, 225, 2160, 315}, .value = "1", .number = ServerNumber()},
    {.name = "lblOr", .kind = kLabel, .index = 0, .caption = "or", .at = {4440, 255, 300, 255}},
    {.name = "cboFrom", .kind = kComboBox, .at = {4800, 225, 1920, 315}, .toolTip = "Column of initial days",
     .fill = kValueColumns},
    {.name = "lblXvar", .kind = kLabel, .caption = "Length(s) of period", .at = {120, 675, 2040, 255}},
    {.name = "txtDays", .kind = kTextBox, .at = {2160, 645, 2160, 315}, .value = "30", .number = ServerNumber()},
    {.name = "lblOr", .kind = kLabel, .index = 1, .caption = "or", .at = {4440, 675, 300, 255}},
    {.name = "cboDays", .kind = kComboBox, .at = {4800, 645, 1920, 315}, .toolTip = "Column of period lengths",
     .fill = kValueColumns},
    {.name = "OptProb", .kind = kOptionButton, .index = 0, .caption = "Distribution", .at = {120, 1110, 1920, 285},
     .value = "1"},
    {.name = "OptProb", .kind = kOptionButton, .index = 1, .caption = "Probabilities", .at = {2160, 1110, 2040, 285},
     .enabled = false},
    {.name = "OptProb", .kind = kOptionButton, .index = 2, .caption = "Percentages", .at = {4800, 1110, 1920, 285},
     .enabled = false},
    {.name = "lblProb", .kind = kLabel, .caption = "Probabilities <=", .at = {120, 1575, 2040, 255}, .visible = false},
    {.name = "TxtProbs", .kind = kTextBox, .at = {2160, 1545, 2160, 315}, .value = "20", .visible = false,
     .number = ServerNumber()},
    {.name = "lblOr", .kind = kLabel, .index = 2, .caption = "or", .at = {4440, 1575, 300, 255}, .visible = false},
    {.name = "cboProbs", .kind = kComboBox, .at = {4800, 1545, 1920, 315}, .visible = false, .toolTip = "Column of limits",
     .fill = kValueColumns},
    EndGroup(),

    {.name = "chkGraph", .kind = kCheckBox, .caption = "Graph results", .at = {120, 4935, 2040, 285}},
    {.name = "lblInto", .kind = kLabel, .caption = "Results to", .at = {120, 5310, 2040, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {2280, 5280, 4365, 315}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {6645, 5280, 315, 315}},
    {.name = "lstInto", .kind = kListBox, .at = {2280, 5595, 4680, 960}, .select = ui::MultiSelect::Extended,
     .fill = Columns{.withData = false}},

    {.name = "cmdPreview", .kind = kCommandButton, .caption = "Preview", .at = {120, 6720, 1095, 375}},
    {.name = "txtPreview", .kind = kTextBox, .at = {1320, 6750, 5640, 315}},
    {.name = "cboPreview", .kind = kComboBox, .at = {1320, 7170, 5640, 315}},
};

// Restored in this order; the fitted columns, the shape and the result columns are proposed
// afresh.
constexpr std::string_view kKept[] = {
    "optType", "txtOrderProb", "txtOrderAmount", "cboThresh", "txtFrom", "cboFrom", "txtDays", "cboDays",
    "chkSeparate", "TxtProbs", "cboProbs", "OptProb", "chkGraph",
};

// Setting OptProb0 when rain only is chosen matters beyond the display: TotalsLine adds PROb or
// PERc by OptProb alone, without looking at optType, so a kind left over from the amounts model
// would put limits into a command that has no means. The list watched for txtInto holds each entry
// TotalsResults reads; an entry newly read there must be added here too, or the proposed columns
// would keep the old count.
constexpr FormRule kRules[] = {
    MessagesTitledWithProgram(),
    PreviewCommand("txtPreview", "cmdPreview", "cboPreview"),
    PickInto("txtData", "cboData0", ""),
    PickInto("txtInto", "lstInto", "cmdInto"),
    TypedOrColumn("txtFrom", "cboFrom"),
    TypedOrColumn("txtDays", "cboDays"),
    TypedOrColumn("TxtProbs", "cboProbs"),
    ShowWhile(Chosen("optType", kTotalsWithAmounts), kAmountsControls),
    EnableWhile(Chosen("optType", kTotalsWithAmounts), "OptProb1|OptProb2"),
    SetAsItComesToHold(Chosen("optType", kTotalsRainOnly), "OptProb0", "1"),
    ShowWhile(Chosen("OptProb", {kTotalsProbabilities, kTotalsPercentages}), "lblProb|TxtProbs|lblOr2|cboProbs"),
    CaptionWhile(Chosen("OptProb", kTotalsPercentages), "lblProb", "Percentage points"),
    DeriveOnChange("txtOrderProb", "txtOrderProb", OrderWithinFitted),
    // The fitted model proposed: with the amounts model fm and the one shape of estk.
    DeriveFromProgram<FittedColumnsOfOrderTyped>("txtData", "txtOrderProb|optType"),
    DeriveFromProgram<NoColumn>("cboData0", "txtOrderProb|optType"),
    DeriveFromProgram<FittedMeanOfAmounts>("cboData1", "txtOrderProb|optType"),
    DeriveFromProgram<FittedShapeOfAmounts>("txtFit1", "txtOrderProb|optType"),
    ProposeFreeColumnsAsMany("txtInto", "OptProb|optType|txtFrom|cboFrom|txtDays|cboDays|TxtProbs|cboProbs",
                             TotalsResults),
};
// clang-format on

}  // namespace

// The header's extern declaration gives this const object external linkage, so that header must
// stay included. With constinit the compiler rejects the form if it would need code at start-up,
// so other static objects can use it whatever the order of initialization.
constinit const DialogueForm kTotalsForm = {.name = "dlg_mstats",
                                            .caption = "Probabilities and percentage points from a fitted model",
                                            .helpContextId = 8778384,
                                            .size = {0, 0, 8520, 8040},
                                            .controls = kControls,
                                            .kept = kKept,
                                            .rules = kRules,
                                            .build = TotalsCommand};

}  // namespace tolvar::dialogues::climatic::markov
