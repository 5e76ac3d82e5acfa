#pragma once
// The worksheet window without its widgets: the one current worksheet in memory, its four
// grids (grid models the Qt window draws), reading the worksheet file and re-reading what a
// command changed, the grid headings, and every getter and data service through which the
// rest of the program reads the worksheet. Qt-free, so it tests without a display.
//
//   WorksheetWindowModel ws(host);
//   ws.ReadCurrent(link.CurrentWorksheetPath(), link.ActiveWorksheetFile(), false);
//   ws.UpdateWorksheet(path, 3, 1, "  ! !");   // re-reads X3 and X5 only
//   ws.GetColumnNameEx(5);                      // "Rain"
//
// Element kinds are 0 strings S, 1 label columns L, 2 constants K, 3 data columns X, 4 the
// matrix V; element and item numbers count from 1. Counts, lengths and row numbers are 32-bit:
// a column holds up to 50,175 values.
//
// Grids: 0 strings (row i = S i, column 1 its text), 1 label columns (column i = L i, row j =
// label j), 2 constants (row i = K i), 3 data columns (column i = X i; row 0 headings, row 1 the
// names, a frozen row; row r + 1 value r). Each has one fixed row and one fixed column. The
// value cells of grid 3 are formatted on demand, so a full worksheet costs no text per cell.

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "frontend/worksheet/file/worksheet.h"
#include "frontend/worksheet/file/worksheet_file.h"
#include "frontend/worksheet/file/worksheet_lock.h"
#include "frontend/worksheet/model/attribute_area.h"
#include "frontend/worksheet/model/worksheet_host.h"
#include "frontend/worksheet/view/worksheet_view.h"
#include "platform/grid/grid_model.h"

namespace tolvar::worksheet {

inline constexpr int kStringsGrid = 0;
inline constexpr int kLabelsGrid = 1;
inline constexpr int kConstantsGrid = 2;
inline constexpr int kColumnsGrid = 3;
inline constexpr int kGridCount = 4;

inline constexpr const char* kUntitledWorksheet = "UNTITLED.WOR";
inline constexpr const char* kEditWorksheetTitle = "Edit Worksheet";
inline constexpr const char* kCurrentWorksheetCaption = "Current Worksheet";
inline constexpr grid::Colorref kNamesRowColour = 14737632;  // light grey, red = green = blue = 224
inline constexpr const char* kDateFormat = "Medium Date";

// What GetDataValue gives: empty (std::monostate), Null (an element or item that does not
// exist, a constant without a value), a number or a text; the worksheet view's type.
using DataValue = WorksheetValue;

// How many elements were decoded from worksheet files since the window was made, and which
// columns the last reading (a whole file or one refresh) decoded.
struct ElementReads {
  std::int32_t strings = 0;
  std::int32_t labelColumns = 0;
  std::int32_t constants = 0;
  std::int32_t columns = 0;
  std::int32_t matrices = 0;
  std::vector<std::int32_t> lastColumns;  // in reading order
};

class WorksheetWindowModel {
 public:
  explicit WorksheetWindowModel(WorksheetHost& host);
  ~WorksheetWindowModel();
  WorksheetWindowModel(const WorksheetWindowModel&) = delete;
  WorksheetWindowModel& operator=(const WorksheetWindowModel&) = delete;

  // ---- Loading and refreshing ---------------------------------------------------------------

  // The server created (`create`) or opened the worksheet `currentWs`; `originalWs` is the file
  // the user asked to open. Reads the whole file into the window.
  void ReadCurrent(const std::string& currentWs, const std::string& originalWs, bool create);
  // Re-reads what a command changed: kind 0-4 with "!" marking each changed element of the
  // kind (strings and constants are re-read as a whole kind), any other kind compares every
  // column with the file. A file that cannot be read is reported and changes nothing.
  void UpdateWorksheet(const std::string& wsName, int dataType, int noOfChanges, std::string_view changeString);
  // Reads a whole worksheet file into the window; false (after a message) when it cannot. A
  // file of the server's that is no worksheet has the server close it.
  bool LoadWorksheetFile(const std::string& path, bool forServer = true);
  // Fills the four grids again from memory (after FactorLevelsAsOrdinals changed).
  void RefreshDisplay();

