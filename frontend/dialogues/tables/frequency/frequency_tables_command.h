#pragma once
// The Frequency Tables dialogue without its form: control values in, the table request out.
// Its one statistic is a count (optPercent0), a percentage of the overall total (1) or a
// percentage within the levels of the factor named in cboTotal (2).

#include "frontend/dialogues/tables/common/table_request.h"

namespace tolvar::dialogues::tables {

// The request as the dialogue keeps the engine while the user edits, and at OK.
TableRequest FrequencyTablesRequest(const ControlValues& values);

// OK's check ("Filter column name not recognised"), then the request. OK is disabled without
// a factor, so that is no check here.
TableOutcome FrequencyTablesOk(const ControlValues& values);
// The form's builder: OK's refusal, else no command (OK makes the table).
CommandOutcome FrequencyTablesCommand(const CommandInputs& in);

// OK enabled: the factor box names a factor.
bool FrequencyTablesOkEnabled(const ControlValues& values);

}  // namespace tolvar::dialogues::tables
