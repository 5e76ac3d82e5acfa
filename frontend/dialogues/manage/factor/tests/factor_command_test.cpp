// The factor definition command: control values and the label order in, the exact command text
// out, under the C locale and under a locale with "," as the decimal separator; and the number
// of levels proposed for a column.

#include <gtest/gtest.h>

#include <map>

#include "frontend/dialogues/manage/factor/factor_command.h"
#include "frontend/dialogues/support/tests/comma_locale.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::manage {
namespace {

// Column X3 made a factor with the number of levels, changed by `changes`.
ControlValues Values(const std::map<std::string, std::string>& changes) {
  ControlValues values = {{"cboData", "X3"},       {"optLevels0", "1"}, {"optLevels1", "0"}, {"optLevels2", "0"},
                          {"optLevels3", "0"},     {"optLevels4", "0"}, {"txtLevels", ""},   {"cboExisting", ""},
                          {"cboNew", ""},          {"txtLabelData", ""}, {"chkCopy", "0"},   {"cboCopy", ""},
                          {"cboCopyLabel", ""}};
  for (const auto& [key, value] : changes) {
    if (!values.Find(key)) ADD_FAILURE() << "the builder reads no control " << key;
    values.Set(key, value);
  }
  if (changes.contains("optLevels1") || changes.contains("optLevels2") || changes.contains("optLevels3") ||
      changes.contains("optLevels4"))
    values.Set("optLevels0", changes.contains("optLevels0") ? changes.at("optLevels0") : "0");
  return values;
}

struct Golden {
  std::map<std::string, std::string> changes;
  LabelOrder order;
  std::string command;
};

TEST(FactorCommand, GoldenCommands) {
  const LabelOrder swapped{{1, 0}, true};
  const std::vector<Golden> cases = {
      // The worked example: factor X3 with label column L2 whose first two labels were swapped.
      {{{"optLevels1", "1"}, {"cboExisting", "L2"}}, swapped,
       "FAC X3 L2\r\nWARn OFF:RECode X3 X3;REOrder \r\n2 1\r\n1 2\r\n\r\nWARn ON"},
      // The same list, nothing moved: no RECode at all.
      {{{"optLevels1", "1"}, {"cboExisting", "L2"}}, {{1, 0}, false}, "FAC X3 L2"},
      // Moved and moved back: the pair that changes nothing, and the block still ends.
      {{{"optLevels1", "1"}, {"cboExisting", "L2"}}, {{0, 1, 2}, true},
       "FAC X3 L2\r\nWARn OFF:RECode X3 X3;REOrder \r\n1 1\r\n\r\nWARn ON"},
      // A number of levels; a named column goes by its name; "," and blanks typed.
      {{{"txtLevels", "3"}}, {}, "FAC X3 3"},
      {{{"cboData", "X2(Height)"}, {"txtLevels", "4"}}, {}, "FAC 'Height' 4"},
      {{{"txtLevels", " 3,0 "}}, {}, "FAC X3 3"},
      // New labels: the proposed Level lines, then lines with empty and blank lines between them.
      {{{"optLevels2", "1"}, {"cboNew", "L1"}, {"txtLabelData", "Level1\r\nLevel2\r\nLevel3\r\n"}}, {},
       "ENTer L1\r\nLevel1\r\nLevel2\r\nLevel3\r\n\r\nFAC X3 L1"},
      {{{"optLevels2", "1"}, {"cboNew", "L1"}, {"txtLabelData", "Low\r\n\r\n  \r\nHigh\n"}}, {},
       "ENTer L1\r\nLow\r\nHigh\r\n\r\nFAC X3 L1"},
      // Back to an ordinary column, on a copy.
      {{{"optLevels3", "1"}, {"chkCopy", "1"}, {"cboCopy", "X7"}}, {}, "X7=X3\r\nFAC X7;UNDo"},
      {{{"optLevels3", "1"}}, {}, "FAC X3;UNDo"},
      // Labels from the data, with and without a new label column.
      {{{"optLevels4", "1"}, {"cboNew", "L2"}}, {}, "FAC X3 ;LEVel L2"},
      {{{"optLevels4", "1"}}, {}, "FAC X3 ;LEVel "},
      // Moved labels of a copy go into their own label column.
      {{{"optLevels1", "1"}, {"cboExisting", "L2"}, {"chkCopy", "1"}, {"cboCopy", "X7"}, {"cboCopyLabel", "L4"}},
       {{2, 0, 1}, true},
       "X7=X3\r\nFAC X7 L2\r\nWARn OFF:RECode X7 X7;REOrder L4\r\n3 1\r\n1 2\r\n2 3\r\n\r\nWARn ON"},
      // The copy box counts only while ticked.
      {{{"txtLevels", "2"}, {"cboCopy", "X7"}}, {}, "FAC X3 2"},
  };
  testing::UnderCAndCommaLocale([&] {
    for (const Golden& c : cases) {
      const CommandOutcome outcome = FactorCommand(Values(c.changes), c.order);
      EXPECT_EQ(outcome.refusal, "") << c.command;
      EXPECT_EQ(outcome.text, c.command);
      ASSERT_TRUE(outcome.scrollTo) << c.command;
      EXPECT_EQ(outcome.scrollTo->elements, Values(c.changes).Text("cboData"));
    }
  });
}

TEST(FactorCommand, RefusalsSendNothing) {
  const std::vector<std::tuple<std::map<std::string, std::string>, LabelOrder, std::string>> cases = {
      {{{"txtLevels", ""}}, {}, std::string(kLevelsMissingMessage)},
      {{{"optLevels1", "1"}}, {}, std::string(kLevelsMissingMessage)},
      {{{"optLevels2", "1"}, {"txtLabelData", "Low"}}, {}, std::string(kLevelsMissingMessage)},
      {{{"optLevels1", "1"}, {"cboExisting", "L2"}, {"chkCopy", "1"}, {"cboCopy", "X7"}}, {{1, 0}, true},
       std::string(kReorderLabelMissingMessage)},
      // Copying with no free column would change the column itself.
      {{{"txtLevels", "3"}, {"chkCopy", "1"}}, {}, std::string(kNoCopyColumnMessage)},
      {{{"optLevels2", "1"}, {"cboNew", "L1"}, {"txtLabelData", "Low\r\nHi\x1bgh"}}, {},
       "A label cannot contain a line break"},
      {{{"cboData", "X3:QUIt"}, {"txtLevels", "3"}}, {},
       "The data column cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"txtLevels", "3;UNDo"}}, {}, std::string(kNotANumberMessage)},
  };
  for (const auto& [changes, order, message] : cases) {
    const CommandOutcome outcome = FactorCommand(Values(changes), order);
    EXPECT_EQ(outcome.refusal, message);
    EXPECT_EQ(outcome.text, "");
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
    worksheet::Worksheet ws = testing::WorksheetWithColumns({{"", 0}});
    ws.columns[0].values = values;
    ws.columns[0].type = worksheet::kVariate;
    testing::WorksheetFileView view;
    testing::WorksheetFiles files;
    files.Open(view, ws);
    EXPECT_EQ(SuggestedLevelCount(view, 1), levels) << ::testing::PrintToString(values);
  }
  EXPECT_EQ(NumberedLevelLabels(3), "Level1\r\nLevel2\r\nLevel3\r\n");
  EXPECT_EQ(NumberedLevelLabels(0), "");
}

}  // namespace
}  // namespace tolvar::dialogues::manage
