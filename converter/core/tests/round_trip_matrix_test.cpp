// Every reader against every writer with one mixed data set: numbers at the edges of double
// precision, dates from 1850 to 2028, date-times, labelled values and user-missing codes,
// long and colliding names, texts with delimiters, quotes, line breaks and letters outside
// Latin-1, empty texts and missing numbers.
//
// Other programs write the sources (testdata/round_trip/make_sources.py and make_sources.R:
// pandas, gnumeric, liac-arff, scipy, GDAL, haven, foreign; the worksheet is the program's own
// conversion of the SPSS file). Sheetmill converts each source to every output ending it
// writes, and other programs read the outputs back (read_back.py, read_back.R; the worksheet
// through the worksheet file library; the formats no installed program reads through
// Sheetmill itself into a ".csv"). Each source is read by the same outside readers, and
// every cell that comes back must equal the source's cell in the output format's own form
// (kTargets) or be announced: a warning line of that conversion that names the column and
// holds the text of its row in kAnnounced.
#include "converter/core/tests/test_support.h"
#include "converter/core/text_format.h"
#include "converter/core/tests/round_trip_cells.h"
#include "converter/formats/excel/tests/excel_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

namespace tolvar::converter {
namespace {

using testing::Cell;
using testing::FromDayCount;
using testing::FromSpreadsheetDay;
using testing::Moment;
using testing::NumberOf;
using testing::ParseDateText;
using testing::ParseReadBack;
using testing::ProcessRun;
using testing::ReadTable;
using testing::ReadWorksheetCells;
using testing::RunProcess;

const std::filesystem::path kScripts =
    std::filesystem::path(TOLVAR_SOURCE_DIR) / "converter/core/tests/testdata/round_trip";

// ---------------------------------------------------------------------------------------
// The tables: sources, outputs with the form each gives a cell, announced differences.

struct SourceFile {
  std::string_view key;   // also the folder of its outputs
  std::string_view file;  // in the sources folder
  std::string_view madeBy;
};

const SourceFile kSources[] = {
    {"sav", "mixed.sav", "R haven write_sav"},
    {"dta", "mixed.dta", "R foreign write.dta, release 110"},
    {"xpt", "mixed.xpt", "R haven write_xpt, version 5"},
    {"dbf", "mixed.dbf", "R foreign write.dbf"},
    {"shp", "mixed_shape.shp", "GDAL ogr2ogr, Windows-1252"},
    {"csv", "mixed.csv", "pandas to_csv"},
    {"xls", "mixed.xls", "gnumeric ssconvert from a CSV"},
    {"arff", "mixed.arff", "liac-arff, dates declared"},
    {"mat", "mixed.mat", "scipy savemat, level 4"},
    {"wor", "mixed.wor", "Sheetmill from mixed.sav"},
};

void PrintTo(const SourceFile& s, std::ostream* out) { *out << s.file << " (" << s.madeBy << ")"; }

// Who reads a file back.
enum class Reader { Python, R, WorksheetFile, SheetmillToCsv };

// How an output holds a number.
enum class Numbers {
  Exact,          // the same double (0 and -0 are equal)
  WorksheetReal,  // the worksheet's five-byte real: 32 significant bits, the rest dropped
  Shown,          // a text in the column's display format: the number rounded to the digits shown
};
// How an output holds a date or a date-time (date-times compared to the second).
enum class Dates {
  DateType,   // the format's own date (and date-time) type
  IsoText,    // "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS"
  DayNumber,  // spreadsheet day numbers (1 = 1 January 1900, with its 29 February 1900)
  DayCount,   // the other package's day count (1 January 1900 = 109514)
  Shown,      // a date text in the column's display layout (day/month/year)
};
// How an output holds a value of a factor with labels.
enum class Labels { Text, Value };
// What is left of a column name: "Marks" removes the kind and display marks that Sheetmill's
// spreadsheet readers understand (":D", ":2", "!", "#", "$"); "ShortUnique": names equal in
// their first 8 characters end in a number within 8 characters, the whole name kept as the
// column's description (the other package's files); `nameLength` cuts.
enum class Names { Kept, Marks, ShortUnique, None };

struct Target {
  std::string_view ending;
  Reader reader;
  std::string_view readBy;
  Numbers numbers;
  Dates dates;
  Labels labels;
  Names names;
  std::size_t nameLength;  // names longer than this are cut (the format's limit); 0: none
};

const Target kTargets[] = {
    {".wor", Reader::WorksheetFile, "worksheet file library", Numbers::WorksheetReal, Dates::DayNumber, Labels::Text,
     Names::Kept, 0},
    {".csv", Reader::Python, "pandas", Numbers::Exact, Dates::IsoText, Labels::Text, Names::Marks, 0},
    {".tab", Reader::Python, "pandas", Numbers::Exact, Dates::IsoText, Labels::Text, Names::Marks, 0},
    {".xls", Reader::Python, "xlrd", Numbers::Exact, Dates::DateType, Labels::Text, Names::Marks, 0},
    {".wq1", Reader::Python, "Lotus record reader", Numbers::Exact, Dates::DayNumber, Labels::Text, Names::Marks, 0},
    {".dbf", Reader::Python, "dbfread", Numbers::Exact, Dates::DateType, Labels::Text, Names::Kept, 10},
    {".mat", Reader::Python, "scipy.io", Numbers::Exact, Dates::DayNumber, Labels::Value, Names::None, 0},
    {".tpt", Reader::R, "haven read_xpt", Numbers::Exact, Dates::DateType, Labels::Text, Names::Kept, 8},
    {".arff", Reader::Python, "liac-arff", Numbers::Exact, Dates::DateType, Labels::Text, Names::Kept, 0},
    {".htm", Reader::Python, "html.parser", Numbers::Shown, Dates::Shown, Labels::Text, Names::Kept, 0},
    {".rtf", Reader::Python, "unrtf", Numbers::Shown, Dates::Shown, Labels::Text, Names::Kept, 0},
    {".btb", Reader::SheetmillToCsv, "Sheetmill, pandas", Numbers::Exact, Dates::DayNumber, Labels::Text,
     Names::Marks, 0},
    {".sdd", Reader::R, "foreign data.restore", Numbers::Exact, Dates::DayNumber, Labels::Text, Names::Kept, 0},
    {".mvs", Reader::SheetmillToCsv, "Sheetmill, pandas", Numbers::Exact, Dates::IsoText, Labels::Text,
     Names::ShortUnique, 0},
    {".mvc", Reader::Python, "READ statements", Numbers::Exact, Dates::DayCount, Labels::Text, Names::ShortUnique, 0},
    {".fmt", Reader::SheetmillToCsv, "Sheetmill, pandas", Numbers::Exact, Dates::DayNumber, Labels::Value,
     Names::None, 0},
};

// What became of a source's cell or column in an output, where it differs.
enum class Change {
  LeftOut,     // the column is not in the output
  Renamed,     // its name is neither the source's nor that cut to the format's length
  Cut,         // a text that is the start of the source's
  Replaced,    // a text of as many characters, some of them "?"
  Blanked,     // line breaks or tabs became blanks
  Capped,      // a number beyond the range kept became a smaller one or missing
  Zeroed,      // a number too close to 0 became 0 or missing
  Rounded,     // a number (or a time, by a second) close to the source's
  DayOnly,     // a date-time without its time of day
  Unlabelled,  // a labelled value as its bare number
  Coded,       // a text as a number (a factor's code)
  DayNumber,   // a date as its spreadsheet day number
  Other,
};

const char* const kChangeNames[] = {"left out", "renamed", "cut", "replaced", "blanked", "capped", "zeroed",
                                    "rounded", "day only", "unlabelled", "coded", "day number", "other"};

// A difference that a conversion announces: a warning line of the conversion that names the
// column (as the source names it) and holds `says`. A row for every output ("*") is the
// reader's: it explains what the data set's limits change (texts of 90 characters, numbers
// up to 9.99999e307, labels that do not name every value); a row for one output is the
// writer's. "*" as the source stands for every source; `column` is the column's name in the
// full data set (make_sources.py).
struct Announced {
  std::string_view source;
  std::string_view target;
  std::string_view column;
  Change change;
  std::string_view says;
};

const Announced kAnnounced[] = {
    // Readers: what the data set cannot hold.
    {"*", "*", "comment", Change::Cut, "longer than 90 characters were cut"},
    {"*", "*", "measurement", Change::Capped, "above 9.99999e307 were set to 9.99999e307"},
    {"sav", "*", "rating", Change::Unlabelled, "labels dropped: 1 \"Low\", 5 \"High\""},
    // Writers: what the output format cannot hold.
    {"*", ".wor", "measurement", Change::Capped, "1e35"},
    {"*", ".wor", "measurement", Change::Zeroed, "written as 0"},
    {"*", ".wor", "comment", Change::Cut, "longer than 40 characters were cut to 40"},
    {"*", ".wor", "comment", Change::Replaced, "cannot hold"},
    {"*", ".wor", "interview_at", Change::Rounded, "were moved by up to"},
    {"*", ".tab", "comment", Change::Blanked, "Line breaks in texts of column"},
    {"*", ".xls", "comment", Change::Replaced, "cannot hold"},
    {"*", ".xls", "birth_date", Change::DayNumber, "before 1900 cannot be shown as dates"},
    {"*", ".wq1", "comment", Change::Replaced, "cannot"},
    {"*", ".dbf", "comment", Change::Replaced, "cannot hold"},
    {"*", ".dbf", "measurement", Change::Rounded, "were rounded"},
    {"*", ".dbf", "respondent_weight", Change::Renamed, "is named"},
    {"*", ".dbf", "interview_at", Change::DayOnly, "Times of day"},
    {"*", ".mat", "answer", Change::LeftOut, "left out"},
    {"*", ".mat", "answer", Change::Coded, "codes"},
    {"*", ".mat", "comment", Change::LeftOut, "left out"},
    {"*", ".mat", "comment", Change::Coded, "codes"},
    {"*", ".tpt", "measurement", Change::Capped, "SAS transport file"},
    {"*", ".tpt", "measurement", Change::Zeroed, "SAS transport file"},
    {"*", ".tpt", "respondent_weight", Change::Renamed, "is named"},
    {"*", ".tpt", "comment", Change::Replaced, "cannot hold"},
    {"*", ".mvs", "comment", Change::Replaced, "cannot"},
    // Every value of a dump is one line, read as it stands (foreign's data.restore unescapes nothing).
    {"*", ".sdd", "comment", Change::Blanked, "Line breaks in texts of column"},
    {"*", ".mvc", "comment", Change::Blanked, "Line breaks in texts of column"},
    {"*", ".fmt", "answer", Change::LeftOut, "left out"},
    {"*", ".fmt", "answer", Change::Coded, "codes"},
    {"*", ".fmt", "comment", Change::LeftOut, "left out"},
    {"*", ".fmt", "comment", Change::Coded, "codes"},
};

// ---------------------------------------------------------------------------------------
// Comparing a source's cell with the cell an output gave back.

enum class Role { Number, Date, DateTime, Factor, Text };

// The five-byte real of the worksheet: 32 significant bits, the rest dropped; whole numbers
// of 32 bits exact. It reads back as the shortest decimal of that word.
double WorksheetReal(double v) {
  if (v == std::trunc(v) && v > -2147483648.0 && v < 2147483647.0) return v;
  int exponent = 0;
  const double m = std::frexp(std::fabs(v), &exponent);
  const double kept = std::floor(m * 4294967296.0) / 4294967296.0;
  return worksheet::ShortestWordValue(std::copysign(std::ldexp(kept, exponent), v), worksheet::RealWriter::Converter);
}

// A number shown with some digits equals `v` rounded to the last digit shown.
bool ShownAs(double v, std::string_view shown) {
  const std::optional<double> read = NumberOf(shown);
  if (!read) return false;
  const std::size_t e = shown.find_first_of("eE");
  const std::string_view mantissa = shown.substr(0, e);
  const std::size_t point = mantissa.find('.');
  const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  const int exponent = e == std::string_view::npos ? 0 : std::atoi(std::string(shown.substr(e + 1)).c_str());
  const double half = 0.5 * std::pow(10.0, exponent - decimals);
  return std::fabs(*read - v) <= half * (1 + 1e-9);
}

bool IsEmpty(const Cell& c) { return c.kind == '.' || (c.kind == 'S' && (c.text.empty() || c.text == "*")); }
bool IsText(const Cell& c) { return c.kind == 'S' || c.kind == 'L'; }

std::optional<double> NumberIn(const Cell& out) {
  if (out.kind == 'N' || out.kind == 'L') return out.number;
  if (out.kind == 'S') return NumberOf(out.text);
  return std::nullopt;
}

// The moment of a source's date cell.
std::optional<Moment> SourceMoment(const Cell& in) {
  if (in.kind == 'N') return FromSpreadsheetDay(in.number);
  return ParseDateText(in.text);
}

// The moment an output gives for a date cell in its own form.
std::optional<Moment> OutputMoment(const Cell& out, Dates form) {
  switch (form) {
    case Dates::DateType:
    case Dates::IsoText:
    case Dates::Shown: return out.kind == 'N' ? std::nullopt : ParseDateText(out.text);
    case Dates::DayNumber: {
      const std::optional<double> v = NumberIn(out);
      return v ? std::optional(FromSpreadsheetDay(*v)) : std::nullopt;
    }
    case Dates::DayCount: {
      const std::optional<double> v = NumberIn(out);
      return v ? std::optional(FromDayCount(*v)) : std::nullopt;
    }
  }
  return std::nullopt;
}

// Date-times to the second, in every output: the worksheet's real, which moves them by up to
// 1.3 seconds, says so.
bool SameMoment(const Moment& want, const Moment& got) { return std::fabs(want.Days() - got.Days()) <= 0.5 / 86400; }

bool SameNumber(double in, const Cell& out, Numbers form) {
  if (form == Numbers::Shown && out.kind == 'S') return ShownAs(in, out.text);
  const std::optional<double> got = NumberIn(out);
  return got && *got == (form == Numbers::WorksheetReal ? WorksheetReal(in) : in);
}

// Whether an output's cell holds the source's cell in the output's own form.
bool Holds(const Cell& in, Role role, const Cell& out, const Target& target) {
  if (IsEmpty(in)) return IsEmpty(out);
  if (IsEmpty(out)) return false;
  switch (role) {
    case Role::Date:
    case Role::DateTime: {
      const std::optional<Moment> want = SourceMoment(in), got = OutputMoment(out, target.dates);
      return want && got && SameMoment(*want, *got);
    }
    case Role::Factor:
      if (target.labels == Labels::Text) return IsText(out) && out.text == in.text;
      return SameNumber(in.number, out, target.numbers);
    case Role::Text: return IsText(out) && out.text == in.text;
    case Role::Number:
      // A label that a number had is lost where only the number comes back.
      if (in.kind == 'L' && out.kind != 'L') return false;
      return SameNumber(in.number, out, target.numbers);
  }
  return false;
}

std::size_t Characters(std::string_view s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// What became of a source's cell that an output does not hold.
Change Classify(const Cell& in, Role role, const Cell& out, const Target& target) {
  if (role == Role::Text || (role == Role::Factor && target.labels == Labels::Text)) {
    if (NumberIn(out) && !NumberOf(in.text)) return Change::Coded;
    if (!IsText(out)) return Change::Other;
    const std::string& want = in.text;
    const std::string& got = out.text;
    if (got.size() < want.size() && want.compare(0, got.size(), got) == 0) return Change::Cut;
    std::string blanked = want;
    std::replace_if(blanked.begin(), blanked.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    if (got == blanked) return Change::Blanked;
    if (Characters(got) == Characters(want) && got.find('?') != std::string::npos) return Change::Replaced;
    return Change::Other;
  }
  if (role == Role::Date || role == Role::DateTime) {
    const std::optional<Moment> want = SourceMoment(in), got = OutputMoment(out, target.dates);
    const std::optional<double> number = NumberIn(out);
    if (want && target.dates != Dates::DayNumber && number && SameMoment(*want, FromSpreadsheetDay(*number)))
      return Change::DayNumber;
    if (!want || !got || want->days != got->days) return Change::Other;
    if (role == Role::DateTime && got->seconds == 0) return Change::DayOnly;
    return std::fabs(want->seconds - got->seconds) <= 1 ? Change::Rounded : Change::Other;
  }
  const double x = in.number;
  const std::optional<double> got = NumberIn(out);
  if (in.kind == 'L' && got && *got == x) return Change::Unlabelled;
  // A last digit changed is a rounding, however large the number.
  if (got && *got != 0 && std::fabs(*got - x) <= 1e-12 * std::fabs(x)) return Change::Rounded;
  if (std::fabs(x) > 1e30 && (IsEmpty(out) || (got && std::fabs(*got) < std::fabs(x)))) return Change::Capped;
  if (x != 0 && std::fabs(x) < 1e-30 && (IsEmpty(out) || (got && *got == 0))) return Change::Zeroed;
  if (got && std::fabs(*got - x) <= 1e-6 * std::fabs(x)) return Change::Rounded;
  return Change::Other;
}

// The cell as the converter's data set holds it: texts of at most 90 characters, numbers of
// at most 9.99999e307, and a labelled value of a column whose labels do not name every value
// as its number (what the readers say when they cut, cap or drop labels).
Cell AsRead(Cell c, Role role) {
  if (c.kind == 'L' && role == Role::Number) c = {'N', c.number, {}};
  if (IsText(c) && Characters(c.text) > 90) {
    std::size_t at = 0;
    for (std::size_t kept = 0; at < c.text.size() && kept <= 90; ++at)
      if ((c.text[at] & 0xC0) != 0x80 && ++kept > 90) break;
    c.text.resize(at);
    c.text.erase(c.text.find_last_not_of(' ') + 1);  // and trimmed, as the readers keep texts
  }
  if ((c.kind == 'N' || c.kind == 'L') && c.number > 9.99999e307) c.number = 9.99999e307;
  return c;
}

bool SameCell(const Cell& a, const Cell& b) { return a.kind == b.kind && a.text == b.text && a.number == b.number; }

std::string Shown(const Cell& c) {
  switch (c.kind) {
    case '.': return "missing";
    case 'N': return Sprintf("%.17g", c.number);
    case 'L': return Sprintf("%.17g (\"%s\")", c.number, c.text.c_str());
    case 'E': return "error " + c.text;
    default: return "\"" + c.text + "\"";
  }
}

// ---------------------------------------------------------------------------------------
// The matrix: sources made, converted to every output, everything read back.

struct SourceColumn {
  std::string key;   // name in the full data set
  std::string name;  // name in the source as read
  Role role = Role::Number;
};

struct Conversion {
  int exitCode = -1;
  std::string output;
  std::filesystem::path file;    // the output
  std::filesystem::path readAs;  // the file read back (the output or Sheetmill's ".csv" of it)
};

struct Matrix {
  testing::TempFolder folder;
  std::string failure;  // a step that did not run
  std::map<std::string, ReadTable> sources;
  std::map<std::string, std::vector<SourceColumn>> columns;
  std::map<std::pair<std::string, std::string>, Conversion> conversions;
  std::map<std::string, ReadTable> readBack;  // by path
  double seconds = 0;
};

ProcessRun RunSheetmill(const std::filesystem::path& folder, const std::vector<std::string>& arguments) {
  std::vector<std::string> all{SHEETMILL_PATH};
  all.insert(all.end(), arguments.begin(), arguments.end());
  return RunProcess(all, folder, true);
}

// A source column's kind from its cells; a column of texts that all read as numbers (a CSV
// file's) becomes numbers.
Role TakeRole(ReadTable& t, std::size_t k) {
  bool numbers = true, dates = true, labelled = true, any = false;
  bool times = false;
  for (const auto& row : t.rows) {
    const Cell& c = row.at(k);
    if (IsEmpty(c)) continue;
    any = true;
    const bool isDate = c.kind == 'D' || c.kind == 'T' || (c.kind == 'S' && ParseDateText(c.text));
    times = times || c.kind == 'T' || (c.kind == 'S' && c.text.size() > 10);
    dates = dates && isDate;
    numbers = numbers && (c.kind == 'N' || c.kind == 'L' || (c.kind == 'S' && NumberOf(c.text)));
    labelled = labelled && c.kind == 'L';
  }
  if (!any) return Role::Number;
  if (dates) return times ? Role::DateTime : Role::Date;
  if (labelled) return Role::Factor;
  if (!numbers) return Role::Text;
  for (auto& row : t.rows) {
    Cell& c = row[k];
    if (c.kind == 'S') c = IsEmpty(c) ? Cell{} : Cell{'N', *NumberOf(c.text), {}};
  }
  return Role::Number;
}

void Build(Matrix& m) {
  const auto start = std::chrono::steady_clock::now();
  const std::filesystem::path sources = m.folder / "sources";
  std::filesystem::create_directories(sources);
  for (const auto& [program, script] : {std::pair{"/usr/bin/python3", "make_sources.py"},
                                        std::pair{"/usr/bin/Rscript", "make_sources.R"}}) {
    const ProcessRun run = RunProcess({program, (kScripts / script).string(), sources.string()}, sources, true);
    if (run.exitCode != 0) {
      m.failure = std::string(script) + " failed: " + run.output;
      return;
    }
  }
  const ProcessRun worksheet = RunSheetmill(sources, {"mixed.sav", "mixed.wor"});
  if (worksheet.exitCode != 0) {
    m.failure = "mixed.sav to mixed.wor failed: " + worksheet.output;
    return;
  }

  // Every source to every output: one folder per source, two at a time.
  std::mutex lock;
  auto convertFrom = [&](const SourceFile& s) {
    const std::filesystem::path out = m.folder / s.key;
    std::filesystem::create_directories(out);
    for (const Target& t : kTargets) {
      Conversion c;
      c.file = out / ("mixed" + std::string(t.ending));
      const ProcessRun run = RunSheetmill(out, {(sources / s.file).string(), c.file.filename().string()});
      c.exitCode = run.exitCode;
      c.output = run.output;
      c.readAs = c.file;
      if (t.reader == Reader::SheetmillToCsv && run.exitCode == 0) {
        c.readAs = out / ("mixed_" + std::string(t.ending.substr(1)) + ".csv");
        if (RunSheetmill(out, {c.file.filename().string(), c.readAs.filename().string()}).exitCode != 0) c.readAs.clear();
      }
      const std::scoped_lock guard(lock);
      m.conversions[{std::string(s.key), std::string(t.ending)}] = std::move(c);
    }
  };
  {
    std::vector<std::jthread> workers;
    for (std::size_t w = 0; w < 2; ++w)
      workers.emplace_back([&, w] {
        for (std::size_t i = w; i < std::size(kSources); i += 2) convertFrom(kSources[i]);
      });
  }

  // Everything read back: one python and one R process, side by side.
  std::vector<std::string> python{"/usr/bin/python3", (kScripts / "read_back.py").string()};
  std::vector<std::string> r{"/usr/bin/Rscript", (kScripts / "read_back.R").string()};
  auto add = [&](const std::filesystem::path& path) {
    if (path.empty() || !std::filesystem::exists(path)) return;
    const std::string ending = path.extension().string();
    if (ending == ".wor") m.readBack[path.string()] = ReadWorksheetCells(path);
    else if (ending == ".sav" || ending == ".dta" || ending == ".xpt" || ending == ".tpt" || ending == ".sdd")
      r.push_back(path.string());
    else python.push_back(path.string());
  };
  for (const SourceFile& s : kSources) add(sources / s.file);
  for (const auto& [pair, c] : m.conversions)
    if (c.exitCode == 0) add(c.readAs);
  ProcessRun pythonRun, rRun;
  {
    const std::jthread first([&] { pythonRun = RunProcess(python, m.folder.path(), false); });
    rRun = RunProcess(r, m.folder.path(), false);
  }
  for (const auto& [run, script] : {std::pair{&pythonRun, python[1]}, std::pair{&rRun, r[1]}}) {
    if (run->exitCode != 0) m.failure += script + " ended with " + std::to_string(run->exitCode) + "\n";
    m.readBack.merge(ParseReadBack(run->output));
  }

  // The sources as their readers give them, their columns named as in the full data set.
  std::map<std::string, std::vector<std::string>> keys;
  std::istringstream listed(testing::ReadFile(sources / "columns.tsv"));
  for (std::string line; std::getline(listed, line);) {
    const std::vector<std::string> f = testing::TabFields(line);
    keys[f.at(0)].push_back(f.at(1));
  }
  keys["wor"] = keys["sav"];
  for (const SourceFile& s : kSources) {
    ReadTable& t = m.sources[std::string(s.key)] = m.readBack[(sources / s.file).string()];
    std::vector<SourceColumn>& columns = m.columns[std::string(s.key)];
    const std::vector<std::string>& k = keys[std::string(s.key)];
    for (std::size_t c = 0; c < t.ColumnCount(); ++c)
      columns.push_back({c < k.size() ? k[c] : t.names[c], t.names[c], TakeRole(t, c)});
  }
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Built once for all the tests of this file; its folder goes when the program ends.
const Matrix& TheMatrix() {
  static Matrix matrix;
  static const bool built = (Build(matrix), true);
  (void)built;
  return matrix;
}

// ---------------------------------------------------------------------------------------
// Differences of one conversion.

struct Difference {
  std::string column;  // the column's name in the full data set; empty for the whole file
  Change change = Change::Other;
  std::string what;
  bool byReader = false;  // within the data set's limits (AsRead): announced for every output
};

// The writers put a kind mark ("!", "#", "$") after a display mark (":D", ":2"): "answer:2!".
std::string WithoutMarks(std::string name) {
  if (!name.empty() && (name.back() == '!' || name.back() == '#' || name.back() == '$')) name.pop_back();
  if (name.size() > 2 && name[name.size() - 2] == ':') name.resize(name.size() - 2);
  return name;
}

bool NameKept(const std::string& source, std::string out, const Target& t) {
  // Sheetmill's ".csv" of an output marks names as its spreadsheet readers understand them.
  if (t.names == Names::Marks || t.reader == Reader::SheetmillToCsv) out = WithoutMarks(out);
  // A name that begins with a digit is made an identifier with "%" in front.
  if (!source.empty() && std::isdigit(static_cast<unsigned char>(source[0])) && out == "%" + source) return true;
  switch (t.names) {
    case Names::None: return true;
    case Names::Marks:
      if (out == source) return true;
      break;
    case Names::ShortUnique: {
      const std::size_t digits = out.size() - std::min(out.size(), out.find_last_not_of("0123456789") + 1);
      if (out == source || (digits > 0 && out.size() <= 8 && source.starts_with(out.substr(0, out.size() - digits))))
        return true;
      break;
    }
    case Names::Kept:
      if (out == source) return true;
      break;
  }
  return t.nameLength > 0 && source.size() > t.nameLength && out == source.substr(0, t.nameLength);
}

// Pairs the source's columns with the output's, in order, each output column with one source
// column (a source column may be left out): the most names and cells that agree.
std::vector<int> PairColumns(const ReadTable& in, const std::vector<SourceColumn>& columns, const ReadTable& out,
                             const Target& t) {
  const std::size_t n = columns.size(), o = out.ColumnCount();
  auto score = [&](std::size_t s, std::size_t k) {
    int agree = t.names != Names::None && NameKept(columns[s].name, out.names[k], t) ? 1000 : 0;
    for (std::size_t r = 0; r < std::min(in.rows.size(), out.rows.size()); ++r)
      if (k < out.rows[r].size() && Holds(in.rows[r][s], columns[s].role, out.rows[r][k], t)) agree += 10;
    return agree + 1;
  };
  std::vector<std::vector<int>> best(n + 1, std::vector<int>(o + 1, -1000000));
  for (std::size_t s = 0; s <= n; ++s) best[s][0] = 0;
  for (std::size_t s = 1; s <= n; ++s)
    for (std::size_t k = 1; k <= o; ++k)
      best[s][k] = std::max(best[s - 1][k], best[s - 1][k - 1] + score(s - 1, k - 1));
  std::vector<int> pairs(n, -1);
  for (std::size_t s = n, k = o; s > 0 && k > 0; --s)
    if (best[s][k] != best[s - 1][k]) pairs[s - 1] = static_cast<int>(--k);
  return pairs;
}

std::vector<Difference> Differences(const Matrix& m, const SourceFile& s, const Target& t) {
  const std::string key(s.key);
  const Conversion& c = m.conversions.at({key, std::string(t.ending)});
  if (c.exitCode != 0) return {{"", Change::Other, Sprintf("Sheetmill ended with %d: %s", c.exitCode, c.output.c_str())}};
  if (c.readAs.empty())
    return {{"", Change::Other, "Sheetmill could not read its own " + c.file.filename().string() + " back"}};
  const auto it = m.readBack.find(c.readAs.string());
  if (it == m.readBack.end()) return {{"", Change::Other, std::string(t.readBy) + " gave nothing"}};
  const ReadTable& out = it->second;
  if (!out.error.empty()) return {{"", Change::Other, std::string(t.readBy) + " cannot read the output: " + out.error}};
  const ReadTable& in = m.sources.at(key);
  const std::vector<SourceColumn>& columns = m.columns.at(key);
  std::vector<Difference> found;
  if (out.rows.size() != in.rows.size())
    found.push_back({"", Change::Other, Sprintf("%zu rows instead of %zu", out.rows.size(), in.rows.size())});
  const std::vector<int> pairs = PairColumns(in, columns, out, t);
  std::set<int> used(pairs.begin(), pairs.end());
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const SourceColumn& col = columns[k];
    if (pairs[k] < 0) {
      found.push_back({col.key, Change::LeftOut, "column left out"});
      continue;
    }
    const std::size_t o = static_cast<std::size_t>(pairs[k]);
    if (!NameKept(col.name, out.names[o], t)) found.push_back({col.key, Change::Renamed, "named \"" + out.names[o] + "\""});
    // The cells that differ, by what became of them.
    std::map<std::pair<bool, Change>, std::pair<int, std::string>> cells;
    for (std::size_t r = 0; r < std::min(in.rows.size(), out.rows.size()); ++r) {
      const Cell none;
      const Cell& got = o < out.rows[r].size() ? out.rows[r][o] : none;
      const Cell& want = in.rows[r][k];
      if (Holds(want, col.role, got, t)) continue;
      // What the reader changed (within the data set's limits) and what the writer changed.
      const Cell read = AsRead(want, col.role);
      std::vector<std::pair<bool, Change>> changes;
      if (!SameCell(read, want)) changes.emplace_back(true, Classify(want, col.role, read, t));
      if (!Holds(read, col.role, got, t)) changes.emplace_back(false, Classify(read, col.role, got, t));
      for (const auto& change : changes) {
        auto& [count, text] = cells[change];
        if (++count <= 3)
          text += Sprintf("%srow %zu: %s became %s", count > 1 ? "; " : "", r + 1, Shown(want).c_str(),
                          Shown(got).c_str());
      }
    }
    for (const auto& [change, cell] : cells)
      found.push_back({col.key, change.second,
                       Sprintf("%d %s (%s)", cell.first, cell.first == 1 ? "cell" : "cells", cell.second.c_str()),
                       change.first});
  }
  for (std::size_t o = 0; o < out.ColumnCount(); ++o)
    if (!used.count(static_cast<int>(o))) found.push_back({"", Change::Other, "an extra column \"" + out.names[o] + "\""});
  return found;
}

bool Matches(std::string_view pattern, std::string_view value) { return pattern == "*" || pattern == value; }

bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A warning line of the conversion that names the column and says `says`.
bool Said(const std::string& output, const std::string& column, std::string_view says) {
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(says) == std::string::npos) continue;
    for (std::size_t at = line.find(column); at != std::string::npos; at = line.find(column, at + 1)) {
      const std::size_t end = at + column.size();
      if ((at == 0 || !IsNameCharacter(line[at - 1])) && (end == line.size() || !IsNameCharacter(line[end])))
        return true;
    }
  }
  return false;
}

// The rows of kAnnounced that a difference falls under.
std::vector<const Announced*> RowsFor(const SourceFile& s, const Target& t, const Difference& d) {
  std::vector<const Announced*> rows;
  for (const Announced& a : kAnnounced)
    if (Matches(a.source, s.key) && (a.target == "*") == d.byReader && Matches(a.target, t.ending) &&
        a.column == d.column && a.change == d.change)
      rows.push_back(&a);
  return rows;
}

class RoundTripMatrix : public ::testing::TestWithParam<SourceFile> {};

TEST_P(RoundTripMatrix, EveryOutputKeepsTheValuesOrSaysWhatChanged) {
  const Matrix& m = TheMatrix();
  ASSERT_TRUE(m.failure.empty()) << m.failure;
  const SourceFile& s = GetParam();
  const ReadTable& in = m.sources.at(std::string(s.key));
  ASSERT_TRUE(in.error.empty() && !in.rows.empty()) << s.file << " (" << s.madeBy << "): " << in.error;
  for (const Target& t : kTargets) {
    const Conversion& c = m.conversions.at({std::string(s.key), std::string(t.ending)});
    const std::string pair =
        std::string(s.key) + " -> " + std::string(t.ending) + " (read by " + std::string(t.readBy) + ")";
    for (const Difference& d : Differences(m, s, t)) {
      if (d.column.empty()) {
        ADD_FAILURE() << pair << ": " << d.what;
        continue;
      }
      const auto& columns = m.columns.at(std::string(s.key));
      const std::string& name =
          std::find_if(columns.begin(), columns.end(), [&](const SourceColumn& x) { return x.key == d.column; })->name;
      const std::vector<const Announced*> rows = RowsFor(s, t, d);
      if (rows.empty()) {
        ADD_FAILURE() << pair << ", column " << name << ": silent difference (" << kChangeNames[static_cast<int>(d.change)]
                      << "): " << d.what << "\nSheetmill said:\n" << c.output;
      } else if (std::none_of(rows.begin(), rows.end(), [&](const Announced* a) { return Said(c.output, name, a->says); })) {
        ADD_FAILURE() << pair << ", column " << name << ": " << d.what << "\nnot announced: no warning line naming "
                      << name << " says \"" << rows.front()->says << "\"\nSheetmill said:\n" << c.output;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FromEachSource, RoundTripMatrix, ::testing::ValuesIn(kSources),
                         [](const auto& info) { return std::string(info.param.key); });

// Every row of the table explains a difference somewhere: rows do not outlive the faults and
// changes they were written for.
TEST(RoundTripMatrixTable, EveryAnnouncedRowExplainsADifference) {
  const Matrix& m = TheMatrix();
  ASSERT_TRUE(m.failure.empty()) << m.failure;
  std::set<const Announced*> used;
  for (const SourceFile& s : kSources)
    for (const Target& t : kTargets)
      for (const Difference& d : Differences(m, s, t))
        for (const Announced* a : RowsFor(s, t, d)) used.insert(a);
  for (const Announced& a : kAnnounced)
    EXPECT_TRUE(used.count(&a)) << "no difference needs {" << a.source << ", " << a.target << ", " << a.column << ", "
                                << kChangeNames[static_cast<int>(a.change)] << ", \"" << a.says << "\"}";
  std::printf("[ matrix   ] %zu sources x %zu outputs made, converted and read back in %.1f s\n", std::size(kSources),
              std::size(kTargets), m.seconds);
}

}  // namespace
}  // namespace tolvar::converter
