#pragma once
// The command text of the stepwise regression dialogues: the model checks, the "TER" and "YVA"
// lines, the action line ("FIT", "ADD", "DRO", "EST") with its display and save options, the
// naming of the saved columns and the residual plot block. The multiple regression dialogue
// builds its whole command here (MultipleRegressionStep); the general linear models dialogue
// writes its own term block and action names and finishes its command with
// FinishRegressionCommand. Qt-free.
//
// Control names read: cboResponse, lstTerms and lstExplanatory (their items), chkConstant,
// ChkWeights, CboWeights, ChkPure, TxtPure(0..1), optFit(0..4), chkDisplay, chkPress, chkDurbin,
// chkComponents, chkSave, chkStats(0..7), cboStatInto(0..8), chkDisplayEstimates, cboSaveEst,
// chkPlot, OptDiagPlot(0..3), CboOtherX.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/statistics/regression/common/model_record.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

// The statistics the regression dialogues save, by the index of their box; "Sum squ's" (;COM)
// also saves its degrees of freedom, into the column of box 8 (kDfColumn).
inline constexpr std::string_view kRegressionSaveTags[] = {";TRE", ";SRE", ";FVA", ";RES",
                                                           ";LEV", ";COO", ";DFF", ";COM"};
inline constexpr SaveBoxes kRegressionSaveBoxes{.tags = kRegressionSaveTags};
inline constexpr int kStandardisedResiduals = 1;
inline constexpr int kFittedValues = 2;
inline constexpr int kSumOfSquares = 7;
inline constexpr int kDfColumn = 8;
// Every box of the saved statistics by its key, the degrees of freedom's last: what no other
// proposal of a column may take.
inline constexpr std::string_view kRegressionSaveColumns =
    "cboStatInto0|cboStatInto1|cboStatInto2|cboStatInto3|cboStatInto4|cboStatInto5|cboStatInto6|cboStatInto7|"
    "cboStatInto8";

// The residual plot choices (OptDiagPlot).
enum class ResidualPlot : int { kAgainstFitted = 0, kAgainstOtherX = 1, kNone = 2, kNormalProbability = 3 };

inline constexpr std::string_view kNeedTermsMessage = "Need some terms to begin the regression ";
inline constexpr std::string_view kTermLengthMessage =
    "Some columns in the terms list are not the same length as the y variable.\r\n"
    "For regression, all columns must be the same length.";
inline constexpr std::string_view kNoWeightsMessage = "Weighted regression specified, but no column of weights given";
inline constexpr std::string_view kWeightsLengthMessage = "Weights column must be same length as the other columns";
inline constexpr std::string_view kNullModelMessage =
    "You can not start with a null model.\r\nEither fit a constant term, or some x's, or both";

// The chosen action: the highest option of optFit that is chosen.
StepAction ChosenAction(const ControlValues& values);

// The items of a list whose row gives them (lstTerms, lstExplanatory), in order.
std::vector<std::string> ListTexts(const ControlValues& values, std::string_view list);

// The length checks of the model terms and the weights against the response column; the refusal
// of the first that fails, with the focus on the response or the weights box. `terms`: the data
// columns of the model, as items or references.
std::optional<CommandOutcome> ModelLengthProblem(const WorksheetView& ws, std::string_view response,
                                                 const std::vector<std::string>& terms, bool weighted,
                                                 std::string_view weights);

// The "Pure error" check of a lack-of-fit test and its option: ";lack 2.5 14", the mean square
// and the degrees of freedom as typed (a decimal comma written "."), checked by their numbers;
// nothing when the box is not ticked.
struct LackOfFit {
  std::string option;
  std::optional<CommandOutcome> refusal;  // kLackOfFitMessage (under the program's name), the focus on its box
};
LackOfFit LackOfFitOption(const ControlValues& values);

// The action line's display and save options (";PRE;DUR;COM", then ";TRE X9;...;COM X10 X11"),
// with the saved columns' naming lines (left open: :name X10 'com:name X11 'df). "Sum squ's"
// needs both its columns.
struct ActionOptions {
  std::string display;
  SavedStatistics saved;
  std::optional<CommandOutcome> refusal;  // the focus on the box it is about
};
ActionOptions RegressionActionOptions(const ControlValues& values);

// The residual plot block that follows the action line's options (its first line ends the
// action line with the options the plot needs). With "None" the multiple regression dialogue
// writes nothing; `noneWritesSwitchLine` gives the plot's switch line alone.
struct StepwisePlotBlock {
  std::string text;
  std::optional<CommandOutcome> refusal = {};
};
StepwisePlotBlock ResidualPlotBlock(const WorksheetView& ws, const ControlValues& values, std::string_view saveColumnList,
                            bool noneWritesSwitchLine);

// The rest of a stepwise command once the lines before the action line (`lead`: the term block
// and "YVA", each line ending CR LF) and the action line ("FIT X1 X2", "ADD X3"; "" for an action
// that has none) are written: the estimates ("EST", the lead kept before it), or the options, the
// plot block and the naming lines (":restore:warn off" first when there is no plot). A command
// with no action line takes no options. `savedStatistics` tells whether the command names saved
// columns (the dialogue unticks its save box once it was sent).
struct RegressionText {
  CommandOutcome outcome;
  bool savedStatistics = false;
};
RegressionText FinishRegressionCommand(const CommandInputs& in, std::string lead, std::string actionLine,
                                       StepAction action, bool noneWritesSwitchLine);

// Apply of the multiple regression dialogue: the command for the values and the record, and the
// record once that command is sent (Step: kSent). A refusal leaves the record as it was.
struct RegressionStep {
  RegressionText text;
  ModelRecord next;
};
RegressionStep MultipleRegressionStep(const CommandInputs& in, const ModelRecord& record);

// The form's builder: Apply of a dialogue just shown on a worksheet, as if its model had changed
// (the terms are sent) and the response is sent when the worksheet records another.
CommandOutcome MultipleRegressionCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::statistics
