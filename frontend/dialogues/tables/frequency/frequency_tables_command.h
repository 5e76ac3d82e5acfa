#pragma once
// The Frequency Tables dialogue without its form: control values in, the table request out.
// Its one statistic is a count (optPercent0), a percentage of the overall total (1) or a
// percentage within the levels of the factor named in cboTotal (2).

#include "frontend/dialogues/tables/common/table_request.h"

namespace tolvar::dialogues::tables {

// The dialogue's controls at their design values ("Counts", no decimals, one column factor,
// margins).
ControlValues FrequencyTablesDesignValues();

// The request as the dialogue keeps the engine while the user edits, and at OK.
TableRequest FrequencyTablesRequest(const ControlValues& values);

// OK's check ("Filter column name not recognised"), then the request. OK is disabled without
// a factor, so that is no check here.
TableOutcome FrequencyTablesOk(const ControlValues& values);

}  // namespace tolvar::dialogues::tables
