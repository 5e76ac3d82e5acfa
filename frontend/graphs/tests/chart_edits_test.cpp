// The chart editing rules: the editor per item and series kind, the series choice, the symbol
// and axis editors' start values and changes, the data table's cells, and the refusal of every
// value the layout could not draw. Numbers are checked under the C, a "," and the Turkish
// locale: shown with ".", typed with "." or ",".

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "frontend/graphs/model/chart_edits.h"
#include "frontend/graphs/model/layout.h"
#include "testing/locales.h"

namespace tolvar::graphs {
namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();

// The tests below count on this starting symbol: a visible, hollow circle, 5 by 5, with a dark
// blue outline. A refused change shows up as one of these values left in place.
Series LineSeries(std::string title, std::vector<ChartPoint> points = {}) {
  Series s;
  s.title = std::move(title);
  s.points = std::move(points);
  s.pointer = {true, PointerShape::Circle, 5, 5, {0, 0, 128}, false};
  return s;
}

// An empty SeriesEdit means that the item opens no editor for that kind. The same item can lead to
// different parts: a line's fill is that of its symbols, a bar's is its own, and a line's pen
// draws the line where the other kinds have an outline.
TEST(ChartEditItemsTest, EachItemOpensItsEditorOnEachKindOfSeries) {
  using E = SeriesEditor;
  using P = SeriesPart;
  struct Case {
    const char* key;
    SeriesKind kind;
    SeriesEdit edit;
  };
  const Case cases[] = {
      {"FillStyle", SeriesKind::Line, {E::Fill, P::SymbolFill}},
      {"FillStyle", SeriesKind::Bar, {E::Fill, P::Fill}},
      {"FillStyle", SeriesKind::Pie, {}},
      {"FillStyle", SeriesKind::BoxPlot, {E::Fill, P::Fill}},
      {"FillStyle", SeriesKind::Histogram, {E::Fill, P::Fill}},
      {"FillStyle", static_cast<SeriesKind>(3), {}},
      {"LineStyle", SeriesKind::Line, {E::Pen, P::Line}},
      {"LineStyle", SeriesKind::Bar, {E::Pen, P::Outline}},
      {"LineStyle", SeriesKind::Pie, {E::Pen, P::Outline}},
      {"LineStyle", SeriesKind::BoxPlot, {E::Pen, P::Outline}},
      {"LineStyle", SeriesKind::Histogram, {E::Pen, P::Outline}},
      {"SymbolStyle", SeriesKind::Line, {E::Symbol, P::Symbol}},
      {"SymbolStyle", SeriesKind::Bar, {}},
      {"SymbolStyle", SeriesKind::Histogram, {}},
      {"XAxis", SeriesKind::Line, {}},
      {"ChartGrid", SeriesKind::Line, {}},
  };
  for (const Case& c : cases) {
    const std::optional<EditItem> item = EditItemOf(c.key);
    ASSERT_TRUE(item) << c.key;
    EXPECT_EQ(EditorFor(*item, c.kind), c.edit) << c.key << " on kind " << static_cast<int>(c.kind);
  }
  // Keys are matched exactly, case and spaces included, and an unknown key gives no item. That is
  // why the loop above asserts the item before it dereferences it.
  for (const char* key : {"symbolstyle", "SYMBOLSTYLE", "", "Symbol Style", "Undo"}) EXPECT_FALSE(EditItemOf(key)) << key;
  for (const char* key : {"FillStyle", "LineStyle", "SymbolStyle"}) EXPECT_TRUE(ChoosesSeries(*EditItemOf(key))) << key;
  for (const char* key : {"ChartGrid", "Legend", "XAxis", "YAxis", "Titles", "Axes"})
    EXPECT_FALSE(ChoosesSeries(*EditItemOf(key))) << key;

  Chart chart;
  chart.series = {LineSeries("Yield"), LineSeries("Fit")};
  // Entries are numbered from 0, so in a chart of two series index 1 is the last valid one and
  // index 2 yields the empty edit.
  EXPECT_EQ(SeriesEntries(chart), (std::vector<std::string>{"Series0:Yield", "Series1:Fit"}));
  EXPECT_EQ(EditorFor(EditItem::SymbolStyle, chart, 1).editor, SeriesEditor::Symbol);
  EXPECT_EQ(EditorFor(EditItem::SymbolStyle, chart, 2), SeriesEdit{}) << "a series the chart does not have";
  EXPECT_TRUE(SeriesEntries(Chart{}).empty());
}

// Reading is lenient: the number at the start counts and the rest is dropped, so "12px" is 12, and
// a text without a number is 0. Only a number too large for a double gives no value, which keeps
// it distinct from a typed 0.
TEST(ChartEditNumbersTest, NumbersAreShownWithAPointAndTypedWithAPointOrAComma) {
  testkit::UnderEachLocale([] {
    const std::pair<const char*, std::optional<double>> typed[] = {
        {"2.5", 2.5}, {"2,5", 2.5}, {"12px", 12}, {" -3", -3}, {"abc", 0}, {"", 0}, {"1e3", 1000}, {"1e999", std::nullopt},
    };
    for (const auto& [text, value] : typed) EXPECT_EQ(TypedNumber(text), value) << text;
    // The shown text has to read back as exactly the same double, or opening an editor and
    // accepting it would shift the value slightly.
    for (const double value : {2.5, -0.125, 1e-7, 123456789.25, 1e20}) {
      const std::string shown = ShownNumber(value);
      EXPECT_EQ(shown.find(','), std::string::npos) << shown;
      EXPECT_EQ(TypedNumber(shown), value) << shown;
    }
  });
}

TEST(SymbolEditorTest, SizesStylesAndTheAppliedSymbol) {
  testkit::UnderEachLocale([] {
    // Read number, 4 for 0, halves to the even neighbour; 1 to kMaxSymbolSize or refused.
    const std::pair<const char*, std::optional<int>> sizes[] = {
        {"0", 4},    {"", 4},     {"abc", 4},           {"7.5", 8},          {"6.5", 6},
        {"12px", 12}, {"7,5", 8}, {"6,5", 6},           {"100", 100},        {"101", std::nullopt},
        {"-3", std::nullopt},     {"0.4", std::nullopt}, {"1e999", std::nullopt}, {"1e9", std::nullopt},
    };
    // The default of 4 stands in for a number that is read as 0, not for one that rounds to 0: "0"
    // and "abc" give 4, while "0.4" is refused. Halves go to the even neighbour, so "7.5" is 8 but
    // "6.5" is 6.
    for (const auto& [text, size] : sizes) EXPECT_EQ(SymbolSizeOf(text), size) << text;
  });

  EXPECT_EQ(kSymbolStyles[6].text, "Star");
  EXPECT_EQ(ShapeOfStyleIndex(6), PointerShape::Star) << "the seventh entry";
  EXPECT_EQ(kSymbolStyles[9].key, "Nothing");
  EXPECT_EQ(ShapeOfStyleIndex(10), PointerShape::LeftTriangle);
  EXPECT_EQ(ShapeOfStyleIndex(11), PointerShape::RightTriangle);
  EXPECT_FALSE(ShapeOfStyleIndex(12));
  EXPECT_FALSE(ShapeOfStyleIndex(-1));
  // Going from index to shape and back must end at the same index, so no shape may stand in the
  // list twice. The last valid index is 11, one less than the first one refused above.
  for (int i = 0; i < kPointerShapeCount; ++i) EXPECT_EQ(StyleIndexOf(*ShapeOfStyleIndex(i)), i);

  struct Case {
    const char* what;
    SymbolChoice choice;
    Pointer expected;
    bool applied;
  };
  // The parts of a choice are applied one by one: a false result means that something was refused,
  // not that nothing changed. With width "-2" and height "9" the symbol keeps its width of 5 but
  // still takes the new height, shape and colour. A caller that wants all or nothing must keep a
  // copy of the series.
  const Case cases[] = {
      {"filled red diamonds", {7, "6", "6", kRed, true}, {true, PointerShape::Diamond, 6, 6, kRed, true}, true},
      {"red diamond outlines", {7, "6", "6", kRed, false}, {true, PointerShape::Diamond, 6, 6, kRed, false}, true},
      {"empty boxes", {6, "0", "", kRed, false}, {true, PointerShape::Star, 4, 4, kRed, false}, true},
      {"a refused width keeps the old one", {11, "-2", "9", kRed, true},
       {true, PointerShape::RightTriangle, 5, 9, kRed, true}, false},
      {"a style outside the list keeps the shape", {12, "6", "6", kRed, false},
       {true, PointerShape::Circle, 6, 6, kRed, false}, false},
      {"Nothing hides the symbols", {9, "6", "6", kRed, false}, {false, PointerShape::Nothing, 6, 6, kRed, false}, true},
  };
  for (const Case& c : cases) {
    Series s = LineSeries("Yield");
    EXPECT_EQ(ApplySymbolChoice(s, c.choice), c.applied) << c.what;
    EXPECT_EQ(s.pointer, c.expected) << c.what;
  }

  // Taking the choice from a series and applying it straight back must change nothing. The start
  // values are therefore a style index, 2 for Triangle, and the sizes as text, the same forms that
  // the change reads.
  Series filled = LineSeries("Yield");
  filled.pointer.filled = true;
  filled.pointer.shape = PointerShape::Triangle;
  const SymbolChoice shown = SymbolChoiceOf(filled);
  EXPECT_EQ(shown, (SymbolChoice{2, "5", "5", {0, 0, 128}, true}));
  const Series before = filled;
  ASSERT_TRUE(ApplySymbolChoice(filled, shown));
  EXPECT_EQ(filled, before) << "accepting unchanged keeps the solid fill in the outline colour";

  // A horizontal line's symbols are edited as a line's.
  Series lying = LineSeries("Yield");
  lying.kind = SeriesKind::HorizontalLine;
  EXPECT_TRUE(ApplySymbolChoice(lying, {7, "6", "6", kRed, true}));
  EXPECT_EQ(lying.pointer.outline, kRed);

  // A series kind without a symbol editor is refused as a whole, unlike a bad size on a line: the
  // comparison covers the full series, so not even the colour may get through.
  Series bars = LineSeries("Counts");
  bars.kind = SeriesKind::Histogram;
  const Series barsBefore = bars;
  EXPECT_FALSE(ApplySymbolChoice(bars, {7, "6", "6", kRed, true}));
  EXPECT_EQ(bars, barsBefore);
}

// Opening is not a pure read: it puts the shown scale into the axis as its limits, while the
// automatic setting stays on. The stepper ranges are whole numbers of 32 bits, so bounds outside
// that range stop at its ends instead of wrapping round.
TEST(AxisEditorTest, OpeningShowsTheScaleAndStepperRangesThatNeverWrap) {
  struct Case {
    double minimum, maximum;
    const char *shownMinimum, *shownMaximum;
    StepperRange minimumRange, maximumRange, incrementRange;
  };
  // The range for Maximum runs from the minimum to twice the maximum: 0.5 to 2.5 gives 0 to 5, and
  // -20 to -10 gives -20 at both ends. With a negative maximum the increment range is turned
  // round, -10 to 0, so that the lower end comes first. For huge scales its upper end stops at
  // 1073741824, well below kHighest.
  const Case cases[] = {
      {0, 50, "0", "50", {-50, 50}, {0, 100}, {0, 50}},
      {0.5, 2.5, "0.5", "2.5", {-2, 2}, {0, 5}, {0, 2}},
      {-20, -10, "-20", "-10", {-30, -10}, {-20, -20}, {-10, 0}},
      {-3e9, 3e9, "-3000000000", "3000000000", {kLowest, kHighest}, {kLowest, kHighest}, {0, 1073741824}},
      {1e300, 1e301, "1E+300", "1E+301", {kLowest, kHighest}, {kHighest, kHighest}, {0, 1073741824}},
  };
  testkit::UnderEachLocale([&] {
    for (const Case& c : cases) {
      Axis axis;
      // Text has the code 4, not its place in the list of styles; the check of CodeOfLabelStyle
      // below depends on it.
      axis.labelStyle = AxisLabelStyle::Text;
      const AxisEditorStart start = OpenAxisEditor(axis, c.minimum, c.maximum);
      EXPECT_EQ(start.minimum, c.shownMinimum);
      EXPECT_EQ(start.maximum, c.shownMaximum);
      EXPECT_EQ(start.minimumRange, c.minimumRange) << c.minimum << " to " << c.maximum;
      EXPECT_EQ(start.maximumRange, c.maximumRange) << c.minimum << " to " << c.maximum;
      EXPECT_EQ(start.incrementRange, c.incrementRange) << c.minimum << " to " << c.maximum;
      EXPECT_EQ(CodeOfLabelStyle(start.labelStyle), 4);
      EXPECT_TRUE(start.automatic);
      EXPECT_EQ(axis.minimum, c.minimum);
      EXPECT_EQ(axis.maximum, c.maximum);
      EXPECT_TRUE(axis.automatic) << "opening keeps the automatic scale";
    }
  });
  // With minimum and maximum both 5 the axis must stay equal to a default one, as equal limits
  // would leave the later edits no valid scale to start from.
  Axis untouched;
  OpenAxisEditor(untouched, 5, 5);
  EXPECT_EQ(untouched, Axis{}) << "a scale without span is not put in";
}

// A change is either applied in full or leaves its field as it was, and the minimum must stay
// below the maximum throughout. So "abc", read as 0, is a valid minimum under 50 but no valid
// maximum over 0.
TEST(AxisEditorTest, ChangesApplyAtOnceAndUndrawableValuesAreRefused) {
  enum class Box { Minimum, Maximum, Increment, Angle };
  // An increment is judged by the steps it makes: on a span of 50, 0.25 gives 200 and is taken,
  // 0.2 gives 250 and is refused. Angles are rounded before the range is checked, halves to even:
  // 44.5 becomes 44, 359.6 becomes 360 and is stored as 0, -0.4 becomes 0, and 360.6 becomes 361
  // and is refused.
  struct Case {
    Box box;
    const char* text;
    bool applied;
    std::optional<double> value;  // of the field after the change; nothing: any
  };
  // Each row starts from an axis shown from 0 to 50.
  const Case cases[] = {
      {Box::Minimum, "abc", true, 0},        {Box::Minimum, "-12,5", true, -12.5}, {Box::Minimum, "2.5", true, 2.5},
      {Box::Minimum, "50", false, 0},        {Box::Minimum, "60", false, 0},       {Box::Minimum, "-1e308", false, 0},
      {Box::Minimum, "1e999", false, 0},     {Box::Maximum, "150", true, 150},     {Box::Maximum, "2,5", true, 2.5},
      {Box::Maximum, "0", false, 50},        {Box::Maximum, "abc", false, 50},     {Box::Maximum, "-5", false, 50},
      {Box::Increment, "5", true, 5},        {Box::Increment, "2,5", true, 2.5},   {Box::Increment, "0.25", true, 0.25},
      {Box::Increment, "0.2", false, 0},     {Box::Increment, "0", false, 0},      {Box::Increment, "-5", false, 0},
      {Box::Increment, "abc", false, 0},     {Box::Increment, "1e-300", false, 0}, {Box::Increment, "1e999", false, 0},
      {Box::Angle, "45", true, 45},          {Box::Angle, "-90", false, 0},        {Box::Angle, "400", false, 0},
      {Box::Angle, "360", true, 0},          {Box::Angle, "44.5", true, 44},       {Box::Angle, "abc", true, 0},
      {Box::Angle, "359,6", true, 0},        {Box::Angle, "360.6", false, 0},      {Box::Angle, "-0,4", true, 0},
      {Box::Angle, "1e300", false, 0},       {Box::Angle, "1e999", false, 0},
      // Limits a chart cannot place: beyond kMaxChartValue.
      {Box::Minimum, "-1e100", true, -1e100}, {Box::Maximum, "1e100", true, 1e100}, {Box::Maximum, "1e300", false, 50},
      {Box::Maximum, "1,5e101", false, 50},
  };
  testkit::UnderEachLocale([&] {
    for (const Case& c : cases) {
      Axis axis;
      // A value other than 0 is needed here to see that an accepted increment clears the intervals
      // and that a refused one leaves them alone.
      axis.intervals = 5;
      // The scale has to be put in before the automatic setting goes off, so that each row starts
      // with real limits of 0 and 50 to compare the typed text with.
      OpenAxisEditor(axis, 0, 50);
      SetAxisAutomatic(axis, false);
      bool applied = false;
      double value = 0;
      // The comma makes the change run first and the field be read after it, so the value is the
      // one in force once the text was accepted or refused.
      switch (c.box) {
        case Box::Minimum: applied = SetAxisMinimum(axis, c.text), value = axis.minimum; break;
        case Box::Maximum: applied = SetAxisMaximum(axis, c.text), value = axis.maximum; break;
        case Box::Increment: applied = SetAxisIncrement(axis, c.text), value = axis.increment; break;
        case Box::Angle: applied = SetAxisAngle(axis, c.text), value = axis.labelAngle; break;
      }
      EXPECT_EQ(applied, c.applied) << c.text;
      if (c.value) {
        EXPECT_EQ(value, *c.value) << c.text;
      }
      EXPECT_GE(axis.labelAngle, 0) << c.text;
      EXPECT_LT(axis.labelAngle, 360) << c.text;
      EXPECT_EQ(axis.intervals, c.box == Box::Increment && c.applied ? 0 : 5) << "a new increment replaces the intervals";
      EXPECT_LT(axis.minimum, axis.maximum) << c.text;
      EXPECT_FALSE(axis.automaticMinimum || axis.automaticMaximum) << c.text;
    }
  });

  // Typing 150 into Maximum applies 1, 15 and 150 in turn.
  Axis axis;
  OpenAxisEditor(axis, 0, 50);
  // Each keystroke is a change of its own, so every prefix has to be valid by itself: 1 and 15
  // both lie above the minimum of 0. With a minimum of 20 the first two would be refused.
  for (const char* typed : {"1", "15", "150"}) EXPECT_TRUE(SetAxisMaximum(axis, typed)) << typed;
  EXPECT_EQ(axis.maximum, 150);

  SetAxisAutomatic(axis, true);
  EXPECT_TRUE(axis.automatic);
  SetAxisGridlines(axis, true);
  EXPECT_TRUE(axis.gridVisible);
  SetAxisTitle(axis, "Yield (t/ha)");
  EXPECT_EQ(axis.title.text, "Yield (t/ha)");
  // Options 3 and 4 both mean Text. Options outside the list are refused, and the axis keeps the
  // Value style it is given before the call.
  const std::pair<int, std::optional<AxisLabelStyle>> options[] = {
      {0, AxisLabelStyle::Auto}, {1, AxisLabelStyle::None}, {2, AxisLabelStyle::Value},
      {4, AxisLabelStyle::Text}, {3, AxisLabelStyle::Text}, {5, std::nullopt}, {-1, std::nullopt},
  };
  for (const auto& [option, style] : options) {
    Axis labelled;
    labelled.labelStyle = AxisLabelStyle::Value;
    EXPECT_EQ(SetAxisLabelStyle(labelled, option), style.has_value()) << option;
    EXPECT_EQ(labelled.labelStyle, style.value_or(AxisLabelStyle::Value)) << option;
  }
}

TEST(AxisEditorTest, TheLabelFontAndColourReachEveryCustomLabel) {
  Axis axis;
  // Custom labels carry fonts of their own, here one default and one of size 9, so changing the
  // axis label font alone would leave them as they were. The setters must write to each label too.
  axis.customLabels = {{1, "Low", {}}, {2, "High", SizedFont(9)}};
  const FontChoice arial{"Arial", 12, true, false, false, kRed};
  ASSERT_TRUE(SetAxisLabelFont(axis, arial));
  const Font expected{"Arial", 12, true, false, false, kRed};
  EXPECT_EQ(axis.labelFont, expected);
  for (const CustomLabel& label : axis.customLabels) EXPECT_EQ(label.font, expected) << label.text;
  EXPECT_EQ(axis.title.font, Font{}) << "the title keeps its own font";

  SetAxisLabelColour(axis, {0, 128, 0});
  EXPECT_EQ(axis.labelFont.colour, (Rgb{0, 128, 0}));
  for (const CustomLabel& label : axis.customLabels) EXPECT_EQ(label.font.colour, (Rgb{0, 128, 0})) << label.text;

  // Sizes become whole numbers, halves to even, and must then lie from 1 to 200: 12.5 gives 12,
  // 13.5 gives 14, and 0.4 becomes 0 and is refused. NaN needs its own case because it compares
  // false with both limits.
  const std::pair<double, std::optional<int>> sizes[] = {
      {12.5, 12}, {13.5, 14}, {1, 1}, {200, 200}, {0.4, std::nullopt}, {-8, std::nullopt}, {201, std::nullopt},
      {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
  };
  for (const auto& [size, whole] : sizes) {
    Axis titled;
    FontChoice choice{"DejaVu Serif", size, false, true, true, kRed};
    // A font is taken whole or not at all: after a refused size the title still has its default
    // size of 12 and is not italic, although the choice asked for italics.
    EXPECT_EQ(SetAxisTitleFont(titled, choice), whole.has_value()) << size;
    EXPECT_EQ(titled.title.font.size, whole.value_or(12)) << size;
    EXPECT_EQ(titled.title.font.italic, whole.has_value()) << size;
  }
  Axis titled;
  SetAxisTitleColour(titled, kRed);
  EXPECT_EQ(titled.title.font.colour, kRed);
  EXPECT_EQ(titled.labelFont.colour, Rgb{});
}

TEST(DataTableTest, CellsMapToPointsAndOnlyFiniteNumbersEnter) {
  Chart chart;
  // The series differ in length on purpose: the table has as many rows as the longer one, so the
  // second series has cells without a point behind them. The last member of a point marks it as
  // missing, and its stored y of 0 must not be shown.
  chart.series = {LineSeries("Yield", {{1, 10, "a", {}, false}, {2, 0, "b", {}, true}, {3, 30, "c", {}, false}}),
                  LineSeries("", {{1.5, 12.5, "", {}, false}})};
  const DataTable table = DataTableOf(chart);
  // Each series takes three columns, X, Y and label, so column 4 is the Y of the second series. A
  // series without a title is headed by its index, "Series1".
  ASSERT_EQ(table.columns.size(), 6u);
  EXPECT_EQ(table.rows, 3u);
  EXPECT_EQ(table.columns[1].heading, "Yield Y");
  EXPECT_EQ(table.columns[3].heading, "Series1 X");
  EXPECT_EQ(table.columns[5].field, PointField::Label);
  EXPECT_EQ(table.columns[4].series, 1u);

  testkit::UnderEachLocale([&] {
    EXPECT_EQ(DataCellText(chart, table, 0, 0), "1");
    EXPECT_EQ(DataCellText(chart, table, 2, 2), "c");
    EXPECT_EQ(DataCellText(chart, table, 1, 1), "") << "a missing point";
    EXPECT_EQ(DataCellText(chart, table, 0, 4), "12.5");
    EXPECT_EQ(DataCellText(chart, table, 1, 4), "") << "past the second series' points";
    EXPECT_EQ(DataCellText(chart, table, 0, 9), "") << "no such column";

    struct Case {
      std::size_t row, column;
      const char* text;
      bool applied;
    };
    // Cells are stricter than the editor boxes: the whole text must be a number, so "12px" and an
    // empty text are refused here although TypedNumber would read them as 12 and 0. Label cells
    // take any text. A row past the series' points or a column past the table is refused as well.
    const Case cases[] = {
        {0, 1, "2,5", true}, {0, 1, "abc", false}, {0, 1, "", false},    {0, 1, "12px", false},
        {0, 1, "nan", false}, {0, 1, "inf", false}, {0, 1, "1e999", false}, {0, 0, "-7.25", true},
        {2, 4, "3", false},  {3, 1, "3", false},   {0, 2, "any text", true}, {0, 7, "3", false},
        {0, 1, "1e300", false}, {0, 0, "-1,5e101", false}, {0, 1, "-1e100", true},
    };
    for (const Case& c : cases) {
      Chart edited = chart;
      const std::string before = DataCellText(edited, table, c.row, c.column);
      EXPECT_EQ(SetDataCell(edited, table, c.row, c.column, c.text), c.applied) << c.text;
      if (c.applied) {
        // Both sides are compared as numbers because the text itself may change: "2,5" is shown
        // again as "2.5".
        EXPECT_EQ(TypedNumber(DataCellText(edited, table, c.row, c.column)), TypedNumber(c.text)) << c.text;
      } else {
        EXPECT_EQ(edited, chart) << c.text;
      }
      for (const Series& s : edited.series)
        for (const ChartPoint& p : s.points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.text;
    }
    // Why a text was refused, as the data table says it.
    EXPECT_EQ(DataCellRefusal(chart, table, 3, 1, "3"), "This series has no point in this row.");
    EXPECT_EQ(DataCellRefusal(chart, table, 0, 1, "-1,5e101"), "X and Y take numbers from -1E+100 to 1E+100.");
    EXPECT_EQ(DataCellRefusal(chart, table, 0, 1, "12px"), "X and Y take a number, written with \".\" or \",\".");
    Chart filled = chart;
    // Typing a number has to clear the missing mark as well as set y; with the mark left on, the
    // cell would still be shown empty.
    ASSERT_TRUE(SetDataCell(filled, table, 1, 1, "20,5"));
    EXPECT_FALSE(filled.series[0].points[1].missing) << "a number typed into a gap fills it";
    EXPECT_EQ(filled.series[0].points[1].y, 20.5);
  });
}

TEST(ChartEditLayoutTest, NothingTypedIntoTheEditorsKeepsTheLayoutFromDrawing) {
  const char* typed[] = {"0", "-1", "1e-300", "1e300", "-1e308", "1e308", "1e999", "abc", "2,5", "0.0000001", ""};
  Chart chart;
  chart.series = {LineSeries("Yield", {{1, 10, "", {}, false}, {2, 20, "", {}, false}})};
  // Every text is paired with every other, itself included, as the limits, the increment and the
  // symbol sizes depend on each other: a maximum that is fine alone may not be above the minimum
  // typed before it.
  for (const char* a : typed)
    for (const char* b : typed) {
      Chart edited = chart;
      Axis& axis = edited.left;
      OpenAxisEditor(axis, 0, 50);
      SetAxisAutomatic(axis, false);
      // The results are ignored on purpose, since a refused text leaves the earlier valid value.
      // The increment comes after both limits, so that it is judged against the span just set: "0"
      // with "2,5" gives a scale from 0 to 2.5 with a single step.
      SetAxisMinimum(axis, a);
      SetAxisMaximum(axis, b);
      SetAxisIncrement(axis, b);
      SetAxisAngle(axis, a);
      ApplySymbolChoice(edited.series[0], {3, a, b, kRed, true});
      const ChartLayout layout = LayOutChart(edited, 640, 400, TextMeasure::Estimate(1));
      // The bound has one more than kMaxAxisTicks because a scale cut into n steps has n + 1
      // ticks, one at each end.
      EXPECT_LE(layout.left.ticks.size(), static_cast<std::size_t>(kMaxAxisTicks) + 1) << a << " " << b;
      for (const Tick& t : layout.left.ticks) EXPECT_TRUE(std::isfinite(t.position)) << a << " " << b;
      EXPECT_LE(edited.series[0].pointer.width, kMaxSymbolSize);
    }
}

}  // namespace
}  // namespace tolvar::graphs
