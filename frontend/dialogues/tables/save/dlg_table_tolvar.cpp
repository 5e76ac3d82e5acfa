#include "frontend/dialogues/tables/save/dlg_table_tolvar.h"

#include "frontend/dialogues/support/frame/file_choosers.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/dialogues/tables/common/table_request.h"
#include "frontend/tables/engine/tables_backend.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::tables {
namespace {

constexpr std::string_view kWorksheetFilter = "Tolvar Worksheet Files (*.wor)|*.wor|";
constexpr std::string_view kChooserTitle = "Select New Worksheet for Summary";

}  // namespace

void dlg_TableTolvar::WireControls() {
  OnClick("Optsave", [this](int) { ProposeColumns(); });
  OnClick("optType", [this](int) { ProposeColumns(); });
  OnClick("optWs", [this](int) { ShowTarget(); });
  OnClick("cboMeans", [this] { ProposeColumns(); });
  OnChange("cboMeans", [this] { ProposeColumns(); });
  OnClick("cmdBrowseImport", [this] { BrowseForWorksheet(); });
}

void dlg_TableTolvar::FillLists() {
  shape_ = table_.HasEngine() ? ShapeOf(table_.Engine()) : SaveTableShape{};
  Named<ui::OptionButton>("optType", 0).SetToolTipText(StandardLayoutTooltip(shape_));
  ui::ComboBox& factors = Named<ui::ComboBox>("cboMeans");
  factors.Clear();
  if (table_.HasEngine())
    for (const std::string& entry : FactorComboEntries(table_.Engine(), shape_.factors)) factors.AddItem(entry);
  if (factors.ListCount() > 0) factors.SetListIndex(0);
  Named<ui::CheckBox>("ChkSummary").SetEnabled(shape_.factors > 1 && shape_.statistics > 1);
  ProposeColumns();
}

void dlg_TableTolvar::AfterReset() {
  // A remembered by-factor that this table lacks gives way to its first factor.
  ui::ComboBox& factors = Named<ui::ComboBox>("cboMeans");
  if (factors.ListIndex() < 0 && factors.ListCount() > 0) factors.SetListIndex(0);
  ProposeColumns();
}

SaveWorksheet dlg_TableTolvar::CurrentWorksheet() const {
  const ProgramContext& program = Services().program;
  auto serverPathName = [&program](const std::string& path) { return program.ServerPathName(path); };
  if (!table_.HasEngine()) {
    SaveWorksheet ws;
    ws.serverPathName = serverPathName;
    return ws;
  }
  return SaveWorksheetOf(Worksheet(), table_.Engine(), serverPathName);
}

void dlg_TableTolvar::ProposeColumns() {
  const std::int32_t count = ProposedColumnCount(CurrentValues(), shape_, CurrentWorksheet());
  Named<ui::TextBox>("txtInto").SetText(FreeElementList(Worksheet(), kColumns, count));
}

// A new worksheet always takes the standard layout, with the factor columns and the summaries.
void dlg_TableTolvar::ShowTarget() {
  if (Ticked("optWs", 1)) Named<ui::OptionButton>("optType", 0).SetValue(true);
}

void dlg_TableTolvar::BrowseForWorksheet() {
  ProgramContext& program = Services().program;
  try {
    const std::string chosen = program.Choosers().ChooseInputFile(std::nullopt, ui::kFileCreatePrompt, program.WorkingFolder(),
                                                                  "wor", std::string(kWorksheetFilter), 1,
                                                                  std::string(kChooserTitle), 0);
    Named<ui::TextBox>("txtImportFile").SetText(chosen);
  } catch (const std::exception&) {
    // The chooser failed: the box keeps what it held.
  }
}

}  // namespace tolvar::dialogues::tables
