#include "platform/system/processes.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

extern char** environ;

namespace tolvar::sys {
namespace {

// posix_spawn attributes and file actions with their cleanup.
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawnattr_init(&attributes_);
    posix_spawn_file_actions_init(&actions_);
    // The child starts with default signal handling and an empty mask, whatever ours are (the
    // main program ignores SIGXFSZ).
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    sigaddset(&defaults, SIGCHLD);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    // A windowed program's standard input is nobody's to read.
    posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const bool searchPath = program.find('/') == std::string::npos;
    const int error = searchPath ? posix_spawnp(&pid, program.c_str(), &actions_, &attributes_, argv.data(), environ)
                                 : posix_spawn(&pid, program.c_str(), &actions_, &attributes_, argv.data(), environ);
    if (error != 0) throw ProcessStartError("Cannot start " + program + ": " + std::strerror(error));
    return pid;
  }

 private:
  posix_spawnattr_t attributes_;
  posix_spawn_file_actions_t actions_;
};

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return kSignalExitBase + WTERMSIG(status);
  return -1;
}

// State letter of a process that is not our child, from /proc; '\0' when it does not exist.
char ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');  // the program name may hold blanks and parentheses
  if (close == std::string::npos || close + 2 >= text.size()) return '\0';
  return text[close + 2];
}

// True while our child `pid` runs; collects it when it has ended.
bool ChildRuns(pid_t pid) {
  int status = 0;
  pid_t result;
  do {
    result = ::waitpid(pid, &status, WNOHANG);
  } while (result < 0 && errno == EINTR);
  return result == 0;
}

// A descriptor that becomes readable when the process ends; -1 where the system has none.
int ProcessEndDescriptor(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}

}  // namespace

// Collects one started program as soon as it ends, from the event loop.
class Processes::EndWatch {
 public:
  EndWatch(Processes& owner, pid_t pid) : descriptor_(ProcessEndDescriptor(pid)) {
    if (descriptor_ < 0 || !QCoreApplication::instance()) return;
    notifier_ = std::make_unique<QSocketNotifier>(descriptor_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [&owner, pid] {
      if (!ChildRuns(pid)) owner.Collected(pid);  // deletes this watch
    });
  }
  ~EndWatch() {
    if (notifier_) {
      // It may be the one whose notification runs now.
      notifier_->setEnabled(false);
      notifier_.release()->deleteLater();
    }
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  EndWatch(const EndWatch&) = delete;
  EndWatch& operator=(const EndWatch&) = delete;

 private:
  int descriptor_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

Processes::Processes() = default;

// Those that have ended are collected; those still running go on without an owner.
Processes::~Processes() { CollectEnded(); }

int Processes::ShellAndWait(const std::string& program, const std::vector<std::string>& arguments, WindowStyle) {
  const pid_t pid = SpawnSetup().Spawn(program, arguments);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return ExitCodeOf(status);
}

pid_t Processes::StartProgram(const std::string& program, const std::vector<std::string>& arguments, WindowStyle) {
  CollectEnded();
  const pid_t pid = SpawnSetup().Spawn(program, arguments);
  running_.insert(pid);
  ended_.erase(pid);
  watches_[pid] = std::make_unique<EndWatch>(*this, pid);
  return pid;
}

void Processes::Collected(pid_t pid) {
  running_.erase(pid);
  ended_.insert(pid);
  watches_.erase(pid);
}

void Processes::CollectEnded() {
  for (auto it = running_.begin(); it != running_.end();) {
    if (ChildRuns(*it)) {
      ++it;
      continue;
    }
    const pid_t pid = *it;
    ++it;
    Collected(pid);
  }
}

bool Processes::IsProcessRunning(pid_t processId) {
  if (processId <= 0) return false;
  if (ended_.count(processId) != 0) return false;
  if (running_.count(processId) != 0) {
    if (ChildRuns(processId)) return true;
    Collected(processId);
    return false;
  }
  const char state = ProcessState(processId);
  return state != '\0' && state != 'Z' && state != 'X';
}

}  // namespace tolvar::sys
