#pragma once
// The headless grid: every piece of state of a grid control (counts, fixed and frozen
// parts, texts, hidden cell data, per-cell formats, column and row settings, cursor,
// selection and scrolling), with change notices for the Qt view that draws it. The
// worksheet window and the table engine work on this model, so they test without widgets.
//
// Sizes: texts are kept per column in chunks (no string object per cell), formats as
// shared styles, and a column can take its texts from a provider instead (the worksheet's
// data columns: 127 x 50,175 values formatted on demand).
//
// Rows and columns count from 0; fixed rows and columns come first. Widths and heights are
// in twips (1/1440 inch); -1 means the grid's default. Out-of-range cells throw
// std::out_of_range.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/cell_style.h"
#include "platform/grid/grid_types.h"
#include "platform/grid/text_column.h"

namespace tolvar::grid {

// Supplies the texts of one column from row `firstRow` on (rows above it are the grid's own).
class ColumnTextProvider {
 public:
  virtual ~ColumnTextProvider() = default;
  virtual std::string Text(std::int32_t row) const = 0;
  // A text typed or pasted into a provided cell; false when the provider keeps no texts
  // (the grid then keeps it itself, in front of the provider's).
  virtual bool SetText(std::int32_t /*row*/, std::string_view /*text*/) { return false; }
};

// Text measurement for AutoSize; the view supplies the real font metrics.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  virtual std::int32_t TextWidth(std::string_view text, double fontSize, bool bold) const = 0;  // twips
  virtual std::int32_t LineHeight(double fontSize) const = 0;                                    // twips
};

// A plain estimate for headless use: half an em per character.
class ApproximateTextMetrics final : public TextMetrics {
 public:
  std::int32_t TextWidth(std::string_view text, double fontSize, bool bold) const override;
  std::int32_t LineHeight(double fontSize) const override;
};

// One choice of a column's list: the text a cell keeps and the name shown for it (the same text
// for a plain item).
struct ComboChoice {
  std::string value;
  std::string name;
};
// The choices of a column list as SetColComboList takes it.
std::vector<ComboChoice> ComboChoices(std::string_view list);

class GridModel {
 public:
  static constexpr std::int32_t kDefaultColWidth = 960;
  static constexpr std::int32_t kDefaultRowHeight = 255;
  static constexpr std::int32_t kMaxRows = 16'777'216;
  static constexpr std::int32_t kMaxCols = 65'536;

  explicit GridModel(std::int32_t rows = 2, std::int32_t cols = 2, std::int32_t fixedRows = 1,
                     std::int32_t fixedCols = 1);
  // Tells the observers still subscribed that the grid is gone.
  ~GridModel();
  GridModel(const GridModel&) = delete;
  GridModel& operator=(const GridModel&) = delete;

  // Counts. Shrinking drops what lies beyond; fixed and frozen counts stay within the size.
  std::int32_t Rows() const { return rows_; }
  void SetRows(std::int32_t rows);
  std::int32_t Cols() const { return static_cast<std::int32_t>(cols_.size()); }
  void SetCols(std::int32_t cols);
  std::int32_t FixedRows() const { return fixedRows_; }
  void SetFixedRows(std::int32_t n);
  std::int32_t FixedCols() const { return fixedCols_; }
  void SetFixedCols(std::int32_t n);
  // Frozen rows and columns follow the fixed ones and do not scroll, but are editable.
  std::int32_t FrozenRows() const { return frozenRows_; }
  void SetFrozenRows(std::int32_t n);
  std::int32_t FrozenCols() const { return frozenCols_; }
  void SetFrozenCols(std::int32_t n);

  // Texts.
  std::string TextMatrix(std::int32_t row, std::int32_t col) const;
  void SetTextMatrix(std::int32_t row, std::int32_t col, std::string_view text);
  // The text as shown: the name of the column list's value that the cell holds; a number through
  // the column's display format; else the text (also for a number that a date format cannot show).
  std::string DisplayedText(std::int32_t row, std::int32_t col) const;
  // The hidden value kept with a cell (numbers are kept as their text).
  std::string CellData(std::int32_t row, std::int32_t col) const;
  // The same without a copy; valid until the cell's column changes.
  std::string_view CellDataView(std::int32_t row, std::int32_t col) const;
  void SetCellData(std::int32_t row, std::int32_t col, std::string_view data);

