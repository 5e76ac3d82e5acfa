#include "platform/conventions/number_word.h"

#include <gtest/gtest.h>

#include "platform/conventions/tests/typed_decimals.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <string>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

namespace tolvar::worksheet {
namespace {

using Word = std::array<std::uint8_t, 5>;

Word Encode(double value, RealWriter writer) {
  Word word{};
  WriteServerReal(value, word, 0, writer);
  return word;
}

std::string Hex(const Word& word) {
  std::string text;
  char buffer[4];
  for (std::uint8_t b : word) {
    std::snprintf(buffer, sizeof buffer, "%02X ", b);
    text += buffer;
  }
  text.pop_back();
  return text;
}

constexpr RealWriter kFront = RealWriter::FrontEnd;
constexpr RealWriter kConv = RealWriter::Converter;
constexpr double kInf = std::numeric_limits<double>::infinity();

struct WordCase {
  double value;
  RealWriter writer;
  const char* bytes;
  double readBack;
};

// The worked values of the file format and the codec, both writers, and the edges.
const WordCase kWordCases[] = {
    {0, kFront, "00 00 00 00 00", 0},
    {1, kFront, "01 00 00 00 00", 1},
    {-1, kFront, "FF FF FF FF 00", -1},
    {100000, kFront, "A0 86 01 00 00", 100000},
    {-9999, kFront, "F1 D8 FF FF 00", -9999},
    {-9999, kConv, "F1 D8 FF FF 00", -9999},
    {1.5, kFront, "00 00 00 40 80", 1.5},
    {-0.75, kFront, "00 00 00 C0 7F", -0.75},
    {0.1, kFront, "CD CC CC 4C 7C", 0.10000000000582077},
    {0.1, kConv, "CC CC CC 4C 7C", 0.09999999997671694},
    {1e35, kFront, "96 0B 13 1A F4", 9.99999999911715e+34},
    {-1e18, kFront, "3A 6B 0B DE BB", -9.999999998760059e+17},
    {0.5, kFront, "00 00 00 00 7F", 0.5},
    {-0.5, kFront, "00 00 00 80 7F", -0.5},
    {100.25, kFront, "00 00 80 48 86", 100.25},
    {-100.25, kFront, "00 00 80 C8 86", -100.25},
    {2.5, kConv, "00 00 00 20 81", 2.5},
    {-256, kFront, "00 FF FF FF 00", -256},
    {-256, kConv, "00 FF FF FF 00", -256},
    {2147483647, kFront, "FF FF FF 7F 00", 2147483647},
    {2147483647, kConv, "FE FF FF 7F 9E", 2147483647},
    {2147483646, kConv, "FE FF FF 7F 00", 2147483646},
    {-2147483647, kFront, "01 00 00 80 00", -2147483647},
    {-2147483647, kConv, "01 00 00 80 00", -2147483647},
    {-2147483648.0, kFront, "00 00 00 80 9F", -2147483648.0},
    {std::ldexp(1, -39), kFront, "00 00 00 00 59", std::ldexp(1, -39)},
    {std::ldexp(1, -127), kFront, "00 00 00 00 01", std::ldexp(1, -127)},
    {std::ldexp(1, -130), kFront, "00 00 00 00 00", 0},
    {-std::ldexp(1, -130), kConv, "00 00 00 00 00", 0},
    // Just below 2: the front end's rounded mantissa reaches 2^31 and carries into the
    // exponent; the converter cuts it.
    {2 - std::ldexp(1, -40), kFront, "00 00 00 00 81", 2},
    {2 - std::ldexp(1, -40), kConv, "FF FF FF 7F 80", 2 - std::ldexp(1, -31)},
    // Half-way cases round to even.
    {1 + std::ldexp(1, -32), kFront, "00 00 00 00 80", 1},
    {1 + 3 * std::ldexp(1, -32), kFront, "02 00 00 00 80", 1 + std::ldexp(1, -30)},
    // 2^128 and above: the largest real of the sign; the converter clamps above 1e35.
    {std::ldexp(1, 128), kFront, "FF FF FF 7F FF", std::ldexp(0xFFFFFFFFp0, 96)},
    {-1e40, kFront, "FF FF FF FF FF", -std::ldexp(0xFFFFFFFFp0, 96)},
    {kInf, kFront, "FF FF FF 7F FF", std::ldexp(0xFFFFFFFFp0, 96)},
    {std::ldexp(1, 128) - std::ldexp(1, 90), kFront, "FF FF FF 7F FF", std::ldexp(0xFFFFFFFFp0, 96)},
    {1e40, kConv, "96 0B 13 1A F4", 9.99999999911715e+34},
    {kInf, kConv, "96 0B 13 1A F4", 9.99999999911715e+34},
    {-kInf, kConv, "FF FF FF FF FF", -std::ldexp(0xFFFFFFFFp0, 96)},
};

TEST(NumberWord, WorkedValuesWriteAndReadBack) {
  for (const WordCase& c : kWordCases) {
    SCOPED_TRACE(testing::Message() << "value " << c.value << (c.writer == kConv ? " converter" : " front end"));
    const Word word = Encode(c.value, c.writer);
    EXPECT_EQ(Hex(word), c.bytes);
    const ServerNumber read = ReadServerReal(word, 0);
    EXPECT_EQ(read.isInteger, word[4] == 0);
    EXPECT_EQ(read.value(), c.readBack);
    EXPECT_EQ(NumberWordValue(word.data()), c.readBack);
  }
}

TEST(NumberWord, ExponentZeroIsAlwaysTheIntegerForm) {
  const Word word = {0x00, 0x00, 0x00, 0x80, 0x00};
  const ServerNumber n = ReadServerReal(word, 0);
  EXPECT_TRUE(n.isInteger);
  EXPECT_EQ(n.integer, std::numeric_limits<std::int32_t>::min());
  Word written{};
  WriteInt32(std::numeric_limits<std::int32_t>::min(), written, 0);
  EXPECT_EQ(written, word);
  EXPECT_EQ(ReadInt32(written, 0), std::numeric_limits<std::int32_t>::min());
}

TEST(NumberWord, RandomValuesRoundTripWithinTheMantissa) {
  std::mt19937_64 random(20240917);
  std::uniform_int_distribution<int> exponent(-126, 126);
  std::uniform_real_distribution<double> fraction(1.0, 2.0);
  Word word{};
  for (int i = 0; i < 1'000'000; ++i) {
    const double sign = (random() & 1) != 0 ? -1.0 : 1.0;
    const double value = sign * std::ldexp(fraction(random), exponent(random));
    for (const RealWriter writer : {kFront, kConv}) {
      if (writer == kConv && value > 1e35) continue;  // clamped, as the table shows
      WriteServerReal(value, word, 0, writer);
      const double back = ReadServerReal(word, 0).value();
      // Rounding keeps 2^-32 of the value, cutting 2^-31; whole numbers come back exactly.
      const double bound = std::ldexp(std::fabs(value), writer == kFront ? -32 : -31);
      ASSERT_LE(std::fabs(back - value), bound) << value;
      if (writer == kConv) {
        ASSERT_LE(std::fabs(back), std::fabs(value)) << value;
      }
    }
    // A value whose mantissa has 32 significant bits is stored exactly by either writer.
    const double exact = sign * std::ldexp(static_cast<double>((random() & 0xFFFFFFFFu) | 0x80000000u), exponent(random) - 31);
    WriteServerReal(exact, word, 0, i % 2 == 0 || exact > 1e35 ? kFront : kConv);
    ASSERT_EQ(ReadServerReal(word, 0).value(), exact);
  }
}

TEST(NumberWord, RefusesNaNAndPositionsOutsideTheBytes) {
  std::vector<std::uint8_t> bytes(7);
  EXPECT_THROW(WriteServerReal(std::nan(""), bytes, 0), std::domain_error);
  EXPECT_NO_THROW(WriteInt32(5, bytes, 2));
  EXPECT_NO_THROW(ReadServerReal(bytes, 2));
  for (const std::size_t position : {std::size_t{3}, std::size_t{7}, std::size_t{8}, SIZE_MAX - 2}) {
    EXPECT_THROW(ReadInt32(bytes, position), std::out_of_range);
    EXPECT_THROW(ReadServerReal(bytes, position), std::out_of_range);
    EXPECT_THROW(WriteInt32(1, bytes, position), std::out_of_range);
    EXPECT_THROW(WriteServerReal(1.5, bytes, position), std::out_of_range);
  }
}

TEST(NumberWord, ReadStringFromBytesStopsAtTerminatorMaximumOrEnd) {
  const std::vector<std::uint8_t> bytes = {'a', 'b', 'c', 13, 'd', 'e'};
  struct Case {
    std::size_t position, maximum;
    const char* text;
  } cases[] = {
      {0, 100, "abc"}, {0, 2, "ab"}, {3, 100, ""}, {4, 100, "de"},
      {4, SIZE_MAX, "de"}, {6, 5, ""}, {SIZE_MAX, 5, ""}, {1, 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadStringFromBytes(bytes, c.position, 13, c.maximum), c.text) << c.position << " " << c.maximum;
}


// What a user types comes back from either writer's word: the edges of the 32-bit mantissa,
// the range ends, negatives, and decimals of 9 and 10 significant digits.
TEST(NumberWord, ShortestWordValueGivesBackWhatWasTyped) {
  const char* const kTyped[] = {"0.1",        "2.3",         "0.7",          "1234.5678",   "1e-05",
                                "-0.1",       "-1234.5678",  "0.3333333333", "2147483647",  "2147483649",
                                "2147483648", "4294967295",  "1e-35",        "1e+35",       "-1e+35",
                                "123456.789", "0.123456789", "9.87654321",   "1.23456789e-20", "3.14159265e+25",
                                "99999.9999", "-2.5e-07",    "1.5",          "24.5555555",  "8.1e+10"};
  for (const RealWriter writer : {kFront, kConv}) {
    for (const char* text : kTyped) {
      const double typed = std::strtod(text, nullptr);
      const Word word = Encode(typed, writer);
      const double stored = NumberWordValue(word.data());
      EXPECT_EQ(ShortestWordValue(stored, writer), typed) << text << (writer == kConv ? " cut" : " rounded");
      EXPECT_EQ(Encode(ShortestWordValue(stored, writer), writer), word) << text;
    }
  }
  // Whole numbers, zero and what no word of the writer holds stay as they are.
  for (const double v : {0.0, -7.0, 1e300, kInf, 3e36}) EXPECT_EQ(ShortestWordValue(v, kConv), v);
  EXPECT_TRUE(std::isnan(ShortestWordValue(std::nan(""), kFront)));
  EXPECT_EQ(RealWriterOf(2), kConv);
  EXPECT_EQ(RealWriterOf(0), kFront);
}

// For random words: the value reads back to the same number, and no decimal with fewer
// significant digits does (found by printing the word at each precision).
TEST(NumberWord, ShortestWordValueIsTheShortestThatReadsBack) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> exponent(-36.0, 36.0);
  std::uniform_real_distribution<double> unit(1.0, 10.0);
  auto significantDigits = [](double v) {
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific).ptr;
    const std::string s(text, end);
    return std::count_if(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(s.find('e')), ::isdigit);
  };
  for (int i = 0; i < 20000; ++i) {
    const RealWriter writer = i % 2 == 0 ? kFront : kConv;
    const double sign = i % 3 == 0 ? -1.0 : 1.0;
    const Word word = Encode(sign * unit(random) * std::pow(10.0, std::floor(exponent(random))), writer);
    const double stored = NumberWordValue(word.data());
    const double shortest = ShortestWordValue(stored, writer);
    const auto valueOf = [writer](double v) { return NumberWordValue(Encode(v, writer).data()); };
    ASSERT_EQ(valueOf(shortest), stored);
    const auto digits = significantDigits(shortest);
    for (int fewer = 1; fewer < digits; ++fewer) {
      char text[40];
      const auto end = std::to_chars(text, text + sizeof text, stored, std::chars_format::scientific, fewer - 1).ptr;
      const double last = std::pow(10.0, std::floor(std::log10(std::fabs(stored))) - fewer + 1);
      const double near = std::strtod(std::string(text, end).c_str(), nullptr);
      for (const double candidate : {near - sign * last, near, near + sign * last})
        ASSERT_NE(valueOf(candidate), stored) << stored << " has a shorter text than " << shortest;
    }
  }
}

// A worksheet one program made and another edited holds words of both rules under one mark:
// whatever the mark says, a typed decimal comes back from either writer's word.
TEST(NumberWord, TypedWordValueGivesBackWhatWasTypedWhicheverRuleMadeTheWord) {
  for (const RealWriter made : {kFront, kConv}) {
    for (const RealWriter marked : {kFront, kConv}) {
      for (const std::string& text : test::kTypedDecimals) {
        const double typed = std::strtod(text.c_str(), nullptr);
        EXPECT_EQ(TypedWordValue(NumberWordValue(Encode(typed, made).data()), marked), typed)
            << text << (made == kConv ? " cut" : " rounded") << (marked == kConv ? ", marked cut" : ", marked rounded");
      }
    }
  }
  // What nine digits cannot tell, the mark decides, as before; what is no word stays.
  struct Beyond {
    double value;
    RealWriter rule;
  };
  for (const Beyond b : {Beyond{0.6666666667, kConv}, Beyond{0.6666666667, kFront}, Beyond{123456789.123, kConv},
                         Beyond{123456789.123, kFront}, Beyond{0.3333333333, kConv}, Beyond{2.0 / 3.0, kConv},
                         Beyond{4294967295, kConv}, Beyond{1e36, kConv}, Beyond{-3e36, kFront}}) {
    const double stored = NumberWordValue(Encode(b.value, b.rule).data());
    EXPECT_EQ(TypedWordValue(stored, b.rule), ShortestWordValue(stored, b.rule)) << b.value;
  }
  for (const double v : {0.0, -7.0, 1e300, kInf, 3e36, 0.1}) EXPECT_EQ(TypedWordValue(v, kConv), v);
  EXPECT_TRUE(std::isnan(TypedWordValue(std::nan(""), kFront)));
}

// For random words under either mark: the value reads back to the word under one rule, and it
// differs from the marked rule's shortest decimal only where that has more than 9 digits and
// the other rule reaches the word with 9 or fewer.
TEST(NumberWord, TypedWordValueTakesTheOtherRuleOnlyForNineDigits) {
  std::mt19937_64 random(11);
  std::uniform_int_distribution<int> exponent(-36, 36);
  std::uniform_int_distribution<int> length(1, 12);
  std::uniform_real_distribution<double> unit(1.0, 10.0);
  for (int i = 0; i < 20000; ++i) {
    const RealWriter made = i % 2 == 0 ? kFront : kConv;
    const RealWriter marked = i % 4 < 2 ? kFront : kConv;
    const RealWriter other = marked == kFront ? kConv : kFront;
    // Typed decimals of 1 to 12 digits, and the words of random doubles.
    const int n = length(random);
    const auto first = static_cast<std::int64_t>(std::pow(10.0, n - 1));
    const std::int64_t typedDigits = std::uniform_int_distribution<std::int64_t>(first, first * 10 - 1)(random);
    const double sign = i % 5 == 0 ? -1.0 : 1.0;
    const double value = sign * (i % 3 == 0 ? unit(random) * std::pow(10.0, exponent(random))
                                            : std::strtod((std::to_string(typedDigits) + "e" + std::to_string(exponent(random))).c_str(), nullptr));
    if (value == 0 || std::fabs(value) >= 1e38) continue;  // the top word also holds all above it
    const Word word = Encode(value, made);
    const double stored = NumberWordValue(word.data());
    const double typed = TypedWordValue(stored, marked);
    const double shortest = ShortestWordValue(stored, marked);
    if (typed == shortest) continue;
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text, std::fabs(typed), std::chars_format::scientific).ptr;
    ASSERT_LE(std::string(text, end).find('e'), 10u) << "more than 9 digits: " << std::string(text, end);
    ASSERT_EQ(Encode(typed, other), word) << stored;
    const auto shortestEnd = std::to_chars(text, text + sizeof text, std::fabs(shortest), std::chars_format::scientific).ptr;
    ASSERT_GT(std::string(text, shortestEnd).find('e'), 10u) << stored;
  }
}

}  // namespace
}  // namespace tolvar::worksheet
