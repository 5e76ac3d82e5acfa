#pragma once
// Where a conversion's output goes and how it replaces what is there: through the one writer
// of files over a name (platform/conventions/atomic_file.h), which keeps the replaced file's
// mode, owner, group, links and names. Here only the refusals get Sheetmill's own words:
// a dangling link, devices, FIFOs, sockets, folders and write-protected files.

#include "platform/conventions/atomic_file.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tolvar::converter {

class OutputFile {
 public:
  // Checks the output named `name`. Nothing on success; otherwise the message line to print.
  static std::optional<std::string> Check(const std::filesystem::path& name, OutputFile& out);

  // Opens where the bytes go (a new file beside the output, or the output itself where it is
  // written in place): a descriptor of the caller's own (it closes it), or -1 when
  // nothing can be written, `reason` then holding the system's words.
  int OpenForWriting(std::string& reason);
  // Puts the written bytes in place with the old file's mode (or `mode` when given); false
  // with `reason` when that fails, the old file then as it was (or `reason` says where its
  // old contents are).
  bool Replace(std::optional<std::filesystem::perms> mode, std::string& reason);
  // Gives the output up: "" or the message line saying where the old contents are kept.
  std::string Discard();

 private:
  std::filesystem::path name_;
  std::unique_ptr<conv::FileReplacement> file_;
};

// Nothing when `path` names a regular file or nothing; otherwise the message line saying
// why it cannot be read as an input (a FIFO would block the reader for ever).
std::optional<std::string> CheckInputFile(const std::filesystem::path& path);

}  // namespace tolvar::converter
