#pragma once
// The current worksheet as everything outside the worksheet window reads it: the window's
// getters, as an interface, so that element lists, free elements and command builders test
// without windows. The worksheet window model implements it for the program
// (frontend/worksheet/model/worksheet_view.h); tests implement it over a worksheet file
// (frontend/dialogues/support/testing/worksheet_file_view.h). Header-only, no Qt.
//
// Element kinds (`dataType`): 0 strings S, 1 label columns L, 2 constants K, 3 data columns X,
// 4 the sums-of-squares-and-products matrix V (only V1 exists). Element and item numbers count
// from 1. A getter asked for an element that does not exist answers 0 or "".
//
// Dialogues do not call these getters directly: the accessors of
// frontend/worksheet/elements/worksheet_accessors.h answer their neutral values (0, "",
// Null) when no worksheet is current.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace tolvar::worksheet {

// The runtime's Null: no worksheet, or an element or item that does not exist.
struct NullValue {
  friend bool operator==(NullValue, NullValue) = default;
};
// One value of an element: empty, Null, a number (constants and columns) or a text (strings
// and label columns).
using WorksheetValue = std::variant<std::monostate, NullValue, double, std::string>;

class WorksheetView {
 public:
  virtual ~WorksheetView() = default;

  // The file of the server's current worksheet; "" while none is current.
  virtual std::string CurrentWorksheetPath() const = 0;

  // Entry `index` (0 to 5) of the element table of `dataType`: 0 how many elements of the kind
  // the worksheet has room for (V: the order of the matrix area), 1 the length of the kind's
  // elements (X: the rows of a column), 5 for X how many columns hold data, for V the order of
  // the matrix in use.
  virtual std::int32_t GetAValue(int dataType, int index) const = 0;
  // Header integer `index` (0 to 13); 9 is the response column of the current model.
  virtual std::int32_t GetCValue(int index) const = 0;
  // Attribute text `index` (0 to 4) of the kind, one character per element holding a value + 32.
  virtual std::string GetXValue(int dataType, int index) const = 0;
  virtual std::string GetTitle() const = 0;
  virtual double GetMissingValue(int index) const = 0;  // 0 to 2

  virtual std::int32_t GetElementLength(int dataType, std::int32_t elementNo) const = 0;
  // Label and data columns: "V" variate, "F" factor, "I" interaction, "i" indicator, "T" table.
  virtual std::string GetElementType(int dataType, std::int32_t elementNo) const = 0;
  // 0 unlocked; above 0 locked (1 by the user, other values by the system).
  virtual std::int32_t GetElementLock(int dataType, std::int32_t elementNo) const = 0;
  virtual std::int32_t GetElementDf(int dataType, std::int32_t elementNo) const = 0;
  virtual std::string GetElementPointers(int dataType, std::int32_t elementNo) const = 0;
  virtual std::int32_t GetElementLabel(int dataType, std::int32_t elementNo) const = 0;
  virtual WorksheetValue GetDataValue(int dataType, std::int32_t elementNo, std::int32_t itemNo) const = 0;
  virtual std::string GetLabelValues(std::int32_t elementNo) const = 0;
  virtual std::string GetFactorValues(std::int32_t elementNo) const = 0;
  virtual std::int32_t GetNoOfFactorLevels(std::int32_t elementNo) const = 0;
  // The name of data column `elementNo` as the worksheet shows it; "" when unnamed.
  virtual std::string GetColumnName(std::int32_t elementNo) const = 0;
  // The first data column whose name equals `name` without regard to case (no trimming); 0 none.
  virtual std::int32_t GetColumnNoFromName(std::string_view name) const = 0;
  // The data column under the worksheet grid's cursor; 0 when none.
  virtual std::int32_t GetCurrentColumnNo() const = 0;
};

// What others ask the worksheet window to do (scrolling, growing the matrix area, the display of
// columns and constants).
class WorksheetWindowActions {
 public:
  virtual ~WorksheetWindowActions() = default;
  // Shows the grid of `dataType` and scrolls it so that `column` and `row` become visible
  // (leaving the view alone when they are, unless `moveIfVisible`).
  virtual void ResetOrigin(int dataType, std::int32_t row, std::int32_t column, bool moveIfVisible) = 0;
  // Grows the matrix area to order `size` and returns once the server has taken the change.
  virtual void ResizeSSPMatrix(std::int32_t size) = 0;
  // The display format of data column `column` or of constant `constant` ("" shows the values as
  // the window does by default); numbers outside the grids change nothing.
  virtual void SetColumnFormat(std::int32_t column, const std::string& format) = 0;
  virtual void SetConstantFormat(std::int32_t constant, const std::string& format) = 0;
  // The alignment of data column `column` (0 left, 1 centre, 2 right, 3 general, -1 unchanged)
  // and its width in twips (0: unchanged); only while the window shows its columns grid.
  virtual void SetColumnAlignment(std::int32_t column, std::int32_t alignment, std::int32_t width) = 0;
  // The width of data column `column` in twips; 0 for a column the grid does not have.
  virtual std::int32_t GetColumnWidth(std::int32_t column) const = 0;
};

}  // namespace tolvar::worksheet
