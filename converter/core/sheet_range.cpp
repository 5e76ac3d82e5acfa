/*
 * Holds sheet cells in a sparse grid and turns a chosen range of them into the state's current
 * data set. Cells go in through the Put methods, are kept by column and are brought into row order
 * when a column is read. ExtractSheetRange drives the rest: it settles the corners, finds the data
 * rows, then for each column picks a kind, reads name, marks and note, fills the values and
 * converts to a factor where asked. Corners and header rows travel in one RangeRows record, which
 * the first two steps change and the later ones read. The sheet and range lists in SheetSelection
 * serve the sheet listing and the closing "Data read from" line.
 */
#include "converter/core/sheet_range.h"

#include "converter/core/cell_text.h"
#include "converter/core/errors.h"
#include "converter/core/kind_conversions.h"
#include "converter/core/number_text.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "platform/conventions/atomic_file.h"
#include "platform/conventions/ascii_case.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tolvar::converter {

// Negative sizes become 0, which makes a grid that Inside refuses for every cell.
CellGrid::CellGrid(std::int32_t firstRow, std::int32_t firstColumn, std::int32_t rows, std::int32_t columns)
    : firstRow_(firstRow), firstColumn_(firstColumn), rows_(std::max(rows, 0)), columns_(std::max(columns, 0)) {}

// Takes sheet positions, not offsets into the grid. The differences are made in 64 bits, so a
// position far from a negative or large first row cannot overflow and seem to lie inside.
bool CellGrid::Inside(std::int32_t row, std::int32_t column) const {
  const std::int64_t r = static_cast<std::int64_t>(row) - firstRow_, c = static_cast<std::int64_t>(column) - firstColumn_;
  return r >= 0 && r < rows_ && c >= 0 && c < columns_;
}

// A binary search, which works because FindOrAdd inserts each new column at its sorted place. Null
// means that no entry was made for the column.
const CellGrid::Column* CellGrid::Find(std::int32_t column) const {
  const auto at = std::lower_bound(cellColumns_.begin(), cellColumns_.end(), column,
                                   [](const Column& c, std::int32_t n) { return c.column < n; });
  return at != cellColumns_.end() && at->column == column ? &*at : nullptr;
}

// The returned reference holds until the next column is inserted, since an insertion can move the
// whole vector.
CellGrid::Column& CellGrid::FindOrAdd(std::int32_t column) {
  // Cells mostly come row by row over the same columns, or down one column: the column of
  // the last cell, or the one after it, is the likely one.
  for (std::size_t i = lastPut_; i < std::min(lastPut_ + 2, cellColumns_.size()); ++i)
    if (cellColumns_[i].column == column) return cellColumns_[lastPut_ = i];
  auto at = std::lower_bound(cellColumns_.begin(), cellColumns_.end(), column,
                             [](const Column& c, std::int32_t n) { return c.column < n; });
  // A new column starts as ordered: with no cells there is nothing out of order yet.
  if (at == cellColumns_.end() || at->column != column) at = cellColumns_.insert(at, Column{column, {}, true});
  lastPut_ = static_cast<std::size_t>(at - cellColumns_.begin());
  return *at;
}

// The column is tested by pairing it with the first row, so a grid without rows or a column
// outside it reserves nothing. A column inside gets its entry here even if no cell follows.
void CellGrid::Reserve(std::int32_t column, std::size_t cells) {
  if (Inside(firstRow_, column) && rows_ > 0) FindOrAdd(column).cells.reserve(cells);
}

// Does not check the position: the public Put methods call Inside first. A column still marked
// ordered has strictly rising rows, as a cell in the row of the last one replaces it and a cell in
// an earlier row clears the mark.
void CellGrid::Put(std::int32_t column, const CellSlot& slot) {
  Column& c = FindOrAdd(column);
  if (!c.cells.empty() && c.cells.back().row == slot.row) c.cells.back() = slot;
  else {
    if (!c.cells.empty() && c.cells.back().row > slot.row) c.ordered = false;
    c.cells.push_back(slot);
  }
}

// Sorts a column put out of row order; of two cells in one row the one put last stays.
void CellGrid::Order(const Column& column) {
  if (column.ordered) return;
  std::vector<CellSlot>& cells = column.cells;
  // The sort must be stable: cells of one row keep the order they were put in, and the loop below
  // relies on this to let the later one win. Rows put as 5, 3, 5 sort to 3, 5, 5, and the second 5
  // overwrites the first, which leaves two cells.
  std::stable_sort(cells.begin(), cells.end(), [](const CellSlot& a, const CellSlot& b) { return a.row < b.row; });
  std::size_t kept = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (kept > 0 && cells[kept - 1].row == cells[i].row) cells[kept - 1] = cells[i];
    else cells[kept++] = cells[i];
  }
  cells.resize(kept);
  column.ordered = true;
}

bool CellGrid::PutNumber(std::int32_t row, std::int32_t column, double value, CellDateForm dateForm) {
  if (!Inside(row, column)) return false;
  Put(column, {row, CellKind::Number, dateForm, false, value});
  return true;
}

// The slot has room for a number alone, so the text goes into texts_ and the slot's value is its
// index there. Replacing a cell leaves its old text in place, which keeps the indexes of the other
// cells right.
bool CellGrid::PutText(std::int32_t row, std::int32_t column, std::string text, bool cut) {
  if (!Inside(row, column)) return false;
  TextCuts cuts;
  text.resize(cuts.Keep(text).size());
  texts_.push_back(std::move(text));
  // The cell counts as cut if the caller had shortened the text already or if it was shortened
  // here; FillRangeColumn reports it from this flag.
  Put(column, {row, CellKind::Text, CellDateForm::None, cut || cuts.cut(), static_cast<double>(texts_.size() - 1)});
  return true;
}