  // ---- Resizing (resizing.cpp) ---------------------------------------------------------------

  // Manage > Resize Worksheet: shows the sizes dialogue over the worksheet's sizes and
  // missing-value codes and resizes the worksheet in memory, keeping what fits. Data that would
  // go is lost only after the user agreed; locked data never. A server worksheet then goes back
  // to the server by a round trip: the server is told to close it ("REM V1:CLO"), and when it has
  // (KeepForReload) the window writes the resized worksheet into the server's file and has the
  // server open it again. True when the worksheet changed.
  bool ResizeWorksheet();
  // Asked when the window is to close: true (the window stays) while a resized server worksheet
  // waits for its reload. Once the server has closed the worksheet, writes the resized worksheet
  // over the server's file (atomically) and submits "OPEn @<file>", with ":DED ON" when
  // `windowNormal`. A write that fails is reported, the file stays as it was, and the server
  // opens it again unchanged.
  bool KeepForReload(bool windowNormal);
  // Makes room for a matrix of order `size` (the stored matrix is dropped) and has the server
  // close the worksheet ("CLO") so that it is written and reopened; the caller waits until
  // ReloadPending clears. False, doing nothing, unless the window shows a server worksheet.
  bool ResizeSSPMatrix(std::int32_t size);

  // ---- Cell editing and the commands built from it (editing.cpp, navigation.cpp,
  //      grid_commands.cpp) ------------------------------------------------------------------

  // The cell that ValidateCellEdit works on: a row and column of the current grid.
  void SetEditCell(std::int32_t row, std::int32_t col);
  // Checks a text typed (or pasted) into the edit cell of the current grid and, when it is
  // accepted, stores it in the worksheet in memory, shows it, marks the element changed (a
  // column name queues its "NAM" line) and answers true. A refused text changes nothing; its
  // message is shown unless `silent` (a number out of the storable range is always told).
  // Text that would break the command carrying it (a line break, a double quote in a label,
  // ":", ";", "@", quotes or characters outside plain ASCII in a name) is refused.
  bool ValidateCellEdit(std::string_view text, bool silent);
  // The command lines queued so far (each ended by CR), in the order they were queued.
  const std::string& PendingCommandText() const { return pendingCommandText_; }
  // Queues one command line (without its CR) to go with the next submission.
  void QueueCommandLine(std::string_view line);
  // Whether anything waits to be submitted: queued lines or changed elements.
  bool HasPendingGridChanges() const;
  // Sends the queued lines and every changed element to the server as one command text (its
  // output discarded), framed by "WARn OFF"/"WARn ON" while warnings are on and by "LOG" /
  // "LOG @<log>;APP" while a log runs; then nothing is pending. Nothing is sent when nothing
  // changed, nor for a window that does not show the server's worksheet, nor while the server
  // has it closed (the edits wait).
  void SubmitGridChanges();
  // The command text SubmitGridChanges would send now ("" when nothing is pending).
  std::string GridChangesText() const;

  // Data-entry cursor movement. A navigation key of a grid (KeyDown codes: Enter 13, Tab 9,
  // Escape 27, Page Up 33, Page Down 34, End 35, Home 36, Up 38, Down 40; `shift` bits 1 Shift,
  // 2 Ctrl, 4 Alt), pressed while the cell editor is open (`editing`) or not, gives where the
  // cursor goes; nothing for a key left to the grid. `dropEdit`: the typed text is dropped.
  struct CursorMove {
    std::int32_t row = 0;
    std::int32_t col = 0;
    bool extend = false;
    bool dropEdit = false;
  };
  std::optional<CursorMove> NavigationMove(int grid, int keyCode, int shift, bool editing) const;
  // Moves the cursor of grid `grid` (or extends its selection) to a cell, held inside the grid.
  void MoveCursorTo(int grid, const CursorMove& move);

