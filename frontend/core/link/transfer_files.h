#pragma once
// The files of the transfer folder, the private folder through which the front end and the
// statistics server talk:
//
//   Start.tra      front end  the start file handed to the server on its command line
//   A<n> / B<n>    front end  command text / empty marker            (command counter)
//   C<c> / D<c>    server     one block of output / marker           (output counter)
//   E<m> / F<m>    server     one internal message / marker          (message counter)
//   I<m>           server     graph description of message m
//   G<r> / H<r>    front end  reply to a question / empty marker     (reply counter)
//   ESCAPE.TRA     front end  empty: interrupt the running macro
//
// A data file is complete before its marker exists, and a reader opens it only after it has
// seen the marker. Our files are written under a temporary name and renamed into place without
// replacing anything; nothing here is ever opened or created through a symbolic link. Text in
// these files is Windows-1252.

#include <cstdint>
#include <ctime>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "frontend/core/text/text_files.h"

namespace tolvar::link {

inline constexpr std::string_view kTransferFolderName = "Transfer";
inline constexpr std::string_view kStartFileName = "Start.tra";
inline constexpr std::string_view kInterruptFileName = "ESCAPE.TRA";

// Limits the server puts on the folders of the start file, counted with the trailing "/".
inline constexpr std::size_t kMaxProgramFolderLength = 80;
inline constexpr std::size_t kMaxWorkingFolderLength = 79;
inline constexpr std::size_t kMaxTempFolderLength = 80;

// How many numbered names ("Transferold1" ...) a reset tries when it has to set the old
// transfer folder aside.
inline constexpr int kMaxSetAsideFolders = 100;

// "A12.tra": the letter and the counter, without leading zeros.
std::string TransferFileName(char letter, std::int32_t number);

// The four counters; all start at 1 and only grow during one run of the server.
struct TransferCounters {
  std::int32_t command = 1;
  std::int32_t output = 1;
  std::int32_t message = 1;
  std::int32_t reply = 1;
};

// A transfer file that could not be made, read or removed.
class TransferError : public std::runtime_error {
 public:
  TransferError(const std::string& message, coretext::RuntimeFileError error, std::string path = {})
      : std::runtime_error(message), error_(std::move(error)), path_(std::move(path)) {}
  const coretext::RuntimeFileError& FileError() const { return error_; }
  // The file; "" when the error is no one file's (the counters ran out).
  const std::string& Path() const { return path_; }

 private:
  coretext::RuntimeFileError error_;
  std::string path_;
};

// The largest number of a transfer file; a counter never goes past it.
inline constexpr std::int32_t kLastTransferNumber = std::numeric_limits<std::int32_t>::max();

// A counter at kLastTransferNumber has no next number (the old runtime's overflow, 6). Only a
// restart of the server, which counts from 1 again, goes on; the message says so.
class TransferCounterError : public TransferError {
 public:
  explicit TransferCounterError(char letter);
};

// The number after `counter`, the counter of the files named by `letter`; TransferCounterError
// when there is none.
std::int32_t NextTransferNumber(std::int32_t counter, char letter);

// The old runtime's number of an error the link reports as unexpected: a transfer file's own
// number, else RuntimeErrorNumberOf.
std::int32_t UnexpectedErrorNumber(const std::exception& error);

// A command text as it goes to the server.
struct PreparedCommand {
  std::string text;      // CR LF appended when missing, one leading ":" dropped (UTF-8)
  std::string lastLine;  // its last line, without line end
  std::string fileBytes; // the command file: the text and one more CR LF, in Windows-1252
};
// Throws std::invalid_argument when the text holds a character that Windows-1252 cannot
// store, naming the character (the server could not read it back).
PreparedCommand PrepareCommand(std::string_view text);

// The five lines of the start file, each ended by CR LF.
struct StartFileFields {
  std::string workingFolder;   // with its trailing "/", which the file leaves out
  std::string programFolder;
  std::string tempFolder;
  std::int32_t serverMemory = 0;
  std::int64_t windowHandle = 0;
};
std::string StartFileText(const StartFileFields& fields);  // UTF-8

// An output block that ends a command: its stored bytes end with TAB CR LF (or TAB LF) and it
// is longer than two bytes.
bool IsFinalBlock(std::string_view storedBytes);
// The text of a final block (as TextFromFileBytes gives it) without its closing TAB and line end.
std::string WithoutFinalMark(std::string text);

// Creates `path` with `bytes` without replacing an existing file (TransferError otherwise).
void CreateTransferFile(const std::string& path, std::string_view bytes);
// True when `path` is there as a file of its own (a symbolic link does not count).
bool TransferFileExists(const std::string& path);
// The stored bytes; TransferError when the file cannot be opened (a symbolic link cannot) or read.
std::string ReadTransferFile(const std::string& path);
// Removes the file; a missing file is no error.
void RemoveTransferFile(const std::string& path);

// Where a working copy of the transfer folder came from: the user's worksheet file it was
// copied from, or "UNTITLED.WOR" for one that saves under a name the user gives. The record lies
// beside the copy as "<copy>.from", so that a copy left by a run that did not end normally
// opens again as the user's worksheet. Recording is best effort: a copy without a record opens
// as before, saving into the working folder under its own name.
inline constexpr std::string_view kCopyOriginSuffix = ".from";
void RecordCopyOrigin(const std::string& copy, const std::string& origin);
// The recorded origin; "" when there is none, or the record is no absolute path (nor
// "UNTITLED.WOR"), is too long or cannot be read.
std::string CopyOrigin(const std::string& copy);
void ForgetCopyOrigin(const std::string& copy);
// The recorded origin of `copy` was written after the copy was last written (or at the same
// moment, which file times cannot tell apart): what the copy holds may be older than that file,
// and saving it there would undo the newer change.
struct CopyOriginChange {
  std::string origin;
  std::time_t copyWritten = 0;
  std::time_t originWritten = 0;
};
// The change when there is one; nothing when the origin is unknown, untitled, gone, or older.
std::optional<CopyOriginChange> CopyOriginChangedSince(const std::string& copy);

// Empties the transfer folder (ending with "/") of transfer files, as the start and every
// restart of the server do:
// 1. empty folders left beside it as "<folder>old<n>" are removed (ones still holding files stay);
// 2. every "*.tra" file goes, with the temporary files of interrupted writes;
// 3. when one cannot be removed, `askContinue` decides: false gives false; true sets the folder
//    aside as "<folder>old<n>" (the first free n up to kMaxSetAsideFolders), has
//    `createPrivateFolder` make a new one under the old name and carries on.
// Other files (worksheet copies) stay. Returns true when the folder holds no transfer file.
// `failure` gets a message when setting the folder aside or making the new one failed (the
// result is then false); it stays empty when the user chose to stop.
struct ClearFolderHooks {
  std::function<bool()> askContinue;
  std::function<void(const std::string& folder)> createPrivateFolder;  // throws on failure
};
bool ClearTransferFolder(const std::string& transferFolder, const ClearFolderHooks& hooks, std::string& failure);

}  // namespace tolvar::link
