#pragma once
// The Merge levels dialogue ("Merging factor levels") without its form: the factors and levels
// it lists, the merge list, and the merge or deletion it hands to the engine. Listing changes
// nothing; a merge or deletion changes the engine (the window then lays the table out again).

#include <vector>

#include "frontend/dialogues/tables/common/table_request.h"

namespace tolvar::dialogues::tables {

inline constexpr std::string_view kMergeNeedsAName = "Please give a name to the set of merged levels";

// The factors that can be merged (every factor but the statistics factor), in the engine's order.
std::vector<std::string> MergeableFactors(const TablesBackend& engine);

struct FactorLevelLists {
  std::vector<std::string> original;  // lstData
  std::vector<std::string> merged;    // cboMerged
};
// Empty lists for a name that is no factor of the table.
FactorLevelLists LevelLists(const TablesBackend& engine, std::string_view factor);

// The plain names of a merged level's components, in the order of the merge; empty when the
// name is no merged level of the factor.
std::vector<std::string> MergedComponents(const TablesBackend& engine, std::string_view factor, std::string_view merged);

// " -->": the selected levels appended to the merge list, each once (letter case counts).
void AddToMergeList(std::vector<std::string>& terms, const std::vector<std::string>& selected);

// Apply: merges the terms under the name of TxtNewName (blanks kept), hiding the components
// when chkHide is ticked. `ok` when merged or when there is nothing to merge (OK closes);
// otherwise the engine is unchanged and `message` says why ("" when the engine has shown its
// own: a name the factor has already).
struct MergeResult {
  bool ok = true;
  std::string message;
};
MergeResult ApplyMerge(TablesBackend& engine, std::string_view factor, const std::vector<std::string>& terms,
                       const ControlValues& values);

// Apply and OK: the levels in the merge list lstTerms merged under TxtNewName in the factor
// CboFactor names, the table laid out again; nothing when the list is empty.
CommandOutcome MergeLevelsCommand(const CommandInputs& in);

// Delete: removes the merged level, showing its components again when chkVisible is ticked.
// False, with nothing changed, when the name is no merged level of the factor.
bool DeleteMerge(TablesBackend& engine, std::string_view factor, std::string_view merged, const ControlValues& values);

// Delete's change, carried out at its click: the merged level cboMerged names removed from the
// factor CboFactor names (DeleteMerge), and the table laid out again when one was; nothing
// without a window.
CommandOutcome DeleteMergedLevel(const CommandInputs& in);

}  // namespace tolvar::dialogues::tables
