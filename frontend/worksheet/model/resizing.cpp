// Resizing the worksheet through the sizes dialogue, and handing the resized worksheet back to
// the server: the server closes it, the window writes it into the server's file, the server
// opens it again.

#include <algorithm>
#include <limits>

#include "frontend/worksheet/model/utf8_text.h"
#include "frontend/worksheet/model/worksheet_window_model.h"

namespace tolvar::worksheet {
namespace {

constexpr std::string_view kLockedDataMessage = "Resizing will remove some locked data from the worksheet";
constexpr std::string_view kDataLossQuestion =
    "Resizing will remove some data items from the worksheet. Do you want to continue?";
constexpr std::string_view kNegativeSizesMessage = "The worksheet sizes cannot be negative.";
constexpr std::string_view kCannotTakeSizes = "The worksheet cannot take these sizes: ";
constexpr std::string_view kWriteFailedMessage =
    "The resized worksheet could not be written, so the worksheet keeps its former sizes.\r\n\r\n";
constexpr int kNumberWordBytes = 5;

// Empty text counts as blank too, since the search then finds nothing.
bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// Distinct missing-value codes, as the header's C13 counts them.
std::int32_t DistinctCodes(const std::array<double, 3>& codes) {
  // Each code adds one if no earlier code equals it. Codes -1, -1, -2 give 1 + 0 + 1 = 2, and -1,
  // -2, -1 give 1 + 1 + 0 = 2.
  return 1 + (codes[0] != codes[1] ? 1 : 0) + (codes[2] != codes[0] && codes[2] != codes[1] ? 1 : 0);
}

// Callers compute the size in 64 bits and narrow it here, so an oversized product throws instead
// of wrapping to a wrong table entry.
std::int32_t TableBytes(std::int64_t bytes) {
  if (bytes > std::numeric_limits<std::int32_t>::max())
    throw WorksheetFileError("The worksheet is too large for a worksheet file.");
  return static_cast<std::int32_t>(bytes);
}

// Whether the stored matrix goes with a largest order of `order`.
bool MatrixWouldGo(const Matrix& matrix, std::int32_t order) { return matrix.order > 0 && matrix.order > order; }

// `ws` with the sizes of `sizes` and the codes `codes`, keeping what fits.
Worksheet Resized(Worksheet ws, const SizeRecord& sizes, const std::array<float, 3>& codes) {
  // Both helpers feed casts to std::size_t, so the sizes must not be negative. ResizeThroughDialog
  // refuses negative ones before it calls this function.
  const auto count = [&](int kind) { return static_cast<std::size_t>(sizes.number[static_cast<std::size_t>(kind)]); };
  const auto length = [&](int kind) { return sizes.length[static_cast<std::size_t>(kind)]; };
  for (int i = 0; i < 3; ++i) ws.missingCodes[static_cast<std::size_t>(i)] = codes[static_cast<std::size_t>(i)];
  // The header's count has to follow the codes just taken over.
  ws.header[13] = DistinctCodes(ws.missingCodes);

  ws.strings.resize(count(0));
  for (std::string& text : ws.strings) text = Utf8Prefix(text, static_cast<std::size_t>(length(0)));
  ws.labelColumns.resize(count(1));
  // Columns are cut but not padded: one with 5 labels keeps 5 when the limit rises from 10 to 20,
  // and keeps 3 when it falls to 3.
  for (LabelColumn& column : ws.labelColumns)
    if (column.labels.size() > static_cast<std::size_t>(length(1))) column.labels.resize(static_cast<std::size_t>(length(1)));
  ws.constants.resize(count(2));
  ws.columns.resize(count(3));
  for (Column& column : ws.columns)
    if (column.values.size() > static_cast<std::size_t>(length(3))) column.values.resize(static_cast<std::size_t>(length(3)));

  const std::int32_t order = sizes.number[4];
  // A matrix that does not fit is dropped whole rather than cut down. A stored order of 4 with a
  // new largest order of 3 leaves an empty matrix.
  if (MatrixWouldGo(ws.matrix, order)) ws.matrix = Matrix{};
  // The text is padded with blanks or cut to order + 1 characters, so a largest order of 10 gives
  // 11. Blank text is emptied instead.
  if (!IsBlank(ws.matrix.formedFrom)) ws.matrix.formedFrom.resize(static_cast<std::size_t>(order) + 1, ' ');
  else ws.matrix.formedFrom.clear();

  // Links to elements that are gone would point at nothing.
  const auto exists = [&](const ElementRef& ref) {
    // Element numbers start at 1, and the count tested is the new one: after a cut to 6 columns, a
    // link to column 7 fails. The matrix passes without a check of its number.
    const int kind = static_cast<int>(ref.kind);
    if (kind == static_cast<int>(ElementKind::Matrix)) return true;
    return kind >= 0 && kind < kKindCount && ref.number >= 1 && static_cast<std::size_t>(ref.number) <= count(kind);
  };
  std::erase_if(ws.links, [&](const Link& link) { return !exists(link.from) || !exists(link.to); });

  // Kept in 64 bits so that the product with the label count below cannot overflow before
  // TableBytes checks it.
  const std::int64_t labelWidth = ws.header[12];
  // The table entries are rebuilt from the new sizes, because WriteWorksheet is given this
  // worksheet next and the table must agree with the resized elements.
  KindEntry& s = ws.entry(ElementKind::String);
  s.count = sizes.number[0];
  s.length = length(0);
  s.bytesPerItem = s.bytesPerElement = TableBytes(std::int64_t{length(0)} + 1);
  KindEntry& l = ws.entry(ElementKind::LabelColumn);
  l.count = sizes.number[1];
  l.length = length(1);
  l.bytesPerItem = TableBytes(labelWidth + 1);
  l.bytesPerElement = TableBytes((labelWidth + 1) * length(1));
  KindEntry& k = ws.entry(ElementKind::Constant);
  k.count = sizes.number[2];
  k.length = length(2);
  k.bytesPerItem = k.bytesPerElement = kNumberWordBytes;
  KindEntry& x = ws.entry(ElementKind::Column);
  x.count = sizes.number[3];
  x.length = length(3);
  x.bytesPerItem = kNumberWordBytes;
  x.bytesPerElement = TableBytes(std::int64_t{length(3)} * kNumberWordBytes);
  KindEntry& v = ws.entry(ElementKind::Matrix);
  v.count = v.length = order;
  v.bytesPerItem = kNumberWordBytes;
  // Counts the triangle of a matrix with order + 1 rows: order 3 gives 5 * 4 / 2 = 10 numbers, or
  // 50 bytes at 5 bytes each. The two factors are neighbours, so halving their product is exact.
  v.bytesPerElement = TableBytes((std::int64_t{order} + 2) * (order + 1) / 2 * kNumberWordBytes);
  // The order really stored, which is 0 once the matrix has been dropped, as against the largest
  // order allowed in count and length.
  v.inUse = ws.matrix.order;
  return ws;
}

}  // namespace

// An edited title lives in title_ until this point, so whatever writes the worksheet should go
// through this copy rather than use ws_ directly.
Worksheet WorksheetWindowModel::ForSaving() const {
  Worksheet ws = ws_;
  ws.title = title_;
  return ws;
}

// Returns true once the window has taken the new sizes. For the server's worksheet this is just
// the first half: KeepForReload writes the file and has it opened again after the server has
// closed it.
bool WorksheetWindowModel::ResizeWorksheet() {
  if (!loaded_ || reloadPending_) return false;
  SizeExchange area;
  for (std::size_t k = 0; k < kKindCount; ++k) {
    // The exchange record holds counts in 16 bits, so a larger count is capped at 32767 instead of
    // wrapping to a negative number.
    area.sizes.number[k] = static_cast<std::int16_t>(std::clamp<std::int32_t>(
        ws_.table[k].count, 0, std::numeric_limits<std::int16_t>::max()));
    area.sizes.length[k] = ws_.table[k].length;
  }
  // The codes go through float here, before ResizeThroughDialog takes its copy for comparison. An
  // untouched code therefore compares equal, although narrowing may have rounded it.
  for (std::size_t i = 0; i < 3; ++i) area.missingCodes[i] = static_cast<float>(ws_.missingCodes[i]);
  if (!ResizeThroughDialog(area)) return false;
  if (showsServerWorksheet_) {
    // While this is set a second resize is refused, edits are not submitted on deactivation, and
    // KeepForReload knows there is a file to write.
    reloadPending_ = true;
    host_.SubmitCommand("REM V1:CLO", true);
    host_.SubmitCommand("Note - Resizing the worksheet", false);
  } else {
    // No server is involved in the stand-alone mode, so the new sizes simply count as an unsaved
    // change.
    changed_ = true;
  }
  return true;
}

// Runs the dialogue and all checks, then replaces the window's worksheet. On false the worksheet
// is as it was, though `area` may hold what the user typed.
bool WorksheetWindowModel::ResizeThroughDialog(SizeExchange& area) {
  const SizeExchange before = area;
  const std::string serverFile = host_.CurrentWorksheetPath();
  host_.ShowSizesDialogue(area);
  if (area.cancelled) return false;
  // The server may have closed or replaced the worksheet while the dialogue showed.
  if (showsServerWorksheet_ && host_.CurrentWorksheetPath() != serverFile) return false;
  const SizeRecord& sizes = area.sizes;
  // Pressing OK with nothing altered is not a resize, which spares the server a needless close and
  // reopen.
  if (sizes == before.sizes && area.missingCodes == before.missingCodes) return false;
  for (std::size_t k = 0; k < kKindCount; ++k)
    if (sizes.number[k] < 0 || sizes.length[k] < 0) {
      host_.ShowMessage(kNegativeSizesMessage, "");
      return false;
    }
  // Nothing is changed, the codes included, before every check has passed.
  if (ResizeWouldLoseLockedData(1, sizes.number[1], sizes.length[1]) ||
      ResizeWouldLoseLockedData(3, sizes.number[3], sizes.length[3]) ||
      ResizeWouldLoseLockedData(4, sizes.number[4], sizes.length[4])) {
    // Locked data is refused outright, before the question about ordinary data, so the user cannot
    // agree to its removal.
    host_.ShowMessage(kLockedDataMessage, "");
    return false;
  }
  bool losesData = false;
  for (int k = 0; k < kKindCount; ++k)
    losesData = losesData || ResizeWouldLoseData(k, sizes.number[static_cast<std::size_t>(k)],
                                                 sizes.length[static_cast<std::size_t>(k)]);
  // The question is put once, however many kinds of element would lose something.
  if (losesData && !host_.AskYesNo(kDataLossQuestion, "")) return false;

  std::vector<std::uint8_t> image;
  try {
    // The file form proves that every element can be stored before the window takes it over.
    image = WriteWorksheet(Resized(ForSaving(), sizes, area.missingCodes));
  } catch (const WorksheetFileError& error) {
    host_.ShowMessage(std::string(kCannotTakeSizes) + error.what(), "");
    return false;
  }
  // Display formats belong to the window, not the file: they stay with the columns that stay.
  std::vector<std::string> formats;
  // Collected before ParseWorksheetImage renews the window's worksheet, and put back by position
  // afterwards.
  for (const ColumnState& state : columnStates_) formats.push_back(state.format);
  const ElementReads reads = reads_;
  ParseWorksheetImage(image);
  reads_ = reads;  // nothing was read from a worksheet file
  // Bounded by both lists: from 10 columns down to 6 the first 6 formats return, and from 6 up to
  // 10 the new columns keep what parsing gave them.
  for (std::size_t i = 0; i < formats.size() && i < columnStates_.size(); ++i) columnStates_[i].format = formats[i];
  ShowColumns();
  return true;
}

// Data can be lost in two ways, which the two helpers test: `beyond` looks at elements past the
// new count, `longer` at the remaining ones that hold more than the new length.
bool WorksheetWindowModel::ResizeWouldLoseData(int kind, std::int32_t newCount, std::int32_t newLength) const {
  // A negative size is read as 0, so the cast cannot turn it into a huge index.
  const auto from = [](std::int32_t n) { return static_cast<std::size_t>(std::max(n, 0)); };
  const auto beyond = [&](const auto& elements, auto holdsData) {
    for (std::size_t i = from(newCount); i < elements.size(); ++i)
      if (holdsData(elements[i])) return true;
    return false;
  };
  const auto longer = [&](const auto& elements, auto itemsBeyond) {
    for (std::size_t i = 0; i < elements.size() && i < from(newCount); ++i)
      if (itemsBeyond(elements[i])) return true;
    return false;
  };
  const std::size_t keep = from(newLength);
  switch (kind) {
    case 0:
      return beyond(ws_.strings, [](const std::string& text) { return !IsBlank(text); }) ||
             longer(ws_.strings, [&](const std::string& text) { return Utf8Length(text) > keep; });
    case 1: {
      // Looks for a label with text from position `first` on. Elements that go are searched from
      // 0, those that stay from the new length, so trailing empty labels raise no question.
      const auto anyLabel = [](const LabelColumn& column, std::size_t first) {
        for (std::size_t j = first; j < column.labels.size(); ++j)
          if (!column.labels[j].empty()) return true;
        return false;
      };
      return beyond(ws_.labelColumns, [&](const LabelColumn& column) { return anyLabel(column, 0); }) ||
             longer(ws_.labelColumns, [&](const LabelColumn& column) { return anyLabel(column, keep); });
    }
    // A constant is a single value, so the new length plays no part.
    case 2: return beyond(ws_.constants, [](const std::optional<double>& value) { return value.has_value(); });
    case 3:
      // A column shows its name and every value in use, missing ones as stars.
      return beyond(ws_.columns, [](const Column& column) { return !column.values.empty() || !IsBlank(column.name); }) ||
             longer(ws_.columns, [&](const Column& column) { return column.values.size() > keep; });
    // For the matrix the count is the largest order allowed, so it is compared with the stored
    // order.
    case 4: return MatrixWouldGo(ws_.matrix, newCount);
    default: return false;
  }
}

// Stricter than ResizeWouldLoseData for elements that go: a locked label column or column past the
// new count blocks the resize even when it is empty.
bool WorksheetWindowModel::ResizeWouldLoseLockedData(int kind, std::int32_t newCount, std::int32_t newLength) const {
  const auto check = [&](const auto& elements, auto elementLength) {
    for (std::size_t i = static_cast<std::size_t>(std::max(newCount, 0)); i < elements.size(); ++i)
      if (elements[i].lock != 0) return true;
    // Locked elements that stay matter just when the length shrinks. With a new length of 50, a
    // locked column of 60 values blocks the resize and one of 40 does not.
    if (newLength < ws_.table[static_cast<std::size_t>(kind)].length && newCount > 0)
      for (std::size_t i = 0; i < elements.size() && i < static_cast<std::size_t>(newCount); ++i)
        if (elements[i].lock != 0 && elementLength(elements[i]) > static_cast<std::size_t>(newLength)) return true;
    return false;
  };
  switch (kind) {
    case 1: return check(ws_.labelColumns, [](const LabelColumn& column) { return column.labels.size(); });
    case 3: return check(ws_.columns, [](const Column& column) { return column.values.size(); });
    case 4: return ws_.matrix.lock != 0 && MatrixWouldGo(ws_.matrix, newCount);
    default: return false;
  }
}

// CloseForm asks this first. True means the window must stay open because a resized worksheet is
// still on its way back to the server; false lets the closing go on.
bool WorksheetWindowModel::KeepForReload(bool windowNormal) {
  if (!showsServerWorksheet_ || !reloadPending_) return false;
  // The server's file is written only once the server has let go of it.
  if (!host_.ServerClosedWorksheet()) return true;
  const std::string serverFile = host_.CurrentWorksheetPath();
  // With no path there is nowhere to write the worksheet, so the reload is given up and the window
  // may close.
  if (serverFile.empty()) {
    reloadPending_ = false;
    return false;
  }
  try {
    SaveWorksheetFile(ForSaving(), host_.LongPathName(serverFile));
  } catch (const std::exception& error) {
    host_.ShowMessage(std::string(kWriteFailedMessage) + error.what(), "");
    // The reopening command below goes out even after a failed write. The server then opens the
    // file with its former sizes, and this flag records that the window's version did not reach
    // it.
    rereadOnReload_ = true;
  }
  host_.SubmitCommand("OPEn @" + serverFile + (windowNormal ? ":DED ON" : ""), true);
  return true;
}

// Sets a new largest matrix order without the dialogue. The stored matrix is discarded whatever
// its order, and the server's close is requested so that KeepForReload can write the file.
bool WorksheetWindowModel::ResizeSSPMatrix(std::int32_t size) {
  if (!loaded_ || !showsServerWorksheet_ || reloadPending_ || size < 0) return false;
  KindEntry& v = ws_.entry(ElementKind::Matrix);
  v.count = v.length = size;
  // The same triangle formula as in Resized; the two must stay alike or the table would disagree
  // between the two ways of resizing.
  v.bytesPerElement = TableBytes((std::int64_t{size} + 2) * (size + 1) / 2 * kNumberWordBytes);
  v.inUse = 0;
  ws_.matrix = Matrix{};
  reloadPending_ = true;
  host_.SubmitCommand("CLO", false);
  return true;
}

}  // namespace tolvar::worksheet
