/*
 * Joins the controls of the general linear models dialogue to a record of what the server has been
 * told. A click reads the lists into a GlmTermLists, lets a list function change that copy, shows
 * it again and reports the event through Step, which updates the record and the action buttons.
 * Opening runs FillLists, AfterReset and AfterLoad, with settling_ holding back the response
 * handler until the last of them. CarryOut replaces the record only after the command was sent,
 * and AfterOk stores the lists that the next AfterReset brings back.
 */
#include "frontend/dialogues/statistics/regression/glm/dlg_glm.h"

#include "frontend/dialogues/statistics/regression/glm/glm_term_steps.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues::statistics {
namespace {

// The selected items of a list, in order, each unselected.
GlmItems TakeSelection(ui::ListBox& list) {
  GlmItems chosen;
  for (int i = 0; i < list.ListCount(); ++i) {
    if (!list.Selected(i)) continue;
    chosen.push_back(list.List(i));
    // Unselecting removes no row, so the index stays good for the rest of the loop. With X1, X2
    // and X3 listed and the outer two selected, the result is X1, X3.
    list.SetSelected(i, false);
  }
  return chosen;
}

void ShowItems(ui::ListBox& list, const GlmItems& items) {
  // An equal list is left alone, since clearing and refilling it would lose the user's selection
  // for nothing.
  if (GetListItems(list) == items) return;
  list.Clear();
  for (const std::string& item : items) list.AddItem(item);
}

}  // namespace

// The buttons and the double clicks on the lists share handlers, so both ways of moving a term
// change the record alike. The response is watched for both picking and typing.
void dlg_Glm::WireControls() {
  OnClick("cmdSelect", [this] { cmdSelect_Click(); });
  OnDblClick("lstData", [this](int) { cmdSelect_Click(); });
  OnDblClick("lstInt", [this](int) { cmdSelect_Click(); });
  OnClick("cmdunselect", [this] { cmdUnselect_Click(); });
  OnClick("cmdAdd", [this] { CmdAdd_Click(); });
  OnDblClick("lstTerms", [this] { CmdAdd_Click(); });
  OnClick("cmdDrop", [this] { cmdDrop_Click(); });
  OnDblClick("lstExplanatory", [this] { cmdDrop_Click(); });
  OnClick("cboResponse", [this] { cboResponse_Click(); });
  OnChange("cboResponse", [this] { cboResponse_Click(); });
  // Weighting switched on or off changes "TER" as a weights column does.
  for (const char* weights : {"CboWeights", "ChkWeights"})
    OnClick(weights, [this] { Step({.kind = StepEventKind::kWeightsChosen}); });
  OnClick("chkConstant", [this] { Step({.kind = StepEventKind::kFitOptionChosen}); });
  OnClick("OptLevel", [this](int) { Step({.kind = StepEventKind::kFitOptionChosen}); });
  OnClick("optFit", [this](int index) {
    // ShowActions ticks these buttons itself; without the flag that would count as the user's
    // choice and step the record again. The index of the button is used directly as the
    // StepAction, so the two numberings must agree.
    if (!showingActions_ && Ticked("optFit", index)) Step({.kind = StepEventKind::kActionChosen, .action = static_cast<StepAction>(index)});
  });
  OnClick("chkStats", [this](int index) { chkStats_Click(index); });
  OnClick("chkDisplayEstimates", [this] { chkDisplayEstimates_Click(); });
  OnClick("lstTerms2", [this] { lstTerms2_Click(); });
}

ui::ListBox& dlg_Glm::List(std::string_view name, int index) const { return Named<ui::ListBox>(name, index); }

// The list boxes themselves hold the current terms; what is returned is a copy, and changes to it
// appear once ShowLists is called.
GlmTermLists dlg_Glm::ReadLists() const {
  return {.variates = GetListItems(List("lstData", 0)),
          .factors = GetListItems(List("lstData", 1)),
          .terms = GetListItems(List("lstTerms")),
          .explanatory = GetListItems(List("lstExplanatory")),
          .factorInteractions = GetListItems(List("lstInt", 0)),
          .products = GetListItems(List("lstInt", 1))};
}

// The variates and factors are not written back, because the form fills those two lists from the
// worksheet.
void dlg_Glm::ShowLists(const GlmTermLists& lists) {
  ShowItems(List("lstTerms"), lists.terms);
  ShowItems(List("lstExplanatory"), lists.explanatory);
  ShowItems(List("lstInt", 0), lists.factorInteractions);
  ShowItems(List("lstInt", 1), lists.products);
}

void dlg_Glm::Step(const StepEvent& event) {
  const StepResult result = StepRecord(record_.step, event);
  // The record is replaced before the controls are touched, so a handler raised by clearing the
  // list or by showing the actions meets the new state.
  record_.step = result.record;
  if (result.emptyExplanatory) List("lstExplanatory").Clear();
  ShowActions();
}

