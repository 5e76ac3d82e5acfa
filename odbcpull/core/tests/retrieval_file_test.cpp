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

}  // namespace
}  // namespace tolvar::odbcpull
