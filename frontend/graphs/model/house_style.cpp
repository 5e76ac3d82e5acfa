/*
 * Turns colour and symbol numbers into looks through fixed tables, and writes the house style into
 * a caller's chart. The lookups share no changing state: ServerColour and SymbolOf throw on a
 * number outside their table, while PaletteColour wraps it round. NextColourIndex works on numbers
 * of the server table, where 3 is yellow and 7 white. SetDefaults hides the legend, so SetLegend
 * takes effect only when called after it.
 */
#include "frontend/graphs/model/house_style.h"

#include <stdexcept>

namespace tolvar::graphs {
namespace {

constexpr std::array<Rgb, kColourCount> kColours{{
    {0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
    {128, 128, 128}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128}, {128, 0, 128}, {0, 128, 128},
    {192, 192, 192},
}};

// The place in the table is the symbol number. Entries 0 and 7 are equal, and so are 8 and 14, so
// a caller has to tell no symbol and the dash by their number, not by the look.
constexpr std::array<SymbolLook, kColourCount> kSymbols{{
    {PointerShape::Rectangle, false},  // 0: no symbol
    {PointerShape::Circle, false},       {PointerShape::Triangle, false}, {PointerShape::DownTriangle, false},
    {PointerShape::Cross, false},        {PointerShape::DiagonalCross, false}, {PointerShape::Star, false},
    {PointerShape::Rectangle, false},    {PointerShape::Rectangle, true}, {PointerShape::DownTriangle, true},
    {PointerShape::Triangle, true},      {PointerShape::Circle, true},    {PointerShape::Diamond, true},
    {PointerShape::Diamond, false},      {PointerShape::Rectangle, true}, {PointerShape::SmallDot, false},
}};

constexpr int kYellow = 3, kWhite = 7;

}  // namespace

Rgb ServerColour(int colourNumber) {
  if (colourNumber < 0 || colourNumber >= kColourCount) throw std::out_of_range("colour number outside 0 to 15");
  return kColours[static_cast<std::size_t>(colourNumber)];
}

Rgb PaletteColour(int colourNumber) {
  static constexpr std::array<Rgb, kColourCount> kPalette{{
      {0, 0, 0}, {0, 0, 128}, {0, 128, 0}, {0, 128, 128}, {128, 0, 0}, {128, 0, 128}, {128, 128, 0},
      {192, 192, 192}, {128, 128, 128}, {0, 0, 255}, {0, 255, 0}, {0, 255, 255}, {255, 0, 0}, {255, 0, 255},
      {255, 255, 0}, {255, 255, 255},
  }};
  // The remainder of a negative number is negative in C++, so 16 is added before the second
  // modulo: -1 gives 15.
  const int index = ((colourNumber % kColourCount) + kColourCount) % kColourCount;
  return kPalette[static_cast<std::size_t>(index)];
}

SymbolLook SymbolOf(int symbolNumber) {
  if (symbolNumber < 0 || symbolNumber >= kColourCount) throw std::out_of_range("symbol number outside 0 to 15");
  return kSymbols[static_cast<std::size_t>(symbolNumber)];
}

int NextColourIndex(int colour, int background) {
  // Sixteen steps try every number once, ending with the colour itself. From 2 on background 7,
  // yellow (3) is skipped and 4 returned.
  for (int step = 1; step <= kColourCount; ++step) {
    const int next = ((colour + step) % kColourCount + kColourCount) % kColourCount;
    if (next == background) continue;
    if (background >= 1 && background <= 7 && (next == kYellow || next == kWhite)) continue;
    return next;
  }
  return colour;
}

int LegibleColour(int colour, int background) { return colour == background ? colour + 8 : colour; }

void SetDefaults(Chart& chart, bool preserveData, int presentationMode) {
  if (!preserveData) chart.series.clear();
  chart.panelColour = {255, 255, 255};
  chart.legend.visible = false;
  chart.title.text.clear();
  const int size = 12 + 4 * presentationMode;
  // The top axis is not in this list and keeps its own fonts and grid.
  for (Axis* axis : {&chart.bottom, &chart.left, &chart.right}) {
    axis->gridVisible = false;
    axis->labelFont.size = size;
    axis->title.font.size = size;
  }
  chart.bottom.valueFormat = "#0.#";
  chart.bottom.minorTicksVisible = false;
  chart.legend.fontSize = size;
}

void SetLegend(Chart& chart, int legendFlag) {
  if (legendFlag == 0) return;
  chart.legend.visible = true;
  chart.legend.checkBoxes = true;
}

}  // namespace tolvar::graphs
