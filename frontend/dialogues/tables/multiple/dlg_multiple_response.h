#pragma once
// Tabulating Multiple Responses (Statistics > Tables > Multiple Response...): response columns
// as dichotomies, as several columns of answers, or as a separate table of responses tied to
// the respondents by a linking column; the other factors; counts or percentages; weights,
// filter, decimals, margins and title. OK makes a new table window (through the
// TableWindowMaker), sets the table up there, lays it out and shows it; nothing is made before
// OK, and Cancel makes nothing.

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/tables/window/model/table_host.h"

namespace tolvar::dialogues::tables {

class dlg_MultResponse final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_MultResponse(DialogueServices& services)
      : Dialogue(kForm, services), windows_(AreaService(services.tableWindows, kForm.name)) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterLoad() override;
  void LayOutStandardButtons() override;
  bool CarryOut() override;
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  ControlValues Values() const;
  int Chosen(std::string_view options, int count) const;
  void TypeChosen(int index);
  void PercentChosen(int index);
  void WeightsClicked();
  void FactorsChanged();
  void ResponsesChanged();
  void ResponseColumnChanged();
  void UpdateOkay();
  TableWindowMaker& windows_;
};

}  // namespace tolvar::dialogues::tables
