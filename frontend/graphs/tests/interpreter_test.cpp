// Graph descriptions interpreted into the chart model, field by field: the worked example, the
// histogram, groups and factors, the defaults, and broken descriptions.

#include <gtest/gtest.h>

#include <string>

#include "frontend/graphs/model/graph_description.h"
#include "frontend/graphs/model/graph_interpreter.h"
#include "frontend/graphs/model/house_style.h"
#include "frontend/graphs/tests/chart_fixtures.h"

namespace tolvar::graphs {
namespace {

using testing::Description;

// Keeps the filled chart and the interpreter's verdict together, so a test can check what was
// drawn and what was counted from one run.
struct Outcome {
  Chart chart;
  Interpretation result;
};

// Each call interprets into a new default Chart, so nothing carries over between two calls in the
// same test. The fixed name "Graph1" is the base caption, and it therefore stands at the front of
// the expected captions below.
Outcome Interpret(const std::string& text, InterpreterSettings settings = {}) {
  Outcome run;
  run.result = InterpretGraphDescription(text, "Graph1", settings, run.chart);
  return run;
}

const Rgb kBlue{0, 0, 255}, kDarkBlue{0, 0, 128}, kGrey{128, 128, 128}, kWhite{255, 255, 255};

// One description exercises the title, axis, reference line, symbol and line records together. The
// empty string at the end of the list closes the data block after its three points.
TEST(InterpreterTest, TheWorkedPlotExample) {
  const Outcome run = Interpret(Description({"PLO", "TIT|Height|Weight|", "COL|1|0|4|7|12|0|8", "XAX|0|1.5|3.5|2|0",
                                         "YAX|1|0|100|5|0", "HRE|50", "DAT|3|Weight", "SYM|1|2|64", "LIN|0|1|64",
                                         "1.5|20", "2.5|40", "3.5|60", ""}));
  EXPECT_EQ(run.result.errors, 0);
  EXPECT_TRUE(run.result.show);
  // The third TIT field is empty, so the caption is put together from the other two: the second
  // field "against" the first.
  EXPECT_EQ(run.result.caption, "Graph1: Plot of Weight against Height");
  EXPECT_EQ(run.chart.panelColour, kWhite);
  ASSERT_EQ(run.chart.series.size(), 2u);
  const Series& reference = run.chart.series[0];  // drawn behind the data
  EXPECT_FALSE(reference.inLegend);
  EXPECT_EQ(reference.line.style, kDottedPen);
  EXPECT_EQ(reference.colour, kGrey);
  ASSERT_EQ(reference.points.size(), 2u);
  // The reference line ends 1 beyond 1.5 and 3.5 on either side. Those two numbers are the XAX
  // limits and also the outermost data, and the line reaches past them although the bottom axis
  // itself stays automatic.
  EXPECT_EQ(reference.points[0].x, 0.5);
  EXPECT_EQ(reference.points[1].x, 4.5);
  EXPECT_EQ(reference.points[0].y, 50);
  const Series& data = run.chart.series[1];
  EXPECT_EQ(data.title, "Weight");
  EXPECT_TRUE(data.pointer.visible);
  EXPECT_EQ(data.pointer.shape, PointerShape::Circle);
  EXPECT_FALSE(data.pointer.filled);
  EXPECT_EQ(data.pointer.outline, kDarkBlue);
  EXPECT_EQ(data.pointer.width, 4);
  EXPECT_FALSE(data.line.visible);
  ASSERT_EQ(data.points.size(), 3u);
  EXPECT_EQ(data.points[2].x, 3.5);
  EXPECT_EQ(data.points[2].y, 60);
  EXPECT_EQ(data.points[0].colour, kBlue);
  // YAX starts with 1 and so fixes the left axis at 0 to 100 in 5 intervals. XAX starts with 0,
  // which leaves the bottom axis automatic in spite of the limits written after it.
  EXPECT_FALSE(run.chart.left.automatic);
  EXPECT_EQ(run.chart.left.minimum, 0);
  EXPECT_EQ(run.chart.left.maximum, 100);
  EXPECT_EQ(run.chart.left.intervals, 5);
  EXPECT_TRUE(run.chart.bottom.automatic);
  EXPECT_EQ(run.chart.bottom.title.text, "Height");
  EXPECT_EQ(run.chart.left.title.text, "Weight");
  EXPECT_EQ(run.chart.bottom.valueFormat, "0.###");
  EXPECT_TRUE(run.chart.legend.visible);
}

// The x values 0, 2 and 4 are the left edges of bars 2 wide, so the labels are the centres 1, 3
// and 5. The keyword is written out as "Histogram" and must still be recognised as HIS.
TEST(InterpreterTest, AHistogramLabelsBarCentresAndTakesItsYTitleFromTheColumn) {
  const Outcome run = Interpret(Description({"Histogram", "COL|4|0|0|7|0|0|8", "DAT|3|Yield", "0|3", "2|5", "4|1", ""}));
  EXPECT_EQ(run.result.errors, 0);
  EXPECT_EQ(run.result.kind, "HIS");
  ASSERT_EQ(run.chart.series.size(), 1u);
  const Series& bars = run.chart.series[0];
  EXPECT_EQ(bars.kind, SeriesKind::Histogram);
  ASSERT_EQ(bars.points.size(), 3u);
  EXPECT_EQ(bars.points[0].label, "1");
  EXPECT_EQ(bars.points[1].label, "3");
  EXPECT_EQ(bars.points[2].label, "5");
  EXPECT_EQ(bars.fillColour, kBlue);
  EXPECT_EQ(run.chart.bottom.title.text, "");
  EXPECT_EQ(run.chart.left.title.text, "Yield");
  EXPECT_FALSE(run.chart.legend.visible);
  // The automatic minimum is switched off and set to 0, so the bars have a base to stand on
  // whatever their heights.
  EXPECT_FALSE(run.chart.left.automaticMinimum);
  EXPECT_EQ(run.chart.left.minimum, 0);
  EXPECT_TRUE(run.chart.left.gridVisible);
  // Fill pattern 1 draws outlines only.
  const Outcome outlines = Interpret(Description({"HIS", "COL|4|1|0|7|0|0|8", "DAT|2|Yield", "0|3", "2|5", ""}));
  EXPECT_EQ(outlines.chart.series[0].fillStyle, kNoFill);
  EXPECT_EQ(outlines.chart.series[0].fillColour, kWhite);
  // One point gives no bar width: an error, and no bar.
  const Outcome one = Interpret(Description({"HIS", "DAT|1|Yield", "0|3", ""}));
  EXPECT_EQ(one.result.errors, 1);
}

// With MIS|-1 a point is dropped when either coordinate is -1: here the second for its y and the
// third for its x. The points with a 0 stay, so 0 must not be mistaken for a missing value.
// Dropped points leave no entry behind, hence two points and not four.
TEST(InterpreterTest, AShortMissingLineLeavesValidZerosDrawn) {
  const Outcome run = Interpret(Description({"PLO", "MIS|-1", "DAT|4|y", "0|0", "1|-1", "-1|2", "3|0", ""}));
  ASSERT_EQ(run.chart.series.size(), 1u);
  const auto& points = run.chart.series[0].points;
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].x, 0);
  EXPECT_EQ(points[1].x, 3);
  // Without MIS the code is -9999.
  const Outcome plain = Interpret(Description({"PLO", "DAT|2|y", "1|-9999", "2|2", ""}));
  EXPECT_EQ(plain.chart.series[0].points.size(), 1u);
}

