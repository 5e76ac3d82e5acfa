#include "platform/conventions/file_in_place.h"

#include "platform/conventions/atomic_file.h"

namespace tolvar::conv {

FileInPlace FileToWriteInPlace(const std::filesystem::path& name) {
  const FileToWrite file = ExamineFileToWrite(name);
  if (!file.refusal || file.refusal->kind != WriteRefusal::Kind::DanglingLink) return {file.written, {}};
  // The writer's own words: it refuses a dangling link before it makes anything.
  try {
    FileReplacement refused(name);
  } catch (const FileWriteError& error) {
    return {name, error.reason()};
  }
  return {name, {}};  // the link's target appeared meanwhile: opened as a link it is refused
}

}  // namespace tolvar::conv
