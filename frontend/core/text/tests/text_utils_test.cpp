// The front end's text and file utilities.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "frontend/core/text/text_files.h"
#include "frontend/core/text/text_utils.h"
#include "testing/files.h"
#include "testing/temporary_folder.h"

namespace tolvar::coretext {
namespace {

using testkit::ReadWholeFile;
using testkit::TemporaryFolder;
using testkit::WriteWholeFile;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One result of NextToken together with the position it left behind, so that a single matcher
// checks both. ElementsAre needs the equality operator, and the output operator makes a failed
// match readable, with control characters such as CR printed as escapes.
struct Piece {
  std::string text;
  std::int32_t position;  // after the call
  friend bool operator==(const Piece&, const Piece&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Piece& p) {
    return os << testing::PrintToString(p.text) << "@" << p.position;
  }
};

// Makes a fixed number of calls instead of stopping at position 0, so the cases can also check
// that calls after the end keep giving an empty piece and position 0.
std::vector<Piece> Tokens(std::string_view text, std::string_view separator, int calls) {
  std::vector<Piece> pieces;
  std::int32_t position = 1;
  for (int i = 0; i < calls; ++i) {
    std::string piece = NextToken(text, position, separator);
    pieces.push_back({std::move(piece), position});
  }
  return pieces;
}

TEST(TextUtils, NextTokenCutsAtTheSeparator) {
  // The first blank is at offset 1 and the run ends before offset 3, so the 1-based position
  // becomes 4. The rest "b" has no separator after it, which sets position 0.
  EXPECT_THAT(Tokens("a  b", " ", 3), ElementsAre(Piece{"a", 4}, Piece{"b", 0}, Piece{"", 0}));
  // Unlike blanks, the second ";" is not swallowed and gives an empty piece. After "b" the
  // position is 6, one past the five characters. That still counts as a call to make, and it
  // yields "" with position 0.
  EXPECT_THAT(Tokens("a;;b;", ";", 5),
              ElementsAre(Piece{"a", 3}, Piece{"", 4}, Piece{"b", 6}, Piece{"", 0}, Piece{"", 0}));
  EXPECT_THAT(Tokens(" x", " ", 2), ElementsAre(Piece{"", 2}, Piece{"x", 0}));
  EXPECT_THAT(Tokens("ab\r\ncd", "\r\n", 2), ElementsAre(Piece{"ab", 5}, Piece{"cd", 0}));
  EXPECT_THAT(Tokens("", "\t", 1), ElementsAre(Piece{"", 0}));
  // Long texts are addressed whole.
  const std::string longText = std::string(40000, 'x') + " y";
  // The blank is at offset 40000, so the next piece starts at position 40002, a value that a
  // signed 16-bit position could not hold.
  EXPECT_THAT(Tokens(longText, " ", 2), ElementsAre(Piece{std::string(40000, 'x'), 40002}, Piece{"y", 0}));
  std::int32_t zero = 0;
  EXPECT_EQ(NextToken("abc", zero, " "), "");
  EXPECT_EQ(zero, 0);
}

TEST(TextUtils, LinesWordsAndNames) {
  std::int32_t position = 1;
  std::vector<std::string> lines;
  // The pieces cut at CR are "one", "\ntwo", "three" and "\n". Dropping one leading LF gives the
  // expected lines, and the last piece becomes the empty fourth line.
  for (int i = 0; i < 4; ++i) lines.push_back(NextLine("one\r\ntwo\rthree\r\n", position));
  EXPECT_THAT(lines, ElementsAre("one", "two", "three", ""));
  EXPECT_EQ(position, 0);

  // The blank after "b" leads to an empty piece, which ends the count at 2. In the next case the
  // leading blank gives an empty piece at once, so nothing is counted.
  EXPECT_EQ(CountWords("a  b "), 2);
  EXPECT_EQ(CountWords(" a"), 0);
  EXPECT_EQ(CountWords(""), 0);

  const std::string text = "first line\r\nsecond\r\nthird";
  EXPECT_EQ(CurrentLineText(text, 0), "first line");
  EXPECT_EQ(CurrentLineText(text, 5), "first line");
  EXPECT_EQ(CurrentLineText(text, 12), "second");  // just after the CR LF
  EXPECT_EQ(CurrentLineText(text, 18), "second");
  // A caret at the very end, offset 25, walks back to the CR at offset 18, so the line starts at
  // 20.
  EXPECT_EQ(CurrentLineText(text, static_cast<std::int32_t>(text.size())), "third");

  EXPECT_EQ(FileNameFromPath("/data/survey.wor"), "survey.wor");
  EXPECT_EQ(FileNameFromPath("/data/"), "");
  EXPECT_EQ(FileNameFromPath("survey.wor"), "survey.wor");
}

// Gives each test its own folder and a list that collects the reported messages. Tests compare the
// whole list, so a message reported twice or in another order fails them.
class TextFilesTest : public ::testing::Test {
 protected:
  // An empty name gives the folder itself with a trailing slash, the form in which the folder
  // checks are called below.
  std::string Path(const std::string& name) const { return folder.Path().string() + "/" + name; }
  // The returned function holds a pointer to the fixture and must not be called after the test has
  // ended.
  FileErrorReport Report() {
    return [this](const std::string& message) { reports.push_back(message); };
  }

