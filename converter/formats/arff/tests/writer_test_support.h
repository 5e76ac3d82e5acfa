#pragma once
// What the tests of the ARFF, S-PLUS dump and GAUSS writers share: a writer's output in
// memory, and a sink that fails as a full disk does.

#include "converter/core/byte_io.h"
#include "converter/core/format_registry.h"
#include "converter/core/state.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvar::converter::testing {

// What `write` writes of the state's current data set to `path`.
inline std::string WrittenBytes(WriteFunction write, ConverterState& state, const std::string& path, FileType type) {
  MemorySink sink;
  EXPECT_TRUE(write(state, *state.current, OutputTarget{path, type}, sink));
  sink.Close();
  return sink.data();
}

// Every write fails, as on a full disk.
class FullDisk : public OutputSink {
 public:
  bool Close() override {
    Flush();
    return ok();
  }

 protected:
  void WriteThrough(std::string_view) override { Fail(); }
};

// Whether `write` reports the failure of a full disk (in its result or when the sink closes).
inline bool WritesOnAFullDisk(WriteFunction write, ConverterState& state, FileType type) {
  FullDisk sink;
  const bool written = write(state, *state.current, OutputTarget{"full", type}, sink);
  return written && sink.Close();
}

}  // namespace tolvar::converter::testing
