// The commands that switch the server's state and tell the front end through a message:
// WARn, COM, LOG, SPO, VIEw, CD, DED and COL.

#include "platform/conventions/ascii_case.h"
#include "platform/conventions/file_in_place.h"
#include "server/channel.h"
#include "server/errors.h"
#include "server/server_state.h"
#include "server/text.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace tolvar::standin {
namespace {

// Reads the single switch argument shared by WARn, COMm and DED: ON or 1, OFF or 0, in either case
// of letters. Anything else, an empty argument included, throws before the caller has assigned or
// sent anything, so a wrong command leaves the old setting in force.
bool OnOff(const ParsedCommand& cmd) {
  if (!cmd.options.empty()) throw CommandError(cmd.word + " has no option ;" + cmd.options[0].word);
  const std::string_view a = Trim(cmd.arguments);
  if (conv::EqualsIgnoreCase(a, "ON") || a == "1") return true;
  if (conv::EqualsIgnoreCase(a, "OFF") || a == "0") return false;
  throw CommandError(cmd.word + " needs ON or OFF");
}

void Warnings(CommandContext& ctx, const ParsedCommand& cmd) {
  // The state is changed first and the message built from it, so the front end is told the value
  // the server now holds.
  ctx.state.warnings = OnOff(cmd);
  ctx.channel.SendMessage(WarMessage(ctx.state.warnings));
}

void Echo(CommandContext& ctx, const ParsedCommand& cmd) {
  ctx.state.echo = OnOff(cmd);
  ctx.channel.SendMessage(ComMessage(ctx.state.echo));
}

// Nothing is stored in ServerState here: the switch is only passed on to the front end.
void Display(CommandContext& ctx, const ParsedCommand& cmd) { ctx.channel.SendMessage(DedMessage(OnOff(cmd))); }

// A log or spool name without a "." gets the kind's extension.
std::string WithExtension(const std::string& name, std::string_view extension) {
  // Only the last part of the path is searched for a ".", so "runs.2/out" becomes "runs.2/out.log"
  // while "out.txt" stays as it is.
  return std::filesystem::path(name).filename().string().find('.') == std::string::npos ? name + std::string(extension)
                                                                                       : name;
}

void Log(CommandContext& ctx, const ParsedCommand& cmd) {
  if (Trim(cmd.arguments).empty()) {
    if (!cmd.options.empty()) throw CommandError("LOG without a file has no options");
    // No descriptor is kept open for the log, so dropping the state is all it takes to end
    // logging.
    ctx.state.log.reset();
    ctx.channel.SendMessage(LogMessage(false, ""));
    return;
  }
  const AtFile file = ParseAtFile(cmd.arguments, "the log file");
  bool append = false, all = false, review = false;
  for (const Option& o : cmd.options) {
    if (MatchesWord(o.word, "APPend")) append = true;
    else if (MatchesWord(o.word, "ALL")) all = true;
    else if (MatchesWord(o.word, "REView")) review = true;
    else throw CommandError("LOG has no option ;" + o.word);
  }
  const std::filesystem::path path = ctx.state.Resolve(WithExtension(file.name, ".log"));
  // Written in place: a link is followed into its target, which the log then names.
  const conv::FileInPlace log = conv::FileToWriteInPlace(path);
  if (!log.refusal.empty()) throw CommandError("Cannot open the log file " + path.string() + ": " + log.refusal, file.name);
  // This open proves that the file can be written and, without APPend, empties it. The descriptor
  // is closed at once because AppendToLog opens the file again for each batch of lines.
  const int fd =
      ::open(log.path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0644);
  if (fd < 0) throw CommandError("Cannot open the log file " + path.string() + ": " + std::strerror(errno), file.name);
  ::close(fd);
  // Replaced only after the open has succeeded, so a LOG that names an unusable file leaves the
  // earlier log running. The resolved target is stored, which AppendToLog needs because it refuses
  // links.
  ctx.state.log = LogState{log.path, all};
  if (review) {
    // The kept commands are written now, ahead of whatever is logged later, so the file stays in
    // the order of the session.
    AppendToLog(*ctx.state.log, {ctx.state.recentCommands.begin(), ctx.state.recentCommands.end()});
  }
  ctx.channel.SendMessage(LogMessage(true, file.name));
}

void Spool(CommandContext& ctx, const ParsedCommand& cmd) {
  // The front end writes the spool file itself; the server only tells it the name.
  if (Trim(cmd.arguments).empty()) {
    // A SPO without a name is sent as "off" with an empty name, the counterpart of the message
    // below with its second flag true.
    ctx.channel.SendMessage(SpoMessage(false, false, ""));
    return;
  }
  const AtFile file = ParseAtFile(cmd.arguments, "the spool file");
  bool append = false;
  for (const Option& o : cmd.options) {
    if (!MatchesWord(o.word, "APPend")) throw CommandError("SPO has no option ;" + o.word);
    append = true;
  }
  ctx.channel.SendMessage(SpoMessage(append, true, file.name));
}

void View(CommandContext& ctx, const ParsedCommand& cmd) {
  std::string name(Trim(cmd.arguments));
  // A name after "@" goes through the file name parser; any other text is passed on trimmed. An
  // empty name is sent too, not refused.
  if (!name.empty() && name.front() == '@') name = ParseAtFile(name, "the macro").name;
  ctx.channel.SendMessage(VieMessage(name));
}

void ChangeFolder(CommandContext& ctx, const ParsedCommand& cmd) {
  const AtFile folder = ParseAtFile(cmd.arguments, "the folder");
  const std::filesystem::path path = ctx.state.Resolve(folder.name);
  std::error_code ec;
  // The error code overload keeps a failed lookup from throwing its own exception; such a path is
  // reported as a missing folder.
  if (!std::filesystem::is_directory(path, ec)) throw CommandError("There is no folder " + path.string(), folder.name);
  // Later relative names, those of a further CD included, build on this path: from "/data" the
  // folder "sub" gives "/data/sub". The settings folder does not move with it.
  ctx.state.workingFolder = path;
  ctx.channel.SendMessage(CdMessage(folder.name));
}

// Which settings each part of "COL r t;GRA b l;HIS f;PAL p;ZER s" gives, in its order.
struct SettingsPart {
  std::string_view spelling;  // "" for the numbers right after COL
  // Indexes into graphTableSettings, in the order the numbers are typed. A part with a count of 1
  // repeats its index to fill the array, and the second entry is not used.
  std::array<int, 2> settings;
  std::size_t count;
};
// The numbers are not in index order: "GRA 4 2" puts 4 into p3 and 2 into p2, and the two right
// after COL go to p6 and p5.
constexpr SettingsPart kSettingsParts[] = {
    {"", {6, 5}, 2}, {"GRA", {3, 2}, 2}, {"HIS", {0, 0}, 1}, {"PAL", {1, 1}, 1}, {"ZER", {4, 4}, 1},
};

// The parts given change their settings (all or none: a wrong part changes nothing); the
// answer is the COL message with all seven.
void GraphSettings(CommandContext& ctx, const ParsedCommand& cmd) {
  // All changes go into this copy, so an exception from a later part discards those of the earlier
  // ones.
  std::array<int, 7> settings = ctx.state.graphTableSettings;
  auto apply = [&](const SettingsPart& part, std::string_view arguments) {
    const std::vector<std::string> numbers = Tokenize(arguments);
    // Fewer numbers than the part allows are accepted and the remaining settings stay: "GRA 5"
    // changes p3 and leaves p2. A part with no numbers changes nothing.
    if (numbers.size() > part.count)
      throw CommandError("COL" + (part.spelling.empty() ? std::string() : ";" + std::string(part.spelling)) +
                         " takes at most " + (part.count == 1 ? "one number" : "two numbers"));
    for (std::size_t at = 0; at < numbers.size(); ++at) {
      const std::optional<long long> value = ParseWhole(numbers[at]);
      // The range is checked on the long long, so the conversion to int below cannot lose digits.
      if (!value || *value < 0 || *value > 32767) throw CommandError("COL needs whole numbers, not " + numbers[at]);
      settings[part.settings[at]] = static_cast<int>(*value);
    }
  };
  apply(kSettingsParts[0], cmd.arguments);
  for (const Option& o : cmd.options) {
    // The first entry, with its empty spelling, stands for the numbers after COL and must not
    // match an option word. An option given twice is applied twice, so its later numbers win.
    const auto part = std::ranges::find_if(kSettingsParts, [&](const SettingsPart& p) {
      return !p.spelling.empty() && MatchesWord(o.word, p.spelling);
    });
    if (part == std::end(kSettingsParts)) throw CommandError("COL has no option ;" + o.word);
    apply(*part, o.arguments);
  }
  // Reached only when each part was valid; the message then reports the same seven values that
  // were stored.
  ctx.state.graphTableSettings = settings;
  ctx.channel.SendMessage(ColMessage(settings));
}

constexpr CommandEntry kStateCommands[] = {
    {"WARn", Warnings}, {"COMm", Echo}, {"LOG", Log}, {"SPO", Spool}, {"VIEw", View},
    {"CD", ChangeFolder}, {"DED", Display}, {"COL", GraphSettings},
};

}  // namespace

// The span points into a constant array of static duration, so it stays valid for as long as the
// program runs.
std::span<const CommandEntry> StateCommands() { return kStateCommands; }

}  // namespace tolvar::standin
