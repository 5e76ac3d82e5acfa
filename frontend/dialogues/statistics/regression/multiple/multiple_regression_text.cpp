/*
 * Turns the values of the dialogue's controls into the text sent to the server, or into a refusal
 * that says what is wrong. MultipleRegressionStep leads: it writes the model and response lines
 * the record still owes, adds the line of the chosen action, and hands both to
 * FinishRegressionCommand, which appends the display, save and plot parts or takes the shorter
 * route for estimates. Each step returns the text together with the next record, and a refusal
 * returns the old record unchanged. The same step serves two entries, one that makes up a fresh
 * record and one that carries the family's record along.
 */
#include "frontend/dialogues/statistics/regression/multiple/multiple_regression_text.h"

#include <utility>

#include "frontend/dialogues/statistics/regression/common/stepwise_actions.h"
#include "frontend/dialogues/statistics/regression/multiple/multiple_regress_family.h"
#include "frontend/dialogues/statistics/regression/multiple/multiple_regress_form.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/macros/probability_plot.h"
#include "frontend/dialogues/support/macros/tolvar_plot.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues::statistics {
namespace {

constexpr std::string_view kRegressionSwitchLine = "REStore:WARn OFF:COM OFF\r\n";

CommandOutcome Refusal(std::string message, BoxStyle style = BoxStyle::kValidation) {
  return CommandOutcome::Refuse(std::move(message), style);
}

// A refused text is marked as having saved no statistics, so the caller doesn't count columns that
// were never written.
RegressionText Refused(std::string message, BoxStyle style = BoxStyle::kValidation) {
  return {Refusal(std::move(message), style), false};
}

// Fit, add and drop are the actions with a line of their own; the other two end before display or
// save options are looked at.
bool HasAction(StepAction action) { return action != StepAction::kEstimate && action != StepAction::kResetTerms; }

}  // namespace

// The option's index is cast to the action, so the optFit rows and StepAction must keep the same
// order. Fit is not tested: it is the answer when no higher option is ticked.
StepAction ChosenAction(const ControlValues& values) {
  // Find comes before Ticked so that an option the form doesn't have is passed over.
  for (int i = static_cast<int>(StepAction::kResetTerms); i > 0; --i)
    if (values.Find(ControlKey("optFit", i)) && values.Ticked("optFit", i)) return static_cast<StepAction>(i);
  return StepAction::kFit;
}

std::vector<std::string> ListTexts(const ControlValues& values, std::string_view list) {
  std::vector<std::string> texts;
  for (const ListItem& item : values.Items(list)) texts.push_back(item.text);
  return texts;
}

// Checks the columns against the response and returns nothing when they agree. A length of 0 is
// let through: with a response of 20 values, a term of 20 or 0 passes and one of 19 is refused.
std::optional<CommandOutcome> ModelLengthProblem(const WorksheetView& ws, std::string_view response,
                                                 const std::vector<std::string>& terms, bool weighted,
                                                 std::string_view weights) {
  auto length = [&ws](std::string_view item) { return WsGetElementLength(ws, kColumns, ElementNumber(item)); };
  const std::int32_t n = length(response);
  for (const std::string& term : terms)
    if (const std::int32_t m = length(term); m != 0 && m != n)
      return Refusal(std::string(kTermLengthMessage)).FocusOn("cboResponse");
  if (weighted) {
    // Element number 0 means no weights column was named, which has to be caught before its length
    // is asked for.
    if (ElementNumber(weights) == 0) return Refusal(std::string(kNoWeightsMessage)).FocusOn("CboWeights");
    if (const std::int32_t m = length(weights); m != 0 && m != n)
      return Refusal(std::string(kWeightsLengthMessage)).FocusOn("CboWeights");
  }
  return std::nullopt;
}

