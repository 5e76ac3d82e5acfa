#include "frontend/graphs/model/axis_format.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

std::string AxisLabelText(double value, const std::string& valueFormat, bool dates, const std::string& dateTimeFormat,
                          bool dayOfYear, const std::string& dayAxisFormat) {
  try {
    if (dayOfYear) {
      std::string format = dayAxisFormat;
      LabelValue day = LabelValue::Of(std::round(value));
      AxisLabelFormat(format, day);
      if (day.kind == LabelValue::Kind::Date) return conv::FormatDate(day.number, kDayLabelText);
      return conv::CStr(value);
    }
    if (dates) return conv::Format(value, dateTimeFormat.empty() ? "dd/mm/yyyy" : dateTimeFormat);
    std::string text = conv::Format(value, valueFormat);
    // A chart label drops a decimal point that no digit follows ("#0.#" labels 3 as "3").
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    if (DigitCount(text) > kMaxLabelDigits) return conv::CStr(value);  // 1E+60, not 61 digits
    return text;
  } catch (const std::exception&) {
    return conv::CStr(value);  // a date beyond the calendar: the plain number
  }
}

}  // namespace tolvar::graphs
