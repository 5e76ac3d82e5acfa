#pragma once
// Bivariate Analysis of Variance (Statistics > Analysis of Variance > Bivariate...): two
// responses of one length, a treatment factor and an optional blocking factor of that length,
// contrasts from the columns as long as the treatment has levels, and the means, transformed
// means and residuals saved into pairs of columns that start on six different empty columns.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kBivariateAnovaForm;

}  // namespace tolvar::dialogues::statistics
