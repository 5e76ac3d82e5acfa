#pragma once
// Files that belong beside an input file (a shapefile's attribute table, a MapInfo data
// file): the same name with another ending, found without regard to letter case, since such
// sets often come from systems where case did not matter ("ROADS.SHP" beside "roads.dbf").

#include <filesystem>
#include <optional>
#include <string_view>

namespace tolvar::converter {

// The regular file named `base` followed by `ending`: first as written with the ending in the
// case of `caseLike` (the input's own ending), then any file of the folder whose whole name
// equals it without regard to ASCII case. Nothing when there is none.
std::optional<std::filesystem::path> FindSiblingFile(std::string_view base, std::string_view ending,
                                                     std::string_view caseLike);

}  // namespace tolvar::converter
