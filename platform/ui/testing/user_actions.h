#pragma once
// Driving forms in tests as a user does (offscreen): real focus moves, mouse clicks and keys,
// so that the event rules are those the user meets.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <Qt>

namespace tolvar::ui {
class ComboBox;
class Control;
class Form;
class ListBox;
}  // namespace tolvar::ui

namespace tolvar::ui::test {

// Shows the form (its MDI frame for a child) and waits until its window is the active one.
void ShowAndActivate(Form& form);
// Handles the window events that are waiting (deferred deletions included).
void ProcessEvents();
// A mouse click on the control: the focus moves to it first, then it is clicked.
void ClickLikeUser(Control& control);
// The focus moves to the control, then `text` is typed key by key.
void TypeLikeUser(Control& control, std::string_view text);
// The focus moves to the list, then the item is chosen as with the mouse.
void ChooseLikeUser(ComboBox& combo, int index);
void ChooseLikeUser(ListBox& list, int index);
// The window's close box, as the window system reports it.
void CloseWithCloseBox(Form& form);
// A key pressed where the focus is.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The keys owned twice in the form's window as it stands (its MDI frame's for a child): the
// shortcuts of the menu bar on show, of the active MDI child's window menu, and of the actions
// and shortcuts of the window's other visible widgets, one text per key with its owners
// ("Ctrl+W: Current &Window | &Close"). Hidden menu bars and inactive MDI children own nothing.
std::vector<std::string> ShortcutClashes(const Form& form);

// Shows `form` modally and runs `user` inside its modal loop. Fails the test (and closes the
// form) when the form is still open after `timeout`; a test never hangs on a modal form. Fails
// it too when the form closed before `user` ran: `user` never runs after RunModal returns.
void RunModal(Form& form, const std::function<void()>& user,
              std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

}  // namespace tolvar::ui::test