  // ---- Saving, closing and the stand-alone mode (saving.cpp) --------------------------------

  // File > Save. The server's own file (the Tag is the server's current worksheet) is saved by
  // the server: the edits are submitted. Otherwise the worksheet is written into the Tag's file,
  // atomically, asking for a name first for an untitled worksheet, and for a copy from the
  // transfer folder whose working-folder name already holds a file. A file that may not be
  // written is named with the reason before another name is asked for; a worksheet from the
  // user's file that may not be written (it opened untitled) says so before the name is asked.
  // A file that cannot be written keeps what it held; `Changed` then stays. With `reopen`, the
  // server then opens the saved file ("OPEn @<file>", ":DED ON" when `windowNormal`) and the
  // working copy it had is discarded (DiscardWorksheetCopy). True when saved.
  bool SaveForm(bool reopen = false, bool windowNormal = true);
  // File > Save As (no name: the user is asked), and the server opening the saved file. A name
  // given here that may not be written is refused with the reason; no other name is asked for.
  bool SaveFormAs(const std::string& fileName = "", bool windowNormal = true);
  // Asked before the window closes; false keeps it (a resized worksheet waiting for the
  // server's reload, a save the user asked for that did not happen). Asks whether to save a
  // changed worksheet that is not the server's own file (AskToSaveChanges), sends the edits of
  // the server's own file, and closes the server's worksheet ("CLOse"), except when the program
  // ends (the server quits).
  bool CloseForm(bool windowNormal, bool programEnding = false);
  // Before the worksheet is closed or replaced (File > New, Open): a changed worksheet that is
  // not the server's own file asks "Do you want to save  the changes to the current
  // worksheet?"; Yes saves. False when the user asked to save and it did not happen.
  bool AskToSaveChanges(bool windowNormal);
  // The window lost the activation: the title and the grid edits go to the server.
  void Deactivate();
  // The title box's text as typed. A title that would break the command that sends it (a double
  // quote, a line break or another control character, more than 80 characters) is refused with
  // a message and changes nothing (false).
  bool SetEditedTitle(const std::string& title);
  // Sends a typed title to the server ("TITle" with the title in double quotes); until then a
  // refresh keeps it.
  void SubmitTitle();
  // The transfer-folder copy to delete when the window unloads ("" for none), and handing it to
  // the host's DiscardWorksheetCopy (it goes once the server has closed it).
  const std::string& TempWorksheetToDelete() const { return tempWorksheetToDelete_; }
  void DeleteTempWorksheet();
  // The server stopped and a new one is to open `serverFile` again: the worksheet as the window
  // shows it, with every edit (those not sent yet and those the stopped server never carried
  // out), is written into it atomically, so that the new server starts from what the user
  // sees; nothing then waits to be sent. False (nothing written) unless the window shows that
  // file; false after a message when it cannot be written (the edits not sent then wait).
  bool KeepForRestart(const std::string& serverFile);
  // The same as the program ends after the server died, for the next start to offer
  // `serverFile`: when it cannot be written the message says so in the words of the exit (the
  // file keeps what the server last wrote; the edits since are lost).
  bool KeepForNextStart(const std::string& serverFile);
  // Whether the worksheet is as it was last written into the Tag's file.
  bool SameAsSaved() const;
  // Lock, unlock, make factors of or make variates of the columns from the grid's cursor
  // column to the selection's last one, while the columns grid shows; remove the matrix. Each
  // queues its command lines for the server's next submission.
  void SetLock();
  void UnsetLock();
  void SetFactor();
  void UnsetFactor();
  void ClearSSP();
  // The stand-alone mode: a new worksheet of the sizes the sizes dialogue gives (false when
  // cancelled), or a worksheet file (asked for when `fileName` is empty; false when cancelled,
  // in use elsewhere or unreadable). `windowName` ends the caption ("crops.wor - Worksheet1").
  // While a stand-alone window has a file, it holds the file's lock (worksheet_lock.h); a file
  // in use in another program is not opened, or in the worksheet editor opened read-only.
  bool EditNew(const std::string& windowName = "");
  bool EditExisting(std::string fileName, std::string directory, const std::string& windowName);
  const std::string& LastEditFolder() const { return lastEditFolder_; }
  // Whether another program (or window) has the file open (its worksheet lock, or a write lock
  // on it); says so. A missing file is free, and nothing is created.
  bool CheckFileFree(const std::string& path);


