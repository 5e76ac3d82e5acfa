#pragma once
// Opening, reading and writing text files with the front end's uniform error messages, and the
// tests whether a file or folder may be written.
//
// Files hold one byte per character in Windows-1252 and end their lines with CR LF; texts
// inside the program are UTF-8. A failure is reported once, through the caller's report
// function (the program shows it in a warning box), and the routine then returns an empty
// result; the caller abandons its operation.
//
//   OpenFile file = OpenFileChecked(path, FileOpenMode::Input, report);
//   if (!file) return;                      // already reported
//   const std::string text = ReadAllText(file, report);

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tolvar::coretext {

// The five ways of opening; their words appear in the error message.
enum class FileOpenMode {
  Input,        // "Input": text reading, shared
  Output,       // "Output": text writing; creates the file or empties it
  Append,       // "Append": text writing at the end; creates the file when missing
  Binary,       // "Binary": reading and writing; creates the file when missing
  BinaryWrite,  // "Binary Write": writing in place; an existing file keeps its length and content
};
std::string_view FileOpenModeWord(FileOpenMode mode);

// A file error as the old runtime numbered and described it (53 "File not found", 75
// "Path/File access error", 76 "Path not found" ...), taken from the system's error number.
struct RuntimeFileError {
  int number = 0;
  std::string description;
};
// `path` tells a missing file (53) from a missing folder (76) for ENOENT.
RuntimeFileError RuntimeFileErrorFrom(int systemError, std::string_view path = {});
// The number the old runtime gave an error that reached a handler: out of memory 7, subscript
// out of range 9, overflow 6, type mismatch 13, system (file) errors as RuntimeFileErrorFrom,
// anything else 5.
int RuntimeErrorNumberOf(const std::exception& error);

// "Error 53 while opening <path> for Input: " CR "File not found", and the reading and
// writing forms "Error 57 while reading text: " CR ... / " while writing text: ".
std::string OpenErrorMessage(const RuntimeFileError& error, std::string_view path, FileOpenMode mode);
std::string ReadErrorMessage(const RuntimeFileError& error);
std::string WriteErrorMessage(const RuntimeFileError& error);

// Where the routines report a failure (the program: a warning box with the program's title).
using FileErrorReport = std::function<void(const std::string& message)>;

// An open file; the old runtime's "file number". Closes itself; false when nothing is open.
class OpenFile {
 public:
  OpenFile() = default;
  OpenFile(int descriptor, std::string path, FileOpenMode mode)
      : descriptor_(descriptor), path_(std::move(path)), mode_(mode) {}
  ~OpenFile() { Close(); }
  OpenFile(OpenFile&& other) noexcept { *this = std::move(other); }
  OpenFile& operator=(OpenFile&& other) noexcept;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  explicit operator bool() const { return descriptor_ >= 0; }
  int Descriptor() const { return descriptor_; }
  const std::string& Path() const { return path_; }
  FileOpenMode Mode() const { return mode_; }
  void Close();

 private:
  int descriptor_ = -1;
  std::string path_;
  FileOpenMode mode_ = FileOpenMode::Input;
};

// Opens the file; on failure reports OpenErrorMessage and returns a closed OpenFile. With
// `followLink` false a symbolic link in the file's place is refused (the spool file, whose
// link the program has already followed into its target, opens that very file).
OpenFile OpenFileChecked(const std::string& path, FileOpenMode mode, const FileErrorReport& report,
                         bool followLink = true);

// The rest of the file as it is stored; nothing after a reported read error.
std::optional<std::string> ReadAllBytes(OpenFile& file, const FileErrorReport& report);

// The text of stored bytes: Windows-1252 decoded, and every line ended with CR LF (the last
// one too). A line ends at CR or CR LF; a lone LF stays part of its line. Empty bytes give "".
std::string TextFromFileBytes(std::string_view bytes);

// The whole remaining file as text (TextFromFileBytes); "" after a reported read error.
std::string ReadAllText(OpenFile& file, const FileErrorReport& report);

// Writes the text and CR LF; false after a reported write error.
bool WriteText(OpenFile& file, std::string_view text, const FileErrorReport& report);

// The Windows-1252 bytes of a UTF-8 text, each character that code page cannot store written
// as "?" (as the files of the system are read by programs that know only that code page).
std::string EncodeForTextFile(std::string_view utf8);

// True when the file at `path` may not be written: it has no write permission bit, it is not
// there and its folder has none (a file that is there is written in place when its folder
// takes no new file), or opening it for appending is refused. Nothing is created. No message.
bool IsFileWriteBarred(const std::string& path);
// Why, in words that follow "The file ... cannot be written: ": "it is read-only", "its folder
// is read-only", or the system's reason for refusing it ("Permission denied"); nothing when the
// file may be written (or is missing).
std::optional<std::string> FileWriteRefusal(const std::string& path);
// The sentence that tells it: "The file <path> cannot be written: <reason>.".
std::string CannotBeWritten(const std::string& path, const std::string& reason);

// True when files may not be written into `folder` (ending with "/"): it has no write
// permission bit, or a test file cannot be created in it. The test file is removed again and
// never replaces an existing file. No message.
bool IsFolderWriteBarred(const std::string& folder);
// Why, in the same words for a file to be written there ("its folder is read-only", or the
// system's reason); nothing when files may be written there.
std::optional<std::string> FolderWriteRefusal(const std::string& folder);

}  // namespace tolvar::coretext
