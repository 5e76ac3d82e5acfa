/*
 * Builds one fixed table of the Manage and daily climatic dialogues and hands the caller a view of
 * it. A row joins a menu name to what opens under it, given as a template argument: a dialogue
 * class such as dlg_Calc, a bare form table such as kStackForm, or a form table with a reading of
 * list items through ConditionDialogueOf. A dialogue whose table says everything therefore needs
 * no class of its own here.
 */
#include "frontend/dialogues/manage/catalogue.h"

#include "frontend/dialogues/manage/calc/dlg_calc.h"
#include "frontend/dialogues/manage/transform/dlg_transform.h"
#include "frontend/dialogues/manage/check_duplication/duplicates_form.h"
#include "frontend/dialogues/manage/factor/dlg_factor.h"
#include "frontend/dialogues/manage/grouping/grouping_form.h"
#include "frontend/dialogues/manage/indicator/indicator_form.h"
#include "frontend/dialogues/manage/recode/dlg_recode.h"
// Reshaping
#include "frontend/dialogues/manage/select/dlg_select.h"
#include "frontend/dialogues/manage/duplicate_columns/copy_columns_form.h"
#include "frontend/dialogues/manage/stack/stack_form.h"
#include "frontend/dialogues/manage/unstack/unstack_form.h"
#include "frontend/dialogues/manage/expand/merge_form.h"
#include "frontend/dialogues/manage/common/condition_dialogue.h"
#include "frontend/dialogues/manage/select_stack/select_stack_form.h"
// Daily climatic data
#include "frontend/dialogues/manage/calendar/calendar_form.h"
#include "frontend/dialogues/manage/add_factor/make_form.h"
#include "frontend/dialogues/manage/join_dates/join_dates_form.h"
#include "frontend/dialogues/manage/shift/shift_form.h"
#include "frontend/dialogues/manage/split_dates/split_dates_form.h"

namespace tolvar::dialogues::manage {

std::span<const CatalogueEntry> ManageDialogues() {
  // Static because a span does not own what it shows: an ordinary local array would be gone on
  // return and leave the caller with a dangling view. The array is built at the first call, and
  // later calls return the same rows.
  static const CatalogueEntry kDialogues[] = {
      Catalogued<dlg_Calc>("mnuManageCalculate"),
      Catalogued<dlg_Transform>("mnuManageTransform"),
      Catalogued<dlg_Factor>("mnuManageFactorDefine"),
      Catalogued<dlg_Recode>("mnuManageRecode"),
      Catalogued<kIndicatorForm>("mnuManageIndicator"),
      Catalogued<kDuplicatesForm>("mnuStatisticsCheckDuplicates"),
      Catalogued<kGroupingForm>("mnuStatisticsSummaryGroup"),
      // Reshaping
      Catalogued<dlg_Select>("mnuManageSelect"),
      Catalogued<kCopyColumnsForm>("mnuManageCopy"),
      Catalogued<kStackForm>("mnuManageReshapeStack"),
      Catalogued<kUnstackForm>("mnuManageReshapeUnstack"),
      Catalogued<kMergeForm>("mnuManageReshapeMerge"),
      Catalogued<ConditionDialogueOf<kSelectAndStackForm, NameFromListItem>>("mnuManageSelectAndStack"),
      // Daily climatic data (the calendar picker is shown by the climatic dialogues)
      Catalogued<kCalendarForm>(""),
      Catalogued<kMakeForm>("mnuClimaticFileMake"),
      Catalogued<kShiftForm>("mnuClimaticShift"),
      Catalogued<kJoinDatesForm>("mnuClimaticManageJoin"),
      Catalogued<kSplitDatesForm>("mnuClimaticManageSplit"),
  };
  // The span takes its length from the array's type, 18 rows as listed, so adding a row needs no
  // count changed.
  return kDialogues;
}

}  // namespace tolvar::dialogues::manage
