// A whole number typed into a box: each reading and rule on the texts users type, under the C
// locale and locales that would change the result if the reading followed the process locale.

#include "platform/conventions/typed_whole_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "testing/locales.h"

namespace tolvar::conv {
namespace {

constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
constexpr WholeNumberRules kPoint{.reading = TypedReading::kPointNumber};
constexpr WholeNumberRules kLeading{.reading = TypedReading::kLeadingNumber};
constexpr WholeNumberRules kWhole{.refuseFractions = true};
constexpr WholeNumberRules kFontSize{.reading = TypedReading::kPointNumber, .rangeBeforeRounding = true};

struct Case {
  std::string text;
  std::int32_t min;
  std::int32_t max;
  WholeNumberRules rules;
  std::optional<std::int32_t> number;
};

TEST(TypedWholeNumber, ReadsRoundsAndBoundsWhatUsersType) {
  const Case cases[] = {
      // Plain numbers, blanks and tabs around, signs.
      {"15", 1, 31, {}, 15},
      {" \t15 ", 1, 31, {}, 15},
      {"+7", 1, 31, {}, 7},
      {"-3", -5, 5, {}, -3},
      {"1E1", 1, 31, {}, 10},
      {"&H10", 1, 31, {}, 16},
      // Fractions to the nearest, halves to the even one, with "." or ",".
      {"2.5", 0, 10, {}, 2},
      {"3.5", 0, 10, {}, 4},
      {"2,5", 0, 10, {}, 2},
      {"3,5", 0, 10, {}, 4},
      {"-2.5", -10, 10, {}, -2},
      {"0.6", 1, 72, {}, 1},
      // Blank, junk, out of range, huge.
      {"", 1, 31, {}, std::nullopt},
      {"   ", 1, 31, {}, std::nullopt},
      {"abc", 1, 31, {}, std::nullopt},
      {"12abc", 1, 31, {}, std::nullopt},
      {"1 2", 1, 31, {}, std::nullopt},
      {"1,234.5", 1, 5000, {}, std::nullopt},
      {"0", 1, 31, {}, std::nullopt},
      {"32", 1, 31, {}, std::nullopt},
      {"31.4", 1, 31, {}, 31},
      {"31.6", 1, 31, {}, std::nullopt},
      {"99999999999999999999", 1, 31, {}, std::nullopt},
      {"1e400", 1, 31, {}, std::nullopt},
      {"-1e400", kLeast, kMost, {}, std::nullopt},
      // The ends of the 32-bit range.
      {"2147483647", kLeast, kMost, {}, kMost},
      {"-2147483648", kLeast, kMost, {}, kLeast},
      {"2147483647.5", kLeast, kMost, {}, std::nullopt},
      {"2147483648", kLeast, kMost, {}, std::nullopt},
      // Fractions refused.
      {"5", 1, 127, kWhole, 5},
      {"5.0", 1, 127, kWhole, 5},
      {"5,0", 1, 127, kWhole, 5},
      {"5.5", 1, 127, kWhole, std::nullopt},
      {"128", 1, 127, kWhole, std::nullopt},
      {"1e400", 1, 127, kWhole, std::nullopt},
      // "." only, and no "&H".
      {"12.5", 1, 72, kPoint, 12},
      {"12,5", 1, 72, kPoint, std::nullopt},
      {"&H10", 1, 72, kPoint, std::nullopt},
      {" 12 ", 1, 72, kPoint, 12},
      // The range before rounding.
      {"0.6", 1, 72, kFontSize, std::nullopt},
      {"72.4", 1, 72, kFontSize, std::nullopt},
      {"1.4", 1, 72, kFontSize, 1},
      {"71.5", 1, 72, kFontSize, 72},
      {"72", 1, 72, kFontSize, 72},
      // The leading number: what follows it and blanks within are passed over, no number is 0.
      {"12abc", 1, 31, kLeading, 12},
      {"1 2", 1, 31, kLeading, 12},
      {"2.5x", 0, 10, kLeading, 2},
      {"2,5", 0, 10, kLeading, 2},
      {"abc", 0, 10, kLeading, 0},
      {"", 0, 10, kLeading, 0},
      {"", 1, 10, kLeading, std::nullopt},
      {"1e400", kLeast, kMost, kLeading, std::nullopt},
      {"-2147483647", -kMost, kMost, kLeading, -kMost},
      {"-2147483648", -kMost, kMost, kLeading, std::nullopt},
  };
  testkit::UnderEachLocale([&] {
    for (const Case& c : cases)
      EXPECT_EQ(TypedWholeNumber(c.text, c.min, c.max, c.rules), c.number)
          << '"' << c.text << "\" in " << c.min << " to " << c.max;
  });
}

}  // namespace
}  // namespace tolvar::conv
