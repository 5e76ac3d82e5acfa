#pragma once
// Writing over a file so that it stays what it was: every writer of a user's file (and of our
// own files) goes through FileReplacement. The new bytes go to a new file beside the file
// (created exclusively), which takes the file's mode, owner, group, access list and other
// extended attributes, and is then renamed over it, so the file appears only complete. The file
// written is the regular file a name stands for: a symbolic link is followed into its target
// and stays a link.
// Refused: a dangling link, anything but a regular file, and a write-protected file (for the
// superuser, a file with no write bit at all). A file with several names, one whose owner,
// group or attributes a new file cannot take, or one whose folder allows no new file or no
// rename over it (a sticky folder of another owner), is written in place: its old bytes are
// first copied to a private file in the system's temporary folder, and a failed write puts
// them back, or its message says where they are.
// A failure leaves the file as it was and no temporary file behind; so does a program ended by
// SIGINT, SIGTERM or SIGHUP once its main called PrepareProgramSignals (writes_in_progress.h).

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/conventions/writes_in_progress.h"

namespace tolvar::conv {

// "<what> <file>: <reason>", as "Cannot write sheet.wor: No space left on device".
class FileWriteError : public std::runtime_error {
 public:
  FileWriteError(std::string_view what, const std::filesystem::path& file, std::string reason, int error)
      : std::runtime_error(std::string(what) + " " + file.string() + ": " + reason), reason_(std::move(reason)),
        error_(error) {}
  // What follows the file's name: the system's reason, and where old contents are kept.
  const std::string& reason() const { return reason_; }
  // The system's error number behind the failure; 0 when it is a refusal of the file itself.
  int error() const { return error_; }

 private:
  std::string reason_;
  int error_;
};

// Why a name cannot be written over, before anything is written.
struct WriteRefusal {
  enum class Kind { DanglingLink, NotAFile, WriteProtected, Unreachable };
  Kind kind;
  std::string detail;  // the link's target (DanglingLink); "a folder", "a FIFO" … (NotAFile)
  int error = 0;       // the system's reason (WriteProtected, Unreachable)
};

// Why, in the words of a message: "it is a link to c2, which does not exist", "it is a folder,
// not a file", "it is write-protected (Permission denied)".
std::string RefusalReason(const WriteRefusal& refusal);

// What stands at a name that is to be written.
struct FileToWrite {
  std::filesystem::path written;  // the regular file written: the name, or its link's target
  bool exists = false;
  std::optional<WriteRefusal> refusal;
  // The existing file's mode bits, owner, group and number of names.
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  nlink_t links = 0;
};
FileToWrite ExamineFileToWrite(const std::filesystem::path& name);

// Whether `name` (a file name without its folder) is that of the new file that a write over
// `file` makes beside it: a writer ended half-way leaves it, and whoever ended it removes it.
bool IsNewFileBeside(const std::filesystem::path& file, std::string_view name);

// The private copies of the old bytes that writes in place over `file` (the regular file
// written, ExamineFileToWrite's `written`) keep in the system's temporary folder: a writer
// ended half-way leaves its copy, the only place the file's old bytes are then.
std::vector<std::filesystem::path> OldContentsCopies(const std::filesystem::path& file);

// A private copy of old bytes that a writer killed half-way (SIGKILL) left in the temporary
// folder, and the file whose old contents it holds (empty where that is not known).
struct LeftOldContents {
  std::filesystem::path copy;
  std::filesystem::path file;
};
// Those of the user running the program in `folder` (OldContentsFolder()), oldest first.
std::vector<LeftOldContents> LeftOldContentsCopies(const std::filesystem::path& folder);
// The folder where writes in place keep the old bytes: the system's temporary folder ($TMPDIR,
// else /tmp).
std::filesystem::path OldContentsFolder();

// What a file that is not a regular file is, in the words of a message ("a folder", "a FIFO" …).
const char* FileKindName(mode_t mode);

// One write over a file, streamed in blocks. Every failure throws FileWriteError naming the
// file and the system's reason; until Commit the file stays as it was.
class FileReplacement {
 public:
  // A new file gets `newFileMode` when given (a file for its owner's eyes only).
  explicit FileReplacement(const std::filesystem::path& name, std::optional<mode_t> newFileMode = std::nullopt);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  void Write(std::span<const std::uint8_t> bytes);
  void Write(std::string_view bytes);
  // Where the bytes go, for a writer that writes to a descriptor itself (one of its own dup()).
  int Descriptor() const { return fd_; }
  // Puts the written bytes in place, with the old file's mode (or `mode` when given); a new
  // file gets the mode an ordinary new file gets (0666 less the umask).
  void Commit(std::optional<mode_t> mode = std::nullopt);
  // Gives the write up: the file stays as it was. "" or, when the old bytes could not be put
  // back, the sentence saying where they are.
  std::string Discard();

 private:
  void BeginInPlace();
  std::string Restore();
  [[noreturn]] void Fail(const char* what, int error);
  void CommitBeside(mode_t mode);
  void CommitInPlace(std::optional<mode_t> mode);

  std::filesystem::path name_;        // as the caller named it, for messages
  std::filesystem::path written_;     // the regular file written
  std::filesystem::path temporary_;   // the new file beside it (not in place)
  std::filesystem::path oldBytes_;    // the private copy of the old bytes (in place)
  WriteInProgress record_;            // what a signal that ends the program undoes
  bool exists_ = false;
  bool inPlace_ = false;
  bool done_ = false;
  int fd_ = -1;
  mode_t mode_ = 0;  // the old file's mode, or a new file's
  uid_t owner_ = 0;
  gid_t group_ = 0;
  off_t oldSize_ = 0;
};

// Throws FileWriteError naming the file and the system's reason.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
void WriteFileAtomically(const std::filesystem::path& path, std::string_view text);
// The file `from` copied to `to` the same way. Throws FileWriteError naming the file that could
// not be read or written and the system's reason ("Cannot write …: File too large").
void CopyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace tolvar::conv
