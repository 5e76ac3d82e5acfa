#pragma once
// The recorder: every command text the server receives is appended, byte for byte, to a
// log file named by the environment variable TLVSTART_RECORD, so tests can compare the
// exact text a dialogue sent.

#include <filesystem>
#include <optional>
#include <string_view>

namespace tolvar::standin {

inline constexpr const char* kRecordVariable = "TLVSTART_RECORD";

class Recorder {
 public:
  // Records nothing when `file` is empty.
  explicit Recorder(std::optional<std::filesystem::path> file) : file_(std::move(file)) {}

  // A failure is reported on standard error and does not stop the server.
  void Append(std::string_view commandText) const;

 private:
  std::optional<std::filesystem::path> file_;
};

}  // namespace tolvar::standin
