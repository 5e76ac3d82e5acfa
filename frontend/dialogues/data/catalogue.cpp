#include "frontend/dialogues/data/catalogue.h"

#include "frontend/dialogues/data/display/dlg_display.h"
#include "frontend/dialogues/data/read/dlg_read.h"

namespace tolvar::dialogues::data {

std::span<const CatalogueEntry> DataDialogues() {
  static const CatalogueEntry kDialogues[] = {
      Catalogued<dlg_Display>("mnuManageDisplay"),
      Catalogued<dlg_Read>("mnuFileImpExp"),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::data
