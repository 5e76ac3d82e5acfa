#include "frontend/dialogues/climatic/data_output/dlg_data_output.h"

#include "frontend/dialogues/support/frame/file_choosers.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/model/file_filters.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::climatic {
namespace {

// Ask before overwriting, hide the read-only box.
constexpr std::uint32_t kOutputChooserFlags = 6;

}  // namespace

void dlg_DataOutput::WireControls() { OnClick("cmdBrowseExport", [this] { Browse(); }); }

void dlg_DataOutput::Browse() {
  const int format = DataOutputFormatIndex(CurrentValues());
  const std::string chosen = Services().program.Choosers().ChooseFile(
      ui::FileMode::Open, kOutputChooserFlags, outputFolder_, std::string(kDataOutputFormats[format].extension),
      std::string(kDataOutputFilter), format + 1, "Select Output File", 0);
  if (chosen.empty()) return;  // cancelled: the text stays
  Named<ui::TextBox>("txtExport").SetText(chosen);
  if (const std::string folder = FolderOfPath(chosen); !folder.empty()) outputFolder_ = folder;
}

void dlg_DataOutput::AfterReset() {
  const std::string current = CurrentWorksheetName(Worksheet());
  if (current.empty() || current != dataWorksheet_) Named<ui::TextBox>("txtData").SetText("");
}

void dlg_DataOutput::AfterOk() {
  dataWorksheet_ = CurrentWorksheetName(Worksheet());
  Dialogue::AfterOk();
}

}  // namespace tolvar::dialogues::climatic
