/*
 * Turns the dialogue's values, its record and the worksheet into the command text of one Apply.
 * GlmApply works on a copy of the record: it checks the model, writes the lines for changed terms
 * and response, then the line of the chosen action, and gives back the copy with the outcome.
 * GlmCommand runs the same path from a new record, and kGlmFamily hands GlmApply and the form to
 * the family's shared dialogue.
 */
#include "frontend/dialogues/statistics/regression/glm/glm_command.h"

#include "frontend/dialogues/statistics/regression/glm/glm_family.h"
#include "frontend/dialogues/statistics/regression/glm/glm_form.h"
#include "frontend/dialogues/statistics/regression/glm/glm_term_steps.h"
#include "frontend/dialogues/statistics/regression/common/stepwise_actions.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues::statistics {

std::optional<CommandOutcome> GlmModelProblem(const ControlValues& values, const WorksheetView& worksheet) {
  const std::vector<std::string> terms = ListTexts(values, "lstTerms");
  if (terms.empty()) return CommandOutcome::Refuse(std::string(kNeedTermsMessage));
  const std::string& response = values.Text("cboResponse");
  // Terms and response are checked first and the weights last, so the user is told about a bad
  // term before a bad weights column.
  if (auto refused = ModelLengthProblem(worksheet, response, terms, false, {})) return refused;
  // Without the constant and without explanatory variables there would be nothing left to fit.
  if (!values.Ticked("chkConstant") && values.Items("lstExplanatory").empty())
    return CommandOutcome::Refuse(std::string(kNullModelMessage));
  return ModelLengthProblem(worksheet, response, {}, values.Ticked("ChkWeights"), values.Text("CboWeights"));
}

GlmApplied GlmApply(const GlmRecord& record, const CommandInputs& in) {
  const ControlValues& v = in.values;
  GlmApplied applied{.outcome = {}, .record = record, .calculated = ListTexts(v, "lstTerms2"), .fitted = ListTexts(v, "lstFitted")};
  auto refuse = [&](CommandOutcome refusal) {
    // The untouched parameter is returned, not the copy, so steps already taken on applied.record
    // are lost with the refusal.
    return GlmApplied{.outcome = std::move(refusal), .record = record, .calculated = {}, .fitted = {}};
  };

  const std::string& responseItem = v.Text("cboResponse");
  if (auto refused = TypedRefusal(responseItem, "The response variable", "cboResponse")) return refuse(*refused);
  const std::string response = NameFromListItem(responseItem);
  const StepAction action = ChosenAction(v);
  ModelRecord& step = applied.record.step;
  // Catches a response that differs from the worksheet's even if no event marked it, as with the
  // new record of GlmCommand.
  if (ElementNumber(responseItem) != WsGetCValue(in.worksheet)) step.responseChanged = true;

  std::string lead;
  std::int32_t order = 0;
  if (step.modelChanged) {
    if (auto refused = GlmModelProblem(v, in.worksheet)) return refuse(*refused);
    const GlmTermBlock block = BuildGlmTermBlock(v, in.worksheet);
    if (block.failed)
      return refuse(CommandOutcome::Refuse(std::string(glm::kNotEnoughColumnsMessage), BoxStyle::kInformation));
    // The old generated columns are removed before the new ones are made. "TER" is joined straight
    // on, so block.commands must be empty or end its last line.
    if (!block.removed.empty()) lead = "REM " + block.removed + "\r\n";
    lead += block.commands + "TER " + block.columns + "\r\n";
    order = block.order;
    applied.calculated = block.calculated;
    // The fitted terms belonged to the columns of the old model, so they are forgotten with it.
    applied.record.fitted = {};
  }
  if (step.responseChanged) lead += "YVA " + response + "\r\n";

  std::string actionLine;
  std::vector<std::string> warnings;
  switch (action) {
    case StepAction::kFit:
      applied.fitted = FitGlmTerms(applied.record.fitted, v, applied.calculated, in.worksheet);
      actionLine = "FIT";
      // Fitted entries "X2" and "X5 X6" with the constant unticked give "FIT X2 X5 X6;NOC".
      for (const std::string& columns : applied.fitted) actionLine += " " + columns;
      if (!v.Ticked("chkConstant")) actionLine += ";NOC";
      break;
    case StepAction::kAdd:
      actionLine = "ADD " + AddGlmTerms(applied.record.fitted, step.pendingAdd, v, applied.calculated, in.worksheet,
                                        applied.fitted);
      break;
    case StepAction::kDrop: {
      GlmDropped dropped = DropGlmTerms(applied.record.fitted, step.pendingDrop, in.program.warningsOn, applied.fitted);
      actionLine = "DRO " + dropped.columns;
      // Held back for now, because the outcome they belong to is assigned further down and would
      // overwrite them.
      warnings = std::move(dropped.warnings);
      break;
    }
    default: break;
  }

  RegressionText text = FinishRegressionCommand(in, std::move(lead), std::move(actionLine), action, true);
  if (text.outcome.Refused()) return refuse(std::move(text.outcome));
  applied.outcome = std::move(text.outcome);
  for (std::string& warning : warnings) applied.outcome.Note(std::move(warning), BoxStyle::kInformation);
  // The order stays 0 when the terms were not sent again, and then no matrix is asked for.
  if (order > 0) applied.outcome.NeedsMatrix(order);
  applied.savedStatistics = text.savedStatistics;
  step = StepRecord(step, {.kind = StepEventKind::kSent, .action = action}).record;
  return applied;
}

CommandOutcome GlmCommand(const CommandInputs& in) {
  GlmRecord record;
  // Nothing has been sent yet, so the terms must count as changed or the command would lack its
  // "TER" line.
  record.step.modelChanged = true;
  return GlmApply(record, in).outcome;
}

constinit const StepwiseFamily kGlmFamily = {.form = kGlmForm,
                                             .apply = GlmApply,
                                             .modelColumns = "lstTerms2",
                                             .fitOptions = "chkConstant|OptLevel",
                                             .joinedTermsFitAfresh = true};

}  // namespace tolvar::dialogues::statistics
