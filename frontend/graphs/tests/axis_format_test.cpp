// Axis label formats from column formats, and the label texts the layout writes with them.

#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/graphs/model/axis_format.h"
#include "frontend/graphs/model/layout.h"
#include "platform/conventions/dates.h"

namespace tolvar::graphs {
namespace {

// AxisLabelFormat reads and writes both of its arguments, so each check looks at the returned text
// and at what is left in the variables. The count of figures comes from the digit that starts the
// format, and the value's size decides where the decimal point falls.
TEST(AxisLabelFormatTest, SignificantFiguresFollowTheValuesMagnitude) {
  struct Case {
    double value;
    const char* result;
  };
  // Three figures of 12.34 are two before the point and one after, hence "00.0". In 0.01234 the
  // zero after the point is no figure, so four decimals are needed. 12345 has more whole digits
  // than three figures can show and takes the exponent form. The sign plays no part: -12.34 gets
  // the format of 12.34.
  const Case cases[] = {
      {123.4, "000"},           {12.34, "00.0"},           {1.234, "0.00"},         {0.1234, "\"0\".000"},
      {0.01234, "\"0\".0000"}, {12345, "\"0\".000E+"},    {-12.34, "00.0"},
  };
  for (const Case& c : cases) {
    // The format must be set anew for each row, because the call replaces it: a shared variable
    // would hand "000" from the first row to the second.
    std::string format = "3 sig figs";
    LabelValue value = LabelValue::Of(c.value);
    EXPECT_EQ(AxisLabelFormat(format, value), c.result) << c.value;
    EXPECT_EQ(format, c.result) << "the format variable takes the computed text";
  }
  // Zero has no magnitude to place figures by, so the result is empty and the format variable
  // stays as it was. A text value gets the format back unchanged.
  std::string format = "3 sig figs";
  LabelValue zero = LabelValue::Of(0);
  EXPECT_EQ(AxisLabelFormat(format, zero), "");
  EXPECT_EQ(format, "3 sig figs");
  LabelValue text{LabelValue::Kind::Text, 0, "abc"};
  EXPECT_EQ(AxisLabelFormat(format, text), "3 sig figs");
}

TEST(AxisLabelFormatTest, NamedFormatsAndFormatsThatStartWithNoDigit) {
  struct Case {
    const char* format;
    const char* result;
  };
  // Names match in their exact case, so "long date" comes back as it went in. "0.00" also passes
  // through: a leading zero is not taken for a count of figures.
  const Case cases[] = {
      {"Long Date", "dddd, mmm d yyyy"}, {"General Date", "dd/mm/yyyy"}, {"Medium Date", "dd-mmm-yy"},
      {"Short Date", "dd/mm/yy"},        {"General Number", ""},         {"Fixed", "#0.00"},
      {"Standard", "0.00"},              {"Scientific", "#.00E+00"},     {"Yes/No", ""},
      {"0.00", "0.00"},                  {"0.000", "0.000"},             {"0.00E+", "0.00E+"},
      {"\"0\".000E+", "\"0\".000E+"},    {"", ""},                       {"long date", "long date"},
  };
  for (const Case& c : cases) {
    std::string format = c.format;
    LabelValue value = LabelValue::Of(5);
    EXPECT_EQ(AxisLabelFormat(format, value), c.result) << c.format;
    EXPECT_EQ(value.number, 5) << c.format;
  }
  // Percent also changes the value, 0.25 to 25, so a caller has to write the label from the value
  // as it stands after the call.
  std::string percent = "Percent";
  LabelValue quarter = LabelValue::Of(0.25);
  EXPECT_EQ(AxisLabelFormat(percent, quarter), "#0.00%");
  EXPECT_EQ(quarter.number, 25);
}

TEST(AxisLabelFormatTest, DayOfYearTurnsTheValueIntoADateOfTheStartMonthsYear) {
  struct Case {
    const char* format;
    double day;
    double date;
  };
  // The digits after the name give the start month, January without them. From 1 March 1903, day
  // 366 is 365 days later, 29 February 1904; the years are such that the twelve months from each
  // of these starts include that leap day.
  const Case cases[] = {
      {"Day of year", 1, conv::DateSerial(1904, 1, 1)},
      {"Day of year3", 1, conv::DateSerial(1903, 3, 1)},
      {"Day of year3", 366, conv::DateSerial(1904, 2, 29)},
      {"Day of year2", 1, conv::DateSerial(1904, 2, 1)},
  };
  for (const Case& c : cases) {
    std::string format = c.format;
    LabelValue value = LabelValue::Of(c.day);
    EXPECT_EQ(AxisLabelFormat(format, value), "dd mmm") << c.format;
    EXPECT_EQ(value.kind, LabelValue::Kind::Date);
    EXPECT_EQ(value.number, c.date) << c.format << " " << c.day;
  }
}

TEST(AxisLabelFormatTest, DayOfYearLabelsWriteTheDayWithoutALeadingZero) {
  struct Case {
    double value;
    bool flagged;
    const char* format;
    const char* text;
  };
  // The flag, not the format text, makes a label a day: 32 is 1 Feb when flagged and plain "32"
  // otherwise. 31.6 is rounded to day 32 first, and the start month may have two digits, as in
  // "Day of year10".
  const Case cases[] = {
      {32, true, "Day of year", "1 Feb"},     {32, false, "Day of year", "32"},
      {1, true, "Day of year", "1 Jan"},      {366, true, "Day of year3", "29 Feb"},
      {31.6, true, "Day of year", "1 Feb"},   {1, true, "Day of year10", "1 Oct"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AxisLabelText(c.value, "#0.#", false, "", c.flagged, c.flagged ? c.format : ""), c.text) << c.value;
}

// A label never writes more digits than a double keeps: past 15 it takes the exponent form.
TEST(AxisLabelTextTest, HugeValuesAreWrittenInExponentForm) {
  struct Case {
    double value;
    const char* format;
    const char* text;
  };
  // The exponent form overrides the column's format, even one with grouping or none at all, while
  // 123456789012345, with exactly 15 digits, is still written in full.
  for (const Case& c : {Case{1e60, "#0.#", "1E+60"}, {-1e35, "0", "-1E+35"}, {2.5e35, "#,##0", "2.5E+35"},
                        {1e300, "", "1E+300"}, {123456789012345, "0", "123456789012345"}, {1234.5, "0.00", "1234.50"}})
    EXPECT_EQ(AxisLabelText(c.value, c.format, false, "", false, ""), c.text) << c.value;
}

// Charts over huge values keep their axes: labels in exponent form, a plot area of their size.
TEST(AxisLabelTextTest, ChartsOfHugeValuesKeepReadableAxes) {
  for (const double huge : {1e35, 1e60, 1e300}) {
    Chart chart;
    chart.bottom.title.text = "Day";
    chart.left.valueFormat = "#0.#";
    Series series;
    series.pointer.visible = true;
    // The size is read before the point is added, so x runs 1, 2, 3, 4. The y values lie on both
    // sides of zero, which makes the axis span twice the huge value.
    for (const double y : {-huge, 0.0, huge / 2, huge}) series.points.push_back({.x = series.points.size() + 1.0, .y = y});
    chart.series.push_back(series);
    const ChartLayout layout = LayOutChart(chart, 600, 400, TextMeasure::Estimate(96.0 / 72.0));
    EXPECT_GT(layout.plot.width, 300) << huge;
    EXPECT_GT(layout.plot.height, 200) << huge;
    // Without this stop an axis with no ticks would pass, since the loop below would check
    // nothing.
    ASSERT_GE(layout.left.ticks.size(), 2u) << huge;
    for (const Tick& tick : layout.left.ticks) {
      EXPECT_LE(std::count_if(tick.text.begin(), tick.text.end(), [](char c) { return c >= '0' && c <= '9'; }), 15)
          << tick.text;
      EXPECT_GE(tick.position, layout.plot.y - 1) << huge << " " << tick.text;
      EXPECT_LE(tick.position, layout.plot.Bottom() + 1) << huge << " " << tick.text;
    }
  }
}

}  // namespace
}  // namespace tolvar::graphs
