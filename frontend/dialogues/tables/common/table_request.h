#pragma once
// What a table dialogue asks of a table engine, as plain data: the factors, the statistics
// (one AddStatistics call each), the filter, decimals, column factors and margins. The
// dialogues' pure parts turn control values into a TableRequest; BuildTable and LayOutTable
// carry one out on an engine, so that the choices are tested without a window and the engine
// changes only when a dialogue's OK or Apply runs them. No Qt.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::tables {
class TablesBackend;
}
namespace tolvar::grid {
class GridModel;
}

namespace tolvar::dialogues::tables {

using tolvar::tables::TablesBackend;

inline constexpr std::string_view kFilterNotRecognised = "Filter column name not recognised";

// One AddStatistics call.
struct StatisticRequest {
  std::string columns;   // element list of the summary columns; "" for counts of rows
  std::int32_t code = 0;
  std::string weight;    // "" for none
  std::int32_t factorIndex = -1;
  double requiredValue = 0;
  bool dataColumnFactor = false;
  friend bool operator==(const StatisticRequest&, const StatisticRequest&) = default;
};

struct TableRequest {
  std::vector<std::string> factors;  // element names, in order
  std::vector<StatisticRequest> statistics;
  std::int32_t filterColumn = 0;
  std::string decimals;              // the engine's DecPlace ("###.#")
  std::int32_t columnFactors = 1;
  bool margins = true;
  bool dataColumnMargin = false;
  std::vector<bool> omitMissing{};          // the action of missing kinds 0, 1 ...; empty: the engine's
  std::optional<bool> tableNumberIncluded{};  // nothing: the engine's
  bool resetTableNumbers = false;           // the program's table counter restarts (the window's part)
  friend bool operator==(const TableRequest&, const TableRequest&) = default;
};

// A dialogue's answer to OK: the request, or the message that keeps the dialogue open.
struct TableOutcome {
  TableRequest request;
  std::string refusal;
  std::string focus;  // with a refusal: the box it is about ("" for none)
  bool Refused() const { return !refusal.empty(); }
  // Refuses with the message, about the box.
  TableOutcome& Refuse(std::string message, std::string box) {
    refusal = std::move(message);
    focus = std::move(box);
    return *this;
  }
};

// What a table-making form's builder answers: the refusal, or no command at all (OK makes the
// table in a new window; nothing goes to the server).
CommandOutcome TableCommandOutcome(const TableOutcome& ok);

// The filter column of a ticked filter box: ElementNumber of its trimmed text; 0 when the box
// is unticked or empty. Nothing when the text names no column ("Filter column name not
// recognised").
std::optional<std::int32_t> FilterColumnOf(const ControlValues& values, std::string_view box, std::string_view combo);

// The specification part: factors, statistics, filter and decimals replace the engine's.
void BuildTable(TablesBackend& engine, const TableRequest& request);

// OK's part after BuildTable: validates (the engine's message when it fails, nothing changed
// further), then the data-column margin, column factors and margins, the two-way layout in
// `grid`, the hidden levels, and the report to the output window. "" when the table is laid
// out.
std::string LayOutTable(TablesBackend& engine, const TableRequest& request, grid::GridModel& grid);

// The levels of the table's statistics factor (the last factor whose IsData is set) in their
// display order: each level's name and the index of its statistic (0 to NumStatistics - 1).
struct StatisticLevel {
  std::string name;
  std::int32_t statistic = 0;
  friend bool operator==(const StatisticLevel&, const StatisticLevel&) = default;
};
std::vector<StatisticLevel> StatisticLevels(const TablesBackend& engine);

// A number typed into a box or a grid cell: blank gives `blank`; a text the runtime's numeric
// test refuses (or a magnitude beyond the double range) gives nothing. "." or "," is the
// decimal point whatever the locale.
std::optional<double> TypedNumber(std::string_view text, double blank);

// The index of the first chosen member of an option array of `count` members; `fallback` when
// none is chosen.
int ChosenOption(const ControlValues& values, std::string_view name, int count, int fallback = 0);

// The text with blanks around it removed.
std::string Trimmed(std::string_view text);

}  // namespace tolvar::dialogues::tables
