#pragma once
// The output window "Commands and Output": the log of the run and a command line.
//
// The server's output, the titles of completed dialogues and the reports of tables are appended
// at its end. The user may type a command after the end of the output and press Enter; it goes
// to the server as a submitted command does. Text that arrives while a command is being typed
// goes in before it, so the half-typed command stays intact.
//
// There is one output window per run; it refuses to be closed by the user. Saving writes the
// selection, or the whole text, as text or (for a ".rtf" name) as rich text, exactly as shown.

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/core/config/configuration.h"
#include "frontend/core/link/link_interfaces.h"
#include "platform/ui/mdi.h"

class QTextCursor;

namespace tolvar::dialogues {
class FileChoosers;
}
namespace tolvar::ui {
class Help;
class Prompts;
class RichTextBox;
}  // namespace tolvar::ui

namespace tolvar::shell {

struct WindowFamilies;

inline constexpr std::string_view kOutputCaption = "Commands and Output";

struct OutputWindowServices {
  ui::Prompts& prompts;
  ui::Help& help;
  dialogues::FileChoosers& files;
  WindowFamilies& families;
  config::Configuration& config;  // SaveOutputOnExit, the window positions, the version text
  std::string helpFolder;
  // Hands a typed command to the server.
  std::function<void(std::string_view command)> submitCommand;
  // The Edit menu's Copy Special follows the window's activation.
  std::function<void(bool active)> onActivation;
};

class frmOutput final : public ui::ChildForm, public link::OutputWindow {
 public:
  frmOutput(ui::MdiFrame& frame, OutputWindowServices services);
  ~frmOutput() override;

  // Appends text at the end of the output (before a command being typed). The formatting
  // arguments apply to all of the new text but its last character; a font name of "" and a size
  // increase of 0 leave those as they are; bold and italic only when given. Loads the window
  // when it is not loaded yet.
  void AppendText(std::string_view text, std::string_view fontName = {}, int fontSizeIncrease = 0,
                  std::optional<bool> bold = std::nullopt, std::optional<bool> italic = std::nullopt);
  // The server link's call: plain output, or bold text when `bold` is true.
  void AppendText(const std::string& text, const std::string& fontName, int fontSizeIncrease, bool bold) override;

  // Sets the format of the selection, or of what is typed next.
  void SetFont(double fontSize, std::string_view fontName, bool bold, bool italic, std::uint32_t colour);
  // Saves to the window's file, asking for one when it has none; Save As asks, starting at the
  // window's file. False when nothing was saved. A save is told on the status bar.
  bool SaveForm();
  bool SaveFormAs();
  // Asks whether to save changed output when the setting says so; false to stay open.
  bool CloseForm();
  void ResetSize();

  bool Changed() const { return changed_; }
  // What the window holds so far is no reason to ask about saving at exit (the output of the
  // program's own start-up commands).
  void ForgetChanges() { SetChanged(false); }
  bool Loading() const { return loading_; }
  bool Typing() const { return typing_; }
  // How much of the text is output (positions as the rich text box counts them).
  int OutputEnd() const;
  const std::string& FileName() const { return fileName_; }
  ui::RichTextBox* OutputBox() const { return rtbOutput; }

 protected:
  void CreateControls() override;
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_Resize() override;
  void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override;
  void Form_Unload(bool& cancel) override;

 private:
  void rtbOutput_Change();
  void rtbOutput_KeyDown(ui::KeyArgs& key);
  void rtbOutput_KeyPress(int& keyAscii);
  std::string TypedCommand() const;
  std::string ChooseSaveFile(const std::string& current);
  bool WriteToFile();
  void SetOutputEnd(int documentPosition);
  // The output not saved yet, shown by the caption's edited mark.
  void SetChanged(bool changed);
  int DocumentLength() const;
  // The line breaks that end the text before `documentPosition`, counted up to two (two at the
  // top of the window).
  int BreaksBefore(int documentPosition) const;

  OutputWindowServices services_;
  ui::RichTextBox* rtbOutput = nullptr;
  // The end of the output as a position in the document that follows edits before it and stays
  // put when text is typed at it.
  std::unique_ptr<QTextCursor> outputEnd_;
  std::unique_ptr<QObject> keywordHelpKey_;
  bool changed_ = false;
  bool loading_ = false;
  bool typing_ = false;
  std::string fileName_;  // the window's tag: the file it was last saved to
};

}  // namespace tolvar::shell
