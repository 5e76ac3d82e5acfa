// Feeds arbitrary bytes to the chart file reader (".tgt"). A document it reads is written
// again: that writing must read back, and written once more give the same bytes. Built where
// Qt is found (the reader uses Qt's JSON classes); seeds: fuzz/seeds/chart_file/, the files of
// every version that the chart file tests read (write_seeds.sh copies them).
#include "frontend/graphs/render/chart_file.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace tolvar::graphs;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  Chart chart;
  std::string error;
  if (!ChartFromJson(bytes, chart, error)) {
    if (error.empty()) std::abort();  // a refusal says why
    return 0;
  }
  const QByteArray written = ChartToJson(chart);
  Chart again;
  if (!ChartFromJson(written, again, error)) {
    std::fprintf(stderr, "a written chart does not read back: %s\n%s\n", error.c_str(), written.constData());
    std::abort();
  }
  if (ChartToJson(again) != written) {
    std::fprintf(stderr, "a chart read back writes otherwise:\n%s\n", written.constData());
    std::abort();
  }
  return 0;
}
