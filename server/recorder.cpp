/*
 * Appends text to an optional file that is opened and closed within each call, so no descriptor is
 * held between commands.
 */
#include "server/recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

namespace tolvar::standin {

void Recorder::Append(std::string_view text) const {
  if (!file_ || text.empty()) return;
  // O_NOFOLLOW makes the open fail when the file name itself is a symbolic link; a newly created
  // file is open to its owner alone.
  const int fd = ::open(file_->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    std::cerr << "tlvstart: cannot open the record file " << file_->string() << ": " << std::strerror(errno) << "\n";
    return;
  }
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // An interrupted write took no bytes, so it is repeated from the same place; a short write
    // moves done on and the loop sends the rest.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      std::cerr << "tlvstart: cannot write the record file " << file_->string() << ": " << std::strerror(errno) << "\n";
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

}  // namespace tolvar::standin
