#pragma once
// Runs a check under the C locale and again under a locale whose decimal separator is ","
// (testing/locales.h): command texts and displayed numbers must not follow the process locale.

#include "testing/locales.h"

namespace tolvar::dialogues::testing {

template <typename Check>
void UnderCAndCommaLocale(Check check) {
  testkit::UnderEachLocale(check);
}

}  // namespace tolvar::dialogues::testing
