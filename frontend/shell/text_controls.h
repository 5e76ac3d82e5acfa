#pragma once
// The text controls the Edit and Submit menus work on: text boxes, rich text boxes, combo boxes
// and list boxes, whichever of them has the focus. Texts come with their lines joined by CR LF;
// a line feed alone inside a line stays in it.

#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace tolvar::shell {

// What a text control holds; `editable` is false for a list box.
struct ControlText {
  std::string whole;
  std::string selected;   // "" when nothing is selected
  std::string caretLine;  // the line that holds the caret, without its line break
  bool editable = true;
};

// The text of the control `widget` (or the control it belongs to); nothing when it is no text
// control. A list box has neither a selection nor a caret: its texts are empty.
std::optional<ControlText> TextOfControl(const QWidget* widget);

// Undo, Cut, Copy, Paste, Clear or SelectAll on the text control `widget`; false when it is
// none. Clear removes the selection, or the character after the caret when nothing is selected.
// Only Copy and SelectAll act on a read-only control.
bool EditTextControl(QWidget* widget, std::string_view action);

}  // namespace tolvar::shell
