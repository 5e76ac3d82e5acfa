// The BOX message: box and dot plots of worksheet columns, grouped by up to two factors.

#include "frontend/graphs/charts/box_plot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "frontend/graphs/charts/chart_builder.h"
#include "frontend/graphs/charts/message_items.h"
#include "frontend/graphs/model/house_style.h"
#include "frontend/tables/engine/column_source.h"
#include "frontend/worksheet/elements/element_references.h"

namespace tolvar::graphs::charts {

namespace {

// Fill of a box whose colour tells no groups apart: no factor at all, or one factor with a single
// column.
constexpr Rgb kCyan{0, 255, 255};
constexpr int kDataColumns = 3;

// Empty parts are kept, so the result has at least one entry: "2,,5" gives "2", "" and "5", and an
// empty text gives one empty part. The separator must not be empty, because the search would then
// never move forward.
std::vector<std::string> SplitAt(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + separator.size();
  }
}

// The item's argument: its characters from the fourth on, trimmed.
std::string_view Argument(std::string_view item) {
  item = TrimBlanks(item);
  return TrimBlanks(item.size() > 3 ? item.substr(3) : std::string_view());
}

// The box width of a WID or PRI item: the number after the item's first blank (blanks skipped,
// "." as the decimal point, an exponent read with it, none or a negative number reads as 0),
// rounded halves to even; wider than kMaxBoxWidth is refused.
int BoxWidthOf(std::string_view item) {
  item = TrimBlanks(item);
  const std::size_t blank = item.find(' ');
  // The number is found by the blank rather than by a fixed offset, so "WID15" is refused while
  // "WID   15" reads as 15.
  if (blank == std::string_view::npos)
    throw ChartError("a box width without a blank before its number (" + std::string(item) + ")");
  const std::string_view rest = TrimBlanks(item.substr(blank));
  double width = 0;
  // "1e300" is a huge width, not 1 followed by letters.
  if (std::from_chars(rest.data(), rest.data() + rest.size(), width).ec != std::errc() || !(width > 0)) width = 0;
  // In the default rounding mode 14.5 becomes 14 and 15.5 becomes 16. The limit is tested on the
  // double, before the cast, because converting a double beyond the range of int is undefined.
  width = std::nearbyint(width);
  if (width > kMaxBoxWidth) throw ChartError("a box width too large (" + std::string(item) + ")");
  return static_cast<int>(width);
}

// The digit that ends the item (MEA 1, SDE 2); 0 for any other character.
int LastDigit(std::string_view item) {
  // Trimmed first, so that a trailing blank does not hide the digit. Only one character is read:
  // "SDE 12" gives 2.
  item = TrimBlanks(item);
  return !item.empty() && item.back() >= '0' && item.back() <= '9' ? item.back() - '0' : 0;
}

// A worksheet column with its name kept beside its number, so that titles and error messages need
// no second lookup.
struct Column {
  std::int32_t number = 0;
  std::string name;
};

// The label at index k belongs to the factor value k + 1, the same numbering BoxGrouping uses when
// it turns a value into a level index.
struct Factor {
  Column column;
  std::vector<std::string> levels;
};

// What one BOX line asks for. The defaults are what a line with only its BOX item gives: boxes 15
// wide, no companion series and no titles but the column's name. deviationMultiple takes effect
// only together with means.
struct BoxRequest {
  std::vector<Column> columns;
  std::vector<Factor> factors;  // none, one or two
  std::string title, xTitle, yTitle;
  int width = 15;
  bool notches = false, quartileLines = false, means = false, connectMeans = false, connectMedians = false,
       proportional = false, horizontal = false, whiskers = false, jitter = false, dots = false, noBoxes = false;
  int deviationMultiple = 0;
};

// The items that only switch an option on.
constexpr std::pair<std::string_view, bool BoxRequest::*> kSwitches[] = {
    {"NOT", &BoxRequest::notches},    {"CON", &BoxRequest::connectMedians}, {"PRO", &BoxRequest::proportional},
    {"HOR", &BoxRequest::horizontal}, {"WHI", &BoxRequest::whiskers},       {"JIT", &BoxRequest::jitter},
    {"DOT", &BoxRequest::dots},       {"NOS", &BoxRequest::noBoxes},
};

// Refuses a reference that yields no positive number as well as a column without rows, so later
// steps can rely on each requested column having at least one row. The number is tested first, so
// the length is asked only for a positive one.
Column ResolveColumn(const worksheet::WorksheetView& view, const std::string& reference) {
  const std::int32_t number = worksheet::ElementNumberFromReference(view, reference);
  if (number < 1 || view.GetElementLength(kDataColumns, number) < 1)
    throw ChartError("a column that the worksheet does not hold (" + std::string(TrimBlanks(reference)) + ")");
  return Column{number, ColumnNameEx(view, number)};
}

// Items are applied from left to right: a repeated BY, WID or TIT replaces the earlier one, while
// a switch once on stays on. An item with an unknown key is passed over without an error; a bad
// column, factor, width or title throws ChartError and ends the parse.
BoxRequest ParseBoxLine(std::string_view line, const worksheet::WorksheetView& view) {
  BoxRequest request;
  const std::vector<std::string> items = SplitItems(line);
  for (const std::string& item : items) {
    const std::string key = ItemKey(item);
    if (key == "BOX") {
      // The columns always come from the first item.
      request.columns.clear();
      for (const std::string& part : SplitAt(Argument(items.front()), ","))
        request.columns.push_back(ResolveColumn(view, part));
      // One column names the value axis; with several no single name fits, so the title stays
      // empty.
      request.yTitle = request.columns.size() == 1 ? request.columns.front().name : "";
    } else if (key == "BY ") {
      request.factors.clear();
      request.xTitle.clear();
      std::vector<std::string> parts = SplitAt(Argument(item), ",");
      // Grouping and box titles are built for two factors at most, so further ones are dropped
      // before they are resolved and cannot cause an error.
      if (parts.size() > 2) parts.resize(2);
      for (const std::string& part : parts) {
        Factor factor{ResolveColumn(view, part), {}};
        factor.levels = FactorLabels(view, factor.column.number);
        if (factor.levels.empty()) throw ChartError("a grouping column that is not a factor (" + factor.column.name + ")");
        // Runs before the factor is stored, so the list is still empty for the first one: factors
        // A and B give "A and B".
        request.xTitle += (request.factors.empty() ? "" : " and ") + factor.column.name;
        request.factors.push_back(std::move(factor));
      }
    } else if (key == "LIN") {
      // The quartile lines take the place of the boxes, so both options are set together.
      request.quartileLines = request.noBoxes = true;
    } else if (key == "PRI" || key == "WID") {
      request.width = BoxWidthOf(item);
    } else if (key == "MEA") {
      request.means = true;
      request.connectMeans = LastDigit(item) == 1;
    } else if (key == "SDE") {
      // A missing digit, 0 and 1 all mean one standard deviation; 2 to 9 mean two.
      request.deviationMultiple = LastDigit(item) > 1 ? 2 : 1;
    } else if (key == "TIT") {
      const std::optional<std::string> title = QuotedTitle(item);
      if (!title) throw ChartError("a title without two double quotes (" + std::string(TrimBlanks(item)) + ")");
      request.title = *title;
    } else {
      for (const auto& [switchKey, member] : kSwitches)
        if (key == switchKey) request.*member = true;
    }
  }
  if (request.columns.empty()) throw ChartError("a box plot without columns");
  return request;
}

// Scanning resumes behind each match in the source text, so a replacement that contains the
// searched text is not replaced again. `from` must not be empty, or the scan would never advance.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  for (std::size_t at = 0;;) {
    const std::size_t found = text.find(from, at);
    out.append(text.substr(at, found == std::string_view::npos ? std::string_view::npos : found - at));
    if (found == std::string_view::npos) return out;
    out.append(to);
    at = found + from.size();
  }
}

