#include "frontend/dialogues/data/catalogue.h"

#include "frontend/dialogues/data/display/dlg_display.h"
#include "frontend/dialogues/data/resize/dlg_resize.h"

namespace tolvar::dialogues::data {

std::span<const CatalogueEntry> DataDialogues() {
  static const CatalogueEntry kDialogues[] = {
      Catalogued<dlg_Display>("mnuManageDisplay"),
      Catalogued<dlg_Resize>(""),  // shown by the worksheet window's resize
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::data
