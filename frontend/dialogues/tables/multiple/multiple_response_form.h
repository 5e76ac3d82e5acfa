#pragma once
// The form of Tabulating Multiple Responses (Statistics > Tables > Multiple Response...):
// response columns as dichotomies, as several columns of answers, or as a separate table of
// responses tied to the respondents by a linking column; the other factors; counts or
// percentages; weights, filter, decimals, margins and title. Its builder refuses what OK cannot
// make; OK makes the table of MakeMultipleResponseTable in a new window (the frame of
// common/new_table_dialogue.h, with which the catalogue registers it). Its rules say the rest:
// the factors offered follow their boxes, the decimals start at 0 again as the percentages
// change, what 100% may stand for follows the percentages, the respondents' weights lie under
// the response table's for a separate table, the standard buttons lie in a row.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::tables {

extern const DialogueForm kMultipleResponseForm;

}  // namespace tolvar::dialogues::tables
