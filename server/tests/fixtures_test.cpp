// Reading fixture files and matching command patterns.

#include "server/fixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/transfer_driver.h"

namespace tolvar::standin {
namespace {

using Kind = FixtureAction::Kind;
using ::testing::HasSubstr;

TEST(Fixtures, ReadsRulesAndTheirActionsInOrder) {
  testkit::TemporaryFolder folder;
  // The graph file must exist before the rules are parsed, because "graph" names are looked up in
  // the folder passed to Parse and read there and then.
  testkit::WriteWholeFile(folder.Path() / "scatter.tgr", "SERIES 1\r\n");
  const Fixtures f = Fixtures::Parse(R"(# canned answers
when PLOt X1 X2*
  output Plot of X1 against X2
  graph scatter.tgr
  graph-line TITLE Height
  message PLO
  delay 20
end

when TABle*
  table TABBEGIN;FAC Sex X3;STA X5 1;TABEND
  question ERR|1|0|0|Go on?
  message UPD|0|3|0|!\s\s
  message CD|0|sub
  message LOG|0|0|1|a\|b\\c\td
  error No data
end
)",
                                     "canned.txt", folder.Path());
  ASSERT_EQ(f.Rules().size(), 2u);
  const FixtureRule& plot = f.Rules()[0];
  EXPECT_EQ(plot.pattern, "PLOt X1 X2*");
  EXPECT_EQ(plot.line, 2);
  // Six lines give three actions: the two graph lines become no actions themselves but are
  // collected for the message that follows them.
  ASSERT_EQ(plot.actions.size(), 3u);
  EXPECT_EQ(plot.actions[0].kind, Kind::Output);
  EXPECT_EQ(plot.actions[0].text, "Plot of X1 against X2");
  EXPECT_EQ(plot.actions[1].kind, Kind::Message);
  EXPECT_EQ(plot.actions[1].text, "PLO");
  // The file's text comes first and the graph-line is appended with its own CR LF, in the order
  // written.
  EXPECT_EQ(plot.actions[1].graph, "SERIES 1\r\nTITLE Height\r\n");
  EXPECT_EQ(plot.actions[2].kind, Kind::Delay);
  EXPECT_EQ(plot.actions[2].delayMs, 20);

  const auto& table = f.Rules()[1].actions;
  ASSERT_EQ(table.size(), 6u);
  // Table text is passed on as it stands, with its ";" separators.
  EXPECT_EQ(table[0].text, "TABBEGIN;FAC Sex X3;STA X5 1;TABEND");
  EXPECT_EQ(table[1].kind, Kind::Question);
  // In messages and questions a bare "|" stands for the TAB between fields.
  EXPECT_EQ(table[1].text, "ERR\t1\t0\t0\tGo on?");
  // "\s" writes a blank that would be hard to see, or easily lost, at the end of a line.
  EXPECT_EQ(table[2].text, "UPD\t0\t3\t0\t!  ");
  // A two-letter code is padded with a blank to three characters.
  EXPECT_EQ(table[3].text, "CD \t0\tsub");
  // The escapes keep characters that would otherwise act as syntax: "\|" is a real bar, "\\" a
  // backslash and "\t" a TAB.
  EXPECT_EQ(table[4].text, "LOG\t0\t0\t1\ta|b\\c\td");
  EXPECT_EQ(table[5].kind, Kind::Error);
}

TEST(Fixtures, FileErrorsNameTheLine) {
  // The number is that of the line where the fault shows. A graph-line without a message is
  // noticed at "end", hence f:3 and not f:2, while a missing graph file is reported at its own
  // line during parsing.
  const std::pair<const char*, const char*> cases[] = {
      {"output x\n", "f:1: \"output\" outside a rule"},
      {"when A\nwhen B\n", "f:2: \"when\" before the \"end\" of the rule at line 1"},
      {"when A\n  output x\n", "the rule at line 1 has no \"end\""},
      {"when\n", "f:1: \"when\" needs a command pattern"},
      {"when A\n  shout x\nend\n", "f:2: unknown keyword \"shout\""},
      {"when A\n  delay soon\nend\n", "f:2: \"delay\" needs milliseconds"},
      {"when A\n  graph-line X\nend\n", "f:3: a graph description without a message"},
      {"when A\n  graph absent.tgr\nend\n", "f:2: Cannot read"},
      {"when A\n  message |0\nend\n", "f:2: a message needs its code"},
      {"when A\n  message ERR|\\q\nend\n", "f:2: unknown escape"},
      {"when A\n  fill-after  \nend\n", "f:2: \"fill-after\" needs the option words"},
  };
  for (const auto& [text, message] : cases) {
    try {
      Fixtures::Parse(text, "f", ".");
      ADD_FAILURE() << text << " was accepted";
    } catch (const FixtureError& e) {
      EXPECT_THAT(e.what(), HasSubstr(message)) << text;
    }
  }
}

TEST(Fixtures, PatternsMatchLikeTheCommandLanguage) {
  struct Case {
    const char* pattern;
    const char* command;
    bool matches;
  };
  // The first word follows the abbreviation rule, so "PLO" matches "PLOt" and "PL" does not.
  // Letter case and runs of blanks do not matter, "?" stands for one character, and "*" may stand
  // for none, even together with the blank before it. For a macro call the ".tlv" ending is
  // ignored.
  const Case cases[] = {
      {"PLOt X1 X2", "PLOt X1 X2", true},
      {"PLOt X1 X2", "plot  x1   x2", true},
      {"PLOt X1 X2", "PLO X1 X2", true},
      {"PLOt X1 X2", "PL X1 X2", false},
      {"PLOt X1 X2", "PLOt X1 X3", false},
      {"PLOt X1*", "PLOt X1 X2;TITle \"a\"", true},
      {"PLOt *", "PLOt", true},
      {"PLOt*", "PLOt", true},
      {"HIStogram X?", "HIS X4", true},
      {"HIStogram X?", "HIS X14", false},
      {"*X4*", "DESCribe X4;MEAn", true},
      {"REGress*", "REGress X1 X2;lev", true},
      // Macro calls by the macro's name.
      {"@startspe", "@startspe", true},
      {"@startspe", "@STARTSPE.tlv", true},
      {"@startspe*", "@startspe 3 X4", true},
      {"@startspe", "@startspe2", false},
      {"@startspe", "STArt X1", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PatternMatches(c.pattern, c.command), c.matches) << c.pattern << " / " << c.command;

  // Both rules match "plot X1", so the result shows that their order in the file decides, not how
  // exact the pattern is.
  const Fixtures f = Fixtures::Parse("when PLOt*\n output first\nend\nwhen PLOt X1\n output second\nend\n", "f", ".");
  ASSERT_NE(f.Match("plot X1"), nullptr);
  EXPECT_EQ(f.Match("plot X1")->actions[0].text, "first");  // the first rule that matches wins
  EXPECT_EQ(f.Match("CREate @x"), nullptr);
}

}  // namespace
}  // namespace tolvar::standin
