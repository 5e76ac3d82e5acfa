/*
 * Carries the omit choice for each missing-value kind between the engine and the boxes.
 * MissingOpening reads the engine's choice into control values, and MissingCommand returns a
 * change that writes them back and rebuilds the table. Both get the kinds shown from the same
 * worksheet rule, so a hidden box does not overwrite its kind's action.
 */
#include "frontend/dialogues/tables/missing/missing_command.h"

#include "frontend/dialogues/tables/common/table_window_change.h"
#include "frontend/tables/engine/tables_backend.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues::tables {

std::array<bool, 3> MissingKindsShown(const std::array<double, 3>& codes) {
  // Codes {-9999, -9999, -9997} show all three kinds although the first two are equal; {-9999,
  // -9998, -9998} fall through to {true, true, false}.
  if (codes[1] != codes[2]) return {true, true, true};
  return {true, codes[0] != codes[1], false};
}

std::array<bool, 3> MissingKindsShown(const WorksheetView& worksheet) {
  std::array<double, 3> codes{};
  for (int k = 0; k < 3; ++k) codes[static_cast<std::size_t>(k)] = WsGetMissingValue(worksheet, k);
  return MissingKindsShown(codes);
}

ControlValues MissingOpeningValues(const TablesBackend& engine) {
  ControlValues v;
  for (int k = 0; k < 3; ++k) v.Add(ControlKey("chkMissOpt", k), engine.MissingData.Omits(k) ? "1" : "0");
  return v;
}

void ApplyMissing(TablesBackend& engine, const ControlValues& v, const std::array<bool, 3>& shown) {
  for (int k = 0; k < 3; ++k) {
    // The engine's action: -1 omits the row, 0 keeps it for the other summaries.
    if (shown[static_cast<std::size_t>(k)]) engine.MissingData.SetMissingAction(v.Ticked("chkMissOpt", k) ? -1 : 0, k);
  }
}

CommandOutcome MissingCommand(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  if (!window) return {};
  // Values and kinds are captured as copies, so the change does not depend on the inputs staying
  // alive; the window is a bare pointer and must outlive it.
  return CommandOutcome::ChangeWindow([window, values = in.values, shown = MissingKindsShown(in.worksheet)] {
    ApplyMissing(window->Engine(), values, shown);
    return RebuildTable(*window) ? std::nullopt : std::optional<std::string>("");  // the engine said why
  });
}


WindowOpening MissingOpening(const CommandInputs& in) {
  const std::array<bool, 3> shown = MissingKindsShown(in.worksheet);
  TableHost* window = WindowWithEngine(in);
  WindowOpening opening;
  if (window) opening.values = MissingOpeningValues(window->Engine());
  // Visibility is set even without an engine, since it rests on the worksheet alone.
  for (int k = 0; k < 3; ++k)
    for (const char* name : {"chkMissOpt", "LblMiss"}) opening.visible.emplace_back(ControlKey(name, k), shown[static_cast<std::size_t>(k)]);
  return opening;
}

WindowOffer MissingOffer(const CommandInputs& in) { return ChangesOfferedFor(in, FailedTable::kApplyAndCancel); }

}  // namespace tolvar::dialogues::tables
