#include "frontend/tables/engine/table_structure.h"

#include <cmath>

#include "frontend/tables/engine/lists.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/numbers.h"

namespace tolvar::tables {

namespace {

std::string TableStructureTrim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1));
}

bool Whole(std::string_view word, std::int32_t& out) {
  const auto n = conv::ParseNumber(word);
  if (!n || !std::isfinite(*n) || std::fabs(*n) > 2147483647.0) return false;
  out = static_cast<std::int32_t>(std::nearbyint(*n));
  return true;
}

void Flag(std::string_view word, bool& flag) {
  std::int32_t n = 0;
  if (!Whole(word, n)) return;
  if (n == -1) flag = true;
  if (n == 0) flag = false;
}

}  // namespace

void ClearTableStructure(TableStructure& record) {
  record.Factors.clear();
  record.Statistics.clear();
  record.Hides.clear();
  record.Merges.clear();
  record.Sorts.clear();
  record.FilterSet = record.NoMargins = record.ColumnFactorsSet = record.DecimalsSet = false;
  record.RowHeightSet = record.ColumnWidthSet = record.FontSizeSet = false;
}

bool ReadTableDescription(std::string_view line, TableStructure& record) {
  bool complete = false;
  for (const std::string& rawItem : SplitList(line, ';')) {
    const std::string item = TableStructureTrim(rawItem);
    if (item.empty()) continue;
    const auto blank = item.find(' ');
    const std::string keyword = conv::AsciiUpper(item.substr(0, blank));
    std::vector<std::string> words;
    if (blank != std::string::npos) {
      const std::string rest = TableStructureTrim(std::string_view(item).substr(blank));
      std::int32_t position = 1;
      while (position != 0) {
        std::string word = NextQuotedToken(rest, position, ' ');
        if (!word.empty() || position != 0) words.push_back(std::move(word));
      }
    }
    const auto word = [&](std::size_t i) -> const std::string& { return words[i]; };
    std::int32_t n = 0;
    if (keyword == "TABBEGIN") {
      ClearTableStructure(record);
    } else if (keyword == "TABEND") {
      complete = true;
    } else if (keyword == "FAC") {
      if (words.empty()) {
        if (!record.Factors.empty()) record.Factors.back().Column = -1;
        continue;
      }
      TableFactorEntry f;
      f.Name = word(0);
      const std::int32_t column = words.size() > 1 ? ElementNumber(word(1)) : 0;
      f.Column = column >= 1 ? column : -1;
      record.Factors.push_back(f);
    } else if (keyword == "STA") {
      if (words.empty()) {
        if (!record.Statistics.empty()) record.Statistics.back().FactorIndex = -1;
        continue;
      }
      TableStatisticEntry s;
      for (std::size_t i = 0; i < words.size() && i < 10; ++i) {
        const std::string& w = word(i);
        switch (i) {
          case 0: s.Columns = w; break;
          case 1: if (Whole(w, n)) s.TotalType = n; break;
          case 2: if (const auto v = conv::ParseNumber(w)) s.RequiredValue = *v; break;
          case 3: s.FactorIndex = Whole(w, n) ? n - 1 : -1; break;
          case 4: s.WeightColumn = ElementNumber(w) >= 1 ? w : ""; break;
          case 5: Flag(w, s.DataColumnFactor); break;
          case 6: if (Whole(w, n)) s.ColUsageType = n; break;
          case 7: if (Whole(w, n)) s.SecondTotalType = n; break;
          case 8: s.OverFactorIndex = ElementNumber(w); break;
          case 9: Flag(w, s.UseSecondTotalType); break;
        }
      }
      record.Statistics.push_back(s);
    } else if (keyword == "MERGE") {
      if (words.empty()) continue;
      TableMergeEntry m;
      m.Factor = std::to_string(ElementNumber(word(0)));
      if (words.size() > 1) m.Name = word(1);
      if (words.size() > 2) Flag(word(2), m.Flag);
      if (words.size() > 3) m.Levels = word(3);
      record.Merges.push_back(m);
    } else if (keyword == "SORT") {
      if (words.empty()) continue;
      TableSortEntry s;
      s.Factor = std::to_string(ElementNumber(word(0)));
      s.Flag = words.size() > 1 && Whole(word(1), n) && n <= 0;
      record.Sorts.push_back(s);
    } else if (keyword == "HIDE") {
      if (words.empty()) {
        if (!record.Hides.empty()) record.Hides.back().HasLevels = false;
        continue;
      }
      TableHideEntry h;
      h.Factor = word(0);
      if (words.size() > 1 && Whole(word(1), n)) h.HideType = n;
      for (std::size_t i = 2; i < words.size(); ++i) {
        h.Levels.push_back(word(i));
        h.HasLevels = true;
      }
      record.Hides.push_back(h);
    } else if (keyword == "NOMARGIN") {
      if (!words.empty()) record.NoMargins = true;
    } else if (keyword == "FIX") {
      if (!words.empty() && Whole(word(0), n)) {
        record.DecimalsSet = true;
        record.Decimals = std::to_string(n);
      }
    } else if (keyword == "FILTER") {
      if (!words.empty() && ElementNumber(word(0)) >= 1) {
        record.FilterSet = true;
        record.FilterColumn = ElementNumber(word(0));
      }
    } else if (keyword == "COL") {
      if (!words.empty() && Whole(word(0), n)) {
        record.ColumnFactorsSet = true;
        record.ColumnFactorCount = n;
      }
    } else if (keyword == "CELL") {
      for (std::size_t i = 0; i < words.size() && i < 3; ++i) {
        const auto v = conv::ParseNumber(word(i));
        if (!v || !(*v >= 0 && *v <= 2147483647.0)) continue;  // sizes are whole twips and points
        if (i == 0) {
          record.ColumnWidthSet = true;
          record.ColumnWidth = *v;
        } else if (i == 1) {
          record.RowHeightSet = true;
          record.RowHeight = *v;
        } else {
          record.FontSizeSet = true;
          record.FontSize = static_cast<std::int32_t>(std::nearbyint(*v));
        }
      }
    }
    // FPLOT, BPLOT and unknown keywords change nothing.
  }
  return complete;
}