  // Any property of one cell or of a block of cells. Numbers, colours and Booleans may come
  // as texts ("14737632", "True", "-1"); a text that is no number leaves a numeric property as it was.
  void SetCell(CellProperty property, std::int32_t row1, std::int32_t col1, std::int32_t row2, std::int32_t col2,
               const CellValue& value);
  void SetCell(CellProperty property, std::int32_t row, std::int32_t col, const CellValue& value) {
    SetCell(property, row, col, row, col, value);
  }
  CellValue Cell(CellProperty property, std::int32_t row, std::int32_t col) const;
  const CellStyle& Style(std::int32_t row, std::int32_t col) const;
  // Replaces every format of one cell at once.
  void SetStyle(std::int32_t row, std::int32_t col, const CellStyle& style);
  std::size_t StyleCount() const { return styles_.Size(); }

  // Columns.
  std::int32_t ColWidth(std::int32_t col) const;  // the effective width (default when unset)
  void SetColWidth(std::int32_t col, std::int32_t twips);
  Alignment ColAlignment(std::int32_t col) const;
  void SetColAlignment(std::int32_t col, Alignment alignment);
  bool ColHidden(std::int32_t col) const;
  void SetColHidden(std::int32_t col, bool hidden);
  std::string ColFormat(std::int32_t col) const;  // display format of numbers, "" none
  void SetColFormat(std::int32_t col, std::string_view format);
  std::string ColData(std::int32_t col) const;  // a tag kept with the column
  void SetColData(std::int32_t col, std::string_view data);
  // Choices offered while a cell of the column is edited: items each preceded by "|";
  // a list that begins with "|" also lets the user type. An item "#value;name" is a value
  // that the cell keeps and a name that the grid shows for it ("#1;Normal|#0;None").
  std::string ColComboList(std::int32_t col) const;
  void SetColComboList(std::int32_t col, std::string_view list);
  bool MergeCol(std::int32_t col) const;
  void SetMergeCol(std::int32_t col, bool merge);
  // Texts of rows >= firstRow of the column come from the provider (nullptr: the grid's own again).
  void SetColumnProvider(std::int32_t col, std::shared_ptr<ColumnTextProvider> provider, std::int32_t firstRow);

  // Rows.
  std::int32_t RowHeight(std::int32_t row) const;
  void SetRowHeight(std::int32_t row, std::int32_t twips);
  bool RowHidden(std::int32_t row) const;
  void SetRowHidden(std::int32_t row, bool hidden);
  std::string RowData(std::int32_t row) const;
  void SetRowData(std::int32_t row, std::string_view data);
  bool MergeRow(std::int32_t row) const;
  void SetMergeRow(std::int32_t row, bool merge);
  bool IsSubtotal(std::int32_t row) const;
  void SetIsSubtotal(std::int32_t row, bool subtotal);
  std::int32_t RowOutlineLevel(std::int32_t row) const;
  void SetRowOutlineLevel(std::int32_t row, std::int32_t level);
  bool IsCollapsed(std::int32_t row) const;
  void SetIsCollapsed(std::int32_t row, bool collapsed);
  // Shows the outline down to `level`: subtotal rows of a deeper outline level are collapsed.
  void Outline(std::int32_t level);

  // Inserting and removing rows moves everything the rows hold.
  void InsertRows(std::int32_t at, std::int32_t count = 1);
  void RemoveRows(std::int32_t at, std::int32_t count = 1);
  // A new row at `at` (-1: at the end) whose cells take the tab-separated items of `text`.
  void AddItem(std::string_view text, std::int32_t at = -1);

  // Clearing keeps counts, sizes and tags.
  void Clear(ClearWhere where = ClearWhere::Everywhere, ClearWhat what = ClearWhat::Everything);

  // Stable sort of rows first..last by the text of column `keyCol`; whole rows move.
  void Sort(std::int32_t firstRow, std::int32_t lastRow, std::int32_t keyCol, SortOrder order);

  // Block of equal adjacent texts that is drawn as one cell with (row, col), by MergeCells
  // and the MergeRow/MergeCol flags; the cell alone when it does not merge.
  CellRange MergedRange(std::int32_t row, std::int32_t col) const;

