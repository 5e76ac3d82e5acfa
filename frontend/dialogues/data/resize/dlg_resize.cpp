#include "frontend/dialogues/data/resize/dlg_resize.h"

#include <span>

#include "frontend/dialogues/data/resize/resize_values.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::data {
namespace {

// Rows top to bottom: data columns (3), constants (2), strings (0), label columns (1), the
// matrix (4); each a caption, the Number box and its arrows, the Length box and its arrows.
// The lengths of strings and constants are shown but not edited.
// clang-format off
#define TOLVAR_SIZE_ROW(KIND, CAPTION, TOP, EDITED)                                                                    \
  {.name = "lblKind", .kind = kLabel, .index = KIND, .caption = CAPTION, .at = {120, (TOP) + 45, 1380, 255}, .in = "fraSizes"}, \
  {.name = "Howmany", .kind = kTextBox, .index = KIND, .at = {1560, TOP, 840, 315}, .in = "fraSizes"},                          \
  {.name = "updHowMany", .kind = kUpDown, .index = KIND, .at = {2400, TOP, 240, 315}, .in = "fraSizes"},                        \
  {.name = "Howlong", .kind = kTextBox, .index = KIND, .at = {2820, TOP, 960, 315}, .in = "fraSizes", .enabled = EDITED},       \
  {.name = "updHowLong", .kind = kUpDown, .index = KIND, .at = {3780, TOP, 240, 315}, .in = "fraSizes", .enabled = EDITED}

constexpr ControlRow kControls[] = {
    {.name = "fraSizes", .kind = kFrame, .caption = "Sizes", .at = {120, 60, 4200, 2580}},
    {.name = "lblNumber", .kind = kLabel, .caption = "Number", .at = {1560, 270, 1080, 255}, .in = "fraSizes"},
    {.name = "lblLength", .kind = kLabel, .caption = "Length", .at = {2820, 270, 1200, 255}, .in = "fraSizes"},
    TOLVAR_SIZE_ROW(3, "Data columns", 570, true),
    TOLVAR_SIZE_ROW(2, "Constants", 960, false),
    TOLVAR_SIZE_ROW(0, "Strings", 1350, false),
    TOLVAR_SIZE_ROW(1, "Label columns", 1740, true),
    TOLVAR_SIZE_ROW(4, "SSP matrix", 2130, true),

    {.name = "fraMissing", .kind = kFrame, .caption = "Missing values", .at = {120, 2760, 4200, 780}},
    {.name = "lblMissing", .kind = kLabel, .index = 0, .caption = "1.", .at = {120, 375, 300, 255}, .in = "fraMissing"},
    {.name = "txtMissing", .kind = kTextBox, .index = 0, .at = {420, 330, 900, 315}, .in = "fraMissing"},
    {.name = "lblMissing", .kind = kLabel, .index = 1, .caption = "2.", .at = {1500, 375, 300, 255}, .in = "fraMissing"},
    {.name = "txtMissing", .kind = kTextBox, .index = 1, .at = {1800, 330, 900, 315}, .in = "fraMissing"},
    {.name = "lblMissing", .kind = kLabel, .index = 2, .caption = "3.", .at = {2880, 375, 300, 255}, .in = "fraMissing"},
    {.name = "txtMissing", .kind = kTextBox, .index = 2, .at = {3180, 330, 900, 315}, .in = "fraMissing"},
};
#undef TOLVAR_SIZE_ROW
// clang-format on

// Nothing is kept: every showing shows the exchange area as its caller filled it.
constexpr std::span<const std::string_view> kKept = {};

constexpr int kKinds = 5;

// A value outside its arrows' range becomes the nearer end of it; one inside stays as typed.
void HoldToArrows(ui::TextBox& box, const ui::UpDown& arrows) {
  const std::int64_t value = BoxNumber(box.Text());
  if (value > arrows.Max()) box.SetText(std::to_string(arrows.Max()));
  else if (value < arrows.Min()) box.SetText(std::to_string(arrows.Min()));
}

}  // namespace

