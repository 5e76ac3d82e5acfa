#pragma once
// Runs a check under the C locale, a locale whose decimal separator is "," and a Turkish one
// (testing/locales.h): command texts, displayed numbers and the letter case of names must not
// follow the process locale.

#include "testing/locales.h"

namespace tolvar::dialogues::testing {

template <typename Check>
void UnderCAndCommaLocale(Check check) {
  testkit::UnderEachLocale(check);
}

}  // namespace tolvar::dialogues::testing