  TemporaryFolder folder{"text-files"};
  std::vector<std::string> reports;
};

TEST_F(TextFilesTest, ReadingGivesLinesEndedWithCrLf) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"abc", "abc\r\n"},
      {"a\r\nb\r\n", "a\r\nb\r\n"},
      {"a\rb", "a\r\nb\r\n"},
      {"a\nb\r\n", "a\nb\r\n"},  // a lone LF stays in its line
      {"\r\n\r\n", "\r\n\r\n"},
      {"", ""},
      {"caf\xE9 \x80", "café €\r\n"},
  };
  // The same file is rewritten for each case, and the open file closes at the end of each round.
  for (const Case& c : cases) {
    WriteWholeFile(Path("in.txt"), c.bytes);
    OpenFile file = OpenFileChecked(Path("in.txt"), FileOpenMode::Input, Report());
    ASSERT_TRUE(file);
    EXPECT_EQ(ReadAllText(file, Report()), c.text) << testing::PrintToString(c.bytes);
  }
  EXPECT_THAT(reports, IsEmpty());
}

TEST_F(TextFilesTest, WritingEncodesAndEndsTheLine) {
  {
    // Each block closes its file at the closing brace, before the content is read back or the file
    // is opened again in another mode.
    OpenFile file = OpenFileChecked(Path("out.txt"), FileOpenMode::Output, Report());
    ASSERT_TRUE(file);
    EXPECT_TRUE(WriteText(file, "café", Report()));
    EXPECT_TRUE(WriteText(file, "Łódź", Report()));  // no place in the code page: "?"
    EXPECT_TRUE(WriteText(file, "cut \xC3" "x", Report()));  // a cut sequence costs only its own byte
  }
  // The literals are split after \xF3 because the following "d" would otherwise be read as another
  // hexadecimal digit of the escape.
  EXPECT_EQ(ReadWholeFile(Path("out.txt")), "caf\xE9\r\n?\xF3" "d?\r\ncut ?x\r\n");
  {
    OpenFile file = OpenFileChecked(Path("out.txt"), FileOpenMode::Append, Report());
    EXPECT_TRUE(WriteText(file, "", Report()));
  }
  EXPECT_EQ(ReadWholeFile(Path("out.txt")), "caf\xE9\r\n?\xF3" "d?\r\ncut ?x\r\n\r\n");
  {
    OpenFile file = OpenFileChecked(Path("out.txt"), FileOpenMode::BinaryWrite, Report());
    // Writes to the descriptor directly, since WriteText would add CR LF and so overwrite the two
    // bytes after the first one as well.
    EXPECT_EQ(::write(file.Descriptor(), "C", 1), 1);
  }
  EXPECT_EQ(ReadWholeFile(Path("out.txt")), "Caf\xE9\r\n?\xF3" "d?\r\ncut ?x\r\n\r\n");  // in place, length kept
  EXPECT_THAT(reports, IsEmpty());
}

