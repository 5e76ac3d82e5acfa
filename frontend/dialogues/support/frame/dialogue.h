#pragma once
// The command frame of the menu dialogues: a form of the kit (platform/ui/forms/table_form.h)
// whose OK and Apply build a command from the form's values and send it to the server. A
// dialogue supplies its table (model/dialogue_form.h: controls, kept values, rules, builder);
// the frame does the rest:
//
//   OK, Apply  the form's builder (DialogueForm::build) gets the values of all controls, the
//              worksheet and the program's facts; its notes are shown; a refusal shows its
//              message and the dialogue stays open (a question it asks first: No keeps it
//              open); else the command goes to the server, the caption is echoed to the output
//              window (unless EchoesNoCaption), the worksheet scrolls to the outcome's elements. OK then
//              saves the values, tells the main window (last-dialogues list) and unloads.
//   Reset      the last OK's values come back while the current worksheet is the one they were
//              saved with (unless KeptForEveryWorksheet).
//   Help       the dialogue help file at the form's help context id.
//   Lists      a row's `.fill = Columns{...}` fills it from the worksheet at each opening.
//
// A dialogue never shows boxes for its command and never touches the transfer files: what the
// user must be told comes back in the outcome, the command goes through CommandSink. A dialogue
// whose form is all table needs no class of its own: `Dialogue(kSortForm, services)`.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/frame/dialogue_services.h"
#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/recent_commands.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/forms/control_state.h"
#include "platform/ui/forms/table_form.h"

namespace tolvar::dialogues {

using ui::ControlKeyOf;
using ui::ControlValueText;
using ui::ReadControlValues;
using ui::RestoreControlValue;
using ui::RestoreControlValues;

// The facts of the program that builders read, from the services.
ProgramFacts FactsOf(const DialogueServices& services);

class Dialogue;
struct GridFill;

// How the frame carries out a kind of the dialogues' host rules (model/dialogue_form.h).
enum class HostRuleUse : std::uint8_t {
  kWired,     // wired as the form is built; some act at each opening too
  kOpening,   // acts at each opening only
  kFlag,      // a flag that the frame reads where it acts (OK, the echo, the kept values ...)
  kAnswered,  // a value the frame gives when the kit asks (HostMaximum, HostValue)
};

// One row per kind of host rule: Dialogue::HostRules() holds them all.
struct HostRuleRow {
  int kind;  // DialogueRule
  HostRuleUse use;
  void (Dialogue::*wire)(const FormRule& rule);       // as the form is built; null: nothing to wire
  void (Dialogue::*atOpening)(const FormRule& rule);  // at each opening, at `step`; null: nothing
  // When `atOpening` acts: once the kept values are back (AfterRestore), or at a step of the
  // opening (HostOpening).
  enum class Step : std::uint8_t { kKeptBack, kListsFilled, kOpened };
  Step step = Step::kKeptBack;
};

// The row of a kind; null for a number no kind has.
const HostRuleRow* FindHostRule(int kind);

class Dialogue : public ui::TableForm {
 public:
  Dialogue(const DialogueForm& form, const DialogueServices& services);

  const DialogueForm& Table() const { return form_; }
  // The last commands sent, newest first, of a form with a command preview (PreviewCommand);
  // kept for the whole run.
  const RecentCommands& Recalled() const { return recall_; }
  // What the dialogue whose button opens this one hands it before each showing (OpensDialogue,
  // ProgramContext::ShowDialogueFor): the elements it offers. A dialogue that no button opens
  // takes nothing (std::logic_error).
  virtual void SetOpenerInput(std::string input);

  // Every kind of host rule and how the frame carries it out; the rules that act at opening act
  // in the order of their rows.
  static std::span<const HostRuleRow> HostRules();

 protected:
  // The outcome of the form's builder for the values now (or `values`, as the preview has them),
  // each number box read as a number (a refusal when one does not take its text).
  CommandOutcome BuildOutcome() const;
  CommandOutcome BuildOutcome(ControlValues values) const;
  // Carries out an outcome: notes, refusal (and its focus), question, the command to the server,
  // the echo, the scrolling; false when nothing was sent.
  bool Send(const CommandOutcome& outcome);
  // A refused outcome as OK shows it, for OK and every preview alike: the message in the
  // dialogue's style, then the focus in the box it is about (emptied when it asks so).
  void ShowRefusal(const CommandOutcome& refused);

  const WorksheetView& Worksheet() const { return services_.worksheet; }
  DialogueServices& Services() const { return services_; }
  // A message in the dialogue's style (kValidation: OK only, titled with the caption, or with the
  // program's name under MessagesTitledWithProgram).
  void ShowBox(const std::string& text, BoxStyle style = BoxStyle::kValidation) const;

