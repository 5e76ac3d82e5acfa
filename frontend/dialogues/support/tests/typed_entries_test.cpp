// Typed data lines and typed numbers as the commands carry them: nothing typed can end a data
// block early, and numbers always reach the command with "." whatever the locale.

#include <gtest/gtest.h>

#include "frontend/dialogues/support/model/typed_entries.h"

namespace tolvar::dialogues {
namespace {

using Lines = std::vector<std::string>;

TEST(TypedDataLines, EmptyLinesAreDroppedAndLineEndsOfEveryKindSplit) {
  const std::vector<std::pair<std::string, Lines>> cases = {
      {"Low\r\nHigh\r\n", {"Low", "High"}},
      {"Low\n\nHigh", {"Low", "High"}},
      {"Low\r\rHigh\r\n\r\n\r\n", {"Low", "High"}},
      {"  \r\n\t\r\nLow \r\n", {"Low "}},  // blank lines would end the block as well
      {"a\tb", {"a\tb"}},
      {"", {}},
  };
  for (const auto& [typed, lines] : cases) {
    const auto result = TypedDataLines(typed, "A label");
    ASSERT_TRUE(std::holds_alternative<Lines>(result)) << typed;
    EXPECT_EQ(std::get<Lines>(result), lines) << typed;
  }
  EXPECT_EQ(DataBlock({"Low", "High"}), "Low\r\nHigh\r\n\r\n");
  EXPECT_EQ(DataBlock({}), "\r\n");
}

TEST(TypedDataLines, OtherControlCharactersAreRefused) {
  for (const std::string& typed : std::vector<std::string>{"Lo\x1bw", std::string("Lo\0w", 4), "Low\x7f"}) {
    const auto result = TypedDataLines(typed, "A label");
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    EXPECT_EQ(std::get<std::string>(result), "A label cannot contain a line break");
  }
}

TEST(TypedEntriesTest, TypedNumberValueReadsCommasAndLeadingNumbers) {
  const struct {
    const char* typed;
    std::optional<double> value;
  } kCases[] = {{"25", 25}, {"0,85", 0.85}, {" 1.5 ", 1.5}, {"12.5mm", 12.5}, {"rain", 0}, {"", 0}, {"1e400", std::nullopt}};
  for (const auto& c : kCases) EXPECT_EQ(TypedNumberValue(c.typed), c.value) << c.typed;
}

}  // namespace
}  // namespace tolvar::dialogues
