#pragma once
// General Analysis of Variance (Statistics > Analysis of Variance > General...): a response
// classified by a treatment factor and an optional blocking factor, with up to two covariates
// (each with its adjustment), a contrast column of one coefficient per treatment level, or a
// dummy analysis of the design alone with an assumed standard deviation; the means, residuals
// and fitted values saved into columns; a plot of the adjusted means or of the residuals.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kGeneralAnovaForm;

}  // namespace tolvar::dialogues::statistics
