/*
 * Lets the user preview, edit and pick again the command that OK sends. Preview builds the text
 * and moves the focus to its box; going from there to OK clicks it with the text still in place,
 * while going anywhere else empties the box, so CarryOut works from the form's choices. command_
 * carries the last command between the two, for choices that build nothing.
 */
#include "frontend/dialogues/manage/transform/dlg_transform.h"

#include "frontend/dialogues/manage/transform/transform_command.h"
#include "frontend/dialogues/manage/transform/transform_expression.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {
void dlg_Transform::WireControls() {
  Named<ui::UpDown>("UpDownLag").SetValue(1);
  OnClick("cmdPreview", [this] { Preview(); });
  auto* preview = &Named<ui::TextBox>("txtPreview");
  // An edited command is used only when the user goes from it straight to OK.
  preview->OnLostFocus = [this, preview](ui::Control* next) {
    if (next == cmdOkay) cmdOkay->Click();
    else preview->SetText("");
  };
  OnClick("cboPreview", [this] {
    auto& earlier = Named<ui::ComboBox>("cboPreview");
    if (!earlier.Text().empty()) Named<ui::TextBox>("txtPreview").SetText(earlier.Text());
  });
}

void dlg_Transform::FillLists() {
  auto& earlier = Named<ui::ComboBox>("cboPreview");
  earlier.Clear();
  FillListControl(earlier, commands_.Entries(), -1, true);
}

void dlg_Transform::Preview() {
  const TransformExpression built = BuildTransformExpression(CurrentValues());
  if (!built.refusal.empty()) {
    ShowRefusal(CommandOutcome::Refuse(built.refusal).FocusOn(built.focus));
    return;
  }
  if (built.adjustment) Named<ui::TextBox>("txttransp").SetText(*built.adjustment);
  // A choice that builds nothing leaves command_ as it was, and that earlier text is what the
  // preview then shows.
  if (!built.command.empty()) command_ = built.command;
  auto& preview = Named<ui::TextBox>("txtPreview");
  preview.SetText(command_);
  preview.SetFocus();
}

bool dlg_Transform::CarryOut(Trigger /*trigger*/) {
  ControlValues values = CurrentValues();
  if (values.Text("txtPreview").empty()) {
    // The adjustment box shows the adjustment the command takes.
    const TransformExpression built = BuildTransformExpression(values);
    // The values are read again after the box is rewritten, so that the command is built from the
    // text shown: a typed -0.5 becomes 0.5.
    if (built.refusal.empty() && built.adjustment) {
      Named<ui::TextBox>("txttransp").SetText(*built.adjustment);
      values = CurrentValues();
    }
  }
  const CommandOutcome outcome = TransformCommandAfter(values, command_);
  // When Send fails, command_ and the remembered commands stay as they were, so only commands that
  // went out can be picked again.
  if (!Send(outcome)) return false;
  command_ = outcome.text;
  commands_.Remember(outcome.text);
  return true;
}

}  // namespace tolvar::dialogues::manage
