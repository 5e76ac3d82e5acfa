/*
 * Carries edits between the chart editors and the chart model: model values become the texts and
 * choices an editor shows, and typed text or picked options are checked and written back. The axis
 * setters that read text return false and leave the axis as it was when they refuse the input,
 * while ApplySymbolChoice keeps whichever parts are valid. OpenAxisEditor also writes to the axis,
 * because the minimum and maximum setters check each new end against the other stored one. The
 * data table holds series indices and fields, not values, so cells are read from and written to
 * the chart itself.
 */
#include "frontend/graphs/model/chart_edits.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "frontend/graphs/model/layout.h"
#include "frontend/graphs/model/series_kinds.h"
#include "platform/conventions/numbers.h"

namespace tolvar::graphs {
namespace {

struct ItemKey {
  std::string_view key;
  EditItem item;
};
constexpr ItemKey kItems[] = {
    {"FillStyle", EditItem::FillStyle}, {"LineStyle", EditItem::LineStyle}, {"SymbolStyle", EditItem::SymbolStyle},
    {"ChartGrid", EditItem::ChartGrid}, {"Legend", EditItem::Legend},       {"XAxis", EditItem::XAxis},
    {"YAxis", EditItem::YAxis},         {"Titles", EditItem::Titles},       {"Axes", EditItem::Axes},
};

// A whole number nearest to `value`, halves to the even neighbour, held within the 32-bit range.
std::int32_t SaturatedWhole(double value) {
  // NaN would pass through the clamp unchanged, and converting it to an integer is undefined.
  if (std::isnan(value)) return 0;
  constexpr double low = std::numeric_limits<std::int32_t>::min(), high = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(std::nearbyint(value), low, high));
}

std::optional<Font> FontOf(const FontChoice& choice) {
  const double size = std::nearbyint(choice.size);
  // Written as a negated range test so that a NaN size fails too. The size is rounded first: 0.6
  // becomes 1 and passes, 0.4 becomes 0 and is refused.
  if (!(size >= 1 && size <= kMaxFontSize)) return std::nullopt;
  return Font{choice.face, static_cast<int>(size), choice.bold, choice.italic, choice.underline, choice.colour};
}

// A span the layout can scale: both ends finite, the minimum below the maximum, the distance
// finite.
bool DrawableLimits(double minimum, double maximum) {
  // Two finite ends can still lie an infinite distance apart: -1E+308 to 1E+308 overflows a
  // double.
  return std::isfinite(minimum) && std::isfinite(maximum) && minimum < maximum && std::isfinite(maximum - minimum);
}

std::string SeriesName(const Chart& chart, std::size_t index) {
  const std::string& title = chart.series[index].title;
  return title.empty() ? "Series" + std::to_string(index) : title;
}

}  // namespace

// ---- Edit items --------------------------------------------------------------------------

std::optional<EditItem> EditItemOf(std::string_view key) {
  // The match is exact, case included.
  for (const ItemKey& k : kItems)
    if (k.key == key) return k.item;
  return std::nullopt;
}

bool ChoosesSeries(EditItem item) {
  return item == EditItem::FillStyle || item == EditItem::LineStyle || item == EditItem::SymbolStyle;
}

// The same item edits different parts by kind: on a line series the fill is that of its symbols
// and the pen is the line itself, on other kinds they are the area's fill and its outline. An
// empty SeriesEdit comes back when the kind has no row, its fill cannot be edited, or the item
// does not apply to it.
SeriesEdit EditorFor(EditItem item, SeriesKind kind) {
  const SeriesKindRow* row = FindSeriesKind(static_cast<int>(kind));
  if (!row) return {};
  const bool line = IsLineKind(kind);
  switch (item) {
    case EditItem::FillStyle:
      if (!row->fillEditable) return {};
      return {SeriesEditor::Fill, line ? SeriesPart::SymbolFill : SeriesPart::Fill};
    case EditItem::LineStyle:
      return {SeriesEditor::Pen, line ? SeriesPart::Line : SeriesPart::Outline};
    case EditItem::SymbolStyle:
      if (line) return {SeriesEditor::Symbol, SeriesPart::Symbol};
      return {};
    default: return {};
  }
}

