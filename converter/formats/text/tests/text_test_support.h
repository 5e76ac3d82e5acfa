#pragma once
// Reading and writing delimited text in memory, for the text family's tests.

#include "converter/core/tests/test_support.h"
#include "converter/formats/text/delimited_text.h"

#include <gtest/gtest.h>

namespace tolvar::converter::testing {

inline const DataSet& ReadText(TestState& t, std::string_view text) {
  EXPECT_TRUE(Succeeded(ReadDelimitedText(t.state, Bytes(text)), t.state));
  EXPECT_TRUE(t.state.current);
  return *t.state.current;
}

// The text a writer's output `name` gets (".tab" tab-separated, ".csv" comma-separated).
inline std::string WriteText(TestState& t, DataSet& ds, const char* name) {
  OutputTarget target;
  target.path = name;
  target.type = std::string_view(name).ends_with(".tab") ? FileType::TabText : FileType::Text;
  MemorySink sink;
  EXPECT_TRUE(WriteDelimitedText(t.state, ds, target, sink));
  sink.Close();
  return sink.data();
}

}  // namespace tolvar::converter::testing
