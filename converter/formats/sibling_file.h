#pragma once
// Finding the file beside an input that a reader needs (a memo file, a data file, an index),
// as a file system that ignores letter case would.

#include <filesystem>
#include <optional>
#include <string_view>

namespace tolvar::converter {

// The path of the file beside `path` whose name is `path`'s with the ending `ending`, in any
// letter case (the exact case first); nothing when there is none.
std::optional<std::filesystem::path> FindSiblingFile(const std::filesystem::path& path, std::string_view ending);

}  // namespace tolvar::converter
