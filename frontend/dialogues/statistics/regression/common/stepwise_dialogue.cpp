/*
 * Connects the controls of a stepwise regression dialogue to its model record. A control event
 * reads the lists, compares them with the remembered terms_ and explanatory_, writes back what
 * follows from the move, and passes an event to Step, which stores the new record and redraws the
 * action options. On a showing, FillLists sets settling_ so that response events are ignored until
 * AfterLoad clears it; AfterReset puts back the lists of the last OK in between. CarryOut builds a
 * command from the record and replaces the record only after sending, and AfterOk keeps the lists
 * for the next showing.
 */
#include "frontend/dialogues/statistics/regression/common/stepwise_dialogue.h"

#include <optional>

#include "frontend/dialogues/statistics/regression/glm/glm_term_steps.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues::statistics {
namespace {

// The selected items of a list, in order, each unselected.
GlmItems TakeStepwiseSelection(ui::ListBox& list) {
  GlmItems chosen;
  for (int i = 0; i < list.ListCount(); ++i) {
    if (!list.Selected(i)) continue;
    chosen.push_back(list.List(i));
    list.SetSelected(i, false);
  }
  return chosen;
}

// An unchanged list is left alone, so its selection survives; a different one is rebuilt from
// empty.
void ShowStepwiseItems(ui::ListBox& list, const GlmItems& items) {
  if (GetListItems(list) == items) return;
  list.Clear();
  for (const std::string& item : items) list.AddItem(item);
}

}  // namespace

void StepwiseDialogue::WireControls() {
  // The forms' rules move the items and then raise the lists' Change.
  OnChange("lstTerms", [this] { TermsMoved(); });
  OnChange("lstExplanatory", [this] { ExplanatoryDropped(); });
  OnClick("cmdAdd", [this] { AddExplanatory(); });
  OnDblClick("lstTerms", [this] { AddExplanatory(); });
  // Click and Change share one handler. If both come for one choice, the second run only sets the
  // same flags again.
  OnClick("cboResponse", [this] { ResponseChosen(); });
  OnChange("cboResponse", [this] { ResponseChosen(); });
  // Weighting switched on or off changes "TER" as a weights column does.
  for (const char* weights : {"CboWeights", "ChkWeights"})
    OnClick(weights, [this] { Step({.kind = StepEventKind::kWeightsChosen}); });
  ui::ForEachName(family_.fitOptions, [this](std::string_view option) {
    OnClick(option, [this](int) { Step({.kind = StepEventKind::kFitOptionChosen}); });
  });
  // ShowActions sets these options itself, and showingActions_ keeps that from being taken as the
  // user's choice. The index is cast straight to StepAction, so the order of the option buttons
  // must match the enum.
  OnClick("optFit", [this](int index) {
    if (showingActions_ || !Ticked("optFit", index)) return;
    Step({.kind = StepEventKind::kActionChosen, .action = static_cast<StepAction>(index)});
  });
  if (HasRow("lstTerms2")) {
    // The calculated terms are for reading only.
    OnClick("lstTerms2", [this] {
      auto& list = List("lstTerms2");
      for (int i = 0; i < list.ListCount(); ++i)
        if (list.Selected(i)) list.SetSelected(i, false);
    });
  }
}

ui::ListBox& StepwiseDialogue::List(std::string_view name, int index) const { return Named<ui::ListBox>(name, index); }

// The first lstData control must be the variates list; ReadLists takes a second one, if there is
// one, as the factors.
ui::ListBox& StepwiseDialogue::Variates() const { return dynamic_cast<ui::ListBox&>(*NamedControls("lstData").front()); }

GlmTermLists StepwiseDialogue::ReadLists() const {
  GlmTermLists lists;
  lists.variates = GetListItems(Variates());
  lists.terms = GetListItems(List("lstTerms"));
  lists.explanatory = GetListItems(List("lstExplanatory"));
  if (const std::vector<ui::Control*> data = NamedControls("lstData"); data.size() > 1)
    lists.factors = GetListItems(dynamic_cast<ui::ListBox&>(*data[1]));
  // Without the lstInt row both interaction lists stay empty, and ShowLists skips them by the same
  // test.
  if (HasRow("lstInt")) {
    lists.factorInteractions = GetListItems(List("lstInt", 0));
    lists.products = GetListItems(List("lstInt", 1));
  }
  return lists;
}

// Variates and factors are read by ReadLists but not written back here. Remember comes last so
// that the next comparison starts from what is now shown.
void StepwiseDialogue::ShowLists(const GlmTermLists& lists) {
  ShowStepwiseItems(List("lstTerms"), lists.terms);
  ShowStepwiseItems(List("lstExplanatory"), lists.explanatory);
  if (HasRow("lstInt")) {
    ShowStepwiseItems(List("lstInt", 0), lists.factorInteractions);
    ShowStepwiseItems(List("lstInt", 1), lists.products);
  }
  Remember();
}

