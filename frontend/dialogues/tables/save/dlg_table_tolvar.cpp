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

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraSave", .kind = kFrame, .caption = "Columns to save", .at = {120, 60, 3960, 2760}},
    {.name = "Optsave", .kind = kOptionButton, .index = 0, .caption = "All", .at = {120, 270, 3600, 255}, .in = "fraSave", .value = "1"},
    {.name = "Optsave", .kind = kOptionButton, .index = 1, .caption = "Summary values", .at = {120, 540, 3600, 255}, .in = "fraSave"},
    {.name = "Optsave", .kind = kOptionButton, .index = 2, .caption = "Factor columns", .at = {120, 810, 3600, 255}, .in = "fraSave"},
    {.name = "txtInto", .kind = kTextBox, .at = {120, 1140, 3360, 315}, .in = "fraSave"},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {3510, 1140, 315, 315}, .in = "fraSave"},
    {.name = "lstInto", .kind = kListBox, .at = {120, 1455, 3360, 1170}, .in = "fraSave", .select = ui::MultiSelect::Extended},
    // Shown in the place of "Columns to save" while a new worksheet is chosen.
    {.name = "FraReturn", .kind = kFrame, .caption = "Following save", .at = {120, 60, 3960, 960}, .visible = false},
    {.name = "OptReturn", .kind = kOptionButton, .index = 0, .caption = "Re-open original Tolvar worksheet", .at = {120, 270, 3720, 255}, .in = "FraReturn", .value = "1"},
    {.name = "OptReturn", .kind = kOptionButton, .index = 1, .caption = "Use worksheet with summary", .at = {120, 570, 3720, 255}, .in = "FraReturn"},

    {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "Standard", .at = {4320, 120, 1800, 255}, .value = "1",
     .toolTip = "The results are in column format."},
    {.name = "optType", .kind = kOptionButton, .index = 1, .caption = "By factor", .at = {4320, 420, 1800, 255},
     .toolTip = "There will be one column for each level of the specified factor"},
    {.name = "fraFactor", .kind = kFrame, .caption = "Factor", .at = {4200, 780, 2520, 1140}, .visible = false},
    {.name = "cboMeans", .kind = kComboBox, .at = {120, 270, 2280, 315}, .in = "fraFactor", .comboStyle = ui::ComboStyle::DropDownList},
    {.name = "ChkSummary", .kind = kCheckBox, .caption = "Stack summaries", .at = {120, 690, 2280, 255}, .in = "fraFactor",
     .toolTip = "If checked, then the different summaries will be separated, otherwise they will be the \"last\" factor "
                "and therefore change with each row"},

    {.name = "fraWs", .kind = kFrame, .caption = "Worksheet for summary data", .at = {120, 2940, 6600, 1020}},
    {.name = "optWs", .kind = kOptionButton, .index = 0, .caption = "Same", .at = {120, 270, 900, 255}, .in = "fraWs", .value = "1"},
    {.name = "optWs", .kind = kOptionButton, .index = 1, .caption = "New", .at = {120, 600, 900, 255}, .in = "fraWs"},
    {.name = "cmdBrowseImport", .kind = kCommandButton, .caption = "Browse", .at = {1140, 210, 1000, 345}, .in = "fraWs", .visible = false},
    {.name = "txtImportFile", .kind = kTextBox, .at = {1140, 570, 5340, 315}, .in = "fraWs", .visible = false},
};

constexpr std::string_view kKept[] = {"optWs", "OptReturn", "Optsave", "optType", "cboMeans", "ChkSummary"};
// clang-format on

constexpr std::int32_t kHelpContents = 0;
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

constinit const DialogueForm dlg_TableTolvar::kForm = {
    "dlg_TableTolvar", "Save table into Tolvar worksheet", kHelpContents, {0, 0, 8460, 4500}, kControls, kKept};

void dlg_TableTolvar::WireControls() {
  PickInto("txtInto", "lstInto", "cmdInto");
  OnClick("Optsave", [this](int) { ProposeColumns(); });
  OnClick("optType", [this](int) { ShowLayout(); });
  OnClick("optWs", [this](int) { ShowTarget(); });
  OnClick("cboMeans", [this] { ProposeColumns(); });
  OnChange("cboMeans", [this] { ProposeColumns(); });
  OnClick("cmdBrowseImport", [this] { BrowseForWorksheet(); });
}

void dlg_TableTolvar::FillLists() {
  FillElementList(Named<ui::ListBox>("lstInto"), Worksheet(), kColumns, {.withData = true});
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

void dlg_TableTolvar::ShowLayout() {
  Named<ui::Frame>("fraFactor").SetVisible(Ticked("optType", 1));
  ProposeColumns();
}

// A new worksheet always takes the standard layout, with the factor columns and the summaries.
void dlg_TableTolvar::ShowTarget() {
  const bool newWorksheet = Ticked("optWs", 1);
  for (const char* name : {"cmdBrowseImport", "txtImportFile"}) NamedControl(name).SetVisible(newWorksheet);
  Named<ui::Frame>("FraReturn").SetVisible(newWorksheet);
  Named<ui::Frame>("fraSave").SetVisible(!newWorksheet);
  if (newWorksheet) Named<ui::OptionButton>("optType", 0).SetValue(true);
  Named<ui::OptionButton>("optType", 1).SetEnabled(!newWorksheet);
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
