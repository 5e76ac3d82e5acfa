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

namespace tolvar::converter {

CellGrid::CellGrid(std::int32_t firstRow, std::int32_t firstColumn, std::int32_t rows, std::int32_t columns)
    : firstRow_(firstRow), firstColumn_(firstColumn), rows_(std::max(rows, 0)), columns_(std::max(columns, 0)) {}

bool CellGrid::Inside(std::int32_t row, std::int32_t column) const {
  const std::int64_t r = static_cast<std::int64_t>(row) - firstRow_, c = static_cast<std::int64_t>(column) - firstColumn_;
  return r >= 0 && r < rows_ && c >= 0 && c < columns_;
}

const CellGrid::Column* CellGrid::Find(std::int32_t column) const {
  const auto at = std::lower_bound(cellColumns_.begin(), cellColumns_.end(), column,
                                   [](const Column& c, std::int32_t n) { return c.column < n; });
  return at != cellColumns_.end() && at->column == column ? &*at : nullptr;
}

CellGrid::Column& CellGrid::FindOrAdd(std::int32_t column) {
  // Cells mostly come row by row over the same columns, or down one column: the column of
  // the last cell, or the one after it, is the likely one.
  for (std::size_t i = lastPut_; i < std::min(lastPut_ + 2, cellColumns_.size()); ++i)
    if (cellColumns_[i].column == column) return cellColumns_[lastPut_ = i];
  auto at = std::lower_bound(cellColumns_.begin(), cellColumns_.end(), column,
                             [](const Column& c, std::int32_t n) { return c.column < n; });
  if (at == cellColumns_.end() || at->column != column) at = cellColumns_.insert(at, Column{column, {}, true});
  lastPut_ = static_cast<std::size_t>(at - cellColumns_.begin());
  return *at;
}

void CellGrid::Reserve(std::int32_t column, std::size_t cells) {
  if (Inside(firstRow_, column) && rows_ > 0) FindOrAdd(column).cells.reserve(cells);
}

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

bool CellGrid::PutText(std::int32_t row, std::int32_t column, std::string text, bool cut) {
  if (!Inside(row, column)) return false;
  TextCuts cuts;
  text.resize(cuts.Keep(text).size());
  texts_.push_back(std::move(text));
  Put(column, {row, CellKind::Text, CellDateForm::None, cut || cuts.cut(), static_cast<double>(texts_.size() - 1)});
  return true;
}

bool CellGrid::PutTakenText(std::int32_t row, std::int32_t column, std::uint32_t text, bool cut) {
  if (!Inside(row, column) || text >= texts_.size()) return false;
  Put(column, {row, CellKind::Text, CellDateForm::None, cut, static_cast<double>(text)});
  return true;
}

std::span<const CellSlot> CellGrid::Cells(std::int32_t column) const {
  const Column* c = Find(column);
  if (c == nullptr) return {};
  Order(*c);
  return c->cells;
}

const CellSlot* CellGrid::At(std::int32_t row, std::int32_t column) const {
  static const CellSlot kEmpty;
  if (!Inside(row, column)) return nullptr;
  const std::span<const CellSlot> cells = Cells(column);
  const auto at = std::lower_bound(cells.begin(), cells.end(), row, [](const CellSlot& s, std::int32_t r) { return s.row < r; });
  return at != cells.end() && at->row == row ? &*at : &kEmpty;
}

void SheetSelection::AddSheet(std::string_view name, std::int32_t position, std::int32_t number) {
  sheets.push_back({std::string(Utf8Prefix(name, 60)), position, number});
}

void SheetSelection::AddNamedRange(std::string_view name, std::int32_t sheet, std::int32_t fc, std::int32_t fr,
                                   std::int32_t lc, std::int32_t lr) {
  namedRanges.push_back({std::string(Utf8Prefix(name, 60)), sheet, fc, fr, lc, lr});
}

std::string ColumnLetters(std::int32_t column) {
  if (column < 0) return "?";
  // Letters counted without a zero: A..Z, AA..ZZ, AAA..
  std::string letters;
  for (std::int64_t n = std::int64_t{column} + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters;
}

void ListSheets(ConverterState& state, const SheetSelection& selection, std::string_view sourceName) {
  std::string list = Sprintf("File: %s\nSheets: %li\n", std::string(sourceName).c_str(),
                             static_cast<long>(selection.sheets.size()));
  for (const SheetEntry& sheet : selection.sheets) list.append(sheet.name).push_back('\n');
  list += Sprintf("Named Ranges: %li\n", static_cast<long>(selection.namedRanges.size()));
  for (const NamedRangeEntry& range : selection.namedRanges) list.append(range.name).push_back('\n');
  ShowSheetList(state, list);
}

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
  bool any = false, timesOnly = true, timeOfDay = false, beyondDay = false;
  for (const CellSlot& cell : cells) {
    if (cell.kind != CellKind::Number || !inDataRow(cell)) continue;
    if (cell.dateForm == CellDateForm::None) return;
    const double v = grid.Number(cell);
    any = true;
    timesOnly = timesOnly && cell.dateForm == CellDateForm::Time;
    timeOfDay = timeOfDay || cell.dateForm != CellDateForm::Date || v != std::floor(v);
    beyondDay = beyondDay || v < 0 || v >= 1;
  }
  if (!any) return;
  column.displayFormat = DisplayFormat::Date;
  column.decimals = -1;
  column.dateBase = 0;
  if (timesOnly) column.dateLayout = beyondDay ? 38 : 36;
  else column.dateLayout = timeOfDay ? 34 : 27;
}

}  // namespace

