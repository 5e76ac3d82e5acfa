/*
 * Lists a factor's levels and carries out merges and deletions on the engine. Names coming from
 * the controls are resolved by FactorNamed and MergedLevel, which give null for an unknown name,
 * so callers test for null instead of looking up blindly. The two commands capture the control
 * values by value and return a change that runs ApplyMerge or DeleteMerge, laying the table out
 * afterwards.
 */
#include "frontend/dialogues/tables/merge/merge_levels_command.h"

#include <algorithm>

#include "frontend/dialogues/tables/common/table_window_change.h"
#include "frontend/tables/engine/lists.h"
#include "frontend/tables/engine/tables_backend.h"

namespace tolvar::dialogues::tables {
namespace {

std::shared_ptr<tolvar::tables::FrontFactor> FactorNamed(const TablesBackend& engine, std::string_view factor) {
  // IsIndex is asked before Item, so typed text that names no factor ends as null.
  if (factor.empty() || !engine.Factor->IsIndex(factor)) return nullptr;
  return engine.Factor->Item(factor);
}

// Also gives null for a level that exists but is not merged, which keeps DeleteMerge from removing
// an original level.
std::shared_ptr<tolvar::tables::FrontLevel> MergedLevel(const tolvar::tables::FrontFactor& f, std::string_view merged) {
  if (merged.empty() || !f.Level->IsIndex(merged)) return nullptr;
  const auto& level = f.Level->Item(merged);
  return level->IsMerged() ? level : nullptr;
}

}  // namespace

std::vector<std::string> MergeableFactors(const TablesBackend& engine) {
  std::vector<std::string> names;
  for (const auto& factor : *engine.Factor) {
    if (!factor->IsStat) names.push_back(factor->Name);
  }
  return names;
}

FactorLevelLists LevelLists(const TablesBackend& engine, std::string_view factor) {
  FactorLevelLists lists;
  const auto f = FactorNamed(engine, factor);
  if (!f) return lists;
  for (const auto& level : *f->Level) {
    // A level that is neither original nor merged, such as a margin level, goes in neither list.
    if (level->IsOriginal) lists.original.push_back(level->Name);
    else if (level->IsMerged()) lists.merged.push_back(level->Name);
  }
  return lists;
}

std::vector<std::string> MergedComponents(const TablesBackend& engine, std::string_view factor, std::string_view merged) {
  std::vector<std::string> names;
  const auto f = FactorNamed(engine, factor);
  const auto level = f ? MergedLevel(*f, merged) : nullptr;
  if (!level) return names;
  // A merged level refers to its components by index; the engine turns each index into a name.
  for (std::int32_t i = 0; i < level->NumRef(); ++i) names.push_back(engine.GetBasicFactorLevelName(f->FactorIndex, level->LevelIndex(i)));
  return names;
}

void AddToMergeList(std::vector<std::string>& terms, const std::vector<std::string>& selected) {
  for (const std::string& level : selected) {
    // The search covers names added earlier in this loop too, so a duplicate within the selection
    // is also dropped.
    if (std::find(terms.begin(), terms.end(), level) == terms.end()) terms.push_back(level);
  }
}

// Every check comes before the engine call, so a refusal leaves the engine untouched. Levels "a"
// and "b" are handed over as the single list "a,b".
MergeResult ApplyMerge(TablesBackend& engine, std::string_view factor, const std::vector<std::string>& terms,
                       const ControlValues& v) {
  std::vector<std::string> levels;
  for (const std::string& term : terms) {
    if (!term.empty()) levels.push_back(term);
  }
  // Tested before the name, so an empty merge list succeeds even when no name was given.
  if (terms.empty()) return {true, {}};
  // Trimming serves only this test; the name is passed on as typed.
  if (Trimmed(v.Text("TxtNewName")).empty()) return {false, std::string(kMergeNeedsAName)};
  const auto f = FactorNamed(engine, factor);
  if (!f) return {true, {}};
  // One unknown level refuses the whole merge instead of merging the rest.
  for (const std::string& level : levels) {
    if (!f->Level->IsIndex(level)) return {false, "The factor " + std::string(factor) + " has no level " + level};
  }
  // A name the factor has already: the engine refuses it with its own message.
  if (!engine.MergeFactorLevel(factor, tolvar::tables::JoinList(levels, ","), v.Text("TxtNewName"), v.Ticked("chkHide"))) {
    return {false, {}};
  }
  return {true, {}};
}

CommandOutcome MergeLevelsCommand(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  std::vector<std::string> terms;
  for (const ListItem& item : in.values.Items("lstTerms")) terms.push_back(item.text);
  if (!window || terms.empty()) return {};
  // ApplyMerge makes the same test, but refusing here comes before any change starts and can put
  // the focus on the name box.
  if (Trimmed(in.values.Text("TxtNewName")).empty()) {
    return CommandOutcome::Refuse(std::string(kMergeNeedsAName), BoxStyle::kInformation).FocusOn("TxtNewName");
  }
  return CommandOutcome::ChangeWindow(
      [window, factor = in.values.Text("CboFactor"), terms = std::move(terms), values = in.values]() -> std::optional<std::string> {
        const MergeResult merged = ApplyMerge(window->Engine(), factor, terms, values);
        if (!merged.ok) return merged.message;
        // Without a factor name ApplyMerge succeeds with nothing merged, so there is nothing to
        // lay out.
        if (!factor.empty()) LayOutTable(*window);
        return std::nullopt;
      });
}

bool DeleteMerge(TablesBackend& engine, std::string_view factor, std::string_view merged, const ControlValues& v) {
  const auto f = FactorNamed(engine, factor);
  const auto level = f ? MergedLevel(*f, merged) : nullptr;
  if (!level) return false;
  // The components are shown before the removal because their indexes are read from the merged
  // level itself.
  if (v.Ticked("chkVisible")) {
    for (std::int32_t i = 0; i < level->NumRef(); ++i) {
      // The stored index counts original levels, so it is first translated to a key of the
      // factor's present levels. A component without such a key is passed over and the deletion
      // goes on.
      const std::string key = f->GetIndexRefFromOriganalIndex(std::to_string(level->LevelIndex(i)));
      if (!key.empty() && f->Level->IsIndex(key)) f->Level->Item(key)->Hidden = false;
    }
  }
  f->Level->Remove(merged);
  return true;
}

CommandOutcome DeleteMergedLevel(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  if (!window) return {};
  return CommandOutcome::ChangeWindow([window, values = in.values]() -> std::optional<std::string> {
    // A name that is no merged level is not reported as an error: the layout is skipped and no
    // message is returned.
    if (DeleteMerge(window->Engine(), values.Text("CboFactor"), values.Text("cboMerged"), values)) LayOutTable(*window);
    return std::nullopt;
  });
}

}  // namespace tolvar::dialogues::tables
