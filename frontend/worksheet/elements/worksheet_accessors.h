#pragma once
// The accessors through which dialogues read the current worksheet. Each answers a neutral
// value (0, "", Null; "0" for the pointers) when no worksheet is current, without asking the
// worksheet window; otherwise it passes the worksheet window's answer on unchanged.

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/worksheet/elements/element_kinds.h"

namespace tolvar::worksheet {

bool HasWorksheet(const WorksheetView& ws);
// The current worksheet's path; "" for none.
std::string CurrentWorksheetName(const WorksheetView& ws);
std::string WsGetTitle(const WorksheetView& ws);
// Header integer 9: the data column of the current model's response (0 when none).
std::int32_t WsGetCValue(const WorksheetView& ws);
double WsGetMissingValue(const WorksheetView& ws, int index);
// How many elements of the kind the worksheet has room for (element table entry 0).
std::int32_t WsGetElementCapacity(const WorksheetView& ws, int dataType);
// The length of the kind's elements (entry 1; for the matrix its area's order, entry 0).
std::int32_t WsGetKindLength(const WorksheetView& ws, int dataType);
// Entry 5: data columns holding data; for the matrix the order in use.
std::int32_t WsGetElementsInUse(const WorksheetView& ws, int dataType);
std::int32_t WsGetElementLength(const WorksheetView& ws, int dataType, std::int32_t elementNo);
std::string WsGetElementType(const WorksheetView& ws, int dataType, std::int32_t elementNo);
std::int32_t WsGetElementLock(const WorksheetView& ws, int dataType, std::int32_t elementNo);
std::int32_t WsGetElementDf(const WorksheetView& ws, int dataType, std::int32_t elementNo);
std::string WsGetElementPointers(const WorksheetView& ws, int dataType, std::int32_t elementNo);
std::string WsGetColumnName(const WorksheetView& ws, std::int32_t elementNo);
std::int32_t WsGetColumnNoFromName(const WorksheetView& ws, std::string_view name);
std::int32_t WsGetElementLabel(const WorksheetView& ws, int dataType, std::int32_t elementNo);
std::string WsGetLabelValues(const WorksheetView& ws, std::int32_t elementNo);
// One label per line, CR LF between.
std::string WsGetFactorValues(const WorksheetView& ws, std::int32_t elementNo);
// The number of levels as decimal text; "" without a worksheet.
std::string WsGetNoOfFactorLevels(const WorksheetView& ws, std::int32_t elementNo);
WorksheetValue WsGetDataValue(const WorksheetView& ws, int dataType, std::int32_t elementNo, std::int32_t itemNo);

// The length that every data column named in the list shares (references taken by number as
// data columns), or 0 when two differ; leading columns of length 0 are passed over.
std::int32_t CommonColumnLength(const WorksheetView& ws, std::string_view list);

// True when the matrix area has room for a `size` x `size` matrix, after growing it through the
// worksheet window when needed; false (nothing changed) when the worksheet has fewer data
// columns than `size`.
bool EnsureMatrixSize(const WorksheetView& ws, WorksheetWindowActions& window, std::int32_t size);

// Scrolls the worksheet's data-column grid so that the column and row come into view.
void ScrollWorksheetTo(WorksheetWindowActions& window, std::int32_t column, std::int32_t row);
// Scrolls to the lowest data column that the list names (quoted names looked up by name, other
// references by their number whatever their letter); nothing when it names none.
void ScrollWorksheetToElements(const WorksheetView& ws, WorksheetWindowActions& window, std::string_view list,
                               std::int32_t row);

}  // namespace tolvar::worksheet
