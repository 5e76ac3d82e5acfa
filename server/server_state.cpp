/*
 * Resolves file names from commands and appends lines to the log. AppendToLog converts and joins
 * its lines first and only then opens, writes and closes the file.
 */
#include "server/server_state.h"

#include "server/errors.h"
#include "server/text.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tolvar::standin {

std::filesystem::path ServerState::Resolve(std::string_view name) const {
  const std::filesystem::path path{std::string(name)};
  return path.is_absolute() ? path : workingFolder / path;
}

void AppendToLog(const LogState& log, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += ToTransferText(line) + std::string(kCrLf);
  // With no lines the file is not even opened, so nothing is created or reported.
  if (bytes.empty()) return;
  // The log state already names a link's target, so a symbolic link found here is refused and not
  // followed.
  const int fd = ::open(log.file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) throw CommandError("Cannot write the log file " + log.file.string() + ": " + std::strerror(errno));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The reason is taken before the close, which may overwrite errno.
      const std::string reason = std::strerror(errno);
      ::close(fd);
      throw CommandError("Cannot write the log file " + log.file.string() + ": " + reason);
    }
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

}  // namespace tolvar::standin
