#pragma once
// Running another program of the system (the converter) and waiting for it without freezing the
// windows: the program gets an argument list, never a shell line, so no name can split or add
// arguments; the user sees the wait and may cancel it, which ends the program.

#include <string>
#include <string_view>
#include <vector>

namespace tolvar::ui {
class Prompts;
}

namespace tolvar::dialogues {

struct ProgramRun {
  int exitCode = -1;      // -1: it could not be started (or was ended by a signal)
  bool cancelled = false; // the user cancelled the wait; the program was ended
  std::string output;     // what it wrote to its standard output and error, in order
};

// Runs `program` with `arguments` in `folder` (its working folder; "" keeps the program's own)
// and waits for it, the prompt service showing `waitingText` with a Cancel button. Cancel asks
// the program to end (SIGTERM), so that it may remove what it was writing, and kills it when it
// has not ended after a short while. `temporaryFolder`, when given, is the program's system
// temporary folder (TMPDIR).
ProgramRun RunAndWait(ui::Prompts& prompts, const std::string& program, const std::vector<std::string>& arguments,
                      std::string_view waitingText, const std::string& folder = {},
                      const std::string& temporaryFolder = {});

// The lines of a converter's output that say what went wrong or what changed ("Error: ...",
// "Warning: ..." and the spreadsheet code's plain messages), without the progress notes; at
// most `maxLines` of them.
std::string ConverterMessages(std::string_view output, std::size_t maxLines = 12);

}  // namespace tolvar::dialogues
