/*
 * Converts text between UTF-8 and Windows-1252 one character at a time and decides which of the
 * two the bytes of a text file are in. NextUtf8CodePoint is the one decoder: the conversions from
 * UTF-8, the search for a character that does not fit and the validity check all step through the
 * text with it. ByteOf searches the same table that Cp1252ToUtf8 indexes, so a byte turned into
 * UTF-8 comes back as the same byte.
 */
#include "platform/conventions/codepage.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace tolvar::conv {
namespace {

// Code points of the bytes 0x80 to 0x9F; the others equal their byte value.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// U+0080 is in neither range nor the table, since byte 0x80 stands for U+20AC, so it gives
// nothing; U+0081 is found in the table and gives 0x81.
std::optional<std::uint8_t> ByteOf(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<std::uint8_t>(c);
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == c) return static_cast<std::uint8_t>(0x80 + i);
  return std::nullopt;
}

}  // namespace

// The caller must pass no surrogate and nothing above U+10FFFF, as neither is checked. U+20AC
// takes three bytes: 0xE0 | 0x02, 0x80 | 0x02 and 0x80 | 0x2C, which is E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::optional<char32_t> NextUtf8CodePoint(std::string_view s, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  const std::uint8_t lead = byte(pos);
  int extra = 0;
  char32_t c = 0;
  if (lead < 0x80) { ++pos; return lead; }
  if ((lead & 0xE0) == 0xC0) { extra = 1; c = lead & 0x1F; }
  else if ((lead & 0xF0) == 0xE0) { extra = 2; c = lead & 0x0F; }
  else if ((lead & 0xF8) == 0xF0) { extra = 3; c = lead & 0x07; }
  else return std::nullopt;
  // A sequence cut off by the end of the text is refused before its missing bytes are read.
  if (pos + extra >= s.size()) return std::nullopt;
  for (int i = 1; i <= extra; ++i) {
    const std::uint8_t b = byte(pos + i);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (b & 0x3F);
  }
  static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  // The smallest value for each length rules out overlong forms: C0 80 decodes to 0, below the
  // 0x80 that two bytes must reach. The leads F5 to F7 pass the masks above and are caught here by
  // the upper limit.
  if (c < kMinimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  // The position moves only on success, so a caller that goes on after a refusal must step over
  // the bad byte itself.
  pos += extra + 1;
  return c;
}

std::string Cp1252ToUtf8(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size());
  for (char ch : cp1252) {
    const auto b = static_cast<std::uint8_t>(ch);
    AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char32_t{b});
  }
  return out;
}

std::optional<std::string> Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const auto c = NextUtf8CodePoint(utf8, pos);
    if (!c) return std::nullopt;
    const auto b = ByteOf(*c);
    if (!b) return std::nullopt;
    out += static_cast<char>(*b);
  }
  return out;
}

std::string Utf8ToCp1252Lossy(std::string_view utf8, char replacement, std::string* firstReplaced) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t start = pos;
    const auto c = NextUtf8CodePoint(utf8, pos);
    const auto b = c ? ByteOf(*c) : std::nullopt;
    // Without this step the loop would stay at the bad byte for ever. The bytes after it are tried
    // afresh, so a lone E2 82 gives two replacements.
    if (!c) pos = start + 1;
    if (b) {
      out += static_cast<char>(*b);
      continue;
    }
    out += replacement;
    if (firstReplaced && firstReplaced->empty()) *firstReplaced = std::string(utf8.substr(start, pos - start));
  }
  return out;
}

std::string FirstCharacterOutsideCp1252(std::string_view utf8) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t start = pos;
    const auto c = NextUtf8CodePoint(utf8, pos);
    if (!c) return std::string(utf8.substr(start, 1));
    if (!ByteOf(*c)) return std::string(utf8.substr(start, pos - start));
  }
  return {};
}

std::string_view Utf8BytePrefix(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  // The byte at the cut is the first one left out; while it continues a character, the cut moves
  // back. For 61 E2 82 AC and a limit of 3 it goes from 3 to 1 and leaves "a".
  std::size_t cut = maxBytes;
  // A character has at most three bytes after its first.
  for (int back = 0; back < 3 && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80; ++back) --cut;
  return text.substr(0, cut);
}

bool IsValidUtf8(std::string_view text, bool* hasMultibyte) {
  bool multibyte = false;
  for (std::size_t pos = 0; pos < text.size();) {
    // Runs of ASCII, eight bytes at a time.
    std::uint64_t word = 0;
    // The mask tests the top bit of all eight bytes at once, so byte order does not matter, and
    // memcpy allows any alignment. What stops the loop is decoded by character below.
    while (pos + 8 <= text.size() && (std::memcpy(&word, text.data() + pos, 8), (word & 0x8080808080808080ull) == 0))
      pos += 8;
    if (pos >= text.size()) break;
    const std::size_t start = pos;
    if (!NextUtf8CodePoint(text, pos)) return false;
    if (pos - start > 1) multibyte = true;
  }
  // Set only for valid text; after a false result the caller's variable is unchanged.
  if (hasMultibyte) *hasMultibyte = multibyte;
  return true;
}

std::string TextFileToUtf8(std::string_view bytes, bool* utf8, bool* mark) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const bool marked = bytes.starts_with(kByteOrderMark);
  const std::string_view body = marked ? bytes.substr(kByteOrderMark.size()) : bytes;
  bool multibyte = false;
  // A mark before bytes that are no UTF-8 is Windows-1252 text like the rest, so it stays.
  const bool isUtf8 = IsValidUtf8(body, &multibyte) && (marked || multibyte);
  // Plain ASCII without a mark reports false, and its conversion below changes no byte. A final E9
  // is a cut sequence and so means Windows-1252, while C3 A9 means UTF-8.
  if (utf8) *utf8 = isUtf8;
  if (mark) *mark = isUtf8 && marked;
  return isUtf8 ? std::string(body) : Cp1252ToUtf8(bytes);
}

}  // namespace tolvar::conv
