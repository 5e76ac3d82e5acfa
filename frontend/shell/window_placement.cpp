/*
 * Turns stored window positions into real ones and back, by choosing the reference area and
 * leaving the arithmetic to the dialogue support functions. Child windows are measured against the
 * frame's inner area, the main window against the screen's available area in twips. That area may
 * not start at 0, so the main window's functions add its origin when placing and subtract it when
 * reading.
 */
#include "frontend/shell/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "frontend/dialogues/support/frame/window_arrangement.h"
#include "platform/ui/mdi.h"
#include "platform/ui/twips.h"

namespace tolvar::shell {
namespace {

// The screen's available area in twips.
QRect ScreenArea(const ui::Form& window) {
  // A form without a widget falls back to the primary screen; with no screen the empty rectangle
  // has width and height 0, which callers test for.
  QScreen* screen = window.Window() ? window.Window()->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  const QRect r = screen->availableGeometry();
  return {ui::PixelsToTwips(r.x()), ui::PixelsToTwips(r.y()), ui::PixelsToTwips(r.width()),
          ui::PixelsToTwips(r.height())};
}

}  // namespace

void PlaceChildWindow(ui::Form& window, const ui::MdiFrame& frame, const config::WindowGeometry& geometry,
                      int cascadeStep) {
  if (frame.ScaleWidth() <= 0 || frame.ScaleHeight() <= 0) return;  // the area has no size yet
  dialogues::PlaceChildWindow(window, geometry, frame.ScaleWidth(), frame.ScaleHeight(), cascadeStep);
}

void PlaceMainWindow(ui::Form& window, const config::WindowGeometry& geometry) {
  const QRect screen = ScreenArea(window);
  if (screen.width() <= 0 || screen.height() <= 0) return;
  dialogues::PlaceChildWindow(window, geometry, screen.width(), screen.height());
  // The placement above counts from 0, so the screen's origin is added afterwards: a left of 300
  // on a screen starting at 28800 becomes 29100.
  window.Move(window.Left() + screen.x(), window.Top() + screen.y());
}

config::WindowGeometry GetChildWindowGeometry(const ui::Form& window, const ui::MdiFrame& frame) {
  return dialogues::GetWindowGeometry(window, frame.ScaleWidth(), frame.ScaleHeight());
}

config::WindowGeometry GetMainWindowGeometry(const ui::Form& window) {
  const QRect screen = ScreenArea(window);
  config::WindowGeometry geometry = dialogues::GetWindowGeometry(window, screen.width(), screen.height());
  if (screen.width() > 0 && screen.height() > 0) {
    // The first reading took left and top from the desktop's origin, so both are worked out again
    // from the screen's corner, one axis at a time. The 0 and 1 values only fill the unused axis.
    // An offset of 2880 in a width of 28800 gives 1000 ten-thousandths.
    geometry.left = dialogues::GeometryFromRect({window.Left() - screen.x(), 0, 1, 1}, screen.width(), 1).left;
    geometry.top = dialogues::GeometryFromRect({0, window.Top() - screen.y(), 1, 1}, 1, screen.height()).top;
  }
  return geometry;
}

}  // namespace tolvar::shell
