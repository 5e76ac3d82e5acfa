#pragma once
// The eleven distributions of the probability distributions dialogue, in the order of its list:
// the list item, the server's keyword and the captions of the parameters. The list index is the
// distribution number everywhere in the dialogue; 9 and 10 are the discrete ones.

#include <array>
#include <cstddef>
#include <string_view>

namespace tolvar::dialogues::statistics {

struct DistributionKind {
  std::string_view item;
  std::string_view keyword;
  std::array<std::string_view, 3> captions;  // "" where the distribution has fewer parameters
};

inline constexpr std::array<DistributionKind, 11> kDistributionKinds{{
    {"Normal", "NORmal", {"Mean", "St. dev.", ""}},
    {"Exponential", "EXPonential", {"Mean", "", ""}},
    {"Gamma", "GAMma", {"Mean", "Shape", ""}},
    {"Gamma with zeros", "GAMma", {"Mean", "Shape", "% Zeros"}},
    {"Extreme value", "EXTremeValue", {"Mode", "Scale", ""}},
    {"Weibull", "WEIbull", {"Location", "Shape", ""}},
    {"Student t", "TDIstribution", {"Df", "", ""}},
    {"Chi-square", "CHI-square", {"Df", "", ""}},
    {"F", "FDIstribution", {"Df1", "Df2", ""}},
    {"Binomial", "BINomial", {"Number", "Prob", ""}},
    {"Poisson", "POIsson", {"Mean", "", ""}},
}};

inline constexpr int kNormal = 0, kExponential = 1, kGamma = 2, kGammaWithZeros = 3, kExtremeValue = 4,
                     kWeibull = 5, kStudentT = 6, kChiSquare = 7, kFDistribution = 8, kBinomial = 9,
                     kPoisson = 10;

inline constexpr bool IsDiscrete(int distribution) { return distribution >= kBinomial; }

}  // namespace tolvar::dialogues::statistics
