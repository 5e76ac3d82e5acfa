#include "frontend/dialogues/tables/save/dlg_table_tolvar.h"

#include <filesystem>
#include <system_error>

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
constexpr std::string_view kNoEngine = "This table was read from a file, so it cannot be saved into worksheet columns";

// The path of a typed file name as the program reads it (relative names in the working folder).
std::filesystem::path Resolved(const ProgramContext& program, const std::string& typed) {
  return std::filesystem::path(InWorkingFolder(program, std::string(Trimmed(typed)))).lexically_normal();
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error);
}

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

CommandOutcome dlg_TableTolvar::BuildCommand(const ControlValues& values, const WorksheetView& /*worksheet*/) const {
  if (!table_.HasEngine()) return CommandOutcome::Refuse(std::string(kNoEngine), BoxStyle::kInformation);
  return SaveTableScript(values, table_.Engine(), CurrentWorksheet());
}

// A new worksheet replaces the file it is created in: never the current worksheet, and another
// existing file only when the user agrees.
bool dlg_TableTolvar::CarryOut() {
  if (table_.HasEngine() && Ticked("optWs", 1) && !Trimmed(Named<ui::TextBox>("txtImportFile").Text()).empty()) {
    const std::string typed = Named<ui::TextBox>("txtImportFile").Text();
    const std::filesystem::path target = Resolved(Services().program, typed);
    const std::string current = CurrentWorksheetName(Worksheet());
    if (!current.empty() && SameFile(target, current)) {
      ShowBox("The new worksheet cannot be the current worksheet " + current +
                  ": choose another file, or save the summary values into the same worksheet",
              BoxStyle::kInformation);
      return false;
    }
    std::error_code error;
    if (std::filesystem::exists(target, error) &&
        Services().prompts.MessageBox("The worksheet " + std::string(Trimmed(typed)) +
                                          " exists already. Saving the table replaces it with a new worksheet.\r\n"
                                          "Do you want to replace it?",
                                      ui::MessageButtons::YesNo, ui::MessageIcon::Question, Caption()) != ui::Reply::Yes) {
      return false;
    }
  }
  return Dialogue::CarryOut();
}

}  // namespace tolvar::dialogues::tables
