/*
 * Carries one output file through a replacement and words the refusals as message lines. Check
 * comes first, since it stores the name the other methods use; OpenForWriting then creates the
 * replacement, and Replace or Discard ends it. Replace uses the replacement without testing for
 * it, so it may follow only a successful OpenForWriting.
 */
#include "converter/core/output_file.h"

#include "converter/core/text_format.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvar::converter {

namespace fs = std::filesystem;

std::optional<std::string> CheckInputFile(const fs::path& path) {
  struct stat st {};
  // A path that stat cannot examine gives no message here. Links are followed, so a link to a
  // folder is refused like the folder itself.
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return std::nullopt;
  return Sprintf("Error: Input File %s is %s, not a file!\n", path.c_str(), conv::FileKindName(st.st_mode));
}

std::optional<std::string> OutputFile::Check(const fs::path& name, OutputFile& out) {
  out = OutputFile();
  out.name_ = name;
  const conv::FileToWrite file = conv::ExamineFileToWrite(name);
  if (!file.refusal) return std::nullopt;
  const conv::WriteRefusal& refusal = *file.refusal;
  switch (refusal.kind) {
    case conv::WriteRefusal::Kind::DanglingLink:
      return Sprintf("Error: Output File %s is a link to %s, which does not exist!\n", name.c_str(),
                     refusal.detail.c_str());
    case conv::WriteRefusal::Kind::NotAFile:
      return Sprintf("Error: Output File %s is %s, not a file!\n", name.c_str(), refusal.detail.c_str());
    case conv::WriteRefusal::Kind::WriteProtected:
      return Sprintf("Error: Output File %s is write-protected (%s), not replaced!\n", name.c_str(),
                     std::strerror(refusal.error));
    // Leaves the switch for the general message below it.
    case conv::WriteRefusal::Kind::Unreachable: break;
  }
  return Sprintf("Error: Output File %s cannot be reached: %s!\n", name.c_str(), std::strerror(refusal.error));
}

int OutputFile::OpenForWriting(std::string& reason) {
  try {
    file_ = std::make_unique<conv::FileReplacement>(name_);
  } catch (const conv::FileWriteError& error) {
    // A folder that is not there (or no folder) is the name's own: Check refused a dangling link.
    const fs::path folder = name_.has_parent_path() ? name_.parent_path() : fs::path(".");
    if (error.error() == ENOENT) reason = Sprintf("The folder %s does not exist", folder.c_str());
    else if (error.error() == ENOTDIR) reason = Sprintf("%s is not a folder", folder.c_str());
    else reason = error.reason();
    return -1;
  }
  // The writer's sink closes its own descriptor; the routine keeps one to finish with.
  const int fd = ::dup(file_->Descriptor());
  if (fd < 0) {
    // The reason is taken from errno before Discard runs, as its own system calls could change
    // that value.
    reason = std::strerror(errno);
    Discard();
  }
  return fd;
}

// The replacement is dropped on success and failure alike, so a later Discard finds nothing to
// give up and returns an empty text.
bool OutputFile::Replace(std::optional<fs::perms> mode, std::string& reason) {
  try {
    file_->Commit(mode ? std::optional<mode_t>(static_cast<mode_t>(*mode)) : std::nullopt);
  } catch (const conv::FileWriteError& error) {
    reason = error.reason();
    file_.reset();
    return false;
  }
  file_.reset();
  return true;
}

// Does nothing when no replacement is open, so it may be called more than once. The kept text is
// joined on without a space and must bring its own separator.
std::string OutputFile::Discard() {
  if (!file_) return {};
  const std::string kept = file_->Discard();
  file_.reset();
  if (kept.empty()) return {};
  return Sprintf("Error: Output File %s was not written%s!\n", name_.c_str(), kept.c_str());
}

}  // namespace tolvar::converter
