/*
 * Turns what is typed in the Poisson dialogues into pieces of their command. Each text passes
 * TypedRefusal before it is used, so the caller's variant holds either a finished piece or the
 * refusal to show.
 */
#include "frontend/dialogues/statistics/simplemodels/common/poisson_shared.h"

#include "frontend/dialogues/statistics/simplemodels/common/simple_options.h"
#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::statistics {

std::variant<std::string, CommandOutcome> PoissonColumn(const ControlValues& v, std::string_view box,
                                                        std::string_view what) {
  const std::string& item = v.Text(box);
  if (auto refused = TypedRefusal(item, what, box)) return *refused;
  return NameFromListItem(item);
}

std::variant<std::string, CommandOutcome> PoissonStats(const ControlValues& v, std::string_view boxes) {
  const std::string& size = v.Text(boxes, 0);
  const std::string& mean = v.Text(boxes, 1);
  // With both boxes bad, the refusal names the sample size, as it is checked first.
  if (auto refused = TypedRefusal(size, "The sample size", ControlKey(boxes, 0))) return *refused;
  if (auto refused = TypedRefusal(mean, "The mean", ControlKey(boxes, 1))) return *refused;
  // Size 12 and mean 3.5 give ";stats 12 3.5".
  return ";stats " + size + " " + mean;
}

}  // namespace tolvar::dialogues::statistics
