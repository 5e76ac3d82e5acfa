#pragma once
// Where readers get their bytes and writers put theirs. Readers take a byte source (the
// whole file in memory), so tests and fuzzers can feed them memory; writers write to a
// sink that buffers and remembers the first failure.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::converter {

// The bytes of one input file and the name it was given by.
struct ByteSource {
  std::string name;
  std::span<const std::uint8_t> bytes;
  bool mapped = false;  // the bytes are a read-only mapping of the file
  std::string_view text() const { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
  // A reader done with the bytes before `end` (for now) lets the system take back the
  // memory they occupy; reading them again brings them back. Nothing for bytes not mapped.
  void Release(std::size_t end) const { Release(0, end); }
  void Release(std::size_t begin, std::size_t end) const;
  // A reader about to read the bytes in [begin, end) has them mapped in one go rather than
  // page by page (nothing for bytes not mapped).
  void Prepare(std::size_t begin, std::size_t end) const;
};

// A whole file in memory (mapped read-only when possible).
class FileBytes {
 public:
  FileBytes() = default;
  ~FileBytes();
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  // False when the file cannot be opened or read; `error` then holds the reason.
  bool Load(const std::filesystem::path& path, std::string& error);
  std::span<const std::uint8_t> bytes() const { return {data_, size_}; }
  bool mapped() const { return mapped_; }

 private:
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  bool mapped_ = false;
  std::vector<std::uint8_t> copy_;
};

// A buffered output; `Close` reports whether every byte reached the file.
class OutputSink {
 public:
  virtual ~OutputSink() = default;
  void Write(std::string_view bytes) {
    if (buffer_.size() + bytes.size() > kBufferSize) Flush();
    if (bytes.size() >= kBufferSize) {
      WriteThrough(bytes);
      return;
    }
    buffer_.append(bytes);
  }
  void Write(std::span<const std::uint8_t> bytes) {
    Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  void Put(char c) {
    if (buffer_.size() + 1 > kBufferSize) Flush();
    buffer_.push_back(c);
  }
  bool ok() const { return ok_; }
  // The system's error number of the first failed write (0 when none failed, or the failure
  // had no number).
  int error() const { return error_; }
  virtual bool Close() = 0;

 protected:
  void Flush() {
    if (!buffer_.empty()) WriteThrough(buffer_);
    buffer_.clear();
  }
  void Fail(int error = 0) {
    if (ok_) error_ = error;
    ok_ = false;
  }
  virtual void WriteThrough(std::string_view bytes) = 0;

 private:
  static constexpr std::size_t kBufferSize = 1 << 20;
  std::string buffer_;
  bool ok_ = true;
  int error_ = 0;
};

// Collects the output in memory (tests).
class MemorySink : public OutputSink {
 public:
  bool Close() override {
    Flush();
    return ok();
  }
  const std::string& data() const { return data_; }

 protected:
  void WriteThrough(std::string_view bytes) override { data_.append(bytes); }

 private:
  std::string data_;
};

// Writes to an open file descriptor, which it closes.
class FileSink : public OutputSink {
 public:
  explicit FileSink(int fd) : fd_(fd) {}
  ~FileSink() override;
  bool Close() override;

 protected:
  void WriteThrough(std::string_view bytes) override;

 private:
  int fd_;
};

}  // namespace tolvar::converter
