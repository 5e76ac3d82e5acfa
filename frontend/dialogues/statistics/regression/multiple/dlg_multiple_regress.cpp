/*
 * Runs the multiple regression dialogue, where columns are picked from a data list into the model
 * terms and into the explanatory list. Handlers edit the list boxes first and then pass an event
 * to StepRecord; the record it returns replaces record_ and decides which fit actions are enabled
 * and chosen. FillLists raises settling_ and AfterLoad lowers it, so responses set in between are
 * not taken for the user's. CarryOut builds the command from the controls and the record.
 */
#include "frontend/dialogues/statistics/regression/multiple/dlg_multiple_regress.h"

#include "frontend/dialogues/statistics/regression/multiple/multiple_regression_text.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/numbers.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::statistics {
namespace {

// The optFit indexes are the StepAction values, so the enum and the option array must keep the
// same order.
constexpr int kEstimateOption = static_cast<int>(StepAction::kEstimate);

bool HoldsItem(const ui::ListBox& list, const std::string& item) {
  for (int i = 0; i < list.ListCount(); ++i)
    if (list.List(i) == item) return true;
  return false;
}

}  // namespace

ui::ListBox& dlg_MultipleRegress::List(std::string_view name) const { return Named<ui::ListBox>(name); }

void dlg_MultipleRegress::WireControls() {
  OnClick("cmdSelect", [this] { SelectIntoTerms(); });
  OnDblClick("lstData", [this] { SelectIntoTerms(); });
  OnClick("cmdUnselect", [this] { UnselectTerms(); });
  OnClick("cmdAdd", [this] { AddExplanatory(); });
  OnDblClick("lstTerms", [this] { AddExplanatory(); });
  OnClick("cmdDrop", [this] { DropExplanatory(); });
  OnDblClick("lstExplanatory", [this] { DropExplanatory(); });
  OnClick("cboResponse", [this] { ResponseChosen(); });
  OnChange("cboResponse", [this] { ResponseChosen(); });
  OnClick("CboWeights", [this] { Step({.kind = StepEventKind::kWeightsChosen}); });
  OnClick("ChkWeights", [this] { Step({.kind = StepEventKind::kWeightsChosen}); });
  OnClick("chkConstant", [this] { Step({.kind = StepEventKind::kFitOptionChosen}); });
  // ShowActions sets an option itself, and showingActions_ keeps that from coming back as the
  // user's choice. An option losing its tick is ignored as well.
  OnClick("optFit", [this](int index) {
    if (showingActions_ || !Ticked("optFit", index)) return;
    Step({.kind = StepEventKind::kActionChosen, .action = static_cast<StepAction>(index)});
  });
  OnClick("chkStats", [this](int index) {
    if (index == kSumOfSquares) ProposeColumn("cboStatInto", kDfColumn, Ticked("chkStats", kSumOfSquares));
  });
  OnClick("chkDisplayEstimates", [this] { ProposeColumn("cboSaveEst", kNotInArray, Ticked("chkDisplayEstimates")); });
}

// Unticking empties the box, and a box that already has text keeps it. Otherwise the columns named
// in cboSaveEst and in every cboStatInto box are joined, for example "X5 X6 ", and passed along so
// that the proposal can avoid a column another box already uses.
void dlg_MultipleRegress::ProposeColumn(std::string_view box, int index, bool ticked) {
  auto& combo = Named<ui::ComboBox>(box, index);
  if (!ticked) {
    combo.SetText("");
    return;
  }
  if (!combo.Text().empty()) return;
  std::string named = Named<ui::ComboBox>("cboSaveEst").Text() + " ";
  for (const ui::Control* member : NamedControls("cboStatInto"))
    named += static_cast<const ui::ComboBox*>(member)->Text() + " ";
  combo.SetText(NextFreeElement(Worksheet(), kColumns, named));
}

// The explanatory list is cleared only when the step asks for it, and the options are redrawn
// last, from the new record.
void dlg_MultipleRegress::Step(const StepEvent& event) {
  StepResult result = StepRecord(record_, event);
  record_ = std::move(result.record);
  if (result.emptyExplanatory) List("lstExplanatory").Clear();
  ShowActions();
}

