/*
 * Makes a working dialogue of a form table: rules become event handlers, lists are filled from the
 * worksheet, and the user's values become a command. WireHostRule and RunOpeningRules both work
 * from the rows of HostRules, the first attaching handlers and the second acting as the dialogue
 * opens. Handlers hold plain pointers to controls, which must outlive them. CarryOut gives blanks
 * their defaults, has BuildOutcome run the form's builder on the current values, and hands the
 * outcome to Send. Send returns false for a refusal, a declined question or a failed command,
 * which stops CarryOut.
 */
#include "frontend/dialogues/support/frame/dialogue.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <stdexcept>
#include <utility>

#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "frontend/worksheet/file/worksheet.h"
#include "platform/conventions/blanks.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues {
namespace {

constexpr int kOkOnlyStyle = 0;
// The window tag of a dialogue that Edit > Recall may open while no worksheet is current.
constexpr std::string_view kOpensWithoutWorksheetTag = "NoWorksheet";

// The concrete type is found by dynamic_cast because rules name list boxes and combo boxes alike;
// another kind of control is a mistake in the form and throws.
void AddSelection(const ui::Control& list, ui::TextBox& box) {
  if (const auto* listBox = dynamic_cast<const ui::ListBox*>(&list)) AddSelectionToTextBox(*listBox, box);
  else if (const auto* combo = dynamic_cast<const ui::ComboBox*>(&list)) AddSelectionToTextBox(*combo, box);
  else throw std::logic_error(list.Owner().Name() + ": " + ControlKeyOf(list) + " is no list");
}

// What a text box or combo box reads ("" for another control).
std::string BoxText(const ui::Control& box) {
  if (const auto* text = dynamic_cast<const ui::TextBox*>(&box)) return text->Text();
  if (const auto* combo = dynamic_cast<const ui::ComboBox*>(&box)) return combo->Text();
  return {};
}

// Each property is tested three ways: true when required, false when refused, empty when the fill
// does not care. With kFactor in require and kLocked in refuse, factor is true, locked is false
// and the rest stay empty. A property in both masks counts as required, as that test comes first.
ElementFilters FiltersOf(const ListFill& fill) {
  auto test = [&fill](ElementProperty property) -> std::optional<bool> {
    if ((fill.require & property) != 0) return true;
    if ((fill.refuse & property) != 0) return false;
    return std::nullopt;
  };
  return {.withData = test(kWithData),
          .variate = test(kVariate),
          .factor = test(kFactor),
          .interaction = test(kInteraction),
          .locked = test(kLocked)};
}

}  // namespace

// Gathers facts about the program in one value. Plain facts are read now; paths, files and the
// random seed are functions, so they are asked for when used. The functions refer to the program
// context itself, not to the local name, so they stay good after this returns as long as the
// context lives. The worksheet window is borrowed in the same way.
ProgramFacts FactsOf(const DialogueServices& services) {
  ProgramContext& program = services.program;
  ProgramFacts facts;
  facts.workingFolder = program.WorkingFolder();
  facts.programFolder = program.ProgramFolder();
  facts.settingsFolder = program.SettingsFolder();
  facts.warningsOn = program.WarningsOn();
  facts.startMonth = program.StartMonth();
  facts.standardMissingValues = program.StandardMissingValues();
  facts.currentWorksheet = CurrentWorksheetName(services.worksheet);
  facts.graphTableSettings = program.GraphTableSettings();
  facts.graphDefaults = program.CurrentGraphDefaults();
  facts.anovaError = program.LastAnovaError();
  facts.carriedOverColumns = program.Exchange().carriedOverColumns;
  facts.worksheetSizes = program.Exchange().sizes;
  facts.serverPathName = [&program](const std::string& path) { return program.ServerPathName(path); };
  facts.privateWorkFile = [&program](const std::string& name) { return program.PrivateWorkFile(name); };
  facts.fileExists = [&program](const std::string& path) { return FileExists(InWorkingFolder(program, path)); };
  facts.randomSeed = [&program] { return program.RandomSeed(); };
  facts.worksheetWindow = &services.worksheetWindow;
  facts.table = services.table;
  facts.graphWindows = services.graphWindows;
  return facts;
}

Dialogue::Dialogue(const DialogueForm& form, const DialogueServices& services)
    : TableForm(form), form_(form), services_(services) {
  if (HasFlag(kOpensWithoutWorksheet)) SetTag(std::string(kOpensWithoutWorksheetTag));
}

// ---- The kit's hooks -----------------------------------------------------------------------

void Dialogue::WirePickInto(const FormRule& rule) {
  const std::string_view textBox = rule.target, lists = rule.source, button = rule.button;
  auto* box = &Named<ui::TextBox>(textBox);
  const std::vector<ui::Control*> members = NamedControls(lists);
  if (!button.empty())
    OnClick(button, [box, members] {
      for (const ui::Control* list : members) AddSelection(*list, *box);
    });
  // The name is copied into a string because the handler outlives this call, while the index tells
  // which member of an array was clicked.
  OnDblClick(lists, [this, box, lists = std::string(lists)](int index) { AddSelection(NamedControl(lists, index), *box); });
  // A combo box's item goes in when it is chosen from the list, not at each key typed in it.
  // It is then left with nothing chosen, so that choosing the same column again adds it again.
  for (ui::Control* list : members)
    if (auto* combo = dynamic_cast<ui::ComboBox*>(list))
      OnClick(ControlKeyOf(*list), [combo, box] {
        // A click with nothing chosen adds nothing, which also ends a click that SetListIndex(-1)
        // below may raise.
        if (combo->ListIndex() < 0 || combo->Text().empty()) return;
        AddSelectionToTextBox(*combo, *box);
        combo->SetListIndex(-1);
      });
}

