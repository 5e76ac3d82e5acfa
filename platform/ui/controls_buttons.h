#pragma once
// Labels, frames, buttons, check boxes and option buttons.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/control.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tolvar::ui {

class Label final : public Control {
 public:
  explicit Label(const ControlSite& site);
  std::string Caption() const;
  void SetCaption(std::string_view caption);
  void SetWordWrap(bool wrap);

 protected:
  bool ClicksOnRelease() const override { return true; }
};

// A frame holds other controls; hiding or disabling it hides or disables them without touching
// their own Visible and Enabled flags.
class Frame final : public Control, public Container {
 public:
  explicit Frame(const ControlSite& site);
  std::string Caption() const;
  void SetCaption(std::string_view caption);
  QWidget* ContentWidget() const override { return Widget(); }

 protected:
  bool ClicksOnRelease() const override { return true; }
};

// Raises OnClick (and OnMouseDown when pressed). One button of a form may be its Default
// (Enter) and one its Cancel (Esc).
class CommandButton final : public Control {
 public:
  explicit CommandButton(const ControlSite& site);
  std::string Caption() const;
  void SetCaption(std::string_view caption);
  bool Default() const { return default_; }
  void SetDefault(bool isDefault);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool isCancel);
  // Clicks the button from code: raises OnClick once.
  void Click();
  // Shows a colour (a colour number: red in the lowest byte) as a swatch filling the button
  // beside its caption.
  void SetSwatch(std::uint32_t colour);

 private:
  QPushButton* button_;
  bool default_ = false;
  bool cancel_ = false;
};

// Value 0 unchecked, 1 checked, 2 greyed (only code sets 2; a click on a greyed box checks it).
// OnClick whenever the value changes, by the user or by code.
class CheckBox final : public Control {
 public:
  explicit CheckBox(const ControlSite& site);
  std::string Caption() const;
  void SetCaption(std::string_view caption);
  int Value() const;
  void SetValue(int value);  // throws std::invalid_argument for anything but 0, 1, 2

 private:
  QCheckBox* box_;
};

// Option buttons in the same container exclude each other; a group may have none selected.
// OnClick when a button becomes selected, by the user or by code (not when it is cleared).
class OptionButton final : public Control {
 public:
  explicit OptionButton(const ControlSite& site);
  std::string Caption() const;
  void SetCaption(std::string_view caption);
  bool Value() const;
  void SetValue(bool selected);

 private:
  void ClearOthers();
  // An arrow key: focus and choose the next (or previous) usable option of the group.
  void MoveInGroup(bool forward);
  QRadioButton* button_;
};

}  // namespace tolvar::ui
