/*
 * Turns the values typed in the macro dialogues, and the tags of user macro items, into commands
 * or menu entries without opening a window. Both ways of running a macro end in MacroRunCommand:
 * RunMacroCommand starts from the dialogue's boxes, UserMacroCommand from a tag that
 * ReadUserMacroTag has taken apart. MakeUserMacroTag and ReadUserMacroTag are the two halves of
 * one text format and must change together. The functions keep no state; the recent macros and the
 * menu lists belong to the caller and are changed in place.
 */
#include "frontend/dialogues/text/macros/macro_commands.h"

#include <algorithm>

#include "frontend/core/text/text_utils.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/command_text_checks.h"

namespace tolvar::dialogues::text {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

bool HasControlCharacter(std::string_view text) {
  // The cast matters where char is signed: without it a byte from 0x80 up, such as part of an
  // accented letter in UTF-8, would be negative and count as a control character.
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// A refusal under the program's name, about the box (none: about no box).
CommandOutcome MacroRefusal(std::string message, std::string_view box) {
  CommandOutcome refusal = CommandOutcome::Refuse(std::move(message), BoxStyle::kInformation);
  if (!box.empty()) refusal.FocusOn(std::string(box));
  return refusal;
}

// The values after the path: each checked, then each after a blank.
CommandOutcome WithValues(std::string command, const std::vector<std::string>& values, std::string_view box) {
  // The first value that fails gives up the whole command, so a macro is not started with part of
  // its values.
  for (const std::string& value : values) {
    if (auto problem = conv::TypedTextProblem(value, "A macro parameter value")) return MacroRefusal(*problem, box);
    command += ' ';
    command += value;
  }
  return CommandOutcome::Send(std::move(command));
}

}  // namespace

std::string MacroPath(std::string_view folder, std::string_view name) {
  if (!name.empty() && name.front() == '/') return std::string(name);
  return std::string(folder) + std::string(name);
}

std::string FolderOfPath(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string AidFileName(const std::string& name, std::string_view ending) {
  const std::size_t slash = name.rfind('/');
  // The search starts behind the last slash, so a dot in a folder is passed over:
  // "/v1.2/rain.old.tlv" with ".aid" gives "/v1.2/rain.aid". Without a dot, npos makes substr take
  // the whole name.
  const std::size_t dot = name.find('.', slash == std::string::npos ? 0 : slash + 1);
  return name.substr(0, dot) + std::string(ending);
}

void RememberMacro(RecentMacros& recent, const std::string& path) {
  // Entry 4 is not compared. A path found just there goes in front while the shift drops its old
  // copy, so it moves up and is not listed twice.
  for (std::size_t i = 0; i < 3; ++i)
    if (conv::EqualsIgnoreCase(recent[i], path)) return;
  std::move_backward(recent.begin(), recent.begin() + 3, recent.end());
  recent[0] = path;
}

std::vector<std::string> LinesUntilEmpty(std::string_view text) {
  // Lines end at CR LF, CR or LF alike: a box may give either.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    if (end == start) break;
    lines.emplace_back(text.substr(start, end - start));
    start = end;
    // CR and LF are skipped at most once each, so CR LF counts as one line end. In "X1\r\n\r\nX2"
    // the next round starts on the second CR, finds end equal to start and stops with X1 alone.
    if (start < text.size() && text[start] == '\r') ++start;
    if (start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

MacroFolder ChosenMacroFolder(const ControlValues& values) {
  for (int index = 0; index < 4; ++index)
    if (values.Ticked("optDirectory", index)) return static_cast<MacroFolder>(index);
  return MacroFolder::kCurrent;
}

CommandOutcome RunMacroCommand(const CommandInputs& inputs) {
  const ControlValues& v = inputs.values;
  const std::vector<std::string> values =
      v.Ticked("optRuntime") ? LinesUntilEmpty(v.Text("txtPrompts")) : std::vector<std::string>();
  return MacroRunCommand(MacroPath(v.Text("txtMacroFolder"), v.Text("txtFileName")), values,
                         inputs.program.serverPathName, "txtFileName", "txtPrompts");
}

bool RunMacroAidShown(const ControlValues& values) {
  const MacroFolder folder = ChosenMacroFolder(values);
  return values.Text("txtFileName").empty() || folder == MacroFolder::kCurrent || folder == MacroFolder::kLocal;
}

std::string EditMacroPath(const std::string& folder, const std::string& name) {
  std::string path = MacroPath(folder, name);
  // Just the file name is searched, so a folder such as "/v1.2/" does not keep "fresh" from
  // becoming "fresh.tlv".
  if (FileNameFromPath(path).find('.') == std::string::npos) path += ".tlv";
  return path;
}

CommandOutcome MacroRunCommand(const std::string& macroPath, const std::vector<std::string>& values,
                               const ServerPathNamer& serverPathName, std::string_view pathBox,
                               std::string_view valuesBox) {
  std::string serverForm;
  // An exception derived from std::exception becomes a refusal here, its text shown to the user
  // and the focus on the path's box.
  try {
    serverForm = serverPathName(macroPath);
  } catch (const std::exception& error) {
    return MacroRefusal("The macro " + macroPath + " cannot be named in a command: " + error.what(), pathBox);
  }
  if (serverForm.empty()) {
    // Neither the macro nor its folder exists: the server says so, as long as the command can
    // carry the name.
    if (!conv::IsSafeForServer(macroPath))
      return MacroRefusal("The macro " + macroPath + " cannot be found: neither it nor its folder exists", pathBox);
    serverForm = macroPath;
  }
  return WithValues("@" + serverForm, values, valuesBox);
}

// ---- User macro items -----------------------------------------------------------------------

std::string MacroTagPathProblem(std::string_view path) {
  if (HasControlCharacter(path)) return "The macro file name cannot contain a line break";
  // ReadUserMacroTag ends a quoted path at the next double quote, so one inside the path would cut
  // it short.
  if (path.find('"') != std::string_view::npos) return "The macro file name cannot contain a double quote";
  return {};
}

std::string MenuCaptionProblem(std::string_view caption) {
  return HasControlCharacter(caption) ? "The menu item name cannot contain a tab or a line break" : std::string();
}

std::string MakeUserMacroTag(const std::string& path, MacroParameters parameters, std::string_view fixedValues,
                             std::string_view prompts) {
  // Unquoted, "/my lib/a.tlv" would be read back as the path "/my" with the fixed values
  // "lib/a.tlv", since the reader ends a bare path at the first blank or bar.
  const bool quoted = path.find_first_of(" |") != std::string::npos;
  std::string tag = quoted ? "\"" + path + "\"" : path;
  if (parameters == MacroParameters::kFixed) tag += " " + std::string(fixedValues);
  if (parameters == MacroParameters::kRuntime) tag += "|" + std::string(prompts);
  return tag;
}

// Takes the path first, then splits the rest at its first bar. "/lib/a.tlv|Column" gives one
// prompt, Column; "/lib/a.tlv X1 X5" has no bar and gives the fixed values "X1 X5".
UserMacroTag ReadUserMacroTag(std::string_view tag) {
  UserMacroTag result;
  std::size_t afterPath = 0;
  if (!tag.empty() && tag.front() == '"') {
    // When the closing quote is absent, the whole remaining tag is the path and nothing is left
    // for values or prompts.
    const std::size_t close = tag.find('"', 1);
    result.path = std::string(tag.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    afterPath = close == std::string_view::npos ? tag.size() : close + 1;
  } else {
    afterPath = std::min(tag.find_first_of(" |"), tag.size());
    result.path = std::string(tag.substr(0, afterPath));
  }
  const std::string_view rest = tag.substr(afterPath);
  if (const std::size_t bar = rest.find('|'); bar != std::string_view::npos) {
    result.fixedValues = std::string(rest.substr(0, bar));
    // Prompt lines up to the end of the text or the first empty line.
    const std::string_view prompts = rest.substr(bar + 1);
    std::int32_t position = 1;
    while (position > 0) {
      std::string prompt = NextToken(prompts, position, kLineBreak);
      if (prompt.empty()) break;
      result.prompts.push_back(std::move(prompt));
    }
  } else {
    result.fixedValues = std::string(rest);
  }
  // The blank between the path and its fixed values.
  if (!result.fixedValues.empty() && result.fixedValues.front() == ' ') result.fixedValues.erase(0, 1);
  return result;
}

CommandOutcome UserMacroCommand(const UserMacroTag& tag, const std::vector<std::string>& answers,
                                const ServerPathNamer& serverPathName) {
  std::vector<std::string> values;
  // The fixed values go in as one text with their inner blanks and are checked as a whole. An
  // empty text is left out, since it would add a stray blank to the command.
  if (!tag.fixedValues.empty()) values.push_back(tag.fixedValues);
  values.insert(values.end(), answers.begin(), answers.end());
  return MacroRunCommand(tag.path, values, serverPathName);
}

std::vector<std::string> VisibleCaptions(const std::vector<config::MenuListEntry>& items) {
  std::vector<std::string> captions;
  for (const config::MenuListEntry& item : items)
    if (item.visible) captions.push_back(item.caption);
  return captions;
}

void InsertUserMacro(std::vector<config::MenuListEntry>& items, config::MenuListEntry entry, int before) {
  int visible = 0;
  for (auto it = items.begin(); before >= 0 && it != items.end(); ++it) {
    if (!it->visible) continue;
    // Hidden items are passed without counting: with A hidden, then B and C visible, a `before` of
    // 1 means C, at index 2. The insertion invalidates the iterator, so the return must follow at
    // once.
    if (visible++ == before) {
      items.insert(it, std::move(entry));
      return;
    }
  }
  items.push_back(std::move(entry));
}

// An item hidden earlier is skipped, so a second call with the same caption returns 0. The vector
// keeps its length, and the indexes of the other items stay as they were.
int HideUserMacros(std::vector<config::MenuListEntry>& items, std::string_view caption) {
  int hidden = 0;
  for (config::MenuListEntry& item : items)
    if (item.visible && item.caption == caption) {
      item.visible = false;
      ++hidden;
    }
  return hidden;
}

UserMacroMenu ChosenUserMacroMenu(const ControlValues& values) {
  return values.Text("cboMenus") == "Climatic" ? UserMacroMenu::kClimatic : UserMacroMenu::kSubmit;
}

UserMacroItem AddMacroItem(const ControlValues& values, const std::string& folder) {
  const std::string path = MacroPath(folder, values.Text("txtFileName"));
  const std::string& caption = values.Text("txtNewItem");
  const bool fixed = values.Ticked("optFixed");
  // The checks run from path to caption to values, and the first problem is the one returned. Menu
  // and entry then hold their defaults, so a caller must look at `refusal` before using them.
  if (std::string problem = MacroTagPathProblem(path); !problem.empty())
    return {.refusal = problem, .focus = "txtFileName"};
  if (std::string problem = MenuCaptionProblem(caption); !problem.empty())
    return {.refusal = problem, .focus = "txtNewItem"};
  if (fixed)
    if (auto typed = conv::TypedTextProblem(values.Text("txtParams"), "A macro parameter value"))
      return {.refusal = *typed, .focus = "txtParams"};
  // Both parameter texts are handed on below, but MakeUserMacroTag writes just the one this kind
  // calls for, so text left in the other box stays out of the tag.
  const MacroParameters parameters = fixed                           ? MacroParameters::kFixed
                                     : values.Ticked("optRuntime") ? MacroParameters::kRuntime
                                                                   : MacroParameters::kNone;
  return {.menu = ChosenUserMacroMenu(values),
          .entry = {caption, MakeUserMacroTag(path, parameters, values.Text("txtParams"), values.Text("txtPrompts")), true}};
}

}  // namespace tolvar::dialogues::text
