/*
 * Builds, writes, reads and clears the files through which the front end and the server pass text,
 * and keeps a small record of where worksheet copies came from. Outgoing text is turned into its
 * final bytes first, and CreateTransferFile then makes the file appear complete or not at all;
 * reading gives back stored bytes without converting them. Failed opens, reads and writes become
 * TransferError, which carries both a message and a runtime error number. No state is kept between
 * calls, so the caller holds the counters and must write a data file before its marker.
 */
#include "frontend/core/link/transfer_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/conventions/ascii_case.h"
#include "platform/conventions/codepage.h"

namespace tolvar::link {
namespace {

using coretext::FileOpenMode;
using coretext::OpenErrorMessage;
using coretext::RuntimeFileErrorFrom;

// Used for the empty files opened directly; mkostemps gives its temporary files mode 0600 by
// itself.
constexpr mode_t kTransferFileMode = 0600;

// Takes the error as a value, because a close or unlink on the way here may overwrite errno.
[[noreturn]] void Fail(int error, const std::string& path, FileOpenMode mode) {
  const coretext::RuntimeFileError runtime = RuntimeFileErrorFrom(error, path);
  throw TransferError(OpenErrorMessage(runtime, path, mode), runtime, path);
}

// "/" alone stays as it is, since dropping its slash would leave no path.
std::string WithoutTrailingSlash(std::string folder) {
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// "*.tra", and the temporary files that an interrupted write of one (ours or the server's) left.
bool IsTransferFileName(std::string_view name) {
  // Ignoring case also catches ESCAPE.TRA; a file called just ".tra" does not count.
  if (name.size() > 4 && conv::EndsWithIgnoreCase(name, ".tra")) return true;
  // Matches the temporary names of CreateTransferFile, such as ".C3.tra.x1y2z3.tmp".
  return name.size() > 9 && name.front() == '.' && conv::EndsWithIgnoreCase(name, ".tmp") &&
         name.find(".tra.") != std::string_view::npos;
}

// rename that never replaces the target; a file system without the flag gets a hard link for
// files, and a checked rename for folders.
int RenameWithoutReplacing(const std::string& from, const std::string& to, bool folder) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // Only these two errors mean that the flag is not supported. Others, such as EEXIST, go back to
  // the caller in errno.
  if (errno != EINVAL && errno != ENOSYS) return -1;
  if (!folder) {
    // link fails with EEXIST when the target is there, which keeps the promise not to replace it.
    if (::link(from.c_str(), to.c_str()) != 0) return -1;
    ::unlink(from.c_str());
    return 0;
  }
  // Folders cannot be hard-linked, so the target is looked up first; lstat counts a dangling
  // symbolic link as taken too.
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
}

}  // namespace

// The cast also matches derived classes, so a TransferCounterError gives its 6.
std::int32_t UnexpectedErrorNumber(const std::exception& error) {
  if (const auto* transfer = dynamic_cast<const TransferError*>(&error)) return transfer->FileError().number;
  return coretext::RuntimeErrorNumberOf(error);
}

std::string TransferFileName(char letter, std::int32_t number) {
  return std::string(1, letter) + std::to_string(number) + ".tra";
}

TransferCounterError::TransferCounterError(char letter)
    : TransferError("The transfer files have reached their last number, " +
                        TransferFileName(letter, kLastTransferNumber) +
                        ".\r\nRestart the server (Edit > Recall > Restart Server) to go on.",
                    coretext::RuntimeFileError{6, "Overflow"}) {}

// Compares before adding, because signed overflow is undefined. 2147483646 still gives 2147483647;
// the call after that throws.
std::int32_t NextTransferNumber(std::int32_t counter, char letter) {
  if (counter >= kLastTransferNumber) throw TransferCounterError(letter);
  return counter + 1;
}

// "WARn OFF\r\nREGress X1 X2;lev" gets one CR LF in text and two in fileBytes, and its lastLine is
// "REGress X1 X2;lev".
PreparedCommand PrepareCommand(std::string_view text) {
  PreparedCommand command;
  command.text = std::string(text);
  // The size test keeps size() - 2 from wrapping. From here on the text has at least two bytes,
  // even for an empty command, so front() and the cut below are valid.
  if (command.text.size() < 2 || command.text.compare(command.text.size() - 2, 2, "\r\n") != 0)
    command.text += "\r\n";
  // Drops one colon only: "::NOTe" goes out as ":NOTe".
  if (command.text.front() == ':') command.text.erase(0, 1);

  const std::string_view body = std::string_view(command.text).substr(0, command.text.size() - 2);
  // Only the pair CR LF breaks a line; "NOTe a\rb" is a single line.
  const std::size_t lastBreak = body.rfind("\r\n");
  command.lastLine = std::string(lastBreak == std::string_view::npos ? body : body.substr(lastBreak + 2));

  // The second CR LF puts an empty line after the command. Conversion comes before any file is
  // made, so text that cannot be stored leaves nothing in the folder.
  const auto bytes = conv::Utf8ToCp1252(command.text + "\r\n");
  if (!bytes) {
    const std::string character = conv::FirstCharacterOutsideCp1252(command.text);
    throw std::invalid_argument(character.empty()
                                    ? std::string("The command is not valid text.")
                                    : "The command holds the character \"" + character +
                                          "\", which the server cannot read.");
  }
  command.fileBytes = *bytes;
  return command;
}

// The working folder line ends in "+", and the window handle has a blank on both sides: 1234 is
// written as " 1234 ".
std::string StartFileText(const StartFileFields& fields) {
  return WithoutTrailingSlash(fields.workingFolder) + "+\r\n" + WithoutTrailingSlash(fields.programFolder) + "\r\n" +
         WithoutTrailingSlash(fields.tempFolder) + "\r\n" + std::to_string(fields.serverMemory) + "\r\n" + " " +
         std::to_string(fields.windowHandle) + " \r\n";
}

// TAB LF alone is two bytes and not final, while TAB CR LF alone is three and is.
bool IsFinalBlock(std::string_view bytes) {
  if (bytes.size() <= 2) return false;
  return bytes.ends_with("\t\r\n") || bytes.ends_with("\t\n");
}

// A block stored with TAB LF is expected here with CR LF after it, hence the four-character case.
// Text with neither ending comes back unchanged.
std::string WithoutFinalMark(std::string text) {
  if (text.ends_with("\t\r\n"))
    text.resize(text.size() - 3);
  else if (text.ends_with("\t\n\r\n"))
    text.resize(text.size() - 4);
  return text;
}

void CreateTransferFile(const std::string& path, std::string_view bytes) {
  if (bytes.empty()) {
    // An empty file is complete the moment it exists.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kTransferFileMode);
    // O_EXCL makes an existing file an error, so an old marker is never taken for a new one.
    if (fd < 0) Fail(errno, path, FileOpenMode::Output);
    ::close(fd);
    return;
  }
  const std::filesystem::path target(path);
  // The temporary file lies in the target's own folder because a rename cannot cross file systems.
  // "A1.tra" gives ".A1.tra.XXXXXX.tmp", which IsTransferFileName recognises if an interrupted
  // write leaves it behind.
  std::string temporary =
      (target.parent_path() / ("." + target.filename().string() + ".XXXXXX.tmp")).string();
  // The 4 is the length of ".tmp". The X's are replaced inside the string itself, so the later
  // unlink and rename use the real name.
  const int fd = ::mkostemps(temporary.data(), 4, O_CLOEXEC);  // O_EXCL: never through a link
  if (fd < 0) Fail(errno, path, FileOpenMode::Output);
  std::size_t done = 0;
  // write may take only part of the bytes, so the loop goes on from where it stopped.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as an I/O error; otherwise the loop could run forever.
    if (n <= 0) {
      const int error = n < 0 ? errno : EIO;
      ::close(fd);
      ::unlink(temporary.c_str());
      Fail(error, path, FileOpenMode::Output);
    }
    done += static_cast<std::size_t>(n);
  }
  // Transfer files are short-lived: no fsync; the rename alone decides what the server sees.
  if (::close(fd) != 0 || RenameWithoutReplacing(temporary, path, false) != 0) {
    // Saved before unlink can change it. When the target already exists this is EEXIST, and the
    // existing file is untouched.
    const int error = errno;
    ::unlink(temporary.c_str());
    Fail(error, path, FileOpenMode::Output);
  }
}

