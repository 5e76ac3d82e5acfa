#pragma once
// The test bench of dialogues: every service a dialogue uses, recorded, over a real worksheet
// file; and a driver that sets a dialogue's controls by name as the user would and presses its
// buttons.
//
//   DialogueBench bench;                 // the worksheet window model, no worksheet current
//   bench.OpenWorksheet(WorksheetWithColumns({{"Height", 10}, {"", 10}}));
//   dlg_Display dialogue(bench.services);
//   DialogueDriver d(dialogue);
//   d.Open();
//   d.SetText("txtData", "X1-X2");
//   d.PressOk();
//   EXPECT_EQ(bench.commands.Sent(), std::vector<std::string>{"DIS X1-X2"});
//
// End-to-end tests replace the recording command sink with the real server link over a real
// transfer folder (frontend/dialogues/support/frame/link_command_sink.h) and read the stand-in
// server's recorder log.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/config/configuration.h"
#include "frontend/core/link/link_interfaces.h"
#include "frontend/dialogues/support/frame/dialogue_services.h"
#include "frontend/dialogues/support/frame/file_choosers.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/model/last_dialogues.h"
#include "frontend/dialogues/support/testing/model_worksheet.h"
#include "frontend/worksheet/file/worksheet.h"
#include "platform/system/desktop.h"
#include "platform/system/server_paths.h"
#include "platform/ui/forms/testing/form_driver.h"
#include "platform/ui/help.h"
#include "platform/ui/testing/scripted_prompts.h"
#include "testing/temporary_folder.h"

namespace tolvar::ui {
class Control;
class Form;
}  // namespace tolvar::ui

namespace tolvar::dialogues::testing {

class RecordingCommandSink final : public CommandSink {
 public:
  void SendCommand(std::string_view text) override {
    if (!failWith.empty()) throw std::runtime_error(failWith);
    sent_.emplace_back(text);
  }
  const std::vector<std::string>& Sent() const { return sent_; }
  void Clear() { sent_.clear(); }
  std::string failWith;  // not empty: every command is refused with this message

 private:
  std::vector<std::string> sent_;
};

class RecordingOutputWindow final : public link::OutputWindow {
 public:
  struct Append {
    std::string text;
    std::string fontName;
    int fontSizeIncrease = 0;
    bool bold = false;
    friend bool operator==(const Append&, const Append&) = default;
  };
  void AppendText(const std::string& text, const std::string& fontName, int fontSizeIncrease, bool bold) override {
    appends.push_back({text, fontName, fontSizeIncrease, bold});
  }
  std::string Text() const;
  std::vector<Append> appends;
};

// The worksheet window's side: where it was asked to scroll, "ResetOrigin <kind> <row> <column>"
// (with " move" when it moves even if they show), the matrix sizes asked for, and the display
// of columns and constants ("SetColumnFormat 2 0.00", "SetConstantFormat 1 0.00",
// "SetColumnAlignment 3 2 1500"). The column widths it answers are those of `widths` (0 else).
class RecordingWorksheetWindow final : public WorksheetWindowActions {
 public:
  void ResetOrigin(int dataType, std::int32_t row, std::int32_t column, bool moveIfVisible) override {
    calls.push_back("ResetOrigin " + std::to_string(dataType) + " " + std::to_string(row) + " " + std::to_string(column) +
                    (moveIfVisible ? " move" : ""));
  }
  void ResizeSSPMatrix(std::int32_t size) override { calls.push_back("ResizeSSPMatrix " + std::to_string(size)); }
  void SetColumnFormat(std::int32_t column, const std::string& format) override {
    calls.push_back("SetColumnFormat " + std::to_string(column) + " " + format);
  }
  void SetConstantFormat(std::int32_t constant, const std::string& format) override {
    calls.push_back("SetConstantFormat " + std::to_string(constant) + " " + format);
  }
  void SetColumnAlignment(std::int32_t column, std::int32_t alignment, std::int32_t width) override {
    calls.push_back("SetColumnAlignment " + std::to_string(column) + " " + std::to_string(alignment) + " " +
                    std::to_string(width));
  }
  std::int32_t GetColumnWidth(std::int32_t column) const override {
    const auto found = widths.find(column);
    return found == widths.end() ? 0 : found->second;
  }
  std::vector<std::string> calls;
  std::map<std::int32_t, std::int32_t> widths;
};

// The main window's side: completed dialogues go to a last-dialogues list.
class LastDialoguesRecorder final : public DialogueEvents {
 public:
  void DialogueCompleted(ui::Form& dialogue) override;
  std::vector<std::string> Captions() const;
  LastDialoguesList<ui::Form> list;
};

// The program's side, over the bench's folder: the program and utility folders are
// <folder>/program/ and <folder>/utility/ (empty; `InstallConverter` puts the real converter into
// the program folder), the working folder <folder>/work/, the settings folder
// <folder>/settings/. Paths go to the server as they are, relative to the working folder when
// they lie there; with `serverPaths` set, in the program's own path forms over that object
// (its working folder, aliases for names a command cannot carry).
class BenchProgram final : public ProgramContext {
 public:
  BenchProgram(ui::Prompts& prompts, std::filesystem::path folder);

