#pragma once
// The lines around a daily-data command (shift, join, split) that write its result into another
// worksheet file: the current worksheet is closed and kept, a new file is created like it (when
// the named file does not exist yet), the current one is opened again, the command writes into
// the other file, and that file is opened.
//
// Both paths go into the command through the program's one path rule (the server's form of a
// path: relative to the working folder, or an alias for a folder that a command cannot carry).
// A file name that the server's language cannot carry is refused, never split at its ":" or ";".

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tolvar::dialogues::manage {

inline constexpr std::string_view kNoNewWorksheetMessage =
    "You have specified a new worksheet\r\n"
    "Either save the summary values into the same worksheet\r\n"
    "or give the name of the new worksheet file";

// What the program tells of the files: the dialogues fill it from their ProgramContext, the
// tests from a table.
struct WorksheetFiles {
  // The server's form of a path (ProgramContext::ServerPathName): "" when neither the file nor
  // its folder exists; throws with a message for the user when no safe form can be made.
  std::function<std::string(const std::string&)> serverPathName;
  // Whether a file of the typed name exists (a relative name in the working folder).
  std::function<bool(const std::string&)> exists;
  std::string current;  // the current worksheet's path
};

// The other worksheet as the command names it, or why it cannot be named.
struct OtherWorksheet {
  std::string target;   // the server's form of the typed file
  std::string current;  // the server's form of the current worksheet
  bool exists = false;  // the typed file exists: the result goes into it
  std::string refusal;  // not empty: the message to show; nothing is sent
};

// Names the typed file and the current worksheet for the command. A blank name is refused with
// kNoNewWorksheetMessage.
OtherWorksheet NameOtherWorksheet(const WorksheetFiles& files, std::string_view typed);

// The question asked before a result is written into an existing worksheet file.
std::string OverwriteQuestion(std::string_view typed);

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

}  // namespace tolvar::dialogues::manage
