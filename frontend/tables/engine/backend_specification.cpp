// Creating an engine and building a table specification: factors, statistics, the
// data-column factor and multiple-response entries.
#include <algorithm>
#include <cmath>

#include "frontend/tables/engine/fill_cache.h"
#include "frontend/tables/engine/lists.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/conventions/numbers.h"

namespace tolvar::tables {

namespace {

// A path ending in a separator gives an empty name, and one with no separator is returned whole.
// Both slash directions count, so C:\data\test.wor gives test.wor.
std::string FileNameOf(std::string_view path) {
  const auto slash = path.find_last_of("\\/");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Text that is blank throughout comes back empty, which AddFactors relies on to replace a blank
// level label by the level's number.
std::string TrimBlanks(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(first, last - first + 1));
}

}  // namespace

TablesBackend::TablesBackend(const ColumnSource& worksheet, TableServices& services, TableCounter& counter,
                             TableSettings settings)
    : worksheet_(worksheet), data_(worksheet), services_(services), counter_(counter), settings_(std::move(settings)) {
  // Reads settings_ rather than the parameter, whose contents have already been moved into the
  // member.
  MarginName = settings_.marginHeading;
  TableWorksheet = FileNameOf(worksheet_.WorksheetName());
}

TablesBackend::~TablesBackend() = default;

std::string TablesBackend::FactorLabel(const FactorInfo& f) const { return f.Name; }

// True for a statistic that cannot be worked out from rows alone. AddStatistics uses it to drop a
// request with an empty column list, while the four types named here still get one entry without a
// variate.
bool TablesBackend::NeedsVariant(std::int32_t totalType) {
  return !(totalType == kCount || totalType == kPercent || totalType == kMissing || totalType == kAllcount);
}

// Clearing bFactors and bStatistics makes the next Add call replace the old entries instead of
// appending to them. Factors go in first because AddStatistics reads their names for percentage
// labels. With noStat set, bStatistics stays false and the next statistic added starts a new list.
void TablesBackend::Setup(std::string_view factorList, std::string_view statisticList, std::int32_t totalType,
                          std::string_view weights, std::string_view inDecPlace, bool noStat, std::int32_t factorIndex,
                          double requiredValue, bool dataColumnFactor) {
  bFactors = false;
  AddFactors(factorList, -1);
  bStatistics = false;
  if (!noStat) AddStatistics(statisticList, totalType, weights, factorIndex, requiredValue, dataColumnFactor, -1, -1, -1, false);
  DecPlace = inDecPlace;
}

// Appends the listed columns as factors, or starts a new list when bFactors is false. A column
// without levels stops the loop and clears bFactors, so the remaining columns are not read,
// SetData is not called, and the next call starts again from an empty list.
void TablesBackend::AddFactors(std::string_view multilist, std::int32_t linkCol) {
  const std::vector<std::string> names = ElementNames(multilist);
  const auto n = static_cast<std::int32_t>(names.size());
  if (n == 0) return;
  if (bFactors) {
    numFactors += n;
  } else {
    bFactors = true;
    numFactors = n;
    factorInfo_.clear();
  }
  factorInfo_.resize(static_cast<std::size_t>(numFactors));
  for (std::int32_t k = 0; k < n; ++k) {
    // New factors fill the tail of the list: with 2 present and 3 added, numFactors is 5 and the
    // slots written are 2, 3 and 4.
    FactorInfo& f = factorInfo_[static_cast<std::size_t>(numFactors - n + k)];
    f = FactorInfo{};
    const std::string& e = names[static_cast<std::size_t>(k)];
    const std::int32_t col = ElementNumber(e);
    f.Key = std::to_string(col);
    f.Name = worksheet_.ColumnName(col);
    if (f.Name.empty()) f.Name = e;
    // A column number below 1 is never looked up; it counts as having no levels and is rejected
    // just below.
    f.NumLevels = col >= 1 ? worksheet_.LevelCount(col) : 0;
    if (f.NumLevels < 1) {
      f.NumLevels = 0;
      bFactors = false;  // validation reports the column
      return;
    }
    const std::vector<std::string> labels = worksheet_.LevelLabels(col);
    f.Levels.resize(static_cast<std::size_t>(f.NumLevels));
    for (std::int32_t j = 0; j < f.NumLevels; ++j) {
      // The worksheet may supply fewer labels than levels. A missing or blank label becomes the
      // 1-based level number, so an unlabelled third level reads "3".
      std::string label = static_cast<std::size_t>(j) < labels.size() ? TrimBlanks(labels[static_cast<std::size_t>(j)]) : "";
      f.Levels[static_cast<std::size_t>(j)].Label = label.empty() ? std::to_string(j + 1) : label;
    }
    // A linkCol of -1 means no link column, and LinkColumn is then 0, so HasLinkColumn must be
    // tested before it is used.
    f.HasLinkColumn = linkCol != -1;
    f.LinkColumn = f.HasLinkColumn ? linkCol : 0;
  }
  // Data is set up only once both factors and statistics exist. AddStatistics makes the
  // mirror-image test, so the two may be called in either order.
  if (bStatistics) SetData();
}

// Works in two stages: with a data-column factor it first brings the column levels up to date,
// then it appends the statistics. A negative colUsageType treats the listed columns separately, a
// positive one combines them, and 0 does both. With a data-column factor the columns become levels
// of it; otherwise they become statistics of their own.
void TablesBackend::AddStatistics(std::string_view multilist, std::int32_t totalType, std::string_view weight,
                                  std::int32_t factorIndex, double requiredValue, bool dataColumnFactor,
                                  std::int32_t colUsageType, std::int32_t secondTotalType,
                                  std::int32_t overFactorIndex, bool useSecondTotalTypeOnSingleValues) {
  const std::vector<std::string> names = ElementNames(multilist);
  auto n = static_cast<std::int32_t>(names.size());
  bool hasVariate = true;
  if (n == 0) {
    if (NeedsVariant(totalType)) return;
    n = 1;
    hasVariate = false;
  }
  const auto columnName = [&](const std::string& element) {
    std::string name = worksheet_.ColumnName(ElementNumber(element));
    return name.empty() ? element : name;
  };
  // The placeholder level is removed only while it stands alone, that is, when real data columns
  // are about to take its place.
  const auto dropNoVariateLevel = [&] {
    if (columnLevelInfo_.size() == 1 && columnLevelInfo_[0].Name == NoVariateName) columnLevelInfo_.clear();
  };

  if (dataColumnFactor) {
    if (colUsageType <= 0) {
      std::vector<std::string> collected;
      // The first use takes the whole list as levels. Later calls add only columns that have no
      // level yet: with levels for columns 3 and 4, a list of 4 and 5 adds just 5.
      if (!bColumnFactor) {
        bColumnFactor = true;
        columnLevelInfo_.clear();
        if (hasVariate) collected = names;
      } else if (hasVariate) {
        dropNoVariateLevel();
        for (const std::string& e : names) {
          const std::int32_t col = ElementNumber(e);
          const bool known = std::any_of(columnLevelInfo_.begin(), columnLevelInfo_.end(),
                                         [&](const ColumnLevelInfo& l) { return l.Column == col; });
          if (!known) collected.push_back(e);
        }
      }
      // A count without a variate still needs one level to hang on, so a placeholder with column
      // -1 is added when there are no others.
      if (!hasVariate && columnLevelInfo_.empty()) {
        columnLevelInfo_.push_back({NoVariateName, -1, {}, false, false});
      }
      for (const std::string& e : collected) {
        columnLevelInfo_.push_back({columnName(e), ElementNumber(e), {}, false, false});
      }
    }
    // Adds the margin level that stands for all the listed columns together, unless such a level
    // is already there.
    if (colUsageType >= 0 && hasVariate) {
      bool found = false;
      if (bColumnFactor) {
        dropNoVariateLevel();
        for (const ColumnLevelInfo& l : columnLevelInfo_) {
          if (!l.UsesColumnList || l.ColumnList.size() != names.size()) continue;
          // Sizes are equal by now, so finding each stored column among the new names is taken as
          // a match whatever the order: a level for 3 and 4 is reused for 4 and 3. A match leaves
          // DataMargin as it was.
          found = std::all_of(l.ColumnList.begin(), l.ColumnList.end(), [&](std::int32_t c) {
            return std::any_of(names.begin(), names.end(), [&](const std::string& e) { return ElementNumber(e) == c; });
          });
          if (found) break;
        }
      } else {
        // Reached only with a positive colUsageType, since the branch above sets bColumnFactor for
        // 0 and below. Levels left from an earlier table are dropped here.
        columnLevelInfo_.clear();
        bColumnFactor = true;
      }
      if (!found) {
        ColumnLevelInfo level;
        for (const std::string& e : names) level.ColumnList.push_back(ElementNumber(e));
        // One column gives its name and a trailing blank, two give "A B", and three or more give
        // the first and last as "A to C".
        level.Name = columnName(names[0]) + " ";
        if (names.size() == 2) level.Name += columnName(names[1]);
        if (names.size() >= 3) level.Name += "to " + columnName(names.back());
        level.IsMargin = level.UsesColumnList = true;
        columnLevelInfo_.push_back(level);
        DataMargin = static_cast<std::int32_t>(columnLevelInfo_.size()) - 1;
      }
    }
    NumColumnFactorLevels = static_cast<std::int32_t>(columnLevelInfo_.size());
    // The columns are now levels of the data-column factor, so a single statistic serves them all.
    n = 1;
  } else if (n > 1) {
    // The extra entry is the statistic over all the columns together, placed after the
    // single-column ones: three columns give four statistics.
    if (colUsageType == 0) n += 1;
    else if (colUsageType > 1) n = 1;
  }

  if (bStatistics) {
    NumStatistics += n;
  } else {
    bStatistics = true;
    NumStatistics = n;
    statisticInfo_.clear();
  }
  statisticInfo_.resize(static_cast<std::size_t>(NumStatistics));
  std::size_t position = 0;
  // Only the last n slots are written, so statistics added earlier keep their index.
  for (std::int32_t k = NumStatistics - n; k < NumStatistics; ++k) {
    StatisticInfo& s = statisticInfo_[static_cast<std::size_t>(k)];
    s = StatisticInfo{};
    s.HasVariate = hasVariate;
    std::string label;
    if (hasVariate && !dataColumnFactor) {
      const std::string e = position < names.size() ? names[position] : "";
      ++position;
      // A statistic over several columns lists them in Columns and is labelled with the list text;
      // a single-column one sets Column instead. An element without a valid column number also
      // leads to the combined form.
      if (colUsageType > 0 || ElementNumber(e) < 1) {
        position = 0;
        for (const std::string& name : names) s.Columns.push_back(ElementNumber(name));
        label = " " + std::string(multilist);
      } else {
        s.Column = ElementNumber(e);
        label = " " + columnName(e);
      }
    }
    s.DataColumnFactor = hasVariate && dataColumnFactor;
    s.TotalType = totalType;
    const std::string name = StatisticName(totalType);
    if (totalType == kPercent) {
      if (factorIndex < 0) {
        s.Label = name + " (Overall)" + label;
      } else {
        // factorIndex counts from 0 in factorInfo_. An index past the end leaves the name empty
        // instead of reading outside the list.
        const std::string factorName =
            factorIndex < static_cast<std::int32_t>(factorInfo_.size()) ? factorInfo_[static_cast<std::size_t>(factorIndex)].Name : "";
        s.Label = name + " (Total:" + factorName + ")" + label;
      }
    } else if (totalType == kPercentile) {
      // The exact comparisons work because 0.25 and 0.75 have exact binary forms. Other
      // percentiles are proportions shown as percentages, so 0.5 puts 50 before the statistic's
      // name.
      if (requiredValue == 0.25) s.Label = "LQU" + label;
      else if (requiredValue == 0.75) s.Label = "UQU" + label;
      else s.Label = conv::Str(requiredValue * 100) + name + label;
    } else if (totalType >= kPrBelow && totalType <= kPctAtOrAbove) {
      s.Label = name + conv::Str(requiredValue) + label;
    } else {
      s.Label = name + label;
    }
    s.RequiredValue = requiredValue;
    s.Weights = weight;
    s.FactorIndex = factorIndex;
    if (secondTotalType > 0) {
      s.SecondTotalType = secondTotalType;
      s.UseSecondTotalTypeOnSingleValues = useSecondTotalTypeOnSingleValues;
      // The same two MultipleType values are set by AddMultipleSummary: 10 for a summary over a
      // factor, 11 for one that is not. An overFactorIndex of 0 or less counts as no factor here.
      if (overFactorIndex > 0) {
        s.MultipleType = 10;
        s.OverFactorIndex = overFactorIndex;
      } else {
        s.MultipleType = 11;
      }
    }
  }
  if (bFactors) SetData();
}

// The first statistic added after a setup replaces those of the table before.
StatisticInfo TablesBackend::StartMultipleStatistic(bool dataColumnFactor) {
  if (!bStatistics) {
    statisticInfo_.clear();
    NumStatistics = 0;
    bStatistics = true;
  }
  // The record is not in the list yet. The caller fills it in and hands it to
  // AppendMultipleStatistic, so SetData never runs on a half-filled entry.
  StatisticInfo s;
  s.DataColumnFactor = dataColumnFactor;
  return s;
}

void TablesBackend::AppendMultipleStatistic(StatisticInfo s) {
  statisticInfo_.push_back(std::move(s));
  NumStatistics = static_cast<std::int32_t>(statisticInfo_.size());
  if (bFactors) SetData();
}

// Adds exactly one multiple-response statistic, or none for an empty list. SetupMultiple calls it
// repeatedly, and the order of those calls fixes the order of the entries.
void TablesBackend::AddMultipleFactors(std::string_view multilist, std::int32_t totalType, std::int32_t multipleType,
                                       std::int32_t multiType, std::string_view countValue,
                                       std::string_view possibilities, std::int32_t hundredType,
                                       std::int32_t uniqueValues, std::string_view weights, std::int32_t factorIndex,
                                       std::int32_t linkCol, std::string_view responsesWeights, bool dataColumnFactor) {
  const std::vector<std::string> names = ElementNames(multilist);
  if (names.empty()) return;
  StatisticInfo s = StartMultipleStatistic(dataColumnFactor);
  const std::int32_t first = ElementNumber(names[0]);
  std::string v;
  std::int32_t line = 0;
  // countValue is read as a 1-based level of the first column: "2" takes the second label. For
  // "-1", text that is not a whole number, or a level beyond the labels, v stays empty.
  if (ParseWholeNumber(countValue, line) && line >= 1) {
    const auto labels = worksheet_.LevelLabels(first);
    if (static_cast<std::size_t>(line) <= labels.size()) v = TrimBlanks(labels[static_cast<std::size_t>(line) - 1]);
  }
  if (totalType != kTotal) {
    if (multiType != 0) s.Label = v;
    else if (dataColumnFactor) s.Label = "Something with " + std::string(countValue);
    else {
      // The whole list text is looked up as one element, which suits a one-column list such as X5.
      // When no column name is found, the text itself is the label.
      s.Label = worksheet_.ColumnName(ElementNumber(multilist));
      if (s.Label.empty()) s.Label = multilist;
    }
  } else {
    // For totals hundredType picks the wording: 1 is the respondents, 2 the conditional
    // respondents, and other values the responses. Only a data-column factor with multiType 0 adds
    // the level label, to tell its totals apart.
    const std::string which = hundredType == 2 ? ConditionalRespondents : MultipleResponses;
    if (hundredType == 1) s.Label = RespondentsName;
    else if (multiType != 0 || !dataColumnFactor) s.Label = which;
    else s.Label = which + "_" + v;
  }
  s.TotalType = totalType;
  s.MultipleType = multipleType;
  s.Weights = weights;
  s.FactorIndex = factorIndex;
  // With a data-column factor the columns belong to its levels, so the statistic carries none of
  // its own.
  if (!dataColumnFactor) {
    for (const std::string& e : names) s.Columns.push_back(ElementNumber(e));
  }
  s.CountValue = countValue;
  s.LinkCol = linkCol;
  s.UniqueValues = uniqueValues;
  s.HundredType = hundredType;
  s.Possibilities = possibilities;
  s.ResponsesWeights = responsesWeights;
  AppendMultipleStatistic(std::move(s));
}

// Adds one statistic that applies secondTotalType to the results of totalType, which is why the
// label names the second one first.
void TablesBackend::AddMultipleSummary(std::string_view multilist, std::int32_t totalType,
                                       std::int32_t secondTotalType, bool overFactor, std::string_view weights,
                                       std::int32_t factorIndex, double requiredValue, bool dataColumnFactor,
                                       bool useSecondTotalTypeOnUniqueValue) {
  const std::vector<std::string> names = ElementNames(multilist);
  if (names.empty()) return;
  StatisticInfo s = StartMultipleStatistic(dataColumnFactor);
  s.Label = StatisticName(secondTotalType) + " of " + StatisticName(totalType) + " of " + std::string(multilist);
  s.TotalType = totalType;
  s.SecondTotalType = secondTotalType;
  s.UniqueValues = useSecondTotalTypeOnUniqueValue ? -1 : 0;
  s.UseSecondTotalTypeOnSingleValues = useSecondTotalTypeOnUniqueValue;
  s.Weights = weights;
  s.FactorIndex = factorIndex;
  s.RequiredValue = requiredValue;
  s.HasVariate = true;
  s.MultipleType = overFactor ? 10 : 11;
  if (!dataColumnFactor) {
    // A single column summarised over a factor goes in Column. All other cases use Columns, even
    // for a list of one.
    if (overFactor && names.size() == 1) {
      s.Column = ElementNumber(names[0]);
    } else {
      for (const std::string& e : names) s.Columns.push_back(ElementNumber(e));
    }
  }
  AppendMultipleStatistic(std::move(s));
}

// Rebuilds the table for multiple responses: factors, then column levels, then statistics. With
// multiType 1 or 2 the entries run over the levels of the first column; with 0 they run over the
// columns and the values in index. StatsMargin is taken from NumStatistics, so it must be set
// straight after the entry it is to mark.
void TablesBackend::SetupMultiple(std::string_view list, std::string_view factorList, std::int32_t multiType,
                                  std::int32_t probType, std::int32_t hundredType, std::string_view factorCol,
                                  std::int32_t uniqueValues, std::string_view weights, std::string_view index,
                                  std::string_view inDecPlace, std::int32_t linkCol, std::string_view responsesWeights,
                                  bool dataColumnFactor) {
  const bool extraTotals = probType < 0;
  // The sign only asks for extra totals and must be read before it is removed: -2 means
  // percentages of kind 2 with the extra totals.
  probType = std::abs(probType);
  bFactors = false;
  AddFactors(factorList, -1);
  bStatistics = false;
  const std::int32_t factorIndex = GetFactorIndex(ElementNumber(factorCol));
  // The two offsets keep the codes apart: multiType 0, 1, 2 gives 4, 5, 6 when probType is 2, and
  // 1, 2, 3 otherwise.
  const std::int32_t multipleType = probType == 2 ? multiType + 4 : multiType + 1;
  const std::int32_t p = probType != 0 ? kPercent : kCount;
  const std::vector<std::string> columns = ElementNames(list);
  std::string possibilities;
  // possibilities is captured by reference, so it has to be filled before the first call of add.
  const auto add = [&](std::int32_t t, std::string_view c, std::int32_t h, std::int32_t l, std::string_view w) {
    AddMultipleFactors(list, t, multipleType, multiType, c, possibilities, h, uniqueValues, weights, factorIndex, l, w,
                       dataColumnFactor);
  };

  if (dataColumnFactor) {
    columnLevelInfo_.clear();
    for (const std::string& e : columns) {
      std::string name = worksheet_.ColumnName(ElementNumber(e));
      columnLevelInfo_.push_back({name.empty() ? e : name, ElementNumber(e), {ElementNumber(e)}, false, true});
    }
    // Only multiType 0 and 1 get a level over all the columns; for 2 DataMargin is not touched.
    if (multiType <= 1) {
      ColumnLevelInfo margin{MarginName, 0, {}, true, true};
      for (const std::string& e : columns) margin.ColumnList.push_back(ElementNumber(e));
      columnLevelInfo_.push_back(margin);
      DataMargin = static_cast<std::int32_t>(columnLevelInfo_.size()) - 1;
    }
    NumColumnFactorLevels = static_cast<std::int32_t>(columnLevelInfo_.size());
    bColumnFactor = true;
  }

  if (multiType == 1 || multiType == 2) {
    // The first column's levels stand for those of the whole list, so the listed columns are
    // expected to share one set of levels.
    const std::int32_t levels = columns.empty() ? 0 : worksheet_.LevelCount(ElementNumber(columns[0]));
    std::vector<std::string> numbers;
    for (std::int32_t l = 1; l <= levels; ++l) numbers.push_back(std::to_string(l));
    possibilities = JoinList(numbers);
    const std::string w = multiType == 2 ? std::string(responsesWeights) : "";
    const std::string count = std::to_string(levels);
    for (std::int32_t l = 1; l <= levels; ++l) add(p, std::to_string(l), hundredType, linkCol, w);
    if (probType != 0) {
      // Extra totals go in before the closing percentage so that it stays last. With 3 levels and
      // hundredType 1 the entries are levels 0 to 2, respondents 3, responses 4 and the closing
      // one 5, which becomes StatsMargin.
      if (extraTotals) {
        if (hundredType == 1) add(kTotal, "-1", 1, linkCol, w);
        if (hundredType == 2) add(kTotal, count, 2, multiType == 2 ? linkCol : -1, w);
        add(kTotal, count, 0, multiType == 2 ? linkCol : -1, w);
      }
      add(p, "-1", hundredType, linkCol, w);
    } else {
      const std::string many = multiType == 2 ? count : "-1";
      // A hundredType of 3 passes both tests and adds conditional respondents as well as
      // respondents; 0 adds neither, leaving just the responses.
      if (hundredType > 1) add(kTotal, many, 2, linkCol, w);
      if (hundredType == 1 || hundredType == 3) add(kTotal, "-1", 1, linkCol, w);
      add(kTotal, many, 0, linkCol, w);
    }
    StatsMargin = NumStatistics - 1;
  } else if (multiType == 0) {
    std::vector<std::string> numbers;
    for (const std::string& e : columns) numbers.push_back(std::to_string(ElementNumber(e)));
    // Here the possibilities are the column numbers, not level numbers as in the branch above.
    possibilities = JoinList(numbers);
    if (!dataColumnFactor) {
      for (const std::string& c : numbers) {
        // Entries are grouped by column: columns 5 and 6 with index "1;2" give X5 for 1, X5 for 2,
        // X6 for 1, X6 for 2. Each call passes one column, which is why add, with its fixed list,
        // is not used.
        for (const std::string& v : SplitList(index, ';')) {
          AddMultipleFactors("X" + c, p, multipleType, multiType, v, possibilities, hundredType, uniqueValues, weights,
                             factorIndex, -1, "", false);
        }
      }
    }
    if (probType != 0) {
      for (const std::string& v : SplitList(index, ',')) {
        if (!conv::IsNumeric(v)) continue;
        if (extraTotals) {
          if (hundredType == 1) add(kTotal, "-1", 1, linkCol, "");
          if (hundredType == 2) add(kTotal, v, 2, -1, "");
          add(kTotal, v, 0, -1, "");
        }
        add(p, v, hundredType, -1, "");
        // Overwritten on each round, so the last numeric value decides. Without any, StatsMargin
        // keeps its earlier value.
        StatsMargin = NumStatistics - 1;
      }
    } else {
      for (const std::string& v : SplitList(index, ';')) {
        if (hundredType > 1) add(kTotal, v, 2, -1, "");
        if (hundredType == 1 || hundredType == 3) add(kTotal, "-1", 1, linkCol, "");
        add(kTotal, v, 0, -1, "");
        if (!dataColumnFactor) StatsMargin = NumStatistics - 1;
      }
    }
  }
  DecPlace = inDecPlace;
}

}  // namespace tolvar::tables
