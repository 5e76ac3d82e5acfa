// The condition ProgramHolds: a test of the worksheet and the program's facts that the form's
// rules take like any other condition.

#include <stdexcept>
#include <string>

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues {

bool Dialogue::ProgramTestHolds(const Condition& condition, const ControlValues& values) const {
  const auto* test = static_cast<const ProgramTest*>(condition.hostData);
  if (!test || !test->holds) throw std::logic_error(Name() + ": the test on " + std::string(condition.controls) + " has no function");
  return WithInputs(values, test->holds);
}

}  // namespace tolvar::dialogues
