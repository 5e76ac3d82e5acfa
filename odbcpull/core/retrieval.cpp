// One retrieval, and the batch rerun of a retrieval file.
#include "odbcpull/core/retrieval.h"

#include "converter/core/text_format.h"
#include "odbcpull/core/fetch.h"
#include "odbcpull/core/odbc_session.h"
#include "odbcpull/core/retrieval_file.h"
#include "odbcpull/core/sql_text.h"
#include "odbcpull/core/worksheet_output.h"

namespace tolvar::odbcpull {
namespace {

// Carries one ODBC retrieval from connection to fetched data set, and reruns a stored one with a
// stream in place of windows. Run makes the checks that need no connection, connects with a
// bounded number of password prompts, and hands the open session to RunConnected, which lists the
// tables, obtains the statement and repeats fetch and edit until data arrive or the user gives up.
// OfferToSave then stores what ran. Questions and errors go through RetrievalUi, so RunBatch
// follows the same path with a BatchUi that declines choices, passwords and edits. A null data set
// stands for both failure and cancel.
constexpr int kPasswordAttempts = 3;

// NeedsPassword has no case of its own: when the prompts are used up, or the password cannot be
// put into the string, it ends in the default text.
std::string ConnectFailureMessage(ConnectOutcome outcome, const OdbcSession& session) {
  switch (outcome) {
    case ConnectOutcome::NoConnectionHandle: return "Error: Could not allocate ODBC Database Connection handle";
    case ConnectOutcome::NoStatementHandle: return "Error: Could not allocate ODBC Statement handle";
    case ConnectOutcome::NoDatabaseFile:
      return "Error: The database file " + session.MissingDatabase() + " does not exist.";
    default: return "Error: Could not Open Database Driver Connection correctly";
  }
}

}  // namespace

// Only the last extension changes: "sales.v2.tdb" gives "sales.v2.WOR", and "sales" gives
// "sales.WOR". The folder part stays.
std::filesystem::path WorksheetNameFor(const std::filesystem::path& retrievalFile) {
  std::filesystem::path name = retrievalFile;
  if (name.has_extension()) name.replace_extension(".WOR");
  else name += ".WOR";
  return name;
}

std::unique_ptr<converter::DataSet> Retrieval::Run(const std::optional<std::filesystem::path>& retrievalFile) {
  if (!DriverManagerInstalled(loadLibrary_)) {
    ui_.Error(std::string(kNoDriverManagerMessage));
    return nullptr;
  }
  OdbcSession session;
  if (!session.HasEnvironment()) {
    ui_.Error("Error: Could not allocate ODBC environment");
    return nullptr;
  }
  std::string connection, statement;
  if (retrievalFile) {
    std::string error;
    const auto file = ReadRetrievalFile(*retrievalFile, error);
    if (!file) {
      ui_.Error(error);
      return nullptr;
    }
    // Both checks of the file's content come before Connect, so a refused connection string or
    // statement never reaches a driver.
    const std::string problem = ConnectionProblem(file->connection, RegisteredDataSources(), RegisteredDrivers());
    if (!problem.empty()) {
      ui_.Error(converter::Sprintf("Error: The ODBC retrieval file %s is not run: %s.",
                                   PathInMessage(*retrievalFile).c_str(), problem.c_str()));
      return nullptr;
    }
    // RunConnected makes this check again before each fetch, because the statement can be edited
    // there.
    const std::string queryProblem = SingleQueryProblem(file->statement);
    if (!queryProblem.empty()) {
      ui_.Error(converter::Sprintf("Error: The ODBC retrieval file %s is not run: only a single SELECT statement "
                                   "may run, and %s.",
                                   PathInMessage(*retrievalFile).c_str(), queryProblem.c_str()));
      return nullptr;
    }
    connection = file->connection;
    statement = file->statement;
  } else {
    const auto chosen = ui_.ChooseConnection();
    if (!chosen) return nullptr;
    connection = *chosen;
  }

  // With a limit of 3, attempts 0, 1 and 2 may each ask for a password and connect again; a fourth
  // refusal, at attempt 3, falls through to the error below. Any outcome other than NeedsPassword
  // ends the loop at once.
  for (int attempt = 0;; ++attempt) {
    const ConnectOutcome outcome = session.Connect(connection);
    if (outcome == ConnectOutcome::Connected) break;
    const auto diagnostics = session.TakeDiagnostics();
    if (outcome == ConnectOutcome::NeedsPassword && attempt < kPasswordAttempts) {
      // The first refusal only shows that a password is needed, so its diagnostics are held back;
      // later ones tell the user why the typed password failed.
      if (attempt > 0) ui_.ShowDiagnostics(diagnostics, false);
      const auto password = ui_.AskPassword(DataSourceLabel(connection));
      if (!password) return nullptr;
      // Each new password replaces the previous one in the string. When the string cannot be
      // parsed there is nothing to retry with, and control drops to the failure report.
      if (const auto withPassword = WithPassword(connection, *password)) {
        connection = *withPassword;
        continue;
      }
    }
    ui_.ShowDiagnostics(diagnostics, false);
    ui_.Error(ConnectFailureMessage(outcome, session));
    return nullptr;
  }
  const auto diagnostics = session.TakeDiagnostics();
  if (!diagnostics.empty()) ui_.ShowDiagnostics(diagnostics, true);
  // RunConnected has many early returns; keeping Close here lets each of them pass through it.
  auto result = RunConnected(session, statement, retrievalFile.has_value(), retrievalFile);
  session.Close();
  return result;
}

std::unique_ptr<converter::DataSet> Retrieval::RunConnected(OdbcSession& session, std::string statement, bool fromFile,
                                                            const std::optional<std::filesystem::path>& retrievalFile) {
  QueryContext context;
  context.naming = session.ReadNamingRules();
  if (!session.ListTables(context.naming, context.tables)) {
    ui_.ShowDiagnostics(session.TakeDiagnostics(), false);
    ui_.Error("Error: Could NOT get table names!");
    return nullptr;
  }
  if (context.tables.empty()) {
    ui_.Error("Error: Selected ODBC contains no valid tables!");
    return nullptr;
  }
  // The callback holds references to this call's context and session, so it must not be used after
  // RunConnected returns. It is set before SelectData, which receives the context. Diagnostics of
  // a successful listing are shown as warnings, those of a failed one as errors.
  context.listColumns = [&](TableRecord& table) {
    const bool ok = session.ListColumns(context.naming, table);
    const auto diagnostics = session.TakeDiagnostics();
    if (!diagnostics.empty()) ui_.ShowDiagnostics(diagnostics, ok);
    return ok;
  };

  if (!fromFile) {
    ui_.SelectData(context);
    TableRecord* table = context.CurrentTable();
    if (table == nullptr) return nullptr;
    const Composition composed = ComposeSelect(*table, context.naming);
    if (composed.error) {
      ui_.Error(converter::Sprintf("Error: The name %s cannot be written in a statement of this data source.",
                                   composed.error->name.c_str()));
      return nullptr;
    }
    context.sql = composed.sql;
    if (context.editSql) {
      ui_.EditSql(context);
      // EditSql reports a cancel as a negative currentTable, and a cancel ends the retrieval
      // without a message.
      if (context.currentTable < 0) return nullptr;
    }
  } else {
    context.sql = statement;
  }

  std::unique_ptr<converter::DataSet> dataSet;
  // Each pass trims, checks and runs the current text. A refused statement leaves dataSet null
  // just as a failed fetch does, so both lead to the same offer to edit; an empty statement ends
  // the retrieval without that offer.
  for (;;) {
    TrimStatementEnd(context.sql);
    if (context.sql.empty()) {
      ui_.Error("Error: Empty ODBC SQL statement");
      return nullptr;
    }
    const std::string problem = SingleQueryProblem(context.sql);
    if (!problem.empty())
      ui_.Error("Error: Only a single SELECT statement can be run, and " + problem + ".");
    else
      dataSet = FetchOdbcData(session, context.sql, ui_, settings_);
    if (dataSet) break;
    if (!ui_.Ask("Do you want to edit the SQL statement to correct this error?", "No", "Yes")) break;
    // EditSql uses currentTable to signal a cancel, so the selection is remembered and put back
    // after an accepted edit.
    const int table = context.currentTable;
    ui_.EditSql(context);
    if (context.currentTable < 0) break;
    context.currentTable = table;
  }
  if (!dataSet) {
    ui_.Error("Error reading ODBC Data!");
    return nullptr;
  }
  // Saves the string the session completed and the statement as last edited, not the ones the run
  // began with. A failed save is reported but the fetched data are still returned.
  if (context.saveRetrieval) OfferToSave(session.CompletedConnectionString(), context.sql, retrievalFile);
  return dataSet;
}

void Retrieval::OfferToSave(const std::string& connection, const std::string& statement,
                            const std::optional<std::filesystem::path>& retrievalFile) {
  std::string folder = saveFolder_, name = saveName_.empty() ? "*.tdb" : saveName_;
  // A rerun proposes its own file rather than the last saved one: "/data/sales.txt" gives folder
  // "/data" and name "sales.tdb".
  if (retrievalFile) {
    folder = retrievalFile->parent_path().string();
    name = retrievalFile->stem().string() + ".tdb";
  }
  // Also covers a retrieval file given without a folder, whose parent path is empty.
  if (folder.empty()) {
    std::error_code ec;
    folder = std::filesystem::current_path(ec).string();
  }
  const auto chosen = ui_.ChooseRetrievalFile(folder, name);
  if (!chosen) return;
  const std::filesystem::path path(*chosen);
  // Remembered before writing, so the next offer starts from this choice even when the write
  // fails.
  saveFolder_ = path.parent_path().string();
  saveName_ = path.filename().string();
  std::string error;
  if (!WriteRetrievalFile(path, connection, statement, error)) ui_.Error(error);
}

namespace {

// Keeps only a reference to the stream, which must outlive the object.
class BatchUi final : public RetrievalUi {
 public:
  explicit BatchUi(std::ostream& out) : out_(out) {}
  void Error(const std::string& text) override { out_ << text << "\n"; }
  void Note(const std::string& text) override { out_ << text << "\n"; }
  void ShowDiagnostics(const std::vector<Diagnostic>& records, bool warning) override {
    for (const Diagnostic& d : records)
      out_ << (warning ? "ODBC warning " : "ODBC error ") << d.state << " (" << d.nativeError << "): " << d.message
           << "\n";
  }
  // True stands for the second button. The offer to edit a failed statement has "Yes" there, so it
  // is declined and a batch run stops after one fetch.
  bool Ask(const std::string& question, const std::string&, const std::string& second) override {
    // The worksheet named on the command line may be replaced; nothing else is agreed to.
    return second == "Overwrite" && question.rfind("Warning: Overwriting", 0) == 0;
  }
  std::optional<std::string> ChooseConnection() override { return std::nullopt; }
  // Run ends silently when no password comes back, so the reason has to be written here.
  std::optional<std::string> AskPassword(const std::string& dataSource) override {
    out_ << "Error: The data source " << dataSource
         << " asks for a password, which a retrieval file does not hold; rerun it from the program's window.\n";
    return std::nullopt;
  }
  void SelectData(QueryContext& context) override { context.currentTable = -1; }
  void EditSql(QueryContext& context) override { context.currentTable = -1; }
  std::optional<std::string> ChooseRetrievalFile(const std::string&, const std::string&) override { return std::nullopt; }

 private:
  std::ostream& out_;
};

}  // namespace

// Retrieval holds references to ui and settings, so both are declared before it and destroyed
// after it. A failed retrieval returns before the worksheet is touched.
int RunBatch(const std::filesystem::path& retrievalFile, const std::filesystem::path& worksheet, std::ostream& messages) {
  BatchUi ui(messages);
  converter::ConverterSettings settings;
  Retrieval retrieval(ui, settings);
  auto dataSet = retrieval.Run(retrievalFile);
  if (!dataSet) return 1;
  if (!WriteOdbcWorksheet(*dataSet, worksheet, ui)) return 1;
  messages << converter::Sprintf("Retrieved %li columns by %li rows of data from ODBC Query\n",
                                 static_cast<long>(dataSet->ColumnCount()), static_cast<long>(dataSet->rowCount));
  return 0;
}

}  // namespace tolvar::odbcpull
