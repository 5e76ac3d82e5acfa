#pragma once
// The calculator's command and its formula editing, without the form.
//
// One command line per Apply: the formula shown by the server ("?2 + 3^4"), or stored in the
// chosen element ("X7 = x1 + x2"; a named column by its name, 'Height' = x1 + x2). The formula
// goes in as typed after the check that it cannot end the command or start another; the server
// evaluates it and reports its errors.
//
// The argument helpers work in the positions of the formula box (UTF-16 code units, as the text
// box counts them): a function button inserts "fde(prob,df1,df2)" with "prob" selected,
// Alt+Right moves on to "df1", Alt+Left back to "prob".

#include <optional>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/worksheet/elements/element_kinds.h"

namespace tolvar::dialogues::manage {

// The command of the calculator (txtFormula, chkResult, cboResult, optResult): with "Save
// result" ticked and a result element given, the formula stored in it (scrolling the worksheet
// to it when it is a column); with no result element, the formula displayed, unless no free
// element of the chosen kind is left besides those the items of lstDataAvailable name (the
// results already stored since the dialogue opened among them, which the worksheet may not show
// yet): then nothing is sent and the user is told.
CommandOutcome CalcCommand(const CommandInputs& inputs);

struct TextSelection {
  int start = 0;
  int length = 0;
  friend bool operator==(const TextSelection&, const TextSelection&) = default;
};

// The first argument of a function text inserted at `start`: the characters between its first
// "(" (or, without one, its first ",") and the first "," after it (or, without one, the text's
// first ")"). Nothing when the text has no such pair ("mod").
std::optional<TextSelection> FirstArgument(std::u16string_view inserted, int start);
// Alt+Right: the argument after the selection, when the text after it starts with ",".
std::optional<TextSelection> NextArgument(std::u16string_view formula, int selStart, int selLength);
// Alt+Left: the argument before the "," that precedes the caret, back to the "," or "(" before
// it. Nothing (and the key goes on to the box) when there is none.
std::optional<TextSelection> PreviousArgument(std::u16string_view formula, int caret);

}  // namespace tolvar::dialogues::manage
