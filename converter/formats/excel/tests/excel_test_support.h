#pragma once
// Helpers of the Excel tests: the workbooks (real and generated ones, in testdata/), the
// values python3-xlrd read from them (excel.expected), and running outside programs.

#include "converter/core/byte_cursor.h"
#include "converter/core/byte_io.h"
#include "converter/core/driver.h"
#include "converter/formats/excel/ole2.h"
#include "converter/formats/formats.h"
#include "converter/core/tests/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <grp.h>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tolvar::converter::testing {

// The real workbooks of other programs and the generated ones (see testdata/MANIFEST.md).
inline std::filesystem::path ExcelDataFolder() {
  return std::filesystem::path(TOLVAR_SOURCE_DIR) / "converter/formats/excel/tests/testdata";
}
inline std::filesystem::path Workbook(const std::string& name) { return ExcelDataFolder() / name; }

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  const std::string s = ReadFile(path);
  return {s.begin(), s.end()};
}

inline ByteSource Source(const std::vector<std::uint8_t>& bytes, std::string name) {
  return ByteSource{std::move(name), std::span<const std::uint8_t>(bytes.data(), bytes.size())};
}

// The little-endian number at `at` in a file or record; the test fails where the bytes end
// before it.
inline std::uint16_t U16At(std::span<const std::uint8_t> bytes, std::size_t at) {
  std::uint16_t v = 0;
  EXPECT_TRUE(ByteCursor(bytes).At(at).U16(v)) << "no 16-bit number at " << at;
  return v;
}
inline std::uint32_t U32At(std::span<const std::uint8_t> bytes, std::size_t at) {
  std::uint32_t v = 0;
  EXPECT_TRUE(ByteCursor(bytes).At(at).U32(v)) << "no 32-bit number at " << at;
  return v;
}
inline double F64At(std::span<const std::uint8_t> bytes, std::size_t at) {
  double v = 0.0;
  EXPECT_TRUE(ByteCursor(bytes).At(at).F64(v)) << "no double at " << at;
  return v;
}

inline std::string FromHex(const std::string& hex) {
  std::string out;
  if (hex == "-") return out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

struct ExpectedCell {
  bool isText = false;
  double number = 0.0;
  std::string text;
};
struct ExpectedSheet {
  std::string name;
  std::map<std::pair<int, int>, ExpectedCell> cells;
};
struct ExpectedBook {
  std::string file;
  int biff = 0, dateMode = 0;
  std::vector<ExpectedSheet> sheets;
};

// What xlrd read from every workbook (made by make_expected.py).
inline const std::vector<ExpectedBook>& ExpectedBooks() {
  static const std::vector<ExpectedBook> books = [] {
    std::vector<ExpectedBook> out;
    std::ifstream in(ExcelDataFolder() / "excel.expected");
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream s(line);
      std::string tag;
      s >> tag;
      if (tag == "book") {
        out.emplace_back();
        s >> out.back().file >> out.back().biff >> out.back().dateMode;
      } else if (tag == "sheet") {
        int index;
        std::string name;
        s >> index >> name;
        out.back().sheets.push_back({FromHex(name), {}});
      } else {
        int row, column;
        std::string value;
        s >> row >> column >> value;
        ExpectedCell cell;
        if (tag == "n") cell.number = std::strtod(value.c_str(), nullptr);
        else {
          cell.isText = true;
          cell.text = FromHex(value);
        }
        out.back().sheets.back().cells[{row, column}] = cell;
      }
    }
    return out;
  }();
  return books;
}

inline const ExpectedBook& Expected(const std::string& file) {
  for (const ExpectedBook& b : ExpectedBooks())
    if (b.file == file) return b;
  ADD_FAILURE() << "no expected values for " << file;
  static const ExpectedBook none;
  return none;
}

// A compound file holding one stream.
inline std::vector<std::uint8_t> OneStreamCompoundFile(const std::u16string& name, std::vector<std::uint8_t> data) {
  std::vector<excel::WriteEntry> entries(2);
  entries[0].entry.name = u"Root Entry";
  entries[0].entry.type = excel::EntryType::Root;
  entries[0].entry.child = 1;
  entries[1].entry.name = name;
  entries[1].entry.type = excel::EntryType::Stream;
  entries[1].data = std::move(data);
  return excel::WriteCompoundFile(std::move(entries));
}

inline bool NearlyEqual(double a, double b) {
  return a == b || std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

struct ProcessRun {
  int exitCode = -1;
  std::string output;
};

// Runs a program with an argument list (no shell), in `folder`, collecting its output;
// as the user `asUser` when given (the tests run as the superuser then).
inline ProcessRun RunProcess(const std::vector<std::string>& arguments, const std::filesystem::path& folder = ".",
                             bool withErrors = false, std::optional<uid_t> asUser = std::nullopt) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeFds[1], 1);
    if (withErrors) ::dup2(pipeFds[1], 2);
    else ::close(2);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    if (asUser && (::setgroups(0, nullptr) != 0 || ::setgid(*asUser) != 0 || ::setuid(*asUser) != 0)) ::_exit(122);
    if (::chdir(folder.c_str()) != 0) ::_exit(120);
    std::vector<std::string> copy = arguments;
    std::vector<char*> argv;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(121);
  }
  ::close(pipeFds[1]);
  ProcessRun run;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Compares two long texts line by line and reports only the first difference.
inline void ExpectSameLines(const std::string& actual, const std::string& expected) {
  std::istringstream a(actual), e(expected);
  std::string x, y;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, x));
    const bool moreE = static_cast<bool>(std::getline(e, y));
    if (!moreA && !moreE) return;
    if (moreA != moreE || x != y) {
      ADD_FAILURE() << "line " << line << ": got \"" << (moreA ? x : "<end>") << "\", expected \"" << (moreE ? y : "<end>")
                    << "\"";
      return;
    }
  }
}

inline bool HavePythonModule(const char* module) {
  static std::map<std::string, bool> known;
  auto it = known.find(module);
  if (it != known.end()) return it->second;
  const bool ok = ::access("/usr/bin/python3", X_OK) == 0 &&
                  RunProcess({"/usr/bin/python3", "-c", std::string("import ") + module}).exitCode == 0;
  return known[module] = ok;
}
inline bool HaveSsconvert() { return ::access("/usr/bin/ssconvert", X_OK) == 0; }

// A current data set of `rows` rows (and its "Row" column) for a writer, with a column
// limit of 255; `Add` appends a column with a value per row.
inline DataSet& NewSheet(TestState& t, std::int32_t rows) {
  t.state.columnLimit = 255;
  DataSet& ds = t.state.NewCurrentDataSet();
  ds.rowCount = rows;
  CreateRowIndex(ds);
  return ds;
}

inline DataColumn& Add(DataSet& ds, ColumnKind kind, const std::string& name) {
  return *NewColumnWithValues(ds, kind, name, ds.rowCount);
}

// One converter run in this process (give absolute paths); its warnings file goes to `folder`.
struct ConverterRun {
  int exitCode = -1;
  std::string messages;
};
inline ConverterRun RunConverter(const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
  std::ostringstream messages;
  DriverSettings settings;
  settings.warningsFile = folder / "TxtToNum.ERR";
  const int code = SheetmillMain(arguments, messages, BuiltInFormats(), settings);
  return {code, messages.str()};
}

}  // namespace tolvar::converter::testing