// After a pick, the list is refilled with elements of the same length as the one picked, so that
// further picks match it. Emptying the text box refills the list with length 0, as no element is
// left to match.
void Dialogue::WirePickIntoOfLength(const FormRule& rule) {
  const std::string_view textBox = rule.target, listName = rule.source, button = rule.button;
  const ListFill fill = RowFill(listName);
  auto* box = &Named<ui::TextBox>(textBox);
  auto* list = &Named<ui::ListBox>(listName);
  const auto refill = [this, list, fill](std::int32_t length) {
    ElementFilters filters = FiltersOf(fill);
    filters.length = length;
    list->Clear();
    FillListControl(*list, CollectElementNames(Worksheet(), fill.source - 1, filters));
  };
  const auto pick = [this, box, list, refill] {
    AddSelectionToTextBox(*list, *box);
    // The length is worked out as the argument, before refill clears the list and with it the
    // chosen item.
    refill(WsGetElementLength(Worksheet(), kColumns, ElementNumber(ElementFromListItem(list->Text()))));
  };
  OnClick(button, pick);
  OnDblClick(listName, pick);
  OnChange(textBox, [box, refill] {
    if (box->Text().empty()) refill(0);
  });
}

// Finds how a control's list is filled. With no index given, the first row of the name wins; a
// name that matches no row is tried as the key of an array member, so "cboCovariate1" leads to the
// row "cboCovariate" with index 1. The reference points into the form's table, so callers that
// keep the fill in a handler take a copy.
const ListFill& Dialogue::RowFill(std::string_view name, int index) const {
  auto row = std::ranges::find_if(form_.controls, [name, index](const ui::ControlRow& each) {
    return each.name == name && (index == ui::kNotInArray || each.index == index);
  });
  // A member of an array by its key ("cboCovariate1") has its array's row.
  if (row == form_.controls.end() && index == ui::kNotInArray) {
    const ui::Control& member = NamedControl(name);
    row = std::ranges::find_if(form_.controls, [&member](const ui::ControlRow& each) {
      return each.name == member.Name() && (member.Index() == ui::kNotInArray || each.index == member.Index());
    });
  }
  if (row == form_.controls.end()) throw std::logic_error(Name() + ": no control " + std::string(name));
  return row->fill;
}

void Dialogue::RefillList(ui::Control& list, const ListFill& fill, const ElementFilters& filters, bool keepText) {
  const std::vector<std::string> items = CollectElementNames(Worksheet(), fill.source - 1, filters);
  if (auto* listBox = dynamic_cast<ui::ListBox*>(&list)) {
    listBox->Clear();
    FillListControl(*listBox, items);
  } else if (auto* combo = dynamic_cast<ui::ComboBox*>(&list)) {
    // Clear may take the typed text with it, so the text is saved first and put back when keepText
    // asks for it, whether or not it is still among the items.
    const std::string typed = combo->Text();
    combo->Clear();
    FillListControl(*combo, items, -1, fill.addBlank);
    if (keepText) combo->SetText(typed);
  } else {
    throw std::logic_error(Name() + ": " + ControlKeyOf(list) + " is no list to fill");
  }
}

// Keeps a list to the elements whose length equals the number of levels of the chosen factor. A
// change to the factor or to the boxes to leave out refills the list, and then the text box fed by
// it is checked.
void Dialogue::WireRefillOfLevels(const FormRule& rule) {
  ui::Control* list = &NamedControl(rule.target);
  const ListFill fill = RowFill(rule.target);
  ui::Control* factor = &NamedControl(rule.source);
  const std::vector<ui::Control*> leavingOut = NamedBoxes(rule.button);
  // The text box the list feeds.
  ui::TextBox* fed = nullptr;
  // Looks for the rule that makes this list feed a text box; the last match wins, and without one
  // nothing is checked after a refill.
  for (const FormRule& each : form_.rules)
    if (IsHostRule(each, kPickInto) && each.source == rule.target)
      fed = &Named<ui::TextBox>(each.target);
  std::vector<ui::Control*> changing = leavingOut;
  changing.push_back(factor);
  OnEachChange(changing, [this, list, fill, factor, leavingOut, fed] {
    std::string named;
    for (const ui::Control* box : leavingOut) named += BoxText(*box) + " ";
    ElementFilters filters = LeavingOut(Worksheet(), FiltersOf(fill), named);
    filters.length = FactorLevels(Worksheet(), BoxText(*factor)).value_or(0);
    RefillList(*list, fill, filters);
    if (!fed) return;
    const std::vector<std::string> items = dynamic_cast<ui::ListBox*>(list)
                                               ? GetListItems(*static_cast<ui::ListBox*>(list))
                                               : GetListItems(dynamic_cast<ui::ComboBox&>(*list));
    // One element that the refilled list does not offer empties the whole box, not just that
    // entry.
    if (!OffersEveryElement(items, fed->Text())) fed->SetText("");
  });
}

