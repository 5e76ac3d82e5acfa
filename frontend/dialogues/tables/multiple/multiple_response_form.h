#pragma once
// The form of Tabulating Multiple Responses (Statistics > Tables > Multiple Response...):
// response columns as dichotomies, as several columns of answers, or as a separate table of
// responses tied to the respondents by a linking column; the other factors; counts or
// percentages; weights, filter, decimals, margins and title. Its builder refuses what OK cannot
// make; OK makes the table in a new window (dlg_MultResponse).

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::tables {

extern const DialogueForm kMultipleResponseForm;

}  // namespace tolvar::dialogues::tables
