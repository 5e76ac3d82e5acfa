#include "frontend/dialogues/climatic/site_evap/dlg_site_evap.h"

#include <string>

#include "frontend/dialogues/climatic/common/column_roles.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues::climatic {

void dlg_SiteEvap::WireControls() {
  OnClick("Optday", [this](int index) {
    if (index == 0) OfferDateColumn();
    ShowDayColumnNote();
  });
  OnChange("cboDay", [this] { ShowDayColumnNote(); });
  OnClick("cboDay", [this] { ShowDayColumnNote(); });
}

// Before Reset: the column named Date, when the worksheet has one, is where the day numbers are.
void dlg_SiteEvap::FillLists() {
  OfferDateColumn();
  const bool dated = !Named<ui::ComboBox>("cboDay").Text().empty();
  Named<ui::OptionButton>("Optday", dated ? 0 : 1).SetValue(true);
}

void dlg_SiteEvap::AfterLoad() { ShowDayColumnNote(); }

void dlg_SiteEvap::OfferDateColumn() { Named<ui::ComboBox>("cboDay").SetText(NamedColumnItem(Worksheet(), "Date")); }

// The frame of the choice shows with "Specified in column" (a rule of the table); within it the
// choice and the note follow the column chosen.
void dlg_SiteEvap::ShowDayColumnNote() {
  const SiteDayColumnNote note = NoteOfSiteDayColumn(Worksheet(), Named<ui::ComboBox>("cboDay").Text());
  for (const int member : {0, 1}) Named<ui::OptionButton>("OptChange", member).SetVisible(note.chooseRenameOrCopy);
  auto& label = Named<ui::Label>("LblChange");
  label.SetCaption(note.note.value_or(""));
  label.SetVisible(note.note.has_value());
}

}  // namespace tolvar::dialogues::climatic
