/*
 * Gives readers a whole file as one block of bytes and carries buffered output to a file
 * descriptor. Load maps the file, or copies it through read when it can't be mapped; either way
 * data_ and size_ describe the result, and mapped_ tells the destructor whether to unmap. Release
 * and Prepare turn byte offsets into page ranges for madvise. On the output side, the first failed
 * write stops all later ones, and Close reports it.
 */
#include "converter/core/byte_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvar::converter {

FileBytes::~FileBytes() {
  if (mapped_) ::munmap(const_cast<std::uint8_t*>(data_), size_);
}

bool FileBytes::Load(const std::filesystem::path& path, std::string& error) {
  // Never wait for a writer: a FIFO given as input is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? "is a folder" : "not a regular file";
    ::close(fd);
    return false;
  }
  const auto size = static_cast<std::size_t>(st.st_size);
  // mmap refuses a length of 0, so a file that reports no size goes to the read loop.
  if (size > 0) {
    void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (p != MAP_FAILED) {
      ::madvise(p, size, MADV_SEQUENTIAL);
      data_ = static_cast<const std::uint8_t*>(p);
      size_ = size;
      mapped_ = true;
      ::close(fd);
      return true;
    }
  }
  // Files that cannot be mapped are read.
  std::uint8_t chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    copy_.insert(copy_.end(), chunk, chunk + n);
  }
  ::close(fd);
  // Taken only after the loop, since each insert may move the vector's storage.
  data_ = copy_.data();
  size_ = copy_.size();
  return true;
}

void ByteSource::Release(std::size_t begin, std::size_t end) const {
  if (!mapped || bytes.empty()) return;
  static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto base = reinterpret_cast<std::uintptr_t>(bytes.data());
  const std::uintptr_t last = base + std::min(end, bytes.size());
  // The page that holds `begin` goes too (read again, it comes back); the one that holds
  // `end` stays, as the reader goes on there.
  const std::uintptr_t first = (base + std::min(begin, bytes.size())) / page * page;
  // With 4096-byte pages and an aligned base, begin 5000 and end 10000 drop only the page from
  // 4096 to 8192.
  const std::uintptr_t upTo = last / page * page;
  if (upTo > first) ::madvise(reinterpret_cast<void*>(first), upTo - first, MADV_DONTNEED);
}

void ByteSource::Prepare(std::size_t begin, std::size_t end) const {
#ifdef MADV_POPULATE_READ
  if (!mapped || begin >= std::min(end, bytes.size())) return;
  static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto base = reinterpret_cast<std::uintptr_t>(bytes.data());
  // madvise needs a start on a page boundary; the length may be any.
  const std::uintptr_t first = (base + begin) / page * page;
  const std::uintptr_t last = base + std::min(end, bytes.size());
  // Older kernels refuse the advice: the pages then come as they are read.
  ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_READ);
#else
  (void)begin;
  (void)end;
#endif
}

FileSink::~FileSink() {
  // Doesn't flush: bytes still buffered are lost unless Close ran first.
  if (fd_ >= 0) ::close(fd_);
}

void FileSink::WriteThrough(std::string_view bytes) {
  if (!ok() || fd_ < 0) return;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
      return;
    }
    // write may take only part of the bytes; the loop sends the rest.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool FileSink::Close() {
  Flush();
  if (fd_ >= 0) {
    if (::close(fd_) != 0) Fail(errno);
    // Reset even when close fails, so the destructor can't close a number the system may have
    // reused.
    fd_ = -1;
  }
  return ok();
}

}  // namespace tolvar::converter