constinit const DialogueForm dlg_Resize::kForm = {
    "dlg_Resize", "Worksheet sizes", 0, {0, 0, 6060, 3720}, kControls, kKept};

worksheet::SizeExchange& dlg_Resize::Area() const { return Services().program.Exchange().sizes; }

void dlg_Resize::WireControls() {
  cmdOkay->SetCaption("OK");
  for (int k = 0; k < kKinds; ++k) {
    auto& howMany = Named<ui::TextBox>("Howmany", k);
    auto& howLong = Named<ui::TextBox>("Howlong", k);
    auto& updHowMany = Named<ui::UpDown>("updHowMany", k);
    auto& updHowLong = Named<ui::UpDown>("updHowLong", k);
    updHowMany.SetBuddy(&howMany);
    updHowLong.SetBuddy(&howLong);
    howMany.OnLostFocus = [this, k](ui::Control*) { Howmany_LostFocus(k); };
    howLong.OnLostFocus = [this, k](ui::Control*) { Howlong_LostFocus(k); };
  }
}

void dlg_Resize::AfterLoad() {
  written_ = false;
  Area().cancelled = false;
}

void dlg_Resize::AfterReset() { ShowArea(); }

void dlg_Resize::ShowArea() {
  const worksheet::SizeExchange& area = Area();
  const ControlValues shown = ShownSizes(area);
  for (int k = 0; k < kKinds; ++k) {
    // The arrows' limits first: a new limit brings their value, and so the box, into range.
    Named<ui::UpDown>("updHowMany", k).SetMax(static_cast<int>(UpperLimit(area, k, false)));
    Named<ui::UpDown>("updHowLong", k).SetMax(static_cast<int>(UpperLimit(area, k, true)));
    Named<ui::TextBox>("Howmany", k).SetText(shown.Text("Howmany", k));
    Named<ui::TextBox>("Howlong", k).SetText(shown.Text("Howlong", k));
  }
  for (int i = 0; i < 3; ++i) Named<ui::TextBox>("txtMissing", i).SetText(shown.Text("txtMissing", i));
  Named<ui::Frame>("fraMissing").SetVisible(area.missingCodes[0] != 0);
}

void dlg_Resize::Howmany_LostFocus(int kind) {
  HoldToArrows(Named<ui::TextBox>("Howmany", kind), Named<ui::UpDown>("updHowMany", kind));
  if (kind == kColumnKind) HoldMatrixOrderToColumns();
}

void dlg_Resize::Howlong_LostFocus(int kind) {
  HoldToArrows(Named<ui::TextBox>("Howlong", kind), Named<ui::UpDown>("updHowLong", kind));
}

void dlg_Resize::HoldMatrixOrderToColumns() {
  auto& arrows = Named<ui::UpDown>("updHowLong", kMatrixKind);
  arrows.SetMax(static_cast<int>(MatrixOrderLimit(Area(), Named<ui::TextBox>("Howmany", kColumnKind).Text())));
  HoldToArrows(Named<ui::TextBox>("Howlong", kMatrixKind), arrows);
}

bool dlg_Resize::CarryOut() {
  // The boxes are held to their limits here too: a value confirmed with Enter never left its box.
  Area() = SizesFromBoxes(CurrentValues(), Area());
  written_ = true;
  return true;
}

CommandOutcome dlg_Resize::BuildCommand(const ControlValues& /*values*/, const WorksheetView& /*worksheet*/) const {
  return {};  // OK writes the exchange area (CarryOut); no command goes to the server
}

void dlg_Resize::Form_QueryUnload(bool& /*cancel*/, ui::UnloadMode /*mode*/) {
  // Cancel, Esc and the close box alike leave the area as it was.
  if (!written_) Area().cancelled = true;
}

}  // namespace tolvar::dialogues::data
