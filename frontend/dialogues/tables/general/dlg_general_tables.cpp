/*
 * Binds the dialogue's controls to handlers that keep the offered columns, factors and
 * missing-data options current while the user fills the form. Adding a statistic passes the
 * current values to GeneralTablesEntry and stores the returned text as an item of lstExisting.
 * Those items are the only record of the chosen statistics, and OK later parses them back into the
 * request.
 */
#include "frontend/dialogues/tables/general/dlg_general_tables.h"

#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/tables/common/factor_choices.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::tables {

void dlg_GeneralTables::WireControls() {
  OnClick("cmdData", [this] { SummaryColumnsPicked(); });
  OnDblClick("lstData", [this] { SummaryColumnsPicked(); });
  OnChange("txtFactor", [this] { FactorsChanged(); });
  OnClick("chkMiss", [this] { MissingClicked(); });
  OnClick("CmdAdd", [this] { AddStatistic(); });
  OnClick("CmdClear", [this] { ClearStatistics(); });
  // Setting cancel after the message is what reports the text as unacceptable. GeneralTablesEntry
  // applies the same check again when the entry is built.
  Named<ui::TextBox>("txtPercentile").OnValidate = [this](bool& cancel) {
    if (const auto problem = PercentileProblem(Named<ui::TextBox>("txtPercentile").Text())) {
      ShowBox(*problem);
      cancel = true;
    }
  };
}

// After "<" the summary columns offered are the variates of the chosen column's length.
void dlg_GeneralTables::SummaryColumnsPicked() {
  auto& list = Named<ui::ListBox>("lstData");
  AddSelectionToTextBox(list, Named<ui::TextBox>("txtData"));
  // The length comes from the list's current item, so it must be read before the list is cleared
  // and refilled.
  const std::int32_t length = WsGetElementLength(Worksheet(), kColumns, ElementNumber(ElementFromListItem(list.Text())));
  list.Clear();
  FillElementList(list, Worksheet(), kColumns, {.withData = true, .length = length, .variate = true});
}

// Entries already in lstExisting are not touched here: they keep the total factor as text, and OK
// looks it up among the factors given then.
void dlg_GeneralTables::FactorsChanged() {
  const std::string text = Named<ui::TextBox>("txtFactor").Text();
  OfferFactorsAgain(Named<ui::ListBox>("lstFactor"), text, Worksheet());
  OfferNamedFactors(Named<ui::ComboBox>("cboTotal"), text, false);  // nothing chosen afterwards
}

// The reset at the end runs on ticking and unticking alike, so an option that is now hidden cannot
// keep an earlier tick.
void dlg_GeneralTables::MissingClicked() {
  if (Ticked("chkMiss")) {
    const std::int32_t last = LastMissingOption(Worksheet());
    for (int k = 1; k <= 2; ++k) SetControlsVisible(k <= last, {&NamedControl("chkMissOpt", k), &NamedControl("LblMiss", k)});
  }
  // A new table's engine omits rows of the first missing kind only.
  for (int k = 0; k <= 2; ++k) Named<ui::CheckBox>("chkMissOpt", k).SetValue(k == 0 ? 1 : 0);
}

// A refusal returns before the list or the column factors change. The count is taken after
// AddItem, so the first entry proposes "1" and the second "0", replacing whatever the box held.
void dlg_GeneralTables::AddStatistic() {
  const EntryOutcome added = GeneralTablesEntry(CurrentValues());
  if (!added.refusal.empty()) {
    Send(CommandOutcome::Refuse(added.refusal).FocusOn(added.focus));
    return;
  }
  auto& entries = Named<ui::ListBox>("lstExisting");
  entries.AddItem(added.entry);
  Named<ui::TextBox>("txtNumColFac").SetText(GeneralColumnFactors(static_cast<std::size_t>(entries.ListCount())));
}

void dlg_GeneralTables::ClearStatistics() {
  Named<ui::ListBox>("lstExisting").Clear();
  Named<ui::TextBox>("txtNumColFac").SetText(GeneralColumnFactors(0));
}

}  // namespace tolvar::dialogues::tables
