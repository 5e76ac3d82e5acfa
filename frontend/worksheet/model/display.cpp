// Filling the four grids from the worksheet in memory, and their headings.

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "frontend/worksheet/view/display_format.h"
#include "platform/conventions/number_word.h"
#include "frontend/worksheet/model/worksheet_window_model.h"
#include "platform/conventions/numbers.h"

namespace tolvar::worksheet {

// The value cells of one data column, formatted when the grid asks for them. A text typed or
// pasted into a cell is kept in front of the value until the column is shown again.
class WorksheetWindowModel::ColumnTexts final : public grid::ColumnTextProvider {
 public:
  ColumnTexts(const WorksheetWindowModel& model, std::int32_t column) : model_(model), column_(column) {}
  static constexpr std::int32_t kFirstRow = 2;  // the heading row and the names row come first

  // A typed text wins over the stored value. Grid row 2 holds item 1, hence row - 1 when asking
  // the model.
  std::string Text(std::int32_t row) const override {
    if (!typed_.empty()) {
      const auto it = typed_.find(row);
      if (it != typed_.end()) return it->second;
    }
    return model_.CellText(column_, row - 1);
  }
  bool SetText(std::int32_t row, std::string_view text) override {
    if (showStored_)
      typed_.erase(row);
    else
      typed_[row] = std::string(text);
    return true;
  }
  // While set, SetText drops the cell's typed text, so that it shows its stored value again.
  bool showStored_ = false;
  void Reset() { typed_.clear(); }

