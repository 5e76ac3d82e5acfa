/*
 * Turns clicks into text for the data column's entry and keeps a short history of such entries.
 * Keypad and lists both write through InsertIntoFormula, while a choice in cboFormula replaces the
 * whole entry. AfterOk stores a sent entry in history_, and FillLists offers it when the lists are
 * next filled.
 */
#include "frontend/dialogues/data/enter_data/dlg_enter_data.h"

#include <vector>

#include "frontend/dialogues/data/enter_data/enter_data_command.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::data {
namespace {

constexpr int kTypeCount = 4;

}  // namespace

void dlg_EnterData::WireControls() {
  OnClick("cmddigit", [this](int index) {
    InsertIntoFormula(Named<ui::CommandButton>("cmddigit", index).Caption());
    NamedControl("txtFormula").SetFocus();
  });
  for (const std::string_view name : {"lstDataAvailable", "lstKavailable"}) {
    auto* list = &Named<ui::ListBox>(name);
    OnClick(name, [this, list] {
      // A click with nothing chosen is ignored; it would otherwise write a bare comma.
      if (list->ListIndex() >= 0) InsertIntoFormula(ElementFromListItem(list->Text()) + ",");
    });
  }
  OnClick("cboFormula", [this] { Named<ui::TextBox>("txtFormula").SetText(Named<ui::ComboBox>("cboFormula").Text()); });
}

// The history of column entries, none chosen.
void dlg_EnterData::FillLists() {
  std::vector<std::string> entries;
  for (const std::string& entry : history_)
    if (!entry.empty()) entries.push_back(entry);
  FillListControl(Named<ui::ComboBox>("cboFormula"), entries, -1, false);
}

void dlg_EnterData::AfterReset() {
  // The index of an Opttype button doubles as the element kind: 0 strings, 1 labels, 2 constants,
  // 3 columns.
  for (int kind = 0; kind < kTypeCount; ++kind)
    if (WsGetElementCapacity(Worksheet(), kind) == 0) NamedControl("Opttype", kind).SetEnabled(false);
}

void dlg_EnterData::AfterLoad() {
  Named<ui::TextBox>("txtFormula").SetSelStart(0);
}

// A sent column entry heads the history.
void dlg_EnterData::AfterOk() {
  const ControlValues values = CurrentValues();
  if (EntersColumn(values)) {
    // Moving from the oldest place down copies each entry before it is overwritten: a, b, c, d
    // with e sent becomes e, a, b, c.
    for (int i = kHistoryLength - 1; i > 0; --i) history_[i] = history_[i - 1];
    history_[0] = values.Text("txtFormula");
  }
  Dialogue::AfterOk();
}

void dlg_EnterData::InsertIntoFormula(const std::string& text) { Named<ui::TextBox>("txtFormula").SetSelText(text); }

}  // namespace tolvar::dialogues::data
