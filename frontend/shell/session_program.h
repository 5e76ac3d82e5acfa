#pragma once
// What the dialogues reach of the program beyond the worksheet (dialogues::ProgramContext):
// the session's folders and options, the server's path forms, the main window's file choosers,
// the exchange areas of the import and worksheet sizes dialogues, the output window's selection
// and the clipboard.

#include <functional>

#include <functional>

#include "frontend/dialogues/support/frame/program_context.h"

namespace tolvar::startup {
class ProgramSession;
}

namespace tolvar::shell {

// What the main window does for the Options dialogue.
struct MainWindowSettingsCalls {
  std::function<void()> settingsApplied;                       // shows toolbar, status bar, menus
  std::function<void(worksheet::SizeExchange&)> editSizes;    // the worksheet sizes dialogue
  std::function<std::string()> pickDayNumber;                  // the calendar picker
  // A dialogue of the catalogue that another dialogue's button opens, with what it is handed.
  std::function<bool(std::string_view, const std::string&)> showDialogueFor;
};

class SessionProgram final : public dialogues::ProgramContext {
 public:
  SessionProgram(startup::ProgramSession& session, dialogues::FileChoosers& choosers,
                 MainWindowSettingsCalls calls = {})
      : session_(session), choosers_(choosers), calls_(std::move(calls)) {}

  std::string ProgramFolder() const override;
  std::string UtilityFolder() const override;
  std::string WorkingFolder() const override;
  std::string SettingsFolder() const override;
  bool WarningsOn() const override;
  std::array<float, 3> StandardMissingValues() const override;
  std::string ServerPathName(const std::string& path) const override;
  std::string LongPathName(const std::string& path) const override;
  std::string NewPrivateFolder() const override;
  dialogues::FileChoosers& Choosers() override { return choosers_; }
  dialogues::DataExchange& Exchange() override { return exchange_; }
  config::Configuration& Settings() override;
  void SettingsApplied() override;
  std::string SaveSettings() override;
  std::string ServerFolderName(const std::string& folder) const override;
  std::string ServerSettingsFile() const override;
  void EditSizes(worksheet::SizeExchange& request) override;
  std::string PickDayNumber() override;
  int StartMonth() const override;
  config::GraphTableSettings GraphTableSettings() const override;
  dialogues::GraphDefaults CurrentGraphDefaults() const override;
  bool ShowDialogueFor(std::string_view dialogue, const std::string& input) override;
  dialogues::AnovaError LastAnovaError() const override;
  ui::richtext::RichDocument OutputSelection() const override;
  ui::Clipboard& Clipboard() override;
  void ClipboardFilled() override;

  // What the main window supplies: its output window's selection, and the menu items to set
  // once the clipboard was filled.
  std::function<ui::richtext::RichDocument()> outputSelection;
  std::function<void()> clipboardFilled;

 private:
  startup::ProgramSession& session_;
  dialogues::FileChoosers& choosers_;
  MainWindowSettingsCalls calls_;
  dialogues::DataExchange exchange_;
};

}  // namespace tolvar::shell
