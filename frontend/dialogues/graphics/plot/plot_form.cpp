/*
 * Lays out the plot dialogue as constant tables: the controls with their places and starting
 * values, the settings kept between uses, and the rules that tie controls together. They meet in
 * one form, which dlg_Plot hands to its Dialogue base. The rules and PlotCommand find controls by
 * name string, so a control renamed here must be renamed there and in dlg_plot.cpp too. Choices
 * flow from the Y box outwards: its text decides what the other column lists offer, which rows the
 * two settings grids hold and whether OK is open, and PlotCommand then turns the values into
 * command text.
 */
#include "frontend/dialogues/graphics/plot/plot_form.h"

#include "frontend/dialogues/graphics/plot/plot_command.h"

namespace tolvar::dialogues::graphics {
namespace {

using ui::ComboStyle;
using ui::MultiSelect;

using ui::ColumnAlign;
using ui::GridColumn;

// The settings grids: a row for each plotted element, its settings picked from lists (names and
// sizes alike on the left).
constexpr GridColumn kLineColumns[] = {
    {.heading = "Y variable", .width = 1200, .align = ColumnAlign::Left},
    {.heading = "Line type", .width = 1560, .pickList = kLineTypeChoices, .align = ColumnAlign::Left},
    {.heading = "Line style", .width = 1800, .pickList = kLineStyleChoices, .align = ColumnAlign::Left},
    {.heading = "Line colour", .width = 1590, .pickList = kGridColourChoices, .align = ColumnAlign::Left},
};
// The column order is a contract with SymbolSettingsRows, which fills the cells, and
// SettingsLines, which reads them by number: element, type, size, colour. With a first symbol
// colour of 9, a plotted X1 gets type (1 + 10) % 15 = 11, size 2 and colour 9, and goes out as
// "SYMbol X1 11 2 9". A fifth element gets type 15 % 15 = 0, so its line carries the element
// alone. Types and colours must read as whole numbers; the size goes through SymbolSizeText
// instead, so its list holds plain sizes without value and name pairs.
constexpr GridColumn kSymbolColumns[] = {
    {.heading = "Y variable", .width = 1200, .align = ColumnAlign::Left},
    {.heading = "Symbol Type", .width = 2010, .pickList = kSymbolTypeChoices, .align = ColumnAlign::Left},
    {.heading = "Symbol size", .width = 1350, .pickList = kSymbolSizeChoices, .align = ColumnAlign::Left},
    {.heading = "Symbol colour", .width = 1590, .pickList = kGridColourChoices, .align = ColumnAlign::Left},
};
// Starts with the heading row alone; PutSettingsRows grows it to one row more than there are
// plotted elements, and SettingsLines reads from row 1, so an empty grid adds no line to the
// command. Column 0 is fixed because it holds the element names that PutSettingsRows compares:
// going from X1 X2 to X1 X2 X3 changes the row count and resets the settings of all three. Colours
// wrap at 16, so with a first line colour of 14 the third element gets (3 + 14 - 1) % 16 = 0,
// Black.
constexpr GridShape kLineGrid = {.rows = 1, .fixedRows = 1, .fixedCols = 1, .columns = kLineColumns};
// Must keep four columns, as the line grid must: PutSettingsRows writes columns 0 to 3 of either
// grid from a SettingsRow of four strings.
constexpr GridShape kSymbolGrid = {.rows = 1, .fixedRows = 1, .fixedCols = 1, .columns = kSymbolColumns};

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "TabOne", .kind = kTabContainer, .caption = "&General|&Styles and Colours|&Axes|&Titles",
     .at = {120, 120, 6840, 5520}},

    InGroup("TabOne", 0),
    {.name = "lblYvar", .kind = kLabel, .caption = "Y- Variable(s)", .at = {120, 120, 2400, 240}},
    {.name = "txtYvar", .kind = kTextBox, .at = {120, 360, 2085, 315}},
    {.name = "cmdYvar", .kind = kCommandButton, .caption = "<", .at = {2205, 360, 315, 315}},
    {.name = "lstYvar", .kind = kListBox, .at = {120, 675, 2400, 2880}, .select = MultiSelect::Extended},
    {.name = "lblXvar", .kind = kLabel, .caption = "X-Variable", .at = {2760, 120, 2400, 240}},
    {.name = "cboXvar", .kind = kComboBox, .at = {2760, 360, 2400, 315}},
    {.name = "chkBy", .kind = kCheckBox, .caption = "By factor", .at = {2760, 810, 1320, 285}},
    {.name = "cboBy", .kind = kComboBox, .at = {4140, 795, 2400, 315}, .visible = false},
    {.name = "chkWeight", .kind = kCheckBox, .caption = "Weights", .at = {2760, 1230, 1320, 285}},
    {.name = "cboWeight", .kind = kComboBox, .at = {4140, 1215, 2400, 315}, .visible = false},
    {.name = "fraOverlay", .kind = kFrame, .caption = "Overlay", .at = {2760, 1680, 3780, 1140}},
    InGroup("fraOverlay"),
    {.name = "lblOYvar", .kind = kLabel, .caption = "Yvar", .at = {120, 330, 720, 240}},
    {.name = "cboOYvar", .kind = kComboBox, .at = {900, 300, 2760, 315}},
    {.name = "lblOXvar", .kind = kLabel, .caption = "Xvar", .at = {120, 735, 720, 240}},
    {.name = "cboOXvar", .kind = kComboBox, .at = {900, 705, 2760, 315}},

