#pragma once
// What the dialogues use from below them under the names they write: the element kinds,
// element references and worksheet accessors (frontend/worksheet/elements, `tolvar::worksheet`),
// the display format (frontend/worksheet/view, `tolvar::worksheet`), the text and file utilities
// and error texts (frontend/core/text, `tolvar::coretext`) and
// what a table dialogue knows of its table window (frontend/tables/window/model/table_host.h,
// `tolvar::tables::window`). A dialogue writes `FormatNumber`, `NextToken`, `kColumns` or
// `tables::TableHost` as if they were its own; code outside the dialogues names their owners.

#include "frontend/core/text/error_texts.h"
#include "frontend/core/text/text_files.h"
#include "frontend/core/text/text_utils.h"
#include "frontend/worksheet/elements/element_kinds.h"
#include "frontend/worksheet/view/display_format.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

// The table window's interfaces, declared only: the Qt-free support needs no table engine.
namespace tolvar::tables::window {
class TableHost;
class TableWindowMaker;
}  // namespace tolvar::tables::window

namespace tolvar::dialogues {

// frontend/worksheet/view and frontend/worksheet/file
using worksheet::kKindCount;
using worksheet::kKindLetters;
using worksheet::NullValue;
using worksheet::WorksheetValue;
using worksheet::WorksheetView;
using worksheet::WorksheetWindowActions;

// frontend/worksheet/elements/element_kinds.h
using worksheet::kColumns;
using worksheet::kConstants;
using worksheet::kLabelColumns;
using worksheet::kMatrix;
using worksheet::kStrings;

// frontend/worksheet/elements/element_references.h
using worksheet::CompressElementList;
using worksheet::CountElements;
using worksheet::CurrentColumnReference;
using worksheet::ElementCursor;
using worksheet::ElementNames;
using worksheet::ElementNumber;
using worksheet::ElementNumberFromReference;
using worksheet::kMaxElementNumber;
using worksheet::NextElementName;
using worksheet::NextElementNameSecondary;
using worksheet::QuotedName;
using worksheet::QuotedNames;
using worksheet::ReadNumberAt;
using worksheet::RemoveQuotes;
using worksheet::TidyQuotedNames;

// frontend/worksheet/elements/worksheet_accessors.h
using worksheet::CommonColumnLength;
using worksheet::CurrentWorksheetName;
using worksheet::EnsureMatrixSize;
using worksheet::HasWorksheet;
using worksheet::ScrollWorksheetTo;
using worksheet::ScrollWorksheetToElements;
using worksheet::WsGetColumnName;
using worksheet::WsGetColumnNoFromName;
using worksheet::WsGetCValue;
using worksheet::WsGetDataValue;
using worksheet::WsGetElementCapacity;
using worksheet::WsGetElementDf;
using worksheet::WsGetElementLabel;
using worksheet::WsGetElementLength;
using worksheet::WsGetElementLock;
using worksheet::WsGetElementPointers;
using worksheet::WsGetElementsInUse;
using worksheet::WsGetElementType;
using worksheet::WsGetFactorValues;
using worksheet::WsGetKindLength;
using worksheet::WsGetLabelValues;
using worksheet::WsGetMissingValue;
using worksheet::WsGetNoOfFactorLevels;
using worksheet::WsGetTitle;

// frontend/worksheet/view/display_format.h
using worksheet::DaysBeforeMonth;
using worksheet::FormatNumber;
using worksheet::SignificantDigitsPattern;

// frontend/core/text/error_texts.h
using coretext::ConverterErrorText;
using coretext::ReportErrorText;

// frontend/core/text/text_files.h
using coretext::EncodeForTextFile;
using coretext::FileErrorReport;
using coretext::FileOpenMode;
using coretext::FileOpenModeWord;
using coretext::IsFileWriteBarred;
using coretext::IsFolderWriteBarred;
using coretext::OpenErrorMessage;
using coretext::OpenFile;
using coretext::OpenFileChecked;
using coretext::ReadAllBytes;
using coretext::ReadAllText;
using coretext::ReadErrorMessage;
using coretext::RuntimeErrorNumberOf;
using coretext::RuntimeFileError;
using coretext::RuntimeFileErrorFrom;
using coretext::TextFromFileBytes;
using coretext::WriteErrorMessage;
using coretext::WriteText;

// frontend/core/text/text_utils.h
using coretext::CountWords;
using coretext::CurrentLineText;
using coretext::FileNameFromPath;
using coretext::NextLine;
using coretext::NextToken;

// frontend/tables/window/model/table_host.h
namespace tables {
using tolvar::tables::window::TableHost;
using tolvar::tables::window::TableWindowMaker;
}  // namespace tables

}  // namespace tolvar::dialogues