SeriesEdit EditorFor(EditItem item, const Chart& chart, std::size_t index) {
  if (index >= chart.series.size()) return {};
  return EditorFor(item, chart.series[index].kind);
}

std::vector<std::string> SeriesEntries(const Chart& chart) {
  std::vector<std::string> entries;
  // Entry i is series i, counted from 0, and an untitled series keeps its place as "Series0:".
  for (std::size_t i = 0; i < chart.series.size(); ++i)
    entries.push_back("Series" + std::to_string(i) + ":" + chart.series[i].title);
  return entries;
}

// ---- Numbers -----------------------------------------------------------------------------

std::string ShownNumber(double value) { return conv::CStr(value); }

bool IsChartNumber(double value) { return std::fabs(value) <= kMaxChartValue; }  // NaN is not

std::string ChartNumberRange() { return ShownNumber(-kMaxChartValue) + " to " + ShownNumber(kMaxChartValue); }

std::optional<double> TypedNumber(std::string_view text) {
  // The one decimal separator of a typed number may be either; the point is what Val reads.
  std::string pointed(text);
  // Each comma becomes a point, so a comma does not group thousands: "1,500" is passed on as
  // "1.500".
  std::replace(pointed.begin(), pointed.end(), ',', '.');
  return conv::ValInRange(pointed);
}

std::optional<int> WholeNumberIn(std::string_view text, int low, int high) {
  const std::optional<double> number = conv::ParseNumber(text);
  // The range is tested before the cast, so the value fits an int. A fraction such as 2.5 differs
  // from its rounding and is refused, not rounded.
  if (!number || *number != std::nearbyint(*number) || !(*number >= low && *number <= high)) return std::nullopt;
  return static_cast<int>(*number);
}

// ---- Symbol editor -----------------------------------------------------------------------

std::optional<PointerShape> ShapeOfStyleIndex(int index) {
  // The cast relies on the shapes being numbered from 0 without holes, with kPointerShapeCount one
  // past the last.
  if (index < 0 || index >= kPointerShapeCount) return std::nullopt;
  return static_cast<PointerShape>(index);
}

int StyleIndexOf(PointerShape shape) { return static_cast<int>(shape); }

std::optional<int> SymbolSizeOf(std::string_view text) {
  const std::optional<double> typed = TypedNumber(text);
  if (!typed) return std::nullopt;
  // Exactly 0 asks for the default size. The test comes before rounding, so 0.4 does not count as
  // 0: it rounds to 0 and is refused below.
  const double size = *typed == 0 ? kDefaultSymbolSize : std::nearbyint(*typed);
  if (!(size >= 1 && size <= kMaxSymbolSize)) return std::nullopt;
  return static_cast<int>(size);
}

SymbolChoice SymbolChoiceOf(const Series& series) {
  const Pointer& p = series.pointer;
  return {StyleIndexOf(p.shape), ShownNumber(p.width), ShownNumber(p.height), p.outline, p.filled};
}

// Applies what it can: a shape, width or height that cannot be read keeps its former value while
// the rest, colour and filling included, is still set. A false result on a line series therefore
// means a part was refused, not that nothing changed.
bool ApplySymbolChoice(Series& series, const SymbolChoice& choice) {
  if (!IsLineKind(series.kind)) return false;
  Pointer& p = series.pointer;
  const std::optional<PointerShape> shape = ShapeOfStyleIndex(choice.styleIndex);
  const std::optional<int> width = SymbolSizeOf(choice.width), height = SymbolSizeOf(choice.height);
  if (shape) p.shape = *shape;
  if (width) p.width = *width;
  if (height) p.height = *height;
  p.outline = choice.colour;
  p.fill.reset();  // outline and fill both in the chosen colour
  p.filled = choice.filled;
  // Uses the shape now in force, so a refused style index leaves visibility to the former shape.
  p.visible = p.shape != PointerShape::Nothing;
  return shape && width && height;
}

// ---- Axis editor -------------------------------------------------------------------------

