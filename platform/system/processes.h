#pragma once
// Starting other programs with an argument list (never through a shell), waiting for their exit
// code, and telling whether a started program still runs.

#include <sys/types.h>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tolvar::sys {

// How the started program's window should come up. A Linux program places its own window, so
// the style is advisory and not passed on.
enum class WindowStyle {
  Hidden = 0, NormalFocus = 1, MinimizedFocus = 2, Maximized = 3, NormalNoFocus = 4, MinimizedNoFocus = 6
};

// The program could not be started (not found, not executable); the message names it.
class ProcessStartError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Exit code reported for a program that was ended by a signal: 128 + the signal number.
inline constexpr int kSignalExitBase = 128;

// The one owner of the programs a program starts: it keeps track of them and collects each as
// soon as it ends (no zombies), with the event loop running, and reports it as ended. Runs on the
// user-interface thread; calls do not block unless they say so.
class Processes {
 public:
  Processes();
  ~Processes();
  Processes(const Processes&) = delete;
  Processes& operator=(const Processes&) = delete;

  // Runs `program` (a path, or a name looked up in PATH) with `arguments` and blocks until it
  // ends; returns its exit code. Throws ProcessStartError when it cannot be started.
  int ShellAndWait(const std::string& program, const std::vector<std::string>& arguments,
                   WindowStyle style = WindowStyle::NormalFocus);

  // Starts `program` without waiting and returns its process id; the event loop collects it when
  // it ends. Throws ProcessStartError.
  pid_t StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                     WindowStyle style = WindowStyle::NormalFocus);

  // True only while the process runs: a started program that has exited (even one not yet
  // collected) is ended; for other processes a zombie counts as ended; unknown ids give false.
  bool IsProcessRunning(pid_t processId);

 private:
  class EndWatch;
  void CollectEnded();
  void Collected(pid_t pid);

  std::set<pid_t> running_;  // started here and not yet seen to end
  std::set<pid_t> ended_;    // started here and collected
  std::map<pid_t, std::unique_ptr<EndWatch>> watches_;  // tell the event loop when one ends
};

}  // namespace tolvar::sys