// The boxes and their columns pair by position: the members of two arrays, or single boxes
// named by a list ("chkSave|ChkJackknife1" with "cboInto|cboJackknife"). Columns past the last
// box belong to the last box's statistic.
void Dialogue::WireSaveStatistics(const FormRule& rule) {
  // Flattens names into controls in the order written, spreading an array into its members;
  // position in this vector is what pairs a box with its column.
  const auto allNamed = [this](std::string_view names) {
    std::vector<ui::Control*> all;
    ui::ForEachName(names, [&](std::string_view name) {
      for (ui::Control* each : NamedControls(name)) all.push_back(each);
    });
    return all;
  };
  const std::vector<ui::Control*> boxes = allNamed(rule.source);
  const std::vector<ui::Control*> columns = allNamed(rule.target);
  const std::vector<ui::Control*> leavingOut = rule.button.empty() ? std::vector<ui::Control*>() : NamedBoxes(rule.button);
  for (std::size_t at = 0; at < boxes.size(); ++at) {
    ui::Control* box = boxes[at];
    OnClick(ControlKeyOf(*box), [this, box, at, boxes, columns, leavingOut] {
      const bool ticked = dynamic_cast<ui::CheckBox&>(*box).Value() == 1;
      // With 2 boxes and 4 columns, box 0 rules column 0 and box 1 rules columns 1 to 3. With
      // fewer columns than boxes, the test against columns.size() below leaves the surplus boxes
      // without a column.
      const std::size_t last = at + 1 == boxes.size() ? columns.size() - 1 : at;
      for (std::size_t member = at; member <= last && member < columns.size(); ++member) {
        auto& column = dynamic_cast<ui::ComboBox&>(*columns[member]);
        column.SetVisible(ticked);
        if (!ticked) {
          column.SetText("");
        } else if (column.Text().empty()) {
          // Gathered afresh for each column, so a name proposed in the previous round counts as
          // taken in the next and two columns do not get the same one.
          std::string named;
          for (const ui::Control* each : columns) named += BoxText(*each) + " ";
          for (const ui::Control* each : leavingOut) named += BoxText(*each) + " ";
          // Fill sources count from 1, so one is taken off to get the element kind; a source of 0
          // gives -1 and falls back to columns.
          const int kind = RowFill(ControlKeyOf(column)).source - 1;
          column.SetText(NextFreeElement(Worksheet(), kind >= 0 ? kind : kColumns, named));
        }
      }
    });
  }
}

// Gives each combo box a new proposal after a command has used up the old ones. The lists leave
// out just the used elements, while the proposals also avoid each other: if C5 is proposed for the
// first box, taken grows by "C5 " before the second is worked out.
void Dialogue::RenewFreeColumns(const CommandOutcome::FreshColumns& fresh) {
  std::string taken = fresh.used + " ";
  for (ui::Control* control : NamedBoxes(fresh.combos)) {
    auto& combo = dynamic_cast<ui::ComboBox&>(*control);
    const ListFill fill = RowFill(ControlKeyOf(combo));
    const int kind = fill.source > 0 ? fill.source - 1 : kColumns;
    RefillList(combo, fill, LeavingOut(Worksheet(), FiltersOf(fill), fresh.used), /*keepText=*/false);
    const std::string next = NextFreeElement(Worksheet(), kind, taken);
    combo.SetText(next);
    taken += next + " ";
  }
}

// Serves three rules: the elements named in a text box, the same with a blank item at the end, and
// the labels of a factor's levels. Each refill puts a combo box's text back when the new items
// still hold it; otherwise the text is left as Clear leaves it.
void Dialogue::WireListElementsOf(const FormRule& rule) {
  std::vector<ui::Control*> combos;  // each named control, every member of an array
  ui::ForEachName(rule.target, [&](std::string_view name) {
    for (ui::Control* each : NamedControls(name)) combos.push_back(each);
  });
  const auto fillCombos = [combos](const std::vector<std::string>& items) {
    for (ui::Control* control : combos) {
      auto& combo = dynamic_cast<ui::ComboBox&>(*control);
      const std::string chosen = combo.Text();
      combo.Clear();
      for (const std::string& item : items) combo.AddItem(item);
      if (!chosen.empty() && FindListIndex(combo, chosen) >= 0) combo.SetText(chosen);
    }
  };
  if (rule.hostRule == kListLevelsOf) {
    const std::vector<ui::Control*> factor = NamedBoxes(rule.source);
    OnEachChange(factor, [this, factor, fillCombos] { fillCombos(FactorLevelLabels(Worksheet(), BoxText(*factor.front()))); });
    return;
  }
  auto* box = &Named<ui::TextBox>(rule.source);
  const bool thenBlank = rule.hostRule == kListElementsOfThenBlank;
  OnChange(rule.source, [this, box, thenBlank, fillCombos] {
    std::vector<std::string> items = ElementItemsOf(Worksheet(), box->Text());
    if (thenBlank && !items.empty()) items.emplace_back();
    fillCombos(items);
  });
}

// Takes one control for each name, where NamedControls gives an array's members; the vector keeps
// the order of the names, which callers reading the first box rely on.
std::vector<ui::Control*> Dialogue::NamedBoxes(std::string_view names) const {
  std::vector<ui::Control*> boxes;
  ui::ForEachName(names, [&](std::string_view name) { boxes.push_back(&NamedControl(name)); });
  return boxes;
}

// A combo box can change by typing or by a choice from its list, so it gets the handler on both
// events. One action may thus run the handler twice, so it should give the same result when
// repeated.
void Dialogue::OnEachChange(const std::vector<ui::Control*>& boxes, const std::function<void()>& handler) {
  for (const ui::Control* box : boxes) {
    OnChange(ControlKeyOf(*box), handler);
    if (dynamic_cast<const ui::ComboBox*>(box)) OnClick(ControlKeyOf(*box), handler);
  }
}

void Dialogue::OnEachClickOrChange(std::string_view names, const std::function<void()>& handler) {
  ui::ForEachName(names, [&](std::string_view name) {
    OnClick(name, handler);
    OnChange(name, handler);
  });
}

// ---- The host rules, one row per kind -----------------------------------------------------

