#pragma once
// The bases of the factor and level dialogues of one table window. They send no command to the
// server: Apply and OK change the window's engine and lay its table out again; the window keeps
// its own last dialogue, so they stay out of the main window's list.
// - RowGridDialogue (factor lists, level order): the grid whose rows the user drags by their
//   names and whose cells a click switches, an Apply button and no Reset.

#include <cstdint>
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