AxisEditorStart OpenAxisEditor(Axis& axis, double minimum, double maximum) {
  AxisEditorStart start;
  start.title = axis.title.text;
  start.titleColour = axis.title.font.colour;
  start.labelColour = axis.labelFont.colour;
  start.labelStyle = axis.labelStyle;
  start.angle = std::to_string(axis.labelAngle);
  start.increment = ShownNumber(axis.increment);
  start.automatic = axis.automatic;
  start.gridlines = axis.gridVisible;
  // The stepper ranges follow from the limits shown. For 10 to 50 the maximum may step from 10 to
  // 100, the increment from 0 to 50 and the minimum from -30 to 50.
  const std::int32_t maximumHigh = SaturatedWhole(2 * maximum);
  start.maximumRange = {SaturatedWhole(minimum), maximumHigh};
  start.incrementRange = {0, SaturatedWhole(maximumHigh / 2.0)};
  start.minimumRange = {SaturatedWhole(minimum - (maximum - minimum)), SaturatedWhole(maximum)};
  // Negative limits can turn a range round: a maximum of -10 gives an increment range of 0 to -10,
  // which is swapped to -10 to 0.
  for (StepperRange* range : {&start.maximumRange, &start.incrementRange, &start.minimumRange})
    if (range->low > range->high) std::swap(range->low, range->high);
  start.minimum = ShownNumber(minimum);
  start.maximum = ShownNumber(maximum);
  // Stores the limits passed in as fixed ends, so SetAxisMinimum and SetAxisMaximum compare with
  // what the editor shows. `automatic` is left alone, and limits that cannot be drawn leave the
  // axis's own ends and flags in place.
  if (DrawableLimits(minimum, maximum)) {
    axis.minimum = minimum, axis.maximum = maximum;
    axis.automaticMinimum = axis.automaticMaximum = false;
  }
  return start;
}

void SetAxisAutomatic(Axis& axis, bool automatic) { axis.automatic = automatic; }

void SetAxisGridlines(Axis& axis, bool shown) { axis.gridVisible = shown; }

bool SetAxisLabelStyle(Axis& axis, int optionIndex) {
  const std::optional<AxisLabelStyle> style = LabelStyleOfCode(optionIndex);
  if (!style) return false;
  axis.labelStyle = *style;
  return true;
}

void SetAxisTitle(Axis& axis, const std::string& text) { axis.title.text = text; }

bool SetAxisAngle(Axis& axis, std::string_view text) {
  const std::optional<double> typed = TypedNumber(text);
  if (!typed) return false;
  const double degrees = std::nearbyint(*typed);
  if (!(degrees >= 0 && degrees <= kMaxLabelAngle)) return false;
  // An angle of kMaxLabelAngle is accepted and wraps to 0, which keeps the stored angle below it.
  axis.labelAngle = static_cast<int>(degrees) % kMaxLabelAngle;
  return true;
}

bool SetAxisIncrement(Axis& axis, std::string_view text) {
  const std::optional<double> typed = TypedNumber(text);
  if (!typed || !(*typed > 0)) return false;
  const double span = axis.maximum - axis.minimum;
  // Refuses a step that would put more than kMaxAxisTicks steps on the axis. The test needs a
  // positive span and is passed over without one.
  if (span > 0 && !(span / *typed <= kMaxAxisTicks)) return false;
  // Intervals rule over the increment, so they are cleared for a new step to take effect. Entering
  // the increment already stored leaves them in force.
  if (*typed != axis.increment) axis.intervals = 0;
  axis.increment = *typed;
  return true;
}

// The new minimum must lie below the stored maximum, so the order of two edits matters: moving an
// axis from 0 to 10 up to 20 to 30 needs the maximum set first, since 20 is refused while the
// maximum is 10.
bool SetAxisMinimum(Axis& axis, std::string_view text) {
  const std::optional<double> typed = TypedNumber(text);
  if (!typed || !IsChartNumber(*typed) || !DrawableLimits(*typed, axis.maximum)) return false;
  axis.minimum = *typed;
  axis.automaticMinimum = false;
  return true;
}

bool SetAxisMaximum(Axis& axis, std::string_view text) {
  const std::optional<double> typed = TypedNumber(text);
  if (!typed || !IsChartNumber(*typed) || !DrawableLimits(axis.minimum, *typed)) return false;
  axis.maximum = *typed;
  axis.automaticMaximum = false;
  return true;
}

bool SetAxisLabelFont(Axis& axis, const FontChoice& choice) {
  const std::optional<Font> font = FontOf(choice);
  if (!font) return false;
  axis.labelFont = *font;
  // Custom labels carry fonts of their own and would otherwise keep the old one.
  for (CustomLabel& label : axis.customLabels) label.font = *font;
  return true;
}

