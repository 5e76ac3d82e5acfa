/*
 * Turns the values of the two-sample dialogue into one command line, or into a refusal that says
 * which value is wrong. Normal2Command runs Invalid first, then has Start write the columns or
 * summary values, then appends the shared options and the clauses that belong to the t or z
 * analysis. Each builder returns a Built, which holds either a piece of command text or a finished
 * refusal, and a caller must test for the refusal before it takes the text. Nothing is kept
 * between calls, as everything is read from the control values.
 */
#include "frontend/dialogues/statistics/simplemodels/normal2/normal2_command.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "frontend/dialogues/statistics/simplemodels/common/confidence_plot.h"
#include "frontend/dialogues/statistics/simplemodels/common/residual_spread.h"
#include "frontend/dialogues/statistics/simplemodels/common/simple_options.h"
#include "frontend/dialogues/statistics/simplemodels/normal2/normal2_form.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"
#include "platform/forms/number_boxes.h"

namespace tolvar::dialogues::statistics {
namespace {

using Built = std::variant<std::string, CommandOutcome>;

constexpr std::string_view kSummaryMessage = "The sample sizes, means and standard deviations must be specified";
constexpr std::string_view kKnownSummaryMessage =
    "The sample sizes, means and standard deviation (or variance)must be specified";
constexpr std::string_view kTwoSampleVarianceMessage = "The sample sizes and standard deviations must be specified";
constexpr std::string_view kKnownSpreadMessage =
    "With this distribution you must give the values for the variances or standard deviations";

// Indexed by the number from Normal2Type: 0 is the t-interval, 1 the known spread, 2 the
// variances. The order has to stay in step with the type tests below.
const char* const kCommands[] = {"TINt", "ZINt", "VAR"};

// A number the dialogue reads itself goes into the command as typed.
constexpr NumberBox kAsTyped{.asTyped = true};

constexpr SummaryBox kSize1{"txtSummary", 0, "The first sample size"};
constexpr SummaryBox kMean1{"txtSummary", 1, "The first mean"};
// In layouts 3 and 4 the t-interval reads this same box as the residual mean square, so its text
// is not sent as it stands there.
constexpr SummaryBox kSpread1{"txtSummary", 2, "The first standard deviation"};
constexpr SummaryBox kResidualDf{"txtSummary", 3, "The residual degrees of freedom"};
constexpr SummaryBox kSize2{"txtSummary2", 0, "The second sample size"};
constexpr SummaryBox kMean2{"txtSummary2", 1, "The second mean"};
constexpr SummaryBox kSpread2{"txtSummary2", 2, "The second standard deviation"};

// The boxes' texts joined by single blanks; the refusal `empty` when one is empty.
Built Joined(const ControlValues& v, std::initializer_list<SummaryBox> boxes, std::string_view empty) {
  auto texts = SummaryTexts(v, boxes, empty);
  if (auto* refused = std::get_if<CommandOutcome>(&texts)) return *refused;
  std::string text;
  for (const std::string& typed : std::get<std::vector<std::string>>(texts)) {
    // The blank goes before every text but the first: 20, 12.3 and 1.9 give "20 12.3 1.9", with
    // none at either end.
    if (!text.empty()) text += ' ';
    text += typed;
  }
  return text;
}

// A column box as the command names it.
Built Column(const ControlValues& v, std::string_view box, std::string_view what) {
  const std::string& typed = v.Text(box);
  // The check is made on the whole typed text, before the name is taken out of it.
  if (auto refused = TypedRefusal(typed, what, box)) return *refused;
  return NameFromListItem(typed);
}

// The data columns of layouts 0 and 1, after the command word.
Built Columns(const ControlValues& v, int layout) {
  Built first = Column(v, "cboData", "The data column");
  // Layout 1 has one data column, split by the two factor levels, so its result goes back as it
  // is, text or refusal. Layout 0 goes on to the second column and gives, say, "X1 X2".
  if (layout == 1 || std::holds_alternative<CommandOutcome>(first)) return first;
  Built second = Column(v, "cboData2", "The second data column");
  if (std::holds_alternative<CommandOutcome>(second)) return second;
  return std::get<std::string>(first) + " " + std::get<std::string>(second);
}

// ";eff" for an efficiency below 1 ("1" writes nothing), as typed (a decimal comma as a point);
// anything but a number 0 < e <= 1 is refused, letters after a number too, with the focus on its box.
Built Efficiency(const ControlValues& v) {
  const std::string box = ControlKey("txtSummary2", 3);
  const std::string& typed = v.Text(box);
  if (auto refused = TypedRefusal(typed, "The efficiency", box)) return *refused;
  const auto refused = [&box] {
    return CommandOutcome::Refuse(std::string(kNormal2EfficiencyMessage), BoxStyle::kInformation).FocusOn(box);
  };
  const std::optional<double> read = conv::ParseNumber(conv::TrimBlanks(typed));
  // Written as a negated <= so that a NaN is refused too. It also keeps a number too large for a
  // float from reaching the cast, where the conversion would be undefined.
  if (!read || !(std::fabs(*read) <= std::numeric_limits<float>::max())) return refused();
  const float e = static_cast<float>(*read);
  // Compared after rounding to single precision: 0.99999999 becomes 1 and writes nothing, while
  // 1e-50 becomes 0 and is refused below.
  if (e == 1) return std::string();
  if (!(e > 0 && e < 1)) return refused();
  return ";eff " + ui::NumberAsRead(typed, kAsTyped);
}

// The summary values of the t-interval.
Built MeansSummary(const ControlValues& v, int layout) {
  if (layout == 2) {
    Built first = Joined(v, {kSize1, kMean1, kSpread1}, kSummaryMessage);
    if (std::holds_alternative<CommandOutcome>(first)) return first;
    Built second = Joined(v, {kSize2, kMean2, kSpread2}, kSummaryMessage);
    if (std::holds_alternative<CommandOutcome>(second)) return second;
    return ";stats " + std::get<std::string>(first) + ";stats " + std::get<std::string>(second);
  }
  // After an analysis of variance: s from the residual mean square for both samples.
  if (auto refused = FirstEmptySummary(v, {kSize1, kMean1, kSpread1, kSize2, kMean2}, kSummaryMessage)) return *refused;
  // The five boxes are known to be filled by now, so no spread here means a mean square that
  // yields no s, and the message speaks of its value.
  const std::optional<ResidualSpread> spread = ResidualSpreadOf(v.Text(kSpread1.Key()));
  if (!spread) return CommandOutcome::Refuse(std::string(kMeanSquareMessage)).FocusOn(kSpread1.Key());
  Built first = Joined(v, {kSize1, kMean1}, kSummaryMessage);
  if (std::holds_alternative<CommandOutcome>(first)) return first;
  Built second = Joined(v, {kSize2, kMean2}, kSummaryMessage);
  if (std::holds_alternative<CommandOutcome>(second)) return second;
  // Both samples get the same s: a mean square of 4 has the root 2, which ends both ";stats"
  // groups.
  std::string text = ";stats " + std::get<std::string>(first) + " " + spread->sent + ";stats " +
                     std::get<std::string>(second) + " " + spread->sent;
  // The degrees of freedom are optional, being absent from the required boxes above: 12 adds ";deg
  // 12", an empty box adds nothing.
  if (const std::string& df = v.Text("txtSummary", 3); !df.empty()) {
    if (auto refused = TypedRefusal(df, kResidualDf.what, kResidualDf.Key())) return *refused;
    text += ";deg " + df;
  }
  if (layout == 4) {
    Built efficiency = Efficiency(v);
    if (std::holds_alternative<CommandOutcome>(efficiency)) return efficiency;
    text += std::get<std::string>(efficiency);
  }
  return text;
}

// What follows the command word: the columns or the summary values.
Built Start(const ControlValues& v, int type, int layout) {
  // Columns need a blank after the command word, as in "TINt X1 X2". Summary values bring their
  // own ";" and follow the word directly.
  if (layout < 2) {
    Built columns = Columns(v, layout);
    if (std::holds_alternative<CommandOutcome>(columns)) return columns;
    return " " + std::get<std::string>(columns);
  }
  if (type == 0) return MeansSummary(v, layout);
  if (type == 1) {
    // Both samples and the spread are tested for empty boxes before either sample is joined, so a
    // gap in the second is reported ahead of a fault in the first one's text.
    if (auto refused = FirstEmptySummary(v, {kSize1, kMean1, kSize2, kMean2}, kKnownSummaryMessage)) return *refused;
    if (auto refused = RefuseFirstEmpty(v, "txtVariance", kKnownSummaryMessage)) return *refused;
  }
  // The known-spread analysis sends size and mean, the variances size and standard deviation: 20,
  // 12.3 and 1.9 give "20 12.3" or "20 1.9".
  const bool means = type == 1;
  Built first = Joined(v, {kSize1, means ? kMean1 : kSpread1}, means ? kKnownSummaryMessage : kTwoSampleVarianceMessage);
  if (std::holds_alternative<CommandOutcome>(first)) return first;
  Built second = Joined(v, {kSize2, means ? kMean2 : kSpread2}, means ? kKnownSummaryMessage : kTwoSampleVarianceMessage);
  if (std::holds_alternative<CommandOutcome>(second)) return second;
  return ";stats " + std::get<std::string>(first) + ";stats " + std::get<std::string>(second);
}

// The checks before any command is built, in their order.
std::optional<CommandOutcome> Invalid(const ControlValues& v, int type, int layout) {
  if (layout == 0)
    if (auto refused = RefuseFirstEmpty(v, "cboData|cboData2", "Two data columns must be specified")) return refused;
  // Two empty levels pass this check; only a single one is refused.
  if (layout == 1) {
    if (auto refused = RefuseFirstEmpty(v, "cboData", "A data column must be specified")) return refused;
    if (auto refused = RefuseFirstEmpty(v, "cboFactor", "With this layout a factor column must be specified"))
      return refused;
    // One level given: the other is the one to give.
    if (v.Text("cboFactorValue").empty() != v.Text("cboFactorValue2").empty())
      return RefuseFirstEmpty(v, "cboFactorValue|cboFactorValue2", kNormal2OneLevelMessage);
  }
  // Applies in every layout and comes before Start, so a spread that is not a number is reported
  // ahead of an empty sample size.
  if (type == 1 && !conv::IsNumeric(v.Text("txtVariance")))
    return CommandOutcome::Refuse(std::string(kKnownSpreadMessage)).FocusOn("txtVariance");
  return std::nullopt;
}

}  // namespace

CommandOutcome Normal2Command(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const int type = Normal2Type(v);
  const int layout = Normal2Layout(v);
  // Also keeps a negative type from indexing kCommands.
  if (type < 0 || layout < 0) return CommandOutcome::Refuse("Choose a layout and a parameter");
  if (auto invalid = Invalid(v, type, layout)) return *invalid;
  Built start = Start(v, type, layout);
  if (auto* refused = std::get_if<CommandOutcome>(&start)) return *refused;
  // A test asked for goes even with its value box empty (";test ").
  Built options =
      SimpleTestOptions(in, layout == 1 ? SimpleFactor::kTwoLevels : SimpleFactor::kNone, EmptyTestValue::kWritten);
  if (auto* refused = std::get_if<CommandOutcome>(&options)) return *refused;
  std::string command = kCommands[type] + std::get<std::string>(start) + std::get<std::string>(options);
  // The variances stop here, without a spread clause or confidence plot, so the else branch below
  // is reached by type 1 alone.
  if (type == 2) return CommandOutcome::Send(command);
  if (type == 0) {
    // Hidden boxes never count: "Unequal variances" is hidden beside a ticked "Paired".
    const bool paired = layout == 0 && v.Ticked("chkPaired");
    if (paired) command += ";PAIred";
    // With both boxes ticked in layout 0 only ";PAIred" is written. Layout 3 never gets
    // ";UNEqual".
    if (layout != 3 && !paired && v.Ticked("chkUnequal")) command += ";UNEqual";
  } else {
    const std::string& spread = v.Text("txtVariance");
    if (auto refused = TypedRefusal(spread, "The known spread", "txtVariance")) return *refused;
    // A typed 4 becomes ";sde 4" with the first option ticked and ";var 4" otherwise.
    command += (v.Ticked("optVariance", 0) ? ";sde " : ";var ") + spread;
  }
  // The plot is given the finished command, so new clauses must be appended above this line.
  return BuildConfidencePlot(in, command, kNormal2PlotRow);
}

}  // namespace tolvar::dialogues::statistics
