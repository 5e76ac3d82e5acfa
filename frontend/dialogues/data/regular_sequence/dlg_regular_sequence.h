#pragma once
// The Entry of regular sequence dialogue (regular_sequence_form.h) with what its table cannot
// say: a choice of action starts the sequence afresh; once the focus leaves Apply for anything
// but OK, the column just filled joins those the next target leaves out (kFilledColumnsBox). A
// preview at the right lists the values that fit. Apply and OK first write into the empty boxes what they
// stand for, so that the user sees it.

#include <string>

#include "frontend/dialogues/data/regular_sequence/regular_sequence_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_RegularSequence final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kRegularSequenceForm;
  explicit dlg_RegularSequence(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  bool CarryOut(Trigger trigger) override;
  void AfterApplyLeft() override;

 private:
  void ActionChosen();
  void CompleteEntries();
  void ShowPreview(bool shown);
  void BuildPreview();

  int narrowWidth_ = 0;
  bool previewShown_ = false;
};

}  // namespace tolvar::dialogues::data
