// Writing and reading the largest worksheet a file can hold: 127 columns of 50,175 values,
// random reals with every fourth value a whole number. Rates are in MB/s (10^6 bytes) of
// the file, or of the column block for the decoding alone, as bench/worksheet_numpy.py
// reports them.
//
//   worksheet_bench [--write_file=PATH] [benchmark options]
// writes the benchmark's file to PATH first, for the numpy comparison.

#include "frontend/worksheet/file/worksheet_file.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

namespace {

using namespace tolvar::worksheet;

const Worksheet& LargestWorksheet() {
  static const Worksheet ws = [] {
    WorksheetSizes sizes;
    sizes.columns = kMaxColumns;
    sizes.columnLength = kMaxColumnLength;
    Worksheet w = NewWorksheet(sizes);
    std::mt19937_64 random(42);
    std::normal_distribution<double> normal(100.0, 30.0);
    for (std::size_t i = 0; i < w.columns.size(); ++i) {
      Column& column = w.columns[i];
      column.name = "C" + std::to_string(i + 1);
      column.type = kVariate;
      column.values.resize(kMaxColumnLength);
      for (std::size_t r = 0; r < column.values.size(); ++r) {
        const double v = normal(random);
        column.values[r] = r % 4 == 0 ? std::round(v) : v;
      }
    }
    return w;
  }();
  return ws;
}

const std::vector<std::uint8_t>& LargestFile() {
  static const std::vector<std::uint8_t> bytes = WriteWorksheet(LargestWorksheet());
  return bytes;
}

void SetRate(benchmark::State& state, std::size_t bytes) {
  state.counters["MB"] = benchmark::Counter(static_cast<double>(bytes) * static_cast<double>(state.iterations()) / 1e6,
                                              benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}

void BM_WriteWorksheet(benchmark::State& state) {
  const Worksheet& ws = LargestWorksheet();
  std::size_t size = 0;
  for (auto _ : state) {
    const std::vector<std::uint8_t> bytes = WriteWorksheet(ws);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  SetRate(state, size);
}

void BM_ReadWorksheet(benchmark::State& state) {
  const std::vector<std::uint8_t>& bytes = LargestFile();
  for (auto _ : state) {
    ReadResult read = ReadWorksheet(bytes);
    benchmark::DoNotOptimize(read.worksheet.columns.data());
  }
  SetRate(state, bytes.size());
}

// Only the decoding of the column block, which the numpy script measures too.
void BM_DecodeColumns(benchmark::State& state) {
  const std::vector<std::uint8_t>& bytes = LargestFile();
  const WorksheetFileReader reader(bytes);
  const auto columns = static_cast<std::int32_t>(reader.Structure().columns.size());
  for (auto _ : state) {
    for (std::int32_t i = 1; i <= columns; ++i) {
      Column column = reader.ReadColumn(i);
      benchmark::DoNotOptimize(column.values.data());
    }
  }
  SetRate(state, static_cast<std::size_t>(columns) * kMaxColumnLength * 5);
}

BENCHMARK(BM_WriteWorksheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWorksheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeColumns)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    constexpr const char* kWriteFile = "--write_file=";
    if (std::strncmp(argv[i], kWriteFile, std::strlen(kWriteFile)) != 0) {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return 2;
    }
    const std::vector<std::uint8_t>& bytes = LargestFile();
    std::ofstream out(argv[i] + std::strlen(kWriteFile), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", argv[i] + std::strlen(kWriteFile));
      return 1;
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