// Gives an empty option when the box is unticked, a refusal when the figures won't do, or else the
// option. Typed values of 2.5 and 12 give ";lack 2.5 12".
LackOfFit LackOfFitOption(const ControlValues& values) {
  if (!values.Ticked("ChkPure")) return {};
  if (auto refused = PureErrorRefusal(values)) return {{}, std::move(refused)};
  return {";lack " + values.Text("TxtPure", 0) + " " + values.Text("TxtPure", 1), std::nullopt};
}

// Collects the options that follow an action line. The display boxes count only under their master
// tick, and so do the saved statistics, so ticks left inside a hidden frame don't reach the
// command.
ActionOptions RegressionActionOptions(const ControlValues& values) {
  ActionOptions result;
  if (values.Ticked("chkDisplay")) {
    if (values.Ticked("chkPress")) result.display += ";PRE";
    if (values.Ticked("chkDurbin")) result.display += ";DUR";
    if (values.Ticked("chkComponents")) result.display += ";COM";
  }
  if (!values.Ticked("chkSave")) return result;
  const bool sumOfSquares = values.Value("chkStats", kSumOfSquares) == 1;
  const std::string& dfColumn = values.Text("cboStatInto", kDfColumn);
  // The sum of squares needs two columns, so both boxes are tested before any option text is
  // built.
  if (sumOfSquares) {
    result.refusal =
        RefuseFirstEmpty(values, ControlKey("cboStatInto", kSumOfSquares) + "|" + ControlKey("cboStatInto", kDfColumn),
                         kSaveWhereMessage);
    if (result.refusal) return result;
  }
  SaveResult save = SaveOptions(values, kRegressionSaveBoxes, ColumnText::kElement, false);
  if (save.refusal) {
    result.refusal = std::move(save.refusal);
    return result;
  }
  result.saved = std::move(save.saved);
  // The d.f. column has no option word of its own: it continues the text SaveOptions ended with,
  // so the sum of squares must be the last statistic written there.
  if (sumOfSquares) {
    if (auto refused = TypedRefusal(dfColumn, "The column to save into", ControlKey("cboStatInto", kDfColumn))) {
      result.refusal = std::move(refused);
      return result;
    }
    const std::string df = ElementFromListItem(dfColumn);
    result.saved.options += " " + df;
    result.saved.columnList += df;
    result.saved.columns += dfColumn + " ";
    result.saved.naming += ":name " + df + " 'df";
  }
  return result;
}

// Builds the plot commands that follow the action line. The residuals come from the column chosen
// for saving standardised residuals, and the fitted values likewise from their save box, so
// plotting depends on the save page.
StepwisePlotBlock ResidualPlotBlock(const WorksheetView& ws, const ControlValues& values, std::string_view saveColumnList,
                            bool noneWritesSwitchLine) {
  const std::string residuals = ElementFromListItem(values.Text("cboStatInto", kStandardisedResiduals));
  ResidualPlot choice = ResidualPlot::kAgainstFitted;
  for (int i = 0; i <= static_cast<int>(ResidualPlot::kNormalProbability); ++i)
    if (values.Ticked("OptDiagPlot", i)) choice = static_cast<ResidualPlot>(i);

  macros::TolvarPlot plot(ws);
  plot.IntoColumns = std::string(saveColumnList);
  plot.Plotline = std::string(kRegressionSwitchLine);
  plot.DimData(4);
  plot.SetData(residuals, 2);
  auto block = [&plot] { return plot.AddCommand + plot.RemoveStart + plot.Plotline + plot.RemoveEnd; };
  // A refusal about the plot's x column (data item 1) is the other x box's.
  auto refused = [](const macros::PlotRefusal& refusal) {
    return StepwisePlotBlock{{}, macros::RefusalOutcome(refusal, {{}, "CboOtherX"})};
  };
  switch (choice) {
    case ResidualPlot::kAgainstFitted:
    case ResidualPlot::kAgainstOtherX: {
      const bool otherX = choice == ResidualPlot::kAgainstOtherX;
      // CboOtherX is a single box, hence kNotInArray in place of an index.
      const std::string& column = values.Text(otherX ? "CboOtherX" : "cboStatInto", otherX ? kNotInArray : kFittedValues);
      if (otherX) {
        if (auto refusal = TypedRefusal(column, "The x column of the residual plot", "CboOtherX")) return {{}, refusal};
      }
      plot.SetData(otherX ? NameFromListItem(column) : ElementFromListItem(column), 1);
      if (auto refusal = plot.PlotResidsAnova(otherX, true, "")) return refused(*refusal);
      return {block()};
    }
    // No plot method ran, so nothing ends the action line: the switch line starts its own.
    case ResidualPlot::kNone: return {noneWritesSwitchLine ? "\r\n" + block() : std::string()};
    case ResidualPlot::kNormalProbability: {
      macros::MacroText probability = macros::DrawProbabilityPlot(
          ws, residuals, 1, kRegressionSaveTags[kStandardisedResiduals], true, false, "", "", true, "", "",
          saveColumnList);
      if (probability.refusal) return refused(*probability.refusal);
      return {plot.AddCommand + probability.text};
    }
  }
  return {};
}

