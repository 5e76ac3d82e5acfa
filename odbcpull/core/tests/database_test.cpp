// Whole retrievals against real databases: SQLite through its ODBC driver always, and a
// PostgreSQL server of the test's own when PostgreSQL is installed. The worksheets written
// are read back with the converter's worksheet reader and compared with what the
// databases' own shells (sqlite3, psql) print for the same rows.
#include "odbcpull/core/driver_manager.h"
#include "odbcpull/core/fetch.h"
#include "odbcpull/core/odbc_session.h"
#include "odbcpull/core/retrieval.h"
#include "odbcpull/core/retrieval_file.h"
#include "odbcpull/core/sql_text.h"
#include "odbcpull/core/testing/odbc_test_databases.h"
#include "odbcpull/core/tests/worksheet_read_back.h"
#include "odbcpull/core/worksheet_output.h"
#include "testing/file_owner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <deque>
#include <functional>
#include <sstream>

namespace tolvar::odbcpull {
namespace {

namespace fs = std::filesystem;
using testing::PostgresServer;
using testing::SqliteDatabase;

// Answers a retrieval's questions from the test; records every message.
class ScriptedUi final : public RetrievalUi {
 public:
  // Errors, notes and diagnostics share one list in order of arrival, so comparing the whole list
  // also shows that nothing else was said.
  void Error(const std::string& text) override { messages.push_back(text); }
  void Note(const std::string& text) override { messages.push_back(text); }
  void ShowDiagnostics(const std::vector<Diagnostic>& records, bool) override {
    for (const auto& d : records) messages.push_back("ODBC " + d.state + ": " + d.message);
  }
  // The question is recorded before the answers are looked at, so a refused one is counted too.
  // Answers are used up from the front, one for each question, and when none is left the reply is
  // no. A test that sets no answers therefore follows the refusing path.
  bool Ask(const std::string& question, const std::string&, const std::string&) override {
    asked.push_back(question);
    if (answers.empty()) return false;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
  // Left unset, this gives an empty optional, as when no connection is chosen.
  std::optional<std::string> ChooseConnection() override { return connection; }
  // The source's label is recorded even when the test holds no password, so a test can check who
  // was asked for and how often.
  std::optional<std::string> AskPassword(const std::string& source) override {
    passwordAskedFor.push_back(source);
    return password;
  }
  // Without a script for this step, -1 leaves no table chosen.
  void SelectData(QueryContext& context) override {
    if (select) select(context);
    else context.currentTable = -1;
  }
  void EditSql(QueryContext& context) override {
    if (edit) edit(context);
    else context.currentTable = -1;
  }
  std::optional<std::string> ChooseRetrievalFile(const std::string&, const std::string&) override { return saveAs; }

  std::optional<std::string> connection, password, saveAs;
  // Each callback changes the context in place, which is how the choice of table, the save flag
  // and the edited statement get back to the retrieval.
  std::function<void(QueryContext&)> select, edit;
  std::deque<bool> answers;
  std::vector<std::string> messages, asked, passwordAskedFor;
};

// The columns every database's test table holds, in this order.
constexpr const char* kColumns[] = {"id", "amount", "label", "day", "stamp", "note"};

// Reads the shells' CSV in one pass, with quoted telling whether the current character is inside
// quotes. There, commas and line ends belong to the field. No heading line is skipped, so the
// first line counts as data: 1,,x gives the fields "1", "" and "x".
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false, any = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // A doubled quote inside quotes stands for one quote, and the extra step over the second
      // keeps it from closing the field. The length is checked first, since the text may end on a
      // quote.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') field += '"', ++i;
      else if (c == '"') quoted = false;
      else field += c;
      continue;
    }
    if (c == '"') quoted = any = true;
    else if (c == ',') row.push_back(field), field.clear();
    else if (c == '\r') continue;
    else if (c == '\n') {
      // A line end closes the field and the row together, so an empty last field is still counted.
      row.push_back(field);
      rows.push_back(row);
      row.clear();
      field.clear();
    } else field += c, any = true;
  }
  // Keeps a last row that has no line end. After a closing line end both the field and the row are
  // empty, so no extra row appears.
  if (!field.empty() || !row.empty()) row.push_back(field), rows.push_back(row);
  return rows;
}

// A cell counts as missing either at or below the data set's own limit or by the converter's test,
// so callers need not know which mark was written.
bool IsMissing(const converter::DataSet& set, double v) { return v <= set.missingValue || converter::IsConverterMissing(v); }

// Compares the worksheet's columns with the shell's CSV: numbers within the worksheet's
// precision, texts as the factor's labels of 8 characters, empty fields as missing.
void ExpectWorksheetEquals(const converter::DataSet& set, const std::vector<std::vector<std::string>>& expected,
                           const std::vector<bool>& textColumns) {
  // The sizes are settled before the loops index by them. A failed ASSERT leaves only this helper,
  // and the calling test goes on.
  ASSERT_EQ(set.rowCount, static_cast<std::int32_t>(expected.size()));
  ASSERT_EQ(set.ColumnCount(), static_cast<std::int32_t>(textColumns.size()));
  for (std::size_t c = 0; c < textColumns.size(); ++c) {
    // Data columns start at index 1, so the shell's column c is held against columns[c + 1].
    const converter::DataColumn& column = *set.columns[c + 1];
    for (std::size_t r = 0; r < expected.size(); ++r) {
      const std::string& want = expected[r][c];
      const double v = column.numbers.at(r);
      SCOPED_TRACE(column.name + " row " + std::to_string(r + 1) + " expected '" + want + "'");
      // The shell prints an empty field for NULL, so missing is looked for before the value is
      // read as a number, which std::stod could not do with an empty text.
      if (want.empty()) {
        EXPECT_TRUE(IsMissing(set, v)) << v;
        continue;
      }
      // A factor's cell holds a level number counted from 1: the value 2 means labels[1]. The
      // check for at least 1 comes before the cast, because a missing mark or zero would turn into
      // a huge index.
      if (textColumns[c]) {
        ASSERT_EQ(column.kind, converter::ColumnKind::Factor);
        ASSERT_GE(v, 1);
        // The worksheet keeps a factor label whole up to its 40 characters.
        EXPECT_EQ(column.labels.at(static_cast<std::size_t>(v) - 1), std::string(converter::Utf8Prefix(want, 40)));
      } else {
        // The tolerance grows with the value: 123456789.125 may differ by about 0.12, while
        // numbers no larger than 1 in size get the fixed 1e-9.
        const double w = std::stod(want);
        EXPECT_NEAR(v, w, std::max(1e-9, std::fabs(w) * 1e-9));
      }
    }
  }
}

