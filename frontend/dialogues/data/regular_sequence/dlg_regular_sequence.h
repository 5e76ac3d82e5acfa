#pragma once
// The Entry of regular sequence dialogue (regular_sequence_form.h) with what its table cannot
// say: a choice of action starts the sequence afresh; the target list follows where the values
// go (free columns from the top, columns that hold data from a row or after their values); once
// the focus leaves Apply for anything but OK, the next free column is proposed. A preview at
// the right lists the values that fit. Apply and OK first write into the empty boxes what they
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
  void AfterLoad() override;
  bool CarryOut(Trigger trigger) override;
  void AfterApplyLeft() override;
  bool EchoesCaption() const override { return false; }

 private:
  void ActionChosen();
  void WhereChosen();
  void CompleteEntries();
  void ShowPreview(bool shown);
  void BuildPreview();
  // Fills cboInto with the data columns that hold no data (but those just filled) and
  // proposes the first.
  void ProposeFreeColumn();

  int narrowWidth_ = 0;
  bool previewShown_ = false;
  std::string filledColumns_;  // the targets Apply sent since the dialogue was loaded
};

}  // namespace tolvar::dialogues::data
