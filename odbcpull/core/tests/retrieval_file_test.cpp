// Retrieval files: no secrets written, owner-only mode, whole lines.
#include "odbcpull/core/retrieval_file.h"

#include "testing/temporary_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

namespace tolvar::odbcpull {
namespace {

TEST(RetrievalFile, IsWrittenOwnerOnlyWithoutPasswordAndReadBackWhole) {
  testkit::TemporaryFolder folder("odbcpull-tdb");
  const auto path = folder / "q.tdb";
  const std::string longStatement = "SELECT " + std::string(40000, 'a') + " FROM t";
  std::string error;
  ASSERT_TRUE(WriteRetrievalFile(path, "DSN=sales;UID={\tann\t};PWD=secret;", longStatement, error)) << error;
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600);
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("secret"), std::string::npos);
  const auto read = ReadRetrievalFile(path, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->connection, "DSN=sales;UID={\tann\t};");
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

// A file is written only when what it keeps of the connection connects again; a refusal says
// so and leaves any file of that name as it was.
TEST(RetrievalFile, IsWrittenOnlyWhenTheKeptConnectionNamesADataSourceOrDriver) {
  struct Case {
    const char* connection;
    const char* kept;  // nullptr: refused
  };
  const Case cases[] = {
      {"DSN=sales;UID=ann;PWD=secret;", "DSN=sales;UID=ann;"},
      {"DRIVER={SQLite3};Database=/data/q.db;PWD=secret", "DRIVER=SQLite3;Database=/data/q.db;"},
      {"FILEDSN=/data/sales.dsn;DSN=sales;", "DSN=sales;"},
      {"FILEDSN=/data/sales.dsn;PWD=secret;", nullptr},
      {"FILEDSN=/data/sales.dsn;", nullptr},
      {"PWD=secret;", nullptr},
      {"UID=ann;Database=/data/q.db;PWD=secret;", nullptr},
      {"DSN=;UID=ann;", nullptr},
      {"DRIVER=/usr/lib/libevil.so;UID=ann;", nullptr},
      {"", nullptr},
  };
  testkit::TemporaryFolder folder("odbcpull-tdb");
  const auto path = folder / "q.tdb";
  const std::string before = "ODBC Data\nDSN=earlier;\nSELECT a FROM t\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.connection);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << before;
    std::string error;
    const bool written = WriteRetrievalFile(path, c.connection, "SELECT b FROM u", error);
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("secret"), std::string::npos);
    if (c.kept == nullptr) {
      EXPECT_FALSE(written);
      EXPECT_EQ(error, "Error: In Write ODBC Retrieval File - the connection has nothing that can be kept: it names "
                       "no data source (DSN) or driver (DRIVER), so file " + path.string() + " is not written");
      EXPECT_EQ(text, before);
      continue;
    }
    ASSERT_TRUE(written) << error;
    const auto read = ReadRetrievalFile(path, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->connection, c.kept);
    EXPECT_EQ(read->statement, "SELECT b FROM u");
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "a temporary file is left";
}

}  // namespace
}  // namespace tolvar::odbcpull
