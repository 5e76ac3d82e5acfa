#pragma once
// Entry of regular sequence (Manage > Regular Sequence...): fills one data column of the
// current worksheet with a regular sequence of numbers, one value repeated, or a sequence of
// dates, from the top, from a row on (overtyping) or after its present values. Apply sends and
// stays open; once the focus leaves Apply for anything but OK, the next free column is
// proposed. A preview at the right lists the values that fit.

#include <string>

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_RegularSequence final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_RegularSequence(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterReset() override;
  void AfterLoad() override;
  bool CarryOut() override;
  void AfterApplyLeft() override;
  bool HasApply() const override { return true; }
  bool EchoesCaption() const override { return false; }
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  void ActionChosen();
  void WhereChosen();
  void UpdateButtons();
  void CompleteEntries();
  void ShowPreview(bool shown);
  void BuildPreview();
  // Fills cboInto with the data columns that hold no data (but those just filled) and
  // proposes the first.
  void ProposeFreeColumn();

  int narrowWidth_ = 0;
  bool previewShown_ = false;
  std::string sentTarget_;     // the target of the last command sent
  std::string filledColumns_;  // the targets Apply sent since the dialogue was loaded
};

}  // namespace tolvar::dialogues::data
