#pragma once
// The bases of the dialogues of one table window. They send no command to the server: Apply and
// OK change the window's engine and lay its table out again; the window keeps its own last
// dialogue, so they stay out of the main window's list.
// - ApplyingTableDialogue (margins, missing data, scale, weights and filter): Apply and OK change
//   the table and Cancel closes. Opening only reads the engine; nothing reaches it before Apply
//   or OK, so Cancel leaves the table as the last Apply left it. The values OK saves outlive the
//   dialogue object (the window makes one per opening) through the window's KeptDialogueState.
// - RowGridDialogue (factor lists, level order): the grid whose rows the user drags by their
//   names and whose cells a click switches, an Apply button and no Reset.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/tables/window/model/table_host.h"

namespace tolvar::ui {
class FlexGrid;
}

namespace tolvar::dialogues::tables {

class TableWindowDialogue : public Dialogue {
 public:
  // The form's grid "fg" (for the forms that have one).
  ui::FlexGrid& Grid() const;

 protected:
  // The window is the one the services name (DialogueServices::table).
  TableWindowDialogue(const DialogueForm& form, DialogueServices& services)
      : Dialogue(form, services), table_(AreaService(services.table, form.name)) {}

  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;
  bool JoinsLastDialogues() const override { return false; }
  TableHost& Host() const { return table_; }
  tolvar::tables::TablesBackend& Engine() const { return table_.Engine(); }
  // The engine's table laid out again in the window's grid, the window fitted to it.
  void LayOutTable();

  TableHost& table_;
};

class ApplyingTableDialogue : public TableWindowDialogue {
 public:
  ApplyingTableDialogue(const DialogueForm& form, DialogueServices& services) : TableWindowDialogue(form, services) {}

 protected:
  // What the form does with an engine: fill its controls at opening (before the saved values
  // come back), and carry out Apply (false, after a message, keeps the dialogue open).
  virtual void FillFromTable() {}
  virtual bool ApplyToTable() = 0;
  // After the saved values came back at opening (or at Reset): mend what they cannot know.
  virtual void AfterRestore() {}
  // After OK has applied and closed, with the values the controls held (the engine's report).
  virtual void AfterOk(const ControlValues& /*values*/) {}
  // What a table that fails the engine's check at opening leaves usable, after its message.
  enum class FailedTable { kNotChecked, kApplyAndCancel, kCancelOnly };
  virtual FailedTable OnFailedTable() const { return FailedTable::kNotChecked; }

  // The grid "fg", made at `at` with `cols` columns and a header row, hidden or not.
  ui::FlexGrid& AddGrid(Bounds at, std::int32_t cols, bool visible);
  // The grid cut back to its header row; a row appended with its cells from column 0 and its
  // row data; the cursor put on the first row's cell in `col` when there is a row.
  void ClearGridRows() const;
  void AppendGridRow(std::initializer_list<std::string_view> cells, std::string_view data) const;
  void CursorToFirstRow(std::int32_t col) const;
  // Ends an open cell edit, keeping its text; false when the grid refused it.
  bool FinishGridEdit() const;
  // The engine's length check: the table's length (below 1 when it cannot be computed, with the
  // message in `problem`) and the second length of a table of responses.
  std::int32_t TableLength(std::string& problem, std::int32_t* secondLength = nullptr) const;
  // Lays the table out again with its data in the window's grid, then the caption and size;
  // false when the engine could not (it said why).
  bool RebuildTable();

  void AfterReset() final;
  void AfterLoad() final;
  bool CarryOut() final;
  bool HasApply() const final { return true; }
  void Form_Unload(bool& cancel) override;

 private:
  void FillLists() final;

  DialogueState savedAtOpening_;
};

class RowGridDialogue : public TableWindowDialogue {
 public:
  // What the mouse does on the grid "fg" (grid rows and columns, the header being row 0): a
  // click on a cell, and a row dragged by its name to another row.
  virtual void ClickCell(std::int32_t row, std::int32_t col) = 0;
  virtual void DragRow(std::int32_t from, std::int32_t to) = 0;

 protected:
  RowGridDialogue(const DialogueForm& form, DialogueServices& services, Bounds gridAt)
      : TableWindowDialogue(form, services), gridAt_(gridAt) {}

  // The grid, and the form's "txtExplain" made a read-only box of several lines.
  void WireControls() override;
  void LayOutStandardButtons() override;
  bool HasApply() const override { return true; }

 private:
  Bounds gridAt_;
};

}  // namespace tolvar::dialogues::tables
