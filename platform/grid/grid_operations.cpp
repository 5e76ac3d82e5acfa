// Whole-grid operations of the grid model: clearing, sorting rows, merged cells and sizing to
// the contents.
#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/conventions/ascii_case.h"
#include "platform/grid/grid_model.h"

namespace tolvar::grid {

// ---- clearing, sorting, merging -------------------------------------------------------------

void GridModel::Clear(ClearWhere where, ClearWhat what) {
  // Ranges include their last row and column, so a grid with no rows or no columns ends at -1 and
  // the loops below do not run.
  CellRange r{0, 0, rows_ - 1, Cols() - 1};
  // Only the fixed rows and columns are spared; frozen ones lie behind them and are cleared too.
  if (where == ClearWhere::Scrollable) r = {fixedRows_, fixedCols_, rows_ - 1, Cols() - 1};
  if (where == ClearWhere::Selection) r = Selection();
  const bool everything = where == ClearWhere::Everywhere;
  const bool text = what == ClearWhat::Everything || what == ClearWhat::Text;
  const bool data = what == ClearWhat::Everything || what == ClearWhat::Data;
  const bool formatting = what == ClearWhat::Everything || what == ClearWhat::Formatting;
  for (std::int32_t c = std::max(r.col1, 0); c <= r.col2; ++c) {
    ColumnState& column = cols_[c];
    // A whole-grid clear drops each column's stores at once instead of visiting every cell.
    if (everything) {
      if (text) column.text.Clear();
      if (data) column.cellData.Clear();
      if (formatting) column.styles.clear();
      continue;
    }
    for (std::int32_t row = std::max(r.row1, 0); row <= r.row2; ++row) {
      if (text) column.text.Set(row, {});
      if (data) column.cellData.Set(row, {});
      // An empty vector means that no cell of the column was ever formatted, so there is no index
      // to reset and indexing it would be out of bounds.
      if (formatting && !column.styles.empty()) column.styles[row] = 0;
    }
  }
  // The shared styles may go only when no cell refers to them. The loop has just emptied every
  // column's indices; after a partial clear other cells can still hold some, so the table stays.
  if (everything && formatting) styles_.Clear();
  Notify(ChangeKind::Reset);
}

// Works out the new order as a permutation from copies of the keys, then applies that one
// permutation to every per-row store. A new per-row field in ColumnState must be permuted here as
// well, or it stays behind when its row moves; RowState moves as a whole.
void GridModel::Sort(std::int32_t firstRow, std::int32_t lastRow, std::int32_t keyCol, SortOrder order) {
  if (order == SortOrder::None) return;
  CheckRow(firstRow);
  CheckRow(lastRow);
  CheckCol(keyCol);
  if (lastRow <= firstRow) return;
  const auto n = static_cast<std::size_t>(lastRow - firstRow + 1);
  std::vector<std::string> keys(n);
  for (std::size_t k = 0; k < n; ++k) keys[k] = TextMatrix(firstRow + static_cast<std::int32_t>(k), keyCol);
  std::vector<std::optional<double>> numbers(n);
  // Parsed once per row here, since the comparison runs many times per row.
  for (std::size_t k = 0; k < n; ++k) numbers[k] = ParseNumber(keys[k]);
  std::vector<std::string> folded;
  if (order == SortOrder::GenericAscending || order == SortOrder::GenericDescending ||
      order == SortOrder::StringAscending || order == SortOrder::StringDescending) {
    folded.resize(n);
    for (std::size_t k = 0; k < n; ++k) folded[k] = conv::AsciiLower(keys[k]);
  }
  const bool descending = order == SortOrder::GenericDescending || order == SortOrder::NumericDescending ||
                          order == SortOrder::StringDescending || order == SortOrder::StringDescendingCase;
  const auto less = [&](std::size_t a, std::size_t b) -> bool {
    switch (order) {
      case SortOrder::GenericAscending:
      case SortOrder::GenericDescending:
        if (numbers[a] && numbers[b]) return *numbers[a] < *numbers[b];
        // With one number and one text the number is the lesser, so ascending order puts numbers
        // before texts and descending order puts them after.
        if (numbers[a] != std::nullopt || numbers[b] != std::nullopt) return numbers[a].has_value();
        return folded[a] < folded[b];
      case SortOrder::NumericAscending:
      case SortOrder::NumericDescending:
        // A key that is no number counts as 0 and so lands between -1 and 2.
        return numbers[a].value_or(0.0) < numbers[b].value_or(0.0);
      case SortOrder::StringAscending:
      case SortOrder::StringDescending:
        return folded[a] < folded[b];
      default:
        return keys[a] < keys[b];
    }
  };
  std::vector<std::int32_t> perm(n);
  std::iota(perm.begin(), perm.end(), 0);
  // Descending swaps the arguments rather than negating the result: negation would call equal keys
  // less than each other, which breaks the ordering std::stable_sort requires. Rows with equal
  // keys therefore keep their order in both directions. perm[k] is the old offset of the row that
  // moves to firstRow + k: keys "10", "9", "abc" in GenericDescending give 2, 0, 1.
  std::stable_sort(perm.begin(), perm.end(), [&](std::int32_t a, std::int32_t b) {
    return descending ? less(static_cast<std::size_t>(b), static_cast<std::size_t>(a))
                      : less(static_cast<std::size_t>(a), static_cast<std::size_t>(b));
  });
  for (auto& column : cols_) {
    column.text.Permute(firstRow, perm);
    column.cellData.Permute(firstRow, perm);
    if (!column.styles.empty()) {
      // Reads come from a copy because writing in place would overwrite indices that a later k
      // still needs.
      std::vector<std::uint32_t> old(column.styles.begin() + firstRow, column.styles.begin() + lastRow + 1);
      for (std::size_t k = 0; k < n; ++k) column.styles[firstRow + k] = old[perm[k]];
    }
  }
  std::vector<RowState> oldStates(rowStates_.begin() + firstRow, rowStates_.begin() + lastRow + 1);
  for (std::size_t k = 0; k < n; ++k) rowStates_[firstRow + k] = oldStates[perm[k]];
  rowData_.Permute(firstRow, perm);
  Notify(ChangeKind::Cells, {firstRow, 0, lastRow, std::max(Cols() - 1, 0)});
}

// Tries the row first and the column only if the row found no equal neighbour, so a merged range
// is one row high or one column wide, never a block in both directions.
CellRange GridModel::MergedRange(std::int32_t row, std::int32_t col) const {
  CheckCell(row, col);
  CellRange single{row, col, row, col};
  if (mergeCells_ == MergeMode::Never) return single;
  const bool fixedCell = row < fixedRows_ || col < fixedCols_;
  if (mergeCells_ == MergeMode::FixedOnly && !fixedCell) return single;
  const std::string text = TextMatrix(row, col);
  if (text.empty()) return single;
  // Stops a run at the border between fixed and other cells, even where the texts are equal.
  const auto sameRegion = [&](std::int32_t r, std::int32_t c) { return (r < fixedRows_ || c < fixedCols_) == fixedCell; };
  CellRange out = single;
  // Across a flagged row: equal neighbours left and right.
  if (rowStates_[row].merge) {
    const auto rowMerges = [&](std::int32_t c) {
      if (mergeCells_ != MergeMode::RestrictRows && mergeCells_ != MergeMode::RestrictAll) return true;
      // In the restricted modes a neighbour joins only if the cells above both are equal too. With
      // "A", "A", "B" above three equal texts, the first two merge and the third stays alone. Row
      // 0 has nothing above it and is not restricted.
      return row == 0 || TextMatrix(row - 1, c) == TextMatrix(row - 1, col);
    };
    while (out.col1 > 0 && sameRegion(row, out.col1 - 1) && TextMatrix(row, out.col1 - 1) == text && rowMerges(out.col1 - 1)) --out.col1;
    while (out.col2 + 1 < Cols() && sameRegion(row, out.col2 + 1) && TextMatrix(row, out.col2 + 1) == text && rowMerges(out.col2 + 1)) ++out.col2;
  }
  // Down a flagged column: equal neighbours above and below.
  if (out.col1 == out.col2 && cols_[col].merge) {
    const auto colMerges = [&](std::int32_t r) {
      if (mergeCells_ != MergeMode::RestrictColumns && mergeCells_ != MergeMode::RestrictAll) return true;
      // The same rule turned sideways: the cells to the left must match, and column 0 is free.
      return col == 0 || TextMatrix(r, col - 1) == TextMatrix(row, col - 1);
    };
    while (out.row1 > 0 && sameRegion(out.row1 - 1, col) && TextMatrix(out.row1 - 1, col) == text && colMerges(out.row1 - 1)) --out.row1;
    while (out.row2 + 1 < rows_ && sameRegion(out.row2 + 1, col) && TextMatrix(out.row2 + 1, col) == text && colMerges(out.row2 + 1)) ++out.row2;
  }
  return out;
}

// ---- sizing -------------------------------------------------------------------------------

void GridModel::SetTextMetrics(std::shared_ptr<const TextMetrics> metrics) {
  // Null selects the estimate, so metrics_ is not left null here; both sizing methods dereference
  // it without a check.
  metrics_ = metrics ? std::move(metrics) : std::make_shared<ApproximateTextMetrics>();
}

namespace {

// The widths of the texts measured in one sizing, by font size and weight: a table repeats its
// texts (counts, rounded means, level names), and measuring one costs more than looking it up.
class MeasuredTexts {
 public:
  explicit MeasuredTexts(const TextMetrics& metrics) : metrics_(metrics) {}
  std::int32_t Width(std::string_view text, double fontSize, bool bold) {
    auto font = std::find_if(fonts_.begin(), fonts_.end(),
                             [&](const Font& f) { return f.fontSize == fontSize && f.bold == bold; });
    // insert returns an iterator into the vector as it is after any reallocation, so font is valid
    // below.
    if (font == fonts_.end()) font = fonts_.insert(fonts_.end(), Font{fontSize, bold, {}});
    // The transparent hash and comparison let a view be looked up without building a string for
    // each cell.
    if (const auto found = font->widths.find(text); found != font->widths.end()) return found->second;
    const std::int32_t width = metrics_.TextWidth(text, fontSize, bold);
    // The key is an owned copy, because the caller's view may point into a buffer that the next
    // row overwrites.
    font->widths.emplace(std::string(text), width);
    return width;
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  struct Font {
    double fontSize;
    bool bold;
    std::unordered_map<std::string, std::int32_t, Hash, std::equal_to<>> widths;
  };
  const TextMetrics& metrics_;
  std::vector<Font> fonts_;
};

}  // namespace

void GridModel::AutoSizeColumns(std::int32_t col1, std::int32_t col2) {
  if (col1 > col2) std::swap(col1, col2);
  CheckCol(col1);
  CheckCol(col2);
  // Shared by all columns of this call, so a text repeated in another column with the same font is
  // measured once.
  MeasuredTexts measured(*metrics_);
  for (std::int32_t c = col1; c <= col2; ++c) {
    std::int32_t width = 0;
    const ColumnState& column = cols_[c];
    const bool plain = column.format.empty() && !column.provider;
    std::string shown;
    for (std::int32_t r = 0; r < rows_; ++r) {
      std::string_view text;
      if (plain) {
        text = column.text.Get(r);
      } else {
        shown = DisplayedText(r, c);
        text = shown;
      }
      if (text.empty()) continue;
      const CellStyle& s = Style(r, c);
      width = std::max(width, measured.Width(text, s.fontSize.value_or(fontSize_), s.bold.value_or(false)));
    }
    // A column without any text goes back to the default width instead of shrinking to 0.
    cols_[c].width = width > 0 ? width : -1;
  }
  Notify(ChangeKind::ColumnLayout, {0, col1, 0, col2});
}

void GridModel::AutoSizeRows(std::int32_t row1, std::int32_t row2, std::int32_t byCol) {
  if (row1 > row2) std::swap(row1, row2);
  CheckRow(row1);
  CheckRow(row2);
  CheckCol(byCol);
  for (std::int32_t r = row1; r <= row2; ++r) {
    const CellStyle& s = Style(r, byCol);
    // The height is one line in the font size of the byCol cell; its text is not measured, so an
    // empty cell sets a height too.
    rowStates_[r].height = metrics_->LineHeight(s.fontSize.value_or(fontSize_));
  }
  Notify(ChangeKind::RowLayout, {row1, 0, row2, 0});
}

}  // namespace tolvar::grid
