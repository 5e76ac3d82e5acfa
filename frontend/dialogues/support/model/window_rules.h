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

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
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
using WindowOpeningFunction = WindowOpening (*)(const CommandInputs&);
template <WindowOpeningFunction Opening>
constexpr FormRule OpensFromWindow() {
  FormRule rule = ui::HostRule(kOpensFromWindow, {});
  rule.hostData = &kHostFunction<Opening>;
  return rule;
}

// What the dialogue offers once it is open: OK and Apply, or not, and a message shown first
// under the program's name ("" for none): a table its change cannot work on.
struct WindowOffer {
  bool ok = true;
  bool apply = true;
  std::string problem;
};
using WindowOfferFunction = WindowOffer (*)(const CommandInputs&);
template <WindowOfferFunction Offer>
constexpr FormRule OffersFromWindow() {
  FormRule rule = ui::HostRule(kOffersFromWindow, {});
  rule.hostData = &kHostFunction<Offer>;
  return rule;
}

// A grid's rows as the window's model gives them.
struct GridFill {
  std::vector<std::vector<std::string>> rows;  // the rows below the fixed rows, each from column 0
  std::vector<std::string> heading;            // the first fixed row's cells (none: as the table has them)
  std::vector<std::string> rowData;            // each row's data (none: none)
  std::optional<std::pair<std::int32_t, std::int32_t>> select;  // the cell chosen once filled (grid row, column)
  std::vector<std::pair<std::int32_t, std::string>> pickLists;  // columns whose cells pick from a list ("|a|b| |")
  // How the rows look (rows counted among `rows`, from 0; columns from 0). Each fill starts the
  // rows afresh: shown, in the grid's own font and colours.
  std::vector<std::int32_t> hiddenRows;                        // kept in their place, not shown
  std::vector<std::pair<std::int32_t, bool>> hiddenColumns;    // a column hidden (true) or shown again
  std::vector<std::pair<std::int32_t, std::int32_t>> boldCells;  // (row, column)
  struct CellColour {
    std::int32_t row = 0;
    std::int32_t col = 0;
    std::uint32_t colour = 0;  // 0x00BBGGRR
  };
  std::vector<CellColour> backColours;
  // Columns first..last sized to their texts with room to spare for the font the grid draws.
  std::optional<std::pair<std::int32_t, std::int32_t>> fitColumns;
  bool selectionOff = false;  // no cell is ever shown chosen (a grid the mouse edits)
};
using GridFillFunction = std::optional<GridFill> (*)(const CommandInputs&);
// At each opening once the kept values are back, and after each Click or Change of one of the
// `sources`, the grid's rows below its fixed rows are those `Fill` gives for the form's values,
// the worksheet and the window (std::nullopt leaves the grid as it is; no rows empty it):
// `GridFromWindow<LevelRows>("fg", "CboFactor")`.
template <GridFillFunction Fill>
constexpr FormRule GridFromWindow(std::string_view grid, std::string_view sources) {
  FormRule rule = ui::HostRule(kGridFromWindow, grid, sources);
  rule.hostData = &kHostFunction<Fill>;
  return rule;
}

// ---- The grids the user edits with the mouse (frame/window_grid_rules.cpp) ----------------------
//
// The mouse on a grid (frame/grid_mouse.h): a press and a release on the same cell is a click on
// it; a press on a row's name (a fixed column) released over another row drags that row there.
// What a click or a drag does is a pure edit of the grid's values: the function reads the cells
// (and the window) from the inputs and gives the grid's rows anew, as GridFromWindow's fill
// does (std::nullopt: nothing changes). Rows are grid rows, the fixed rows counted.
//
//   GridClickEdits<ClickLevelRow>("fg"),   // a click switches a True/False cell
//   GridDragMoves<DragLevelRow>("fg"),     // a level dragged by its name moves
using GridMouseEdit = std::optional<GridFill> (*)(const CommandInputs& inputs, std::int32_t a, std::int32_t b);
// `Click(inputs, row, col)` for a click on cell (row, col).
template <GridMouseEdit Click>
constexpr FormRule GridClickEdits(std::string_view grid) {
  FormRule rule = ui::HostRule(kGridClickEdits, grid);
  rule.hostData = &kHostFunction<Click>;
  return rule;
}
// `Drag(inputs, from, to)` for the row `from` dragged onto the row `to`.
template <GridMouseEdit Drag>
constexpr FormRule GridDragMoves(std::string_view grid) {
  FormRule rule = ui::HostRule(kGridDragMoves, grid);
  rule.hostData = &kHostFunction<Drag>;
  return rule;
}

