/*
 * Puts a check for a current worksheet in front of the view's queries, so that dialogues can ask
 * at any time. The check reads the view's path anew on each call, and nothing is cached here. The
 * functions at the end build on these guarded queries: they take an element list apart with
 * ElementNames, combine the lengths or column numbers found, and leave resizing and scrolling to
 * WorksheetWindowActions.
 */
#include "frontend/worksheet/elements/worksheet_accessors.h"

#include <limits>

#include "frontend/worksheet/elements/element_references.h"

namespace tolvar::worksheet {

// An empty path is the only sign of "no worksheet" that the guarded queries go by.
bool HasWorksheet(const WorksheetView& ws) { return !ws.CurrentWorksheetPath().empty(); }

std::string CurrentWorksheetName(const WorksheetView& ws) { return ws.CurrentWorksheetPath(); }

std::string WsGetTitle(const WorksheetView& ws) { return HasWorksheet(ws) ? ws.GetTitle() : std::string(); }

std::int32_t WsGetCValue(const WorksheetView& ws) { return HasWorksheet(ws) ? ws.GetCValue(9) : 0; }

double WsGetMissingValue(const WorksheetView& ws, int index) {
  return HasWorksheet(ws) ? ws.GetMissingValue(index) : 0.0;
}

std::int32_t WsGetElementCapacity(const WorksheetView& ws, int dataType) {
  return HasWorksheet(ws) ? ws.GetAValue(dataType, 0) : 0;
}

std::int32_t WsGetKindLength(const WorksheetView& ws, int dataType) {
  if (!HasWorksheet(ws)) return 0;
  // For kMatrix this is the same entry that WsGetElementCapacity reads, so both give the same
  // figure.
  return ws.GetAValue(dataType, dataType == kMatrix ? 0 : 1);
}

std::int32_t WsGetElementsInUse(const WorksheetView& ws, int dataType) {
  return HasWorksheet(ws) ? ws.GetAValue(dataType, 5) : 0;
}

std::int32_t WsGetElementLength(const WorksheetView& ws, int dataType, std::int32_t elementNo) {
  return HasWorksheet(ws) ? ws.GetElementLength(dataType, elementNo) : 0;
}

std::string WsGetElementType(const WorksheetView& ws, int dataType, std::int32_t elementNo) {
  return HasWorksheet(ws) ? ws.GetElementType(dataType, elementNo) : std::string();
}

std::int32_t WsGetElementLock(const WorksheetView& ws, int dataType, std::int32_t elementNo) {
  return HasWorksheet(ws) ? ws.GetElementLock(dataType, elementNo) : 0;
}

std::int32_t WsGetElementDf(const WorksheetView& ws, int dataType, std::int32_t elementNo) {
  return HasWorksheet(ws) ? ws.GetElementDf(dataType, elementNo) : 0;
}

std::string WsGetElementPointers(const WorksheetView& ws, int dataType, std::int32_t elementNo) {
  return HasWorksheet(ws) ? ws.GetElementPointers(dataType, elementNo) : std::string("0");
}

std::string WsGetColumnName(const WorksheetView& ws, std::int32_t elementNo) {
  return HasWorksheet(ws) ? ws.GetColumnName(elementNo) : std::string();
}

std::int32_t WsGetColumnNoFromName(const WorksheetView& ws, std::string_view name) {
  return HasWorksheet(ws) ? ws.GetColumnNoFromName(name) : 0;
}

std::int32_t WsGetElementLabel(const WorksheetView& ws, int dataType, std::int32_t elementNo) {
  return HasWorksheet(ws) ? ws.GetElementLabel(dataType, elementNo) : 0;
}

std::string WsGetLabelValues(const WorksheetView& ws, std::int32_t elementNo) {
  return HasWorksheet(ws) ? ws.GetLabelValues(elementNo) : std::string();
}

std::string WsGetFactorValues(const WorksheetView& ws, std::int32_t elementNo) {
  return HasWorksheet(ws) ? ws.GetFactorValues(elementNo) : std::string();
}

std::string WsGetNoOfFactorLevels(const WorksheetView& ws, std::int32_t elementNo) {
  // The empty text keeps "no worksheet" apart from a column with zero levels, which gives "0".
  return HasWorksheet(ws) ? std::to_string(ws.GetNoOfFactorLevels(elementNo)) : std::string();
}

WorksheetValue WsGetDataValue(const WorksheetView& ws, int dataType, std::int32_t elementNo, std::int32_t itemNo) {
  if (!HasWorksheet(ws)) return NullValue{};
  return ws.GetDataValue(dataType, elementNo, itemNo);
}

std::int32_t CommonColumnLength(const WorksheetView& ws, std::string_view list) {
  std::int32_t result = 0;
  for (const std::string& r : ElementNames(list)) {
    const std::int32_t length = WsGetElementLength(ws, kColumns, ElementNumber(r));
    // A result of 0 also means "no length yet", so lengths 0, 40, 40 give 40. Once a length is
    // set, a later 0 counts as a difference: 40, 0 gives 0.
    if (result != 0 && length != result) return 0;
    result = length;
  }
  return result;
}

bool EnsureMatrixSize(const WorksheetView& ws, WorksheetWindowActions& window, std::int32_t size) {
  // Without a worksheet the capacity is 0, so any positive size is refused here, before the window
  // is touched. With 60 columns and a matrix area of order 3, size 10 leads to a resize and size
  // 61 is refused.
  if (WsGetElementCapacity(ws, kColumns) < size) return false;
  if (WsGetKindLength(ws, kMatrix) >= size) return true;
  window.ResizeSSPMatrix(size);
  return true;
}

void ScrollWorksheetTo(WorksheetWindowActions& window, std::int32_t column, std::int32_t row) {
  // ResetOrigin takes the row before the column, the reverse of this function's own order.
  window.ResetOrigin(kColumns, row, column, false);
}

void ScrollWorksheetToElements(const WorksheetView& ws, WorksheetWindowActions& window, std::string_view list,
                               std::int32_t row) {
  // The largest integer marks "no column found yet"; any real column number is below it.
  std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
  for (const std::string& r : ElementNames(list)) {
    // ElementNames returns a quoted name with both apostrophes, even when the text left it
    // unclosed, so dropping the first and last character gives the bare name.
    const std::int32_t n = r.front() == '\'' ? WsGetColumnNoFromName(ws, std::string_view(r).substr(1, r.size() - 2))
                                             : ElementNumber(r);
    // A name that is not found gives 0 and is skipped. If 'Height' is column 4, the list X7
    // 'Height' K5 scrolls to column 4.
    if (n > 0 && n < lowest) lowest = n;
  }
  if (lowest != std::numeric_limits<std::int32_t>::max()) ScrollWorksheetTo(window, lowest, row);
}

}  // namespace tolvar::worksheet
