/*
 * Looks for the exact name first with one file check, and lists the folder, comparing names
 * without regard to case, only when that fails.
 */
#include "converter/formats/sibling_file.h"

#include "platform/conventions/ascii_case.h"

namespace tolvar::converter {

std::optional<std::filesystem::path> FindSiblingFile(const std::filesystem::path& path, std::string_view ending) {
  std::filesystem::path wanted = path;
  // A path "in/Run.x" with ".dat" becomes "in/Run.dat", which the listing below can match to
  // "in/RUN.DAT".
  wanted.replace_extension(std::string(ending));
  std::error_code error;
  if (std::filesystem::is_regular_file(wanted, error)) return wanted;
  // A bare file name has an empty parent, which cannot be listed, so the current folder is named
  // instead.
  const std::filesystem::path folder = wanted.has_parent_path() ? wanted.parent_path() : std::filesystem::path(".");
  const std::string name = wanted.filename().string();
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (conv::EqualsIgnoreCase(it->path().filename().string(), name) && it->is_regular_file(error))
      return it->path();
  return std::nullopt;
}

}  // namespace tolvar::converter
