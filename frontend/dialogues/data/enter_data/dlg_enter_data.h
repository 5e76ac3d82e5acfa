#pragma once
// Enter data (Manage > Enter...): values typed into up to three strings, three label columns,
// three constants and one data column at a time, all sent by OK as one command text. The
// data column has a keypad for the server's data notation, lists of the columns and constants
// in use to pick references from, and the last four column entries.

#include <array>
#include <string>

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_EnterData final : public Dialogue {
 public:
  static const DialogueForm kForm;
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
  bool CarryOut() override;
  bool EchoesCaption() const override { return false; }
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  void ShowChosenFrame();
  // The text replaces the selection of txtFormula.
  void InsertIntoFormula(const std::string& text);

  std::array<std::string, kHistoryLength> history_;
};

}  // namespace tolvar::dialogues::data
