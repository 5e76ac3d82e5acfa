#pragma once
// The plot dialogue's command: a "LINe" and a "SYMbol" line for every plotted column, a "COL"
// line when the chart colours were changed, and the "PLOt" line:
//
//   LINe X1                      (" type style colour" while lines are shown and the type is not 0)
//   SYMbol X1 11 2 9             (" type size colour" while symbols are shown and the type is not 0)
//   COL 15 1;GRA 8 1             (reference-line and text colours, then background and line colour)
//   PLOt X1-X2 'time';BY ...;WEI ...;XAX lo hi;YAX lo hi;HREf h;VREf v;ove oy ox;NOL;TITle"t"
//
// The plotted columns are the Y list followed by the overlay's Y column; the two grids hold one
// row of settings for each. Typed columns must name elements of the worksheet; limits, reference
// values and symbol sizes must be numbers and go as typed, blanks and all ("2,5" is read as 2.5
// and written "2.5"; an empty symbol size leaves nothing between type and colour); a title may
// not hold a double quote or a line break.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::graphics {

// The items of the three chart colour lists (a colour's number is its position); the text colour
// list ends with "None" (16).
inline constexpr std::string_view kPlotColourItems =
    "Black|Red|Green|Yellow|Blue|Magenta|Cyan|Bright White|Gray|Dark Red|Dark Green|Dark Yellow|Dark Blue|"
    "Dark Magenta|Dark Cyan|Light Grey";
inline constexpr std::string_view kPlotTextColourItems =
    "Black|Red|Green|Yellow|Blue|Magenta|Cyan|Bright White|Gray|Dark Red|Dark Green|Dark Yellow|Dark Blue|"
    "Dark Magenta|Dark Cyan|Light Grey|None";
// The settings grids' lists of values and their names ("#value;name"), by grid column.
inline constexpr std::string_view kLineTypeChoices = "#1;Normal|#2;Vertical|#0;None";
inline constexpr std::string_view kLineStyleChoices =
    "#0;Default|#1;Solid|#2;Dashed|#3;Dotted|#4;Dash Dot|#5;Dash Dot Dot";
inline constexpr std::string_view kSymbolTypeChoices =
    "#1;Circle|#2;Up Triangle|#3;Down Triangle|#4;Plus|#5;Times|#6;Star|#7;Square|#8;Solid Square|"
    "#9;Solid Down Triangle|#10;Solid Up Triangle|#11;Solid Circle|#12;Solid Diamond|#13;Diamond|#14;Dash|#0;None";
inline constexpr std::string_view kSymbolSizeChoices = "|1|2|3|4|5|6|7|8|9";
inline constexpr std::string_view kGridColourChoices =
    "#0;Black|#1;Red|#2;Green|#3;Yellow|#4;Blue|#5;Magenta|#6;Cyan|#7;White|#8;Grey|#9;Dark Red|#10;Dark Green|"
    "#11;Brown|#12;Dark Blue|#13;Dark Magenta|#14;Dark Cyan|#15;Light Grey";

// The graph and table settings (ProgramFacts::graphTableSettings) that the dialogue reads.
enum PlotSetting {
  kPlotLineColour = 2,
  kPlotBackground = 3,
  kPlotSymbolColour = 4,
  kPlotTextColour = 5,
  kPlotReferenceColour = 6,
};

// One grid row: the plotted element and its three settings.
using SettingsRow = std::array<std::string, 4>;
// The line settings of each plotted element, in order: type 1, style 1 and the colours running
// on from the first line colour; the symbol settings: the types running from 11 (the fifth is
// "None"), size 2 and the colours running on from the first symbol colour.
std::vector<SettingsRow> LineSettingsRows(std::string_view plotted, std::int32_t firstLineColour);
std::vector<SettingsRow> SymbolSettingsRows(std::string_view plotted, std::int32_t firstSymbolColour);

// What the lists offer (RefillFromProgram): the Y list the data columns, then the strings; the X
// list the data columns as long as the first Y element when that is a data column (any length
// otherwise) that the Y list does not name; the factor and weight lists the same, the X column
// left out too (the factor list: factors only); the overlay's Y list the data columns that the X
// and Y boxes do not name; the overlay's X list those as long as the overlay's Y column (any
// length without one) that no other box names.
std::optional<ListOffer> PlotYItems(const CommandInputs& in);
std::optional<ListOffer> PlotXItems(const CommandInputs& in);
std::optional<ListOffer> PlotFactorItems(const CommandInputs& in);
std::optional<ListOffer> PlotWeightItems(const CommandInputs& in);
std::optional<ListOffer> PlotOverlayYItems(const CommandInputs& in);
std::optional<ListOffer> PlotOverlayXItems(const CommandInputs& in);
// The chart colour lists at opening: the item of the setting, "" (none chosen, so that nothing
// is sent until the user picks a colour) for a setting beyond the list.
std::string PlotBackgroundItem(const CommandInputs& in);
std::string PlotTextColourItem(const CommandInputs& in);
std::string PlotReferenceColourItem(const CommandInputs& in);
// The legend box as the values want it (LegendWanted): "1" or "0".
std::optional<std::string> LegendBoxValue(const ControlValues& v);

// OK may be pressed: a column in the Y list and an X column, or a string in the Y list and an X
// column or both X-axis limits.
bool CanPlot(const ControlValues& v);
// The legend goes with more than one Y element, or with a factor chosen while By is ticked.
bool LegendWanted(const ControlValues& v);

// Reads txtYvar, cboXvar, chkBy, cboBy, chkWeight, cboWeight, the axis limits, txtHref, txtVref,
// cboOYvar, cboOXvar, chkLegend, txtTitle, chkLine, chkSymbol, the colour lists and the cells of
// the grids fg0 (lines) and fg1 (symbols); the settings p0 to p6 from the program's facts.
CommandOutcome PlotCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::graphics
