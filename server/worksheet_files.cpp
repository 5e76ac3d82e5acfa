// CREate, OPEn and CLOse: the server's current worksheet file.

#include "frontend/core/settingsfile/settings_file.h"
#include "frontend/worksheet/file/worksheet_file.h"
#include "server/channel.h"
#include "server/errors.h"
#include "server/server_state.h"
#include "server/text.h"

#include <array>
#include <system_error>

namespace tolvar::standin {
namespace {

using worksheet::ElementKind;
using worksheet::Worksheet;

// The longest title the front end keeps.
constexpr std::size_t kMaximumFileTitleLength = 80;
// Counts of strings, label columns and constants, and the room of a string, go up to what
// the Options dialogue offers; columns and their length up to what the file can hold.
constexpr std::int32_t kMaximumElementCount = 127;
constexpr std::int32_t kMaximumStringRoom = 255;

// The settings keep numbers and lengths in parallel arrays: index 0 is for strings, 1 for label
// columns, 2 for constants, 3 for data columns and 4 for the matrix. No length is taken for
// constants and the matrix.
worksheet::WorksheetSizes FromSettings(const settings::WorksheetSizes& s) {
  worksheet::WorksheetSizes sizes;
  sizes.strings = s.number[0];
  sizes.stringLength = s.length[0];
  sizes.labelColumns = s.number[1];
  sizes.labelsPerColumn = s.length[1];
  sizes.constants = s.number[2];
  sizes.columns = s.number[3];
  sizes.columnLength = s.length[3];
  sizes.matrixOrder = s.number[4];
  return sizes;
}

worksheet::WorksheetSizes FromWorksheet(const Worksheet& ws) {
  worksheet::WorksheetSizes sizes;
  sizes.strings = ws.entry(ElementKind::String).count;
  sizes.stringLength = ws.entry(ElementKind::String).length;
  sizes.labelColumns = ws.entry(ElementKind::LabelColumn).count;
  sizes.labelsPerColumn = ws.entry(ElementKind::LabelColumn).length;
  sizes.constants = ws.entry(ElementKind::Constant).count;
  sizes.columns = ws.entry(ElementKind::Column).count;
  sizes.columnLength = ws.entry(ElementKind::Column).length;
  // For the matrix, the count in its entry is the order.
  sizes.matrixOrder = ws.entry(ElementKind::Matrix).count;
  return sizes;
}

struct Limit {
  const char* what;
  std::int32_t value;
  std::int32_t maximum;
};

// Runs once on the finished sizes, so the same limits hold whether a size came from the settings,
// a model worksheet or an option. Both ends of each range are allowed.
void CheckSizes(const worksheet::WorksheetSizes& s) {
  const Limit limits[] = {
      {"strings", s.strings, kMaximumElementCount},
      {"characters per string", s.stringLength, kMaximumStringRoom},
      {"label columns", s.labelColumns, kMaximumElementCount},
      {"labels per label column", s.labelsPerColumn, worksheet::kMaxSmallNumber},
      {"constants", s.constants, kMaximumElementCount},
      {"data columns", s.columns, worksheet::kMaxColumns},
      {"values per data column", s.columnLength, worksheet::kMaxColumnLength},
      {"the matrix order", s.matrixOrder, worksheet::kMaxMatrixOrder},
  };
  for (const Limit& l : limits)
    if (l.value < 0 || l.value > l.maximum)
      throw CommandError("The worksheet cannot hold " + std::to_string(l.value) + " " + l.what + " (0 to " +
                         std::to_string(l.maximum) + ")");
}

// Reads one of the option's `count` numbers. Options with two numbers call it twice: for ";COLumns
// 50 200", index 0 gives 50 and index 1 gives 200.
std::int32_t SizeArgument(const Option& option, std::size_t index, std::size_t count) {
  const std::vector<std::string> tokens = Tokenize(option.arguments);
  if (tokens.size() != count)
    throw CommandError("The option ;" + option.word + " needs " + std::to_string(count) +
                       (count == 1 ? " number" : " numbers"));
  const auto v = ParseWhole(tokens[index]);
  // This coarse bound keeps the conversion to 32 bits exact; the real limits follow in CheckSizes.
  if (!v || *v < 0 || *v > 1'000'000) throw CommandError("The option ;" + option.word + " needs whole numbers");
  return static_cast<std::int32_t>(*v);
}

// The third code counts only when it differs from both others: 9 9 8 gives 1 + 0 + 1 = 2, and 9 8
// 9 gives 1 + 1 + 0 = 2.
int DistinctCodes(const std::array<double, 3>& c) { return 1 + (c[1] != c[0]) + (c[2] != c[0] && c[2] != c[1]); }

}  // namespace

// The standard sizes and codes of a new worksheet from the settings file in the folder
// the server was started in; the built-in defaults when there is none.
std::pair<worksheet::WorksheetSizes, std::array<double, 3>> StandardSizes(CommandContext& ctx) {
  const std::filesystem::path file = ctx.state.settingsFolder / settings::kSettingsFileName;
  std::error_code ec;
  // With an error code, exists answers false instead of throwing, so a folder that cannot be
  // examined leads to the defaults.
  if (std::filesystem::exists(file, ec)) {
    try {
      const settings::SettingsFile s = settings::LoadSettingsFile(file);
      return {FromSettings(s.standardSizes), s.missingCodes};
    } catch (const settings::SettingsFileError& e) {
      // A faulty settings file does not stop the command: after the warning, control leaves the
      // handler and reaches the defaults below.
      ctx.channel.OutputLine(std::string("Warning: ") + e.what() + "; the built-in standard sizes are used");
    }
  }
  const settings::SettingsFile d = settings::DefaultSettingsFile();
  return {FromSettings(d.standardSizes), d.missingCodes};
}

Worksheet LoadWorksheet(CommandContext& ctx, const std::filesystem::path& path, const std::string& name) {
  try {
    worksheet::ReadResult read = worksheet::LoadWorksheetFile(path);
    for (const std::string& w : read.warnings) ctx.channel.OutputLine("Warning: " + w);
    // The move is needed because a member of a local object would otherwise be copied on return.
    return std::move(read.worksheet);
  } catch (const std::exception& e) {
    // Whatever the reader throws becomes a CommandError with the resolved path in its text and the
    // name handed in by the caller beside it.
    throw CommandError(std::string(e.what()) + ": " + path.string(), name);
  }
}

namespace {

// Builds sizes and codes in layers: the standard ones, then those of a ;LIKe model, then the
// single options in their order. The file is written only after the checks, and the current
// worksheet is replaced only after the file is written.
void Create(CommandContext& ctx, const ParsedCommand& cmd) {
  const AtFile file = ParseAtFile(cmd.arguments, "the new worksheet");
  const std::filesystem::path path = ctx.state.Resolve(file.name);
  // The worksheet being replaced keeps its changes, also when it is the model or the target.
  ctx.state.worksheet.Flush(ctx.channel);
  auto [sizes, codes] = StandardSizes(ctx);
  // ;LIKe sets the base that the other options then change, wherever it stands.
  if (const Option* like = cmd.Find("LIKe")) {
    const AtFile likeFile = ParseAtFile(like->arguments, "a worksheet");
    const Worksheet model = LoadWorksheet(ctx, ctx.state.Resolve(likeFile.name), likeFile.name);
    sizes = FromWorksheet(model);
    codes = model.missingCodes;
  }
  std::string title;
  for (const Option& o : cmd.options) {
    if (MatchesWord(o.word, "TITle")) {
      title = Unquote(Trim(o.arguments));
    } else if (MatchesWord(o.word, "MISsing")) {
      const std::vector<std::string> tokens = Tokenize(o.arguments);
      if (tokens.empty() || tokens.size() > 3) throw CommandError("The option ;MISsing needs one to three codes");
      // Codes left out repeat the last one given: "9" gives 9 9 9 and "8 9" gives 8 9 9. The first
      // code is always present here, so i - 1 is never below 0.
      for (std::size_t i = 0; i < 3; ++i) {
        if (i >= tokens.size()) {
          codes[i] = codes[i - 1];  // a code left out is the one before it
          continue;
        }
        const auto v = ParseNumber(tokens[i]);
        if (!v) throw CommandError("\"" + tokens[i] + "\" is not a missing-value code");
        codes[i] = *v;
      }
    } else if (MatchesWord(o.word, "STRings")) {
      sizes.strings = SizeArgument(o, 0, 1);
    } else if (MatchesWord(o.word, "LABels")) {
      sizes.labelColumns = SizeArgument(o, 0, 2);
      sizes.labelsPerColumn = SizeArgument(o, 1, 2);
    } else if (MatchesWord(o.word, "CONstants")) {
      sizes.constants = SizeArgument(o, 0, 1);
    } else if (MatchesWord(o.word, "COLumns")) {
      sizes.columns = SizeArgument(o, 0, 2);
      sizes.columnLength = SizeArgument(o, 1, 2);
    } else if (MatchesWord(o.word, "SSP")) {
      sizes.matrixOrder = SizeArgument(o, 0, 1);
    } else if (!MatchesWord(o.word, "LIKe") && !MatchesWord(o.word, "NOT") && !MatchesWord(o.word, "ONLy")) {
      // Reached only by unknown words: ;LIKe was handled before the loop, and ;NOT and ;ONLy are
      // accepted without any effect here.
      throw CommandError("CREate has no option ;" + o.word);
    }
  }
  CheckSizes(sizes);
  if (title.size() > kMaximumFileTitleLength)
    throw CommandError("A title holds at most " + std::to_string(kMaximumFileTitleLength) + " characters");

  Worksheet ws = worksheet::NewWorksheet(sizes, codes[0]);
  // NewWorksheet receives only the first code, so all three are set afterwards, together with
  // header[13], which has to agree with them.
  ws.missingCodes = codes;
  ws.header[13] = DistinctCodes(codes);
  ws.title = title;
  // A worksheet another program has open (worksheet_lock.h) is not written over.
  if (path != ctx.state.worksheet.Path() && worksheet::WorksheetLock::InUse(path.string()))
    throw CommandError("Cannot create the worksheet: the file is open in another program", file.name);
  try {
    worksheet::SaveWorksheetFile(ws, path);
  } catch (const std::exception& e) {
    // The failure is reported while the previous worksheet is still the current one, because Open
    // comes only after the save.
    throw CommandError(std::string("Cannot create the worksheet: ") + e.what(), file.name);
  }
  ctx.state.worksheet.Open(std::move(ws), path);
  ctx.channel.SendMessage(CreMessage(path.string()));
}

void Open(CommandContext& ctx, const ParsedCommand& cmd) {
  const AtFile file = ParseAtFile(cmd.arguments, "the worksheet");
  // ;TEMP is accepted but changes nothing here.
  for (const Option& o : cmd.options)
    if (!MatchesWord(o.word, "TEMP")) throw CommandError("OPEn has no option ;" + o.word);
  const std::filesystem::path path = ctx.state.Resolve(file.name);
  ctx.state.worksheet.Flush(ctx.channel);  // first: the file to open may be the current one
  // A file that cannot be read throws here, before Open, so the current worksheet stays in place.
  Worksheet ws = LoadWorksheet(ctx, path, file.name);
  ctx.state.worksheet.Open(std::move(ws), path);
  ctx.channel.SendMessage(OpeMessage(path.string()));
}

// ;KEEP only alters the message sent at the end; the worksheet is written and closed either way.
void Close(CommandContext& ctx, const ParsedCommand& cmd) {
  bool keep = false;
  for (const Option& o : cmd.options) {
    if (!MatchesWord(o.word, "KEEP")) throw CommandError("CLOse has no option ;" + o.word);
    keep = true;
  }
  if (!ctx.state.worksheet.HasWorksheet()) throw CommandError("No worksheet is open");
  // Must come before Close, while the worksheet and its pending changes are still held.
  ctx.state.worksheet.Flush(ctx.channel);
  ctx.state.worksheet.Close();
  ctx.channel.SendMessage(CloMessage(keep));
}

constexpr CommandEntry kFileCommands[] = {
    {"CREate", Create},
    {"OPEn", Open},
    {"CLOse", Close},
};

}  // namespace

std::span<const CommandEntry> WorksheetFileCommands() { return kFileCommands; }

}  // namespace tolvar::standin
