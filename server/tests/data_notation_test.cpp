// The data notation of ENTer.

#include "server/data_notation.h"
#include "server/errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tolvar::standin {
namespace {

using ::testing::HasSubstr;

// K2 exists but holds nothing, which is a different error from an element that does not exist. X2
// holds two values, so a reference to it must expand to both.
worksheet::Worksheet WithData() {
  worksheet::Worksheet ws;
  ws.missingCodes = {-9999, -8888, -7777};
  ws.columns.resize(3);
  ws.columns[1].values = {7, 8};
  ws.constants = {2.5, std::nullopt};
  return ws;
}

TEST(DataNotation, ReadsNumbersSequencesAndReferences) {
  const worksheet::Worksheet ws = WithData();
  // A number touching the bracket repeats: in front it repeats each value, behind it repeats the
  // whole list. With a blank between, as in "3 (1]5)", the 3 is a value of its own. The step after
  // "!" may be left out, and "(3]1)" then counts downwards.
  const std::pair<const char*, std::vector<double>> cases[] = {
      {"1 2 3", {1, 2, 3}},
      {" 2.5\t-1,1E+2 .5", {2.5, -1, 100, 0.5}},
      {"(1]4)", {1, 2, 3, 4}},
      {"(2]8!2)", {2, 4, 6, 8}},
      {"(3]1)", {3, 2, 1}},
      {"2(1]3)", {1, 1, 2, 2, 3, 3}},
      {"(1]3)2", {1, 2, 3, 1, 2, 3}},
      {"3(5)", {5, 5, 5}},
      {"1 2 3 (1]5)", {1, 2, 3, 1, 2, 3, 4, 5}},
      {"* ** ***", {-9999, -8888, -7777}},
      {"X2, K1 0", {7, 8, 2.5, 0}},
      {"", {}},
  };
  // The last argument is the greatest number of values allowed.
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseDataValues(text, ws, 1000), expected) << text;
}

TEST(DataNotation, RefusesWhatItCannotRead) {
  const worksheet::Worksheet ws = WithData();
  // The limit applies to the expanded list, so 500(1 2 3) fails with 1500 values although the text
  // is short. For "(-1e308]1e308)" the distance between the ends overflows a double to infinity,
  // and the count must still be refused rather than converted.
  const std::pair<const char*, const char*> cases[] = {
      {"1 two", "\"two\" is neither a number"},
      {"(1]3", "is not closed"},
      {"(1]5!-1)", "never reaches its end"},
      {"(1]5!0)", "never reaches its end"},
      {"(0]1e-200!-1e-300)", "never reaches its end"},  // the product of the signs underflows to -0
      {"(1e-200]0!1e-300)", "never reaches its end"},
      {"(-1e308]1e308)", "more than 1000 values"},
      {"%1", "system integers and parameters"},
      {"K2", "holds no value"},
      {"X9", "no element X9"},
      {"1 2 )", "unexpected \")\""},
      {"****", "more than three"},
      {"(1]2000)", "more than 1000 values"},
      {"500(1 2 3)", "more than 1000 values"},
      {"((((((((((((((((((((((((((((((((((1))))))))))))))))))))))))))))))))))", "nested more than 32 deep"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ParseDataValues(text, ws, 1000);
      ADD_FAILURE() << text << " was accepted";
    } catch (const CommandError& e) {
      EXPECT_THAT(e.what(), HasSubstr(message)) << text;
    }
  }
}

}  // namespace
}  // namespace tolvar::standin
