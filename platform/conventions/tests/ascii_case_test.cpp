/*
 * Checks that the ASCII case helpers change and match letters A to Z only, leaving other bytes
 * alone, even under a locale with different case rules.
 */
#include "platform/conventions/ascii_case.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "testing/locales.h"

namespace tolvar::conv {
namespace {

TEST(Locales, TurkishLocaleIsAvailableForTheOtherTests) {
  testkit::ScopedLocale turkish(testkit::kTurkishLocale);
  // A machine without this locale skips the test instead of failing it.
  if (!turkish.active()) GTEST_SKIP() << testkit::kTurkishLocale << " is not available; tests ran without it";
  // Otherwise the checks under this locale could not catch a use of the library's case.
  EXPECT_NE(std::toupper('i'), 'I');
  EXPECT_NE(std::tolower('I'), 'i');
}

TEST(AsciiCase, ChangesOnlyAsciiLettersWhateverTheLocale) {
  testkit::UnderEachLocale([] {
    EXPECT_EQ(AsciiUpper("Height i\u0131\u00E9z"), "HEIGHT I\u0131\u00E9Z");
    EXPECT_EQ(AsciiLower("TITLE I\u0130"), "title i\u0130");
    EXPECT_TRUE(EqualsIgnoreCase("Height", "HEIGHT"));
    EXPECT_TRUE(EqualsIgnoreCase("titLE", "TITLE"));
    EXPECT_FALSE(EqualsIgnoreCase("\u00E9", "\u00C9"));  // not ASCII: compared as bytes
    EXPECT_FALSE(EqualsIgnoreCase("abc", "abcd"));
    EXPECT_TRUE(StartsWithIgnoreCase("CREate", "cre"));
    EXPECT_TRUE(EndsWithIgnoreCase("data.WOR", ".wor"));
    // The text is shorter than the suffix, which must give false.
    EXPECT_FALSE(EndsWithIgnoreCase("r", ".wor"));
  });
}

TEST(AsciiCase, OrdersKeysWithoutRegardToCase) {
  const std::set<std::string, LessIgnoreCase> keys = {"beta", "Alpha", "ALPHA", "alphabet"};
  // "Alpha" and "ALPHA" are equivalent keys, so the set keeps the first inserted.
  EXPECT_EQ(keys.size(), 3u);
  EXPECT_EQ(*keys.begin(), "Alpha");
  EXPECT_TRUE(keys.contains("BETA"));
}

}  // namespace
}  // namespace tolvar::conv
