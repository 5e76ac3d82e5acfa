// Connection strings: the ODBC grammar, the round trip through the joiner, what a retrieval
// file keeps of a completed string, and what a retrieval file's connection may hold.
#include "odbcpull/core/connection_string.h"
#include "odbcpull/core/retrieval_file.h"

#include "testing/temporary_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tolvar::odbcpull {
namespace {

using Attributes = std::vector<ConnectionAttribute>;

// Each accepted string is parsed, compared, joined and parsed again. The round trip is judged on
// the attributes, not on the text: " DSN = sales ;; UID=ann;" comes back without its blanks and
// empty pieces, yet with the same two pairs.
TEST(ConnectionString, FollowsTheGrammarAndReadsBackWhatTheJoinerWrites) {
  // Inside braces a semicolon is plain text and }} stands for one }, so {a;b}};c} reads as a;b};c.
  // Blanks are dropped around names and bare values but kept inside braces. A brace that does not
  // open the value is an ordinary character, as in a}b{c, and only the first = splits a piece, so
  // DATABASE=/a=b keeps its second one.
  const struct {
    const char* text;
    Attributes attributes;
  } cases[] = {
      {"DSN=sales;UID=ann", {{"DSN", "sales"}, {"UID", "ann"}}},
      {" DSN = sales ;; UID=ann;", {{"DSN", "sales"}, {"UID", "ann"}}},
      {"PWD={a;b}};c};X=", {{"PWD", "a;b};c"}, {"X", ""}}},
      {"UID={\tann };DATABASE= { x }", {{"UID", "\tann "}, {"DATABASE", " x "}}},
      {"UID={}", {{"UID", ""}}},
      {"UID=a}b{c", {{"UID", "a}b{c"}}},
      {"DATABASE=/a=b", {{"DATABASE", "/a=b"}}},
      {"", {}},
      {" ; ;", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const ParsedConnection parsed = ParseConnectionString(c.text);
    // An empty problem means the string was read; the attributes are compared only then.
    ASSERT_EQ(parsed.problem, "");
    EXPECT_EQ(parsed.attributes, c.attributes);
    const ParsedConnection again = ParseConnectionString(JoinConnectionString(parsed.attributes));
    EXPECT_EQ(again.problem, "");
    EXPECT_EQ(again.attributes, parsed.attributes);
  }
  // The joiner adds braces only where a bare value would read back differently: the leading tab
  // would be trimmed and the semicolon would end the value, while x stays bare. Each pair ends in
  // a semicolon, the last one too.
  EXPECT_EQ(JoinConnectionString({{"UID", "\tann"}, {"PWD", "n}ew;"}, {"DSN", "x"}}), "UID={\tann};PWD={n}}ew;};DSN=x;");

  // In UID={x}}; the two braces count as one escaped brace, so the value runs on to the end of the
  // string and never closes.
  const struct {
    const char* text;
    const char* problem;
  } refused[] = {
      {"DSN=sales;UID={x", "the brace after UID= is never closed"},
      {"DSN=sales;UID={x}};", "the brace after UID= is never closed"},
      {"UID={x}y;DSN=sales", "text follows the closing brace of UID"},
      {"DSN=sales;LoadExt", "the piece \"LoadExt\" has no \"=\""},
      {"=x;DSN=sales", "an attribute has no name"},
  };
  for (const auto& r : refused) EXPECT_EQ(ParseConnectionString(r.text).problem, r.problem) << r.text;
}

TEST(ConnectionString, ARetrievalFileKeepsNoSecretAndNothingItWouldRefuse) {
  // Secrets go under each spelling tried here, and the order of what remains is kept.
  EXPECT_EQ(SavedConnection("DSN=sales;UID=ann;PWD={a;b}};c};Password=x;AuthToken=t;ClientSecret=s;PORT=5432"),
            "DSN=sales;UID=ann;PORT=5432;");
  // The data source's own settings come from the data source again when the file is rerun.
  EXPECT_EQ(SavedConnection("DSN=sales;Database=/d.db;LoadExt=/usr/lib/ext.so;Tracefile=;Debug=1;Owner=x;UID=a;uid=b"),
            "DSN=sales;Database=/d.db;Tracefile=;UID=a;");
  // JournalMode and SyncPragma would be refused on the rerun because they change the database, so
  // they are dropped at saving; NoCreat stays with its value.
  EXPECT_EQ(SavedConnection("DSN=lite;Database=/d.db;JournalMode=WAL;SyncPragma=NORMAL;NoCreat=1"),
            "DSN=lite;Database=/d.db;NoCreat=1;");
  // A string that cannot be read gives no saved connection at all, rather than the part before the
  // mistake.
  EXPECT_EQ(SavedConnection("DSN=sales;UID={x"), std::nullopt);
  // Values with blanks at their edges get their braces back. The blank between = and the brace is
  // outside the value and is dropped, while the tab inside the braces is the value.
  EXPECT_EQ(SavedConnection("DSN=sales;UID={\tann };DATABASE= {\t}"), "DSN=sales;UID={\tann };DATABASE={\t};");
  // The new password takes the place of the old PWD instead of following it, since a name may be
  // set only once.
  EXPECT_EQ(WithPassword("DSN=sales;PWD=old", "n}ew;"), "DSN=sales;PWD={n}}ew;};");
  // Reading the result back shows that the leading blank and the trailing tab survive, which they
  // do only inside braces.
  const ParsedConnection parsed = ParseConnectionString(*WithPassword("DSN=x", " n}ew;\t"));
  ASSERT_EQ(parsed.attributes.size(), 2u);
  EXPECT_EQ(parsed.attributes[1].value, " n}ew;\t");
  // With no DSN to show, the label falls back to the driver's name without its braces.
  EXPECT_EQ(DataSourceLabel("DRIVER={SQLite3};Database=/x"), "SQLite3");
}

// ConnectionProblem gives an empty string for a connection a file may hold, and otherwise the
// reason. The kind registered with the source or driver picks the rules: a missing database file
// matters for lite and SQLite3, while Other may name /data/x.db unseen.
TEST(ConnectionString, ARetrievalFileNamesARegisteredSourceAndOnlyWhatTheProgramWrites) {
  testkit::TemporaryFolder folder("odbcpull-connection");
  const std::string existing = (folder / "x.db").string(), missing = (folder / "none.db").string();
  // The unnamed stream closes at the end of the statement, so the file is there before the checks
  // look for it.
  std::ofstream(existing) << "SQLite format 3";
  const std::vector<RegisteredName> sources = {
      {"sales", DriverKind::Other}, {"lite", DriverKind::Sqlite}, {"pg", DriverKind::Postgres}};
  const std::vector<RegisteredName> drivers = {{"SQLite3", DriverKind::Sqlite}, {"Other", DriverKind::Other}};
  // Source names match without regard to case, as SALES does for sales. Driver options that are
  // refused with a value, such as LoadExt, pass when empty.
  for (const std::string& ok :
       {std::string("DSN=sales;UID=ann;"), "DRIVER={SQLite3};Database=" + existing, "DSN=lite;Database=" + existing,
        std::string("DSN=lite;Database=;UID=ann"), std::string("DRIVER={Other};Database=/data/x.db"),
        std::string("DSN=SALES;ConnSettings=;pqopt=;LoadExt="),
        "DSN=lite;Database=" + existing +
            ";StepAPI=;Timeout=100000;SyncPragma=;NoTXN=;ShortNames=;LongNames=;NoCreat=;"
            "NoWCHAR=;FKSupport=;Tracefile=;JournalMode=;LoadExt=;BigInt=;JDConv=;",
        std::string("DSN=pg;DATABASE=postgres;SERVER=/tmp/s;PORT=32083;UID=postgres;SSLmode=disable;ReadOnly=0;"
                    "Protocol=7.4;FakeOidIndex=0;Fetch=100;MaxVarcharSize=255;Debug=0;CommLog=0;"
                    "ExtraSysTablePrefixes=;D6=-101;")})
    EXPECT_EQ(ConnectionProblem(ok, sources, drivers), "") << ok;
  // Messages repeat the attribute's name as the string spells it, so database, Database and
  // DATABASE each come back unchanged. A URI is refused by its form, before the file matters: the
  // file: case names a database that exists.
  const struct {
    std::string connection;
    std::string problem;
  } refused[] = {
      // What changes an SQLite database: its journal and sync settings, a file the driver would make.
      {"DSN=lite;JournalMode=WAL", "it sets the driver option JournalMode"},
      {"DSN=lite;SyncPragma=NORMAL", "it sets the driver option SyncPragma"},
      {"DSN=lite;Database=" + missing, "the value of Database, " + missing + ", is not an existing database file"},
      {"DRIVER={SQLite3};database=" + folder.Path().string(),
       "the value of database, " + folder.Path().string() + ", is not an existing database file"},
      {"DSN=lite;Database=file:" + existing + "?mode=rwc", "the value of Database is a URI"},
      {"DSN=lite;Database=FILE:" + missing, "the value of Database is a URI"},
      // A PostgreSQL database name that is a connection string of its own.
      {"DSN=pg;Database={dbname=postgres options=-cdefault_transaction_read_only=off}",
       "the value of Database holds a \"=\""},
      {"DSN=pg;Database=postgresql://localhost/postgres", "the value of Database is a URI"},
      {"DRIVER={Other};DATABASE=a=b", "the value of DATABASE holds a \"=\""},
      {"DSN=pg;dbname=postgres", "it sets dbname, which a retrieval file does not hold"},
      {"DSN=sales;UID={x;LoadExt=/tmp/planted.so;}", "the value of UID holds a \";\""},
      {"DSN=sales;UID={x", "the brace after UID= is never closed"},
      {"DRIVER=/tmp/x.so", "the driver /tmp/x.so is named by a path"},
      {"DRIVER={/tmp/x.so}", "the driver /tmp/x.so is named by a path"},
      {"DRIVER={SQLite}", "the driver SQLite is not a registered driver"},
      {"DSN=other", "the data source other is not registered"},
      {"FILEDSN=/tmp/a.dsn", "it sets FILEDSN, which a retrieval file does not hold"},
      {"DSN=sales;SAVEFILE=/tmp/out.dsn", "it sets SAVEFILE, which a retrieval file does not hold"},
      {"DRIVER={SQLite3};Database=/x;LoadExt=/tmp/evil.so", "it sets the driver option LoadExt"},
      {"DSN=sales;ConnSettings=DELETE FROM t", "it sets the driver option ConnSettings"},
      {"DSN=sales;Tracefile=/home/ann/.bashrc", "it sets the driver option Tracefile"},
      {"DSN=sales;CommLog=1", "it sets the driver option CommLog"},
      {"DSN=sales;PWD=secret", "it sets PWD, which a retrieval file does not hold"},
      {"DSN=sales;PORT=5432x", "PORT is not a number"},
      {"DSN=sales;SSLmode=a b", "SSLmode is not a setting the driver gives back"},
      {"DSN=sales;UID=a;uid=b", "it sets uid twice"},
      {"DSN=sales;UID={a\x01}", "the value of UID holds a control character"},
      {"Database=/data/x.db", "it names no registered data source or driver"},
      {"DSN=sales\nPWD=x", "the connection string holds a line break"},
  };
  for (const auto& r : refused)
    EXPECT_EQ(ConnectionProblem(r.connection, sources, drivers), r.problem) << r.connection;
}

// The library's file name decides before the driver's name does, so "Lite" can be either kind.
// Only the last part of the path counts: a folder called sqlite does not make libmyodbc8w.so an
// SQLite driver. Without a library the name is used.
TEST(ConnectionString, ADriversKindComesFromItsLibraryOrElseItsName) {
  EXPECT_EQ(DriverKindOf("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", "Lite"), DriverKind::Sqlite);
  EXPECT_EQ(DriverKindOf("/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so", "Lite"), DriverKind::Postgres);
  EXPECT_EQ(DriverKindOf("", "PostgreSQL Unicode"), DriverKind::Postgres);
  EXPECT_EQ(DriverKindOf("/opt/sqlite/libmyodbc8w.so", "MySQL"), DriverKind::Other);
}

}  // namespace
}  // namespace tolvar::odbcpull