  // The kit's hooks, as the command frame fills them. OK and Apply: Send(BuildOutcome()); a
  // dialogue whose OK does something other than send (runs the converter, fills an exchange area
  // for its caller) overrides CarryOut.
  bool CarryOut(Trigger trigger) override;
  // A refused number box: a refusal in the dialogue's style, the focus on the box.
  void RefuseNumber(const ui::NumberRefusal& refusal) override;
  void AfterOk() override;
  void ShowHelp() override;
  void FillList(ui::Control& list, const ListFill& fill) override;
  void WireHostRule(const FormRule& rule) override;
  bool HostHolds(const Condition& condition, const ControlValues& values) const override;
  // The host rules that act at opening, in the order of their rows in HostRules()
  // (ProposeFreeColumnsAsMany, RefillFromProgram, DeriveFromProgram, EmptyWhenUnlisted), then
  // ForgetsCarriedOverColumns.
  void AfterRestore() final;
  void HostOpening(OpeningStep step) final;
  // The window's kept values under KeptPerWindow, else the dialogue's own.
  DialogueState& KeptState() override;
  // The values KeptGivesWayToWindow gives, once the kept values are back (window_dialogue_steps.cpp);
  // a class of its own that overrides it calls it first.
  void AfterReset() override;
  std::optional<std::string> StateOwner() const override;
  std::int32_t HostMaximum(const FormRule& rule, const ControlValues& values) const override;
  std::string HostValue(const FormRule& rule, const ControlValues& values) const override;

 private:
  // The controls of a list of names "a|b".
  std::vector<ui::Control*> NamedBoxes(std::string_view names) const;
  // The handler after each change of the boxes and each choice in the combo boxes among them.
  void OnEachChange(const std::vector<ui::Control*>& boxes, const std::function<void()>& handler);
  // The handler after each Click and each Change of the controls a list of names "a|b" names.
  void OnEachClickOrChange(std::string_view names, const std::function<void()>& handler);
  // The host rule PickInto: the button and a double click add the lists' choice to the box.
  void WirePickInto(const FormRule& rule);
  // The host rule PickIntoOfLength: the same, then the list offers the columns of the pick's length.
  void WirePickIntoOfLength(const FormRule& rule);
  // The host rules PickIntoKeepingChoice, ProposeFreeColumns, ProposeFreeColumnsFor,
  // ProposeFreeColumnsAsMany, EmptyWhenUnlisted (after Reset), RefillLeavingOut and
  // RefillOfLength, RefillAfreshOfLength and LevelsOfFactor.
  void WirePickIntoKeepingChoice(const FormRule& rule);
  void WireProposeFreeColumns(const FormRule& rule);
  void WireProposeFreeColumnsFor(const FormRule& rule);
  void WireProposeFreeColumnsAsMany(const FormRule& rule);
  void WireEmptyWhenUnlisted(const FormRule& rule);
  void WireRefill(const FormRule& rule);
  void WireRefillAfreshOfLength(const FormRule& rule);
  void WireLevelsOfFactor(const FormRule& rule);
  // The fill of the table's row of that name (an array's member: of that index; std::logic_error
  // when there is none).
  const ListFill& RowFill(std::string_view name, int index = ui::kNotInArray) const;
  // Fills a list box or combo box again from the fill with these filters; a combo box keeps what
  // it reads when `keepText`.
  void RefillList(ui::Control& list, const ListFill& fill, const ElementFilters& filters, bool keepText = true);
  // The host rules RefillOfLevels, and ListElementsOf and ListLevelsOf.
  void WireRefillOfLevels(const FormRule& rule);
  void WireSaveStatistics(const FormRule& rule);
  void RenewFreeColumns(const CommandOutcome::FreshColumns& fresh);
  void WireListElementsOf(const FormRule& rule);
  // The host rules PreviewCommand(RecallingEach), PickDay and OpensDialogue.
  void WirePreview(const FormRule& rule);
  void WirePickDay(const FormRule& rule);
  void WireOpensDialogue(const FormRule& rule);
  // The host rule ProposeFreeColumnsAsMany, once.
  void ProposeFreeColumnsAsMany(const FormRule& rule);
  // The host rule EmptyWhenUnlisted, at opening and after Reset.
  void EmptyUnlistedText(const FormRule& rule);
  // The host rules MoveSelection, CopySelection and RemoveSelection (selection_moves.cpp).
  void WireSelectionMove(const FormRule& rule);
  // The host rule Uncovers (uncovering_buttons.cpp).
  void WireUncovers(const FormRule& rule);
  // The host rule BrowseFileInto (file_browse.cpp).
  void WireBrowseFileInto(const FormRule& rule);
  // The host rule DeriveFromProgram (derive_from_program.cpp): wired, and carried out once.
  void WireDeriveFromProgram(const FormRule& rule);
  void DeriveFromProgram(const FormRule& rule);
  void DeriveAtOpening(const FormRule& rule);
  // The host rule BlankTakesAtOk, at OK, Apply and the command preview.
  void GiveBlanksTheirDefaults();
  // The fill MonthBox (month_box_fill.cpp).
  void FillMonthBox(ui::Control& box, const ListFill& fill);
  // The fill GraphSettingChoice (month_box_fill.cpp).
  void ChooseGraphSetting(ui::Control& box, const ListFill& fill);
  // The rules of a window's dialogue (window_rules.cpp): OpensFromWindow, OffersFromWindow,
  // CancelledUntilOk and GridFromWindow (wired, and once).
  void OpenFromWindow(const FormRule& rule);
  void OfferFromWindow(const FormRule& rule);
  void CountCancelledUntilOk(const FormRule& rule);
  void WireGridFromWindow(const FormRule& rule);
  void FillGridFromWindow(const FormRule& rule);
  // The rules of a window's dialogue past its opening (window_dialogue_steps.cpp):
  // FlipsCellOnSpace (wired), DisabledAfterApply (after a carried-out Apply) and AfterOkOnWindow.
  void WireFlipsCellOnSpace(const FormRule& rule);
  void DisableAfterApply();
  void ActAfterOkOnWindow();
  // The mouse on a window's grids and its buttons that change it at once (window_grid_rules.cpp):
  // GridClickEdits and GridDragMoves, CellPicksFromWindow, KeepsGridPicks, ChangesWindowOnClick;
  // and the grid's fill shown (GridFromWindow's and the mouse's) and its values with the kept picks.
  void WireGridMouseEdit(const FormRule& rule);
  void WireCellPicks(const FormRule& rule);
  void WireGridPicksKept(const FormRule& rule);
  void WireWindowChangeOnClick(const FormRule& rule);
  void ShowGridFill(std::string_view grid, const GridFill& fill);
  // The values with what `grid` keeps (KeepsGridPicks), what it shows now taken in first.
  ControlValues WithGridPicks(ControlValues values, std::string_view grid) const;
  // Runs the at-opening actions of the rows of that step, in the order of the rows.
  void RunOpeningRules(HostRuleRow::Step step);
  // The host rule RefillFromProgram (refill_from_program.cpp): wired, and carried out once.
  void WireRefillFromProgram(const FormRule& rule);
  void RefillFromProgram(const FormRule& rule);
  // The host rule PlaceWhile (place_while.cpp): wired to every control's events, and once.
  void WirePlaceWhile(const FormRule& rule);
  void PlaceAsRuled(const FormRule& rule);

