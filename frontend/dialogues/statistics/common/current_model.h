#pragma once
// The response of the server's current regression model (the worksheet's header value 9) as the
// regression dialogues' response lists offer it: the item among the data variates, which a list
// takes at each opening (SetFromProgramAtOpening). "" when the worksheet records no model or the
// list would not offer its response: the restored response stays.

#include <string>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

std::string CurrentModelResponse(const CommandInputs& in);

}  // namespace tolvar::dialogues::statistics
