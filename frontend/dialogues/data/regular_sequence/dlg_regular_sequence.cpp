#include "frontend/dialogues/data/regular_sequence/dlg_regular_sequence.h"

#include "frontend/dialogues/data/regular_sequence/sequence_command.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::data {
namespace {

constexpr int kPreviewMargin = 200;  // twips right of the preview

}  // namespace

void dlg_RegularSequence::WireControls() {
  OnClick("optAction", [this](int) { ActionChosen(); });
  OnClick("cmdPreview", [this] { ShowPreview(!previewShown_); });
  OnClick("cmdRefreshPreview", [this] { BuildPreview(); });
}

// The boxes that end the sequence or repeat the value start at the column length.
void dlg_RegularSequence::FillLists() {
  const std::string rows = std::to_string(WsGetKindLength(Worksheet(), kColumns));
  Named<ui::TextBox>("txtValue", 1).SetText(rows);
  Named<ui::TextBox>("txtregular", 1).SetText(rows);
  narrowWidth_ = Width();
  previewShown_ = false;
}

// A sequence or dates start afresh from 1 to the available length.
void dlg_RegularSequence::ActionChosen() {
  if (!Ticked("optAction", 1)) {
    Named<ui::TextBox>("txtregular", 0).SetText("1");
    Named<ui::TextBox>("txtregular", 1).SetText(std::to_string(AvailableLength(CurrentValues(), Worksheet())));
  }
  ShowPreview(false);
}

void dlg_RegularSequence::CompleteEntries() {
  for (const Completion& c : CompletedEntries(CurrentValues(), Worksheet()))
    Named<ui::TextBox>(c.name, c.index).SetText(c.text);
}

bool dlg_RegularSequence::CarryOut(Trigger trigger) {
  CompleteEntries();  // the user sees what the empty boxes stood for
  return Dialogue::CarryOut(trigger);
}

// Right after Apply the target is still the column just filled: it joins those the next target
// leaves out (SequenceNextTarget), and the next free column is proposed.
void dlg_RegularSequence::AfterApplyLeft() {
  const std::string sent = Named<ui::ComboBox>("cboInto").Text();
  auto& filled = Named<ui::TextBox>(kFilledColumnsBox);
  filled.SetText(filled.Text() + (filled.Text().empty() ? "" : " ") + sent);
}

void dlg_RegularSequence::ShowPreview(bool shown) {
  const auto& preview = Named<ui::TextBox>("txtPreview");
  Move(Left(), Top(), shown ? narrowWidth_ + preview.Width() + kPreviewMargin : narrowWidth_);
  SetControlsVisible(shown, {&NamedControl("cmdRefreshPreview"), &NamedControl("lblPreview"),
                             &NamedControl("txtPreview"), &NamedControl("lblLength"), &NamedControl("txtLength")});
  previewShown_ = shown;
  if (shown) BuildPreview();
}

void dlg_RegularSequence::BuildPreview() {
  if (Ticked("optAction", 1)) return;
  CompleteEntries();
  const SequencePreview preview = RegularSequencePreview(CurrentValues(), Worksheet());
  if (!preview.refusal.empty()) {
    ShowRefusal(CommandOutcome::Refuse(preview.refusal, preview.refusalStyle).FocusOn(preview.focus));
    return;
  }
  Named<ui::TextBox>("txtLength").SetText(std::to_string(preview.values.count));
  Named<ui::TextBox>("txtPreview").SetText(preview.values.text + "\r\n");
}

}  // namespace tolvar::dialogues::data
