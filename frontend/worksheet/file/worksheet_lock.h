#pragma once
// "This worksheet is open in another program": an advisory lock (flock, exclusive) that every
// program of the system holds on a worksheet file while it has the file open for editing —
// the main program on the file the user opened, the worksheet editor on each file of its
// windows, the stand-in server on the worksheet it holds — and that each tests the same way
// before it opens a file for writing. Locks are per open file: two windows of one program
// exclude each other too. A saved file replaces the old one by a rename, so a holder takes
// the lock again on the new file (Renew).
//
//   std::optional<WorksheetLock> lock = WorksheetLock::Take(path);   // nothing when in use
//   if (WorksheetLock::InUse(other)) ...                             // never creates `other`

#include <optional>
#include <string>

namespace tolvar::worksheet {

class WorksheetLock {
 public:
  // The lock on an existing file; nothing when the file is missing, cannot be opened or is
  // locked by another holder. The file is opened for reading only and never created.
  static std::optional<WorksheetLock> Take(const std::string& path);
  // Whether another holder has the file locked (or holds a write lock on it of the POSIX kind
  // other programs take). A missing or unreadable file is not in use; nothing is created.
  static bool InUse(const std::string& path);

  WorksheetLock(WorksheetLock&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) { other.fd_ = -1; }
  WorksheetLock& operator=(WorksheetLock&& other) noexcept;
  WorksheetLock(const WorksheetLock&) = delete;
  WorksheetLock& operator=(const WorksheetLock&) = delete;
  ~WorksheetLock();

  const std::string& Path() const { return path_; }
  // After the file was replaced (saved by a rename): lets go of the old file and locks the one
  // now at the path; false (holding nothing) when that is not possible.
  bool Renew();

 private:
  WorksheetLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  void Release();
  int fd_ = -1;
  std::string path_;
};

}  // namespace tolvar::worksheet
