// Chart files: a chart written and read back is the same model; damaged and foreign files are
// refused with a reason and leave the chart as it was.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "frontend/graphs/render/chart_file.h"
#include "frontend/graphs/tests/chart_fixtures.h"

namespace tolvar::graphs {
namespace {

// Takes chart models through the saved form and back, once by way of a file on disk and otherwise
// through JSON text in memory, and compares whole models with ==. Files of earlier versions are
// made either by stripping members from current JSON or from a fixed literal, and must load into
// today's model. Damaged files are made by replacing pieces of valid JSON text, so those cases
// depend on the exact values in the fixtures and in EditedChart.
TEST(ChartFileTest, SaveThenLoadGivesTheSameModel) {
  // The empty Chart{} covers a model with no series, next to the two charts the interpreter makes.
  for (const Chart& chart : {testing::ScatterWithReference(), testing::Histogram(), Chart{}}) {
    QTemporaryDir dir;
    const QString path = dir.filePath("chart.tgt");
    std::string error;
    ASSERT_TRUE(SaveChartFile(chart, path, error)) << error;
    Chart loaded;
    ASSERT_TRUE(LoadChartFile(path, loaded, error)) << error;
    EXPECT_TRUE(loaded == chart);
  }
}

// A chart with every field the editors change set away from its default.
Chart EditedChart() {
  // Series 0 is the reference line, 1 is Growth and 2 is Trend. The refusal test looks for shape
  // 11, label style 4 and pen style 6 in this chart's JSON, so changing those settings here leaves
  // its replacements nothing to match.
  Chart chart = testing::ScatterWithReference();
  chart.title.font = {"DejaVu Serif", 18, true, true, true, {0, 0, 128}};
  Axis& left = chart.left;
  left.labelFont = {"Arial", 9, false, true, false, {255, 0, 0}};
  left.labelStyle = AxisLabelStyle::Text;
  left.labelAngle = 315;
  left.increment = 2.5;
  left.title.font = {"", 14, true, false, true, {0, 128, 0}};
  // One label spells out its whole font and the other sets only a size, so each label must keep a
  // font of its own.
  left.customLabels = {{1, "Low", {"Arial", 11, true, false, false, {1, 2, 3}}}, {2, "High", SizedFont(7)}};
  chart.bottom.labelStyle = AxisLabelStyle::None;
  chart.right.labelStyle = AxisLabelStyle::Value;
  chart.series[0].pointer.shape = PointerShape::RightTriangle;
  chart.series[1].pointer.shape = PointerShape::Nothing;
  chart.series[0].pointer.outlinePen = {false, 6, 3};
  return chart;
}

TEST(ChartFileTest, EveryEditedFieldSurvivesARoundTrip) {
  const Chart chart = EditedChart();
  Chart loaded;
  std::string error;
  ASSERT_TRUE(ChartFromJson(ChartToJson(chart), loaded, error)) << error;
  EXPECT_TRUE(loaded == chart);
  // The text has no space after the colon. The replacements in the refusal test count on the same
  // compact form, and a new version number has to be changed in both places.
  EXPECT_TRUE(ChartToJson(chart).contains("\"version\":4"));
}

// The charts drawn from data, and every field they brought, set away from its default.
TEST(ChartFileTest, ChartsFromDataSurviveARoundTrip) {
  Chart boxes = testing::VerticalBoxes();
  // Series 0 to 2 are the boxes, 3 and 4 the markers. Box 0 keeps its look while 1 and 2 get
  // different ones, so a look stored for the wrong series would show.
  boxes.series[1].box = {1.5, 9, 2, 3, 4, kWhiskersToExtremes, false, true};
  boxes.series[2].box.extremeOutliersVisible = false;
  Chart rose = testing::WindRose();
  rose.foot.font = {"", 9, false, true, false, {0, 0, 128}};
  rose.angleIncrement = 30;
  rose.top.labelFont = SizedFont(8, {128, 0, 0});
  for (const Chart& chart : {boxes, testing::HorizontalBoxes(), testing::ClusteredBars(), testing::HorizontalBars(),
                             testing::PieWithMarks(), rose}) {
    Chart loaded;
    std::string error;
    ASSERT_TRUE(ChartFromJson(ChartToJson(chart), loaded, error)) << error;
    EXPECT_TRUE(loaded == chart) << chart.title.text;
  }
}

// A file written before box looks, pies' marks, foot titles and polar charts: they take their
// defaults.
TEST(ChartFileTest, AVersionTwoFileLoadsWithTheNewFieldsAtTheirDefaults) {
  QJsonObject root = QJsonDocument::fromJson(ChartToJson(testing::Histogram())).object();
  root["version"] = 2;
  // toObject() and toArray() return copies, so each changed piece must be put back into its
  // parent, from the innermost outwards: histogram, series, body, root. Skipping one step would
  // leave the members in the file.
  QJsonObject body = root["chart"].toObject();
  for (const char* member : {"foot", "top", "angleIncrement"}) body.remove(member);
  QJsonObject legend = body["legend"].toObject();
  legend.remove("listsSlices");
  body["legend"] = legend;
  QJsonArray series = body["series"].toArray();
  QJsonObject histogram = series[0].toObject();
  histogram.remove("box");
  histogram.remove("marksVisible");
  series[0] = histogram;
  body["series"] = series;
  root["chart"] = body;
  Chart loaded;
  std::string error;
  // toJson() indents by default, so the reader is also given text with white space between its
  // tokens.
  ASSERT_TRUE(ChartFromJson(QJsonDocument(root).toJson(), loaded, error)) << error;
  EXPECT_TRUE(loaded == testing::Histogram());
}

// A file written before symbols had an outline pen: the outline is drawn as it was, solid and
// 1 wide, in the symbols' colour.
TEST(ChartFileTest, AVersionThreeFileLoadsWithThePlainSymbolOutline) {
  const Chart chart = testing::ScatterWithReference();
  QJsonObject root = QJsonDocument::fromJson(ChartToJson(chart)).object();
  root["version"] = 3;
  QJsonObject body = root["chart"].toObject();
  QJsonArray series = body["series"].toArray();
  // QJsonValueRef refers to the element inside the array, so assigning to entry at the end of the
  // loop changes series itself.
  for (QJsonValueRef entry : series) {
    QJsonObject s = entry.toObject();
    QJsonObject pointer = s["pointer"].toObject();
    // Without this check a renamed member would make the removal do nothing, and the test would
    // pass without trying the default.
    ASSERT_TRUE(pointer.contains("outlinePen"));
    pointer.remove("outlinePen");
    s["pointer"] = pointer;
    entry = s;
  }
  body["series"] = series;
  root["chart"] = body;
  Chart loaded;
  std::string error;
  ASSERT_TRUE(ChartFromJson(QJsonDocument(root).toJson(), loaded, error)) << error;
  EXPECT_TRUE(loaded == chart);
  // Spelled out because the comparison above would still hold if the default pen changed, as the
  // fixture would change with it.
  EXPECT_EQ(loaded.series[0].pointer.outlinePen, (Pen{true, kSolidPen, 1}));
}

// A file written before fonts, label styles and the last three symbol shapes.
TEST(ChartFileTest, AVersionOneFileLoadsIntoTheSameModel) {
  // Kept as literal text because ChartToJson writes only the current layout. Sizes and colours
  // stand beside the text instead of in a font, labelsVisible takes the place of a label style,
  // and the empty "right" object leaves that axis to its defaults.
  const QByteArray old = R"({"format":"tolvar-chart","version":1,"chart":{
    "title":{"text":"Rainfall","fontSize":14,"colour":"#000080"},
    "panelColour":"#ffffff","windowColour":"#ffffff",
    "bottom":{"automatic":true,"title":{"text":"Month","fontSize":16,"colour":"#ff0000"},
              "labelAngle":90,"labelFontSize":16,"labelsVisible":true,"customLabels":[]},
    "left":{"automatic":false,"minimum":0,"maximum":50,"increment":10,"labelFontSize":12,"labelsVisible":false,
            "customLabels":[{"value":1,"text":"Low","fontSize":10}]},
    "right":{},
    "legend":{"visible":true,"checkBoxes":true,"fontSize":12},
    "series":[{"kind":0,"title":"Rain","colour":"#0000ff","fillColour":"#000000","outlineColour":"#000000",
               "pointer":{"visible":true,"shape":8,"width":3,"height":3,"outline":"#0000ff","filled":true},
               "points":[[1,20,"",  "#000000",false]]}]}})";
  Chart loaded;
  std::string error;
  ASSERT_TRUE(ChartFromJson(old, loaded, error)) << error;
  EXPECT_EQ(loaded.title.text, "Rainfall");
  // The separate size and colour join into one font: 14 and #000080 give SizedFont(14, {0, 0,
  // 128}), as hex 80 is 128.
  EXPECT_EQ(loaded.title.font, SizedFont(14, {0, 0, 128}));
  EXPECT_EQ(loaded.bottom.title.font, SizedFont(16, {255, 0, 0}));
  EXPECT_EQ(loaded.bottom.labelFont, SizedFont(16));
  // labelsVisible true becomes Auto here, and false on the left axis becomes None.
  EXPECT_EQ(loaded.bottom.labelStyle, AxisLabelStyle::Auto);
  EXPECT_EQ(loaded.bottom.labelAngle, 90);
  EXPECT_EQ(loaded.left.labelStyle, AxisLabelStyle::None) << "hidden labels";
  EXPECT_EQ(loaded.left.increment, 10);
  ASSERT_EQ(loaded.left.customLabels.size(), 1u);
  EXPECT_EQ(loaded.left.customLabels[0].font, SizedFont(10));
  ASSERT_EQ(loaded.series.size(), 1u);
  EXPECT_EQ(loaded.series[0].pointer.shape, PointerShape::SmallDot);
  EXPECT_TRUE(loaded.legend.visible);
}

