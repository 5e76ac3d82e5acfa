/*
 * Command text becomes lines, lines become single commands, and each command is offered to one
 * handler after another until one takes it. A macro enters the same loop again with its own list
 * of lines and a depth one higher, so echo, logging and errors work alike at each level. Ordinary
 * failures are caught for the command that raised them, while quitting and interrupting travel as
 * exceptions to the outermost call, which then flushes the worksheet. The levels share lineLog_,
 * which must point at the collection of the line being run.
 */
#include "server/interpreter.h"

#include "platform/conventions/ascii_case.h"
#include "platform/conventions/codepage.h"
#include "server/channel.h"
#include "server/command_text.h"
#include "server/errors.h"
#include "server/lifeline.h"
#include "server/text.h"

#include <array>
#include <fstream>
#include <span>
#include <system_error>

namespace tolvar::standin {
namespace {

// Thrown through nested macros; neither is an error of a command.
struct QuitRequested {};
// Neither type derives from std::exception, so the general handler in RunLine cannot take them for
// a failed command.
struct MacroInterrupted {};

constexpr std::string_view kRestOfLineOptions[] = {"DATa"};

// "%p1" to "%p9" in a macro line become the macro's parameters ("" when not given).
std::string SubstituteParameters(const std::string& line, const std::vector<std::string>& parameters) {
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Only one digit is read, and inserted text is not scanned again: with the single parameter
    // C1, "%P12" gives "C12" and "%p2" gives nothing.
    if (line[i] == '%' && i + 2 < line.size() && conv::AsciiUpper(line[i + 1]) == 'P' && line[i + 2] >= '1' &&
        line[i + 2] <= '9') {
      const auto index = static_cast<std::size_t>(line[i + 2] - '1');
      if (index < parameters.size()) out += parameters[index];
      i += 2;
      continue;
    }
    out += line[i];
  }
  return out;
}

std::string ReadMacroFile(const std::filesystem::path& path, const std::string& name) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw CommandError("There is no macro file " + path.string(), name);
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaximumTransferFileSize)
    throw CommandError("The macro file " + path.string() + " cannot be read or is too large", name);
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    throw CommandError("Cannot read the macro file " + path.string(), name);
  return bytes;
}

}  // namespace

bool Interpreter::RunCommandText(std::string_view text) {
  Source source{SplitLines(text), 0, false};
  bool quit = false;
  try {
    RunLines(source, 0);
  } catch (const QuitRequested&) {
    quit = true;
  } catch (const MacroInterrupted&) {
    channel_.OutputLine("The macro was interrupted.");
  }
  // Reached after a quit or an interrupted macro too, so changes made before either are still
  // written.
  state_.worksheet.Flush(channel_);
  if (quit) return false;
  // An interrupt that came after the last macro line, or while no macro ran, is spent.
  channel_.ClearInterrupt();
  return true;
}

// Commands that read further lines call this through their context, which moves source.next past
// those lines so that RunLines does not run them as commands.
std::optional<std::string> Interpreter::NextLine(Source& source) {
  if (source.next >= source.lines.size()) return std::nullopt;
  std::string line = source.lines[source.next++];
  if (state_.echo && !Trim(line).empty()) channel_.OutputLine(line);
  if (lineLog_) lineLog_->push_back(line);
  return line;
}

void Interpreter::RunLines(Source& source, int depth) {
  // A macro collects its own lines; the caller's collection comes back afterwards.
  struct Restore {
    std::vector<std::string>*& target;
    std::vector<std::string>* saved;
    ~Restore() { target = saved; }
  } restore{lineLog_, lineLog_};
  for (;;) {
    if (source.macro && channel_.TakeInterrupt()) throw MacroInterrupted();
    lifeline_.Check();
    std::vector<std::string> lines;
    lineLog_ = &lines;
    const std::optional<std::string> line = NextLine(source);
    if (!line) return;
    RunLine(*line, source, depth);
  }
}

