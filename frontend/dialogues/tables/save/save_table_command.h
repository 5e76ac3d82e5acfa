#pragma once
// Saving a table into worksheet columns without the form: the proposal of target columns and
// the script of server commands that enters the columns, into the current worksheet or into a
// new worksheet file.
//
// Same worksheet, standard layout, "All", two factors and three statistics into X10-X14:
//
//   restore:comm off
//   ent X10                 (one line per row: the level of the first factor, from 1)
//   ...
//                           (an empty line ends each entry block)
//   fac X10 3
//   ent X11 ... fac X11 L3  (a factor whose column has label column L3)
//   ent X12 ... ent X14     (the statistics, one column each)
//
// Values are written in the runtime's Str form (" 1", "-2.5", " .5"). Every text taken from the
// worksheet or the table (column names, labels, statistic names) is checked before it goes
// into a line: a line break, ":" or ";" would end the command or start another, an apostrophe
// would end a name, so such a text is refused with a message. Paths go in through the server's
// form of a path (ServerPathName), and a new worksheet's own file name must be one a command
// carries (the server replaces the file it creates, so an alias of the file itself would
// receive the worksheet instead). Cases the layout cannot answer soundly are refused: a target
// list that runs out of names, a table without factors besides its statistics, a by-factor
// whose level count in the worksheet differs from the table's. Every refusal is shown with an
// OK button under the program's name.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/worksheet/elements/element_kinds.h"

namespace tolvar::tables {
class TablesBackend;
}

namespace tolvar::dialogues::tables {

using tolvar::tables::TablesBackend;

inline constexpr std::string_view kColumnsTooShort =
    "Worksheet columns not long enough to save the summary data.\r\n"
    "Use Manage => Resize and try again, or save the summary data to another worksheet";
inline constexpr std::string_view kInconsistentColumns =
    "Number of columns for saving is inconsistent with the factors and variates used";
inline constexpr std::string_view kNoNewWorksheet =
    "You have specified a new worksheet\r\n"
    "Either save the summary values into the same worksheet\r\n"
    "or give the name of the new worksheet file";
inline constexpr std::string_view kNoFactorToSave =
    "The table has no factor besides its statistics, so it cannot be saved into worksheet columns";

// What saving reads of the current worksheet.
struct SaveWorksheet {
  std::string path;                  // the current worksheet's file; "" when none is open
  std::int32_t columnLength = 0;     // the length of its data columns
  std::int32_t labelColumns = 0;     // label columns: how many, and their length
  std::int32_t labelLength = 0;
  std::string freeLabelColumn;       // the first free label column ("L3"); "" when none
  struct Column {
    std::string name;
    std::int32_t labelColumn = 0;    // 0 when none is attached
    std::int32_t levels = 0;         // factor levels; 0 for no factor
  };
  std::map<std::int32_t, Column> columns;                        // by data column number
  std::map<std::int32_t, std::vector<std::string>> labelTexts;   // by label column number
  // The server's form of a path (ServerPathName); "" when neither the file nor its folder
  // exists; throws when the path cannot be named in a command.
  std::function<std::string(const std::string&)> serverPathName;

  const Column* Find(std::int32_t column) const;
};

// What saving reads of the current worksheet: its sizes, the first free label column, and the
// names, label columns, level counts and labels of the columns the table's factors came from.
SaveWorksheet SaveWorksheetOf(const WorksheetView& worksheet, const TablesBackend& engine,
                              std::function<std::string(const std::string&)> serverPathName);

// The table's factors without the statistics dimension, its statistics and its cells.
struct SaveTableShape {
  std::int32_t factors = 0;
  std::int32_t statistics = 0;
  std::int64_t cells = 0;
  std::int32_t RowsPerStatistic() const;  // cells / statistics, rounded
};
SaveTableShape ShapeOf(const TablesBackend& engine);

// The entries of cboMeans: per factor "X" and its worksheet column in Str form ("X 3"), or the
// factor's own key when it came from no column; entry i is the engine's factor i.
std::vector<std::string> FactorComboEntries(const TablesBackend& engine, std::int32_t factors);

// How many target columns the dialogue proposes (Optsave0..2, optWs, optType, cboMeans).
std::int32_t ProposedColumnCount(const ControlValues& values, const SaveTableShape& shape, const SaveWorksheet& worksheet);

// The tooltip of "Standard".
std::string StandardLayoutTooltip(const SaveTableShape& shape);

// OK: the script (lines ended by CR LF), where the worksheet scrolls for the same worksheet, or
// the refusal. Controls: optWs0/1, Optsave0..2, optType0/1, cboMeans (its text),
// ChkSummary, OptReturn0/1, txtInto, txtImportFile.
CommandOutcome SaveTableScript(const ControlValues& values, TablesBackend& engine, const SaveWorksheet& worksheet);

// OK: the script for the table of the window the dialogue works on. A new worksheet is never the
// current worksheet's file, and replaces another existing file only when the user agrees.
CommandOutcome SaveTableCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::tables
