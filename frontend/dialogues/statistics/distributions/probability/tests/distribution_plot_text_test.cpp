// The command text of a distribution's plot from the dialogue's values over a worksheet: the
// worked examples, one row per layout, the reservation of free strings and columns with their
// line styles and removal lines, and the refusals before anything is sent.

#include "frontend/dialogues/statistics/distributions/probability/distribution_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/dialogues/statistics/distributions/probability/density_formulas.h"
#include "frontend/dialogues/statistics/distributions/probability/distribution_plot_text.h"
#include "frontend/dialogues/statistics/distributions/probability/tests/distribution_plot_testing.h"
#include "frontend/dialogues/statistics/regression/glm/tests/term_worksheet.h"
#include "testing/locales.h"

namespace tolvar::dialogues::statistics {
namespace {

using glm::testing::TermWorksheetView;
using testing::Dist;
using testing::PlotChanges;
using testing::PlotControls;
using testing::PlotWorksheet;
using testing::Sampling;

PlotChanges With(PlotChanges a, const PlotChanges& b) {
  a.insert(b.begin(), b.end());
  return a;
}

CommandOutcome Plot(const PlotChanges& changes, const WorksheetView& ws) {
  const ui::ControlValues values = PlotControls(changes);
  return DistributionPlotCommand({values, ws, {}});
}

struct TextRow {
  const char* what;
  PlotChanges changes;
  std::string text;  // "" for a refusal
  std::string refusal = {};
};

void ExpectTexts(std::span<const TextRow> rows, const WorksheetView& ws) {
  testkit::UnderEachLocale([&] {
    for (const TextRow& row : rows) {
      SCOPED_TRACE(row.what);
      const CommandOutcome outcome = Plot(row.changes, ws);
      EXPECT_EQ(outcome.refusal, row.refusal);
      EXPECT_EQ(outcome.text, row.text);
    }
  });
}

const PlotChanges kMixed = {{"chkGraph3", "1"}, {"chkMix", "1"}};
const PlotChanges kMixtureAlone = {{"optMix0", "0"}, {"optMix1", "1"}};

// The worked examples and one row of each layout, over an empty worksheet: strings from S1 on.
TEST(DistributionPlotText, EveryLayoutOverAnEmptyWorksheet) {
  const TextRow kRows[] = {
      {"layout 0: the distribution (worked example 1)", Dist("Normal", "10", "2"),
       "\r\nLINe S1 1 1 64\r\nent S1; data .1994711*exp(-0.5*((x-10)/2)^2)\r\n"
       "plot S1; xax  4 16;vref 6 8 10 12 14;nol\r\n"},
      {"layout 1: with the normal approximation", Dist("Exponential", "4", "", {{"chkGraph1", "1"}}),
       "\r\nLINe S1 1 1 64\r\nLINe S2 1 1 65\r\nent S1; data 1/4*exp(-x/4)\r\n"
       "ent S2; data .09973557*exp(-0.5*((x-4)/4)^2)\r\nplot S1 S2; xax  0 20;vref 2.772 4 8 12 16;nol\r\n"},
      {"layout 2: with the normal sampling distribution", Sampling(Dist("Normal", "10", "2"), "4", 1),
       "\r\nLINe S1 1 1 64\r\nLINe S2 1 1 65\r\nLINe S3 1 1 66\r\n"
       "ent S1; data .1994711*exp(-0.5*((x-10)/2)^2)\r\nent S3; data 1/(sqr(2*pi))*exp(-0.5*(x-10)^2)\r\n"
       "plot S1 S3; xax  4 16;vref 6 8 10 12 14;nol\r\n"},
      {"layout 3: a sum of two normal variables, over the range of all three",
       Dist("Normal", "0", "1",
            {{"chkGraph1", "1"}, {"txtParam12", "0"}, {"txtParam22", "1"}, {"optNormal0", "1"}, {"optNormal1", "0"}}),
       "\r\nLINe S1 1 1 64\r\nLINe S2 1 1 65\r\nLINe S3 1 1 66\r\n"
       "ent S1; data 1/(sqr(2*pi))*exp(-x*x/2)\r\nent S2; data 1/(sqr(2*pi))*exp(-x*x/2)\r\n"
       "ent S3; data .2820947*exp(-0.5*(x/1.414214)^2)\r\n"
       "plot S1 S2 S3; xax -4.24264 4.24264;vref -2.828427 -1.414214 2.420323E-08 1.414214 2.828427;nol\r\n"},
      {"layout 3: two distributions and their mixture, entered directly at 75 characters or fewer",
       Dist("Exponential", "2", "", With(kMixed, {{"txtParam11", "4"}})),
       "\r\nLINe S1 1 1 64\r\nLINe S2 1 1 65\r\nLINe S3 1 1 66\r\n"
       "ent S1; data 1/2*exp(-x/2)\r\nent S2; data 1/4*exp(-x/4)\r\nent S3; data .5*1/2*exp(-x/2)+.5*1/4*exp(-x/4)\r\n"
       "plot S1 S2 S3; xax  0 20;nol\r\n"},
      {"layout 4: the mixture alone, through parameter 9 at 76 characters",
       Dist("Normal", "100", "2.25",
            With(With(kMixed, kMixtureAlone), {{"txtMix", "0.3"}, {"txtParam11", "13"}, {"txtParam21", "2.25"}})),
       "\r\nLINe S1 1 1 64\r\nLINe S2 1 1 65\r\nLINe S3 1 1 66\r\n"
       "par 9 .3*.1773077*exp(-0.5*((x-100)/2.25)^2)+.7*.1773077*exp(-0.5*((x-13)/2.25)^2)\r\nent S3; data %p9\r\n"
       "plot S3; xax  6.25 106.75;nol\r\n"},
      {"layout 3: a mixture of 75 characters entered directly",
       Dist("Normal", "10", "2.25", With(kMixed, {{"txtMix", "0.3"}, {"txtParam11", "13"}, {"txtParam21", "2.25"}})),
       "\r\nLINe S1 1 1 64\r\nLINe S2 1 1 65\r\nLINe S3 1 1 66\r\n"
       "ent S1; data .1773077*exp(-0.5*((x-10)/2.25)^2)\r\nent S2; data .1773077*exp(-0.5*((x-13)/2.25)^2)\r\n"
       "ent S3; data .3*.1773077*exp(-0.5*((x-10)/2.25)^2)+.7*.1773077*exp(-0.5*((x-13)/2.25)^2)\r\n"
       "plot S1 S2 S3; xax  3.25 19.75;nol\r\n"},
      {"\"Mixture\" chosen but not ticked: the two distributions",
       Dist("Exponential", "2", "", With(kMixtureAlone, {{"chkGraph3", "1"}, {"txtParam11", "4"}})),
       "\r\nLINe S1 1 1 64\r\nLINe S2 1 1 65\r\nent S1; data 1/2*exp(-x/2)\r\nent S2; data 1/4*exp(-x/4)\r\n"
       "plot S1 S2; xax  0 20;nol\r\n"},
      {"exponential with the exact and normal sampling distributions", Sampling(Dist("Exponential", "2"), "4", 2),
       "\r\nLINe S1 1 1 64\r\nLINe S2 1 1 65\r\nLINe S3 1 1 66\r\nent S1; data 1/2*exp(-x/2)\r\n"
       "ent S2; data ( 4/2)^ 4*x^( 4-1)*exp(- 4*x/2-1.791759)\r\nent S3; data 1/(sqr(2*pi))*exp(-0.5*(x-2)^2)\r\n"
       "plot S1 S2 S3; xax  .1 10;vref 1.386 2 4 6 8;nol\r\n"},
      {"given line styles: no LINe lines", Dist("Normal", "10", "2", {{"chkGraph4", "1"}}),
       "\r\nent S1; data .1994711*exp(-0.5*((x-10)/2)^2)\r\nplot S1; xax  4 16;vref 6 8 10 12 14;nol\r\n"},
      {"the title in double quotes; the strings removed after",
       Dist("Normal", "10", "2", {{"chkGraph0", "1"}, {"chkGraph2", "1"}}),
       "\r\nLINe S1 1 1 64\r\nent S1; data .1994711*exp(-0.5*((x-10)/2)^2)\r\n"
       "plot S1; xax  4 16;vref 6 8 10 12 14;nol;tit \"Normal, mean = 10 st. dev. = 2\"\r\nREMove S1"},
      {"a typed double quote cannot end the title", Dist("Normal", "10\"", "2", {{"chkGraph0", "1"}}), "",
       "The title cannot contain a double quote (\")"},
  };
  const TermWorksheetView ws(PlotWorksheet());
  ExpectTexts(kRows, *ws);
}

// Discrete distributions over a worksheet whose X1-X4 and S1 hold data: columns from X5 and
// strings from S2 on.
TEST(DistributionPlotText, DiscreteLayoutsOverAWorksheetInUse) {
  const std::string kPoisson =
      "\r\nLINe X6 2 1 64\r\nent X5; data (0]10)\r\nfreq  100 X5 X6;POIsson 2.5\r\n"
      "plot X6X5; xax -.5 10;vref 0 -.6622777 .9188612 2.5 4.081139 5.662278;nol";
  const TextRow kRows[] = {
      {"layout 5: percentages (worked example 2)", Dist("Poisson", "2.5", "", {{"chkGraph3", "1"}}), kPoisson + "\r\n"},
      {"worked example 2, removed after", Dist("Poisson", "2.5", "", {{"chkGraph3", "1"}, {"chkGraph2", "1"}}),
       kPoisson + "\r\nREMove X5X6\r\n"},
      {"worked example 2 with its title", Dist("Poisson", "2.5", "", {{"chkGraph3", "1"}, {"chkGraph0", "1"}}),
       kPoisson + ";tit \"Poisson, mean = 2.5 st. dev. =  1.581139\"\r\n"},
      {"layout 6: with the normal approximation, removed after: two removal lines",
       Dist("Binomial", "10", "0.3", {{"chkGraph1", "1"}, {"chkGraph2", "1"}}),
       "\r\nLINe X6 2 1 64\r\nLINe S2 1 1 65\r\nent X5; data (0]10)\r\nfreq  1 X5 X6;BIN 10 0.3\r\n"
       "ent S2; data .2752963*exp(-0.5*((x-3)/1.449138)^2)\r\n"
       "plot X6S2 X5; xax -.5 10.5;vref 0 .1017247 1.550862 3 4.449138 5.898275;nol\r\nREMove X5X6\r\nREMove S2"},
      {"layout 8: with the exact sampling distribution", Sampling(Dist("Poisson", "2.5"), "4", 0),
       "\r\nLINe X6 2 1 64\r\nLINe X8 2 1 66\r\nLINe S2 1 1 65\r\n"
       "ent X5; data (0]10)\r\nprob X5 X6;POIsson 2.5\r\nent X7; data (0]19)\r\nprob X7 X8;POIsson  10\r\n"
       "REStore:WARn OFF\r\nCALc X7 = X7/ 4\r\nCALc X8 = X8* 2\r\n"
       "plot X8X7;ove X6X5; xax -.5 10;vref 0 .9188612 1.709431 2.5 3.290569 4.081139;nol\r\n"},
      {"layout 9: with the exact and normal sampling distributions, removed after",
       Sampling(Dist("Binomial", "1", "0.3", {{"chkGraph2", "1"}}), "10", 2),
       "\r\nLINe X6 2 1 64\r\nLINe X8 2 1 66\r\nLINe S2 1 1 65\r\nLINe S3 1 1 66\r\n"
       "ent S2; data 2.752963*exp(-0.5*((x-.3)/ .1449138)^2)/ 3.162278\r\n"
       "ent X5; data (0]1)\r\nprob X5 X6;BIN 1 0.3\r\nent X7; data (0]7)\r\nprob X7 X8;BIN  10 .3\r\n"
       "REStore:WARn OFF\r\nCALc X7 = X7/ 10\r\nCALc X8 = X8* 3.16227766016838\r\n"
       "plot X8S2 X7;ove X6X5; xax -.5 1.5;vref 0 .01017246 .1550862 .3 .4449138 .5898275;nol\r\n"
       "REMove X5X6X7X8\r\nREMove S2S3"},
  };
  const TermWorksheetView ws(PlotWorksheet(1, 4));
  ExpectTexts(kRows, *ws);
}

// A discrete plot's columns are working columns, removed after the fit: an empty column that bears
// the user's name is passed over while another is free, so that its name stays; it is taken only
// when no other column is free.
TEST(DistributionPlotText, DiscreteColumnsPassOverAnEmptyColumnThatBearsAName) {
  worksheet::Worksheet named = PlotWorksheet(1, 4);
  named.columns[4].name = "foo";  // X5, empty, before the free X6
  const TextRow kRows[] = {
      {"worked example 2, removed after", Dist("Poisson", "2.5", "", {{"chkGraph3", "1"}, {"chkGraph2", "1"}}),
       "\r\nLINe X7 2 1 64\r\nent X6; data (0]10)\r\nfreq  100 X6 X7;POIsson 2.5\r\n"
       "plot X7X6; xax -.5 10;vref 0 -.6622777 .9188612 2.5 4.081139 5.662278;nol\r\nREMove X6X7\r\n"},
      {"layout 8: with the exact sampling distribution, removed after",
       Sampling(Dist("Poisson", "2.5", "", {{"chkGraph2", "1"}}), "4", 0),
       "\r\nLINe X7 2 1 64\r\nLINe X9 2 1 66\r\nLINe S2 1 1 65\r\n"
       "ent X6; data (0]10)\r\nprob X6 X7;POIsson 2.5\r\nent X8; data (0]19)\r\nprob X8 X9;POIsson  10\r\n"
       "REStore:WARn OFF\r\nCALc X8 = X8/ 4\r\nCALc X9 = X9* 2\r\n"
       "plot X9X8;ove X7X6; xax -.5 10;vref 0 .9188612 1.709431 2.5 3.290569 4.081139;nol\r\n"
       "REMove X6X7X8X9\r\nREMove S2"},
  };
  const TermWorksheetView namedView(named);
  ExpectTexts(kRows, *namedView);

  // X1-X28 hold data, X29 is empty and named, X30 is free: one plot's two columns take X29 only
  // because no other is left, and four are refused without taking a column that holds data.
  worksheet::Worksheet full = PlotWorksheet(1, 28);
  full.columns[28].name = "foo";
  const TextRow kFullRows[] = {
      {"the named column last", Dist("Poisson", "2.5", "", {{"chkGraph3", "1"}}),
       "\r\nLINe X29 2 1 64\r\nent X30; data (0]10)\r\nfreq  100 X30 X29;POIsson 2.5\r\n"
       "plot X29X30; xax -.5 10;vref 0 -.6622777 .9188612 2.5 4.081139 5.662278;nol\r\n"},
      {"four columns asked for, two free", Sampling(Dist("Poisson", "2.5"), "4", 0), "",
       std::string(kNoFreeElementsMessage)},
  };
  const TermWorksheetView fullView(full);
  ExpectTexts(kFullRows, *fullView);

  // Four columns of 24 rows, X1 and X2 hold data, X4 is empty and named 'keep': the plot takes X3
  // and then X4, and "Remove after fit" gives 'keep' back (REMove X3X4 used to wipe it).
  worksheet::Worksheet keep = PlotWorksheet(0, 2, 10, 4, 24);
  keep.columns[3].name = "keep";
  const TextRow kKeepRows[] = {
      {"the named column removed after", Dist("Poisson", "2.5", "", {{"chkGraph3", "1"}, {"chkGraph2", "1"}}),
       "\r\nLINe X4 2 1 64\r\nent X3; data (0]10)\r\nfreq  100 X3 X4;POIsson 2.5\r\n"
       "plot X4X3; xax -.5 10;vref 0 -.6622777 .9188612 2.5 4.081139 5.662278;nol\r\nREMove X3X4\r\nNAMe X4 "
       "'keep'\r\n"},
  };
  const TermWorksheetView keepView(keep);
  ExpectTexts(kKeepRows, *keepView);
}

// Too few strings, and too few free elements: the elements that hold data are never taken.
TEST(DistributionPlotText, RefusesWithoutRoomAndNeverTakesElementsThatHoldData) {
  const std::string kRoom =
      "The worksheet must have space to store functions for the graphs\r\n"
      "Use the Manage => Resize dialogue and then try again";
  const std::string kNoFree(kNoFreeElementsMessage);
  {
    const TermWorksheetView twoStrings(PlotWorksheet(0, 0, 2));
    const TextRow kRows[] = {{"two strings", Dist("Normal", "10", "2"), "", kRoom}};
    ExpectTexts(kRows, *twoStrings);
  }
  {
    // S1-S2 hold text: one string is free.
    const TermWorksheetView oneFree(PlotWorksheet(2, 29, 3));
    const TextRow kRows[] = {
        {"one curve", Dist("Normal", "10", "2"),
         "\r\nLINe S3 1 1 64\r\nent S3; data .1994711*exp(-0.5*((x-10)/2)^2)\r\nplot S3; xax  4 16;vref 6 8 10 12 "
         "14;nol\r\n"},
        {"two curves", Dist("Exponential", "4", "", {{"chkGraph1", "1"}}), "", kNoFree},
        {"one free column", Dist("Poisson", "2.5"), "", kNoFree},
    };
    ExpectTexts(kRows, *oneFree);
  }
  {
    const TermWorksheetView full(PlotWorksheet(3, 0, 3));
    const TextRow kRows[] = {
        {"every string holds text", Dist("Normal", "10", "2"), "", kNoFree},
        // A record that says nothing of what its string holds is no leave to clear it.
        {"a string named without its formula", Dist("Normal", "10", "2", {{"txtPlotStringNames", "|S2|"}}), "",
         kNoFree},
    };
    ExpectTexts(kRows, *full);
  }
}

// The strings of a worksheet as the server leaves them after a plot's text: "REMove" empties the
// strings it names, "ent Sn; data F" enters F, "%p9" standing for the formula of "par 9".
void RunStrings(worksheet::Worksheet& ws, const std::string& text) {
  std::string parameter;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find("\r\n", at), text.size());
    const std::string line = text.substr(at, end - at);
    at = end + 2;
    if (line.starts_with("REMove ")) {
      for (const std::string& name : ElementNames(line.substr(7)))
        if (name.front() == 'S') ws.strings.at(static_cast<std::size_t>(ElementNumber(name)) - 1).clear();
    } else if (line.starts_with("par 9 ")) {
      parameter = line.substr(6);
    } else if (line.starts_with("ent S")) {
      const std::size_t data = line.find("; data ");
      const std::string formula = line.substr(data + 7);
      ws.strings.at(static_cast<std::size_t>(ElementNumber(line.substr(4, data - 4))) - 1) =
          formula == "%p9" ? parameter : formula;
    }
  }
}

