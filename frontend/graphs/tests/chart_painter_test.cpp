// The painter's pictures: the worked plot and a histogram exported as PNG, SVG and PDF, read
// back with Qt's image reader, an XML reader and pdftotext.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <sys/stat.h>
#include <unistd.h>

#include <limits>
#include <vector>

#include "frontend/graphs/model/graph_interpreter.h"
#include "frontend/graphs/render/chart_file.h"
#include "frontend/graphs/render/chart_painter.h"
#include "frontend/graphs/tests/chart_fixtures.h"
#include "platform/ui/testing/qt_application.h"
#include "testing/file_owner.h"

namespace tolvar::graphs {
namespace {

// A paint device that keeps where each text is written (its box on the device) and draws
// nothing.
class TextRecorder final : public QPaintDevice {
 public:
  struct Written {
    QString text;
    QRectF box;
  };
  explicit TextRecorder(QSize size) : size_(size), engine_(*this) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  std::vector<Written> texts;

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return size_.width();
      case PdmHeight: return size_.height();
      case PdmWidthMM: return size_.width() * 254 / 960;
      case PdmHeightMM: return size_.height() * 254 / 960;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 96;
      case PdmDepth: return 32;
      case PdmNumColors: return std::numeric_limits<int>::max();
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  class Engine final : public QPaintEngine {
   public:
    explicit Engine(TextRecorder& owner) : QPaintEngine(QPaintEngine::AllFeatures), owner_(owner) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
      if (state.state() & DirtyTransform) transform_ = state.transform();
    }
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
      const QFontMetricsF metrics(item.font());
      const QRectF box(p.x(), p.y() - metrics.ascent(), item.width(), metrics.ascent() + metrics.descent());
      owner_.texts.push_back({item.text(), transform_.mapRect(box)});
    }
    Type type() const override { return QPaintEngine::User; }

   private:
    TextRecorder& owner_;
    QTransform transform_;
  };
  QSize size_;
  mutable Engine engine_;
};

// What is wrong with the texts of a chart painted at `size`: a text reaching out of the picture,
// two texts overlapping (by more than a pixel each way).
std::vector<std::string> TextFaults(const Chart& chart, QSize size) {
  TextRecorder device(size);
  {
    QPainter painter(&device);
    PaintChart(chart, painter, QRectF(0, 0, size.width(), size.height()), 96);
  }
  std::vector<std::string> faults;
  const QRectF picture = QRectF(0, 0, size.width(), size.height()).adjusted(-1, -1, 1, 1);
  const auto& texts = device.texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!picture.contains(texts[i].box)) faults.push_back("\"" + texts[i].text.toStdString() + "\" outside");
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const QRectF both = texts[i].box.intersected(texts[j].box);
      if (both.width() > 1 && both.height() > 1)
        faults.push_back("\"" + texts[i].text.toStdString() + "\" over \"" + texts[j].text.toStdString() + "\" at " +
                         std::to_string(both.x()) + "," + std::to_string(both.y()) + " " +
                         std::to_string(both.width()) + "x" + std::to_string(both.height()));
    }
  }
  return faults;
}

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

