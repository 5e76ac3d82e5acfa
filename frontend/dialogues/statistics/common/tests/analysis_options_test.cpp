/*
 * Checks how ticked save boxes become command options, a column list and naming lines, and how
 * typed text is read as a number. Boxes builds the control values, and SaveOptions reads them
 * through kBoxes, whose tags stand at the same indexes as the chkStats and cboStatInto controls.
 * WithNaming then puts the naming text around a finished command.
 */
#include "frontend/dialogues/statistics/common/analysis_options.h"

#include <gtest/gtest.h>

namespace tolvar::dialogues::statistics {
namespace {

constexpr std::string_view kTags[] = {";FVA", ";RES", ";SRE"};
constexpr SaveBoxes kBoxes{.tags = kTags};

// Each box starts clear with an empty column, so a test lists just the ticked ones; chkSave starts
// ticked.
ControlValues Boxes(std::initializer_list<std::pair<int, std::string>> ticked) {
  ControlValues v;
  v.Set("chkSave", "1");
  for (int i = 0; i < 3; ++i) {
    v.Set("chkStats" + std::to_string(i), "0");
    v.Set("cboStatInto" + std::to_string(i), "");
  }
  for (const auto& [i, column] : ticked) {
    v.Set("chkStats" + std::to_string(i), "1");
    v.Set("cboStatInto" + std::to_string(i), column);
  }
  return v;
}

TEST(SaveOptions, WritesTheTickedStatisticsInIndexOrderWithTheirNamingLines) {
  // Box 2 is given before box 0, so the expected order can come only from the index.
  const SaveResult named = SaveOptions(Boxes({{2, "X6"}, {0, "X5(Fit)"}}), kBoxes, ColumnText::kElement, false);
  ASSERT_FALSE(named.refusal);
  EXPECT_EQ(named.saved.options, ";FVA X5;SRE X6");
  EXPECT_EQ(named.saved.columnList, "X5X6");
  EXPECT_EQ(named.saved.naming, ":name X5 'fva:name X6 'sre");
  // The naming text loses its leading ":" because it starts a line of its own after the command.
  EXPECT_EQ(WithNaming("Reg X2", named.saved.naming), ":restore:warn off\r\nReg X2\r\nname X5 'fva:name X6 'sre");

  const SaveResult quoted = SaveOptions(Boxes({{1, "X5(Fit)"}}), kBoxes, ColumnText::kName, true);
  EXPECT_EQ(quoted.saved.options, ";RES 'Fit'");
  EXPECT_EQ(quoted.saved.naming, ":name 'Fit' 'res'");
}

TEST(SaveOptions, SkipsABoxWithoutAColumnAndAllBoxesWhileTheMasterBoxIsClear) {
  // Box 0 is reported through missingColumn, not as a refusal, and box 1 is still written, so a
  // caller that needs every column must check missingColumn itself.
  const SaveResult skipped = SaveOptions(Boxes({{0, ""}, {1, "X7"}}), kBoxes, ColumnText::kAsTyped, false);
  EXPECT_EQ(skipped.saved.missingColumn, "cboStatInto0");
  EXPECT_EQ(skipped.saved.options, ";RES X7");

  ControlValues off = Boxes({{1, "X7"}});
  off.Set("chkSave", "0");
  EXPECT_EQ(SaveOptions(off, kBoxes, ColumnText::kAsTyped, false, "chkSave").saved.options, "");
  EXPECT_EQ(WithNaming("Reg X2", ""), "Reg X2");
}

TEST(SaveOptions, RefusesATypedColumnThatWouldAlterTheCommand) {
  const SaveResult typed = SaveOptions(Boxes({{0, "X5:QUIt"}}), kBoxes, ColumnText::kAsTyped, false);
  ASSERT_TRUE(typed.refusal);
  EXPECT_EQ(typed.refusal->focus, "cboStatInto0");
  EXPECT_EQ(typed.saved.options, "");
}

TEST(LeadingNumber, ReadsAPointOrACommaAndGivesZeroForNoNumber) {
  const struct {
    std::string_view typed;
    double number;
  } kCases[] = {{"95", 95},     {"95.0", 95},   {" 95", 95},     {"95,0", 95},  {"99", 99},
                {"99.9", 99.9}, {"99,9", 99.9}, {"90%", 90},     {"abc", 0},    {"  -2.5x", -2.5}};
  // Text after the number is ignored: "90%" gives 90.
  for (const auto& c : kCases) EXPECT_EQ(LeadingNumber(c.typed), c.number) << c.typed;
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