// clang-format off
std::span<const HostRuleRow> Dialogue::HostRules() {
  using enum HostRuleUse;
  // The rules that act at opening act in the order of their rows.
  static constexpr HostRuleRow kRows[] = {
      // kind                          use         wired as the form is built             at each opening
      {kPickInto,                      kWired,     &Dialogue::WirePickInto,               nullptr},
      {kPickIntoOfLength,              kWired,     &Dialogue::WirePickIntoOfLength,       nullptr},
      {kPickIntoKeepingChoice,         kWired,     &Dialogue::WirePickIntoKeepingChoice,  nullptr},
      {kProposeFreeColumns,            kWired,     &Dialogue::WireProposeFreeColumns,     nullptr},
      {kProposeFreeColumnsFor,         kWired,     &Dialogue::WireProposeFreeColumnsFor,  nullptr},
      {kProposeFreeColumnsAsMany,      kWired,     &Dialogue::WireProposeFreeColumnsAsMany, &Dialogue::ProposeFreeColumnsAsMany},
      {kRefillFromProgram,             kWired,     &Dialogue::WireRefillFromProgram,      &Dialogue::RefillFromProgram},
      {kDeriveFromProgram,             kWired,     &Dialogue::WireDeriveFromProgram,      &Dialogue::DeriveAtOpening},
      {kEmptyWhenUnlisted,             kWired,     &Dialogue::WireEmptyWhenUnlisted,      &Dialogue::EmptyUnlistedText},
      {kRefillLeavingOut,              kWired,     &Dialogue::WireRefill,                 nullptr},
      {kRefillOfLength,                kWired,     &Dialogue::WireRefill,                 nullptr},
      {kRefillAfreshOfLength,          kWired,     &Dialogue::WireRefillAfreshOfLength,   nullptr},
      {kRefillOfLevels,                kWired,     &Dialogue::WireRefillOfLevels,         nullptr},
      {kListElementsOf,                kWired,     &Dialogue::WireListElementsOf,         nullptr},
      {kListElementsOfThenBlank,       kWired,     &Dialogue::WireListElementsOf,         nullptr},
      {kListLevelsOf,                  kWired,     &Dialogue::WireListElementsOf,         nullptr},
      {kLevelsOfFactor,                kWired,     &Dialogue::WireLevelsOfFactor,         nullptr},
      {kSaveStatistics,                kWired,     &Dialogue::WireSaveStatistics,         nullptr},
      {kPreviewCommand,                kWired,     &Dialogue::WirePreview,                nullptr},
      {kPreviewCommandRecallingEach,   kWired,     &Dialogue::WirePreview,                nullptr},
      {kPickDay,                       kWired,     &Dialogue::WirePickDay,                nullptr},
      {kOpensDialogue,                 kWired,     &Dialogue::WireOpensDialogue,          nullptr},
      {kMoveSelection,                 kWired,     &Dialogue::WireSelectionMove,          nullptr},
      {kCopySelection,                 kWired,     &Dialogue::WireSelectionMove,          nullptr},
      {kRemoveSelection,               kWired,     &Dialogue::WireSelectionMove,          nullptr},
      {kUncovers,                      kWired,     &Dialogue::WireUncovers,               nullptr},
      {kBrowseFileInto,                kWired,     &Dialogue::WireBrowseFileInto,         nullptr},
      {kBlankTakesAtOk,                kFlag,      nullptr,                               nullptr},  // OK, Apply, the preview
      {kMessagesTitledWithProgram,     kFlag,      nullptr,                               nullptr},  // ShowBox
      {kEchoesNoCaption,               kFlag,      nullptr,                               nullptr},  // Send
      {kJoinsNoLastDialogues,          kFlag,      nullptr,                               nullptr},  // AfterOk
      {kKeptForEveryWorksheet,         kFlag,      nullptr,                               nullptr},  // StateOwner
      {kForgetsCarriedOverColumns,     kFlag,      nullptr,                               nullptr},  // AfterRestore, last
      {kOpensWithoutWorksheet,         kFlag,      nullptr,                               nullptr},  // the window tag
      {kOpensFromWindow,               kOpening,   nullptr,                               &Dialogue::OpenFromWindow, HostRuleRow::Step::kListsFilled},
      {kGridFromWindow,                kWired,     &Dialogue::WireGridFromWindow,         &Dialogue::FillGridFromWindow},
      {kOffersFromWindow,              kOpening,   nullptr,                               &Dialogue::OfferFromWindow, HostRuleRow::Step::kOpened},
      {kCancelledUntilOk,              kOpening,   nullptr,                               &Dialogue::CountCancelledUntilOk, HostRuleRow::Step::kOpened},
      {kKeptPerWindow,                 kFlag,      nullptr,                               nullptr},  // KeptState
      {kFlipsCellOnSpace,              kWired,     &Dialogue::WireFlipsCellOnSpace,       nullptr},
      {kKeptGivesWayToWindow,          kFlag,      nullptr,                               nullptr},  // AfterReset
      {kDisabledAfterApply,            kFlag,      nullptr,                               nullptr},  // CarryOut
      {kAfterOkOnWindow,               kFlag,      nullptr,                               nullptr},  // AfterOk
      {kGridClickEdits,                kWired,     &Dialogue::WireGridMouseEdit,          nullptr},
      {kGridDragMoves,                 kWired,     &Dialogue::WireGridMouseEdit,          nullptr},
      {kCellPicksFromWindow,           kWired,     &Dialogue::WireCellPicks,              nullptr},
      {kKeepsGridPicks,                kWired,     &Dialogue::WireGridPicksKept,          nullptr},
      {kChangesWindowOnClick,          kWired,     &Dialogue::WireWindowChangeOnClick,    nullptr},
      {kSpinUpToFor,                   kAnswered,  nullptr,                               nullptr},  // HostMaximum
      {kSetFromProgram,                kAnswered,  nullptr,                               nullptr},  // HostValue
      {kBrowseWorksheetInto,           kWired,     &Dialogue::WireBrowseWorksheetInto,    nullptr},
      {kTypedTakenAsBlank,             kWired,     &Dialogue::WireTypedTakenAsBlank,      nullptr},
      {kKeptForItsWorksheetOnly,       kWired,     &Dialogue::WireKeptForItsWorksheetOnly, &Dialogue::EmptyKeptForAnotherWorksheet},
      {kKeptForResetOnly,              kWired,     &Dialogue::WireKeptForResetOnly,       &Dialogue::ShowTableValues},
      {kTellWhen,                      kWired,     &Dialogue::WireTellWhen,               &Dialogue::TellAtOpening},
      {kAnswersItsCaller,              kWired,     &Dialogue::WireAnswersItsCaller,       &Dialogue::EmptyAnswer},
      {kPlaceWhile,                    kWired,     &Dialogue::WirePlaceWhile,             &Dialogue::PlaceAsRuled, HostRuleRow::Step::kOpened},
  };
  return kRows;
}
// clang-format on

