#pragma once
// Golden tests of a dialogue's form and builder, without windows: values in, the exact command
// text out.
//
//   const GoldenRow kGolden[] = {
//       {{{"txtData", "X1-X3"}, {"chkRows", "1"}, {"txtFrom", "5"}}, "DIS X1-X3;FROm 5"},
//       {{{"txtData", ""}}, {}, "You must specify the data to be displayed"},   // a refusal
//   };
//   ExpectGolden(kDisplayForm, kGolden);   // under the C locale and a "," locale
//
// Values start from the form's own (StartValues: every control at its design value); a change
// of a key the form cannot hold fails the test, so a golden row cannot drift from the form.

#include <map>
#include <span>
#include <string>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::testing {

using Changes = std::map<std::string, std::string>;

// The form's start values with the changes.
ControlValues ValuesFrom(const DialogueForm& form, const Changes& changes);

// A view with no current worksheet.
const WorksheetView& NoWorksheet();

// The form's builder over the values.
CommandOutcome BuildFromValues(const DialogueForm& form, const ControlValues& values,
                         const WorksheetView& worksheet = NoWorksheet(), const ProgramFacts& facts = {});
CommandOutcome BuildFrom(const DialogueForm& form, const Changes& changes,
                         const WorksheetView& worksheet = NoWorksheet(), const ProgramFacts& facts = {});

// One case: the changes, and the command text, or else the refusal.
struct GoldenRow {
  Changes changes;
  std::string command;
  std::string refusal = {};
};

// Each row through the form's builder, under the C locale and under a locale with "," as the
// decimal separator (commands always use "."). From each row that sends its command, wrong texts
// ("abc", "2.50", "1.2", an empty box, "-1", "0", ";", ":" and a double quote) are typed into
// every box a user can type into as the form's rules stand (shown, enabled, OK still enabled):
// a refusal that follows puts the focus in that box, or in another box the refusal is about as
// well: a text typed there too (a wrong text, its first word or element, what it holds in another
// row that sends) lifts the refusal while the typed text still counts, or turns it into another
// one that the text typed there alone does not bring. A refusal that focuses a box other than the
// one it is about fails, and so does one that focuses the box gating the typed one (a tick box
// that must be ticked, a box that must be filled, before the value is read): emptying or
// unticking the gate lifts the refusal only by leaving the typed text unread.
void ExpectGolden(const DialogueForm& form, std::span<const GoldenRow> rows,
                  const WorksheetView& worksheet = NoWorksheet(), const ProgramFacts& facts = {});

}  // namespace tolvar::dialogues::testing
