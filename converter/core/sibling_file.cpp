/*
 * Looks for a file beside an input under another ending and loads it, trying two direct names
 * before reading the folder.
 */
#include "converter/core/sibling_file.h"

#include "platform/conventions/ascii_case.h"

#include <string>

namespace tolvar::converter {

namespace fs = std::filesystem;

namespace {

bool IsRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// `ending` in the case of `caseLike`: lower case when its letters are.
std::string EndingInCaseOf(std::string_view ending, std::string_view caseLike) {
  // One lower-case letter is enough: ".Shp" turns ".DBF" into ".dbf", while ".SHP" or an empty
  // text gives upper case.
  bool lower = false;
  for (char c : caseLike)
    if (c >= 'a' && c <= 'z') lower = true;
  return lower ? conv::AsciiLower(std::string(ending)) : conv::AsciiUpper(std::string(ending));
}

}  // namespace

std::optional<fs::path> FindSiblingFile(std::string_view base, std::string_view ending, std::string_view caseLike) {
  const fs::path wanted = std::string(base) + EndingInCaseOf(ending, caseLike);
  if (IsRegularFile(wanted)) return wanted;
  const fs::path exact = std::string(base) + std::string(ending);
  if (IsRegularFile(exact)) return exact;
  const std::string name = wanted.filename().string();
  fs::path folder = wanted.parent_path();
  // A bare name such as "roads.dbf" has an empty parent path, which cannot be opened as a folder.
  if (folder.empty()) folder = ".";
  std::error_code ec;
  // With the error code, an unreadable folder ends the loop instead of throwing. Of several
  // matches, the first in the unspecified directory order wins.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (conv::EqualsIgnoreCase(it->path().filename().string(), name) && IsRegularFile(it->path()))
      return it->path();
  }
  return std::nullopt;
}

std::optional<fs::path> FindSiblingFile(const fs::path& path, std::string_view ending) {
  fs::path base = path;
  // Drops the dot too, so `ending` must bring its own.
  base.replace_extension();
  return FindSiblingFile(base.string(), ending, path.extension().string());
}

std::size_t EndingPosition(std::string_view path, std::string_view ending) {
  const std::string upper = conv::AsciiUpper(path.substr(0, 400));
  const std::size_t dot = upper.rfind('.');
  // Starting at the last dot, ".SHP" is not found in "a.shp.zip", but is at 1 in "a.shpx".
  return dot == std::string::npos ? std::string::npos : upper.find(ending, dot);
}

bool SiblingFile::Load(std::string_view base, std::string_view ending, std::string_view caseLike) {
  const auto found = FindSiblingFile(base, ending, caseLike);
  std::string error;
  // A missing file and an unreadable one give the same false; the error text is dropped.
  if (!found || !bytes_.Load(*found, error)) return false;
  source_ = ByteSource{found->string(), bytes_.bytes(), bytes_.mapped()};
  return true;
}

}  // namespace tolvar::converter
