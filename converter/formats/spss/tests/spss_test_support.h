#pragma once
// Helpers of the SPSS tests: system files built record by record in either byte order,
// files made at test time by pspp, and what pspp-convert reads from a file, compared
// cell by cell with the data set this reader builds.

#include "converter/core/cell_text.h"
#include "converter/core/day_numbers.h"
#include "converter/formats/lotus/tests/lotus_test_support.h"
#include "converter/formats/spss/spss_format.h"
#include "platform/conventions/ascii_case.h"

#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace tolvar::converter::testing {

inline std::filesystem::path SpssFile(const std::string& name) {
  return std::filesystem::path(TOLVAR_SOURCE_DIR) / "converter/formats/spss/tests/testdata" / name;
}

inline bool HavePspp() {
  return ::access("/usr/bin/pspp", X_OK) == 0 && ::access("/usr/bin/pspp-convert", X_OK) == 0;
}

// A system file written field by field, in little- or big-endian order.
class SavBuilder {
 public:
  explicit SavBuilder(bool bigEndian = false) : big_(bigEndian) {}
  SavBuilder& Int(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    if (big_) u = __builtin_bswap32(u);
    return Raw(std::string(reinterpret_cast<const char*>(&u), 4));
  }
  SavBuilder& Real(double v) {
    auto u = std::bit_cast<std::uint64_t>(v);
    if (big_) u = __builtin_bswap64(u);
    return Raw(std::string(reinterpret_cast<const char*>(&u), 8));
  }
  SavBuilder& Raw(std::string_view bytes) {
    bytes_.append(bytes);
    return *this;
  }
  // Padded with blanks (or cut) to n bytes.
  SavBuilder& Padded(std::string_view text, std::size_t n) {
    std::string s(text.substr(0, std::min(n, text.size())));
    s.resize(n, ' ');
    return Raw(s);
  }
  SavBuilder& Header(std::int32_t caseSize, bool compressed, std::int32_t caseCount, std::int32_t layout = 2) {
    Raw("$FL2").Padded("@(#) SPSS DATA FILE test", 60).Int(layout).Int(caseSize).Int(compressed ? 1 : 0).Int(0);
    return Int(caseCount).Real(100.0).Padded("", 84);
  }
  // A variable record; a format word of type, width and decimals.
  SavBuilder& Variable(std::int32_t width, std::string_view name, std::string_view label = {},
                       std::vector<double> missing = {}, std::int32_t missingCount = 0, std::int32_t type = 5,
                       std::int32_t formatWidth = 8, std::int32_t decimals = 2) {
    const std::int32_t format = type << 16 | formatWidth << 8 | decimals;
    Int(2).Int(width).Int(label.empty() ? 0 : 1).Int(missingCount).Int(format).Int(format).Padded(name, 8);
    if (!label.empty()) Int(static_cast<std::int32_t>(label.size())).Padded(label, (label.size() + 3) / 4 * 4);
    for (double m : missing) Real(m);
    return *this;
  }
  SavBuilder& Continuation() { return Int(2).Int(-1).Int(0).Int(0).Int(0).Int(0).Padded("", 8); }
  // Labels of numbers (their values in the file's byte order) or of strings (raw bytes).
  SavBuilder& NumberLabels(const std::vector<std::pair<double, std::string>>& labels) {
    Int(3).Int(static_cast<std::int32_t>(labels.size()));
    for (const auto& [value, label] : labels) Real(value).LabelText(label);
    return *this;
  }
  SavBuilder& StringLabels(const std::vector<std::pair<std::string, std::string>>& labels) {
    Int(3).Int(static_cast<std::int32_t>(labels.size()));
    for (const auto& [value, label] : labels) Padded(value, 8).LabelText(label);
    return *this;
  }
  SavBuilder& LabelVariables(const std::vector<std::int32_t>& indexes) {
    Int(4).Int(static_cast<std::int32_t>(indexes.size()));
    for (std::int32_t i : indexes) Int(i);
    return *this;
  }
  SavBuilder& Extension(std::int32_t subtype, std::string_view text) {
    return Int(7).Int(subtype).Int(1).Int(static_cast<std::int32_t>(text.size())).Raw(text);
  }
  // The machine integer record: release 20, IEEE reals, little-endian, `characterCode`.
  SavBuilder& MachineIntegers(std::int32_t characterCode) {
    Int(7).Int(3).Int(4).Int(8).Int(20).Int(0).Int(0).Int(-1).Int(1).Int(1);
    return Int(big_ ? 1 : 2).Int(characterCode);
  }
  SavBuilder& End() { return Int(999).Int(0); }
  // Bytecode-compressed cases: each unit a whole number from -99 to 151 (a code), a text
  // of 8 bytes (raw, or code 254 when blank), or missing (255).
  struct Unit {
    enum Kind { Number, Text, Missing } kind;
    double number = 0;
    std::string text;
    Unit(Kind k, double n = 0, std::string t = {}) : kind(k), number(n), text(std::move(t)) {}
  };
  SavBuilder& Compressed(const std::vector<Unit>& units, bool endCode = true) {
    std::string block, raw;
    const auto flush = [&] {
      block.resize(8, '\0');
      Raw(block).Raw(raw);
      block.clear();
      raw.clear();
    };
    for (const Unit& u : units) {
      if (u.kind == Unit::Missing) {
        block.push_back('\xFF');
      } else if (u.kind == Unit::Text) {
        if (u.text.find_first_not_of(' ') == std::string::npos) {
          block.push_back('\xFE');
        } else {
          block.push_back('\xFD');
          std::string t = u.text;
          t.resize(8, ' ');
          raw += t;
        }
      } else if (u.number == std::floor(u.number) && u.number >= -99 && u.number <= 151) {
        block.push_back(static_cast<char>(static_cast<int>(u.number) + 100));
      } else {
        block.push_back('\xFD');
        auto bits = std::bit_cast<std::uint64_t>(u.number);
        if (big_) bits = __builtin_bswap64(bits);
        raw += std::string(reinterpret_cast<const char*>(&bits), 8);
      }
      if (block.size() == 8) flush();
    }
    if (endCode) block.push_back('\xFC');
    if (!block.empty()) flush();
    return *this;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  SavBuilder& LabelText(const std::string& label) {
    Raw(std::string(1, static_cast<char>(label.size())));
    return Padded(label, label.size() / 8 * 8 + 7);
  }
  bool big_;
  std::string bytes_;
};

// Reads a file with the SPSS reader; false (with the messages) when it refused it.
// A small file of a number with labels, a 20-byte string with string labels, and a date, in
// the given byte order.
inline std::string LabelledFile(bool big, bool compressed) {
  SavBuilder b(big);
  b.Header(6, compressed, 3)
      .Variable(0, "N", "", {8, 9}, 2)
      .Variable(20, "S", "A string", {}, 0, 1, 20, 0)
      .Continuation()
      .Continuation()
      .Variable(4, "T", "", {}, 0, 1, 4, 0)
      .Variable(0, "D", "", {}, 0, 20, 11, 0)
      .NumberLabels({{1, "one"}, {2, "two"}})
      .LabelVariables({1})
      .StringLabels({{"M", "Male"}, {"F", "Female"}})
      .LabelVariables({5})
      .End();
  const double day = (2001 - 1582) * 0.0 + 13166064000.0;  // 1 January 2000 in SPSS seconds
  using U = SavBuilder::Unit;
  const std::vector<U> units = {
      {U::Number, 1},  {U::Text, 0, "a string"}, {U::Text, 0, " of 20 b"}, {U::Text, 0, "ytes"}, {U::Text, 0, "M"},
      {U::Number, day},
      {U::Number, 8},  {U::Text, 0, "b"},        {U::Text, 0, ""},          {U::Text, 0, ""},     {U::Text, 0, "F"},
      {U::Missing},
      {U::Number, 3},  {U::Text, 0, "c"},        {U::Text, 0, ""},          {U::Text, 0, ""},     {U::Text, 0, "Q"},
      {U::Number, day + 86400}};
  if (compressed) return b.Compressed(units).bytes();
  for (const U& u : units) {
    if (u.kind == U::Text) b.Padded(u.text, 8);
    else b.Real(u.kind == U::Missing ? -1.7976931348623157e308 : u.number);
  }
  return b.bytes();
}

inline bool ReadSpss(TestState& t, std::string_view bytes, const std::string& name = "test.sav") {
  return !ReadSpssFile(t.state, Bytes(bytes, name)).has_value();
}

// What pspp-convert reads, user-missing values made missing: the names, then the cells.
inline std::vector<std::vector<std::string>> PsppCells(const std::filesystem::path& file,
                                                       const std::filesystem::path& folder, bool labels) {
  const std::filesystem::path csv = folder / "pspp.csv";
  std::vector<std::string> arguments{"/usr/bin/pspp-convert", "--recode"};
  if (labels) arguments.push_back("--labels");
  arguments.push_back(file.string());
  arguments.push_back(csv.string());
  RunProcess(arguments);
  auto rows = ParseCsv(ReadFile(csv));
  if (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

// The day count of a text pspp writes for a date, a date and time, or a time or duration
// ("MM/DD/YYYY", "MM/DD/YYYY HH:MM:SS", "HH:MM:SS", "D HH:MM:SS").
inline std::optional<double> PsppDayCount(const std::string& text) {
  int month, day, year, h, m;
  double s;
  char tail;
  if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%lf", &month, &day, &year, &h, &m, &s) == 6)
    return DayCount(day, month, year) + (h * 3600 + m * 60 + s) / 86400.0;
  if (std::sscanf(text.c_str(), "%d/%d/%d%c", &month, &day, &year, &tail) == 3) return DayCount(day, month, year);
  if (std::sscanf(text.c_str(), "%d %d:%d:%lf", &day, &h, &m, &s) == 4) return day + (h * 3600 + m * 60 + s) / 86400.0;
  if (std::sscanf(text.c_str(), "%d:%d:%lf", &h, &m, &s) == 3) return (h * 3600 + m * 60 + s) / 86400.0;
  return std::nullopt;
}

inline bool IsPlainIdentifier(const std::string& name) {
  if (name.empty() || name.size() > 40 || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// Our cell against pspp's value text (`value`) and label text (`label`); an empty reason
// when they agree.
inline std::string CompareCell(const DataSet& ds, const DataColumn& column, std::size_t row, const std::string& value,
                               const std::string& label) {
  const bool theirsMissing = value.empty() || value == " ";
  if (column.kind == ColumnKind::Text) {
    // Without the blanks around it (the reader's default); blanks inside are the value's.
    std::string_view theirs = Utf8Prefix(value, kMaxTextLength);
    while (!theirs.empty() && theirs.back() == ' ') theirs.remove_suffix(1);
    while (!theirs.empty() && theirs.front() == ' ') theirs.remove_prefix(1);
    return std::string(column.texts[row]) == theirs ? "" : "text \"" + std::string(column.texts[row]) + "\"";
  }
  const double v = column.numbers[row];
  if (ds.IsMissing(v)) return theirsMissing ? "" : "missing";
  if (theirsMissing) return Sprintf("%.17g where pspp has none", v);
  if (column.kind == ColumnKind::Factor) {
    const std::string ours = column.labels[static_cast<std::size_t>(v) - 1];
    if (TrimSpaces(ours, kMaxLabelLength) == TrimSpaces(label, kMaxLabelLength)) return "";
    // A level without a label: its value, which pspp prints in the variable's format.
    char* end = nullptr;
    const double a = std::strtod(ours.c_str(), &end);
    if (*end == '\0' && std::fabs(a - std::strtod(label.c_str(), nullptr)) < 1e-9) return "";
    return "label \"" + ours + "\"";
  }
  if (column.displayFormat == DisplayFormat::Date) {
    const auto theirs = PsppDayCount(value);
    // A calendar date (pspp writes it with "/") against ours in its base; a time or duration as it is.
    double ours = v;
    if (value.find('/') != std::string::npos && column.dateBase == 0) ours = SpreadsheetDayToDayCount(v, ds.missingValue);
    if (theirs && std::fabs(*theirs - ours) < 1.5 / 86400.0) return "";
    return Sprintf("day %.9g", ours);
  }
  const double theirs = std::strtod(value.c_str(), nullptr);
  return NearlyEqual(v, theirs) || std::fabs(v - theirs) < 1e-9 ? "" : Sprintf("%.17g", v);
}

// Every name and cell of the data set read from `bytes` against pspp-convert's reading of `file`.
inline void ExpectSameAsPspp(std::string_view bytes, const std::filesystem::path& file, const std::string& what) {
  TempFolder scratch;
  TestState t(scratch.path());
  ASSERT_TRUE(ReadSpss(t, bytes, file.string())) << what << ": " << t.messages.str();
  const DataSet& ds = *t.state.current;
  const auto values = PsppCells(file, scratch.path(), false);
  const auto labels = PsppCells(file, scratch.path(), true);
  ASSERT_FALSE(values.empty()) << what;
  const std::vector<std::string>& names = values[0];
  ASSERT_EQ(static_cast<std::size_t>(ds.ColumnCount()), names.size()) << what;
  ASSERT_EQ(static_cast<std::size_t>(ds.rowCount), values.size() - 1) << what;
  for (std::int32_t c = 1; c <= ds.ColumnCount(); ++c) {
    const DataColumn& column = *ds.ColumnAt(c);
    const std::string& name = names[static_cast<std::size_t>(c - 1)];
    if (IsPlainIdentifier(name)) {
      EXPECT_TRUE(conv::EqualsIgnoreCase(column.name, name)) << what << ": " << column.name << " / " << name;
    }
    for (std::size_t r = 0; r + 1 < values.size(); ++r) {
      const auto& row = values[r + 1];
      const auto& labelRow = labels[r + 1];
      const std::string value = static_cast<std::size_t>(c - 1) < row.size() ? row[static_cast<std::size_t>(c - 1)] : "";
      const std::string label =
          static_cast<std::size_t>(c - 1) < labelRow.size() ? labelRow[static_cast<std::size_t>(c - 1)] : "";
      const std::string problem = CompareCell(ds, column, r, value, label);
      EXPECT_EQ(problem, "") << what << ": column " << name << " row " << r + 1 << ": pspp has \"" << value
                             << "\" / \"" << label << "\"";
    }
  }
}

}  // namespace tolvar::converter::testing
