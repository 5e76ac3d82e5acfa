/*
 * Turns text into values and back without consulting the locale: numbers go through from_chars and
 * to_chars, and a parse succeeds only when it consumes its whole input. ParseNumber trims blanks
 * first, while ParseWhole takes its text as it comes.
 */
#include "server/text.h"

#include "platform/conventions/codepage.h"

#include <charconv>
#include <cmath>

namespace tolvar::standin {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string ToTransferText(std::string_view utf8) { return conv::Utf8ToCp1252Lossy(utf8); }

std::string FromTransferText(std::string_view cp1252) { return conv::Cp1252ToUtf8(cp1252); }

std::optional<long long> ParseWhole(std::string_view s) {
  // from_chars accepts a minus sign but no plus, so a leading plus comes off here.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  long long v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> ParseNumber(std::string_view s) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+' || s.front() == ' ') return std::nullopt;
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  // Overflow such as "1E999" fails through ec; "inf" and "nan", which from_chars accepts, fail
  // through isfinite.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string FormatNumber(double v) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

}  // namespace tolvar::standin
