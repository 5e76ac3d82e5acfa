#pragma once
// Random samples (Manage > Data > Random Samples...): "GEN" generates samples into columns, one
// column each, from one of ten distributions, from a data column (without replacement, or with
// replacement and selection probabilities), or as permutations of 1 to n, with an optional seed.
// Samples from a distribution can be plotted (gen_sample_plot.h).
//
//   "GEN 20 X5-X9;NORmal 10 2 ;SEEd 123"          the three parameter boxes, empty ones too
//   "ENTer X40;DATa 50(1)" CR LF "GEN 10 X5;SAMple 'Height' X40" CR LF "REM X40"
//   "GEN 10 X5-X6;PERmute"
//
// The number of samples is not written: each change of it proposes that many empty columns to
// receive them. Sampling with replacement without a column of probabilities fills an empty
// column (never one of the into columns) with equal probabilities and removes it afterwards.

#include <array>
#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kGenRandomForm;

CommandOutcome GenRandomCommand(const CommandInputs& in);

// The kinds of sample as cboSample lists them.
inline constexpr std::string_view kGenSampleTypes =
    "Probability distribution|Data column (without replacement)|Data column (with replacement)|Permute integers 1 to n";
enum GenSampleType : int { kGenFromDistribution, kGenWithoutReplacement, kGenWithReplacement, kGenPermutation };
int GenSampleTypeOf(const ControlValues& v);

// The distributions: the list entry, the server's keyword and the parameters' labels.
struct GenDistribution {
  std::string_view entry;
  std::string_view keyword;
  std::array<std::string_view, 2> parameters;  // "" past the last
};
inline constexpr GenDistribution kGenDistributions[] = {
    {"Normal", "NORmal", {"Mean", "St. dev."}},
    {"Exponential", "EXPonential", {"Mean", ""}},
    {"Geometric", "GEOmetric", {"Prob", ""}},
    {"Extreme value", "EXTremeValue", {"Mode", "Scale"}},
    {"Weibull", "WEIbull", {"Mean", "Shape"}},
    {"Uniform", "UNIform", {"a", "b"}},
    {"Bernoulli", "BERnoulli", {"Prob", ""}},
    {"Binomial", "BINomial", {"Number", "Prob"}},
    {"Poisson", "POIsson", {"Mean", ""}},
    {"Autoregressive", "ARP", {"Autoregr.", "St. dev."}},
};
inline constexpr std::string_view kGenDistributionEntries =
    "Normal|Exponential|Geometric|Extreme value|Weibull|Uniform|Bernoulli|Binomial|Poisson|Autoregressive";
inline constexpr int kGenNormal = 0;
// The chosen distribution's position in kGenDistributions; -1 for none.
int GenDistributionOf(const ControlValues& v);

}  // namespace tolvar::dialogues::statistics
