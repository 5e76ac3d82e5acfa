/*
 * Builds a form whose handlers show, enable and tick one another's controls, and records the
 * command text that Apply or OK hands over. CreateControls has to run first, since it fills the
 * control pointers that the handlers use. Apply and OK share one flag, applied_: Apply sets it,
 * and OK records a command only while it is clear. Apply followed directly by OK therefore records
 * one command, while leaving Apply for another control clears the flag and lets a later OK record
 * again.
 */
#pragma once
// A dialogue built on the platform layer the way the program's dialogues are: controls with
// design values, cascading handlers, Apply with the lost-focus hand-over to OK, and a command
// "sent" to a recorder instead of the server.

#include <string>
#include <vector>

#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/form.h"
#include "platform/ui/prompts.h"

namespace tolvar::ui::test {

class SampleDialogue final : public Form {
 public:
  static constexpr int kStats = 4;

  explicit SampleDialogue(Prompts& prompts) : Form("dlg_Sample"), prompts_(prompts) {}

  // Kept for the whole run, like the program's dialogue objects.
  std::vector<std::string> sent;  // commands handed over by Apply and OK
  // Counted on entry to the OK handler, so refused runs and hand-overs from Apply are included.
  int okRuns = 0;
  int handOvers = 0;  // OK run by Apply's lost-focus rule
  int chkSaveClicks = 0;
  int loads = 0;
  bool refuseOk = false;  // OK's check fails with a message, and the dialogue stays open

  // Non-owning pointers to the controls that Add returns; they are null until CreateControls has
  // run.
  Frame* fraSave = nullptr;
  CheckBox* chkSave = nullptr;
  CheckBox* chkStats[kStats] = {};
  ComboBox* cboStatInto[kStats] = {};
  CheckBox* chkAll = nullptr;
  Frame* fraPlot = nullptr;
  OptionButton* optPlot[3] = {};
  TextBox* txtOther = nullptr;
  ComboBox* cboMethod = nullptr;
  Frame* fraTrim = nullptr;
  TextBox* txtTrim = nullptr;
  CheckBox* chkSigTest = nullptr;
  Label* lblValue = nullptr;
  TextBox* txtValue = nullptr;
  ListBox* lstData = nullptr;
  CommandButton* cmdOkay = nullptr;
  CommandButton* cmdCancel = nullptr;
  CommandButton* cmdApply = nullptr;

  // The controls whose values the dialogue keeps, in the order it keeps them.
  std::vector<Control*> StateControls() const {
    // The result has 13 entries: 1 + 4 + 1 + 3 + 4. cboStatInto, txtOther and lstData are left
    // out, so their contents are not among the kept values.
    std::vector<Control*> list{chkSave};
    for (CheckBox* box : chkStats) list.push_back(box);
    list.push_back(chkAll);
    for (OptionButton* option : optPlot) list.push_back(option);
    list.insert(list.end(), {cboMethod, chkSigTest, txtValue, txtTrim});
    return list;
  }

 protected:
  void CreateControls() override {
    SetCaption("Sample Statistics");
    Move(0, 0, 7200, 6000);
    fraSave = &Add<Frame>("fraSave");
    fraSave->Move(120, 120, 3600, 2400);
    fraSave->SetVisible(false);
    for (int i = 0; i < kStats; ++i) {
      chkStats[i] = &Add<CheckBox>("chkStats", i, fraSave);
      chkStats[i]->SetCaption("Statistic " + std::to_string(i));
      chkStats[i]->Move(120, 240 + 400 * i, 1500, 300);
      // The index is captured by value, so each handler still knows its own box after the loop has
      // ended.
      chkStats[i]->OnClick = [this, i] { chkStats_Click(i); };
      cboStatInto[i] = &Add<ComboBox>("cboStatInto", i, fraSave);
      cboStatInto[i]->Move(1800, 240 + 400 * i, 1500, 300);
      cboStatInto[i]->SetVisible(false);
    }
    chkSave = &Add<CheckBox>("chkSave");
    chkSave->SetCaption("Save");
    chkSave->Move(3900, 120, 1500, 300);
    chkSave->OnClick = [this] { chkSave_Click(); };
    chkAll = &Add<CheckBox>("chkAll");
    chkAll->SetCaption("All");
    chkAll->Move(3900, 480, 1500, 300);
    chkAll->OnClick = [this] { chkAll_Click(); };

    fraPlot = &Add<Frame>("fraPlot");
    fraPlot->Move(120, 2640, 3600, 1200);
    for (int i = 0; i < 3; ++i) {
      optPlot[i] = &Add<OptionButton>("optPlot", i, fraPlot);
      optPlot[i]->SetCaption("Plot " + std::to_string(i));
      optPlot[i]->Move(120, 240 + 300 * i, 1500, 300);
      optPlot[i]->OnClick = [this, i] { optPlot_Click(i); };
    }
    // Its top of 840 equals that of optPlot[2] (240 + 300 * 2), the option that makes this box
    // visible.
    txtOther = &Add<TextBox>("txtOther", kNoIndex, fraPlot);
    txtOther->Move(1800, 840, 1500, 300);
    txtOther->SetVisible(false);

    cboMethod = &Add<ComboBox>("cboMethod");
    cboMethod->SetStyle(ComboStyle::DropDownList);
    cboMethod->Move(3900, 960, 1500, 300);
    for (const char* item : {"Mean", "Median", "Trimmed"}) cboMethod->AddItem(item);
    cboMethod->OnClick = [this] { cboMethod_Click(); };
    fraTrim = &Add<Frame>("fraTrim");
    fraTrim->Move(3900, 1320, 2400, 900);
    fraTrim->SetVisible(false);
    txtTrim = &Add<TextBox>("txtTrim", kNoIndex, fraTrim);
    txtTrim->Move(120, 300, 1000, 300);

    chkSigTest = &Add<CheckBox>("chkSigTest");
    chkSigTest->SetCaption("Significance Test");
    chkSigTest->Move(3900, 2400, 2000, 300);
    chkSigTest->OnClick = [this] { chkSigTest_Click(); };
    lblValue = &Add<Label>("lblValue");
    lblValue->SetCaption("Value:");
    lblValue->Move(3900, 2760, 800, 300);
    lblValue->SetVisible(false);
    txtValue = &Add<TextBox>("txtValue");
    txtValue->SetText("0");
    txtValue->Move(4800, 2760, 1000, 300);
    txtValue->SetVisible(false);

    lstData = &Add<ListBox>("lstData");
    lstData->Move(120, 3960, 3600, 1200);
    for (const char* item : {"X1", "X2", "X3(Height)"}) lstData->AddItem(item);

    cmdOkay = &Add<CommandButton>("cmdOkay");
    cmdOkay->SetCaption("&OK");
    cmdOkay->SetDefault(true);
    // Starts disabled because no method is chosen yet; cboMethod_Click enables it.
    cmdOkay->SetEnabled(false);
    cmdOkay->Move(5700, 4200, 1200, 375);
    cmdOkay->OnClick = [this] { cmdOkay_Click(); };
    cmdCancel = &Add<CommandButton>("cmdCancel");
    cmdCancel->SetCaption("&Cancel");
    cmdCancel->SetCancel(true);
    cmdCancel->SetCausesValidation(false);
    cmdCancel->Move(5700, 4680, 1200, 375);
    cmdCancel->OnClick = [this] { Unload(); };
    cmdApply = &Add<CommandButton>("cmdApply");
    cmdApply->SetCaption("Apply");
    cmdApply->Move(5700, 5160, 1200, 375);
    cmdApply->OnClick = [this] { cmdApply_Click(); };
    cmdApply->OnLostFocus = [this](Control* next) { cmdApply_LostFocus(next); };
  }

