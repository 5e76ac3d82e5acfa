#pragma once
// Display data (Manage > Display...): the user picks strings, label columns, constants and data
// columns of the current worksheet, rows and layout options; OK sends one "DIS" command and the
// server lists the data in the output window.

#include <vector>

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::ui {
class CheckBox;
class Frame;
class Label;
class ListBox;
class TextBox;
}  // namespace tolvar::ui

namespace tolvar::dialogues::data {

// The dialogue's help topic: it has none of its own, so Help opens the contents.
inline constexpr std::int32_t kDisplayHelpContext = 0;

class dlg_Display final : public Dialogue {
 public:
  explicit dlg_Display(DialogueServices& services) : Dialogue("dlg_Display", services) {}

 protected:
  void CreateDialogueControls() override;
  void FillLists() override;
  std::vector<ui::Control*> StateControls() const override;
  CommandOutcome BuildCommand(const ControlValues& values) const override;

 private:
  void CreateDataOptions();
  void CreateLayoutOptions();
  void cmdData_Click();
  void lstData_DblClick(int index);
  void txtData_Change();
  void chkDataOptions_Click();
  void chkLayoutOptions_Click();
  void chkRows_Click();
  void chkSerial_Click();
  void chkColumn_Click();
  void chkDecimal_Click();
  void chkSigFigs_Click();

  static constexpr int kLists = 4;  // strings, label columns, constants, data columns

  ui::Label* Label1 = nullptr;
  ui::Label* lblData[kLists] = {};
  ui::ListBox* lstData[kLists] = {};
  ui::CommandButton* cmdData = nullptr;
  ui::TextBox* txtData = nullptr;
  ui::CheckBox* chkRows = nullptr;
  ui::Label* lblFrom = nullptr;
  ui::TextBox* txtFrom = nullptr;
  ui::Label* lblTo = nullptr;
  ui::TextBox* txtTo = nullptr;
  ui::CheckBox* chkDataOptions = nullptr;
  ui::Frame* fraDataOptions = nullptr;
  ui::CheckBox* chkColumn = nullptr;
  ui::CheckBox* chkSerial = nullptr;
  ui::Label* lblSep = nullptr;
  ui::TextBox* txtSep = nullptr;
  ui::CheckBox* chkLabels = nullptr;
  ui::CheckBox* chkDecimal = nullptr;
  ui::TextBox* txtDecimal = nullptr;
  ui::CheckBox* chkSigFigs = nullptr;
  ui::TextBox* txtSigFigs = nullptr;
  ui::CheckBox* chkLayoutOptions = nullptr;
  ui::Frame* fraLayoutOptions = nullptr;
  ui::Label* Label3 = nullptr;
  ui::TextBox* txtLine = nullptr;
  ui::Label* Label2 = nullptr;
  ui::TextBox* txtField = nullptr;
};

}  // namespace tolvar::dialogues::data