void dlg_MultipleRegress::ShowActions() {
  if (!IsLoaded()) return;
  showingActions_ = true;
  const ActionChoice& a = record_.actions;
  NamedControl("optFit", static_cast<int>(StepAction::kAdd)).SetEnabled(a.addEnabled);
  NamedControl("optFit", static_cast<int>(StepAction::kDrop)).SetEnabled(a.dropEnabled);
  NamedControl("optFit", kEstimateOption).SetEnabled(a.estimateEnabled);
  Named<ui::OptionButton>("optFit", static_cast<int>(a.chosen)).SetValue(true);
  showingActions_ = false;
}

// Only the record is taken from this step: a request to empty the explanatory list is not acted on
// here.
void dlg_MultipleRegress::FillLists() {
  settling_ = true;
  record_ = StepRecord(record_, {.kind = StepEventKind::kShown}).record;
}

// Puts back the saved lists, keeping an explanatory item only if the terms hold it: terms X1, X2
// with explanatory X2, X3 come back as X2 alone. The record is then told whether any are left,
// without going through Step, which could clear the list just restored.
void dlg_MultipleRegress::AfterReset() {
  auto& terms = List("lstTerms");
  auto& explanatory = List("lstExplanatory");
  if (record_.listsSaved) {
    terms.Clear();
    for (const std::string& item : record_.savedTermItems) terms.AddItem(item);
    explanatory.Clear();
    const std::vector<std::string> termItems = GetListItems(terms);
    for (const std::string& item : record_.savedExplanatoryItems)
      if (FindListIndex(termItems, item) != -1) explanatory.AddItem(item);
  }
  record_ = StepRecord(record_, {.kind = StepEventKind::kListsRestored, .filled = explanatory.ListCount() > 0}).record;
  // Reset pressed while open: a response other than the recorded one is sent with the terms.
  if (!settling_) ResponseChosen();
  ShowActions();
}

void dlg_MultipleRegress::AfterLoad() {
  settling_ = false;
  auto& terms = List("lstTerms");
  if (!ListMatchesSelectedColumns(GetListItems(terms), Worksheet())) {
    // The server's model has other terms now: neither list stands for it.
    const bool hadTerms = terms.ListCount() > 0;
    terms.Clear();
    List("lstExplanatory").Clear();
    Step({.kind = StepEventKind::kTermsMoved, .filled = hadTerms});
  }
  // Zero means no response is recorded, and the box then keeps its text. Otherwise the list is
  // moved to the recorded column, but only if it is not there already.
  const std::int32_t recorded = WsGetCValue(Worksheet());
  record_ = StepRecord(record_, {.kind = StepEventKind::kResponseRecorded, .filled = recorded != 0}).record;
  if (recorded != 0) {
    auto& response = Named<ui::ComboBox>("cboResponse");
    const std::int32_t index = FindListIndexOfElement(GetListItems(response), recorded);
    if (index != response.ListIndex()) response.SetListIndex(index);
  }
  const AnovaError& pure = FactsOf(Services()).anovaError;
  if (pure.meanSquare != 0) Named<ui::TextBox>("TxtPure", 0).SetText(conv::CStr(pure.meanSquare));
  if (pure.df != 0) Named<ui::TextBox>("TxtPure", 1).SetText(std::to_string(pure.df));
  ShowActions();
}

// Both Click and Change lead here, so a choice equal to the response recorded in the worksheet
// makes no step.
void dlg_MultipleRegress::ResponseChosen() {
  if (settling_) return;
  const std::string response = Named<ui::ComboBox>("cboResponse").Text();
  if (ElementNumber(response) != WsGetCValue(Worksheet()))
    Step({.kind = StepEventKind::kResponseChosen, .filled = true});
}