// Binary mode keeps each byte, which the comparisons of whole worksheets need. A file that cannot
// be opened reads as an empty string.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Does what a user does in the selection step: picks the table by name, has its columns read, and
// says whether to save the retrieval. The columns are read through the context, so this works only
// while the retrieval is connected.
void SelectTable(QueryContext& context, const std::string& name, bool save) {
  for (std::size_t i = 0; i < context.tables.size(); ++i)
    if (context.tables[i].name == name) context.currentTable = static_cast<int>(i);
  ASSERT_TRUE(context.EnsureColumns(*context.CurrentTable()));
  context.saveRetrieval = save;
}

// The sizes sit just past the limits the tests check: 1e38 is beyond the 1e35 that numbers are
// clipped to, 100 letters are more than the 80 a text keeps, and 224 distinct texts are one more
// than the 223 labels a factor may have. The raw string is broken once, to put in the run of w.
const std::string kSqliteScript = R"(
CREATE TABLE measures (id INTEGER, amount REAL, label TEXT, day DATE, stamp TIMESTAMP, note TEXT);
INSERT INTO measures VALUES (1, 2.5, 'Ångström', '2001-03-01', '2001-03-01 12:30:00', NULL);
INSERT INTO measures VALUES (2, -0.001, 'naïve café', '1999-12-31', '1999-12-31 23:59:59', 'x');
INSERT INTO measures VALUES (3, NULL, NULL, NULL, NULL, 'y');
INSERT INTO measures VALUES (4, 123456789.125, 'plain', '2020-02-29', '2020-02-29 00:00:00', 'z');
CREATE TABLE "odd names" ("my col" INTEGER, "say ""hi""" INTEGER, "select" INTEGER, "Mixed" INTEGER, "it's" INTEGER);
INSERT INTO "odd names" VALUES (1, 2, 3, 4, 5);
INSERT INTO "odd names" VALUES (6, 7, 8, 9, 10);
CREATE TABLE edges (n REAL, t TEXT, blank TEXT);
INSERT INTO edges VALUES (1e38, 'long', '');
INSERT INTO edges VALUES (-1e38, ')" + std::string(100, 'w') + R"(', '');
CREATE TABLE big (id INTEGER);
WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 1000) INSERT INTO big SELECT i FROM k;
CREATE TABLE many (a TEXT, b TEXT);
WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 224) INSERT INTO many SELECT 'a' || i, 'b' || i FROM k;
)";

// Day numbers printed by the shell itself.
const char* const kSqliteExpected =
    "SELECT id, amount, label, julianday(day) - julianday('1899-12-30'), julianday(stamp) - julianday('1899-12-30'), note "
    "FROM measures ORDER BY id";

// Each test gets a database file, a data source and a folder of its own, so none sees what another
// wrote. The registry of drivers and sources is shared between them.
class SqliteRetrieval : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::SharedRegistry();
    // A skip in SetUp also keeps the test's body from running, so the tests may take the driver
    // and the database as present.
    if (!testing::SharedRegistry().HasSqlite())
      GTEST_SKIP() << "the SQLite ODBC driver (libsqliteodbc) is not installed";
    database_ = std::make_unique<SqliteDatabase>(kSqliteScript);
    if (!database_->Made()) GTEST_SKIP() << "the sqlite3 shell is not installed";
    // The counter is static because the registry outlives each test: the sources become
    // odbcpull_sqlite_1, odbcpull_sqlite_2 and so on, and none is registered twice.
    source_ = "odbcpull_sqlite_" + std::to_string(++serial_);
    testing::SharedRegistry().AddDataSource(source_, testing::kSqliteDriver,
                                            {"Database=" + database_->File().string()});
  }
  // Asks the shell, not the connection under test, so the count does not depend on the code being
  // tested. The shell's line end is part of the result, as in "4\n".
  std::string RowCount(const std::string& table) const { return database_->Csv("SELECT count(*) FROM " + table); }
  // The rows of a statement over a connection of its own to the test's data source.
  std::unique_ptr<converter::DataSet> Fetch(const std::string& sql, ScriptedUi& ui) const {
    OdbcSession session;
    // EXPECT is used since ASSERT needs a function that returns nothing. The session ends with
    // this function, while the data set is handed to the caller.
    EXPECT_EQ(session.Connect("DSN=" + source_), ConnectOutcome::Connected);
    converter::ConverterSettings settings;
    return FetchOdbcData(session, sql, ui, settings);
  }

  std::unique_ptr<SqliteDatabase> database_;
  std::string source_;
  testkit::TemporaryFolder folder_{"odbcpull-run"};
  static inline int serial_ = 0;
};

