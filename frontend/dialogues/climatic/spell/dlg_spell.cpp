/*
 * Ties the controls that decide how many result columns are needed to one routine, which rewrites
 * txtInto with that many free columns and also runs once after loading, before the user changes
 * anything.
 */
#include "frontend/dialogues/climatic/spell/dlg_spell.h"

#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::climatic {

void dlg_Spell::WireControls() {
  for (const char* box : {"txtData", "txtFrom", "cboFrom"}) OnChange(box, [this] { SuggestIntoColumns(); });
  OnClick("cboFrom", [this] { SuggestIntoColumns(); });
  OnClick("optType", [this](int) { SuggestIntoColumns(); });
}

void dlg_Spell::FillLists() {
  auto& months = Named<ui::ComboBox>("cboMonths");
  months.AddItem("");
  const int start = Services().program.StartMonth();
  // List indices start at 0, so start month 7 selects index 6, July; a number outside 1 to 12
  // selects January.
  months.SetListIndex(start >= 1 && start <= 12 ? start - 1 : 0);
}

void dlg_Spell::AfterLoad() { SuggestIntoColumns(); }

void dlg_Spell::SuggestIntoColumns() {
  Named<ui::TextBox>("txtInto").SetText(
      FreeElementList(Worksheet(), kColumns, SpellResultCount(CurrentValues(), Worksheet())));
}

}  // namespace tolvar::dialogues::climatic
