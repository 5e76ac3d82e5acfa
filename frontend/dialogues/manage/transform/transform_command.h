#pragma once
// The command that the transformations dialogue's OK sends: the preview box's text when it holds
// one (the built command as the user edited it, or an earlier command picked from the list), else
// the command built from the choices (transform_expression.h). The worksheet then scrolls to the
// Into column.

#include <optional>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

// Why a command typed or edited in a preview box cannot be sent, or nothing when it can. The
// preview holds a whole command, whose options follow ";": each piece between the ";"s outside
// apostrophes passes the check of typed text, so no line break or ":" can add another command.
std::optional<std::string> PreviewProblem(std::string_view preview);

// The form's builder (transform_form.h).
CommandOutcome TransformCommand(const CommandInputs& inputs);
// The same, where `previous` is the command built or sent last, which a choice that builds
// nothing leaves in place (what the dialogue sends).
CommandOutcome TransformCommandAfter(const ControlValues& values, std::string_view previous);

// Why an edited command preview cannot be sent, or nothing when it can: the preview holds a
// whole command, whose options follow ";", so each piece between the ";"s outside apostrophes
// passes the check of typed text, and no line break or ":" can add another command.
std::optional<std::string> PreviewProblem(std::string_view preview);

}  // namespace tolvar::dialogues::manage
