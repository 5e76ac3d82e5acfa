#pragma once
// What the server keeps between commands, and what a command handler is given.

#include "server/command_text.h"
#include "server/worksheet_session.h"

#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::standin {

class Channel;
class Lifeline;

struct LogState {
  std::filesystem::path file;  // the regular file written: a link's target
  bool includeInvalid = false;  // ";ALL": commands that failed are logged too
};

// Appends lines (CR LF ended, Windows-1252) to the log file; a log that cannot be written
// is reported as a CommandError.
void AppendToLog(const LogState& log, const std::vector<std::string>& lines);

// Lines kept for a log started with ";REView".
inline constexpr std::size_t kRecentCommandCount = 100;

struct ServerState {
  std::filesystem::path workingFolder;   // relative file names are taken here; "CD" changes it
  std::filesystem::path settingsFolder;  // the working folder at start: where "Tlvdata.bbc" lies
  std::filesystem::path programFolder;
  bool echo = false;
  bool warnings = false;
  std::optional<LogState> log;
  WorksheetSession worksheet;
  std::deque<std::string> recentCommands;
  // The graph and table settings p0 to p6 (fill colour, fill pattern, line, background,
  // symbol, text and reference-line colours), as "COL" sets them.
  std::array<int, 7> graphTableSettings{3, 1, 1, 7, 9, 0, 15};
  // Parameters set by "PARameter n;MISsing", written "%p0" ... in later commands.
  std::map<int, std::string> parameters;

  // A file name from a command: absolute names stay, others are taken in the working folder.
  std::filesystem::path Resolve(std::string_view name) const;
};

struct CommandContext {
  Channel& channel;
  ServerState& state;
  const Lifeline& lifeline;
  // The next line of the command text or macro, for commands followed by data lines;
  // nothing at its end. Such lines are echoed and logged with their command.
  std::function<std::optional<std::string>()> nextLine;
};

using CommandHandler = void (*)(CommandContext&, const ParsedCommand&);

struct CommandEntry {
  std::string_view spelling;  // mixed case: the capitals are the shortest abbreviation
  CommandHandler run;
};

// The command tables, one per group of commands.
std::span<const CommandEntry> WorksheetFileCommands();
std::span<const CommandEntry> WorksheetEditCommands();
std::span<const CommandEntry> StateCommands();
std::span<const CommandEntry> QuestionCommands();
// The commands of the table window's save into worksheet columns (save_commands.cpp).
std::span<const CommandEntry> SaveTableCommands();
// The record of the current regression model: YVAr and TERms (model_commands.cpp).
std::span<const CommandEntry> ModelCommands();
// BOX, FPLot and ROSe, restated as the messages from which the front end draws (plot_commands.cpp).
std::span<const CommandEntry> PlotCommands();

// The standard sizes and missing-value codes of a new worksheet ("Tlvdata.bbc" in the folder
// the server was started in, the built-in defaults without one), and a worksheet file read
// (warnings go to the output; an unreadable file is a CommandError naming it).
std::pair<worksheet::WorksheetSizes, std::array<double, 3>> StandardSizes(CommandContext& ctx);
worksheet::Worksheet LoadWorksheet(CommandContext& ctx, const std::filesystem::path& path, const std::string& name);

// "%p0" to "%p9" in a command become the parameters that PARameter set (unset ones stay).
std::string WithServerParameters(const std::string& command, const std::map<int, std::string>& parameters);

// "Xa = Xb" (also with names): column a becomes a copy of column b as a variate; "Xn = Xn"
// makes a factor a variate again. False when the command is no such line.
bool TryColumnCopy(CommandContext& ctx, std::string_view command);

}  // namespace tolvar::standin
