#pragma once
// Small text helpers of the command language: trimming, numbers, and the Windows-1252 form of
// the transfer files. Letter case goes by platform/conventions/ascii_case.h.

#include <optional>
#include <string>
#include <string_view>

namespace tolvar::standin {

inline constexpr std::string_view kCrLf = "\r\n";

std::string_view Trim(std::string_view s);
bool IsBlank(char c);

// Transfer files hold Windows-1252; characters it cannot store are written as "?".
std::string ToTransferText(std::string_view utf8);
std::string FromTransferText(std::string_view cp1252);

// A whole number in decimal, optionally signed, with nothing else; nothing when it is not.
std::optional<long long> ParseWhole(std::string_view s);
// A number with "." as decimal point and an optional exponent (" .5", "-2.5", "1E+20").
std::optional<double> ParseNumber(std::string_view s);
// The shortest text that reads back as the same number (12, not 12.0).
std::string FormatNumber(double v);

}  // namespace tolvar::standin
