#pragma once
// Value types of the headless grid: cell properties by number, alignments, colours,
// cell values, ranges and the change notices that a view subscribes to.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace tolvar::grid {

// A colour as a Windows COLORREF number: 0x00BBGGRR. Views convert at drawing time.
using Colorref = std::uint32_t;

// Cell properties by number; the table formats pass these numbers through unchanged.
enum class CellProperty : int {
  Text = 0,
  TextStyle = 1,
  Alignment = 2,
  BackColor = 6,
  ForeColor = 7,
  FloodPercent = 8,  // signed share of the cell filled with the flood colour, -100..100
  FloodColor = 9,
  FontName = 11,
  FontSize = 12,
  FontBold = 13,
  FontItalic = 14,
  FontUnderline = 15,
  FontStrikethru = 16,
  TextDisplay = 18,  // read only: the text as shown, through the column's display format
  Data = 20,         // a hidden value kept with the cell
};

// The nine positions and the grid's own choice by content (numbers right, text left).
enum class Alignment : int {
  LeftTop = 0,
  LeftCenter = 1,
  LeftBottom = 2,
  CenterTop = 3,
  CenterCenter = 4,
  CenterBottom = 5,
  RightTop = 6,
  RightCenter = 7,
  RightBottom = 8,
  General = 9,
};

enum class TextStyle : int { Flat = 0, Raised = 1, Inset = 2, RaisedLight = 3, InsetLight = 4 };

// Which cells with equal adjacent texts are drawn as one.
enum class MergeMode : int {
  Never = 0,
  Free = 1,             // in rows and columns flagged with MergeRow/MergeCol
  RestrictRows = 2,     // in flagged rows, only where the row above merges too
  RestrictColumns = 3,  // in flagged columns, only where the column to the left merges too
  RestrictAll = 4,
  FixedOnly = 5,        // like Free, but only in fixed rows and columns
};

enum class HighLight : int { Never = 0, Always = 1, WithFocus = 2 };

enum class SortOrder : int {
  None = 0,
  GenericAscending = 1,   // numbers by value before texts, texts without regard to case
  GenericDescending = 2,
  NumericAscending = 3,   // texts that are not numbers count as 0
  NumericDescending = 4,
  StringAscending = 5,    // without regard to case
  StringDescending = 6,
  StringAscendingCase = 7,
  StringDescendingCase = 8,
};

// What Clear removes, and where.
enum class ClearWhat : int { Everything = 0, Text = 1, Formatting = 2, Data = 3 };
enum class ClearWhere : int { Everywhere = 0, Scrollable = 1, Selection = 2 };

// A value handed to or read from Cell(): nothing, a Boolean, a number or a text.
using CellValue = std::variant<std::monostate, bool, double, std::string>;

std::string ValueText(const CellValue& v);              // Booleans as "True"/"False"
std::optional<double> ValueNumber(const CellValue& v);  // texts when they are numbers; Booleans -1/0
bool ValueBool(const CellValue& v);                     // numbers: non-zero; texts "True"/"False" or numbers

// Parses the whole of a text (blanks around it allowed) as a number written with ".".
std::optional<double> ParseNumber(std::string_view text);

// An inclusive block of cells; the corners may come in any order.
struct CellRange {
  std::int32_t row1 = 0, col1 = 0, row2 = 0, col2 = 0;
  CellRange Normalized() const;
  bool Contains(std::int32_t row, std::int32_t col) const;
  friend bool operator==(const CellRange&, const CellRange&) = default;
};

enum class ChangeKind : int {
  Cells,          // texts, data or formats of `range`
  RowsInserted,   // rows range.row1..range.row2 are new
  RowsRemoved,    // rows range.row1..range.row2 are gone
  Structure,      // counts of rows, columns, fixed or frozen ones
  ColumnLayout,   // width, alignment, hidden flag, format or list of columns range.col1..col2
  RowLayout,      // height, hidden flag or outline of rows range.row1..row2
  Cursor,         // Row, Col, RowSel, ColSel
  Scroll,         // TopRow, LeftCol
  Settings,       // grid-wide settings (font, merge mode, selection)
  Reset,          // anything may have changed: redraw it all
};

struct GridChange {
  ChangeKind kind = ChangeKind::Reset;
  CellRange range;
};

// The Qt view (or a test) subscribes to learn what to redraw. An observer may outlive the
// grid (a window's grid model goes before the view that its window deletes later): the grid's
// destructor calls GridDestroyed, after which the observer must not touch the grid again.
class GridObserver {
 public:
  virtual ~GridObserver() = default;
  virtual void GridChanged(const GridChange& change) = 0;
  virtual void GridDestroyed() = 0;
};

}  // namespace tolvar::grid
