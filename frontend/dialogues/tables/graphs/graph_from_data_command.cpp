/*
 * Turns the dialogue's control values into a chart of box plots. The command checks the window,
 * the factor names and the width, then collects a request for BuildDataChart. That function walks
 * the shown levels, writes the current ones into the request's one level list and has a series
 * filled from it, so the list must be set before each fill. A finished chart goes on to
 * ShowTableChart; an empty result becomes a refusal.
 */
#include "frontend/dialogues/tables/graphs/graph_from_data_command.h"

#include <stdexcept>

#include "frontend/dialogues/tables/common/table_request.h"
#include "frontend/dialogues/tables/common/table_window_change.h"
#include "frontend/graphs/charts/chart_builder.h"
#include "frontend/graphs/charts/graph_window_maker.h"
#include "frontend/graphs/model/house_style.h"
#include "frontend/tables/engine/tables_backend.h"
#include "frontend/tables/window/model/table_data.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::tables {
namespace {

using tolvar::tables::FrontFactor;
using tolvar::tables::FrontLevel;

constexpr std::int32_t kDefaultBoxWidth = 15;
// The boxes of a chart without a By factor: light cyan.
constexpr graphs::Rgb kUngroupedBoxColour{0, 255, 255};

// Each shown level of the factor in its display order, with its place in that order (hidden
// levels counted).
template <class Visit>
void ForEachShownLevel(const FrontFactor& factor, Visit visit) {
  // The place c runs from 0 and moves on past skipped levels: with the second of three levels
  // hidden, the visits get 0 and 2. An empty or unknown key is passed over before Item is asked
  // for it.
  const tolvar::tables::FrontLevels& levels = *factor.Level;
  for (std::int32_t c = 0; c < levels.Count(); ++c) {
    const std::string key = levels.GetLevelIndex(c, 1);
    if (key.empty() || !levels.IsIndex(key)) continue;
    const FrontLevel& level = *levels.Item(key);
    if (!level.Hidden) visit(c, level);
  }
}

void PaintBox(graphs::Series& box, graphs::Rgb colour) {
  box.fillColour = colour;
  for (graphs::ChartPoint& point : box.points) point.colour = colour;
}

}  // namespace

// A width of "2.5" gives 2 and "3.5" gives 4, while "40000" overflows and gives no value, which
// the caller must tell apart from a valid 0.
std::optional<std::int32_t> MaxBoxWidth(std::string_view text) {
  if (Trimmed(text).empty()) return kDefaultBoxWidth;
  const std::optional<double> number = conv::TypedValue(text);
  if (!number) return std::nullopt;
  try {
    return conv::CInt(*number);
  } catch (const std::overflow_error&) {
    return std::nullopt;
  }
}