// Puts the command together by one of three routes: estimates, the lead alone for a reset of
// terms, or the action line with its options and plot.
RegressionText FinishRegressionCommand(const CommandInputs& in, std::string lead, std::string actionLine,
                                       StepAction action, bool noneWritesSwitchLine) {
  const ControlValues& v = in.values;
  // Both ticks are needed; with them the estimates are sent whatever action is chosen.
  const bool estimates = v.Ticked("chkDisplayEstimates") && v.Ticked("chkSave");
  if (action == StepAction::kEstimate || estimates) {
    // The terms and the response the record still owes the server go before the estimates.
    std::string text = lead + "EST";
    const std::string& into = v.Text("cboSaveEst");
    if (estimates && !into.empty()) {
      if (auto refused = TypedRefusal(into, "The column for the estimates", "cboSaveEst")) return {*refused, false};
      text += " " + ElementFromListItem(into);
    }
    return {CommandOutcome::Send(std::move(text)), false};
  }
  if (!HasAction(action)) return {CommandOutcome::Send(std::move(lead)), false};

  const ActionOptions options = RegressionActionOptions(v);
  if (options.refusal) return {*options.refusal, false};
  std::string text = lead + actionLine + options.display + options.saved.options;
  const std::string& naming = options.saved.naming;
  if (v.Ticked("chkPlot")) {
    const StepwisePlotBlock plot = ResidualPlotBlock(in.worksheet, v, options.saved.columnList, noneWritesSwitchLine);
    if (plot.refusal) return {*plot.refusal, false};
    text += plot.text;
    // The naming text starts with ":" to join it to a line. After a plot block it stands on a new
    // line, so that first character is dropped: ":name c9 'df" becomes "name c9 'df".
    if (!naming.empty()) text += "\r\n" + naming.substr(1);
  } else {
    text = WithNaming(text, naming);
  }
  CommandOutcome outcome = CommandOutcome::Send(std::move(text));
  if (!options.saved.columns.empty()) outcome.ScrollTo(options.saved.columns);
  return {std::move(outcome), !naming.empty()};
}