// A picture or chart file saved over one that is there writes into it as it is: through a link
// into the linked file (the link stays), with its mode, owner and group; a read-only one is
// refused by name and kept.
TEST(ChartPainterTest, SavingOverAFileKeepsWhatItIs) {
  const Chart chart = testing::ScatterWithReference();
  QTemporaryDir dir;
  const std::string folder = dir.path().toStdString() + "/";
  const auto save = [&](const std::string& name, std::string& error) {
    const QString path = QString::fromStdString(folder + name);
    return name.ends_with(".tgt") ? SaveChartFile(chart, path, error)
                                  : ExportChart(chart, PictureFormat::Png, path, {80, 50}, error);
  };
  for (const std::string ending : {".png", ".tgt"}) {
    SCOPED_TRACE(ending);
    QDir(dir.path()).mkpath(QString::fromStdString("elsewhere"));
    const std::string file = folder + "elsewhere/kept" + ending, link = folder + "link" + ending;
    const std::string readOnly = folder + "read-only" + ending;
    for (const std::string& made : {file, readOnly}) {
      QFile out(QString::fromStdString(made));
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write("old");
      out.close();
    }
    ASSERT_NO_FATAL_FAILURE(testkit::MakeAnothers(file, 0640));
    ASSERT_NO_FATAL_FAILURE(testkit::MakeAnothers(readOnly, 0444));
    ASSERT_EQ(::symlink(file.c_str(), link.c_str()), 0);
    std::string error;
    ASSERT_TRUE(save("link" + ending, error)) << error;
    EXPECT_TRUE(QFileInfo(QString::fromStdString(link)).isSymLink());
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_GT(info.st_size, 3);
    testkit::ExpectStillAnothers(file, 0640);
    EXPECT_FALSE(save("read-only" + ending, error));
    EXPECT_EQ(error, "it is write-protected (Permission denied)");
    ASSERT_EQ(::stat(readOnly.c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 3);
  }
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

// The typical charts, from a full window down to the windows of 36 tiled graphs: every text
// inside the picture and none over another (small windows write smaller or leave texts out).
TEST(ChartPainterTest, TextsStayInsideAndApartAtEverySize) {
  Chart turned = testing::VerticalBoxes();
  turned.bottom.labelAngle = 90;
  Chart tenths = testing::PieWithMarks();
  tenths.series[0].points[0].y = 25.5;  // every mark with one decimal
  const std::pair<Chart, const char*> charts[] = {{turned, "boxes with turned labels"},
                                                  {tenths, "pie with tenths"},
                                                  {testing::ScatterWithReference(), "scatter"},
                                                  {testing::Histogram(), "histogram"},
                                                  {testing::VerticalBoxes(), "boxes"},
                                                  {testing::HorizontalBoxes(), "horizontal boxes"},
                                                  {testing::JitteredDots(), "dots"},
                                                  {testing::ClusteredBars(), "clustered bars"},
                                                  {testing::HorizontalBars(), "horizontal bars"},
                                                  {testing::PieWithMarks(), "pie"},
                                                  {testing::ClusteredPies(), "pies"},
                                                  {testing::WindRose(), "wind rose"},
                                                  {testing::OzoneByDay(), "ozone"},
                                                  {testing::HugeBars(), "bars to 1E+15"}};
  for (const QSize size : {QSize(800, 500), QSize(400, 260), QSize(210, 130), QSize(150, 90), QSize(90, 65)})
    for (const auto& [chart, what] : charts)
      EXPECT_EQ(TextFaults(chart, size), std::vector<std::string>{})
          << what << " at " << size.width() << "x" << size.height();
  // With TOLVAR_SCREENSHOTS set: 36 windows' pictures as tiled, to look at.
  if (const QString folder = qEnvironmentVariable("TOLVAR_SCREENSHOTS"); !folder.isEmpty()) {
    const QSize tile(210, 130);
    QImage mosaic(tile.width() * 6, tile.height() * 6, QImage::Format_ARGB32_Premultiplied);
    mosaic.fill(Qt::gray);
    QPainter painter(&mosaic);
    for (int k = 0; k < 36; ++k) {
      const QRectF cell((k % 6) * tile.width() + 1, (k / 6) * tile.height() + 1, tile.width() - 2, tile.height() - 2);
      PaintChart(charts[static_cast<std::size_t>(k) % std::size(charts)].first, painter, cell, 96);
    }
    painter.end();
    QDir().mkpath(folder);
    EXPECT_TRUE(mosaic.save(folder + "/charts_tiled_36.png"));
    EXPECT_TRUE(RenderChartImage(tenths, {800, 500}).save(folder + "/chart_pie_tenths.png"));
    // Bar charts as windows of 9 and 40 tiles of a 1280 by 900 main window show them.
    for (const auto& [columns, rows] : {std::pair{3, 3}, std::pair{8, 5}}) {
      const QSize cell(1280 / columns, 900 / rows);
      QImage tiles(cell.width() * columns, cell.height() * rows, QImage::Format_ARGB32_Premultiplied);
      tiles.fill(Qt::gray);
      QPainter tilePainter(&tiles);
      for (int k = 0; k < columns * rows; ++k)
        PaintChart(k % 2 ? testing::HorizontalBars() : testing::ClusteredBars(), tilePainter,
                   QRectF((k % columns) * cell.width() + 1, (k / columns) * cell.height() + 1, cell.width() - 2,
                          cell.height() - 2),
                   96);
      tilePainter.end();
      EXPECT_TRUE(tiles.save(folder + QString("/charts_bars_tiled_%1.png").arg(columns * rows)));
    }
  }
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
        std::pair{testing::WindRose(), "chart_windrose.png"}, std::pair{testing::OzoneByDay(), "chart_ozone.png"},
        std::pair{testing::HugeBars(), "chart_bars_1e15.png"}}) {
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