  // Sizing to contents with the grid's text metrics.
  void AutoSizeColumns(std::int32_t col1, std::int32_t col2);
  void AutoSizeRows(std::int32_t row1, std::int32_t row2, std::int32_t byCol);
  void SetTextMetrics(std::shared_ptr<const TextMetrics> metrics);

  // Cursor, selection and scrolling.
  std::int32_t Row() const { return row_; }
  void SetRow(std::int32_t row);
  std::int32_t Col() const { return col_; }
  void SetCol(std::int32_t col);
  std::int32_t RowSel() const { return rowSel_; }
  void SetRowSel(std::int32_t row);
  std::int32_t ColSel() const { return colSel_; }
  void SetColSel(std::int32_t col);
  void Select(std::int32_t row, std::int32_t col, std::int32_t rowSel, std::int32_t colSel);
  CellRange Selection() const { return CellRange{row_, col_, rowSel_, colSel_}.Normalized(); }
  std::int32_t TopRow() const { return topRow_; }
  void SetTopRow(std::int32_t row);
  std::int32_t LeftCol() const { return leftCol_; }
  void SetLeftCol(std::int32_t col);
  // Scrolls so that the cell is the top row / left column when it is not already visible;
  // without a view the visible area is unknown, so the grid scrolls to it.
  void ShowCell(std::int32_t row, std::int32_t col);

  // Grid-wide settings.
  bool Redraw() const { return redraw_; }
  // While false, notices are held back; setting it true again sends one Reset when anything changed.
  void SetRedraw(bool redraw);
  MergeMode MergeCells() const { return mergeCells_; }
  void SetMergeCells(MergeMode mode);
  double FontSize() const { return fontSize_; }
  void SetFontSize(double points);
  std::string FontName() const { return fontName_; }
  void SetFontName(std::string_view name);
  bool AllowSelection() const { return allowSelection_; }
  void SetAllowSelection(bool allow);
  HighLight HighLightMode() const { return highLight_; }
  void SetHighLight(HighLight mode);
  std::int32_t OutlineCol() const { return outlineCol_; }
  void SetOutlineCol(std::int32_t col);

  // An observer stays subscribed until it removes itself or the grid is destroyed.
  void AddObserver(GridObserver* observer);
  void RemoveObserver(GridObserver* observer);

 private:
  struct ColumnState {
    std::int32_t width = -1;
    Alignment alignment = Alignment::General;
    bool hidden = false;
    bool merge = false;
    std::string format, data, comboList;
    TextColumn text;
    TextColumn cellData;
    std::vector<std::uint32_t> styles;  // empty until a cell of the column is formatted
    std::shared_ptr<ColumnTextProvider> provider;
    std::int32_t providerFirstRow = 0;
  };
  struct RowState {
    std::int32_t height = -1;
    std::int16_t outlineLevel = 0;
    bool hidden = false;
    bool merge = false;
    bool subtotal = false;
    bool collapsed = false;
  };

  void CheckCell(std::int32_t row, std::int32_t col) const;
  void CheckRow(std::int32_t row) const;
  void CheckCol(std::int32_t col) const;
  void ResizeColumnRows(ColumnState& column) const;
  void SetStyleProperty(CellProperty property, std::int32_t row, std::int32_t col, const CellValue& value);
  void ClampCursor();
  void Notify(ChangeKind kind, CellRange range = {});
  std::string StoredOrProvidedText(const ColumnState& column, std::int32_t row) const;

  std::int32_t rows_ = 0;
  std::int32_t fixedRows_ = 0, fixedCols_ = 0, frozenRows_ = 0, frozenCols_ = 0;
  std::vector<ColumnState> cols_;
  std::vector<RowState> rowStates_;
  TextColumn rowData_;
  StyleTable styles_;
  std::int32_t row_ = 0, col_ = 0, rowSel_ = 0, colSel_ = 0, topRow_ = 0, leftCol_ = 0;
  bool redraw_ = true;
  bool heldChanges_ = false;
  MergeMode mergeCells_ = MergeMode::Never;
  double fontSize_ = 8.25;
  std::string fontName_;  // "" = the view's default font
  bool allowSelection_ = true;
  HighLight highLight_ = HighLight::Always;
  std::int32_t outlineCol_ = 0;
  std::shared_ptr<const TextMetrics> metrics_;
  std::vector<GridObserver*> observers_;
};

}  // namespace tolvar::grid
