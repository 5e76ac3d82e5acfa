/*
 * Turns the dialogue's entries into scale and origin settings for the engine, and the engine's
 * settings into opening values and grid rows. ScaleCommand reads the grid through ScaleGridRows,
 * has ScalingChange check every entry, and returns either a refusal or a deferred change that runs
 * ApplyScaling and rebuilds the table. Checking is finished before anything is stored, so a
 * refused entry leaves the engine untouched. Each function that takes CommandInputs does nothing
 * without an engine.
 */
#include "frontend/dialogues/tables/scale/scale_command.h"

#include "frontend/dialogues/tables/common/table_window_change.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::tables {

std::vector<ScaleRow> ScaleRows(const TablesBackend& engine) {
  std::vector<ScaleRow> rows;
  for (const StatisticLevel& level : StatisticLevels(engine)) {
    rows.push_back({level.name, conv::CStr(engine.GetOriginValue(level.statistic)),
                    conv::CStr(engine.GetScalingValue(level.statistic)), level.statistic});
  }
  return rows;
}

ControlValues ScaleOpeningValues(const TablesBackend& engine) {
  const std::vector<StatisticLevel> levels = StatisticLevels(engine);
  // With several statistics these defaults stand and their own values appear only in the grid; a
  // single statistic puts its scale and origin in the boxes.
  ControlValues v{{"OptNumStats0", "1"}, {"OptNumStats1", "0"}, {"TxtScale", "1"}, {"ChkOrigin", "0"}, {"TxtOrigin", "0"}};
  if (levels.size() == 1) {
    v.Set("TxtScale", conv::CStr(engine.GetScalingValue(levels[0].statistic)));
    v.Set("TxtOrigin", conv::CStr(engine.GetOriginValue(levels[0].statistic)));
  }
  return v;
}

ScaleChange ScalingChange(const ControlValues& v, const std::vector<ScaleRow>& rows, std::int32_t statistics) {
  ScaleChange change;
  if (!v.Ticked("OptNumStats", 1)) {
    const std::optional<double> scale = TypedNumber(v.Text("TxtScale"), 1);
    if (!scale) {
      change.refusal = kScaleNotNumeric;
      change.refusedScale = true;
      return change;
    }
    std::optional<double> origin;
    // While ChkOrigin is unticked TxtOrigin is not read, so text left in it cannot refuse the
    // change.
    if (v.Ticked("ChkOrigin")) {
      origin = TypedNumber(v.Text("TxtOrigin"), 0);
      if (!origin) {
        change.refusal = kOriginNotNumeric;
        return change;
      }
    }
    // With two statistics, scale 2 and origin 10, this gives {0, 2, 10} and {1, 2, 10}, so a value
    // of 1.5 shows as 13. An empty origin makes ApplyScaling keep the stored ones.
    for (std::int32_t i = 0; i < statistics; ++i) change.settings.push_back({i, *scale, origin});
    return change;
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const ScaleRow& row = rows[r];
    const std::optional<double> scale = TypedNumber(row.scale, 1);
    const std::optional<double> origin = TypedNumber(row.origin, 0);
    if (!scale || !origin) {
      // Earlier rows may already have been added; clearing them keeps a bad second row from
      // leaving the first row's setting behind. If both cells are bad, the scale is the one
      // reported.
      change.settings.clear();
      change.refusal = !scale ? kScaleNotNumeric : kOriginNotNumeric;
      change.refusedRow = static_cast<std::int32_t>(r);
      change.refusedScale = !scale;
      return change;
    }
    change.settings.push_back({row.statistic, *scale, *origin});
  }
  return change;
}

void ApplyScaling(TablesBackend& engine, const ScaleChange& change) {
  for (const ScaleSetting& s : change.settings) {
    // The change is applied later than it was built, so each index is checked against the engine's
    // count at that moment.
    if (s.statistic < 0 || s.statistic >= engine.NumStatistics) continue;
    if (s.origin) engine.SetOriginValue(s.statistic, *s.origin);
    engine.SetScalingValue(s.statistic, s.scale);
  }
}

std::vector<ScaleRow> ScaleGridRows(const ControlValues& v, const TablesBackend& engine) {
  const std::vector<ScaleRow> opening = ScaleRows(engine);
  std::vector<ScaleRow> rows;
  // Row 0 is the headings. The second bound keeps opening[r - 1] in range: 3 grid rows and 2
  // statistics read rows 1 and 2 with opening[0] and opening[1].
  for (std::int32_t r = 1; r < v.Rows("fg") && static_cast<std::size_t>(r) <= opening.size(); ++r) {
    rows.push_back({v.Cell("fg", r, 0), v.Cell("fg", r, kOriginCol), v.Cell("fg", r, kScaleCol),
                    opening[static_cast<std::size_t>(r - 1)].statistic});
  }
  return rows;
}

CommandOutcome ScaleCommand(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  if (!window) return {};
  const TablesBackend& engine = window->Engine();
  ScaleChange change = ScalingChange(in.values, ScaleGridRows(in.values, engine), engine.NumStatistics);
  if (change.Refused()) {
    CommandOutcome refused = CommandOutcome::Refuse(change.refusal, BoxStyle::kInformation);
    // refusedRow counts statistics from 0, so 1 focuses grid row 2. A refused text box leaves it
    // at -1 and no cell is focused.
    if (change.refusedRow >= 0)
      refused.FocusOn(ui::CellKey("fg", change.refusedRow + 1, change.refusedScale ? kScaleCol : kOriginCol));
    return refused;
  }
  // The lambda owns the checked settings but holds only a pointer to the window, which must still
  // exist when it runs. It returns nullopt when the rebuild succeeds and an empty text when it
  // fails.
  return CommandOutcome::ChangeWindow([window, change = std::move(change)] {
    ApplyScaling(window->Engine(), change);
    return RebuildTable(*window) ? std::nullopt : std::optional<std::string>("");  // the engine said why
  });
}


WindowOpening ScaleOpening(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  if (!window) return {};
  WindowOpening opening{.values = ScaleOpeningValues(window->Engine())};
  if (StatisticLevels(window->Engine()).size() == 1) opening.enabled.emplace_back("OptNumStats1", false);
  return opening;
}

std::optional<GridFill> ScaleGrid(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  if (!window) return std::nullopt;
  GridFill fill;
  for (const ScaleRow& row : ScaleRows(window->Engine())) fill.rows.push_back({row.name, row.origin, row.scale});
  if (!fill.rows.empty()) fill.select = {1, kOriginCol};
  return fill;
}

WindowOffer ScaleOffer(const CommandInputs& in) { return ChangesOfferedFor(in, FailedTable::kCancelOnly); }

void ReportScaling(const CommandInputs& in) {
  if (TableHost* window = WindowWithEngine(in)) window->Engine().ReportToOutputWindow(3, "");
}

}  // namespace tolvar::dialogues::tables
