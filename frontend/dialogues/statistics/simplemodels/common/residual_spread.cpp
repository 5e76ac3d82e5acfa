#include "frontend/dialogues/statistics/simplemodels/common/residual_spread.h"

#include <cmath>
#include <limits>

#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::statistics {

std::optional<ResidualSpread> ResidualSpreadOf(std::string_view meanSquare) {
  // The whole text is the number: a mean square followed by letters is none.
  const double v = conv::ParseNumber(conv::TrimBlanks(meanSquare)).value_or(0);
  if (!(v > 0) || v > std::numeric_limits<float>::max()) return std::nullopt;
  const float s = std::sqrt(static_cast<float>(v));
  double d = s;
  // Below 0.1 the box shows four decimals (rounded as the pattern "0.0000" rounds).
  if (d < 0.1) d = std::round(d * 10000) / 10000;
  return ResidualSpread{s, d >= 10000 ? "large" : conv::Str(d), conv::StrSingle(s)};
}

}  // namespace tolvar::dialogues::statistics
