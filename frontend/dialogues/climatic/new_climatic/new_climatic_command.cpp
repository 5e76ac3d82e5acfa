/*
 * Turns the values of the dialogue's boxes into one server command, or into a refusal that names
 * the box to correct. NewClimaticCommand appends the pieces in a fixed order (file, model, title,
 * storage flags, codes, sizes, display) and returns at the first bad entry, so a half-built
 * command never leaves it. The size options reach it as finished text, which
 * NewClimaticSizeOptions can write from two size records. NewClimaticCodeTexts works the other
 * way, from codes to boxes, and fills them so that the order check on the codes accepts its
 * result.
 */
#include "frontend/dialogues/climatic/new_climatic/new_climatic_form.h"

#include <functional>
#include <optional>
#include <string>

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/support/model/server_file.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic {
namespace {

constexpr std::string_view kWorksheetExtension = ".wor";

std::string Trimmed(const std::string& text) { return std::string(conv::TrimBlanks(text)); }

// How a refusal names each code box.
constexpr std::string_view kCodeBoxes[] = {"The missing value code", "The trace code", "The code of February 29th"};

// The program's form of a path; without one, the path as it is.
std::function<std::string(const std::string&)> AsTheServerNamesIt(const ProgramFacts& program) {
  // An empty std::function throws when called, so the identity function stands in and the caller
  // needs no test of its own.
  if (program.serverPathName) return program.serverPathName;
  return [](const std::string& path) { return path; };
}

}  // namespace

std::string NewClimaticSizeOptions(const worksheet::SizeRecord& requested, const worksheet::SizeRecord& serverDefault) {
  // A kind counts as changed when either figure differs, even one its option does not write: a
  // structure length of 90 against 80, with the number still 10, gives ";STR 10".
  const auto differs = [&](int kind) {
    return requested.number[kind] != serverDefault.number[kind] || requested.length[kind] != serverDefault.length[kind];
  };
  const auto number = [&](int kind) { return std::to_string(requested.number[kind]); };
  const auto length = [&](int kind) { return std::to_string(requested.length[kind]); };
  std::string options;
  if (differs(0)) options += ";STR " + number(0);
  if (differs(1)) options += ";LAB " + number(1) + " " + length(1);
  if (differs(2)) options += ";CON " + number(2);
  if (differs(3)) options += ";COL " + number(3) + " " + length(3);
  // The matrix kind is written by its length, so a record with number 0 and length 20 still gives
  // ";SSP 20".
  if (differs(4)) options += ";SSP " + length(4);
  return options;
}

std::array<std::string, 3> NewClimaticCodeTexts(const std::array<double, 3>& climatic, double worksheetMissing) {
  std::array<std::string, 3> texts;
  // Three empty boxes make the command leave out ";MIS" altogether.
  if (climatic[0] == worksheetMissing && climatic[1] == worksheetMissing && climatic[2] == worksheetMissing)
    return texts;
  texts[0] = conv::CStr(climatic[0]);
  // A third code of its own needs the second box filled even when that repeats the first, since a
  // code after an empty box is refused: 9999, 9999, 9988 fills all three boxes.
  if (climatic[2] != climatic[1]) {
    texts[1] = conv::CStr(climatic[1]);
    texts[2] = conv::CStr(climatic[2]);
  } else if (climatic[1] != climatic[0]) {
    texts[1] = conv::CStr(climatic[1]);
  }
  return texts;
}

CommandOutcome NewClimaticCommand(const CommandInputs& in, std::string_view sizeOptions) {
  const ControlValues& v = in.values;
  if (Trimmed(v.Text("txtWsName")).empty())
    return CommandOutcome::Refuse(std::string(kNewClimaticNoName)).FocusOn("txtWsName");
  const ServerFileToWrite file = ServerFileToWriteOf(v.Text("txtWsName"), kWorksheetExtension, in.program.serverPathName);
  if (!file.problem.empty()) return CommandOutcome::Refuse(file.problem).FocusOn("txtWsName");
  std::string command = "CREate @" + file.path;

  if (v.Ticked("chkLike") && !Trimmed(v.Text("txtLike")).empty()) {
    std::string like = Trimmed(v.Text("txtLike"));
    // The dot is looked for in the file's own name only: "sites.2020/old" still becomes
    // "sites.2020/old.wor".
    if (FileNameFromPath(like).find('.') == std::string::npos) like += kWorksheetExtension;
    const ServerFile model = ServerFileOf(like, AsTheServerNamesIt(in.program));
    if (!model.problem.empty()) return CommandOutcome::Refuse(model.problem).FocusOn("txtLike");
    command += ";LIKe @" + model.path;
  }

  const std::string& title = v.Text("txtTitle");
  // The title is not trimmed, so blanks at its ends stay inside the quotes.
  if (v.Ticked("chkOptions") && !title.empty()) {
    if (auto problem = QuotedTextProblem(title, "The title"))
      return CommandOutcome::Refuse(*problem).FocusOn("txtTitle");
    command += ";TITle \"" + title + "\"";
  } else {
    // With no title the option still goes, its trailing blank included.
    command += ";TITle ";
  }
  if (v.Ticked("chkOptions")) {
    if (v.Ticked("chkMemory")) command += ";NOT";
    if (v.Ticked("chkOnly")) command += ";ONL";
  }

  // The boxes are read whether or not their frame shows; each code goes as typed, for the server
  // to read.
  std::string codes;
  bool emptyBefore = false;
  for (int box = 0; box < 3; ++box) {
    const std::string& typed = v.Text("txtMissing", box);
    if (Trimmed(typed).empty()) {
      emptyBefore = true;
      continue;
    }
    // With 9999, empty, 9988 the second box sets the flag and the third is refused, with the focus
    // put on it.
    if (emptyBefore)
      return CommandOutcome::Refuse(std::string(kNewClimaticCodesOutOfOrder)).FocusOn(ControlKey("txtMissing", box));
    if (auto refused = TypedRefusal(typed, kCodeBoxes[box], ControlKey("txtMissing", box))) return *refused;
    // Each code brings its own leading blank, which also parts the first one from ";MIS". A blank
    // typed before 8888 therefore gives two in the command.
    codes += " " + typed;
  }
  if (!codes.empty()) command += ";MIS" + codes;

  command += sizeOptions;
  // This piece opens with ":" where the options open with ";", so it has to follow the last
  // option.
  if (v.Ticked("chkDisplay")) command += ":DED ON";

  CommandOutcome outcome = CommandOutcome::Send(std::move(command));
  // The check uses the name as the user's side knows it, not the server's form sent in the
  // command. Without a fileExists function no question is asked.
  if (in.program.fileExists && in.program.fileExists(file.named))
    outcome.Ask("The file " + file.named + " exists already.\r\nDo you want to replace it with a new worksheet?");
  return outcome;
}

CommandOutcome NewClimaticCommandOfDefaultSizes(const CommandInputs& in) { return NewClimaticCommand(in, ""); }

}  // namespace tolvar::dialogues::climatic
