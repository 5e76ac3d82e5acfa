/*
 * Both warning methods format a line and pass it to Write, which opens the file on demand and puts
 * the heading first. Close belongs after the last warning, because a later Write opens the path
 * again and truncates it.
 */
#include "converter/core/warnings_file.h"

#include "converter/core/text_format.h"

#include <fcntl.h>
#include <unistd.h>

namespace tolvar::converter {

void WarningsFile::DeleteOld() {
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

void WarningsFile::Write(std::string_view line) {
  // Tested before the open, so a muted line creates no file.
  if (failed_ || muted_) return;
  if (file_ == nullptr) {
    // Never follow a link planted under the fixed name.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    file_ = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (file_ == nullptr) {
      // When fdopen fails, the descriptor still belongs to this code.
      if (fd >= 0) ::close(fd);
      // Later warnings then return at once instead of trying the open again.
      failed_ = true;
      return;
    }
    // Stays true after Close, so WasOpened can still be asked then.
    opened_ = true;
    std::fputs("Text to Number Conversion Warnings\n \n", file_);
  }
  std::fwrite(line.data(), 1, line.size(), file_);
}

void WarningsFile::Close() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
}

void WarningsFile::ColumnWarning(std::string_view column, long row, std::string_view text, double value,
                                 double missing) {
  // A string_view may lack the terminator that %s needs, hence the copies.
  const std::string c(column), t(text);
  // Anything at or below the missing value prints as "*"; row 7 is padded to "   7".
  if (value <= missing) Write(Sprintf("Column %s Row %4li: %s read as *\n", c.c_str(), row, t.c_str()));
  else Write(Sprintf("Column %s Row %4li: %s read as %.12g\n", c.c_str(), row, t.c_str(), value));
}

void WarningsFile::CellWarning(std::string_view column, long row, std::string_view cell, std::string_view text,
                               double value, double missing) {
  const std::string c(column), r(cell), t(text);
  if (value <= missing)
    Write(Sprintf("Column %s Row %4li (From Cell %s): %s read as *\n", c.c_str(), row, r.c_str(), t.c_str()));
  else
    Write(Sprintf("Column %s Row %4li (From Cell %s): %s read as %.12g\n", c.c_str(), row, r.c_str(), t.c_str(),
                  value));
}

}  // namespace tolvar::converter
