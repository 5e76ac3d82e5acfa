#include "platform/ui/help.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/conventions/ascii_case.h"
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

std::string PageIn(const std::string& folder, std::string_view page) {
  if (folder.empty() || page.empty() || page.find("..") != std::string_view::npos) return {};
  return FindIn(folder, page);
}

std::string ContentsPage(const std::string& folder) {
  if (folder.empty()) return {};
  for (const char* name : {"index.html", "index.htm"})
    if (std::string page = PageIn(folder, name); !page.empty()) return page;
  return {};
}

// The page of a line of a map file whose first field matches.
template <class Matches>
std::string PageFromMap(const std::string& folder, std::string_view mapName, char separator, Matches matches) {
  const std::string map = PageIn(folder, mapName);
  if (map.empty()) return {};
  std::ifstream in(map);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t split = separator == ' ' ? line.find_first_of(" \t") : line.find(separator);
    if (split == std::string::npos) continue;
    const std::size_t start = line.find_first_not_of(" \t", split + 1);
    if (start == std::string::npos) continue;
    const std::size_t end = line.find_last_not_of(" \t") + 1;
    if (matches(std::string_view(line).substr(0, split))) return PageIn(folder, line.substr(start, end - start));
  }
  return {};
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

}  // namespace tolvar::ui