 private:
  const WorksheetWindowModel& model_;
  std::int32_t column_;
  std::unordered_map<std::int32_t, std::string> typed_;
};

namespace {

using grid::Alignment;
using grid::CellProperty;

constexpr std::int32_t kHeadingColumnWidth = 600;  // twips
constexpr std::int32_t kStringColumnWidth = 8000;
constexpr std::int32_t kConstantColumnWidth = 2000;

}  // namespace

// The grids must exist before LayOutGrids, which dereferences each of them.
WorksheetWindowModel::WorksheetWindowModel(WorksheetHost& host) : host_(host) {
  for (auto& g : grids_) g = std::make_unique<grid::GridModel>(2, 2, 1, 1);
  LayOutGrids();
}

WorksheetWindowModel::~WorksheetWindowModel() = default;

// An index outside the grids throws here through at(), while SetCurrentGridIndex ignores one and
// keeps the current grid.
grid::GridModel& WorksheetWindowModel::Grid(int index) { return *grids_.at(static_cast<std::size_t>(index)); }
const grid::GridModel& WorksheetWindowModel::Grid(int index) const { return *grids_.at(static_cast<std::size_t>(index)); }

void WorksheetWindowModel::SetCurrentGridIndex(int index) {
  if (index >= 0 && index < kGridCount) currentGridIndex_ = index;
}

void WorksheetWindowModel::LayOutGrids() {
  grid::GridModel& strings = Grid(kStringsGrid);
  strings.SetColWidth(1, kStringColumnWidth);
  strings.SetColAlignment(1, Alignment::LeftCenter);
  Grid(kConstantsGrid).SetColWidth(1, kConstantColumnWidth);
  for (auto& g : grids_) {
    g->SetColWidth(0, kHeadingColumnWidth);
    g->SetColAlignment(0, Alignment::CenterCenter);
  }
  // Three rows make room for the heading, the column names and one data row; the frozen row is the
  // names row.
  Grid(kColumnsGrid).SetRows(3);
  Grid(kColumnsGrid).SetFrozenRows(1);
}

// ---- cell texts ------------------------------------------------------------------------------

std::string WorksheetWindowModel::CellText(std::int32_t column, std::int32_t item) const {
  // Items past a column's end give an empty text, so a short column is blank below its last value,
  // while a missing value within it shows stars.
  if (column < 1 || static_cast<std::size_t>(column) > ws_.columns.size()) return {};
  const Column& c = ws_.columns[static_cast<std::size_t>(column) - 1];
  if (item < 1 || static_cast<std::size_t>(item) > c.values.size()) return {};
  const double value = c.values[static_cast<std::size_t>(item) - 1];
  // Missing codes are ordinary doubles among the values, so they must be caught before the label
  // lookup and the number formatting, which would treat them as data.
  switch (ws_.MissingCodeOf(value)) {
    case 1: return "*";
    case 2: return "**";
    case 3: return "***";
    default: break;
  }
  const ColumnState& state = columnStates_[static_cast<std::size_t>(column) - 1];
  if (c.type == kFactor && state.labelColumn > 0 && !factorLevelsAsOrdinals_) {
    const LabelColumn& labels = ws_.labelColumns[static_cast<std::size_t>(state.labelColumn) - 1];
    // The value itself must lie within the labels (2.4 of two levels is no level); only then
    // does it name the level it rounds to.
    const double level = std::nearbyint(value);
    // With labels Low and High, 1.6 rounds to 2 and shows High, while 2.4 exceeds 2 and is shown
    // as a number. 0.4 passes the first two tests but rounds to 0; the test on level keeps it from
    // indexing before the first label.
    if (value > 0 && value <= static_cast<double>(labels.labels.size()) && level >= 1)
      return labels.labels[static_cast<std::size_t>(level) - 1];
    // Plain text in the single precision the file holds: 2.4, not 2.40000000037253.
    return conv::CStrSingle(static_cast<float>(value));
  }
  return FormatNumber(TypedValue(value), state.format);
}

double WorksheetWindowModel::TypedValue(double stored) const {
  return worksheet::TypedWordValue(stored, worksheet::RealWriterOf(ws_.header[0]));
}

// ---- showing the elements --------------------------------------------------------------------

void WorksheetWindowModel::RefreshDisplay() {
  // Read once, before anything is shown. Cells are formatted later, when drawn, and CellText then
  // uses this kept setting, so a change at the host has no effect on them until the next refresh.
  factorLevelsAsOrdinals_ = host_.FactorLevelsAsOrdinals();
  ShowStrings();
  ShowLabelColumns();
  ShowConstants();
  ShowColumns();
}

void WorksheetWindowModel::ShowStrings() {
  grid::GridModel& g = Grid(kStringsGrid);
  g.SetRedraw(false);
  g.SetRows(g.FixedRows() + static_cast<std::int32_t>(ws_.strings.size()));
  g.SetCols(2);
  // Row 0 is the heading, so the string at index 0 goes to row 1.
  for (std::size_t i = 0; i < ws_.strings.size(); ++i) g.SetTextMatrix(static_cast<std::int32_t>(i + 1), 1, ws_.strings[i]);
  g.SetRedraw(true);
}

void WorksheetWindowModel::ShowLabelColumns() {
  grid::GridModel& g = Grid(kLabelsGrid);
  g.SetRedraw(false);
  g.SetCols(g.FixedCols() + static_cast<std::int32_t>(ws_.labelColumns.size()));
  // The row count comes from the length in the element's entry, not from the longest label list,
  // so there are empty cells below the labels in which new ones can be typed.
  g.SetRows(g.FixedRows() + ws_.entry(ElementKind::LabelColumn).length);
  for (std::size_t i = 0; i < ws_.labelColumns.size(); ++i) ShowLabelColumn(static_cast<std::int32_t>(i + 1));
  g.SetRedraw(true);
}

void WorksheetWindowModel::ShowLabelColumn(std::int32_t n) {
  grid::GridModel& g = Grid(kLabelsGrid);
  if (n < 1 || n >= g.Cols() || static_cast<std::size_t>(n) > ws_.labelColumns.size()) return;
  const LabelColumn& labels = ws_.labelColumns[static_cast<std::size_t>(n) - 1];
  // ShowLabelColumns calls this with drawing already held. Remembering that keeps drawing off
  // until its loop ends; switching it on here regardless would release it after the first column.
  const bool held = !g.Redraw();
  g.SetRedraw(false);
  // Runs over every row, not just the labels present, so that texts left from a longer list are
  // blanked.
  for (std::int32_t j = 1; j < g.Rows(); ++j) {
    const auto index = static_cast<std::size_t>(j) - 1;
    g.SetTextMatrix(j, n, index < labels.labels.size() ? labels.labels[index] : std::string());
  }
  g.SetRedraw(!held);
}

void WorksheetWindowModel::ShowConstants() {
  grid::GridModel& g = Grid(kConstantsGrid);
  g.SetRedraw(false);
  g.SetRows(g.FixedRows() + static_cast<std::int32_t>(ws_.constants.size()));
  g.SetCols(2);
  for (std::size_t i = 0; i < ws_.constants.size(); ++i) {
    const auto& value = ws_.constants[i];
    // A constant without a value shows as blank, not as 0. constantStates_ is indexed in step with
    // the constants and must be at least as long.
    g.SetTextMatrix(static_cast<std::int32_t>(i + 1), 1, value ? FormatNumber(TypedValue(*value), constantStates_[i].format) : "");
  }
  g.SetRedraw(true);
}

void WorksheetWindowModel::ShowColumns() {
  grid::GridModel& g = Grid(kColumnsGrid);
  g.SetRedraw(false);
  g.SetCols(g.FixedCols() + static_cast<std::int32_t>(ws_.columns.size()));
  // With a ColumnLength() of 10, one fixed row and one frozen row, this gives 12 rows, and item 10
  // lies in row 11.
  g.SetRows(g.FixedRows() + ColumnLength() + g.FrozenRows());
  for (std::size_t i = 0; i < ws_.columns.size(); ++i) ShowColumn(static_cast<std::int32_t>(i + 1));
  g.SetRedraw(true);
}

void WorksheetWindowModel::ShowColumn(std::int32_t n) {
  grid::GridModel& g = Grid(kColumnsGrid);
  if (n < 1 || n >= g.Cols() || static_cast<std::size_t>(n) > ws_.columns.size()) return;
  ColumnState& state = columnStates_[static_cast<std::size_t>(n) - 1];
  // A label column number beyond those the worksheet has is cleared here, because CellText uses it
  // as an index without checking it.
  if (state.labelColumn > static_cast<std::int32_t>(ws_.labelColumns.size())) state.labelColumn = 0;
  // The cells are formatted when drawn; showing the column again drops typed texts and tells
  // the view that every cell of the column may have changed.
  if (!state.texts) state.texts = std::make_shared<ColumnTexts>(*this, n);
  state.texts->Reset();
  g.SetColumnProvider(n, state.texts, ColumnTexts::kFirstRow);
}

// Makes item i of column j show its stored value by dropping any text typed over it. Both count
// from 1, and the caller must not pass a column below 1.
void WorksheetWindowModel::ShowStoredColumnCell(std::int32_t j, std::int32_t i) {
  grid::GridModel& g = Grid(kColumnsGrid);
  // With one fixed and one frozen row, item 1 gives row 2, which matches ColumnTexts::kFirstRow.
  const std::int32_t row = i + g.FixedRows() + g.FrozenRows() - 1;
  if (j >= g.Cols() || row >= g.Rows() || static_cast<std::size_t>(j) > columnStates_.size()) return;
  ColumnTexts* texts = columnStates_[static_cast<std::size_t>(j) - 1].texts.get();
  // A column that has not been shown yet has no provider, so there is no typed text to drop.
  if (!texts) return;
  // Formatted when drawn, like every cell that was not typed into.
  texts->showStored_ = true;
  // The empty text is not kept: with the flag set, SetText erases the cell's entry instead. The
  // flag must be cleared straight afterwards, or the next text typed in this column would be lost.
  g.SetTextMatrix(row, j, {});
  texts->showStored_ = false;
}

// ---- headings --------------------------------------------------------------------------------

void WorksheetWindowModel::NumberGridRows(int grid, std::string_view prefix) {
  grid::GridModel& g = Grid(grid);
  // Numbering starts below the frozen rows too, so in the columns grid row 2 is headed 1 and the
  // names row gets no number.
  const std::int32_t first = g.FrozenRows() + g.FixedRows();
  const std::string lead(prefix);
  for (std::int32_t r = first; r < g.Rows(); ++r) g.SetTextMatrix(r, 0, lead + std::to_string(r - first + 1));
}

void WorksheetWindowModel::NumberGridColumns(int grid, std::string_view prefix) {
  grid::GridModel& g = Grid(grid);
  const std::string lead(prefix);
  for (std::int32_t c = g.FixedCols(); c < g.Cols(); ++c) g.SetTextMatrix(0, c, lead + std::to_string(c));
  // With no data columns the ranges below would end before they start.
  if (g.Cols() <= g.FixedCols()) return;
  const double centred = static_cast<double>(Alignment::CenterCenter);
  g.SetCell(CellProperty::Alignment, 0, g.FixedCols(), 0, g.Cols() - 1, centred);
  if (grid == kColumnsGrid && g.Rows() > 1) {
    g.SetCell(CellProperty::Alignment, 1, g.FixedCols(), 1, g.Cols() - 1, centred);
    g.SetCell(CellProperty::BackColor, 1, g.FixedCols(), 1, g.Cols() - 1, static_cast<double>(kNamesRowColour));
  }
}

// The grids must already have their final size, since the numbering covers just the rows and
// columns present. SetColumnHeading comes after NumberGridColumns because it replaces the plain
// "X3" with the heading that carries type and lock.
void WorksheetWindowModel::InitialiseGrids() {
  for (auto& g : grids_) g->SetRedraw(false);
  NumberGridRows(kColumnsGrid, "");
  NumberGridColumns(kColumnsGrid, "X");
  NumberGridRows(kStringsGrid, "S");
  Grid(kStringsGrid).SetTextMatrix(0, 1, "String values");
  NumberGridRows(kConstantsGrid, "K");
  Grid(kConstantsGrid).SetTextMatrix(0, 1, "Constant values");
  SetLabelGridHeadings();
  for (int i = kGridCount - 1; i >= 0; --i) Grid(i).Select(0, 0, 0, 0);
  for (std::size_t n = 1; n <= ws_.columns.size(); ++n) SetColumnHeading(static_cast<std::int32_t>(n));
  for (auto& g : grids_) g->SetRedraw(true);
}

void WorksheetWindowModel::SetLabelGridHeadings() {
  NumberGridRows(kLabelsGrid, "");
  NumberGridColumns(kLabelsGrid, "L");
  const std::string& locks = attributes_.x[1][1];
  // Without a lock string the locks already held by the label columns stay as they are.
  if (locks.empty()) return;
  grid::GridModel& g = Grid(kLabelsGrid);
  for (std::size_t i = 0; i < ws_.labelColumns.size(); ++i) {
    // One character per label column, holding the lock plus 32: a blank gives 0, unlocked, and "!"
    // (33) gives 1. Columns past the end of the string count as unlocked.
    const std::int32_t lock = i < locks.size() ? static_cast<std::uint8_t>(locks[i]) - 32 : 0;
    ws_.labelColumns[i].lock = lock;
    const auto n = static_cast<std::int32_t>(i + 1);
    // The star is added to the heading NumberGridColumns has just rewritten, so repeated calls do
    // not pile up stars.
    if (lock != 0 && n < g.Cols()) g.SetTextMatrix(0, n, g.TextMatrix(0, n) + "*");
  }
}

// Builds the heading from number, type and lock: a locked column 3 of a type T other than kVariate
// would read "X3 - T*".
void WorksheetWindowModel::SetColumnHeading(std::int32_t n) {
  grid::GridModel& g = Grid(kColumnsGrid);
  if (n < 1 || n >= g.Cols() || static_cast<std::size_t>(n) > ws_.columns.size()) return;
  Column& column = ws_.columns[static_cast<std::size_t>(n) - 1];
  std::string heading = "X" + std::to_string(n);
  // This changes the worksheet's column itself, not just the heading; a zero character would
  // otherwise be appended to the text below.
  if (column.type == '\0') column.type = ' ';
  if (column.type != kVariate && column.type != ' ') heading += std::string(" - ") + column.type;
  if (column.lock != 0) heading += "*";
  g.SetTextMatrix(0, n, heading);
  // The name comes from attributes_, not from column.name, so a name typed since is overwritten in
  // the grid. ValidateColumnCell therefore writes column.name back after calling this.
  if (g.Rows() > 1) g.SetTextMatrix(1, n, ColumnNameOf(attributes_, n));
}

}  // namespace tolvar::worksheet
