#pragma once
// Drives a form by the names of its controls, as a user would: what tests of dialogues and
// windows' forms use.
//
//   FormDriver d(form);
//   d.Open();
//   d.SetText("txtData", "X1-X2");
//   d.Tick("chkRows");
//   d.PressOk();

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/form.h"

namespace tolvar::ui::test {

// Drives a form by the names of its controls. Every step checks what a user could do: a
// control that is hidden or disabled cannot be set or pressed (the test fails).
class FormDriver {
 public:
  explicit FormDriver(Form& dialogue) : dialogue_(dialogue) {}

  // Loads the dialogue as showing it would (lists filled, Reset run); the window stays hidden.
  void Open();
  bool IsOpen() const;

  ui::Control& Control(std::string_view name, int index = -1) const;
  std::string Text(std::string_view name, int index = -1) const;  // the value it keeps
  bool Usable(std::string_view name, int index = -1) const;        // showing and enabled
  // The names among `names` whose controls are showing, in their order; a member of an array
  // as "optSingle(1)".
  std::vector<std::string> Showing(const std::vector<std::string>& names) const;
  std::vector<std::string> Items(std::string_view name, int index = -1) const;  // a list's or combo box's

  void SetText(std::string_view name, std::string_view text, int index = -1);
  void SetValue(std::string_view name, int value, int index = -1);  // check box, option (1), spinner, slider
  void Tick(std::string_view name, int index = -1) { SetValue(name, 1, index); }
  void Untick(std::string_view name, int index = -1) { SetValue(name, 0, index); }
  // A list or combo box chooses the item with this text (or whose part before "(" is it).
  void Choose(std::string_view name, std::string_view item, int index = -1);
  // A multiple-choice list box: exactly these items are selected.
  void Select(std::string_view name, const std::vector<std::string>& items, int index = -1);
  void Click(std::string_view name, int index = -1);
  void DoubleClick(std::string_view name, int index = -1);

  // Saves a picture of the dialogue as it stands to $TOLVAR_SCREENSHOTS/<file>.png when that
  // variable names a folder (nothing otherwise), so that a person can look at the form.
  void SaveScreenshot(std::string_view file) const;

  void PressOk() { Click("cmdOkay"); }
  void PressCancel() { Click("cmdCancel"); }
  void PressApply() { Click("cmdApply"); }
  void PressReset() { Click("cmdReset"); }

 private:
  ui::Control& Usable(std::string_view name, int index, std::string_view action) const;
  Form& dialogue_;
};

}  // namespace tolvar::ui::test