// A cell of column `Col` is edited only by choosing from the list `Picks` gives for its grid row
// ("A|B|C", as the row's factor has them in the window; "": the cell is not edited); the grid's
// other cells are not edited: `CellPicksFromWindow<LevelPicks, 1>("fg")`.
struct CellPicksOf {
  std::string (*picks)(const CommandInputs& inputs, std::int32_t row);
  std::int32_t col;
};
template <std::string (*Picks)(const CommandInputs&, std::int32_t), std::int32_t Col>
inline constexpr CellPicksOf kCellPicksOf{Picks, Col};
template <std::string (*Picks)(const CommandInputs&, std::int32_t), std::int32_t Col>
constexpr FormRule CellPicksFromWindow(std::string_view grid) {
  FormRule rule = ui::HostRule(kCellPicksFromWindow, grid);
  rule.hostData = &kCellPicksOf<Picks, Col>;
  return rule;
}

// A grid of (name, value) rows keeps, while the dialogue is open, the value last shown for each
// name (not empty), also once a refill has left its row out: before each of GridFromWindow's
// fills, and before the builder runs, the kit takes what the grid shows, and the fill and the
// builder read what was kept through PickedInGrid(inputs.values, grid). Each opening starts with
// nothing kept.
constexpr FormRule KeepsGridPicks(std::string_view grid) { return ui::HostRule(kKeepsGridPicks, grid); }
// The key under which the fill's values hold the kept (name, value) rows, as a grid of two columns.
inline std::string GridPicksKey(std::string_view grid) { return std::string(grid) + ".picks"; }
inline std::map<std::string, std::string, std::less<>> PickedInGrid(const ControlValues& values, std::string_view grid) {
  std::map<std::string, std::string, std::less<>> picks;
  const std::string key = GridPicksKey(grid);
  if (!values.Find(ui::CountKey(key))) return picks;
  for (std::int32_t r = 0; r < values.Rows(key); ++r) picks[values.Cell(key, r, 0)] = values.Cell(key, r, 1);
  return picks;
}

// The button changes the window at once (no OK): `Change` gives the change as a builder does
// (CommandOutcome::ChangeWindow; a refusal is shown, nothing else is sent), carried out at the
// click; then the control `then` raises its Click, so that what follows it is filled anew from
// the window: `ChangesWindowOnClick<DeleteMergedLevel>("cmdDelete", "CboFactor")`.
using WindowChangeFunction = CommandOutcome (*)(const CommandInputs&);
template <WindowChangeFunction Change>
constexpr FormRule ChangesWindowOnClick(std::string_view button, std::string_view then) {
  FormRule rule = ui::HostRule(kChangesWindowOnClick, then, {}, button);
  rule.hostData = &kHostFunction<Change>;
  return rule;
}

// CopySelection (dialogue_form.h) by a list's own rule of adding: the items chosen in `from`
// are unselected and handed to `Add` with the items of `to`; the items `Add` appends go to the
// end of `to`: `CopySelectionBy<AddToMergeList>("lstData", "lstTerms", "cmdSelect")`.
using ListAdding = void (*)(std::vector<std::string>&, const std::vector<std::string>&);
template <ListAdding Add>
constexpr FormRule CopySelectionBy(std::string_view from, std::string_view to, std::string_view button) {
  FormRule rule = CopySelection(from, to, button);
  rule.hostData = &kHostFunction<Add>;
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
using KeptSettlingFunction = ControlValues (*)(const CommandInputs&);
template <KeptSettlingFunction Settle>
constexpr FormRule KeptGivesWayToWindow() {
  FormRule rule = ui::HostRule(kKeptGivesWayToWindow, {});
  rule.hostData = &kHostFunction<Settle>;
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
using AfterOkAction = void (*)(const CommandInputs&);
template <AfterOkAction Act>
constexpr FormRule AfterOkOnWindow() {
  FormRule rule = ui::HostRule(kAfterOkOnWindow, {});
  rule.hostData = &kHostFunction<Act>;
  return rule;
}

}  // namespace tolvar::dialogues
