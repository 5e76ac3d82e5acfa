/*
 * Translates margin settings between the engine, the controls and a MarginChange. Opening reads
 * the engine through MarginRows and MarginsOpeningValues; the command goes the other way, from
 * grid cells and options to a MarginChange that ApplyMargins writes. The engine stores what is
 * hidden while rows and checks hold what is shown, so the sense is inverted on each crossing.
 */
#include "frontend/dialogues/tables/margins/margins_command.h"

#include "frontend/dialogues/tables/common/table_window_change.h"
#include "frontend/tables/engine/lists.h"
#include "frontend/tables/engine/tables_backend.h"

namespace tolvar::dialogues::tables {

std::vector<MarginRow> MarginRows(const TablesBackend& engine) {
  std::vector<MarginRow> rows;
  for (const auto& factor : *engine.Factor) {
    if (factor->HasMargin()) rows.push_back({factor->Name, !factor->IsMarginHidden()});
  }
  return rows;
}

ControlValues MarginsOpeningValues(const TablesBackend& engine) {
  // The view and the inner-margin option are fixed starting values; only the two checks depend on
  // the engine.
  return {{"OptDisplay0", "1"}, {"OptDisplay1", "0"}, {"optMargin0", "0"}, {"optMargin1", "1"}, {"optMargin2", "0"},
          {"chkRowMargins", engine.HideRowOuterMargins ? "0" : "1"},
          {"chkColMargins", engine.HideColumnOuterMargins ? "0" : "1"}};
}

// In the simple view, option 0 gives hideAllInner false with both outer margins shown, option 1
// gives true with both shown, and option 2 gives true with both hidden. The grid rows are ignored
// there.
MarginChange MarginsChange(const ControlValues& v, const std::vector<MarginRow>& rows) {
  MarginChange change;
  if (!v.Ticked("OptDisplay", 1)) {
    const int k = ChosenOption(v, "optMargin", 3);
    change.hideAllInner = k != 0;
    change.hideRowOuter = change.hideColumnOuter = k == 2;
    return change;
  }
  // hideAllInner stays unset in the detailed view, so ApplyMargins skips HideAllMargins and the
  // rows decide factor by factor.
  change.hideRowOuter = !v.Ticked("chkRowMargins");
  change.hideColumnOuter = !v.Ticked("chkColMargins");
  change.rows = rows;
  return change;
}

void ApplyMargins(TablesBackend& engine, const MarginChange& change) {
  // Tests whether a value is present, not whether it is true: a held false still reaches the
  // engine and shows the inner margins again.
  if (change.hideAllInner) engine.HideAllMargins(*change.hideAllInner);
  engine.HideColumnOuterMargins = change.hideColumnOuter;
  engine.HideRowOuterMargins = change.hideRowOuter;
  for (const MarginRow& row : change.rows) {
    // A key such as "A,B" counts as two items and is skipped, as is a key the engine does not
    // know, so Item is asked only for existing factors.
    if (tolvar::tables::CountListItems(row.key, ',') != 1 || !engine.Factor->IsIndex(row.key)) continue;
    engine.Factor->Item(row.key)->HideMargin(!row.shown);
  }
}

std::vector<MarginRow> MarginGridRows(const ControlValues& v) {
  std::vector<MarginRow> rows;
  for (std::int32_t r = 1; r < v.Rows("fg"); ++r) rows.push_back({v.Cell("fg", r, 0), v.Cell("fg", r, 1) == kMarginShown});
  return rows;
}

CommandOutcome MarginsCommand(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  if (!window) return {};
  // The change is worked out now and held by value, so carrying it out reads no controls.
  return CommandOutcome::ChangeWindow([window, change = MarginsChange(in.values, MarginGridRows(in.values))] {
    ApplyMargins(window->Engine(), change);
    // The engine's settings must be in place before they are applied to the grid, and the window
    // is sized last, to the resulting table.
    window->Engine().ApplyHide(window->Grid());
    window->AdjustWindowSizeToTable();
    return std::optional<std::string>();
  });
}

WindowOpening MarginsOpening(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  if (!window) return {};
  return {.values = MarginsOpeningValues(window->Engine())};
}

std::optional<GridFill> MarginsGrid(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  if (!window) return std::nullopt;
  GridFill fill;
  for (const MarginRow& row : MarginRows(window->Engine()))
    fill.rows.push_back({row.key, std::string(row.shown ? kMarginShown : kMarginHidden)});
  if (!fill.rows.empty()) fill.select = {1, 1};
  return fill;
}

WindowOffer MarginsOffer(const CommandInputs& in) { return ChangesOfferedFor(in, FailedTable::kNotChecked); }

}  // namespace tolvar::dialogues::tables
