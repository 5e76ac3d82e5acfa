#include "platform/ui/help.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "platform/conventions/ascii_case.h"
#include "platform/conventions/help_map.h"
#include "platform/system/desktop.h"

namespace tolvar::ui {
namespace {

namespace fs = std::filesystem;

// `name` in `folder`, its letter case ignored (the names come from the other platform's
// habits); "" when there is no such entry.
std::string FindIn(const fs::path& folder, std::string_view name) {
  std::error_code error;
  if (fs::exists(folder / fs::path(std::string(name)), error)) return (folder / fs::path(std::string(name))).string();
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (conv::EqualsIgnoreCase(entry.path().filename().string(), name)) return entry.path().string();
  return {};
}

// The folder of pages of a help file: its base name beside it.
std::string PagesFolder(std::string_view file) {
  const fs::path path{std::string(file)};
  if (path.parent_path().empty()) return {};
  return FindIn(path.parent_path(), path.stem().string());
}

// Only pages inside the folder: an absolute name would replace the folder, ".." leave it.
std::string PageIn(const std::string& folder, std::string_view page) {
  if (folder.empty() || page.empty() || page.find("..") != std::string_view::npos || page.front() == '/') return {};
  return FindIn(folder, page);
}

std::string ContentsPage(const std::string& folder) {
  if (folder.empty()) return {};
  for (const char* name : {"index.html", "index.htm"})
    if (std::string page = PageIn(folder, name); !page.empty()) return page;
  return {};
}

// The page of the first line of a map file whose first field matches.
std::string PageFromMap(const std::string& folder, std::string_view mapName, char separator,
                        const std::function<bool(std::string_view)>& matches) {
  const std::string map = PageIn(folder, mapName);
  if (map.empty()) return {};
  std::ifstream in(map, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::optional<std::string> page = conv::HelpMapPage(text, separator, matches);
  return page ? PageIn(folder, *page) : std::string();
}

}  // namespace

void Help::Record(Call call, const std::string& page) {
  if (!page.empty() && desktop_.OpenDocument(page)) call.opened = page;
  calls_.push_back(std::move(call));
  if (calls_.back().opened.empty() && OnNothingOpened) OnNothingOpened(calls_.back());
}

void Help::ShowContext(std::string_view file, std::int64_t contextId) {
  const std::string folder = PagesFolder(file);
  std::string page = PageFromMap(folder, "contexts.txt", ' ', [contextId](std::string_view id) {
    return id == std::to_string(contextId);
  });
  if (page.empty()) page = ContentsPage(folder);
  Record({Kind::Context, std::string(file), contextId, {}, {}}, page);
}

void Help::ShowContents(std::string_view file) {
  Record({Kind::Contents, std::string(file), 0, {}, {}}, ContentsPage(PagesFolder(file)));
}

void Help::ShowTopic(std::string_view file, std::string_view page) {
  Record({Kind::Topic, std::string(file), 0, std::string(page), {}}, PageIn(PagesFolder(file), page));
}

void Help::ShowKeyword(std::string_view file, std::string_view keyword) {
  const std::string folder = PagesFolder(file);
  // The windows pass the first letters of a command word: the first keyword starting with them.
  std::string page = PageFromMap(folder, "keywords.txt", '\t', [keyword](std::string_view entry) {
    return !keyword.empty() && conv::StartsWithIgnoreCase(entry, keyword);
  });
  if (page.empty()) page = ContentsPage(folder);
  Record({Kind::Keyword, std::string(file), 0, std::string(keyword), {}}, page);
}

void Help::ShowHelpOnHelp(std::string_view file) {
  Record({Kind::HelpOnHelp, std::string(file), 0, {}, {}}, {});
}

bool Help::CanOpen(std::string_view file) const { return !ContentsPage(PagesFolder(file)).empty(); }

std::string HelpNotInstalledText(const Help::Call& call) {
  return "The help is not installed on this computer.\r\n\r\nIts pages are looked for in " +
         fs::path(call.file).parent_path().string() + ".";
}

}  // namespace tolvar::ui
