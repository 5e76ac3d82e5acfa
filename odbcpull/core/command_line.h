#pragma once
// The program's command line: options anywhere, each a whole argument ("/c" or "-c",
// "/d=folder" or "-d=folder", "/w=top,left,width,height" or "-w=..."), then up to two plain
// arguments: a worksheet file and a retrieval file to rerun. An absolute path begins with
// "/" and is never taken for an option.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tolvar::odbcpull {

struct CommandLine {
  std::string startFolder;                   // /d=
  bool closeAfterSave = false;               // /c
  std::optional<std::array<int, 4>> window;  // /w=: top, left, width, height
  std::string worksheet;                     // first plain argument
  std::string retrievalFile;                 // second plain argument
  std::vector<std::string> problems;         // options that could not be read
  // /c with both files: rerun the retrieval into the worksheet without any window.
  bool IsBatch() const { return closeAfterSave && !worksheet.empty() && !retrievalFile.empty(); }
};

// `arguments` without the program's own name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace tolvar::odbcpull
