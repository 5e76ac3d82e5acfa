// The factor definition command: the form's values, the label list's order among them, in; the
// exact command text out, under the C locale and under a locale with "," as the decimal
// separator; the number of levels proposed for a column; and the lists the dialogue offers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/manage/factor/factor_command.h"
#include "frontend/dialogues/manage/factor/factor_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::manage {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

// Column X3 with `option` of optLevels chosen, changed by `changes`.
Changes Option(int option, Changes changes) {
  for (int i = 0; i < 5; ++i) changes.emplace(ControlKey("optLevels", i), i == option ? "1" : "0");
  changes.emplace("cboData", "X3");
  return changes;
}

// The label list after moves: item i stood at firstPositions[i] when the list was filled.
Changes Moved(std::vector<int> firstPositions, Changes changes) {
  changes["chkMoved"] = "1";
  changes["lstLabels[]"] = std::to_string(firstPositions.size());
  for (std::size_t i = 0; i < firstPositions.size(); ++i) {
    const auto item = static_cast<std::int32_t>(i);
    changes[ui::ItemKey("lstLabels", item)] = "Label" + std::to_string(firstPositions[i] + 1);
    changes[ui::ItemDataKey("lstLabels", item)] = std::to_string(firstPositions[i]);
  }
  return changes;
}

TEST(FactorCommand, GoldenCommands) {
  const Changes existing = Option(1, {{"cboExisting", "L2"}});
  const GoldenRow cases[] = {
      // The worked example: factor X3 with label column L2 whose first two labels were swapped.
      {Moved({1, 0}, existing), "FAC X3 L2\r\nWARn OFF:RECode X3 X3;REOrder \r\n2 1\r\n1 2\r\n\r\nWARn ON"},
      // The same list, nothing moved since the option was chosen: no RECode at all.
      {[&] { Changes c = Moved({1, 0}, existing); c["chkMoved"] = "0"; return c; }(), "FAC X3 L2"},
      // Moved and moved back: the pair that changes nothing, and the block still ends.
      {Moved({0, 1, 2}, existing), "FAC X3 L2\r\nWARn OFF:RECode X3 X3;REOrder \r\n1 1\r\n\r\nWARn ON"},
      // A number of levels; a named column goes by its name; "," and blanks typed.
      {Option(0, {{"txtLevels", "3"}}), "FAC X3 3"},
      {Option(0, {{"cboData", "X2(Height)"}, {"txtLevels", "4"}}), "FAC 'Height' 4"},
      {Option(0, {{"txtLevels", " 3,0 "}}), "FAC X3 3"},
      // The number goes as typed, blanks included.
      {Option(0, {{"txtLevels", " 3"}}), "FAC X3  3"},
      {Option(0, {{"txtLevels", "3.0"}}), "FAC X3 3.0"},
      // New labels: the proposed Level lines, then lines with empty and blank lines between them.
      {Option(2, {{"cboNew", "L1"}, {"txtLabelData", "Level1\r\nLevel2\r\nLevel3\r\n"}}),
       "ENTer L1\r\nLevel1\r\nLevel2\r\nLevel3\r\n\r\nFAC X3 L1"},
      {Option(2, {{"cboNew", "L1"}, {"txtLabelData", "Low\r\n\r\n  \r\nHigh\n"}}),
       "ENTer L1\r\nLow\r\nHigh\r\n\r\nFAC X3 L1"},
      // Back to an ordinary column, on a copy.
      {Option(3, {{"chkCopy", "1"}, {"cboCopy", "X7"}}), "X7=X3\r\nFAC X7;UNDo"},
      {Option(3, {}), "FAC X3;UNDo"},
      // Labels from the data, with and without a new label column.
      {Option(4, {{"cboNew", "L2"}}), "FAC X3 ;LEVel L2"},
      {Option(4, {}), "FAC X3 ;LEVel "},
      // Moved labels of a copy go into their own label column.
      {Moved({2, 0, 1}, Option(1, {{"cboExisting", "L2"}, {"chkCopy", "1"}, {"cboCopy", "X7"}, {"cboCopyLabel", "L4"}})),
       "X7=X3\r\nFAC X7 L2\r\nWARn OFF:RECode X7 X7;REOrder L4\r\n3 1\r\n1 2\r\n2 3\r\n\r\nWARn ON"},
      // The copy box counts only while ticked.
      {Option(0, {{"txtLevels", "2"}, {"cboCopy", "X7"}}), "FAC X3 2"},
      // Refusals.
      {Option(0, {{"txtLevels", ""}}), {}, std::string(kLevelsMissingMessage)},
      {Option(0, {{"txtLevels", "  "}}), {}, std::string(kLevelsMissingMessage)},
      {Option(1, {}), {}, std::string(kLevelsMissingMessage)},
      {Option(2, {{"txtLabelData", "Low"}}), {}, std::string(kLevelsMissingMessage)},
      {Moved({1, 0}, Option(1, {{"cboExisting", "L2"}, {"chkCopy", "1"}, {"cboCopy", "X7"}})), {},
       std::string(kReorderLabelMissingMessage)},
      // Copying with no free column would change the column itself.
      {Option(0, {{"txtLevels", "3"}, {"chkCopy", "1"}}), {}, std::string(kNoCopyColumnMessage)},
      {Option(2, {{"cboNew", "L1"}, {"txtLabelData", "Low\r\nHi\x1bgh"}}), {}, "A label cannot contain a line break"},
      {Option(0, {{"cboData", "X3:QUIt"}, {"txtLevels", "3"}}), {},
       "The data column cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Option(0, {{"txtLevels", "3;UNDo"}}), {}, "The number of levels cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Option(0, {{"txtLevels", "three"}}), {}, "The number of levels must be a number"},
  };
  ExpectGolden(kFactorForm, cases);
  // Every command scrolls to the data column; OK closes after the two messages of a missing choice.
  for (const GoldenRow& row : cases) {
    const CommandOutcome outcome = BuildFrom(kFactorForm, row.changes);
    if (!outcome.Refused()) {
      ASSERT_TRUE(outcome.scrollTo) << row.command;
      EXPECT_EQ(outcome.scrollTo->elements, row.changes.at("cboData"));
    }
    EXPECT_EQ(OkClosesAfter(outcome),
              row.refusal == kLevelsMissingMessage || row.refusal == kReorderLabelMissingMessage) << row.refusal;
  }
}

