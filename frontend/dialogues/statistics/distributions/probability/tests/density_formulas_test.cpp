#include "frontend/dialogues/statistics/distributions/probability/density_formulas.h"

#include <gtest/gtest.h>

#include "testing/locales.h"

namespace tolvar::dialogues::statistics {
namespace {

TEST(DensityFormulas, NormalWorkedExample) {
  testkit::UnderEachLocale([] { EXPECT_EQ(NormalDensityFormula("10", "2"), ".1994711*exp(-0.5*((x-10)/2)^2)"); });
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
