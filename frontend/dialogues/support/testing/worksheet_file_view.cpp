/*
 * Answers a dialogue's questions about the current worksheet from a copy of its file held in
 * memory. Open fills that copy and the path, and the queries read the copy alone, so a change on
 * disk shows only after Reload. An empty path means that no worksheet is current. Queries about
 * single elements go through Exists, which turns a closed worksheet or an unknown number into an
 * empty answer. Elements and items count from 1, the vectors behind them from 0.
 */
#include "frontend/dialogues/support/testing/worksheet_file_view.h"

#include <stdexcept>

#include "frontend/worksheet/file/worksheet_file.h"
#include "platform/conventions/ascii_case.h"

namespace tolvar::dialogues::testing {
namespace {

// Counts the bytes that are not of the form 10xxxxxx, which in UTF-8 only continue a character:
// the two bytes C3 A9 count as 1.
std::int32_t CharacterCount(std::string_view utf8) {
  std::int32_t count = 0;
  for (const unsigned char c : utf8) count += (c & 0xC0) != 0x80;
  return count;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += (joined.empty() ? "" : "\r\n") + line;
  return joined;
}

}  // namespace

void WorksheetFileView::Open(const std::filesystem::path& path) {
  // Loading comes first: if it throws, the worksheet and path held before stay as they were.
  worksheet::ReadResult read = worksheet::LoadWorksheetFile(path);
  ws_ = std::move(read.worksheet);
  path_ = path.string();
}

void WorksheetFileView::Reload() {
  // The current column survives a reload, as Open does not touch it. The argument is a temporary
  // path made from path_, so Open can assign path_ meanwhile.
  if (!path_.empty()) Open(path_);
}

void WorksheetFileView::Close() {
  path_.clear();
  ws_ = {};
  currentColumn_ = 0;
}

bool WorksheetFileView::Exists(int dataType, std::int32_t elementNo) const {
  // Zero must be refused here: it would pass the <= tests below, and the callers' minus 1 would
  // wrap to a huge index.
  if (path_.empty() || elementNo < 1) return false;
  switch (dataType) {
    case kStrings: return static_cast<std::size_t>(elementNo) <= ws_.strings.size();
    case kLabelColumns: return static_cast<std::size_t>(elementNo) <= ws_.labelColumns.size();
    case kConstants: return static_cast<std::size_t>(elementNo) <= ws_.constants.size();
    case kColumns: return static_cast<std::size_t>(elementNo) <= ws_.columns.size();
    // The one matrix exists even when its order is 0; GetElementLength tells the two apart.
    case kMatrix: return elementNo == 1;
    default: return false;
  }
}

// The pointer goes into ws_, so it must not be kept across Open, Reload or Close.
const worksheet::Column* WorksheetFileView::ColumnAt(std::int32_t elementNo) const {
  return Exists(kColumns, elementNo) ? &ws_.columns[static_cast<std::size_t>(elementNo) - 1] : nullptr;
}

std::int32_t WorksheetFileView::GetAValue(int dataType, int index) const {
  // A bad index throws here, unlike a missing element, which reads as empty or 0.
  if (dataType < 0 || dataType >= kKindCount || index < 0 || index > 5) throw std::out_of_range("element table index");
  const worksheet::KindEntry& e = ws_.table[static_cast<std::size_t>(dataType)];
  const std::int32_t entries[6] = {e.count, e.length, e.offset, e.bytesPerElement, e.bytesPerItem, e.inUse};
  return entries[index];
}

std::int32_t WorksheetFileView::GetCValue(int index) const {
  if (index < 0 || index >= static_cast<int>(ws_.header.size())) throw std::out_of_range("header index");
  return ws_.header[static_cast<std::size_t>(index)];
}

std::string WorksheetFileView::GetXValue(int dataType, int index) const {
  return dataType == kMatrix && index == 2 ? ws_.matrix.formedFrom : std::string();
}

double WorksheetFileView::GetMissingValue(int index) const {
  if (index < 0 || index > 2) throw std::out_of_range("missing value index");
  return ws_.missingCodes[static_cast<std::size_t>(index)];
}

// The unit depends on the kind: characters for a string, items for columns and label columns, and
// 1 or 0 for a constant or the matrix, so a matrix of order 5 gives 1.
std::int32_t WorksheetFileView::GetElementLength(int dataType, std::int32_t elementNo) const {
  if (!Exists(dataType, elementNo)) return 0;
  const auto i = static_cast<std::size_t>(elementNo) - 1;
  switch (dataType) {
    case kStrings: return CharacterCount(ws_.strings[i]);
    case kLabelColumns: return static_cast<std::int32_t>(ws_.labelColumns[i].labels.size());
    case kConstants: return ws_.constants[i] ? 1 : 0;
    case kColumns: return static_cast<std::int32_t>(ws_.columns[i].values.size());
    default: return ws_.matrix.order > 0 ? 1 : 0;
  }
}

std::string WorksheetFileView::GetElementType(int dataType, std::int32_t elementNo) const {
  const worksheet::Column* c = dataType == kColumns ? ColumnAt(elementNo) : nullptr;
  return c ? std::string(1, c->type) : std::string();
}

std::int32_t WorksheetFileView::GetElementLock(int dataType, std::int32_t elementNo) const {
  if (!Exists(dataType, elementNo)) return 0;
  const auto i = static_cast<std::size_t>(elementNo) - 1;
  if (dataType == kLabelColumns) return ws_.labelColumns[i].lock;
  if (dataType == kColumns) return ws_.columns[i].lock;
  if (dataType == kMatrix) return ws_.matrix.lock;
  return 0;
}

std::int32_t WorksheetFileView::GetElementDf(int dataType, std::int32_t elementNo) const {
  const worksheet::Column* c = dataType == kColumns ? ColumnAt(elementNo) : nullptr;
  return c ? c->degreesOfFreedom : 0;
}

// Runs the targets together as letter and number without a separator, in the order of the file's
// links.
std::string WorksheetFileView::GetElementPointers(int dataType, std::int32_t elementNo) const {
  if (!Exists(dataType, elementNo)) return {};
  std::string pointers;
  for (const worksheet::Link& link : ws_.links)
    if (static_cast<int>(link.from.kind) == dataType && link.from.number == elementNo)
      pointers += std::string(1, kKindLetters[static_cast<std::size_t>(link.to.kind)]) + std::to_string(link.to.number);
  return pointers;
}

std::int32_t WorksheetFileView::GetElementLabel(int dataType, std::int32_t elementNo) const {
  return dataType == kColumns && Exists(kColumns, elementNo) ? ws_.LabelColumnOf(elementNo) : 0;
}

WorksheetValue WorksheetFileView::GetDataValue(int dataType, std::int32_t elementNo, std::int32_t itemNo) const {
  if (!Exists(dataType, elementNo)) return NullValue{};
  const auto i = static_cast<std::size_t>(elementNo) - 1;
  // Item 0 wraps to the largest index here, so the cases that use j test itemNo first.
  const auto j = static_cast<std::size_t>(itemNo) - 1;
  switch (dataType) {
    case kStrings: return ws_.strings[i];
    case kLabelColumns: {
      const auto& labels = ws_.labelColumns[i].labels;
      if (itemNo < 1) return NullValue{};
      // An item past the last label reads as empty text, not null: with 3 labels, item 4 gives ""
      // and item 0 gives null.
      return j < labels.size() ? labels[j] : std::string();
    }
    case kConstants:
      if (!ws_.constants[i]) return NullValue{};
      return *ws_.constants[i];
    case kColumns: {
      const auto& values = ws_.columns[i].values;
      if (itemNo < 1 || j >= values.size()) return NullValue{};
      return values[j];
    }
    // Only the matrix gets here, since Exists has refused unknown kinds.
    default: return std::monostate{};
  }
}

std::string WorksheetFileView::GetLabelValues(std::int32_t elementNo) const {
  return Exists(kLabelColumns, elementNo) ? JoinLines(ws_.labelColumns[static_cast<std::size_t>(elementNo) - 1].labels)
                                          : std::string();
}

std::string WorksheetFileView::GetFactorValues(std::int32_t elementNo) const {
  const worksheet::Column* c = ColumnAt(elementNo);
  if (!c || c->type != worksheet::kFactor) return {};
  // Labels take precedence over level numbers.
  if (const std::int32_t label = ws_.LabelColumnOf(elementNo); label > 0) return GetLabelValues(label);
  std::vector<std::string> levels;
  for (std::int32_t level = 1; level <= c->degreesOfFreedom + 1; ++level) levels.push_back(std::to_string(level));
  return JoinLines(levels);
}

std::int32_t WorksheetFileView::GetNoOfFactorLevels(std::int32_t elementNo) const {
  const worksheet::Column* c = ColumnAt(elementNo);
  return c && c->type == worksheet::kFactor ? c->degreesOfFreedom + 1 : 0;
}

std::string WorksheetFileView::GetColumnName(std::int32_t elementNo) const {
  const worksheet::Column* c = ColumnAt(elementNo);
  return c ? c->name : std::string();
}

std::int32_t WorksheetFileView::GetColumnNoFromName(std::string_view name) const {
  if (path_.empty()) return 0;
  // The lowest-numbered column wins when several names match; 0 means none did.
  for (std::size_t i = 0; i < ws_.columns.size(); ++i)
    if (conv::EqualsIgnoreCase(ws_.columns[i].name, name)) return static_cast<std::int32_t>(i) + 1;
  return 0;
}

}  // namespace tolvar::dialogues::testing