// The third data column is the level, here 1, 1, 2, 2, 1. A new series starts wherever the level
// changes, so the last point opens a third series titled "Male" again and does not join the first.
// Each new series moves on by one symbol and one colour: 4, 5, 6.
TEST(InterpreterTest, GroupsUnderAFactorAreTitledByLevelAndStepSymbolAndColour) {
  const Outcome run = Interpret(Description({"PLO", "COL|0|0|4|7|1|0|8", "BY|Sex|1|Male", "BY|Sex|1|Female", "DAT|5|y",
                                         "SYM|1|2|0", "LIN|1|1|4", "1|1|1", "2|2|1", "3|3|2", "4|4|2", "5|5|1", ""}));
  EXPECT_EQ(run.result.errors, 0);
  ASSERT_EQ(run.chart.series.size(), 3u);
  EXPECT_EQ(run.chart.series[0].title, "Male");
  EXPECT_EQ(run.chart.series[1].title, "Female");
  EXPECT_EQ(run.chart.series[2].title, "Male");
  EXPECT_EQ(run.chart.series[0].pointer.shape, PointerShape::Circle);
  EXPECT_EQ(run.chart.series[1].pointer.shape, PointerShape::Triangle);
  EXPECT_EQ(run.chart.series[2].pointer.shape, PointerShape::DownTriangle);
  EXPECT_EQ(run.chart.series[0].colour, ServerColour(4));
  EXPECT_EQ(run.chart.series[1].colour, ServerColour(5));
  EXPECT_EQ(run.chart.series[2].colour, ServerColour(6));
  EXPECT_EQ(run.chart.series[0].pointer.outline, ServerColour(0));  // the symbol colour stays
}

