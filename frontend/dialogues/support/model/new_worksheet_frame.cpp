/*
 * Turns a typed file name into the command lines that send a result to another worksheet file, and
 * supplies titles and month items for the dialogues. NameOtherWorksheet comes first: it fills an
 * OtherWorksheet with both server paths, or with a refusal. The two Frame functions then paste
 * those paths into the command text unchecked, so they may be called only when the refusal is
 * empty. The month functions stand apart and all read the one list kMonthItems.
 */
#include "frontend/dialogues/support/model/new_worksheet_frame.h"

#include <exception>

#include "frontend/core/text/text_utils.h"
#include "platform/conventions/command_text_checks.h"

namespace tolvar::dialogues {
namespace {

std::string Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// The server's form of `path`, or the refusal in `problem`.
std::string ServerForm(const ProgramFacts& program, const std::string& path, std::string& problem) {
  // Success shows only in `problem` staying empty: a path with characters a command cannot carry
  // is still returned, so callers must test `problem`, not the result. Without a path function the
  // path is taken as it stands, but goes through the same checks.
  std::string form;
  try {
    form = program.serverPathName ? program.serverPathName(path) : path;
  } catch (const std::exception& error) {
    problem = "The worksheet " + path + " cannot be named in a command: " + error.what();
    return {};
  }
  if (form.empty()) {
    problem = "The worksheet " + path + " cannot be created: its folder does not exist";
  } else if (!conv::IsSafeForServer(form)) {
    problem = "The worksheet " + path + " cannot be named in a command: its name holds characters that a command "
              "cannot carry";
  }
  return form;
}

}  // namespace

OtherWorksheet NameOtherWorksheet(const ProgramFacts& program, std::string_view typed) {
  OtherWorksheet other;
  const std::string name = Trim(typed);
  if (name.empty()) {
    other.refusal = kNoNewWorksheetMessage;
    return other;
  }
  // The server replaces a file it writes, so an alias of the file itself would receive the
  // result instead of the file: the file's own name must be one a command carries.
  if (!conv::IsSafeForServer(FileNameFromPath(name))) {
    other.refusal = "The worksheet name " + FileNameFromPath(name) +
                    " cannot be used: give a name of letters, digits and the characters . _ + ~ -";
    return other;
  }
  // Without a fileExists function the file counts as new, so the frame will create it.
  other.exists = program.fileExists && program.fileExists(name);
  other.target = ServerForm(program, name, other.refusal);
  // Both calls write to the same refusal, so the second runs only after the first succeeded;
  // otherwise a problem with the current worksheet could replace the message about the typed file.
  if (other.refusal.empty()) other.current = ServerForm(program, program.currentWorksheet, other.refusal);
  return other;
}

std::string OverwriteQuestion(std::string_view typed) {
  // Trimmed as in NameOtherWorksheet, so the question shows the name that was looked up.
  return "The worksheet " + Trim(typed) +
         " exists already. The results are written from X1 on and overwrite what it holds there.\r\n"
         "Do you want to write into it?";
}

std::string FrameWithTitle(const std::string& command, const OtherWorksheet& other, std::string_view title) {
  const std::string intoOther = command + ";FILe @" + other.target + std::string(kCrLf) + "OPEn @" + other.target +
                                ":DED on";
  if (other.exists) return intoOther;
  // The title goes between double quotes as it stands, so it must hold none; NewWorksheetTitle
  // drops them.
  return "CLO;KEEP" + std::string(kCrLf) + "CREate @" + other.target + ";LIKe @" + other.current + ";TITle \"" +
         std::string(title) + "\"" + std::string(kCrLf) + "OPEn @" + other.current + ":ded on" + std::string(kCrLf) +
         intoOther;
}

std::string FrameWithColumns(const std::string& command, const OtherWorksheet& other, std::string_view columns,
                             std::int32_t rows) {
  std::string text;
  if (!other.exists)
    text = "CLO;KEEP" + std::string(kCrLf) + "CREate @" + other.target + ";LIKe @" + other.current + ";COL " +
           std::string(columns) + " " + std::to_string(rows) + std::string(kCrLf) + std::string(kCrLf) + "OPEn @" +
           other.current + ":ded on" + std::string(kCrLf);
  return text + command + ";File @" + other.target + std::string(kCrLf) + "OPEn @" + other.target + ":DED on" +
         std::string(kCrLf);
}

std::string NewWorksheetTitle(std::string_view currentPath) {
  const std::size_t slash = currentPath.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? currentPath : currentPath.substr(slash + 1);
  // Without a "." find gives npos and the whole name stays; "May.2020.dat" becomes "May", and a
  // name that starts with "." gives an empty title.
  name = name.substr(0, name.find('.'));
  std::string title;
  for (const char c : name)
    if (c != '"' && static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) title += c;
  return title;
}

// Compares whole items with letter case, so "March" gives 3 but "march" falls through to 1.
int MonthNumber(std::string_view name) {
  std::string_view items = kMonthItems;
  for (int month = 1; !items.empty(); ++month) {
    const std::size_t bar = items.find('|');
    if (items.substr(0, bar) == name) return month;
    items = bar == std::string_view::npos ? std::string_view() : items.substr(bar + 1);
  }
  return 1;
}

std::string MonthName(int month) {
  std::string_view items = kMonthItems;
  // Each step drops one item and its bar. On the last item find gives npos, and npos + 1 wraps to
  // 0, so a month above 12 stays at December; one below 1 gives January.
  for (int i = 1; i < month; ++i) items.remove_prefix(items.find('|') + 1);
  return std::string(items.substr(0, items.find('|')));
}

std::string StartMonthItem(const CommandInputs& inputs) {
  const int start = inputs.program.startMonth;
  return MonthName(start >= 1 && start <= 12 ? start : 1);
}

std::string HalfYearAfterStartMonthItem(const CommandInputs& inputs) {
  const int start = inputs.program.startMonth;
  // Counts from 0 for the wrap: start month 9 gives (8 + 6) % 12 + 1 = 3, March. A start outside 1
  // to 12 counts as January and gives July.
  return MonthName((start >= 1 && start <= 12 ? start - 1 + 6 : 6) % 12 + 1);
}

}  // namespace tolvar::dialogues
