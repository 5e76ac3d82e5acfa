#pragma once
// A menu dialogue's form: the kit's table (platform/forms/form_table.h) whose builder is a pure
// function from the form's values, the worksheet and the program's facts to a command outcome.
// All of it is Qt-free, so a dialogue's table, rules and builder are tested without windows:
//
//   CommandOutcome SortCommand(const CommandInputs& in);   // sort_command.cpp
//   constinit const DialogueForm kSortForm = {.name = "dlg_Sort", .caption = "Sort", .size = {0, 0, 6840, 4200},
//       .controls = kControls, .kept = kKept, .rules = kRules, .build = SortCommand};
//
// The kit's names are the dialogues' names too (ControlRow, ShowWhileTicked, ...), and the
// dialogues' own rules and list fills are declared here: PickInto, PickIntoKeepingChoice, PickIntoOfLength, ProposeFreeColumns, ProposeFreeColumnsFor,
// ProposeFreeColumnsAsMany,
// EmptyWhenUnlisted, RefillLeavingOut, RefillOfLength, RefillAfreshOfLength, RefillOfLevels, RefillFromProgram,
// ListElementsOf, ListLevelsOf,
// LevelsOfFactor, SaveStatistics, OpensDialogue, MessagesTitledWithProgram, EchoesNoCaption,
// JoinsNoLastDialogues, KeptForEveryWorksheet, ForgetsCarriedOverColumns, SpinUpToFor, SetFromProgramAtOpening,
// SetFromProgramAsItComesToHold, BlankTakesAtOk, MoveSelection, CopySelection, RemoveSelection, Uncovers, BrowseFileInto, OpensWithoutWorksheet,
// BrowseWorksheetInto, TypedTakenAsBlank, KeptForItsWorksheetOnly, KeptForResetOnly, TellWhen, AnswersItsCaller, PlaceWhile and the
// worksheet's elements as a list's fill (`.fill = Columns{.withData = true}`), and their own
// conditions (OfOneLength, ProgramHolds).

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/config/configuration.h"
#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/plot_commands.h"
#include "frontend/dialogues/support/model/server_figures.h"
#include "frontend/worksheet/view/size_exchange.h"
#include "frontend/dialogues/support/model/outside_names.h"
#include "platform/forms/form_table.h"

