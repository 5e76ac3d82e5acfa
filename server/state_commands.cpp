// The commands that switch the server's state and tell the front end through a message:
// WARn, COM, LOG, SPO, VIEw, CD and DED.

#include "platform/conventions/ascii_case.h"
#include "server/channel.h"
#include "server/errors.h"
#include "server/server_state.h"
#include "server/text.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace tolvar::standin {
namespace {

bool OnOff(const ParsedCommand& cmd) {
  if (!cmd.options.empty()) throw CommandError(cmd.word + " has no option ;" + cmd.options[0].word);
  const std::string_view a = Trim(cmd.arguments);
  if (conv::EqualsIgnoreCase(a, "ON") || a == "1") return true;
  if (conv::EqualsIgnoreCase(a, "OFF") || a == "0") return false;
  throw CommandError(cmd.word + " needs ON or OFF");
}

void Warnings(CommandContext& ctx, const ParsedCommand& cmd) {
  ctx.state.warnings = OnOff(cmd);
  ctx.channel.SendMessage(WarMessage(ctx.state.warnings));
}

void Echo(CommandContext& ctx, const ParsedCommand& cmd) {
  ctx.state.echo = OnOff(cmd);
  ctx.channel.SendMessage(ComMessage(ctx.state.echo));
}

void Display(CommandContext& ctx, const ParsedCommand& cmd) { ctx.channel.SendMessage(DedMessage(OnOff(cmd))); }

// A log or spool name without a "." gets the kind's extension.
std::string WithExtension(const std::string& name, std::string_view extension) {
  return std::filesystem::path(name).filename().string().find('.') == std::string::npos ? name + std::string(extension)
                                                                                       : name;
}

void Log(CommandContext& ctx, const ParsedCommand& cmd) {
  if (Trim(cmd.arguments).empty()) {
    if (!cmd.options.empty()) throw CommandError("LOG without a file has no options");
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
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0644);
  if (fd < 0) throw CommandError("Cannot open the log file " + path.string() + ": " + std::strerror(errno), file.name);
  ::close(fd);
  ctx.state.log = LogState{path, all};
  if (review) {
    AppendToLog(*ctx.state.log, {ctx.state.recentCommands.begin(), ctx.state.recentCommands.end()});
  }
  ctx.channel.SendMessage(LogMessage(true, file.name));
}

void Spool(CommandContext& ctx, const ParsedCommand& cmd) {
  // The front end writes the spool file itself; the server only tells it the name.
  if (Trim(cmd.arguments).empty()) {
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
  if (!name.empty() && name.front() == '@') name = ParseAtFile(name, "the macro").name;
  ctx.channel.SendMessage(VieMessage(name));
}

void ChangeFolder(CommandContext& ctx, const ParsedCommand& cmd) {
  const AtFile folder = ParseAtFile(cmd.arguments, "the folder");
  const std::filesystem::path path = ctx.state.Resolve(folder.name);
  std::error_code ec;
  if (!std::filesystem::is_directory(path, ec)) throw CommandError("There is no folder " + path.string(), folder.name);
  ctx.state.workingFolder = path;
  ctx.channel.SendMessage(CdMessage(folder.name));
}

constexpr CommandEntry kCommands[] = {
    {"WARn", Warnings}, {"COMm", Echo}, {"LOG", Log}, {"SPO", Spool}, {"VIEw", View},
    {"CD", ChangeFolder}, {"DED", Display},
};

}  // namespace

std::span<const CommandEntry> StateCommands() { return kCommands; }

}  // namespace tolvar::standin
