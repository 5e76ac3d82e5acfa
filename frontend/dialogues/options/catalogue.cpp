/*
 * Ties each of three menu items to the dialogue it opens.
 */
#include "frontend/dialogues/options/catalogue.h"

#include "frontend/dialogues/options/configuration/dlg_configuration.h"
#include "frontend/dialogues/options/log_spool/start_file_forms.h"

namespace tolvar::dialogues::options {

std::span<const CatalogueEntry> OptionsDialogues() {
  // Static, because the returned span only points at the entries and must stay valid after the
  // call.
  static const CatalogueEntry kDialogues[] = {
      Catalogued<dlg_Configuration>("mnuEditConfiguration"),
      Catalogued<kLogStartForm>("mnuEditLog"),
      Catalogued<kSpoolStartForm>("mnuEditSpool"),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::options
