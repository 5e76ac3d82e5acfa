/*
 * Turns a request to plot generated samples into the text of server commands, or into a refusal.
 * BuildSamplePlotCommands picks one of three builders by the kind of plot, and they share only
 * small helpers and the two refusal texts. Each builder finishes its checks before it returns any
 * text, so a refusal never carries half a block. The worksheet is only read here, for its column
 * length and its free elements; the commands change it once they are sent.
 */
#include "frontend/dialogues/statistics/distributions/random/gen_sample_plot.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/dialogues/support/model/outside_names.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::statistics {
namespace {

constexpr std::string_view kNoFreeColumns =
    "No free columns and last ones are locked\r\nEither unlock, or remove columns, or increase size of worksheet";
constexpr std::string_view kNoFreeConstants =
    "No free constants and last ones are locked\r\nEither unlock, or remove columns, or increase size of worksheet";

// A count as the server reads it after an option word: one blank (a number's sign place) first.
std::string BlankLed(std::int64_t n) { return (n < 0 ? "" : " ") + std::to_string(n); }

// Runs the references together with no separator, as the commands here take them: "X10X11X12".
std::string Joined(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += name;
  return joined;
}

// The sample size as a count: the number rounded to the nearest whole number (halves to the
// even one); nothing when the text is no number (letters after it included), or the number is
// below 1 or beyond the column length.
std::optional<std::int32_t> SampleSizeWithin(std::string_view typed, std::int32_t columnLength) {
  const std::optional<double> value = conv::ParseNumber(conv::TrimBlanks(typed));
  if (!value) return std::nullopt;
  const double n = std::nearbyint(*value);
  // Written as a negation so that a NaN is refused too. The upper bound also keeps the cast below
  // within the range of int32.
  if (!(n >= 1) || n > columnLength) return std::nullopt;
  return static_cast<std::int32_t>(n);
}

CommandOutcome DataPlot(const WorksheetView& ws, const SamplePlotRequest& r) {
  const std::int32_t columnLength = WsGetKindLength(ws, kColumns);
  const std::optional<std::int32_t> n = SampleSizeWithin(r.sampleSize, columnLength);
  if (!n)
    return CommandOutcome::Refuse(
               "To plot the data the sample size must be a number from 1 to the column length of the "
               "worksheet (" +
               std::to_string(columnLength) + ")")
        .FocusOn("txtSampleSize");
  std::string title = "Samples from " + r.keyword + " distribution with " + r.labels[0] + " " + r.parameters[0];
  if (!r.labels[1].empty()) title += " and " + r.labels[1] + " " + r.parameters[1];
  // The parameters end up inside the quoted title, so each is checked before the quotes go round
  // it.
  for (std::size_t i = 0; i < r.parameters.size(); ++i)
    if (auto problem = QuotedTextProblem(r.parameters[i], "A distribution parameter"))
      return CommandOutcome::Refuse(*problem).FocusOn("txtParam" + std::to_string(i + 1));
  title = "\"" + title + "\"";

  // r.into is passed along so that the columns about to receive the samples, still empty now, are
  // not taken as working columns. F[0] gets the joined values, F[1] the sample numbers, F[2] the
  // horizontal positions and F[3] the sample means.
  const auto f = WorkingColumnReferences(ws, 5, r.into);
  if (!f) return CommandOutcome::Refuse(std::string(kNoFreeColumns));
  const std::vector<std::string>& F = *f;

  // Columns of the worksheet's length hold `fit` samples one after the other.
  const std::int32_t samples = CountElements(r.into);
  // Whole samples only: a column length of 20 and samples of 15 give 1. SampleSizeWithin keeps n
  // from 1 to the column length, so there is no division by zero and fit is at least 1.
  const std::int32_t fit = columnLength / *n;
  std::int64_t k = samples;
  std::string sampleList = r.into;
  std::string note;
  if (fit < samples) {
    note = "Worksheet columns not long enough to plot all data.just the first " + std::to_string(fit) +
           " columns will be plotted";
    k = fit;
    const std::vector<std::string> names = ElementNames(r.into);
    sampleList = Joined({names.begin(), names.begin() + fit});
  }
  std::string body = "join " + sampleList + ";into " + F[0] + ";factor " + F[1] + std::string(kCrLf) +
                     "fac " + F[1] + " " + BlankLed(k) + std::string(kCrLf) +
                     "stats " + r.into + ";means " + F[3] + std::string(kCrLf);
  if (!r.bySample) {
    // The number of points drawn: 5 samples of 20 give 100, and an axis from 0 to 101.
    const std::int64_t m = k * *n;
    body += F[2] + "= row;units " + BlankLed(m) + std::string(kCrLf) +
            "line " + F[0] + " 1 1 65:sym " + F[0] + " 1 1 64" + std::string(kCrLf) +
            "plot " + F[0] + F[2] + ";by " + F[1] + ";href " + F[3] + ";xax 0 " + BlankLed(m + 1) + ";tit " + title;
  } else {
    // Here the sample number in F[1] is the horizontal position. F[2] is filled with 1 to k so
    // that the means can be laid over the points at the same positions; 5 samples give an axis
    // from 0 to 6.
    body += "line " + F[0] + " 1 1 66:sym " + F[0] + " 1 1 65" + std::string(kCrLf) +
            "line " + F[3] + " 1 1 65:sym " + F[3] + " 14 5 64" + std::string(kCrLf) +
            "ent " + F[2] + ";data (1]" + std::to_string(k) + ")" + std::string(kCrLf) +
            "plot " + F[0] + F[1] + ";by " + F[1] + ";href " + F[3] + ";xax 0 " + BlankLed(k + 1) +
            ";ove " + F[3] + F[2] + ";title " + title;
  }
  CommandOutcome outcome = CommandOutcome::Send(std::string(kCrLf) + body);
  if (!note.empty()) outcome.Note(std::move(note));
  return outcome;
}

CommandOutcome SummaryPlot(const WorksheetView& ws, const SamplePlotRequest& r) {
  const auto f = WorkingColumnReferences(ws, 5, r.into);
  if (!f) return CommandOutcome::Refuse(std::string(kNoFreeColumns));
  std::vector<std::string> K(3);
  if (!FillFreeElementNames(ws, kConstants, K)) return CommandOutcome::Refuse(std::string(kNoFreeConstants));

  static constexpr std::string_view kOptions[] = {";Mean ", ";Med ", ";sde "};
  static constexpr std::string_view kNames[] = {"Means ", "Medians ", "SDevs "};
  // Each ticked summary's working column: the first ticked goes to F0, the next to F1, ...
  std::array<std::string, 3> column;
  std::string stats = "stats " + r.into;
  std::size_t next = 0;
  // With only the median and standard deviation ticked, the median goes to F0 and the standard
  // deviation to F1, while column[0] stays empty. The later loop skips the same unticked entries.
  for (std::size_t j = 0; j < 3; ++j) {
    if (!r.summaries[j]) continue;
    column[j] = (*f)[next++];
    stats += std::string(kOptions[j]) + column[j];
  }
  if (next == 0) return CommandOutcome::Refuse("With this plotting option you must choose at least one summary statistic");
  const std::int32_t samples = CountElements(r.into);
  if (samples < 5)
    return CommandOutcome::Refuse(
               "You need at least 5 samples to plot the summary - 20 samples or more will give a better plot")
        .FocusOn("txtInto");
  // Whole-number division: 5 samples give 4, 20 give 11 and 24 give 13.
  const std::string intervals = samples < 25 ? ";num " + BlankLed((samples + 1) / 2 + 1) : std::string();

  std::string body = "restore:warn off:comm off:" + std::string(kCrLf) + stats;
  // The same constants and parameters 7 to 9 serve every ticked summary, so each pass must build
  // its title and histogram before the next overwrites them. Titles go into parameters 0 to 2,
  // clear of those.
  for (std::size_t j = 0; j < 3; ++j) {
    if (!r.summaries[j]) continue;
    const std::string& fs = column[j];
    body += std::string(kCrLf) + K[0] + "=mean(" + fs + "):par 9" + K[0] + ";ele;acc 3";
    body += std::string(kCrLf) + K[1] + "=sde(" + fs + "):par 8" + K[1] + ";ele;acc 3";
    // The theoretical standard error of a mean: a standard deviation of 2 and samples of 20 give
    // 2/sqr(20), about 0.447.
    if (r.normal) {
      body += std::string(kCrLf) + K[2] + "=" + r.parameters[1] + "/sqr(" + r.sampleSize + "):par 7 " + K[2] +
              ";ele;acc 3";
      // For large normal samples the median's standard error is about 1.2533 times the mean's.
      if (j == 1) body += ":par 7 %p7*1.2533;eval;acc 3";
    }
    // The theoretical values stand in brackets after the observed ones, for means and medians
    // only.
    const std::string tail = r.normal && j < 2 ? " Mean=%p9(" + r.parameters[0] + "), sdev=%p8(%p7);str"
                                               : std::string(" Mean=%p9, sde=%p8;str");
    body += std::string(kCrLf) + "par " + BlankLed(static_cast<std::int64_t>(j)) + std::string(kNames[j]) + "of " +
            r.into + tail;
    body += std::string(kCrLf) + "hist " + fs + intervals + ";tit %p" + std::to_string(j);
  }
  return CommandOutcome::Send(std::string(kCrLf) + body);
}

CommandOutcome ConfidencePlot(const WorksheetView& ws, const SamplePlotRequest& r) {
  // Comes before the checks below, so a choice left over from the normal distribution cannot cause
  // a refusal.
  if (!r.normal) return CommandOutcome::Send(std::string(kCrLf));
  // 5 samples need a column length of 15.
  const std::int64_t needed = 3 * static_cast<std::int64_t>(CountElements(r.into));
  if (needed > WsGetKindLength(ws, kColumns))
    return CommandOutcome::Refuse(
        "Worksheet not long enough for this plot\r\nWith this number of samples, resize to at least a column length of " +
        std::to_string(needed));
  const auto f = WorkingColumnReferences(ws, 5, r.into);
  if (!f) return CommandOutcome::Refuse(std::string(kNoFreeColumns));
  // "@confplot" gets its input through two parameters: the sample columns with the distribution,
  // then the five working columns.
  return CommandOutcome::Send(std::string(kCrLf) + "par 1 " + r.into + "," + r.keyword + " " + r.parameters[0] + " " +
                              r.parameters[1] + std::string(kCrLf) + "par 2 " + Joined(*f) + std::string(kCrLf) +
                              "exec @confplot");
}

}  // namespace

CommandOutcome BuildSamplePlotCommands(const WorksheetView& ws, const SamplePlotRequest& request) {
  switch (request.plot) {
    case SamplePlot::kData: return DataPlot(ws, request);
    case SamplePlot::kSummary: return SummaryPlot(ws, request);
    case SamplePlot::kConfidenceLimits: return ConfidencePlot(ws, request);
  }
  // Reached only by a plot value outside the three named ones; just the line end is sent.
  return CommandOutcome::Send(std::string(kCrLf));
}

}  // namespace tolvar::dialogues::statistics
