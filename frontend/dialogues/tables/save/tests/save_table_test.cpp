// Saving a table into worksheet columns: the proposal of target columns and the exact script of
// server commands, from a laid-out table of the engine.

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/tables/save/save_table_command.h"
#include "frontend/dialogues/tables/save/save_table_form.h"
#include "frontend/dialogues/tables/tests/table_fixtures.h"
#include "frontend/tables/engine/statistics.h"
#include "testing/locales.h"

namespace tolvar::dialogues::tables {
namespace {

using namespace tolvar::tables;

// Sex (X1: M, F) x Site (X2: a, b, c; label column L3) with the mean, sum and maximum of Yield:
// 2 factors, 3 statistics, 18 cells, 6 rows per statistic.
struct SavedTable : testing::LaidOutTable {
  SaveWorksheet ws;
  explicit SavedTable(std::vector<std::int32_t> codes = {kMean, kSum, kMax}) : LaidOutTable(codes, false) {
    ws.path = "/data/test.wor";
    ws.columnLength = 12;
    ws.columns = {{1, {"Sex", 0, 2}}, {2, {"Site", 3, 3}}, {3, {"Yield", 0, 0}}};
    ws.labelTexts = {{3, {"a", "b", "c"}}};
    ws.serverPathName = [](const std::string& path) -> std::string {
      if (path.find('|') != std::string::npos) throw std::runtime_error("it holds a character a command cannot carry");
      if (path.rfind("/data/", 0) == 0) return path.substr(6);
      return path.empty() ? "" : path;
    };
  }
};

// The form's values with the changes; the by-factor is the table's first factor unless changed.
ControlValues Choices(dialogues::testing::Changes changes) {
  changes.try_emplace("cboMeans", "X 1");
  return dialogues::testing::ValuesFrom(kSaveTableForm, changes);
}

// The lines joined, each ended by CR LF.
std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Entry blocks of the example table: levels of Sex and Site, and the three statistics.
const std::string kSexLevels = Lines({" 1", " 1", " 1", " 2", " 2", " 2", ""});
const std::string kSiteLevels = Lines({" 1", " 2", " 3", " 1", " 2", " 3", ""});
const std::string kMeans = Lines({" 1.5", " 3.5", " 5.5", " 7.5", " 9.5", " 11.5", ""});
const std::string kSums = Lines({" 3", " 7", " 11", " 15", " 19", " 23", ""});
const std::string kMaxima = Lines({" 2", " 4", " 6", " 8", " 10", " 12", ""});

// Same worksheet, standard layout, "All", 2 factors and 3 statistics into X10-X14.
TEST(SaveTable, StandardLayoutIntoTheSameWorksheet) {
  SavedTable s;
  testkit::UnderEachLocale([&] {
    const CommandOutcome out = SaveTableScript(Choices({{"txtInto", "X10-X14"}}), s.Engine(), s.ws);
    ASSERT_FALSE(out.Refused()) << out.refusal;
    EXPECT_EQ(out.text, "restore:comm off\r\n"
                        "ent X10\r\n" + kSexLevels + "fac X10 2\r\n" +
                        "ent X11\r\n" + kSiteLevels + "fac X11 L3\r\n" +
                        "ent X12\r\n" + kMeans + "ent X13\r\n" + kSums + "ent X14\r\n" + kMaxima);
    ASSERT_TRUE(out.scrollTo);
    EXPECT_EQ(out.scrollTo->elements, "X10-X14");
  });
  // "Summary values" and "Factor columns" alone.
  EXPECT_EQ(SaveTableScript(Choices({{"Optsave0", "0"}, {"Optsave1", "1"}, {"txtInto", "X7 X8 X9"}}), s.Engine(), s.ws).text,
            "restore:comm off\r\nent X7\r\n" + kMeans + "ent X8\r\n" + kSums + "ent X9\r\n" + kMaxima);
  EXPECT_EQ(SaveTableScript(Choices({{"Optsave0", "0"}, {"Optsave2", "1"}, {"txtInto", "X7 X8"}}), s.Engine(), s.ws).text,
            "restore:comm off\r\nent X7\r\n" + kSexLevels + "fac X7 2\r\nent X8\r\n" + kSiteLevels + "fac X8 L3\r\n");
}

TEST(SaveTable, Refusals) {
  SavedTable s;
  struct Case {
    std::map<std::string, std::string> changes;
    std::string refusal;
  };
  const std::vector<Case> cases = {
      {{{"txtInto", "X10-X13"}}, std::string(kInconsistentColumns)},
      {{{"txtInto", ""}}, std::string(kInconsistentColumns)},
      // "Factor columns" is not counted, but a list that runs out is refused, not cut short.
      {{{"Optsave0", "0"}, {"Optsave2", "1"}, {"txtInto", "X7"}}, std::string(kInconsistentColumns)},
      // By factor: a list that runs out; a factor whose worksheet levels differ from the table's.
      {{{"optType0", "0"}, {"optType1", "1"}, {"cboMeans", "X 2"}, {"txtInto", "X10-X13"}}, std::string(kInconsistentColumns)},
      {{{"optWs0", "0"}, {"optWs1", "1"}, {"txtImportFile", "  "}}, std::string(kNoNewWorksheet)},
      // The new worksheet's own name must be one a command carries; its folder goes by the path
      // rule, which may refuse it, and a form that a command cannot carry is never sent.
      {{{"optWs0", "0"}, {"optWs1", "1"}, {"txtImportFile", "/data/a;DEL X1.wor"}},
       "The worksheet name a;DEL X1.wor cannot be used: give a name of letters, digits and the characters . _ + ~ -"},
      {{{"optWs0", "0"}, {"optWs1", "1"}, {"txtImportFile", "/da|ta/new.wor"}},
       "The file /da|ta/new.wor cannot be named in a command: it holds a character a command cannot carry"},
      {{{"optWs0", "0"}, {"optWs1", "1"}, {"txtImportFile", "/other data/new.wor"}},
       "The file /other data/new.wor cannot be named in a command: its name holds characters that a command cannot carry"},
  };
  for (const Case& c : cases) {
    const CommandOutcome out = SaveTableScript(Choices(c.changes), s.Engine(), s.ws);
    EXPECT_EQ(out.refusal, c.refusal);
    EXPECT_EQ(out.refusalStyle, BoxStyle::kInformation);  // OK only, under the program's name
    EXPECT_EQ(out.text, "");
  }
  SaveWorksheet mismatched = s.ws;
  mismatched.columns[2].levels = 4;
  EXPECT_NE(SaveTableScript(Choices({{"optType0", "0"}, {"optType1", "1"}, {"cboMeans", "X 2"}, {"txtInto", "X10-X20"}}),
                            s.Engine(), mismatched).refusal, "");
  // Columns shorter than a statistic's rows.
  SaveWorksheet shortColumns = s.ws;
  shortColumns.columnLength = 5;
  EXPECT_EQ(SaveTableScript(Choices({{"txtInto", "X10-X14"}}), s.Engine(), shortColumns).refusal, kColumnsTooShort);
  // Labels and names that would end a command.
  SaveWorksheet badLabel = s.ws;
  badLabel.labelTexts[3][1] = "b;DEL X1";
  EXPECT_NE(SaveTableScript(Choices({{"optType0", "0"}, {"optType1", "1"}, {"cboMeans", "X 2"}, {"txtInto", "X10-X20"}}),
                            s.Engine(), badLabel).refusal, "");
  badLabel.labelTexts[3][1] = "b\r\nDEL X1";
  EXPECT_NE(SaveTableScript(Choices({{"optType0", "0"}, {"optType1", "1"}, {"cboMeans", "X 2"}, {"txtInto", "X10-X20"}}),
                            s.Engine(), badLabel).refusal, "");
  SaveWorksheet badName = s.ws;
  badName.columns[1].name = "Sex:DEL";
  EXPECT_NE(SaveTableScript(Choices({{"optWs0", "0"}, {"optWs1", "1"}, {"txtImportFile", "/data/new.wor"}}), s.Engine(),
                            badName).refusal, "");
}

// A table without a factor besides its statistics (only the statistics dimension) is refused.
TEST(SaveTable, ATableWithoutFactorsIsRefused) {
  SavedTable s({kMean});
  s.Engine().numFactors = 1;
  EXPECT_EQ(SaveTableScript(Choices({{"txtInto", "X10"}}), s.Engine(), s.ws).refusal, kNoFactorToSave);
}

TEST(SaveTable, ByFactorLayout) {
  SavedTable s;
  const std::map<std::string, std::string> bySite = {{"optType0", "0"}, {"optType1", "1"}, {"cboMeans", "X 2"}, {"txtInto", "X10-X20"}};
  const std::string values = "ent X12\r\n" + Lines({" 1.5", " 3", " 2", " 7.5", " 15", " 8", ""}) + "name X12 'a\r\n" +
                             "ent X13\r\n" + Lines({" 3.5", " 7", " 4", " 9.5", " 19", " 10", ""}) + "name X13 'b\r\n" +
                             "ent X14\r\n" + Lines({" 5.5", " 11", " 6", " 11.5", " 23", " 12", ""}) + "name X14 'c\r\n";
  const std::string statistics = Lines({" 1", " 2", " 3", " 1", " 2", " 3", ""});
  // Without a free label column the statistic column's level count in Str form.
  EXPECT_EQ(SaveTableScript(Choices(bySite), s.Engine(), s.ws).text,
            "restore:comm off\r\nent X10\r\n" + kSexLevels + "fac X10 2\r\nent X11\r\n" + statistics + "fac X11  3\r\n" + values);
  // With one: the statistic names after their first blank, cut to 8 characters.
  s.ws.freeLabelColumn = "L4";
  EXPECT_EQ(SaveTableScript(Choices(bySite), s.Engine(), s.ws).text,
            "restore:comm off\r\nent X10\r\n" + kSexLevels + "fac X10 2\r\nent X11\r\n" + statistics +
                Lines({"enter L4", "Yield", "Yield", "Yield", "", "fac X11 L4"}) + values);
  // Stacked: every column holds the rows of the first statistic first.
  std::map<std::string, std::string> stacked = bySite;
  stacked["ChkSummary"] = "1";
  s.ws.freeLabelColumn.clear();
  const CommandOutcome out = SaveTableScript(Choices(stacked), s.Engine(), s.ws);
  EXPECT_NE(out.text.find("ent X12\r\n 1.5\r\n 7.5\r\n 3\r\n 15\r\n 2\r\n 8\r\n\r\n"), std::string::npos) << out.text;
}

TEST(SaveTable, NewWorksheet) {
  SavedTable s;
  s.ws.labelColumns = 4;
  s.ws.labelLength = 20;
  const CommandOutcome reopen =
      SaveTableScript(Choices({{"optWs0", "0"}, {"optWs1", "1"}, {"txtImportFile", " /data/new.wor "}}), s.Engine(), s.ws);
  ASSERT_FALSE(reopen.Refused()) << reopen.refusal;
  EXPECT_EQ(reopen.text, "CLO;KEEP\r\npar 0;miss\r\nCREate @new.wor;miss %p0;lab 4 20;COL  40  50\r\n\r\n"
                         "input @test.wor L3;into L3\r\nname x1 'Sex:name x2 'Site\r\nrestore:comm off\r\n"
                         "ent X1\r\n" + kSexLevels + "fac X1 2\r\nent X2\r\n" + kSiteLevels + "fac X2 3\r\n" +
                         "ent X3\r\n" + kMeans + "ent X4\r\n" + kSums + "ent X5\r\n" + kMaxima + "open @test.wor:ded on\r\n");
  EXPECT_FALSE(reopen.scrollTo);
  // Staying in the new worksheet; no label columns and no names: two empty lines.
  s.ws.labelColumns = 0;
  s.ws.columns[1] = {"", 0, 2};
  s.ws.columns[2] = {"", 0, 3};
  const CommandOutcome stay = SaveTableScript(
      Choices({{"optWs0", "0"}, {"optWs1", "1"}, {"txtImportFile", "/data/new.wor"}, {"OptReturn0", "0"}, {"OptReturn1", "1"}}),
      s.Engine(), s.ws);
  EXPECT_EQ(stay.text.rfind("par 0;miss\r\nCREate @new.wor;miss %p0;COL  40  50\r\n\r\n\r\nrestore:", 0), 0u) << stay.text;
  EXPECT_EQ(stay.text.substr(stay.text.size() - 8), "ded on\r\n");
}

TEST(SaveTable, ProposalAndTooltip) {
  SavedTable s;
  const SaveTableShape shape = ShapeOf(s.Engine());
  EXPECT_EQ(shape.factors, 2);
  EXPECT_EQ(shape.statistics, 3);
  EXPECT_EQ(shape.RowsPerStatistic(), 6);
  EXPECT_EQ(FactorComboEntries(s.Engine(), shape.factors), (std::vector<std::string>{"X 1", "X 2"}));
  EXPECT_EQ(StandardLayoutTooltip(shape),
            "The summaries will be in standard column format, with the factors as additional columns.  Here the columns "
            "will be of length 6");
  struct Case {
    std::map<std::string, std::string> changes;
    std::int32_t count;
  };
  const std::map<std::string, std::string> byFactor = {{"optType0", "0"}, {"optType1", "1"}, {"cboMeans", "X 2"}};
  const auto with = [&](std::map<std::string, std::string> m, std::string key) {
    m["Optsave0"] = "0";
    m[key] = "1";
    return m;
  };
  const std::vector<Case> cases = {
      {{}, 5}, {with({}, "Optsave1"), 3}, {with({}, "Optsave2"), 2},
      {byFactor, 3 + 2}, {with(byFactor, "Optsave1"), 3}, {with(byFactor, "Optsave2"), 2},
  };
  for (const Case& c : cases) EXPECT_EQ(ProposedColumnCount(Choices(c.changes), shape, s.ws), c.count);
  SavedTable one({kMean});
  EXPECT_EQ(ProposedColumnCount(Choices(byFactor), ShapeOf(one.Engine()), one.ws), 3 + 1);
}

}  // namespace
}  // namespace tolvar::dialogues::tables
