#pragma once
// Runs a check under the C locale, a locale whose decimal separator is "," and a Turkish one
// (when the system has them, or the conventions' build compiled them): command texts,
// displayed numbers and the letter case of names must not follow the process locale.

#include <gtest/gtest.h>

#include "platform/conventions/tests/locales.h"

namespace tolvar::dialogues::testing {

template <typename Check>
void UnderCAndCommaLocale(Check check) {
  conv::testing::UnderEachLocale(check);
}

}  // namespace tolvar::dialogues::testing