// A replacement that finds no match leaves a valid file, which then loads and fails the
// EXPECT_FALSE below, so a stale pattern cannot pass unnoticed.
TEST(ChartFileTest, ForeignLaterAndDamagedFilesAreRefused) {
  const QByteArray good = ChartToJson(testing::ScatterWithReference());
  QByteArray later = good;
  later.replace("\"version\":4", "\"version\":5");
  QByteArray badKind = good;
  badKind.replace("\"kind\":0", "\"kind\":77");
  QByteArray badColour = good;
  // The same length as "#ffffff", seven characters, so only the form of the colour is wrong.
  badColour.replace("#ffffff", "white!!");
  QByteArray shortPoint = good;
  // Takes the y out of Growth's first point, 1.5|20. Trend also starts at x 1.5, but its y is 22,
  // so it does not match.
  shortPoint.replace("[1.5,20,", "[1.5,");
  struct Case {
    const char* what;
    QByteArray bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"not JSON", "PLO\r\nDAT\t1\ty\r\n", "not a chart file"},
      {"another JSON", "{\"format\":\"other\"}", "not a chart file"},
      {"a later version", later, "later version (5)"},
      {"a negative whisker length",
       ChartToJson(testing::VerticalBoxes()).replace("\"whiskerLength\":1.5", "\"whiskerLength\":-1"),
       "whisker length"},
      {"no angle increment", ChartToJson(testing::WindRose()).replace("\"angleIncrement\":45", "\"angleIncrement\":0"),
       "outside its range"},
      {"an unknown shape", ChartToJson(EditedChart()).replace("\"shape\":11", "\"shape\":12"), "outside its range"},
      {"an unknown label style", ChartToJson(EditedChart()).replace("\"labelStyle\":4", "\"labelStyle\":5"),
       "outside its range"},
      {"an unknown outline pen style", ChartToJson(EditedChart()).replace("\"style\":6", "\"style\":8"),
       "outside its range"},
      {"an unknown series class", badKind, "unknown class"},
      {"a bad colour", badColour, "#rrggbb"},
      {"a short point", shortPoint, "a point is not"},
      {"cut short", good.left(good.size() / 2), "not a chart file"},
  };
  for (const Case& c : cases) {
    // The target is a histogram, which none of the damaged files describes, so anything copied
    // into it before the refusal would make it differ from before.
    Chart chart = testing::Histogram();
    const Chart before = chart;
    std::string error;
    EXPECT_FALSE(ChartFromJson(c.bytes, chart, error)) << c.what;
    // The reason needs to be only a part of the message, so the wording around it may change.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    EXPECT_TRUE(chart == before) << c.what;
  }
}

}  // namespace
}  // namespace tolvar::graphs