// The dialogue's plots in a row over one worksheet: each plot sent is run on the worksheet's
// strings, and the dialogue's record goes from one plot to the next as the form keeps it.
class PlotSession {
 public:
  explicit PlotSession(worksheet::Worksheet ws, std::string record = {})
      : ws_(std::move(ws)), record_(std::move(record)) {}

  CommandOutcome Plot(const PlotChanges& changes) {
    const TermWorksheetView view(ws_);
    CommandOutcome outcome = statistics::Plot(With(changes, {{"txtPlotStringNames", record_}}), *view);
    if (outcome.refusal.empty()) {
      RunStrings(ws_, outcome.text);
      record_ = outcome.setAfterSending.at(0).second;
    }
    return outcome;
  }
  // The user's own "ent Sn; data text".
  void Enter(std::int32_t string, std::string text) { ws_.strings.at(static_cast<std::size_t>(string) - 1) = std::move(text); }
  const std::string& String(std::int32_t string) const { return ws_.strings.at(static_cast<std::size_t>(string) - 1); }
  // The strings the record names, by curve: "S8|S9|S10".
  std::string RecordedNames() const {
    std::string names;
    for (std::size_t at = 0; at <= record_.size();) {
      const std::size_t bar = std::min(record_.find('|', at), record_.size());
      const std::string entry = record_.substr(at, bar - at);
      names += (at > 0 ? "|" : "") + entry.substr(0, entry.find('='));
      at = bar + 1;
    }
    return names;
  }
  const worksheet::Worksheet& Sheet() const { return ws_; }
  const std::string& Record() const { return record_; }

