#pragma once
// The frame of a dialogue of one table window (margins, missing data, scale, weights and
// filter): Apply and OK change the window's table and send nothing to the server, Cancel closes.
// Opening only reads the engine; nothing reaches it before Apply or OK, so Cancel leaves the
// table as the last Apply left it. The values OK saves outlive the dialogue object (the window
// makes one per opening) through the window's KeptDialogueState.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/tables/common/table_host.h"

namespace tolvar::ui {
class FlexGrid;
}

namespace tolvar::dialogues::tables {

class TableWindowDialogue : public Dialogue {
 public:
  TableWindowDialogue(const DialogueForm& form, DialogueServices& services, TableHost& host)
      : Dialogue(form, services), host_(host) {}

  // The form's grid "fg" (for the forms that have one).
  ui::FlexGrid& Grid() const;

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

  TableHost& Host() const { return host_; }
  tolvar::tables::TablesBackend& Engine() const { return host_.Engine(); }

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
  bool JoinsLastDialogues() const final { return false; }
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const final;
  void Form_Unload(bool& cancel) override;

 private:
  void FillLists() final;

  TableHost& host_;
  DialogueState savedAtOpening_;
};

}  // namespace tolvar::dialogues::tables