void dlg_Glm::ShowActions() {
  // Until the dialogue is loaded the record alone carries the actions, and a later call puts them
  // on the buttons.
  if (!IsLoaded()) return;
  showingActions_ = true;
  const ActionChoice& actions = record_.step.actions;
  NamedControl("optFit", static_cast<int>(StepAction::kAdd)).SetEnabled(actions.addEnabled);
  NamedControl("optFit", static_cast<int>(StepAction::kDrop)).SetEnabled(actions.dropEnabled);
  NamedControl("optFit", static_cast<int>(StepAction::kEstimate)).SetEnabled(actions.estimateEnabled);
  const int chosen = static_cast<int>(actions.chosen);
  // The button is set only when it is not yet chosen, which spares a needless click event.
  if (!Ticked("optFit", chosen)) Named<ui::OptionButton>("optFit", chosen).SetValue(true);
  showingActions_ = false;
}

void dlg_Glm::FillLists() {
  // Each showing starts with nothing pending and Fit the only action but the record's lists.
  settling_ = true;
  record_.step = StepRecord(record_.step, {.kind = StepEventKind::kShown}).record;
}

void dlg_Glm::AfterReset() {
  const ModelRecord& step = record_.step;
  if (step.listsSaved) {
    GlmTermLists lists = ReadLists();
    lists.terms = step.savedTermItems;
    lists.explanatory.clear();
    // An explanatory variable returns only if its term does: saved terms X2, X3 with saved
    // explanatory X3, X9 bring back X3 alone.
    for (const std::string& item : step.savedExplanatoryItems)
      if (HoldsItem(lists.terms, item)) lists.explanatory.push_back(item);
    lists.factorInteractions = record_.savedFactorInteractionItems;
    lists.products = record_.savedProductItems;
    ShowLists(lists);
    ShowItems(List("lstTerms2"), record_.savedCalculatedItems);
  }
  // Counted after the saved lists are shown, so the record learns what is really in the box.
  const bool explanatory = List("lstExplanatory").ListCount() > 0;
  record_.step = StepRecord(record_.step, {.kind = StepEventKind::kListsRestored, .filled = explanatory}).record;
  // Reset pressed while open: a response other than the recorded one goes with the terms.
  cboResponse_Click();
  ShowItems(List("lstFitted"), RefreshGlmFittedTerms(record_, CurrentValues(), Worksheet()));
  ShowActions();
}

void dlg_Glm::AfterLoad() {
  // From here on a change of response counts again. It must come before the response is set below.
  settling_ = false;
  // The server's model is no longer the one the lists were made for: they start empty.
  if (!ListMatchesSelectedColumns(GetListItems(List("lstTerms2")), Worksheet())) {
    // Taken before the lists are cleared, as the count would be 0 afterwards and the record would
    // not hear that terms were lost.
    const bool hadTerms = List("lstTerms").ListCount() > 0;
    for (const char* name : {"lstTerms2", "lstTerms", "lstFitted", "lstExplanatory"}) List(name).Clear();
    List("lstInt", 0).Clear();
    List("lstInt", 1).Clear();
    Step({.kind = StepEventKind::kTermsMoved, .filled = hadTerms});
  }
  // A value of 0 means that no response is recorded; the box then keeps what it shows.
  const std::int32_t recorded = WsGetCValue(Worksheet());
  Step({.kind = StepEventKind::kResponseRecorded, .filled = recorded != 0});
  if (recorded != 0) {
    auto& response = Named<ui::ComboBox>("cboResponse");
    const int index = FindListIndexOfElement(GetListItems(response), recorded);
    // The recorded response is put in the box if the list offers it. The handler this may raise
    // finds the same column number and so reports no change.
    if (index >= 0 && index != response.ListIndex()) response.SetListIndex(index);
  }
  ApplyRules();
}

void dlg_Glm::cmdSelect_Click() {
  GlmTermLists lists = ReadLists();
  const GlmChoice chosen{.variates = TakeSelection(List("lstData", 0)),
                         .factors = TakeSelection(List("lstData", 1)),
                         .factorInteractions = TakeSelection(List("lstInt", 0)),
                         .products = TakeSelection(List("lstInt", 1))};
  // ChooseTerms alters the copy in place and says whether anything changed. The step is taken even
  // when nothing was selected, with filled false.
  const bool changed = ChooseTerms(lists, chosen);
  ShowLists(lists);
  Step({.kind = StepEventKind::kTermsMoved, .filled = changed});
}

void dlg_Glm::cmdUnselect_Click() {
  GlmTermLists lists = ReadLists();
  const bool changed = RemoveTerms(lists, TakeSelection(List("lstTerms")));
  ShowLists(lists);
  Step({.kind = StepEventKind::kTermsMoved, .filled = changed});
  List("lstData", 0).SetFocus();
}

