#pragma once
// Tabulating Multiple Responses (Statistics > Tables > Multiple Response...; its form:
// multiple_response_form.h). OK makes a new table window (through the TableWindowMaker)
// captioned with the title, sets the table up there, lays it out and shows it. The dialogue
// keeps the factors offered, the weights' place and what 100% may stand for in step with the
// choices (the form's rules refill the levels, linking columns and weights offered).

#include "frontend/dialogues/tables/common/new_table_dialogue.h"
#include "frontend/dialogues/tables/multiple/multiple_response_command.h"
#include "frontend/dialogues/tables/multiple/multiple_response_form.h"

namespace tolvar::dialogues::tables {

class dlg_MultResponse final : public NewTableDialogue {
 public:
  static constexpr const DialogueForm& kForm = kMultipleResponseForm;
  explicit dlg_MultResponse(DialogueServices& services) : NewTableDialogue(kForm, services, nullptr, "txtTitle") {}

 protected:
  void WireControls() override;
  void AfterLoad() override;
  void LayOutStandardButtons() override;
  std::string MakeTable(TableWindowMaker& windows, const ControlValues& values, const std::string& title) override;

 private:
  int Chosen(std::string_view options, int count) const;
  void TypeChosen();
  void PercentChosen(int index);
  void PlaceWeights();
  void FactorsChanged();
  void ResponsesChanged();
};

}  // namespace tolvar::dialogues::tables
