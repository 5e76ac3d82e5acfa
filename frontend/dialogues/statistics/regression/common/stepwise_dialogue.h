#pragma once
// The frame of the stepwise regression dialogues, multiple regression and general linear models:
// a response, model terms and explanatory terms, then one action at a time on the "Action" frame
// (Fit, Add, Drop, Estimate), offered as the dialogue's record of the server's model says
// (stepwise_actions.h). Apply sends and stays open.
//
// Columns go into the model terms and out of the lists by the forms' rules (CopySelection,
// RemoveSelection); what each move means follows here: a change of the model terms resets the
// model (a general linear model's interactions are proposed or withdrawn, glm_lists.h); a term
// taken out of the explanatory terms waits for Drop; one put in ("->" beside them, from the model
// terms or straight from the variates, which then join the terms) waits for Add.
//
// The record lives as long as the dialogue, one for the whole run of the program: the lists of
// the last OK come back at each showing while the worksheet still records that model, and a
// command's record is kept only once the command went. A form with the lists "Calculated Terms"
// (lstTerms2) and "Fitted Terms" (lstFitted) shows them, and one with "Factor interactions" and
// "Products of variates" (lstInt) offers the interactions of the terms chosen.
//
//   CataloguedStepwise<kGlmFamily>("mnuStatisticsRegressionGLM")   // in the area's catalogue
//   StepwiseDialogue dialogue(kGlmFamily, bench.services);          // in a test
//
// Each member declares its family constant beside its form (glm/glm_family.h,
// multiple/multiple_regress_family.h).

#include <string>
#include <string_view>

#include "frontend/dialogues/statistics/regression/common/stepwise_actions.h"
#include "frontend/dialogues/statistics/regression/common/stepwise_family.h"
#include "frontend/dialogues/support/frame/catalogue.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::ui {
class ListBox;
}

namespace tolvar::dialogues::statistics {

class StepwiseDialogue final : public Dialogue {
 public:
  StepwiseDialogue(const StepwiseFamily& family, DialogueServices& services)
      : Dialogue(family.form, services), family_(family) {}

  const ModelRecord& Record() const { return record_.step; }

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterReset() override;
  void AfterLoad() override;
  bool CarryOut(Trigger trigger) override;
  void AfterOk() override;

 private:
  ui::ListBox& List(std::string_view name, int index = kNotInArray) const;
  // The variates offered: the list "lstData", or member 0 of that array.
  ui::ListBox& Variates() const;
  GlmTermLists ReadLists() const;
  void ShowLists(const GlmTermLists& lists);
  // The model terms and explanatory terms as the record last followed them.
  void Remember();

  void Step(const StepEvent& event);
  // The actions of the record on the "Action" frame.
  void ShowActions();
  void ResponseChosen();
  void TermsMoved();
  void ExplanatoryDropped();
  void AddExplanatory();
  // The name a moved item stands for in the record's pending moves.
  std::string PendingName(const std::string& item) const;

  const StepwiseFamily& family_;
  GlmRecord record_;
  GlmItems terms_;        // lstTerms as the record last followed it
  GlmItems explanatory_;  // lstExplanatory
  bool settling_ = false;        // the dialogue is opening: the response is settled at its end
  bool showingActions_ = false;  // the options are being set from the record
};

// The entry of a member of the family in its area's catalogue.
template <const StepwiseFamily& Family>
CatalogueEntry CataloguedStepwise(std::string_view menuItem) {
  return {Family.form.name, menuItem,
          [](DialogueServices& services) -> std::unique_ptr<ui::Form> {
            return std::make_unique<StepwiseDialogue>(Family, services);
          },
          &Family.form};
}

}  // namespace tolvar::dialogues::statistics
