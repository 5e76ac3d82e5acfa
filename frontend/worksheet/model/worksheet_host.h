#pragma once
// What the worksheet window needs of the rest of the program: the server link's commands and
// program-wide values, and the message boxes. The window's Qt side implements it over the
// server link and the prompt service; tests implement it directly.

#include <optional>
#include <string>
#include <string_view>

#include "frontend/worksheet/view/size_exchange.h"

namespace tolvar::worksheet {

// Display flags that the main window keeps (Edit > Flags).
struct WorksheetFlags {
  bool factorLevelsAsOrdinals = false;
};

class WorksheetHost {
 public:
  virtual ~WorksheetHost() = default;

  // Hands a command text to the server; with `discard` its output is dropped.
  virtual void SubmitCommand(std::string_view text, bool discard) = 0;
  // A message box with an OK button; an empty title gives the window's own title.
  virtual void ShowMessage(std::string_view text, std::string_view title) = 0;
  // A question with Yes and No; true for Yes. Without a way to ask, the answer is No.
  virtual bool AskYesNo(std::string_view /*text*/, std::string_view /*title*/) { return false; }
  // The worksheet sizes dialogue, shown modally: the sizes and missing-value codes of `area` go
  // in and come back as its OK wrote them, the program setting the limits; Cancel sets
  // `cancelled`. A program without the dialogue cancels.
  virtual void ShowSizesDialogue(SizeExchange& area) { area.cancelled = true; }

  // The server closed the worksheet (the window ignores updates until it reads one again).
  virtual bool ServerClosedWorksheet() const = 0;
  virtual void SetServerClosedWorksheet(bool closed) = 0;
  // The server's current worksheet file, "" for none.
  virtual std::string CurrentWorksheetPath() const = 0;
  // Both end with "/".
  virtual std::string TransferFolder() const = 0;
  virtual std::string WorkingFolder() const = 0;
  // Edit > Flags "Display Factor Levels as Ordinals".
  virtual bool FactorLevelsAsOrdinals() const = 0;
  // The real path behind a path the server reported (aliases mapped back).
  virtual std::string LongPathName(const std::string& path) const { return path; }

  // ---- What the commands built from typed edits frame themselves with ----------------------
  // The server's current log file, "" when none: the edits are not logged as commands.
  virtual std::string LogFileName() const { return {}; }
  // Whether the server's warnings are on (the "warn" panel reads "Warnings On "): they are
  // turned off while the edits run.
  virtual bool WarningsOn() const { return false; }

  // ---- Saving, closing and the stand-alone mode ----------------------------------------------
  // The save box titled "Save Worksheet As" for worksheets (".wor"), proposing `name`; "" when
  // the user cancelled. Without a way to ask, the user cancels.
  virtual std::string ChooseWorksheetToSave(const std::string& /*name*/) { return {}; }
  // The open box titled "Edit Worksheet" for worksheets, starting in `folder`; "" when cancelled.
  virtual std::string ChooseWorksheetToEdit(const std::string& /*folder*/) { return {}; }
  // A file the user saved joins the File menu's recent files.
  virtual void AddToRecentFiles(const std::string& /*path*/) {}
  // The form of an existing file's path to put into a command (safe for the server's command
  // language); "" when there is none.
  virtual std::string ServerPathName(const std::string& path) const { return path; }
  // The server's working copy `path` has had its day (its worksheet was closed or replaced):
  // it is deleted once the server has let go of it. A path that is no working copy in the
  // transfer folder is left alone. Without a server there are no copies.
  virtual void DiscardWorksheetCopy(const std::string& /*path*/) {}
  // The user's worksheet file that the working copy `copy` of the transfer folder was made
  // from; "UNTITLED.WOR" for a copy that saves under a name the user gives; "" when not known.
  virtual std::string WorkingCopyOrigin(const std::string& /*copy*/) const { return {}; }
  // The server's last close message said "KEEP": its worksheet file is not to be deleted.
  virtual bool KeepWorksheetCopy() const { return false; }
  virtual void ClearKeepWorksheetCopy() {}
  // The window closed the server's worksheet: no worksheet is current any more.
  virtual void ClearCurrentWorksheetPath() {}
  // The sizes and missing-value codes of a new worksheet (the program's standard sizes).
  virtual SizeExchange StandardSizes() const;
  // A text the user types, with OK and Cancel; nothing when cancelled. Without a way to ask,
  // the user cancels.
  virtual std::optional<std::string> AskText(std::string_view /*prompt*/, std::string_view /*title*/) {
    return std::nullopt;
  }

  // ---- The stand-alone worksheet editor's build of the window ------------------------------
  // True in the worksheet editor: typed cells follow the editor's rules (no dates; a factor
  // takes only the labels its label column holds; a level above the factor's levels makes the
  // column a variate; text in any other column is refused; constants show without a format),
  // closing a changed window asks "Do you want to save  the worksheet?" with Yes, No and
  // Cancel, and a file open in another program opens read-only (without a file name).
  virtual bool WorksheetEditor() const { return false; }
  // A question with Yes, No and Cancel: true, false, nothing. Without a way to ask, Cancel.
  virtual std::optional<bool> AskYesNoCancel(std::string_view /*text*/, std::string_view /*title*/) {
    return std::nullopt;
  }
};

inline SizeExchange WorksheetHost::StandardSizes() const {
  SizeExchange area;
  area.sizes.number = {10, 10, 100, 30, 0};
  area.sizes.length = {80, 50, 1, 1000, 0};
  area.missingCodes = {-9999.0F, -9999.0F, -9999.0F};
  return area;
}

}  // namespace tolvar::worksheet
