#pragma once
// The chart-wide editing rules, apart from any window: the chart editor's pages (axes, titles,
// background, series), the legend editor, and what the axis editor tells the user when the
// chart refuses a typed value. As in chart_edits.h, every change applies to the chart at once
// and a refused value leaves the chart as it was. No Qt.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/graphs/model/chart.h"
#include "frontend/graphs/model/chart_edits.h"

namespace tolvar::graphs {

// Colour numbers as the colour choosers keep them: red in the lowest byte, then green, blue.
std::uint32_t ColourNumberOf(Rgb colour);
Rgb RgbOfColourNumber(std::uint32_t number);

// ---- Axis editor: its boxes and why a text was refused -------------------------------------

enum class AxisBox { Minimum, Maximum, Increment, Angle };
// Puts the typed text into the axis (SetAxisMinimum, SetAxisMaximum, SetAxisIncrement,
// SetAxisAngle); "" when taken, else the sentence that tells the user why it was not.
std::string ApplyAxisBox(Axis& axis, AxisBox box, std::string_view text);
// Why a font was refused (SetAxisLabelFont, SetAxisTitleFont and the chart title's font).
std::string FontRefusal();

// ---- Chart editor ---------------------------------------------------------------------------

// The pages, one per Chart menu command.
enum class ChartPage { Axes = 0, Titles = 1, Background = 2, Series = 3 };

// What the Axes, Titles and Background pages show and hand back.
struct ChartSettings {
  bool bottomGrid = false, leftGrid = false;      // Axes: gridlines
  bool bottomLine = true, leftLine = true;        // Axes: the axis lines
  bool minorTicks = true;                         // Axes: minor ticks on both axes
  std::string title;                              // Titles: the chart's title
  Rgb panelColour{255, 255, 255}, plotColour{255, 255, 255};  // Background
  friend bool operator==(const ChartSettings&, const ChartSettings&) = default;
};
ChartSettings ChartSettingsOf(const Chart& chart);
void ApplyChartSettings(Chart& chart, const ChartSettings& settings);
// The chart title's font; false (nothing changed) for a size outside 1 to kMaxFontSize.
bool SetChartTitleFont(Chart& chart, const FontChoice& font);

// The colour the Series page edits: a line series' line, or its symbols when it draws no line,
// and the fill of the others (bars, boxes, histograms, slices).
enum class SeriesColourPart { Line, Symbol, Fill };
SeriesColourPart SeriesColourPartOf(const Series& series);
// What the page calls that colour: "Line colour", "Symbol colour", "Fill colour".
std::string SeriesColourCaption(SeriesColourPart part);

// What the Series page shows for one series; the colour is its SeriesColourPartOf.
struct SeriesSettings {
  std::string title;
  bool shown = true, inLegend = true;
  Rgb colour;
  friend bool operator==(const SeriesSettings&, const SeriesSettings&) = default;
};
SeriesSettings SeriesSettingsOf(const Series& series);
void ApplySeriesSettings(Series& series, const SeriesSettings& settings);

// ---- Legend editor --------------------------------------------------------------------------

struct LegendSettings {
  bool visible = false, checkBoxes = false;
  std::string fontSize;  // as typed
  friend bool operator==(const LegendSettings&, const LegendSettings&) = default;
};
LegendSettings LegendSettingsOf(const Chart& chart);
// Whether each series is shown, as the editor remembers it when it opens.
std::vector<bool> ShownStates(const Chart& chart);
// Visible and check boxes apply; a font size that is not a whole number from 1 to kMaxFontSize
// (WholeNumberIn) is refused (false) and the size stays. Check boxes that were on at opening (`shownAtOpening`
// non-empty) and are off now give every series the shown state it had at the opening.
bool ApplyLegendSettings(Chart& chart, const LegendSettings& settings, const std::vector<bool>& shownAtOpening);

}  // namespace tolvar::graphs