// The shell's output checks the first worksheet, and the second is then checked only against the
// first, so the file saved in between must carry everything the retrieval needs.
TEST_F(SqliteRetrieval, FetchedWorksheetHoldsWhatTheShellPrintsAndRerunsFromItsRetrievalFile) {
  ScriptedUi ui;
  ui.connection = "DSN=" + source_;
  ui.select = [](QueryContext& c) { SelectTable(c, "measures", true); };
  ui.saveAs = (folder_ / "measures.tdb").string();
  converter::ConverterSettings settings;
  Retrieval retrieval(ui, settings);
  // Without a path the retrieval asks the user interface for its connection and table; with one it
  // reads them from the retrieval file.
  auto dataSet = retrieval.Run(std::nullopt);
  ASSERT_TRUE(dataSet) << ::testing::PrintToString(ui.messages);
  ASSERT_TRUE(WriteOdbcWorksheet(*dataSet, folder_ / "first.wor", ui));
  auto readBack = testing::ReadBack(folder_ / "first.wor");
  ASSERT_TRUE(readBack);
  // The flags mark label and note as texts. Dates and times are compared as days since 1899-12-30,
  // with the time as a fraction: 2001-03-01 12:30 is 36951.5208.
  ExpectWorksheetEquals(*readBack, ParseCsv(database_->Csv(kSqliteExpected)), {false, false, true, false, false, true});
  EXPECT_EQ(readBack->columns[1]->name, "id");

  struct stat info {};
  ASSERT_EQ(::stat((folder_ / "measures.tdb").c_str(), &info), 0);
  // The mask leaves the permission bits alone. The saved file may be read and written by its owner
  // only.
  EXPECT_EQ(info.st_mode & 0777, 0600);
  std::ostringstream messages;
  EXPECT_EQ(RunBatch(folder_ / "measures.tdb", folder_ / "second.wor", messages), 0) << messages.str();
  // Equal to the byte, so a worksheet may hold nothing that changes from run to run.
  EXPECT_EQ(Slurp(folder_ / "first.wor"), Slurp(folder_ / "second.wor"));
}

// The driver gives back a connection by driver without its DRIVER (and with "DSN=;"): such
// a retrieval cannot connect again from a file, so its save is refused and the worksheet is
// still fetched. A data source's save keeps what reruns, without the password.
TEST_F(SqliteRetrieval, ARetrievalIsSavedOnlyWhenItsFileConnectsAgain) {
  struct Case {
    std::string connection;
    bool saved;
  };
  const Case cases[] = {
      {"DSN=" + source_ + ";PWD=secret", true},
      {std::string("DRIVER={") + testing::kSqliteDriver + "};Database=" + database_->File().string() + ";PWD=secret",
       false},
  };
  const fs::path file = folder_ / "saved.tdb";
  // This text is put in the file before each case, so a refused save can be told from one that
  // emptied or replaced the file.
  const std::string earlier = "ODBC Data\nDSN=" + source_ + ";\nSELECT id FROM measures\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.connection);
    testing::WriteText(file, earlier);
    ScriptedUi ui;
    ui.connection = c.connection;
    ui.select = [](QueryContext& context) { SelectTable(context, "big", true); };
    ui.saveAs = file.string();
    converter::ConverterSettings settings;
    Retrieval retrieval(ui, settings);
    const auto dataSet = retrieval.Run(std::nullopt);
    ASSERT_TRUE(dataSet) << ::testing::PrintToString(ui.messages);
    EXPECT_EQ(dataSet->rowCount, 1000);
    // Checked before the cases part, since the password must stay out whether or not the file was
    // written.
    EXPECT_EQ(Slurp(file).find("secret"), std::string::npos);
    // A refused save gives exactly one message and leaves the earlier file as it was; the 1000
    // rows above were fetched in spite of it.
    if (!c.saved) {
      EXPECT_EQ(ui.messages, std::vector<std::string>{"Error: In Write ODBC Retrieval File - the connection has nothing "
                                                      "that can be kept: it names no data source (DSN) or driver "
                                                      "(DRIVER), so file " + file.string() + " is not written"});
      EXPECT_EQ(Slurp(file), earlier);
      continue;
    }
    EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(ui.messages);
    // The proof that a save is good is running it: the batch connects from the file alone and
    // fetches the same number of rows.
    std::ostringstream messages;
    EXPECT_EQ(RunBatch(file, folder_ / "rerun.wor", messages), 0) << messages.str();
    const auto rerun = testing::ReadBack(folder_ / "rerun.wor");
    ASSERT_TRUE(rerun);
    EXPECT_EQ(rerun->rowCount, 1000);
  }
}

// The statements go straight to FetchOdbcData, without the check that a retrieval makes on its
// statement. What refuses them here is the open connection, with SQLite's own "not authorized".
TEST_F(SqliteRetrieval, AStatementPastTheCheckLoadsNoExtensionAndReachesNoFile) {
  testing::PlantedLibrary planted(folder_.Path(), ODBCPULL_PLANTED_LIBRARY);
  OdbcSession session;
  ASSERT_EQ(session.Connect("DSN=" + source_), ConnectOutcome::Connected);
  ScriptedUi ui;
  converter::ConverterSettings settings;
  const fs::path written = folder_ / "written";
  // The four reach outside the database in different ways: loading a library, writing a file from
  // a query, setting a tokenizer from raw bytes, and attaching a second database, which SQLite
  // would create if it were not there.
  for (const std::string& sql : {"SELECT load_extension('" + planted.Path() + "') AS a",
                                 "SELECT blob_export(x'41', '" + written.string() + "') AS a",
                                 std::string("SELECT fts3_tokenizer('simple', x'4141414141414141') AS a"),
                                 "ATTACH '" + written.string() + "' AS w"}) {
    EXPECT_FALSE(FetchOdbcData(session, sql, ui, settings)) << sql;
    EXPECT_NE(ui.messages.back().find("not authorized"), std::string::npos) << ::testing::PrintToString(ui.messages);
  }
  // Closed before looking, so that whatever happened up to the end of the session would show in
  // the two checks.
  session.Close();
  EXPECT_FALSE(planted.Loaded());
  EXPECT_FALSE(fs::exists(written));
}

// The string has stray blanks, an empty piece and braces, all of which the grammar accepts. That
// the label equals the bare source name shows the session connected with the parsed attributes.
TEST_F(SqliteRetrieval, TheSessionConnectsWithWhatTheGrammarReadsAndRefusesAnUnclosedBrace) {
  OdbcSession session;
  EXPECT_EQ(session.Connect(" DSN = " + source_ + " ;; UID={ann};"), ConnectOutcome::Connected);
  EXPECT_EQ(DataSourceLabel(session.CompletedConnectionString()), source_);
  session.Close();
  // The same session may connect again after Close. This string fails on its grammar, and the
  // parser's reason arrives as the last diagnostic.
  EXPECT_EQ(session.Connect("DSN=" + source_ + ";UID={ann"), ConnectOutcome::Failed);
  const auto diagnostics = session.TakeDiagnostics();
  ASSERT_FALSE(diagnostics.empty());
  EXPECT_EQ(diagnostics.back().message, "The connection string cannot be read: the brace after UID= is never closed.");
}

