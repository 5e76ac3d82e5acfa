#pragma once
// The Worksheet information dialogue (info_form.h) on the frame: its pages are filled from the
// current worksheet at opening and at each choice of page. The main window opens it only while
// a worksheet is current.

#include "frontend/dialogues/data/info/info_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_Info final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kInfoForm;
  explicit dlg_Info(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void AfterLoad() override;
  bool CarryOut(Trigger /*trigger*/) override { return true; }  // OK keeps the page shown and closes
  void LayOutStandardButtons() override;

 private:
  void OptType_Click(int kind);
  void ShowMatrixPage();
  void ShowKindPage(int kind);
  void FillElementTable(int kind);
  int SelectedPage() const;
};

}  // namespace tolvar::dialogues::data
