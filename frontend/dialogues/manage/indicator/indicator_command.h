#pragma once
// The command of the indicator columns dialogue: the factor, the columns that receive the
// indicators, an optional x variable and the level left out, in one "INDicator" command.
//
//   INDicator X2 X5-X7;VARiable X1;FIRst
//
// The Into box is filled with as many free data columns as indicators are made; when the
// worksheet has too few, the box stays empty and the command is refused with a message, rather
// than sent for the server to refuse.

#include <string_view>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

inline constexpr std::string_view kNoIndicatorColumnsMessage =
    "There are not enough free data columns to receive the indicator columns";

// Reads cboData, txtInto, chkOptions, cboData2, optFirst, optLast, optLevel and txtLevel.
// Scrolls to the Into columns.
CommandOutcome IndicatorCommand(const CommandInputs& inputs);

}  // namespace tolvar::dialogues::manage