const HostRuleRow* FindHostRule(int kind) {
  for (const HostRuleRow& row : Dialogue::HostRules())
    if (row.kind == kind) return &row;
  return nullptr;
}

// Kinds unknown here and kinds marked kAnswered go to TableForm; a flag has a row but no wire
// function, so nothing is attached for it.
void Dialogue::WireHostRule(const FormRule& rule) {
  const HostRuleRow* row = FindHostRule(rule.hostRule);
  if (!row || row->use == HostRuleUse::kAnswered) {
    TableForm::WireHostRule(rule);
    return;
  }
  if (row->wire) (this->*row->wire)(rule);
}

// Unlike WirePickInto, the choice stays in the combo box after it is added, and there is neither a
// button nor a double click.
void Dialogue::WirePickIntoKeepingChoice(const FormRule& rule) {
  auto* box = &Named<ui::TextBox>(rule.target);
  auto* combo = &Named<ui::ComboBox>(rule.source);
  OnClick(rule.source, [combo, box] {
    if (combo->ListIndex() >= 0 && !combo->Text().empty()) AddSelectionToTextBox(*combo, *box);
  });
}

// Each change of the source replaces the target's text with as many free columns as the source
// names, so 3 elements give 3 columns; what the user typed in the target is lost.
void Dialogue::WireProposeFreeColumns(const FormRule& rule) {
  auto* into = &Named<ui::TextBox>(rule.target);
  auto* from = &Named<ui::TextBox>(rule.source);
  OnChange(rule.source, [this, into, from] {
    into->SetText(FreeElementList(Worksheet(), kColumns, CountElements(from->Text())));
  });
}

void Dialogue::WireProposeFreeColumnsFor(const FormRule& rule) {
  auto* into = &Named<ui::TextBox>(rule.target);
  auto* count = &Named<ui::TextBox>(rule.source);
  OnChange(rule.source, [this, into, count] { into->SetText(FreeColumnsForCount(Worksheet(), count->Text())); });
}

void Dialogue::WireProposeFreeColumnsAsMany(const FormRule& rule) {
  OnEachClickOrChange(rule.source, [this, rule] { ProposeFreeColumnsAsMany(rule); });
}

// At opening (the row's opening step) and after Reset.
void Dialogue::WireEmptyWhenUnlisted(const FormRule& rule) {
  if (cmdReset) OnClick(cmdReset->Name(), [this, rule] { EmptyUnlistedText(rule); });
}

// RefillLeavingOut and RefillOfLength.
void Dialogue::WireRefill(const FormRule& rule) {
  const std::vector<ui::Control*> named = NamedBoxes(rule.source);
  const ListFill fill = rule.fill ? *rule.fill : RowFill(rule.target);
  const bool ofLength = rule.hostRule == kRefillOfLength;
  ui::Control* list = &NamedControl(rule.target);
  OnEachChange(named, [this, list, named, fill, ofLength] {
    std::string names;
    for (const ui::Control* box : named) names += BoxText(*box);
    // The two rules differ in the filter and in the text: picking by length keeps what the combo
    // box reads, leaving out does not put it back.
    const ElementFilters filters = ofLength ? OfLengthOf(Worksheet(), FiltersOf(fill), names)
                                            : LeavingOut(Worksheet(), FiltersOf(fill), names);
    RefillList(*list, fill, filters, /*keepText=*/ofLength);
  });
}

// Offers columns as long as the one named in the first source box, less those named in the
// leaving-out boxes. The choice is emptied at each refill, so it must be made again.
void Dialogue::WireRefillAfreshOfLength(const FormRule& rule) {
  auto* combo = &Named<ui::ComboBox>(rule.target);
  const std::vector<ui::Control*> lengthOf = NamedBoxes(rule.source);
  const std::vector<ui::Control*> leavingOut =
      rule.button.empty() ? std::vector<ui::Control*>() : NamedBoxes(rule.button);
  const ListFill fill = RowFill(rule.target);
  OnEachChange(lengthOf, [this, combo, lengthOf, leavingOut, fill] {
    ElementFilters filters = FiltersOf(fill);
    // Without a column number in the box no length is set here, so the list is not narrowed by
    // this rule's length.
    if (const std::int32_t column = ElementNumber(BoxText(*lengthOf.front())); column > 0)
      filters.length = WsGetElementLength(Worksheet(), kColumns, column);
    std::string named;
    for (const ui::Control* box : leavingOut) named += BoxText(*box) + " ";
    if (!leavingOut.empty()) filters = LeavingOut(Worksheet(), filters, named);
    RefillList(*combo, fill, filters, /*keepText=*/false);
    combo->SetText("");
  });
}

