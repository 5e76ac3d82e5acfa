// The command language's conventions, the element lists and the start file.

#include "server/command_text.h"
#include "server/element_list.h"
#include "server/errors.h"
#include "server/start_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tolvar::standin {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// CR LF counts as one line end and a lone CR as another. In the sample, " 2" ends at the first CR,
// the second CR closes an empty line, and each of the two CR LF pairs closes one more, which makes
// three empty strings. Text that stops at a line end adds no further line.
TEST(CommandText, SplitsLinesAtEveryLineEnd) {
  // The worksheet window ends its lines with CR alone; the submission adds CR LF CR LF.
  EXPECT_THAT(SplitLines("ENT X3\r 1\r 2\r\r\r\n\r\n"), ElementsAre("ENT X3", " 1", " 2", "", "", ""));
  EXPECT_THAT(SplitLines("a\nb\r\nc"), ElementsAre("a", "b", "c"));
  // Empty text holds no line at all, rather than one empty line.
  EXPECT_THAT(SplitLines(""), ElementsAre());
}

// The split is the first step of reading a line, so it must know the quoting rules itself: a colon
// inside a closed name or string belongs to that text.
TEST(CommandText, SplitsCommandsAtColonsOutsideQuotes) {
  EXPECT_THAT(SplitCommands("REM V1:CLO"), ElementsAre("REM V1", "CLO"));
  // A colon with nothing after it does not produce an empty second command.
  EXPECT_THAT(SplitCommands("REMove V1:"), ElementsAre("REMove V1"));
  // Options stay with their command at this stage, since ";" is not a split point. The blank
  // before the colon is dropped from the first piece.
  EXPECT_THAT(SplitCommands("CREate @u.wor;TITle :DED ON"), ElementsAre("CREate @u.wor;TITle", "DED ON"));
  EXPECT_THAT(SplitCommands("TITle 'a:b':NOTe \"c:d\""), ElementsAre("TITle 'a:b'", "NOTe \"c:d\""));
  // A name left open ends at ":", ";", a blank or the end of the line.
  EXPECT_THAT(SplitCommands("ENTer 'Year;data (1]30):REMove 'Year"),
              ElementsAre("ENTer 'Year;data (1]30)", "REMove 'Year"));
  // The quote of 'Site must not be taken as the close of 'Sex. If it were, the colon between them
  // would lie inside a name and the line would stay one command.
  EXPECT_THAT(SplitCommands("name x1 'Sex:name x2 'Site"), ElementsAre("name x1 'Sex", "name x2 'Site"));
}

// A typed word matches when it is a beginning of the spelling, in any letter case, and covers at
// least the capitals. For "CREate", "CRE" is enough, "CR" is too short, "CREX" departs from the
// spelling and "CREATES" runs past it. A spelling wholly in capitals, such as "TEMP", has to be
// typed in full, and an empty word matches nothing.
TEST(CommandText, WordsMatchFromTheirCapitalsOn) {
  struct Case {
    const char* typed;
    const char* spelling;
    bool matches;
  };
  const Case cases[] = {
      {"CRE", "CREate", true},   {"create", "CREate", true}, {"CREATE", "CREate", true}, {"CR", "CREate", false},
      {"CREATES", "CREate", false}, {"CREX", "CREate", false}, {"Note", "NOTe", true},   {"REM", "REMove", true},
      {"cd", "CD", true},        {"COM", "COM", true},       {"COMX", "COM", false},     {"TEMP", "TEMP", true},
      {"TEM", "TEMP", false},    {"lab", "LABels", true},    {"", "QUIt", false},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesWord(c.typed, c.spelling), c.matches) << c.typed << " / " << c.spelling;
}

