#pragma once
// Output of strings and data columns to a file (File > Import/Export > Output): plain or
// comma-delimited text, or the forms a BASIC program, Morvask, SPSS or SAS read, with the
// layout, number format, widths, delimiter and missing-value code.
//
//   "OUTput X1-X3;CASe;SAS;FILe @results.sas"
//   "OUTput S1 X2;VARiate;DEC 2;WIDth 10;PRI 80;COMma;MISsing \"*\";FILe @rain.txt"
//
// The file goes in the server's form of its path (".txt" added to a name without ".", "@"
// typed before it taken as the file mark); a name the server could not be given is refused,
// never sent as "@" alone. Typed entries are checked before they go in.

#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic {

extern const DialogueForm kDataOutputForm;

CommandOutcome DataOutputCommand(const CommandInputs& in);

// The formats in the order of their option buttons' indices (optfile(0) to optfile(5)): the
// option of the command, the file's extension. Their place in the file box's filter list is
// the index + 1.
struct DataOutputFormat {
  std::string_view option;
  std::string_view extension;
};
inline constexpr DataOutputFormat kDataOutputFormats[] = {
    {"", ".txt"}, {";BASic", ".bas"}, {";MORvask", ".mvc"}, {";SPSS", ".sps"}, {";SAS", ".sas"}, {";COMma", ".csv"},
};
inline constexpr int kDataOutputCommaDelimited = 5;
inline constexpr std::string_view kDataOutputFilter =
    "ASCII Text File (*.txt)|*.txt|Basic (*.bas)|*.bas|Morvask (*.mvc)|*.mvc|SPSS (*.sps)|*.sps|SAS (*.sas)|*.sas|"
    "Comma separated ASCII (*.csv)|*.csv";
// The chosen format's index (0 when none is chosen).
int DataOutputFormatIndex(const ControlValues& v);

}  // namespace tolvar::dialogues::climatic
