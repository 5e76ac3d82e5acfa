#pragma once
// The rules of the chart editing commands, apart from any window: which editor an edit item
// opens on which series, the series choice's entries, the symbol editor's and the axis
// editor's start values and how their answers change the chart, and the data table's cells.
// The forms show what these functions give and hand back what the user typed; every value the
// layout could not draw is refused here and leaves the chart as it was. No Qt.
//
// Numbers are shown with "." (ShownNumber) and read with "." or "," as the decimal separator
// (TypedNumber), whatever the process locale, so a shown "2.5" always reads back as 2.5.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/graphs/model/chart.h"

namespace tolvar::graphs {

// ---- Edit items --------------------------------------------------------------------------

// The keys of the chart buttons, compared case-sensitively ("symbolstyle" is no item).
enum class EditItem { FillStyle, LineStyle, SymbolStyle, ChartGrid, Legend, XAxis, YAxis, Titles, Axes };
std::optional<EditItem> EditItemOf(std::string_view key);

// FillStyle, LineStyle and SymbolStyle first ask which series; the others run a window command.
bool ChoosesSeries(EditItem item);

// The editor an item opens on a series, and the part of the series it edits.
enum class SeriesEditor { Nothing, Fill, Pen, Symbol };
enum class SeriesPart {
  None,
  Symbol,         // the whole symbol: Series::pointer
  SymbolFill,     // whether the symbol is filled: Pointer::filled
  SymbolOutline,  // the symbol's outline: Pointer::outlinePen and Pointer::outline
  Line,           // the line: Series::line and Series::colour
  Fill,           // the bars' or boxes' fill: Series::fillColour and fillStyle
  Outline,        // the bars', boxes' or slices' outline: Series::outlineVisible and outlineColour
};
struct SeriesEdit {
  SeriesEditor editor = SeriesEditor::Nothing;
  SeriesPart part = SeriesPart::None;
  friend bool operator==(const SeriesEdit&, const SeriesEdit&) = default;
};
// Fill on a pie, Symbol on anything but a line series, and any item on an area series give
// Nothing.
SeriesEdit EditorFor(EditItem item, SeriesKind kind);
// The same for series `index` of a chart; an index the chart does not have gives Nothing.
SeriesEdit EditorFor(EditItem item, const Chart& chart, std::size_t index);

// The series choice's entries: "Series<index>:<title>" ("Series0:Yield"); the first is selected.
std::vector<std::string> SeriesEntries(const Chart& chart);

// ---- Numbers -----------------------------------------------------------------------------

// A number as a box shows it: up to 15 significant digits, "." as the decimal point.
std::string ShownNumber(double value);

// The largest magnitude a chart takes where a number is typed (data table, axis limits): far
// beyond any data, and near enough to zero that the spans, steps and pixels worked out from it
// stay numbers the painter can place.
inline constexpr double kMaxChartValue = 1e100;
// A finite number within ±kMaxChartValue.
bool IsChartNumber(double value);
// The range of chart numbers as the refusals write it: "-1E+100 to 1E+100".
std::string ChartNumberRange();
// The number at the start of a typed text, "." or "," as the decimal separator; blanks are
// skipped and reading stops at the first character that cannot continue the number ("12px" is
// 12, "7,5" is 7.5); a text without a number reads as 0. Nothing for a magnitude beyond the
// double range.
std::optional<double> TypedNumber(std::string_view text);
// A box that takes only whole numbers: the whole text is one number (blanks around, "." or ","
// as the decimal separator) that is whole and from `low` to `high`; nothing otherwise ("2.5",
// "12px", "", "1e300").
std::optional<int> WholeNumberIn(std::string_view text, int low, int high);

// ---- Symbol editor -----------------------------------------------------------------------

struct SymbolStyleEntry {
  std::string_view key, text;  // key: the entry's and its picture's key
};
// The style list, in order: an entry's position is its PointerShape number.
inline constexpr std::array<SymbolStyleEntry, kPointerShapeCount> kSymbolStyles{{
    {"Square", "Rectangle"}, {"Circle", "Circle"}, {"Triangle", "Triangle"}, {"DownTriangle", "Down Triangle"},
    {"Cross", "Cross"}, {"DiagonalCross", "Diagonal Cross"}, {"Star", "Star"}, {"Diamond", "Diamond"},
    {"SmallDot", "Small Dot"}, {"Nothing", "Nothing"}, {"LeftTriangle", "Left Triangle"},
    {"RightTriangle", "Right Triangle"},
}};
std::optional<PointerShape> ShapeOfStyleIndex(int index);
int StyleIndexOf(PointerShape shape);

inline constexpr int kDefaultSymbolSize = 4;
inline constexpr int kMaxSymbolSize = 100;  // pixels at 100 %

// A width or height typed into the symbol editor: the typed number (TypedNumber), 4 when it is
// 0 (an empty box or a text without a number included), rounded to the nearest whole number
// with halves to the even neighbour ("7.5" is 8, "6.5" is 6); nothing when the result is not
// from 1 to kMaxSymbolSize ("-3", "0.4", "5000").
std::optional<int> SymbolSizeOf(std::string_view text);

// What the symbol editor shows and hands back.
struct SymbolChoice {
  int styleIndex = 0;  // a position in kSymbolStyles
  std::string width, height;
  Rgb colour;  // the outline's, and the fill's when filled
  bool filled = false;
  friend bool operator==(const SymbolChoice&, const SymbolChoice&) = default;
};
// The editor opens on the series' own symbol, its style list at the series' current shape.
SymbolChoice SymbolChoiceOf(const Series& series);
// OK: the style, width, height and colour, and a solid fill in that colour when filled, else
// only the outline; the symbols are shown unless the style is Nothing. A refused style or
// size leaves that part as it was and the others still apply. False when anything was refused
// or the series is no line series (which is then left alone).
bool ApplySymbolChoice(Series& series, const SymbolChoice& choice);

// ---- Axis editor -------------------------------------------------------------------------

// The editor's label style options carry the style codes as their indexes (LabelStyleOfCode,
// CodeOfLabelStyle in chart.h): 0 "Auto", 1 "None", 2 "Values", 4 "Text".

// The bounds of an up-down control, whole numbers within the 32-bit range (never wrapped).
struct StepperRange {
  std::int32_t low = 0, high = 0;
  friend bool operator==(const StepperRange&, const StepperRange&) = default;
};

// What the axis editor shows when it opens on an axis whose shown scale runs from `minimum` to
// `maximum`.
struct AxisEditorStart {
  std::string title;
  Rgb titleColour, labelColour;
  AxisLabelStyle labelStyle = AxisLabelStyle::Auto;
  std::string angle, increment, minimum, maximum;
  bool automatic = true, gridlines = false;
  // Maximum: from the minimum to twice the maximum; Minimum: from the minimum less the span to
  // the maximum; Increment: from 0 to half the Maximum's upper bound. Each bound rounded, halves
  // to even, and held within the 32-bit range.
  StepperRange minimumRange, maximumRange, incrementRange;
};
// Opening also puts the shown scale into the axis as its fixed limits (used once "Automatic"
// is unchecked), as the boxes it fills would; a shown scale the layout could not draw is not
// put in.
AxisEditorStart OpenAxisEditor(Axis& axis, double minimum, double maximum);

// The editor's changes, each applied to the axis at once. Those taking a text read it with
// TypedNumber (a text without a number is 0) and return false, changing nothing, when the
// value is refused.
void SetAxisAutomatic(Axis& axis, bool automatic);
void SetAxisGridlines(Axis& axis, bool shown);
bool SetAxisLabelStyle(Axis& axis, int optionIndex);
void SetAxisTitle(Axis& axis, const std::string& text);
// The typed number rounded to whole degrees, refused outside 0 to 360 (the angle's stepper);
// 360 is 0.
inline constexpr int kMaxLabelAngle = 360;
bool SetAxisAngle(Axis& axis, std::string_view text);
// Refused: 0 or less, or a step giving more than kMaxAxisTicks ticks over the axis's limits.
// A changed increment replaces fixed intervals.
bool SetAxisIncrement(Axis& axis, std::string_view text);
// Refused: a minimum not below the maximum, a maximum not above the minimum, or a limit that
// is no chart number (IsChartNumber). The end stops following the data.
bool SetAxisMinimum(Axis& axis, std::string_view text);
bool SetAxisMaximum(Axis& axis, std::string_view text);

// A font as the font dialogue gives it.
struct FontChoice {
  std::string face;
  double size = 12;  // points; rounded to whole points, halves to even
  bool bold = false, italic = false, underline = false;
  Rgb colour;
};
// Refused (false, nothing changed): a size that does not round into 1 to kMaxFontSize.
// The label font reaches the labels and every custom label of the axis.
bool SetAxisLabelFont(Axis& axis, const FontChoice& font);
bool SetAxisTitleFont(Axis& axis, const FontChoice& font);
void SetAxisLabelColour(Axis& axis, Rgb colour);  // the labels' and every custom label's
void SetAxisTitleColour(Axis& axis, Rgb colour);

// ---- Data table --------------------------------------------------------------------------

// The chart's data as a grid: row r is point r of every series; each series has the columns
// X, Y and Label, in series order. A series with fewer points has empty cells below its last.
enum class PointField { X, Y, Label };
struct DataColumn {
  std::size_t series = 0;
  PointField field = PointField::X;
  std::string heading;  // "<series title> X", "... Y", "... Label"; "Series<index>" for no title
};
struct DataTable {
  std::vector<DataColumn> columns;
  std::size_t rows = 0;
};
DataTable DataTableOf(const Chart& chart);

// A cell's text: numbers shown with "."; a missing point's Y, a number that is no finite value,
// and a cell past a series' last point are empty.
std::string DataCellText(const Chart& chart, const DataTable& table, std::size_t row, std::size_t column);
// An edit: a label takes any text; X and Y take only a whole text that is a chart number ("."
// or ","; IsChartNumber), and a number typed into a missing point's Y fills the gap. False,
// leaving the point as it was, for any other text or a cell with no point.
bool SetDataCell(Chart& chart, const DataTable& table, std::size_t row, std::size_t column, std::string_view text);
// Why SetDataCell refused `text` for that cell, as the data table says it.
std::string DataCellRefusal(const Chart& chart, const DataTable& table, std::size_t row, std::size_t column,
                            std::string_view text);

}  // namespace tolvar::graphs
