/*
 * Turns the two typed names into absolute paths, checks both for text that a quoted name cannot
 * hold, and only then builds the converter's arguments and the note, so a refusal comes back with
 * neither of them filled.
 */
#include "frontend/dialogues/data/export/export_command.h"

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/data/exchange/converter_arguments.h"
#include "frontend/dialogues/support/model/command_text.h"

namespace tolvar::dialogues::data {

ExportPlan PlanExport(const ControlValues& values, std::string_view workingFolder) {
  ExportPlan plan;
  plan.worksheet = AbsoluteIn(workingFolder, values.Text("txtWorksheet"));
  plan.output = AbsoluteIn(workingFolder, values.Text("txtExport"));
  // Both names go into the note between double quotes and to the converter in its quoted form.
  if (auto problem = QuotedTextProblem(plan.worksheet, "The name of the worksheet")) {
    plan.refusal = *problem;
    plan.focus = "txtWorksheet";
    return plan;
  }
  if (auto problem = QuotedTextProblem(plan.output, "The name of the export file")) {
    plan.refusal = *problem;
    plan.focus = "txtExport";
    return plan;
  }
  // Both optionals are dereferenced without a test, which relies on the two checks above; the
  // worksheet must come first, the output second.
  plan.arguments = {*ConverterFileArgument(plan.worksheet, "", false), *ConverterFileArgument(plan.output, "", false)};
  plan.note = "NOTe \"" + FileNameFromPath(plan.worksheet) + "\" exported to \"" + plan.output + "\"";
  return plan;
}

}  // namespace tolvar::dialogues::data