TEST(CommandText, ParsesWordArgumentsAndOptions) {
  const ParsedCommand open = ParseCommand("OPEn @/t/Transfer/RAIN.WOR;TEMP");
  EXPECT_EQ(open.word, "OPEn");
  EXPECT_EQ(open.arguments, "@/t/Transfer/RAIN.WOR");
  ASSERT_EQ(open.options.size(), 1u);
  EXPECT_EQ(open.options[0].word, "TEMP");
  // Find is given the full spelling, not what was typed, and compares by the abbreviation rule, so
  // "MIS" is found below under "MISsing".
  EXPECT_NE(open.Find("TEMP"), nullptr);

  const ParsedCommand create = ParseCommand("CREate @rain.wor;TITle \"A; B\";MIS 9999 8888;COL 100 366");
  ASSERT_EQ(create.options.size(), 3u);
  // The ";" within the double quotes starts no option, and the quotes are kept in the arguments.
  EXPECT_EQ(create.options[0].arguments, "\"A; B\"");
  EXPECT_EQ(create.Find("MISsing")->arguments, "9999 8888");
  EXPECT_EQ(create.Find("COLumns")->arguments, "100 366");

  // ";DATa" takes the rest of the command, later ";" included.
  static constexpr std::string_view kRest[] = {"DATa"};
  // The second argument lists the options that swallow the rest. Without it, "; South" would be
  // split off as an option of its own.
  const ParsedCommand enter = ParseCommand("ENTer S1;DATa North; South", kRest);
  EXPECT_EQ(enter.arguments, "S1");
  ASSERT_EQ(enter.options.size(), 1u);
  EXPECT_EQ(enter.options[0].arguments, "North; South");

  // For commands with free text the option split has to be undone: the text after the word comes
  // back with its ";" in place.
  EXPECT_EQ(ParseCommand("ASK ERR 1 Go on; really?").RestOfText(), "ERR 1 Go on; really?");

  // A closed name directly followed by a reference stays closed: the option after it counts.
  const ParsedCommand box = ParseCommand("BOX X1;BY 'Site'X6;HIGh");
  // Were the closing quote of 'Site' read as an opening one, "X6;HIGh" could be drawn into a name
  // and the second option would be lost.
  ASSERT_EQ(box.options.size(), 2u);
  EXPECT_EQ(box.options[0].arguments, "'Site'X6");
  EXPECT_EQ(box.options[1].word, "HIGh");

  // A name left open before ";" leaves the option to the command.
  const ParsedCommand year = ParseCommand("ENTer 'Year;data (1]30)", kRest);
  // The open name stops at ";", so "data" is still seen as an option. Typed in small letters, it
  // also matches "DATa" in kRest and takes the rest of the line.
  EXPECT_EQ(year.arguments, "'Year");
  ASSERT_EQ(year.options.size(), 1u);
  EXPECT_EQ(year.options[0].arguments, "(1]30)");
}

TEST(CommandText, TokensKeepQuotedNamesWhole) {
  // Blanks and commas both separate tokens, and a run of blanks counts once. The quotes stay on,
  // so that a later step can still tell a name from a reference.
  EXPECT_THAT(Tokenize("X1-X3 'Rain fall',K2  \"a b\""), ElementsAre("X1-X3", "'Rain fall'", "K2", "\"a b\""));
  EXPECT_EQ(Unquote("'Height'"), "Height");
  EXPECT_EQ(Unquote("\"a b\""), "a b");
  // Quotes are removed in pairs; text without its closing quote comes back unchanged.
  EXPECT_EQ(Unquote("'open"), "'open");
}

TEST(CommandText, AtFilesAreQuotedOrEndAtABlank) {
  const AtFile plain = ParseAtFile("@mac.tlv 12 X3", "a macro");
  EXPECT_EQ(plain.name, "mac.tlv");
  // The blank that ends the file name belongs to neither part.
  EXPECT_EQ(plain.rest, "12 X3");
  EXPECT_EQ(ParseAtFile("@\"my data/rain fall.wor\"", "x").name, "my data/rain fall.wor");
  EXPECT_THROW(ParseAtFile("rain.wor", "the worksheet"), CommandError);
  // An "@" with no name after it is refused just like a missing "@".
  EXPECT_THROW(ParseAtFile("@", "the worksheet"), CommandError);
}

// Elements are numbered from 1 but stored from index 0, so "Height" is X2 and "Weight" is X5. The
// sizes are also the limits that the refusal cases probe: with ten data columns, X11 is the first
// one missing.
worksheet::Worksheet SmallWorksheet() {
  worksheet::Worksheet ws;
  ws.strings.resize(2);
  ws.labelColumns.resize(3);
  ws.constants.resize(4);
  ws.columns.resize(10);
  ws.columns[1].name = "Height";
  ws.columns[4].name = "Weight";
  return ws;
}

