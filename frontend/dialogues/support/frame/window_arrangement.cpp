/*
 * Arranges a group of child windows inside the main frame, and turns a window's position into
 * stored geometry and back. Cascading and tiling run in a fixed order: CollectWindows settles
 * which windows are in the normal state, NormalStates records that as flags, a layout function
 * turns the flags and the frame's size into rectangles, and Arrange moves the windows. Flags and
 * rectangles refer to a window by its position in the span, so the same span has to serve the
 * whole path.
 */
#include "frontend/dialogues/support/frame/window_arrangement.h"

#include <vector>

#include "platform/ui/mdi.h"
#include "platform/ui/prompts.h"

namespace tolvar::dialogues {
namespace {

std::vector<bool> NormalStates(std::span<ui::ChildForm* const> windows) {
  std::vector<bool> normal;
  for (const ui::ChildForm* window : windows) normal.push_back(window->GetWindowState() == ui::WindowState::Normal);
  return normal;
}

// Windows without an entry in `placed` are neither moved nor activated.
void Arrange(std::span<ui::ChildForm* const> windows, ui::MdiFrame& frame, const std::vector<PlacedWindow>& placed) {
  for (const PlacedWindow& p : placed) {
    ui::ChildForm& window = *windows[p.window];
    window.Move(p.rect.left, p.rect.top, p.rect.width, p.rect.height);
    frame.ActivateChild(window);
  }
}

}  // namespace

void CollectWindows(std::span<ui::ChildForm* const> windows, ui::Prompts& prompts) {
  bool asked = false, include = false;
  for (ui::ChildForm* window : windows) {
    switch (window->GetWindowState()) {
      case ui::WindowState::Minimized:
        // The answer holds for later minimised windows too: with minimised, normal, minimised and
        // a No, one question is asked and only the second window is left normal.
        if (!asked) {
          asked = true;
          include = prompts.MessageBox(std::string(kIncludeMinimisedQuestion), ui::MessageButtons::YesNo) == ui::Reply::Yes;
        }
        if (include) window->SetWindowState(ui::WindowState::Normal);
        break;
      case ui::WindowState::Maximized:
        window->SetWindowState(ui::WindowState::Normal);
        break;
      case ui::WindowState::Normal:
        break;
    }
  }
}

void CascadeWindows(std::span<ui::ChildForm* const> windows, ui::MdiFrame& frame, ui::Prompts& prompts) {
  CollectWindows(windows, prompts);
  Arrange(windows, frame, CascadeLayout(NormalStates(windows), frame.ScaleWidth(), frame.ScaleHeight()));
}

void TileWindows(std::span<ui::ChildForm* const> windows, ui::MdiFrame& frame, ui::Prompts& prompts, bool oneColumn,
                 bool reverse) {
  CollectWindows(windows, prompts);
  // The states are read after CollectWindows has changed them; read earlier, a window just brought
  // back would count as not normal.
  Arrange(windows, frame,
          TileLayout(NormalStates(windows), oneColumn, reverse, frame.ScaleWidth(), frame.ScaleHeight()));
}

void MinimiseWindows(std::span<ui::ChildForm* const> windows) {
  for (ui::ChildForm* window : windows) window->SetWindowState(ui::WindowState::Minimized);
}

void RestoreWindowSizes(std::span<ui::ChildForm* const> windows, ui::Prompts& prompts,
                        const std::function<void(ui::ChildForm&)>& resetSize) {
  CollectWindows(windows, prompts);
  // The state is checked again because a No leaves windows minimised, and those are passed over.
  for (ui::ChildForm* window : windows)
    if (window->GetWindowState() == ui::WindowState::Normal) resetSize(*window);
}

void PlaceChildWindow(ui::Form& window, const WindowGeometry& geometry, std::int32_t referenceWidth,
                      std::int32_t referenceHeight, std::int32_t cascadeIndex) {
  const WindowRect r = PlaceChildWindowRect(geometry, referenceWidth, referenceHeight, cascadeIndex);
  window.Move(r.left, r.top, r.width, r.height);
}

WindowGeometry GetWindowGeometry(const ui::Form& window, std::int32_t referenceWidth, std::int32_t referenceHeight) {
  return GeometryFromRect({window.Left(), window.Top(), window.Width(), window.Height()}, referenceWidth,
                          referenceHeight);
}

}  // namespace tolvar::dialogues
