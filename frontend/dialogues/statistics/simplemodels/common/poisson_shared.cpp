#include "frontend/dialogues/statistics/simplemodels/common/poisson_shared.h"

#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::statistics {

std::variant<std::string, CommandOutcome> PoissonColumn(const ControlValues& v, std::string_view box,
                                                        std::string_view what) {
  const std::string& item = v.Text(box);
  if (auto problem = TypedTextProblem(item, what)) return CommandOutcome::Refuse(*problem);
  return NameFromListItem(item);
}

std::variant<std::string, CommandOutcome> PoissonStats(const ControlValues& v, std::string_view boxes) {
  const std::string& size = v.Text(boxes, 0);
  const std::string& mean = v.Text(boxes, 1);
  if (auto problem = TypedTextProblem(size, "The sample size")) return CommandOutcome::Refuse(*problem);
  if (auto problem = TypedTextProblem(mean, "The mean")) return CommandOutcome::Refuse(*problem);
  return ";stats " + size + " " + mean;
}

}  // namespace tolvar::dialogues::statistics
