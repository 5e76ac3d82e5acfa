#pragma once
// Save table into worksheet (the table window's File > Save to Worksheet): the table of the
// window goes into worksheet columns, of the current worksheet or of a new worksheet file.
// Its table proposes free target columns for what is saved and the layout; OK sends the script
// of server commands that enters the columns (save_table_command.h), and the server does the
// writing. Opening and Cancel send nothing and leave the table as it was. The class shows the
// window's layout at opening and browses for a new worksheet file.

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/tables/save/save_table_command.h"
#include "frontend/dialogues/tables/save/save_table_form.h"
#include "frontend/tables/window/model/table_host.h"

namespace tolvar::dialogues::tables {

class dlg_TableTolvar final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kSaveTableForm;
  explicit dlg_TableTolvar(DialogueServices& services)
      : Dialogue(kForm, services), table_(AreaService(services.table, kForm.name)) {}

 protected:
  void WireControls() override;
  void AfterLoad() override;
  void AfterReset() override;

 private:
  void BrowseForWorksheet();

  TableHost& table_;
};

}  // namespace tolvar::dialogues::tables
