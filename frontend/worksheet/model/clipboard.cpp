// Clipboard editing of the grids: Copy, Cut, Clear, Undo, Paste and Select All on the selected
// block, and the block routines they share. Cells are never written directly: each one goes
// through ValidateCellEdit, which checks it, stores it and marks it for the server.

#include <algorithm>

#include "frontend/worksheet/model/worksheet_window_model.h"
#include "platform/conventions/numbers.h"

namespace tolvar::worksheet {
namespace {

constexpr std::string_view kCutLocked = "Some of the marked columns are locked, and so cannot be deleted";
constexpr std::string_view kPasteLocked = "Some of the marked columns are locked, and so paste cannot be done";
constexpr std::string_view kTooLargeToPaste =
    "The data are too large to be pasted into the available area\r\nDo you want to continue, and lose some data?";
constexpr std::string_view kOverwrite = "Do you wish to overwrite existing data?";

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The next line of `rest` (up to its CR), which then continues after the CR.
std::string_view NextLine(std::string_view& rest) {
  const std::size_t end = rest.find('\r');
  const std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return line;
}

// The next cell of a trimmed line; true when a separator followed it, the line then holding the
// rest (trimmed; a run of blanks is one separator).
bool NextCell(std::string_view& line, char separator, std::string_view& cell) {
  const std::size_t at = line.find(separator);
  if (at == std::string_view::npos) {
    cell = line;
    return false;
  }
  cell = line.substr(0, at);
  line = TrimBlanks(line.substr(at + 1));
  return true;
}

// A block `count` rows (columns) from the first when `count` > 0, kept inside the grid.
void ApplyCount(std::int32_t count, std::int32_t first, std::int32_t& last, std::int32_t limit) {
  if (count > 0) last = first + count - 1;
  last = std::min(last, limit - 1);
}

// Holds a grid's drawing while a block changes cell by cell: the view is told once, at the end.
class HeldRedraw {
 public:
  explicit HeldRedraw(grid::GridModel& g) : g_(g), redraw_(g.Redraw()) { g_.SetRedraw(false); }
  ~HeldRedraw() { g_.SetRedraw(redraw_); }
  HeldRedraw(const HeldRedraw&) = delete;
  HeldRedraw& operator=(const HeldRedraw&) = delete;

