/*
 * Turns site facts and a span of months into single-precision constants and 'Date' command text,
 * without shared state. Both constants leave through Single, which drops what a float cannot hold,
 * and the three command builders first pass InRange, so their table lookups and month arithmetic
 * stay within two years.
 */
#include "frontend/dialogues/climatic/site_evap/site_evap_constants.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "frontend/dialogues/climatic/common/climatic_year.h"

namespace tolvar::dialogues::climatic {
namespace {

// The mid-days of the three ten-day periods of each month of a 366-day year.
constexpr std::array<std::string_view, 12> kDecadalDays = {
    "5.5 15.5 26",       "36.5 46.5 56",      "65.5 75.5 86",      "96.5 106.5 116.5",
    "126.5 136.5 147",   "157.5 167.5 177.5", "187.5 197.5 208",   "218.5 228.5 239",
    "249.5 259.5 269.5", "279.5 289.5 300",   "310.5 320.5 330.5", "340.5 350.5 361",
};

// The mid-day of each month, at the left of a six-character field.
constexpr std::string_view kMonthlyDays = "16    46    76    106.5 137   167.5 198   229   259.5 290   320.5 351   ";
constexpr int kField = 6;

// Together the bounds keep first + months at 24 or less, which the doubled table and the wrapped
// indexes below rely on.
bool InRange(int first, int months) { return first >= 1 && first <= 12 && months >= 1 && months <= 12; }

// The single-precision value of `value`, or nothing for NaN and beyond the range.
std::optional<float> Single(double value) {
  // Written as a negated <= because every comparison with NaN is false, so NaN is refused here
  // too.
  if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return std::nullopt;
  const float single = static_cast<float>(value);
  if (!std::isfinite(single)) return std::nullopt;
  return single;
}

}  // namespace

std::optional<float> PsychrometricConstant(double altitude) {
  // Above the limit pow would get a negative base with a fractional exponent and give NaN.
  if (!(altitude <= kSiteHighestAltitude)) return std::nullopt;
  return Single(std::pow((293.0 - 0.0065 * altitude) / 293.0, 5.26) * 101.3 * 0.00163 / 2.45);
}

std::optional<float> SiteLatitude(double degrees, double minutes, bool south) {
  const double latitude = degrees + minutes / 60.0;
  const std::optional<float> single = Single(latitude);
  if (!single) return std::nullopt;
  // The sign goes on after the minutes are added: 10 degrees 30 south is -10.5, not -9.5.
  return south ? -*single : *single;
}

std::string ShortestSingleText(float value) {
  std::array<char, 64> text{};
  // The argument must stay a float; as a double, 0.0674 would print its rounding digits.
  const std::to_chars_result written = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), written.ptr);
}

std::optional<std::string> DailyDateCommand(int first, int months) {
  if (!InRange(first, months)) return std::nullopt;
  const int end = first + months;  // the month after the last, 2 to 24
  const int from = MonthStart(first - 1) + 1;
  const int to = MonthStart(end - 1);
  std::string line = "enter 'Date;data (" + std::to_string(from) + "]";
  if (to <= 366) return line + std::to_string(to) + ")\r\n";
  // July for 12 months: end is 19 and to is 548, so the second range stops at MonthStart(6), 182.
  return line + "366) (1]" + std::to_string(MonthStart(end - 13)) + ")\r\n";
}

std::optional<std::string> DecadalDateCommand(int first, int months) {
  if (!InRange(first, months)) return std::nullopt;
  std::string text = "enter 'Date\r\n";
  for (int month = first; month < first + months; ++month) {
    text += kDecadalDays[static_cast<std::size_t>((month - 1) % 12)];
    text += "\r\n";
  }
  return text + "\r\n";
}

std::optional<std::string> MonthlyDateCommand(int first, int months) {
  if (!InRange(first, months)) return std::nullopt;
  std::string twice(kMonthlyDays);
  twice += kMonthlyDays;
  // July starts at character 36; doubling the table lets 12 fields run on into January.
  return "enter 'Date;data " +
         twice.substr(static_cast<std::size_t>((first - 1) * kField), static_cast<std::size_t>(months * kField)) +
         "\r\n";
}

}  // namespace tolvar::dialogues::climatic