    InGroup("TabOne", 0),
    {.name = "fraRefLines", .kind = kFrame, .caption = "Reference Lines", .at = {2760, 2940, 3780, 1140}},
    InGroup("fraRefLines"),
    {.name = "lblHref", .kind = kLabel, .caption = "Horizontal", .at = {120, 330, 1080, 240}},
    {.name = "txtHref", .kind = kTextBox, .at = {1260, 300, 2400, 315}, .number = OwnNumberRule()},
    {.name = "lblVref", .kind = kLabel, .caption = "Vertical", .at = {120, 735, 1080, 240}},
    {.name = "txtVref", .kind = kTextBox, .at = {1260, 705, 2400, 315}, .number = OwnNumberRule()},

    InGroup("TabOne", 0),
    {.name = "chkLine", .kind = kCheckBox, .caption = "Show lines", .at = {120, 3780, 2400, 285}},
    {.name = "chkSymbol", .kind = kCheckBox, .caption = "Show symbols", .at = {120, 4110, 2400, 285}, .value = "1"},
    {.name = "chkLegend", .kind = kCheckBox, .caption = "Include legend", .at = {120, 4440, 2400, 285}, .value = "2"},

    InGroup("TabOne", 1),
    {.name = "lblText", .kind = kLabel, .caption = "Text and Axes", .at = {120, 165, 1680, 240}},
    {.name = "cboText", .kind = kComboBox, .at = {1860, 120, 2160, 315}, .items = kPlotTextColourItems,
     .comboStyle = ComboStyle::DropDownList},
    {.name = "lblRefline", .kind = kLabel, .caption = "Reference lines", .at = {120, 570, 1680, 240}},
    {.name = "cboRefline", .kind = kComboBox, .at = {1860, 525, 2160, 315}, .items = kPlotColourItems,
     .comboStyle = ComboStyle::DropDownList},
    {.name = "lblBack", .kind = kLabel, .caption = "Background", .at = {120, 975, 1680, 240}},
    {.name = "cboBack", .kind = kComboBox, .at = {1860, 930, 2160, 315}, .items = kPlotColourItems,
     .comboStyle = ComboStyle::DropDownList},
    {.name = "lblLineSettings", .kind = kLabel, .caption = "Line settings", .at = {120, 1380, 3000, 240}},
    {.name = "fg", .kind = kGrid, .index = 0, .at = {120, 1620, 6480, 1560}, .grid = kLineGrid, .cellValues = true},
    {.name = "lblSymbolSettings", .kind = kLabel, .caption = "Symbol settings", .at = {120, 3300, 3000, 240}},
    {.name = "fg", .kind = kGrid, .index = 1, .at = {120, 3540, 6480, 1560}, .grid = kSymbolGrid, .cellValues = true},

    InGroup("TabOne", 2),
    {.name = "fraAxes", .kind = kFrame, .caption = "Axes", .at = {120, 120, 4320, 1560}},
    InGroup("fraAxes"),
    {.name = "lblXaxis", .kind = kLabel, .caption = "X-axis", .at = {1080, 300, 1440, 240}},
    {.name = "lblYaxis", .kind = kLabel, .caption = "Y-axis", .at = {2640, 300, 1440, 240}},
    {.name = "lblLow", .kind = kLabel, .caption = "Low", .at = {120, 645, 840, 240}},
    {.name = "txtXaxisL", .kind = kTextBox, .at = {1080, 600, 1440, 315},
     .number = ReadNumber("The low end of the X-axis").AsTyped().When(Filled("txtXaxisL|txtXaxisH"))},
    {.name = "txtYaxisL", .kind = kTextBox, .at = {2640, 600, 1440, 315},
     .number = ReadNumber("The low end of the Y-axis").AsTyped().When(Filled("txtYaxisL|txtYaxisH"))},
    {.name = "lblHigh", .kind = kLabel, .caption = "High", .at = {120, 1065, 840, 240}},
    {.name = "txtXaxisH", .kind = kTextBox, .at = {1080, 1020, 1440, 315},
     .number = ReadNumber("The high end of the X-axis").AsTyped().When(Filled("txtXaxisL|txtXaxisH"))},
    {.name = "txtYaxisH", .kind = kTextBox, .at = {2640, 1020, 1440, 315},
     .number = ReadNumber("The high end of the Y-axis").AsTyped().When(Filled("txtYaxisL|txtYaxisH"))},

