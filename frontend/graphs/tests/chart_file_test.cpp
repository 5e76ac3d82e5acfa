// Chart files: a chart written and read back is the same model; damaged and foreign files are
// refused with a reason and leave the chart as it was.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "frontend/graphs/render/chart_file.h"
#include "frontend/graphs/tests/chart_fixtures.h"

namespace tolvar::graphs {
namespace {

TEST(ChartFileTest, SaveThenLoadGivesTheSameModel) {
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

TEST(ChartFileTest, ForeignLaterAndDamagedFilesAreRefused) {
  const QByteArray good = ChartToJson(testing::ScatterWithReference());
  QByteArray later = good;
  later.replace("\"version\":1", "\"version\":2");
  QByteArray badKind = good;
  badKind.replace("\"kind\":0", "\"kind\":77");
  QByteArray badColour = good;
  badColour.replace("#ffffff", "white!!");
  QByteArray shortPoint = good;
  shortPoint.replace("[1.5,20,", "[1.5,");
  struct Case {
    const char* what;
    QByteArray bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"not JSON", "PLO\r\nDAT\t1\ty\r\n", "not a chart file"},
      {"another JSON", "{\"format\":\"other\"}", "not a chart file"},
      {"a later version", later, "later version (2)"},
      {"an unknown series class", badKind, "unknown class"},
      {"a bad colour", badColour, "#rrggbb"},
      {"a short point", shortPoint, "a point is not"},
      {"cut short", good.left(good.size() / 2), "not a chart file"},
  };
  for (const Case& c : cases) {
    Chart chart = testing::Histogram();
    const Chart before = chart;
    std::string error;
    EXPECT_FALSE(ChartFromJson(c.bytes, chart, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    EXPECT_TRUE(chart == before) << c.what;
  }
}

}  // namespace
}  // namespace tolvar::graphs
