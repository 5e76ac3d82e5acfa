// The condition ProgramHolds: a test of the worksheet and the program's facts that the form's
// rules take like any other condition.

#include <stdexcept>
#include <string>

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues {

bool Dialogue::ProgramTestHolds(const Condition& condition, const ControlValues& values) const {
  if (!condition.hostData) throw std::logic_error(Name() + ": the test on " + std::string(condition.controls) + " has no function");
  return WithInputs(values, HostFunction<ProgramTestFunction>(condition.hostData));
}

}  // namespace tolvar::dialogues
