// The plot block after "GEN" from its request over worksheet files: the data plot by sample (the
// worked example) and by observation, columns too short for every sample, the summaries with
// their intervals and theoretical values, the confidence limits, and the refusals (no empty
// working columns or constants: nothing is taken from data, nothing is sent).

#include "frontend/dialogues/statistics/distributions/random/gen_sample_plot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frontend/dialogues/statistics/distributions/random/tests/gen_sample_worksheets.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::statistics {
namespace {

using testing::GenSheet;
using testing::GenWorksheet;
using testing::Range;

// Normal samples of mean 10 and standard deviation 2, size 20, into X1-X5.
SamplePlotRequest Normal(SamplePlot plot) {
  return {.keyword = "NORmal",
          .normal = true,
          .plot = plot,
          .labels = {"Mean", "St. dev."},
          .parameters = {"10", "2"},
          .sampleSize = "20",
          .into = "X1-X5"};
}
SamplePlotRequest Poisson(SamplePlot plot) {
  return {.keyword = "POIsson", .plot = plot, .labels = {"Mean", ""}, .parameters = {"3", ""}, .sampleSize = "20",
          .into = "X1-X5"};
}

struct PlotRow {
  const char* what;
  GenSheet sheet;
  std::function<void(SamplePlotRequest&)> change;
  SamplePlotRequest (*start)(SamplePlot);
  SamplePlot plot;
  std::string block;            // the text, or
  std::string refusal = {};     // the refusal
  std::string note = {};        // with the text: the note shown before sending
};

void ExpectRows(const std::vector<PlotRow>& rows) {
  for (const PlotRow& row : rows) {
    SCOPED_TRACE(row.what);
    dialogues::testing::WorksheetFiles files;
    dialogues::testing::WorksheetFileView view;
    files.Open(view, GenWorksheet(row.sheet));
    SamplePlotRequest request = row.start(row.plot);
    if (row.change) row.change(request);
    const CommandOutcome outcome = BuildSamplePlotCommands(view, request);
    EXPECT_EQ(outcome.refusal, row.refusal);
    EXPECT_EQ(outcome.text, row.refusal.empty() ? row.block : "");
    std::vector<CommandNote> notes;
    if (!row.note.empty()) notes.push_back({row.note});
    EXPECT_EQ(outcome.notes, notes);
  }
}

// X6-X20 hold data, so the working columns are X21-X25 (the samples' columns X1-X5 are empty
// until "GEN" fills them, and are never taken).
const GenSheet kWorked{.columns = 25, .length = 1000, .withData = Range(6, 20)};
const GenSheet kEmpty{.columns = 40, .length = 1000};
const std::string kTitle = "\"Samples from NORmal distribution with Mean 10 and St. dev. 2\"";
const std::string kNoColumns =
    "No free columns and last ones are locked\r\nEither unlock, or remove columns, or increase size of worksheet";

TEST(SamplePlot, DataBySampleAndByObservation) {
  const auto bySample = [](SamplePlotRequest& r) { r.bySample = true; };
  ExpectRows({
      {"by sample: the worked example", kWorked, bySample, Normal, SamplePlot::kData,
       "\r\njoin X1-X5;into X21;factor X22\r\nfac X22  5\r\nstats X1-X5;means X24\r\n"
       "line X21 1 1 66:sym X21 1 1 65\r\nline X24 1 1 65:sym X24 14 5 64\r\nent X23;data (1]5)\r\n"
       "plot X21X22;by X22;href X24;xax 0  6;ove X24X23;title " + kTitle},
      {"by observation: 5 samples of 20", kWorked, nullptr, Normal, SamplePlot::kData,
       "\r\njoin X1-X5;into X21;factor X22\r\nfac X22  5\r\nstats X1-X5;means X24\r\nX23= row;units  100\r\n"
       "line X21 1 1 65:sym X21 1 1 64\r\nplot X21X23;by X22;href X24;xax 0  101;tit " + kTitle},
      {"a one-parameter distribution's title", kWorked, nullptr, Poisson, SamplePlot::kData,
       "\r\njoin X1-X5;into X21;factor X22\r\nfac X22  5\r\nstats X1-X5;means X24\r\nX23= row;units  100\r\n"
       "line X21 1 1 65:sym X21 1 1 64\r\n"
       "plot X21X23;by X22;href X24;xax 0  101;tit \"Samples from POIsson distribution with Mean 3\""},
      // 1000 rows hold 3 samples of 300: the first three are plotted, named one after the other.
      {"columns too short for every sample", kWorked, [](SamplePlotRequest& r) { r.sampleSize = "300"; r.bySample = true; },
       Normal, SamplePlot::kData,
       "\r\njoin X1X2X3;into X21;factor X22\r\nfac X22  3\r\nstats X1-X5;means X24\r\n"
       "line X21 1 1 66:sym X21 1 1 65\r\nline X24 1 1 65:sym X24 14 5 64\r\nent X23;data (1]3)\r\n"
       "plot X21X22;by X22;href X24;xax 0  4;ove X24X23;title " + kTitle,
       {}, "Worksheet columns not long enough to plot all data.just the first 3 columns will be plotted"},
      // Exactly as many samples as the columns hold: all of them, and no warning.
      {"columns just long enough", kWorked, [](SamplePlotRequest& r) { r.sampleSize = "200"; }, Normal, SamplePlot::kData,
       "\r\njoin X1-X5;into X21;factor X22\r\nfac X22  5\r\nstats X1-X5;means X24\r\nX23= row;units  1000\r\n"
       "line X21 1 1 65:sym X21 1 1 64\r\nplot X21X23;by X22;href X24;xax 0  1001;tit " + kTitle},
      // A sample size is read as a number, to the nearest whole number.
      {"a sample size of 20.4", kWorked, [](SamplePlotRequest& r) { r.sampleSize = "20.4"; }, Normal, SamplePlot::kData,
       "\r\njoin X1-X5;into X21;factor X22\r\nfac X22  5\r\nstats X1-X5;means X24\r\nX23= row;units  100\r\n"
       "line X21 1 1 65:sym X21 1 1 64\r\nplot X21X23;by X22;href X24;xax 0  101;tit " + kTitle},
  });
}

TEST(SamplePlot, DataRefusesASampleSizeOutsideTheColumnsAndAQuoteInTheTitle) {
  const std::string sizeMessage =
      "To plot the data the sample size must be a number from 1 to the column length of the worksheet (1000)";
  std::vector<PlotRow> rows;
  for (const char* size : {"0", "-5", "abc", "20x", "0.4", "1001", "1e30", "1e999"})
    rows.push_back({size, kWorked, [size](SamplePlotRequest& r) { r.sampleSize = size; }, Normal, SamplePlot::kData, "",
                    sizeMessage});
  rows.push_back({"a double quote in a parameter", kWorked, [](SamplePlotRequest& r) { r.parameters[0] = "1\"0"; },
                  Normal, SamplePlot::kData, "", "A distribution parameter cannot contain a double quote (\")"});
  ExpectRows(rows);
}

TEST(SamplePlot, SummariesOfNormalAndOtherSamples) {
  const auto ticked = [](bool mean, bool median, bool sd, const char* into) {
    return [=](SamplePlotRequest& r) {
      r.summaries = {mean, median, sd};
      r.into = into;
    };
  };
  ExpectRows({
      // 24 samples: intervals of 13; the columns after the samples' X1-X24, the first constants.
      {"24 samples, the means", kEmpty, ticked(true, false, false, "X1-X24"), Normal, SamplePlot::kSummary,
       "\r\nrestore:warn off:comm off:\r\nstats X1-X24;Mean X25\r\n"
       "K1=mean(X25):par 9K1;ele;acc 3\r\nK2=sde(X25):par 8K2;ele;acc 3\r\nK3=2/sqr(20):par 7 K3;ele;acc 3\r\n"
       "par  0Means of X1-X24 Mean=%p9(10), sdev=%p8(%p7);str\r\nhist X25;num  13;tit %p0"},
      // The median alone goes to the first working column; its theoretical error is 1.2533 times.
      {"25 samples, the medians", kEmpty, ticked(false, true, false, "X1-X25"), Normal, SamplePlot::kSummary,
       "\r\nrestore:warn off:comm off:\r\nstats X1-X25;Med X26\r\n"
       "K1=mean(X26):par 9K1;ele;acc 3\r\nK2=sde(X26):par 8K2;ele;acc 3\r\n"
       "K3=2/sqr(20):par 7 K3;ele;acc 3:par 7 %p7*1.2533;eval;acc 3\r\n"
       "par  1Medians of X1-X25 Mean=%p9(10), sdev=%p8(%p7);str\r\nhist X26;tit %p1"},
      // The standard deviations of normal samples still set parameter 7, which their title does not use.
      {"normal standard deviations", kEmpty, ticked(false, false, true, "X1-X30"), Normal, SamplePlot::kSummary,
       "\r\nrestore:warn off:comm off:\r\nstats X1-X30;sde X31\r\n"
       "K1=mean(X31):par 9K1;ele;acc 3\r\nK2=sde(X31):par 8K2;ele;acc 3\r\nK3=2/sqr(20):par 7 K3;ele;acc 3\r\n"
       "par  2SDevs of X1-X30 Mean=%p9, sde=%p8;str\r\nhist X31;tit %p2"},
      {"5 Poisson samples, all three", kEmpty, ticked(true, true, true, "X1-X5"), Poisson, SamplePlot::kSummary,
       "\r\nrestore:warn off:comm off:\r\nstats X1-X5;Mean X6;Med X7;sde X8\r\n"
       "K1=mean(X6):par 9K1;ele;acc 3\r\nK2=sde(X6):par 8K2;ele;acc 3\r\n"
       "par  0Means of X1-X5 Mean=%p9, sde=%p8;str\r\nhist X6;num  4;tit %p0\r\n"
       "K1=mean(X7):par 9K1;ele;acc 3\r\nK2=sde(X7):par 8K2;ele;acc 3\r\n"
       "par  1Medians of X1-X5 Mean=%p9, sde=%p8;str\r\nhist X7;num  4;tit %p1\r\n"
       "K1=mean(X8):par 9K1;ele;acc 3\r\nK2=sde(X8):par 8K2;ele;acc 3\r\n"
       "par  2SDevs of X1-X5 Mean=%p9, sde=%p8;str\r\nhist X8;num  4;tit %p2"},
      {"4 samples", kEmpty, ticked(true, false, false, "X1-X4"), Normal, SamplePlot::kSummary, "",
       "You need at least 5 samples to plot the summary - 20 samples or more will give a better plot"},
      {"no summary ticked", kEmpty, ticked(false, false, false, "X1-X24"), Normal, SamplePlot::kSummary, "",
       "With this plotting option you must choose at least one summary statistic"},
      // Constants holding values are never taken.
      {"two constants free", GenSheet{.columns = 40, .constantsHeld = 2}, ticked(true, false, false, "X1-X24"), Normal,
       SamplePlot::kSummary, "",
       "No free constants and last ones are locked\r\nEither unlock, or remove columns, or increase size of worksheet"},
  });
}

TEST(SamplePlot, ConfidenceLimitsForNormalSamplesOnly) {
  ExpectRows({
      {"normal", kWorked, nullptr, Normal, SamplePlot::kConfidenceLimits,
       "\r\npar 1 X1-X5,NORmal 10 2\r\npar 2 X21X22X23X24X25\r\nexec @confplot"},
      {"Poisson: nothing but the line end", kWorked, nullptr, Poisson, SamplePlot::kConfidenceLimits, "\r\n"},
      // Three rows per sample: 10 samples need 30.
      {"columns too short", GenSheet{.columns = 40, .length = 29}, [](SamplePlotRequest& r) { r.into = "X1-X10"; },
       Normal, SamplePlot::kConfidenceLimits, "",
       "Worksheet not long enough for this plot\r\nWith this number of samples, resize to at least a column length of 30"},
      {"columns just long enough", GenSheet{.columns = 40, .length = 30}, [](SamplePlotRequest& r) { r.into = "X1-X10"; },
       Normal, SamplePlot::kConfidenceLimits, "\r\npar 1 X1-X10,NORmal 10 2\r\npar 2 X11X12X13X14X15\r\nexec @confplot"},
  });
}

// Too few empty columns besides the samples': a refusal, never a column holding data removed
// and reused, nor a locked one.
// X21, empty but named by the user, is passed over as if it held data while X22-X26 are free: its
// removal at the end would take the name.
TEST(SamplePlot, WorkingColumnsKeepOffAUsersNameWhileOthersAreFree) {
  const GenSheet named{.columns = 26, .withData = Range(6, 20), .names = {{21, "Later"}}};
  const GenSheet filled{.columns = 26, .withData = Range(6, 21)};
  for (const SamplePlot plot : {SamplePlot::kData, SamplePlot::kSummary, SamplePlot::kConfidenceLimits}) {
    const auto build = [plot](const GenSheet& sheet) {
      dialogues::testing::WorksheetFiles files;
      dialogues::testing::WorksheetFileView view;
      files.Open(view, GenWorksheet(sheet));
      SamplePlotRequest request = Normal(plot);
      request.summaries = {true, false, false};
      return BuildSamplePlotCommands(view, request).text;
    };
    EXPECT_THAT(build(filled), ::testing::HasSubstr("X22"));
    EXPECT_EQ(build(named), build(filled));
  }
}

TEST(SamplePlot, RefusesWhenTooFewColumnsAreEmpty) {
  const GenSheet full{.columns = 25, .withData = Range(6, 21)};
  const GenSheet locked{.columns = 25, .withData = Range(6, 20), .locked = {25}};
  std::vector<PlotRow> rows;
  for (const SamplePlot plot : {SamplePlot::kData, SamplePlot::kSummary, SamplePlot::kConfidenceLimits}) {
    const auto summary = [](SamplePlotRequest& r) { r.summaries = {true, false, false}; };
    rows.push_back({"four free", full, summary, Normal, plot, "", kNoColumns});
    rows.push_back({"one of five locked", locked, summary, Normal, plot, "", kNoColumns});
  }
  ExpectRows(rows);
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
