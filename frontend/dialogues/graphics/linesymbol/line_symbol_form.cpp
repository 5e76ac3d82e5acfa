#include "frontend/dialogues/graphics/linesymbol/line_symbol_form.h"

#include "frontend/dialogues/graphics/linesymbol/line_symbol_command.h"

namespace tolvar::dialogues::graphics {
namespace {

using ui::ComboStyle;
constexpr ComboStyle kList = ComboStyle::DropDownList;

// The column box takes typed text; its items are the opener's columns (dlg_plot_line_symbol.h).
// The colours start at the graph settings' first line and symbol colours.
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblData", .kind = kLabel, .caption = "Y-variable", .at = {120, 120, 2400, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 375, 2400, 315}},

    {.name = "fraLine", .kind = kFrame, .caption = "Line Settings", .at = {120, 840, 4140, 1440},
     .toolTip = "Choose Line Options"},
    InGroup("fraLine"),
    {.name = "lblLineType", .kind = kLabel, .caption = "Type", .at = {120, 360, 720, 255}},
    {.name = "cboLineType", .kind = kComboBox, .at = {900, 330, 3000, 315}, .value = "None", .items = kLineSymbolLineTypes, .comboStyle = kList},
    {.name = "lblLineStyle", .kind = kLabel, .caption = "Style", .at = {120, 720, 720, 255}},
    {.name = "cboLineStyle", .kind = kComboBox, .at = {900, 690, 3000, 315}, .value = "Ditted", .items = kLineSymbolLineStyles, .comboStyle = kList},
    {.name = "lblLineColour", .kind = kLabel, .caption = "Colour", .at = {120, 1080, 720, 255}},
    {.name = "cboLineColour", .kind = kComboBox, .at = {900, 1050, 3000, 315}, .value = "Red", .items = kLineSymbolColours, .comboStyle = kList},
    EndGroup(),

    {.name = "fraSymbol", .kind = kFrame, .caption = "Symbol Settings", .at = {120, 2400, 4140, 1440}},
    InGroup("fraSymbol"),
    {.name = "lblSymbolType", .kind = kLabel, .caption = "Type", .at = {120, 360, 720, 255}},
    {.name = "cboSymbolType", .kind = kComboBox, .at = {900, 330, 3000, 315}, .value = "Circle", .items = kLineSymbolSymbolTypes, .comboStyle = kList},
    {.name = "lblSymbolSize", .kind = kLabel, .caption = "Size", .at = {120, 720, 720, 255}},
    {.name = "txtSymbolSize", .kind = kTextBox, .at = {900, 690, 720, 315}, .value = "2", .number = OwnNumberRule()},
    {.name = "updSymbolSize", .kind = kUpDown, .at = {1620, 690, 255, 315}, .value = "2", .range = {0, 100}, .buddy = "txtSymbolSize"},
    {.name = "lblSymbolColour", .kind = kLabel, .caption = "Colour", .at = {120, 1080, 720, 255}},
    {.name = "cboSymbolColour", .kind = kComboBox, .at = {900, 1050, 3000, 315}, .value = "Dark Red", .items = kLineSymbolColours, .comboStyle = kList},
    EndGroup(),
};

// Restored in this order, each raising its handler as the user's change would: the line type
// before the style, which choosing a type sets to "Solid".
constexpr std::string_view kKept[] = {
    "cboData", "cboLineType", "cboLineStyle", "cboLineColour", "cboSymbolType", "txtSymbolSize", "cboSymbolColour",
};

constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    JoinsNoLastDialogues(),
    OkWhileFilled("cboData"),
    // Opened for a plot, it styles that plot's element: the last OK's column only while offered.
    ui::RestoreOnlyListed("cboData"),
    EnableWhile(Not(Equals("cboLineType", "None")), "cboLineStyle|cboLineColour"),
    EnableWhile(Not(Equals("cboSymbolType", "None")), "txtSymbolSize|updSymbolSize|cboSymbolColour"),
};
// clang-format on

}  // namespace

constinit const DialogueForm kLineSymbolForm = {.name = "dlg_PlotLineSymbol",
                                                .caption = "Specify Line and Symbol Characteristics",
                                                .size = {0, 0, 5940, 3990},
                                                .controls = kControls,
                                                .kept = kKept,
                                                .rules = kRules,
                                                .buttons = kWithApply,
                                                .build = LineSymbolCommand};

}  // namespace tolvar::dialogues::graphics
