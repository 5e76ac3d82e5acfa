#include "platform/conventions/writes_in_progress.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace tolvar::conv {
namespace {

namespace fs = std::filesystem;

// What a slot of the table asks of a signal handler.
enum SlotState : int { kFree, kBeingChanged, kRemoveFile, kRemoveCopy, kRestore };

// Room for a path as the system takes it (PATH_MAX); a longer one goes unrecorded.
constexpr std::size_t kPathBytes = 4096;
// Writes in progress at one time: a program writes one file at a time, a few at most.
constexpr int kSlots = 16;

struct Slot {
  std::atomic<int> state{kFree};
  char file[kPathBytes];
  char copy[kPathBytes];
  off_t size;
};
Slot slots[kSlots];

constexpr std::array<int, 3> kEndSignals = {SIGINT, SIGTERM, SIGHUP};

sigset_t EndSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kEndSignals) sigaddset(&set, signal);
  return set;
}

// The path, made absolute (the program may change its folder), into `into`; false when it
// does not fit.
bool Put(char (&into)[kPathBytes], const fs::path& path) {
  if (path.empty()) {
    into[0] = '\0';
    return true;
  }
  std::error_code error;
  const std::string text = fs::absolute(path, error).string();
  if (error || text.size() >= kPathBytes) return false;
  std::memcpy(into, text.c_str(), text.size() + 1);
  return true;
}

void Undo(Slot& slot) {
  switch (slot.state.load(std::memory_order_acquire)) {
    case kRemoveFile: ::unlink(slot.file); break;
    case kRemoveCopy: ::unlink(slot.copy); break;
    case kRestore:
      // A copy that cannot be put back stays: tolvar says where it lies at its next start.
      if (PutOldBytesBack(slot.file, slot.copy, slot.size) == 0) ::unlink(slot.copy);
      break;
    default: break;
  }
}

extern "C" void OnEndSignal(int signal) {
  const int saved = errno;
  for (Slot& slot : slots) Undo(slot);
  // The program ends by the same signal, as it would have without this handler: the signal is
  // held while the handler runs and ends the program as it returns.
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  ::raise(signal);
  errno = saved;
}

}  // namespace

void PrepareProgramSignals() {
  ::signal(SIGXFSZ, SIG_IGN);
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  action.sa_mask = EndSignalSet();  // one clean-up at a time
  for (const int signal : kEndSignals) {
    struct sigaction before {};
    if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

EndSignalsHeld::EndSignalsHeld() {
  const sigset_t held = EndSignalSet();
  ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

EndSignalsHeld::~EndSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

WriteInProgress::WriteInProgress() = default;

WriteInProgress::~WriteInProgress() { Clear(); }

void WriteInProgress::NewFileBeside(const fs::path& file) { Record(kRemoveFile, file, {}, 0); }

void WriteInProgress::OldBytesCopy(const fs::path& copy) { Record(kRemoveCopy, {}, copy, 0); }

void WriteInProgress::InPlace(const fs::path& file, const fs::path& copy, off_t size) {
  Record(kRestore, file, copy, size);
}

void WriteInProgress::Record(int state, const fs::path& file, const fs::path& copy, off_t size) {
  const EndSignalsHeld held;
  if (slot_ < 0) {
    for (int i = 0; i < kSlots && slot_ < 0; ++i) {
      int free = kFree;
      if (slots[i].state.compare_exchange_strong(free, kBeingChanged)) slot_ = i;
    }
    if (slot_ < 0) return;
  } else {
    slots[slot_].state.store(kBeingChanged, std::memory_order_release);
  }
  Slot& slot = slots[slot_];
  if (!Put(slot.file, file) || !Put(slot.copy, copy)) {
    slot.state.store(kFree, std::memory_order_release);
    slot_ = -1;
    return;
  }
  slot.size = size;
  slot.state.store(state, std::memory_order_release);
}

void WriteInProgress::Clear() {
  if (slot_ < 0) return;
  const EndSignalsHeld held;
  slots[slot_].state.store(kFree, std::memory_order_release);
  slot_ = -1;
}

int CopyBytes(int from, int to, off_t* copied) {
  char buffer[16 * 1024];
  off_t total = 0;
  for (;;) {
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(to, buffer + done, static_cast<std::size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      done += w;
    }
    total += n;
  }
  if (copied != nullptr) *copied = total;
  return 0;
}

int PutOldBytesBack(const char* file, const char* copy, off_t size) {
  const int from = ::open(copy, O_RDONLY | O_CLOEXEC);
  if (from < 0) return errno;
  const int to = ::open(file, O_WRONLY | O_CLOEXEC);
  if (to < 0) {
    const int error = errno;
    ::close(from);
    return error;
  }
  int error = CopyBytes(from, to);
  if (error == 0 && ::ftruncate(to, size) != 0) error = errno;
  if (error == 0 && ::fsync(to) != 0) error = errno;
  ::close(from);
  if (::close(to) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace tolvar::conv
