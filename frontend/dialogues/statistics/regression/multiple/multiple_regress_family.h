#pragma once
// The multiple regression dialogue as a member of the stepwise regression family
// (common/stepwise_dialogue.h): `CataloguedStepwise<kMultipleRegressFamily>`. Defined beside
// MultipleRegressionStep (multiple_regression_text.cpp). Qt-free.

#include "frontend/dialogues/statistics/regression/common/stepwise_family.h"

namespace tolvar::dialogues::statistics {

extern const StepwiseFamily kMultipleRegressFamily;

}  // namespace tolvar::dialogues::statistics
