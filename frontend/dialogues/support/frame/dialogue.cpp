#include "frontend/dialogues/support/frame/dialogue.h"

#include <set>
#include <stdexcept>

#include "frontend/dialogues/support/frame/control_state.h"
#include "frontend/dialogues/support/model/worksheet_accessors.h"
#include "platform/conventions/ascii_case.h"
#include "platform/ui/controls_buttons.h"

namespace tolvar::dialogues {
namespace {

constexpr int kButtonWidth = 1215;  // twips
constexpr int kButtonHeight = 375;
constexpr int kButtonGap = 120;
constexpr int kOkCancelStyle = 1;

// A dialogue that lists a control twice would save one of its values and lose the other.
void CheckStateList(const std::vector<ui::Control*>& controls, const std::string& form) {
  std::set<std::string> keys;
  for (const ui::Control* control : controls)
    if (control && !keys.insert(conv::AsciiUpper(ControlKeyOf(*control))).second)
      throw std::logic_error(form + " lists the control " + ControlKeyOf(*control) + " twice among its state controls");
}

}  // namespace

Dialogue::Dialogue(std::string formName, DialogueServices& services) : Form(std::move(formName)), services_(services) {}

void Dialogue::CreateControls() {
  cmdApply = nullptr;
  cmdOkay = &Add<ui::CommandButton>("cmdOkay");
  cmdOkay->SetCaption("&OK");
  cmdOkay->SetDefault(true);
  cmdOkay->OnClick = [this] { OkClick(); };
  cmdCancel = &Add<ui::CommandButton>("cmdCancel");
  cmdCancel->SetCaption("&Cancel");
  cmdCancel->SetCancel(true);
  cmdCancel->SetCausesValidation(false);
  cmdCancel->OnClick = [this] { Unload(); };
  cmdHelp = &Add<ui::CommandButton>("cmdHelp");
  cmdHelp->SetCaption("&Help");
  cmdHelp->SetCausesValidation(false);
  cmdHelp->OnClick = [this] { ShowDialogueHelp(services_.help, services_.helpFolder, *this); };
  cmdReset = &Add<ui::CommandButton>("cmdReset");
  cmdReset->SetCaption("Reset");
  cmdReset->OnClick = [this] { Reset(); };
  if (HasApply()) {
    cmdApply = &Add<ui::CommandButton>("cmdApply");
    cmdApply->SetCaption("Apply");
    cmdApply->OnClick = [this] { ApplyClick(); };
    // Apply, then OK straight away: OK closes without sending again. Apply, then anything
    // else: the next OK sends anew.
    cmdApply->OnLostFocus = [this](ui::Control* next) {
      if (next == cmdOkay) cmdOkay->Click();
      else applied_ = false;
    };
  }
  CreateDialogueControls();
  LayOutStandardButtons();
}

void Dialogue::LayOutStandardButtons() {
  const int left = ScaleWidth() - kButtonWidth - kButtonGap;
  int top = kButtonGap;
  for (ui::CommandButton* button : {cmdOkay, cmdCancel, cmdApply, cmdReset, cmdHelp}) {
    if (!button) continue;
    button->Move(left, top, kButtonWidth, kButtonHeight);
    top += kButtonHeight + kButtonGap;
  }
}

void Dialogue::Form_Load() {
  CheckStateList(StateControls(), Name());
  applied_ = false;
  FillLists();
  Reset();
  AfterLoad();
}

void Dialogue::Reset() {
  if (!StateFollowsWorksheet() ||
      (!state_.worksheet.empty() && state_.worksheet == CurrentWorksheetName(services_.worksheet))) {
    const std::vector<ui::Control*> controls = StateControls();
    RestoreControlValues(state_.values, controls);
  }
  AfterReset();
}

ControlValues Dialogue::CurrentValues() const {
  const std::vector<ui::Control*> controls = Controls();
  return ReadControlValues(controls);
}

void Dialogue::ShowValidationMessage(const std::string& text) const {
  ShowMessage(services_.prompts, text, kOkCancelStyle, Caption());
}

bool Dialogue::Submit() {
  const CommandOutcome outcome = BuildCommand(CurrentValues());
  if (outcome.Refused()) {
    ShowValidationMessage(outcome.refusal);
    return false;
  }
  try {
    services_.commands.SendCommand(outcome.text);
  } catch (const std::exception& error) {
    services_.prompts.MessageBox(error.what(), ui::MessageButtons::Ok, ui::MessageIcon::Exclamation, Caption());
    return false;
  }
  EchoToOutput(services_.output, Caption());
  return true;
}

void Dialogue::ApplyClick() {
  if (Submit()) applied_ = true;
}

void Dialogue::OkClick() {
  if (!applied_ && !Submit()) return;  // refused or not sent: the dialogue stays open
  SaveState();
  services_.events.DialogueCompleted(*this);
  Unload();
}

void Dialogue::SaveState() {
  const std::vector<ui::Control*> controls = StateControls();
  state_.values = ReadControlValues(controls);
  state_.worksheet = CurrentWorksheetName(services_.worksheet);
}

}  // namespace tolvar::dialogues
