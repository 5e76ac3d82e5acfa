/*
 * Checks and converts the lines of the start file in order, so the error names the first line at
 * fault. The number of lines is checked before any is read by index.
 */
#include "server/start_file.h"

#include "server/command_text.h"
#include "server/text.h"

#include <string>
#include <vector>

namespace tolvar::standin {

StartFile ParseStartFile(std::string_view text) {
  const std::vector<std::string> lines = SplitLines(text);
  // A blank sixth line is accepted, as a line break after the fifth line can leave one.
  if (lines.size() < 5 || (lines.size() > 5 && !Trim(lines[5]).empty()))
    throw StartFileError("The start file must hold five lines; it holds " + std::to_string(lines.size()));
  const auto folder = [&](int index, std::string_view what) {
    std::string_view s = lines[index];
    // One "+" is dropped, from the first line only: "/work+" becomes "/work", and a line holding
    // just "+" counts as empty.
    if (index == 0 && !s.empty() && s.back() == '+') s.remove_suffix(1);
    if (s.empty()) throw StartFileError("Line " + std::to_string(index + 1) + " of the start file (" +
                                        std::string(what) + ") is empty");
    return std::filesystem::path(std::string(s));
  };
  StartFile start;
  start.workingFolder = folder(0, "working folder");
  start.programFolder = folder(1, "program folder");
  start.temporaryFolder = folder(2, "temporary folder");
  const auto memory = ParseWhole(lines[3]);
  if (!memory || *memory < 0)
    throw StartFileError("Line 4 of the start file must be the memory setting as a whole number, not \"" + lines[3] + "\"");
  start.memoryMegabytes = *memory;
  // The blanks around the handle are removed before parsing. Unlike the memory setting, the handle
  // may be negative.
  const auto handle = ParseWhole(Trim(lines[4]));
  if (!handle) throw StartFileError("Line 5 of the start file must be the window handle, not \"" + lines[4] + "\"");
  start.windowHandle = *handle;
  return start;
}

}  // namespace tolvar::standin
