#pragma once
// A long path of non-ASCII letters for the tests of messages that cut a path to a byte limit.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tolvar::testkit {

// A path in `folder` whose last byte within `limit` bytes is the first of a two-byte "ü", so
// that a cut to `limit` bytes must leave that letter out whole; it ends in `ending`.
inline std::filesystem::path PathSplitAt(const std::filesystem::path& folder, std::size_t limit,
                                         std::string_view ending) {
  const std::size_t start = (folder / "").string().size();
  if (start + 3 > limit) {
    ADD_FAILURE() << "the test folder's path " << folder << " is longer than the limit " << limit;
    return folder;
  }
  std::string name = (limit - 1 - start) % 2 == 1 ? "a" : "ab";
  while (start + name.size() <= limit + 20) name += "\u00FC";
  return folder / (name + std::string(ending));
}

}  // namespace tolvar::testkit