bool TransferFileExists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string ReadTransferFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) Fail(errno, path, FileOpenMode::Input);
  struct stat info {};
  // Asks about the open descriptor, not the path, so the answer holds for the very file that is
  // read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    Fail(EISDIR, path, FileOpenMode::Input);
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      bytes.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      // Built before close, which may change errno. The message is that of a failed read, so Fail,
      // which words a failed open, is not used.
      const coretext::RuntimeFileError runtime = RuntimeFileErrorFrom(errno, path);
      ::close(fd);
      throw TransferError(coretext::ReadErrorMessage(runtime), runtime, path);
    }
  }
  ::close(fd);
  return bytes;
}

// The result is dropped; ClearTransferFolder, which must know whether a file went, calls unlink
// itself.
void RemoveTransferFile(const std::string& path) { ::unlink(path.c_str()); }

void RecordCopyOrigin(const std::string& copy, const std::string& origin) {
  const std::string record = copy + std::string(kCopyOriginSuffix);
  // CreateTransferFile never replaces a file, so an older record has to go first.
  RemoveTransferFile(record);
  try {
    CreateTransferFile(record, origin);
  } catch (const TransferError&) {
    // Without its record the copy reopens under its own name in the working folder.
  }
}

std::string CopyOrigin(const std::string& copy) {
  constexpr std::size_t kLongestOrigin = 4096;  // PATH_MAX
  std::string origin;
  try {
    origin = ReadTransferFile(copy + std::string(kCopyOriginSuffix));
  } catch (const TransferError&) {
    return {};
  }
  const bool untitled = conv::EqualsIgnoreCase(origin, "UNTITLED.WOR");
  // An origin is later used as a path, so anything but an absolute path or the untitled name
  // counts as no record. The length 3 is needed because the literal begins with a NUL.
  if (origin.size() > kLongestOrigin || (!untitled && (origin.empty() || origin.front() != '/')) ||
      origin.find_first_of(std::string_view("\0\r\n", 3)) != std::string::npos)
    return {};
  return origin;
}

