#pragma once
// The general linear models dialogue (glm_form.h) and what its table cannot say: the model term
// lists and the interactions they propose (glm_lists.h), the actions the record offers
// (stepwise_actions.h), the record it keeps for the whole run of the program, the lists of the
// last OK that the next showing brings back, and Apply, which commits the record only once its
// command went (glm_command.h).

#include "frontend/dialogues/statistics/regression/glm/glm_command.h"
#include "frontend/dialogues/statistics/regression/glm/glm_form.h"
#include "frontend/dialogues/statistics/regression/multiple/stepwise_actions.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::ui {
class ListBox;
}

namespace tolvar::dialogues::statistics {

class dlg_Glm final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kGlmForm;
  explicit dlg_Glm(DialogueServices& services) : Dialogue(kForm, services) {}

  const GlmRecord& Record() const { return record_; }

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterReset() override;
  void AfterLoad() override;
  bool CarryOut(Trigger trigger) override;
  void AfterOk() override;

 private:
  void cmdSelect_Click();
  void cmdUnselect_Click();
  void CmdAdd_Click();
  void cmdDrop_Click();
  void cboResponse_Click();
  void chkStats_Click(int index);
  void chkDisplayEstimates_Click();
  void lstTerms2_Click();

  ui::ListBox& List(std::string_view name, int index = kNotInArray) const;
  GlmTermLists ReadLists() const;
  void ShowLists(const GlmTermLists& lists);
  void Step(const StepEvent& event);
  // The actions of the record on the "Action" frame.
  void ShowActions();
  // The text of the controls that name columns, run together (what a proposal leaves out).
  std::string NamedColumns(bool withEstimates) const;

  GlmRecord record_;
  bool settling_ = false;        // the dialogue is opening: the response is settled at its end
  bool showingActions_ = false;  // the options are being set from the record
};

}  // namespace tolvar::dialogues::statistics
