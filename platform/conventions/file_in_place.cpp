/*
 * Refuses a dangling link alone; for other refusals it still returns the path ExamineFileToWrite
 * reports, with an empty reason.
 */
#include "platform/conventions/file_in_place.h"

#include "platform/conventions/atomic_file.h"

namespace tolvar::conv {

FileInPlace FileToWriteInPlace(const std::filesystem::path& name) {
  const FileToWrite file = ExamineFileToWrite(name);
  if (!file.refusal || file.refusal->kind != WriteRefusal::Kind::DanglingLink) return {file.written, {}};
  return {name, RefusalReason(*file.refusal)};
}

}  // namespace tolvar::conv
