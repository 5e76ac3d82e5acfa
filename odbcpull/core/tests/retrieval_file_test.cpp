// Retrieval files: no secrets written, owner-only mode, whole lines, checked connections.
#include "odbcpull/core/retrieval_file.h"

#include "testing/temporary_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

namespace tolvar::odbcpull {
namespace {

TEST(ConnectionString, SecretsAreRemovedAndBracedValuesKept) {
  EXPECT_EQ(WithoutSecrets("DSN=sales;UID=ann;PWD={a;b}};c};Password=x;AuthToken=t;ClientSecret=s;PORT=5432"),
            "DSN=sales;UID=ann;PORT=5432;");
  EXPECT_EQ(WithPassword("DSN=sales;PWD=old", "n}ew;"), "DSN=sales;PWD={n}}ew;};");
  const auto parsed = ParseConnectionString(WithPassword("DSN=x", "n}ew;"));
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_EQ(parsed[1].value, "n}ew;");
  EXPECT_EQ(DataSourceLabel("DRIVER={SQLite3};Database=/x"), "SQLite3");
}

TEST(ConnectionString, OnlyRegisteredSourcesAndDriversWithoutCodeLoadingOptionsPass) {
  const std::vector<std::string> sources = {"sales"};
  const std::vector<std::string> drivers = {"SQLite3"};
  for (const char* ok : {"DSN=sales;UID=ann;", "DRIVER={SQLite3};Database=/data/x.db", "DSN=SALES;ConnSettings=;pqopt=;LoadExt="})
    EXPECT_EQ(ConnectionProblem(ok, sources, drivers), "") << ok;
  for (const char* refused :
       {"DRIVER=/tmp/x.so", "DRIVER={/tmp/x.so}", "DSN=other", "FILEDSN=/tmp/a.dsn", "DSN=sales;SAVEFILE=/tmp/out.dsn",
        "DRIVER={SQLite3};Database=/x;LoadExt=/tmp/evil.so", "DSN=sales;ConnSettings=DELETE FROM t",
        "Database=/data/x.db", "DSN=sales\nPWD=x"})
    EXPECT_NE(ConnectionProblem(refused, sources, drivers), "") << refused;
}

TEST(RetrievalFile, IsWrittenOwnerOnlyWithoutPasswordAndReadBackWhole) {
  testkit::TemporaryFolder folder("odbcpull-tdb");
  const auto path = folder / "q.tdb";
  const std::string longStatement = "SELECT " + std::string(40000, 'a') + " FROM t";
  std::string error;
  ASSERT_TRUE(WriteRetrievalFile(path, "DSN=sales;UID=ann;PWD=secret;", longStatement, error)) << error;
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600);
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("secret"), std::string::npos);
  const auto read = ReadRetrievalFile(path, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->connection, "DSN=sales;UID=ann;");
  EXPECT_EQ(read->statement, longStatement);
}

TEST(RetrievalFile, LinesAreJoinedWithOneBlankAndLineEndsDropped) {
  testkit::TemporaryFolder folder("odbcpull-tdb");
  const auto path = folder / "q.tdb";
  std::ofstream(path, std::ios::binary) << "Something else\r\nDSN=sales;\r\nSELECT a,\r\n  b \r\nFROM t\r\n";
  std::string error;
  const auto read = ReadRetrievalFile(path, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->connection, "DSN=sales;");
  EXPECT_EQ(read->statement, "SELECT a,   b FROM t");
  std::ofstream(path, std::ios::binary) << "ODBC Data\nDSN=sales;\n";
  EXPECT_FALSE(ReadRetrievalFile(path, error));
  EXPECT_FALSE(ReadRetrievalFile(folder / "none.tdb", error));
}

}  // namespace
}  // namespace tolvar::odbcpull
