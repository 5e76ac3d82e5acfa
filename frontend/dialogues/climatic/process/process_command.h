#pragma once
// The Process wizard's macro (Climatic > Process): for each data column (one period of the
// year, one value a year) the probabilities of some values, or the values of some percentages,
// under a model of the column's values, into result columns of one row per data column; then
// named, optionally smoothed over the periods, shown as percentages or return periods, plotted
// against the period number and displayed. One command text of many lines, sent at once:
//
//   Restore:
//   STAts X1-X12;PRO 5 X13;PRO 7 X14;PRO 10 X15        (distribution-free)
//   Gamma X1-X12;store X15 X16                         (gamma: a loop over the periods follows)
//   warn off
//   Name X13'Pr5
//   ENTer 'Periods;data (1]12)
//   Symbol X13 1 3  67:LINe X13 1 1  67
//   PLOt X13-X15 'Periods;href 0.2 0.4 0.6 0.8
//   dis 'Periods X13-X15;fix 0 3 3 3;width 9;lab
//   REMove 'Periods
//
// The parametric models work in free columns found when OK is pressed: W1 to W3 keep the
// parameters of each period, W4 to W6 (and W7, the pooled dry parts) are removed at the end.
// Return periods count the years between events of the probability in the result column, which
// is capped so that no period exceeds 100 years:
//   "<=" (the column holds P(value <= v)):  c=1/(1-(c*(c<=0.99)+0.99*(c>0.99)))
//   ">"  (the column holds P(value > v)):   c=1/(c*(c>=0.01)+0.01*(c<0.01))
//
// Refused, with nothing sent: a number of result columns other than the number of values, more
// than eight values for the distribution-free model (one STAts line holds eight), values,
// weights or decimals that are not numbers, a column named like the period column that holds
// another number of values and is not locked (it is never written into or removed), a period
// column name the worksheet cannot hold. Names of result columns are made valid and distinct.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic {

enum class ProcessModel { kDistributionFree, kNormal, kGamma, kBinomialGamma };
enum class ProcessStructure { kSeparate, kOrdered, kEquallySpaced, kCircular };
enum class ProcessSmoothing { kNone, kResults, kParameters };
enum class ProcessDisplay { kProbability, kPercent, kReturnPeriod };

// What the user chose, as the dialogue's controls hold it.
struct ProcessChoices {
  std::string data;            // the data columns (a list item's name in apostrophes)
  std::string into;            // the result columns, as typed
  bool probabilities = false;  // probabilities of values, else values of percentages
  std::string values;          // the values or percentages, blank-separated
  bool above = false;          // probabilities of values above each value (">"), else at most
  ProcessModel model = ProcessModel::kDistributionFree;
  ProcessStructure structure = ProcessStructure::kOrdered;
  ProcessSmoothing smoothing = ProcessSmoothing::kNone;
  std::string weights;             // the moving average's weights, blank-separated
  int dryParts = 0;                // 0, 1 or 2 parts of the year in which every year may be dry
  std::array<std::string, 4> dry;  // first and last column of the first part, of the second
  ProcessDisplay display = ProcessDisplay::kProbability;
  std::string decimals = "1";
  bool graph = true;
  bool keepPeriodColumn = false;
  std::string periodName = "Periods";
};

// The messages of OK.
inline constexpr std::string_view kProcessNoWeightsMessage = "Moving average checked, but no values given";
inline constexpr std::string_view kProcessNoWorkingColumnsMessage =
    "Not enough free working columns. Remove data or resize worksheet.\r\nThen use dialogue again.";
inline constexpr std::string_view kProcessNoDryStartMessage =
    "Please specify the first column of the dry part of the year";
inline constexpr std::string_view kProcessNoSecondDryMessage =
    "Please either specify a single dry part of the year,\r\nor give the first column of the second part.";
inline constexpr std::string_view kProcessNoDataMessage = "Please give the data columns and the result columns";
inline constexpr std::string_view kProcessTooManyValuesMessage =
    "The distribution-free model takes at most eight values at a time";

// The decimals of the display: a whole number from 0 to 4 ("2.0" is 2), carried as typed.
inline constexpr NumberBox kProcessDecimalsBox = ui::ReadWhole("The decimals", 0, 4).AsTyped();

// The refusal of a count of result columns that differs from the count of values.
std::string ProcessColumnCountMessage(std::int32_t columns, std::int32_t values);
// The refusal of a column named like the period column that cannot number `periods` periods.
std::string ProcessPeriodColumnMessage(std::string_view name, std::int32_t length, std::int32_t periods);

// ";PRO 5 X13;PRO 7 X14": one STAts option of `kind` (PRO or PER) for each value, with the
// result column that takes it.
std::string ProcessValueOptions(std::string_view kind, std::string_view values, std::string_view columns);

// "Name X13'Pr5" lines, one per pair of value and result column: "'Pr", "'Per" or "'Ret" before a
// value whose probability is shown as such, as a percentage or as a return period; a percentage
// followed by "%". A name the worksheet cannot hold ("Pr-10") or one that `taken` or an earlier
// line holds is made into one it can ("Pr_10", "Pr52"), as the summary's level names are.
std::string ProcessNameLines(bool probabilities, ProcessDisplay display, std::string_view values,
                             std::string_view columns, const std::vector<std::string>& taken);

// The lines that give every period the gamma model of the dry part or parts of the year, pooled
// in `pooled` (first parameter into `first`, second into `second`); a refusal when the parts are
// not given.
CommandOutcome ProcessDryPartLines(const ProcessChoices& choices, std::string_view pooled, std::string_view first,
                                   std::string_view second);

// The whole macro, or a refusal.
CommandOutcome ProcessMacro(const ProcessChoices& choices, const WorksheetView& ws);

// The choices the dialogue's controls hold.
ProcessChoices ProcessChoicesOf(const ControlValues& v);

// Whether OK may be pressed: data columns, result columns and at least one value.
bool ProcessReady(const ControlValues& v);
// The text of the values box in use (probabilities: cboPerOrPro0, percentages: cboPerOrPro1).
const std::string& ProcessValuesText(const ControlValues& v);

CommandOutcome AnalyseCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::climatic