void ForgetCopyOrigin(const std::string& copy) { RemoveTransferFile(copy + std::string(kCopyOriginSuffix)); }

std::optional<CopyOriginChange> CopyOriginChangedSince(const std::string& copy) {
  const std::string origin = CopyOrigin(copy);
  // An untitled copy has no file to compare with and ends here.
  if (origin.empty() || origin.front() != '/') return std::nullopt;
  struct stat copyInfo {};
  struct stat originInfo {};
  // stat follows links, so a worksheet reached through one is judged by the file it points to.
  if (::stat(copy.c_str(), &copyInfo) != 0 || ::stat(origin.c_str(), &originInfo) != 0) return std::nullopt;
  const timespec& copied = copyInfo.st_mtim;
  const timespec& changed = originInfo.st_mtim;
  // File times come from a clock of a few milliseconds' steps: a file written in the same step
  // as the copy may be the newer one.
  if (changed.tv_sec < copied.tv_sec || (changed.tv_sec == copied.tv_sec && changed.tv_nsec < copied.tv_nsec))
    return std::nullopt;
  // Only whole seconds are passed on: a copy at 1000 s 500 ns and a file at 1000 s 501 ns are
  // reported as a change with both times 1000.
  return CopyOriginChange{origin, copied.tv_sec, changed.tv_sec};
}

bool ClearTransferFolder(const std::string& transferFolder, const ClearFolderHooks& hooks, std::string& failure) {
  failure.clear();
  const std::filesystem::path folder(WithoutTrailingSlash(transferFolder));
  const std::filesystem::path parent = folder.parent_path();
  const std::string base = folder.filename().string() + "old";

  // Folders set aside at earlier resets go once they are empty.
  std::error_code ec;
  // With ec, a parent that cannot be opened gives an empty listing instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(parent, ec)) {
    if (entry.path().filename().string().starts_with(base)) ::rmdir(entry.path().c_str());
  }

  // Returns true once a pass leaves no transfer file stuck. After a folder is set aside, the next
  // pass lists the new one.
  for (;;) {
    // Names are collected first, so that nothing is removed while the folder is being listed.
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
      if (IsTransferFileName(entry.path().filename().string())) names.push_back(entry.path());
    bool stuck = false;
    // A file that has vanished in the meantime counts as removed. One stuck file does not keep the
    // others from being tried.
    for (const auto& path : names)
      if (::unlink(path.c_str()) != 0 && errno != ENOENT) stuck = true;
    if (!stuck) return true;

    // A missing hook counts as a no.
    if (!hooks.askContinue || !hooks.askContinue()) return false;
    std::string reason;
    bool setAside = false;
    // If "Transferold1" still holds files, the rename fails with EEXIST and n = 2 is tried.
    for (int n = 1; n <= kMaxSetAsideFolders && !setAside; ++n) {
      const std::string target = (parent / (base + std::to_string(n))).string();
      if (RenameWithoutReplacing(folder.string(), target, true) == 0) {
        setAside = true;
      } else if (errno != EEXIST && errno != ENOTEMPTY) {
        // Any other error is not about the name being taken, so trying further numbers is
        // pointless.
        reason = std::strerror(errno);
        break;
      }
    }
    if (!setAside) {
      // An empty reason means that the loop ran out of names.
      failure = "The transfer folder " + folder.string() + " could not be set aside: " +
                (reason.empty() ? "all " + std::to_string(kMaxSetAsideFolders) + " names for it are taken" : reason) +
                ".";
      return false;
    }
    try {
      if (hooks.createPrivateFolder) hooks.createPrivateFolder(transferFolder);
    } catch (const std::exception& error) {
      // The old folder keeps its new name; it is not moved back.
      failure = "A new transfer folder " + folder.string() + " could not be made: " + error.what();
      return false;
    }
  }
}

}  // namespace tolvar::link
