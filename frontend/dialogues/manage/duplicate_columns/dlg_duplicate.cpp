#include <QString>

#include "frontend/dialogues/manage/duplicate_columns/dlg_duplicate.h"

#include "frontend/dialogues/manage/duplicate_columns/copy_columns_command.h"
#include "frontend/dialogues/support/frame/file_choosers.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "platform/conventions/ascii_case.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {
namespace {

constexpr std::int32_t kHelpContents = 0;
constexpr std::string_view kOtherDataTip = "When copying from another worksheet, you need to know what to copy over.";
constexpr std::string_view kWorksheetFilter = "Worksheets (*.wor)|*.wor|Backups (*.bak)|*.bak";
constexpr std::string_view kKindLetters = "SLKXV";

}  // namespace

void dlg_Duplicate::WireControls() {
  OnClick("optType", [this](int index) { KindChosen(index); });
  OnClick("optCurrent", [this] { SourceChosen(); });
  OnClick("optAnother", [this] { SourceChosen(); });
  OnChange("txtData", [this] { DataChanged(); });
  OnClick("chkTranspose", [this] { DataChanged(); });
  OnClick("cmdBrowse", [this] { Browse(); });
}

// The lists follow the kind chosen; Reset may choose the other one again.
void dlg_Duplicate::FillLists() { KindChosen(Ticked("optType", 1) ? 1 : 0); }

void dlg_Duplicate::KindChosen(int index) {
  const int kind = index == 1 ? kLabelColumns : kColumns;
  if (kind == kLabelColumns) Named<ui::CheckBox>("chkTranspose").SetValue(0);
  auto& data = Named<ui::ListBox>("lstData");
  auto& into = Named<ui::ListBox>("lstInto");
  data.Clear();
  into.Clear();
  Named<ui::TextBox>("txtData").SetText("");
  Named<ui::TextBox>("txtInto").SetText("");
  FillElementList(data, Worksheet(), kind, {.withData = true});
  // Free elements of the kind, then those of the other kind.
  FillElementList(into, Worksheet(), kind, {.withData = false, .locked = false});
  FillElementList(into, Worksheet(), kind == kColumns ? kLabelColumns : kColumns, {.withData = false, .locked = false});
}

void dlg_Duplicate::SourceChosen() {
  const bool another = Ticked("optAnother");
  if (!another) Named<ui::CheckBox>("chkWhole").SetValue(0);
  auto& data = Named<ui::TextBox>("txtData");
  data.SetText("");
  data.SetToolTipText(another ? std::string(kOtherDataTip) : std::string());
}

void dlg_Duplicate::DataChanged() {
  const ControlValues values = CurrentValues();
  const std::int32_t needed = NeededTargets(values, Worksheet());
  // The kind of the first reference; a text that starts with anything else (a name in
  // apostrophes) leaves the targets as they are.
  const std::string data = values.Text("txtData");
  const std::size_t first = data.find_first_not_of(' ');
  const std::size_t kind = first == std::string::npos ? 0 : kKindLetters.find(conv::AsciiUpper(data[first]));
  if (kind == std::string_view::npos) return;
  Named<ui::TextBox>("txtInto").SetText(FreeElementList(Worksheet(), static_cast<int>(kind), needed));
}

void dlg_Duplicate::Browse() {
  const std::string chosen = Services().program.Choosers().ChooseFile(
      ui::FileMode::Open, ui::kFileMustExist | ui::kFileHideReadOnly, browseFolder_, ".wor", std::string(kWorksheetFilter),
      1, "Worksheet", kHelpContents);
  if (chosen.empty()) return;
  auto& file = Named<ui::TextBox>("txtFileName");
  file.SetText(chosen);
  file.SetSelStart(static_cast<int>(QString::fromStdString(chosen).size()));
  if (const std::size_t slash = chosen.find_last_of('/'); slash != std::string::npos)
    browseFolder_ = chosen.substr(0, slash + 1);
}

// The question has OK and Cancel, which the outcome's Yes/No question cannot give.
bool dlg_Duplicate::CarryOut(Trigger trigger) {
  if (CopiesIntoAFilledWorksheet(CurrentValues(), Worksheet()) && !BuildOutcome().Refused() &&
      ShowMessage(Services().prompts, std::string(kReceiverNotEmptyMessage), 1, Caption()) != ui::Reply::Ok)
    return false;
  return Dialogue::CarryOut(trigger);
}

}  // namespace tolvar::dialogues::manage