void dlg_Glm::CmdAdd_Click() {
  GlmTermLists lists = ReadLists();
  // Asked before TakeSelection, which unselects. Selected model terms go first; without them the
  // selected variates are used, and factors are not looked at.
  const bool fromTerms = List("lstTerms").SelCount() > 0;
  const GlmItems chosen = TakeSelection(List(fromTerms ? "lstTerms" : "lstData", fromTerms ? kNotInArray : 0));
  const GlmExplanatoryMove move = AddExplanatory(lists, chosen, !fromTerms);
  ShowLists(lists);
  if (move.termsChanged) {
    // A variate that joins the model terms on its way must reach the server's terms before any
    // fit names it: the terms go again and only Fit can follow.
    Step({.kind = StepEventKind::kTermsJoined});
    Step({.kind = StepEventKind::kFitOptionChosen});
  }
  if (!move.added.empty()) Step({.kind = StepEventKind::kAdded, .names = move.added});
  List("lstTerms").SetFocus();
}

void dlg_Glm::cmdDrop_Click() {
  GlmTermLists lists = ReadLists();
  const GlmItems dropped = DropExplanatory(lists, TakeSelection(List("lstExplanatory")));
  ShowLists(lists);
  // A click with nothing to drop takes no step, so an action already pending stays as it was.
  if (!dropped.empty()) Step({.kind = StepEventKind::kDropped, .names = dropped});
  List("lstExplanatory").SetFocus();
}

void dlg_Glm::cboResponse_Click() {
  if (settling_) return;
  const std::string response = Named<ui::ComboBox>("cboResponse").Text();
  // Compared by column number, so "X1" and "X1(Height)" are the same response and choosing the
  // recorded one again does not mark it as changed.
  if (ElementNumber(response) != WsGetCValue(Worksheet())) Step({.kind = StepEventKind::kResponseChosen});
}

std::string dlg_Glm::NamedColumns(bool withEstimates) const {
  std::string named = withEstimates ? Named<ui::ComboBox>("cboSaveEst").Text() + " " : std::string();
  // A space follows each name, so X7 for the estimates and X8 for a statistic read "X7 X8 " and
  // not "X7X8". Empty boxes add just a space.
  for (const ui::Control* box : NamedControls("cboStatInto")) named += static_cast<const ui::ComboBox*>(box)->Text() + " ";
  return named;
}

void dlg_Glm::chkStats_Click(int index) {
  // The sum of squares is the one statistic that fills a second column, for its degrees of
  // freedom. Ticking it proposes a free column not named in another box; a name already there is
  // kept, and unticking clears it.
  if (index != kSumOfSquares) return;
  auto& df = Named<ui::ComboBox>("cboStatInto", kDfColumn);
  if (!Ticked("chkStats", index)) df.SetText("");
  else if (df.Text().empty()) df.SetText(NextFreeElement(Worksheet(), kColumns, NamedColumns(true)));
}

void dlg_Glm::chkDisplayEstimates_Click() {
  auto& into = Named<ui::ComboBox>("cboSaveEst");
  if (!Ticked("chkDisplayEstimates")) into.SetText("");
  else if (into.Text().empty()) into.SetText(NextFreeElement(Worksheet(), kColumns, NamedColumns(false)));
}

void dlg_Glm::lstTerms2_Click() {
  // The calculated terms are for reading only.
  auto& list = List("lstTerms2");
  // Only selected rows are changed, so a click event raised by the change finds nothing left to do
  // and the handler does not call itself endlessly.
  for (int i = 0; i < list.ListCount(); ++i)
    if (list.Selected(i)) list.SetSelected(i, false);
}

bool dlg_Glm::CarryOut(Trigger /*trigger*/) {
  GlmApplied applied = GlmApply(record_, {CurrentValues(), Worksheet(), FactsOf(Services())});
  // Leaving here keeps record_ and the lists as they were, so the next Apply still sends whatever
  // this one could not.
  if (!Send(applied.outcome)) return false;
  record_ = std::move(applied.record);
  ShowItems(List("lstTerms2"), applied.calculated);
  ShowItems(List("lstFitted"), applied.fitted);
  if (applied.savedStatistics) Named<ui::CheckBox>("chkSave").SetValue(0);
  ShowActions();
  ApplyRules();
  return true;
}

void dlg_Glm::AfterOk() {
  // The lists are stored before the frame's own AfterOk runs, while the controls still hold them.
  // AfterReset reads them at the next showing.
  record_.step = StepRecord(record_.step, {.kind = StepEventKind::kClosedWithOk,
                                           .names = GetListItems(List("lstTerms")),
                                           .otherNames = GetListItems(List("lstExplanatory"))})
                     .record;
  record_.savedCalculatedItems = GetListItems(List("lstTerms2"));
  record_.savedFactorInteractionItems = GetListItems(List("lstInt", 0));
  record_.savedProductItems = GetListItems(List("lstInt", 1));
  Dialogue::AfterOk();
}

}  // namespace tolvar::dialogues::statistics