 private:
  worksheet::Worksheet ws_;
  std::string record_;
};

const PlotChanges kMixture = Dist("Normal", "10", "2", With(kMixed, {{"txtParam11", "14"}, {"txtParam21", "3"}}));
const std::string kNormalText =
    "LINe S3 1 1 64\r\nent S3; data .1994711*exp(-0.5*((x-10)/2)^2)\r\nplot S3; xax  4 16;vref 6 8 10 12 14;nol\r\n";

// On a worksheet whose other strings hold text, the dialogue takes back the string its own earlier
// plot filled, cleared first, while the string holds that plot's formula; once the user has
// filled it, it is the user's.
TEST(DistributionPlotText, TheDialogueTakesBackItsOwnStringOnlyWhileItHoldsItsFormula) {
  PlotSession session(PlotWorksheet(2, 0, 3));
  EXPECT_EQ(session.Plot(Dist("Normal", "10", "2")).text, "\r\n" + kNormalText);
  EXPECT_EQ(session.Plot(Dist("Normal", "10", "2")).text, "\r\nREMove  S3\r\n" + kNormalText);
  EXPECT_EQ(session.Plot(Dist("Exponential", "4", "", {{"chkGraph1", "1"}})).refusal, kNoFreeElementsMessage);

  session.Enter(3, "9*x+1");
  EXPECT_EQ(session.Plot(Dist("Normal", "10", "2")).refusal, kNoFreeElementsMessage);
  EXPECT_EQ(session.String(3), "9*x+1");

  // A record kept for a larger worksheet names a string this one does not have.
  PlotSession larger(PlotWorksheet(9, 0, 10));
  ASSERT_EQ(larger.Plot(Dist("Normal", "10", "2")).refusal, "");
  ASSERT_EQ(larger.RecordedNames(), "S10||");
  PlotSession smaller(PlotWorksheet(3, 0, 3), larger.Record());
  EXPECT_EQ(smaller.Plot(Dist("Normal", "10", "2")).refusal, kNoFreeElementsMessage);
}

