/*
 * Gathers examples, list items and keypad captions into the one condition box, txtFormula, and
 * remembers the conditions sent. WireControls connects the clicks and records the form's inside
 * height, which ShowCalculator needs later to shrink the form again. CarryOut feeds conditions_,
 * and FillLists reads it back into the example list.
 */
#include "frontend/dialogues/manage/common/condition_dialogue.h"

#include <QString>

#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {

void ConditionDialogue::WireControls() {
  initialScaleHeight_ = ScaleHeight();
  OnClick("chkShowcalc", [this] { ShowCalculator(); });
  OnClick("cboFormula", [this] {
    auto& examples = Named<ui::ComboBox>("cboFormula");
    if (examples.ListIndex() >= 0) Named<ui::TextBox>("txtFormula").SetText(examples.Text());
  });
  OnClick("lstDataAvailable", [this] {
    auto& data = Named<ui::ListBox>("lstDataAvailable");
    if (data.ListIndex() < 0) return;
    InsertIntoCondition(availableItem_(data.Text()));
    data.SetListIndex(-1);  // so that the same element can be inserted again
  });
  OnClick("cmddigit", [this](int index) { InsertIntoCondition(Named<ui::CommandButton>("cmddigit", index).Caption()); });
}

void ConditionDialogue::FillLists() {
  auto& examples = Named<ui::ComboBox>("cboFormula");
  for (const std::string& condition : conditions_.Entries()) examples.AddItem(condition);
}

void ConditionDialogue::AfterLoad() {
  auto& formula = Named<ui::TextBox>("txtFormula");
  formula.SetSelStart(0);
  // Counted in UTF-16 units through QString, not in the bytes of the UTF-8 string: "é" is two
  // bytes but one unit.
  formula.SetSelLength(static_cast<int>(QString::fromStdString(formula.Text()).size()));
}

void ConditionDialogue::ShowCalculator() {
  const auto& pad = NamedControl("fraCalc2");
  const bool shown = Ticked("chkShowcalc");
  // The outer height follows from the inside, whatever the window's decoration adds.
  const int inside = shown ? pad.Top() + pad.Height() + 120 : initialScaleHeight_;
  // Height less ScaleHeight is the decoration: with 4000 outside and 3600 inside, a wanted inside
  // of 5000 gives 5400.
  Move(Left(), Top(), Width(), Height() - ScaleHeight() + inside);
}

void ConditionDialogue::InsertIntoCondition(const std::string& text) {
  auto& formula = Named<ui::TextBox>("txtFormula");
  formula.SetSelText(text);
  formula.SetFocus();
}

bool ConditionDialogue::CarryOut(Trigger trigger) {
  // The base class goes first, so a condition is remembered only after it reports success.
  if (!Dialogue::CarryOut(trigger)) return false;
  conditions_.Push(Named<ui::TextBox>("txtFormula").Text());
  return true;
}

}  // namespace tolvar::dialogues::manage