// The boxes, in the order level 1 x level 2 x column; a group without values gives none.
void AddBoxes(const BoxRequest& request, const ChartSources& sources, Chart& chart, BoxPlotState& state) {
  const tables::DataView data(sources.columns);
  std::vector<BoxFactor> factors;
  for (const Factor& f : request.factors) factors.push_back({f.column.number, f.levels.size()});
  // The rows are assigned to groups once, and each column is then split by that same assignment.
  const BoxGrouping grouping(data, factors);
  std::vector<std::vector<std::vector<double>>> byColumn;
  for (const Column& c : request.columns) byColumn.push_back(grouping.Values(c.number));
  const std::size_t levels1 = request.factors.empty() ? 1 : request.factors[0].levels.size();
  const std::size_t levels2 = request.factors.size() < 2 ? 1 : request.factors[1].levels.size();
  ChartBuilder builder(chart);
  for (std::size_t l1 = 0; l1 < levels1; ++l1) {
    for (std::size_t l2 = 0; l2 < levels2; ++l2) {
      for (std::size_t c = 0; c < request.columns.size(); ++c) {
        // The index must follow the same formula as BoxGrouping: with 3 levels in factor 2, l1 = 1
        // and l2 = 2 give group 1 x 3 + 2 = 5. Without a second factor levels2 is 1 and the index
        // is just l1.
        const std::vector<double>& values = byColumn[c][l1 * levels2 + l2];
        // Skipped before anything is added, so series and summaries grow together and entry k of
        // the state keeps describing series k. Box numbers therefore have no gaps, and differ from
        // group numbers once a group is empty.
        if (values.empty()) continue;
        std::string title = request.columns[c].name;
        Rgb fill = kCyan;
        if (request.factors.size() == 2) {
          title = request.factors[0].levels[l1] + " - " + request.factors[1].levels[l2];
          // The colour follows the second factor's level, so boxes of the same level look alike
          // across the first factor.
          fill = PaletteColour(static_cast<int>(l2) + 8);
        } else if (!request.factors.empty() && request.columns.size() > 1) {
          title = request.factors[0].levels[l1] + " - " + request.columns[c].name;
          fill = PaletteColour(static_cast<int>(c) + 8);
        } else if (!request.factors.empty()) {
          title = request.factors[0].levels[l1];
        }
        const std::int32_t box = builder.AddSeries(static_cast<std::int32_t>(SeriesKind::BoxPlot), title);
        AppendSummary(state, SummariseBox(values));
        // The fill must be set before the values, because SetSeriesValues copies it into each
        // point.
        builder.SeriesAt(box).fillColour = fill;
        builder.SetSeriesValues(box, values);
        chart.bottom.labelAngle = 90;
        // The label stands at the series index, where PositionBoxes puts the box. A title such as
        // "Male - Young" is broken into two lines here, while the series keeps it in one.
        AddCustomAxisLabel(chart, box, ReplaceAll(title, " - ", "\r"), false);
      }
    }
  }
}