std::optional<TableChart> BuildDataChart(tolvar::tables::TablesBackend& engine, const grid::GridModel& fg,
                                         DataChartRequest request, int presentationMode) {
  TableChart made;
  graphs::Chart& chart = made.chart;
  graphs::SetDefaults(chart, false, presentationMode);
  graphs::charts::ChartBuilder builder(chart);
  // A reference into the request, which is this function's own copy. The loops overwrite the
  // category and By entries; the other factors stay at the levels chosen in the grid.
  tolvar::tables::KeyValueList& indecies = request.indecies;
  const FrontFactor* category = NamedFactor(engine, request.category);
  const FrontFactor* cluster = NamedFactor(engine, request.cluster);
  bool anyBox = false;

  if (cluster) {
    ForEachShownLevel(*cluster, [&](std::int32_t c, const FrontLevel& group) {
      tolvar::tables::SetListValue(indecies, cluster->Name, group.Name);
      if (!category) return;
      ForEachShownLevel(*category, [&](std::int32_t, const FrontLevel& level) {
        tolvar::tables::SetListValue(indecies, category->Name, level.Name);
        std::int32_t series = 0;
        // False means that this combination gave no box, so there is no series to label or paint
        // and the walk goes on with the next level.
        if (!tolvar::tables::window::FillSeriesWithData(engine, fg, builder, series, indecies,
                                                        group.Name + " - " + level.Name))
          return;
        anyBox = true;
        graphs::charts::AddCustomAxisLabel(chart, series, group.Name + "\r" + level.Name, false);
        // c is the By level's place, so the boxes of one group share a colour: the group at place
        // 2 takes palette colour 10.
        PaintBox(builder.SeriesAt(series), graphs::PaletteColour(c + 8));
      });
    });
  } else if (category) {
    ForEachShownLevel(*category, [&](std::int32_t, const FrontLevel& level) {
      tolvar::tables::SetListValue(indecies, category->Name, level.Name);
      std::int32_t series = 0;
      if (!tolvar::tables::window::FillSeriesWithData(engine, fg, builder, series, indecies, level.Name)) return;
      anyBox = true;
      graphs::charts::AddCustomAxisLabel(chart, series, level.Name, false);
      graphs::charts::MakeAllBoxPlotsSameColor(chart, kUngroupedBoxColour);
    });
  }
  if (!anyBox) return std::nullopt;

  graphs::charts::PositionBoxes(chart);
  graphs::charts::BoxPlotState state;
  graphs::charts::ProcessBoxplotOptions(chart, state, request.options, presentationMode);

  std::string xTitle = category ? category->Name : Trimmed(request.category);
  // The legend hangs on the By text rather than on the factor found. Through the command the two
  // agree, as FactorNamesProblem refuses a By text that names no factor. Region by Sex gives the
  // title "Region and Sex".
  if (!Trimmed(request.cluster).empty()) {
    xTitle += " and " + (cluster ? cluster->Name : Trimmed(request.cluster));
    made.legendFlag = 1;
  }
  // Horizontal boxes have their categories up the left axis, and its title with them.
  builder.SetCaptionAndTitle(request.title, xTitle, "", request.options.horizontal);
  graphs::SetLegend(chart, made.legendFlag);
  made.title = std::move(request.title);
  return made;
}

CommandOutcome GraphFromTableDataCommand(const CommandInputs& in) {
  // Must stay first: the table and graph window pointers are dereferenced below without a test of
  // their own.
  if (auto problem = TableChartServicesProblem(in)) return *std::move(problem);
  const ControlValues& v = in.values;
  TableHost& window = *in.program.table;
  tolvar::tables::TablesBackend& engine = window.Engine();
  if (auto problem = FactorNamesProblem(engine, v)) return *std::move(problem);
  const std::optional<std::int32_t> width = MaxBoxWidth(v.Text("txtWidth"));
  if (!width)
    return CommandOutcome::Refuse("The maximum box width must be a whole number from -32768 to 32767")
        .FocusOn("txtWidth");

  DataChartRequest request;
  request.category = v.Text("cboCategory");
  request.cluster = v.Text("cboCluster");
  request.title = v.Text("txtTitle");
  request.indecies = ReadLevelChoices(engine, v, TableChartKind::kData);
  graphs::charts::BoxPlotOptions& o = request.options;
  o.showConfidenceLimits = v.Ticked("chkNotches");
  o.horizontal = v.Ticked("chkHoriz");
  o.oneLine = v.Ticked("chkLine");
  o.showMeans = v.Ticked("chkMeans");
  // The connect box is hidden while means are off but may still hold a tick, so it counts only
  // together with chkMeans.
  o.connectMeans = o.showMeans && v.Ticked("chkConnectMeans");
  o.connectMedians = v.Ticked("chkConnect");
  o.proportional = v.Ticked("chkProportion");
  o.showOutliers = v.Ticked("chkOutliers");
  o.maxBoxWidth = *width;

  std::optional<TableChart> chart =
      BuildDataChart(engine, window.Grid(), std::move(request), in.program.graphWindows->PresentationMode());
  if (!chart)
    return CommandOutcome::Refuse(
        "No box can be drawn: no cell of the levels chosen holds two or more values of a data column");
  return ShowTableChart(in, *std::move(chart));
}

}  // namespace tolvar::dialogues::tables
