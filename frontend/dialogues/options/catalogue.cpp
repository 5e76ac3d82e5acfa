#include "frontend/dialogues/options/catalogue.h"

#include "frontend/dialogues/options/configuration/dlg_configuration.h"
#include "frontend/dialogues/options/log_spool/dlg_start_file.h"

namespace tolvar::dialogues::options {

std::span<const CatalogueEntry> OptionsDialogues() {
  static const CatalogueEntry kDialogues[] = {
      Catalogued<dlg_Configuration>("mnuEditConfiguration"),
      Catalogued<dlg_LogStart>("mnuEditLog"),
      Catalogued<dlg_SpoolStart>("mnuEditSpool"),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::options
