/*
 * Yields either a command to send or a refusal; non-empty preview text takes precedence, and the
 * expression builder then never runs.
 */
#include "frontend/dialogues/manage/transform/transform_command.h"

#include "frontend/dialogues/manage/transform/transform_expression.h"
#include "frontend/dialogues/support/model/command_preview.h"

namespace tolvar::dialogues::manage {

CommandOutcome TransformCommand(const CommandInputs& in) { return TransformCommandAfter(in.values, {}); }

CommandOutcome TransformCommandAfter(const ControlValues& values, std::string_view previous) {
  const std::string& preview = values.Text("txtPreview");
  CommandOutcome outcome;
  if (!preview.empty()) {
    // Edited text bypasses the builder's own checks, so it is checked here: "X5 = X1:REMove X2" is
    // refused.
    if (auto problem = CommandPreviewProblem(preview)) return CommandOutcome::Refuse(*problem).FocusOn("txtPreview");
    outcome = CommandOutcome::Send(preview);
  } else {
    const TransformExpression built = BuildTransformExpression(values);
    if (!built.refusal.empty()) return CommandOutcome::Refuse(built.refusal).FocusOn(built.focus);
    // This view borrows from `built` or the caller's `previous`, hence the string copy made before
    // `built` goes out of scope.
    const std::string_view command = built.command.empty() ? previous : std::string_view(built.command);
    if (command.empty()) return CommandOutcome::Refuse("Choose a transformation");
    outcome = CommandOutcome::Send(std::string(command));
  }
  // Even if the preview was edited to fill X6, the scroll follows the Into box.
  return outcome.ScrollTo(values.Text("cboInto"));
}

}  // namespace tolvar::dialogues::manage
