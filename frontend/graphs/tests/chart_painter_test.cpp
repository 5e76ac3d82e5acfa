// The painter's pictures: the worked plot and a histogram exported as PNG, SVG and PDF, read
// back with Qt's image reader, an XML reader and pdftotext.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "frontend/graphs/model/graph_interpreter.h"
#include "frontend/graphs/render/chart_painter.h"
#include "frontend/graphs/tests/chart_fixtures.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::graphs {
namespace {

QStringList SvgTexts(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  QStringList texts;
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
      texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return texts;
}

TEST(ChartPainterTest, ExportsCarryTheTitlesInEveryFormat) {
  const Chart chart = testing::ScatterWithReference();
  QTemporaryDir dir;
  std::string error;
  const QString png = dir.filePath("plot.png"), svg = dir.filePath("plot.svg"), pdf = dir.filePath("plot.pdf");
  ASSERT_TRUE(ExportChart(chart, PictureFormat::Png, png, {800, 500}, error)) << error;
  ASSERT_TRUE(ExportChart(chart, PictureFormat::Svg, svg, {800, 500}, error)) << error;
  ASSERT_TRUE(ExportChart(chart, PictureFormat::Pdf, pdf, {800, 500}, error)) << error;

  const QImage image(png);
  ASSERT_EQ(image.size(), QSize(800, 500));
  // The panel is white and something dark blue (the symbols) was drawn.
  EXPECT_EQ(image.pixelColor(2, 2), QColor(255, 255, 255));
  bool darkBlue = false;
  for (int y = 0; y < image.height() && !darkBlue; ++y)
    for (int x = 0; x < image.width() && !darkBlue; ++x) darkBlue = image.pixelColor(x, y) == QColor(0, 0, 128);
  EXPECT_TRUE(darkBlue);

  const QStringList texts = SvgTexts(svg);
  for (const char* expected : {"Growth", "Height", "Weight", "Weight of plants"})
    EXPECT_TRUE(texts.contains(expected)) << expected << " in " << texts.join("|").toStdString();

  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
  QProcess process;
  process.start("pdftotext", {pdf, "-"});
  ASSERT_TRUE(process.waitForFinished(30000));
  const QString text = QString::fromUtf8(process.readAllStandardOutput());
  for (const char* expected : {"Growth", "Height", "Weight of plants"}) EXPECT_TRUE(text.contains(expected)) << expected;
}

// What the new kinds write: pie marks and the slice legend, a wind rose's ring labels and foot
// title, two-line category labels line by line; no axis numbers on a pie or a rose.
TEST(ChartPainterTest, MarksRingLabelsAndFootTitlesAreWritten) {
  struct Case {
    Chart chart;
    std::vector<const char*> texts;
  };
  const Case cases[] = {
      {testing::PieWithMarks(), {"Crops", "Maize 25%", "Beans 50%", "Cassava 10%", "Maize", "Sorghum"}},
      {testing::WindRose(),
       {"Windrose of Direction by Speed", "10%", "20%", "Calm", "Strong",
        "120 observations including 6 calm periods, 3 missing values"}},
      {testing::HorizontalBoxes(), {"North", "1998", "East", "2000"}},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    const QString svg = dir.filePath("chart.svg");
    std::string error;
    ASSERT_TRUE(ExportChart(c.chart, PictureFormat::Svg, svg, {800, 500}, error)) << error;
    const QStringList texts = SvgTexts(svg);
    for (const char* expected : c.texts)
      EXPECT_TRUE(texts.contains(expected)) << expected << " in " << texts.join("|").toStdString();
    if (c.chart.series[0].kind == SeriesKind::Pie || c.chart.series[0].kind == SeriesKind::WindRose)
      EXPECT_FALSE(texts.contains("0")) << "no axis labels: " << texts.join("|").toStdString();
  }
}

TEST(ChartPainterTest, AnUnwritableTargetIsReportedAndLeavesNothing) {
  QTemporaryDir dir;
  std::string error;
  const QString path = dir.filePath("no such folder/plot.png");
  EXPECT_FALSE(ExportChart(testing::ScatterWithReference(), PictureFormat::Png, path, {200, 100}, error));
  EXPECT_FALSE(error.empty());
  PictureFormat format;
  EXPECT_TRUE(PictureFormatOf(" Plot.SVG ", format));
  EXPECT_EQ(format, PictureFormat::Svg);
  EXPECT_FALSE(PictureFormatOf("plot.tgt", format));
}

// One big filled red symbol of each of the last three shapes: the red on the left and the right
// half of the symbol shows which way a triangle points; Nothing draws nothing.
TEST(ChartPainterTest, TheSidewaysTrianglesPointTheirWayAndNothingDrawsNothing) {
  struct Case {
    PointerShape shape;
    int left, right;  // -1: this half has less red than the other; 0: no red at all
  };
  const Case cases[] = {{PointerShape::LeftTriangle, -1, 1}, {PointerShape::RightTriangle, 1, -1},
                        {PointerShape::Nothing, 0, 0}};
  for (const Case& c : cases) {
    Chart chart;
    Series s;
    s.line.visible = false;
    s.pointer = {true, c.shape, 60, 60, {255, 0, 0}, true};
    s.points = {{1, 1, "", {}, false}};
    chart.series = {s};
    const QImage image = RenderChartImage(chart, {400, 300});
    int red = 0, minX = image.width(), maxX = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == QColor(255, 0, 0)) ++red, minX = std::min(minX, x), maxX = std::max(maxX, x);
    if (c.left == 0) {
      EXPECT_EQ(red, 0) << static_cast<int>(c.shape);
      continue;
    }
    ASSERT_GT(red, 500) << static_cast<int>(c.shape);
    const int middle = (minX + maxX) / 2;
    int leftRed = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = minX; x < middle; ++x) leftRed += image.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_EQ(leftRed < red - leftRed, c.left < 0) << static_cast<int>(c.shape);
  }
}

