#pragma once
// The warnings file "TxtToNum.ERR": one line per text that had to be altered to be read
// as a number. It is created by the first warning of a run.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace tolvar::converter {

inline constexpr const char* kWarningsFileName = "TxtToNum.ERR";

class WarningsFile {
 public:
  explicit WarningsFile(std::filesystem::path path) : path_(std::move(path)) {}
  ~WarningsFile() { Close(); }
  WarningsFile(const WarningsFile&) = delete;
  WarningsFile& operator=(const WarningsFile&) = delete;

  // Removes a warnings file left by an earlier run.
  void DeleteOld();
  // Writes one line (with its line feed); a file that cannot be created is skipped.
  void Write(std::string_view line);
  bool WasOpened() const { return opened_; }
  // While muted, lines are dropped.
  void Mute(bool muted) { muted_ = muted; }
  void Close();
  const std::filesystem::path& path() const { return path_; }

  // "Column %s Row %4li: %s read as %.12g\n" or "... read as *\n".
  void ColumnWarning(std::string_view column, long row, std::string_view text, double value, double missing);
  // The same with "(From Cell %s)" after the row.
  void CellWarning(std::string_view column, long row, std::string_view cell, std::string_view text,
                   double value, double missing);

 private:
  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
  bool opened_ = false;
  bool failed_ = false;
  bool muted_ = false;
};

}  // namespace tolvar::converter
