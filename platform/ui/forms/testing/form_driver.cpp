/*
 * Plays a user's steps on a form through its named controls, so that a test can type, choose,
 * click and read values back. Controls are looked up by name and optional array index, and the
 * lookup throws when the form is not loaded or has no such control. The acting steps first check
 * that the control is showing and enabled, and the setting steps then try the control kinds that
 * can take the value. A step the user could not do is recorded as a test failure, while a wrong
 * name is an exception.
 */
#include "platform/ui/forms/testing/form_driver.h"

#include <QPixmap>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/forms/control_state.h"

namespace tolvar::ui::test {
namespace {

// A negative index means the control is no array member: optSingle with 1 gives "optSingle(1)",
// with -1 just "optSingle".
std::string Describe(std::string_view name, int index) {
  return index < 0 ? std::string(name) : std::string(name) + "(" + std::to_string(index) + ")";
}

template <class List>
std::vector<std::string> ItemsOf(const List& list) {
  // The copy keeps the list's order, so a position found in it can be passed back as the list
  // index.
  std::vector<std::string> items;
  for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
  return items;
}

}  // namespace

void FormDriver::Open() { dialogue_.Load(); }

bool FormDriver::IsOpen() const { return dialogue_.IsLoaded(); }

void FormDriver::SaveScreenshot(std::string_view file) const {
  const char* folder = std::getenv("TOLVAR_SCREENSHOTS");
  // Without the variable, a loaded form or its window, the test simply goes on; a picture that
  // cannot be written throws instead.
  if (!folder || !*folder || !dialogue_.IsLoaded() || !dialogue_.Window()) return;
  const std::filesystem::path path = std::filesystem::path(folder) / (std::string(file) + ".png");
  if (!dialogue_.Window()->grab().save(QString::fromStdString(path.string())))
    throw std::runtime_error("Cannot save the screenshot " + path.string());
}

ui::Control& FormDriver::Control(std::string_view name, int index) const {
  if (!dialogue_.IsLoaded()) throw std::logic_error(dialogue_.Name() + " is not open");
  ui::Control* control = dialogue_.FindControl(name, index);
  // Throwing here lets the callers use the reference without a null test of their own.
  if (!control) throw std::invalid_argument(dialogue_.Name() + " has no control " + Describe(name, index));
  return *control;
}

std::string FormDriver::Text(std::string_view name, int index) const {
  // A control that gives no value reads as "", the same as an empty box.
  return ControlValueText(Control(name, index)).value_or("");
}

bool FormDriver::Usable(std::string_view name, int index) const {
  const ui::Control& control = Control(name, index);
  return control.Showing() && control.Enabled();
}

std::vector<std::string> FormDriver::Showing(const std::vector<std::string>& names) const {
  std::vector<std::string> shown;
  for (const std::string& name : names) {
    // "optSingle(1)" splits at position 9 into the name and "1)", and stoi stops at the bracket,
    // giving 1.
    const std::size_t open = name.find('(');
    const ui::Control& control = open == std::string::npos
                                     ? Control(name)
                                     : Control(name.substr(0, open), std::stoi(name.substr(open + 1)));
    if (control.Showing()) shown.push_back(name);
  }
  return shown;
}

std::vector<std::string> FormDriver::Items(std::string_view name, int index) const {
  const ui::Control& control = Control(name, index);
  std::vector<std::string> items;
  if (const auto* combo = dynamic_cast<const ComboBox*>(&control))
    for (int i = 0; i < combo->ListCount(); ++i) items.push_back(combo->List(i));
  else if (const auto* list = dynamic_cast<const ListBox*>(&control))
    for (int i = 0; i < list->ListCount(); ++i) items.push_back(list->List(i));
  else
    throw std::invalid_argument(dialogue_.Name() + ": " + Describe(name, index) + " holds no items");
  return items;
}

// ADD_FAILURE records the failure without leaving the function, so the control comes back in
// either case. A hidden control is reported as hidden only, even when it is disabled too.
ui::Control& FormDriver::Usable(std::string_view name, int index, std::string_view action) const {
  ui::Control& control = Control(name, index);
  if (!control.Showing()) ADD_FAILURE() << "cannot " << action << " " << Describe(name, index) << ": it is hidden";
  else if (!control.Enabled()) ADD_FAILURE() << "cannot " << action << " " << Describe(name, index) << ": it is disabled";
  return control;
}

void FormDriver::SetText(std::string_view name, std::string_view text, int index) {
  ui::Control& control = Usable(name, index, "type into");
  if (auto* box = dynamic_cast<TextBox*>(&control)) box->SetText(text);
  else if (auto* combo = dynamic_cast<ComboBox*>(&control)) combo->SetText(text);
  else ADD_FAILURE() << Describe(name, index) << " takes no text";
}

void FormDriver::SetValue(std::string_view name, int value, int index) {
  ui::Control& control = Usable(name, index, "set");
  // A check box takes the number as given, an option button only whether it is not 0, so 2 sets an
  // option just as 1 does.
  if (auto* check = dynamic_cast<CheckBox*>(&control)) check->SetValue(value);
  else if (auto* option = dynamic_cast<OptionButton*>(&control)) option->SetValue(value != 0);
  else if (auto* spinner = dynamic_cast<UpDown*>(&control)) spinner->SetValue(value);
  else if (auto* slider = dynamic_cast<Slider*>(&control)) slider->SetValue(value);
  else ADD_FAILURE() << Describe(name, index) << " takes no value";
}

void FormDriver::Choose(std::string_view name, std::string_view item, int index) {
  ui::Control& control = Usable(name, index, "choose in");
  int found = -1;
  if (auto* list = dynamic_cast<ListBox*>(&control)) {
    // The list's choice changes only when the item was found; otherwise it stays as it was and the
    // failure at the end names the item.
    found = FindListIndex(ItemsOf(*list), item);
    if (found >= 0) list->SetListIndex(found);
  } else if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
    found = FindListIndex(ItemsOf(*combo), item);
    if (found >= 0) combo->SetListIndex(found);
  } else {
    ADD_FAILURE() << Describe(name, index) << " is no list";
    return;
  }
  if (found < 0) ADD_FAILURE() << Describe(name, index) << " offers no item " << item;
}

