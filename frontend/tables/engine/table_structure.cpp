/*
 * Builds a table from a TableStructure: it adds factors and statistics, copies the layout
 * settings, checks the data and fills the grid, then applies hides and merges by looking up the
 * factors and levels they name. The order matters, since each stage works on backend members set
 * by those before it. The result is false when a stage fails or throws, and changes made up to
 * then stay in the backend.
 */
#include "frontend/core/tablemessage/table_message.h"

#include "frontend/tables/engine/lists.h"
#include "frontend/tables/engine/tables_backend.h"

namespace tolvar::tables {

bool TablesBackend::SetupFromTableStructure(grid::GridModel& fg, const TableStructure& structure) {
  // Cleared first, so that text found here after a failure belongs to this call.
  TooLargeMessage.clear();
  try {
    bFactors = false;
    for (const TableFactorEntry& f : structure.Factors) {
      // A factor given by its column, or by a reference written as its name.
      const std::string reference = f.Column >= 1 ? "X" + std::to_string(f.Column) : f.Name;
      AddFactors(reference, -1);
      // The description's name is only a fallback for a column without a name in the worksheet. It
      // goes to the last entry, taken as the factor just added.
      if (bFactors && !factorInfo_.empty() && f.Column >= 1 && worksheet_.ColumnName(f.Column).empty() && !f.Name.empty()) {
        factorInfo_.back().Name = f.Name;
      }
    }
    bStatistics = false;
    if (structure.Statistics.empty()) return false;
    for (const TableStatisticEntry& s : structure.Statistics) {
      AddStatistics(s.Columns, s.TotalType, s.WeightColumn, s.FactorIndex, s.RequiredValue, s.DataColumnFactor,
                    s.ColUsageType, s.SecondTotalType, s.OverFactorIndex, s.UseSecondTotalType);
    }
    DecPlace = DecimalPlacesFormat(structure.DecimalsSet ? structure.Decimals : std::to_string(GetDefaultDecimalPlaces()));
    bMargins = !structure.NoMargins;
    // Settings without their Set flag keep the value the backend already has.
    if (structure.FilterSet) FilterColumn = structure.FilterColumn;
    if (structure.ColumnFactorsSet) NumColFac = structure.ColumnFactorCount;
    if (structure.ColumnWidthSet) TableColumnWidth = structure.ColumnWidth;
    if (structure.RowHeightSet) TableRowHeight = structure.RowHeight;
    if (structure.FontSizeSet) TableFontSize = structure.FontSize;
    // Sizes the description gives are kept, not replaced by sizing to the contents.
    if (structure.ColumnWidthSet || structure.RowHeightSet) AutomaticTableSizing = false;
    std::int32_t second = 0, number = 0;
    // GetLength runs only on consistent data, and a length of 0 or less ends the setup before the
    // grid is touched.
    if (!ConsistentData() || GetLength(second, ErrorMessage, number) <= 0) return false;
    if (!FillTwoWayGrid(fg, true)) return false;

    // Hides and merges may name a factor by column reference or by name: a reference is reduced to
    // its bare column number before the lookup, other text goes in as written.
    const auto factorKey = [&](const std::string& written) {
      const std::int32_t column = ElementNumber(written);
      return GetFactorRefFromOriganalIndex(column >= 1 ? std::to_string(column) : written);
    };
    for (const TableHideEntry& h : structure.Hides) {
      const std::string key = factorKey(h.Factor);
      // An entry whose factor is not in the table is skipped, and the setup continues.
      if (key.empty() || !Factor->IsIndex(key)) continue;
      const auto& factor = Factor->Item(key);
      if (h.HasLevels) {
        for (const std::string& number : h.Levels) {
          const std::string level = factor->GetIndexRefFromOriganalIndex(number);
          if (level.empty()) continue;
          const auto& l = factor->Level->Item(level);
          // HideFactorLevel takes both flags at once, so the one this type does not change is
          // passed with its current value.
          if (h.HideType == 1) HideFactorLevel(key, level, true, l->Excluded);
          if (h.HideType == 2) HideFactorLevel(key, level, l->Hidden, true);
          if (h.HideType == 3) {
            // Type 3 hides the whole factor and also excludes the listed levels.
            factor->Hidden = true;
            HideFactorLevel(key, level, l->Hidden, true);
          }
        }
      } else if (h.HideType == 0) {
        // Without levels the entry concerns the factor itself: type 0 hides its titles, type 1 the
        // factor.
        factor->HideTitles = true;
      } else if (h.HideType == 1) {
        factor->Hidden = true;
      }
    }
    for (const TableMergeEntry& m : structure.Merges) {
      const std::string key = factorKey(m.Factor);
      if (key.empty() || !Factor->IsIndex(key)) continue;
      const auto& factor = Factor->Item(key);
      std::vector<std::string> keys;
      for (const std::string& number : SplitList(m.Levels, ',')) {
        const std::string level = factor->GetIndexRefFromOriganalIndex(TableStructureTrim(number));
        // Level numbers that match no level are dropped from the merge.
        if (!level.empty()) keys.push_back(level);
      }
      MergeFactorLevel(key, JoinList(keys), m.Name, m.Flag);
    }
    if (!structure.Merges.empty()) {
      // Merges have the grid made again; hides alone are applied to the grid already filled.
      if (!MakeTwoWayGrid(fg)) return false;
    } else if (!structure.Hides.empty()) {
      ApplyHide(fg);
    }
    return true;
  } catch (const TooManyCells& refusal) {
    // Caught ahead of the general handler so that the refusal's text is kept; other exceptions
    // give only false.
    TooLargeMessage = refusal.what();
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace tolvar::tables
