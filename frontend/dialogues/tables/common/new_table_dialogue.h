#pragma once
// The frame of the dialogues whose OK makes a table: the form's builder refuses what OK cannot
// make (shown as the frame shows any refusal), else OK builds the table of the values in a new
// table window from the TableWindowMaker (new_table_window.h) and nothing goes to the server.
// Nothing is shown before OK, and Cancel shows nothing.
//
// A form that says all it does by its table needs no class: the catalogue pairs it with the
// function beside it that gives OK's request,
//   CataloguedNewTable<kFrequencyTablesForm, FrequencyTablesOk>("mnuStatisticsTablesFrequency")
// and tests make the frame the same way: NewTableDialogue(kForm, services, TableOkOf<FrequencyTablesOk>).
// A table that is no TableRequest is made by a function of the window maker and the values
// beside the form: CataloguedNewTable<kMultipleResponseForm, MakeMultipleResponseTable>(...).

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include "frontend/dialogues/support/frame/catalogue.h"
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
  // A table that is no TableRequest: `make` makes it in a new window from the maker and the
  // values, captioned as the values say ("" when it is shown, else the message that refuses it).
  using TableMaker = std::string (*)(TableWindowMaker& windows, const ControlValues& values);
  NewTableDialogue(const DialogueForm& form, DialogueServices& services, TableMaker make)
      : Dialogue(form, services), windows_(AreaService(services.tableWindows, form.name)), make_(make) {}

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
  TableMaker make_ = nullptr;
};

// OK's request by a function of the values (FrequencyTablesOk), or of the values and the worksheet.
template <auto Ok>
TableOutcome TableOkOf(const ControlValues& values, const WorksheetView& worksheet) {
  if constexpr (std::is_invocable_v<decltype(Ok), const ControlValues&, const WorksheetView&>) return Ok(values, worksheet);
  else return Ok(values);
}

// The catalogue's entry of a form whose OK makes the table that `Ok` requests in a new window,
// or that `Ok` makes there (a NewTableDialogue::TableMaker).
template <const DialogueForm& Form, auto Ok>
CatalogueEntry CataloguedNewTable(std::string_view menuItem) {
  return {Form.name, menuItem,
          [](DialogueServices& services) -> std::unique_ptr<ui::Form> {
            if constexpr (std::is_convertible_v<decltype(Ok), NewTableDialogue::TableMaker>)
              return std::make_unique<NewTableDialogue>(Form, services, NewTableDialogue::TableMaker{Ok});
            else
              return std::make_unique<NewTableDialogue>(Form, services, TableOkOf<Ok>);
          },
          &Form};
}

}  // namespace tolvar::dialogues::tables