// Takes the baseline for TermsMoved and ExplanatoryDropped. Without it after a change made by the
// program, the next event would report that change as a move by the user.
void StepwiseDialogue::Remember() {
  terms_ = GetListItems(List("lstTerms"));
  explanatory_ = GetListItems(List("lstExplanatory"));
}

std::string StepwiseDialogue::PendingName(const std::string& item) const {
  return family_.pendingByName ? NameFromListItem(item) : item;
}

void StepwiseDialogue::Step(const StepEvent& event) {
  StepResult result = StepRecord(record_.step, event);
  record_.step = std::move(result.record);
  if (result.emptyExplanatory) {
    // The remembered copy is emptied along with the list; otherwise the next ExplanatoryDropped
    // would report the emptied items as dropped.
    List("lstExplanatory").Clear();
    explanatory_.clear();
  }
  ShowActions();
}

// Estimate, Add and Drop get their enabled state before the choice is set. The option is set only
// if it is not already ticked.
void StepwiseDialogue::ShowActions() {
  if (!IsLoaded()) return;
  showingActions_ = true;
  const ActionChoice& actions = record_.step.actions;
  NamedControl("optFit", static_cast<int>(StepAction::kAdd)).SetEnabled(actions.addEnabled);
  NamedControl("optFit", static_cast<int>(StepAction::kDrop)).SetEnabled(actions.dropEnabled);
  NamedControl("optFit", static_cast<int>(StepAction::kEstimate)).SetEnabled(actions.estimateEnabled);
  const int chosen = static_cast<int>(actions.chosen);
  if (!Ticked("optFit", chosen)) Named<ui::OptionButton>("optFit", chosen).SetValue(true);
  showingActions_ = false;
}

// ---- The lists -------------------------------------------------------------------------------

void StepwiseDialogue::TermsMoved() {
  GlmTermLists lists = ReadLists();
  // Needs terms_ as it stood before the move, so it has to run before ShowLists, which overwrites
  // terms_.
  const bool changed = FollowTermsList(lists, terms_);
  ShowLists(lists);
  Step({.kind = StepEventKind::kTermsMoved, .filled = changed});
}

// Finds the dropped items by comparing the remembered list with the current one: with X3 and X4
// remembered and only X4 left, X3 is dropped. Items that were added are not reported here, and
// without a drop no event is sent.
void StepwiseDialogue::ExplanatoryDropped() {
  const GlmItems now = GetListItems(List("lstExplanatory"));
  std::vector<std::string> dropped;
  for (const std::string& item : explanatory_)
    if (!HoldsItem(now, item)) dropped.push_back(PendingName(item));
  Remember();
  if (!dropped.empty()) Step({.kind = StepEventKind::kDropped, .names = dropped});
}

void StepwiseDialogue::AddExplanatory() {
  GlmTermLists lists = ReadLists();
  // A selection in the model terms wins; the variates are used only when no term is selected.
  const bool fromTerms = List("lstTerms").SelCount() > 0;
  const GlmExplanatoryMove move =
      statistics::AddExplanatory(lists, TakeStepwiseSelection(fromTerms ? List("lstTerms") : Variates()), !fromTerms);
  ShowLists(lists);
  if (move.termsChanged) {
    // A column that joins the model terms on its way must reach the server's terms before any
    // fit names it: the terms go again.
    Step({.kind = StepEventKind::kTermsJoined});
    // Comes before kAdded on purpose of order: it makes the model new again, so the added names
    // are noted but Add is not offered and Fit stays chosen.
    if (family_.joinedTermsFitAfresh) Step({.kind = StepEventKind::kFitOptionChosen});
  }
  std::vector<std::string> added;
  for (const std::string& item : move.added) added.push_back(PendingName(item));
  if (!added.empty()) Step({.kind = StepEventKind::kAdded, .names = added});
  List("lstTerms").SetFocus();
}

void StepwiseDialogue::ResponseChosen() {
  if (settling_) return;
  const std::string response = Named<ui::ComboBox>("cboResponse").Text();
  // Only a response that differs from the worksheet's recorded one counts. Going back to the
  // recorded one sends no event, so flags already set stay set.
  if (ElementNumber(response) != WsGetCValue(Worksheet()))
    Step({.kind = StepEventKind::kResponseChosen, .filled = family_.responseResetsModel});
}

// ---- Showing, Apply and OK ---------------------------------------------------------------------