TEST_F(SqliteRetrieval, TheConnectionItselfRefusesChangesThatPassTheQueryCheck) {
  OdbcSession session;
  ASSERT_EQ(session.Connect("DSN=" + source_), ConnectOutcome::Connected);
  ScriptedUi ui;
  converter::ConverterSettings settings;
  // Passed directly, as a statement that the query check had let through would be. The connection
  // must refuse it, and the shell's count afterwards shows that the four rows are still there.
  EXPECT_FALSE(FetchOdbcData(session, "DELETE FROM measures", ui, settings));
  session.Close();
  EXPECT_EQ(RowCount("measures"), "4\n");
}

TEST_F(SqliteRetrieval, NamesWithBlanksQuotesAndReservedWordsAreQuoted) {
  OdbcSession session;
  ASSERT_EQ(session.Connect("DSN=" + source_), ConnectOutcome::Connected);
  QueryContext context;
  context.naming = session.ReadNamingRules();
  ASSERT_TRUE(session.ListTables(context.naming, context.tables));
  auto it = std::find_if(context.tables.begin(), context.tables.end(), [](auto& t) { return t.name == "odd names"; });
  ASSERT_NE(it, context.tables.end());
  ASSERT_TRUE(session.ListColumns(context.naming, *it));
  ASSERT_EQ(it->columns.size(), 5u);
  // Leaves out the first column, so the statement also shows that only selected columns are named.
  for (std::size_t i = 0; i < 5; ++i) it->columns[i].selected = i != 0;
  const Composition composed = ComposeSelect(*it, context.naming);
  ASSERT_FALSE(composed.error);
  // A quote within a name is doubled, a reserved word and an odd name are quoted, and Mixed stays
  // bare. The same table in PostgreSQL gets "Mixed" in quotes, because the naming rules come from
  // the connection.
  EXPECT_EQ(composed.sql, "SELECT \"say \"\"hi\"\"\",\"select\",Mixed,\"it's\" FROM \"odd names\"");
  ScriptedUi ui;
  converter::ConverterSettings settings;
  auto dataSet = FetchOdbcData(session, composed.sql, ui, settings);
  ASSERT_TRUE(dataSet) << ::testing::PrintToString(ui.messages);
  ASSERT_EQ(dataSet->ColumnCount(), 4);
  // With "my col" left out, the first fetched column is the table's second, holding 2 and 7, and
  // the fourth is its fifth, holding 5 and 10.
  EXPECT_EQ(dataSet->columns[1]->numbers, (std::vector<double>{2, 7}));
  EXPECT_EQ(dataSet->columns[4]->numbers, (std::vector<double>{5, 10}));
  // The worksheet's name for say "hi": the blank and the quote after it become one underscore, and
  // the closing quote becomes another.
  EXPECT_EQ(dataSet->columns[1]->name, "say_hi_");
}

TEST_F(SqliteRetrieval, LargeNumbersAreClippedBothWaysLongTextsCutAndEmptyTextsStayText) {
  ScriptedUi ui;
  auto dataSet = Fetch("SELECT n, t, blank FROM edges", ui);
  ASSERT_TRUE(dataSet);
  // Numbers beyond the limit are brought to it with their sign kept, not made missing.
  EXPECT_EQ(dataSet->columns[1]->numbers, (std::vector<double>{1e35, -1e35}));
  EXPECT_EQ(dataSet->columns[2]->texts[1], std::string(80, 'w'));
  // A column of nothing but empty texts must not be taken for numbers or for missing values.
  EXPECT_EQ(dataSet->columns[3]->kind, converter::ColumnKind::Text);
  // One message for each kind of change, not for each cell: two numbers were clipped, yet they are
  // reported once.
  ASSERT_EQ(ui.messages.size(), 2u) << ::testing::PrintToString(ui.messages);
  EXPECT_NE(ui.messages[0].find("1E+35"), std::string::npos);
  EXPECT_NE(ui.messages[1].find("80 characters"), std::string::npos);
}

TEST_F(SqliteRetrieval, TheWorksheetWriterAsksBeforeReplacingAFile) {
  OdbcSession session;
  ASSERT_EQ(session.Connect("DSN=" + source_), ConnectOutcome::Connected);
  ScriptedUi ui;
  converter::ConverterSettings settings;
  auto dataSet = FetchOdbcData(session, "SELECT id FROM big", ui, settings);
  ASSERT_TRUE(dataSet);
  testing::WriteText(folder_ / "old.wor", "keep me");
  // No answer is prepared, so the question is refused. The writer must then return false and leave
  // the old content alone.
  EXPECT_FALSE(WriteOdbcWorksheet(*dataSet, folder_ / "old.wor", ui));
  EXPECT_EQ(Slurp(folder_ / "old.wor"), "keep me");
  ASSERT_EQ(ui.asked.size(), 1u);
  // Looking backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the wording free.
  EXPECT_EQ(ui.asked[0].rfind("Warning: Overwriting ", 0), 0u);
  // The same call again with a yes shows that the refusal came from the answer and not from the
  // file.
  ui.answers = {true};
  EXPECT_TRUE(WriteOdbcWorksheet(*dataSet, folder_ / "old.wor", ui));
  auto readBack = testing::ReadBack(folder_ / "old.wor");
  ASSERT_TRUE(readBack);
  EXPECT_EQ(readBack->rowCount, 1000);
}

