#pragma once
// Format data (Manage > Column Properties > Format...): the display format with which the
// worksheet window shows data columns and constants. Nothing is sent to the server: Apply and
// OK hand the format of each chosen element to the worksheet window (column_format_calls.h),
// which redraws it.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::data {

extern const DialogueForm kColumnFormatForm;

}  // namespace tolvar::dialogues::data