TEST_F(TextFilesTest, FailuresAreReportedOnceWithTheRuntimeWording) {
  EXPECT_FALSE(OpenFileChecked(Path("missing/out.txt"), FileOpenMode::Output, Report()));
  EXPECT_FALSE(OpenFileChecked(Path("absent.txt"), FileOpenMode::Input, Report()));
  EXPECT_FALSE(OpenFileChecked(folder.Path().string(), FileOpenMode::Input, Report()));
  // A default OpenFile has descriptor -1, so reading and writing report error 52 without a system
  // call.
  OpenFile none;
  EXPECT_EQ(ReadAllText(none, Report()), "");
  EXPECT_FALSE(WriteText(none, "x", Report()));
  EXPECT_THAT(reports, ElementsAre("Error 76 while opening " + Path("missing/out.txt") + " for Output: \rPath not found",
                                   "Error 53 while opening " + Path("absent.txt") + " for Input: \rFile not found",
                                   "Error 75 while opening " + folder.Path().string() +
                                       " for Input: \rPath/File access error",
                                   "Error 52 while reading text: \rBad file name or number",
                                   "Error 52 while writing text: \rBad file name or number"));
}

TEST_F(TextFilesTest, WriteBarredFilesAndFolders) {
  WriteWholeFile(Path("free.txt"), "x");
  EXPECT_FALSE(IsFileWriteBarred(Path("free.txt")));
  EXPECT_FALSE(IsFileWriteBarred(Path("missing.txt")));
  EXPECT_FALSE(std::filesystem::exists(Path("missing.txt")));  // nothing created
  EXPECT_FALSE(IsFileWriteBarred("bare-name.txt"));

  WriteWholeFile(Path("locked.txt"), "x");
  ::chmod(Path("locked.txt").c_str(), 0444);
  // Decided from the permission bits, so the answer is the same for a superuser, whom the system
  // would let open the file.
  EXPECT_TRUE(IsFileWriteBarred(Path("locked.txt")));
  EXPECT_EQ(FileWriteRefusal(Path("locked.txt")), "it is read-only");
  EXPECT_EQ(FileWriteRefusal(Path("free.txt")), std::nullopt);

  // The inner file has to be written before the folder loses its write bits. They are given back
  // afterwards because an ordinary user cannot remove entries from a folder without write
  // permission.
  std::filesystem::create_directory(Path("shut"));
  WriteWholeFile(Path("shut/inside.txt"), "x");
  ::chmod(Path("shut").c_str(), 0555);
  EXPECT_FALSE(IsFileWriteBarred(Path("shut/inside.txt")));  // written in place
  EXPECT_TRUE(IsFolderWriteBarred(Path("shut/")));
  EXPECT_EQ(FileWriteRefusal(Path("shut/new.txt")), "its folder is read-only");
  EXPECT_EQ(FolderWriteRefusal(Path("shut/")), "its folder is read-only");
  ::chmod(Path("shut").c_str(), 0755);

  EXPECT_FALSE(IsFolderWriteBarred(Path("")));
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with("Tolvar-test")) << "a test file was left behind";
  EXPECT_FALSE(IsFolderWriteBarred(Path("gone/")));  // another failure counts as writable
  // The check opened this file for appending and closed it without writing, so its content must be
  // unchanged.
  EXPECT_EQ(ReadWholeFile(Path("free.txt")), "x");
}

}  // namespace
}  // namespace tolvar::coretext