  std::string ProgramFolder() const override { return programFolder; }
  std::string UtilityFolder() const override { return utilityFolder; }
  std::string WorkingFolder() const override;
  std::string SettingsFolder() const override { return settingsFolder; }
  bool WarningsOn() const override { return warningsOn; }
  std::array<float, 3> StandardMissingValues() const override { return standardMissingValues; }
  std::string ServerPathName(const std::string& path) const override;
  std::string LongPathName(const std::string& path) const override;
  // A new folder in <folder>/private/ each time.
  std::string NewPrivateFolder() const override;
  FileChoosers& Choosers() override { return choosers; }
  DataExchange& Exchange() override { return exchange; }
  config::Configuration& Settings() override { return settings; }
  void SettingsApplied() override { ++settingsApplied; }
  std::string SaveSettings() override;
  std::string ServerFolderName(const std::string& folder) const override {
    return serverPaths ? serverPaths->ShortPathName(folder, "", true) : folder;
  }
  std::string ServerSettingsFile() const override { return serverSettingsFile; }
  void EditSizes(worksheet::SizeExchange& request) override;
  // Answers from `dayNumberAnswers`, the first first ("" when none is left: a Cancel).
  std::string PickDayNumber() override;
  int StartMonth() const override { return startMonth; }
  int RandomSeed() override { return randomSeed; }
  config::GraphTableSettings GraphTableSettings() const override {
    return heldGraphTableSettings ? heldGraphTableSettings() : graphTableSettings;
  }
  AnovaError LastAnovaError() const override { return heldAnovaError ? heldAnovaError() : anovaError; }
  // From `settings`, as the program reads its configuration.
  GraphDefaults CurrentGraphDefaults() const override { return GraphDefaultsOf(settings); }
  // Records the opening; `showDialogue` shows it, else nothing shows (false).
  bool ShowDialogueFor(std::string_view dialogue, const std::string& input) override;
  ui::richtext::RichDocument OutputSelection() const override { return outputSelection; }
  ui::Clipboard& Clipboard() override { return clipboard; }
  void ClipboardFilled() override { ++clipboardFilled; }

  // Links the converter built with the tests (SHEETMILL_PATH) into the program folder.
  void InstallConverter(const std::string& builtConverter);

  std::string programFolder, utilityFolder, workingFolder, settingsFolder, privateFolder;
  bool warningsOn = true;
  std::array<float, 3> standardMissingValues{-9999.0f, -9999.0f, -9999.0f};
  FileChoosers choosers;
  DataExchange exchange;
  sys::ServerPaths* serverPaths = nullptr;

  // The Options dialogue's side: the configuration, how often its window settings were applied,
  // where SaveSettings writes ("": nowhere) and what it reported, the server's settings copy,
  // and the sizes dialogue: each request is recorded and answered by `sizesAnswer` (none: Cancel).
  config::Configuration settings = config::DefaultConfiguration();
  int settingsApplied = 0;
  std::string settingsSaveFolder;
  std::string serverSettingsFile;
  std::vector<worksheet::SizeExchange> sizesRequests;
  std::function<void(worksheet::SizeExchange&)> sizesAnswer;
  // The calendar picker's answers, in turn; how often it was shown.
  std::deque<std::string> dayNumberAnswers;
  int dayNumberPicks = 0;
  int startMonth = 1;
  int randomSeed = 4711;  // every seed drawn
  // The graph and table settings; where a server link holds them, `heldGraphTableSettings` reads them there.
  config::GraphTableSettings graphTableSettings = config::kDefaultGraphTableSettings;
  std::function<config::GraphTableSettings()> heldGraphTableSettings;
  // The last analysis of variance's error; where a server link holds it, `heldAnovaError` reads it there.
  AnovaError anovaError;
  std::function<AnovaError()> heldAnovaError;
  // The dialogues other dialogues' buttons opened, "dlg_PlotLineSymbol S1 S2" (name and input),
  // and who shows them: a test's own maker of the dialogue, which it then drives (none: nothing
  // shows, and the opener goes on as after a dialogue that cannot show).
  std::vector<std::string> openings;
  std::function<bool(std::string_view dialogue, const std::string& input)> showDialogue;
  ui::richtext::RichDocument outputSelection;
  ui::MemoryClipboard clipboard;
  int clipboardFilled = 0;  // how often a dialogue said it filled the clipboard
};

class DialogueBench {
 public:
  DialogueBench();
  DialogueBench(const DialogueBench&) = delete;
  DialogueBench& operator=(const DialogueBench&) = delete;

  // The bench's services with an area's service: for the table dialogues (a table window, the
  // maker of table windows) and the macro dialogues. Each call gives a new copy that lives as
  // long as the bench.
  DialogueServices& With(tables::TableHost& table);
  DialogueServices& With(tables::TableWindowMaker& windows);
  DialogueServices& With(text::MacroHost& macros);

  // Writes the worksheet as a real file in the bench's private folder, reads it into the
  // worksheet window model and makes it current.
  std::string OpenWorksheet(const worksheet::Worksheet& ws, const std::string& name = "sample.wor");
  std::filesystem::path Folder() const { return folder_.Path(); }

  ModelWorksheet worksheet;
  RecordingWorksheetWindow worksheetWindow;
  RecordingCommandSink commands;
  RecordingOutputWindow output;
  ui::test::ScriptedPrompts prompts;
  sys::Desktop desktop{[](const QUrl&) { return true; }};
  ui::Help help{desktop};
  LastDialoguesRecorder events;

 private:
  testkit::TemporaryFolder folder_{"dialogue-bench"};

 public:
  BenchProgram program{prompts, folder_.Path()};
  DialogueServices services;

 private:
  std::deque<DialogueServices> withArea_;
};

// The driver of forms by control name, under the dialogues' name.
using DialogueDriver = ui::test::FormDriver;

// Types `typed` into the box and presses OK: the message box says `message`, the dialogue stays
// open with the box holding the text, and nothing is sent.
void ExpectOkRefuses(DialogueBench& bench, DialogueDriver& d, std::string_view box, std::string_view typed,
                     std::string_view message);

}  // namespace tolvar::dialogues::testing
