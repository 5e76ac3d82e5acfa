#include "frontend/dialogues/tables/missing/dlg_tables_missing.h"

#include "frontend/dialogues/tables/missing/missing_command.h"
#include "frontend/tables/engine/tables_backend.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/forms/control_state.h"

namespace tolvar::dialogues::tables {
namespace {

constexpr std::string_view kOmitTip = "If unchecked then the row is still included for other summaries in the same table";

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "txtMissing", .kind = kTextBox, .at = {120, 120, 4200, 1020}},
    {.name = "fraMiss", .kind = kFrame, .caption = "Omit missing row", .at = {120, 1260, 2160, 1320}, .toolTip = kOmitTip},
    {.name = "LblMiss", .kind = kLabel, .index = 0, .caption = " * ", .at = {240, 300, 480, 255}, .in = "fraMiss"},
    {.name = "chkMissOpt", .kind = kCheckBox, .index = 0, .at = {840, 285, 300, 285}, .in = "fraMiss", .toolTip = kOmitTip},
    {.name = "LblMiss", .kind = kLabel, .index = 1, .caption = " **", .at = {240, 630, 480, 255}, .in = "fraMiss"},
    {.name = "chkMissOpt", .kind = kCheckBox, .index = 1, .at = {840, 615, 300, 285}, .in = "fraMiss", .toolTip = kOmitTip},
    {.name = "LblMiss", .kind = kLabel, .index = 2, .caption = " ***", .at = {240, 960, 480, 255}, .in = "fraMiss"},
    {.name = "chkMissOpt", .kind = kCheckBox, .index = 2, .at = {840, 945, 300, 285}, .in = "fraMiss", .toolTip = kOmitTip},
};
// clang-format on

constexpr std::int32_t kHelpContents = 0;

}  // namespace

// Nothing is kept from one opening to the next: the engine holds the choice.
constinit const DialogueForm dlg_TablesMissing::kForm = {
    "dlg_TablesMissing", "Options for Missing values", kHelpContents, {0, 0, 5880, 3120}, kControls, {}};

void dlg_TablesMissing::WireControls() {
  auto& explanation = Named<ui::TextBox>("txtMissing");
  explanation.SetMultiLine(true);
  explanation.SetLocked(true);
}

void dlg_TablesMissing::FillFromTable() {
  Named<ui::TextBox>("txtMissing").SetText(kMissingExplanation);
  std::array<double, 3> codes{};
  for (int k = 0; k < 3; ++k) codes[static_cast<std::size_t>(k)] = WsGetMissingValue(Worksheet(), k);
  shown_ = MissingKindsShown(codes);
  const ControlValues opening = MissingOpeningValues(Engine());
  for (int k = 0; k < 3; ++k) {
    const bool shown = shown_[static_cast<std::size_t>(k)];
    NamedControl("chkMissOpt", k).SetVisible(shown);
    NamedControl("LblMiss", k).SetVisible(shown);
    RestoreControlValue(NamedControl("chkMissOpt", k), opening.Text("chkMissOpt", k));
  }
}

bool dlg_TablesMissing::ApplyToTable() {
  ApplyMissing(Engine(), CurrentValues(), shown_);
  return RebuildTable();
}

}  // namespace tolvar::dialogues::tables
