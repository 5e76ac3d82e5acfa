#pragma once
// A file that its program writes in place, appending or from its start (a log, a spool file):
// a symbolic link is followed into its target, as the one writer of files follows it
// (ExamineFileToWrite), so the file opened is the link's regular file and the link stays; a
// dangling link is refused in the writer's words, so that no file is made at its target.

#include <filesystem>
#include <string>

namespace tolvar::conv {

struct FileInPlace {
  std::filesystem::path path;  // what to open (with O_NOFOLLOW): the name, or its link's target
  std::string refusal;         // why it is not opened: "it is a link to c2, which does not exist"; else ""
};
FileInPlace FileToWriteInPlace(const std::filesystem::path& name);

}  // namespace tolvar::conv
