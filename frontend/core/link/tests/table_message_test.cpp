// The TAB message: the table description read into the program's TableStructure, and the table
// window asked for at TABEND.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/core/link/tests/link_test_support.h"

namespace tolvar::link::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One harness and so one link serves a whole test: what a Send leaves in the table is still there
// for the next Send of the same test, and gone in the next test.
class TableMessageTest : public ::testing::Test {
 protected:
  // The line end is added here, so the cases spell out only the message.
  void Send(const std::string& line) { h.link->HandleServerMessage(line + "\r\n"); }
  const tables::TableStructure& Table() const { return h.link->TableStructure(); }

  LinkHarness h;
};

// All cases run through the same link, so each line opens with TABBEGIN to drop the entries of the
// case before; otherwise index 0 would still be an older factor or statistic.
TEST_F(TableMessageTest, TheExamplesReadAsDescribed) {
  struct Case {
    const char* line;
    std::function<void(const tables::TableStructure&)> check;
  };
  const Case cases[] = {
      {"TABBEGIN;FAC Sex X3;STA X5 1;TABEND",
       [](const tables::TableStructure& t) {
         // ASSERT leaves the lambda before an empty list is indexed with []; the shorter cases use
         // at(), which throws instead.
         ASSERT_EQ(t.Factors.size(), 1u);
         EXPECT_EQ(t.Factors[0].Name, "Sex");
         EXPECT_EQ(t.Factors[0].Column, 3);
         ASSERT_EQ(t.Statistics.size(), 1u);
         EXPECT_EQ(t.Statistics[0].Columns, "X5");
         EXPECT_EQ(t.Statistics[0].TotalType, 1);
         // The line stops after the total type, and a factor index that is not given reads -1.
         EXPECT_EQ(t.Statistics[0].FactorIndex, -1);
       }},
      {"TABBEGIN;fac Sex X3;tabend", [](const tables::TableStructure& t) { EXPECT_EQ(t.Factors.at(0).Column, 3); }},
      {"TABBEGIN;FAC \"Age group\" X4",
       [](const tables::TableStructure& t) {
         // The quotes keep the blank inside the name and are not part of it.
         EXPECT_EQ(t.Factors.at(0).Name, "Age group");
         EXPECT_EQ(t.Factors.at(0).Column, 4);
       }},
      {"TABBEGIN;FAC Region;FAC Region Y",
       [](const tables::TableStructure& t) {
         // A factor without a column and one whose column is no X number, "Y", both read -1.
         EXPECT_EQ(t.Factors.at(0).Column, -1);
         EXPECT_EQ(t.Factors.at(1).Column, -1);
       }},
      {"TABBEGIN;STA X5 1 2.5 3 X7 -1 2 4 X2 0",
       [](const tables::TableStructure& t) {
         const tables::TableStatisticEntry& s = t.Statistics.at(0);
         EXPECT_EQ(s.TotalType, 1);
         EXPECT_EQ(s.RequiredValue, 2.5);
         // The factor counts from 1 in the message and from 0 here: 3 becomes 2. The X2 near the
         // end is taken as it stands and gives OverFactorIndex 2.
         EXPECT_EQ(s.FactorIndex, 2);
         EXPECT_EQ(s.WeightColumn, "X7");
         // The -1 after X7 is read as true, the closing 0 as false.
         EXPECT_TRUE(s.DataColumnFactor);
         EXPECT_EQ(s.ColUsageType, 2);
         EXPECT_EQ(s.SecondTotalType, 4);
         EXPECT_EQ(s.OverFactorIndex, 2);
         EXPECT_FALSE(s.UseSecondTotalType);
       }},
      {"TABBEGIN;CELL 1500 300 10",
       [](const tables::TableStructure& t) {
         EXPECT_TRUE(t.ColumnWidthSet);
         EXPECT_EQ(t.ColumnWidth, 1500);
         EXPECT_TRUE(t.RowHeightSet);
         EXPECT_EQ(t.RowHeight, 300);
         EXPECT_TRUE(t.FontSizeSet);
         EXPECT_EQ(t.FontSize, 10);
       }},
      {"TABBEGIN;CELL -1 300",
       [](const tables::TableStructure& t) {
         // Values go by position: -1 leaves the width unset, and 300 is still the row height.
         EXPECT_FALSE(t.ColumnWidthSet);
         EXPECT_TRUE(t.RowHeightSet);
       }},
      {"TABBEGIN;NOMARGIN", [](const tables::TableStructure& t) { EXPECT_FALSE(t.NoMargins); }},
      {"TABBEGIN;NOMARGIN 1", [](const tables::TableStructure& t) { EXPECT_TRUE(t.NoMargins); }},
      {"TABBEGIN;FILTER X0;FILTER abc", [](const tables::TableStructure& t) { EXPECT_FALSE(t.FilterSet); }},
      {"TABBEGIN;FILTER X9;FIX 2;COL 1",
       [](const tables::TableStructure& t) {
         // A column loses its X and becomes the number 9, while the decimals of FIX stay text.
         EXPECT_EQ(t.FilterColumn, 9);
         EXPECT_EQ(t.Decimals, "2");
         EXPECT_EQ(t.ColumnFactorCount, 1);
       }},
      {"TABBEGIN;HIDE X3 2 1 4;MERGE X3 \"North and South\" -1 1,2;SORT X3 0",
       [](const tables::TableStructure& t) {
         // After the column, HIDE takes its type, 2, and then the levels 1 and 4. MERGE keeps its
         // levels as the one string "1,2".
         EXPECT_THAT(t.Hides.at(0).Levels, ElementsAre("1", "4"));
         EXPECT_EQ(t.Hides.at(0).HideType, 2);
         EXPECT_EQ(t.Merges.at(0).Factor, "3");
         EXPECT_EQ(t.Merges.at(0).Name, "North and South");
         EXPECT_TRUE(t.Merges.at(0).Flag);
         EXPECT_EQ(t.Merges.at(0).Levels, "1,2");
         EXPECT_EQ(t.Sorts.at(0).Factor, "3");
         EXPECT_TRUE(t.Sorts.at(0).Flag);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Send(c.line);
    c.check(Table());
  }
  // Only the two lines with TABEND asked for a window.
  EXPECT_EQ(h.log.CallsStartingWith("ShowTable(").size(), 2u);
}

// The first line fills every list and flag checked below, so anything carried over into the second
// table would show.
TEST_F(TableMessageTest, ALaterTableStartsEmpty) {
  Send("TABBEGIN;FAC Sex X3;STA X5 1;HIDE X3 1;MERGE X3 a -1 1;SORT X3;NOMARGIN 1;FIX 2;TABEND");
  Send("TABBEGIN;FAC Site X2;STA X6 2;TABEND");
  const tables::TableStructure& t = Table();
  ASSERT_EQ(t.Factors.size(), 1u);
  EXPECT_EQ(t.Factors[0].Name, "Site");
  EXPECT_EQ(t.Statistics.size(), 1u);
  EXPECT_THAT(t.Hides, IsEmpty());
  EXPECT_THAT(t.Merges, IsEmpty());
  EXPECT_THAT(t.Sorts, IsEmpty());
  EXPECT_FALSE(t.NoMargins);
  EXPECT_FALSE(t.DecimalsSet);
}

// The one recorded call counts the factor of the first message and the statistic of the second, so
// both reached the same table.
TEST_F(TableMessageTest, WithoutTabendNothingIsShownAndTheNextLineAddsToIt) {
  Send("TABBEGIN;FAC Sex X3");
  EXPECT_THAT(h.log.Calls(), IsEmpty());
  Send("TAB;STA X5 1;TABEND");  // a later message without TABBEGIN
  EXPECT_THAT(h.log.Calls(), ElementsAre("ShowTable(1 factors, 1 statistics)"));
}

// The answer is queued before Send, because the question comes up while the message is being
// handled.
TEST_F(TableMessageTest, ATableTheEngineRejectsIsReported) {
  h.log.SetTablesBuild(false);
  h.prompts.Answer(ui::Reply::Ok, "Sorry the table cannot be built. Please check the command");
  Send("TABBEGIN;FAC Sex X3;TABEND");
  EXPECT_EQ(h.prompts.Questions().back().buttons, ui::MessageButtons::Ok);
}

// The engine's own reason, where it gives one, is said in place of the general message.
TEST_F(TableMessageTest, TheEnginesOwnReasonIsSaidInPlaceOfTheGeneralMessage) {
  const std::string reason = "The table would have more than 4000000 cells. Please use fewer factors or levels.";
  h.log.SetTablesBuild(false, reason);
  // No text is given with this answer; the wording is compared below.
  h.prompts.Answer(ui::Reply::Ok);
  Send("TABBEGIN;FAC Sex X3;STA X5 1;TABEND");
  // Exactly one question: the general message is not asked in addition, and index 0 is there to
  // read.
  ASSERT_EQ(h.prompts.Questions().size(), 1u);
  EXPECT_EQ(h.prompts.Questions()[0].text, reason);
  EXPECT_EQ(h.prompts.Questions()[0].buttons, ui::MessageButtons::Ok);
}

}  // namespace
}  // namespace tolvar::link::test