// Reads the first column without a test, which holds because ParseBoxLine refuses a line without
// columns.
std::string Description(const BoxRequest& request) {
  std::string text = request.noBoxes && request.dots ? "Dot" : "Box";
  text += " Plot of " + request.columns.front().name;
  if (request.columns.size() > 1) text += ", " + request.columns.back().name;
  if (!request.factors.empty()) text += " by " + request.xTitle;
  return text;
}

}  // namespace

// Only a reference to `data` is kept, so the DataView must outlive the grouping. Without factors
// no row table is built and the single group takes a column's rows directly.
BoxGrouping::BoxGrouping(const tables::DataView& data, std::span<const BoxFactor> factors)
    : data_(data), grouped_(!factors.empty()) {
  if (!grouped_) return;
  const std::span<const double> first = data.Column(factors[0].column);
  const std::span<const double> second = factors.size() > 1 ? data.Column(factors[1].column) : first;
  const std::size_t levels2 = factors.size() > 1 ? factors[1].levels : 1;
  groups_ = factors[0].levels * levels2;
  // The level's index, or -1 for a value that is not one of the level numbers.
  const auto index = [](double level, std::size_t levels) -> std::int64_t {
    // Written as a negated range test so that NaN, for which every comparison is false, also gives
    // -1. The floor test rejects values between levels, such as 2.5.
    if (!(level >= 1 && level <= static_cast<double>(levels)) || level != std::floor(level)) return -1;
    return static_cast<std::int64_t>(level) - 1;
  };
  groupOfRow_.resize(first.size(), -1);
  for (std::size_t r = 0; r < first.size(); ++r) {
    const std::int64_t l1 = index(first[r], factors[0].levels);
    // Where the second factor's column is shorter than the first, the rows beyond its end get -1
    // and join no group.
    const std::int64_t l2 = factors.size() > 1 ? index(r < second.size() ? second[r] : -1, levels2) : 0;
    if (l1 >= 0 && l2 >= 0) groupOfRow_[r] = static_cast<std::int32_t>(l1 * static_cast<std::int64_t>(levels2) + l2);
  }
}

