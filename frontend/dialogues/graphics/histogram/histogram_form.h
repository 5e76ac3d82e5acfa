#pragma once
// Histogram (Graphics > Histogram...): the server's histogram of one column, with an interval
// width or a number of classes, an x-axis range, a title, columns to keep the frequencies and
// midpoints in, and the graph's colours and fill pattern. OK sends "HISt" (histogram_command.h),
// after a "COL" line when the colours differ from the graph settings the server holds, and
// echoes no heading. "Graph colours" shows the colour lists in a frame beyond the form's right
// edge; the lists count at OK whether or not the frame shows.

#include <array>
#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::graphics {

extern const DialogueForm kHistogramForm;

// The colour lists' items: an item's position is the colour number the commands carry. The fill
// and the text colours may also be "None" (16).
inline constexpr std::string_view kHistogramColourOrNoneItems =
    "Black|Red|Green|Yellow|Blue|Magenta|Cyan|White|Grey|Dark Red|Dark Green|Brown|Dark Blue|Dark Magenta|Dark "
    "Cyan|Light Grey|None";
inline constexpr std::string_view kHistogramColourItems =
    kHistogramColourOrNoneItems.substr(0, kHistogramColourOrNoneItems.size() - std::string_view("|None").size());
// The fill patterns, numbered by position as the graph settings number them.
inline constexpr std::string_view kHistogramPatternItems =
    "Solid|No fill|Horizontal|Vertical|Filled Diagonal|Back Diagonal |Cross |Diagonal Cross |80% fill|60% fill|"
    "40% fill|20% fill|10% fill|Zig zag|Vertical small|Horizontal small|Diagonal small|Back diagonal small|"
    "Cross small|Back cross small";

// Which graph setting (its index in the graph and table settings) each list shows, and its items.
struct SettingList {
  std::string_view list;
  int setting;
  std::string_view items;
};
inline constexpr std::array<SettingList, 5> kHistogramSettingLists = {{
    {"cboBack", 3, kHistogramColourItems},
    {"cboBorder", 2, kHistogramColourItems},
    {"cboFill", 0, kHistogramColourOrNoneItems},
    {"cboPattern", 1, kHistogramPatternItems},
    {"cboText", 5, kHistogramColourOrNoneItems},
}};

}  // namespace tolvar::dialogues::graphics