  // The host rule BrowseWorksheetInto (worksheet_browse.cpp).
  void WireBrowseWorksheetInto(const FormRule& rule);
  // The host rule TypedTakenAsBlank (typed_as_blank.cpp).
  void WireTypedTakenAsBlank(const FormRule& rule);
  // The host rule KeptForItsWorksheetOnly (kept_for_its_worksheet.cpp): after Reset and at
  // opening; OK remembers the worksheet.
  void WireKeptForItsWorksheetOnly(const FormRule& rule);
  void EmptyKeptForAnotherWorksheet(const FormRule& rule);
  void RememberKeptWorksheet();
  // The host rule KeptForResetOnly (kept_for_reset_only.cpp): at each opening.
  void WireKeptForResetOnly(const FormRule& rule);
  void ShowTableValues(const FormRule& rule);
  // The host rule TellWhen (tell_when.cpp).
  void WireTellWhen(const FormRule& rule);
  void TellAtOpening(const FormRule& rule);
  void Tell(const FormRule& rule);
  // The host rule AnswersItsCaller (answer_exchange.cpp): at each opening; the outcome's
  // answer goes in with the window effects.
  void WireAnswersItsCaller(const FormRule& rule);
  void EmptyAnswer(const FormRule& rule);
  // What an outcome does in the program's own windows besides the command (outcome_effects.cpp),
  // and the graphs' x column it sets as the command goes (giving back the one before; none when
  // it sets none).
  void CarryOutWindowEffects(const CommandOutcome& outcome);
  std::optional<std::string> SetPlotXColumn(const CommandOutcome& outcome);

  const DialogueForm& form_;
  // Its own copy: a window's dialogue is made with services that name its window.
  mutable DialogueServices services_;
  RecentCommands recall_;
  // The folder of the file each Browse button (BrowseFileInto) last chose, kept for the run.
  std::map<std::string_view, std::string, std::less<>> browsedFolders_;
  // The worksheet current at the last OK, whose values KeptForItsWorksheetOnly keeps ("" for none).
  std::string keptWorksheet_;
  // The rule of the form's command preview; null for a form without one.
  const FormRule* preview_ = nullptr;
  // Calls `use` (a builder, a rule's function of the builders' inputs) with these values, the
  // worksheet and the program's facts now.
  template <class Use>
  auto WithInputs(const ControlValues& values, Use use) const {
    const ProgramFacts facts = FactsOf(services_);
    return use(CommandInputs{values, services_.worksheet, facts});
  }
  // Calls `each` with the form's host rules of that kind, in table order.
  template <class Each>
  void ForEachRuleOf(DialogueRule kind, Each each) const {
    for (const FormRule& rule : form_.rules)
      if (IsHostRule(rule, kind)) each(rule);
  }
  // Whether the table holds this rule without controls (MessagesTitledWithProgram, EchoesNoCaption ...).
  bool HasFlag(DialogueRule flag) const;
};

}  // namespace tolvar::dialogues
