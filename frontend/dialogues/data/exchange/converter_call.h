#pragma once
// One run of the converter for a dialogue: found in the program folder or the utility folder,
// started with an argument list in the working folder, waited for with a Cancel button; a
// cancelled run leaves no half-written output behind, loses no old one and keeps a finished one.

#include <string>
#include <string_view>
#include <vector>

namespace tolvar::dialogues {
struct DialogueServices;
}

namespace tolvar::dialogues::data {

struct ConverterCall {
  int exitCode = -1;      // -1: the converter is missing or could not be started
  bool cancelled = false; // the user cancelled the wait
  std::string messages;   // the converter's own message lines
};

// Runs the converter on `arguments`, showing `waitingText` while it runs, with a temporary
// folder of its own. `output` is the file it writes: after a cancelled run the converter's new
// file beside it (beside a link's target) is removed; a file it was writing in place gets its
// old contents back, or the user is told where they are; a file it had finished writing stays,
// and the user is told so.
ConverterCall CallConverter(DialogueServices& services, const std::vector<std::string>& arguments,
                            std::string_view waitingText, const std::string& output);

// `lead` + the sentence for the exit code, then the converter's own lines:
// "Error when importing: No valid data within file" CR LF "Error: ...".
std::string ConverterFailureText(std::string_view lead, const ConverterCall& call);

// Sends the note that records a finished conversion in the server's output. The file is
// written whatever happens to the note, so a note the link refuses is only shown, titled
// `caption`.
void SendConversionNote(DialogueServices& services, const std::string& note, const std::string& caption);

}  // namespace tolvar::dialogues::data