bool ApplyFactorNote(DataColumn& factor, std::string_view note) {
  if (factor.kind != ColumnKind::Factor || factor.levelCount < 2 || note.empty() || note[0] != '!') return false;
  std::string_view list = note.substr(1);
  bool textList = false;
  if (!list.empty() && (list[0] == 'T' || list[0] == 't')) {
    textList = true;
    list.remove_prefix(1);
  } else if (list.find_first_not_of("(0123456789.+-eE, )") != std::string_view::npos) {
    textList = true;
  }
  if (!list.empty() && list[0] == '(') list.remove_prefix(1);
  std::vector<std::string> items;
  for (std::size_t at = 0; at <= list.size();) {
    std::size_t comma = list.find(',', at);
    if (comma == std::string_view::npos) comma = list.size();
    std::string item = TrimBoth(list.substr(at, comma - at));
    if (comma == list.size() && !item.empty() && item.back() == ')') item = TrimBoth(item.substr(0, item.size() - 1));
    if (item.size() >= 2 && item.front() == '\'' && item.back() == '\'') item = item.substr(1, item.size() - 2);
    items.push_back(item);
    at = comma + 1;
  }
  const std::int32_t n = factor.levelCount;
  bool asOrder = true;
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
      numbers.push_back(v.found && !v.outOfRange ? std::optional<double>(v.value) : std::nullopt);
    }
    if (factor.levelValues.empty()) {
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
  std::vector<std::int32_t> order;
  std::vector<bool> used(static_cast<std::size_t>(n), false);
  for (std::size_t k = 0; k < items.size(); ++k) {
    for (std::int32_t level = 0; level < n; ++level) {
      if (used[static_cast<std::size_t>(level)]) continue;
      bool match = false;
      if (textList) {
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

bool ExtractSheetRange(ConverterState& state, SheetSelection& selection, std::string_view sourceName,
                       const CellGrid& grid, const std::vector<CellNote>& notes, UsedRange used, int formatCode) {
  const double missing = kMissingValue;
  const std::string& missingText = state.options.missingText;
  const bool trait = selection.traitLayout;
  std::int32_t fc, fr, lc, lr;
  std::int32_t namesRow = -1, titleRow = -1, typeRow = -1;
  if (!trait) {
    fc = std::max(used.firstColumn, selection.firstColumn);
    fr = std::max(used.firstRow, selection.firstRow);
    lc = std::min(used.lastColumn, selection.lastColumn);
    lr = std::min(used.lastRow, selection.lastRow);
  } else {
    fc = std::max(used.firstColumn, selection.firstColumn);
    namesRow = selection.lastRow;
    fr = std::max(used.firstRow, selection.lastRow + 1);
    lc = used.lastColumn;
    lr = used.lastRow;
    selection.skipEmptyRows = true;
    selection.titleRow = true;
    selection.headerMode = 1;
    titleRow = selection.firstRow;
    for (std::int32_t row = selection.firstRow; row <= selection.lastRow; ++row) {
      const CellSlot* slot = grid.At(row, grid.firstColumn());
      if (slot == nullptr) return false;
      if (slot->kind != CellKind::Text) continue;
      const std::string& t = grid.Text(*slot);
      if (conv::EqualsIgnoreCase(t, "variable_name")) namesRow = row;
      else if (conv::EqualsIgnoreCase(t, "variable_title")) titleRow = row;
      else if (conv::EqualsIgnoreCase(t, "variable_type")) typeRow = row;
    }
  }
  if (fr > lr || fc > lc) return false;

  // Rows that hold data.
  if (!trait && selection.headerMode != 2) {
    const std::int64_t candidate = static_cast<std::int64_t>(fr) + selection.namesRowOffset;
    if (candidate >= fr && candidate <= lr) namesRow = static_cast<std::int32_t>(candidate);
  }
  // A data set row for every row of the range: no more than a data set can hold.
  CheckBlockSize(static_cast<std::uint64_t>(lr - fr + 1), sizeof(double));
  std::vector<char> emptyRow(static_cast<std::size_t>(lr - fr + 1), 0);
  if (selection.skipEmptyRows) {
    // Every row is empty but those that hold a cell of the range.
    std::fill(emptyRow.begin(), emptyRow.end(), 1);
    std::int32_t first = -1, last = -1;
    for (std::int32_t c = fc; c <= lc; ++c)
      for (const CellSlot& cell : grid.Cells(c)) {
        if (cell.row < fr || cell.row > lr || cell.kind == CellKind::Empty) continue;
        emptyRow[static_cast<std::size_t>(cell.row - fr)] = 0;
        first = first < 0 ? cell.row : std::min(first, cell.row);
        last = std::max(last, cell.row);
      }
    if (first < 0) return false;
    emptyRow.erase(emptyRow.begin(), emptyRow.begin() + (first - fr));
    emptyRow.resize(static_cast<std::size_t>(last - first + 1));
    fr = first;
    lr = last;
  }

  // Header mode.
  int headerMode = selection.headerMode;
  if (state.options.noNamesRow) headerMode = 2;
  else if (state.options.namesRow) headerMode = 1;
  if (headerMode == 2) {
    namesRow = -1;
  } else {
    if (namesRow < 0) namesRow = fr;
    if (selection.titleRow && namesRow == titleRow) ++namesRow;
    if (headerMode == 0) {
      for (std::int32_t c = fc; c <= lc; ++c) {
        const CellSlot* slot = grid.At(namesRow, c);
        if (slot == nullptr) return false;
        if (slot->kind == CellKind::Number) {
          namesRow = -1;
          break;
        }
      }
    }
  }
  if (!trait && fr == lr) namesRow = -1;

  std::vector<std::int32_t> dataRows;
  for (std::int32_t row = fr; row <= lr; ++row) {
    if (emptyRow[static_cast<std::size_t>(row - fr)]) continue;
    if (row == namesRow || (selection.titleRow && row == titleRow)) continue;
    dataRows.push_back(row);
  }
  if (dataRows.empty()) return false;
  // The cells of a column that fall in the data rows (every row that holds a cell of the
  // range is one, unless it is the names or the title row).
  const auto inDataRow = [&](const CellSlot& cell) {
    return cell.row >= fr && cell.row <= lr && cell.kind != CellKind::Empty && cell.row != namesRow &&
           !(selection.titleRow && cell.row == titleRow);
  };

  DataSet& dataSet = state.NewCurrentDataSet();
  dataSet.rowCount = static_cast<std::int32_t>(dataRows.size());
  CreateRowIndex(dataSet);

  std::string labelsWarning;
  bool labelsWarningFull = false;
  const std::int32_t firstDataRow = dataRows.front();
  std::int32_t made = 0;
  for (std::int32_t c = fc; c <= lc; ++c) {
    std::string description;
    if (selection.titleRow && titleRow >= 0) {
      if (const CellSlot* t = grid.At(titleRow, c)) {
        if (t->kind == CellKind::Number) description = std::string(" ").append(Sprintf("%.20g", grid.Number(*t)));
        else if (t->kind == CellKind::Text) description = std::string(" ").append(Utf8Prefix(grid.Text(*t), 39));
      }
    }
    std::int32_t numbers = 0, texts = 0;
    ColumnKind kind = ColumnKind::Variate;
    const std::span<const CellSlot> cells = grid.Cells(c);
    for (const CellSlot& cell : cells) {
      if (!inDataRow(cell)) continue;
      if (cell.kind == CellKind::Number) {
        ++numbers;
      } else {
        ++texts;
        if (kind != ColumnKind::Text && !IsMissingText(grid.Text(cell), missingText)) kind = ColumnKind::Text;
      }
    }
    bool skipped = numbers + texts == 0;
    if (!skipped) {
      std::string name;
      bool factor = false;
      std::string factorSpec;
      bool fromNamesRow = false;
      if (namesRow >= 0) {
        const CellSlot* slot = grid.At(namesRow, c);
        if (slot != nullptr && slot->kind == CellKind::Number) {
          name = std::string("%").append(Sprintf("%.12g", grid.Number(*slot)));
          fromNamesRow = true;
        } else if (slot != nullptr && slot->kind == CellKind::Text) {
          name = std::string(Utf8Prefix(grid.Text(*slot), kMaxNameLength));
          fromNamesRow = true;
        }
        for (const CellNote& note : notes) {
          if (note.row != namesRow || note.column != c || note.text.empty()) continue;
          const std::string& text = note.text;
          if (text[0] == '!') factor = true;
          const std::size_t bang = text.find('!');
          if (bang != std::string::npos) {
            std::string spec = text.substr(bang);
            if (!trait) {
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
                  description = std::string(Utf8Prefix(Blanked(text.substr(after)), kMaxNameLength));
                }
              }
            }
            factorSpec = Blanked(spec);
          } else if (!trait) {
            description = std::string(Utf8Prefix(Blanked(text), kMaxNameLength));
          }
          break;
        }
      }
      if (name.empty()) name = state.DefaultName();
      DisplayFormat format = DisplayFormat::SignificantDigits;
      std::int32_t decimals = -1;
      bool formatGiven = false;
      if (fromNamesRow) {
        for (std::size_t i = 0; i + 1 < name.size(); ++i) {
          if (name[i] != ':' || name[i + 1] <= '/') continue;
          const char s = name[i + 1];
          if (s >= '0' && s <= '9') {
            format = DisplayFormat::Fixed;
            decimals = s - '0';
          } else if (s == 'D' || s == 'd') {
            format = DisplayFormat::Date;
          } else if (s == 'E' || s == 'e') {
            format = DisplayFormat::Exponent;
          } else {
            break;
          }
          formatGiven = true;
          name.erase(i, 2);
          break;
        }
        if (!name.empty() && name.back() == '!') {
          name.pop_back();
          factor = true;
        }
        if (!name.empty() && (name.back() == '#' || name.back() == '$')) {
          kind = name.back() == '#' ? ColumnKind::Variate : ColumnKind::Text;
          name.pop_back();
          factorSpec.clear();
          if (!name.empty() && name.back() == '!') {
            name.pop_back();
            factor = true;
          }
        }
      }
      if (trait && typeRow >= 0) {
        const CellSlot* type = grid.At(typeRow, c);
        if (type == nullptr) break;
        if (type->kind == CellKind::Text &&
            (conv::EqualsIgnoreCase(grid.Text(*type), "factor") || conv::EqualsIgnoreCase(grid.Text(*type), "treatment")))
          factor = true;
      }
      state.MakeValid(name);
      DataColumn* column = NewColumn(dataSet, kind, name, kind == ColumnKind::Variate ? 25 : 90);
      if (column == nullptr) break;
      AllocColumnValues(*column, dataSet.rowCount);
      column->description = std::string(Utf8Prefix(description, kMaxNameLength));
      ++made;
      RangeChanges range;
      TextCuts cuts;
      // The column holds missing values and empty texts: only the cells present are put in.
      std::size_t j = 0;
      std::string number;
      for (const CellSlot& cell : cells) {
        if (!inDataRow(cell)) continue;
        const std::int32_t row = cell.row;
        while (j < dataRows.size() && dataRows[j] < row) ++j;
        if (j == dataRows.size() || dataRows[j] != row) continue;
        const CellSlot* slot = &cell;
        const CellKind cellKind = cell.kind;
        if (kind == ColumnKind::Variate) {
          double v = missing;
          if (cellKind == CellKind::Number) {
            v = range.Keep(grid.Number(*slot));
          } else if (cellKind == CellKind::Text && !IsMissingText(grid.Text(*slot), missingText)) {
            const std::string& text = grid.Text(*slot);
            bool changed = false;
            v = ParseNumberText(text, missing, state.options.textToNumberMode, &changed);
            const long gridRow = static_cast<long>(row - grid.firstRow() + 1);
            if (labelsWarning.empty()) {
              labelsWarning = Sprintf("Warning: Labels in numeric column at: R%liC%li", gridRow, static_cast<long>(made));
            } else if (!labelsWarningFull) {
              if (labelsWarning.size() + 12 < 200) {
                labelsWarning += Sprintf(", R%liC%li", gridRow, static_cast<long>(made));
              } else {
                if (labelsWarning.size() + 6 < 200) labelsWarning += "...";
                labelsWarningFull = true;
              }
            }
            if (changed) {
              const std::string cell = ColumnLetters(c) + std::to_string(row + 1);
              state.warnings.CellWarning(column->name, static_cast<long>(row - firstDataRow + 1), cell, text, v, missing);
            }
          }
          column->numbers[j] = v;
        } else {
          std::string_view text;
          if (cellKind == CellKind::Number) {
            number = state.options.fixedDecimals ? FixedWithoutTrailingZeros(grid.Number(*slot))
                                                 : Sprintf("%.12g", grid.Number(*slot));
            text = number;
          } else if (cellKind == CellKind::Text) {
            text = grid.Text(*slot);
            if (slot->cut) cuts.Note();
            if (factor && conv::EqualsIgnoreCase(TrimSpaces(text, kMaxTextLength), missingText)) text = {};
          }
          column->texts.Set(j, Utf8Prefix(text, kMaxTextLength));
        }
      }
      range.Warn(state, column->name);
      cuts.Warn(state, column->name);
      if (formatGiven && kind != ColumnKind::Text) {
        column->displayFormat = format;
        column->decimals = decimals;
        if (format == DisplayFormat::Date) column->dateLayout = 2;
      } else if (kind == ColumnKind::Variate && !factor) {
        TakeDateFormats(*column, grid, cells, inDataRow);
      }
      if (factor) {
        if (column->kind == ColumnKind::Variate) ConvertVariateToFactor(*column, true);
        else ConvertTextToFactor(*column, state.settings.labelsIgnoreCase, state.settings.trimTexts);
        if (!factorSpec.empty()) ApplyFactorNote(*column, factorSpec);
      }
      ComputeColumnWidth(*column);
    }
    if (made >= state.columnLimit && c < lc) {
      state.Print(Sprintf("Warning Columns above %li NOT transfered!\n", static_cast<long>(state.columnLimit)));
      break;
    }
  }
  if (dataSet.ColumnCount() == 0) {
    state.current.reset();
    return false;
  }

  if (trait) {
    const std::int32_t k = selection.lastColumn - selection.firstColumn + 1;
    for (std::int32_t p = 1; p <= k && p <= dataSet.ColumnCount(); ++p) {
      DataColumn& column = *dataSet.columns[static_cast<std::size_t>(p)];
      if (column.kind == ColumnKind::Variate) ConvertVariateToFactor(column, true);
      else if (column.kind == ColumnKind::Text)
        ConvertTextToFactor(column, state.settings.labelsIgnoreCase, state.settings.trimTexts);
    }
    if (k >= 1 && dataSet.ColumnCount() >= 1) {
      DataColumn& first = *dataSet.columns[1];
      if (first.kind == ColumnKind::Factor && first.levelCount == dataSet.rowCount)
        ChangeColumnKind(state, first, ColumnKind::Factor,
                         first.labels.empty() ? ColumnKind::NumericRowLabels : ColumnKind::TextRowLabels,
                         state.settings.labelsIgnoreCase, state.settings.trimTexts);
    }
    for (std::int32_t row = grid.firstRow(); row < selection.firstRow; ++row) {
      const CellSlot* key = grid.At(row, grid.firstColumn());
      if (key == nullptr || key->kind != CellKind::Text) continue;
      const std::string& keyText = grid.Text(*key);
      const CellSlot* value = grid.At(row, grid.firstColumn() + 1);
      if (value != nullptr && value->kind == CellKind::Number)
        AppendDataSetNote(dataSet, Sprintf("%s: %.12g", keyText.c_str(), grid.Number(*value)));
      else if (value != nullptr && value->kind == CellKind::Text)
        AppendDataSetNote(dataSet, Sprintf("%s: %s", keyText.c_str(), grid.Text(*value).c_str()));
      else
        AppendDataSetNote(dataSet, Sprintf("%s:", keyText.c_str()));
    }
  }

  std::int32_t sheet = selection.chosenIndex;
  const auto sheetCount = static_cast<std::int32_t>(selection.sheets.size());
  if (sheet >= sheetCount && sheet - sheetCount < static_cast<std::int32_t>(selection.namedRanges.size()))
    sheet = selection.namedRanges[static_cast<std::size_t>(sheet - sheetCount)].sheetNumber;
  const std::string source(sourceName);
  std::string line;
  if (formatCode == 5) {
    // A named range gives a sheet number, which counts chart sheets too: find its worksheet.
    std::string sheetName;
    if (selection.chosenIndex >= sheetCount) {
      for (const SheetEntry& entry : selection.sheets)
        if (entry.sheetNumber == sheet) sheetName = entry.name;
    } else if (sheet >= 0) {
      sheetName = selection.sheets[static_cast<std::size_t>(sheet)].name;
    }
    line = Sprintf("Data read from %s [%s]%s%li:%s%li", source.c_str(), sheetName.c_str(), ColumnLetters(fc).c_str(),
                   static_cast<long>(fr + 1), ColumnLetters(lc).c_str(), static_cast<long>(lr + 1));
  } else {
    line = Sprintf("Data read from %s - %s:%s%li..%s%li", source.c_str(), ColumnLetters(sheet).c_str(),
                   ColumnLetters(fc).c_str(), static_cast<long>(fr + 1), ColumnLetters(lc).c_str(),
                   static_cast<long>(lr + 1));
  }
  state.subtitle = line;
  state.Print(line + "\n");
  if (!labelsWarning.empty()) state.Print(labelsWarning + "\n");
  return true;
}

}  // namespace tolvar::converter
