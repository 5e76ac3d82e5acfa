/*
 * Converts text between UTF-8 and the encodings of Excel strings. Both UTF-16 decoders go through
 * one template that fetches units by index, so surrogates are paired the same way for native units
 * and raw little-endian bytes. Malformed input never stops a conversion: a replacement character
 * goes out and decoding carries on.
 */
#include "converter/formats/excel/biff_bytes.h"

#include "converter/core/byte_cursor.h"
#include "platform/conventions/codepage.h"

namespace tolvar::converter::excel {

namespace {

template <typename Unit>
std::string JoinUtf16(std::size_t count, Unit unit) {
  std::string out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const char16_t u = unit(i);
    // The bound is tested before the next unit is fetched, so a high surrogate at the end is
    // replaced.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < count) {
      const char16_t low = unit(i + 1);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        conv::AppendUtf8(out, 0x10000 + ((char32_t{u} - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    conv::AppendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? char32_t{0xFFFD} : char32_t{u});
  }
  return out;
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view units) {
  return JoinUtf16(units.size(), [&](std::size_t i) { return units[i]; });
}

std::string Utf16LeToUtf8(std::span<const std::uint8_t> bytes) {
  // The count of characters comes from the bytes themselves: every unit lies inside them.
  return JoinUtf16(bytes.size() / 2,
                   [&](std::size_t i) { return static_cast<char16_t>(LoadU16(bytes.data() + 2 * i, false)); });
}

std::string Latin1ToUtf8(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size());
  // Each ISO-8859-1 byte equals its code point, so no table is needed.
  for (const std::uint8_t c : bytes) conv::AppendUtf8(out, c);
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // C0, C1 and F5 upward get length 0, as no valid sequence starts with them.
    std::size_t n = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    bool ok = n != 0 && i + n <= text.size();
    for (std::size_t k = 1; ok && k < n; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) ok = false;
      cp = cp << 6 | (b & 0x3F);
    }
    // Rejects overlong forms, encoded surrogates and values past 0x10FFFF; two-byte forms are
    // already at least 0x80.
    if (ok && ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF))))
      ok = false;
    if (!ok) {
      out.push_back(u'\uFFFD');
      // Only one byte is skipped, so E2 41 yields U+FFFD and then A.
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += n;
  }
  return out;
}

}  // namespace tolvar::converter::excel
