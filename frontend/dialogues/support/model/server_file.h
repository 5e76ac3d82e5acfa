#pragma once
// A file typed into a dialogue as a command names it: the server's form of its path (the
// program's ServerPathName: relative to the working folder when it lies there, an alias when it
// holds characters a command cannot carry), or why there is none. No Qt.

#include <functional>
#include <string>
#include <string_view>

namespace tolvar::dialogues {

struct ServerFile {
  std::string path;
  std::string problem;
};

// The server's form of the typed path (blanks around it dropped) from `serverPathName`: when
// that gives "" (neither the file nor its folder exists) or throws (no safe form can be made),
// the problem says so.
ServerFile ServerFileOf(std::string_view typed, const std::function<std::string(const std::string&)>& serverPathName);

// A file the server is to write (a new worksheet, an output file), typed by the user: the typed
// name (blanks around it dropped) with `defaultExtension` when its file name holds no ".", and
// the server's form of it. `named` is that name; `path` is empty and `problem` says why when the
// name is empty, when its file name holds a character a command cannot carry (an alias would be
// written in place of the file), when its folder does not exist or no safe form can be made.
struct ServerFileToWrite {
  std::string named;
  std::string path;
  std::string problem;
};
ServerFileToWrite ServerFileToWriteOf(std::string_view typed, std::string_view defaultExtension,
                                      const std::function<std::string(const std::string&)>& serverPathName);

}  // namespace tolvar::dialogues
