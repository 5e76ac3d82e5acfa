#pragma once
// The commands of the two dialogues that start a file on the server: Start Logging Commands to
// a File (dlg_LogStart) and Start Spooling Output to a File (dlg_SpoolStart). The command word,
// at once followed by the server's form of the file, then each ticked option in a fixed order:
//
//   LOG @mylog.log;APP;ALL;REView
//   SPO @/home/ann/out/run.out;APP
//
// A typed name without any "." gets the kind's extension; a relative name lies in the working
// folder. A file whose folder does not exist, or whose path cannot be named in a command, is
// refused with a message (nothing is sent).

#include <span>
#include <string_view>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::options {

struct StartFileOption {
  std::string_view box;   // the check box
  std::string_view text;  // what it adds: ";APP"
};

struct StartFileKind {
  std::string_view command;    // "LOG @"
  std::string_view extension;  // ".log"
  std::span<const StartFileOption> options;
};

inline constexpr StartFileOption kLogOptions[] = {{"chkAppend", ";APP"}, {"chkAll", ";ALL"}, {"chkPast", ";REView"}};
inline constexpr StartFileOption kSpoolOptions[] = {{"chkAppend", ";APP"}};
inline constexpr StartFileKind kLogKind{"LOG @", ".log", kLogOptions};
inline constexpr StartFileKind kSpoolKind{"SPO @", ".spo", kSpoolOptions};

// The builders of the two forms (start_file_forms.h).
CommandOutcome LogStartCommand(const CommandInputs& inputs);
CommandOutcome SpoolStartCommand(const CommandInputs& inputs);

}  // namespace tolvar::dialogues::options