 private:
  grid::GridModel& g_;
  bool redraw_;
};

}  // namespace

WorksheetWindowModel::GridBlock WorksheetWindowModel::GetSelectionBounds() const {
  const grid::GridModel& g = Grid(currentGridIndex_);
  return {std::min(g.Row(), g.RowSel()), std::max(g.Row(), g.RowSel()), std::min(g.Col(), g.ColSel()),
          std::max(g.Col(), g.ColSel())};
}

std::string WorksheetWindowModel::GetSelectionText(std::int32_t rowCount, std::int32_t colCount, bool clearCells) {
  grid::GridModel& g = Grid(currentGridIndex_);
  GridBlock b = GetSelectionBounds();
  ApplyCount(rowCount, b.firstRow, b.lastRow, g.Rows());
  ApplyCount(colCount, b.firstCol, b.lastCol, g.Cols());
  const std::int32_t valueRow = g.FixedRows() + g.FrozenRows();  // grid row of item 1
  const auto cellText = [&](std::int32_t row, std::int32_t col) -> std::string {
    const auto item = static_cast<std::size_t>(row - valueRow);  // from 0
    const auto element = static_cast<std::size_t>(col - g.FixedCols());
    switch (currentGridIndex_) {
      case kStringsGrid: return item < ws_.strings.size() ? ws_.strings[item] : std::string();
      case kConstantsGrid:
        return item < ws_.constants.size() && ws_.constants[item] ? conv::CStr(TypedValue(*ws_.constants[item])) : std::string();
      case kLabelsGrid: {
        if (element >= ws_.labelColumns.size()) return {};
        const std::vector<std::string>& labels = ws_.labelColumns[element].labels;
        return item < labels.size() ? labels[item] : std::string();
      }
      default: break;
    }
    if (row < valueRow || element >= ws_.columns.size()) return g.TextMatrix(row, col);
    const Column& column = ws_.columns[element];
    if (item >= column.values.size()) return {};
    const double value = column.values[item];
    // Missing values keep their marker and factor levels their shown name, so that the text
    // pastes back (into this worksheet or another) as the same thing.
    if (column.type == kFactor || ws_.MissingCodeOf(value) != 0) return g.TextMatrix(row, col);
    return conv::CStr(TypedValue(value));
  };
  std::optional<HeldRedraw> held;
  if (clearCells) held.emplace(g);
  std::string text;
  for (std::int32_t i = b.firstRow; i <= b.lastRow; ++i) {
    for (std::int32_t j = b.firstCol; j <= b.lastCol; ++j) {
      if (j > b.firstCol) text += '\t';
      text += cellText(i, j);
      if (clearCells) {
        SetEditCell(i, j);
        ValidateCellEdit("", false);
      }
    }
    text += '\r';
  }
  return text;
}

bool WorksheetWindowModel::SelectionHasLockedColumns(std::int32_t colCount) const {
  if (currentGridIndex_ != kLabelsGrid && currentGridIndex_ != kColumnsGrid) return false;
  const grid::GridModel& g = Grid(currentGridIndex_);
  // The names row of the columns grid may be edited in a locked column.
  if (currentGridIndex_ == kColumnsGrid && g.Row() == 1) return false;
  GridBlock b = GetSelectionBounds();
  ApplyCount(colCount, b.firstCol, b.lastCol, g.Cols());
  for (std::int32_t j = b.firstCol; j <= b.lastCol; ++j) {
    const std::int32_t element = j - g.FixedCols() + 1;
    if (element >= 1 && GetElementLock(currentGridIndex_ == kColumnsGrid ? 3 : 1, element) != 0) return true;
  }
  return false;
}

bool WorksheetWindowModel::BlockHasText(int grid, const GridBlock& block) const {
  const grid::GridModel& g = Grid(grid);
  const std::int32_t lastRow = std::min(block.lastRow, g.Rows() - 1);
  const std::int32_t lastCol = std::min(block.lastCol, g.Cols() - 1);
  for (std::int32_t j = block.firstCol; j <= lastCol; ++j) {
    std::int32_t rowEnd = lastRow;
    // A column's value rows beyond its used length show nothing: skip them unread.
    if (grid == kColumnsGrid) {
      const auto element = static_cast<std::size_t>(j - g.FixedCols());
      if (element < ws_.columns.size())
        rowEnd = std::min<std::int32_t>(lastRow, g.FixedRows() + g.FrozenRows() - 1 +
                                                     static_cast<std::int32_t>(ws_.columns[element].values.size()));
    }
    for (std::int32_t i = block.firstRow; i <= rowEnd; ++i)
      if (!g.TextMatrix(i, j).empty()) return true;
  }
  return false;
}

std::string WorksheetWindowModel::NormaliseLineEnds(std::string_view text) {
  std::string result;
  result.reserve(text.size() + 1);
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') continue;  // CR LF: the LF makes the CR
    result += c == '\n' ? '\r' : c;
  }
  if (!result.empty() && result.back() != '\r') result += '\r';
  return result;
}

WorksheetWindowModel::TextMeasure WorksheetWindowModel::MeasureClipboardText(std::string_view text) const {
  TextMeasure m;
  m.rows = static_cast<std::int32_t>(std::count(text.begin(), text.end(), '\r'));
  if (m.rows == 0) return m;
  std::string_view line = TrimBlanks(text.substr(0, text.find('\r')));
  if (line.find('\t') == std::string_view::npos && currentGridIndex_ == kColumnsGrid &&
      line.find(' ') != std::string_view::npos)
    m.separator = ' ';
  m.cols = 1;
  std::string_view cell;
  while (NextCell(line, m.separator, cell)) ++m.cols;
  return m;
}

void WorksheetWindowModel::MeasureTextBlock(std::string_view text, char separator, std::int32_t& lastLine,
                                            std::int32_t& lastField) {
  std::int32_t number = 0;
  while (!text.empty()) {
    std::string_view line = TrimBlanks(NextLine(text));
    ++number;
    std::int32_t field = 0;
    std::string_view cell;
    bool more = true;
    while (more) {
      more = NextCell(line, separator, cell);
      ++field;
      if (!TrimBlanks(cell).empty()) {
        lastLine = number;
        lastField = std::max(lastField, field);
      }
    }
  }
}

