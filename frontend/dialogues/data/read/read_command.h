#pragma once
// The command of the Import ASCII dialogue: control values, the worksheet and the server's form
// of the file's path in, one command text out. The server's "read" command takes several fields
// per line into data columns, "ent" all values of the file into one column:
//
//   ent X4;data 1 8 15
//   ent X5;data 6 6 6
//   read X1-X3;omit 2;fixed X4 X5;file @survey.txt
//   rem X4X5
//
// Start positions, widths and values that the user types go first into free data columns
// (removed again after the read), typed codes into a free label column (removed unless the
// user keeps it); field numbers go into the command as typed. A column chosen in a combo box is
// written by its name in apostrophes when it has one.
//
// Every refusal is a plain box with OK under the program's name, in the order of the checks;
// nothing is sent then. Typed texts go in as typed once checked (TypedTextProblem; the text to
// skip to, which goes between double quotes, QuotedTextProblem).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/dialogues/support/model/server_file.h"
#include "frontend/worksheet/elements/element_kinds.h"

namespace tolvar::dialogues::data {

// The pieces of the command: data-entry lines for typed lists, the read command, the removal of
// a temporary label column, the removal of the temporary data columns; or why it is refused.
struct ReadCommandParts {
  std::string refusal;
  std::string focus;  // with a refusal: the box it is about ("" for none)
  std::string pre;
  std::string main;
  std::string post;
  std::string temps;
  std::vector<std::string> temporaryColumns;  // the data columns of `temps`, in the order taken

  std::string Text() const { return pre + main + post + temps; }
};

ReadCommandParts ReadCommandPieces(const ControlValues& values, const WorksheetView& ws, const ServerFile& file);
// The file is txtImportFile in the server's form (ProgramFacts::serverPathName; without one, as
// typed).
CommandOutcome ReadCommand(const CommandInputs& inputs);

// The target columns proposed for a number of fields typed by the user: that many free data
// columns as a compressed list (X5-X7). A number is read as its leading value, rounded to the
// nearest whole number; a number below 1, one above the free data columns (however large) or
// one beyond any number gives "" (nothing is proposed).
std::string ProposedTargetColumns(const WorksheetView& ws, std::string_view fields);

}  // namespace tolvar::dialogues::data
