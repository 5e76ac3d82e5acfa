#pragma once
// The house style every chart starts from, and the colour and symbol vocabulary of graph
// descriptions and the user's graph settings. No Qt.

#include <array>

#include "frontend/graphs/model/chart.h"

namespace tolvar::graphs {

inline constexpr int kColourCount = 16;

// Two colour numberings, both 0 to 15, that must not be mixed up.
// Server colours, the numbers of plot commands, graph descriptions and the graph settings: Black,
// Red, Green, Yellow, Blue, Magenta, Cyan, White, Grey, Dark Red, Dark Green, Brown, Dark Blue,
// Dark Magenta, Dark Cyan, Light Grey. Throws std::out_of_range for any other number.
Rgb ServerColour(int colourNumber);
// Palette colours, the numbers of the charts the program draws from data: black, blue, green,
// cyan, red, magenta, yellow, white (192 grey), grey, light blue, light green, light cyan, light
// red, light magenta, light yellow, bright white. Any whole number is taken modulo 16, so a
// running index i gives PaletteColour(i + 8).
Rgb PaletteColour(int colourNumber);

// The symbol shape of a description symbol number 1 to 15, and whether it is drawn filled;
// symbol 0 shows no symbol. Throws std::out_of_range for any other number.
struct SymbolLook {
  PointerShape shape;
  bool filled;
};
SymbolLook SymbolOf(int symbolNumber);
inline constexpr int kDashSymbol = 14;  // a filled bar one pixel high

// The colour after `colour` for the next group of a factor: skips the background and, on a
// bright background (1 to 7), yellow and white.
int NextColourIndex(int colour, int background);

// A colour that would vanish against the background moves 8 along the table (bright to dark
// and back).
int LegibleColour(int colour, int background);

// The house style: 2-D, white panel, no legend, no title, no grids, 12-point axis texts
// (16 in presentation mode). With preserveData false every series is removed first.
void SetDefaults(Chart& chart, bool preserveData, int presentationMode);

// Applies the legend switch: any value but 0 shows the legend with its series check boxes;
// 0 leaves its visibility as it is.
void SetLegend(Chart& chart, int legendFlag);

}  // namespace tolvar::graphs
