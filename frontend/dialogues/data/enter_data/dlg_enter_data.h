#pragma once
// The Enter data dialogue (enter_data_form.h) on the frame: the kinds the worksheet has no room
// for cannot be chosen, the keypad and the lists write into the data column's entry, and the
// last four column entries are offered again.

#include <array>
#include <string>

#include "frontend/dialogues/data/enter_data/enter_data_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_EnterData final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kEnterDataForm;
  static constexpr int kHistoryLength = 4;
  explicit dlg_EnterData(DialogueServices& services) : Dialogue(kForm, services) {}

  // The last column entries sent, the most recent first ("" where there is none yet); kept for
  // the whole run.
  const std::array<std::string, kHistoryLength>& History() const { return history_; }

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterReset() override;
  void AfterLoad() override;
  void AfterOk() override;

 private:
  // The text replaces the selection of txtFormula.
  void InsertIntoFormula(const std::string& text);

  std::array<std::string, kHistoryLength> history_;
};

}  // namespace tolvar::dialogues::data
