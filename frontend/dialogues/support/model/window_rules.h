#pragma once
// The rules of a dialogue that edits an open window (a table window's Margins, Scale, Sort ...).
// The window is a service of the dialogue (DialogueServices::window, and ProgramFacts::table
// for the builders); what the dialogue shows of it is a pure function of the window's model, so
// that a window's dialogue is a table like any other:
//
//   constexpr FormRule kRules[] = {
//       KeptPerWindow(),                        // the values OK keeps outlive the dialogue
//       OpensFromWindow<MarginsOpening>(),       // the boxes as the engine holds them
//       GridFromWindow<MarginGrid>("fg", ""),    // the grid's rows from the engine
//       OffersFromWindow<MarginsOffer>(),        // OK and Apply only for a table they can change
//   };
//
// The functions read the window through the builders' inputs (CommandInputs::program.table) and
// are Qt-free, so they are tested with the form's golden table.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues {

// The values OK keeps live with the window's family (ui::EditedWindow::KeptDialogueState): the
// window makes its dialogue anew at each opening, and the values come back at the next one, in
// any window of the family. Without a window, the dialogue keeps them as any dialogue does.
constexpr FormRule KeptPerWindow() { return ui::HostRule(kKeptPerWindow, {}); }

// Until OK runs, the window counts the dialogue as cancelled (ui::EditedWindow::SetCancelled(true)
// at each opening): Cancel, Escape and closing the dialogue all cancel. The change OK carries
// out tells the window otherwise.
constexpr FormRule CancelledUntilOk() { return ui::HostRule(kCancelledUntilOk, {}); }

// What a window's dialogue shows of the window at opening, apart from its lists: the values the
// controls take once the lists are filled, before the kept values come back (so kept values
// win), and, once the dialogue is open, controls shown or hidden, enabled or disabled and
// captioned or tipped as the window's model says (control keys: "OptNumStats1").
struct WindowOpening {
  ControlValues values;
  std::vector<std::pair<std::string, bool>> visible;
  std::vector<std::pair<std::string, bool>> enabled;
  std::vector<std::pair<std::string, std::string>> captions;
  std::vector<std::pair<std::string, std::string>> tips;
};
struct WindowOpeningOf {
  WindowOpening (*opening)(const CommandInputs& inputs);
};
template <WindowOpening (*Opening)(const CommandInputs&)>
inline constexpr WindowOpeningOf kWindowOpeningOf{Opening};
template <WindowOpening (*Opening)(const CommandInputs&)>
constexpr FormRule OpensFromWindow() {
  FormRule rule = ui::HostRule(kOpensFromWindow, {});
  rule.hostData = &kWindowOpeningOf<Opening>;
  return rule;
}

// What the dialogue offers once it is open: OK and Apply, or not, and a message shown first
// under the program's name ("" for none): a table its change cannot work on.
struct WindowOffer {
  bool ok = true;
  bool apply = true;
  std::string problem;
};
struct WindowOfferOf {
  WindowOffer (*offer)(const CommandInputs& inputs);
};
template <WindowOffer (*Offer)(const CommandInputs&)>
inline constexpr WindowOfferOf kWindowOfferOf{Offer};
template <WindowOffer (*Offer)(const CommandInputs&)>
constexpr FormRule OffersFromWindow() {
  FormRule rule = ui::HostRule(kOffersFromWindow, {});
  rule.hostData = &kWindowOfferOf<Offer>;
  return rule;
}

// A grid's rows as the window's model gives them.
struct GridFill {
  std::vector<std::vector<std::string>> rows;  // the rows below the fixed rows, each from column 0
  std::vector<std::string> heading;            // the first fixed row's cells (none: as the table has them)
  std::vector<std::string> rowData;            // each row's data (none: none)
  std::optional<std::pair<std::int32_t, std::int32_t>> select;  // the cell chosen once filled (grid row, column)
  std::vector<std::pair<std::int32_t, std::string>> pickLists;  // columns whose cells pick from a list ("|a|b| |")
};
struct GridFillOf {
  std::optional<GridFill> (*fill)(const CommandInputs& inputs);
};
template <std::optional<GridFill> (*Fill)(const CommandInputs&)>
inline constexpr GridFillOf kGridFillOf{Fill};
// At each opening once the kept values are back, and after each Click or Change of one of the
// `sources`, the grid's rows below its fixed rows are those `Fill` gives for the form's values,
// the worksheet and the window (std::nullopt leaves the grid as it is; no rows empty it):
// `GridFromWindow<LevelRows>("fg", "CboFactor")`.
template <std::optional<GridFill> (*Fill)(const CommandInputs&)>
constexpr FormRule GridFromWindow(std::string_view grid, std::string_view sources) {
  FormRule rule = ui::HostRule(kGridFromWindow, grid, sources);
  rule.hostData = &kGridFillOf<Fill>;
  return rule;
}

}  // namespace tolvar::dialogues

// ---- What a window's dialogue does past its opening ----------------------------------------
//
//   constexpr FormRule kRules[] = {
//       FlipsCellOnSpace("fg"),                      // True/False cells switched from the keyboard
//       KeptGivesWayToWindow<WeightsAsTheTableHas>(),  // the engine's weights, whatever was kept
//       DisabledAfterApply("OptNumStats"),            // the mode stays as applied
//       AfterOkOnWindow<ReportWeights>(),             // the engine reports to the output window
//   };

namespace tolvar::dialogues {

// The space bar (without Shift) on the grid switches the cursor's cell between the two choices of
// its column's pick list ("True|False": "True" becomes "False", anything else "True"); never a
// cell of the fixed rows, nor of a column without a list of two: `FlipsCellOnSpace("fg")`.
constexpr FormRule FlipsCellOnSpace(std::string_view grid) { return ui::HostRule(kFlipsCellOnSpace, grid); }

// Each time the kept values come back (at opening, before the lists the window fills, and at
// Reset), the controls take the values `Settle` gives for the form's values then, the worksheet
// and the window: a value the window decides whatever was kept, a kept choice the window no
// longer offers giving way. Values that name no control of the form are an error.
struct KeptSettlingOf {
  ControlValues (*settle)(const CommandInputs& inputs);
};
template <ControlValues (*Settle)(const CommandInputs&)>
inline constexpr KeptSettlingOf kKeptSettlingOf{Settle};
template <ControlValues (*Settle)(const CommandInputs&)>
constexpr FormRule KeptGivesWayToWindow() {
  FormRule rule = ui::HostRule(kKeptGivesWayToWindow, {});
  rule.hostData = &kKeptSettlingOf<Settle>;
  return rule;
}

// After an Apply that carried out its change, the controls ("a|b"; an array: all its members) are
// disabled until the dialogue closes: a choice that the window's change fixed.
constexpr FormRule DisabledAfterApply(std::string_view controls) {
  return ui::HostRule(kDisabledAfterApply, controls);
}

// Once OK has carried out the change (and the kept values are saved), `Act` is called with the
// form's values, the worksheet and the window: what the window does as the dialogue closes (its
// engine reporting the change to the output window).
struct AfterOkActionOf {
  void (*act)(const CommandInputs& inputs);
};
template <void (*Act)(const CommandInputs&)>
inline constexpr AfterOkActionOf kAfterOkActionOf{Act};
template <void (*Act)(const CommandInputs&)>
constexpr FormRule AfterOkOnWindow() {
  FormRule rule = ui::HostRule(kAfterOkOnWindow, {});
  rule.hostData = &kAfterOkActionOf<Act>;
  return rule;
}

}  // namespace tolvar::dialogues
