#pragma once
// The multiple regression dialogue (multiple_regress_form.h): what its table cannot say. Columns
// move between "Available data", "Model terms" and "Explanatory variables (x)" by the arrow
// buttons; the action options follow the dialogue's record of the server's model
// (stepwise_actions.h), which lives as long as the dialogue (one instance for the whole run of
// the program): the lists of the last OK come back at each showing while the worksheet still
// records those terms. A command's record is taken only once the command was sent.

#include <string>
#include <vector>

#include "frontend/dialogues/statistics/regression/multiple/model_record.h"
#include "frontend/dialogues/statistics/regression/multiple/multiple_regress_form.h"
#include "frontend/dialogues/statistics/regression/multiple/stepwise_actions.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::ui {
class ListBox;
}

namespace tolvar::dialogues::statistics {

class dlg_MultipleRegress final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kMultipleRegressForm;
  explicit dlg_MultipleRegress(DialogueServices& services) : Dialogue(kForm, services) {}

  const ModelRecord& Record() const { return record_; }

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterReset() override;
  void AfterLoad() override;
  bool CarryOut(Trigger trigger) override;
  void AfterOk() override;

 private:
  void Step(const StepEvent& event);
  // The action options as the record has them.
  void ShowActions();
  void SelectIntoTerms();
  void UnselectTerms();
  void AddExplanatory();
  void DropExplanatory();
  void ResponseChosen();
  // A free column proposed for an emptied box, no other save box naming it.
  void ProposeColumn(std::string_view box, int index, bool ticked);
  ui::ListBox& List(std::string_view name) const;

  ModelRecord record_;
  bool settling_ = false;        // the dialogue is opening: the response is settled at its end
  bool showingActions_ = false;  // the options are being set from the record
};

}  // namespace tolvar::dialogues::statistics