// Three blocks of one point each. The first has SYM and LIN lines without a choice and gets a
// symbol and no line. The second has no SYM line and gets a line and no symbol. The default
// colours come from COL: 4 for the symbol, 2 for the line.
TEST(InterpreterTest, DefaultSymbolsAndLinesWhenStyleLinesGiveNone) {
  const Outcome run = Interpret(Description({"PLO", "COL|0|0|2|7|4|0|8", "DAT|1|a", "SYM|0|2|0", "LIN|0|1|0", "1|1", "",
                                         "DAT|1|b", "LIN|0|1|0", "2|2", "", "DAT|1|c", "SYM|0|2|0", "LIN|0|1|0", "3|3",
                                         ""}));
  ASSERT_EQ(run.chart.series.size(), 3u);
  EXPECT_EQ(run.chart.series[0].pointer.shape, PointerShape::Circle);
  EXPECT_EQ(run.chart.series[0].pointer.outline, ServerColour(4));
  EXPECT_FALSE(run.chart.series[0].line.visible);
  EXPECT_FALSE(run.chart.series[1].pointer.visible);
  EXPECT_TRUE(run.chart.series[1].line.visible);
  EXPECT_EQ(run.chart.series[1].colour, ServerColour(2));
  EXPECT_EQ(run.chart.series[2].pointer.shape, PointerShape::DownTriangle);  // third series: symbol 3
}

// Each reference line goes to the front in its turn: 50, then 5, then the vertical at 2. The final
// order is therefore vertical, 5, 50, data, which is why the first HRE value is at index 2.
TEST(InterpreterTest, ReferenceLinesOnAutomaticAxesSpanTheData) {
  const Outcome run = Interpret(Description({"PLO", "HRE|50|5", "VRE|2", "DAT|3|y", "1|20", "2|40", "3|60", ""}));
  ASSERT_EQ(run.chart.series.size(), 4u);
  const Series& vertical = run.chart.series[0];
  EXPECT_EQ(vertical.points[0].x, 2);
  EXPECT_EQ(vertical.points[0].y, 20);
  EXPECT_EQ(vertical.points[1].y, 60);
  const Series& horizontal = run.chart.series[2];  // the first HRE value, moved to the front first
  EXPECT_EQ(horizontal.points[0].y, 50);
  EXPECT_EQ(horizontal.points[0].x, 1);
  EXPECT_EQ(horizontal.points[1].x, 3);
  EXPECT_EQ(run.chart.series[1].points[0].y, 5);  // outside the data, and still drawn
  // A fixed scale keeps only the values inside it.
  const Outcome fixed = Interpret(Description({"PLO", "YAX|1|0|100|5|0", "HRE|150", "DAT|1|y", "1|20", ""}));
  // 150 lies outside the fixed 0 to 100, so the data series is the one that remains.
  EXPECT_EQ(fixed.chart.series.size(), 1u);
}

// FAC names two levels for x values 1 to 3. The third point lies beyond the list and takes the
// last name, "B", again. The factor also fixes the bottom axis, which then starts at -1.
TEST(InterpreterTest, FactorLabelsAndCaptions) {
  const Outcome run = Interpret(Description({"PLO", "TIT|x||", "FAC|2|A|B", "DAT|3|y", "1|1", "2|2", "3|3", ""}));
  const auto& points = run.chart.series[0].points;
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0].label, "A");
  EXPECT_EQ(points[1].label, "B");
  EXPECT_EQ(points[2].label, "B");
  EXPECT_EQ(run.result.caption, "Graph1 against x");
  EXPECT_FALSE(run.chart.bottom.automatic);
  EXPECT_EQ(run.chart.bottom.minimum, -1);
  // The captions need no data: both descriptions here consist of a keyword and a TIT line. A third
  // TIT field replaces the composed caption altogether.
  EXPECT_EQ(Interpret(Description({"HIS", "TIT|Rain||"})).result.caption, "Graph1: Histogram of Rain");
  EXPECT_EQ(Interpret(Description({"PLO", "TIT|a|b|Mine"})).result.caption, "Graph1: Mine");
}

