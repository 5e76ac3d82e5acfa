#include "converter/core/output_file.h"

#include "converter/core/text_format.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tolvar::converter {

namespace fs = std::filesystem;

namespace {

// What a file that is not a regular file is, in the words of a message.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

}  // namespace

std::optional<std::string> CheckInputFile(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return std::nullopt;
  return Sprintf("Error: Input File %s is %s, not a file!\n", path.c_str(), KindOf(st.st_mode));
}

std::optional<std::string> OutputFile::Check(const fs::path& name, OutputFile& out) {
  out = OutputFile();
  out.replaced_ = name;
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0) return std::nullopt;  // a new file
  if (S_ISLNK(st.st_mode)) {
    std::error_code ec;
    const fs::path target = fs::canonical(name, ec);
    if (ec) {
      std::error_code ignored;
      return Sprintf("Error: Output File %s is a link to %s, which does not exist!\n", name.c_str(),
                     fs::read_symlink(name, ignored).c_str());
    }
    out.replaced_ = target;
    if (::stat(target.c_str(), &st) != 0) return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) return Sprintf("Error: Output File %s is %s, not a file!\n", name.c_str(), KindOf(st.st_mode));
  // Renaming over a file needs only its folder's permission: a file its owner protected from
  // writing is not replaced behind his back. The superuser may write any file, so for him a
  // file without any write permission is the protected one.
  int protection = ::access(out.replaced_.c_str(), W_OK) == 0 ? 0 : errno;
  if (protection == 0 && ::geteuid() == 0 && (st.st_mode & 0222) == 0) protection = EACCES;
  if (protection != 0)
    return Sprintf("Error: Output File %s is write-protected (%s), not replaced!\n", name.c_str(), std::strerror(protection));
  out.existed_ = true;
  out.mode_ = st.st_mode & 07777;
  out.owner_ = st.st_uid;
  out.group_ = st.st_gid;
  return std::nullopt;
}

int OutputFile::CreateTemporary(std::string& reason) {
  fs::path folder = replaced_.parent_path();
  if (folder.empty()) folder = ".";
  const std::string pattern = (folder / ("." + replaced_.filename().string() + ".XXXXXX.$$$")).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = ::mkstemps(buffer.data(), 4);
  if (fd < 0) {
    if (errno == ENOENT) reason = Sprintf("The folder %s does not exist", folder.c_str());
    else if (errno == ENOTDIR) reason = Sprintf("%s is not a folder", folder.c_str());
    else reason = std::strerror(errno);
    return -1;
  }
  temporary_ = fs::path(buffer.data());
  return fd;
}

bool OutputFile::Replace(std::optional<fs::perms> mode, std::string& reason) {
  mode_t bits = 0;
  if (mode) {
    bits = static_cast<mode_t>(*mode) & 07777;
  } else if (existed_) {
    bits = mode_;
  } else {
    // A new file gets the permissions an ordinary new file would get.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    bits = 0666 & ~mask;
  }
  // The superuser replacing someone's file leaves it theirs.
  if (existed_ && ::geteuid() == 0 && ::chown(temporary_.c_str(), owner_, group_) != 0) {
    // The file is still written, owned by the superuser.
  }
  ::chmod(temporary_.c_str(), bits);
  if (std::rename(temporary_.c_str(), replaced_.c_str()) != 0) {
    reason = std::strerror(errno);
    Discard();
    return false;
  }
  temporary_.clear();
  return true;
}

void OutputFile::Discard() {
  if (temporary_.empty()) return;
  std::error_code ignored;
  fs::remove(temporary_, ignored);
  temporary_.clear();
}

}  // namespace tolvar::converter