void FormDriver::Select(std::string_view name, const std::vector<std::string>& items, int index) {
  auto* list = dynamic_cast<ListBox*>(&Usable(name, index, "select in"));
  if (!list) {
    ADD_FAILURE() << Describe(name, index) << " is no list box";
    return;
  }
  const std::vector<std::string> offered = ItemsOf(*list);
  // Earlier selections are cleared first, so an empty `items` leaves nothing selected.
  for (int i = 0; i < list->ListCount(); ++i) list->SetSelected(i, false);
  for (const std::string& item : items) {
    const int found = FindListIndex(offered, item);
    // An item the list lacks is reported, and the remaining ones are still selected.
    if (found < 0) ADD_FAILURE() << Describe(name, index) << " offers no item " << item;
    else list->SetSelected(found, true);
  }
}

void FormDriver::Click(std::string_view name, int index) {
  ui::Control& control = Usable(name, index, "press");
  // Usable has only recorded the failure, so the press itself has to be held back here.
  if (!control.Showing() || !control.Enabled()) return;
  if (auto* button = dynamic_cast<CommandButton*>(&control)) {
    // The focus moves to the button first, as a mouse click moves it, so lost-focus rules run;
    // a lost-focus handler that already pressed the button takes the click.
    bool pressed = false;
    // The wrapper notes whether the handler runs while the focus moves. It refers to the local
    // `pressed`, so it must not stay on a button that outlives this call.
    const std::function<void()> original = button->OnClick;
    button->OnClick = [&pressed, original] {
      pressed = true;
      if (original) original();
    };
    button->SetFocus();
    if (!dialogue_.IsLoaded()) return;  // the controls are gone with the window
    button->OnClick = original;
    // When leaving a text box has already pressed this button, a second click would carry its
    // action out twice. The original handler is back in place before this click.
    if (!pressed) button->Click();
  } else if (control.OnClick) {
    // Other kinds of control have their handler called directly, without moving the focus; one
    // without a handler ignores the click.
    control.OnClick();
  }
}

void FormDriver::DoubleClick(std::string_view name, int index) {
  ui::Control& control = Usable(name, index, "double-click");
  // Only the double-click handler runs; no single click comes before it, as a real mouse would
  // send.
  if (control.OnDblClick) control.OnDblClick();
}

}  // namespace tolvar::ui::test
