#pragma once
// What a program that is ended by a signal must undo of the writes over files it was making
// (conv::FileReplacement): the new file beside a file is removed, and a file written in place
// gets its old bytes back from the private copy, which is then removed. The record is a small
// fixed table that a signal handler may read; a kill that cannot be caught (SIGKILL) leaves the
// traces the table names.

#include <signal.h>
#include <sys/types.h>

#include <filesystem>

namespace tolvar::conv {

// Called first in every program's main. A write past the file-size limit then fails with its
// error ("File too large"), which the program says, instead of ending the program half-way
// through a file (SIGXFSZ ignored); SIGINT, SIGTERM and SIGHUP still end the program by the
// same signal, after the writes in progress were undone. A signal the program was started
// with ignored stays ignored. A program with handlers of its own for these signals installs
// them after this one (the stand-in server, whose writes finish before it ends).
void PrepareProgramSignals();

// One write's entry in the table, while the write is in progress. When the table is full the
// write goes unrecorded, as it would without this record.
class WriteInProgress {
 public:
  WriteInProgress();
  ~WriteInProgress();
  WriteInProgress(const WriteInProgress&) = delete;
  WriteInProgress& operator=(const WriteInProgress&) = delete;

  // The new file beside the file, removed on a signal.
  void NewFileBeside(const std::filesystem::path& file);
  // The private copy of the old bytes, removed on a signal: while it is being made, and after
  // the file written in place holds the whole new output.
  void OldBytesCopy(const std::filesystem::path& copy);
  // A file being written in place: on a signal its first `size` bytes come back from `copy`,
  // which is then removed.
  void InPlace(const std::filesystem::path& file, const std::filesystem::path& copy, off_t size);
  // Nothing left to undo.
  void Clear();

 private:
  void Record(int state, const std::filesystem::path& file, const std::filesystem::path& copy, off_t size);

  int slot_ = -1;
};

// SIGINT, SIGTERM and SIGHUP held back in this thread while it lives: a file is made and
// recorded with no signal between the two.
class EndSignalsHeld {
 public:
  EndSignalsHeld();
  ~EndSignalsHeld();
  EndSignalsHeld(const EndSignalsHeld&) = delete;
  EndSignalsHeld& operator=(const EndSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// Copies what `from` holds, from where it stands, to `to`; 0 or the system's error number.
// Safe in a signal handler.
int CopyBytes(int from, int to, off_t* copied = nullptr);

// Puts the first `size` bytes of `copy` back into `file` (and cuts it there); 0 or the
// system's error number. Safe in a signal handler.
int PutOldBytesBack(const char* file, const char* copy, off_t size);

}  // namespace tolvar::conv
