#pragma once
// The one place where the program's dialogue classes are made known to the main window's menus.
// A dialogue that is built registers its factory here and leaves the list in
// not_available_yet.cpp.

namespace tolvar::shell {

class DialogueRegistry;
class frmMain;

void RegisterProgramDialogues(DialogueRegistry& registry, frmMain& main);

}  // namespace tolvar::shell
