// A number typed with a decimal comma, with blanks around or with an exponent gives every
// statistics dialogue that computes from it the command it gives for the number written with
// "." (the command always carries "."); the front end never computes from the number's start.
// Where the command carries the number as typed, its blanks stay and only a decimal comma is
// rewritten.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frontend/dialogues/statistics/distributions/probability/probability_form.h"
#include "frontend/dialogues/statistics/distributions/sample_size/sample_size_form.h"
#include "frontend/dialogues/statistics/regression/glm/tests/term_worksheet.h"
#include "frontend/dialogues/statistics/simplemodels/normal1/normal1_form.h"
#include "frontend/dialogues/statistics/simplemodels/normal1/tests/normal1_trial.h"
#include "frontend/dialogues/statistics/simplemodels/normal2/normal2_form.h"
#include "frontend/dialogues/statistics/simplemodels/common/confidence_plot.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "platform/forms/number_boxes.h"
#include "testing/locales.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using glm::testing::TermWorksheetView;
using normal1_testing::Item;

// "2,25" as the dialogue should read it: blanks around dropped, the comma a point.
std::string TypedWithPoint(std::string typed) {
  for (char& c : typed)
    if (c == ',') c = '.';
  const std::size_t first = typed.find_first_not_of(' ');
  return typed.substr(first, typed.find_last_not_of(' ') - first + 1);
}

// Who reads the number, and so which text written with "." gives the same command.
enum class Reading {
  kBuilder,  // the builder reads it: "2,25" as "2.25", blanks around dropped
  kFrame,    // the frame reads it before the builder, which gets the number as the program
             // writes it: "2,5e3" as 2500, the same number as "2.5e3"
  kAsTyped,  // the command carries it as typed: blanks stay, a decimal comma as the program
             // writes the number
};

struct TypedNumberDialogue {
  const char* what;
  const DialogueForm& form;
  std::function<Changes(const std::string&)> typed;  // the changes with the number in its box
  std::vector<std::string> numbers;                  // what a user types
  Reading reading = Reading::kBuilder;
};

// The number written with "." that must give the command of `typed`.
std::string WithPoint(const std::string& typed, Reading reading) {
  switch (reading) {
    case Reading::kBuilder: return TypedWithPoint(typed);
    case Reading::kFrame: return ui::NumberAsRead(typed);
    case Reading::kAsTyped: return ui::NumberAsRead(typed, ui::NumberBox{.asTyped = true});
  }
  return typed;
}

TEST(TypedNumbers, ACommaBlanksAndAnExponentGiveTheCommandOfThePointNumber) {
  const std::vector<std::string> kMeanSquares = {"2,25", "2.25", " 2.25 ", "2,5e3"};
  const std::vector<std::string> kFractions = {"0,25", "0.25", " 0.25 ", "2,5e-1"};
  const TypedNumberDialogue kDialogues[] = {
      {"Normal, One Sample: the error mean square after an analysis of variance", kNormal1Form,
       [](const std::string& n) {
         return Changes{{"cboLayout", Item(kNormal1Layouts, 3)}, {"cboType", Item(kNormal1Analyses, 0)},
                        {"txtSummary0", "4"}, {"txtSummary1", "15.2"}, {"txtSummary2", n}, {"txtSummary3", "12"}};
       },
       kMeanSquares},
      {"Normal, Two Samples: the residual mean square", kNormal2Form,
       [](const std::string& n) {
         return Changes{{"cboType", Item(kNormal2Types, 0)}, {"cboLayout", Item(kNormal2Layouts, 3)},
                        {"txtSummary0", "6"}, {"txtSummary1", "24.1"}, {"txtSummary2", n}, {"txtSummary3", "15"},
                        {"txtSummary20", "6"}, {"txtSummary21", "21.9"}};
       },
       kMeanSquares},
      {"Normal, Two Samples: the efficiency", kNormal2Form,
       [](const std::string& n) {
         return Changes{{"cboType", Item(kNormal2Types, 0)}, {"cboLayout", Item(kNormal2Layouts, 4)},
                        {"txtSummary0", "6"}, {"txtSummary1", "24.1"}, {"txtSummary2", "2.25"}, {"txtSummary3", "15"},
                        {"txtSummary20", "6"}, {"txtSummary21", "21.9"}, {"txtSummary23", n}};
       },
       kFractions, Reading::kAsTyped},
      {"Probability Distributions: a normal plot's standard deviation", kDistributionsForm,
       [](const std::string& n) {
         return Changes{{"cboDisType", "Normal"}, {"txtParam10", "10"}, {"txtParam20", n}, {"chkGraph0", "1"}};
       },
       kMeanSquares, Reading::kFrame},
      {"Probability Distributions: a gamma plot's mean", kDistributionsForm,
       [](const std::string& n) {
         return Changes{{"cboDisType", "Gamma"}, {"txtParam10", n}, {"txtParam20", "2"}, {"chkGraph0", "1"}};
       },
       kMeanSquares, Reading::kFrame},
      {"Probability Distributions: a gamma distribution's probabilities", kDistributionsForm,
       [](const std::string& n) {
         return Changes{{"cboDisType", "Gamma"}, {"txtParam10", n}, {"txtParam20", "2"}, {"optFunction0", "1"},
                        {"optFunction3", "0"}, {"optData0", "1"}, {"txtSingle", "3"}};
       },
       kMeanSquares, Reading::kAsTyped},
      {"Sample Size: the power", kSampleSizeForm,
       [](const std::string& n) {
         return Changes{{"optData0", "1"}, {"optData1", "0"}, {"optFunction0", "1"}, {"optFunction1", "0"},
                        {"optFunction2", "0"}, {"optFunction3", "0"}, {"txtData3", "0.5"}, {"txtData4", n}};
       },
       kFractions, Reading::kAsTyped},
      {"Sample Size: the standard deviation", kSampleSizeForm,
       [](const std::string& n) {
         return Changes{{"optData0", "1"}, {"optData1", "0"}, {"optFunction0", "1"}, {"optFunction1", "0"},
                        {"optFunction2", "0"}, {"optFunction3", "0"}, {"txtData3", "0.5"}, {"txtData4", "0.9"},
                        {"txtData0", n}};
       },
       kMeanSquares, Reading::kAsTyped},
  };
  const TermWorksheetView ws(normal1_testing::Trial());
  testkit::UnderEachLocale([&] {
    for (const TypedNumberDialogue& dialogue : kDialogues) {
      for (const std::string& typed : dialogue.numbers) {
        SCOPED_TRACE(std::string(dialogue.what) + ": \"" + typed + "\"");
        const CommandOutcome got = BuildFrom(dialogue.form, dialogue.typed(typed), *ws);
        const std::string point = WithPoint(typed, dialogue.reading);
        const CommandOutcome pointed = BuildFrom(dialogue.form, dialogue.typed(point), *ws);
        EXPECT_EQ(got.refusal, "");
        EXPECT_EQ(pointed.refusal, "");
        EXPECT_EQ(got.text, pointed.text);
      }
    }
  });
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
