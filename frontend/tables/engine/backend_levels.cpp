// Hiding, excluding and merging levels, margins and factors, and carrying those choices into
// the cell table and onto the grid.
#include <stdexcept>

#include "frontend/tables/engine/lists.h"
#include "frontend/tables/engine/tables_backend.h"

namespace tolvar::tables {

// Hidden belongs to the displayed level, but the exclusion is written to the basic levels its
// references name, so a merged level referring to 0 and 2 flags both. With excludeData false,
// exclusions already set stay as they are. The flags last until ExcludeData rebuilds them from the
// levels' own Excluded.
void TablesBackend::HideFactorLevel(std::string_view factorKey, std::string_view levelKey, bool hide, bool excludeData) {
  const auto& factor = Factor->Item(factorKey);
  const auto& level = factor->Level->Item(levelKey);
  level->Hidden = hide;
  if (!excludeData) return;
  FactorInfo& info = factorInfo_.at(static_cast<std::size_t>(factor->FactorIndex));
  for (std::int32_t ref : level->References()) {
    if (ref >= 0 && ref < static_cast<std::int32_t>(info.Levels.size())) info.Levels[static_cast<std::size_t>(ref)].Excluded = hide;
  }
}

void TablesBackend::IsFactorLevelHidden(std::string_view factorKey, std::string_view levelKey, bool& hide,
                                        bool& excludeData) const {
  const auto& factor = Factor->Item(factorKey);
  const auto& level = factor->Level->Item(levelKey);
  hide = level->Hidden;
  const FactorInfo& info = factorInfo_.at(static_cast<std::size_t>(factor->FactorIndex));
  // True only if the level has at least one reference and each one is in range and excluded. With
  // references 0 and 2 and only 0 excluded, the answer is false.
  excludeData = level->NumRef() > 0;
  for (std::int32_t ref : level->References()) {
    if (ref < 0 || ref >= static_cast<std::int32_t>(info.Levels.size()) || !info.Levels[static_cast<std::size_t>(ref)].Excluded) {
      excludeData = false;
    }
  }
}

void TablesBackend::HideAllMargins(bool hide) {
  for (const auto& factor : *Factor) factor->HideMargin(hide);
}

// Clears the cell flags but not the level flags, so Hidedata can work the cells out again.
void TablesBackend::UnhideAllData() { std::fill(cellExcluded_.begin(), cellExcluded_.end(), 0); }

// Turns excluded basic levels into flags on the cells. It only ever sets flags, so callers run
// UnhideAllData first; otherwise cells of a level that is no longer excluded would stay flagged.
void TablesBackend::Hidedata() {
  const auto n = static_cast<std::int64_t>(cellExcluded_.size());
  for (std::int32_t f = 0; f < numFactors && f < static_cast<std::int32_t>(factorInfo_.size()); ++f) {
    const FactorInfo& info = factorInfo_[static_cast<std::size_t>(f)];
    if (info.NumLevels <= 0) continue;
    bool any = false;
    for (const LevelInfo& l : info.Levels) any = any || l.Excluded;
    if (!any) continue;
    // A cell's level is (cell / Stride) % NumLevels, so cells share a level in runs of Stride,
    // which must be positive for the loop to advance. With Stride 2 and 3 levels, excluding level
    // 1 marks cells 2 and 3, then 8 and 9.
    for (std::int64_t block = 0; block < n; block += info.Stride) {
      const auto level = static_cast<std::size_t>((block / info.Stride) % info.NumLevels);
      if (level < info.Levels.size() && info.Levels[level].Excluded) {
        for (std::int64_t j = block; j < block + info.Stride && j < n; ++j) cellExcluded_[static_cast<std::size_t>(j)] = 1;
      }
    }
  }
}

// Rebuilds the basic flags from the levels' Excluded settings. Clearing comes first because the
// second pass only sets flags; a basic level ends up excluded if at least one excluded level
// refers to it.
void TablesBackend::ExcludeData() {
  for (FactorInfo& info : factorInfo_) {
    for (LevelInfo& l : info.Levels) l.Excluded = false;
  }
  for (const auto& factor : *Factor) {
    if (factor->FactorIndex < 0 || factor->FactorIndex >= static_cast<std::int32_t>(factorInfo_.size())) continue;
    FactorInfo& info = factorInfo_[static_cast<std::size_t>(factor->FactorIndex)];
    for (const auto& level : *factor->Level) {
      if (!level->Excluded) continue;
      for (std::int32_t ref : level->References()) {
        if (ref >= 0 && ref < static_cast<std::int32_t>(info.Levels.size())) info.Levels[static_cast<std::size_t>(ref)].Excluded = true;
      }
    }
  }
  UnhideAllData();
  Hidedata();
}

void TablesBackend::ApplyExclude(grid::GridModel& fg) {
  ExcludeData();
  FillTwoWayTotals(fg);
}

// Works from the basic flags as they stand, without calling ExcludeData, so exclusions made
// through HideFactorLevel take effect here.
void TablesBackend::ApplyHide(grid::GridModel& fg) {
  UnhideAllData();
  Hidedata();
  std::string factorKey, levelKey;
  // Whether a body row or column is hidden, from the levels in its headings.
  const auto decide = [&](std::string_view heading, bool& hide, bool& outer) {
    if (!SplitHeading(heading, factorKey, levelKey) || !Factor->IsIndex(factorKey)) return;
    const auto& f = Factor->Item(factorKey);
    if (!f->Level->IsIndex(levelKey)) return;
    const auto& l = f->Level->Item(levelKey);
    // A hidden factor loses its ordinary levels but keeps its margin, whose own Hidden then has no
    // say.
    if (f->Hidden && !l->IsMargin) hide = true;
    if (!f->Hidden && l->Hidden) hide = true;
    // outer survives only while the headings of non-data factors are margins and no data level is
    // hidden. A line that keeps it is shown even if one of its levels is hidden; starting it at
    // false lets hide decide alone.
    if (f->IsData && l->Hidden) outer = false;
    if (!f->IsData && !l->IsMargin) outer = false;
  };
  for (std::int32_t c = fg.FixedCols(); c < fg.Cols(); ++c) {
    bool hide = false, outer = !HideColumnOuterMargins;
    for (std::int32_t r = 0; r < fg.FixedRows(); ++r) decide(fg.CellData(r, c), hide, outer);
    fg.SetColHidden(c, outer ? false : hide);
  }
  for (std::int32_t r = fg.FixedRows(); r < fg.Rows(); ++r) {
    bool hide = false, outer = !HideRowOuterMargins;
    for (std::int32_t c = 0; c < fg.FixedCols(); ++c) decide(fg.CellData(r, c), hide, outer);
    fg.SetRowHidden(r, outer ? false : hide);
  }
  for (const auto& f : *Factor) {
    const bool t = f->HideTitles || f->Hidden;
    for (std::int32_t r = 0; r < fg.FixedRows(); ++r) {
      const std::string tag = fg.RowData(r);
      // Untagged rows are passed over. Outside CunningLayout the row above a tagged one is hidden
      // or shown with it, and the r >= 1 test protects the first row.
      if (tag.empty() || tag != f->Name) continue;
      fg.SetRowHidden(r, t);
      if (!CunningLayout && r >= 1) fg.SetRowHidden(r - 1, t);
    }
    for (std::int32_t c = 0; c < fg.FixedCols(); ++c) {
      if (fg.ColData(c) == f->Name) fg.SetColHidden(c, t);
    }
  }
}

bool TablesBackend::MergeFactorLevel(std::string_view factorKey, std::string_view levelIndecies, std::string_view newName,
                                     bool hideComponents) {
  const auto& factor = Factor->Item(factorKey);
  const std::vector<std::string> keys = SplitList(levelIndecies, ',');
  for (const std::string& key : keys) (void)factor->Level->Item(key);  // unknown keys fail before any change
  // A duplicate name is refused before anything is hidden.
  if (factor->Level->IsIndex(newName)) {
    services_.ShowMessage(std::string(newName) + " is already a Level. Please use a different name");
    return false;
  }
  // The new level covers the basic levels of its components: references "0" and "2,3" join to
  // "0,2,3". Hiding the components leaves their Excluded setting alone.
  std::string references;
  for (const std::string& key : keys) {
    const auto& level = factor->Level->Item(key);
    if (hideComponents) level->Hidden = true;
    if (!references.empty()) references += ',';
    references += level->LevelIndexReference;
  }
  factor->Level->Add(newName, false, false, true, references, false, false);
  return true;
}

void TablesBackend::ApplySelectableTable(grid::GridModel& fg) const {
  fg.SetAllowSelection(SelectableTable);
  fg.SetHighLight(SelectableTable ? grid::HighLight::Always : grid::HighLight::Never);
}

}  // namespace tolvar::tables
