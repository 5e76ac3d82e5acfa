#pragma once
// What the main window's menus and toolbar may ask of the active child window. A child window
// fills in the members it offers; a menu calls a member only when it is there and leaves a
// window alone that lacks it:
//
//   if (ChildForm* child = frame.ActiveChild()) Offer(child->Commands().SaveForm);

#include <functional>
#include <string_view>
#include <utility>

namespace tolvar::ui {

class Form;

struct ChildCommands {
  // The document windows' common members.
  std::function<void()> SaveForm;
  std::function<void()> SaveFormAs;
  std::function<void(bool preview)> PrintThisForm;
  std::function<bool()> CloseForm;  // true when the window may be unloaded
  std::function<void()> ResetSize;
  std::function<void(double fontSize, std::string_view fontName, bool bold, bool italic, long colour)> SetFont;
  // Editing.
  std::function<void()> Undo;
  std::function<void()> Cut;
  std::function<void()> Copy;
  std::function<void()> Paste;
  std::function<void()> Clear;
  std::function<void()> SelectAll;
  std::function<void()> CopyToClipboard;
  // Charts.
  std::function<void()> UndoChanges;
  std::function<void(std::string_view part)> EditChart;
  // The editing dialogue last used on this window, for Recall > Last Dialog.
  std::function<Form*()> LastDialog;
  std::function<void()> EditRecallDialog;
  // A window's own handlers of the toolbar's buttons, tried before the main window's.
  std::function<void()> mnuFileSave_Click;
  std::function<void()> mnuFilePrint_Click;
  std::function<void()> mnuEditCut_Click;
  std::function<void()> mnuEditCopy_Click;
  std::function<void()> mnuEditPaste_Click;
  std::function<void()> mnuEditClear_Click;
  std::function<void()> mnuHelpContents_Click;
  // Told by the main window when it is deactivated while this window is active.
  std::function<void()> Deactivate;
};

// Calls `member` with `arguments` when the window offers it; false when it does not.
template <class Result, class... Parameters, class... Arguments>
bool Offer(const std::function<Result(Parameters...)>& member, Arguments&&... arguments) {
  if (!member) return false;
  member(std::forward<Arguments>(arguments)...);
  return true;
}

}  // namespace tolvar::ui
