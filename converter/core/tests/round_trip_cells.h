#pragma once
// Cells of data files as the round-trip matrix test's outside readers give them
// (testdata/round_trip/read_back.py and read_back.R print them; the worksheet file library
// reads worksheets), and the calendar the test compares dates on.
#include "converter/core/tests/test_support.h"
#include "platform/conventions/number_word.h"
#include "frontend/worksheet/file/worksheet_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::converter::testing {

struct Cell {
  char kind = '.';   // '.' missing, 'N' number, 'S' text, 'D' date, 'T' date-time, 'L' labelled number, 'E' error
  double number = 0;
  std::string text;  // S, D, T, E; the label of L
};

struct ReadTable {
  std::vector<std::string> names;
  std::vector<std::vector<Cell>> rows;
  std::string error;
  std::size_t ColumnCount() const { return names.size(); }
};

inline std::optional<double> NumberOf(std::string_view s) {
  const std::string text(s);
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return v;
}

inline Cell ParseCell(const std::string& field) {
  Cell c;
  if (field.empty() || field == ".") return c;
  c.kind = field[0];
  const std::string rest = field.substr(1);
  if (c.kind == 'N') {
    c.number = NumberOf(rest).value_or(std::nan(""));
  } else if (c.kind == 'L') {
    const std::size_t equals = rest.find('=');
    c.number = NumberOf(rest.substr(0, equals)).value_or(std::nan(""));
    c.text = rest.substr(equals + 1);
  } else {
    c.text = rest;
  }
  return c;
}

// The tables of a read-back script's output, by the path it was given.
inline std::map<std::string, ReadTable> ParseReadBack(const std::string& output) {
  std::map<std::string, ReadTable> tables;
  ReadTable* current = nullptr;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> f = TabFields(line);
    if (f[0] == "file") {
      current = &tables[f.at(1)];
    } else if (current && f[0] == "error") {
      current->error = f.at(1);
    } else if (current && f[0] == "names") {
      current->names.assign(f.begin() + 1, f.end());
    } else if (current && f[0] == "row") {
      std::vector<Cell> row;
      for (std::size_t k = 1; k < f.size(); ++k) row.push_back(ParseCell(f[k]));
      current->rows.push_back(std::move(row));
    }
  }
  return tables;
}

// A worksheet through the worksheet file library: variates as numbers, factors as their
// labels (codes without labels as numbers), missing codes as missing.
inline ReadTable ReadWorksheetCells(const std::filesystem::path& path) {
  ReadTable t;
  try {
    const worksheet::Worksheet w = worksheet::LoadWorksheetFile(path).worksheet;
    std::size_t rows = 0;
    for (const worksheet::Column& c : w.columns) rows = std::max(rows, c.values.size());
    t.rows.assign(rows, {});
    for (std::size_t k = 0; k < w.columns.size(); ++k) {
      const worksheet::Column& c = w.columns[k];
      if (c.values.empty() && c.name.empty()) continue;
      t.names.push_back(c.name);
      const std::int32_t labelColumn = c.type == worksheet::kFactor ? w.LabelColumnOf(static_cast<std::int32_t>(k) + 1) : 0;
      for (std::size_t r = 0; r < rows; ++r) {
        Cell cell;
        if (r < c.values.size() && w.MissingCodeOf(c.values[r]) == 0) {
          // The number the word stands for: what the worksheet window and every writer show.
          const double v = worksheet::TypedWordValue(c.values[r], worksheet::RealWriterOf(w.header[0]));
          const auto& labels = labelColumn > 0 ? w.labelColumns[static_cast<std::size_t>(labelColumn) - 1].labels
                                               : std::vector<std::string>{};
          if (labelColumn > 0 && v >= 1 && v <= static_cast<double>(labels.size())) {
            cell = {'S', 0, labels[static_cast<std::size_t>(v) - 1]};
          } else {
            cell = {'N', v, {}};
          }
        }
        t.rows[r].push_back(cell);
      }
    }
  } catch (const std::exception& e) {
    t.error = e.what();
  }
  return t;
}

// Calendar.

// Days from 1 January 1970 of a proleptic Gregorian date.
inline long DaysFromCivil(long y, long m, long d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct Moment {
  long days = 0;       // from 1 January 1970
  double seconds = 0;  // of the day
  double Days() const { return static_cast<double>(days) + seconds / 86400.0; }
};

inline const char* const kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};

// A date (and time) as a text: "YYYY-MM-DD", "YYYY/MM/DD", "DD/MM/YY", "DD/MM/YYYY" or "DD-Mon-YYYY", with
// an optional "HH:MM:SS" (seconds with decimals). Two-digit years are of the 1900s, as the
// day/month/year layouts show them.
inline std::optional<Moment> ParseDateText(std::string_view s) {
  const std::string text(s);
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, used = 0;
  double se = 0;
  char month[4] = {};
  int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%n %d:%d:%lf%n", &y, &mo, &d, &used, &h, &mi, &se, &used);
  if (n != 3 && n != 6 && text.find('/') == 4)
    n = std::sscanf(text.c_str(), "%4d/%2d/%2d%n %d:%d:%lf%n", &y, &mo, &d, &used, &h, &mi, &se, &used);
  if (n != 3 && n != 6) {
    n = std::sscanf(text.c_str(), "%2d/%2d/%d%n %d:%d:%lf%n", &d, &mo, &y, &used, &h, &mi, &se, &used);
    if (n == 3 || n == 6) {
      const std::size_t slash = text.rfind('/');
      const std::size_t end = std::min(text.find_first_not_of("0123456789", slash + 1), text.size());
      if (end - slash - 1 == 2) y += 1900;
    } else {
      n = std::sscanf(text.c_str(), "%2d-%3c-%d%n %d:%d:%lf%n", &d, month, &y, &used, &h, &mi, &se, &used);
      mo = 0;
      for (char& c : month) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      for (int k = 0; k < 12; ++k)
        if (std::string_view(month) == kMonths[k]) mo = k + 1;
      if (mo == 0) return std::nullopt;
    }
  }
  if ((n != 3 && n != 6) || used != static_cast<int>(text.size())) return std::nullopt;
  return Moment{DaysFromCivil(y, mo, d), h * 3600.0 + mi * 60.0 + se};
}

inline const long kSpreadsheetEpoch = DaysFromCivil(1899, 12, 30);
inline const long kFirstRealDay = DaysFromCivil(1900, 3, 1);

// Whole days of a day count; a number far beyond any calendar (a cell of 1E+35 read as a date)
// stays far beyond it instead of overflowing the conversion.
inline long WholeDays(double whole) { return static_cast<long>(std::clamp(whole, -1e15, 1e15)); }

inline Moment FromSpreadsheetDay(double v) {
  const double whole = std::floor(v);
  long days = WholeDays(whole) + kSpreadsheetEpoch;
  // Before 1 March 1900 the spreadsheet counts its 29 February 1900.
  if (days < kFirstRealDay) ++days;
  return {days, (v - whole) * 86400.0};
}

inline Moment FromDayCount(double v) {
  const double whole = std::floor(v);
  return {WholeDays(whole) - 109514 + DaysFromCivil(1900, 1, 1), (v - whole) * 86400.0};
}

}  // namespace tolvar::converter::testing
