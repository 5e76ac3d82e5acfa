// The account of a table for the output window, and the tooltip texts of its cells.
#include <algorithm>

#include "frontend/tables/engine/lists.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/conventions/numbers.h"
#include "platform/grid/display_format.h"

namespace tolvar::tables {

void TablesBackend::ReportError(std::string_view message) {
  // Only the first error is shown while the flag stays down, so a fault met in many cells does not
  // bring up a message for each.
  if (!ErrorNotGenerated) return;
  ErrorNotGenerated = false;
  services_.ShowMessage(std::string(message) + "\r\nPlease check your data and the specification of the table");
}

// The first call writes the full account whatever index is. Later calls write one part: 1 for
// weights, 2 for the filter, 3 for scaling, and nothing for other numbers. With echoCommands off
// the method returns before reportWritten_ is set, so the full account is still due when echoing
// is turned on.
void TablesBackend::ReportToOutputWindow(std::int32_t index, std::string_view columns) {
  if (!settings_.echoCommands) return;
  const auto bracket = Title.find(']');
  // The prefix keeps the closing bracket: "[Table 3] Age" gives "[Table 3]".
  const std::string prefix = bracket == std::string::npos ? "[Table]" : Title.substr(0, bracket + 1);
  std::string t;
  // The full account goes out with the table's first report, numbered or not.
  if (!reportWritten_) {
    t = prefix;
    if (!columns.empty()) {
      t += " Multiple response column(s): " + std::string(columns);
    } else {
      std::vector<std::string> labels;
      for (const StatisticInfo& s : statisticInfo_) labels.push_back(s.Label);
      t += " " + JoinList(labels, ", ");
    }
    const std::int32_t n = MissingData.NumMissingFactorRows;
    t += n > 0 ? "\r\n" : "  ";
    t += "with factor(s): ";
    // Items count from 1 and the loop stops one short of numFactors, so 3 factors list items 1 and
    // 2.
    for (std::int32_t p = 1; p <= numFactors - 1 && p <= Factor->Count(); ++p) t += Factor->Item(p)->Name + ", ";
    // Drops the separator after the last name. With no names listed it removes the colon and space
    // of the lead-in instead, so the erase never cuts into a word.
    t.erase(t.size() - 2);
    if (n > 0) t += " and " + std::to_string(n) + " missing factor rows (cases)";
    t += "\r\n";
    if (FilterColumn > 0) t += ReportFilter();
    t += ReportWeights();
    t += ReportScaling();
    reportWritten_ = true;
  } else {
    if (index == 1) t = ReportWeights();
    if (index == 2) t = ReportFilter();
    if (index == 3) t = ReportScaling();
    // Unlike the first report, a later one gets no "[Table]" when the title has no bracket.
    if (!t.empty() && bracket != std::string::npos) t = prefix + t;
  }
  if (!t.empty()) services_.AppendOutput(t);
}

std::string TablesBackend::ReportFilter() const {
  if (FilterColumn <= 0) return {};
  std::string name = worksheet_.ColumnName(FilterColumn);
  // An unnamed column 4 is reported as X4.
  if (name.empty()) name = "X" + std::to_string(FilterColumn);
  std::string t = " Filter column: " + name;
  if (NumberofFilterItems > 0) t += " " + std::to_string(NumberofFilterItems) + " filtered rows (cases)\r\n";
  return t;
}

std::string TablesBackend::ReportWeights() const {
  std::vector<std::int32_t> w;
  for (std::int32_t i = 0; i < NumStatistics && i < static_cast<std::int32_t>(statisticInfo_.size()); ++i) w.push_back(GetWeights(i));
  // An empty list also passes this test, so w.front() below is reached only when there is a weight
  // to compare.
  if (std::none_of(w.begin(), w.end(), [](std::int32_t x) { return x > 0; })) return {};
  // Columns are compared by number, and a shared one is named once. Otherwise each statistic gets
  // an entry in order: numbers 5 and 0 give the first one's weight text and then "None".
  if (std::all_of(w.begin(), w.end(), [&](std::int32_t x) { return x == w.front(); })) {
    return " Weight column: " + statisticInfo_.front().Weights + "\r\n";
  }
  std::string t = " Weight column(s):";
  for (std::size_t i = 0; i < w.size(); ++i) t += w[i] != 0 ? " " + statisticInfo_[i].Weights : std::string(" None");
  return t + "\r\n";
}

// The smallest and largest scale and origin show both whether the statistics differ and whether
// they depart from the defaults of 1 and 0. When everything is at its default, nothing is
// reported.
std::string TablesBackend::ReportScaling() const {
  if (statisticInfo_.empty()) return {};
  double smin = statisticInfo_.front().Scale, smax = smin, omin = statisticInfo_.front().Origin, omax = omin;
  for (const StatisticInfo& s : statisticInfo_) {
    smin = std::min(smin, s.Scale);
    smax = std::max(smax, s.Scale);
    omin = std::min(omin, s.Origin);
    omax = std::max(omax, s.Origin);
  }
  if (smin == 1 && smax == 1 && omin == 0 && omax == 0) return {};
  std::string t;
  // A difference in either setting switches both to one value per statistic, but a setting at its
  // default throughout is left out. Scales 1 and 10 with origins of 0 list both scales and no
  // origins.
  if (smin != smax || omin != omax) {
    if (smin != 1 || smax != 1) {
      t += " Scaling :";
      for (const StatisticInfo& s : statisticInfo_) t += " " + conv::CStr(s.Scale);
    }
    if (omin != 0 || omax != 0) {
      t += " Origin :";
      for (const StatisticInfo& s : statisticInfo_) t += " " + conv::CStr(s.Origin);
    }
  } else {
    if (smin != 1) t += " Scaling :" + conv::CStr(smin);
    if (omin != 0) t += " Origin :" + conv::CStr(omin);
  }
  return t + "\r\n";
}

// Gives text only for a factor that is both IsData and IsStat, because there the level's
// references are positions in statisticInfo_. A level with several references gets the
// descriptions one after another, each naming only settings that differ from the defaults.
std::string TablesBackend::ReportSummary(std::string_view factorName, std::string_view levelName) const {
  const auto& factor = Factor->Item(factorName);
  if (!(factor->IsData && factor->IsStat)) return {};
  const auto& level = factor->Level->Item(levelName);
  std::string t;
  for (std::int32_t ref : level->References()) {
    if (ref < 0 || ref >= static_cast<std::int32_t>(statisticInfo_.size())) continue;
    const StatisticInfo& s = statisticInfo_[static_cast<std::size_t>(ref)];
    t += s.Label;
    if (!s.Weights.empty()) t += " Weight: " + s.Weights;
    if (FilterColumn > 0) t += " Filter: X" + std::to_string(FilterColumn);
    if (s.Scale != 1) t += " Scaling: " + conv::CStr(s.Scale);
    if (s.Origin != 0) t += " Origin: " + conv::CStr(s.Origin);
  }
  return t;
}

// Builds the tooltip from the cell's own data entry: values for a statistic with a variate, a bare
// number of values for other sums and percentages, row numbers for counts, and "Empty" when
// nothing applies.
std::string TablesBackend::ReportValues(const grid::GridModel& fg, std::int32_t row, std::int32_t column, std::int32_t sort,
                                        bool* errorsInSorting) {
  if (errorsInSorting) *errorsInSorting = false;
  std::string text;
  constexpr std::size_t kLongest = 150;
  try {
    const CellDataInfo info = GetInfoFromCellDataList(fg.CellData(row, column));
    const StatisticInfo& s = Stat(info.StatIndex);
    std::vector<std::int32_t> rows, missing;
    SplitRows(info.Cells, info.ColArray, rows, missing);
    if (!rows.empty()) {
      // This counts row and column pairs, so 3 rows over 2 columns give 6.
      const std::size_t n = info.ColArray.size() * rows.size();
      if (s.HasVariate && s.TotalType != kMissing) {
        std::vector<double> values;
        for (std::int32_t r : rows) {
          for (std::int32_t c : info.ColArray) {
            const double x = DataView::At(data_.Column(c), r);
            if (!data_.IsMissing(x)) values.push_back(x);
          }
        }
        // Below 2 the values keep worksheet order, 2 sorts them ascending, and 3 or more reverses
        // that into descending order.
        if (sort >= 2) std::stable_sort(values.begin(), values.end());
        if (sort >= 3) std::reverse(values.begin(), values.end());
        bool early = false;
        for (std::size_t i = 0; i < values.size(); ++i) {
          text += grid::FormatForDisplay(values[i], "#####0.######") + ", ";
          // The length is tested after an entry is added, so the text can run past the limit by
          // part of one entry, but no number is cut in half. A list that ends right there gets no
          // dots.
          if (text.size() > kLongest && i + 1 < values.size()) {
            early = true;
            break;
          }
        }
        if (text.size() >= 2) text.erase(text.size() - 2);
        if (early) text += "...";
        return std::to_string(n) + " values: " + text;
      }
      if (s.TotalType == kSum || s.TotalType == kPercent) return std::to_string(n) + " values";
    }
    if (sort < 2) {
      bool early = false;
      const auto list = [&](const std::vector<std::int32_t>& numbers) {
        // early is shared by both lists, so once the rows have been cut short the missing ones are
        // not appended after the gap.
        for (std::size_t i = 0; i < numbers.size() && !early; ++i) {
          text += std::to_string(numbers[i]) + " ";
          if (text.size() > kLongest && i + 1 < numbers.size()) early = true;
        }
      };
      if (!rows.empty() && (s.TotalType == kCount || s.TotalType == kAllcount)) list(rows);
      if (!missing.empty() && (s.TotalType == kMissing || s.TotalType == kAllcount)) list(missing);
      if (!text.empty()) text.pop_back();
      if (early) text += "...";
      if (!text.empty()) return "Rows(Cases): " + text;
    }
    return "Empty";
  } catch (const std::exception& e) {
    ReportError(std::string(e.what()) + " in routine ReportValues");
    // Returns whatever text had been gathered before the exception.
    return text;
  }
}

}  // namespace tolvar::tables