void dlg_MultipleRegress::SelectIntoTerms() {
  auto& data = List("lstData");
  auto& terms = List("lstTerms");
  bool changed = false;
  for (int i = 0; i < data.ListCount(); ++i) {
    if (!data.Selected(i)) continue;
    if (!HoldsItem(terms, data.List(i))) {
      terms.AddItem(data.List(i));
      changed = true;
    }
    data.SetSelected(i, false);
  }
  // The step is made even when every selected item was already a term; filled = false then tells
  // the record that nothing moved.
  Step({.kind = StepEventKind::kTermsMoved, .filled = changed});
  data.SetFocus();
}

void dlg_MultipleRegress::UnselectTerms() {
  auto& terms = List("lstTerms");
  bool changed = false;
  // Going from the end keeps the indexes still to be visited valid after a removal.
  for (int i = terms.ListCount() - 1; i >= 0; --i)
    if (terms.Selected(i)) {
      terms.RemoveItem(i);
      changed = true;
    }
  Step({.kind = StepEventKind::kTermsMoved, .filled = changed});
  terms.SetFocus();
}

// Takes the selection from the terms, or from the data list when no term is selected. A data
// column missing from both lists joins both, which gives two steps: kAdded with its name, then
// kTermsJoined. An item already explanatory is not reported as added, but may still join the
// terms.
void dlg_MultipleRegress::AddExplanatory() {
  auto& terms = List("lstTerms");
  auto& explanatory = List("lstExplanatory");
  const bool fromTerms = terms.SelCount() > 0;
  auto& source = fromTerms ? terms : List("lstData");
  std::vector<std::string> added;
  bool joined = false;
  for (int i = 0; i < source.ListCount(); ++i) {
    if (!source.Selected(i)) continue;
    const std::string item = source.List(i);
    if (FindListIndex(GetListItems(explanatory), item) == -1) {
      explanatory.AddItem(item);
      added.push_back(NameFromListItem(item));
    }
    // A column the model terms lack joins them, and the terms go to the server again.
    if (!fromTerms && !HoldsItem(terms, item)) {
      terms.AddItem(item);
      joined = true;
    }
    source.SetSelected(i, false);
  }
  Step({.kind = StepEventKind::kAdded, .names = added});
  if (joined) Step({.kind = StepEventKind::kTermsJoined});
  terms.SetFocus();
}

void dlg_MultipleRegress::DropExplanatory() {
  auto& explanatory = List("lstExplanatory");
  std::vector<std::string> dropped;
  // The index stays put after a removal because the next item slides into that place. With the
  // first two of three selected, both go at index 0.
  for (int i = 0; i < explanatory.ListCount();) {
    if (!explanatory.Selected(i)) {
      ++i;
      continue;
    }
    dropped.push_back(NameFromListItem(explanatory.List(i)));
    explanatory.RemoveItem(i);
  }
  Step({.kind = StepEventKind::kDropped, .names = dropped});
  explanatory.SetFocus();
}

// The record advances only after a successful Send, so a failed command leaves the step to be
// built again from the same state. The rules are applied last, so that they see chkSave already
// cleared.
bool dlg_MultipleRegress::CarryOut(Trigger /*trigger*/) {
  const ControlValues values = CurrentValues();
  const ProgramFacts facts = FactsOf(Services());
  const RegressionStep step = MultipleRegressionStep({values, Worksheet(), facts}, record_);
  if (!Send(step.text.outcome)) return false;
  record_ = step.next;
  ShowActions();
  // Saved once: the next command does not save again unless asked anew.
  if (step.text.savedStatistics) Named<ui::CheckBox>("chkSave").SetValue(0);
  ApplyRules();
  return true;
}

// Hands over the full list items, not the bare names used for kAdded and kDropped, because
// AfterReset fills the list boxes from saved items.
void dlg_MultipleRegress::AfterOk() {
  record_ = StepRecord(record_, {.kind = StepEventKind::kClosedWithOk,
                                 .names = GetListItems(List("lstTerms")),
                                 .otherNames = GetListItems(List("lstExplanatory"))})
                .record;
}

}  // namespace tolvar::dialogues::statistics
