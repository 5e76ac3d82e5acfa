#include "frontend/dialogues/data/resize/dlg_resize.h"

#include <optional>
#include <string>

#include "frontend/dialogues/data/resize/resize_values.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::data {
namespace {

constexpr int kKinds = 5;

// A number outside its arrows' range becomes the nearer end of it; one inside stays as typed,
// and so does a text that is no number (OK refuses it, naming the box).
void HoldToArrows(ui::TextBox& box, const ui::UpDown& arrows) {
  const std::optional<std::int64_t> value = TypedBoxNumber(box.Text());
  if (!value) return;
  if (*value > arrows.Max()) box.SetText(std::to_string(arrows.Max()));
  else if (*value < arrows.Min()) box.SetText(std::to_string(arrows.Min()));
}

}  // namespace

worksheet::SizeExchange& dlg_Resize::Area() const { return Services().program.Exchange().sizes; }

void dlg_Resize::WireControls() {
  cmdOkay->SetCaption("OK");
  for (int k = 0; k < kKinds; ++k) {
    Named<ui::TextBox>("Howmany", k).OnLostFocus = [this, k](ui::Control*) { Howmany_LostFocus(k); };
    Named<ui::TextBox>("Howlong", k).OnLostFocus = [this, k](ui::Control*) { Howlong_LostFocus(k); };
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
  // The arrows' limits are the form's rules (resize_form.cpp).
  for (int k = 0; k < kKinds; ++k) {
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

// The matrix order comes down to the number of data columns (its arrows follow once it has);
// neither box changes while either holds a text that is no number.
void dlg_Resize::HoldMatrixOrderToColumns() {
  auto& order = Named<ui::TextBox>("Howlong", kMatrixKind);
  const std::string columns = Named<ui::TextBox>("Howmany", kColumnKind).Text();
  const std::optional<std::int64_t> typedOrder = TypedBoxNumber(order.Text());
  if (!TypedBoxNumber(columns) || !typedOrder) return;
  const std::int64_t limit = MatrixOrderLimit(Area(), columns);
  if (*typedOrder > limit) order.SetText(std::to_string(limit));
}

bool dlg_Resize::CarryOut(Trigger /*trigger*/) {
  // The boxes are held to their limits here too: a value confirmed with Enter never left its box.
  Area() = SizesFromBoxes(CurrentValues(), Area());
  written_ = true;
  return true;
}

void dlg_Resize::Form_QueryUnload(bool& /*cancel*/, ui::UnloadMode /*mode*/) {
  // Cancel, Esc and the close box alike leave the area as it was.
  if (!written_) Area().cancelled = true;
}

}  // namespace tolvar::dialogues::data