TEST(FactorCommand, LevelsAreProposedForWholeNumbersFromOneTo223) {
  const double missing = -9999;
  const std::vector<std::pair<std::vector<double>, std::optional<std::int32_t>>> cases = {
      {{1, 2, 3, missing, 2}, 3},
      {{1, 2.5, 3}, std::nullopt},
      {{1, 2, 225}, std::nullopt},
      {{1, 224}, std::nullopt},
      {{1, 223}, 223},
      {{1, 1, 1}, std::nullopt},
      {{0, 1, 2}, std::nullopt},
      {{1, 2.0000001}, 2},
      {{}, std::nullopt},
  };
  for (const auto& [values, levels] : cases) {
    worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns({{"", 0}});
    ws.columns[0].values = values;
    ws.columns[0].type = worksheet::kVariate;
    dialogues::testing::WorksheetFileView view;
    dialogues::testing::WorksheetFiles files;
    files.Open(view, ws);
    EXPECT_EQ(SuggestedLevelCount(view, 1), levels) << ::testing::PrintToString(values);
  }
  EXPECT_EQ(NumberedLevelLabels(3), "Level1\r\nLevel2\r\nLevel3\r\n");
  EXPECT_EQ(NumberedLevelLabels(0), "");
}

// X1(Site) and X2 hold data, X3 is free, X4 free but locked; L1 holds labels, L2 is free; the
// grid's cursor stands in X2.
TEST(FactorCommand, TheListsOffered) {
  using ::testing::ElementsAre;
  worksheet::Worksheet ws =
      dialogues::testing::WorksheetWithColumns({{"Site", 3}, {"", 3}, {"", 0}, {.values = 0, .lock = 1}});
  ws.labelColumns[0].labels = {"low", "high"};
  dialogues::testing::WorksheetFileView view;
  dialogues::testing::WorksheetFiles files;
  files.Open(view, ws);
  view.SetCurrentColumn(2);
  const ProgramFacts facts;
  const auto offer = [&](std::optional<ListOffer> (*offerOf)(const CommandInputs&), const Changes& changes) {
    const ControlValues values = dialogues::testing::ValuesFrom(kFactorForm, changes);
    return offerOf(CommandInputs{values, view, facts});
  };

  // The data columns, nothing chosen; the current column while no kept column came back.
  const std::optional<ListOffer> data = offer(FactorDataColumns, {});
  ASSERT_TRUE(data);
  EXPECT_THAT(data->items, ElementsAre("X1(Site)", "X2"));
  EXPECT_EQ(data->select, -1);
  EXPECT_EQ(data->text, "X2");
  EXPECT_EQ(offer(FactorDataColumns, {{"cboData", "X1(Site)"}})->text, std::nullopt);

  // The label columns in use and the free ones, the first chosen.
  for (const Changes& changes : {Changes{}, Changes{{"cboData", "X1(Site)"}}}) {
    EXPECT_THAT(offer(FactorLabelColumnsInUse, changes)->items, ElementsAre("L1"));
    EXPECT_THAT(offer(FactorFreeLabelColumns, changes)->items, ElementsAre("L2"));
    EXPECT_EQ(offer(FactorFreeLabelColumns, changes)->select, 0);
  }

  // The copy's lists only while the copy is asked for, its label column once labels moved.
  EXPECT_FALSE(offer(FactorCopyColumns, {}));
  EXPECT_FALSE(offer(FactorCopyLabelColumns, {{"chkMoved", "1"}}));
  EXPECT_THAT(offer(FactorCopyColumns, {{"chkCopy", "1"}})->items, ElementsAre("X3"));
  EXPECT_EQ(offer(FactorCopyColumns, {{"chkCopy", "1"}})->select, 0);
  EXPECT_FALSE(offer(FactorCopyLabelColumns, {{"chkCopy", "1"}}));
  EXPECT_THAT(offer(FactorCopyLabelColumns, {{"chkCopy", "1"}, {"chkMoved", "1"}})->items, ElementsAre("L2"));
}

}  // namespace
}  // namespace tolvar::dialogues::manage
