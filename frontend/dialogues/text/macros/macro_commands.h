#pragma once
// What the macro dialogues and the user macro items compute, without windows: the macro's path
// from a folder and a typed name, the four recent macros, the run command "@<path> <values>",
// and the user macro items of the Submit and Climatic menus (their tags, inserting and hiding).
//
// A macro is named to the server by the program's server form of its path (an alias for a path
// holding characters the command language reads as separators); every value that follows it
// passes the check of typed text (no line break or other control character, no ":" or ";"
// outside a name in apostrophes). Nothing else is checked: a macro that does not exist is
// reported by the server.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/config/configuration.h"
#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::text {

// The folders of the option buttons optDirectory, by index.
enum class MacroFolder { kCurrent = 0, kLocal = 1, kGeneral = 2, kClimatic = 3 };

// `name` in `folder` (which ends with "/"), unless the name is a full path already.
std::string MacroPath(std::string_view folder, std::string_view name);

// The folder part of a full path, with its "/" ("" when it has none).
std::string FolderOfPath(std::string_view path);

// The help file beside a macro: its name up to the first "." of the file name (the folders may
// hold dots), then `ending` (".aid", ".txt").
std::string AidFileName(const std::string& name, std::string_view ending);

// The last four macros, newest first; "" where empty.
using RecentMacros = std::array<std::string, 4>;
// A path not among entries 1 to 3 (letter case ignored) becomes entry 1, the others move down
// and the old entry 4 is dropped; a path among entries 1 to 3 leaves the list as it is.
void RememberMacro(RecentMacros& recent, const std::string& path);

// The lines of a multi-line box from the top, up to the first empty line or the end.
std::vector<std::string> LinesUntilEmpty(std::string_view text);

// The program's ServerPathName: the form of a path for a command; "" when neither the file nor
// its folder exists; throws (with a message for the user) when no safe form can be made.
using ServerPathNamer = std::function<std::string(const std::string&)>;

// "@", the server's form of the macro path, then each value after a blank. A path whose
// folder does not exist goes as it is when a command can carry it; otherwise, and for a value
// that could end the command, the outcome refuses with a plain box, the focus on the box the
// path or the values were typed in (`pathBox`, `valuesBox`; none for a run from a menu).
CommandOutcome MacroRunCommand(const std::string& macroPath, const std::vector<std::string>& values,
                               const ServerPathNamer& serverPathName, std::string_view pathBox = {},
                               std::string_view valuesBox = {});

// ---- The macro dialogues' values ------------------------------------------------------------
// txtMacroFolder holds the folder the macro is taken from (macro_forms.h).

// The folder of the chosen optDirectory button (kCurrent when none is).
MacroFolder ChosenMacroFolder(const ControlValues& values);

// Run macro's OK: the macro in its folder, then the lines of txtPrompts while "Parameter values"
// is chosen.
CommandOutcome RunMacroCommand(const CommandInputs& inputs);

// Whether Run macro shows "Help on macro": while no name is typed, or while the chosen folder
// is the working or the local library folder, the only ones that hold help files.
bool RunMacroAidShown(const ControlValues& values);

// The file Edit macro opens: the typed name in the folder, ".tlv" added to a file name without
// any ".".
std::string EditMacroPath(const std::string& folder, const std::string& name);

// ---- User macro items -----------------------------------------------------------------------

enum class UserMacroMenu { kSubmit, kClimatic };
// The menu item arrays of the main window.
inline constexpr std::string_view kSubmitUserMacroArray = "mnuSubmitUserMacro";
inline constexpr std::string_view kClimaticUserMacroArray = "mnuClimaticUserMacro";

// The tag of a user macro item: the macro's full path (between double quotes when it holds a
// blank or "|"), then a blank and the fixed values, or "|" and the prompt lines separated by
// CR LF. The full path, not the server's form, is kept: the configuration outlives the run
// and its path aliases.
enum class MacroParameters { kNone, kFixed, kRuntime };
struct UserMacroTag {
  std::string path;
  std::string fixedValues;          // as typed, blanks between the values
  std::vector<std::string> prompts;  // up to the first empty line
};
// Why a macro path cannot be kept in a tag (a control character or a double quote), or "".
std::string MacroTagPathProblem(std::string_view path);
// Why a caption cannot be an item's (a tab or another control character: the configuration
// separates its fields with tabs), or "".
std::string MenuCaptionProblem(std::string_view caption);
std::string MakeUserMacroTag(const std::string& path, MacroParameters parameters, std::string_view fixedValues,
                             std::string_view prompts);
UserMacroTag ReadUserMacroTag(std::string_view tag);

// The command of a user macro item once its prompts have been answered (one answer per prompt,
// in their order; an answer with blanks gives several values, an empty one a blank alone).
CommandOutcome UserMacroCommand(const UserMacroTag& tag, const std::vector<std::string>& answers,
                                const ServerPathNamer& serverPathName);

// The captions of the visible items, in menu order (the lists of cboBefore and cboItemName).
std::vector<std::string> VisibleCaptions(const std::vector<config::MenuListEntry>& items);
// Inserts the item before the `before`-th visible item (from 0), or after the last item when
// `before` is -1 or beyond the visible items. Items are never taken out, so the menu's indexes
// of the items behind it grow by one.
void InsertUserMacro(std::vector<config::MenuListEntry>& items, config::MenuListEntry entry, int before);
// Hides every item whose caption is `caption` (exact comparison); the number hidden.
int HideUserMacros(std::vector<config::MenuListEntry>& items, std::string_view caption);

// The menu that cboMenus names (Add Macro to Menu, Remove Macro from Menu).
UserMacroMenu ChosenUserMacroMenu(const ControlValues& values);

// The item Add Macro to Menu inserts: the typed caption with the tag of the macro in `folder`
// (the chosen folder button's) and its parameters; or why the configuration could not keep it or a command could not carry
// it (refused now rather than when the item is used).
struct UserMacroItem {
  std::string refusal;
  std::string focus;  // with a refusal: the box it is about
  UserMacroMenu menu = UserMacroMenu::kSubmit;
  config::MenuListEntry entry;
};
UserMacroItem AddMacroItem(const ControlValues& values, const std::string& folder);

}  // namespace tolvar::dialogues::text