TEST(DistributionPlotText, ThePlotRecordsTheStringsItFilledAndKeepsTheOthers) {
  PlotSession session(PlotWorksheet(1, 4));
  ASSERT_EQ(session.Plot(kMixture).refusal, "");
  EXPECT_EQ(session.RecordedNames(), "S2|S3|S4");
  ASSERT_EQ(session.Plot(Dist("Normal", "10", "2")).refusal, "");
  EXPECT_EQ(session.RecordedNames(), "S5|S3|S4");
  ASSERT_EQ(session.Plot(Dist("Exponential", "4", "", {{"chkGraph1", "1"}})).refusal, "");
  EXPECT_EQ(session.RecordedNames(), "S6|S7|S4");
  // Removed after the fit, the strings are free again: the record keeps only the others.
  ASSERT_EQ(session.Plot(Dist("Normal", "10", "2", {{"chkGraph2", "1"}})).refusal, "");
  EXPECT_EQ(session.RecordedNames(), "S6|S7|S4");
  EXPECT_TRUE(session.String(8).empty());
}

// Plots in a row on a worksheet whose strings S1 to S7 hold the user's text: the first plot fills
// S8 to S10, and each plot after it takes back the strings the dialogue filled, so that the
// three-curve plots are sent and no string the dialogue filled is forgotten.
// Once the user has filled one of them, the plots leave it alone: a three-curve plot is refused,
// a one-curve plot takes another of the dialogue's strings.
TEST(DistributionPlotText, PlotsInARowOnAFullWorksheetTakeBackTheDialoguesOwnStringsOnly) {
  PlotSession session(PlotWorksheet(7, 0, 10));
  const PlotChanges kSession[] = {
      kMixture,
      Dist("Poisson", "2.5", "", {{"chkGraph1", "1"}}),  // its normal curve in the second curve's string
      kMixture,
      Sampling(Dist("Poisson", "2.5"), "5", 1),
      Sampling(Dist("Normal", "10", "2"), "5", 2),
      kMixture,
  };
  for (std::size_t i = 0; i < std::size(kSession); ++i) {
    SCOPED_TRACE("plot " + std::to_string(i + 1) + " after " + session.RecordedNames());
    const CommandOutcome outcome = session.Plot(kSession[i]);
    ASSERT_EQ(outcome.refusal, "");
    for (std::int32_t s = 8; s <= 10; ++s)
      EXPECT_TRUE(session.String(s).empty() || session.RecordedNames().find("S" + std::to_string(s)) != std::string::npos)
          << "S" << s << " holds a formula the dialogue forgot";
  }
  for (std::int32_t s = 1; s <= 7; ++s) EXPECT_EQ(session.String(s), "text");

  session.Enter(9, "9*x+1");
  EXPECT_EQ(session.Plot(kMixture).refusal, kNoFreeElementsMessage);
  const CommandOutcome one = session.Plot(Dist("Normal", "12", "2"));
  ASSERT_EQ(one.refusal, "");
  EXPECT_TRUE(one.text.starts_with("\r\nREMove  S8\r\n")) << one.text;
  EXPECT_EQ(session.String(9), "9*x+1");
  EXPECT_EQ(session.String(8), ".1994711*exp(-0.5*((x-12)/2)^2)");
  // The record forgets the user's string, and keeps the dialogue's others.
  EXPECT_EQ(session.RecordedNames().find("S9"), std::string::npos) << session.RecordedNames();
  EXPECT_NE(session.RecordedNames().find("S10"), std::string::npos) << session.RecordedNames();

  // A dialogue that has no record of them (the program started again) takes none of them: the
  // plot is refused, naming the strings that hold its earlier curves and not the user's S9.
  PlotSession afresh(session.Sheet());
  EXPECT_EQ(afresh.Plot(Dist("Normal", "10", "2")).refusal,
            "No free strings for the plot: S8, S10 hold curves of an earlier run that this dialogue no longer knows, "
            "so it leaves them alone.\r\nRemove the strings you no longer need (REMove S8, S10 removes them all), and "
            "plot again.");
}

