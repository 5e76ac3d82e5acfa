// The chart-wide editing rules: colour numbers, the axis editor's refusals and what they say,
// the chart editor's pages, the series page's colour per kind, and the legend editor.

#include <gtest/gtest.h>

#include "frontend/graphs/model/chart_page_edits.h"
#include "frontend/graphs/model/layout.h"

namespace tolvar::graphs {
namespace {

// Both directions are checked for each row, so the two functions have to be exact inverses. With
// {1, 2, 3}, red 1 stays in the low byte, green 2 moves up 8 bits and blue 3 moves up 16, giving
// 0x030201.
TEST(ChartPageEditsTest, ColourNumbersKeepRedInTheLowestByte) {
  struct Case {
    Rgb colour;
    std::uint32_t number;
  };
  // Only the first element names Case; the list's element type is deduced from it, and the bare
  // braces after it convert to that type.
  for (const Case& c : {Case{{255, 0, 0}, 0x0000FF}, {{0, 255, 0}, 0x00FF00}, {{0, 0, 255}, 0xFF0000},
                        {{1, 2, 3}, 0x030201}, {{255, 255, 255}, 0xFFFFFF}}) {
    EXPECT_EQ(ColourNumberOf(c.colour), c.number);
    EXPECT_EQ(RgbOfColourNumber(c.number), c.colour);
  }
}

TEST(ChartPageEditsTest, ARefusedAxisBoxSaysWhyAndLeavesTheAxisAsItWas) {
  struct Case {
    AxisBox box;
    const char* text;
    const char* refusal;  // "" when taken
  };
  // The refusals quote the limits 0 and 50 set in the loop below, so the two must change together.
  // 1e400 is too large for a double and gets the ordering refusal, while 1e300 is a valid double
  // above 0 and fails only the range rule. A comma counts as a decimal point: -1,5e101 is below 50
  // but out of range. An increment of 0.001 would need 50000 steps across 0 to 50, where 12,5
  // needs 4. Angles are not wrapped, so 450 is refused rather than taken as 90.
  const Case cases[] = {
      {AxisBox::Minimum, "60", "The minimum must be a number below the maximum, 50."},
      {AxisBox::Minimum, "abc", ""},  // a text without a number is 0
      {AxisBox::Maximum, "-5", "The maximum must be a number above the minimum, 0."},
      {AxisBox::Maximum, "1e400", "The maximum must be a number above the minimum, 0."},
      {AxisBox::Maximum, "1e300", "The maximum must be a number from -1E+100 to 1E+100."},
      {AxisBox::Minimum, "-1,5e101", "The minimum must be a number from -1E+100 to 1E+100."},
      {AxisBox::Increment, "0", "The increment must be above 0 and give at most 200 ticks between the minimum and the maximum."},
      {AxisBox::Increment, "0.001", "The increment must be above 0 and give at most 200 ticks between the minimum and the maximum."},
      {AxisBox::Increment, "12,5", ""},
      {AxisBox::Angle, "450", "The angle must be a number of degrees from 0 to 360."},
      {AxisBox::Angle, "-90", "The angle must be a number of degrees from 0 to 360."},
      {AxisBox::Angle, "90", ""},
  };
  for (const Case& c : cases) {
    // A fresh axis for each row keeps a value taken in one row from shifting the limits that the
    // next row is judged by.
    Axis axis;
    axis.automatic = false;
    axis.minimum = 0;
    axis.maximum = 50;
    const Axis before = axis;
    EXPECT_EQ(ApplyAxisBox(axis, c.box, c.text), c.refusal) << c.text;
    // An empty refusal starts with the terminating zero, so this comparison runs for refused rows
    // only; a taken value may change the axis.
    if (*c.refusal) EXPECT_EQ(axis, before) << c.text;
  }
  // The table checks only the returned text for values that are taken; these calls check that the
  // number is really stored.
  Axis axis;
  ApplyAxisBox(axis, AxisBox::Angle, "90");
  EXPECT_EQ(axis.labelAngle, 90);
  ApplyAxisBox(axis, AxisBox::Increment, "12,5");
  EXPECT_EQ(axis.increment, 12.5);
}

TEST(ChartPageEditsTest, ThePagesSettingsComeBackAsTheyWereApplied) {
  Chart chart;
  ChartSettings settings;
  settings.bottomGrid = true;
  settings.leftLine = false;
  settings.minorTicks = false;
  settings.title = "Rainfall";
  settings.panelColour = {255, 255, 0};
  settings.plotColour = {192, 192, 192};
  ApplyChartSettings(chart, settings);
  EXPECT_EQ(ChartSettingsOf(chart), settings);
  // Reading the chart's own fields catches a setter and a getter that agree with each other but
  // use the wrong field.
  EXPECT_TRUE(chart.bottom.gridVisible);
  EXPECT_FALSE(chart.left.axisLineVisible);
  // One setting drives the minor ticks of both axes, so both have to be off.
  EXPECT_FALSE(chart.bottom.minorTicksVisible || chart.left.minorTicksVisible);
  EXPECT_EQ(chart.title.text, "Rainfall");

  // The title's font is refused as an axis title's is; the colour stays with the font.
  EXPECT_FALSE(SetChartTitleFont(chart, {"Serif", 0.4, true}));
  EXPECT_EQ(chart.title.font, SizedFont(14));
  // A fractional size is stored as a whole one: 17.5 becomes 18.
  EXPECT_TRUE(SetChartTitleFont(chart, {"Serif", 17.5, true, false, false, {0, 0, 255}}));
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(chart.title.font, (Font{"Serif", 18, true, false, false, {0, 0, 255}}));
}

TEST(ChartPageEditsTest, TheSeriesColourIsTheLineOfALineSeriesAndTheFillOfTheOthers) {
  for (const SeriesKind kind : {SeriesKind::Line, SeriesKind::HorizontalLine, SeriesKind::Bar, SeriesKind::Histogram,
                                SeriesKind::BoxPlot}) {
    Series series;
    series.kind = kind;
    const bool line = kind == SeriesKind::Line || kind == SeriesKind::HorizontalLine;
    ApplySeriesSettings(series, {"Yield", false, false, {0, 128, 0}});
    EXPECT_EQ(SeriesSettingsOf(series), (SeriesSettings{"Yield", false, false, {0, 128, 0}}));
    EXPECT_EQ(line ? series.colour : series.fillColour, (Rgb{0, 128, 0}));
    // The colour that the kind does not use has to keep its default, so an edit never writes to
    // both.
    EXPECT_EQ(line ? series.fillColour : series.colour, Rgb{});
    EXPECT_EQ(SeriesColourCaption(SeriesColourPartOf(series)), line ? "Line colour" : "Fill colour");
  }
}

// A series of symbols without a line: the page edits the symbols' colour, which shows, and says
// so; the hidden line keeps its colour.
TEST(ChartPageEditsTest, TheSeriesColourOfSymbolsWithoutALineIsTheSymbols) {
  Series series;
  series.kind = SeriesKind::Line;
  // The kind is still Line, so it is the hidden line together with the visible pointer that moves
  // the page's colour to the symbols.
  series.line.visible = false;
  series.pointer = {.visible = true, .shape = PointerShape::Circle, .outline = {255, 0, 0}, .filled = true};
  series.colour = {0, 0, 255};
  EXPECT_EQ(SeriesColourPartOf(series), SeriesColourPart::Symbol);
  EXPECT_EQ(SeriesColourCaption(SeriesColourPart::Symbol), "Symbol colour");
  EXPECT_EQ(SeriesSettingsOf(series).colour, (Rgb{255, 0, 0}));
  ApplySeriesSettings(series, {"Yield", true, true, {0, 128, 0}});
  EXPECT_EQ(series.pointer.outline, (Rgb{0, 128, 0}));
  EXPECT_EQ(series.colour, (Rgb{0, 0, 255}));
  EXPECT_EQ(series.fillColour, Rgb{});
}

TEST(ChartPageEditsTest, TheLegendRefusesSizesItCannotDrawAndGivesBackTheShownStates) {
  struct Case {
    const char* size;
    bool taken;
    int result;
  };
  // Only a whole number of points is taken, never the number a text starts with.
  for (const Case& c : {Case{"14", true, 14}, {" 16 ", true, 16}, {"12,0", true, 12}, {"200", true, 200},
                        {"9,5", false, 12}, {"2.5", false, 12}, {"1e300", false, 12}, {"1e", false, 12},
                        {"25px", false, 12}, {"", false, 12}, {"0", false, 12}, {"abc", false, 12},
                        {"201", false, 12}, {"-3", false, 12}}) {
    Chart chart;
    EXPECT_EQ(ApplyLegendSettings(chart, {true, false, c.size}, {}), c.taken) << c.size;
    EXPECT_EQ(chart.legend.fontSize, c.result) << c.size;
    EXPECT_TRUE(chart.legend.visible) << "the rest applies: " << c.size;
  }

  Chart chart;
  chart.series.resize(3);
  chart.legend = {true, true, 12};
  chart.series[1].shown = false;
  // The snapshot holds {true, false, true}; the third series is hidden only after it is taken, so
  // the current and the opening states differ in that one place.
  const std::vector<bool> opening = ShownStates(chart);
  chart.series[2].shown = false;  // hidden by its check box while the editor was open
  ASSERT_TRUE(ApplyLegendSettings(chart, {true, true, "12"}, opening));
  EXPECT_EQ(ShownStates(chart), (std::vector<bool>{true, false, false})) << "boxes kept: nothing given back";
  // With the check boxes gone the user could not bring the third series back, so its state returns
  // from false to true, while the second stays hidden as it was at the opening.
  ASSERT_TRUE(ApplyLegendSettings(chart, {true, false, "12"}, opening));
  EXPECT_EQ(ShownStates(chart), opening) << "boxes turned off: the states of the opening";
  EXPECT_EQ(LegendSettingsOf(chart), (LegendSettings{true, false, "12"}));
}

}  // namespace
}  // namespace tolvar::graphs