// The bounding box of the pixels of one colour.
QRect ColourBounds(const QImage& image, const QColor& colour) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == colour) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

// A pie stays round in a wide picture and a narrow one.
TEST(ChartPainterTest, APieIsRoundWhateverThePicturesShape) {
  Chart chart = testing::PieWithMarks();
  chart.legend.visible = false;
  chart.series[0].points[1].colour = {0, 128, 128};  // Beans, the lower half, in a colour of its own
  for (const QSize size : {QSize(900, 300), QSize(300, 700)}) {
    const QRect half = ColourBounds(RenderChartImage(chart, size), QColor(0, 128, 128));
    ASSERT_FALSE(half.isEmpty());
    EXPECT_NEAR(half.width(), 2 * half.height(), 4) << "half a circle is twice as wide as high";
  }
}

// How much blue ink a picture on a white ground holds, in pixels' worth (black and grey add none).
double BlueInk(const QImage& image) {
  double ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      ink += (image.pixelColor(x, y).blue() - image.pixelColor(x, y).red()) / 255.0;
  return ink;
}

// Hollow blue squares, `count` of them apart on a grid, outlined with `pen`.
Chart OutlinedSquares(Pen pen, int side, int count) {
  Chart chart;
  Series s;
  s.line.visible = false;
  s.pointer = {true, PointerShape::Rectangle, side, side, {0, 0, 255}, false, pen};
  for (int i = 0; i < count; ++i) s.points.push_back({double(i % 20), double(i / 20)});
  chart.series = {s};
  return chart;
}

// A symbol's outline is drawn with its pen, one symbol at a time and stamped for many points.
TEST(ChartPainterTest, SymbolsAreOutlinedWithTheirPen) {
  const auto ink = [](Pen pen) { return BlueInk(RenderChartImage(OutlinedSquares(pen, 40, 1), {800, 500})); };
  const double plain = ink({true, kSolidPen, 1});
  EXPECT_NEAR(plain, 4 * 40, 20) << "the plain outline: one pixel around";
  EXPECT_NEAR(ink({true, kSolidPen, 5}), 5 * plain, plain);
  const double dashed = ink({true, 1, 5});
  EXPECT_GT(dashed, 2 * plain);
  EXPECT_LT(dashed, 4 * plain);
  EXPECT_EQ(ink({false, kSolidPen, 5}), 0) << "a hidden outline draws nothing";

  const auto inkEach = [](Pen pen, int count) {
    return BlueInk(RenderChartImage(OutlinedSquares(pen, 12, count), {1200, 800})) / count;
  };
  const double alone = inkEach({true, kSolidPen, 6}, 1), stamped = inkEach({true, kSolidPen, 6}, 200);
  EXPECT_NEAR(stamped, alone, alone * 0.1) << "a stamp holds the whole of a wide outline";
}

// The typical charts draw something on their white ground; with TOLVAR_SCREENSHOTS set they are
// saved there as pictures to look at.
TEST(ChartPainterTest, DrawsTheTypicalChartsAndSavesThemForALook) {
  const QString folder = qEnvironmentVariable("TOLVAR_SCREENSHOTS");
  for (const auto& [chart, file] :
       {std::pair{testing::ScatterWithReference(), "chart_scatter.png"},
        std::pair{testing::Histogram(), "chart_histogram.png"}, std::pair{testing::VerticalBoxes(), "chart_boxes.png"},
        std::pair{testing::HorizontalBoxes(), "chart_boxes_horizontal.png"},
        std::pair{testing::JitteredDots(), "chart_dots.png"},
        std::pair{testing::ClusteredBars(), "chart_bars_clustered.png"},
        std::pair{testing::HorizontalBars(), "chart_bars_horizontal.png"},
        std::pair{testing::PieWithMarks(), "chart_pie.png"},
        std::pair{testing::ClusteredPies(), "chart_pies_clustered.png"},
        std::pair{testing::WindRose(), "chart_windrose.png"}}) {
    const QImage picture = RenderChartImage(chart, {800, 500});
    ASSERT_FALSE(picture.isNull()) << file;
    int inked = 0;
    for (int y = 0; y < picture.height(); y += 4)
      for (int x = 0; x < picture.width(); x += 4) inked += picture.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_GT(inked, 100) << file << " is nearly blank";
    if (!folder.isEmpty()) {
      QDir().mkpath(folder);
      EXPECT_TRUE(picture.save(folder + "/" + file));
    }
  }
}

}  // namespace
}  // namespace tolvar::graphs
