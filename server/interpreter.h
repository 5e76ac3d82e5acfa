#pragma once
// Runs command texts: splits them into lines and ":"-joined commands, echoes them while
// echo is on, logs them while a log is open, runs macros ("@file params"), and hands each
// command to the fixtures, then to the command tables; anything else is acknowledged as
// not carried out. An error ends only the command it belongs to.

#include "server/fixtures.h"
#include "server/server_state.h"

#include <string>
#include <string_view>
#include <vector>

namespace tolvar::standin {

class Channel;
class Lifeline;

// Macros calling macros stop at this depth (a macro that calls itself would never end).
inline constexpr int kMaximumMacroDepth = 16;

class Interpreter {
 public:
  Interpreter(Channel& channel, ServerState& state, const Lifeline& lifeline, const Fixtures* fixtures)
      : channel_(channel), state_(state), lifeline_(lifeline), fixtures_(fixtures) {}

  // Runs one command text (UTF-8) and writes the worksheet's changes. False when the
  // text asked the server to quit; the rest of the text is then not run.
  bool RunCommandText(std::string_view text);

 private:
  struct Source {
    std::vector<std::string> lines;
    std::size_t next = 0;
    bool macro = false;
  };

  std::optional<std::string> NextLine(Source& source);
  void RunLines(Source& source, int depth);
  void RunLine(const std::string& line, Source& source, int depth);
  void RunCommand(const std::string& command, Source& source, int depth);
  void RunMacro(const std::string& command, int depth);
  void ReportError(const std::string& message, const std::string& fileName);

  Channel& channel_;
  ServerState& state_;
  const Lifeline& lifeline_;
  const Fixtures* fixtures_;
  std::vector<std::string>* lineLog_ = nullptr;  // the lines of the command being run, for the log
};

}  // namespace tolvar::standin