// After a restart the dialogue has no record of the strings its earlier plots filled: a plot that
// only they would make room for is refused naming them and the command that frees them, not with
// advice to tick "Remove after fit", which is refused the same way. Where they would not make room
// (too few columns, or too few of them), or no string holds a curve, the refusal stays as it was.
TEST(DistributionPlotText, AfterARestartTheRefusalNamesTheStringsThatHoldEarlierCurves) {
  const std::string kThree =
      "No free strings for the plot: S1-S3 hold curves of an earlier run that this dialogue no longer knows, so it "
      "leaves them alone.\r\nRemove the strings you no longer need (REMove S1-S3 removes them all), and plot again.";
  const std::string kOne =
      "No free strings for the plot: S3 holds a curve of an earlier run that this dialogue no longer knows, so it "
      "leaves it alone.\r\nRemove it if you no longer need it (REMove S3), and plot again.";
  const std::string kNoFree(kNoFreeElementsMessage);

  PlotSession earlier(PlotWorksheet(0, 0, 3));
  ASSERT_EQ(earlier.Plot(kMixture).refusal, "");
  worksheet::Worksheet curves = earlier.Sheet();
  worksheet::Worksheet oneCurve = PlotWorksheet(2, 0, 3);
  oneCurve.strings[2] = curves.strings[2];
  worksheet::Worksheet userFormula = oneCurve;
  userFormula.strings[2] = "9*x+1";
  worksheet::Worksheet curvesAndFullColumns = curves;
  for (auto& column : curvesAndFullColumns.columns) {
    column.values = {1, 2, 3};
    column.type = worksheet::kVariate;
  }
  struct Row {
    const char* what;
    const worksheet::Worksheet& ws;
    PlotChanges changes;
    std::string refusal;
  } const kRows[] = {
      {"three curves, one asked for", curves, Dist("Normal", "10", "2"), kThree},
      {"three curves, \"Remove after fit\" ticked", curves, Dist("Normal", "10", "2", {{"chkGraph2", "1"}}), kThree},
      {"three curves, three asked for", curves, kMixture, kThree},
      {"one curve", oneCurve, Dist("Normal", "10", "2"), kOne},
      {"one curve, two asked for", oneCurve, Dist("Exponential", "4", "", {{"chkGraph1", "1"}}), kNoFree},
      {"the user's formula", userFormula, Dist("Normal", "10", "2"), kNoFree},
      {"no free column", curvesAndFullColumns, Dist("Poisson", "2.5", "", {{"chkGraph1", "1"}}), kNoFree},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    PlotSession afresh(row.ws);
    EXPECT_EQ(afresh.Plot(row.changes).refusal, row.refusal);
  }
  // The refusal takes nothing: removing what it names frees the strings.
  RunStrings(curves, "REMove S1-S3");
  EXPECT_EQ(PlotSession(curves).Plot(Dist("Normal", "10", "2")).refusal, "");
}

