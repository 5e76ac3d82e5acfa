/*
 * Converts between twips and pixels, reading the primary screen's dpi anew on each call and using
 * 96 when there is no usable value.
 */
#include "platform/ui/twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace tolvar::ui {
namespace {

double LogicalDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
  return dpi > 0 ? dpi : 96.0;
}

}  // namespace

double TwipsPerPixel() { return kTwipsPerInch / LogicalDpi(); }
// Rounds to the nearest pixel: at 96 dpi, 100 twips / 15 = 6.67 gives 7.
int TwipsToPixels(int twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel())); }
int PixelsToTwips(int pixels) { return static_cast<int>(std::lround(pixels * TwipsPerPixel())); }

}  // namespace tolvar::ui
