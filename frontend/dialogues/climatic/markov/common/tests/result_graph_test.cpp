// The graph lines of the Markov results: the x values taken from the first of the period boxes
// that gives several, a column made for typed ones and removed after the graph, symbols only
// while the x values are few, a single value noted with no graph, no free column refused.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/markov/common/result_graph.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using climatic::testing::SheetView;
using dialogues::testing::WorksheetWithColumns;

constexpr ResultGraph kFew = {.lineStyle = " 1 1 ", .symbolsBelow = 10, .plotOptions = ";href 0 1"};

struct GraphCase {
  std::map<std::string, std::string> changes;
  ResultGraph graph = kFew;
  std::string lines;
  std::string note = {};
  std::string refusal = {};
};

TEST(ResultGraphTest, XValuesSymbolsAndTheColumnMadeForTheGraph) {
  // Rain in X1; three initial days in X2, twelve period lengths in X3; X4 to X7 free, X8 empty and
  // named 'keep' by the user.
  SheetView sheet(WorksheetWithColumns(
      {{"", 366}, {"starts", 3}, {"months", 12}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"keep", 0}}));
  const std::string kLines = "LINe X4 1 1  64\r\nSYMbol X4 1 1  64\r\nLINe X5 1 1  65\r\nSYMbol X5 2 1  65\r\n";
  const std::string kNoSymbols = "LINe X4 1 1  64\r\nLINe X5 1 1  65\r\n";
  const std::string kSingle(kSingleValueNoGraph);
  const GraphCase kCases[] = {
      // A column of initial days comes first, whatever else is given.
      {{{"txtInto", "X4, X5"}, {"cboFrom", "X2(starts)"}, {"txtDays", "10 20"}},
       kFew,
       kLines + "PLOt X4, X5'starts';href 0 1\r\n"},
      {{{"txtInto", "X4, X5"}, {"cboFrom", "X3"}}, kFew, kNoSymbols + "PLOt X4, X5X3;href 0 1\r\n"},
      // Several initial days typed, then a column of period lengths, then several typed.
      {{{"txtInto", "X4, X5"}, {"txtFrom", "1 91 182"}, {"cboDays", "X3"}},
       kFew,
       "ENTer X6;Data 1 91 182\r\n" + kLines + "PLOt X4, X5X6;href 0 1\r\nREMove X6\r\n"},
      {{{"txtInto", "X4, X5"}, {"txtFrom", "1"}, {"cboDays", "X2(starts)"}},
       kFew,
       kLines + "PLOt X4, X5'starts';href 0 1\r\n"},
      {{{"txtInto", "X4, X5"}, {"txtFrom", "1"}, {"txtDays", "10 20"}},
       kFew,
       "ENTer X6;Data 10 20\r\n" + kLines + "PLOt X4, X5X6;href 0 1\r\nREMove X6\r\n"},
      // New names to save into take X4 and X5, the lowest free columns: the x values go after them.
      {{{"txtInto", "'p1' 'p2'"}, {"txtFrom", "1 91 182"}},
       kFew,
       "ENTer X6;Data 1 91 182\r\nLINe 'p1' 1 1  64\r\nSYMbol 'p1' 1 1  64\r\nLINe 'p2' 1 1  65\r\n"
       "SYMbol 'p2' 2 1  65\r\nPLOt 'p1' 'p2'X6;href 0 1\r\nREMove X6\r\n"},
      // One initial day and one period length: a single value.
      {{{"txtInto", "X4, X5"}, {"txtFrom", "1"}, {"txtDays", "30"}}, kFew, "", kSingle},
      {{{"txtInto", "X4, X5"}}, kFew, "", kSingle},
      // x values of its own, always a graph, no symbols, no reference lines.
      {{{"txtInto", "X4-X6"}, {"txtDays", "30"}},
       {.lineStyle = " 2 1 ", .xData = "(0]30)"},
       "ENTer X7;Data (0]30)\r\nLINe X4 2 1  64\r\nLINe X5 2 1  65\r\nLINe X6 2 1  66\r\nPLOt X4-X6X7\r\nREMove "
       "X7\r\n"},
      // Only X8 is left: the x values take it, and their removal gives 'keep' back.
      {{{"txtInto", "X4-X7"}, {"txtDays", "30"}},
       {.lineStyle = " 2 1 ", .xData = "(0]30)"},
       "ENTer X8;Data (0]30)\r\nLINe X4 2 1  64\r\nLINe X5 2 1  65\r\nLINe X6 2 1  66\r\nLINe X7 2 1  67\r\n"
       "PLOt X4-X7X8\r\nREMove X8\r\nNAMe X8 'keep'\r\n"},
      // Typed x values with no free column left, or that could alter the command.
      {{{"txtInto", "X4-X8"}, {"txtFrom", "1 2"}}, kFew, "", "", std::string(kNoColumnForGraph)},
      {{{"txtInto", "X4, X5"}, {"txtFrom", "1 2:REMove X1"}},
       kFew,
       "",
       "",
       "The initial days cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  const ProgramFacts facts;
  for (const GraphCase& c : kCases) {
    ControlValues values{{"txtInto", ""}, {"txtFrom", ""}, {"cboFrom", ""}, {"txtDays", ""}, {"cboDays", ""}};
    for (const auto& [key, value] : c.changes) values.Set(key, value);
    CommandOutcome outcome;
    const auto lines = ResultGraphLines({values, *sheet, facts}, c.graph, outcome);
    const std::string context = values.Text("txtFrom") + "|" + values.Text("cboFrom") + "|" + values.Text("txtInto");
    if (const auto* refused = std::get_if<CommandOutcome>(&lines)) {
      EXPECT_EQ(refused->refusal, c.refusal) << context;
      continue;
    }
    EXPECT_EQ(c.refusal, "") << context;
    EXPECT_EQ(std::get<std::string>(lines), c.lines) << context;
    ASSERT_EQ(outcome.notes.size(), c.note.empty() ? 0u : 1u) << context;
    if (!c.note.empty()) {
      EXPECT_EQ(outcome.notes.front().text, c.note);
    }
  }
}

}  // namespace
}  // namespace tolvar::dialogues::climatic::markov
