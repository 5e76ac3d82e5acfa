#pragma once
// Helpers of the SAS and Stata tests: what R reads from a file (reference_dump.R beside this
// header: foreign for Stata files, haven for transport files), our data set in the same
// form, and their comparison.

#include "converter/core/cell_text.h"
#include "converter/core/day_numbers.h"
#include "converter/core/text_format.h"
#include "converter/formats/excel/tests/excel_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tolvar::converter::testing {

using Table = std::vector<std::vector<std::string>>;  // names, labels, then the rows

inline std::filesystem::path SasTestsFolder() {
  return std::filesystem::path(TOLVAR_SOURCE_DIR) / "converter/formats/sas/tests";
}

// True when Rscript runs and every package named loads.
inline bool HaveR(const std::vector<std::string>& packages) {
  static std::map<std::string, bool> known;
  std::string code;
  for (const std::string& p : packages) code += "suppressMessages(library(" + p + "));";
  const auto it = known.find(code);
  if (it != known.end()) return it->second;
  const bool ok =
      ::access("/usr/bin/Rscript", X_OK) == 0 && RunProcess({"/usr/bin/Rscript", "-e", code}).exitCode == 0;
  return known[code] = ok;
}

inline Table SplitTable(const std::string& text) {
  Table table;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    table.push_back(std::move(fields));
  }
  return table;
}

// What R reads from a ".dta" (kind "dta") or transport file (kind "xpt").
inline std::optional<Table> ReferenceTable(const std::string& kind, const std::filesystem::path& file) {
  const ProcessRun run =
      RunProcess({"/usr/bin/Rscript", (SasTestsFolder() / "reference_dump.R").string(), kind, file.string()});
  if (run.exitCode != 0) return std::nullopt;
  return SplitTable(run.output);
}

inline std::string WithoutTrailingBlanks(std::string_view s) {
  const std::size_t end = s.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1));
}

// The proleptic Gregorian date of a day counted from 1 January 1970 ("2026-12-13").
inline std::string CivilDate(long days) {
  days += 719468;
  const long era = (days >= 0 ? days : days - 146096) / 146097;
  const long dayOfEra = days - era * 146097;
  const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long mp = (5 * dayOfYear + 2) / 153;
  const long d = dayOfYear - (153 * mp + 2) / 5 + 1;
  const long m = mp < 10 ? mp + 3 : mp - 9;
  const long y = yearOfEra + era * 400 + (m <= 2 ? 1 : 0);
  return Sprintf("%04ld-%02ld-%02ld", y, m, d);
}

// One cell of our data set as reference_dump.R writes it.
inline std::string OurCell(const DataColumn& c, std::size_t row, double missing) {
  if (IsTextKind(c.kind)) return std::string(c.texts[row]);
  const double v = c.numbers[row];
  if (v <= missing) return "NA";
  if (c.IsFactor()) return FactorLevelText(c, static_cast<std::int64_t>(v)).value_or("?");
  if (c.displayFormat != DisplayFormat::Date) return Sprintf("%.17g", v);
  // Spreadsheet day numbers as calendar dates (also before 1600, where the converter's own
  // texts stop); times of day as the day's fraction.
  const double day = SpreadsheetDayToDayCount(v, missing) - DayCount(1, 1, 1970);  // days from 1970
  const long seconds = std::lround((day - std::floor(day)) * 86400.0);
  const std::string time = Sprintf("%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  if (c.dateLayout == 36) return time;
  const std::string date = CivilDate(static_cast<long>(std::floor(day)));
  return c.dateLayout == 10 ? date : date + " " + time;
}

inline Table OurTable(const DataSet& ds) {
  Table t(2 + static_cast<std::size_t>(ds.rowCount));
  for (std::int32_t k = 1; k <= ds.ColumnCount(); ++k) {
    const DataColumn& c = *ds.ColumnAt(k);
    t[0].push_back(c.name);
    t[1].push_back(c.description);
    for (std::int32_t r = 0; r < ds.rowCount; ++r) t[2 + static_cast<std::size_t>(r)].push_back(OurCell(c, static_cast<std::size_t>(r), ds.missingValue));
  }
  return t;
}

// Our data set against R's table: names (R's made valid as ours are), labels (cut
// to 40 characters), every cell (texts without trailing blanks, trimmed as ours when `trim`).
inline void ExpectSameAsReference(ConverterState& state, const DataSet& ds, const Table& reference, bool trim,
                              const std::string& what) {
  const Table ours = OurTable(ds);
  ASSERT_EQ(ours.size(), reference.size()) << what << ": rows";
  for (std::size_t k = 0; k < reference[0].size(); ++k) {
    std::string name = reference[0][k];
    state.MakeValid(name);
    ASSERT_LT(k, ours[0].size()) << what;
    EXPECT_EQ(ours[0][k], name) << what;
    EXPECT_EQ(WithoutTrailingBlanks(TrimSpaces(ours[1][k], kMaxLabelLength)),
              WithoutTrailingBlanks(TrimSpaces(reference[1][k], kMaxLabelLength)))
        << what << ": label of " << name;
  }
  ASSERT_EQ(ours[0].size(), reference[0].size()) << what << ": columns";
  int differences = 0;
  for (std::size_t r = 2; r < reference.size() && differences < 5; ++r) {
    ASSERT_EQ(ours[r].size(), reference[r].size()) << what << ": row " << r - 1;
    for (std::size_t k = 0; k < reference[r].size(); ++k) {
      std::string theirs = reference[r][k];
      if (trim) theirs = TrimSpaces(theirs, kMaxTextLength);
      theirs = WithoutTrailingBlanks(theirs);
      if (WithoutTrailingBlanks(ours[r][k]) != theirs) {
        ADD_FAILURE() << what << ": row " << r - 1 << ", column " << ours[0][k] << ": ours \"" << ours[r][k]
                      << "\", R's \"" << theirs << "\"";
        ++differences;
      }
    }
  }
}

}  // namespace tolvar::converter::testing
