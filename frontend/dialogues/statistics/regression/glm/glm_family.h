#pragma once
// The general linear models dialogue as a member of the stepwise regression family
// (common/stepwise_dialogue.h): `CataloguedStepwise<kGlmFamily>`. Defined beside GlmApply
// (glm_command.cpp). Qt-free.

#include "frontend/dialogues/statistics/regression/common/stepwise_family.h"

namespace tolvar::dialogues::statistics {

extern const StepwiseFamily kGlmFamily;

}  // namespace tolvar::dialogues::statistics