// The result has one entry per group even when some are empty, so callers can index it by group
// number. Columns may differ in length: with factors, only rows present in both the column and the
// row table count.
std::vector<std::vector<double>> BoxGrouping::Values(std::int32_t column) const {
  const std::span<const double> values = data_.Column(column);
  std::vector<std::vector<double>> groups(groups_);
  if (!grouped_) {
    for (const double v : values)
      if (!data_.IsMissing(v)) groups[0].push_back(v);
  } else {
    // Sized first, so that each group is written once into memory of its own size.
    std::vector<std::size_t> sizes(groups_);
    const std::size_t rows = std::min(values.size(), groupOfRow_.size());
    for (std::size_t r = 0; r < rows; ++r)
      if (groupOfRow_[r] >= 0 && !data_.IsMissing(values[r])) ++sizes[static_cast<std::size_t>(groupOfRow_[r])];
    for (std::size_t g = 0; g < groups_; ++g) groups[g].reserve(sizes[g]);
    for (std::size_t r = 0; r < rows; ++r)
      if (groupOfRow_[r] >= 0 && !data_.IsMissing(values[r]))
        groups[static_cast<std::size_t>(groupOfRow_[r])].push_back(values[r]);
  }
  // SummariseBox expects its values in ascending order.
  for (std::vector<double>& group : groups) std::sort(group.begin(), group.end());
  return groups;
}

// Errors do not leave this function as exceptions but as the outcome's message. A line that fails
// to parse leaves chart and state as they were, since both are touched only afterwards; a later
// failure can leave series already added.
ChartOutcome CreateBoxPlot(std::string_view line, const ChartSources& sources, const std::string& graphName,
                           Chart& chart, BoxPlotState& state) {
  ChartOutcome outcome;
  try {
    const BoxRequest request = ParseBoxLine(line, sources.view);
    const int p = sources.presentationMode;
    // Summaries are appended box by box, so entries of an earlier plot would shift the new ones
    // away from their series.
    state = BoxPlotState{};
    state.showNotches = request.notches;
    AddBoxes(request, sources, chart, state);
    if (chart.series.empty()) throw ChartError("a box plot without any values");
    PositionBoxes(chart);
    SetBoxWidths(chart, state, request.width, request.proportional);
    SetBoxPenWidths(chart, p);
    chart.left.valueFormat = "0.###";
    outcome.caption = Description(request) + ": " + graphName;
    ChartBuilder(chart).SetCaptionAndTitle(request.title, request.xTitle, request.yTitle, request.horizontal);
    SetLegend(chart, 0);
    // From here on the box series are of the horizontal kind if asked for, and the companion
    // series below are told so to match them.
    if (request.horizontal) MakeBoxesHorizontal(chart);
    FormatBoxCategoryAxis(chart, static_cast<std::int32_t>(state.counts.size()));
    if (request.notches) AddMedianConfidenceLimits(chart, request.horizontal, state.upperLimits, state.lowerLimits);
    if (request.means)
      AddMeansSeries(chart, state, request.horizontal, state.means, state.stdDevs, request.deviationMultiple, p);
    if (request.connectMeans) AddConnectingLine(chart, ConnectingLine::Means, request.horizontal, state.means, p);
    if (request.connectMedians) AddConnectingLine(chart, ConnectingLine::Medians, request.horizontal, state.medians, p);
    // Repeated because the means marks are sized along with the boxes, and their series did not
    // exist at the first call.
    SetBoxWidths(chart, state, request.width, request.proportional);
    if (request.whiskers) SetWhiskersAndOutliers(chart);
    if (request.quartileLines) DrawBoxQuartiles(chart, p);
    if (request.dots) AddDotSeries(chart, state, request.jitter ? sources.jitter : nullptr, p);
    // Boxes go last, since quartile lines and dots are drawn from them. The kind to remove depends
    // on whether they were turned above.
    if (request.noBoxes)
      RemoveSeriesOfClass(chart, request.horizontal ? SeriesKind::HorizontalBoxPlot : SeriesKind::BoxPlot);
  } catch (const std::exception& e) {
    // The caption may already be set when a later step throws, and a failed plot must not report
    // one.
    outcome.caption.clear();
    outcome.error = CommandErrorMessage(e.what());
  }
  return outcome;
}

}  // namespace tolvar::graphs::charts
