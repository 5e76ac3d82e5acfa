// The getters through which the rest of the program reads the worksheet. They never change
// anything, send nothing and show nothing.

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "frontend/worksheet/model/utf8_text.h"
#include "frontend/worksheet/model/worksheet_window_model.h"
#include "platform/conventions/ascii_case.h"

namespace tolvar::worksheet {
namespace {

// Element numbers in the link strings are stored as a byte holding the number plus this bias, so
// element 3 is the byte 35.
constexpr int kBias = 32;

// Shared failure path of the getters that take a raw index: they throw, while the getters that
// take an element number return an empty value or 0. A bad column 0 reads "column index 0 is out
// of range".
[[noreturn]] void IndexError(std::string_view what, int index) {
  throw std::out_of_range(std::string(what) + " index " + std::to_string(index) + " is out of range");
}

}  // namespace

// The gate for most element getters: false until a worksheet is loaded, and for numbers below 1.
// Kinds 0 to 3 are checked against the count in the table, while kind 4 has the single element 1.
// The count comes from the table and not from the vectors, so callers still test the vector size
// before indexing.
bool WorksheetWindowModel::IsValidElement(int dataType, std::int32_t elementNo) const {
  if (elementNo < 1 || !loaded_) return false;
  if (dataType >= 0 && dataType <= 3) return elementNo <= ws_.table[static_cast<std::size_t>(dataType)].count;
  return dataType == 4 && elementNo == 1;
}

// A negative length counts as 0, so that every row test against it fails.
std::int32_t WorksheetWindowModel::ColumnLength() const { return std::max(ws_.entry(ElementKind::Column).length, 0); }

// Rows are limited by the common column length, not by the values this column holds. With a length
// of 10 and 6 stored values, row 8 gives the missing code and row 11 throws.
double WorksheetWindowModel::ValueAt(std::int32_t column, std::int32_t row) const {
  if (column < 1 || static_cast<std::size_t>(column) > ws_.columns.size()) IndexError("column", column);
  if (row < 1 || row > ColumnLength()) IndexError("row", row);
  const std::vector<double>& values = ws_.columns[static_cast<std::size_t>(column) - 1].values;
  // Rows past the column's length hold the first missing-value code.
  return static_cast<std::size_t>(row) <= values.size() ? values[static_cast<std::size_t>(row) - 1] : ws_.missingCodes[0];
}

std::int32_t WorksheetWindowModel::GetCValue(int index) const {
  if (index < 0 || index >= static_cast<int>(ws_.header.size())) IndexError("header integer", index);
  return ws_.header[static_cast<std::size_t>(index)];
}

double WorksheetWindowModel::GetMissingValue(int index) const {
  if (index < 0 || index > 2) IndexError("missing value", index);
  return ws_.missingCodes[static_cast<std::size_t>(index)];
}

std::int32_t WorksheetWindowModel::GetAValue(int dataType, int index) const {
  if (dataType < 0 || dataType >= kKindCount) IndexError("element kind", dataType);
  if (index < 0 || index > 5) IndexError("element table", index);
  const KindEntry& e = ws_.table[static_cast<std::size_t>(dataType)];
  // The position in this list is the index callers pass, so reordering it changes what they
  // receive: 0 is the count, 5 the in-use field.
  const std::int32_t entries[6] = {e.count, e.length, e.offset, e.bytesPerElement, e.bytesPerItem, e.inUse};
  return entries[index];
}

std::string WorksheetWindowModel::GetXValue(int dataType, int index) const {
  if (dataType < 0 || dataType >= kKindCount) IndexError("element kind", dataType);
  if (index < 0 || index > 4) IndexError("attribute", index);
  return attributes_.x[static_cast<std::size_t>(dataType)][static_cast<std::size_t>(index)];
}

// The unit depends on the kind: text length for a string, number of labels or values for the two
// column kinds, and 1 or 0 for a constant or the matrix, telling whether it is there.
std::int32_t WorksheetWindowModel::GetElementLength(int dataType, std::int32_t elementNo) const {
  if (!IsValidElement(dataType, elementNo)) return 0;
  const auto i = static_cast<std::size_t>(elementNo) - 1;
  switch (dataType) {
    case 0: return i < ws_.strings.size() ? static_cast<std::int32_t>(Utf8Length(ws_.strings[i])) : 0;
    case 1: return i < ws_.labelColumns.size() ? static_cast<std::int32_t>(ws_.labelColumns[i].labels.size()) : 0;
    case 2: return i < ws_.constants.size() && ws_.constants[i] ? 1 : 0;
    case 3: return i < ws_.columns.size() ? static_cast<std::int32_t>(ws_.columns[i].values.size()) : 0;
    // Only kind 4 gets here, since IsValidElement has turned away every other number.
    default: return ws_.entry(ElementKind::Matrix).inUse != 0 ? 1 : 0;
  }
}

// A label column's type letter comes from the window's own state, a column's from the worksheet.
// Other kinds have no type and give an empty string.
std::string WorksheetWindowModel::GetElementType(int dataType, std::int32_t elementNo) const {
  if (!IsValidElement(dataType, elementNo)) return {};
  const auto i = static_cast<std::size_t>(elementNo) - 1;
  if (dataType == 1 && i < labelStates_.size()) return std::string(1, labelStates_[i].type);
  if (dataType == 3 && i < ws_.columns.size()) return std::string(1, ws_.columns[i].type);
  return {};
}

std::int32_t WorksheetWindowModel::GetElementLock(int dataType, std::int32_t elementNo) const {
  if (!IsValidElement(dataType, elementNo)) return 0;
  const auto i = static_cast<std::size_t>(elementNo) - 1;
  if (dataType == 1 && i < ws_.labelColumns.size()) return ws_.labelColumns[i].lock;
  if (dataType == 3 && i < ws_.columns.size()) return ws_.columns[i].lock;
  if (dataType == 4) return ws_.matrix.lock;
  return 0;
}

// Degrees of freedom exist for columns (kind 3) alone; other kinds give 0.
std::int32_t WorksheetWindowModel::GetElementDf(int dataType, std::int32_t elementNo) const {
  if (dataType != 3 || !IsValidElement(dataType, elementNo)) return 0;
  const auto i = static_cast<std::size_t>(elementNo) - 1;
  return i < ws_.columns.size() ? ws_.columns[i].degreesOfFreedom : 0;
}

// Walks the two link strings in step, two bytes to a link, and lists what the element points to.
// For column 3, the bytes 3, 35 in linkFrom with 1, 34 at the same place in linkTo add the letter
// of kind 1 followed by "2". Several links are joined without a separator.
std::string WorksheetWindowModel::GetElementPointers(int dataType, std::int32_t elementNo) const {
  if (!IsValidElement(dataType, elementNo)) return {};
  const std::string& from = attributes_.linkFrom;
  const std::string& to = attributes_.linkTo;
  std::string result;
  for (std::size_t p = 0; p + 1 < from.size(); p += 2) {
    // The casts to unsigned matter: where char is signed, a byte above 127 would compare as
    // negative. The size test skips a link whose target is cut off because linkTo is shorter.
    if (static_cast<std::uint8_t>(from[p]) != dataType ||
        static_cast<std::uint8_t>(from[p + 1]) != elementNo + kBias || p + 1 >= to.size())
      continue;
    const auto kind = static_cast<std::uint8_t>(to[p]);
    // An unknown kind code has no letter, so the link is left out instead of reading past
    // kKindLetters.
    if (kind >= kKindCount) continue;
    result += kKindLetters[kind];
    result += std::to_string(static_cast<std::uint8_t>(to[p + 1]) - kBias);
  }
  return result;
}

std::int32_t WorksheetWindowModel::GetElementLabel(int dataType, std::int32_t elementNo) const {
  if (dataType != 3 || !IsValidElement(dataType, elementNo)) return 0;
  const auto i = static_cast<std::size_t>(elementNo) - 1;
  return i < columnStates_.size() ? columnStates_[i].labelColumn : 0;
}

// Bad element or item numbers give NullValue and do not throw. The checks use the vectors
// directly, not IsValidElement. The item number is ignored for strings and constants, and kinds
// other than 0 to 3 give the empty monostate, which callers can tell from NullValue.
DataValue WorksheetWindowModel::GetDataValue(int dataType, std::int32_t elementNo, std::int32_t itemNo) const {
  if (elementNo < 1) return NullValue{};
  const auto i = static_cast<std::size_t>(elementNo) - 1;
  switch (dataType) {
    case 0:
      if (i >= ws_.strings.size()) return NullValue{};
      return ws_.strings[i];
    case 1: {
      if (i >= ws_.labelColumns.size() || itemNo < 1 || itemNo > ws_.entry(ElementKind::LabelColumn).length)
        return NullValue{};
      const auto& labels = ws_.labelColumns[i].labels;
      const auto j = static_cast<std::size_t>(itemNo) - 1;
      // A row within the common label length but past this column's own labels is an empty label,
      // not a null.
      return j < labels.size() ? labels[j] : std::string();
    }
    case 2:
      if (i >= ws_.constants.size() || !ws_.constants[i]) return NullValue{};
      return *ws_.constants[i];
    case 3:
      if (i >= ws_.columns.size() || itemNo < 1 || itemNo > ColumnLength()) return NullValue{};
      // ValueAt cannot throw here, as both numbers have just been checked against the same limits.
      return ValueAt(elementNo, itemNo);
    default:
      return std::monostate{};
  }
}

std::string WorksheetWindowModel::GetLabelValues(std::int32_t elementNo) const {
  if (!IsValidElement(1, elementNo) || static_cast<std::size_t>(elementNo) > ws_.labelColumns.size()) return {};
  std::string joined;
  for (const std::string& label : ws_.labelColumns[static_cast<std::size_t>(elementNo) - 1].labels) joined += label + "\r\n";
  // Drops the line end after the last label: "A" and "B" give "A", CR LF, "B".
  if (joined.size() > 2) joined.resize(joined.size() - 2);
  return joined;
}

// One line per level of a factor column, and an empty string for other column types. With a label
// column attached, its whole label list is returned, whatever the number of levels.
std::string WorksheetWindowModel::GetFactorValues(std::int32_t elementNo) const {
  if (!IsValidElement(3, elementNo) || static_cast<std::size_t>(elementNo) > ws_.columns.size()) return {};
  const Column& column = ws_.columns[static_cast<std::size_t>(elementNo) - 1];
  if (column.type != kFactor) return {};
  // Only ws_.columns has been checked, so columnStates_ must hold an entry for each column.
  const std::int32_t label = columnStates_[static_cast<std::size_t>(elementNo) - 1].labelColumn;
  if (label > 0) return GetLabelValues(label);
  std::string joined;
  // A factor has one level more than its degrees of freedom: 2 degrees list 1, 2 and 3.
  for (std::int32_t level = 1; level <= column.degreesOfFreedom + 1; ++level) {
    if (level > 1) joined += "\r\n";
    joined += std::to_string(level);
  }
  return joined;
}

// A factor answers from its degrees of freedom; an interaction multiplies the levels of the two
// columns it links to, so 3 and 4 levels give 12. Other types give 0, and so does an interaction
// with a link missing or one side that has no levels.
std::int32_t WorksheetWindowModel::GetNoOfFactorLevels(std::int32_t elementNo) const {
  if (!IsValidElement(3, elementNo) || static_cast<std::size_t>(elementNo) > ws_.columns.size()) return 0;
  const Column& column = ws_.columns[static_cast<std::size_t>(elementNo) - 1];
  if (column.type == kFactor) return column.degreesOfFreedom + 1;
  if (column.type != kInteraction) return 0;
  // The two factor columns that the interaction's links name.
  const std::string& from = attributes_.linkFrom;
  const std::string& to = attributes_.linkTo;
  // The bytes that mark a link from this column: kind 3, then the biased number.
  const std::string pair{static_cast<char>(3), static_cast<char>(elementNo + kBias)};
  // Kept in 64 bits so that multiplying two 32-bit counts cannot overflow; the result is capped on
  // return.
  std::int64_t product = 1;
  std::size_t start = 0;
  for (int factor = 0; factor < 2; ++factor) {
    const std::size_t p = from.find(pair, start);
    if (p == std::string::npos || p + 1 >= to.size()) return 0;
    const std::int32_t factorColumn = static_cast<std::uint8_t>(to[p + 1]) - kBias;
    // An interaction that names itself (a damaged file) would never end.
    if (factorColumn == elementNo) return 0;
    // The linked column may itself be an interaction, hence the recursion.
    const std::int32_t levels = GetNoOfFactorLevels(factorColumn);
    product *= levels;
    // Moves past the pair just found, so that the second round finds the second link and not the
    // first again.
    start = p + 2;
  }
  return static_cast<std::int32_t>(std::min<std::int64_t>(product, std::numeric_limits<std::int32_t>::max()));
}

// The name is read from row 1 of the columns grid, where grid column n shows element n, so it is
// the name as displayed.
std::string WorksheetWindowModel::GetColumnName(std::int32_t elementNo) const {
  if (!IsValidElement(3, elementNo)) return {};
  const grid::GridModel& g = Grid(kColumnsGrid);
  return elementNo < g.Cols() && g.Rows() > 1 ? g.TextMatrix(1, elementNo) : std::string();
}

std::string WorksheetWindowModel::GetColumnNameEx(std::int32_t elementNo) const {
  // Tested here as well, because an empty name from GetColumnName could mean either an invalid
  // column or an unnamed one, and only the latter gets a made-up name such as "X7".
  if (!IsValidElement(3, elementNo)) return {};
  std::string name = GetColumnName(elementNo);
  return name.empty() ? "X" + std::to_string(elementNo) : name;
}

std::int32_t WorksheetWindowModel::GetColumnWidth(std::int32_t elementNo) const {
  if (!IsValidElement(3, elementNo)) return 0;
  const grid::GridModel& g = Grid(kColumnsGrid);
  return elementNo < g.Cols() ? g.ColWidth(elementNo) : 0;
}

// Compares the names shown in the grid, ignoring case, and returns the first match, or 0 when
// there is none. The "X7" style names of GetColumnNameEx are not tried.
std::int32_t WorksheetWindowModel::GetColumnNoFromName(std::string_view name) const {
  const grid::GridModel& g = Grid(kColumnsGrid);
  for (std::size_t n = 1; n <= ws_.columns.size(); ++n) {
    const auto column = static_cast<std::int32_t>(n);
    const std::string shown = column < g.Cols() && g.Rows() > 1 ? g.TextMatrix(1, column) : std::string();
    if (conv::EqualsIgnoreCase(shown, name)) return column;
  }
  return 0;
}

std::int32_t WorksheetWindowModel::GetCurrentColumnNo() const { return Grid(kColumnsGrid).Col(); }

// ---- display members -------------------------------------------------------------------------

void WorksheetWindowModel::SetColumnFormat(std::int32_t column, std::string format) {
  // The column must exist both in the grid and in the state list; otherwise the request is
  // ignored.
  if (column < 1 || column >= Grid(kColumnsGrid).Cols() || static_cast<std::size_t>(column) > columnStates_.size()) return;
  columnStates_[static_cast<std::size_t>(column) - 1].format = std::move(format);
  ShowColumn(column);
}

void WorksheetWindowModel::SetConstantFormat(std::int32_t constant, std::string format) {
  // Constants lie along the rows of their grid, so the limit is Rows() here, not Cols().
  if (constant < 1 || constant >= Grid(kConstantsGrid).Rows() || static_cast<std::size_t>(constant) > constantStates_.size())
    return;
  constantStates_[static_cast<std::size_t>(constant) - 1].format = std::move(format);
  ShowConstants();
}

void WorksheetWindowModel::SetColumnAlignment(std::int32_t column, int alignment, std::int32_t width) {
  grid::GridModel& g = Grid(kColumnsGrid);
  // Works only while the columns grid is the current one.
  if (currentGridIndex_ != kColumnsGrid || column < 1 || column >= g.Cols()) return;
  switch (alignment) {
    // Leaves the alignment as it is, so that a caller can change the width alone; likewise a width
    // of 0 or less keeps the present width.
    case -1: break;
    case 0: g.SetColAlignment(column, grid::Alignment::LeftCenter); break;
    case 1: g.SetColAlignment(column, grid::Alignment::CenterCenter); break;
    case 2: g.SetColAlignment(column, grid::Alignment::RightCenter); break;
    case 3: g.SetColAlignment(column, grid::Alignment::General); break;
    default: g.SetColAlignment(column, grid::Alignment::LeftTop); break;
  }
  if (width > 0) g.SetColWidth(column, width);
  ShowColumn(column);
}

// Each level is preceded by a bar: 2 degrees of freedom without labels give "|1|2|3".
std::string WorksheetWindowModel::FactorDropDownList(std::int32_t column) const {
  if (column < 1 || static_cast<std::size_t>(column) > ws_.columns.size()) return {};
  const Column& c = ws_.columns[static_cast<std::size_t>(column) - 1];
  if (c.type != kFactor) return {};
  const std::int32_t label = columnStates_[static_cast<std::size_t>(column) - 1].labelColumn;
  std::string list;
  for (std::int32_t level = 1; level <= c.degreesOfFreedom + 1; ++level) {
    list += '|';
    const LabelColumn* labels = label > 0 ? &ws_.labelColumns[static_cast<std::size_t>(label) - 1] : nullptr;
    // A level beyond the label list adds just its bar. The empty entry keeps each later position
    // equal to its level number.
    if (labels && static_cast<std::size_t>(level) <= labels->labels.size())
      list += labels->labels[static_cast<std::size_t>(level) - 1];
    else if (!labels)
      list += std::to_string(level);
  }
  return list;
}

// Locks apply to whole columns of the labels and columns grids. Cells outside the stored columns,
// and cells of the other grids, may be edited.
bool WorksheetWindowModel::CellEditAllowed(int grid, std::int32_t row, std::int32_t col) const {
  if (grid == kLabelsGrid) return col < 1 || static_cast<std::size_t>(col) > ws_.labelColumns.size() ||
                                  ws_.labelColumns[static_cast<std::size_t>(col) - 1].lock == 0;
  if (grid == kColumnsGrid) {
    if (row == 1) return true;  // a locked column's name may still change
    return col < 1 || static_cast<std::size_t>(col) > ws_.columns.size() ||
           ws_.columns[static_cast<std::size_t>(col) - 1].lock == 0;
  }
  return true;
}

}  // namespace tolvar::worksheet
