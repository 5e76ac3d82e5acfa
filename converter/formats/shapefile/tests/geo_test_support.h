#pragma once
// Helpers of the shapefile and MapInfo tests: reading a file pair through the registry's
// reader, the cells of the data set, and the outside programs (GDAL's ogr2ogr, shapelib's
// shpdump) that the tests compare with.

#include "converter/formats/lotus/tests/lotus_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace tolvar::converter::testing {

inline bool HaveProgram(const char* path) { return ::access(path, X_OK) == 0; }

// The outcome of one reader on a file on disk (siblings are found beside it).
struct GeoRead {
  std::unique_ptr<TestState> t = std::make_unique<TestState>();
  ReadResult result;
  DataSet* data() const { return t->state.current.get(); }
  std::string messages() const { return t->messages.str(); }
};

inline GeoRead ReadWith(ReadFunction reader, const std::filesystem::path& path, bool separate = true) {
  GeoRead r;
  r.t->state.options.separateChannels = separate;
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  r.result = reader(r.t->state, Source(bytes, path.string()));
  return r;
}

inline const DataColumn* ColumnNamed(const DataSet& ds, std::string_view name) {
  for (const auto& c : ds.columns)
    if (c->name == name) return c.get();
  return nullptr;
}

// The value of a numeric or factor column at a row as a number (a factor's level value).
inline double NumberAt(const DataColumn& c, std::size_t row) {
  const double v = c.numbers[row];
  if (c.kind == ColumnKind::Factor && c.levelKind != LevelKind::TextLabels && !c.levelValues.empty() && v >= 1)
    return c.levelValues[static_cast<std::size_t>(v) - 1];
  return v;
}

inline std::vector<std::vector<std::string>> OgrCsv(const std::filesystem::path& file,
                                                    const std::vector<std::string>& extra = {}) {
  std::vector<std::string> args = {"/usr/bin/ogr2ogr", "-f", "CSV", "/vsistdout/", file.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  auto rows = ParseCsv(RunProcess(args).output);
  while (!rows.empty() && rows.back().size() <= 1 && (rows.back().empty() || rows.back()[0].empty())) rows.pop_back();
  return rows;
}

}  // namespace tolvar::converter::testing
