#pragma once
// Import through the converter: from the dialogue's values to the converter's argument list,
// the note the server receives after a successful conversion, and the checks OK makes first.
// Also the reading of the sheet list that the converter writes for a spreadsheet.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::data {

inline constexpr std::string_view kOpenWorksheetMessage = "Cannot import to a worksheet that is currently open";
inline constexpr std::string_view kOverwriteQuestion = "The worksheet already exists. Do you want to overwrite it?";
inline constexpr std::string_view kRangeWithoutSheetMessage =
    "You are importing a restricted range of cells from a spreadsheet.\r\nYou must then also give the sheet name";
inline constexpr std::string_view kImportErrorLead = "Error when importing: ";
inline constexpr std::string_view kSheetListFile = "sheets.out";
// The missing value of an empty first box.
inline constexpr double kDefaultMissingValue = -9999;

// The name proposed for the worksheet: the file name up to its first "." and ".wor"
// ("data.2006.xls" gives "data.wor"); a name without "." as it is.
std::string DefaultOutputName(std::string_view importPath);

// `name` as the name of a worksheet file: it keeps a ".wor" ending (in any case) and gets one
// otherwise, whatever else it ends in ("survey.csv" gives "survey.csv.wor"): the converter
// writes the format the name's ending says, and only a worksheet can be opened afterwards.
std::string WorksheetFileName(std::string_view name);

// Spreadsheets get the sheet list and the spreadsheet options: the path holds ".xls" anywhere,
// in any case (".xlsx" too).
bool IsSpreadsheet(std::string_view importPath);

// How messages name the three missing-value boxes, in their order.
inline constexpr std::string_view kMissingValueWhat[3] = {"The first missing value", "The second missing value",
                                                           "The third missing value"};

// "/m=a,b,c" from the three missing-value boxes: each box's number ("." or "," as decimal
// point, a blank box gives 0); a first 0 becomes -9999, a later 0 repeats the value before it.
// Numbers are written in the shortest text that reads back as the same value. Nothing when a
// box holds a text that is no number or a number beyond the range of a double.
std::optional<std::string> MissingValueOption(const std::string (&boxes)[3]);
// The index of the first of the boxes that holds such a text; nothing when none does.
std::optional<int> MissingValueBoxWithoutNumber(const std::string (&boxes)[3]);

// What the dialogue's OK depends on outside its controls.
struct ImportSituation {
  std::string workingFolder;          // ends with "/"
  std::string currentWorksheetPath;   // "" when no worksheet is current
  bool warningsOn = true;
  // Whether a regular file of that path exists.
  std::function<bool(const std::string& path)> fileExists;
  // Whether the two paths name the same file (letter case counts on this system).
  std::function<bool(const std::string& a, const std::string& b)> sameFile;
  // The sheets and named ranges the converter listed for the file.
  std::vector<std::string> sheetNames;
  std::vector<std::string> rangeNames;
};

// What OK does: a refusal (the dialogue stays open), or a question whose No stops, then the
// converter run and, when it succeeds, the note and the new worksheet's path.
struct ImportPlan {
  std::string refusal;                 // not empty: shown, nothing runs
  std::string focus;                   // with a refusal: the box it is about
  std::string question;                // not empty: asked with Yes and No before running
  std::vector<std::string> arguments;  // the converter's arguments
  std::string output;                  // the worksheet it writes (absolute)
  std::string note;                    // the line the server receives afterwards
};

// From all the dialogue's control values (txtImportFile, txtSaveAsFile, chkSpread, optSheet,
// optRange, cboSheet, cboNamedRange, txtRange, txtMissing(0..2)).
ImportPlan PlanImport(const ControlValues& values, const ImportSituation& situation);

// The arguments that list a spreadsheet's sheets and named ranges into `listFile`; nothing when
// a name has no safe form.
std::optional<std::vector<std::string>> SheetListArguments(std::string_view importPath, std::string_view listFile,
                                                           bool importFileExists);

// The converter's sheet list: "File: ...", "Sheets: n" and n names, "Named Ranges: m" and m
// names, one a line. Counts beyond the lines that follow take the lines there are.
struct SheetList {
  std::vector<std::string> sheets;
  std::vector<std::string> namedRanges;
  friend bool operator==(const SheetList&, const SheetList&) = default;
};
SheetList ParseSheetList(std::string_view text);

}  // namespace tolvar::dialogues::data
