#include "frontend/graphs/model/axis_format.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "platform/conventions/dates.h"
#include "platform/conventions/format.h"
#include "platform/conventions/numbers.h"

namespace tolvar::graphs {
namespace {

constexpr std::string_view kDayOfYear = "Day of year";

// The number the first character of a format reads as (0 when it is no digit).
int LeadingDigit(const std::string& format) {
  if (format.empty() || format[0] < '0' || format[0] > '9') return 0;
  return format[0] - '0';
}

double DayOfYearDate(const std::string& format, double day) {
  std::string month = format.substr(std::min(format.size(), kDayOfYear.size()));
  if (month.empty()) month = "1";
  const double m = conv::Val(month);
  const int year = m > 2 ? 1903 : 1904;
  return conv::DateSerial(year, static_cast<int>(m), 1) + day - 1;
}

// A label holding more digits than a double keeps is no number a reader can take in: past this,
// a label is written in the plain form, which uses the exponent form from 1E+15.
constexpr std::ptrdiff_t kMaxLabelDigits = 15;

std::ptrdiff_t DigitCount(const std::string& text) {
  return std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Zeros(int count) { return std::string(static_cast<std::size_t>(std::max(count, 0)), '0'); }

}  // namespace

std::string AxisLabelFormat(std::string& format, LabelValue& value) {
  if (format.empty()) return {};
  if (format.find(kDayOfYear) != std::string::npos) {
    if (value.IsNumeric()) value = {LabelValue::Kind::Date, DayOfYearDate(format, value.number), {}};
    return kDayAxisLabelFormat;
  }
  const int digits = LeadingDigit(format);
  if (value.IsNumeric() && digits != 0) {
    if (value.number == 0) return {};
    const int e = static_cast<int>(std::floor(std::log(std::fabs(value.number)) / std::log(10.0)));
    if (std::abs(e) >= digits) format = "\"0\"." + Zeros(digits) + "E+";
    else if (e == digits - 1) format = Zeros(digits);
    else if (e >= 0) format = Zeros(e + 1) + "." + Zeros(digits - e - 1);
    else format = "\"0\"." + Zeros(digits - e - 1);
    return format;
  }
  struct Named {
    const char* name;
    const char* result;
  };
  static constexpr Named kNamed[] = {
      {"Long Date", "dddd, mmm d yyyy"}, {"General Date", "dd/mm/yyyy"}, {"Medium Date", "dd-mmm-yy"},
      {"Short Date", "dd/mm/yy"},        {"General Number", ""},         {"Fixed", "#0.00"},
      {"Standard", "0.00"},              {"Percent", "#0.00%"},          {"Scientific", "#.00E+00"},
      {"True/False", ""},                {"Yes/No", ""},                 {"On/Off", ""},
  };
  for (const Named& named : kNamed) {
    if (format != named.name) continue;
    if (format == "Percent" && value.IsNumeric()) value.number *= 100;
    return named.result;
  }
  return format;
}

namespace {

// A label through the axis's formats; nothing where it needs the plain form (more digits than a
// double keeps, or a date beyond the calendar).
std::optional<std::string> FormattedLabel(double value, const std::string& valueFormat, bool dates,
                                          const std::string& dateTimeFormat, bool dayOfYear,
                                          const std::string& dayAxisFormat) {
  try {
    if (dayOfYear) {
      std::string format = dayAxisFormat;
      LabelValue day = LabelValue::Of(std::round(value));
      AxisLabelFormat(format, day);
      if (day.kind == LabelValue::Kind::Date) return conv::FormatDate(day.number, kDayLabelText);
      return std::nullopt;
    }
    if (dates) return conv::Format(value, dateTimeFormat.empty() ? "dd/mm/yyyy" : dateTimeFormat);
    std::string text = conv::Format(value, valueFormat);
    // A chart label drops a decimal point that no digit follows ("#0.#" labels 3 as "3").
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    if (DigitCount(text) > kMaxLabelDigits) return std::nullopt;  // 1E+60, not 61 digits
    return text;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The exponent form at any size: "9E+14", "2.5E+14", "-1E-07"; 0 is "0".
std::string ExponentText(double value) {
  if (value == 0 || !std::isfinite(value)) return conv::CStr(value);
  int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  std::string mantissa = conv::CStr(value / std::pow(10.0, exponent));
  if (mantissa == "10" || mantissa == "-10") {  // rounding reached the next power
    ++exponent;
    mantissa = mantissa.front() == '-' ? "-1" : "1";
  }
  const std::string digits = std::to_string(std::abs(exponent));
  return mantissa + (exponent < 0 ? "E-" : "E+") + (digits.size() < 2 ? "0" : "") + digits;
}

}  // namespace

std::string AxisLabelText(double value, const std::string& valueFormat, bool dates, const std::string& dateTimeFormat,
                          bool dayOfYear, const std::string& dayAxisFormat) {
  return FormattedLabel(value, valueFormat, dates, dateTimeFormat, dayOfYear, dayAxisFormat)
      .value_or(conv::CStr(value));
}

std::vector<std::string> PlainLabelTexts(const std::vector<double>& values) {
  std::vector<std::string> texts;
  for (const double v : values) texts.push_back(conv::CStr(v));
  const bool exponent = std::any_of(texts.begin(), texts.end(),
                                    [](const std::string& t) { return t.find('E') != std::string::npos; });
  if (exponent)
    for (std::size_t k = 0; k < values.size(); ++k) texts[k] = ExponentText(values[k]);
  return texts;
}

std::vector<std::string> AxisLabelTexts(const std::vector<double>& values, const std::string& valueFormat, bool dates,
                                        const std::string& dateTimeFormat, bool dayOfYear,
                                        const std::string& dayAxisFormat) {
  std::vector<std::string> texts;
  bool plain = false;
  for (const double v : values) {
    const std::optional<std::string> text =
        FormattedLabel(v, valueFormat, dates, dateTimeFormat, dayOfYear, dayAxisFormat);
    plain = plain || !text;
    texts.push_back(text.value_or(std::string()));
  }
  // A format too coarse for the step would write the same text at every tick: the plain
  // numbers say more.
  for (std::size_t k = 1; k < texts.size() && !dayOfYear; ++k) plain = plain || texts[k] == texts[k - 1];
  return plain ? PlainLabelTexts(values) : texts;
}

}  // namespace tolvar::graphs
