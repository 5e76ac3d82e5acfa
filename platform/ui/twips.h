#pragma once
// Sizes and positions in twips, the unit the windows' layouts are given in: 1440 to the
// logical inch, so 15 to a pixel at 96 dpi. Conversions follow the primary screen's dpi.

namespace tolvar::ui {

inline constexpr int kTwipsPerInch = 1440;

double TwipsPerPixel();
int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);

}  // namespace tolvar::ui
