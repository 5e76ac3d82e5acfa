/*
 * Keeps the table of data management dialogues and hands it out as a view. Each row ties a form
 * object or a dialogue class, given to Catalogued as the template argument, to the menu name it
 * goes with. A new dialogue needs both its header above and a row in the table.
 */
#include "frontend/dialogues/data/catalogue.h"

#include "frontend/dialogues/data/display/display_form.h"
#include "frontend/dialogues/data/enter_data/dlg_enter_data.h"
#include "frontend/dialogues/data/regular_sequence/dlg_regular_sequence.h"
#include "frontend/dialogues/data/read/read_form.h"
#include "frontend/dialogues/data/resize/dlg_resize.h"
#include "frontend/dialogues/data/export/dlg_export.h"
#include "frontend/dialogues/data/import/dlg_import.h"
#include "frontend/dialogues/data/remove/remove_form.h"
#include "frontend/dialogues/data/sort/sort_form.h"
#include "frontend/dialogues/data/lock/lock_form.h"
#include "frontend/dialogues/data/names/names_form.h"
#include "frontend/dialogues/data/column_format/column_format_form.h"
#include "frontend/dialogues/data/column_alignment/column_alignment_form.h"
#include "frontend/dialogues/data/copy_special/copy_special_form.h"
#include "frontend/dialogues/data/info/dlg_info.h"

namespace tolvar::dialogues::data {

std::span<const CatalogueEntry> DataDialogues() {
  // Static, because the span returned below only points at the rows and would dangle if they were
  // a plain local. They are set up once, by the first call at the latest. kReadForm and dlg_Export
  // share "mnuFileImpExp", so the menu name cannot serve as a unique key.
  static const CatalogueEntry kDialogues[] = {
      Catalogued<kDisplayForm>("mnuManageDisplay"),
      Catalogued<dlg_RegularSequence>("mnuManageRegularSequence"),
      Catalogued<dlg_EnterData>("mnuManageEnterData"),
      Catalogued<dlg_Resize>(""),  // shown by the worksheet window's resize
      Catalogued<kReadForm>("mnuFileImpExp"),
      Catalogued<dlg_Import>(""),
      Catalogued<dlg_Export>("mnuFileImpExp"),
      Catalogued<kRemoveForm>("mnuManageRemove"),
      Catalogued<kSortForm>("mnuManageSort"),
      Catalogued<kLockForm>("mnuManageColumnLock"),
      Catalogued<kNamesForm>("mnuManageColumnName"),
      Catalogued<kColumnFormatForm>("mnuManageColumnPresentation"),
      Catalogued<kColumnAlignmentForm>("mnuManageColumnAlignment"),
      Catalogued<kCopySpecialForm>("mnuEditCopySpecial"),
      Catalogued<dlg_Info>(""),  // shown by the main window's Manage > Worksheet Information
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::data
