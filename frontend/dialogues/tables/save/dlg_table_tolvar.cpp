/*
 * Connects the save dialogue's controls to the table window and to the file chooser. The table's
 * shape sets the tooltip and the summary box once the form is loaded, and a reset makes sure that
 * a by-factor is chosen. Building the script is left to the save command.
 */
#include "frontend/dialogues/tables/save/dlg_table_tolvar.h"

#include "frontend/dialogues/support/frame/file_choosers.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::tables {
namespace {

constexpr std::string_view kWorksheetFilter = "Tolvar Worksheet Files (*.wor)|*.wor|";
constexpr std::string_view kChooserTitle = "Select New Worksheet for Summary";

}  // namespace

void dlg_TableTolvar::WireControls() {
  OnClick("cmdBrowseImport", [this] { BrowseForWorksheet(); });
}

void dlg_TableTolvar::AfterLoad() {
  const SaveTableShape shape = table_.HasEngine() ? ShapeOf(table_.Engine()) : SaveTableShape{};
  Named<ui::OptionButton>("optType", 0).SetToolTipText(StandardLayoutTooltip(shape));
  // The same condition under which BuildScript heeds the box: with one factor or one statistic it
  // would change nothing.
  Named<ui::CheckBox>("ChkSummary").SetEnabled(shape.factors > 1 && shape.statistics > 1);
}

void dlg_TableTolvar::AfterReset() {
  // A remembered by-factor that this table lacks gives way to its first factor.
  ui::ComboBox& factors = Named<ui::ComboBox>("cboMeans");
  // A negative index means nothing is chosen; an empty list is left so.
  if (factors.ListIndex() < 0 && factors.ListCount() > 0) factors.SetListIndex(0);
}

void dlg_TableTolvar::BrowseForWorksheet() {
  ProgramContext& program = Services().program;
  try {
    const std::string chosen = program.Choosers().ChooseInputFile(std::nullopt, ui::kFileCreatePrompt, program.WorkingFolder(),
                                                                  "wor", std::string(kWorksheetFilter), 1,
                                                                  std::string(kChooserTitle), 0);
    // Reached only when the chooser has returned, so an exception cannot half change the box.
    Named<ui::TextBox>("txtImportFile").SetText(chosen);
  } catch (const std::exception&) {
    // The chooser failed: the box keeps what it held.
  }
}

}  // namespace tolvar::dialogues::tables
