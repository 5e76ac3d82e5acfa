// Retrieval files: no secrets written, owner-only mode, whole lines.
#include "odbcpull/core/retrieval_file.h"

#include "odbcpull/core/retrieval.h"
#include "odbcpull/core/sql_text.h"
#include "odbcpull/core/testing/odbc_test_databases.h"
#include "platform/conventions/codepage.h"

#include "testing/non_ascii_path.h"
#include "testing/temporary_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>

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

// What a retrieval ran is what its file reads back: the statement's end loses its blanks,
// tabs and line ends by the rule the run trims it with, whether it was typed so or the file
// was written so by hand.
TEST(RetrievalFile, AStatementEndIsTrimmedByTheRunsRuleSoThatASaveReadsBackAsItRan) {
  testkit::TemporaryFolder folder("odbcpull-tdb");
  const auto path = folder / "q.tdb";
  for (const std::string ending : {"\r  ", " \t\r", "\r\n", "\t", "\r \r\n  ", ""}) {
    const std::string typed = "SELECT a FROM t" + ending;
    SCOPED_TRACE(::testing::PrintToString(typed));
    std::string ran = typed;
    TrimStatementEnd(ran);
    EXPECT_EQ(ran, "SELECT a FROM t");
    std::string error;
    ASSERT_TRUE(WriteRetrievalFile(path, "DSN=sales;", typed, error)) << error;
    const auto read = ReadRetrievalFile(path, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->statement, ran);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "ODBC Data\r\nDSN=sales;\r\n" << typed << "\r\n";
    const auto handWritten = ReadRetrievalFile(path, error);
    ASSERT_TRUE(handWritten) << error;
    EXPECT_EQ(handWritten->statement, ran);
  }
}

// A file of other bytes than text (a worksheet, a picture) is said to be no retrieval file,
// without any of its bytes in the message; a text file in the Windows code page reads as the
// text it holds.
TEST(RetrievalFile, AFileOfOtherBytesIsNoRetrievalFileAndACodePageFileReadsAsText) {
  using namespace std::string_literals;
  testkit::TemporaryFolder folder("odbcpull-tdb");
  const auto path = folder / "q.tdb";
  const std::string notRetrievalFiles[] = {
      "ODBC Data\nDSN=sa\0les;\nSELECT a FROM t\n"s,
      "\x01\x02WOR\0\0\0\n\x80\xff\x1b=\x03\nSELECT\x7f\n"s,
      "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s,
  };
  for (const std::string& bytes : notRetrievalFiles) {
    SCOPED_TRACE(::testing::PrintToString(bytes));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    std::string error;
    EXPECT_FALSE(ReadRetrievalFile(path, error));
    EXPECT_EQ(error, "Error: The file " + path.string() + " is not an ODBC retrieval file.");
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "ODBC Data\r\nDSN=caf\xe9;\r\nSELECT '\xe0' FROM t\r\n";
  std::string error;
  const auto read = ReadRetrievalFile(path, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->connection, "DSN=caf\u00e9;");
  EXPECT_EQ(read->statement, "SELECT '\u00e0' FROM t");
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

// A message names a retrieval file by at most 100 bytes of its path, and a long path of
// non-ASCII letters is cut before the letter that passes the limit, not inside it.
TEST(RetrievalFile, AMessageCutsALongPathBeforeALetterNotInsideIt) {
  namespace fs = std::filesystem;
  testkit::TemporaryFolder folder("odbcpull-tdb");
  const fs::path path = testkit::PathSplitAt(folder.Path(), 100, ".tdb");
  const std::string kept = path.string().substr(0, 99);
  const auto read = [&path] {
    std::string error;
    EXPECT_FALSE(ReadRetrievalFile(path, error));
    return error;
  };
  const auto write = [](const fs::path& to, const char* connection) {
    std::string error;
    EXPECT_FALSE(WriteRetrievalFile(to, connection, "SELECT a FROM t", error));
    return error;
  };
  struct Case {
    const char* what;
    std::function<std::string()> say;
    std::string said;
    bool reasonFollows = false;  // the system's reason follows what is said
  };
  const Case cases[] = {
      {"a file that is not there", read, "Error: In Read ODBC Retrieval File - could not open file " + kept},
      {"a file of other bytes",
       [&] {
         std::ofstream(path, std::ios::binary | std::ios::trunc) << "ODBC Data\n\x01\n";
         return read();
       },
       "Error: The file " + kept + " is not an ODBC retrieval file."},
      {"a file without a statement",
       [&] {
         std::ofstream(path, std::ios::binary | std::ios::trunc) << "ODBC Data\nDSN=sales;\n";
         return read();
       },
       "Error: The ODBC retrieval file " + kept + " holds no connection or no statement."},
      {"a save that keeps nothing", [&] { return write(path, "PWD=secret;"); },
       "Error: In Write ODBC Retrieval File - the connection has nothing that can be kept: it names no data "
       "source (DSN) or driver (DRIVER), so file " + kept + " is not written"},
      {"a save into no folder", [&] { return write(path / "q.tdb", "DSN=sales;"); },
       "Error: In Write ODBC Retrieval File - could not open file " + kept + " (", true},
      {"a rerun of an unregistered data source",
       [&] {
         // The driver manager reads the test's registry from its first use on: set it up first, so
         // that the database tests that may follow find their data sources.
         testing::SharedRegistry();
         std::ofstream(path, std::ios::binary | std::ios::trunc) << "ODBC Data\nDSN=odbcpull_nowhere;\nSELECT 1\n";
         std::ostringstream messages;
         EXPECT_EQ(RunBatch(path, folder / "out.wor", messages), 1);
         return messages.str();
       },
       "Error: The ODBC retrieval file " + kept + " is not run: the data source odbcpull_nowhere is not registered.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string message = c.say();
    EXPECT_TRUE(conv::IsValidUtf8(message)) << ::testing::PrintToString(message);
    EXPECT_EQ(c.reasonFollows ? message.substr(0, c.said.size()) : message, c.said);
  }
}

}  // namespace
}  // namespace tolvar::odbcpull
