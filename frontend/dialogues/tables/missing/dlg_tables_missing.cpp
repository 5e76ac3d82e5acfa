/*
 * Fills the missing-value boxes from two sources: the worksheet's codes decide which kinds appear,
 * and the table's engine decides which boxes are ticked.
 */
#include "frontend/dialogues/tables/missing/dlg_tables_missing.h"

#include "frontend/dialogues/tables/common/table_window_opening.h"
#include "frontend/dialogues/tables/missing/missing_command.h"

namespace tolvar::dialogues::tables {

void dlg_TablesMissing::FillLists() {
  const std::array<bool, 3> shown = MissingKindsShown(Worksheet());
  const ControlValues opening = window_.HasEngine() ? MissingOpeningValues(window_.Engine()) : ControlValues{};
  for (int k = 0; k < 3; ++k) {
    const bool show = shown[static_cast<std::size_t>(k)];
    NamedControl("chkMissOpt", k).SetVisible(show);
    NamedControl("LblMiss", k).SetVisible(show);
    // Without an engine the opening values are empty, so Find yields nothing and the box keeps the
    // state it has.
    if (const auto ticked = opening.Find(ControlKey("chkMissOpt", k))) RestoreControlValue(NamedControl("chkMissOpt", k), *ticked);
  }
}

void dlg_TablesMissing::AfterLoad() { OfferChanges(*this, Services(), window_, FailedTable::kApplyAndCancel); }

}  // namespace tolvar::dialogues::tables