// What the worksheet writer says, as the program run from the command line says it: texts of
// more than 223 values become level numbers (the error once, a warning for each column), and
// more columns than a worksheet holds are refused and nothing is written.
TEST_F(SqliteRetrieval, TheCommandLineRunSaysTheWorksheetWritersMessages) {
  // Selects one column under 128 names, c1 to c128, one more than the 127 a worksheet holds.
  std::string wide = "SELECT id AS c1";
  for (int c = 2; c <= 128; ++c) wide += ", id AS c" + std::to_string(c);
  wide += " FROM big";
  struct Case {
    std::string statement;
    int status;
    std::string said;
  };
  const Case cases[] = {
      {"SELECT a, b FROM many", 0,
       "Error: Factors with more than 223 labels are not supported by Tolvar!\n"
       "Factor a converted to numeric levels\n"
       "Factor b converted to numeric levels\n"
       "Retrieved 2 columns by 224 rows of data from ODBC Query\n"},
      {wide, 1,
       "Error: Too many columns in ODBC.WOR to save.\nTolvar has a maximum of 127 columns.\n"
       "Use a columns selection to save.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement.substr(0, 40));
    // A retrieval file has three parts in this order: the heading line, the connection string and
    // the statement.
    testing::WriteText(folder_ / "q.tdb", "ODBC Data\nDSN=" + source_ + ";\n" + c.statement + "\n");
    // Without this the worksheet of the first case would still be there, and the second could not
    // show that nothing was written.
    fs::remove(folder_ / "out.wor");
    const testing::OdbcpullRun run = testing::RunRetrievalFile(folder_ / "q.tdb", folder_ / "out.wor");
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.messages, c.said);
    EXPECT_EQ(fs::exists(folder_ / "out.wor"), c.status == 0);
  }
}

