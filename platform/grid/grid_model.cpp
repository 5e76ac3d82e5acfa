/*
 * Holds the contents and layout of a grid, kept column by column beside a list of row states. A
 * setter typically checks its index, changes the state and calls Notify, which tells the observers
 * or, while redraw is off, only remembers that something changed. Cell texts are read through
 * TextMatrix, where a stored text wins over the column's provider, and DisplayedText then applies
 * the column's choice list or format. A change of the row count has to reach every per-row store,
 * and when the count shrinks the fixed, frozen and cursor positions are clamped to it afterwards.
 */
#include "platform/grid/grid_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "platform/grid/display_format.h"

namespace tolvar::grid {

// ---- value helpers ----------------------------------------------------------------------

std::optional<double> ParseNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  // std::from_chars takes no leading plus, so "+5" is read as "5". A lone "+" leaves nothing to
  // parse and gives no number.
  if (text.front() == '+') text.remove_prefix(1);
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text has to be used up, so "12abc" is no number. An overflow such as "1e999" fails
  // through ec, while "inf" and "nan" do parse and are turned away by isfinite.
  if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string ValueText(const CellValue& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";
  if (const auto* d = std::get_if<double>(&v)) {
    char buf[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same double
    // (0.1 gives "0.1"), which always fits in 32 characters.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *d);
    return ec == std::errc{} ? std::string(buf, end) : std::string();
  }
  return {};
}

// True counts as -1, both as a bool and as the text "True", so a bool written out by ValueText
// reads back as the same number. The comparison is exact: "true" goes to ParseNumber and gives
// nothing.
std::optional<double> ValueNumber(const CellValue& v) {
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* b = std::get_if<bool>(&v)) return *b ? -1.0 : 0.0;
  if (const auto* s = std::get_if<std::string>(&v)) {
    if (*s == "True") return -1.0;
    if (*s == "False") return 0.0;
    return ParseNumber(*s);
  }
  return std::nullopt;
}

// A value without a number, such as empty or "abc", is false, and so is the text "0".
bool ValueBool(const CellValue& v) {
  const auto n = ValueNumber(v);
  return n && *n != 0;
}

CellRange CellRange::Normalized() const {
  return {std::min(row1, row2), std::min(col1, col2), std::max(row1, row2), std::max(col1, col2)};
}

// Both ends belong to the range, and the corners may be given in any order.
bool CellRange::Contains(std::int32_t row, std::int32_t col) const {
  const CellRange n = Normalized();
  return row >= n.row1 && row <= n.row2 && col >= n.col1 && col <= n.col2;
}

std::int32_t ApproximateTextMetrics::TextWidth(std::string_view text, double fontSize, bool bold) const {
  std::size_t chars = 0;  // UTF-8 characters, not bytes
  // Continuation bytes have the form 10xxxxxx and are not counted, so a two-byte "é" adds one
  // character.
  for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
  const double perChar = fontSize * 10.0 * (bold ? 1.1 : 1.0);  // half an em, 20 twips a point
  // The 120 is added once per text, not per character: 5 characters at size 10 give 5 * 100 + 120
  // = 620, and in bold 5 * 110 + 120 = 670.
  return static_cast<std::int32_t>(std::lround(static_cast<double>(chars) * perChar)) + 120;
}

// Size 10 gives 10 * 20 * 1.25 + 60 = 310.
std::int32_t ApproximateTextMetrics::LineHeight(double fontSize) const {
  return static_cast<std::int32_t>(std::lround(fontSize * 20.0 * 1.25)) + 60;
}

// ---- construction and counts --------------------------------------------------------------

GridModel::GridModel(std::int32_t rows, std::int32_t cols, std::int32_t fixedRows, std::int32_t fixedCols)
    : metrics_(std::make_shared<ApproximateTextMetrics>()) {
  // The counts come first because SetFixedRows and SetFixedCols check against them. More fixed
  // rows than rows therefore throws out of the constructor.
  SetCols(cols);
  SetRows(rows);
  SetFixedRows(fixedRows);
  SetFixedCols(fixedCols);
}

void GridModel::ResizeColumnRows(ColumnState& column) const {
  column.text.Resize(rows_);
  column.cellData.Resize(rows_);
  // An empty styles vector means that every cell of the column has style 0, so it is left empty
  // here. Filling it would cost an index per row for columns without any format.
  if (!column.styles.empty()) column.styles.resize(static_cast<std::size_t>(rows_), 0);
}

void GridModel::SetRows(std::int32_t rows) {
  if (rows < 0 || rows > kMaxRows) throw std::out_of_range("grid row count out of range");
  if (rows == rows_) return;
  rows_ = rows;
  for (auto& column : cols_) ResizeColumnRows(column);
  rowStates_.resize(static_cast<std::size_t>(rows));
  rowData_.Resize(rows);
  // The order matters: the fixed count is cut first, then the frozen count to what remains. With 2
  // fixed and 3 frozen rows, shrinking to 4 rows leaves 2 fixed and 2 frozen. ClampCursor reads
  // both and so runs last.
  fixedRows_ = std::min(fixedRows_, rows_);
  frozenRows_ = std::min(frozenRows_, rows_ - fixedRows_);
  ClampCursor();
  Notify(ChangeKind::Structure);
}

void GridModel::SetCols(std::int32_t cols) {
  if (cols < 0 || cols > kMaxCols) throw std::out_of_range("grid column count out of range");
  if (cols == Cols()) return;
  const std::int32_t old = Cols();
  cols_.resize(static_cast<std::size_t>(cols));
  // Only the new columns need sizing, since the old ones already have rows_ rows.
  for (std::int32_t c = old; c < cols; ++c) ResizeColumnRows(cols_[c]);
  fixedCols_ = std::min(fixedCols_, cols);
  frozenCols_ = std::min(frozenCols_, cols - fixedCols_);
  ClampCursor();
  Notify(ChangeKind::Structure);
}

void GridModel::SetFixedRows(std::int32_t n) {
  if (n < 0 || n > rows_) throw std::out_of_range("fixed row count out of range");
  // Has to be worked out before fixedRows_ changes, as it compares topRow_ with the old first
  // scrollable row. With 1 fixed row and topRow_ 1, going to 0 fixed rows moves topRow_ to 0,
  // while a grid scrolled to row 7 stays there.
  const bool unscrolled = topRow_ <= fixedRows_ + frozenRows_;  // stays so: fewer fixed rows show the first
  fixedRows_ = n;
  frozenRows_ = std::min(frozenRows_, rows_ - n);
  if (unscrolled) topRow_ = fixedRows_ + frozenRows_;
  // With every row fixed, topRow_ was just set to rows_, one past the end, and is brought back to
  // the last row here.
  ClampCursor();
  Notify(ChangeKind::Structure);
}

void GridModel::SetFixedCols(std::int32_t n) {
  if (n < 0 || n > Cols()) throw std::out_of_range("fixed column count out of range");
  const bool unscrolled = leftCol_ <= fixedCols_ + frozenCols_;
  fixedCols_ = n;
  frozenCols_ = std::min(frozenCols_, Cols() - n);
  if (unscrolled) leftCol_ = fixedCols_ + frozenCols_;
  ClampCursor();
  Notify(ChangeKind::Structure);
}

void GridModel::SetFrozenRows(std::int32_t n) {
  if (n < 0 || fixedRows_ + n > rows_) throw std::out_of_range("frozen row count out of range");
  frozenRows_ = n;
  Notify(ChangeKind::Structure);
}

void GridModel::SetFrozenCols(std::int32_t n) {
  if (n < 0 || fixedCols_ + n > Cols()) throw std::out_of_range("frozen column count out of range");
  frozenCols_ = n;
  Notify(ChangeKind::Structure);
}

// The vectors are indexed with [] after this, which checks nothing itself, so public methods that
// take a row call it first.
void GridModel::CheckRow(std::int32_t row) const {
  if (row < 0 || row >= rows_) throw std::out_of_range("grid row " + std::to_string(row) + " out of range");
}

void GridModel::CheckCol(std::int32_t col) const {
  if (col < 0 || col >= Cols()) throw std::out_of_range("grid column " + std::to_string(col) + " out of range");
}

void GridModel::CheckCell(std::int32_t row, std::int32_t col) const {
  CheckRow(row);
  CheckCol(col);
}

// ---- texts and data -----------------------------------------------------------------------

std::string GridModel::StoredOrProvidedText(const ColumnState& column, std::int32_t row) const {
  const std::string_view stored = column.text.Get(row);
  // The provider is asked only where nothing is stored and only from providerFirstRow on, so rows
  // above that keep their own text. An empty stored text counts as nothing stored.
  if (!stored.empty() || !column.provider || row < column.providerFirstRow) return std::string(stored);
  return column.provider->Text(row);
}

std::string GridModel::TextMatrix(std::int32_t row, std::int32_t col) const {
  CheckCell(row, col);
  return StoredOrProvidedText(cols_[col], row);
}

void GridModel::SetTextMatrix(std::int32_t row, std::int32_t col, std::string_view text) {
  CheckCell(row, col);
  ColumnState& column = cols_[col];
  if (column.provider && row >= column.providerFirstRow && column.provider->SetText(row, text)) {
    // The provider took the text, so a stored one has to go, or it would go on hiding the
    // provider's in StoredOrProvidedText. If the provider refuses, the text is stored and covers
    // the provider's instead.
    column.text.Set(row, {});
  } else {
    column.text.Set(row, text);
  }
  Notify(ChangeKind::Cells, {row, col, row, col});
}

// Splits a list at '|'. An item "#1;One" gives the value "1" with the name "One", while a plain
// item, or one with '#' but no semicolon, serves as both. One leading '|' is dropped, so "|a|b"
// gives two choices, but an empty item further on is kept: "a|" gives "a" and "".
std::vector<ComboChoice> ComboChoices(std::string_view list) {
  std::vector<ComboChoice> choices;
  if (list.empty()) return choices;
  if (list.front() == '|') list.remove_prefix(1);
  while (true) {
    const std::size_t bar = list.find('|');
    const std::string_view item = list.substr(0, bar);
    const std::size_t semicolon = item.find(';');
    if (item.starts_with('#') && semicolon != std::string_view::npos)
      choices.push_back({std::string(item.substr(1, semicolon - 1)), std::string(item.substr(semicolon + 1))});
    else
      choices.push_back({std::string(item), std::string(item)});
    if (bar == std::string_view::npos) break;
    list.remove_prefix(bar + 1);
  }
  return choices;
}

std::string GridModel::DisplayedText(std::int32_t row, std::int32_t col) const {
  std::string text = TextMatrix(row, col);
  // Only items with '#' can have a name that differs from their value, so other lists need no
  // parsing. Fixed rows are left out and show their own text even if it equals a value. A name
  // found here is returned without the column format.
  if (cols_[col].comboList.find('#') != std::string::npos && row >= fixedRows_)
    for (const ComboChoice& choice : ComboChoices(cols_[col].comboList))
      if (choice.value == text) return choice.name;
  const std::string& format = cols_[col].format;
  if (format.empty()) return text;
  const auto number = ParseNumber(text);
  // Text that is not a number passes by the format unchanged, so a heading in a formatted column
  // stays readable.
  if (!number) return text;
  try {
    return FormatForDisplay(*number, format);
  } catch (const std::overflow_error&) {
    return text;  // a date pattern over a number beyond the date range: shown as typed
  }
}

std::string GridModel::CellData(std::int32_t row, std::int32_t col) const {
  CheckCell(row, col);
  return std::string(cols_[col].cellData.Get(row));
}

// Gives a view where CellData gives a copy, so the result should not be kept across later changes
// to the grid.
std::string_view GridModel::CellDataView(std::int32_t row, std::int32_t col) const {
  CheckCell(row, col);
  return cols_[col].cellData.Get(row);
}

// Sends no notice, unlike SetTextMatrix; SetRowData and SetColData are silent in the same way.
void GridModel::SetCellData(std::int32_t row, std::int32_t col, std::string_view data) {
  CheckCell(row, col);
  cols_[col].cellData.Set(row, data);
}

// ---- cell properties ----------------------------------------------------------------------

const CellStyle& GridModel::Style(std::int32_t row, std::int32_t col) const {
  CheckCell(row, col);
  const auto& styles = cols_[col].styles;
  // The reference points into the style table's vector, which may reallocate when a new style is
  // interned. Copy the style before calling SetStyle or SetCell if it is needed afterwards.
  return styles_.Get(styles.empty() ? 0 : styles[row]);
}

void GridModel::SetStyle(std::int32_t row, std::int32_t col, const CellStyle& style) {
  CheckCell(row, col);
  ColumnState& column = cols_[col];
  if (column.styles.empty()) {
    // Setting the empty style in a column without formats changes nothing, so the index vector is
    // not created and no notice goes out.
    if (style == CellStyle{}) return;
    column.styles.assign(static_cast<std::size_t>(rows_), 0);
  }
  column.styles[row] = styles_.Intern(style);
  Notify(ChangeKind::Cells, {row, col, row, col});
}

// Does no range check and sends no notice; SetCell does both around the whole block. A value that
// doesn't suit the property is ignored and the cell keeps the setting it had.
void GridModel::SetStyleProperty(CellProperty property, std::int32_t row, std::int32_t col, const CellValue& value) {
  ColumnState& column = cols_[col];
  if (column.styles.empty()) column.styles.assign(static_cast<std::size_t>(rows_), 0);
  // Works on a copy, because the interned style may be shared by many cells and changing it in
  // place would reformat all of them. Intern below then finds or adds the changed style.
  CellStyle style = styles_.Get(column.styles[row]);
  const auto number = ValueNumber(value);
  const auto colour = [&]() -> std::optional<Colorref> {
    // The range is tested on the double before the cast, so -1 or a value above 0xFFFFFFFF yields
    // no colour instead of a meaningless one.
    if (!number || *number < 0 || *number > 0xFFFFFFFF) return std::nullopt;
    return static_cast<Colorref>(*number);
  };
  switch (property) {
    case CellProperty::TextStyle:
      if (number) style.textStyle = static_cast<int>(*number);
      break;
    case CellProperty::Alignment:
      if (number && *number >= 0 && *number <= 9) style.alignment = static_cast<Alignment>(static_cast<int>(*number));
      break;
    case CellProperty::BackColor:
      if (auto c = colour()) style.backColor = c;
      break;
    case CellProperty::ForeColor:
      if (auto c = colour()) style.foreColor = c;
      break;
    case CellProperty::FloodColor:
      if (auto c = colour()) style.floodColor = c;
      break;
    case CellProperty::FloodPercent:
      if (number) style.floodPercent = std::clamp(*number, -100.0, 100.0);
      break;
    case CellProperty::FontSize:
      if (number && *number > 0) style.fontSize = *number;
      break;
    case CellProperty::FontName:
      // An empty name takes the cell back to the grid's font, since Cell reads "" as fontName_.
      style.fontName = ValueText(value);
      break;
    case CellProperty::FontBold:
      style.bold = ValueBool(value);
      break;
    case CellProperty::FontItalic:
      style.italic = ValueBool(value);
      break;
    case CellProperty::FontUnderline:
      style.underline = ValueBool(value);
      break;
    case CellProperty::FontStrikethru:
      style.strikethru = ValueBool(value);
      break;
    // Text, data and other properties that are not part of a style leave the cell's style index
    // alone.
    default:
      return;
  }
  column.styles[row] = styles_.Intern(style);
}

void GridModel::SetCell(CellProperty property, std::int32_t row1, std::int32_t col1, std::int32_t row2,
                        std::int32_t col2, const CellValue& value) {
  // Once the corners are in order, checking the two of them covers every cell between, so a bad
  // range throws before anything is written.
  const CellRange r = CellRange{row1, col1, row2, col2}.Normalized();
  CheckCell(r.row1, r.col1);
  CheckCell(r.row2, r.col2);
  if (property == CellProperty::TextDisplay) return;  // read only
  const std::string text = (property == CellProperty::Text || property == CellProperty::Data) ? ValueText(value) : "";
  const bool held = !redraw_;
  // While redraw_ is off, the Notify inside SetTextMatrix only sets heldChanges_, so a block of
  // 100 cells doesn't send 100 notices.
  redraw_ = false;  // one notice for the block
  for (std::int32_t c = r.col1; c <= r.col2; ++c) {
    for (std::int32_t row = r.row1; row <= r.row2; ++row) {
      if (property == CellProperty::Text) {
        SetTextMatrix(row, c, text);
      } else if (property == CellProperty::Data) {
        cols_[c].cellData.Set(row, text);
      } else {
        SetStyleProperty(property, row, c, value);
      }
    }
  }
  // Goes back to the state on entry: if the caller had already turned redraw off, it stays off and
  // no block notice is sent here.
  redraw_ = !held;
  if (redraw_) {
    // The notice for the block covers what was held during the loop. Leaving the flag set would
    // cause a needless Reset the next time redraw is turned off and on.
    heldChanges_ = false;
    Notify(ChangeKind::Cells, r);
  }
}

CellValue GridModel::Cell(CellProperty property, std::int32_t row, std::int32_t col) const {
  CheckCell(row, col);
  const CellStyle& s = Style(row, col);
  // An unset property comes back as an empty value, and a set number or colour as a double
  // whatever its stored type.
  const auto opt = [](const auto& o) -> CellValue {
    if (!o) return std::monostate{};
    if constexpr (std::is_same_v<std::decay_t<decltype(*o)>, bool>) return *o;
    else return static_cast<double>(*o);
  };
  switch (property) {
    case CellProperty::Text: return TextMatrix(row, col);
    case CellProperty::TextDisplay: return DisplayedText(row, col);
    case CellProperty::Data: return CellData(row, col);
    case CellProperty::TextStyle: return opt(s.textStyle);
    case CellProperty::Alignment:
      // A cell without its own alignment reports the column's. The font name and size below fall
      // back to the grid's in the same way, and the flood percentage to 0.
      return s.alignment ? CellValue(static_cast<double>(*s.alignment))
                         : CellValue(static_cast<double>(ColAlignment(col)));
    case CellProperty::BackColor: return opt(s.backColor);
    case CellProperty::ForeColor: return opt(s.foreColor);
    case CellProperty::FloodColor: return opt(s.floodColor);
    case CellProperty::FloodPercent: return s.floodPercent ? CellValue(*s.floodPercent) : CellValue(0.0);
    case CellProperty::FontName: return s.fontName.empty() ? fontName_ : s.fontName;
    case CellProperty::FontSize: return s.fontSize ? *s.fontSize : fontSize_;
    case CellProperty::FontBold: return s.bold.value_or(false);
    case CellProperty::FontItalic: return s.italic.value_or(false);
    case CellProperty::FontUnderline: return s.underline.value_or(false);
    case CellProperty::FontStrikethru: return s.strikethru.value_or(false);
  }
  return std::monostate{};
}

// ---- columns ------------------------------------------------------------------------------

std::int32_t GridModel::ColWidth(std::int32_t col) const {
  CheckCol(col);
  // A negative width stands for the default, while 0 is a real width. SetColWidth stores any
  // negative value as -1, so -500 reads back as kDefaultColWidth. Row heights work alike.
  return cols_[col].width < 0 ? kDefaultColWidth : cols_[col].width;
}

void GridModel::SetColWidth(std::int32_t col, std::int32_t twips) {
  CheckCol(col);
  cols_[col].width = std::max(twips, -1);
  Notify(ChangeKind::ColumnLayout, {0, col, 0, col});
}

Alignment GridModel::ColAlignment(std::int32_t col) const {
  CheckCol(col);
  return cols_[col].alignment;
}

void GridModel::SetColAlignment(std::int32_t col, Alignment alignment) {
  CheckCol(col);
  cols_[col].alignment = alignment;
  Notify(ChangeKind::ColumnLayout, {0, col, 0, col});
}

bool GridModel::ColHidden(std::int32_t col) const {
  CheckCol(col);
  return cols_[col].hidden;
}

void GridModel::SetColHidden(std::int32_t col, bool hidden) {
  CheckCol(col);
  if (cols_[col].hidden == hidden) return;
  cols_[col].hidden = hidden;
  Notify(ChangeKind::ColumnLayout, {0, col, 0, col});
}

std::string GridModel::ColFormat(std::int32_t col) const {
  CheckCol(col);
  return cols_[col].format;
}

// Changes only how DisplayedText shows the column; the texts that TextMatrix returns stay as they
// are.
void GridModel::SetColFormat(std::int32_t col, std::string_view format) {
  CheckCol(col);
  cols_[col].format = format;
  Notify(ChangeKind::ColumnLayout, {0, col, 0, col});
}

std::string GridModel::ColData(std::int32_t col) const {
  CheckCol(col);
  return cols_[col].data;
}

void GridModel::SetColData(std::int32_t col, std::string_view data) {
  CheckCol(col);
  cols_[col].data = data;
}

std::string GridModel::ColComboList(std::int32_t col) const {
  CheckCol(col);
  return cols_[col].comboList;
}

void GridModel::SetColComboList(std::int32_t col, std::string_view list) {
  CheckCol(col);
  cols_[col].comboList = list;
  Notify(ChangeKind::ColumnLayout, {0, col, 0, col});
}

bool GridModel::MergeCol(std::int32_t col) const {
  CheckCol(col);
  return cols_[col].merge;
}

void GridModel::SetMergeCol(std::int32_t col, bool merge) {
  CheckCol(col);
  cols_[col].merge = merge;
  Notify(ChangeKind::ColumnLayout, {0, col, 0, col});
}

// Texts already stored in the column are kept and go on covering the new provider's. A null
// provider leaves just the stored texts.
void GridModel::SetColumnProvider(std::int32_t col, std::shared_ptr<ColumnTextProvider> provider,
                                  std::int32_t firstRow) {
  CheckCol(col);
  cols_[col].provider = std::move(provider);
  cols_[col].providerFirstRow = std::max(firstRow, 0);
  // With no rows the end is held at row 0, so that the range never ends at -1.
  Notify(ChangeKind::Cells, {0, col, std::max(rows_ - 1, 0), col});
}

// ---- rows ---------------------------------------------------------------------------------

std::int32_t GridModel::RowHeight(std::int32_t row) const {
  CheckRow(row);
  return rowStates_[row].height < 0 ? kDefaultRowHeight : rowStates_[row].height;
}

void GridModel::SetRowHeight(std::int32_t row, std::int32_t twips) {
  CheckRow(row);
  rowStates_[row].height = std::max(twips, -1);
  Notify(ChangeKind::RowLayout, {row, 0, row, 0});
}

bool GridModel::RowHidden(std::int32_t row) const {
  CheckRow(row);
  return rowStates_[row].hidden;
}

void GridModel::SetRowHidden(std::int32_t row, bool hidden) {
  CheckRow(row);
  if (rowStates_[row].hidden == hidden) return;
  rowStates_[row].hidden = hidden;
  Notify(ChangeKind::RowLayout, {row, 0, row, 0});
}

std::string GridModel::RowData(std::int32_t row) const {
  CheckRow(row);
  return std::string(rowData_.Get(row));
}

void GridModel::SetRowData(std::int32_t row, std::string_view data) {
  CheckRow(row);
  rowData_.Set(row, data);
}

bool GridModel::MergeRow(std::int32_t row) const {
  CheckRow(row);
  return rowStates_[row].merge;
}

void GridModel::SetMergeRow(std::int32_t row, bool merge) {
  CheckRow(row);
  rowStates_[row].merge = merge;
  Notify(ChangeKind::RowLayout, {row, 0, row, 0});
}

bool GridModel::IsSubtotal(std::int32_t row) const {
  CheckRow(row);
  return rowStates_[row].subtotal;
}

void GridModel::SetIsSubtotal(std::int32_t row, bool subtotal) {
  CheckRow(row);
  rowStates_[row].subtotal = subtotal;
  Notify(ChangeKind::RowLayout, {row, 0, row, 0});
}

std::int32_t GridModel::RowOutlineLevel(std::int32_t row) const {
  CheckRow(row);
  return rowStates_[row].outlineLevel;
}

void GridModel::SetRowOutlineLevel(std::int32_t row, std::int32_t level) {
  CheckRow(row);
  // Clamped before the cast because the level is kept in 16 bits: 40000 becomes 32767 instead of
  // wrapping to a negative level, and -3 becomes 0.
  rowStates_[row].outlineLevel = static_cast<std::int16_t>(std::clamp(level, 0, 32767));
  Notify(ChangeKind::RowLayout, {row, 0, row, 0});
}

bool GridModel::IsCollapsed(std::int32_t row) const {
  CheckRow(row);
  return rowStates_[row].collapsed;
}

void GridModel::SetIsCollapsed(std::int32_t row, bool collapsed) {
  CheckRow(row);
  rowStates_[row].collapsed = collapsed;
  Notify(ChangeKind::RowLayout, {row, 0, row, 0});
}

void GridModel::Outline(std::int32_t level) {
  for (auto& state : rowStates_) {
    // Outline(1) opens subtotal rows of level 0 and 1 and collapses those of level 2 and deeper.
    // Rows that are not subtotals keep their state.
    if (state.subtotal) state.collapsed = state.outlineLevel > level;
  }
  Notify(ChangeKind::RowLayout, {0, 0, std::max(rows_ - 1, 0), 0});
}

// Inserting at rows_ appends. Texts, cell data, styles, row states and row data all have to shift
// by the same count, or a row would show another row's values. The cursor needs no clamping, as
// the row count only grows.
void GridModel::InsertRows(std::int32_t at, std::int32_t count) {
  if (at < 0 || at > rows_ || count < 0 || rows_ + count > kMaxRows) throw std::out_of_range("row insert out of range");
  if (count == 0) return;
  const std::int32_t newRows = rows_ + count;
  for (auto& column : cols_) {
    column.text.InsertRows(at, count, newRows);
    column.cellData.InsertRows(at, count, newRows);
    // New rows get style 0. A column without formats stays without an index vector.
    if (!column.styles.empty()) column.styles.insert(column.styles.begin() + at, static_cast<std::size_t>(count), 0);
  }
  rowStates_.insert(rowStates_.begin() + at, static_cast<std::size_t>(count), RowState{});
  rowData_.InsertRows(at, count, newRows);
  rows_ = newRows;
  Notify(ChangeKind::RowsInserted, {at, 0, at + count - 1, std::max(Cols() - 1, 0)});
}

// Removing 2 rows at 3 turns the old row 5 into row 3. Each per-row store is cut at the same place
// before rows_ changes.
void GridModel::RemoveRows(std::int32_t at, std::int32_t count) {
  if (at < 0 || count < 0 || at + count > rows_) throw std::out_of_range("row removal out of range");
  if (count == 0) return;
  const std::int32_t newRows = rows_ - count;
  for (auto& column : cols_) {
    column.text.RemoveRows(at, count, newRows);
    column.cellData.RemoveRows(at, count, newRows);
    if (!column.styles.empty()) column.styles.erase(column.styles.begin() + at, column.styles.begin() + at + count);
  }
  rowStates_.erase(rowStates_.begin() + at, rowStates_.begin() + at + count);
  rowData_.RemoveRows(at, count, newRows);
  rows_ = newRows;
  fixedRows_ = std::min(fixedRows_, rows_);
  frozenRows_ = std::min(frozenRows_, rows_ - fixedRows_);
  ClampCursor();
  // The range names the removed rows by their old numbers, 3 to 4 in the case of two rows removed
  // at 3, so they may lie past the new end.
  Notify(ChangeKind::RowsRemoved, {at, 0, at + count - 1, std::max(Cols() - 1, 0)});
}

void GridModel::AddItem(std::string_view text, std::int32_t at) {
  if (at < 0) at = rows_;
  const bool held = !redraw_;
  // Holds back the notice from InsertRows, which would reach the observers while the new row is
  // still empty. A single one follows once the texts are in.
  redraw_ = false;
  InsertRows(at, 1);
  std::int32_t col = 0;
  // Each tab starts the next column: "a\tb" fills columns 0 and 1 and leaves the rest empty, while
  // fields beyond the last column are dropped. The texts go straight into the column's store,
  // without asking a provider.
  while (col < Cols()) {
    const std::size_t tab = text.find('\t');
    cols_[col].text.Set(at, text.substr(0, tab));
    ++col;
    if (tab == std::string_view::npos) break;
    text.remove_prefix(tab + 1);
  }
  redraw_ = !held;
  if (redraw_) {
    heldChanges_ = false;
    Notify(ChangeKind::RowsInserted, {at, 0, at, std::max(Cols() - 1, 0)});
  }
}

// ---- cursor and scrolling -------------------------------------------------------------------

void GridModel::ClampCursor() {
  // In an empty grid the positions become 0, although CheckRow and CheckCol accept no index there.
  const auto clampRow = [&](std::int32_t r) { return std::clamp(r, 0, std::max(rows_ - 1, 0)); };
  const auto clampCol = [&](std::int32_t c) { return std::clamp(c, 0, std::max(Cols() - 1, 0)); };
  row_ = clampRow(row_);
  rowSel_ = clampRow(rowSel_);
  // The lower bound is the first scrollable row, itself capped at the last row because std::clamp
  // needs low <= high. With 3 rows, all fixed, both bounds are 2.
  topRow_ = std::clamp(topRow_, std::min(fixedRows_ + frozenRows_, std::max(rows_ - 1, 0)), std::max(rows_ - 1, 0));
  col_ = clampCol(col_);
  colSel_ = clampCol(colSel_);
  leftCol_ = std::clamp(leftCol_, std::min(fixedCols_ + frozenCols_, std::max(Cols() - 1, 0)), std::max(Cols() - 1, 0));
}

void GridModel::SetRow(std::int32_t row) {
  CheckRow(row);
  // Moves the selection's end along, so only one row stays selected. SetRowSel moves the end alone
  // and thereby stretches the selection.
  row_ = rowSel_ = row;
  Notify(ChangeKind::Cursor);
}

void GridModel::SetCol(std::int32_t col) {
  CheckCol(col);
  col_ = colSel_ = col;
  Notify(ChangeKind::Cursor);
}

void GridModel::SetRowSel(std::int32_t row) {
  CheckRow(row);
  rowSel_ = row;
  Notify(ChangeKind::Cursor);
}

void GridModel::SetColSel(std::int32_t col) {
  CheckCol(col);
  colSel_ = col;
  Notify(ChangeKind::Cursor);
}

void GridModel::Select(std::int32_t row, std::int32_t col, std::int32_t rowSel, std::int32_t colSel) {
  // Both corners are checked before any member changes, so a bad one leaves the old selection
  // whole.
  CheckCell(row, col);
  CheckCell(rowSel, colSel);
  row_ = row;
  col_ = col;
  rowSel_ = rowSel;
  colSel_ = colSel;
  Notify(ChangeKind::Cursor);
}

void GridModel::SetTopRow(std::int32_t row) {
  CheckRow(row);
  // A row in the fixed or frozen part is raised to the first scrollable one: with 1 fixed and 2
  // frozen rows, 0 becomes 3, or 2 if the grid has only 3 rows.
  topRow_ = std::max(row, std::min(fixedRows_ + frozenRows_, rows_ - 1));
  Notify(ChangeKind::Scroll);
}

void GridModel::SetLeftCol(std::int32_t col) {
  CheckCol(col);
  leftCol_ = std::max(col, std::min(fixedCols_ + frozenCols_, Cols() - 1));
  Notify(ChangeKind::Scroll);
}

void GridModel::ShowCell(std::int32_t row, std::int32_t col) {
  CheckCell(row, col);
  // Moves the top row only back towards the start: with topRow_ 20, row 12 makes it 12 and row 30
  // leaves it. Fixed and frozen rows never scroll the grid.
  if (row >= fixedRows_ + frozenRows_ && row < topRow_) topRow_ = row;
  if (col >= fixedCols_ + frozenCols_ && col < leftCol_) leftCol_ = col;
  Notify(ChangeKind::Scroll);
}

// ---- settings and notices -------------------------------------------------------------------

void GridModel::SetRedraw(bool redraw) {
  if (redraw == redraw_) return;
  redraw_ = redraw;
  if (redraw_ && heldChanges_) {
    heldChanges_ = false;
    // Notify kept no record of what changed while redraw was off, so the observers are told to
    // start afresh.
    Notify(ChangeKind::Reset);
  }
}

void GridModel::SetMergeCells(MergeMode mode) {
  mergeCells_ = mode;
  Notify(ChangeKind::Settings);
}

void GridModel::SetFontSize(double points) {
  // A size of 0 or less keeps the old one, though the notice goes out all the same.
  if (points > 0) fontSize_ = points;
  Notify(ChangeKind::Settings);
}

void GridModel::SetFontName(std::string_view name) {
  fontName_ = name;
  Notify(ChangeKind::Settings);
}

void GridModel::SetAllowSelection(bool allow) {
  allowSelection_ = allow;
  Notify(ChangeKind::Settings);
}

void GridModel::SetHighLight(HighLight mode) {
  highLight_ = mode;
  Notify(ChangeKind::Settings);
}

void GridModel::SetOutlineCol(std::int32_t col) {
  outlineCol_ = std::max(col, 0);
  Notify(ChangeKind::Settings);
}

GridModel::~GridModel() {
  // One at a time from the live list: an observer's answer may remove others (a view drops
  // its item model), and those must not be told afterwards.
  while (!observers_.empty()) {
    GridObserver* observer = observers_.back();
    // Taken off the list before the call, so the loop ends even if the observer doesn't remove
    // itself, and a RemoveObserver call from within finds nothing left to erase.
    observers_.pop_back();
    observer->GridDestroyed();
  }
}

void GridModel::AddObserver(GridObserver* observer) {
  // Null and repeated observers are ignored, so each one hears of a change once. The grid keeps
  // bare pointers and doesn't delete them.
  if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
    observers_.push_back(observer);
  }
}

void GridModel::RemoveObserver(GridObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void GridModel::Notify(ChangeKind kind, CellRange range) {
  // Without observers nothing is marked as held, so one added later gets no Reset for earlier
  // changes.
  if (observers_.empty()) return;
  if (!redraw_) {
    heldChanges_ = true;
    return;
  }
  const GridChange change{kind, range};
  // Loops over a copy, because an observer may add or remove observers while it is being told,
  // which would invalidate iterators into the live list.
  for (GridObserver* o : std::vector<GridObserver*>(observers_)) o->GridChanged(change);
}

}  // namespace tolvar::grid
