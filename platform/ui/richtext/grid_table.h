#pragma once
// A grid saved as one table, in rich text (RTF) or as a web page (HTML): the table window's
// "save as rich text" and "save as web page", through the print service.
//
// The table has the grid's rows and columns, fixed ones included. A cell shows the text the grid
// displays, with its own colours (fixed cells: the colours of fixed cells), font size, bold,
// italic and alignment; the grid's general alignment becomes right for numbers, else left,
// vertically centred. A merged range becomes one cell spanning the range's visible columns and
// rows. Hidden rows and columns are left out; a column of width 0 keeps its place, empty.
// Columns are as wide as the grid's, plus `extraWidth` twips in rich text (100 by default).

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/conventions/markup_text.h"
#include "platform/grid/grid_model.h"

namespace tolvar::ui::richtext {

struct GridTableColours {
  tolvar::grid::Colorref back = 0xFFFFFF;       // red in the lowest byte
  tolvar::grid::Colorref fore = 0x000000;
  tolvar::grid::Colorref fixedBack = 0xC0C0C0;
  tolvar::grid::Colorref fixedFore = 0x000000;
};

inline constexpr std::int32_t kRtfExtraColumnWidth = 100;  // twips

std::string GridToRtf(const tolvar::grid::GridModel& grid, const GridTableColours& colours = {},
                      std::int32_t extraWidth = kRtfExtraColumnWidth);
// A whole page (HTML5, UTF-8) titled `title`; "&", "<", ">" and '"' are escaped everywhere.
std::string GridToHtml(const tolvar::grid::GridModel& grid, const std::string& title, const GridTableColours& colours = {});

// Written atomically; throws std::system_error (or std::runtime_error) when the file cannot be.
void SaveGridAsRtf(const tolvar::grid::GridModel& grid, const std::filesystem::path& file, const GridTableColours& colours = {});
void SaveGridAsHtml(const tolvar::grid::GridModel& grid, const std::filesystem::path& file, const GridTableColours& colours = {});

// "&", "<", ">" and '"' as HTML entities (platform/conventions/markup_text.h).
using conv::EscapeHtml;

}  // namespace tolvar::ui::richtext
