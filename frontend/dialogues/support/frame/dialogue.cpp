#include "frontend/dialogues/support/frame/dialogue.h"

#include <stdexcept>
#include <utility>

#include "frontend/dialogues/support/frame/control_state.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/ascii_case.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/controls_views.h"

namespace tolvar::dialogues {
namespace {

constexpr int kButtonWidth = 1215;  // twips
constexpr int kButtonHeight = 375;
constexpr int kButtonGap = 120;
constexpr int kOkOnlyStyle = 0;

template <class Each>
void ForEachItem(std::string_view items, Each each) {
  if (items.empty()) return;
  for (std::size_t start = 0;;) {
    const std::size_t bar = items.find('|', start);
    each(items.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) return;
    start = bar + 1;
  }
}

// The row's design settings on the control just made.
void ApplyRow(ui::Control& control, const ControlRow& row) {
  switch (row.kind) {
    case ui::ControlKind::Label: static_cast<ui::Label&>(control).SetCaption(row.caption); break;
    case ui::ControlKind::Frame: static_cast<ui::Frame&>(control).SetCaption(row.caption); break;
    case ui::ControlKind::CommandButton: static_cast<ui::CommandButton&>(control).SetCaption(row.caption); break;
    case ui::ControlKind::CheckBox: static_cast<ui::CheckBox&>(control).SetCaption(row.caption); break;
    case ui::ControlKind::OptionButton: static_cast<ui::OptionButton&>(control).SetCaption(row.caption); break;
    case ui::ControlKind::TabContainer: static_cast<ui::TabContainer&>(control).SetTabCaptions(row.caption); break;
    case ui::ControlKind::ListBox: {
      auto& list = static_cast<ui::ListBox&>(control);
      list.SetMultiSelect(row.select);
      ForEachItem(row.items, [&](std::string_view item) { list.AddItem(item); });
      break;
    }
    case ui::ControlKind::ComboBox: {
      auto& combo = static_cast<ui::ComboBox&>(control);
      combo.SetStyle(row.comboStyle);
      ForEachItem(row.items, [&](std::string_view item) { combo.AddItem(item); });
      break;
    }
    default: break;
  }
  if (row.at.width > 0 || row.at.height > 0) control.Move(row.at.left, row.at.top, row.at.width, row.at.height);
  // Handlers do not run while the form is built, so the value is set as a restore would.
  if (!row.value.empty() && !RestoreControlValue(control, row.value))
    throw std::logic_error(control.Owner().Name() + ": " + ControlKeyOf(control) + " refuses its value " +
                           std::string(row.value));
  if (!row.toolTip.empty()) control.SetToolTipText(row.toolTip);
  if (!row.visible) control.SetVisible(false);
  if (!row.enabled) control.SetEnabled(false);
}

bool IsTicked(const ui::Control& control) {
  if (const auto* box = dynamic_cast<const ui::CheckBox*>(&control)) return box->Value() != 0;
  if (const auto* option = dynamic_cast<const ui::OptionButton*>(&control)) return option->Value();
  throw std::logic_error(control.Owner().Name() + ": " + ControlKeyOf(control) + " is no check box or option button");
}

bool IsFilled(const ui::Control& control) { return !ControlValueText(control).value_or("").empty(); }

void AddSelection(const ui::Control& list, ui::TextBox& box) {
  if (const auto* listBox = dynamic_cast<const ui::ListBox*>(&list)) AddSelectionToTextBox(*listBox, box);
  else if (const auto* combo = dynamic_cast<const ui::ComboBox*>(&list)) AddSelectionToTextBox(*combo, box);
  else throw std::logic_error(list.Owner().Name() + ": " + ControlKeyOf(list) + " is no list");
}

}  // namespace

Dialogue::Dialogue(const DialogueForm& form, DialogueServices& services)
    : Form(std::string(form.name)), form_(form), services_(services) {}

// ---- Building ----------------------------------------------------------------------------------

void Dialogue::CreateControls() {
  CheckDialogueForm(form_);
  rules_.clear();
  SetCaption(std::string(form_.caption));
  SetHelpContextID(form_.helpContextId);
  if (form_.size.width > 0) Move(0, 0, form_.size.width, form_.size.height);
  SetCentredOnOwner(true);
  CreateStandardButtons();
  BuildFromTable();
  WireControls();
  LayOutStandardButtons();
  for (const auto& rule : rules_) rule();
}

void Dialogue::CreateStandardButtons() {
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
      else if (std::exchange(applied_, false)) AfterApplyLeft();
    };
  }
}

