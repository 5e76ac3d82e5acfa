#pragma once
// Runs a check under the C locale and again under a locale whose decimal separator is ","
// (when the system has one, or the conventions' build compiled one): command texts and
// displayed numbers must not follow the process locale.

#include <gtest/gtest.h>

#include "platform/conventions/tests/locales.h"

namespace tolvar::dialogues::testing {

template <typename Check>
void UnderCAndCommaLocale(Check check) {
  {
    conv::testing::ScopedLocale c("C");
    SCOPED_TRACE("locale C");
    check();
  }
  conv::testing::ScopedLocale comma(conv::testing::kCommaLocale);
  if (!comma.active()) return;
  SCOPED_TRACE("locale de_DE.UTF-8");
  check();
}

}  // namespace tolvar::dialogues::testing