void StepwiseDialogue::FillLists() {
  // Each showing starts with nothing pending and Fit the only action but the record's lists.
  settling_ = true;
  // Calls StepRecord directly, so no control is touched yet; AfterReset shows the actions at its
  // end.
  record_.step = StepRecord(record_.step, {.kind = StepEventKind::kShown}).record;
}

void StepwiseDialogue::AfterReset() {
  const ModelRecord& step = record_.step;
  if (step.listsSaved) {
    GlmTermLists lists = ReadLists();
    lists.terms = step.savedTermItems;
    lists.explanatory.clear();
    // A saved explanatory item is put back only if it is also among the saved terms, so the
    // explanatory list stays a subset of the model terms.
    for (const std::string& item : step.savedExplanatoryItems)
      if (HoldsItem(lists.terms, item)) lists.explanatory.push_back(item);
    lists.factorInteractions = record_.savedFactorInteractionItems;
    lists.products = record_.savedProductItems;
    ShowLists(lists);
    if (HasRow("lstTerms2")) ShowStepwiseItems(List("lstTerms2"), record_.savedCalculatedItems);
  }
  Remember();
  const bool explanatory = List("lstExplanatory").ListCount() > 0;
  // Must come before ResponseChosen: this event sets modelChanged back to its value at the last OK
  // and would wipe out the change that a differing response records.
  record_.step = StepRecord(record_.step, {.kind = StepEventKind::kListsRestored, .filled = explanatory}).record;
  // Reset pressed while open: a response other than the recorded one goes with the terms.
  ResponseChosen();
  if (HasRow("lstFitted")) ShowStepwiseItems(List("lstFitted"), RefreshGlmFittedTerms(record_, CurrentValues(), Worksheet()));
  ShowActions();
}

void StepwiseDialogue::AfterLoad() {
  settling_ = false;
  // The server's model is no longer the one the lists were made for: they start empty.
  if (!ListMatchesSelectedColumns(GetListItems(List(family_.modelColumns)), Worksheet())) {
    // Read before the lists are cleared, since afterwards the count would be 0 and the lost terms
    // would not be reported as a change.
    const bool hadTerms = List("lstTerms").ListCount() > 0;
    for (const char* name : {"lstTerms2", "lstTerms", "lstFitted", "lstExplanatory", "lstInt"})
      if (HasRow(name))
        for (ui::Control* list : NamedControls(name)) dynamic_cast<ui::ListBox&>(*list).Clear();
    Remember();
    Step({.kind = StepEventKind::kTermsMoved, .filled = hadTerms});
  }
  const std::int32_t recorded = WsGetCValue(Worksheet());
  // With no recorded response (0) this sets responseChanged, so the next command sends one.
  Step({.kind = StepEventKind::kResponseRecorded, .filled = recorded != 0});
  if (recorded != 0) {
    auto& response = Named<ui::ComboBox>("cboResponse");
    const int index = FindListIndexOfElement(GetListItems(response), recorded);
    // If this raises a response event, ResponseChosen finds the recorded element and does nothing.
    if (index >= 0 && index != response.ListIndex()) response.SetListIndex(index);
  }
}

bool StepwiseDialogue::CarryOut(Trigger /*trigger*/) {
  // The command takes the number boxes as read ("2,5" as "2.5").
  const std::optional<ControlValues> values = ValuesAsRead();
  if (!values) return false;
  GlmApplied applied = family_.apply(record_, {*values, Worksheet(), FactsOf(Services())});
  // When sending fails, record_ is still the old one, so pending moves and changed flags are there
  // for the next try.
  if (!Send(applied.outcome)) return false;
  record_ = std::move(applied.record);
  if (HasRow("lstTerms2")) ShowStepwiseItems(List("lstTerms2"), applied.calculated);
  if (HasRow("lstFitted")) ShowStepwiseItems(List("lstFitted"), applied.fitted);
  // Saved once: the next command does not save again unless asked anew.
  if (applied.savedStatistics) Named<ui::CheckBox>("chkSave").SetValue(0);
  ShowActions();
  ApplyRules();
  return true;
}

void StepwiseDialogue::AfterOk() {
  // Also keeps modelChanged as it stands now, so a change not yet sent at OK is still known when
  // AfterReset restores the lists.
  record_.step = StepRecord(record_.step, {.kind = StepEventKind::kClosedWithOk,
                                           .names = GetListItems(List("lstTerms")),
                                           .otherNames = GetListItems(List("lstExplanatory"))})
                     .record;
  if (HasRow("lstTerms2")) record_.savedCalculatedItems = GetListItems(List("lstTerms2"));
  if (HasRow("lstInt")) {
    record_.savedFactorInteractionItems = GetListItems(List("lstInt", 0));
    record_.savedProductItems = GetListItems(List("lstInt", 1));
  }
  Dialogue::AfterOk();
}

}  // namespace tolvar::dialogues::statistics