// Puts a cell on a text already in texts_, so many cells can share one string. An index that is
// not there yet is refused like a position outside the grid.
bool CellGrid::PutTakenText(std::int32_t row, std::int32_t column, std::uint32_t text, bool cut) {
  if (!Inside(row, column) || text >= texts_.size()) return false;
  Put(column, {row, CellKind::Text, CellDateForm::None, cut, static_cast<double>(text)});
  return true;
}

// The span points into the column's own vector, so putting another cell can make it invalid.
// Reading first puts the column in row order, which At needs for its binary search.
std::span<const CellSlot> CellGrid::Cells(std::int32_t column) const {
  const Column* c = Find(column);
  if (c == nullptr) return {};
  Order(*c);
  return c->cells;
}

// Tells two cases apart: null for a position outside the grid, and a shared blank slot for one
// inside that holds no cell. Callers in this code treat null as a reason to stop or skip.
const CellSlot* CellGrid::At(std::int32_t row, std::int32_t column) const {
  static const CellSlot kEmpty;
  if (!Inside(row, column)) return nullptr;
  const std::span<const CellSlot> cells = Cells(column);
  const auto at = std::lower_bound(cells.begin(), cells.end(), row, [](const CellSlot& s, std::int32_t r) { return s.row < r; });
  return at != cells.end() && at->row == row ? &*at : &kEmpty;
}

// The order of the calls matters: chosenIndex counts sheets in the order they were added, and the
// named ranges after them.
void SheetSelection::AddSheet(std::string_view name, std::int32_t position, std::int32_t number) {
  sheets.push_back({std::string(Utf8Prefix(name, 60)), position, number});
}

// The corners are given column before row, unlike the row and column order of the grid's methods.
void SheetSelection::AddNamedRange(std::string_view name, std::int32_t sheet, std::int32_t fc, std::int32_t fr,
                                   std::int32_t lc, std::int32_t lr) {
  namedRanges.push_back({std::string(Utf8Prefix(name, 60)), sheet, fc, fr, lc, lr});
}

