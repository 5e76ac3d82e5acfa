#pragma once
// Paints a chart with QPainter: the same code draws the window, PNG and SVG pictures, PDF files
// and printed pages. Texts use one fixed font family, so that pictures are the same wherever
// the setup script installed it.

#include <QImage>
#include <QSize>
#include <QString>

#include <string>

#include "frontend/graphs/model/chart.h"
#include "frontend/graphs/model/layout.h"

class QPainter;
class QRectF;

namespace tolvar::graphs {

inline constexpr const char* kChartFontFamily = "DejaVu Sans";

// Text widths and heights through the chart font on a paint device of `dotsPerInch`.
TextMeasure FontMeasure(double dotsPerInch);

// Lays the chart out in `area` and paints it; `dotsPerInch` sizes the texts (font points),
// `zoomPercent` scales symbols, pens and texts with the window's zoom box.
ChartLayout PaintChart(const Chart& chart, QPainter& painter, const QRectF& area, double dotsPerInch,
                       int zoomPercent = 100);

// The chart on paper or in a PDF file, in `area` of a device of `dotsPerInch`: laid out and
// painted as on a screen of 96 dots per inch at the area's size in inches, then scaled to the
// device, so that texts, gaps, ticks and pens keep their proportions at any resolution.
ChartLayout PaintChartOnPage(const Chart& chart, QPainter& painter, const QRectF& area, double dotsPerInch);

// The chart as a picture of `size` pixels at 96 dots per inch.
QImage RenderChartImage(const Chart& chart, QSize size);

// One symbol of `shape` drawn as a chart draws it, black and hollow, centred in a transparent
// square picture of `pixels` (a style list's picture).
QImage SymbolPicture(PointerShape shape, int pixels);

// The three export formats, each drawn whole and then written over the target by
// conv::WriteFileAtomically. False with `error` set when the file cannot be written.
enum class PictureFormat { Png, Svg, Pdf };
bool ExportChart(const Chart& chart, PictureFormat format, const QString& path, QSize size, std::string& error);
// The format a file name's ending asks for (".png", ".svg", ".pdf", any case); nothing else.
bool PictureFormatOf(const QString& path, PictureFormat& format);

}  // namespace tolvar::graphs