namespace tolvar::dialogues {

namespace tables {
using tolvar::tables::window::TableHost;
}
}  // namespace tolvar::dialogues
namespace tolvar::graphs::charts {
class GraphWindowMaker;
}
namespace tolvar::dialogues {

// The kit's names.
using ui::Bounds;
using ui::CheckFormTable;
using ui::Condition;
using ui::ControlKey;
using ui::ControlRow;
using ui::ControlValues;
using ui::DesignValues;
using ui::DialogueState;
using ui::FormLayout;
using ui::FormRule;
using ui::GridShape;
using ui::IsFormValueKey;
using ui::KeepsValue;
using ui::ListFill;
using ui::ListItem;
using ui::Range;
using ui::RowsNamed;
using ui::NumberBox;
using ui::OwnNumberRule;
using ui::ReadNumber;
using ui::ReadWhole;
using ui::ServerNumber;
using ui::StandardButtons;
using ui::kNotInArray;
using ui::kWithApply;
using ui::kCheckBox;
using ui::kComboBox;
using ui::kCommandButton;
using ui::kDatePicker;
using ui::kFrame;
using ui::kGrid;
using ui::kLabel;
using ui::kListBox;
using ui::kListView;
using ui::kOptionButton;
using ui::kSlider;
using ui::kTabContainer;
using ui::kTextBox;
using ui::kUpDown;
using ui::CaptionWhile;
using ui::Chosen;
using ui::ClearOnClick;
using ui::EnableWhile;
using ui::EnableWhileTicked;
using ui::LockWhile;
using ui::EndGroup;
using ui::Equals;
using ui::ExcludeEachOther;
using ui::ChoiceAmong;
using ui::Filled;
using ui::InLayouts;
using ui::Layouts;
using ui::InGroup;
using ui::Not;
using ui::OkWhile;
using ui::OkWhileFilled;
using ui::PreviewWhile;
using ui::DeriveOnChange;
using ui::ProposeUntilChanged;
using ui::SpinUpTo;
using ui::ShowWhile;
using ui::ShowWhileChosen;
using ui::ShowWhileTicked;
using ui::Ticked;
using ui::TypedOrColumn;
using ui::UntickWhile;
using ui::When;
using ui::WidenWhile;

// What a builder knows of the program besides the form and the worksheet.
struct ProgramFacts {
  std::string workingFolder;   // each folder ends with "/"
  std::string programFolder;
  std::string settingsFolder;
  bool warningsOn = true;      // questions before overwriting files
  int startMonth = 1;          // the month that starts the climatic year
  std::array<float, 3> standardMissingValues{-9999.0f, -9999.0f, -9999.0f};
  std::string currentWorksheet;  // the current worksheet's path; "" for none
  // The seven graph and table settings as the server link holds them (ProgramContext).
  config::GraphTableSettings graphTableSettings = config::kDefaultGraphTableSettings;
  // The current line and symbol defaults of graphs, for the settings a plot gives as -1.
  GraphDefaults graphDefaults;
  AnovaError anovaError;  // as the server link holds it
  // The columns an earlier dialogue left for the next (DataExchange::carriedOverColumns).
  std::string carriedOverColumns;
  // The sizes and limits that a window hands the worksheet sizes dialogue (DataExchange::sizes).
  worksheet::SizeExchange worksheetSizes;
  // The server's form of a path: "" when neither the file nor its folder exists; throws
  // std::runtime_error (with a message for the user) when no safe form can be made. Without
  // one, paths go as they are.
  std::function<std::string(const std::string&)> serverPathName;
  // The server's form of a path for a work file `name` that no other file shares, in a new
  // folder of the user's private temporary folder (ProgramContext::PrivateWorkFile); throws
  // std::runtime_error with a message for the user. Without one there is no work file.
  std::function<std::string(const std::string&)> privateWorkFile;
  // Whether a file of that path exists (a relative one in the working folder).
  std::function<bool(const std::string&)> fileExists;
  // A seed for a simulation the user may repeat, drawn afresh at each call (ProgramContext::
  // RandomSeed); without one there is none.
  std::function<int()> randomSeed;
  // The worksheet window as the dialogue sees it (its columns' widths); null where there is none.
  const WorksheetWindowActions* worksheetWindow = nullptr;
  // The table window a window's dialogue works on (DialogueServices::table); null for the
  // dialogues of the menus. Its builder reads the window and gives back a change of it
  // (CommandOutcome::ChangeWindow), which only OK and Apply carry out.
  tables::TableHost* table = nullptr;
  // Where a window's dialogue shows a chart it built (DialogueServices::graphWindows): a new
  // graph window. Null where the program has none.
  graphs::charts::GraphWindowMaker* graphWindows = nullptr;
};

// What a dialogue's builder receives.
struct CommandInputs {
  const ControlValues& values;
  const WorksheetView& worksheet;
  const ProgramFacts& program;
};

using CommandBuilder = CommandOutcome (*)(const CommandInputs& inputs);
using DialogueForm = ui::FormTable<CommandBuilder>;

// A builder's refusal of boxes left empty: `message` with the focus on the first of the boxes
// ("a|b", control keys) that is empty; nothing when none is.
inline std::optional<CommandOutcome> RefuseFirstEmpty(const ControlValues& v, std::string_view boxes,
                                                      std::string_view message) {
  std::optional<CommandOutcome> refusal;
  ui::ForEachName(boxes, [&](std::string_view box) {
    if (!refusal && v.Text(box).empty())
      refusal = CommandOutcome::Refuse(std::string(message)).FocusOn(std::string(box));
  });
  return refusal;
}

// ---- The dialogues' own rules -------------------------------------------------------------

// The function a host rule (or condition) calls, kept as its `hostData`: the rule's template
// passes `&kHostFunction<F>` and the frame reads it back as `HostFunction<FunctionType>(hostData)`.
template <auto F>
inline constexpr auto kHostFunction = F;
template <class Function>
Function HostFunction(const void* hostData) {
  return *static_cast<const Function*>(hostData);
}

enum DialogueRule : int {
  kPickInto = 1,
  kProposeFreeColumns,
  kEmptyWhenUnlisted,
  kRefillLeavingOut,
  kRefillOfLength,
  kLevelsOfFactor,
  kSaveStatistics,
  kPickIntoOfLength,
  kRefillOfLevels,
  kListElementsOf,
  kListElementsOfThenBlank,
  kRefillAfreshOfLength,
  kListLevelsOf,
  kPickIntoKeepingChoice,
  kProposeFreeColumnsFor,
  kPreviewCommand,
  kPreviewCommandRecallingEach,
  kPickDay,
  kProposeFreeColumnsAsMany,
  kOpensDialogue,
  kMessagesTitledWithProgram,
  kEchoesNoCaption,
  kJoinsNoLastDialogues,
  kKeptForEveryWorksheet,
  kForgetsCarriedOverColumns,
  kSpinUpToFor,
  kSetFromProgram,
  kBlankTakesAtOk,
  kDeriveFromProgram,
  kRefillFromProgram,
  kMoveSelection,
  kCopySelection,
  kRemoveSelection,
  kUncovers,
  kBrowseFileInto,
  kOpensWithoutWorksheet,
  // The rules of a window's dialogue (window_rules.h).
  kKeptPerWindow,
  kCancelledUntilOk,
  kOpensFromWindow,
  kOffersFromWindow,
  kGridFromWindow,
  kFlipsCellOnSpace,
  kKeptGivesWayToWindow,
  kDisabledAfterApply,
  kAfterOkOnWindow,
  // The grids a window's dialogue edits with the mouse, and its buttons that change the window
  // at once (window_rules.h, frame/window_grid_rules.cpp).
  kGridClickEdits,
  kGridDragMoves,
  kCellPicksFromWindow,
  kKeepsGridPicks,
  kChangesWindowOnClick,
  // Rules of the menu dialogues beyond their commands (the last section of this file).
  kBrowseWorksheetInto,
  kTypedTakenAsBlank,
  kKeptForItsWorksheetOnly,
  kKeptForResetOnly,
  kTellWhen,
  kAnswersItsCaller,
  kPlaceWhile,
  kDialogueRuleEnd,  // one past the last kind: new kinds go before it
};

// The button adds the selections of the lists (an array: of all its members) to the text box;
// a double click on a list adds its own selection. A combo box among the lists adds its item
// when one is chosen from its list (never while the user types in it); with no button
// (`PickInto("txtError", "cboError", "")`) that is the only way.
constexpr FormRule PickInto(std::string_view textBox, std::string_view lists, std::string_view button) {
  return ui::HostRule(kPickInto, textBox, lists, button);
}
// A combo box that also stands for itself (the data column of another layout of the form): a
// choice from its list goes into the text box as PickInto's does (never a key typed in it), and
// the combo box keeps the choice.
constexpr FormRule PickIntoKeepingChoice(std::string_view textBox, std::string_view combo) {
  return ui::HostRule(kPickIntoKeepingChoice, textBox, combo);
}
// A picker of columns that must share one length: the button and a double click on the list add
// its selection to the text box as PickInto does, then the list is filled again from its row's
// fill with the columns as long as its current item (all of them when that names no column); a
// text box emptied (by the user or a rule) gets the list of the opening back.
constexpr FormRule PickIntoOfLength(std::string_view textBox, std::string_view list, std::string_view button) {
  return ui::HostRule(kPickIntoOfLength, textBox, list, button);
}
// Every change of `from` puts into `into` as many free data columns as `from` names (nothing
// when too few are free).
constexpr FormRule ProposeFreeColumns(std::string_view into, std::string_view from) {
  return ui::HostRule(kProposeFreeColumns, into, from);
}
// Every change of the text box `count` puts into `into` as many free data columns as the whole
// part of the number typed there (FreeColumnsForCount: nothing when too few are free or the
// number is below 1): a number of samples that proposes the columns receiving them.
constexpr FormRule ProposeFreeColumnsFor(std::string_view into, std::string_view count) {
  return ui::HostRule(kProposeFreeColumnsFor, into, count);
}
// Every Click or Change of one of the `sources`, and each opening once the kept values are back,
// puts into `into` as many free data columns as `howMany` says for the form's values
// (FreeColumnsAsMany): a number ("3"), or a data column ("X5", "X5(days)") for as many as it has
// rows; the box is emptied when that is none or too few are free. Result columns that follow a
// typed list or a chosen column of values: `ProposeFreeColumnsAsMany("txtInto", "txtDays|cboDays", DaysCount)`.
constexpr FormRule ProposeFreeColumnsAsMany(std::string_view into, std::string_view sources,
                                           std::string (*howMany)(const ControlValues&)) {
  FormRule rule = ui::HostRule(kProposeFreeColumnsAsMany, into, sources);
  rule.propose = howMany;
  return rule;
}
// The save-statistics pairs: ticking member i of the check-box array `boxes` shows member i of
// the combo-box array `columns` and, when it is empty, proposes the first free element that no
// member names, of the kind its row lists (a data column; a constant for `.fill = Constants{}`);
// unticking hides it and empties it. A member of `columns` past the last box is the second
// column of the last box's statistic (the degrees of freedom of sums of squares): it shows,
// proposes the next free column and empties with that box.
// Single boxes pair with single columns by their place in two lists ("chkSave|ChkJackknife1"
// with "cboInto|cboJackknife"); `leavingOut` names further boxes whose columns no proposal takes
// (the column a moving average goes into is no column for its residuals; a form's other save
// boxes: "cboFittedInto|cboDevInto|txtPercentInto").
constexpr FormRule SaveStatistics(std::string_view boxes, std::string_view columns, std::string_view leavingOut = {}) {
  return ui::HostRule(kSaveStatistics, columns, boxes, leavingOut);
}
// At each opening, once the saved values are back, and after Reset, the text box is emptied
// (raising its Change) when it names an element that the list does not offer, such as a column
// that no longer holds data.
constexpr FormRule EmptyWhenUnlisted(std::string_view textBox, std::string_view list) {
  return ui::HostRule(kEmptyWhenUnlisted, textBox, list);
}
// Every change of one of the `named` boxes refills the combo box from its row's fill, leaving
// out the elements that the boxes' texts, joined, name; it ends with nothing chosen.
constexpr FormRule RefillLeavingOut(std::string_view combo, std::string_view named) {
  return ui::HostRule(kRefillLeavingOut, combo, named);
}
// The same from another fill than the row's (the row's fills it at opening):
// `constexpr ListFill kFactors = Columns{.withData = true, .factor = true};` declared once.
constexpr FormRule RefillLeavingOut(std::string_view combo, std::string_view named, const ListFill& fill) {
  return ui::HostRule(kRefillLeavingOut, combo, named, fill);
}
// Every change or choice in the box `item` refills the combo box from its row's fill with the
// data columns as long as the column whose number the box holds, that column left out (any
// length when it holds none); what the combo box reads stays, typed or chosen.
constexpr FormRule RefillOfLength(std::string_view combo, std::string_view item) {
  return ui::HostRule(kRefillOfLength, combo, item);
}
// The same for a list box or combo box from another fill than the row's (a list that is empty
// until the box names a column, or one filled by the row differently at opening).
constexpr FormRule RefillOfLength(std::string_view list, std::string_view item, const ListFill& fill) {
  return ui::HostRule(kRefillOfLength, list, item, fill);
}
// Every change or choice in the box `factor` or in the boxes `leavingOut` refills the list box
// from its row's fill with the columns as long as the factor the box names has levels (any
// length when it names no factor), leaving out the elements the `leavingOut` boxes name. A text
// box that picks from the list (its PickInto) keeps its text while the list still offers every
// element the text names (a name in apostrophes by the item bearing it); else it is emptied.
constexpr FormRule RefillOfLevels(std::string_view list, std::string_view factor, std::string_view leavingOut) {
  return ui::HostRule(kRefillOfLevels, list, factor, leavingOut);
}
// Every change of the text box refills the combo boxes with the elements its element list names,
// in order and with repeats (a range one by one, an interaction X2.X3 as X2 and X3), a named
// column as its list item X3(block); each keeps its text while it is still offered.
// ListElementsOfThenBlank ends the items with an empty one (a choice of none) when there are any.
constexpr FormRule ListElementsOf(std::string_view combos, std::string_view textBox) {
  return ui::HostRule(kListElementsOf, combos, textBox);
}
constexpr FormRule ListElementsOfThenBlank(std::string_view combos, std::string_view textBox) {
  return ui::HostRule(kListElementsOfThenBlank, combos, textBox);
}
// Every change or choice in the box `factor` fills the combo boxes with the level labels of the
// factor it names (FactorLevelLabels; none when it names no factor), nothing chosen; a combo box
// keeps its text while it is one of the labels, so a level restored after its factor comes back.
constexpr FormRule ListLevelsOf(std::string_view combos, std::string_view factor) {
  return ui::HostRule(kListLevelsOf, combos, factor);
}
// Every change or choice in the box `lengthOf` refills the combo box from its row's fill with the
// columns as long as the column that box names (any length when it names none), leaving out the
// elements that the `leavingOut` boxes' texts, joined, name; it ends with nothing chosen and its
// text emptied, as a list of another length offers other columns.
constexpr FormRule RefillAfreshOfLength(std::string_view combo, std::string_view lengthOf,
                                        std::string_view leavingOut = {}) {
  return ui::HostRule(kRefillAfreshOfLength, combo, lengthOf, leavingOut);
}
// Every change or choice in the box `column`: while it names a factor column, the box shows the
// factor's number of levels and is disabled; otherwise it is enabled and keeps its text.
constexpr FormRule LevelsOfFactor(std::string_view box, std::string_view column) {
  return ui::HostRule(kLevelsOfFactor, box, column);
}

// The command preview. The button puts the command into the text box `box` (the outcome's
// `preview` of the builder run with the box empty; a refusal shows its message and leaves the
// box empty) and gives it the focus; the user may edit it. Going from the box straight to OK
// carries OK out at once, with the text still there; going anywhere else empties the box. The
// builder reads the box: while it holds text, that text is the command. The combo box `recall`
// offers the last four commands sent (`preview` of each outcome sent), newest first, for the
// whole run; choosing one puts it into the box. A command equal to one of the three newest
// (exactly: case and blanks count) leaves the list as it is; PreviewCommandRecallingEach keeps
// every command sent, the same one twice too.
constexpr FormRule PreviewCommand(std::string_view box, std::string_view button, std::string_view recall) {
  return ui::HostRule(kPreviewCommand, box, recall, button);
}
constexpr FormRule PreviewCommandRecallingEach(std::string_view box, std::string_view button,
                                               std::string_view recall) {
  return ui::HostRule(kPreviewCommandRecallingEach, box, recall, button);
}
// The button shows the calendar picker (ProgramContext::PickDayNumber) and puts the day number
// it gives into the text box: in place of the box's text, or, while `appendWhile` holds, after it
// and one blank (the whole trimmed), so that several picks make a list. Cancel changes nothing.
constexpr FormRule PickDay(std::string_view button, std::string_view box, Condition appendWhile = Not(Condition{})) {
  FormRule rule = ui::HostRule(kPickDay, box, {}, button);
  rule.when = appendWhile;
  return rule;
}
constexpr FormRule PickDayAppending(std::string_view button, std::string_view box) {
  return PickDay(button, box, Condition{});
}

// Another dialogue of the program that a button of this one opens, and what it is handed: the
// outcome's text of `input` for the form's values, the worksheet and the program's facts (the
// elements it offers), or its refusal, shown instead of opening it.
struct DialogueOpening {
  std::string_view dialogue;  // the name it has in the program's catalogue ("dlg_PlotLineSymbol")
  CommandBuilder input = nullptr;
};
// The button shows the opening's dialogue modally (ProgramContext::ShowDialogueFor) with what
// `input` gives; the dialogue shown sends its own commands. Once it has closed, by OK or Cancel
// alike, the check boxes `tick` are ticked, each raising its Click as the user's tick would.
// The opening is a constant that outlives the table:
//   constexpr DialogueOpening kLineStyles = {"dlg_PlotLineSymbol", DistributionStyledElements};
//   OpensDialogue("cmdLineStyles", kLineStyles, "chkGraph4"),
constexpr FormRule OpensDialogue(std::string_view button, const DialogueOpening& opening, std::string_view tick) {
  FormRule rule = ui::HostRule(kOpensDialogue, opening.dialogue, tick, button);
  rule.hostData = &opening;
  return rule;
}
// Whether the rule is the dialogues' own rule of that kind.
constexpr bool IsHostRule(const FormRule& rule, DialogueRule kind) {
  return rule.effect == ui::RuleEffect::kHost && rule.hostRule == kind;
}
// The opening of an OpensDialogue rule; null for any other rule.
inline const DialogueOpening* OpeningOf(const FormRule& rule) {
  if (!IsHostRule(rule, kOpensDialogue)) return nullptr;
  return static_cast<const DialogueOpening*>(rule.hostData);
}

// The form's messages (refusals and notes) are titled with the program's name, whatever their
// style, as a family of dialogues may want all its messages alike (the climatic dialogues).
constexpr FormRule MessagesTitledWithProgram() { return ui::HostRule(kMessagesTitledWithProgram, {}); }
// A sent command is not headed by the caption in the output window (the plot dialogues).
constexpr FormRule EchoesNoCaption() { return ui::HostRule(kEchoesNoCaption, {}); }
// OK does not put the dialogue at the front of the last-dialogues list: one that another window
// shows for its own ends (the worksheet sizes, the calendar picker).
constexpr FormRule JoinsNoLastDialogues() { return ui::HostRule(kJoinsNoLastDialogues, {}); }
// Reset restores the last OK's values whatever worksheet is current: settings that belong to no
// worksheet (macros, logs, output files).
constexpr FormRule KeptForEveryWorksheet() { return ui::HostRule(kKeptForEveryWorksheet, {}); }
// At each opening, once the kept values are back and the opening's rules have acted, the columns
// an earlier command carried over (ProgramFacts::carriedOverColumns) are forgotten: a dialogue
// that starts a chain whose next step offers them (the Markov counts before the preparation).
constexpr FormRule ForgetsCarriedOverColumns() { return ui::HostRule(kForgetsCarriedOverColumns, {}); }
// The dialogue needs no worksheet (window tag "NoWorksheet"): Edit > Recall may open it again
// while no worksheet is current (logs, macros, import and export, a new worksheet).
constexpr FormRule OpensWithoutWorksheet() { return ui::HostRule(kOpensWithoutWorksheet, {}); }
// SpinUpTo with a top that reads the worksheet and the program's facts too (a column's length):
// after each event the spinners' range runs from their row's low end up to what `Maximum` gives
// (nothing changes while it gives less than 1): `SpinUpToFor<LagLimit>("UpDownLag")`.
using SpinTopFunction = std::int32_t (*)(const CommandInputs&);
template <SpinTopFunction Maximum>
constexpr FormRule SpinUpToFor(std::string_view spinners) {
  FormRule rule = ui::HostRule(kSpinUpToFor, {});
  rule.effect = ui::RuleEffect::kSpinUpTo;
  rule.controls = spinners;
  rule.hostData = &kHostFunction<Maximum>;
  return rule;
}

// OK, Apply and the command preview's button first give the text box this text while it holds
// only blanks, so the command and the values kept name the default the user left out:
// `BlankTakesAtOk("txtLower", "0")`; only while `when` holds:
// `BlankTakesAtOk("txtPeriod", "10", Chosen("optPeriod", 3))`.
constexpr FormRule BlankTakesAtOk(std::string_view textBox, std::string_view text, Condition when = Condition{}) {
  FormRule rule = ui::HostRule(kBlankTakesAtOk, textBox);
  rule.when = when;
  rule.value = text;
  return rule;
}

// A value the program or the worksheet gives (a program setting, the start month, the last
// analysis of variance): the function gives the text a control takes as control values write it
// (ControlValueText: a list's item, a text, "1" to tick); "" sets nothing.
using ProgramValueFunction = std::string (*)(const CommandInputs&);
// SetAtOpening with that value: at each opening, once the kept values are back, while `when`
// holds: `SetFromProgramAtOpening<StartMonthItem>(Condition{}, "cboStartMonth")`.
template <ProgramValueFunction Value>
constexpr FormRule SetFromProgramAtOpening(Condition when, std::string_view controls) {
  FormRule rule = ui::SetAtOpening(when, controls, {});
  rule.hostRule = kSetFromProgram;
  rule.hostData = &kHostFunction<Value>;
  return rule;
}
// SetAsItComesToHold with that value: as `when` comes to hold the controls take it.
template <ProgramValueFunction Value>
constexpr FormRule SetFromProgramAsItComesToHold(Condition when, std::string_view controls) {
  FormRule rule = ui::SetAsItComesToHold(when, controls, {});
  rule.hostRule = kSetFromProgram;
  rule.hostData = &kHostFunction<Value>;
  return rule;
}

// DeriveOnChange with what the program or the worksheet gives: after each Click or Change of one
// of the `sources` (putting back kept values raises them too), and at each opening once the kept
// values are back while `atOpening` holds, the controls take the text `Derive` gives
// (ControlValueText's form, an empty text too); std::nullopt leaves them as they are. The fitted
// columns of the order typed: `DeriveFromProgram<FittedColumnsOfOrderTyped>("txtData", "txtOrderProb")`;
// a column's length, never at opening, so that a kept count stands:
// `DeriveFromProgram<MonthsOfData>("txtnmonths", "cboData", Not(Condition{}))`.
using ProgramDerivationFunction = std::optional<std::string> (*)(const CommandInputs&);
template <ProgramDerivationFunction Derive>
constexpr FormRule DeriveFromProgram(std::string_view controls, std::string_view sources,
                                     Condition atOpening = Condition{}) {
  FormRule rule = ui::HostRule(kDeriveFromProgram, controls, sources);
  rule.when = atOpening;
  rule.hostData = &kHostFunction<Derive>;
  return rule;
}
// What a list offers: its items (empty ones are left out) and the item chosen once they are in.
struct ListOffer {
  std::vector<std::string> items;
  int select = ListFill::kKeepChoice;  // item `select`; -1: none; kKeepChoice: the item matching
                                       // what the list read before (an editable combo box keeps its text)
  bool addBlank = true;                // a drop-down list gets an empty item after the items
  bool blankInEditable = false;        // an editable combo box gets one too, even with no items (to
                                       // choose none from its list)
  std::optional<std::string> text{};   // then an editable combo box reads this text
  // At opening, a kept list whose kept value came back chooses the item of that value in place of
  // `select` and `text` (a list box or drop-down list with no such item: item `select`; an
  // editable combo box keeps the value as its text): kept choices win over the offer's defaults.
  bool keptAtOpening = false;
};
// At each opening, once the kept values are back (before the DeriveFromProgram texts), and after
// each Click or Change of one of the `sources`, the list box or combo box is emptied and filled
// with what `Offer` gives for the form's values, the worksheet and the program's facts: the
// candidates a choice of kind offers, the factors of a chosen column's length. std::nullopt leaves
// the list as it is; no items leave it empty (an editable combo box keeps its text). Without
// sources it fills the list at opening only, with what no row's fill says (the data columns, then
// the constants): `RefillFromProgram<LockCandidates>("lstData", "optLock|optUnlock|chkReserve")`.
using ProgramOfferFunction = std::optional<ListOffer> (*)(const CommandInputs&);
template <ProgramOfferFunction Offer>
constexpr FormRule RefillFromProgram(std::string_view list, std::string_view sources) {
  FormRule rule = ui::HostRule(kRefillFromProgram, list, sources);
  rule.hostData = &kHostFunction<Offer>;
  return rule;
}

// Items that go from list to list by a button (frame/selection_moves.cpp). The button, and a
// double click on one of the list boxes `from` (an array: its members in turn), put the items
// chosen there at the end of the list box `to`, list after list and each in its order, and
// unselect them; an item `to` already holds is not put there again. MoveSelection takes them out
// of `from`; CopySelection leaves them there (columns that each may join several lists):
// `CopySelection("lstData", "lstTerms", "cmdSelect")`. Then `to` (and for MoveSelection each of
// `from`) raises its Change, after every press even when nothing went, so that what follows the
// list follows each press; the focus goes to the first of `from`.
constexpr FormRule MoveSelection(std::string_view from, std::string_view to, std::string_view button) {
  FormRule rule = ui::HostRule(kMoveSelection, to, from, button);
  rule.controls = from;  // the lists whose double click moves too
  return rule;
}
constexpr FormRule CopySelection(std::string_view from, std::string_view to, std::string_view button) {
  FormRule rule = ui::HostRule(kCopySelection, to, from, button);
  rule.controls = from;
  return rule;
}
// The button, and a double click on the list box, take the items chosen there out of it; then the
// list raises its Change (after every press) and has the focus: `RemoveSelection("lstExplanatory",
// "cmdDrop")`. RemoveSelectionByButton leaves the list's double click to another rule.
constexpr FormRule RemoveSelection(std::string_view list, std::string_view button) {
  FormRule rule = ui::HostRule(kRemoveSelection, list, list, button);
  rule.controls = list;
  return rule;
}
constexpr FormRule RemoveSelectionByButton(std::string_view list, std::string_view button) {
  return ui::HostRule(kRemoveSelection, list, list, button);
}
// A button that lies over the controls it stands for, which their rows hide: its click hides it
// and shows them (each member of an array) until the form's next opening; its own handlers run
// after that: `Uncovers("cmdScale", "LblScale|txtScale")`.
constexpr FormRule Uncovers(std::string_view button, std::string_view controls) {
  return ui::HostRule(kUncovers, controls, {}, button);
}

// A Browse button (frame/file_browse.cpp). The flags of the open and save boxes, by the numbers
// of the platform's (ui::FileFlag), so that a Qt-free form can name them.
enum BrowseFlag : std::uint32_t {
  kBrowseOverwritePrompt = 0x2,
  kBrowseHideReadOnly = 0x4,
  kBrowseMustExist = 0x1000,
  kBrowseCreatePrompt = 0x2000,  // the input box asks before a file that does not exist is named
  kBrowseShortNames = 0x40000,  // short names in old-style boxes, which the windows' code passes too
};
// kOpen and kSave: the boxes titled "Open " or "Save " + title; kInput: the input box
// (FileChoosers::ChooseInputFile) titled with the title as it stands, its filter joined by the
// graphs pair, its read-only box hidden.
enum class BrowseBox : std::uint8_t { kOpen, kSave, kInput };
// The file type a Browse offers when it follows the form's values (the output format chosen).
struct BrowseType {
  std::string_view extension{};  // the default extension: ".sps", "*"
  int filterIndex = 1;           // the filter's entry shown first, from 1
};
// What a Browse button asks for: a constant that outlives the table.
//   constexpr FileBrowse kLogBrowse = {.title = "Log", .filter = "Log files (*.log)|*.log",
//                                      .extension = ".log", .flags = kBrowseHideReadOnly};
struct FileBrowse {
  std::string_view title{};      // after "Open " or "Save ": "Log" titles the box "Open Log"
  std::string_view filter{};     // "description|pattern|..."; the chooser completes it
  std::string_view extension{};  // the default extension
  std::uint32_t flags = 0;       // BrowseFlag
  BrowseBox box = BrowseBox::kOpen;
  int filterIndex = 1;
  std::int32_t helpContext = 0;
  // The extension and filter index for the form's values, in place of `extension` and `filterIndex`.
  BrowseType (*typeOf)(const ControlValues& values) = nullptr;
  bool cancelEmpties = false;  // a cancelled box empties the text box (else it stays as it was)
};
// The button shows the file box (FileChoosers::ChooseFile) and puts the path chosen into the text
// box, the caret after it. The first Browse of the run starts in the working folder, each later
// one in the folder of the file this button last chose (the dialogue object lives for the run):
// `BrowseFileInto("txtFileName", "cmdBrowse", kLogBrowse)`.
constexpr FormRule BrowseFileInto(std::string_view textBox, std::string_view button, const FileBrowse& how) {
  FormRule rule = ui::HostRule(kBrowseFileInto, textBox, {}, button);
  rule.hostData = &how;
  return rule;
}
// The browse of a BrowseFileInto rule; null for any other rule.
inline const FileBrowse* BrowseOf(const FormRule& rule) {
  if (!IsHostRule(rule, kBrowseFileInto)) return nullptr;
  return static_cast<const FileBrowse*>(rule.hostData);
}

// While the condition holds the controls lie at `at` (left, top, width and height in what holds
// them), else where their rows place them: after every Click or Change and at each opening
// (frame/place_while.cpp). `at` is a constant that outlives the table:
//   constexpr Bounds kWeightsUnderResponses = {3480, 2940, 2640, 315};
//   PlaceWhile(Chosen("optType", 2), "cboWeights", kWeightsUnderResponses)
constexpr FormRule PlaceWhile(Condition when, std::string_view controls, const Bounds& at) {
  FormRule rule = ui::HostRule(kPlaceWhile, controls);
  rule.when = when;
  rule.hostData = &at;
  return rule;
}

// ---- The dialogues' own conditions ---------------------------------------------------------

enum DialogueTest : int {
  kOfOneLength = 1,
  kProgramHolds,
};

// The data columns the text box names are all of one length (CommonColumnLength); a box that
// is empty counts as such: `EnableWhile(OfOneLength("txtData"), "chkBy")`.
constexpr Condition OfOneLength(std::string_view textBox) { return ui::HostTest(kOfOneLength, textBox); }

// ---- The worksheet's elements as a list's fill ---------------------------------------------

// The properties an element may be asked to have or not to have (ElementFilters).
enum ElementProperty : std::uint8_t {
  kWithData = 1,
  kVariate = 2,
  kFactor = 4,
  kInteraction = 8,
  kLocked = 16,
};

// The current worksheet's elements of one kind (kStrings ... kColumns) that pass every test
// given, as element_lists.h's items: `.fill = Columns{.withData = true, .locked = false}`.
template <int Kind>
struct ElementsOf {
  std::optional<bool> withData{};
  std::optional<bool> variate{};
  std::optional<bool> factor{};
  std::optional<bool> interaction{};
  std::optional<bool> locked{};
  std::int8_t select = ListFill::kKeepChoice;  // the item chosen after filling (a list box's: selected)
  bool addBlank = true;