// When the first box names a factor, its number of levels is written in and the target is
// disabled; when it does not, the target is enabled and keeps its text for the user to type over.
void Dialogue::WireLevelsOfFactor(const FormRule& rule) {
  auto* box = &NamedControl(rule.target);
  const std::vector<ui::Control*> column = NamedBoxes(rule.source);
  OnEachChange(column, [this, box, column] {
    const std::optional<std::int32_t> levels = FactorLevels(Worksheet(), BoxText(*column.front()));
    if (levels) {
      if (auto* combo = dynamic_cast<ui::ComboBox*>(box)) combo->SetText(std::to_string(*levels));
      else if (auto* text = dynamic_cast<ui::TextBox*>(box)) text->SetText(std::to_string(*levels));
      else throw std::logic_error(Name() + ": " + ControlKeyOf(*box) + " shows no number");
    }
    box->SetEnabled(!levels);
  });
}

// The host's own tests are asked first; an empty answer means the condition is not one of them,
// and TableForm decides. A plain false is an answer and is returned as such, which is why the
// optional is tested and not its content.
bool Dialogue::HostHolds(const Condition& condition, const ControlValues& values) const {
  if (const std::optional<bool> holds =
          WithInputs(values, [&](const CommandInputs& in) { return DialogueTestHolds(condition, in); }))
    return *holds;
  return TableForm::HostHolds(condition, values);
}

void Dialogue::ProposeFreeColumnsAsMany(const FormRule& rule) {
  Named<ui::TextBox>(rule.target).SetText(FreeColumnsAsMany(Worksheet(), rule.propose(CurrentValues())));
}

// The order of the table's rows decides, not the order of the rules in the form, so a rule that
// needs another kind's result at the same step needs a later row. Rows of another step are passed
// over and run at their own call.
void Dialogue::RunOpeningRules(HostRuleRow::Step step) {
  for (const HostRuleRow& row : HostRules()) {
    if (!row.atOpening || row.step != step) continue;
    ForEachRuleOf(static_cast<DialogueRule>(row.kind), [this, &row](const FormRule& rule) { (this->*row.atOpening)(rule); });
  }
}

void Dialogue::AfterRestore() {
  RunOpeningRules(HostRuleRow::Step::kKeptBack);
  // Cleared after the opening rules, which can still read the carried-over columns through the
  // program's exchange.
  if (HasFlag(kForgetsCarriedOverColumns)) services_.program.Exchange().carriedOverColumns.clear();
}

void Dialogue::EmptyUnlistedText(const FormRule& rule) {
  auto& box = Named<ui::TextBox>(rule.target);
  ui::Control& list = NamedControl(rule.source);
  if (auto* listBox = dynamic_cast<ui::ListBox*>(&list)) RemoveUnknownElements(*listBox, box);
  else if (auto* combo = dynamic_cast<ui::ComboBox*>(&list)) RemoveUnknownElements(*combo, box);
  else throw std::logic_error(Name() + ": " + ControlKeyOf(list) + " is no list");
}

// Two sources are special and handled first, because they are not element kinds counted from 1
// like the others.
void Dialogue::FillList(ui::Control& list, const ListFill& fill) {
  if (fill.source == kMonthBoxFill) {
    FillMonthBox(list, fill);
    return;
  }
  if (fill.source == kGraphSettingFill) {
    ChooseGraphSetting(list, fill);
    return;
  }
  const std::vector<std::string> items = CollectElementNames(Worksheet(), fill.source - 1, FiltersOf(fill));
  if (auto* listBox = dynamic_cast<ui::ListBox*>(&list)) {
    FillListControl(*listBox, items);
    // An index outside the items selects nothing, so a fill may ask for the first item of a list
    // that turns out empty.
    if (fill.select >= 0 && fill.select < listBox->ListCount()) listBox->SetSelected(fill.select, true);
  } else if (auto* combo = dynamic_cast<ui::ComboBox*>(&list)) {
    if (items.empty()) return;
    const std::optional<int> choose =
        fill.select == ListFill::kKeepChoice ? std::nullopt : std::optional<int>(fill.select);
    FillListControl(*combo, items, choose, fill.addBlank);
  } else {
    throw std::logic_error(Name() + ": " + ControlKeyOf(list) + " is no list to fill");
  }
}

bool Dialogue::HasFlag(DialogueRule flag) const {
  return std::ranges::any_of(form_.rules, [flag](const FormRule& rule) { return IsHostRule(rule, flag); });
}

std::int32_t Dialogue::HostMaximum(const FormRule& rule, const ControlValues& values) const {
  if (rule.hostRule != kSpinUpToFor) return TableForm::HostMaximum(rule, values);
  return WithInputs(values, HostFunction<SpinTopFunction>(rule.hostData));
}

std::string Dialogue::HostValue(const FormRule& rule, const ControlValues& values) const {
  if (rule.hostRule != kSetFromProgram) return TableForm::HostValue(rule, values);
  return WithInputs(values, HostFunction<ProgramValueFunction>(rule.hostData));
}

// No owner means that the kept values are not tied to a worksheet; otherwise they belong to the
// worksheet current at the time of the call.
std::optional<std::string> Dialogue::StateOwner() const {
  if (HasFlag(kKeptForEveryWorksheet)) return std::nullopt;
  return CurrentWorksheetName(services_.worksheet);
}

void Dialogue::ShowHelp() { ShowDialogueHelp(services_.help, services_.helpFolder, *this); }