    InGroup("TabOne", 3),
    {.name = "lblTitle", .kind = kLabel, .caption = "Title", .at = {120, 165, 2400, 240}},
    {.name = "txtTitle", .kind = kTextBox, .at = {120, 405, 6480, 315}, .toolTip = "Plot title"},
    EndGroup(),

    {.name = "cmdReset", .kind = kCommandButton, .caption = "Reset", .at = {120, 5760, 1200, 375}},
    {.name = "cmdOkay", .kind = kCommandButton, .caption = "&OK", .at = {3120, 5760, 1200, 375}},
    {.name = "cmdCancel", .kind = kCommandButton, .caption = "&Cancel", .at = {4440, 5760, 1200, 375}},
    {.name = "cmdHelp", .kind = kCommandButton, .caption = "&Help", .at = {5760, 5760, 1200, 375}},
};

// Restored in this order, each raising its handler as the user's change would: the lists, the
// grids and the legend box are rebuilt before the legend, symbol and line boxes take their values
// and the grids their settings.
constexpr std::string_view kKept[] = {
    "txtYvar", "cboXvar", "chkBy", "chkWeight", "cboBy", "txtTitle", "txtYaxisL", "txtYaxisH", "txtXaxisL",
    "txtXaxisH", "cboWeight", "cboOXvar", "cboOYvar", "txtHref", "txtVref", "chkLegend", "chkSymbol", "chkLine",
    "fg",
};

// The box names after a list are those whose change refills it: X, factor and weights follow the Y
// box because they must match its first column's length. The legend box opens grey, which counts
// as ticked, and is then set from the values: X1 X2 gives "1", X1 alone gives "0" unless a factor
// is chosen with By ticked. A combo box hidden by its unticked box may still hold text, so
// PlotCommand tests the tick as well. The colour lists open on the program's settings, against
// which ColourLine compares: moving only the background from 7 to Gray sends "COL;GRA 8 1" when
// the line colour is 1.
constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    PickInto("txtYvar", "lstYvar", "cmdYvar"),
    RefillFromProgram<PlotYItems>("lstYvar", {}),
    RefillFromProgram<PlotXItems>("cboXvar", "txtYvar"),
    RefillFromProgram<PlotFactorItems>("cboBy", "txtYvar"),
    RefillFromProgram<PlotWeightItems>("cboWeight", "txtYvar"),
    RefillFromProgram<PlotOverlayYItems>("cboOYvar", "txtYvar"),
    RefillFromProgram<PlotOverlayXItems>("cboOXvar", "txtYvar|cboOYvar"),
    EmptyWhenUnlisted("txtYvar", "lstYvar"),
    DeriveOnChange("chkLegend", "txtYvar|chkBy|cboBy", LegendBoxValue),
    SetFromProgramAtOpening<PlotBackgroundItem>(Condition{}, "cboBack"),
    SetFromProgramAtOpening<PlotTextColourItem>(Condition{}, "cboText"),
    SetFromProgramAtOpening<PlotReferenceColourItem>(Condition{}, "cboRefline"),
    ExcludeEachOther("chkBy", "chkWeight"),
    ShowWhileTicked("chkBy", "cboBy"),
    ShowWhileTicked("chkWeight", "cboWeight"),
    OkWhile(When(CanPlot)),
};
// clang-format on

}  // namespace

// Constant initialisation makes the form ready before any dynamic initialiser runs, and the tables
// it refers to last as long as the program. PlotCommand stops at the first problem, in the order
// Y, X, factor, weights, reference lines, overlay, title, line grid, symbol grid, and returns a
// refusal that puts the focus on the control at fault. The two grids share the name fg here and
// are told apart by index, so they are read as fg0 and fg1, and a bad colour in the second symbol
// row focuses "fg1[2,3]".
constinit const DialogueForm kPlotForm = {.name = "dlg_Plot",
                                          .caption = "Plot",
                                          .size = {0, 0, 7080, 6300},
                                          .controls = kControls,
                                          .kept = kKept,
                                          .rules = kRules,
                                          .build = PlotCommand};

}  // namespace tolvar::dialogues::graphics
