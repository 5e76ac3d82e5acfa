/*
 * Ties the value boxes and the choice between them to one routine, which counts the words in the
 * box in use and rewrites the result column box.
 */
#include "frontend/dialogues/climatic/process/dlg_analyse.h"

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/climatic/process/process_command.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "platform/conventions/blanks.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::climatic {

void dlg_Analyse::WireControls() {
  OnChange("cboPerOrPro", [this](int) { ProposeResultColumns(); });
  OnClick("cboPerOrPro", [this](int) { ProposeResultColumns(); });
  OnClick("OptPerorPro", [this](int) { ProposeResultColumns(); });
}

void dlg_Analyse::AfterLoad() { ProposeResultColumns(); }

void dlg_Analyse::ProposeResultColumns() {
  const std::int32_t values = CountWords(conv::TrimBlanks(ProcessValuesText(CurrentValues())));
  // Replaces whatever the box held, so result columns typed earlier are lost when the values
  // change.
  Named<ui::TextBox>("txtInto").SetText(FreeElementList(Worksheet(), kColumns, values));
}

}  // namespace tolvar::dialogues::climatic
