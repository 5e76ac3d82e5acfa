// The checks of typed text copied into commands.

#include <gtest/gtest.h>

#include "platform/conventions/command_text_checks.h"

namespace tolvar::conv {
namespace {

// The three checks differ in strictness. Text that stands bare in a command may hold ":" and ";"
// only between apostrophes, quoted text may hold them anywhere but no double quote, and a data
// line accepts all of these. Line breaks are refused by each check.
TEST(CommandText, TypedTextCannotEndTheCommandOrStartAnother) {
  const std::string what = "The data";
  EXPECT_EQ(TypedTextProblem("X1-X3, 'Height'", what), std::nullopt);
  EXPECT_EQ(TypedTextProblem("'a:b;c'", what), std::nullopt);  // inside a name
  EXPECT_EQ(TypedTextProblem("X1\r\nQUIt", what), "The data cannot contain a line break");
  EXPECT_EQ(TypedTextProblem("X1\nQUIt", what), "The data cannot contain a line break");
  EXPECT_EQ(TypedTextProblem("X1:QUIt", what), "The data cannot contain \":\" or \";\" outside a name in apostrophes");
  EXPECT_EQ(TypedTextProblem("2;PRI 9", what), "The data cannot contain \":\" or \";\" outside a name in apostrophes");
  // An apostrophe that is never closed gets its own message.
  EXPECT_EQ(TypedTextProblem("'abc", what), "The data has a name without its closing apostrophe");
  EXPECT_EQ(QuotedTextProblem("Rain \"2004\"", "The title"), "The title cannot contain a double quote (\")");
  EXPECT_EQ(QuotedTextProblem("Rain: 2004; all", "The title"), std::nullopt);
  EXPECT_EQ(QuotedTextProblem("Low\tHigh", "A label"), std::nullopt);
  EXPECT_EQ(QuotedTextProblem("Low\rHigh", "A label"), "A label cannot contain a line break");
  EXPECT_EQ(DataLineProblem("Rain \"2004\": all; 'x", "A string"), std::nullopt);
  EXPECT_EQ(DataLineProblem("Rain\nQUIt", "A string"), "A string cannot contain a line break");
  // The byte 0x7F is refused with the line break message, although a tab passes in quoted text.
  EXPECT_EQ(DataLineProblem(std::string("a\x7F"), "A string"), "A string cannot contain a line break");
}

}  // namespace
}  // namespace tolvar::conv
