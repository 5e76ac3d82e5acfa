#include "frontend/dialogues/data/catalogue.h"

#include "frontend/dialogues/data/display/dlg_display.h"

namespace tolvar::dialogues::data {

std::span<const CatalogueEntry> DataDialogues() {
  static const CatalogueEntry kDialogues[] = {
      Catalogued<dlg_Display>("mnuManageDisplay"),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::data
