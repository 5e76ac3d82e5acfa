/*
 * Escapes UTF-8 text for RTF and HTML. The RTF side decodes one character at a time, then writes
 * it as a control word, as plain ASCII, as a Windows-1252 byte or, failing those, as UTF-16 units.
 * The HTML side needs no decoding, because the bytes of a multibyte UTF-8 character never equal an
 * ASCII character.
 */
#include "platform/conventions/markup_text.h"

#include "platform/conventions/codepage.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace tolvar::conv {
namespace {

void AppendUtf16Escape(std::string& out, char32_t code) {
  const auto unit = [&out](unsigned value) {
    // \u takes a signed 16-bit number; the escaped "?" after it is what readers without
    // Unicode show (written escaped, as some readers drop a blank that follows a plain "?").
    out += "\\u" + std::to_string(static_cast<int>(static_cast<std::int16_t>(value))) + "\\'3f";
  };
  if (code > 0xFFFF) {
    code -= 0x10000;
    unit(0xD800 + (code >> 10));
    unit(0xDC00 + (code & 0x3FF));
  } else {
    unit(code);
  }
}

}  // namespace

// The caller must make sure that `i` is inside the text. A bad continuation byte is not consumed,
// so decoding resumes at it and a valid character after a truncated one survives.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto c = static_cast<unsigned char>(text[i++]);
  if (c < 0x80) return c;
  int more = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (more < 0) return 0xFFFD;
  // Keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three bytes to
  // follow. E2 82 AC starts with 2 and ends as 0x20AC.
  char32_t value = c & (0x3F >> more);
  for (; more > 0; --more) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
    value = (value << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return value;
}

void AppendRtfHexByte(std::string& out, unsigned char byte) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "\\'%02x", byte);
  out += hex;
}

void AppendRtfText(std::string& out, std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    const char32_t code = NextCodePoint(text, i);
    switch (code) {
      case '\\': out += "\\\\"; continue;
      case '{': out += "\\{"; continue;
      case '}': out += "\\}"; continue;
      case '\t': out += "\\tab "; continue;
      case '\n': out += "\\line "; continue;
      default: break;
    }
    if (code >= 0x20 && code < 0x80) {
      out += static_cast<char>(code);
      continue;
    }
    // The C1 controls have bytes of Windows-1252 that it leaves unassigned: RTF readers drop them.
    const bool control = code >= 0x80 && code < 0xA0;
    const std::optional<std::string> single =
        code == 0xFFFD || control ? std::nullopt : Utf8ToCp1252(text.substr(start, i - start));
    if (single && single->size() == 1) {
      AppendRtfHexByte(out, static_cast<unsigned char>((*single)[0]));
    } else {
      AppendUtf16Escape(out, code);
    }
  }
}

std::string EscapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace tolvar::conv
