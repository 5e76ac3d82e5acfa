#pragma once
// The frame of the dialogues whose OK makes a table: the form's builder refuses what OK cannot
// make (shown as the frame shows any refusal), else OK builds the table of the values in a new
// table window from the TableWindowMaker (new_table_window.h) and nothing goes to the server.
// Nothing is shown before OK, and Cancel shows nothing.

#include <functional>
#include <string_view>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/tables/common/table_request.h"
#include "frontend/tables/window/model/table_host.h"

namespace tolvar::dialogues::tables {

class NewTableDialogue : public Dialogue {
 public:
  // OK's request from the values and the worksheet (the form's builder refuses the same).
  using TableOk = std::function<TableOutcome(const ControlValues& values, const WorksheetView& worksheet)>;
  // `titleBox`: the text box that holds the window's caption; none: the engine's title. A
  // dialogue whose table is no TableRequest gives no `ok` and makes it in MakeTable.
  NewTableDialogue(const DialogueForm& form, DialogueServices& services, TableOk ok, std::string_view titleBox = {})
      : Dialogue(form, services),
        windows_(AreaService(services.tableWindows, form.name)),
        ok_(std::move(ok)),
        titleBox_(titleBox) {}

 protected:
  bool CarryOut(Trigger trigger) override;
  // The table of the values in a new window with that caption: "" when it is shown, else the
  // message that refuses it.
  virtual std::string MakeTable(TableWindowMaker& windows, const ControlValues& values, const std::string& title);
  // A hidden window whose engine a preview works on: made at the first call, never shown, and
  // dropped when the dialogue closes.
  TableHost& PreviewWindow();
  void Form_Unload(bool& cancel) override;

 private:
  TableWindowMaker& windows_;
  TableHost* preview_ = nullptr;
  TableOk ok_;
  std::string_view titleBox_;
};

}  // namespace tolvar::dialogues::tables
