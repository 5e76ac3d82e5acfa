/*
 * Wraps the POSIX file calls so that text goes in and out as UTF-8 while the stored bytes are
 * Windows-1252, and turns system error numbers into numbered messages. OpenFileChecked yields an
 * OpenFile that owns the descriptor; the reading and writing routines loop on that descriptor
 * until done or failed, and hand one message to the caller's report function on failure. The
 * refusal checks work on paths instead: they look at permission bits first, then try an actual
 * open or a temporary file, and report nothing.
 */
#include "frontend/core/text/text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

#include "platform/conventions/codepage.h"

namespace tolvar::coretext {
namespace {

constexpr mode_t kNewFileMode = 0666;  // narrowed by the user's umask
constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

// "a.txt" gives ".", "/a.txt" gives "/" and "/data/a.txt" gives "/data". The root needs its own
// case because cutting at offset 0 would leave an empty path.
std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  return slash == 0 ? "/" : std::string(path.substr(0, slash));
}

// The "read-only attribute" of this platform: no write permission bit at all.
bool HasNoWriteBit(const std::string& path) {
  struct stat info {};
  // A failed stat gives false, so a missing path does not count as read-only. FileWriteRefusal
  // relies on this when it goes on to look at the folder.
  return ::stat(path.c_str(), &info) == 0 && (info.st_mode & kAnyWriteBit) == 0;
}

// Only these errors mean that permission is lacking. The write checks treat other failures, such
// as a missing folder, as no refusal.
bool IsAccessRefusal(int error) { return error == EACCES || error == EPERM || error == EROFS; }

}  // namespace

std::string_view FileOpenModeWord(FileOpenMode mode) {
  switch (mode) {
    case FileOpenMode::Input: return "Input";
    case FileOpenMode::Output: return "Output";
    case FileOpenMode::Append: return "Append";
    case FileOpenMode::Binary: return "Binary";
    case FileOpenMode::BinaryWrite: return "Binary Write";
  }
  return "Input";
}

RuntimeFileError RuntimeFileErrorFrom(int systemError, std::string_view path) {
  switch (systemError) {
    case ENOENT: {
      std::error_code ec;
      // The error_code overload keeps a failing folder lookup from throwing; the answer is then
      // false and the result 76. With an empty path there is no folder to test, so ENOENT becomes
      // 53.
      const bool folderExists = path.empty() || std::filesystem::is_directory(FolderOf(path), ec);
      return folderExists ? RuntimeFileError{53, "File not found"} : RuntimeFileError{76, "Path not found"};
    }
    case ENOTDIR: return {76, "Path not found"};
    case EEXIST: return {58, "File already exists"};
    case ENOSPC:
    case EDQUOT: return {61, "Disk full"};
    case EMFILE:
    case ENFILE: return {67, "Too many files"};
    case ENAMETOOLONG: return {52, "Bad file name or number"};
    case EIO: return {57, "Device I/O error"};
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ELOOP:
    case ETXTBSY: return {75, "Path/File access error"};
    default: return {75, std::string("Path/File access error (") + std::strerror(systemError) + ")"};
  }
}

// The casts also match derived classes: std::filesystem::filesystem_error, for example, is handled
// as a std::system_error. That branch passes no path, so ENOENT gives 53 here and not 76.
int RuntimeErrorNumberOf(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error)) return 7;
  if (dynamic_cast<const std::out_of_range*>(&error) || dynamic_cast<const std::length_error*>(&error)) return 9;
  if (dynamic_cast<const std::overflow_error*>(&error) || dynamic_cast<const std::range_error*>(&error)) return 6;
  if (dynamic_cast<const std::invalid_argument*>(&error)) return 13;
  if (const auto* system = dynamic_cast<const std::system_error*>(&error))
    return RuntimeFileErrorFrom(system->code().value()).number;
  return 5;
}

std::string OpenErrorMessage(const RuntimeFileError& error, std::string_view path, FileOpenMode mode) {
  return "Error " + std::to_string(error.number) + " while opening " + std::string(path) + " for " +
         std::string(FileOpenModeWord(mode)) + ": \r" + error.description;
}

std::string ReadErrorMessage(const RuntimeFileError& error) {
  return "Error " + std::to_string(error.number) + " while reading text: \r" + error.description;
}

std::string WriteErrorMessage(const RuntimeFileError& error) {
  return "Error " + std::to_string(error.number) + " while writing text: \r" + error.description;
}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
  // Without this test a self-assignment would close the file and lose its descriptor. The old
  // descriptor is closed before the new one is taken over, and the source is set to -1 so that
  // just one object closes it. The move constructor comes through here too and relies on
  // descriptor_ starting at -1.
  if (this != &other) {
    Close();
    descriptor_ = other.descriptor_;
    path_ = std::move(other.path_);
    mode_ = other.mode_;
    other.descriptor_ = -1;
  }
  return *this;
}

void OpenFile::Close() {
  if (descriptor_ >= 0) ::close(descriptor_);
  // Makes a second Close harmless. The system reuses descriptor numbers, so closing an old number
  // again could close some other file.
  descriptor_ = -1;
}

