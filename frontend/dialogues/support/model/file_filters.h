#pragma once
// The filter texts of the file choosers: pairs of description and pattern separated by "|"
// ("Worksheets (*.wor)|*.wor").

#include <string>
#include <string_view>

namespace tolvar::dialogues {

inline constexpr std::string_view kGraphFilesFilter = "Tolvar 1.x and 2.x Graphs (*.tgr)|*.tgr";
inline constexpr std::string_view kAllFilesFilter = "All Files (*.*)|*.*";

// The caller's filter as the choosers show it: followed by "|", then (with `withGraphs`, for
// input files) the graphs pair and "|" unless the filter has it, then the all-files pair and
// "|" unless the filter has it. An empty filter stays empty (no filter list).
std::string ExtendFilter(std::string_view filter, bool withGraphs);

// The folder part of a path, with its trailing "/"; "" when it has none.
std::string FolderOfPath(std::string_view path);

}  // namespace tolvar::dialogues