void Dialogue::AfterOk() {
  RememberKeptWorksheet();
  // A table window keeps its own last dialogue.
  if (!HasFlag(kJoinsNoLastDialogues) && !services_.table) services_.events.DialogueCompleted(*this);
  ActAfterOkOnWindow();
}

// ---- Building and sending ------------------------------------------------------------------

// Whatever the user answers, a refusal keeps the dialogue open and a note lets the command go:
// OK is the only button.
void Dialogue::ShowBox(const std::string& text, BoxStyle style) const {
  const bool underProgram = style == BoxStyle::kInformation || HasFlag(kMessagesTitledWithProgram);
  ShowMessage(services_.prompts, text, kOkOnlyStyle, underProgram ? std::string(kProgramTitle) : Caption());
}

CommandOutcome Dialogue::BuildOutcome() const { return BuildOutcome(CurrentValues()); }

// The values come by copy because the picks kept by grids are written into them first. Numbers are
// read next, so a bad number is refused with the focus on its control and the builder does not
// run.
CommandOutcome Dialogue::BuildOutcome(ControlValues values) const {
  if (!form_.build) throw std::logic_error(Name() + " has no builder");
  // The builder reads the picks its grids keep as their fills do.
  ForEachRuleOf(kKeepsGridPicks, [&](const FormRule& rule) { values = WithGridPicks(std::move(values), rule.target); });
  if (const std::optional<ui::NumberRefusal> refusal = ReadNumbers(values))
    return CommandOutcome::Refuse(refusal->message).FocusOn(refusal->control);
  return WithInputs(values, form_.build);
}

void Dialogue::RefuseNumber(const ui::NumberRefusal& refusal) {
  Send(CommandOutcome::Refuse(refusal.message).FocusOn(refusal.control));
}

void Dialogue::GiveBlanksTheirDefaults() {
  ForEachRuleOf(kBlankTakesAtOk, [this](const FormRule& rule) {
    // Values are read anew for each rule, so a default just filled in counts in the next rule's
    // condition.
    if (!Holds(rule.when, CurrentValues())) return;
    auto& box = Named<ui::TextBox>(rule.target);
    if (conv::TrimBlanks(box.Text()).empty()) box.SetText(std::string(rule.value));
  });
}

bool Dialogue::CarryOut(Trigger trigger) {
  // Must come before BuildOutcome, which reads the controls; otherwise the builder would see the
  // blanks.
  GiveBlanksTheirDefaults();
  const CommandOutcome outcome = BuildOutcome();
  if (!Send(outcome)) return false;
  if (trigger == Trigger::kApply) DisableAfterApply();
  // A command the builder gives no preview of is one the recall list does not keep.
  if (preview_ && !outcome.preview.empty()) {
    // Reached just after Send succeeds, so a refused command does not enter the recall list.
    if (preview_->hostRule == kPreviewCommandRecallingEach) recall_.Push(outcome.preview);
    else recall_.RememberUnlessRecent(outcome.preview);
  }
  return true;
}

void Dialogue::WirePreview(const FormRule& rule) {
  // The pointer is kept for later clicks and for CarryOut, so the rule must live as long as the
  // dialogue; a second preview rule would take its place.
  preview_ = &rule;
  auto* box = &Named<ui::TextBox>(rule.target);
  auto* recall = &Named<ui::ComboBox>(rule.source);
  recall->Clear();
  FillListControl(*recall, recall_.Entries(), -1, true);
  OnClick(rule.button, [this, box] {
    GiveBlanksTheirDefaults();  // the preview reads what OK would
    ControlValues values = CurrentValues();
    // The command box is blanked in the copied values, so the preview is built from the other
    // controls and not from an earlier preview the user may have edited.
    values.Set(std::string(preview_->target), "");
    const CommandOutcome outcome = BuildOutcome(std::move(values));
    // A refusal empties the box and is then shown. On success the box takes the focus, so that
    // leaving it runs the lost-focus handler below, which decides what becomes of an edited
    // command.
    box->SetText(outcome.Refused() ? std::string() : outcome.preview);
    if (outcome.Refused()) ShowRefusal(outcome);
    else box->SetFocus();
  });
  // An edited command is used only when the user goes from it straight to OK.
  box->OnLostFocus = [this, box](ui::Control* next) {
    // Moving the focus to OK presses it while the text is still there; a move to another control
    // drops the text.
    if (next == cmdOkay) cmdOkay->Click();
    else box->SetText("");
  };
  OnClick(rule.source, [box, recall] {
    if (!recall->Text().empty()) box->SetText(recall->Text());
  });
}

void Dialogue::WirePickDay(const FormRule& rule) {
  auto* box = &Named<ui::TextBox>(rule.target);
  OnClick(rule.button, [this, box, when = rule.when] {
    const std::string day = services_.program.PickDayNumber();
    if (day.empty()) return;
    const ControlValues values = CurrentValues();
    const bool append = ui::Holds(when, values, [this, &values](const Condition& test) { return HostHolds(test, values); });
    // The rule's condition chooses between replacing and adding. Adding "12" to "5" gives "5 12";
    // adding it to an empty box gives " 12", and the trim takes the leading blank off.
    if (!append) box->SetText(day);
    else box->SetText(std::string(conv::TrimBlanks(box->Text() + " " + day)));
  });
}

void Dialogue::WireOpensDialogue(const FormRule& rule) {
  const DialogueOpening* opening = OpeningOf(rule);
  if (!opening || !opening->input)
    throw std::logic_error(Name() + ": the button " + std::string(rule.button) + " opens no dialogue");
  const std::vector<ui::Control*> ticked = NamedBoxes(rule.source);
  OnClick(rule.button, [this, opening, ticked] {
    const CommandOutcome input = WithInputs(CurrentValues(), opening->input);
    if (input.Refused()) {
      ShowRefusal(input);
      return;
    }
    // The other dialogue may not be completed, or this form may be unloaded while it is open; in
    // both cases the boxes are left alone.
    if (!services_.program.ShowDialogueFor(opening->dialogue, input.text) || !IsLoaded()) return;
    for (ui::Control* box : ticked) dynamic_cast<ui::CheckBox&>(*box).SetValue(1);
  });
}

