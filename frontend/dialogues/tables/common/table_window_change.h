#pragma once
// What the builders of a table window's dialogues share: the window they work on (the one the
// services name, with an engine), the engine's length check, and laying the window's table out
// again once a change is made. The builders read the window; only the change they give back,
// carried out by OK and Apply, calls the parts that change it.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/dialogues/support/model/window_rules.h"
#include "frontend/tables/window/model/table_host.h"

namespace tolvar::tables {
class TablesBackend;
}

namespace tolvar::dialogues::tables {

// The window a table window's dialogue works on; null without one or when its table has no
// engine (a table read from a file).
TableHost* WindowWithEngine(const CommandInputs& in);

// The engine's length check: the table's length (below 1 when it cannot be computed, with the
// message in `problem`) and the second length of a table of responses.
std::int32_t TableLength(const tolvar::tables::TablesBackend& engine, std::string& problem,
                         std::int32_t* secondLength = nullptr);

// What a dialogue that changes the window's table offers at opening (OffersFromWindow): neither
// OK nor Apply without a window with an engine; for a table that fails the engine's check (when
// the dialogue checks it), the check's message, and no OK (Apply stays with kApplyAndCancel).
enum class FailedTable { kNotChecked, kApplyAndCancel, kCancelOnly };
WindowOffer ChangesOfferedFor(const CommandInputs& in, FailedTable failed);

// The rows of a grid as the user left them (its rows below the header): each found among the
// rows the grid was filled with by the text of its first cell (`text` of the row), in the grid's
// order, and handed to `update` with the grid's row number to read the cells the user switches;
// grid rows of no text the filling knows are left out.
template <class Row, class Update>
std::vector<Row> GridRowsByText(const ControlValues& values, std::string_view grid, const std::vector<Row>& filled,
                                std::string Row::*text, Update update) {
  std::vector<Row> rows;
  std::vector<bool> taken(filled.size(), false);
  for (std::int32_t r = 1; r < values.Rows(grid); ++r) {
    const std::string& shown = values.Cell(grid, r, 0);
    for (std::size_t i = 0; i < filled.size(); ++i) {
      if (taken[i] || filled[i].*text != shown) continue;
      taken[i] = true;
      rows.push_back(filled[i]);
      update(rows.back(), r);
      break;
    }
  }
  return rows;
}

// The engine's table laid out again in the window's grid, the window fitted to it.
void LayOutTable(TableHost& window);

// The table laid out again with its data, then the window's caption and size; false when the
// engine could not (it said why).
bool RebuildTable(TableHost& window);

// The grid of the other factors' levels (level sorting, the charts from a table): the headings
// "Factor" and "Level", and a row (factor, level) each, its columns fitted to their texts.
inline constexpr ui::GridColumn kFactorLevelColumns[] = {{.heading = "Factor"}, {.heading = "Level"}};
GridFill FactorLevelFill(const std::vector<std::pair<std::string, std::string>>& rows);

// `items` with the item at `from` moved to position `to` (the others close up behind it);
// unchanged when either is out of range.
template <class T>
void MoveItem(std::vector<T>& items, std::size_t from, std::size_t to) {
  if (from >= items.size() || to >= items.size() || from == to) return;
  T moved = std::move(items[from]);
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(from));
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
}

}  // namespace tolvar::dialogues::tables
