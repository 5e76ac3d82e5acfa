#pragma once
// The window a form edits (a table window, a graph window), as the form's frame needs it: the
// form is made anew at each opening, so the values it keeps live with the window's family; and
// a form may tell the window whether it was closed without its OK. No Qt.

#include <string_view>

#include "platform/forms/control_values.h"

namespace tolvar::ui {

class EditedWindow {
 public:
  virtual ~EditedWindow() = default;
  // The kept values of the form `form` in this family of windows, for the whole run; nullptr:
  // nothing is kept.
  virtual DialogueState* KeptDialogueState(std::string_view /*form*/) { return nullptr; }
  // Whether the form last opened on the window was closed without its OK: true from its opening
  // on, false once OK has run.
  virtual void SetCancelled(bool /*cancelled*/) {}
};

}  // namespace tolvar::ui
