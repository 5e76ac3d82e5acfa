#include "platform/conventions/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace tolvar::conv {
namespace {

std::string Reason(const std::filesystem::path& path, const char* what) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

std::string RandomSuffix() {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::random_device device;
  std::string s;
  for (int i = 0; i < 10; ++i) s += kDigits[device() % 36];
  return s;
}

// A new file beside the target, created exclusively, that takes the target's place only once it
// is complete (Commit); otherwise it goes when this does. Every failure throws FileWriteError
// naming the target.
class NewFileBeside {
 public:
  explicit NewFileBeside(std::filesystem::path target) : target_(std::move(target)) {
    const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
    for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
      temporary_ = folder / ("." + target_.filename().string() + "." + RandomSuffix() + ".tmp");
      fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
      if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) throw FileWriteError(Reason(target_, "Cannot create a file beside"));
  }
  ~NewFileBeside() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(temporary_.c_str());
  }
  NewFileBeside(const NewFileBeside&) = delete;
  NewFileBeside& operator=(const NewFileBeside&) = delete;

  void Write(const std::uint8_t* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::write(fd_, bytes + done, size - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        throw FileWriteError(Reason(target_, "Cannot write"));
      }
      done += static_cast<std::size_t>(n);
    }
  }

  void Commit() {
    if (::fsync(fd_) != 0) throw FileWriteError(Reason(target_, "Cannot write"));
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) throw FileWriteError(Reason(target_, "Cannot write"));
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) throw FileWriteError(Reason(target_, "Cannot replace"));
    committed_ = true;
  }

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  bool committed_ = false;
};

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  NewFileBeside file(path);
  file.Write(bytes.data(), bytes.size());
  file.Commit();
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view text) {
  WriteFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void CopyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to) {
  const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) throw FileWriteError(Reason(from, "Cannot read"));
  const std::unique_ptr<const int, void (*)(const int*)> closing(&source, [](const int* fd) { ::close(*fd); });
  NewFileBeside file(to);
  std::array<std::uint8_t, 64 * 1024> buffer{};
  for (;;) {
    const ssize_t n = ::read(source, buffer.data(), buffer.size());
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileWriteError(Reason(from, "Cannot read"));
    }
    file.Write(buffer.data(), static_cast<std::size_t>(n));
  }
  file.Commit();
}

}  // namespace tolvar::conv