OpenFile OpenFileChecked(const std::string& path, FileOpenMode mode, const FileErrorReport& report, bool followLink) {
  // Keeps the descriptor from being inherited by programs that this process starts through exec.
  int flags = O_CLOEXEC;
  // With this flag, open fails with ELOOP when the last part of the path is a symbolic link, which
  // is reported as error 75. Links in the folders before it are still followed.
  if (!followLink) flags |= O_NOFOLLOW;
  switch (mode) {
    case FileOpenMode::Input: flags |= O_RDONLY; break;
    case FileOpenMode::Output: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case FileOpenMode::Append: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
    case FileOpenMode::Binary: flags |= O_RDWR | O_CREAT; break;
    // Differs from Output by the missing O_TRUNC: writing starts at offset 0 and replaces bytes in
    // place, while the rest of the file stays.
    case FileOpenMode::BinaryWrite: flags |= O_WRONLY | O_CREAT; break;
  }
  int error = 0;
  const int fd = path.empty() ? -1 : ::open(path.c_str(), flags, kNewFileMode);
  if (path.empty()) {
    error = ENOENT;
  } else if (fd < 0) {
    // Taken at once, because later library calls may change errno.
    error = errno;
  } else {
    // A folder opens for reading on this platform; as a text file it is an access error.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
      ::close(fd);
      error = EISDIR;
    }
  }
  if (error != 0) {
    // An empty report function is allowed and skips the message; calling it would throw.
    if (report) report(OpenErrorMessage(RuntimeFileErrorFrom(error, path), path, mode));
    return {};
  }
  return OpenFile(fd, path, mode);
}

std::optional<std::string> ReadAllBytes(OpenFile& file, const FileErrorReport& report) {
  std::string bytes;
  char buffer[65536];
  for (;;) {
    // A closed file skips the system call, and errno then says nothing about it. That is why errno
    // is read below only when the file is open.
    const ssize_t n = file ? ::read(file.Descriptor(), buffer, sizeof buffer) : -1;
    if (n == 0) return bytes;
    if (n > 0) {
      bytes.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    // A signal interrupted the call before any data came, so the read is simply repeated.
    if (file && errno == EINTR) continue;
    const int error = file ? errno : EBADF;
    // EBADF is mapped here because RuntimeFileErrorFrom has no case for it and would answer 75.
    // Bytes read before the failure are dropped.
    if (report) report(ReadErrorMessage(error == EBADF ? RuntimeFileError{52, "Bad file name or number"}
                                                       : RuntimeFileErrorFrom(error)));
    return std::nullopt;
  }
}

std::string TextFromFileBytes(std::string_view bytes) {
  const std::string text = conv::Cp1252ToUtf8(bytes);
  std::string lines;
  // Two extra bytes cover a last line that lacks its line end. Lone CRs, which grow to CR LF, may
  // still make the string reallocate.
  lines.reserve(text.size() + 2);
  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t cr = text.find('\r', position);
    if (cr == std::string::npos) {
      lines.append(text, position, std::string::npos);
      position = text.size();
    } else {
      lines.append(text, position, cr - position);
      position = cr + 1;
      // Takes CR LF as one line end. For "a\rb" the character after the CR is "b", so only the CR
      // is skipped and the result is "a\r\nb\r\n".
      if (position < text.size() && text[position] == '\n') ++position;
    }
    lines += "\r\n";
  }
  return lines;
}

std::string ReadAllText(OpenFile& file, const FileErrorReport& report) {
  const std::optional<std::string> bytes = ReadAllBytes(file, report);
  return bytes ? TextFromFileBytes(*bytes) : std::string();
}

std::string EncodeForTextFile(std::string_view utf8) { return conv::Utf8ToCp1252Lossy(utf8); }

bool WriteText(OpenFile& file, std::string_view text, const FileErrorReport& report) {
  const std::string bytes = EncodeForTextFile(text) + "\r\n";
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = file ? ::write(file.Descriptor(), bytes.data() + done, bytes.size() - done) : -1;
    if (n >= 0) {
      // write may take only part of the bytes, so the next round continues after those already
      // stored.
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (file && errno == EINTR) continue;
    const int error = file ? errno : EBADF;
    if (report) report(WriteErrorMessage(error == EBADF ? RuntimeFileError{52, "Bad file name or number"}
                                                        : RuntimeFileErrorFrom(error)));
    return false;
  }
  return true;
}

std::optional<std::string> FileWriteRefusal(const std::string& path) {
  // Comes first so that a file without write bits gets these fixed words instead of the system's,
  // even for a superuser whose open would succeed.
  if (HasNoWriteBit(path)) return "it is read-only";
  if (path.find('/') == std::string::npos) return std::nullopt;
  // A file that is there is written in place where its folder takes no new file: only a new
  // file needs its folder.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 && HasNoWriteBit(FolderOf(path))) return "its folder is read-only";
  // Opening for appending without creating: a missing file stays missing.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return std::nullopt;
  }
  const int error = errno;
  // EISDIR means that a folder stands at the path. A missing file ends below with no refusal.
  if (IsAccessRefusal(error) || error == EISDIR) return std::string(std::strerror(error));
  return std::nullopt;
}

bool IsFileWriteBarred(const std::string& path) { return FileWriteRefusal(path).has_value(); }

std::string CannotBeWritten(const std::string& path, const std::string& reason) {
  return "The file " + path + " cannot be written: " + reason + ".";
}

std::optional<std::string> FolderWriteRefusal(const std::string& folder) {
  // Both "" and "/data" are accepted: they become "./" and "/data/", so the test name can be
  // appended directly.
  const std::string base = folder.empty() ? std::string("./") : folder.back() == '/' ? folder : folder + "/";
  if (HasNoWriteBit(base)) return "its folder is read-only";
  // A test file of a fresh name, so that no file of the user's is touched.
  std::string name = base + "Tolvar-test.XXXXXX";
  // mkstemp replaces the X's inside the string, so name afterwards holds the real path, which
  // unlink needs. It creates the file exclusively and picks another name when one is taken.
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    const int error = errno;
    if (IsAccessRefusal(error)) return std::string(std::strerror(error));
    return std::nullopt;
  }
  ::close(fd);
  ::unlink(name.c_str());
  return std::nullopt;
}

bool IsFolderWriteBarred(const std::string& folder) { return FolderWriteRefusal(folder).has_value(); }

}  // namespace tolvar::coretext