bool SetAxisTitleFont(Axis& axis, const FontChoice& choice) {
  const std::optional<Font> font = FontOf(choice);
  if (!font) return false;
  axis.title.font = *font;
  return true;
}

// Changes the colour alone; face, size and style stay, on the custom labels as well.
void SetAxisLabelColour(Axis& axis, Rgb colour) {
  axis.labelFont.colour = colour;
  for (CustomLabel& label : axis.customLabels) label.font.colour = colour;
}

void SetAxisTitleColour(Axis& axis, Rgb colour) { axis.title.font.colour = colour; }

// ---- Data table --------------------------------------------------------------------------

DataTable DataTableOf(const Chart& chart) {
  // Each series takes three neighbouring columns, X, Y and Label, so column 4 is the Y of series
  // 1. The row count is that of the longest series, and shorter ones have cells with no point
  // behind them.
  DataTable table;
  for (std::size_t i = 0; i < chart.series.size(); ++i) {
    const std::string name = SeriesName(chart, i);
    table.columns.push_back({i, PointField::X, name + " X"});
    table.columns.push_back({i, PointField::Y, name + " Y"});
    table.columns.push_back({i, PointField::Label, name + " Label"});
    table.rows = std::max(table.rows, chart.series[i].points.size());
  }
  return table;
}

namespace {

// The point a cell shows, or nothing for a cell outside the table or past a series' points.
template <typename ChartT>
auto* PointAt(ChartT& chart, const DataTable& table, std::size_t row, std::size_t column) {
  using PointT = std::conditional_t<std::is_const_v<ChartT>, const ChartPoint, ChartPoint>;
  // Declared with its type so that each return deduces the same pointer type, const for a const
  // chart.
  PointT* point = nullptr;
  if (column >= table.columns.size()) return point;
  const std::size_t series = table.columns[column].series;
  // The table was built earlier, so its series index and the row are checked against the chart as
  // it is now.
  if (series >= chart.series.size() || row >= chart.series[series].points.size()) return point;
  return &chart.series[series].points[row];
}

}  // namespace

std::string DataCellText(const Chart& chart, const DataTable& table, std::size_t row, std::size_t column) {
  const ChartPoint* point = PointAt(chart, table, row, column);
  if (!point) return {};
  switch (table.columns[column].field) {
    case PointField::X: return std::isfinite(point->x) ? ShownNumber(point->x) : std::string();
    // A gap shows an empty Y, while its X and label still appear.
    case PointField::Y: return point->missing || !std::isfinite(point->y) ? std::string() : ShownNumber(point->y);
    case PointField::Label: return point->label;
  }
  return {};
}

// A label takes whatever text is given, the empty one included. X and Y must parse as a number
// within the chart's range, otherwise the point stays as it was.
bool SetDataCell(Chart& chart, const DataTable& table, std::size_t row, std::size_t column, std::string_view text) {
  ChartPoint* point = PointAt(chart, table, row, column);
  if (!point) return false;
  const PointField field = table.columns[column].field;
  if (field == PointField::Label) {
    point->label = std::string(text);
    return true;
  }
  const std::optional<double> number = conv::ParseNumber(text);
  if (!number || !IsChartNumber(*number)) return false;
  if (field == PointField::X) {
    point->x = *number;
  } else {
    point->y = *number;
    // Giving a gap a Y value makes it a drawn point; setting its X or label leaves it a gap.
    point->missing = false;
  }
  return true;
}

// Words the reason after SetDataCell has returned false, repeating its tests in the same order.
// The field is not looked at, because a label cell is refused just when it has no point, which the
// first test covers.
std::string DataCellRefusal(const Chart& chart, const DataTable& table, std::size_t row, std::size_t column,
                            std::string_view text) {
  if (!PointAt(chart, table, row, column)) return "This series has no point in this row.";
  const std::optional<double> number = conv::ParseNumber(text);
  if (number && !IsChartNumber(*number)) return "X and Y take numbers from " + ChartNumberRange() + ".";
  return "X and Y take a number, written with \".\" or \",\".";
}

}  // namespace tolvar::graphs
