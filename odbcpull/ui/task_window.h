#pragma once
// ODBCPULL's task window: a menu bar and nothing else. Its Query menu runs a retrieval
// (Database..., F2) or reruns a retrieval file (Rerun Saved..., F3) and saves the rows as a
// worksheet; the retrieval's windows and boxes open from here (`WindowedRetrievalUi`).

#include "converter/core/dataset.h"
#include "odbcpull/core/command_line.h"
#include "odbcpull/core/retrieval.h"
#include "odbcpull/core/retrieval_ui.h"
#include "platform/ui/mdi.h"
#include "platform/ui/prompts.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tolvar::odbcpull {

// A retrieval's questions answered by the program's windows and the prompt service.
class WindowedRetrievalUi : public RetrievalUi {
 public:
  explicit WindowedRetrievalUi(ui::Prompts& prompts) : prompts_(prompts) {}
  void Error(const std::string& text) override;
  void Note(const std::string& text) override;
  void ShowDiagnostics(const std::vector<Diagnostic>& records, bool warning) override;
  bool Ask(const std::string& question, const std::string& first, const std::string& second) override;
  std::optional<std::string> ChooseConnection() override;
  std::optional<std::string> AskPassword(const std::string& dataSource) override;
  void SelectData(QueryContext& context) override;
  void EditSql(QueryContext& context) override;
  std::optional<std::string> ChooseRetrievalFile(const std::string& folder, const std::string& name) override;

 private:
  ui::Prompts& prompts_;
};

class frmOdbcTask final : public ui::MdiFrame {
 public:
  frmOdbcTask(ui::Prompts& prompts, CommandLine commandLine);
  ~frmOdbcTask() override;

  // Runs what the command line asks once the window shows: the retrieval file, else Database....
  void Start();
  void Database();
  void RerunSaved();

 protected:
  void CreateControls() override;

 private:
  void SaveRetrieved(std::unique_ptr<converter::DataSet> dataSet, const std::optional<std::filesystem::path>& from,
                     bool noteFirst);
  std::unique_ptr<converter::DataSet> Retrieve(const std::optional<std::filesystem::path>& file);

  ui::Prompts& prompts_;
  CommandLine commandLine_;
  WindowedRetrievalUi retrievalUi_;
  converter::ConverterSettings settings_;
  Retrieval retrieval_;
  std::unique_ptr<converter::DataSet> current_;
  std::string fixedWorksheet_;
  long worksheetCounter_ = 1;
};

}  // namespace tolvar::odbcpull