void WorksheetWindowModel::PasteTextIntoBlock(std::string_view text, std::int32_t rowCount, std::int32_t colCount,
                                              char separator) {
  grid::GridModel& g = Grid(currentGridIndex_);
  GridBlock b = GetSelectionBounds();
  ApplyCount(rowCount, b.firstRow, b.lastRow, g.Rows());
  ApplyCount(colCount, b.firstCol, b.lastCol, g.Cols());
  const HeldRedraw held(g);
  // Per block column: the last cell validated there was refused, so the next refusal is silent.
  std::vector<bool> refused(static_cast<std::size_t>(std::max(b.lastCol - b.firstCol + 1, 0)), false);
  const bool namesRow = currentGridIndex_ == kColumnsGrid;
  for (std::int32_t i = b.firstRow; i <= b.lastRow; ++i) {
    std::string_view line = TrimBlanks(NextLine(text));
    // Only a line of one cell fills the block's row with it; a line that ends early leaves the
    // remaining cells of its row empty.
    const bool singleCell = line.find(separator) == std::string_view::npos;
    bool lineEnded = false;
    for (std::int32_t j = b.firstCol; j <= b.lastCol; ++j) {
      std::string_view cell;
      if (lineEnded) {
        cell = singleCell ? line : std::string_view();
      } else {
        lineEnded = !NextCell(line, separator, cell);
      }
      SetEditCell(i, j);
      // A name that another column has already is dropped rather than refused.
      if (namesRow && i == g.FixedRows() && !cell.empty())
        for (std::size_t n = 0; n < ws_.columns.size(); ++n)
          if (static_cast<std::int32_t>(n) + g.FixedCols() != j && ws_.columns[n].name == cell) {
            cell = {};
            break;
          }
      const auto k = static_cast<std::size_t>(j - b.firstCol);
      refused[k] = !ValidateCellEdit(cell, refused[k]);
    }
  }
  SetEditCell(b.firstRow, b.firstCol);
}

std::string WorksheetWindowModel::Copy() {
  std::string text = GetSelectionText(0, 0, false);
  undoText_.clear();
  return text;
}

bool WorksheetWindowModel::RefuseLockedCut() {
  if (!SelectionHasLockedColumns(0)) return false;
  host_.ShowMessage(kCutLocked, "");
  return true;
}

std::optional<std::string> WorksheetWindowModel::Cut() {
  if (!loaded_ || reloadPending_ || RefuseLockedCut()) return std::nullopt;
  undoText_ = GetSelectionText(0, 0, true);
  return undoText_;
}

void WorksheetWindowModel::Undo() {
  if (undoText_.empty() || !loaded_ || reloadPending_) return;
  const std::string text = std::move(undoText_);
  undoText_.clear();
  const TextMeasure m = MeasureClipboardText(text);
  PasteTextIntoBlock(text, m.rows, m.cols, m.separator);
}

void WorksheetWindowModel::Paste(std::string_view clipboardText) {
  // A worksheet on its way back from a resize is not edited until the server has it again.
  if (!loaded_ || reloadPending_) return;
  const std::string text = NormaliseLineEnds(clipboardText);
  TextMeasure m = MeasureClipboardText(text);
  if (m.rows == 0) return;
  std::int32_t dataRows = 0;
  std::int32_t dataCols = 0;
  MeasureTextBlock(text, m.separator, dataRows, dataCols);

  const grid::GridModel& g = Grid(currentGridIndex_);
  const GridBlock b = GetSelectionBounds();
  const bool singleCell = b.firstRow == b.lastRow && b.firstCol == b.lastCol;
  const std::int32_t rows = singleCell ? g.Rows() - b.firstRow : b.lastRow - b.firstRow + 1;
  const std::int32_t cols = singleCell ? g.Cols() - b.firstCol : b.lastCol - b.firstCol + 1;
  if ((rows < dataRows || cols < dataCols) && !host_.AskYesNo(kTooLargeToPaste, "")) return;
  m.rows = std::min(m.rows, rows);
  // A text of one cell per line fills each row of a selected block with its line's cell.
  m.cols = singleCell || m.cols > 1 ? std::min(m.cols, cols) : cols;
  if (SelectionHasLockedColumns(m.cols)) {
    host_.ShowMessage(kPasteLocked, "");
    return;
  }
  const GridBlock target{b.firstRow, b.firstRow + m.rows - 1, b.firstCol, b.firstCol + m.cols - 1};
  if (BlockHasText(currentGridIndex_, target) && !host_.AskYesNo(kOverwrite, "")) return;
  undoText_ = GetSelectionText(m.rows, m.cols, false);
  PasteTextIntoBlock(text, m.rows, m.cols, m.separator);
}

void WorksheetWindowModel::SelectAll() {
  grid::GridModel& g = Grid(currentGridIndex_);
  if (g.Rows() > g.FixedRows() && g.Cols() > g.FixedCols()) g.Select(g.FixedRows(), g.FixedCols(), g.Rows() - 1, g.Cols() - 1);
}

}  // namespace tolvar::worksheet
