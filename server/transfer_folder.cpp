/*
 * Performs the file operations with system calls relative to one directory descriptor, which the
 * constructor opens and the destructor closes, so they stay with the same directory even if its
 * path is renamed meanwhile. Inside these operations the stored path only words the error
 * messages. Read and Write loop because one call may transfer fewer bytes than asked for.
 */
#include "server/transfer_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace tolvar::standin {
namespace {

// Takes the cause from errno, so it has to run before any other system call that may overwrite it.
std::string Reason(std::string_view what, const std::filesystem::path& folder, std::string_view name) {
  return std::string(what) + " " + (folder / std::string(name)).string() + ": " + std::strerror(errno);
}

// For "a.txt" this gives ".a.txt.", ten random characters and ".tmp"; Write relies on the
// randomness to get past a name that is taken.
std::string TemporaryName(std::string_view name) {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::random_device device;
  std::string s = "." + std::string(name) + ".";
  for (int i = 0; i < 10; ++i) s += kDigits[device() % 36];
  return s + ".tmp";
}

}  // namespace

TransferFolder::TransferFolder(const std::filesystem::path& folder) : path_(folder) {
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) throw TransferError("Cannot open the transfer folder " + folder.string() + ": " + std::strerror(errno));
}

TransferFolder::~TransferFolder() {
  if (fd_ >= 0) ::close(fd_);
}

bool TransferFolder::Exists(std::string_view name) const {
  struct stat st {};
  return ::fstatat(fd_, std::string(name).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

std::string TransferFolder::Read(std::string_view name, std::size_t maximumSize) const {
  // O_NONBLOCK: a FIFO under a transfer file's name must not stall the server.
  const int fd = ::openat(fd_, std::string(name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw TransferError(Reason("Cannot open", path_, name));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw TransferError((path_ / std::string(name)).string() + " is not a regular file");
  }
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (static_cast<std::size_t>(st.st_size) > maximumSize) {
    ::close(fd);
    throw TransferError((path_ / std::string(name)).string() + " is " + std::to_string(st.st_size) +
                        " bytes long; at most " + std::to_string(maximumSize) + " are accepted");
  }
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Built before close, which may change errno.
      const std::string message = Reason("Cannot read", path_, name);
      ::close(fd);
      throw TransferError(message);
    }
    if (n == 0) break;  // the file shrank meanwhile
    done += static_cast<std::size_t>(n);
  }
  // Cuts off the zero bytes left over when the file delivered less than its stated size.
  bytes.resize(done);
  ::close(fd);
  return bytes;
}

void TransferFolder::Write(std::string_view name, std::string_view bytes) const {
  std::string temporary;
  int fd = -1;
  // Only a name clash (EEXIST) earns another try, up to 16 in all; any other error ends the loop
  // with errno still intact for the message.
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temporary = TemporaryName(name);
    fd = ::openat(fd_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) throw TransferError(Reason("Cannot create a file beside", path_, name));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const std::string message = Reason("Cannot write", path_, name);
      ::close(fd);
      ::unlinkat(fd_, temporary.c_str(), 0);
      throw TransferError(message);
    }
    done += static_cast<std::size_t>(n);
  }
  // Transfer files are short-lived, so no fsync: the rename alone orders what readers see.
  if (::close(fd) != 0 || ::renameat(fd_, temporary.c_str(), fd_, std::string(name).c_str()) != 0) {
    // Either close, which can report a delayed write error, or the rename failed; the entry under
    // the final name is still the former one.
    const std::string message = Reason("Cannot write", path_, name);
    ::unlinkat(fd_, temporary.c_str(), 0);
    throw TransferError(message);
  }
}

void TransferFolder::Remove(std::string_view name) const {
  if (::unlinkat(fd_, std::string(name).c_str(), 0) != 0 && errno != ENOENT)
    throw TransferError(Reason("Cannot delete", path_, name));
}

}  // namespace tolvar::standin
