#include "converter/core/text_format.h"

#include "platform/conventions/codepage.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace tolvar::converter {
namespace {

// One conversion of a format ("%-8.3f", "%.100s", "%%").
struct FormatConversion {
  const char* begin = nullptr;                            // its "%"
  const char* end = nullptr;                              // past its letter
  bool widthArgument = false, precisionArgument = false;  // "*"
  int precision = -1;                                     // as the format writes it; -1 when it writes none
  std::string_view length;                                // the length modifier: "l", "ll", "z", ...
  char letter = '\0';                                     // '\0' when the format ends inside the conversion
};

FormatConversion ParseConversion(const char* percent) {
  FormatConversion c;
  c.begin = percent;
  const char* p = percent + 1;
  p += std::strspn(p, "-+ #0'");
  if (*p == '*') {
    c.widthArgument = true;
    ++p;
  } else {
    p += std::strspn(p, "0123456789");
  }
  if (*p == '.') {
    ++p;
    if (*p == '*') {
      c.precisionArgument = true;
      ++p;
    } else {
      c.precision = std::atoi(p);
      p += std::strspn(p, "0123456789");
    }
  }
  const char* length = p;
  p += std::strspn(p, "hlLqjzt");
  c.length = std::string_view(length, static_cast<std::size_t>(p - length));
  c.letter = *p;
  c.end = *p != '\0' ? p + 1 : p;
  return c;
}

// A text cut to a number of bytes that the format writes ("%.100s"), the way messages cut a
// path or a text.
bool CutsText(const FormatConversion& c) { return c.letter == 's' && c.precision >= 0 && c.length.empty(); }

bool CutsAnyText(const char* format) {
  for (const char* p = std::strchr(format, '%'); p != nullptr;) {
    const FormatConversion c = ParseConversion(p);
    if (CutsText(c)) return true;
    p = std::strchr(c.end, '%');
  }
  return false;
}

template <class... Values>
void AppendFormatted(std::string& out, const char* spec, Values... values) {
  const int n = std::snprintf(nullptr, 0, spec, values...);
  if (n <= 0) return;
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(n));
  std::snprintf(out.data() + at, static_cast<std::size_t>(n) + 1, spec, values...);
}

// One conversion with its width and precision arguments (`stars`) and its value.
template <class T>
void AppendConversion(std::string& out, const std::string& spec, const int* stars, int starCount, T value) {
  if (starCount == 0) AppendFormatted(out, spec.c_str(), value);
  else if (starCount == 1) AppendFormatted(out, spec.c_str(), stars[0], value);
  else AppendFormatted(out, spec.c_str(), stars[0], stars[1], value);
}

// The format one conversion at a time, each taking its arguments by the type its length and
// letter give; a text cut by a precision that the format writes is cut before a character
// that would not fit whole.
std::string FormatEach(const char* format, va_list args) {
  std::string out;
  const char* p = format;
  while (const char* percent = std::strchr(p, '%')) {
    out.append(p, percent);
    const FormatConversion c = ParseConversion(percent);
    p = c.end;
    const std::string spec(c.begin, c.end);
    int stars[2] = {0, 0};
    int starCount = 0;
    if (c.widthArgument) stars[starCount++] = va_arg(args, int);
    if (c.precisionArgument) stars[starCount++] = va_arg(args, int);
    const auto put = [&](auto value) { AppendConversion(out, spec, stars, starCount, value); };
    const std::string_view l = c.length;
    switch (c.letter) {
      case '%':
        out += '%';
        break;
      case 'd':
      case 'i':
        if (l == "ll" || l == "q") put(va_arg(args, long long));
        else if (l == "l") put(va_arg(args, long));
        else if (l == "j") put(va_arg(args, std::intmax_t));
        else if (l == "z") put(va_arg(args, std::make_signed_t<std::size_t>));
        else if (l == "t") put(va_arg(args, std::ptrdiff_t));
        else put(va_arg(args, int));
        break;
      case 'u':
      case 'o':
      case 'x':
      case 'X':
        if (l == "ll" || l == "q") put(va_arg(args, unsigned long long));
        else if (l == "l") put(va_arg(args, unsigned long));
        else if (l == "j") put(va_arg(args, std::uintmax_t));
        else if (l == "z") put(va_arg(args, std::size_t));
        else if (l == "t") put(va_arg(args, std::make_unsigned_t<std::ptrdiff_t>));
        else put(va_arg(args, unsigned));
        break;
      case 'c':
        put(va_arg(args, int));
        break;
      case 's': {
        const char* text = va_arg(args, const char*);
        if (CutsText(c) && text != nullptr) {
          // Terminated, as a text of a written precision is: one byte past the cut tells
          // whether it falls inside a character.
          const auto limit = static_cast<std::size_t>(c.precision);
          const std::string kept(conv::Utf8BytePrefix(std::string_view(text, strnlen(text, limit + 1)), limit));
          put(kept.c_str());
        } else {
          put(text);
        }
        break;
      }
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        if (l == "L") put(va_arg(args, long double));
        else put(va_arg(args, double));
        break;
      case 'p':
        put(va_arg(args, const void*));
        break;
      case 'n':
        (void)va_arg(args, int*);  // a count of what was written, which no one asks here
        break;
      default:
        out += spec;  // a conversion that printf does not know: shown as written
        break;
    }
  }
  out.append(p);
  return out;
}

}  // namespace

std::string Sprintf(const char* format, ...) {
  va_list args;
  if (CutsAnyText(format)) {
    va_start(args, format);
    std::string out = FormatEach(format, args);
    va_end(args);
    return out;
  }
  char small[256];
  va_start(args, format);
  const int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (n < 0) return {};
  if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
  std::string out(static_cast<std::size_t>(n), '\0');
  va_start(args, format);
  std::vsnprintf(out.data(), out.size() + 1, format, args);
  va_end(args);
  return out;
}

}  // namespace tolvar::converter