  // ---- Clipboard editing (clipboard.cpp) ----------------------------------------------------
  // The Edit menu's members on the selected block of the grid that is showing; the window works
  // on the open cell editor's text itself. Every cell cleared or filled goes through
  // ValidateCellEdit, so it is checked and queued for the server like a typed one. Block text:
  // cells separated by TAB, each row ended by CR; text to paste may end its lines with CR, CR LF
  // or LF, and a last line without an end is a row too. One level of undo.
  //
  //   clipboard.SetText(ws.Copy());
  //   ws.Paste(clipboard.Text());   // asks before overwriting, refuses locked columns
  //   ws.Undo();                    // the block as it was before the paste

  // Grid rows and columns of a block, first <= last.
  struct GridBlock {
    std::int32_t firstRow = 0;
    std::int32_t lastRow = 0;
    std::int32_t firstCol = 0;
    std::int32_t lastCol = 0;
  };
  // How a text to paste measures: rows (complete lines), cells of the first line, and the
  // separator to split its lines with (TAB, or a blank for a columns-grid line without TAB).
  struct TextMeasure {
    std::int32_t rows = 0;
    std::int32_t cols = 0;
    char separator = '\t';
  };

  // The selection's text for the clipboard; afterwards there is nothing to undo.
  std::string Copy();
  // Empties the selected cells, keeping their text for Undo, and answers that text (for the
  // clipboard). Nothing when the selection touches a locked column (after the message).
  std::optional<std::string> Cut();
  // Whether the selection touches a locked column, which a cut may not empty (after telling so).
  bool RefuseLockedCut();
  // Cut without the clipboard.
  void Clear() { (void)Cut(); }
  // Puts the last cut or pasted-over block back, from the selection's top left cell.
  void Undo();
  // Puts `text` into the grid from the selection's top left cell: over the selection when it is
  // more than one cell, else as far as the grid reaches. Asks before losing what does not fit
  // and before overwriting; refuses locked columns. Text without any cell pastes nothing.
  void Paste(std::string_view text);
  // Selects every cell of the grid (the names row included).
  void SelectAll();
  const std::string& UndoText() const { return undoText_; }

  // The block routines the members above are made of (also used to test them).
  GridBlock GetSelectionBounds() const;
  // The block's text: 0 rows (columns) for the selection's own extent, n > 0 for n from its
  // first row (column); with `clearCells` each cell is emptied through the validation after it
  // is read.
  std::string GetSelectionText(std::int32_t rowCount, std::int32_t colCount, bool clearCells);
  bool SelectionHasLockedColumns(std::int32_t colCount) const;
  bool BlockHasText(int grid, const GridBlock& block) const;
  // `text` with its line ends made CR (see above).
  static std::string NormaliseLineEnds(std::string_view text);
  TextMeasure MeasureClipboardText(std::string_view text) const;
  // The last line that holds a cell, and the highest field of any line that holds one.
  static void MeasureTextBlock(std::string_view text, char separator, std::int32_t& lastLine, std::int32_t& lastField);
  void PasteTextIntoBlock(std::string_view text, std::int32_t rowCount, std::int32_t colCount, char separator);

  // ---- Window state ---------------------------------------------------------------------------

