#pragma once
// Helpers shared by the converter's tests.

#include "converter/core/byte_io.h"
#include "converter/core/cell_text.h"
#include "converter/core/errors.h"
#include "converter/core/format_registry.h"
#include "converter/core/state.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::converter::testing {

// The missing value, as the tests write it in expected rows.
inline constexpr double M = kMissingValue;

// A converter state whose messages are collected and whose warnings file lives in `folder`.
struct TestState {
  explicit TestState(const std::filesystem::path& folder = std::filesystem::temp_directory_path())
      : state(messages, folder / ("TxtToNum-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".ERR")) {}
  ~TestState() {
    state.warnings.Close();
    std::error_code ignored;
    std::filesystem::remove(state.warnings.path(), ignored);
  }
  std::ostringstream messages;
  ConverterState state;
  static inline int counter = 0;
};

// A reader's outcome as the driver takes it: false when the file could not be read, its
// message printed; a file with no usable data is read (the driver then finds no data set);
// any other end is thrown as the driver's own aborts are.
inline bool Succeeded(ReadResult result, ConverterState& state) {
  if (!result) return true;
  if (result->code != ExitCode::ReadFailed && result->code != ExitCode::NoData)
    throw ConversionAbort(result->code, result->message);
  state.Print(result->message);
  return result->code == ExitCode::NoData;
}

// The cells of a data set's first `rows` rows as text, row by row: what a file cut short
// keeps is compared with the same rows of the whole file.
inline std::vector<std::string> FirstRowCells(const DataSet& ds, std::int32_t rows) {
  std::vector<std::string> cells;
  for (std::int32_t r = 0; r < rows; ++r)
    for (std::int32_t c = 1; c <= ds.ColumnCount(); ++c) cells.push_back(GetCellText(ds, c, r).value_or("?"));
  return cells;
}

inline ByteSource Bytes(std::string_view text, std::string name = "test.csv") {
  return ByteSource{std::move(name),
                    std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())};
}

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("sheetmill-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// A text of a line of tab-separated cells as the outside readers' scripts write it: "\t", "\n",
// "\r" and "\\" stand for themselves.
inline std::string Unescaped(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

// The cells of a line of tab-separated cells, unescaped.
inline std::vector<std::string> TabFields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
    fields.push_back(Unescaped(line.substr(start, tab - start)));
  fields.push_back(Unescaped(line.substr(start)));
  return fields;
}

// Every line of a text, as its cells.
inline std::vector<std::vector<std::string>> TabLines(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(TabFields(line));
  return lines;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace tolvar::converter::testing