  constexpr operator ListFill() const {
    ListFill fill{.source = static_cast<std::uint8_t>(Kind + 1), .select = select, .addBlank = addBlank};
    auto test = [&fill](const std::optional<bool>& wanted, ElementProperty property) {
      if (!wanted) return;
      (*wanted ? fill.require : fill.refuse) |= property;
    };
    test(withData, kWithData);
    test(variate, kVariate);
    test(factor, kFactor);
    test(interaction, kInteraction);
    test(locked, kLocked);
    return fill;
  }
};
using Strings = ElementsOf<kStrings>;
using LabelColumns = ElementsOf<kLabelColumns>;
using Constants = ElementsOf<kConstants>;
using Columns = ElementsOf<kColumns>;

// ---- A month box's fill --------------------------------------------------------------------

// A box whose row lists the twelve months (`.items`): at each opening, before the kept values come
// back, `blankAfterDecember` adds an empty item after the months (a choice that stands for
// another month, such as the climatic year's start month), and `startMonthChosen` chooses the
// climatic year's start month (ProgramFacts::startMonth; January for a month out of range):
// `.fill = MonthBox{.blankAfterDecember = true, .startMonthChosen = true}`.
inline constexpr std::uint8_t kMonthBoxFill = 100;
struct MonthBox {
  bool blankAfterDecember = false;
  bool startMonthChosen = false;
  constexpr operator ListFill() const {
    return {.source = kMonthBoxFill,
            .select = startMonthChosen ? std::int8_t{0} : ListFill::kKeepChoice,
            .addBlank = blankAfterDecember};
  }
};

// ---- A list chosen by a graph setting ------------------------------------------------------

// A drop-down list whose row lists its items (`.items`): at each opening, before the kept values
// come back, the item that the graph and table setting numbers is chosen (ProgramFacts::
// graphTableSettings; none for a setting beyond the items), so the program's setting shows until
// the user's own choice is kept: `.fill = GraphSettingChoice{.setting = 3}`. The fill's `require`
// holds the setting's index.
inline constexpr std::uint8_t kGraphSettingFill = 101;
struct GraphSettingChoice {
  std::uint8_t setting = 0;
  constexpr operator ListFill() const { return {.source = kGraphSettingFill, .require = setting, .addBlank = false}; }
};

// ---- Other worksheets, typed text, kept values and the program's facts ----------------------

// The button shows the open box for a worksheet file (worksheet files, starting in the working
// folder, asking before a new name is accepted), titled `title`, and puts the path chosen into
// the text box; when that file exists, the boxes `emptied` (text or combo boxes, "a|b") are
// emptied, as an existing worksheet brings its own columns. Cancel changes nothing
// (frame/worksheet_browse.cpp): `BrowseWorksheetInto("txtWsName", "cmdBrowse", "Select Worksheet", "txtInto")`.
constexpr FormRule BrowseWorksheetInto(std::string_view textBox, std::string_view button, std::string_view title,
                                       std::string_view emptied = {}) {
  FormRule rule = ui::HostRule(kBrowseWorksheetInto, textBox, emptied, button);
  rule.value = title;
  return rule;
}

// Each character of `typed` that goes into the text box, typed or pasted, becomes a blank there,
// the caret staying where it was; the box's Change comes again with the text so made
// (frame/typed_as_blank.cpp): `TypedTakenAsBlank("txtPercentiles", ",")`.
constexpr FormRule TypedTakenAsBlank(std::string_view textBox, std::string_view typed) {
  FormRule rule = ui::HostRule(kTypedTakenAsBlank, textBox);
  rule.value = typed;
  return rule;
}

// Beside KeptForEveryWorksheet: the boxes ("a|b", text or combo boxes) keep their values only for
// the worksheet current at the last OK; at opening and after Reset, under any other worksheet (or
// none) they are emptied, while the form's other values come back whatever the worksheet
// (frame/kept_for_its_worksheet.cpp): `KeptForItsWorksheetOnly("txtData")`.
constexpr FormRule KeptForItsWorksheetOnly(std::string_view boxes) {
  return ui::HostRule(kKeptForItsWorksheetOnly, boxes);
}

// The kept values come back with Reset only: each opening shows the table's own values (each
// kept control its row's `.value`; a box without one unticked or empty), so that a form opens
// with its defaults and Reset offers the last OK's choices (frame/kept_for_reset_only.cpp).
constexpr FormRule KeptForResetOnly() { return ui::HostRule(kKeptForResetOnly, {}); }

// After each Click of one of the `sources` (once the rules before it in the table have acted),
// while `when` holds, the message is shown as the form's refusals are (OK only); the form stays
// as it is. TellWhenAndAtOpening tells it at each opening too, once the kept values are back
// and the opening's rules have acted (frame/tell_when.cpp): a lack of free columns told as the
// user chooses where the results go:
// `TellWhen(When(NoColumnForValues), kNotEnoughFreeColumnsMessage, "optWs")`.
inline constexpr bool kTellsAtOpening = true;
constexpr FormRule TellWhen(Condition when, std::string_view message, std::string_view sources) {
  FormRule rule = ui::HostRule(kTellWhen, {}, sources);
  rule.when = when;
  rule.caption = message;
  return rule;
}
constexpr FormRule TellWhenAndAtOpening(Condition when, std::string_view message, std::string_view sources) {
  FormRule rule = TellWhen(when, message, sources);
  rule.hostData = &kTellsAtOpening;
  return rule;
}

// A dialogue that another shows for its own ends and that hands it an answer: each opening
// empties the exchange's answer (DataExchange::answer), which an OK whose outcome carries one
// (CommandOutcome::Answer, with InWindowsOnly: nothing sent) fills; so Cancel, or any other
// close, leaves "" (frame/answer_exchange.cpp). The calendar picker's day number.
constexpr FormRule AnswersItsCaller() { return ui::HostRule(kAnswersItsCaller, {}); }

// A condition on the worksheet and the program's facts: the frame asks `Test` with the form's
// values (DialogueTestHolds). It serves EnableWhile, ShowWhile, SetAtOpening and the
// other rules that take a condition; `controls` names the controls whose Click or Change it
// follows (at least one, for the table's check): a worksheet without a Date column gives no
// plots only: `EnableWhile(ProgramHolds<HasDateColumn>("optPlot"), "optPlot1")`.
using ProgramTestFunction = bool (*)(const CommandInputs&);
template <ProgramTestFunction Test>
constexpr Condition ProgramHolds(std::string_view controls) {
  Condition condition = ui::HostTest(kProgramHolds, controls);
  condition.hostData = &kHostFunction<Test>;
  return condition;
}

// Whether one of the dialogues' own conditions (OfOneLength, ProgramHolds) holds for the values,
// the worksheet and the program's facts: what the frame answers the form, and the test bench too.
// Nothing for a test that a dialogue's own class answers.
inline std::optional<bool> DialogueTestHolds(const Condition& condition, const CommandInputs& in) {
  switch (condition.hostTest) {
    case kOfOneLength: {
      const std::string& text = in.values.Text(condition.controls);
      return text.empty() || CommonColumnLength(in.worksheet, text) > 0;
    }
    case kProgramHolds:
      if (!condition.hostData)
        throw std::logic_error("the test on " + std::string(condition.controls) + " has no function");
      return HostFunction<ProgramTestFunction>(condition.hostData)(in);
    default: return std::nullopt;
  }
}

}  // namespace tolvar::dialogues
