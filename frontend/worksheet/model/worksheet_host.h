#pragma once
// What the worksheet window needs of the rest of the program: the server link's commands and
// program-wide values, and the message boxes. The window's Qt side implements it over the
// server link and the prompt service; tests implement it directly.

#include <string>
#include <string_view>

#include "frontend/worksheet/view/size_exchange.h"

namespace tolvar::worksheet {

// Display and import flags that the main window keeps (Edit > Flags, the import dialogue).
struct WorksheetFlags {
  bool factorLevelsAsOrdinals = false;
  bool importTrimPending = false;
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
  // Set by the import dialogue after the converter made a worksheet: the next reading of the
  // columns drops their trailing missing values, then clears it.
  virtual bool ImportTrimPending() const = 0;
  virtual void ClearImportTrimPending() = 0;
  // The real path behind a path the server reported (aliases mapped back).
  virtual std::string LongPathName(const std::string& path) const { return path; }

  // ---- What the commands built from typed edits frame themselves with ----------------------
  // The server's current log file, "" when none: the edits are not logged as commands.
  virtual std::string LogFileName() const { return {}; }
  // Whether the server's warnings are on (the "warn" panel reads "Warnings On "): they are
  // turned off while the edits run.
  virtual bool WarningsOn() const { return false; }
};

}  // namespace tolvar::worksheet
