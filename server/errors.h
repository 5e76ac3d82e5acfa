#pragma once
// The two ways a command ends early: an error reported in the output (the server goes on
// with the next command), and a request to stop the whole server.

#include <stdexcept>
#include <string>

namespace tolvar::standin {

// A command that cannot be carried out. The server writes "Error: " and the message as an
// output line; when `fileName` is set it also sends the ERR message (level 0) naming it.
class CommandError : public std::runtime_error {
 public:
  explicit CommandError(const std::string& message, std::string fileName = {})
      : std::runtime_error(message), fileName_(std::move(fileName)) {}
  const std::string& FileName() const { return fileName_; }

 private:
  std::string fileName_;
};

// The program that started the server has gone, or a signal asked it to stop.
class StopRequested : public std::exception {
 public:
  const char* what() const noexcept override { return "the server was asked to stop"; }
};

}  // namespace tolvar::standin