// Works out one step without changing the record it is given. The lack-of-fit figures are checked
// first, so bad ones refuse any action, although only the fit line uses them.
RegressionStep MultipleRegressionStep(const CommandInputs& in, const ModelRecord& record) {
  const ControlValues& v = in.values;
  const LackOfFit lack = LackOfFitOption(v);
  if (lack.refusal) return {{*lack.refusal, false}, record};

  const StepAction action = ChosenAction(v);
  const std::string& responseItem = v.Text("cboResponse");
  const std::string response = NameFromListItem(responseItem);
  const std::vector<std::string> terms = ListTexts(v, "lstTerms");
  const std::vector<std::string> explanatory = ListTexts(v, "lstExplanatory");
  const bool weighted = v.Ticked("ChkWeights");
  const std::string& weights = v.Text("CboWeights");

  std::string lead;
  std::int32_t order = 0;
  // The terms are sent again only when the record says the model changed or the user asks for a
  // reset; otherwise the lead stays without them and order stays 0.
  if (record.modelChanged || action == StepAction::kResetTerms) {
    if (terms.empty()) return {Refused(std::string(kNeedTermsMessage)), record};
    if (auto refused = ModelLengthProblem(in.worksheet, responseItem, terms, weighted, weights))
      return {{*refused, false}, record};
    // Without a constant or explanatory variables there would be nothing to fit.
    if (!v.Ticked("chkConstant") && explanatory.empty()) return {Refused(std::string(kNullModelMessage)), record};
    std::string references;
    bool responseAmongTerms = false;
    for (const std::string& term : terms) {
      references += ElementFromListItem(term) + " ";
      responseAmongTerms = responseAmongTerms || NameFromListItem(term) == response;
    }
    lead = "TER " + CompressElementList(references);
    // The response must be among the terms exactly once, so it is added only when no term has its
    // name.
    if (!responseAmongTerms) lead += " " + response;
    if (weighted) lead += ";wei " + NameFromListItem(weights);
    lead += "\r\n";
    // Three weighted terms give 3 + 1 + 1 = 5, the 1s being the response and the weights.
    order = static_cast<std::int32_t>(terms.size()) + 1 + (weighted ? 1 : 0);
  }
  if (record.responseChanged) lead += "YVA " + response + "\r\n";

  std::string actionLine;
  switch (action) {
    case StepAction::kFit:
      actionLine = "FIT";
      for (const std::string& item : explanatory) actionLine += " " + NameFromListItem(item);
      actionLine += lack.option;
      if (!v.Ticked("chkConstant")) actionLine += ";NOC";
      break;
    // The pending text is joined directly to the command word, so it has to bring its own leading
    // space.
    case StepAction::kAdd: actionLine = "ADD" + record.pendingAdd; break;
    case StepAction::kDrop: actionLine = "DRO" + record.pendingDrop; break;
    default: break;
  }
  RegressionText text = FinishRegressionCommand(in, std::move(lead), std::move(actionLine), action, false);
  // The refusal is returned before the record is advanced; otherwise the record would claim terms
  // the server never received.
  if (text.outcome.Refused()) return {std::move(text), record};
  text.outcome.NeedsMatrix(order);
  return {std::move(text), StepRecord(record, {.kind = StepEventKind::kSent, .action = action}).record};
}

// Builds the command with no history: the model counts as changed, so the terms are always
// written, and the record that results is dropped.
CommandOutcome MultipleRegressionCommand(const CommandInputs& in) {
  ModelRecord record;
  record.modelChanged = true;
  record.responseChanged = ElementNumber(in.values.Text("cboResponse")) != WsGetCValue(in.worksheet);
  return MultipleRegressionStep(in, record).text.outcome;
}

namespace {

// Multiple regression keeps nothing of the model beside the stepwise record.
GlmApplied MultipleRegressApply(const GlmRecord& record, const CommandInputs& in) {
  RegressionStep step = MultipleRegressionStep(in, record.step);
  GlmApplied applied{.outcome = std::move(step.text.outcome), .record = record, .calculated = {}, .fitted = {},
                     .savedStatistics = step.text.savedStatistics};
  // After a refusal step.next is the record that came in, so this assignment changes nothing then.
  applied.record.step = std::move(step.next);
  return applied;
}

}  // namespace

// The strings name controls in kMultipleRegressForm's table and have to follow any renaming there.
constinit const StepwiseFamily kMultipleRegressFamily = {.form = kMultipleRegressForm,
                                                         .apply = MultipleRegressApply,
                                                         .modelColumns = "lstTerms",
                                                         .fitOptions = "chkConstant",
                                                         .responseResetsModel = true,
                                                         .pendingByName = true};

}  // namespace tolvar::dialogues::statistics
