/*
 * Keeps one open worksheet in memory and gathers its changes until they are saved and reported.
 * Commit swaps in a new worksheet and merges its change set into the pending one; Flush writes the
 * file, sends messages built from that set and then empties it. Open and Close both discard
 * whatever is pending, so Flush must run before them if those changes are to be kept.
 */
#include "server/worksheet_session.h"

#include "frontend/worksheet/file/worksheet_file.h"
#include "server/channel.h"
#include "server/element_list.h"
#include "server/errors.h"

namespace tolvar::standin {

void ChangeSet::Merge(const ChangeSet& other) {
  for (int k = 0; k < worksheet::kKindCount; ++k) elements[k].insert(other.elements[k].begin(), other.elements[k].end());
  header = header || other.header;
}

// A header change alone counts as a change, so Flush still saves the file for it.
bool ChangeSet::Empty() const {
  for (const auto& e : elements)
    if (!e.empty()) return false;
  return !header;
}

const worksheet::Worksheet& WorksheetSession::Current() const {
  if (!worksheet_) throw CommandError("No worksheet is open");
  return *worksheet_;
}

void WorksheetSession::Open(worksheet::Worksheet ws, std::filesystem::path path) {
  worksheet_ = std::move(ws);
  path_ = std::move(path);
  lock_.reset();  // a worksheet opened again is locked anew
  // The old lock is already gone here; assigning without the reset would call Take while it was
  // still held, even for the same file.
  lock_ = worksheet::WorksheetLock::Take(path_.string());
  pending_ = {};
}

void WorksheetSession::Close() {
  // Copied before the worksheet is destroyed; closing with nothing open keeps the earlier codes.
  if (worksheet_) lastMissingCodes_ = worksheet_->missingCodes;
  worksheet_.reset();
  lock_.reset();
  path_.clear();
  pending_ = {};
}

void WorksheetSession::Commit(worksheet::Worksheet updated, const ChangeSet& changes) {
  if (!worksheet_) throw CommandError("No worksheet is open");
  try {
    (void)worksheet::WriteWorksheet(updated);  // proves that every element can be stored
  } catch (const worksheet::WorksheetFileError& e) {
    throw CommandError(std::string("The worksheet cannot store this: ") + e.what());
  }
  worksheet_ = std::move(updated);
  pending_.Merge(changes);
}

void WorksheetSession::Flush(Channel& channel) {
  if (!worksheet_ || pending_.Empty()) return;
  try {
    worksheet::SaveWorksheetFile(*worksheet_, path_);
    if (lock_) lock_->Renew();  // the save put a new file in place
  } catch (const std::exception& e) {
    channel.OutputLine(std::string("Error: the worksheet file could not be written: ") + e.what());
    channel.SendMessage(ErrMessage(0, path_.string()));
    return;
  }
  bool any = false;
  for (int k = 0; k < worksheet::kKindCount; ++k) {
    const auto& changed = pending_.elements[k];
    if (changed.empty()) continue;
    const auto kind = static_cast<worksheet::ElementKind>(k);
    // Numbers start at 1 and a changed number may lie above the present count, so the string
    // reaches the larger of the two: 3 elements with changes {2, 5} give 5 characters, with '!' at
    // positions 2 and 5.
    const std::int32_t count = std::max<std::int32_t>(ElementCount(*worksheet_, kind), *changed.rbegin());
    std::string changeString(static_cast<std::size_t>(count), ' ');
    for (std::int32_t n : changed) changeString[static_cast<std::size_t>(n - 1)] = '!';
    channel.SendMessage(UpdMessage(k, changeString));
    any = true;
  }
  if (!any) channel.SendMessage(UpdWithoutKindMessage());
  pending_ = {};
}

}  // namespace tolvar::standin
