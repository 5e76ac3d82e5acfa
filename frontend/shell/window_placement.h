#pragma once
// Placing windows from their stored geometry (ten-thousandths of the reference area) and
// reading a window's geometry back: the main window on the screen, the others in the main
// window's inner area (the arithmetic is the dialogue support library's, window_geometry.h).

#include "frontend/core/config/configuration.h"

namespace tolvar::ui {
class Form;
class MdiFrame;
}  // namespace tolvar::ui

namespace tolvar::shell {

// A child window in the main window's inner area; a record with Height 0 stands for the whole
// area; left and top move by the cascade step times `cascadeStep`. Nothing happens when the
// area has no size yet.
void PlaceChildWindow(ui::Form& window, const ui::MdiFrame& frame, const config::WindowGeometry& geometry,
                      int cascadeStep = 0);
// The main window on the screen's available area.
void PlaceMainWindow(ui::Form& window, const config::WindowGeometry& geometry);

// The window's place as whole ten-thousandths of its reference area.
config::WindowGeometry GetChildWindowGeometry(const ui::Form& window, const ui::MdiFrame& frame);
config::WindowGeometry GetMainWindowGeometry(const ui::Form& window);

}  // namespace tolvar::shell
