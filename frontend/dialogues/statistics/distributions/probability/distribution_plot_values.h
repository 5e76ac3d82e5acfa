#pragma once
// What a plot of a distribution shows, computed in the front end: each curve's density as a
// formula for the server's calculator (or, for the binomial and Poisson distributions, the run of
// x values and the distribution option of the server's probability command), each curve's range,
// the range of the whole plot, the vertical reference lines and the title.
//
// Curve 0 is the distribution itself, curve 1 a second distribution of the same family, the
// normal approximation or the exact sampling distribution of the mean, curve 2 a derived curve
// (the mixture, the sum or difference of two normal variables, the normal sampling distribution
// of the mean). Ranges and reference lines are single-precision values; a value beyond the
// single range is refused, never converted.

#include <array>
#include <cstdint>
#include <string>
#include <variant>

#include "frontend/dialogues/support/model/command_text.h"
#include "platform/forms/control_values.h"

namespace tolvar::dialogues::statistics {

// The dialogue's entries that a plot reads: texts as typed, ticks and choices.
struct DistributionPlotRequest {
  int distribution = 0;               // the list index (kNormal ... kPoisson)
  std::array<std::string, 3> param1;  // the boxes "Param 1" of the distribution, the second
  std::array<std::string, 3> param2;  // distribution and the second normal variable Y2
  bool addTitle = false;              // "Add title"
  bool withNormal = false;            // "With Normal Approximation" / "Sum or Difference"
  bool removeAfter = false;           // "Remove after fit"
  bool second = false;                // "Add Second distribution" / "Display as percentages"
  bool givenStyles = false;           // "Use given line styles"
  bool mixture = false;               // "Mixture"
  std::string mixProportion;          // the proportion in the first distribution
  bool mixtureAlone = false;          // plot "Mixture" rather than "All"
  bool difference = false;            // "Difference: Y1 - Y2" rather than "Sum"
  bool correlated = false;            // "Correlated" rather than "Independent"
  std::string correlation;
  bool conditional = false;
  std::array<std::string, 2> condition;  // "Y1 = ", " or Y2 = "
  std::string sampleSize;
  int sampleCurves = 0;  // sampling distribution: 0 exact, 1 normal, 2 both
  // The strings that the dialogue's earlier plots on this worksheet filled with their formulas,
  // one a curve, "|" between two, each with a fingerprint of the formula it was given
  // ("S4=0123456789abcdef|S5=...|"): one may be taken again, when no string is free, only while
  // it still holds that formula.
  std::string plotStringNames;
};

// The hidden box in which the dialogue keeps the strings its plots filled.
inline constexpr char kPlotStringNamesBox[] = "txtPlotStringNames";

// The entries as the dialogue's controls hold them (cboDisType, txtParam1(0..2), chkGraph(0..4),
// ...), typed numbers with "." for a decimal comma, as the plot's text carries them.
DistributionPlotRequest ReadDistributionPlotRequest(const ui::ControlValues& values);

// The entries that decide which curves are drawn, read before any element is reserved.
struct DistributionPlotEntries {
  int lastDistribution = 0;  // 1 when a second set of parameters is read
  std::array<std::string, 3> param1;
  std::array<std::string, 3> param2;
  float mixProportion = 0;
  std::int32_t sampleSize = 0;
  bool sample = false;  // the sampling distribution of the mean of sampleSize values
};

// The entries, or the refusal of empty parameters, a mixture proportion outside (0, 1), a
// sample size above the worksheet's column length, or typed text that would alter a command.
std::variant<DistributionPlotEntries, CommandOutcome> DistributionPlotEntriesFor(const DistributionPlotRequest& request,
                                                                                 std::int32_t columnLength);

// The size of the sample whose mean's distribution the plot shows (below 2: none), or the refusal
// of a sample size that would alter a command or is longer than the worksheet's columns.
std::variant<std::int32_t, CommandOutcome> DistributionSampleSize(const DistributionPlotRequest& request,
                                                                  std::int32_t columnLength);

struct DistributionPlotValues {
  std::array<std::string, 3> density;  // formula texts of the curves
  std::array<float, 3> lower{};        // curve ranges; index 2 ends as the range of the plot
  std::array<float, 3> upper{};
  std::array<float, 11> refLines{};
  int refCount = 0;  // the first refCount lines are drawn
  std::string title;
  // The mean and standard deviation texts behind the title and the normal approximation (index
  // 2: the mixture's), where the distribution has them; else its parameter texts.
  std::array<std::string, 3> meanText;
  std::array<std::string, 3> sdText;
  std::string xValues;        // discrete: the run of x values, "(0]10"
  std::string distOption;     // discrete: ";POIsson 2.5"
  std::string sampleXValues;  // the totals of the exact sampling distribution
  std::string sampleDistOption;
  std::int32_t sampleSize = 0;
  bool sample = false;
  bool percentScale = false;  // binomial or Poisson shown as percentages
};

// The values of the plot, or the refusal of a parameter outside its range, a correlation outside
// [-1, 1], a conditional distribution without its value, a derived standard deviation of 0, an F
// distribution without a variance for its normal approximation, more probabilities than the
// worksheet's columns hold (`columnLength`), or values beyond the single range.
std::variant<DistributionPlotValues, CommandOutcome> DistributionPlotValuesFor(const DistributionPlotRequest& request,
                                                                               const DistributionPlotEntries& entries,
                                                                               std::int32_t columnLength);

// The refusal of values that leave the single-precision range.
inline constexpr std::string_view kPlotOutOfRangeMessage =
    "The parameters give values too large to plot.\r\n\r\nPlease give smaller values";

}  // namespace tolvar::dialogues::statistics
