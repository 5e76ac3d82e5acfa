#pragma once
// The Factor level sorting dialogue ("Sort Table by Factor") without its form: the factors it
// offers, the levels at which the other factors are read, and the arguments of the window's
// level sort. Each factor is read at the level its grid row shows, found by the factor's name.

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "frontend/dialogues/support/model/window_rules.h"
#include "frontend/dialogues/tables/common/table_request.h"

namespace tolvar::dialogues::tables {

// A level picked for each factor, by the factor's name ("" or none: no pick).
using LevelPicks = std::map<std::string, std::string, std::less<>>;

// The factors that are not hidden, in the engine's order.
std::vector<std::string> SortableFactors(const TablesBackend& engine);

// The grid: every factor that is not hidden and not the one sorted (compared without regard to
// case, blanks around it ignored), with the level picked for it, else its default level: its
// margin, else its first level.
std::vector<std::pair<std::string, std::string>> OtherFactorLevels(const TablesBackend& engine, std::string_view sorted,
                                                                   const LevelPicks& picks = {});

// The level list a grid cell of `factor` offers ("A|B|C"); "" for no factor of the table.
std::string LevelPickList(const TablesBackend& engine, std::string_view factor);

// The grid at opening and after each change of cboFactor: the other factors with the levels
// picked for them while the dialogue is open (KeepsGridPicks), else their default levels
// (OtherFactorLevels); no rows without a window.
std::optional<GridFill> SortOtherFactorsGrid(const CommandInputs& in);
// What a Level cell of grid row `row` offers: the levels of the row's factor (LevelPickList).
std::string SortLevelPicks(const CommandInputs& in, std::int32_t row);

// OK's table: every factor (hidden and sorted ones too) with the level chosen for it, else its
// margin, else its first level.
std::vector<std::pair<std::string, std::string>> SortLevelTable(const TablesBackend& engine, const LevelPicks& choices);

// 0 for optAscending, 1 otherwise.
int SortType(const ControlValues& values);

// The levels picked in the grid "fg" while the dialogue is open (PickedInGrid), with the level
// each of its rows shows (factor in column 0, level in column 1) over them, by factor name.
LevelPicks GridLevelChoices(const ControlValues& values);

// OK's change: the window no longer counts as cancelled, and sorts the levels of cboFactor when
// it names a factor of the table (a name it does not know sorts nothing).
CommandOutcome SortFactorCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::tables