// A batch rerun into a worksheet that is there writes into the file it is: a read-only worksheet
// is refused with the system's reason and the program fails; another's worksheet keeps its
// mode and owner; a worksheet reached through a link is written in its folder and the link stays.
TEST_F(SqliteRetrieval, TheBatchRunKeepsWhatTheWorksheetIs) {
  testing::WriteText(folder_ / "q.tdb", "ODBC Data\nDSN=" + source_ + ";\nSELECT id FROM big\n");
  // The content is written first, since a mode such as 0444 would bar writing afterwards.
  const auto make = [&](const fs::path& file, mode_t mode) {
    testing::WriteText(file, "old worksheet");
    testkit::MakeAnothers(file, mode);
  };
  fs::create_directory(folder_ / "elsewhere");
  make(folder_ / "read-only.wor", 0444);
  make(folder_ / "theirs.wor", 0640);
  make(folder_ / "elsewhere" / "linked.wor", 0600);
  fs::create_symlink(folder_ / "elsewhere" / "linked.wor", folder_ / "link.wor");
  struct Case {
    std::string name, written;
    mode_t mode;
    int status;
    std::string said;
  };
  // Name is the path given to the program and written is the file that must hold the result; they
  // differ only for the link, whose target lies in another folder.
  const Case cases[] = {
      {"read-only.wor", "read-only.wor", 0444, 1,
       "Error: In Write TOLVAR File - could not open file " + (folder_ / "read-only.wor").string() +
           " (it is write-protected (Permission denied))\n"},
      {"theirs.wor", "theirs.wor", 0640, 0, "Retrieved 1 columns by 1000 rows of data from ODBC Query\n"},
      {"link.wor", "elsewhere/linked.wor", 0600, 0, "Retrieved 1 columns by 1000 rows of data from ODBC Query\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::OdbcpullRun run = testing::RunRetrievalFile(folder_ / "q.tdb", folder_ / c.name);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.messages, c.said);
    // Checked for the refused worksheet as well as for the two written ones: neither outcome may
    // change owner or mode.
    testkit::ExpectStillAnothers(folder_ / c.written, c.mode);
    const auto readBack = testing::ReadBack(folder_ / c.written);
    // The old text cannot be read back as a worksheet, so the refused case counts as 0 rows.
    EXPECT_EQ(readBack ? readBack->rowCount : 0, c.status == 0 ? 1000 : 0);
  }
  // Replacing the file by renaming a new one over the path would have turned the link into a plain
  // file.
  EXPECT_TRUE(fs::is_symlink(folder_ / "link.wor"));
  EXPECT_EQ(Slurp(folder_ / "read-only.wor"), "old worksheet");
}

// The SQLite ODBC driver reports a column declared decimal (and a few other numeric names) as
// text; what the table declares numeric is fetched as numbers all the same, and the worksheet
// holds them as the shell prints them. A text column stays text.
TEST_F(SqliteRetrieval, ColumnsDeclaredNumericArriveAsNumbersWhereTheDriverSaysText) {
  // The values test both directions. '8.75' is inserted as a text into a DECIMAL column and must
  // arrive as a number, while '0042' in the varchar column must stay a text, or its leading zeros
  // would be lost.
  const SqliteDatabase prices(R"(
CREATE TABLE prices (amount decimal(14,4), rate NUMERIC(10,2), plain DECIMAL, ratio DOUBLE PRECISION, whole INTEGER,
                     small smallint, code varchar(10));
INSERT INTO prices VALUES (1234.5678, 0.25, 7, 0.5, 3, 1, '0042');
INSERT INTO prices VALUES (-0.0001, NULL, 12.5, NULL, NULL, 2, 'x');
INSERT INTO prices VALUES (NULL, 3, '8.75', 1e10, -4, NULL, NULL);
)");
  ASSERT_TRUE(prices.Made());
  const std::string source = source_ + "_prices";
  testing::SharedRegistry().AddDataSource(source, testing::kSqliteDriver, {"Database=" + prices.File().string()});
  OdbcSession session;
  ASSERT_EQ(session.Connect("DSN=" + source), ConnectOutcome::Connected);
  const NamingRules naming = session.ReadNamingRules();
  TableRecord table;
  table.name = "prices";
  ASSERT_TRUE(session.ListColumns(naming, table));
  std::string tags;
  for (const ColumnEntry& column : table.columns) tags += column.typeTag;
  // One letter for each column in table order: six numeric ones and the varchar last. This is what
  // the list of columns says; the fetch below is checked on its own.
  EXPECT_EQ(tags, "NNNNNNC");
  ScriptedUi ui;
  converter::ConverterSettings settings;
  // One query text serves both the driver and the shell, so the two sides cannot differ in columns
  // or their order.
  const std::string query = "SELECT amount, rate, plain, ratio, whole, small, code FROM prices";
  auto dataSet = FetchOdbcData(session, query, ui, settings);
  ASSERT_TRUE(dataSet) << ::testing::PrintToString(ui.messages);
  // Reading these columns as numbers is no change to the data, so nothing is said about it.
  EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(ui.messages);
  ASSERT_EQ(dataSet->ColumnCount(), 7);
  for (int c = 1; c <= 6; ++c)
    EXPECT_EQ(dataSet->columns[c]->kind, converter::ColumnKind::Variate) << dataSet->columns[c]->name;
  EXPECT_EQ(dataSet->columns[7]->kind, converter::ColumnKind::Text);
  ASSERT_TRUE(WriteOdbcWorksheet(*dataSet, folder_ / "prices.wor", ui));
  const auto readBack = testing::ReadBack(folder_ / "prices.wor");
  ASSERT_TRUE(readBack);
  // Compares the numbers after a full trip through the file, NULLs included: rate is empty in the
  // second row and must read back as missing.
  ExpectWorksheetEquals(*readBack, ParseCsv(prices.Csv(query)), {false, false, false, false, false, false, true});
}

// A data source, driver or retrieval file that names an SQLite file that is not there is
// refused before the driver could make it: the message says so, and no file is left.
TEST_F(SqliteRetrieval, AMissingDatabaseFileIsSaidAndNeverMade) {
  const fs::path missing = folder_ / "missing.db";
  const std::string source = source_ + "_missing";
  testing::SharedRegistry().AddDataSource(source, testing::kSqliteDriver, {"Database=" + missing.string()});
  const std::string said = "Error: The database file " + missing.string() + " does not exist.";
  // The missing path arrives in three ways: from the source's own settings, from an attribute that
  // overrides the existing database of a good source, and beside a driver. The message must be the
  // same for each.
  for (const std::string& connection :
       {"DSN=" + source, "DSN=" + source_ + ";Database=" + missing.string(),
        std::string("DRIVER={") + testing::kSqliteDriver + "};Database=" + missing.string()}) {
    SCOPED_TRACE(connection);
    ScriptedUi ui;
    ui.connection = connection;
    ui.select = [](QueryContext& context) { SelectTable(context, "measures", false); };
    converter::ConverterSettings settings;
    Retrieval retrieval(ui, settings);
    EXPECT_FALSE(retrieval.Run(std::nullopt));
    // The only message allowed, so the refusal comes before the table is looked for, and the
    // driver adds no error of its own.
    EXPECT_EQ(ui.messages, std::vector<std::string>{said});
    EXPECT_FALSE(fs::exists(missing));
  }
  // Named by its driver alone, the SQLite ODBC driver takes the connection string for the
  // file's name and would make that file in the working folder.
  const fs::path workingFolder = fs::current_path();
  // The empty test folder becomes the working folder for this one call, so a stray file would land
  // where it can be seen. The old folder is restored before the checks.
  fs::current_path(folder_.Path());
  OdbcSession session;
  const ConnectOutcome outcome = session.Connect(std::string("DRIVER={") + testing::kSqliteDriver + "};");
  fs::current_path(workingFolder);
  EXPECT_EQ(outcome, ConnectOutcome::Failed);
  // Holds only because nothing has been written to the folder yet; the retrieval file is made
  // after it.
  EXPECT_TRUE(fs::is_empty(folder_.Path()));
  // The file itself names no database. The missing path is found through the registered source,
  // and the empty NoCreat does not change the answer.
  testing::WriteText(folder_ / "missing.tdb", "ODBC Data\nDSN=" + source + ";NoCreat=;\nSELECT 1 AS one\n");
  std::ostringstream messages;
  EXPECT_EQ(RunBatch(folder_ / "missing.tdb", folder_ / "missing.wor", messages), 1);
  // The batch gives the same words as the window, followed by a line end.
  EXPECT_EQ(messages.str(), said + "\n");
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_FALSE(fs::exists(folder_ / "missing.wor"));
}

// A worksheet the program wrote, given as the retrieval file of a command-line run, is said to
// be no retrieval file, in a message that holds none of its bytes; nothing is written.
TEST_F(SqliteRetrieval, AWorksheetGivenAsTheRetrievalFileIsSaidToBeNone) {
  // The worksheet is a real one with texts and numbers, made by the program's own writer in the
  // same folder.
  ScriptedUi ui;
  auto dataSet = Fetch("SELECT id, amount, label FROM measures", ui);
  ASSERT_TRUE(dataSet);
  ASSERT_TRUE(WriteOdbcWorksheet(*dataSet, folder_ / "measures.wor", ui));
  const testing::OdbcpullRun run = testing::RunRetrievalFile(folder_ / "measures.wor", folder_ / "out.wor");
  EXPECT_EQ(run.status, 1);
  // Comparing the whole output shows that the path is the only part that depends on the file.
  EXPECT_EQ(run.messages, "Error: The file " + (folder_ / "measures.wor").string() + " is not an ODBC retrieval file.\n");
  EXPECT_FALSE(fs::exists(folder_ / "out.wor"));
}

// PostgreSQL: one server for the suite, with a password for its superuser.
class PostgresRetrieval : public ::testing::Test {
 protected:
  // Runs once, before the first test. It returns early where the driver or the server is missing
  // and leaves the decision to SetUp, which skips each test with its reason.
  static void SetUpTestSuite() {
    testing::SharedRegistry();
    if (!testing::SharedRegistry().HasPostgres()) return;
    server_ = new PostgresServer();
    if (!server_->Running()) return;
    // Remembers whether the tables were made, since a failure here is to be reported as a failure
    // of the tests, not as a skip.
    ready_ = server_->RunScript(R"(
CREATE TABLE measures (id integer, amount double precision, label text, day date, stamp timestamp, note text);
INSERT INTO measures VALUES (1, 2.5, 'Ångström', '2001-03-01', '2001-03-01 12:30:00', NULL),
  (2, -0.001, 'naïve café', '1999-12-31', '1999-12-31 23:59:59', 'x'),
  (3, NULL, NULL, NULL, NULL, 'y'),
  (4, 123456789.125, 'plain', '2020-02-29', '2020-02-29 00:00:00', 'z');
CREATE TABLE "odd names" ("my col" integer, "say ""hi""" integer, "select" integer, "Mixed" integer, "it's" integer);
INSERT INTO "odd names" VALUES (1, 2, 3, 4, 5), (6, 7, 8, 9, 10);
CREATE TABLE t (a integer);
INSERT INTO t VALUES (1), (2);
)");
    // The source holds no user or password, so each test gives them in its connection string, and
    // a saved file can be shown to lack the password.
    testing::SharedRegistry().AddDataSource(
        "odbcpull_pg", testing::kPostgresDriver,
        {"Servername=" + server_->SocketFolder(), "Port=" + std::to_string(server_->Port()), "Database=postgres"});
  }
  static void TearDownTestSuite() {
    // Clearing the pointer after the delete keeps the shared static from pointing at a server that
    // is gone.
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    // This must come first: without the driver no server object was made, and the next line would
    // go through a null pointer.
    if (!testing::SharedRegistry().HasPostgres())
      GTEST_SKIP() << "the PostgreSQL ODBC driver (odbc-postgresql) is not installed";
    if (!server_->Running()) GTEST_SKIP() << "no PostgreSQL server: " << server_->WhyNot();
    ASSERT_TRUE(ready_) << "the test tables could not be made";
  }
  static std::string RowCount() { return server_->Csv("SELECT count(*) FROM measures"); }

  // One server and one set of tables for the whole suite, so a test must leave the rows as it
  // found them.
  static inline PostgresServer* server_ = nullptr;
  static inline bool ready_ = false;
  testkit::TemporaryFolder folder_{"odbcpull-run"};
};

TEST_F(PostgresRetrieval, FetchedWorksheetHoldsWhatPsqlPrintsAndTheRerunAsksForThePassword) {
  ScriptedUi ui;
  ui.connection = std::string("DSN=odbcpull_pg;UID=postgres;PWD=") + testing::kPostgresPassword;
  ui.select = [](QueryContext& c) { SelectTable(c, "measures", true); };
  ui.saveAs = (folder_ / "pg.tdb").string();
  converter::ConverterSettings settings;
  Retrieval retrieval(ui, settings);
  auto dataSet = retrieval.Run(std::nullopt);
  ASSERT_TRUE(dataSet) << ::testing::PrintToString(ui.messages);
  ASSERT_TRUE(WriteOdbcWorksheet(*dataSet, folder_ / "first.wor", ui));
  auto readBack = testing::ReadBack(folder_ / "first.wor");
  ASSERT_TRUE(readBack);
  // Subtracting two dates gives whole days in PostgreSQL; a difference of timestamps is taken in
  // seconds and divided by 86400. Both then count from 1899-12-30 like the worksheet.
  const std::string expected = server_->Csv(
      "SELECT id, amount, label, day - date '1899-12-30', "
      "extract(epoch FROM stamp - timestamp '1899-12-30') / 86400, note FROM measures ORDER BY id");
  ExpectWorksheetEquals(*readBack, ParseCsv(expected), {false, false, true, false, false, true});

  const std::string saved = Slurp(folder_ / "pg.tdb");
  // Searches the raw text of the file, so the password would be found under whatever name it was
  // kept.
  EXPECT_EQ(saved.find(testing::kPostgresPassword), std::string::npos) << saved;
  struct stat info {};
  ASSERT_EQ(::stat((folder_ / "pg.tdb").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600);

  // The batch has no one to ask for the password; the window's rerun asks.
  std::ostringstream messages;
  // The status alone could come from another failure, so the message is searched for the word too.
  EXPECT_EQ(RunBatch(folder_ / "pg.tdb", folder_ / "batch.wor", messages), 1);
  EXPECT_NE(messages.str().find("password"), std::string::npos) << messages.str();
  // This user interface has a password and nothing else. The source, user and statement must
  // therefore come from the file.
  ScriptedUi rerun;
  rerun.password = testing::kPostgresPassword;
  Retrieval again(rerun, settings);
  auto second = again.Run(folder_ / "pg.tdb");
  ASSERT_TRUE(second) << ::testing::PrintToString(rerun.messages);
  // Asked exactly once, by the data source's label rather than by the whole connection string.
  EXPECT_EQ(rerun.passwordAskedFor, std::vector<std::string>{"odbcpull_pg"});
  ASSERT_TRUE(WriteOdbcWorksheet(*second, folder_ / "second.wor", rerun));
  EXPECT_EQ(Slurp(folder_ / "first.wor"), Slurp(folder_ / "second.wor"));
}

TEST_F(PostgresRetrieval, TheConnectionItselfRefusesChangesThatPassTheQueryCheck) {
  const std::string connection = std::string("DSN=odbcpull_pg;UID=postgres;PWD=") + testing::kPostgresPassword;
  OdbcSession session;
  ASSERT_EQ(session.Connect(connection), ConnectOutcome::Connected);
  ScriptedUi ui;
  converter::ConverterSettings settings;
  // Sent without the retrieval's statement check, so the refusal must come from how the session
  // opened the connection. The count is taken by psql after the session has closed.
  EXPECT_FALSE(FetchOdbcData(session, "DELETE FROM measures", ui, settings));
  session.Close();
  EXPECT_EQ(RowCount(), "4\n");
}

TEST_F(PostgresRetrieval, AStatementTypedInTheWindowIsCheckedAsOneFromAFile) {
  const std::string connection = "DSN=odbcpull_pg;UID=postgres;";
  ScriptedUi ui;
  ui.connection = connection + "PWD=" + testing::kPostgresPassword;
  // A table is chosen first, and editSql then sends the retrieval on to the editing step, where
  // the statement is replaced.
  ui.select = [](QueryContext& c) {
    SelectTable(c, "t", false);
    c.editSql = true;
  };
  // In PostgreSQL $q$'$q$ is a text holding one apostrophe. Read without dollar quotes, that
  // apostrophe would open a text reaching to the one at the very end, and the semicolons between
  // would seem to be part of it. The check has to see several statements here.
  ui.edit = [](QueryContext& c) { c.sql = "SELECT $q$'$q$ AS a; COMMIT; BEGIN READ WRITE; DELETE FROM t; COMMIT; --'"; };
  converter::ConverterSettings settings;
  Retrieval retrieval(ui, settings);
  EXPECT_FALSE(retrieval.Run(std::nullopt));
  EXPECT_NE(::testing::PrintToString(ui.messages).find("it holds more than one statement"), std::string::npos)
      << ::testing::PrintToString(ui.messages);
  // Still two rows, so the refusal came before the statement reached the server.
  EXPECT_EQ(server_->Csv("SELECT count(*) FROM t"), "2\n");
}

TEST_F(PostgresRetrieval, NamesWithBlanksQuotesAndReservedWordsAreQuoted) {
  OdbcSession session;
  ASSERT_EQ(session.Connect(std::string("DSN=odbcpull_pg;UID=postgres;PWD=") + testing::kPostgresPassword),
            ConnectOutcome::Connected);
  QueryContext context;
  context.naming = session.ReadNamingRules();
  ASSERT_TRUE(session.ListTables(context.naming, context.tables));
  auto it = std::find_if(context.tables.begin(), context.tables.end(), [](auto& t) { return t.name == "odd names"; });
  ASSERT_NE(it, context.tables.end());
  ASSERT_TRUE(session.ListColumns(context.naming, *it));
  ASSERT_EQ(it->columns.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) it->columns[i].selected = i != 0;
  const Composition composed = ComposeSelect(*it, context.naming);
  ASSERT_FALSE(composed.error);
  // Mixed is quoted here because PostgreSQL folds bare names to lower case and would look for a
  // column named mixed. The table is named with its schema, which the SQLite statement does not
  // have.
  EXPECT_EQ(composed.sql, "SELECT \"say \"\"hi\"\"\",\"select\",\"Mixed\",\"it's\" FROM public.\"odd names\"");
  ScriptedUi ui;
  converter::ConverterSettings settings;
  auto dataSet = FetchOdbcData(session, composed.sql, ui, settings);
  ASSERT_TRUE(dataSet) << ::testing::PrintToString(ui.messages);
  // The third fetched column is Mixed, the table's fourth, so the values are 4 and 9.
  EXPECT_EQ(dataSet->columns[3]->numbers, (std::vector<double>{4, 9}));
}

// The fetch fails partway, and the answer decides whether the rows already read become a data set.
TEST_F(PostgresRetrieval, ADriverErrorAfterSomeRowsAsksWhetherToKeepThem) {
  OdbcSession session;
  // Rows come from a cursor 100 at a time, so the division by zero of row 501 fails a later fetch.
  ASSERT_EQ(session.Connect(std::string("DSN=odbcpull_pg;UID=postgres;UseDeclareFetch=1;Fetch=100;PWD=") +
                            testing::kPostgresPassword),
            ConnectOutcome::Connected);
  // Writing the divisor as i - i makes it depend on the row. A constant 1 / 0 could be worked out
  // while the query is planned, and would then fail before the first row.
  const std::string sql = "SELECT CASE WHEN i > 500 THEN 1 / (i - i) ELSE i END AS v FROM generate_series(1, 1000) i";
  converter::ConverterSettings settings;
  ScriptedUi keep;
  keep.answers = {true};
  auto kept = FetchOdbcData(session, sql, keep, settings);
  ASSERT_TRUE(kept) << ::testing::PrintToString(keep.messages);
  ASSERT_EQ(keep.asked.size(), 1u);
  EXPECT_NE(keep.asked[0].find("incomplete"), std::string::npos);
  // Five fetches of 100 bring rows 1 to 500 and the sixth fails, so the last value kept is 500.
  EXPECT_EQ(kept->rowCount, 500);
  EXPECT_EQ(kept->columns[1]->numbers.back(), 500);
  // With no answer prepared the reply is no, and the same statement gives no data set although 500
  // rows had been read.
  ScriptedUi refuse;
  EXPECT_FALSE(FetchOdbcData(session, sql, refuse, settings));
  EXPECT_EQ(refuse.asked.size(), 1u);
}

// The driver manager is checked before a retrieval touches ODBC: the program's own library loads
// with the dynamic loader, and where it does not, a retrieval says so and goes no further.
TEST(DriverManager, WithoutItsLibraryARetrievalSaysSoAndConnectsNowhere) {
  // Checks the real loader in both directions first: the library the program names is found, and a
  // name that does not exist gives false instead of an error.
  EXPECT_TRUE(LoadWithDynamicLoader(DriverManagerLibrary())) << DriverManagerLibrary();
  EXPECT_FALSE(LoadWithDynamicLoader("libtolvar-no-such-driver-manager.so.1"));

  testkit::TemporaryFolder folder("odbcpull-no-manager");
  testing::WriteText(folder / "q.tdb", "ODBC Data\nDSN=odbcpull_no_such_source;\nSELECT a FROM t\n");
  std::vector<std::string> loaded;
  // Takes the place of the dynamic loader in the retrieval. It notes each library asked for and
  // reports it as not loaded.
  const LibraryLoader missing = [&](const std::string& library) {
    loaded.push_back(library);
    return false;
  };
  // Runs both ways into a retrieval, with questions to the user and from a file, since the check
  // must come first in either.
  for (const std::optional<fs::path>& file : {std::optional<fs::path>(), std::optional<fs::path>(folder / "q.tdb")}) {
    ScriptedUi ui;
    ui.connection = "DSN=odbcpull_no_such_source";  // would fail with a message of its own
    converter::ConverterSettings settings;
    Retrieval retrieval(ui, settings, missing);
    EXPECT_FALSE(retrieval.Run(file));
    // One message and no more: an attempt to connect to the unregistered source would have added
    // its own.
    EXPECT_EQ(ui.messages, std::vector<std::string>{std::string(kNoDriverManagerMessage)});
  }
  // Each of the two runs asked for the library once, by the program's own name for it, and did not
  // go on to try another.
  EXPECT_EQ(loaded, (std::vector<std::string>{DriverManagerLibrary(), DriverManagerLibrary()}));
}

}  // namespace
}  // namespace tolvar::odbcpull
