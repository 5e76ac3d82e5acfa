#include "frontend/dialogues/manage/catalogue.h"

namespace tolvar::dialogues::manage {

std::span<const CatalogueEntry> ManageDialogues() {
  // The dialogues are listed here as they come: Catalogued<dlg_X>("mnuX"), one line each.
  return {};
}

}  // namespace tolvar::dialogues::manage
