#pragma once
// Where windows stand, as proportions of the space they live in, and the layouts of the
// Window menus (cascade, tile), without windows: the arithmetic only. window_arrangement.h
// applies it to forms.
//
// Sizes and positions are twips; a stored geometry is in ten-thousandths (0 to 10000) of the
// reference area: the screen for the main window, the main window's client area otherwise.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/core/config/configuration.h"

namespace tolvar::dialogues {

inline constexpr std::int32_t kCascadeStep = 350;
// Cascade indexes wrap here at the latest, so that a window is never placed beyond the 16-bit
// positions the configuration stores.
inline constexpr std::int32_t kCascadeWrap = 90;

// The stored record: left, top, width, height in ten-thousandths; height 0: none stored.
using WindowGeometry = config::WindowGeometry;

struct WindowRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The window's position and size as a stored geometry (nearest ten-thousandths, halves to even).
WindowGeometry GeometryFromRect(const WindowRect& window, std::int32_t referenceWidth, std::int32_t referenceHeight);

// How many cascade places a window at `window` has in the area: the steps of 350 twips down and
// right that leave at least half its width and height inside (at least 1, at most kCascadeWrap).
std::int32_t CascadePlaces(const WindowRect& window, std::int32_t areaWidth, std::int32_t areaHeight);

// Where a window with the stored geometry goes: a geometry without height means the whole
// area; each cascade step moves it 350 twips down and right, and the steps wrap back to the
// stored place when the window would keep less than half its size inside (CascadePlaces). The
// window always lies inside the area: what would reach past its right or bottom edge is cut.
WindowRect PlaceChildWindowRect(const WindowGeometry& geometry, std::int32_t referenceWidth,
                                std::int32_t referenceHeight, std::int32_t cascadeIndex);

// The arrangement of n windows, of which only those in the normal state move.
struct PlacedWindow {
  std::size_t window;  // index into the collection
  WindowRect rect;
  friend bool operator==(const PlacedWindow&, const PlacedWindow&) = default;
};

// Cascade: sizes computed for all n windows; each normal window one step further, in order.
std::vector<PlacedWindow> CascadeLayout(const std::vector<bool>& normal, std::int32_t areaWidth,
                                        std::int32_t areaHeight);

// Rows and columns for tiling n windows: one column, or rows = round(sqrt(n)) (halves to
// even) and columns = ceil(n / rows): 2 gives 1 x 2, 3 gives 2 x 2, 5 gives 2 x 3.
struct TileGrid {
  std::int32_t rows = 0;
  std::int32_t columns = 0;
  friend bool operator==(const TileGrid&, const TileGrid&) = default;
};
TileGrid TileGridFor(std::int32_t n, bool oneColumn);

// Tile: cells row by row; cell k holds window k (window n - k + 1 with `reverse`); cells of
// windows not in the normal state stay empty.
std::vector<PlacedWindow> TileLayout(const std::vector<bool>& normal, bool oneColumn, bool reverse,
                                     std::int32_t areaWidth, std::int32_t areaHeight);

// The switch that tells the server whether the worksheet window is on show.
std::string DisplayOffCommand(bool worksheetMinimised);

}  // namespace tolvar::dialogues