// Every curve a plot enters into a string has the shape the refusal above recognises, and the
// user's formulas and texts beside them do not.
TEST(DistributionPlotText, EveryCurveAPlotEntersHasTheShapeOfACurve) {
  const PlotChanges kPlots[] = {
      Dist("Normal", "10", "2"),
      Dist("Normal", "0", "1", {{"chkGraph1", "1"}, {"txtParam12", "0"}, {"txtParam22", "1"}}),
      Dist("Normal", "-3", " 2.5", {{"chkGraph1", "1"}, {"txtParam12", "1"}, {"txtParam22", "4"}}),
      Sampling(Dist("Normal", "10", "2"), "4", 2),
      Dist("Exponential", "2", "", With(kMixed, {{"txtParam11", "4"}})),
      Sampling(Dist("Exponential", "2"), "4", 2),
      Dist("Gamma", "1", "2", With(kMixed, {{"txtParam11", "3"}, {"txtParam21", "4"}})),
      Dist("Gamma", "3", "1.5", {{"chkGraph1", "1"}}),
      Dist("Gamma", "3", "20", {{"chkGraph1", "1"}}),
      Dist("Gamma", "1", "20"),
      Dist("Extreme value", "0", "1", With(kMixed, {{"txtParam11", "3"}, {"txtParam21", "2"}})),
      Dist("Extreme value", "2", "1", {{"chkGraph3", "1"}, {"txtParam11", "0"}, {"txtParam21", "2"}}),
      Dist("Weibull", "1", "2", With(kMixed, {{"txtParam11", "3"}, {"txtParam21", "1.5"}})),
      Dist("Student t", "1"),
      Dist("Student t", "5", "", {{"chkGraph1", "1"}}),
      Dist("Student t", "10"),
      Dist("Chi-square", "4", "", {{"chkGraph1", "1"}}),
      Dist("F", "1", "1"),
      Dist("F", "1", "9"),
      Dist("F", "3", "9", {{"chkGraph1", "1"}}),
      Dist("Binomial", "10", "0.3", {{"chkGraph1", "1"}, {"chkGraph3", "1"}}),
      Sampling(Dist("Poisson", "2.5"), "5", 2),
  };
  for (const PlotChanges& plot : kPlots) {
    worksheet::Worksheet ws = PlotWorksheet();
    const TermWorksheetView view(ws);
    const CommandOutcome outcome = statistics::Plot(plot, *view);
    ASSERT_EQ(outcome.refusal, "") << plot.at("cboDisType");
    RunStrings(ws, outcome.text);
    for (const std::string& curve : ws.strings)
      if (!curve.empty() && curve != "0") EXPECT_TRUE(HasPlottedCurveShape(curve)) << curve;
  }
  for (const char* text : {"9*x+1", "text", "x", "exp(x)", "ln(x)", ".1994711*exp(-0.5*((x-10)/2))",
                           ".5*1/2*exp(-x/2)+.5*9*x+1", "2*(1/2*exp(-x/2))", "0"})
    EXPECT_FALSE(HasPlottedCurveShape(text)) << text;
}