TEST(ElementList, ResolvesReferencesRangesAndNames) {
  const worksheet::Worksheet ws = SmallWorksheet();
  const auto refs = ParseElementList("X1-X3 'Weight' k4 L2 x7", ws);
  // Comparing by element name shows that 'Weight' was resolved to X5 and that small letters such
  // as k4 give the same element as K4.
  std::vector<std::string> names;
  for (const auto& r : refs) names.push_back(ElementName(r));
  EXPECT_THAT(names, ElementsAre("X1", "X2", "X3", "X5", "K4", "L2", "X7"));
  // Column lists hold numbers counted from 1, not vector indexes. A name may stand at either end
  // of a range: 'Height' is 2, so the range to X4 gives 2, 3, 4.
  EXPECT_THAT(ParseColumnList("'Height'-X4", ws, "SORt"), ElementsAre(2, 3, 4));
  // References written without separators, as the front end lists its scratch columns.
  EXPECT_THAT(ParseColumnList("X9X10", ws, "REMove"), ElementsAre(9, 10));
  // The range ends where the digits of X3 end, and x7 then starts a new reference.
  EXPECT_THAT(ParseColumnList("X1-X3x7", ws, "REMove"), ElementsAre(1, 2, 3, 7));
  // Names joined to references, as the plot dialogues write two factors.
  EXPECT_THAT(ParseColumnList("'Height'X6", ws, "BOX"), ElementsAre(2, 6));
  // The two quotes in the middle close one name and open the next; they do not stand for a quote
  // within a name.
  EXPECT_THAT(ParseColumnList("X6'Height''Weight'", ws, "BOX"), ElementsAre(6, 2, 5));
  EXPECT_THAT(ParseColumnList("'Height'-X4X7", ws, "BOX"), ElementsAre(2, 3, 4, 7));
  // Names left open, and names written in another case.
  EXPECT_THAT(ParseColumnList("'Height 'weight", ws, "REMove"), ElementsAre(2, 5));
  EXPECT_THAT(ParseColumnList("'HEIGHT'", ws, "REMove"), ElementsAre(2));
}

// Each text holds one fault, and the message must name the element as the user would know it. An
// open 'Age is reported like the closed name, and 'X1X2' in quotes is looked up as one name
// instead of being split into two references.
TEST(ElementList, RefusesWhatTheWorksheetDoesNotHold) {
  const worksheet::Worksheet ws = SmallWorksheet();
  const std::pair<const char*, const char*> cases[] = {
      {"X11", "has no element X11"},       {"X0", "has no element X0"},
      {"'Age'", "No column is named 'Age'"}, {"X5-X2", "runs backwards"},
      {"X1-K2", "mixes two kinds"},          {"Y3", "is not an element"},
      {"V2", "has no element V2"},           {"'Age", "No column is named 'Age'"},
      {"'X1X2'", "No column is named 'X1X2'"}, {"X1X11", "has no element X11"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ParseElementList(text, ws);
      // Reaching this line means no exception was thrown. The failure is recorded without ending
      // the loop, so the remaining cases still run.
      ADD_FAILURE() << text << " was accepted";
    } catch (const CommandError& e) {
      EXPECT_THAT(e.what(), HasSubstr(message)) << text;
    }
  }
  // K1 does exist in this worksheet, so the refusal comes from its kind: the list must hold data
  // columns.
  EXPECT_THROW(ParseColumnList("K1", ws, "SORt"), CommandError);
}

TEST(StartFile, ReadsTheFiveLines) {
  const StartFile s = ParseStartFile("/home/u/work+\r\n/opt/tolvar\r\n/tmp\r\n4\r\n 4711 \r\n");
  // The "+" that ends the first line is not part of the folder name.
  EXPECT_EQ(s.workingFolder, "/home/u/work");
  EXPECT_EQ(s.programFolder, "/opt/tolvar");
  EXPECT_EQ(s.temporaryFolder, "/tmp");
  EXPECT_EQ(s.memoryMegabytes, 4);
  // The blanks around the number are allowed and skipped.
  EXPECT_EQ(s.windowHandle, 4711);
}

TEST(StartFile, NamesTheLineAtFault) {
  // The first case has four lines and fails on the count. The others have five and fail on
  // content: a "+" with no folder before it, a number followed by other text, and a word in place
  // of a number.
  const std::pair<const char*, const char*> cases[] = {
      {"/w+\r\n/p\r\n/t\r\n4\r\n", "five lines"},
      {"+\r\n/p\r\n/t\r\n4\r\n 1 \r\n", "Line 1"},
      {"/w+\r\n/p\r\n/t\r\n4 MB\r\n 1 \r\n", "Line 4"},
      {"/w+\r\n/p\r\n/t\r\n4\r\nhandle\r\n", "Line 5"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ParseStartFile(text);
      ADD_FAILURE() << text;
    } catch (const StartFileError& e) {
      EXPECT_THAT(e.what(), HasSubstr(message));
    }
  }
}

}  // namespace
}  // namespace tolvar::standin
