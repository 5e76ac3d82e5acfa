// What the regression and simple-model dialogues take from the server's last figures: the error
// of the last analysis of variance (with "." whatever the locale; a figure of 0 sets nothing) and
// the response of the current regression model, as the response lists offer it. The program runs
// under "," locales too.

#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/common/current_model.h"
#include "frontend/dialogues/statistics/common/last_anova.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::NoWorksheet;

std::string MeanSquare(AnovaError error) {
  ProgramFacts facts;
  facts.anovaError = error;
  const ControlValues values;
  return LastAnovaMeanSquare({values, NoWorksheet(), facts});
}

std::string Df(AnovaError error) {
  ProgramFacts facts;
  facts.anovaError = error;
  const ControlValues values;
  return LastAnovaDf({values, NoWorksheet(), facts});
}

TEST(LastAnova, GivesTheErrorWithAPointAndNothingForAFigureOfZero) {
  EXPECT_EQ(MeanSquare({2.25, 12}), "2.25");
  EXPECT_EQ(Df({2.25, 12}), "12");
  EXPECT_EQ(MeanSquare({0, 12}), "");
  EXPECT_EQ(Df({2.25, 0}), "");
  EXPECT_EQ(MeanSquare({0.0004, 3}), "0.0004");
}

TEST(CurrentModelResponse, IsTheResponseAsTheVariateListOffersIt) {
  dialogues::testing::WorksheetFileView view;
  dialogues::testing::WorksheetFiles files;
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns(
      {{"", 10}, {"Height", 10}, {"", 10, 0, worksheet::kFactor}, {"", 0}});
  const ControlValues values;
  const ProgramFacts facts;
  const struct {
    std::int32_t model;
    const char* response;
  } kCases[] = {
      {0, ""},              // no model
      {1, "X1"},
      {2, "X2(Height)"},
      {3, ""},              // a factor: no list offers it
      {4, ""},              // no data
  };
  for (const auto& c : kCases) {
    ws.header[9] = c.model;
    files.Open(view, ws);
    EXPECT_EQ(CurrentModelResponse({values, view, facts}), c.response) << c.model;
  }
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
