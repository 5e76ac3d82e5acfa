#pragma once
// Control values for the golden tests of a dialogue's command: the form's kept controls at
// their design values, the controls it does not keep that the command reads (`unkept`, at the
// values given), then the case's changes. A change of a control the values lack fails the test.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::testing {

using Changes = std::map<std::string, std::string>;

inline ControlValues FormValues(const DialogueForm& form, const Changes& changes, const Changes& unkept = {}) {
  ControlValues values = DesignValues(form);
  for (const auto& [key, value] : unkept) values.Set(key, value);
  for (const auto& [key, value] : changes) {
    if (!values.Find(key)) ADD_FAILURE() << form.name << " has no control " << key << " that its command reads";
    values.Set(key, value);
  }
  return values;
}

}  // namespace tolvar::dialogues::testing
