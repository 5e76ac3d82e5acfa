// The rules of a dialogue that edits an open window, past its opening (model/window_rules.h):
// a grid's cells switched by the space bar, the window's say over kept values, choices fixed by an
// Apply, and what the window does once OK has run.

#include <string>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/model/window_rules.h"
#include "platform/forms/form_rules.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues {

void Dialogue::WireFlipsCellOnSpace(const FormRule& rule) {
  ui::FlexGrid& grid = Named<ui::FlexGrid>(rule.target);
  grid.OnKeyDown = [&grid](ui::KeyArgs& key) {
    if (key.KeyCode != ui::kKeySpace || key.Shift != 0) return;
    grid::GridModel& model = grid.Model();
    const std::int32_t row = model.Row();
    const std::int32_t col = model.Col();
    if (row < model.FixedRows() || row >= model.Rows() || col < 0 || col >= model.Cols()) return;
    std::vector<std::string> choices;
    ui::ForEachName(model.ColComboList(col), [&](std::string_view choice) { choices.emplace_back(choice); });
    if (choices.size() != 2) return;
    model.SetTextMatrix(row, col, model.TextMatrix(row, col) == choices[0] ? choices[1] : choices[0]);
    key.KeyCode = 0;
  };
}

void Dialogue::AfterReset() {
  ForEachRuleOf(kKeptGivesWayToWindow, [this](const FormRule& rule) {
    const ControlValues settled = WithInputs(CurrentValues(), HostFunction<KeptSettlingFunction>(rule.hostData));
    for (const std::string& key : settled.Keys()) RestoreControlValue(NamedControl(key), *settled.Find(key));
  });
}

void Dialogue::DisableAfterApply() {
  ForEachRuleOf(kDisabledAfterApply, [this](const FormRule& rule) {
    ui::ForEachName(rule.target, [&](std::string_view name) {
      for (ui::Control* control : NamedControls(name)) control->SetEnabled(false);
    });
  });
}

void Dialogue::ActAfterOkOnWindow() {
  ForEachRuleOf(kAfterOkOnWindow, [this](const FormRule& rule) { WithInputs(CurrentValues(), HostFunction<AfterOkAction>(rule.hostData)); });
}

}  // namespace tolvar::dialogues
