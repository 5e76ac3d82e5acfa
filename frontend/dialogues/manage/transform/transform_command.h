#pragma once
// The command that the transformations dialogue's OK sends: the preview box's text when it holds
// one (the built command as the user edited it, or an earlier command picked from the list), else
// the command built from the choices (transform_expression.h). The worksheet then scrolls to the
// Into column.

#include <string_view>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

// The form's builder (transform_form.h).
CommandOutcome TransformCommand(const CommandInputs& inputs);
// The same, where `previous` is the command built or sent last, which a choice that builds
// nothing leaves in place (what the dialogue sends).
CommandOutcome TransformCommandAfter(const ControlValues& values, std::string_view previous);

}  // namespace tolvar::dialogues::manage