void Dialogue::BuildFromTable() {
  for (const ControlRow& row : form_.controls) {
    ui::Container* in = nullptr;
    if (!row.in.empty()) {
      ui::Control& holder = NamedControl(row.in, row.inIndex);
      if (auto* tabs = dynamic_cast<ui::TabContainer*>(&holder)) in = &tabs->Page(row.page);
      else in = dynamic_cast<ui::Frame*>(&holder);
    }
    const std::string name(row.name);
    ui::Control* control = nullptr;
    switch (row.kind) {
      case ui::ControlKind::TextBox: control = &Add<ui::TextBox>(name, row.index, in); break;
      case ui::ControlKind::Label: control = &Add<ui::Label>(name, row.index, in); break;
      case ui::ControlKind::Frame: control = &Add<ui::Frame>(name, row.index, in); break;
      case ui::ControlKind::CommandButton: control = &Add<ui::CommandButton>(name, row.index, in); break;
      case ui::ControlKind::CheckBox: control = &Add<ui::CheckBox>(name, row.index, in); break;
      case ui::ControlKind::OptionButton: control = &Add<ui::OptionButton>(name, row.index, in); break;
      case ui::ControlKind::ComboBox: control = &Add<ui::ComboBox>(name, row.index, in); break;
      case ui::ControlKind::ListBox: control = &Add<ui::ListBox>(name, row.index, in); break;
      case ui::ControlKind::UpDown: control = &Add<ui::UpDown>(name, row.index, in); break;
      case ui::ControlKind::DatePicker: control = &Add<ui::DatePicker>(name, row.index, in); break;
      case ui::ControlKind::Slider: control = &Add<ui::Slider>(name, row.index, in); break;
      case ui::ControlKind::TabContainer: control = &Add<ui::TabContainer>(name, row.index, in); break;
      case ui::ControlKind::ListView: control = &Add<ui::ListView>(name, row.index, in); break;
      default: throw std::logic_error(Name() + ": the table cannot make " + ControlKey(row.name, row.index));
    }
    ApplyRow(*control, row);
  }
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

// ---- Controls by name, handlers and rules ------------------------------------------------------

ui::Control& Dialogue::NamedControl(std::string_view name, int index) const {
  ui::Control* control = FindControl(name, index);
  if (!control) throw std::logic_error(Name() + " has no control " + ControlKey(name, index));
  return *control;
}

std::vector<ui::Control*> Dialogue::NamedControls(std::string_view name) const {
  if (ui::Control* single = FindControl(name)) return {single};
  std::vector<ui::Control*> members = ControlArray(name);
  if (members.empty()) throw std::logic_error(Name() + " has no control " + std::string(name));
  return members;
}

bool Dialogue::Ticked(std::string_view name, int index) const { return IsTicked(NamedControl(name, index)); }

void Dialogue::On(Event event, std::string_view name, std::function<void(int index)> handler) {
  for (ui::Control* control : NamedControls(name)) {
    const int index = control->IsArrayMember() ? control->Index() : kNotInArray;
    Chain(event, *control, [handler, index] { handler(index); });
  }
}

void Dialogue::Chain(Event event, ui::Control& control, std::function<void()> handler) {
  std::function<void()>& slot = event == Event::kClick    ? control.OnClick
                                : event == Event::kChange ? control.OnChange
                                                          : control.OnDblClick;
  if (slot) handler = [first = std::move(slot), then = std::move(handler)] {
    first();
    then();
  };
  slot = std::move(handler);
}

void Dialogue::OnClick(std::string_view name, std::function<void()> handler) {
  On(Event::kClick, name, [handler = std::move(handler)](int) { handler(); });
}
void Dialogue::OnChange(std::string_view name, std::function<void()> handler) {
  On(Event::kChange, name, [handler = std::move(handler)](int) { handler(); });
}
void Dialogue::OnDblClick(std::string_view name, std::function<void()> handler) {
  On(Event::kDblClick, name, [handler = std::move(handler)](int) { handler(); });
}
void Dialogue::OnClick(std::string_view array, std::function<void(int index)> handler) {
  On(Event::kClick, array, std::move(handler));
}
void Dialogue::OnDblClick(std::string_view array, std::function<void(int index)> handler) {
  On(Event::kDblClick, array, std::move(handler));
}

void Dialogue::ShowWhileTicked(std::string_view box, std::initializer_list<std::string_view> controls) {
  std::vector<ui::Control*> group;
  for (const std::string_view name : controls)
    for (ui::Control* control : NamedControls(name)) group.push_back(control);
  ui::Control* ticked = &NamedControl(box);
  auto rule = [ticked, group] { SetControlsVisible(IsTicked(*ticked), group); };
  OnClick(box, rule);
  rules_.push_back(rule);
}

void Dialogue::ExcludeEachOther(std::string_view box, std::string_view other) {
  auto* first = &Named<ui::CheckBox>(box);
  auto* second = &Named<ui::CheckBox>(other);
  OnClick(box, [first, second] {
    if (first->Value() != 0) second->SetValue(0);
  });
  OnClick(other, [first, second] {
    if (second->Value() != 0) first->SetValue(0);
  });
}

void Dialogue::OkWhileFilled(std::initializer_list<std::string_view> boxes) {
  std::vector<ui::Control*> watched;
  for (const std::string_view name : boxes)
    for (ui::Control* control : NamedControls(name)) watched.push_back(control);
  auto rule = [this, watched] {
    bool filled = true;
    for (const ui::Control* control : watched) filled = filled && IsFilled(*control);
    cmdOkay->SetEnabled(filled);
  };
  for (const std::string_view name : boxes) {
    OnChange(name, rule);
    // Lists and combo boxes change their choice with Click.
    const ui::ControlKind kind = NamedControls(name).front()->Kind();
    if (kind == ui::ControlKind::ComboBox || kind == ui::ControlKind::ListBox) OnClick(name, rule);
  }
  rules_.push_back(rule);
}

void Dialogue::PickInto(std::string_view textBox, std::string_view lists, std::string_view button) {
  auto* box = &Named<ui::TextBox>(textBox);
  const std::vector<ui::Control*> members = NamedControls(lists);
  OnClick(button, [box, members] {
    for (const ui::Control* list : members) AddSelection(*list, *box);
  });
  for (ui::Control* list : members) Chain(Event::kDblClick, *list, [box, list] { AddSelection(*list, *box); });
}

// ---- Load, Reset, OK, Apply ------------------------------------------------------------------

void Dialogue::Form_Load() {
  applied_ = false;
  FillLists();
  Reset();
  AfterLoad();
}

std::vector<ui::Control*> Dialogue::KeptControls() const {
  std::vector<ui::Control*> controls;
  for (const std::string_view name : form_.kept)
    for (ui::Control* control : NamedControls(name)) controls.push_back(control);
  return controls;
}

void Dialogue::Reset() {
  if (!StateFollowsWorksheet() ||
      (!state_.worksheet.empty() && state_.worksheet == CurrentWorksheetName(services_.worksheet))) {
    const std::vector<ui::Control*> controls = KeptControls();
    RestoreControlValues(state_.values, controls);
  }
  AfterReset();
}

ControlValues Dialogue::CurrentValues() const {
  const std::vector<ui::Control*> controls = Controls();
  return ReadControlValues(controls);
}

// Whatever the user answers, a refusal keeps the dialogue open and a note lets the command go:
// OK is the only button.
void Dialogue::ShowBox(const std::string& text, BoxStyle style) const {
  ShowMessage(services_.prompts, text, kOkOnlyStyle,
              style == BoxStyle::kInformation ? std::string(kProgramTitle) : Caption());
}

bool Dialogue::CarryOut() {
  const CommandOutcome outcome = BuildCommand(CurrentValues(), services_.worksheet);
  for (const CommandNote& note : outcome.notes) ShowBox(note.text, note.style);
  if (outcome.Refused()) {
    ShowBox(outcome.refusal, outcome.refusalStyle);
    return false;
  }
  try {
    services_.commands.SendCommand(outcome.text);
  } catch (const std::exception& error) {
    services_.prompts.MessageBox(error.what(), ui::MessageButtons::Ok, ui::MessageIcon::Exclamation, Caption());
    return false;
  }
  if (EchoesCaption()) EchoToOutput(services_.output, Caption());
  if (outcome.scrollTo)
    ScrollWorksheetToElements(services_.worksheet, services_.worksheetWindow, outcome.scrollTo->elements,
                              outcome.scrollTo->row);
  return true;
}

void Dialogue::ApplyClick() {
  if (CarryOut()) applied_ = true;
}

void Dialogue::OkClick() {
  if (!applied_ && !CarryOut()) return;  // refused or not sent: the dialogue stays open
  SaveState();
  if (JoinsLastDialogues()) services_.events.DialogueCompleted(*this);
  Unload();
}

void Dialogue::SaveState() {
  const std::vector<ui::Control*> controls = KeptControls();
  state_.values = ReadControlValues(controls);
  state_.worksheet = CurrentWorksheetName(services_.worksheet);
}

}  // namespace tolvar::dialogues
