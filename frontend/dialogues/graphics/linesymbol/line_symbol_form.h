#pragma once
// Specify Line and Symbol Characteristics: the line and the symbol with which the server draws
// one column of a plot, sent at once with Apply or on OK, for one column after another. It has
// no menu item: the dialogue that plots the columns shows it with the list of those columns
// (dlg_plot_line_symbol.h). OK after an Apply sends again only when something changed since.

#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::graphics {

extern const DialogueForm kLineSymbolForm;

// The items of the lists: only their positions leave the dialogue. The style items keep their
// trailing blanks, as the user has always seen them.
inline constexpr std::string_view kLineSymbolLineTypes = "None|Normal|Vertical";
inline constexpr std::string_view kLineSymbolLineStyles = "Dashed|Ditted|Dot |Dash Dot |Dash Dot Dot |None |Solid";
inline constexpr std::string_view kLineSymbolSymbolTypes =
    "Default|Circle|Triangle|Star|Cross|Diagonal Cross|Down Triangle|Diamond|None";
// The server's colour numbers, each item at its number.
inline constexpr std::string_view kLineSymbolColours =
    "Black|Red|Green|Yellow|Blue|Magenta|Cyan|Bright White|Gray|Dark Red|Dark Green|Dark Yellow|Dark Blue|"
    "Dark Magenta|Dark Cyan|Light Grey";
// The style that choosing a line type always brings ("Solid").
inline constexpr int kSolidLineStyle = 6;

}  // namespace tolvar::dialogues::graphics
