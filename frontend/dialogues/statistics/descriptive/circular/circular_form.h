#pragma once
// Circular statistics (Statistics > Summary > Circular Statistics...): the descriptive
// statistics of one column of angles, times of day or days of the year ("CIRcular"), with the
// length of the full circle and, as options, von Mises estimates, skewness and kurtosis, a
// column of weights and a lower limit below which values are left out.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kCircularForm;

}  // namespace tolvar::dialogues::statistics
