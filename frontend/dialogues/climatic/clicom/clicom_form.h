#pragma once
// Climatic > Manage > Import Daily Data: a file of daily records into the current worksheet,
// either a CLICOM file, which the server reads with its "CLIcom" command and the options given,
// or any other text file, which a macro of the user's reads with the file and three values:
//
//   "CLIcom @daily.dat;ELEment 2;INTo X1-X3;FROm 1961;YEArs 3;STArt 3;MONths 6;MISsing -99"
//   "@ascread.tlv @daily.txt 0 2 X1"
//
// Apply imports and keeps the dialogue open, so that several files go in one after another; OK
// right after Apply imports again only when an entry changed since.

#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic {

extern const DialogueForm kClicomForm;

CommandOutcome ClicomCommand(const CommandInputs& in);

inline constexpr std::string_view kClicomNoWorksheetMessage =
    "There is no Tolvar worksheet currently open\r\n"
    "Use Climatic => Setup => Create to create a worksheet\r\n"
    "then return to this dialogue";
inline constexpr std::string_view kClicomNoFileMessage = "Give the name of the file to import";
inline constexpr std::string_view kClicomNoMacroMessage = "You must specify the name of a macro which imports ASCII data";

// The file chooser of the data file.
inline constexpr std::string_view kClicomImportFilter =
    "ASCII Text Files (*.txt)|*.txt|Comma separated files (*.csv)|*.csv|Output files (*.out)|*.out|"
    "Data files (*.dat)|*.dat";
inline constexpr std::string_view kClicomImportTitle = "Select File for Import";

}  // namespace tolvar::dialogues::climatic
