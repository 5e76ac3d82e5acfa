/*
 * Pins how text moves between UTF-8 and Windows-1252. The strict conversion returns an empty
 * optional when a character has no Windows-1252 byte or the UTF-8 is malformed, while the lossy
 * one puts a substitute in its place and reports the first thing replaced. The remaining tests
 * cover the UTF-8 helpers: validation, stepping by code point from a byte position that the caller
 * owns, and cutting to a byte limit.
 */
#include "platform/conventions/codepage.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tolvar::conv {
namespace {

TEST(Codepage, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop. The range takes in 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which Windows-1252 leaves
  // unassigned, so those must survive as well.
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

TEST(Codepage, LossyConversionReplacesWhatItCannotStore) {
  struct Case {
    std::string_view utf8;
    std::string cp1252;
    std::string firstReplaced;
  };
  const Case cases[] = {
      {"Caf\u00E9", "Caf\xE9", ""},
      {"a\u4E2Db\u4E2E", "a?b?", "\u4E2D"},
      {"cut \xC3", "cut ?", "\xC3"},
      {"\xC0\xAFx", "??x", "\xC0"},  // an overlong form: each byte is replaced
  };
  for (const Case& c : cases) {
    std::string first;
    EXPECT_EQ(Utf8ToCp1252Lossy(c.utf8, '?', &first), c.cp1252) << c.utf8;
    EXPECT_EQ(first, c.firstReplaced) << c.utf8;
  }
}

TEST(Codepage, TellsWellFormedUtf8) {
  struct Case {
    std::string_view text;
    bool valid;
    bool multibyte;
  };
  const Case cases[] = {
      {"plain ASCII", true, false},
      {"", true, false},
      {"Caf\u00E9 \u4E2D", true, true},
      {"\xF0\x9F\x98\x80", true, true},      // 4-byte U+1F600
      {"\xC0\xAF", false, false},              // overlong "/"
      {"\xE0\x80\xAF", false, false},          // overlong 3-byte form
      {"\xED\xA0\x80", false, false},          // surrogate U+D800
      {"\xF4\x90\x80\x80", false, false},      // past U+10FFFF
      {"ab\xE4\xB8", false, false},            // cut sequence at the end
      {"\xE9t\xE9", false, false},             // Windows-1252 text
  };
  for (const Case& c : cases) {
    // Starting from the opposite of the expected flag makes a call that leaves it unset fail. For
    // invalid text the flag is not checked.
    bool multibyte = !c.multibyte;
    EXPECT_EQ(IsValidUtf8(c.text, &multibyte), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(multibyte, c.multibyte) << c.text;
    }
    EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
  }
}

TEST(Codepage, CodePointsOfEveryLengthGoToUtf8AndBack) {
  for (char32_t c : {U'A', U'\u00E9', U'\u4E2D', U'\U0001F600', U'\U0010FFFF'}) {
    std::string text;
    AppendUtf8(text, c);
    // The extra byte shows that decoding stops at the character's end: U+4E2D takes 3 bytes, so
    // pos is 3 in a text of 4.
    text += "x";
    std::size_t pos = 0;
    EXPECT_EQ(NextUtf8CodePoint(text, pos), c) << text;
    EXPECT_EQ(pos, text.size() - 1) << text;
  }
  // E4 announces three bytes and only two are there. The position stays at 2 on failure, so a
  // caller's loop must step past the bad byte itself.
  std::size_t pos = 2;
  EXPECT_EQ(NextUtf8CodePoint("ab\xE4\xB8", pos), std::nullopt);
  EXPECT_EQ(pos, 2u);
}

// A message cuts a path or a text to a byte limit before a character that does not fit whole.
TEST(Codepage, ACutToAByteLimitEndsBeforeACharacterThatDoesNotFit) {
  struct Case {
    std::string_view text;
    std::size_t maxBytes;
    std::string_view kept;
  };
  const Case cases[] = {
      {"abcdef", 4, "abcd"},
      {"abc", 4, "abc"},
      {"", 4, ""},
      {"ab\u00E4", 3, "ab"},                 // 2 bytes, the first fits
      {"ab\u00E4", 4, "ab\u00E4"},           // fits exactly
      {"a\u20AC\u20AC", 2, "a"},              // 3 bytes, one of them fits
      {"a\u20AC\u20AC", 3, "a"},              // two of them fit
      {"a\u20AC\u20AC", 4, "a\u20AC"},
      {"a\u20AC\u20AC", 6, "a\u20AC"},
      {"\U0001F600x", 3, ""},                // 4 bytes, three fit
      {"\U0001F600x", 4, "\U0001F600"},
      {"\u00E4", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text) + " at " + std::to_string(c.maxBytes));
    EXPECT_EQ(Utf8BytePrefix(c.text, c.maxBytes), c.kept);
    EXPECT_TRUE(IsValidUtf8(Utf8BytePrefix(c.text, c.maxBytes)));
  }
}

}  // namespace
}  // namespace tolvar::conv
