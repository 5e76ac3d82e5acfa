// Boxes the climatic dialogues read as numbers to decide what a command says (an option left out
// for 0, a count, a default in its place): a text that is no number is refused with a message
// that names the box, and the focus goes back to it, rather than being dropped or replaced.

#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/climatic/clicom/clicom_form.h"
#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/extremes/extremes_form.h"
#include "frontend/dialogues/climatic/markov/common/tests/markov_worksheet.h"
#include "frontend/dialogues/climatic/markov/counts/counts_form.h"
#include "frontend/dialogues/climatic/markov/simulate/simulate_form.h"
#include "frontend/dialogues/climatic/markov/totals/totals_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "testing/locales.h"

namespace tolvar::dialogues::climatic {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using markov::testing::MarkovWorksheet;
using testing::RainWorksheet;
using testing::SheetView;

enum Sheet { kRain, kFitted };

struct NumberBox {
  const DialogueForm* form;
  Sheet sheet;
  Changes entries;      // a command the form sends as it stands
  const char* box;      // the box given a text that is no number
  const char* typed;    // that text
  const char* message;  // the refusal
  const char* comma = "2,5";  // a number the box takes, typed with a decimal comma
};

Changes With(Changes changes, const Changes& more) {
  for (const auto& [key, value] : more) changes[key] = value;
  return changes;
}
const Changes kExtremes = {{"txtData", "X1-X30"}, {"txtEarly", "1"}, {"txtLate", "366"}, {"cboInto", "X31"}};
// Values (2) or peaks (3) over a threshold of 25.
Changes ExtremesOver(int kind) {
  return With(kExtremes, {{"optType0", "0"}, {"optType" + std::to_string(kind), "1"}, {"txtThreshold", "25"}});
}
const Changes kCounts = {{"txtData", "X1-X30"}, {"txtInto", "X31, X32"}};
const Changes kClicom = {{"txtImportFile", "daily.dat"}, {"chkOptions", "1"}};
const Changes kSimulate = {{"txtData", "'f_rd' 'f_rr'"}, {"txtInto", "X21-X30"}, {"txtSeed1", "4711"}};
const Changes kTotals = {{"txtData", "'f_rd' 'f_rr'"}, {"txtInto", "X40"}};

TEST(ClimaticTypedNumbers, ABoxReadAsANumberRefusesATextThatIsNone) {
  const NumberBox kBoxes[] = {
      {&kExtremesForm, kRain, kExtremes, "txtMinRange", "x y", "The lowest value to include must be a number"},
      {&kExtremesForm, kRain, With(kExtremes, {{"txtMinRange", "5"}}), "txtMaxrange", "forty",
       "The highest value to include must be a number"},
      {&kExtremesForm, kRain, kExtremes, "txtNoOfDays", "abc", "The number of days must be a whole number", "2,0"},
      {&kExtremesForm, kRain, ExtremesOver(3), "txtGap", "abc", "The separation of periods must be a number"},
      {&kExtremesForm, kRain, ExtremesOver(2), "txtThreshold", "12.5mm", "The threshold value must be a number"},
      {&markov::kCountsForm, kRain, kCounts, "cboThresh", "abc", "The threshold for rain must be a number"},
      {&markov::kSimulateForm, kFitted, kSimulate, "cboThresh", "abc", "The threshold for rain must be a number"},
      {&markov::kSimulateForm, kFitted, With(kSimulate, {{"chkOptions", "1"}}), "txtFrom", "first",
       "The first row must be a number"},
      {&markov::kTotalsForm, kFitted, kTotals, "cboThresh", "abc", "The threshold for rain must be a number"},
      {&kClicomForm, kRain, kClicom, "txtElement", "rain", "The element number must be a number"},
      {&kClicomForm, kRain, kClicom, "txtMonth", "June", "The number of months must be a number"},
      {&kClicomForm, kRain, kClicom, "txtMissing", "none", "The missing value code must be a number"},
  };
  const SheetView rain(RainWorksheet());
  const SheetView fitted(MarkovWorksheet({.names = {"f_rr", "f_rd"}}));
  ProgramFacts facts;
  facts.currentWorksheet = "rain.wor";
  facts.serverPathName = [](const std::string& path) { return path; };
  testkit::UnderEachLocale([&] {
    for (const NumberBox& row : kBoxes) {
      SCOPED_TRACE(std::string(row.box) + " = \"" + row.typed + "\"");
      const WorksheetView& sheet = row.sheet == kRain ? *rain : *fitted;
      Changes entries = row.entries;
      const CommandOutcome sent = BuildFrom(*row.form, entries, sheet, facts);
      EXPECT_FALSE(sent.Refused()) << sent.refusal;
      entries[row.box] = row.typed;
      const CommandOutcome refused = BuildFrom(*row.form, entries, sheet, facts);
      EXPECT_EQ(refused.refusal, row.message);
      EXPECT_EQ(refused.focus, row.box);
      // A number typed with a decimal comma is a number.
      entries[row.box] = row.comma;
      const CommandOutcome comma = BuildFrom(*row.form, entries, sheet, facts);
      EXPECT_FALSE(comma.Refused()) << comma.refusal;
    }
  });
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
