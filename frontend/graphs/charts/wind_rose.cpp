/*
 * Turns a ROS message into a wind rose chart. The message is parsed into a request, the direction
 * column and an optional class column are counted by sector and class, and the counts are made
 * cumulative before each class becomes a series of wedges. Calms are added to every sector first,
 * so the wedges stand on a common disc. The chart is built on a draft that replaces the caller's
 * chart only at the end, and a failure on the way is thrown and returned as an error message by
 * CreateWindrose.
 */
#include "frontend/graphs/charts/wind_rose.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "frontend/graphs/charts/chart_builder.h"
#include "frontend/graphs/charts/factor_chart.h"
#include "frontend/graphs/charts/message_items.h"
#include "frontend/graphs/model/house_style.h"
#include "frontend/tables/engine/column_source.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/numbers.h"

namespace tolvar::graphs::charts {

namespace {

constexpr std::int32_t kMaxSectors = 360;
constexpr Rgb kCalmColour{255, 255, 255};
constexpr Rgb kOutlineColour{0, 0, 0};

// The column references are held in upper case and the title as typed. An empty `classes` means
// that the message has no BY item.
struct RoseRequest {
  std::string direction, classes, title;
  std::int32_t sectors = 8;
};

// The first blank-delimited word of the text, and the one after it.
std::pair<std::string_view, std::string_view> FirstTwoWords(std::string_view text) {
  const std::size_t end = text.find(' ');
  if (end == std::string_view::npos) return {text, {}};
  const std::string_view rest = TrimBlanks(text.substr(end));
  return {text.substr(0, end), rest.substr(0, rest.find(' '))};
}

// The whole number nearest to a value, halves to the even one; nothing beyond 32 bits.
std::optional<std::int32_t> Rounded(double value) {
  // Written as a negated comparison so that NaN, for which every comparison is false, is turned
  // away too before the conversion to 32 bits.
  if (!(std::fabs(value) < 2147483647.0)) return std::nullopt;
  return conv::CLng(value);
}

// The range is checked after rounding, so 0.5 becomes 0 and is refused while 360.5 becomes 360 and
// passes. The whole item goes into the message, not just the number.
std::int32_t SectorCount(std::string_view word, std::string_view item) {
  const std::optional<double> count = conv::ValInRange(word);
  const std::optional<std::int32_t> sectors = count ? Rounded(*count) : std::nullopt;
  if (!sectors || *sectors < 1 || *sectors > kMaxSectors)
    throw ChartError("a number of sectors outside 1 to 360 (" + std::string(item) + ")");
  return *sectors;
}

// ROS, SEC and TIT are recognised by their first three letters, BY only as a whole word. Items
// with another key are skipped, and a repeated item replaces the earlier one.
RoseRequest ParseRoseMessage(std::string_view line) {
  RoseRequest request;
  for (const std::string& arrived : SplitItems(line)) {
    // The words taken below are views into this string, so it has to stay alive until they are
    // copied into the request.
    const std::string item = conv::AsciiUpper(TrimBlanks(arrived));
    const auto [first, second] = FirstTwoWords(item);
    const std::string_view key = first.substr(0, 3);
    if (key == "ROS") {
      request.direction = second;
    } else if (first == "BY") {
      request.classes = second;
    } else if (key == "SEC") {
      request.sectors = SectorCount(second, item);
    } else if (key == "TIT") {
      // Read from the item as it arrived, because the upper-cased copy would lose the title's
      // small letters.
      const std::optional<std::string> title = QuotedTitle(arrived);
      if (!title) throw ChartError("a title item without two double quotes (" + std::string(TrimBlanks(arrived)) + ")");
      request.title = *title;
    }
  }
  return request;
}

// Observations by class (row 0 the calms) and sector, then made cumulative.
struct RoseCounts {
  std::int32_t classes = 1, sectors = 8;
  std::vector<std::int32_t> counts;  // (classes + 1) x sectors
  std::int32_t calms = 0, missing = 0, total = 0;
  // The rows follow one another in one vector: with 8 sectors, class 2 and sector 3 are at 2 * 8 +
  // 3 = 19. The indexes are not checked, so c must be 0 to `classes` and the sector below
  // `sectors`.
  std::int32_t& At(std::int32_t c, std::int32_t sector) {
    return counts[static_cast<std::size_t>(c) * static_cast<std::size_t>(sectors) + static_cast<std::size_t>(sector)];
  }
};

// fmod keeps the sign of its first argument, so -1 of 8 sectors stays -1 and needs the addition to
// become 7. The wrap is done in double, so that a huge quotient is small before it is converted to
// an integer.
std::int32_t Wrapped(double sector, std::int32_t sectors) {
  double s = std::fmod(sector, sectors);
  if (s < 0) s += sectors;
  return static_cast<std::int32_t>(s);
}

// The sector of a direction: a factor level k stands for sector k - 1, a bearing d for the
// sector whose centre is nearest, sector 0 centred on north.
std::optional<std::int32_t> SectorOf(double direction, bool factor, std::int32_t sectors) {
  if (factor) {
    const auto level = Rounded(direction);
    if (!level) return std::nullopt;
    // A level beyond the number of sectors wraps round: level 9 of 8 sectors counts in sector 0.
    return Wrapped(static_cast<double>(*level - 1), sectors);
  }
  if (!std::isfinite(direction)) return std::nullopt;
  const double width = 360.0 / sectors;
  // Adding half a width moves the lower edge of each sector to a whole multiple of the width. For
  // 8 sectors, 100 gives 122.5 / 45 = 2.72 and so sector 2.
  return Wrapped(std::floor((direction + width / 2) / width), sectors);
}

RoseCounts CountObservations(const tables::DataView& data, std::span<const double> directions, bool factor,
                             std::span<const double> classValues, std::int32_t classes, std::int32_t sectors) {
  RoseCounts rose;
  rose.classes = classes;
  rose.sectors = sectors;
  rose.counts.assign(static_cast<std::size_t>(classes + 1) * static_cast<std::size_t>(sectors), 0);
  const auto calmCode = data.Codes()[0];
  for (std::size_t row = 0; row < directions.size(); ++row) {
    const double direction = directions[row];
    // Tested before the class and the missing codes, so a calm counts even where its class is
    // missing or invalid.
    if (direction == calmCode) {
      ++rose.calms;
      continue;
    }
    // A class outside 1 to the number of classes, or a row beyond a shorter class column, is missing.
    std::optional<std::int32_t> c = 1;
    if (classes > 1) {
      c = row < classValues.size() && !data.IsMissing(classValues[row]) ? Rounded(classValues[row]) : std::nullopt;
      if (c && (*c < 1 || *c > classes)) c.reset();
    }
    const auto sector = data.IsMissing(direction) ? std::nullopt : SectorOf(direction, factor, sectors);
    if (!c || !sector) {
      ++rose.missing;
      continue;
    }
    ++rose.At(*c, *sector);
    ++rose.total;
  }
  // The calms join the total only here, as the loop leaves a calm row before it reaches the count.
  rose.total += rose.calms;
  // Must follow the counting, since it overwrites the counts with running sums. With 1 calm and
  // class counts 1, 1, 0 in a sector, the column becomes 1, 2, 3, 3.
  for (std::int32_t sector = 0; sector < sectors; ++sector) {
    rose.At(0, sector) = rose.calms;
    for (std::int32_t c = 1; c <= classes; ++c) rose.At(c, sector) += rose.At(c - 1, sector);
  }
  return rose;
}

std::string Plural(std::int32_t n, const std::string& noun) { return std::to_string(n) + " " + noun + (n > 1 ? "s" : ""); }

std::string ObservationSummary(const RoseCounts& rose) {
  std::string text = std::to_string(rose.total) + " observations";
  if (rose.calms > 0) text += " including " + Plural(rose.calms, "calm period");
  if (rose.missing > 0) text += ", " + Plural(rose.missing, "missing value");
  return text;
}

// One series: per sector a wedge from the centre (class series) or the arc alone (the calms),
// at the cumulative percentage.
void AddRoseSeries(ChartBuilder& builder, const std::string& name, Rgb colour, RoseCounts& rose, std::int32_t c,
                   bool wedges) {
  Series& s = builder.SeriesAt(builder.AddSeries(static_cast<std::int32_t>(SeriesKind::WindRose), name));
  s.colour = s.fillColour = colour;
  s.outlineColour = kOutlineColour;
  s.pointer.visible = false;
  const double width = 360.0 / rose.sectors;
  for (std::int32_t sector = 0; sector < rose.sectors; ++sector) {
    // The multiplication is done in double to keep large counts from overflowing. The total must
    // not be 0, which DrawWindrose checks before it adds a series.
    const double p = static_cast<double>(rose.At(c, sector)) * 100 / rose.total;
    // Sector 0 straddles north; its first edge is written as 337.5 rather than -22.5 for 8
    // sectors, so that 360 minus the edge stays within the circle.
    const double e1 = sector == 0 ? 360 - width / 2 : (sector - 0.5) * width;
    const double e2 = (sector + 0.5) * width;
    if (wedges) s.points.push_back(ChartPoint{0, 0, {}, colour, false});
    s.points.push_back(ChartPoint{360 - e1, p, {}, colour, false});
    s.points.push_back(ChartPoint{360 - e2, p, {}, colour, false});
  }
}

std::string DrawWindrose(const RoseRequest& request, const ChartSources& sources, const std::string& baseCaption,
                         Chart& chart) {
  const worksheet::WorksheetView& view = sources.view;
  const tables::DataView data(sources.columns);
  const std::int32_t directionColumn = worksheet::ElementNumberFromReference(view, request.direction);
  const auto directions = data.Column(directionColumn);
  if (request.direction.empty()) throw ChartError("no direction column");
  if (directionColumn < 1 || directions.empty())
    throw ChartError("no direction column with values (" + request.direction + ")");
  const bool factorDirection = sources.columns.ColumnType(directionColumn) == "F";

  // Column 0 stands for no class column; the class values are then not looked at, because with one
  // class every row belongs to class 1.
  std::int32_t classColumn = 0;
  std::vector<std::string> classLabels;
  if (!request.classes.empty()) {
    classColumn = worksheet::ElementNumberFromReference(view, request.classes);
    if (classColumn < 1 || view.GetElementLength(3, classColumn) < 1)
      throw ChartError("a reference to no column in use (" + request.classes + ")");
    classLabels = FactorLabels(view, classColumn);
  }
  // At least one class, also when the class column yields no labels.
  const auto classes = static_cast<std::int32_t>(std::max<std::size_t>(classLabels.size(), 1));
  RoseCounts rose = CountObservations(data, directions, factorDirection, data.Column(classColumn), classes,
                                      request.sectors);
  // Calms alone are enough for a rose. The check also protects the percentages from a division by
  // zero.
  if (rose.total == 0) throw ChartError("no observation to count (every direction is missing)");

  Chart draft = chart;
  SetDefaults(draft, false, sources.presentationMode);
  ChartBuilder builder(draft);
  // The sums never fall from one class to the next, so the highest class has the longest wedges
  // and goes first. In ascending order, series painted in turn would hide the shorter ones.
  for (std::int32_t c = classes; c >= 1; --c)
    AddRoseSeries(builder, classes == 1 ? "Windrose" : classLabels[static_cast<std::size_t>(c) - 1],
                  PaletteColour(c + 8), rose, c, true);
  if (rose.calms > 0) AddRoseSeries(builder, "Calm", kCalmColour, rose, 0, false);
  draft.angleIncrement = 45;
  if (classes >= 2) SetLegend(draft, 1);
  draft.foot.text = ObservationSummary(rose);
  for (Axis* axis : {&draft.left, &draft.right, &draft.bottom}) axis->labelStyle = AxisLabelStyle::None;
  draft.top.axisLineVisible = false;
  draft.top.valueFormat = "0%";
  draft.left.gridVisible = draft.bottom.gridVisible = true;

  // This title goes only into the returned caption; the title on the chart itself comes from the
  // TIT item.
  std::string graphTitle = "Windrose of " + ColumnNameEx(view, directionColumn);
  if (classColumn > 0) graphTitle += " by " + ColumnNameEx(view, classColumn);
  builder.SetCaptionAndTitle(request.title, "", "", false);
  // The last step that touches the caller's chart, after everything that can refuse the message.
  chart = std::move(draft);
  return baseCaption + ": " + graphTitle;
}

}  // namespace

ChartOutcome CreateWindrose(std::string_view line, const ChartSources& sources, const std::string& baseCaption,
                            Chart& chart) {
  ChartOutcome outcome;
  try {
    outcome.caption = DrawWindrose(ParseRoseMessage(line), sources, baseCaption, chart);
  } catch (const std::exception& e) {  // ChartError, and failures reading the worksheet
    outcome.error = CommandErrorMessage(e.what());
  }
  return outcome;
}

}  // namespace tolvar::graphs::charts
