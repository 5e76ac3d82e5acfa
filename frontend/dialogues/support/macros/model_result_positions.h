#pragma once
// Where the simple-model commands write their statistics into their result column: one record
// per model, indexed by TolvarPlot::Model (0 normal one sample, 1 Poisson one sample, 2 binomial
// one sample, 3 normal two samples, 4 Poisson two samples, 5 binomial two samples). Positions are
// rows of the result column, counted from 1; 0 marks a statistic that the model does not write.
// Header-only, no Qt.

#include <array>
#include <cstdint>
#include <string_view>

namespace tolvar::dialogues::macros {

struct ModelResultPosition {
  std::string_view Name;
  std::int16_t EstimatePos = 0;  // one sample: the estimate; two samples: the difference
  std::int16_t ConfPos1 = 0, ConfPos2 = 0;  // confidence limits of EstimatePos
  std::int16_t PredPos1 = 0, PredPos2 = 0;  // one sample: prediction (normal approximation) limits
  std::int16_t SummPos1 = 0, SummPos2 = 0;  // one sample: summary (simple) limits; two samples: the range
  std::int16_t TestPos = 0;                 // the value tested
  std::int16_t Estimate1Pos = 0, Estimate2Pos = 0;  // two samples: each sample's estimate
  std::int16_t Limits1Pos1 = 0, Limits1Pos2 = 0;    // two samples: the limits of the first estimate
  std::int16_t Limits2Pos1 = 0, Limits2Pos2 = 0;    // two samples: the limits of the second estimate
};

inline constexpr std::array<ModelResultPosition, 6> ModelResultPositions = {{
    //  name      est conf    pred   summ    test est1,2 lim1    lim2
    {"Normal1", 2, 5, 6, 7, 8, 9, 10, 11, 0, 0, 0, 0, 0, 0},
    {"Poiss1", 2, 5, 6, 7, 8, 9, 10, 11, 0, 0, 0, 0, 0, 0},
    {"Bin1", 3, 5, 6, 7, 8, 9, 10, 11, 0, 0, 0, 0, 0, 0},
    {"Normal2", 11, 14, 15, 0, 0, 18, 19, 16, 2, 7, 4, 5, 9, 10},
    {"Poiss2", 11, 14, 15, 0, 0, 18, 19, 16, 2, 7, 4, 5, 9, 10},
    {"Bin2", 11, 13, 14, 0, 0, 0, 0, 15, 3, 8, 4, 5, 9, 10},
}};

}  // namespace tolvar::dialogues::macros
