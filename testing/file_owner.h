#pragma once
// Files that are someone else's, for the tests of writers that replace a user's file: the file
// written must keep its mode, its owner and its group.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace tolvar::testkit {

// The owner (and group, of the same number) of a file that is someone else's: another user's when
// the tests run as the superuser, who may give a file away; else the tester's own.
inline uid_t AnotherOwner() { return ::geteuid() == 0 ? 1234 : ::geteuid(); }

// Gives the file `mode` and makes it AnotherOwner()'s.
inline void MakeAnothers(const std::filesystem::path& file, mode_t mode) {
  ASSERT_EQ(::chmod(file.c_str(), mode), 0) << file;
  ASSERT_EQ(::chown(file.c_str(), AnotherOwner(), AnotherOwner()), 0) << file;
}

// Checks that the file has `mode` and is still AnotherOwner()'s, owner and group.
inline void ExpectStillAnothers(const std::filesystem::path& file, mode_t mode) {
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0) << file;
  EXPECT_EQ(info.st_mode & 07777, mode) << file;
  EXPECT_EQ(info.st_uid, AnotherOwner()) << file;
  EXPECT_EQ(info.st_gid, AnotherOwner()) << file;
}

}  // namespace tolvar::testkit