void Dialogue::SetOpenerInput(std::string /*input*/) {
  throw std::logic_error(Name() + " is opened by no other dialogue's button");
}

// The message comes first and the focus after it, and IsLoaded is asked in between because the
// form may be gone by the time the box closes. In "fg[2,1]" the bracket is at position 2, so "fg"
// names the control and sscanf reads row 2 and column 1; without a bracket the whole text is the
// name.
void Dialogue::ShowRefusal(const CommandOutcome& refused) {
  ShowBox(refused.refusal, refused.refusalStyle);
  if (refused.focus.empty() || !IsLoaded()) return;
  // A grid's cell ("fg[2,1]") gets the grid's cursor.
  const std::size_t cell = refused.focus.find('[');
  // A member of an array is named by its key ("cboStatInto6").
  ui::Control& control = *NamedControls(refused.focus.substr(0, cell)).front();
  if (refused.clearFocus)
    if (auto* box = dynamic_cast<ui::TextBox*>(&control)) box->SetText("");
  if (auto* grid = dynamic_cast<ui::FlexGrid*>(&control); grid && cell != std::string::npos) {
    int row = 0, col = 0;
    if (std::sscanf(refused.focus.c_str() + cell, "[%d,%d]", &row, &col) == 2) grid->Model().Select(row, col, row, col);
  }
  FocusRefused(control);
}

// True means the outcome was dealt with, false that the dialogue has to stay open. The order
// matters: notes first, then refusals and size limits, then the question, so that nothing in the
// worksheet has changed when the user says no.
bool Dialogue::Send(const CommandOutcome& outcome) {
  for (const CommandNote& note : outcome.notes) ShowBox(note.text, note.style);
  if (outcome.Refused()) {
    ShowRefusal(outcome);
    return false;
  }
  if (outcome.inWindowsOnly) {
    CarryOutWindowEffects(outcome);
    return true;
  }
  if (outcome.change || (services_.table && outcome.text.empty())) {
    // A change of a table window is carried out in place of a command; a table window's
    // dialogue with nothing to send sends nothing.
    if (!outcome.change) return true;
    // The change gives back nothing on success, a message when it is refused, and an empty message
    // when it is refused with nothing to show. The first returns true, the second shows a box and
    // returns false, the third just returns false.
    const std::optional<std::string> refusal = outcome.change();
    if (refusal && !refusal->empty()) ShowBox(*refusal, BoxStyle::kInformation);
    return !refusal;
  }
  // The lesser of the worksheet's room and the fixed limit holds: with a capacity of 50 under a
  // larger limit, order 60 is refused.
  const std::int32_t largestMatrix =
      std::min(WsGetElementCapacity(services_.worksheet, kColumns), worksheet::kMaxMatrixOrder);
  if (outcome.matrixOrder > largestMatrix) {
    ShowBox(MatrixTooLargeMessage(outcome.matrixOrder, largestMatrix));
    return false;
  }
  if (!outcome.question.empty()) {
    const bool okCancel = outcome.questionOkCancel;
    const ui::Reply answer = services_.prompts.MessageBox(
        outcome.question, okCancel ? ui::MessageButtons::OkCancel : ui::MessageButtons::YesNo,
        okCancel ? ui::MessageIcon::None : ui::MessageIcon::Question, Caption());
    if (answer != (okCancel ? ui::Reply::Ok : ui::Reply::Yes)) return false;
  }
  // The matrix must have its size before the command runs, and is sized after the question so that
  // a no leaves it alone.
  if (outcome.matrixOrder > 0) EnsureMatrixSize(services_.worksheet, services_.worksheetWindow, outcome.matrixOrder);
  // Set before sending because the command may read it; the earlier value is kept so that the
  // catch below can put it back.
  const std::optional<std::string> xColumnBefore = SetPlotXColumn(outcome);
  try {
    services_.commands.SendCommand(outcome.text);
  } catch (const std::exception& error) {
    if (xColumnBefore) services_.program.Exchange().plotXColumn = *xColumnBefore;
    services_.prompts.MessageBox(error.what(), ui::MessageButtons::Ok, ui::MessageIcon::Exclamation, Caption());
    return false;
  }
  CarryOutWindowEffects(outcome);
  if (!HasFlag(kEchoesNoCaption)) EchoToOutput(services_.output, Caption());
  if (outcome.carryOver) services_.program.Exchange().carriedOverColumns = *outcome.carryOver;
  if (outcome.scrollTo)
    ScrollWorksheetToElements(services_.worksheet, services_.worksheetWindow, outcome.scrollTo->elements,
                              outcome.scrollTo->row);
  // Sending may have unloaded the form, so IsLoaded is asked again before each step that touches
  // controls.
  if (!outcome.untickAfterSending.empty() && IsLoaded())
    for (ui::Control* box : NamedBoxes(outcome.untickAfterSending))
      if (auto* check = dynamic_cast<ui::CheckBox*>(box)) check->SetValue(0);
  if (outcome.freshColumnsAfterSending && IsLoaded()) RenewFreeColumns(*outcome.freshColumnsAfterSending);
  if (IsLoaded())
    for (const auto& [box, text] : outcome.setAfterSending) Named<ui::TextBox>(box).SetText(text);
  return true;
}

}  // namespace tolvar::dialogues
