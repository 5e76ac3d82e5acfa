#include "frontend/dialogues/manage/transform/transform_command.h"

#include "frontend/dialogues/manage/transform/transform_expression.h"

namespace tolvar::dialogues::manage {

std::optional<std::string> PreviewProblem(std::string_view preview) {
  bool quoted = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= preview.size(); ++i) {
    if (i < preview.size() && preview[i] == '\'') quoted = !quoted;
    if (i == preview.size() || (preview[i] == ';' && !quoted)) {
      if (auto problem = TypedTextProblem(preview.substr(start, i - start), "The command")) return problem;
      start = i + 1;
    }
  }
  return std::nullopt;
}

CommandOutcome TransformCommand(const CommandInputs& in) { return TransformCommandAfter(in.values, {}); }

CommandOutcome TransformCommandAfter(const ControlValues& values, std::string_view previous) {
  const std::string& preview = values.Text("txtPreview");
  CommandOutcome outcome;
  if (!preview.empty()) {
    if (auto problem = PreviewProblem(preview)) return CommandOutcome::Refuse(*problem);
    outcome = CommandOutcome::Send(preview);
  } else {
    const TransformExpression built = BuildTransformExpression(values);
    if (!built.refusal.empty()) return CommandOutcome::Refuse(built.refusal);
    const std::string_view command = built.command.empty() ? previous : std::string_view(built.command);
    if (command.empty()) return CommandOutcome::Refuse("Choose a transformation");
    outcome = CommandOutcome::Send(std::string(command));
  }
  return outcome.ScrollTo(values.Text("cboInto"));
}

}  // namespace tolvar::dialogues::manage
