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
