#include "frontend/dialogues/manage/catalogue.h"

#include "frontend/dialogues/manage/calc/dlg_calc.h"
#include "frontend/dialogues/manage/transform/dlg_transform.h"

namespace tolvar::dialogues::manage {

std::span<const CatalogueEntry> ManageDialogues() {
  static const CatalogueEntry kDialogues[] = {
      Catalogued<dlg_Calc>("mnuManageCalculate"),
      Catalogued<dlg_Transform>("mnuManageTransform"),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::manage
