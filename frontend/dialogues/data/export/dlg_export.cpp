#include "frontend/dialogues/data/export/dlg_export.h"

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/data/exchange/converter_call.h"
#include "frontend/dialogues/data/export/export_command.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::data {

void dlg_Export::AfterLoad() {
  auto& worksheet = Named<ui::TextBox>("txtWorksheet");
  if (!worksheet.Text().empty()) return;
  // Without a current worksheet the box stays empty, so OK waits for one to be given.
  if (const std::string current = CurrentWorksheetName(Worksheet()); !current.empty())
    worksheet.SetText(Services().program.LongPathName(current));
}

// OK runs the converter; the note goes only once the export is written.
bool dlg_Export::CarryOut(Trigger /*trigger*/) {
  ProgramContext& program = Services().program;
  const ExportPlan plan = PlanExport(CurrentValues(), program.WorkingFolder());
  if (!plan.refusal.empty()) return Send(CommandOutcome::Refuse(plan.refusal).FocusOn(plan.focus));
  if (FindConverter(program).empty()) {
    ShowBox(std::string(kConverterMissingMessage));
    return false;
  }
  const ConverterCall call =
      CallConverter(Services(), plan.arguments, "Sheetmill is exporting " + FileNameFromPath(plan.worksheet), plan.output);
  if (call.cancelled) return false;
  if (call.exitCode != 0) {
    ShowBox(ConverterFailureText(kExportErrorLead, call));
    return false;
  }
  SendConversionNote(Services(), plan.note, Caption());
  return true;
}

}  // namespace tolvar::dialogues::data
