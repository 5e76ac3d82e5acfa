#include "frontend/dialogues/manage/catalogue.h"

#include "frontend/dialogues/manage/calc/dlg_calc.h"
#include "frontend/dialogues/manage/transform/dlg_transform.h"
#include "frontend/dialogues/manage/check_duplication/dlg_check_duplicates.h"
#include "frontend/dialogues/manage/factor/dlg_factor.h"
#include "frontend/dialogues/manage/grouping/dlg_group.h"
#include "frontend/dialogues/manage/indicator/dlg_indicator.h"
#include "frontend/dialogues/manage/recode/dlg_recode.h"
// Reshaping
#include "frontend/dialogues/manage/select/dlg_select.h"
#include "frontend/dialogues/manage/duplicate_columns/dlg_duplicate.h"
#include "frontend/dialogues/manage/stack/dlg_stack.h"
#include "frontend/dialogues/manage/unstack/dlg_unstack.h"
#include "frontend/dialogues/manage/expand/dlg_merge.h"
#include "frontend/dialogues/manage/select_stack/dlg_select_and_stack.h"
// Daily climatic data
#include "frontend/dialogues/manage/calendar/dlg_calendar.h"
#include "frontend/dialogues/manage/add_factor/dlg_make.h"
#include "frontend/dialogues/manage/join_dates/dlg_join_dates.h"
#include "frontend/dialogues/manage/shift/dlg_shift.h"
#include "frontend/dialogues/manage/split_dates/dlg_split_dates.h"

namespace tolvar::dialogues::manage {

std::span<const CatalogueEntry> ManageDialogues() {
  static const CatalogueEntry kDialogues[] = {
      Catalogued<dlg_Calc>("mnuManageCalculate"),
      Catalogued<dlg_Transform>("mnuManageTransform"),
      Catalogued<dlg_Factor>("mnuManageFactorDefine"),
      Catalogued<dlg_Recode>("mnuManageRecode"),
      Catalogued<dlg_Indicator>("mnuManageIndicator"),
      Catalogued<dlg_CheckDuplicates>("mnuStatisticsCheckDuplicates"),
      Catalogued<dlg_Group>("mnuStatisticsSummaryGroup"),
      // Reshaping
      Catalogued<dlg_Select>("mnuManageSelect"),
      Catalogued<dlg_Duplicate>("mnuManageCopy"),
      Catalogued<dlg_Stack>("mnuManageReshapeStack"),
      Catalogued<dlg_Unstack>("mnuManageReshapeUnstack"),
      Catalogued<dlg_Merge>("mnuManageReshapeMerge"),
      Catalogued<dlg_SelectAndStack>("mnuManageSelectAndStack"),
      // Daily climatic data (the calendar picker is shown by the climatic dialogues)
      Catalogued<dlg_Calendar>(""),
      Catalogued<dlg_Make>("mnuClimaticFileMake"),
      Catalogued<dlg_Shift>("mnuClimaticShift"),
      Catalogued<dlg_JoinDates>("mnuClimaticManageJoin"),
      Catalogued<dlg_SplitDates>("mnuClimaticManageSplit"),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::manage
