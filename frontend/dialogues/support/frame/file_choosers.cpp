/*
 * Fills in a file request for each kind of open and save box and sends it through Show, which
 * turns a cancelled box into an empty path. The input and output choosers also supply default
 * flags and titles and remember the last folder, one for each direction. SaveWindowText asks
 * through ChooseOutputFile only while it has no path, then writes the file. The free functions at
 * the end build a help file's path from folder, base name and ending, and open it.
 */
#include "frontend/dialogues/support/frame/file_choosers.h"

#include "frontend/dialogues/support/model/outside_names.h"
#include "frontend/dialogues/support/model/file_filters.h"
#include "platform/conventions/atomic_file.h"
#include "platform/ui/help.h"

namespace tolvar::dialogues {
namespace {

constexpr std::uint32_t kDefaultInputFlags = ui::kFileMustExist;
constexpr std::uint32_t kDefaultOutputFlags = ui::kFileOverwritePrompt | ui::kFileHideReadOnly | ui::kFileNoReadOnlyReturn;

std::string Joined(std::string_view a, std::string_view b, std::string_view c) {
  return std::string(a) + std::string(b) + std::string(c);
}

}  // namespace

std::string FileChoosers::Show(ui::FileRequest request, std::uint32_t* flagsOut) {
  const ui::FileChoice choice = prompts_.ChooseFile(std::move(request));
  // Written for a cancelled box too, so the flags alone do not tell whether a file was chosen.
  if (flagsOut) *flagsOut = choice.flags;
  return choice.cancelled ? std::string() : choice.path;
}

std::string FileChoosers::ChooseFile(ui::FileMode mode, std::uint32_t flags, const std::string& folder,
                                     const std::string& extension, const std::string& filter, int filterIndex,
                                     const std::string& title, std::int32_t helpContext, std::uint32_t* flagsOut) {
  ui::FileRequest request;
  request.mode = mode;
  request.flags = flags;
  request.initialFolder = folder.empty() ? workingFolder_() : folder;
  request.defaultExtension = extension;
  request.filter = ExtendFilter(filter, false);
  request.filterIndex = filterIndex;
  request.helpContextId = helpContext;
  // The title is always appended to the verb: "Data" becomes "Open Data" or "Save Data". There is
  // no default for an empty one, unlike in the two choosers below.
  request.title = (mode == ui::FileMode::Save ? "Save " : "Open ") + title;
  return Show(std::move(request), flagsOut);
}

std::string FileChoosers::ChooseInputFile(std::optional<bool> readOnly, std::uint32_t flags, const std::string& folder,
                                          const std::string& extension, const std::string& filter, int filterIndex,
                                          const std::string& title, std::int32_t helpContext) {
  ui::FileRequest request;
  request.mode = ui::FileMode::Open;
  // Flags other than 0 replace the default entirely, so a caller passing its own must include
  // kFileMustExist if it still wants that check.
  request.flags = flags == 0 ? kDefaultInputFlags : flags;
  if (!readOnly) request.flags |= ui::kFileHideReadOnly;
  else if (*readOnly) request.flags |= ui::kFileReadOnlyChecked;
  // The first folder that is not empty wins: the caller's, then the remembered one, then the
  // working folder, which is asked for only when the other two are empty.
  request.initialFolder = !folder.empty() ? folder : !lastInputFolder_.empty() ? lastInputFolder_ : workingFolder_();
  request.defaultExtension = extension;
  request.filter = ExtendFilter(filter, true);
  request.filterIndex = filterIndex;
  if (helpContext != 0) {
    request.flags |= ui::kFileShowHelp;
    request.helpContextId = helpContext;
  }
  request.title = title.empty() ? std::string(kInputTitle) : title;
  std::string path = Show(std::move(request), nullptr);
  // Only a call without a folder of its own updates the memory. When the path yields no folder,
  // the earlier one is kept.
  if (folder.empty() && !FolderOfPath(path).empty()) lastInputFolder_ = FolderOfPath(path);
  return path;
}

std::string FileChoosers::ChooseOutputFile(std::uint32_t flags, const std::string& folder, const std::string& name,
                                           const std::string& extension, const std::string& filter, int filterIndex,
                                           const std::string& title, std::int32_t helpContext) {
  ui::FileRequest request;
  request.mode = ui::FileMode::Save;
  // As with input, flags other than 0 replace the whole default set, the overwrite prompt
  // included.
  request.flags = flags == 0 ? kDefaultOutputFlags : flags;
  request.initialFolder = !folder.empty() ? folder : !lastOutputFolder_.empty() ? lastOutputFolder_ : workingFolder_();
  request.defaultExtension = extension;
  request.filter = ExtendFilter(filter, false);
  request.filterIndex = filterIndex;
  if (helpContext != 0) {
    request.flags |= ui::kFileShowHelp;
    request.helpContextId = helpContext;
  }
  request.title = title.empty() ? std::string(kOutputTitle) : title;
  // The extension is joined without a dot being added: ".txt" proposes "*.txt", while "txt" would
  // propose "*txt". With neither name nor extension the box starts empty.
  request.fileName = !name.empty() ? name : !extension.empty() ? "*" + extension : std::string();
  std::string path = Show(std::move(request), nullptr);
  if (folder.empty() && !FolderOfPath(path).empty()) lastOutputFolder_ = FolderOfPath(path);
  return path;
}

bool FileChoosers::SaveWindowText(std::string_view text, std::string& path, std::string_view kind,
                                  const std::string& extension, const std::string& folder, const std::string& filter,
                                  std::int32_t helpContext) {
  // The caller's path is both input and result: once chosen it stays there, so the next save with
  // the same string writes without asking. After a cancel it is still empty and the next save asks
  // again.
  if (path.empty())
    path = ChooseOutputFile(0, folder, {}, extension, filter, 1, Joined("Save ", kind, " Window As"), helpContext);
  if (path.empty()) return false;
  // The line end is added even when the text already ends with one. If writing throws, the path
  // just chosen stays in the caller's string.
  conv::WriteFileAtomically(path, EncodeForTextFile(std::string(text) + "\r\n"));
  return true;
}

void ShowWinHelpTopic(ui::Help& help, std::string_view helpFolder, std::string_view base) {
  help.ShowContents(Joined(helpFolder, base, ".hlp"));
}

void ShowHelpContents(ui::Help& help, std::string_view helpFolder, std::string_view base) {
  help.ShowTopic(Joined(helpFolder, base, ".chm"), "tolvar.htm");
}

void ShowHtmlHelpTopic(ui::Help& help, std::string_view helpFolder, std::string_view base, std::string_view page) {
  help.ShowTopic(Joined(helpFolder, base, ".chm"), page);
}

// Keywords are looked up in the .hlp file, whereas the page calls above open the .chm file.
void ShowHelpKeyword(ui::Help& help, std::string_view helpFolder, std::string_view base, std::string_view keyword) {
  help.ShowKeyword(Joined(helpFolder, base, ".hlp"), keyword);
}

}  // namespace tolvar::dialogues