bool TablesBackend::SetupFromTableStructure(grid::GridModel& fg, const TableStructure& structure) {
  try {
    bFactors = false;
    for (const TableFactorEntry& f : structure.Factors) {
      // A factor given by its column, or by a reference written as its name.
      const std::string reference = f.Column >= 1 ? "X" + std::to_string(f.Column) : f.Name;
      AddFactors(reference, -1);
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
    if (structure.FilterSet) FilterColumn = structure.FilterColumn;
    if (structure.ColumnFactorsSet) NumColFac = structure.ColumnFactorCount;
    if (structure.ColumnWidthSet) TableColumnWidth = structure.ColumnWidth;
    if (structure.RowHeightSet) TableRowHeight = structure.RowHeight;
    if (structure.FontSizeSet) TableFontSize = structure.FontSize;
    // Sizes the description gives are kept, not replaced by sizing to the contents.
    if (structure.ColumnWidthSet || structure.RowHeightSet) AutomaticTableSizing = false;
    std::int32_t second = 0, number = 0;
    if (!ConsistentData() || GetLength(second, ErrorMessage, number) <= 0) return false;
    if (!FillTwoWayGrid(fg)) return false;

    const auto factorKey = [&](const std::string& written) {
      const std::int32_t column = ElementNumber(written);
      return GetFactorRefFromOriganalIndex(column >= 1 ? std::to_string(column) : written);
    };
    for (const TableHideEntry& h : structure.Hides) {
      const std::string key = factorKey(h.Factor);
      if (key.empty() || !Factor->IsIndex(key)) continue;
      const auto& factor = Factor->Item(key);
      if (h.HasLevels) {
        for (const std::string& number : h.Levels) {
          const std::string level = factor->GetIndexRefFromOriganalIndex(number);
          if (level.empty()) continue;
          const auto& l = factor->Level->Item(level);
          if (h.HideType == 1) HideFactorLevel(key, level, true, l->Excluded);
          if (h.HideType == 2) HideFactorLevel(key, level, l->Hidden, true);
          if (h.HideType == 3) {
            factor->Hidden = true;
            HideFactorLevel(key, level, l->Hidden, true);
          }
        }
      } else if (h.HideType == 0) {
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
        if (!level.empty()) keys.push_back(level);
      }
      MergeFactorLevel(key, JoinList(keys), m.Name, m.Flag);
    }
    if (!structure.Merges.empty()) {
      if (!MakeTwoWayGrid(fg)) return false;
    } else if (!structure.Hides.empty()) {
      ApplyHide(fg);
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace tolvar::tables