  bool Changed() const { return changed_; }
  void SetChanged(bool changed) { changed_ = changed; }
  bool ShowsServerWorksheet() const { return showsServerWorksheet_; }
  bool ReloadPending() const { return reloadPending_; }
  void SetReloadPending(bool pending) { reloadPending_ = pending; }
  // The file that saving writes to; "UNTITLED.WOR" when none is known.
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  // When the worksheet was read from a copy in the transfer folder: that copy. The Tag then
  // names a file of the same name in the working folder that may already hold another
  // worksheet, so saving must not write there without asking.
  const std::string& TemporaryCopyPath() const { return temporaryCopyPath_; }
  // The window's caption as reading set it ("" before).
  const std::string& Caption() const { return caption_; }
  int CurrentGridIndex() const { return currentGridIndex_; }
  void SetCurrentGridIndex(int index);
  std::int32_t EditRow() const { return editRow_; }
  std::int32_t EditCol() const { return editCol_; }
  // The title box's text (the worksheet's title, edits included).
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }

  grid::GridModel& Grid(int index);
  const grid::GridModel& Grid(int index) const;
  // The worksheet in memory: columns hold their used length of values, label columns their
  // labels in use.
  const Worksheet& Data() const { return ws_; }
  const AttributeArea& Attributes() const { return attributes_; }
  const ElementReads& Reads() const { return reads_; }
  bool HasWorksheet() const { return loaded_; }
  // The worksheet file last read whole ("" before).
  const std::string& FilePath() const { return filePath_; }

  // ---- Display members called by other windows and dialogues ------------------------------

  // The text the columns grid shows for value `item` of column `column` ("" past its length).
  std::string CellText(std::int32_t column, std::int32_t item) const;
  // The number a stored value stands for, whichever program wrote its word (TypedWordValue:
  // 0.1, not the 0.0999999999767 or 0.1000000000058 the word holds). Every text
  // of a value (grid, copy, tables) starts from it.
  double TypedValue(double stored) const;
  // Stores a column's (constant's) display format and shows it again; ignored for a number
  // outside the columns (constants).
  void SetColumnFormat(std::int32_t column, std::string format);
  void SetConstantFormat(std::int32_t constant, std::string format);
  // While the columns grid shows: alignment 0 left, 1 centre, 2 right, 3 general, -1 as it is,
  // any other left and top; a width above 0 in twips. Otherwise nothing.
  void SetColumnAlignment(std::int32_t column, int alignment, std::int32_t width);
  // The drop-down list of a column's cells in the columns grid: "|" before each level name of a
  // factor, "" otherwise.
  std::string FactorDropDownList(std::int32_t column) const;
  // Whether a cell may be edited: not the values of a locked label column or column.
  bool CellEditAllowed(int grid, std::int32_t row, std::int32_t col) const;

  // ---- Getters -------------------------------------------------------------------------------
  // Out-of-range indexes of GetCValue, GetMissingValue, GetAValue and GetXValue throw
  // std::out_of_range; element getters answer 0 or "" for an element that does not exist.

  std::string GetTitle() const { return title_; }
  std::int32_t GetCValue(int index) const;
  double GetMissingValue(int index) const;
  std::int32_t GetAValue(int dataType, int index) const;
  // Raw bytes as stored: one byte per character, small numbers written plus 32.
  std::string GetXValue(int dataType, int index) const;
  std::int32_t GetElementLength(int dataType, std::int32_t elementNo) const;
  std::string GetElementType(int dataType, std::int32_t elementNo) const;
  std::int32_t GetElementLock(int dataType, std::int32_t elementNo) const;
  std::int32_t GetElementDf(int dataType, std::int32_t elementNo) const;
  std::string GetElementPointers(int dataType, std::int32_t elementNo) const;
  std::int32_t GetElementLabel(int dataType, std::int32_t elementNo) const;
  DataValue GetDataValue(int dataType, std::int32_t elementNo, std::int32_t itemNo) const;
  std::string GetLabelValues(std::int32_t elementNo) const;
  std::string GetFactorValues(std::int32_t elementNo) const;
  std::int32_t GetNoOfFactorLevels(std::int32_t elementNo) const;
  std::string GetColumnName(std::int32_t elementNo) const;
  std::string GetColumnNameEx(std::int32_t elementNo) const;
  std::int32_t GetColumnWidth(std::int32_t elementNo) const;  // twips
  std::int32_t GetColumnNoFromName(std::string_view name) const;
  std::int32_t GetCurrentColumnNo() const;

