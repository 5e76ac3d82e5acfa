#pragma once
// The map files of a help folder: lines "<key><separator><page>" that send a context id or a
// keyword to a page ("contexts.txt": blanks or TABs between id and page; "keywords.txt": a TAB).
// CR LF and LF line ends; blanks and TABs around the page are not part of it. Lines without a
// separator or a page are skipped.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tolvar::conv {

// The page of the first line whose key `matches` accepts; nothing when no line matches. A
// separator ' ' stands for the first blank or TAB.
std::optional<std::string> HelpMapPage(std::string_view map, char separator,
                                       const std::function<bool(std::string_view key)>& matches);

}  // namespace tolvar::conv