void Interpreter::RunLine(const std::string& line, Source& source, int depth) {
  if (Trim(line).empty()) return;
  std::vector<std::string>* lines = lineLog_;
  // Copied before the commands run: a line that opens a log is not written to it, and one that
  // closes the log still is.
  const std::optional<LogState> logBefore = state_.log;
  bool ok = true;
  for (const std::string& command : SplitCommands(line)) {
    try {
      RunCommand(command, source, depth);
    } catch (const CommandError& e) {
      ReportError(e.what(), e.FileName());
      ok = false;
    } catch (const StopRequested&) {
      throw;
    } catch (const TransferError&) {
      throw;
    } catch (const std::exception& e) {
      ReportError(std::string("the stand-in server failed on this command: ") + e.what(), {});
      ok = false;
    }
  }
  // Added after the line has run, so the lines of a macro stand before the line that called it.
  // Failed lines are kept as well.
  state_.recentCommands.push_back(line);
  while (state_.recentCommands.size() > kRecentCommandCount) state_.recentCommands.pop_front();
  // One failed command keeps the whole line out of the log unless includeInvalid is set.
  if (logBefore && (ok || logBefore->includeInvalid)) {
    try {
      AppendToLog(*logBefore, *lines);
    } catch (const CommandError& e) {
      ReportError(e.what(), logBefore->file.string());
    }
  }
}

void Interpreter::RunCommand(const std::string& typed, Source& source, int depth) {
  const std::string command = WithServerParameters(typed, state_.parameters);
  CommandContext ctx{channel_, state_, lifeline_, [this, &source] { return NextLine(source); }};
  if (fixtures_) {
    if (const FixtureRule* rule = fixtures_->Match(command)) {
      PlayFixture(*rule, command, ctx);
      return;
    }
  }
  if (command.front() == '@') {
    RunMacro(command, depth);
    return;
  }
  const ParsedCommand parsed = ParseCommand(command, kRestOfLineOptions);
  if (MatchesWord(parsed.word, "QUIt")) throw QuitRequested();
  if (MatchesWord(parsed.word, "NOTe")) {
    channel_.OutputLine(std::string(parsed.RestOfText()));
    return;
  }
  if (TryColumnCopy(ctx, command)) return;
  // The first entry that matches wins, so the order of the tables decides when two spellings
  // accept the same word.
  for (const auto table : {WorksheetFileCommands(), WorksheetEditCommands(), StateCommands(), QuestionCommands(),
                           SaveTableCommands(), PlotCommands(), ModelCommands()}) {
    for (const CommandEntry& entry : table) {
      if (MatchesWord(parsed.word, entry.spelling)) {
        entry.run(ctx, parsed);
        return;
      }
    }
  }
  channel_.OutputLine("The stand-in server does not carry out this command: " + command);
}

void Interpreter::RunMacro(const std::string& command, int depth) {
  const AtFile file = ParseAtFile(command, "a macro file");
  // Typed text runs at depth 0 and macros at 1 to 16; a call made at depth 16 is refused, which
  // ends only that command.
  if (depth + 1 > kMaximumMacroDepth)
    throw CommandError("Macros call each other more than " + std::to_string(kMaximumMacroDepth) + " deep");
  std::filesystem::path path = state_.Resolve(file.name);
  std::error_code ec;
  // "fit" becomes "fit.tlv" only if no "fit" exists; a name with an extension stays as typed.
  if (!std::filesystem::exists(path, ec) && !path.has_extension()) path += ".tlv";
  const std::string bytes = ReadMacroFile(path, file.name);
  const std::vector<std::string> parameters = Tokenize(file.rest);
  // A macro file is a text file like those the program's command windows write.
  Source macro{SplitLines(conv::TextFileToUtf8(bytes)), 0, true};
  for (std::string& line : macro.lines) line = SubstituteParameters(line, parameters);
  RunLines(macro, depth + 1);
}

void Interpreter::ReportError(const std::string& message, const std::string& fileName) {
  channel_.OutputLine("Error: " + message);
  if (!fileName.empty()) channel_.SendMessage(ErrMessage(0, fileName));
}

}  // namespace tolvar::standin
