/*
 * Works out an import without running it. PlanImport turns the boxes and an ImportSituation into a
 * refusal with the box it concerns, or into the converter's arguments, the note and perhaps a
 * question; its own questions about files go through the situation's callbacks. SheetListArguments
 * and ParseSheetList serve the step before, when the converter lists a spreadsheet's sheets and
 * named ranges. The names found there come back in the situation and decide how a chosen name is
 * passed on.
 */
#include "frontend/dialogues/data/import/import_command.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/data/exchange/converter_arguments.h"
#include "frontend/dialogues/support/model/command_text.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::data {
namespace {

// The shortest text that reads back as the same double, "." as decimal point.
std::string ShortestText(double value) {
  // The shortest form of a double takes at most 24 characters, as in "-2.2250738585072014e-308",
  // so the conversion cannot run out of room and its error code needs no test.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

bool Listed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Only the first colon is replaced: "A1:C9" becomes "A1 to C9", and "A1" stays as it is.
std::string WithFirstColonAsTo(std::string text) {
  if (const std::size_t colon = text.find(':'); colon != std::string::npos) text.replace(colon, 1, " to ");
  return text;
}

// A box's number, 0 for a blank box; nothing for a text that is no number or one beyond a double.
std::optional<double> MissingValueIn(const std::string& box) {
  const std::string typed = TrimBlanks(box);
  const std::optional<double> value = typed.empty() ? 0.0 : conv::ParseNumber(typed);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

}  // namespace

// Cuts at the first dot, not the last: "/d/rain.north.csv" gives "rain.wor". A name without a dot
// comes back without an ending, which PlanImport adds through WorksheetFileName.
std::string DefaultOutputName(std::string_view importPath) {
  const std::string name = FileNameFromPath(importPath);
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) return name;
  return name.substr(0, dot) + ".wor";
}

// Adds the ending rather than replacing another one: "rain.txt" becomes "rain.txt.wor", while
// "rain.WOR" stays, as case is ignored.
std::string WorksheetFileName(std::string_view name) {
  constexpr std::string_view kWorksheetEnding = ".wor";
  std::string file(name);
  if (!conv::EndsWithIgnoreCase(file, kWorksheetEnding)) file += kWorksheetEnding;
  return file;
}

// A search in lower case rather than a test of the ending, so ".XLS" and ".xlsx" count as well.
bool IsSpreadsheet(std::string_view importPath) {
  return conv::AsciiLower(std::string(importPath)).find(".xls") != std::string::npos;
}

// Finds the first box at fault once MissingValueOption has returned nothing. Both go through
// MissingValueIn, so a failure there means that a box is found here.
std::optional<int> MissingValueBoxWithoutNumber(const std::string (&boxes)[3]) {
  for (int i = 0; i < 3; ++i)
    if (!MissingValueIn(boxes[i])) return i;
  return std::nullopt;
}

// A blank or zero box takes the value before it: "-1", "" and "-3" give "/m=-1,-1,-3". A blank or
// zero first box takes kDefaultMissingValue.
std::optional<std::string> MissingValueOption(const std::string (&boxes)[3]) {
  double m[3];
  for (int i = 0; i < 3; ++i) {
    // OK has refused what is no number in a box it showed; a hidden box may still hold one.
    const std::optional<double> value = MissingValueIn(boxes[i]);
    if (!value) return std::nullopt;
    m[i] = *value;
  }
  // The order matters: with 5 in the first box alone, m[1] becomes 5 and m[2] then takes it from
  // m[1]. The other way round, m[2] would stay 0.
  if (m[0] == 0) m[0] = kDefaultMissingValue;
  if (m[1] == 0) m[1] = m[0];
  if (m[2] == 0) m[2] = m[1];
  return "/m=" + ShortestText(m[0]) + "," + ShortestText(m[1]) + "," + ShortestText(m[2]);
}

// The checks run in order and the first problem ends the planning. A refused plan already has its
// output set but no arguments and no note, so the caller must look at refusal before using the
// rest.
ImportPlan PlanImport(const ControlValues& values, const ImportSituation& situation) {
  ImportPlan plan;
  auto refuse = [&plan](std::string message, std::string box) {
    plan.refusal = std::move(message);
    plan.focus = std::move(box);
    return plan;
  };
  const std::string input = AbsoluteIn(situation.workingFolder, values.Text("txtImportFile"));
  // The outer blanks go before the ending is added, or "rain " would become "rain .wor". In the
  // working folder "/w/", "rain" gives "/w/rain.wor".
  const std::string output =
      WorksheetFileName(AbsoluteIn(situation.workingFolder, TrimBlanks(values.Text("txtSaveAsFile"))));
  plan.output = output;

  // Both paths go into the note between double quotes, and the worksheet's into the converter's
  // quoted argument.
  if (auto problem = QuotedTextProblem(input, "The name of the file to be imported"))
    return refuse(*problem, "txtImportFile");
  if (auto problem = QuotedTextProblem(output, "The name of the worksheet")) return refuse(*problem, "txtSaveAsFile");

  if (!situation.currentWorksheetPath.empty() && situation.sameFile(output, situation.currentWorksheetPath))
    return refuse(std::string(kOpenWorksheetMessage), "txtSaveAsFile");

  const bool spreadsheet = IsSpreadsheet(input);
  const bool sheetChosen = values.Ticked("optSheet");
  // The sheet wins if both options are ticked, so at most one of the two branches below applies.
  const bool rangeChosen = !sheetChosen && values.Ticked("optRange");
  const std::string sheet = TrimBlanks(values.Text("cboSheet"));
  const std::string namedRange = TrimBlanks(values.Text("cboNamedRange"));
  const std::string cells = TrimBlanks(values.Text("txtRange"));
  const bool withSheetPart = spreadsheet && values.Ticked("chkSpread");
  // Cells without a sheet are refused here, because the branches below would otherwise drop them
  // without a word.
  if (withSheetPart && sheetChosen && !cells.empty() && sheet.empty())
    return refuse(std::string(kRangeWithoutSheetMessage), "cboSheet");

  std::string options;
  // The sheet part as the note shows it, and the converter's sheet and range arguments. A name
  // from the converter's own list is passed as "S:name" or "R:name", which the converter matches
  // among the sheets or the named ranges only; a typed text (a sheet number) as it is.
  std::string sheetPart;
  std::vector<std::string> sheetArguments;
  // For other files the options and the sheet part stay empty, and whatever the hidden missing
  // value boxes hold is not checked.
  if (spreadsheet) {
    const std::string boxes[3] = {values.Text("txtMissing", 0), values.Text("txtMissing", 1),
                                  values.Text("txtMissing", 2)};
    const std::optional<std::string> missing = MissingValueOption(boxes);
    if (!missing) {
      // Dereferenced without a test: MissingValueOption has just failed on one of these same
      // boxes.
      const int box = *MissingValueBoxWithoutNumber(boxes);
      return refuse(NotANumberIn(kMissingValueWhat[box]), ControlKey("txtMissing", box));
    }
    options = *missing;
    if (withSheetPart && sheetChosen && !sheet.empty()) {
      if (auto problem = QuotedTextProblem(sheet, "The sheet name")) return refuse(*problem, "cboSheet");
      sheetPart = " \"" + sheet + "\"";
      // With a sheet called "2" in the list the argument is "S:2"; without one it is the bare "2".
      sheetArguments.push_back(Listed(situation.sheetNames, sheet) ? "S:" + sheet : sheet);
      if (!cells.empty()) {
        // Checked with the first colon already replaced, the form in which the note shows the
        // range.
        if (auto problem = TypedTextProblem(WithFirstColonAsTo(cells), "The cell range"))
          return refuse(*problem, "txtRange");
        sheetPart += " " + cells;
        sheetArguments.push_back(cells);
      }
    } else if (withSheetPart && rangeChosen && !namedRange.empty()) {
      if (auto problem = QuotedTextProblem(namedRange, "The range name")) return refuse(*problem, "cboNamedRange");
      sheetPart = " \"" + namedRange + "\"";
      sheetArguments.push_back(Listed(situation.rangeNames, namedRange) ? "R:" + namedRange : namedRange);
    }
  }

  // A question is no refusal: the arguments and the note are still built below, ready to be used
  // after a Yes.
  if (situation.fileExists(output) && situation.warningsOn) plan.question = std::string(kOverwriteQuestion);

  const std::string quotedInput = "\"" + input + "\"" + options;
  plan.arguments.push_back(*ConverterFileArgument(input, options, true));
  plan.arguments.push_back(*ConverterFileArgument(output, "", false));
  // The sheet and range follow the two files, in the order in which they were added; without a
  // sheet part there are just the two files.
  plan.arguments.insert(plan.arguments.end(), sheetArguments.begin(), sheetArguments.end());

  // substr(1) drops the blank that sheetPart begins with. Sheet Jan with cells A1:C9 shows in the
  // note as ("Jan" A1 to C9).
  const std::string sheetNote = sheetPart.empty() ? "" : " (" + WithFirstColonAsTo(sheetPart.substr(1)) + ")";
  plan.note = "NOTe Transfer from " + quotedInput + sheetNote + " to \"" + output + "\"";
  return plan;
}

// Returns nothing when the import path cannot be made into an argument; ListSheets then shows its
// message without running the converter.
std::optional<std::vector<std::string>> SheetListArguments(std::string_view importPath, std::string_view listFile,
                                                           bool importFileExists) {
  std::optional<std::string> input = ConverterFileArgument(importPath, "/w", importFileExists);
  // The list file's name ends in "/sheets.out", which no option list can end, so it is safe
  // unquoted whatever its folder holds.
  if (!input) return std::nullopt;
  std::optional<std::string> list = ConverterFileArgument(listFile, "", false);
  return std::vector<std::string>{*input, list ? *list : std::string(listFile)};
}

// A heading "Sheets" or "Named Ranges" has a count after its colon, and that many following lines
// are taken as names, unchanged. After a first line for the file, "Sheets:2", "Jan", "Feb" gives
// the sheets Jan and Feb. Lines that belong to neither heading are skipped.
SheetList ParseSheetList(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // Steps over the line break, so a break at the very end adds no empty line. Empty lines within
    // the text are kept, as the counts include them.
    start = end + 1;
  }
  auto count = [](std::string_view rest) -> std::size_t {
    rest = rest.substr(0, rest.find('\t'));
    // A missing number, NaN, and anything below one half or from 1e9 upwards gives 0, so the cast
    // only sees values that fit.
    const double n = std::round(conv::ValInRange(rest).value_or(0));
    return n > 0 && n < 1e9 ? static_cast<std::size_t>(n) : 0;
  };
  SheetList list;
  // The first line names the file.
  for (std::size_t i = 1; i < lines.size();) {
    const std::string_view line = lines[i++];
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, colon);
    std::vector<std::string>* names = key == "Sheets" ? &list.sheets : key == "Named Ranges" ? &list.namedRanges : nullptr;
    if (!names) continue;
    // Limited to the lines that are left: "Sheets:5" with two lines after it takes two.
    const std::size_t n = std::min(count(line.substr(colon + 1)), lines.size() - i);
    // Moving i past the names keeps a sheet that is itself called "Sheets:3" from being read as a
    // heading.
    for (std::size_t k = 0; k < n; ++k) names->emplace_back(lines[i++]);
  }
  return list;
}

}  // namespace tolvar::dialogues::data