TEST(DistributionPlotText, Layouts) {
  struct Row {
    const char* what;
    PlotChanges changes;
    bool sample;
    int layout;
  } const kRows[] = {
      {"one distribution", Dist("Gamma", "1", "2"), false, 0},
      {"second distribution", Dist("Gamma", "1", "2", {{"chkGraph3", "1"}}), false, 1},
      {"mixture, all", Dist("Gamma", "1", "2", kMixed), false, 3},
      {"mixture alone", Dist("Gamma", "1", "2", With(kMixed, kMixtureAlone)), false, 4},
      {"\"Mixture\" chosen, not ticked", Dist("Gamma", "1", "2", With(kMixtureAlone, {{"chkGraph3", "1"}})), false, 1},
      {"exact sampling", Sampling(Dist("Gamma", "1", "2"), "5", 0), true, 1},
      {"normal sampling", Sampling(Dist("Gamma", "1", "2"), "5", 1), true, 2},
      {"both", Sampling(Dist("Gamma", "1", "2"), "5", 2), true, 3},
      {"normal approximation", Dist("F", "1", "9", {{"chkGraph1", "1"}}), false, 1},
      {"sum", Dist("Normal", "1", "2", {{"chkGraph1", "1"}}), false, 3},
      {"discrete", Dist("Poisson", "1", "", {{"chkGraph3", "1"}}), false, 5},
      {"discrete, approximation", Dist("Poisson", "1", "", {{"chkGraph1", "1"}}), false, 6},
      {"discrete, normal sampling", Sampling(Dist("Poisson", "1"), "5", 1), true, 6},
      {"discrete, exact sampling", Sampling(Dist("Poisson", "1"), "5", 0), true, 8},
      {"discrete, both", Sampling(Dist("Poisson", "1"), "5", 2), true, 9},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(DistributionPlotLayout(ReadDistributionPlotRequest(PlotControls(row.changes)), row.sample), row.layout);
  }
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
