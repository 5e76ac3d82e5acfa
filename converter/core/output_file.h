#pragma once
// Where a conversion's output goes and how it replaces what is there. The output is
// written to a new file beside the file it replaces and renamed over it, which only ever
// replaces a regular file that may be written: a symbolic link is followed to its target (the
// link stays); devices, FIFOs, sockets, folders and write-protected files are refused. The
// replaced file's permission bits (and, for the superuser, its owner) are kept.

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace tolvar::converter {

class OutputFile {
 public:
  // Checks the output named `name`. Nothing on success; otherwise the message line to print.
  static std::optional<std::string> Check(const std::filesystem::path& name, OutputFile& out);

  // Creates the new file beside the replaced one; -1 when it cannot be made, `reason`
  // then holds the system's words.
  int CreateTemporary(std::string& reason);
  // Gives the new file the old one's mode (or `mode` when given) and renames it over the
  // old; false with `reason` when the rename fails. The temporary file is gone either way.
  bool Replace(std::optional<std::filesystem::perms> mode, std::string& reason);
  // Removes the temporary file, when one was made.
  void Discard();

  // The regular file that is replaced or created (a link's target).
  const std::filesystem::path& replaced() const { return replaced_; }

 private:
  std::filesystem::path replaced_;
  std::filesystem::path temporary_;
  bool existed_ = false;
  mode_t mode_ = 0;
  uid_t owner_ = 0;
  gid_t group_ = 0;
};

// Nothing when `path` names a regular file or nothing; otherwise the message line saying
// why it cannot be read as an input (a FIFO would block the reader for ever).
std::optional<std::string> CheckInputFile(const std::filesystem::path& path);

}  // namespace tolvar::converter
