#pragma once
// The server's current worksheet: the typed worksheet, the file it lives in, and the
// changes not yet written. A command works on a copy and commits it only when the whole
// copy can be stored, so a refused command leaves the worksheet as it was. Changes are
// written (atomically, through the worksheet file library) and reported with one UPD
// message per changed kind at the end of a command, and before anything that lets the
// front end look at the file (a question, closing or replacing the worksheet).

#include "frontend/worksheet/file/worksheet.h"
#include "frontend/worksheet/file/worksheet_lock.h"

#include <array>
#include <filesystem>
#include <optional>
#include <set>

namespace tolvar::standin {

class Channel;

struct ChangeSet {
  std::array<std::set<std::int32_t>, worksheet::kKindCount> elements;  // changed element numbers per kind
  bool header = false;                                                 // title or other header fields

  void Mark(worksheet::ElementKind kind, std::int32_t number) { elements[static_cast<int>(kind)].insert(number); }
  void Merge(const ChangeSet& other);
  bool Empty() const;
};

class WorksheetSession {
 public:
  bool HasWorksheet() const { return worksheet_.has_value(); }
  // Throws CommandError when no worksheet is open.
  const worksheet::Worksheet& Current() const;
  const std::filesystem::path& Path() const { return path_; }
  // The missing-value codes of the worksheet closed last (a save into a new worksheet closes
  // the current one first and then asks for its code); nothing before any was closed.
  const std::optional<std::array<double, 3>>& LastMissingCodes() const { return lastMissingCodes_; }

  // A worksheet just created or opened from `path`; nothing is pending for it.
  void Open(worksheet::Worksheet ws, std::filesystem::path path);
  void Close();

  // Takes over `updated` as the current worksheet once it proves storable; throws
  // CommandError (and keeps the old worksheet) when it is not.
  void Commit(worksheet::Worksheet updated, const ChangeSet& changes);

  // Writes the file and sends the UPD messages when changes are pending. A file that
  // cannot be written is reported as an error (the changes stay pending).
  void Flush(Channel& channel);

 private:
  std::optional<worksheet::Worksheet> worksheet_;
  std::filesystem::path path_;
  // The open worksheet's file is in use (worksheet_lock.h) until it is closed.
  std::optional<worksheet::WorksheetLock> lock_;
  ChangeSet pending_;
  std::optional<std::array<double, 3>> lastMissingCodes_;
};

}  // namespace tolvar::standin
