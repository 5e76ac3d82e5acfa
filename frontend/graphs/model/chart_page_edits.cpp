/*
 * Copies parts of a chart into plain settings structs for the editor pages and writes the edited
 * structs back. Typed axis values and fonts go through the setters of chart_edits.h, which decide
 * what is accepted; here a refusal only becomes a sentence for the user. Reading and writing a
 * series' colour both go through SeriesColourPartOf, so the page changes the same colour it shows.
 * Closing the legend editor also needs the states that ShownStates took when it opened.
 */
#include "frontend/graphs/model/chart_page_edits.h"

#include <cmath>

#include "frontend/graphs/model/layout.h"

namespace tolvar::graphs {

// Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023.
std::uint32_t ColourNumberOf(Rgb colour) {
  return static_cast<std::uint32_t>(colour.r) | static_cast<std::uint32_t>(colour.g) << 8 |
         static_cast<std::uint32_t>(colour.b) << 16;
}

// The inverse of ColourNumberOf: 33023 gives back 255, 128, 0. Bits above the lowest 24 are
// ignored.
Rgb RgbOfColourNumber(std::uint32_t number) {
  return {static_cast<std::uint8_t>(number & 0xFF), static_cast<std::uint8_t>(number >> 8 & 0xFF),
          static_cast<std::uint8_t>(number >> 16 & 0xFF)};
}

std::string ApplyAxisBox(Axis& axis, AxisBox box, std::string_view text) {
  const std::optional<double> typed = TypedNumber(text);
  // Parsed here only to choose the sentence; the setter reads the text again and alone decides
  // whether it is taken.
  const bool beyond = typed && !IsChartNumber(*typed);  // a limit the chart could not place
  switch (box) {
    case AxisBox::Minimum:
      if (beyond) return "The minimum must be a number from " + ChartNumberRange() + ".";
      // A refused minimum leaves the axis unchanged, so the maximum quoted here is the one the
      // text was compared with.
      return SetAxisMinimum(axis, text) ? "" : "The minimum must be a number below the maximum, " + ShownNumber(axis.maximum) + ".";
    case AxisBox::Maximum:
      if (beyond) return "The maximum must be a number from " + ChartNumberRange() + ".";
      return SetAxisMaximum(axis, text) ? "" : "The maximum must be a number above the minimum, " + ShownNumber(axis.minimum) + ".";
    case AxisBox::Increment:
      return SetAxisIncrement(axis, text) ? ""
                                          : "The increment must be above 0 and give at most " +
                                                std::to_string(kMaxAxisTicks) + " ticks between the minimum and the maximum.";
    case AxisBox::Angle:
      return SetAxisAngle(axis, text) ? "" : "The angle must be a number of degrees from 0 to " + std::to_string(kMaxLabelAngle) + ".";
  }
  return {};
}

std::string FontRefusal() { return "Font sizes are whole points from 1 to " + std::to_string(kMaxFontSize) + "."; }

// One minor tick setting stands for two axes: it reads as on only when both axes show them, and
// ApplyChartSettings writes it to both.
ChartSettings ChartSettingsOf(const Chart& chart) {
  return {.bottomGrid = chart.bottom.gridVisible,
          .leftGrid = chart.left.gridVisible,
          .bottomLine = chart.bottom.axisLineVisible,
          .leftLine = chart.left.axisLineVisible,
          .minorTicks = chart.bottom.minorTicksVisible && chart.left.minorTicksVisible,
          .title = chart.title.text,
          .panelColour = chart.panelColour,
          .plotColour = chart.windowColour};
}

void ApplyChartSettings(Chart& chart, const ChartSettings& settings) {
  chart.bottom.gridVisible = settings.bottomGrid;
  chart.left.gridVisible = settings.leftGrid;
  chart.bottom.axisLineVisible = settings.bottomLine;
  chart.left.axisLineVisible = settings.leftLine;
  chart.bottom.minorTicksVisible = chart.left.minorTicksVisible = settings.minorTicks;
  chart.title.text = settings.title;
  chart.panelColour = settings.panelColour;
  chart.windowColour = settings.plotColour;
}

bool SetChartTitleFont(Chart& chart, const FontChoice& font) {
  // The chart's title takes a font as an axis title does.
  Axis holder;
  // Starting from a copy of the title keeps whatever parts of its font the setter does not touch;
  // afterwards only the font is copied back.
  holder.title = chart.title;
  if (!SetAxisTitleFont(holder, font)) return false;
  chart.title.font = holder.title.font;
  return true;
}

SeriesColourPart SeriesColourPartOf(const Series& series) {
  if (!IsLineKind(series.kind)) return SeriesColourPart::Fill;
  // The line colour of a series that draws no line would change nothing to be seen.
  return series.line.visible ? SeriesColourPart::Line : SeriesColourPart::Symbol;
}

std::string SeriesColourCaption(SeriesColourPart part) {
  switch (part) {
    case SeriesColourPart::Line: return "Line colour";
    case SeriesColourPart::Symbol: return "Symbol colour";
    case SeriesColourPart::Fill: break;
  }
  return "Fill colour";
}

namespace {

// A symbol series' colour is its symbols' outline; a new one colours their fill too.
template <typename SeriesT>
auto& EditedSeriesColour(SeriesT& series) {
  // As a template this gives a read-only reference for a const series and a writable one
  // otherwise, so both directions share one choice of colour.
  switch (SeriesColourPartOf(series)) {
    case SeriesColourPart::Line: return series.colour;
    case SeriesColourPart::Symbol: return series.pointer.outline;
    case SeriesColourPart::Fill: break;
  }
  return series.fillColour;
}

}  // namespace

SeriesSettings SeriesSettingsOf(const Series& series) {
  return {.title = series.title,
          .shown = series.shown,
          .inLegend = series.inLegend,
          .colour = EditedSeriesColour(series)};
}

void ApplySeriesSettings(Series& series, const SeriesSettings& settings) {
  // Must come before the colour is assigned below, since afterwards the two are equal. An
  // unchanged colour keeps a separate symbol fill, so editing only the title does not lose it.
  if (SeriesColourPartOf(series) == SeriesColourPart::Symbol && series.pointer.outline != settings.colour)
    series.pointer.fill.reset();
  series.title = settings.title;
  series.shown = settings.shown;
  series.inLegend = settings.inLegend;
  EditedSeriesColour(series) = settings.colour;
}

LegendSettings LegendSettingsOf(const Chart& chart) {
  return {.visible = chart.legend.visible,
          .checkBoxes = chart.legend.checkBoxes,
          .fontSize = std::to_string(chart.legend.fontSize)};
}

std::vector<bool> ShownStates(const Chart& chart) {
  std::vector<bool> shown;
  for (const Series& series : chart.series) shown.push_back(series.shown);
  return shown;
}

bool ApplyLegendSettings(Chart& chart, const LegendSettings& settings, const std::vector<bool>& shownAtOpening) {
  chart.legend.visible = settings.visible;
  // An empty vector means there is nothing to restore. States are matched by position, and the
  // shorter of the two lists ends the loop.
  if (!settings.checkBoxes && !shownAtOpening.empty())
    for (std::size_t i = 0; i < chart.series.size() && i < shownAtOpening.size(); ++i)
      chart.series[i].shown = shownAtOpening[i];
  chart.legend.checkBoxes = settings.checkBoxes;
  // Checked last, so the visibility and check box changes stay even when the size is refused.
  const std::optional<int> size = WholeNumberIn(settings.fontSize, 1, kMaxFontSize);
  if (!size) return false;
  chart.legend.fontSize = *size;
  return true;
}

}  // namespace tolvar::graphs