  void Form_Load() override {
    ++loads;
    // The object outlives a single load, and cmdOkay_Click leaves applied_ set when it unloads.
    // Without this reset, an OK after the next load would close without recording a command.
    applied_ = false;
  }

 private:
  void chkSave_Click() {
    ++chkSaveClicks;
    fraSave->SetVisible(chkSave->Value() == 1);
  }

  void chkStats_Click(int i) {
    cboStatInto[i]->SetVisible(chkStats[i]->Value() == 1);
    int ticked = 0;
    for (CheckBox* box : chkStats) ticked += box->Value() == 1 ? 1 : 0;
    // chkAll sums up the boxes: 0 when none is ticked, 1 when all are, 2 for a mixture. With two
    // of the four ticked it becomes 2.
    chkAll->SetValue(ticked == 0 ? 0 : ticked == kStats ? 1 : 2);
  }

  void chkAll_Click() {
    // The value 2 is the mixed state set by chkStats_Click. It does not say what a single box
    // should hold, so it is not copied down.
    if (chkAll->Value() == 2) return;
    for (CheckBox* box : chkStats) box->SetValue(chkAll->Value());
  }

  void optPlot_Click(int i) { txtOther->SetVisible(i == 2); }

  void cboMethod_Click() {
    // The text must match the item added in CreateControls, so the two spellings have to change
    // together.
    fraTrim->SetVisible(cboMethod->Text() == "Trimmed");
    cmdOkay->SetEnabled(cboMethod->ListIndex() >= 0);
  }

  void chkSigTest_Click() {
    lblValue->SetVisible(chkSigTest->Value() == 1);
    txtValue->SetVisible(chkSigTest->Value() == 1);
  }

  std::string Command() const {
    // With "X1" selected, method "Mean", the test ticked and the value "0", the result is
    // "DESCribe X1;Mean;TESt 0". Without the tick it ends after "Mean".
    std::string command = "DESCribe " + lstData->Text() + ";" + cboMethod->Text();
    if (chkSigTest->Value() == 1) command += ";TESt " + txtValue->Text();
    return command;
  }

  void cmdApply_Click() {
    sent.push_back(Command());
    applied_ = true;
  }

  void cmdApply_LostFocus(Control* next) {
    // When focus goes straight to OK, applied_ is still true, so the OK run started here closes
    // the form without recording the command twice. Any other destination, null included, ends
    // that link, because the user may change values before pressing OK.
    if (next == cmdOkay) {
      ++handOvers;
      cmdOkay->Click();
    } else {
      applied_ = false;
    }
  }

  void cmdOkay_Click() {
    ++okRuns;
    if (refuseOk) {
      // A refusal returns before anything is recorded or unloaded, and applied_ keeps its value.
      // The answer to the message is not used.
      prompts_.MessageBox("You must choose a method", MessageButtons::OkCancel);
      return;
    }
    // The command is read from the controls, so it is recorded before the form unloads.
    if (!applied_) cmdApply_Click();
    Unload();
  }

  // Held by reference, so the Prompts object must outlive the dialogue.
  Prompts& prompts_;
  bool applied_ = false;
};

}  // namespace tolvar::ui::test
