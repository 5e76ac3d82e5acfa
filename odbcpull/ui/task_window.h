#pragma once
// ODBCPULL's task window: a menu bar and nothing else. Its Query menu runs a retrieval
// (Database..., F2) or reruns a retrieval file (Rerun Saved..., F3) and saves the rows as a
// worksheet; its Help menu opens the program's help file (Contents..., F1; Find..., Shift+F1)
// and the About box; Exit (on the bar, and in the Query menu with Alt+F4) ends the program
// without a question. Ctrl+F1 and Alt+F1 open the help of the windows' kit (`ChooseHelpFile`).
// The retrieval's windows and boxes open from here (`WindowedRetrievalUi`).

#include "converter/core/dataset.h"
#include "odbcpull/core/command_line.h"
#include "odbcpull/core/retrieval.h"
#include "odbcpull/core/retrieval_ui.h"
#include "odbcpull/ui/odbc_windows.h"
#include "platform/ui/help.h"
#include "platform/ui/mdi.h"
#include "platform/ui/prompts.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tolvar::ui {
class TableForm;
}

namespace tolvar::odbcpull {

// The program's help file: named like the program with ".HLP", in the folder "Help" beside the
// program's folder (the help folder of the programs installed with it).
std::string ProgramHelpFile(std::string_view programPath);

// A retrieval's questions answered by the program's windows and the prompt service.
class WindowedRetrievalUi : public RetrievalUi {
 public:
  WindowedRetrievalUi(ui::Prompts& prompts, ui::Help& help) : prompts_(prompts), help_(help) {}
  void Error(const std::string& text) override;
  void Note(const std::string& text) override;
  void ShowDiagnostics(const std::vector<Diagnostic>& records, bool warning) override;
  bool Ask(const std::string& question, const std::string& first, const std::string& second) override;
  std::optional<std::string> ChooseConnection() override;
  std::optional<std::string> AskPassword(const std::string& dataSource) override;
  void SelectData(QueryContext& context) override;
  void EditSql(QueryContext& context) override;
  std::optional<std::string> ChooseRetrievalFile(const std::string& folder, const std::string& name) override;

  // Shows each window of a retrieval and returns when it has closed: the window's ShowModal
  // when empty; tests work the windows here.
  std::function<void(ui::TableForm& window)> showModal;

 private:
  void Show(ui::TableForm& window);
  ui::Prompts& prompts_;
  ui::Help& help_;
};

class frmOdbcTask final : public ui::MdiFrame {
 public:
  // The help service's application help file is the program's help file; a help call that finds
  // nothing installed is told through the prompt service.
  frmOdbcTask(ui::Prompts& prompts, ui::Help& help, CommandLine commandLine);
  ~frmOdbcTask() override;

  // Runs what the command line asks once the window shows: the retrieval file, else Database....
  void Start();
  void Database();
  void RerunSaved();
  // The kit's help file: "todbc" in the help folder, else one the user finds and the help
  // service can open, asked again after each refusal; false when the user gave up (asked
  // again at the next request). Once found it stays open for the run.
  bool ChooseHelpFile();
  dlgOdbcAbout& AboutBox() { return about_; }

 protected:
  void CreateControls() override;
  void Form_Unload(bool& cancel) override;

 private:
  void SaveRetrieved(std::unique_ptr<converter::DataSet> dataSet, const std::optional<std::filesystem::path>& from,
                     bool noteFirst);
  std::unique_ptr<converter::DataSet> Retrieve(const std::optional<std::filesystem::path>& file);

  ui::Prompts& prompts_;
  ui::Help& help_;
  CommandLine commandLine_;
  WindowedRetrievalUi retrievalUi_;
  converter::ConverterSettings settings_;
  Retrieval retrieval_;
  std::unique_ptr<converter::DataSet> current_;
  void ShowKitHelp(bool index);

  std::string fixedWorksheet_;
  long worksheetCounter_ = 1;
  std::string kitHelpFile_;  // "" until found
  dlgOdbcAbout about_;
};

}  // namespace tolvar::odbcpull
