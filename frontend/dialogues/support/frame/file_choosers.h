#pragma once
// Choosing files in the open and save boxes (through the prompt service), saving a window's
// text, and the help calls of the windows and dialogues.
//
// Every chooser completes the caller's filter (file_filters.h). A chooser given no initial
// folder starts where the last such call of its kind chose a file (input and output apart),
// else in the working folder, and remembers the chosen file's folder; a call given a folder
// neither uses nor changes that memory. Cancelling gives "".

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/prompts.h"

namespace tolvar::ui {
class Help;
}

namespace tolvar::dialogues {

inline constexpr std::string_view kInputTitle = "Open file for input";
inline constexpr std::string_view kOutputTitle = "Open file for output";

class FileChoosers {
 public:
  // `workingFolder` gives the working folder (ending with "/") at the time of the call.
  FileChoosers(ui::Prompts& prompts, std::function<std::string()> workingFolder)
      : prompts_(prompts), workingFolder_(std::move(workingFolder)) {}

  // The open box titled "Open " + title, or the save box titled "Save " + title; an empty
  // folder is the working folder. `flagsOut` receives the box's flags when it closed (the
  // state of the read-only box).
  std::string ChooseFile(ui::FileMode mode, std::uint32_t flags, const std::string& folder, const std::string& extension,
                         const std::string& filter, int filterIndex, const std::string& title,
                         std::int32_t helpContext, std::uint32_t* flagsOut = nullptr);

  // The open box. Flags 0: the file must exist. Without `readOnly` the read-only box is hidden;
  // with it, it shows checked (true) or not (false). The graphs pair joins the filter. An empty
  // title is "Open file for input"; a help context adds a Help button.
  std::string ChooseInputFile(std::optional<bool> readOnly, std::uint32_t flags, const std::string& folder,
                              const std::string& extension, const std::string& filter, int filterIndex,
                              const std::string& title, std::int32_t helpContext);

  // The save box. Flags 0: ask before overwriting, hide the read-only box, refuse read-only
  // files. An empty name proposes "*" + extension. An empty title is "Open file for output".
  std::string ChooseOutputFile(std::uint32_t flags, const std::string& folder, const std::string& name,
                               const std::string& extension, const std::string& filter, int filterIndex,
                               const std::string& title, std::int32_t helpContext);

  // Writes the text and CR LF to `path` (Windows-1252, atomically), asking for the path first
  // when it is empty ("Save " + kind + " Window As"); false when the user cancelled. Throws
  // std::system_error when the file cannot be written.
  bool SaveWindowText(std::string_view text, std::string& path, std::string_view kind, const std::string& extension,
                      const std::string& folder, const std::string& filter, std::int32_t helpContext);

  const std::string& LastInputFolder() const { return lastInputFolder_; }
  const std::string& LastOutputFolder() const { return lastOutputFolder_; }

 private:
  std::string Show(ui::FileRequest request, std::uint32_t* flagsOut);
  ui::Prompts& prompts_;
  std::function<std::string()> workingFolder_;
  std::string lastInputFolder_;
  std::string lastOutputFolder_;
};

// The help folder's files: <helpFolder><base>.hlp and <helpFolder><base>.chm.
void ShowWinHelpTopic(ui::Help& help, std::string_view helpFolder, std::string_view base);  // its contents
void ShowHelpContents(ui::Help& help, std::string_view helpFolder, std::string_view base);  // page "tolvar.htm"
void ShowHtmlHelpTopic(ui::Help& help, std::string_view helpFolder, std::string_view base, std::string_view page);
void ShowHelpKeyword(ui::Help& help, std::string_view helpFolder, std::string_view base, std::string_view keyword);

}  // namespace tolvar::dialogues
