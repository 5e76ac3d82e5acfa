#pragma once
// The command and text windows: editable or viewable text in a window of its own, any number
// of them at a time. A command window holds server commands that the Submit menu sends (the
// whole text, the caret's line or the selection); in interactive mode Enter sends the caret's
// line at once. The same window edits macro files, their help files and any text file, and
// shows the log and spool files read-only.
//
// The text is loaded and saved exactly: a file read and written back keeps every byte (code,
// line ends, no line break added), rich text only for a ".rtf" name. Saving always writes the
// whole text, never only the selection, so that a window marked saved holds what its file
// holds. Closing a changed window asks once whether to save it; a save that does not happen
// (the file box cancelled, the file not written) keeps the window open.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "frontend/core/config/configuration.h"
#include "platform/ui/mdi.h"
#include "platform/ui/richtext/text_file.h"

namespace tolvar::dialogues {
class FileChoosers;
}
namespace tolvar::ui {
class Help;
class Prompts;
class RichTextBox;
struct KeyArgs;
}  // namespace tolvar::ui

namespace tolvar::shell {

// The file types a text window offers when it opens or saves a file.
inline constexpr std::string_view kTextWindowFilter =
    "Text files (*.txt)|*.txt|Macro files (*.tlv)|*.tlv|Output files (*.out)|*.out|Rich Text Format (*.rtf)|*.rtf|"
    "Data files (*.dat)|*.dat|Tolvar 1.x and 2.x Graphs (*.tgr)|*.tgr|Generated (*.mvc)|*.mvc|"
    "Spool files (*.spo)|*.spo|Log files (*.log)|*.log|Macro help files (*.aid)|*.aid";

class frmInput;

struct TextWindowServices {
  ui::Prompts& prompts;
  ui::Help& help;
  dialogues::FileChoosers& files;
  config::Configuration& config;  // the command window's positions
  std::string helpFolder;
  // The working folder, ending with "/".
  std::function<std::string()> workingFolder;
  // Hands a command text to the server.
  std::function<void(std::string_view command)> submitCommand;
  // The window became the active one (true) or stopped being it: Submit > Interactive follows.
  std::function<void(frmInput& window, bool active)> onActivation;
  // The window unloads.
  std::function<void(frmInput& window)> onUnload;
  // The number of text windows loaded, shared by all of them: it gives each its cascade step.
  int& openTextWindows;
};

// How DisplayFile finds and shows its file.
struct DisplayFileOptions {
  std::string directory;  // "": the working folder
  std::string fileName;   // "": the user chooses one in the open box
  std::string filter = std::string(kTextWindowFilter);
  std::string extension = ".tlv";  // added to a bare name without "."; the save box's default
  std::string caption;             // the open box's title after "Open "
  bool update = false;             // the file is read again whenever the window is activated
  bool readOnly = false;           // the text is shown and cannot be changed
};

class frmInput final : public ui::ChildForm {
 public:
  frmInput(ui::MdiFrame& frame, TextWindowServices services);
  ~frmInput() override;

  // Shows a file: the one named, else the one chosen in the open box. Returns its path, or ""
  // when the box was cancelled (the window then unloads without showing).
  std::string DisplayFile(const DisplayFileOptions& options);
  // Shows a text that is no file's yet. A non-empty text counts as changed.
  void DisplayText(std::string_view text, bool readOnly = false, std::string_view caption = {},
                   std::string_view extension = ".txt");

  // Sets the format of the selection, or of what is typed next.
  void SetFont(double fontSize, std::string_view fontName, bool bold, bool italic, std::uint32_t colour);
  // Writes the whole text to the window's file, asking for one when it has none; Save As asks,
  // starting at the window's file. False when nothing was written (the box cancelled, or the
  // file could not be written, which is shown). A save is told on the status bar.
  bool SaveForm();
  bool SaveFormAs();
  // Asks whether to save a changed text, naming the window; false to stay open.
  bool CloseForm();
  void ResetSize();

  bool Interactive() const { return interactive_; }
  // Switches interactive mode; the caption begins with "Interactive " while it is on.
  void SetInteractive(bool interactive);
  bool Changed() const { return changed_; }
  bool ReadOnly() const { return readOnly_; }
  const std::string& FileName() const { return Tag(); }
  const std::string& FileExtension() const { return fileExtension_; }
  int CascadeIndex() const { return cascadeIndex_; }
  ui::RichTextBox* InputBox() const { return rtbInput; }

 protected:
  void CreateControls() override;
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_Resize() override;
  void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override;
  void Form_Unload(bool& cancel) override;

 private:
  void rtbInput_Change();
  void rtbInput_KeyDown(ui::KeyArgs& key);
  // Reads the file into the box; false after a failure, which is shown.
  bool LoadFile(const std::string& path);
  std::string CaretLine() const;
  std::string WindowName() const;
  std::string ChooseSaveFile(const std::string& current);
  bool WriteToFile();
  void ShowCaption();
  // The text not saved yet, shown by the caption's edited mark.
  void SetChanged(bool changed);
  void ReportFileError(const std::string& message);

  TextWindowServices services_;
  ui::RichTextBox* rtbInput = nullptr;
  std::unique_ptr<QObject> keywordHelpKey_;
  ui::richtext::TextFileFormat fileFormat_;  // the code and line ends the file was read in
  std::string fileExtension_ = ".txt";
  std::string shownName_;   // the caption after the mode
  std::string sourceFile_;  // the file shown, read again on activation when `update` was asked
  bool interactive_ = false;
  bool changed_ = false;
  bool loading_ = false;
  bool readOnly_ = false;
  bool updateOnActivate_ = false;
  bool closeAgreed_ = false;  // CloseForm said yes and nothing changed since: unloading asks no more
  int cascadeIndex_ = 0;
};

}  // namespace tolvar::shell
