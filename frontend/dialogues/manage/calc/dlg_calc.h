#pragma once
// Calculate (calc_form.h): what the form's table cannot say. The buttons insert into the
// formula at its selection (a function with its first argument selected); the last four
// formulas replace the examples; the function pad grows the form. Enter presses OK, Esc presses
// Apply; Alt+Right and Alt+Left in the formula select the next and the previous argument of a
// function.

#include <string>

#include "frontend/dialogues/manage/calc/calc_form.h"
#include "frontend/dialogues/support/model/recent_commands.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class SelectionKeeper;

class dlg_Calc final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kCalcForm;
  explicit dlg_Calc(DialogueServices& services) : Dialogue(kForm, services) {}

  // The last four formulas sent, newest first; kept for the whole run.
  const RecentCommands& Formulas() const { return formulas_; }
  // The result elements Apply has stored into since the dialogue opened.
  const std::string& UsedResults() const { return usedResults_; }

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterLoad() override;
  // After a sent formula: the formula joins the last four, a stored result joins the data in
  // use, and the box is emptied for the next one.
  bool CarryOut(Trigger trigger) override;

 private:
  void ShowFurtherFunctions();
  void RefillResults();
  void RefreshFormulaList();
  // The text replaces the formula's selection (the one it had before a button took the focus).
  void InsertText(const std::string& text);
  // Inserts a function and selects its first argument.
  void InsertFunctionText(const std::string& text);
  void SelectInFormula(int start, int length);
  void FormulaKeyDown(ui::KeyArgs& key);

  RecentCommands formulas_;
  std::string usedResults_;
  int initialScaleHeight_ = 0;  // twips, the form's inside as built
  SelectionKeeper* keeper_ = nullptr;  // lives with the formula box, made at each load
};

}  // namespace tolvar::dialogues::manage
