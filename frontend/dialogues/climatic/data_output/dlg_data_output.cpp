/*
 * Records the worksheet's name at OK, and at a reset empties the data box unless the same
 * worksheet is current.
 */
#include "frontend/dialogues/climatic/data_output/dlg_data_output.h"

#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::climatic {

void dlg_DataOutput::AfterReset() {
  const std::string current = CurrentWorksheetName(Worksheet());
  // An empty name is tested apart, as it would equal dataWorksheet_ before the first OK.
  if (current.empty() || current != dataWorksheet_) Named<ui::TextBox>("txtData").SetText("");
}

void dlg_DataOutput::AfterOk() {
  dataWorksheet_ = CurrentWorksheetName(Worksheet());
  Dialogue::AfterOk();
}

}  // namespace tolvar::dialogues::climatic
