#pragma once
// Files that belong beside an input file (a shapefile's attribute table, a MapInfo data
// file): the same name with another ending, found without regard to letter case, since such
// sets often come from systems where case did not matter ("ROADS.SHP" beside "roads.dbf").

#include "converter/core/byte_io.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tolvar::converter {

// The regular file named `base` followed by `ending`: first as written with the ending in the
// case of `caseLike` (the input's own ending), then any file of the folder whose whole name
// equals it without regard to ASCII case. Nothing when there is none.
std::optional<std::filesystem::path> FindSiblingFile(std::string_view base, std::string_view ending,
                                                     std::string_view caseLike);
// The same for the file beside `path` whose name is `path`'s with its ending replaced by
// `ending` (added when it has none), the ending's case taken from `path`'s own.
std::optional<std::filesystem::path> FindSiblingFile(const std::filesystem::path& path, std::string_view ending);

// Where `ending` (upper case, with its dot) stands in the part of `path` from its last dot,
// compared without regard to case, within the path's first 400 characters; npos when not.
std::size_t EndingPosition(std::string_view path, std::string_view ending);

// The bytes of a file beside an input, loaded when it is found; they live as long as this.
class SiblingFile {
 public:
  // True when `base` + `ending` (see FindSiblingFile) was found and read.
  bool Load(std::string_view base, std::string_view ending, std::string_view caseLike);
  const ByteSource* source() const { return source_ ? &*source_ : nullptr; }

 private:
  FileBytes bytes_;
  std::optional<ByteSource> source_;
};

}  // namespace tolvar::converter
