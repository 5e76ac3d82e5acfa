#pragma once
// The "Other" worksheet of the daily-data dialogues (shift, join, split): the rows and the rule
// their forms join into theirs, and the lines around the command that write its result into
// another worksheet file: the current worksheet is closed and kept, a new file is created like
// it (when the named file does not exist yet), the current one is opened again, the command
// writes into the other file, and that file is opened.
//
// Both paths go into the command through the program's one path rule (the server's form of a
// path: relative to the working folder, or an alias for a folder that a command cannot carry).
// A file name that the server's language cannot carry is refused, never split at its ":" or ";".

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues {

inline constexpr std::string_view kNoNewWorksheetMessage =
    "You have specified a new worksheet\r\n"
    "Either save the summary values into the same worksheet\r\n"
    "or give the name of the new worksheet file";

// The other worksheet as the command names it, or why it cannot be named.
struct OtherWorksheet {
  std::string target;   // the server's form of the typed file
  std::string current;  // the server's form of the current worksheet
  bool exists = false;  // the typed file exists: the result goes into it
  std::string refusal;  // not empty: the message to show; nothing is sent
};

// Names the typed file and the current worksheet for the command, from the program's facts (the
// server's form of a path, whether a file exists, the current worksheet). A blank name is
// refused with kNoNewWorksheetMessage.
OtherWorksheet NameOtherWorksheet(const ProgramFacts& program, std::string_view typed);

// The question asked before a result is written into an existing worksheet file.
std::string OverwriteQuestion(std::string_view typed);

// The command, or its refusal, with the lines that write into the other worksheet when "Other"
// (optWs(1)) is chosen: `frame(command, other)` gives the command with them for the named file
// (CommandOutcome::Send) or refuses; a file that exists is asked about first. Scrolls to `into`.
// A name that cannot be used is refused with the focus on its box.
template <class Frame>
CommandOutcome IntoChosenWorksheet(const CommandInputs& in, std::string_view nameBox, std::string command,
                                   const std::string& into, Frame frame) {
  std::string question;
  if (in.values.Ticked("optWs", 1)) {
    const std::string& typed = in.values.Text(nameBox);
    const OtherWorksheet other = NameOtherWorksheet(in.program, typed);
    if (!other.refusal.empty()) return CommandOutcome::Refuse(other.refusal).FocusOn(std::string(nameBox));
    CommandOutcome framed = frame(command, other);
    if (framed.Refused()) return framed;
    command = std::move(framed.text);
    if (other.exists) question = OverwriteQuestion(typed);
  }
  CommandOutcome outcome = CommandOutcome::Send(std::move(command));
  outcome.ScrollTo(into);
  if (!question.empty()) outcome.Ask(std::move(question));
  return outcome;
}

// Where a form puts the worksheet choice: the frame fraWs, its options optWs(0) ("Same" or
// "Current") and optWs(1) ("Other"), the box for the other file's name and cmdBrowse.
struct OtherWorksheetPlace {
  std::string_view sameCaption;
  Bounds frame;
  int optionWidth = 0;
  std::string_view nameBox;  // the text box's name
  Bounds name;
  Bounds browse;
};
struct OtherWorksheetRowBlock {
  ControlRow rows[5];
};
constexpr OtherWorksheetRowBlock OtherWorksheetRows(const OtherWorksheetPlace& at) {
  return {{
      {.name = "fraWs", .kind = kFrame, .caption = "Worksheet", .at = at.frame},
      {.name = "optWs", .kind = kOptionButton, .index = 0, .caption = at.sameCaption,
       .at = {120, 270, at.optionWidth, 285}, .in = "fraWs", .value = "1"},
      {.name = "optWs", .kind = kOptionButton, .index = 1, .caption = "Other", .at = {120, 600, at.optionWidth, 285},
       .in = "fraWs", .toolTip = "The summary can be written directly to a new worksheet"},
      {.name = at.nameBox, .kind = kTextBox, .at = at.name, .in = "fraWs", .visible = false,
       .toolTip = "Ensure it is a NEW worksheet. The summary is written to X1 ... and will overwrite any existing "
                  "contents"},
      {.name = "cmdBrowse", .kind = kCommandButton, .caption = "Browse", .at = at.browse, .in = "fraWs",
       .visible = false},
  }};
}
// "Other" shows the controls of the other file ("txtWsName|cmdBrowse" and what else a form has).
struct OtherWorksheetRuleBlock {
  FormRule rules[1];
};
constexpr OtherWorksheetRuleBlock OtherWorksheetRules(std::string_view shownForOther) {
  return {{ShowWhileChosen("optWs", 1, shownForOther)}};
}

// The shift dialogue's form: `command` writes into the other file; a new file gets the title.
//   exists:  command;FILe @N CR LF OPEn @N:DED on
//   new:     CLO;KEEP / CREate @N;LIKe @C;TITle "title" / OPEn @C:ded on / command;FILe @N / OPEn @N:DED on
std::string FrameWithTitle(const std::string& command, const OtherWorksheet& other, std::string_view title);

// The join and split dialogues' form: a new file gets `columns` columns of `rows` rows, an empty
// line follows its creation, the file option is written ";File" and the last line ends the text.
std::string FrameWithColumns(const std::string& command, const OtherWorksheet& other, std::string_view columns,
                             std::int32_t rows);

// The title of a new worksheet made from the current one: its file name without folder, cut
// before its first ".", without double quotes or control characters.
std::string NewWorksheetTitle(std::string_view currentPath);

// The twelve months as the month boxes list them, and a month's number (1 to 12; 1 for a text
// that names none).
inline constexpr std::string_view kMonthItems =
    "January|February|March|April|May|June|July|August|September|October|November|December";
int MonthNumber(std::string_view name);
std::string MonthName(int month);
// The month that starts the climatic year (ProgramFacts::startMonth), as the month boxes list it;
// January for a start month outside 1 to 12. The month six months later.
std::string StartMonthItem(const CommandInputs& inputs);
std::string HalfYearAfterStartMonthItem(const CommandInputs& inputs);

}  // namespace tolvar::dialogues
