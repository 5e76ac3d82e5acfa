/*
 * Completes a file chooser's filter with the standard pairs it lacks, and cuts a path down to its
 * folder.
 */
#include "frontend/dialogues/support/model/file_filters.h"

namespace tolvar::dialogues {

std::string ExtendFilter(std::string_view filter, bool withGraphs) {
  if (filter.empty()) return {};
  std::string extended = std::string(filter) + "|";
  if (withGraphs && filter.find(kGraphFilesFilter) == std::string_view::npos)
    extended += std::string(kGraphFilesFilter) + "|";
  // The search is for the exact pair, so an all-files pair worded differently does not count.
  if (filter.find(kAllFilesFilter) == std::string_view::npos) extended += std::string(kAllFilesFilter) + "|";
  return extended;
}

std::string FolderOfPath(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

}  // namespace tolvar::dialogues
