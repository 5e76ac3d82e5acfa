#include "platform/conventions/codepage.h"

#include <gtest/gtest.h>

namespace tolvar::conv {
namespace {

TEST(Codepage, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  const auto back = Utf8ToCp1252(Cp1252ToUtf8(all));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, all);
}

TEST(Codepage, MapsTheHighControlsAndLatin1) {
  EXPECT_EQ(Cp1252ToUtf8("\x80 \xE9 \x96"), "\u20AC \u00E9 \u2013");
  EXPECT_EQ(Utf8ToCp1252("Caf\u00E9 \u2019"), std::string("Caf\xE9 \x92"));
}

TEST(Codepage, RefusesCharactersItCannotStore) {
  EXPECT_FALSE(Utf8ToCp1252("\u4E2D").has_value());
  EXPECT_FALSE(Utf8ToCp1252("bad \xC3").has_value());   // cut sequence
  EXPECT_FALSE(Utf8ToCp1252("\xC0\xAF").has_value());   // overlong
  EXPECT_EQ(FirstCharacterOutsideCp1252("ab\u4E2Dc"), "\u4E2D");
  EXPECT_EQ(FirstCharacterOutsideCp1252("plain \u00E9"), "");
}

}  // namespace
}  // namespace tolvar::conv
