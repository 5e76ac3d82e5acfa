// Connection strings: the ODBC grammar, the round trip through the joiner, what a retrieval
// file keeps of a completed string, and what a retrieval file's connection may hold.
#include "odbcpull/core/connection_string.h"
#include "odbcpull/core/retrieval_file.h"

#include <gtest/gtest.h>

namespace tolvar::odbcpull {
namespace {

using Attributes = std::vector<ConnectionAttribute>;

TEST(ConnectionString, FollowsTheGrammarAndReadsBackWhatTheJoinerWrites) {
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
    ASSERT_EQ(parsed.problem, "");
    EXPECT_EQ(parsed.attributes, c.attributes);
    const ParsedConnection again = ParseConnectionString(JoinConnectionString(parsed.attributes));
    EXPECT_EQ(again.problem, "");
    EXPECT_EQ(again.attributes, parsed.attributes);
  }
  EXPECT_EQ(JoinConnectionString({{"UID", "\tann"}, {"PWD", "n}ew;"}, {"DSN", "x"}}), "UID={\tann};PWD={n}}ew;};DSN=x;");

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
  EXPECT_EQ(SavedConnection("DSN=sales;UID=ann;PWD={a;b}};c};Password=x;AuthToken=t;ClientSecret=s;PORT=5432"),
            "DSN=sales;UID=ann;PORT=5432;");
  // The data source's own settings come from the data source again when the file is rerun.
  EXPECT_EQ(SavedConnection("DSN=sales;Database=/d.db;LoadExt=/usr/lib/ext.so;Tracefile=;Debug=1;Owner=x;UID=a;uid=b"),
            "DSN=sales;Database=/d.db;Tracefile=;UID=a;");
  EXPECT_EQ(SavedConnection("DSN=sales;UID={x"), std::nullopt);
  EXPECT_EQ(SavedConnection("DSN=sales;UID={\tann };DATABASE= {\t}"), "DSN=sales;UID={\tann };DATABASE={\t};");
  EXPECT_EQ(WithPassword("DSN=sales;PWD=old", "n}ew;"), "DSN=sales;PWD={n}}ew;};");
  const ParsedConnection parsed = ParseConnectionString(*WithPassword("DSN=x", " n}ew;\t"));
  ASSERT_EQ(parsed.attributes.size(), 2u);
  EXPECT_EQ(parsed.attributes[1].value, " n}ew;\t");
  EXPECT_EQ(DataSourceLabel("DRIVER={SQLite3};Database=/x"), "SQLite3");
}

TEST(ConnectionString, ARetrievalFileNamesARegisteredSourceAndOnlyWhatTheProgramWrites) {
  const std::vector<std::string> sources = {"sales"};
  const std::vector<std::string> drivers = {"SQLite3"};
  for (const char* ok :
       {"DSN=sales;UID=ann;", "DRIVER={SQLite3};Database=/data/x.db", "DSN=SALES;ConnSettings=;pqopt=;LoadExt=",
        "DSN=sales;Database=/d.db;StepAPI=;Timeout=100000;SyncPragma=NORMAL;NoTXN=;ShortNames=;LongNames=;NoCreat=;"
        "NoWCHAR=;FKSupport=;Tracefile=;JournalMode=;LoadExt=;BigInt=;JDConv=;",
        "DSN=sales;DATABASE=postgres;SERVER=/tmp/s;PORT=32083;UID=postgres;SSLmode=disable;ReadOnly=0;Protocol=7.4;"
        "FakeOidIndex=0;Fetch=100;MaxVarcharSize=255;Debug=0;CommLog=0;ExtraSysTablePrefixes=;D6=-101;"})
    EXPECT_EQ(ConnectionProblem(ok, sources, drivers), "") << ok;
  const struct {
    std::string connection;
    const char* problem;
  } refused[] = {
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

}  // namespace
}  // namespace tolvar::odbcpull
