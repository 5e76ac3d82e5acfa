#pragma once
// The Window menus' arrangements of a family of child windows (the output and worksheet
// windows, all graph windows, all table windows) inside the main window's client area, and
// placing a window from its stored geometry. The arithmetic is window_geometry.h's.

#include <cstdint>
#include <functional>
#include <span>

#include "frontend/dialogues/support/model/window_geometry.h"

namespace tolvar::ui {
class ChildForm;
class Form;
class MdiFrame;
class Prompts;
}  // namespace tolvar::ui

namespace tolvar::dialogues {

inline constexpr std::string_view kIncludeMinimisedQuestion = "Do you want to include minimized graphs?";

// Maximised windows go back to the normal state; when one is minimised the user is asked once
// "Do you want to include minimized graphs?" (Yes, No), and Yes brings the minimised ones back.
void CollectWindows(std::span<ui::ChildForm* const> windows, ui::Prompts& prompts);
// CollectWindows, then the normal windows one cascade step apart, sized for all of them; each
// gets the focus in turn, so the last one ends with it.
void CascadeWindows(std::span<ui::ChildForm* const> windows, ui::MdiFrame& frame, ui::Prompts& prompts);
// CollectWindows, then the normal windows in a grid of cells (one column with `oneColumn`;
// from the last window with `reverse`); cells of other windows stay empty.
void TileWindows(std::span<ui::ChildForm* const> windows, ui::MdiFrame& frame, ui::Prompts& prompts, bool oneColumn,
                 bool reverse);
void MinimiseWindows(std::span<ui::ChildForm* const> windows);
// CollectWindows, then each normal window places itself again from its stored geometry.
void RestoreWindowSizes(std::span<ui::ChildForm* const> windows, ui::Prompts& prompts,
                        const std::function<void(ui::ChildForm&)>& resetSize);

// Moves the window to its stored geometry in a reference area (twips), `cascadeIndex` steps
// down and right.
void PlaceChildWindow(ui::Form& window, const WindowGeometry& geometry, std::int32_t referenceWidth,
                      std::int32_t referenceHeight, std::int32_t cascadeIndex = 0);
WindowGeometry GetWindowGeometry(const ui::Form& window, std::int32_t referenceWidth, std::int32_t referenceHeight);

}  // namespace tolvar::dialogues
