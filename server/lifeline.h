#pragma once
// The server's tie to the program that started it: it ends when that program has gone
// (no orphaned servers) or when a signal asks it to stop. Every wait of the server sleeps
// through this object, so it notices either within one poll interval.

#include <chrono>
#include <sys/types.h>

namespace tolvar::standin {

// How often the server looks at the transfer folder while it waits: often enough for a
// front end that polls every 200 ms, rare enough not to spin.
inline constexpr std::chrono::milliseconds kPollInterval{25};

class Lifeline {
 public:
  // Asks the kernel for SIGTERM when the parent dies and catches SIGTERM, SIGINT and SIGHUP.
  // The signal handlers set one process-wide flag; this object only reads it.
  static Lifeline Arm();

  // True when a stop signal came or the parent is gone (the server was re-parented).
  bool ShouldStop() const;
  // Throws StopRequested when ShouldStop().
  void Check() const;
  // Sleeps for `duration` in poll-interval slices, checking between them; throws StopRequested.
  void Sleep(std::chrono::milliseconds duration) const;

 private:
  explicit Lifeline(pid_t parent) : parent_(parent) {}
  pid_t parent_;
};

}  // namespace tolvar::standin
