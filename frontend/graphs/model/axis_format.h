#pragma once
// Axis label formats from worksheet column formats: the format text a chart axis labels a
// column's values with, and, for day-of-year and percent columns, the value to be labelled.
// No Qt.

#include <string>
#include <vector>

namespace tolvar::graphs {

// A value of a column: a number, a date serial (after a day-of-year conversion) or a text.
struct LabelValue {
  enum class Kind { Number, Date, Text };
  Kind kind = Kind::Number;
  double number = 0;  // the number, or the date serial
  std::string text;

  static LabelValue Of(double value) { return {Kind::Number, value, {}}; }
  bool IsNumeric() const { return kind == Kind::Number; }
};

// The label format for a column format name. Significant-figure formats ("3 sig figs")
// replace `format` by the computed format text; "Day of year<m>" turns a numeric `value` into
// the date of day `value` of the year starting in month m; "Percent" multiplies it by 100.
// An empty result means no special format.
std::string AxisLabelFormat(std::string& format, LabelValue& value);

inline constexpr const char* kDayAxisLabelFormat = "dd mmm";
// What a day-of-year axis writes at each label: the day without a leading zero ("1 Feb").
inline constexpr const char* kDayLabelText = "d mmm";

// The text of one axis label: `value` through the axis's value format (or its date format when
// the values are dates; on a day-of-year axis the day number, rounded, becomes the date of that
// day in the year the column's worksheet format `dayAxisFormat` starts, written "d mmm").
// Never locale-dependent.
std::string AxisLabelText(double value, const std::string& valueFormat, bool dates, const std::string& dateTimeFormat,
                          bool dayOfYear, const std::string& dayAxisFormat);

// The labels of one axis, each as AxisLabelText writes it, but in one form: where one label
// needs the plain form (more than 15 digits) or two would read the same, every label is written
// plainly (PlainLabelTexts).
std::vector<std::string> AxisLabelTexts(const std::vector<double>& values, const std::string& valueFormat, bool dates,
                                        const std::string& dateTimeFormat, bool dayOfYear,
                                        const std::string& dayAxisFormat);

// Values in the plain form, all in the exponent form when one of them needs it ("9E+14" beside
// "1E+15", never "900000000000000").
std::vector<std::string> PlainLabelTexts(const std::vector<double>& values);

}  // namespace tolvar::graphs