TEST(InterpreterTest, BrokenDescriptionsAreCountedAndTheRestIsDrawn) {
  // Each case pairs the number of errors counted with the number of series still drawn, so a case
  // shows both that the trouble was noticed and how much of the rest survived.
  struct Case {
    const char* what;
    std::string text;
    int errors;
    std::size_t series;
  };
  // After a bad count the reader picks up again at the next block: "not an integer" loses its
  // first block and draws the second, giving 1 error and 1 series. 40000 fails because a signed
  // 16-bit integer ends at 32767. A block that announces 3 points and holds 1 is no error and
  // draws that one.
  const Case cases[] = {
      {"too many data lines", Description({"PLO", "DAT|1|y", "1|1", "DAT|1|z", "SYM|1|1|1", "2|2", ""}), 1, 0},
      {"not an integer", Description({"PLO", "DAT|x|y", "1|1", "", "DAT|1|z", "2|2", ""}), 1, 1},
      {"integer beyond 16 bits", Description({"PLO", "DAT|40000|y", "1|1", ""}), 1, 0},
      {"colour outside 0 to 15", Description({"PLO", "COL|0|0|0|20|0|0|0", "DAT|1|y", "1|1", ""}), 1, 1},
      {"count below 1", Description({"PLO", "DAT|0|y", "1|1", ""}), 1, 0},
      {"BY level beyond its names", Description({"PLO", "BY|f|1|a", "DAT|1|y", "1|1|5", ""}), 1, 1},
      {"no final CR", Description({"PLO", "DAT|1|y"}).substr(0, 11) + "DAT\t1\ty", 0, 0},
      {"BYE is no BY line", Description({"PLO", "BYE|f|1|a", "DAT|1|y", "1|1|5", ""}), 0, 1},
      {"a weight too large for a symbol size", Description({"PLO", "WEI", "DAT|1|y", "1|1|5555555555555555555555555555555555", ""}), 1, 0},
      {"a missing count is a short block", Description({"PLO", "DAT|3|y", "1|1", ""}), 0, 1},
  };
  for (const Case& c : cases) {
    const Outcome run = Interpret(c.text);
    EXPECT_EQ(run.result.errors, c.errors) << c.what;
    EXPECT_EQ(run.chart.series.size(), c.series) << c.what;
  }
}

TEST(InterpreterTest, EachDescriptionStartsFromAFreshState) {
  // The same chart goes through both calls on purpose of the check: Interpret makes a new one each
  // time and could not show settings left over from the first description, such as its factor
  // labels, right axis or BY title.
  Chart chart;
  InterpretGraphDescription(Description({"PLO", "BY|f|1|Male", "OVE", "RIG", "COL|0|0|0|4|0|0|0", "FAC|1|A",
                                         "DAT|1|y", "1|1|1", ""}),
                            "Graph1", {}, chart);
  InterpretGraphDescription(Description({"PLO", "DAT|1|z", "1|1|1", ""}), "Graph1", {}, chart);
  ASSERT_EQ(chart.series.size(), 1u);
  EXPECT_EQ(chart.series[0].title, "z");
  EXPECT_FALSE(chart.series[0].onRightAxis);
  EXPECT_EQ(chart.series[0].points[0].label, "");
  EXPECT_EQ(chart.panelColour, (Rgb{0, 0, 0}));
}

// A line ends at a carriage return, and one line feed directly after it is dropped. So "c\n" keeps
// its line feed, and "\n\nd" loses just the first of its two. "tail" has no carriage return after
// it and is not returned as a line.
TEST(DescriptionCursorTest, LinesEndAtCarriageReturnsAndALeadingLineFeedIsDropped) {
  DescriptionCursor cursor("a\r\nb\rc\n\r\n\nd\rtail");
  std::vector<std::string> lines;
  while (auto line = cursor.NextLine()) lines.emplace_back(*line);
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c\n", "\nd"}));
  // Fields count from 1, the keyword being the first. From(2) gives the rest of the line with the
  // tab before field 2 still on it. An empty field and one past the end both read as an empty
  // text, so callers need no length check.
  const Fields f("HRE\t1\t\t2");
  EXPECT_EQ(f.From(2), "\t1\t\t2");
  EXPECT_EQ(f[3], "");
  EXPECT_EQ(f[9], "");
  EXPECT_EQ(Fields("his").Keyword(), "HIS");
}

}  // namespace
}  // namespace tolvar::graphs