// The column counts from 0, so 0 is A, 25 is Z and 26 is AA; a negative one gives "?".
std::string ColumnLetters(std::int32_t column) {
  if (column < 0) return "?";
  // Letters counted without a zero: A..Z, AA..ZZ, AAA..
  std::string letters;
  // Taking 1 off before each division is what leaves out a zero digit. For column 27, n is 28: 27
  // % 26 = 1 gives B, then n = 27 / 26 = 1 gives A in front, so "AB". The 64-bit n keeps the + 1
  // from overflowing at the largest column.
  for (std::int64_t n = std::int64_t{column} + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters;
}

// Lists the sheets first and the named ranges after them, each group under its count, one name to
// a line.
void ListSheets(ConverterState& state, const SheetSelection& selection, std::string_view sourceName) {
  std::string list = Sprintf("File: %s\nSheets: %li\n", std::string(sourceName).c_str(),
                             static_cast<long>(selection.sheets.size()));
  for (const SheetEntry& sheet : selection.sheets) list.append(sheet.name).push_back('\n');
  list += Sprintf("Named Ranges: %li\n", static_cast<long>(selection.namedRanges.size()));
  for (const NamedRangeEntry& range : selection.namedRanges) list.append(range.name).push_back('\n');
  ShowSheetList(state, list);
}

// A list file that cannot be written is reported and does not stop the run: the list is still
// printed and sheetsListed is still set.
void ShowSheetList(ConverterState& state, std::string_view list) {
  if (!state.sheetListFile.empty()) {
    try {
      conv::WriteFileAtomically(state.sheetListFile, list);
    } catch (const conv::FileWriteError& error) {
      state.Print(Sprintf("Error: Sheet list not written: %s!\n", error.what()));
    }
  }
  state.Print(list);
  state.sheetsListed = true;
}

namespace {

// Works byte by byte, so the length stays the same and a character of two UTF-8 bytes becomes two
// spaces. The casts are needed where char is signed, as bytes above 127 would otherwise be
// negative.
std::string Blanked(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > '~') c = ' ';
  return out;
}

std::string TrimBoth(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

// Writes a number without an exponent, whatever its size: 2.5 gives "2.500000000000" and then
// "2.5", and 100 gives "100." and then "100". The zeros are stripped only up to the point, so
// those of 100 itself stay.
std::string FixedWithoutTrailingZeros(double v) {
  std::string s = Sprintf("%.12f", v);
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s;
}

// A numeric column whose number cells all carry a date or time format becomes a date
// column: a time of day (a duration past 24 hours) where every format shows a time alone,
// else a date-time where a format shows a time or a day has a fraction, else dates.
template <class InDataRow>
void TakeDateFormats(DataColumn& column, const CellGrid& grid, std::span<const CellSlot> cells, const InDataRow& inDataRow) {
  // The flags gather over all number cells before anything in the column is changed, so the early
  // return below leaves the column as it was.
  bool any = false, timesOnly = true, timeOfDay = false, beyondDay = false;
  for (const CellSlot& cell : cells) {
    if (cell.kind != CellKind::Number || !inDataRow(cell)) continue;
    // One plain number among the dates is enough to keep the whole column numeric.
    if (cell.dateForm == CellDateForm::None) return;
    const double v = grid.Number(cell);
    any = true;
    timesOnly = timesOnly && cell.dateForm == CellDateForm::Time;
    // A cell formatted as a date still asks for a date-time when its day number has a fraction, as
    // 44000.5 does; otherwise its time of day would not be shown.
    timeOfDay = timeOfDay || cell.dateForm != CellDateForm::Date || v != std::floor(v);
    beyondDay = beyondDay || v < 0 || v >= 1;
  }
  if (!any) return;
  column.displayFormat = DisplayFormat::Date;
  column.decimals = -1;
  // Base 0 stands for spreadsheet day numbers, which is what the cells hold.
  column.dateBase = 0;
  // Times of 0.25 and 0.5 give layout 36; with 1.25 among them, more than one day, it is 38. Dates
  // 44000 and 44001 give 27, and 44000.5 beside them makes it 34.
  if (timesOnly) column.dateLayout = beyondDay ? 38 : 36;
  else column.dateLayout = timeOfDay ? 34 : 27;
}

}  // namespace

// Reads a note such as "!(3,1,2)" and uses it in one of three ways: as new labels, as new level
// values, or as a new order of the levels. Which one depends on the list and on what the factor
// already has. False means that the note was not for this factor or that the reordering failed.
bool ApplyFactorNote(DataColumn& factor, std::string_view note) {
  if (factor.kind != ColumnKind::Factor || factor.levelCount < 2 || note.empty() || note[0] != '!') return false;
  std::string_view list = note.substr(1);
  bool textList = false;
  // A leading T makes the items texts even when they look like numbers: "!T(1,2)" lists labels,
  // "!(1,2)" numbers. Without it, a character that cannot belong to a number decides, as the l in
  // "!(low,high)".
  if (!list.empty() && (list[0] == 'T' || list[0] == 't')) {
    textList = true;
    list.remove_prefix(1);
  } else if (list.find_first_not_of("(0123456789.+-eE, )") != std::string_view::npos) {
    textList = true;
  }
  if (!list.empty() && list[0] == '(') list.remove_prefix(1);
  std::vector<std::string> items;
  // Running while at equals the size gives an empty item after a last comma, and one empty item
  // for an empty list. For "a,b)" the commas end items at 1 and at the size 4; at then becomes 5
  // and the loop ends.
  for (std::size_t at = 0; at <= list.size();) {
    std::size_t comma = list.find(',', at);
    if (comma == std::string_view::npos) comma = list.size();
    std::string item = TrimBoth(list.substr(at, comma - at));
    // The closing bracket is taken off the last item alone, and before the quotes, since in 'b')
    // it stands after them.
    if (comma == list.size() && !item.empty() && item.back() == ')') item = TrimBoth(item.substr(0, item.size() - 1));
    if (item.size() >= 2 && item.front() == '\'' && item.back() == '\'') item = item.substr(1, item.size() - 2);
    items.push_back(item);
    at = comma + 1;
  }
  const std::int32_t n = factor.levelCount;
  bool asOrder = true;
  // A factor without labels has nothing to match texts against, so the items become its labels by
  // position. Levels past the end of the list keep the labels made from their values, and the
  // order stays.
  if (textList && factor.labels.empty()) {
    MakeFactorLabelsFromLevels(factor);
    for (std::size_t k = 0; k < items.size() && k < factor.labels.size(); ++k)
      factor.labels[k] = std::string(Utf8Prefix(items[k], kMaxLabelLength));
    std::size_t width = 0;
    for (const auto& l : factor.labels) width = std::max(width, Utf8Length(l));
    factor.labelWidth = static_cast<std::int32_t>(width);
    return true;
  }
  std::vector<std::optional<double>> numbers;
  if (!textList) {
    for (const std::string& item : items) {
      const LeadingNumber v = ReadLeadingNumber(item);
      // An item that is no number, or one out of range, keeps its place as an empty entry, so
      // numbers and items share the same index.
      numbers.push_back(v.found && !v.outOfRange ? std::optional<double>(v.value) : std::nullopt);
    }
    if (factor.levelValues.empty()) {
      // Tested before levels are made: whole numbers from 1 to n can be level positions and are
      // read as an order, others as values. With 3 levels, "!(3,1,2)" orders them, while
      // "!(10,20,40)" gives them the values 10, 20 and 40. Unreadable items do not count against
      // an order.
      const bool allCodes = std::all_of(numbers.begin(), numbers.end(), [&](const std::optional<double>& v) {
        return !v || (*v >= 1 && *v <= n && *v == std::floor(*v));
      });
      SetFactorLevels(factor, std::nullopt);
      if (!allCodes) {
        for (std::size_t k = 0; k < numbers.size() && k < factor.levelValues.size(); ++k)
          if (numbers[k]) factor.levelValues[k] = *numbers[k];
        asOrder = false;
      }
    }
  }
  if (!asOrder) return true;
  // Builds a full permutation of the levels, counted from 0: those listed first, in list order,
  // then the rest as they stood. With labels low, mid and high, the list (high,low) gives 2, 0 and
  // then 1.
  std::vector<std::int32_t> order;
  std::vector<bool> used(static_cast<std::size_t>(n), false);
  for (std::size_t k = 0; k < items.size(); ++k) {
    for (std::int32_t level = 0; level < n; ++level) {
      // A level is taken once, so an item repeated in the list adds nothing. The search goes on
      // after a match, so one item takes every free level with the same label.
      if (used[static_cast<std::size_t>(level)]) continue;
      bool match = false;
      if (textList) {
        // Both sides are cut to the label limit, so a longer item still finds the label that was
        // shortened to fit. The comparison minds case.
        match = static_cast<std::size_t>(level) < factor.labels.size() &&
                Utf8Prefix(factor.labels[static_cast<std::size_t>(level)], kMaxLabelLength) ==
                    Utf8Prefix(items[k], kMaxLabelLength);
      } else if (numbers[k]) {
        match = static_cast<std::size_t>(level) < factor.levelValues.size() &&
                factor.levelValues[static_cast<std::size_t>(level)] == *numbers[k];
      }
      if (match) {
        used[static_cast<std::size_t>(level)] = true;
        order.push_back(level);
      }
    }
  }
  for (std::int32_t level = 0; level < n; ++level)
    if (!used[static_cast<std::size_t>(level)]) order.push_back(level);
  return ReorderFactorLevels(factor, order);
}

namespace {

// The cells a range reads: its corners, and its rows of names, titles and (the trait layout)
// types, -1 where there is none.
struct RangeRows {
  // Rows and columns count from 0 and both corners belong to the range.
  std::int32_t fc = 0, fr = 0, lc = 0, lr = 0;
  std::int32_t namesRow = -1, titleRow = -1, typeRow = -1;
  bool titleRowSkipped = false;  // the title row is no data row
  // Every row that holds a cell of the range is a data row, unless it is the names or the
  // title row.
  bool InDataRow(const CellSlot& cell) const {
    // The type row needs no test of its own: it lies within the selection, and the range of the
    // trait layout starts below the selection's last row.
    return cell.row >= fr && cell.row <= lr && cell.kind != CellKind::Empty && cell.row != namesRow &&
           !(titleRowSkipped && cell.row == titleRow);
  }
};

// The range's corners within the used cells. The trait layout reads from the selection's
// last row to the last used cell, its rows of names, titles and types named in the first
// column; it sets the selection to read that layout.
std::optional<RangeRows> RangeCorners(SheetSelection& selection, const CellGrid& grid, UsedRange used) {
  RangeRows r;
  if (!selection.traitLayout) {
    r.fc = std::max(used.firstColumn, selection.firstColumn);
    r.fr = std::max(used.firstRow, selection.firstRow);
    r.lc = std::min(used.lastColumn, selection.lastColumn);
    r.lr = std::min(used.lastRow, selection.lastRow);
  } else {
    // The selection's last column does not bound this range; FinishTraitLayout uses it to count
    // the factors.
    r.fc = std::max(used.firstColumn, selection.firstColumn);
    // The last and first rows of the selection serve for names and titles until a keyword in the
    // first column names another row. If a keyword occurs twice, the lower row wins.
    r.namesRow = selection.lastRow;
    r.fr = std::max(used.firstRow, selection.lastRow + 1);
    r.lc = used.lastColumn;
    r.lr = used.lastRow;
    // Set in the caller's selection, because FindDataRows reads these settings from there and not
    // from the corners.
    selection.skipEmptyRows = true;
    selection.titleRow = true;
    selection.headerMode = 1;
    r.titleRow = selection.firstRow;
    for (std::int32_t row = selection.firstRow; row <= selection.lastRow; ++row) {
      const CellSlot* slot = grid.At(row, grid.firstColumn());
      // The selection reaches outside the grid, so its header rows cannot all be read.
      if (slot == nullptr) return std::nullopt;
      if (slot->kind != CellKind::Text) continue;
      const std::string& t = grid.Text(*slot);
      if (conv::EqualsIgnoreCase(t, "variable_name")) r.namesRow = row;
      else if (conv::EqualsIgnoreCase(t, "variable_title")) r.titleRow = row;
      else if (conv::EqualsIgnoreCase(t, "variable_type")) r.typeRow = row;
    }
  }
  // Later steps size their vectors by lr - fr + 1 and rely on at least one row and one column.
  if (r.fr > r.lr || r.fc > r.lc) return std::nullopt;
  r.titleRowSkipped = selection.titleRow;
  return r;
}

// The rows that hold data: the empty rows at the ends dropped and those between passed over
// when the selection asks, the names row found by the header mode. Nothing when no row
// holds data (or a cell the header mode looks at is missing).
std::optional<std::vector<std::int32_t>> FindDataRows(const ConverterState& state, const SheetSelection& selection,
                                                      const CellGrid& grid, RangeRows& r) {
  const bool trait = selection.traitLayout;
  if (!trait && selection.headerMode != 2) {
    // The offset counts from the top of the range as given, so this comes before empty rows are
    // dropped and fr moves. With fr 4 and offset 2 the names row is 6; an offset that leads out of
    // the range leaves it to the default below.
    const std::int64_t candidate = static_cast<std::int64_t>(r.fr) + selection.namesRowOffset;
    if (candidate >= r.fr && candidate <= r.lr) r.namesRow = static_cast<std::int32_t>(candidate);
  }
  // A data set row for every row of the range: no more than a data set can hold.
  CheckBlockSize(static_cast<std::uint64_t>(r.lr - r.fr + 1), sizeof(double));
  // Flags are indexed by row - r.fr; without skipping, every row counts as filled and yields a
  // data row even if it holds nothing.
  std::vector<char> emptyRow(static_cast<std::size_t>(r.lr - r.fr + 1), 0);
  if (selection.skipEmptyRows) {
    // Every row is empty but those that hold a cell of the range.
    std::fill(emptyRow.begin(), emptyRow.end(), 1);
    std::int32_t first = -1, last = -1;
    for (std::int32_t c = r.fc; c <= r.lc; ++c)
      for (const CellSlot& cell : grid.Cells(c)) {
        if (cell.row < r.fr || cell.row > r.lr || cell.kind == CellKind::Empty) continue;
        emptyRow[static_cast<std::size_t>(cell.row - r.fr)] = 0;
        first = first < 0 ? cell.row : std::min(first, cell.row);
        last = std::max(last, cell.row);
      }
    if (first < 0) return std::nullopt;
    // The flags must be trimmed together with fr and lr, or the index would point to the wrong
    // rows. For rows 2 to 9 with cells in 4, 5 and 7, two flags go from the front and four stay, 0
    // 0 1 0, and the range becomes 4 to 7.
    emptyRow.erase(emptyRow.begin(), emptyRow.begin() + (first - r.fr));
    emptyRow.resize(static_cast<std::size_t>(last - first + 1));
    r.fr = first;
    r.lr = last;
  }

  // Header mode: 0 a names row unless it holds a number, 1 a names row, 2 none.
  int headerMode = selection.headerMode;
  // The user's options outrank the selection, also in the trait layout, and noNamesRow wins when
  // both are set.
  if (state.options.noNamesRow) headerMode = 2;
  else if (state.options.namesRow) headerMode = 1;
  if (headerMode == 2) {
    r.namesRow = -1;
  } else {
    if (r.namesRow < 0) r.namesRow = r.fr;
    // One row cannot be both title and names, so the names move to the row below the title.
    if (selection.titleRow && r.namesRow == r.titleRow) ++r.namesRow;
    if (headerMode == 0) {
      for (std::int32_t c = r.fc; c <= r.lc; ++c) {
        const CellSlot* slot = grid.At(r.namesRow, c);
        if (slot == nullptr) return std::nullopt;
        // A single number is enough to make the row data; texts and empty cells do not speak
        // against names.
        if (slot->kind == CellKind::Number) {
          r.namesRow = -1;
          break;
        }
      }
    }
  }
  // A range of one row would have no data left if that row were taken for names.
  if (!trait && r.fr == r.lr) r.namesRow = -1;

  // The position of a row in this list is its row in the data set. It is in rising order, which
  // FillRangeColumn depends on.
  std::vector<std::int32_t> dataRows;
  for (std::int32_t row = r.fr; row <= r.lr; ++row) {
    if (emptyRow[static_cast<std::size_t>(row - r.fr)]) continue;
    if (row == r.namesRow || (selection.titleRow && row == r.titleRow)) continue;
    dataRows.push_back(row);
  }
  if (dataRows.empty()) return std::nullopt;
  return dataRows;
}

// What the names and title rows say of a column: its name, description and whether it is
// a factor, with the levels a note "!(...)" on its name gives.
struct RangeColumnHeading {
  // factorSpec starts at the "!" of the note, as ApplyFactorNote expects; fromNamesRow tells
  // whether the name may carry format marks.
  std::string name, description, factorSpec;
  bool factor = false, fromNamesRow = false;
};

RangeColumnHeading ReadColumnHeading(const CellGrid& grid, const std::vector<CellNote>& notes, const RangeRows& r,
                                     bool trait, std::int32_t c) {
  RangeColumnHeading h;
  // The title is only a first choice for the description: a note on the name can replace it below.
  if (r.titleRowSkipped && r.titleRow >= 0) {
    if (const CellSlot* t = grid.At(r.titleRow, c)) {
      if (t->kind == CellKind::Number) h.description = std::string(" ").append(Sprintf("%.20g", grid.Number(*t)));
      else if (t->kind == CellKind::Text) h.description = std::string(" ").append(Utf8Prefix(grid.Text(*t), 39));
    }
  }
  // Without a names row there is no cell to carry a note either; the empty name makes
  // AddRangeColumn use a default one.
  if (r.namesRow < 0) return h;
  const CellSlot* slot = grid.At(r.namesRow, c);
  if (slot != nullptr && slot->kind == CellKind::Number) {
    // A number as a name gets a percent sign in front, so 2020 becomes "%2020".
    h.name = std::string("%").append(Sprintf("%.12g", grid.Number(*slot)));
    h.fromNamesRow = true;
  } else if (slot != nullptr && slot->kind == CellKind::Text) {
    h.name = std::string(Utf8Prefix(grid.Text(*slot), kMaxNameLength));
    h.fromNamesRow = true;
  }
  for (const CellNote& note : notes) {
    if (note.row != r.namesRow || note.column != c || note.text.empty()) continue;
    const std::string& text = note.text;
    // The "!" must come first in the note to make the column a factor, but a list is taken from
    // the first "!" anywhere. Such a list comes into use if the name or the type row makes the
    // column a factor.
    if (text[0] == '!') h.factor = true;
    const std::size_t bang = text.find('!');
    if (bang != std::string::npos) {
      std::string spec = text.substr(bang);
      if (!trait) {
        // The list forms are "!(" and "!T(". When a line break follows the closing bracket, the
        // text after it is the description: "!(1,2)", a new line and "Dose given" yield the list
        // "!(1,2)" and the description "Dose given".
        const bool listForm = bang + 1 < text.size() &&
                              (text[bang + 1] == '(' || ((text[bang + 1] == 'T' || text[bang + 1] == 't') &&
                                                         bang + 2 < text.size() && text[bang + 2] == '('));
        const std::size_t close = text.find(')', bang);
        if (listForm && close != std::string::npos) {
          const std::size_t lineEnd = text.find_first_of("\r\n", close);
          if (lineEnd != std::string::npos) {
            spec = text.substr(bang, lineEnd - bang);
            std::size_t after = lineEnd;
            while (after < text.size() && (text[after] == '\r' || text[after] == '\n')) ++after;
            h.description = std::string(Utf8Prefix(Blanked(text.substr(after)), kMaxNameLength));
          }
        }
      }
      h.factorSpec = Blanked(spec);
    } else if (!trait) {
      h.description = std::string(Utf8Prefix(Blanked(text), kMaxNameLength));
    }
    // The first note with text on the names cell is the one that counts.
    break;
  }
  return h;
}

// The display format a name from the names row asks for (":0" to ":9" decimals, ":D" a date,
// ":E" exponents), taken from the name with the marks after it: "!" a factor, "#" numbers
// and "$" texts.
struct RangeColumnFormat {
  DisplayFormat format = DisplayFormat::SignificantDigits;
  std::int32_t decimals = -1;
  bool given = false;
};

// Changes the heading and the kind in place. From "Yield:2!#" the ":2" goes first and gives two
// decimals, then "#" makes the column numeric, then "!" makes it a factor, and "Yield" is left.
RangeColumnFormat TakeNameMarks(RangeColumnHeading& h, ColumnKind& kind) {
  RangeColumnFormat f;
  std::string& name = h.name;
  for (std::size_t i = 0; i + 1 < name.size(); ++i) {
    // A colon before a space or most punctuation is part of the name and the search goes on; a
    // colon before an unknown letter ends it.
    if (name[i] != ':' || name[i + 1] <= '/') continue;
    const char s = name[i + 1];
    if (s >= '0' && s <= '9') {
      f.format = DisplayFormat::Fixed;
      f.decimals = s - '0';
    } else if (s == 'D' || s == 'd') {
      f.format = DisplayFormat::Date;
    } else if (s == 'E' || s == 'e') {
      f.format = DisplayFormat::Exponent;
    } else {
      break;
    }
    f.given = true;
    name.erase(i, 2);
    break;
  }
  if (!name.empty() && name.back() == '!') {
    name.pop_back();
    h.factor = true;
  }
  if (!name.empty() && (name.back() == '#' || name.back() == '$')) {
    kind = name.back() == '#' ? ColumnKind::Variate : ColumnKind::Text;
    name.pop_back();
    // A kind set by the name drops the levels listed in the note. The "!" is looked for again
    // because it may stand before or after the mark: "Yield!#" and "Yield#!" mean the same.
    h.factorSpec.clear();
    if (!name.empty() && name.back() == '!') {
      name.pop_back();
      h.factor = true;
    }
  }
  return f;
}

// The cells of numeric columns that held labels, said in one line of at most 200 characters.
class LabelCells {
 public:
  // An empty text means that no label was met, which ExtractSheetRange tests before printing. Once
  // a place no longer fits, the line is closed with dots and later cells are left out.
  void Add(long gridRow, long column) {
    if (text_.empty()) {
      text_ = Sprintf("Warning: Labels in numeric column at: R%liC%li", gridRow, column);
    } else if (!full_) {
      if (text_.size() + 12 < 200) {
        text_ += Sprintf(", R%liC%li", gridRow, column);
      } else {
        if (text_.size() + 6 < 200) text_ += "...";
        full_ = true;
      }
    }
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  bool full_ = false;
};

// Puts a column's cells in the data rows into its values: the column holds missing values
// and empty texts, so only the cells present are put in. `made` counts the columns made.
void FillRangeColumn(ConverterState& state, const CellGrid& grid, const RangeRows& r,
                     const std::vector<std::int32_t>& dataRows, std::int32_t c, std::int32_t made, bool factor,
                     DataColumn& column, LabelCells& labels) {
  const double missing = kMissingValue;
  const std::string& missingText = state.options.missingText;
  const std::int32_t firstDataRow = dataRows.front();
  RangeChanges range;
  TextCuts cuts;
  // Cells and data rows both rise, so j moves forward through the rows in one pass and is also the
  // index of the value. With data rows 4, 5 and 7, a cell in row 7 goes to index 2.
  std::size_t j = 0;
  // Lives outside the branches because text is a view into it, still read when the value is set.
  std::string number;
  for (const CellSlot& cell : grid.Cells(c)) {
    if (!r.InDataRow(cell)) continue;
    const std::int32_t row = cell.row;
    while (j < dataRows.size() && dataRows[j] < row) ++j;
    if (j == dataRows.size() || dataRows[j] != row) continue;
    const CellKind cellKind = cell.kind;
    if (column.kind == ColumnKind::Variate) {
      // A missing text in a numeric column ends as a missing value without being reported as a
      // label.
      double v = missing;
      if (cellKind == CellKind::Number) {
        v = range.Keep(grid.Number(cell));
      } else if (cellKind == CellKind::Text && !IsMissingText(grid.Text(cell), missingText)) {
        const std::string& text = grid.Text(cell);
        bool changed = false;
        v = ParseNumberText(text, missing, state.options.textToNumberMode, &changed);
        // The place is given as a row counted from the top of the grid and a column counted among
        // those made, both from 1, so it can differ from the sheet address in the warning below.
        labels.Add(static_cast<long>(row - grid.firstRow() + 1), static_cast<long>(made));
        if (changed) {
          // The address as the sheet shows it: column 2 and row 9 give C10.
          const std::string place = ColumnLetters(c) + std::to_string(row + 1);
          state.warnings.CellWarning(column.name, static_cast<long>(row - firstDataRow + 1), place, text, v, missing);
        }
      }
      column.numbers[j] = v;
    } else {
      std::string_view text;
      if (cellKind == CellKind::Number) {
        number = state.options.fixedDecimals ? FixedWithoutTrailingZeros(grid.Number(cell))
                                             : Sprintf("%.12g", grid.Number(cell));
        text = number;
      } else if (cellKind == CellKind::Text) {
        text = grid.Text(cell);
        if (cell.cut) cuts.Note();
        // In a factor the missing text must become empty, or it would turn into a level of its
        // own; a plain text column keeps it as written.
        if (factor && conv::EqualsIgnoreCase(TrimSpaces(text, kMaxTextLength), missingText)) text = {};
      }
      column.texts.Set(j, Utf8Prefix(text, kMaxTextLength));
    }
  }
  // The loop has gathered changed and cut values, so each column gets its warnings here, after its
  // last cell.
  range.Warn(state, column.name);
  cuts.Warn(state, column.name);
}

// Makes the column of range column `c` (of the given kind, which its name may change) and
// fills it. False when no further column is made.
bool AddRangeColumn(ConverterState& state, DataSet& dataSet, const SheetSelection& selection, const CellGrid& grid,
                    const std::vector<CellNote>& notes, const RangeRows& r, const std::vector<std::int32_t>& dataRows,
                    std::int32_t c, ColumnKind kind, std::int32_t& made, LabelCells& labels) {
  // The order of the steps matters: marks can change the kind, so they are read before the column
  // is made, and values must be in before it can become a factor.
  const bool trait = selection.traitLayout;
  RangeColumnHeading h = ReadColumnHeading(grid, notes, r, trait, c);
  if (h.name.empty()) h.name = state.DefaultName();
  // A default name is not searched for marks.
  const RangeColumnFormat format = h.fromNamesRow ? TakeNameMarks(h, kind) : RangeColumnFormat{};
  if (trait && r.typeRow >= 0) {
    const CellSlot* type = grid.At(r.typeRow, c);
    if (type == nullptr) return false;
    if (type->kind == CellKind::Text &&
        (conv::EqualsIgnoreCase(grid.Text(*type), "factor") || conv::EqualsIgnoreCase(grid.Text(*type), "treatment")))
      h.factor = true;
  }
  state.MakeValid(h.name);
  DataColumn* column = NewColumn(dataSet, kind, h.name, kind == ColumnKind::Variate ? 25 : 90);
  if (column == nullptr) return false;
  // Needs the data set's row count, which ExtractSheetRange sets before the first column.
  AllocColumnValues(*column, dataSet.rowCount);
  column->description = std::string(Utf8Prefix(h.description, kMaxNameLength));
  // Counted before the filling, so the column number in the label warning starts at 1.
  ++made;
  FillRangeColumn(state, grid, r, dataRows, c, made, h.factor, *column, labels);
  // A format asked for in the name comes before the date formats of the cells, which are looked at
  // just for numeric columns that stay numeric.
  if (format.given && kind != ColumnKind::Text) {
    column->displayFormat = format.format;
    column->decimals = format.decimals;
    if (format.format == DisplayFormat::Date) column->dateLayout = 2;
  } else if (kind == ColumnKind::Variate && !h.factor) {
    TakeDateFormats(*column, grid, grid.Cells(c), [&](const CellSlot& cell) { return r.InDataRow(cell); });
  }
  if (h.factor) {
    if (column->kind == ColumnKind::Variate) ConvertVariateToFactor(*column, true);
    else ConvertTextToFactor(*column, state.settings.labelsIgnoreCase, state.settings.trimTexts);
    // The note works on existing levels, so it follows the conversion. Its result is not needed: a
    // note that does not apply leaves the factor as converted.
    if (!h.factorSpec.empty()) ApplyFactorNote(*column, h.factorSpec);
  }
  // Comes last, when kind, format and labels are settled.
  ComputeColumnWidth(*column);
  return true;
}

// The trait layout: its first columns are factors (the first one the row labels when it
// names every row), and the key and value pairs above the range are the data set's notes.
void FinishTraitLayout(ConverterState& state, const SheetSelection& selection, const CellGrid& grid, DataSet& dataSet) {
  // The number of columns the selection spans is the number of leading columns to make factors.
  const std::int32_t k = selection.lastColumn - selection.firstColumn + 1;
  // Data columns count from 1 here, and entry 0 of the list is passed over. Columns that the type
  // row has already made factors match neither branch and stay as they are.
  for (std::int32_t p = 1; p <= k && p <= dataSet.ColumnCount(); ++p) {
    DataColumn& column = *dataSet.columns[static_cast<std::size_t>(p)];
    if (column.kind == ColumnKind::Variate) ConvertVariateToFactor(column, true);
    else if (column.kind == ColumnKind::Text)
      ConvertTextToFactor(column, state.settings.labelsIgnoreCase, state.settings.trimTexts);
  }
  if (k >= 1 && dataSet.ColumnCount() >= 1) {
    DataColumn& first = *dataSet.columns[1];
    // As many levels as rows means that no label repeats: 12 rows with 12 levels become row
    // labels, 12 rows with 11 levels stay a factor.
    if (first.kind == ColumnKind::Factor && first.levelCount == dataSet.rowCount)
      ChangeColumnKind(state, first, ColumnKind::Factor,
                       first.labels.empty() ? ColumnKind::NumericRowLabels : ColumnKind::TextRowLabels,
                       state.settings.labelsIgnoreCase, state.settings.trimTexts);
  }
  // Pairs stand in the first two columns of the grid, above the selection. "Site" beside 12.5
  // gives the note "Site: 12.5"; a key without a value is kept with its colon, and rows without a
  // text key are passed over.
  for (std::int32_t row = grid.firstRow(); row < selection.firstRow; ++row) {
    const CellSlot* key = grid.At(row, grid.firstColumn());
    if (key == nullptr || key->kind != CellKind::Text) continue;
    const std::string& keyText = grid.Text(*key);
    const CellSlot* value = grid.At(row, grid.firstColumn() + 1);
    if (value != nullptr && value->kind == CellKind::Number)
      AppendDataSetNote(dataSet, Sprintf("%s: %.12g", keyText.c_str(), grid.Number(*value)));
    else if (value != nullptr && value->kind == CellKind::Text)
      AppendDataSetNote(dataSet, Sprintf("%s: %s", keyText.c_str(), grid.Text(*value).c_str()));
    else AppendDataSetNote(dataSet, Sprintf("%s:", keyText.c_str()));
  }
}

// "Data read from ..." with the sheet and the cells read.
std::string DataReadLine(const SheetSelection& selection, std::string_view sourceName, int formatCode,
                         const RangeRows& r) {
  // chosenIndex runs through the sheets and then the named ranges: with 3 sheets, 4 is the second
  // named range, and its own sheet number takes the place of the index.
  std::int32_t sheet = selection.chosenIndex;
  const auto sheetCount = static_cast<std::int32_t>(selection.sheets.size());
  if (sheet >= sheetCount && sheet - sheetCount < static_cast<std::int32_t>(selection.namedRanges.size()))
    sheet = selection.namedRanges[static_cast<std::size_t>(sheet - sheetCount)].sheetNumber;
  const std::string source(sourceName);
  if (formatCode == 5) {
    // A named range gives a sheet number, which counts chart sheets too: find its worksheet.
    std::string sheetName;
    if (selection.chosenIndex >= sheetCount) {
      // If no sheet has that number the name stays empty and the brackets are printed with nothing
      // between them.
      for (const SheetEntry& entry : selection.sheets)
        if (entry.sheetNumber == sheet) sheetName = entry.name;
    } else if (sheet >= 0) {
      sheetName = selection.sheets[static_cast<std::size_t>(sheet)].name;
    }
    return Sprintf("Data read from %s [%s]%s%li:%s%li", source.c_str(), sheetName.c_str(), ColumnLetters(r.fc).c_str(),
                   static_cast<long>(r.fr + 1), ColumnLetters(r.lc).c_str(), static_cast<long>(r.lr + 1));
  }
  // Here the sheet is given as a letter, so index 0 with columns 1 to 3 and rows 2 to 19 reads
  // "A:B3..D20". The rows are those left after empty ends were dropped.
  return Sprintf("Data read from %s - %s:%s%li..%s%li", source.c_str(), ColumnLetters(sheet).c_str(),
                 ColumnLetters(r.fc).c_str(), static_cast<long>(r.fr + 1), ColumnLetters(r.lc).c_str(),
                 static_cast<long>(r.lr + 1));
}

}  // namespace

// Returns false when the range gives no data. The corners and data rows are settled before a new
// data set is made, so a failure there leaves the current one alone. In the trait layout the
// caller's selection is changed.
bool ExtractSheetRange(ConverterState& state, SheetSelection& selection, std::string_view sourceName,
                       const CellGrid& grid, const std::vector<CellNote>& notes, UsedRange used, int formatCode) {
  std::optional<RangeRows> r = RangeCorners(selection, grid, used);
  if (!r) return false;
  const std::optional<std::vector<std::int32_t>> dataRows = FindDataRows(state, selection, grid, *r);
  if (!dataRows) return false;

  DataSet& dataSet = state.NewCurrentDataSet();
  // Set before the row index and the columns, which are sized by it.
  dataSet.rowCount = static_cast<std::int32_t>(dataRows->size());
  CreateRowIndex(dataSet);

  // A column of numbers unless a cell in a data row holds a text that is not the missing text.
  const std::string& missingText = state.options.missingText;
  LabelCells labels;
  std::int32_t made = 0;
  // Each column is looked through once to choose its kind and then read again to fill it. One
  // without a cell in a data row is left out, so the columns made can be fewer than those of the
  // range.
  for (std::int32_t c = r->fc; c <= r->lc; ++c) {
    bool any = false;
    ColumnKind kind = ColumnKind::Variate;
    for (const CellSlot& cell : grid.Cells(c)) {
      if (!r->InDataRow(cell)) continue;
      any = true;
      if (cell.kind != CellKind::Number && kind != ColumnKind::Text && !IsMissingText(grid.Text(cell), missingText))
        kind = ColumnKind::Text;
    }
    // Stops at the first column that cannot be made and keeps those before it.
    if (any && !AddRangeColumn(state, dataSet, selection, grid, notes, *r, *dataRows, c, kind, made, labels)) break;
    // The warning is given only while columns remain, so a range that just reaches the limit ends
    // quietly.
    if (made >= state.columnLimit && c < r->lc) {
      state.Print(Sprintf("Warning Columns above %li NOT transfered!\n", static_cast<long>(state.columnLimit)));
      break;
    }
  }
  if (dataSet.ColumnCount() == 0) {
    // The new data set is taken back, as it has no columns; dataSet must not be used after this.
    state.current.reset();
    return false;
  }
  // Waits until all columns exist, since it converts the leading ones and compares levels with the
  // row count.
  if (selection.traitLayout) FinishTraitLayout(state, selection, grid, dataSet);

  const std::string line = DataReadLine(selection, sourceName, formatCode, *r);
  state.subtitle = line;
  state.Print(line + "\n");
  if (!labels.text().empty()) state.Print(labels.text() + "\n");
  return true;
}

}  // namespace tolvar::converter