  // ---- Data services -------------------------------------------------------------------------

  // The non-missing values of `dataColumn` in the rows at the given factor level(s), sorted
  // ascending (equal values keep their order); a factor column below 1 selects nothing by it.
  // Empty when no row qualifies. A column that does not exist is reported in a message and
  // the values collected before it are returned unsorted.
  std::vector<double> GetSortedArray(std::int32_t dataColumn, std::int32_t factorCol, double factorValue,
                                     std::int32_t secondFactorCol, double secondFactorValue) const;
  // The rows, ascending, at the factor level(s) whose `variantCol` value is not missing and
  // that pass `filterCol`; empty when none (errors as GetSortedArray).
  std::vector<std::int32_t> GetRowArray(std::int32_t factorCol, double factorValue, std::int32_t secondFactorCol,
                                        double secondFactorValue, std::int32_t filterCol,
                                        std::int32_t variantCol) const;
  // Whether the value equals one of the three missing-value codes (exactly); false for column
  // 0. Throws std::out_of_range for a column or row outside the worksheet.
  bool VariantMissing(std::int32_t variantCol, std::int32_t row) const;
  // Whether the row is excluded by the filter column (its value is neither 1 nor -1); false for
  // column 0. Throws as VariantMissing.
  bool FilterOut(std::int32_t filterCol, std::int32_t row) const;
  // Throw std::out_of_range for a column outside the worksheet.
  std::string GetColumnFormat(std::int32_t dataColumn) const;
  bool HasLabels(std::int32_t dataColumn) const;
  // Values 1 .. used length (missing codes as stored); empty for column 0.
  std::span<const double> GetDataArray(std::int32_t dataColumn) const;

 private:
  class ColumnTexts;
  struct ColumnState {
    std::int32_t labelColumn = 0;
    std::string format;
    bool changed = false;
    std::shared_ptr<ColumnTexts> texts;
  };
  struct LabelState {
    char type = ' ';
    bool changed = false;
  };
  struct ConstantState {
    std::string format;
    bool changed = false;
  };

  // Parsing (loading.cpp).
  void ParseWorksheetImage(std::span<const std::uint8_t> bytes);
  bool ReadFileImage(const std::string& path, std::vector<std::uint8_t>& bytes);
  // "Error <number> when opening or reading a worksheet: <description>" in the "Edit Worksheet" box.
  void ReportReadError(std::int32_t number, const std::string& description);
  void ReportReadError(const std::exception& error);
  void ParseColumn(Column column, std::int32_t n);
  void RenewStructure(const Worksheet& structure, AttributeArea attributes);
  void CompareAndReadColumns(const WorksheetFileReader& reader);

  // Display (worksheet_display.cpp)
  void LayOutGrids();
  void ShowStrings();
  void ShowLabelColumns();
  void ShowLabelColumn(std::int32_t n);
  void ShowConstants();
  void ShowColumns();
  void ShowColumn(std::int32_t n);
  void InitialiseGrids();
  void SetLabelGridHeadings();
  void SetColumnHeading(std::int32_t n);
  void NumberGridRows(int grid, std::string_view prefix);
  void NumberGridColumns(int grid, std::string_view prefix);

  // Resizing (resizing.cpp)
  bool ResizeThroughDialog(SizeExchange& area);
  bool ResizeWouldLoseData(int kind, std::int32_t newCount, std::int32_t newLength) const;
  bool ResizeWouldLoseLockedData(int kind, std::int32_t newCount, std::int32_t newLength) const;
  Worksheet ForSaving() const;

