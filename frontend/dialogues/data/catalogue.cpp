#include "frontend/dialogues/data/catalogue.h"

#include "frontend/dialogues/data/display/dlg_display.h"
#include "frontend/dialogues/data/export/dlg_export.h"
#include "frontend/dialogues/data/import/dlg_import.h"

namespace tolvar::dialogues::data {

std::span<const CatalogueEntry> DataDialogues() {
  static const CatalogueEntry kDialogues[] = {
      Catalogued<dlg_Display>("mnuManageDisplay"),
      Catalogued<dlg_Import>(""),
      Catalogued<dlg_Export>("mnuFileImpExp"),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::data
