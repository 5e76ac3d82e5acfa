#pragma once
// Time-series correlations (Statistics > Time Series > Correlations...): the autocorrelations of
// one data column ("ACF", with partial autocorrelations if asked) or the cross-correlations of
// two ("CCF"), up to a lag, plotted and saved into a correlations column and a lags column.
// The greyed "Partial correlations" that a second column leaves while cross-correlations are
// chosen is unticked on the way back to autocorrelations: it never asks for ";par".

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kTsCorrelationsForm;

// The value "Partial correlations" takes while a second column is given: greyed, a choice that
// does not apply to cross-correlations.
inline constexpr int kTsPartialGreyed = 2;

}  // namespace tolvar::dialogues::statistics