  // Cell editing (editing.cpp)
  bool CheckNumberRange(std::string_view text, std::optional<double>& value);
  void ShowCellError(std::string_view message);
  bool ValidateStringCell(std::int32_t i, std::string_view t);
  bool ValidateLabelCell(std::int32_t j, std::int32_t i, std::string_view t, bool silent);
  bool ValidateConstantCell(std::int32_t i, std::string_view text, std::string_view t, bool silent);
  bool ValidateColumnName(std::int32_t j, std::string_view t, bool silent);
  bool ValidateColumnCell(std::int32_t j, std::int32_t i, std::string_view text, std::string_view t, bool silent);
  void ShowColumnCell(std::int32_t j, std::int32_t i, std::string text);
  // Nothing is queued or marked changed any more (grid_commands.cpp).
  void ForgetPendingEdits();
  void ShowStoredColumnCell(std::int32_t j, std::int32_t i);  // display.cpp

  // Accessors (worksheet_accessors.cpp)
  bool IsValidElement(int dataType, std::int32_t elementNo) const;
  double ValueAt(std::int32_t column, std::int32_t row) const;
  std::int32_t ColumnLength() const;  // A(X,1)

  WorksheetHost& host_;
  Worksheet ws_;
  AttributeArea attributes_;
  std::vector<bool> stringChanged_;
  std::vector<LabelState> labelStates_;
  std::vector<ConstantState> constantStates_;
  std::vector<ColumnState> columnStates_;
  std::array<std::unique_ptr<grid::GridModel>, kGridCount> grids_;
  ElementReads reads_;
  std::vector<std::uint8_t> image_;  // the last file read, kept to save reallocating it
  bool loaded_ = false;
  std::string filePath_;
  bool factorLevelsAsOrdinals_ = false;

  bool changed_ = false;
  bool showsServerWorksheet_ = false;
  bool reloadPending_ = false;
  bool rereadOnReload_ = false;  // the resized worksheet could not be written: read the file again
  std::string tag_ = kUntitledWorksheet;
  std::string temporaryCopyPath_;
  std::string caption_;
  std::string title_;
  int currentGridIndex_ = kColumnsGrid;
  std::int32_t editRow_ = 0;
  std::int32_t editCol_ = 0;

  // Saving, closing and the stand-alone mode (saving.cpp)
  bool Save(bool reopen, bool windowNormal, bool mayAskAnotherName);
  // `name` when it may be written; else the file and the reason are said and, when
  // `mayAskAnotherName`, another name is asked for until one may be written; "" when cancelled
  // or refused.
  std::string WritableName(std::string name, bool mayAskAnotherName);
  bool WriteTo(const std::string& path);
  // Whether the window shows the server's file `serverFile`.
  bool ShowsServerFile(const std::string& serverFile) const;
  // Writes the worksheet as the window shows it into the server's file `serverFile`, which the
  // window shows: nothing waits to be sent then. The reason when it fails.
  std::optional<std::string> WriteShownWorksheet(const std::string& serverFile);
  // The user's file the worksheet came from when it may not be written, so that it opened
  // untitled; "" otherwise.
  std::string unwritableOrigin_;
  // Saving writes `file`, unless it may not be written: the worksheet is then untitled, and
  // saving says why before it asks for a name (loading.cpp).
  void TakeFileToSave(const std::string& file);
  struct SavedFile {
    std::string path;
    std::size_t hash = 0;  // of the bytes written
  };
  std::optional<SavedFile> savedFile_;
  std::vector<std::int32_t> MarkedColumns() const;
  bool titleEdited_ = false;  // the title box holds a title the server has not been sent
  std::string tempWorksheetToDelete_;
  std::string lastEditFolder_;
  std::string windowName_;  // of a stand-alone window: the caption's end after a save
  // The lock on the file this window has open: a stand-alone window's own file, or the file
  // the user opened that the server works on a copy of.
  std::optional<WorksheetLock> fileLock_;
  bool matrixNotRead_ = false;  // the file's matrix ran past its end: it is saved without one
  std::string pendingCommandText_;
  std::string undoText_;  // the block Undo puts back (clipboard.cpp)
};

}  // namespace tolvar::worksheet
