// Element references and lists: the tokenizer, counts, numbers, compressed lists, quoted names.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/worksheet/elements/element_references.h"

namespace tolvar::worksheet {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drains the parenthesis-reading tokenizer with a cursor of its own; ElementNames cannot stand in,
// since it passes over text in parentheses. An empty string ends the loop, so a reference is never
// empty.
std::vector<std::string> Secondary(std::string_view text) {
  std::vector<std::string> names;
  ElementCursor cursor;
  std::int32_t position = 1;
  for (std::string r = NextElementNameSecondary(text, position, cursor); !r.empty();
       r = NextElementNameSecondary(text, position, cursor))
    names.push_back(r);
  return names;
}

struct WalkCase {
  std::string text;
  std::vector<std::string> names;
};

TEST(ElementReferences, WalksListsAsTheTokenizerReadsThem) {
  // Numbers outside 1 to 32767 drop their whole reference (X0, X40000), and an unclosed
  // parenthesis swallows the rest of the text. A quoted name leaves no letter in the cursor, so
  // 'Height'-X5 gives two separate references instead of a range.
  const std::vector<WalkCase> cases = {
      {"x3, k12", {"X3", "K12"}},
      {"X1-X5", {"X1", "X2", "X3", "X4", "X5"}},
      {"X5-X3", {"X5", "X3"}},
      {"X2-X2", {"X2", "X2"}},
      {"X1-K4", {"X1", "K4"}},
      {"X1 - X3", {"X1", "X2", "X3"}},
      {"X1-X3 X7", {"X1", "X2", "X3", "X7"}},
      {"X0 X4", {"X4"}},
      {"X007", {"X7"}},
      {"X40000 X2", {"X2"}},
      {"LOG(X1) X2", {"X2"}},
      {"(X1", {}},
      {"'my name'", {"'my'"}},
      {"'abc", {"'abc'"}},
      {"''X1", {}},
      {"Xval X2", {"X2"}},
      {"X1X9", {"X1", "X9"}},
      {"X3(Height) X4", {"X3", "X4"}},
      {"'Height'-X5 V1 s2 l3", {"'Height'", "X5", "V1", "S2", "L3"}},
      {"", {}},
  };
  for (const WalkCase& c : cases) EXPECT_EQ(ElementNames(c.text), c.names) << c.text;
  EXPECT_THAT(Secondary("LOG(X1) X2"), ElementsAre("X1", "X2"));
}

TEST(ElementReferences, PositionMovesOnAndStopsPastTheEnd) {
  ElementCursor cursor;
  std::int32_t position = 1;
  EXPECT_EQ(NextElementName("(X1", position, cursor), "");
  EXPECT_EQ(position, 4);
  // A range hands out its members by coming back to its end.
  position = 1;
  // The cursor can serve again because the walk above met neither a reference nor a "-", which
  // leaves its fields at their defaults.
  EXPECT_EQ(NextElementName("X1-X3", position, cursor), "X1");
  EXPECT_EQ(position, 3);
  // X2 stands nowhere in the text: it is the cursor's number 1 plus one. Position goes to 4, the X
  // of X3, so the next call reads the range's end again; after the last member it rests at 6, the
  // length 5 plus 1.
  EXPECT_EQ(NextElementName("X1-X3", position, cursor), "X2");
  EXPECT_EQ(position, 4);
  EXPECT_EQ(NextElementName("X1-X3", position, cursor), "X3");
  EXPECT_EQ(NextElementName("X1-X3", position, cursor), "");
  EXPECT_EQ(position, 6);
}

TEST(ElementReferences, ATextStartingWithMinusContinuesTheRangeOfItsCursor) {
  ElementCursor cursor;
  std::int32_t position = 1;
  EXPECT_EQ(NextElementName("X3", position, cursor), "X3");
  EXPECT_EQ(NextElementName("X3", position, cursor), "");
  position = 1;
  // Resetting the position leaves the cursor at letter X and number 3, so the leading "-" opens a
  // range that goes on with 4.
  EXPECT_EQ(NextElementName("-X5", position, cursor), "X4");
  EXPECT_EQ(NextElementName("-X5", position, cursor), "X5");
  EXPECT_EQ(NextElementName("-X5", position, cursor), "");
  // A fresh cursor (every routine of the library walks with one) depends on nothing before.
  EXPECT_THAT(ElementNames("-X5"), ElementsAre("X5"));
  // The two tokenizers keep apart when they share no cursor.
  ElementCursor second;
  position = 1;
  EXPECT_EQ(NextElementNameSecondary("-K2", position, second), "K2");
}

TEST(ElementReferences, CountsAndNumbers) {
  EXPECT_EQ(CountElements("X1-X5 'a'"), 6);
  EXPECT_EQ(CountElements("X1-X5"), 5);
  EXPECT_EQ(CountElements(""), 0);

  // 0 stands for every form without a usable number: no digits, an unknown letter, a sign or a
  // number out of range. Halves go to the even neighbour, X2.5 to 2 and X3.5 to 4.
  const std::vector<std::pair<std::string, std::int32_t>> numbers = {
      {" X12 ", 12}, {"X", 0}, {"'a'", 0}, {"X3(Height)", 3}, {"K3", 3}, {"x7", 7},
      {"Q3", 0},     {"X2.5", 2}, {"X3.5", 4}, {"X40000", 0}, {"X0", 0}, {"X-3", 0}, {"Xabc", 0}};
  for (const auto& [text, number] : numbers) EXPECT_EQ(ElementNumber(text), number) << text;

  std::int32_t position = 2;
  EXPECT_EQ(ReadNumberAt("X0123a", position), 123);
  EXPECT_EQ(position, 6);
  position = 1;
  // A number that is too large still moves the position past all five digits, so its tail is not
  // read as another number.
  EXPECT_EQ(ReadNumberAt("99999", position), 0);
  EXPECT_EQ(position, 6);
}

TEST(ElementReferences, CompressesListsIntoRanges) {
  // A range in the input can grow: X1-X5 X6 becomes X1-X6. In X3 X1 X2 the order is kept, and the
  // run X1 X2 is too short to join.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"X1 X2 X3 X7", "X1-X3, X7"},
      {"X1,X2", "X1, X2"},
      {"K1 X2 X3 X4 'a'", "K1, X2-X4, 'a'"},
      {"X3 X1 X2", "X3, X1, X2"},
      {"", ""},
      {"X1-X5 X6", "X1-X6"},
      {"X1(Height),X2,X3(Age)", "X1-X3"},
      {"'a' 'b'", "'a', 'b'"},
      {"X1 K2 K3 K4 K5 X9", "X1, K2-K5, X9"},
  };
  for (const auto& [text, compressed] : cases) EXPECT_EQ(CompressElementList(text), compressed) << text;
}

TEST(ElementReferences, QuotedNames) {
  EXPECT_EQ(RemoveQuotes("'a' b'c"), "a bc");
  // One call mends one name. Sound names before it are skipped, and 'c d' keeps its blank after 'a
  // b' is cut, so a text with several faulty names needs repeated calls.
  const std::vector<std::pair<std::string, std::string>> tidy = {
      {"'abc", "'abc'"},
      {"no quotes here", "no quotes here"},
      {"'Mean values", "'Mean'values"},
      {"'Mean values' X1", "'Mean' X1"},
      {"'ok' 'Mean values' X1", "'ok' 'Mean' X1"},
      // A name with a blank followed by further names: the names after it stay as they were.
      {"'a b' 'c d'", "'a' 'c d'"},
      {"'fine'", "'fine'"},
  };
  for (const auto& [text, mended] : tidy) EXPECT_EQ(TidyQuotedNames(text), mended) << text;
}

}  // namespace
}  // namespace tolvar::worksheet
