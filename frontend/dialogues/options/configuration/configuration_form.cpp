/*
 * Lays out the Options form as one constant table, read from top to bottom. InGroup puts the rows
 * after it into a tab or frame until the next InGroup or EndGroup, which is why the Graphics tab
 * is named again after each of its frames. Tabs count from 0 in the order of the captions, so 2 is
 * Graphics, and positions inside a group are relative to it. The form has no rules and no command
 * builder: dlg_Configuration finds the controls by name, with the type it expects, so a name or
 * kind changed here must be changed there too.
 */
#include "frontend/dialogues/options/configuration/configuration_form.h"

#include "frontend/dialogues/options/configuration/options_settings.h"

namespace tolvar::dialogues::options {
namespace {

using ui::ComboStyle;
// The style for every combo box of this form: the user can pick an item but not type a text of
// their own. dlg_Configuration fills and reads these lists by position, not by text, so a typed
// entry would have no index to store. For the same reason the order of the item lists matters: an
// item put in at the front would move each later one up by one, and a setting held as 2 would then
// show the item that used to be at 1.
constexpr ComboStyle kList = ComboStyle::DropDownList;

// The buttons of the column at the right edge (dlg_Configuration lays them out): Reset and Help
// come first in the order of the Tab key, Close last.
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "cmdReset", .kind = kCommandButton, .caption = "Reset to current values"},
    {.name = "cmdHelp", .kind = kCommandButton, .caption = "&Help"},
    {.name = "TabStrip1", .kind = kTabContainer, .caption = "General|Worksheet|Graphics|Climatic|Tables", .at = {120, 120, 6600, 5040}},

    InGroup("TabStrip1", 0),
    {.name = "chkWarning", .kind = kCheckBox, .caption = "Prompt user on warnings", .at = {240, 240, 5400, 285}},
    {.name = "chkSuppressEcho", .kind = kCheckBox, .caption = "Suppress echoing of commands", .at = {240, 600, 5400, 285}},
    {.name = "chkshowToolbar", .kind = kCheckBox, .caption = "Show Toolbar", .at = {240, 960, 5400, 285}},
    {.name = "chkShowStatusBar", .kind = kCheckBox, .caption = "Show Status Bar", .at = {240, 1320, 5400, 285}},
    {.name = "chkSaveOutput", .kind = kCheckBox, .caption = "Prompt to save output on exit", .at = {240, 1680, 5400, 285}},
    {.name = "txtWorkingDir", .kind = kTextBox, .at = {240, 2160, 6060, 315}},
    {.name = "cmdBrowseWorking", .kind = kCommandButton, .caption = "Change working folder", .at = {240, 2535, 2640, 375}},
    {.name = "txtLibraryDir", .kind = kTextBox, .at = {240, 3120, 6060, 315}},
    {.name = "cmdBrowseLibrary", .kind = kCommandButton, .caption = "Change library folder", .at = {240, 3495, 2640, 375}},
    {.name = "lblMemory", .kind = kLabel, .caption = "Memory allocation for server", .at = {240, 4170, 2880, 255}},
    {.name = "txtTolvarMemory", .kind = kTextBox, .at = {3180, 4140, 720, 315}, .number = OwnNumberRule()},
    {.name = "updMemory", .kind = kUpDown, .at = {3900, 4140, 255, 315}, .range = {1, 32767}, .buddy = "txtTolvarMemory"},
    {.name = "lblMegabytes", .kind = kLabel, .caption = "megabytes", .at = {4260, 4170, 1200, 255}},

    InGroup("TabStrip1", 1),
    {.name = "cmdResizeWs", .kind = kCommandButton, .caption = "Change standard worksheet sizes", .at = {240, 360, 3840, 375}},
    {.name = "cmdResizeMax", .kind = kCommandButton, .caption = "Change maximum worksheet sizes", .at = {240, 900, 3840, 375}},
    {.name = "chkBackup", .kind = kCheckBox, .caption = "Create a backup copy when a worksheet is opened", .at = {240, 1560, 6000, 285}},

    InGroup("TabStrip1", 2),
    {.name = "fraColours", .kind = kFrame, .caption = "Default colours", .at = {120, 120, 6300, 2820}},
    InGroup("fraColours"),
    {.name = "lblLine", .kind = kLabel, .caption = "Line", .at = {240, 330, 1800, 255}},
    {.name = "cboLine", .kind = kComboBox, .at = {2160, 300, 2760, 315}, .items = kColourItems, .comboStyle = kList},
    {.name = "lblFill", .kind = kLabel, .caption = "Fill colour", .at = {240, 690, 1800, 255}},
    {.name = "cboFill", .kind = kComboBox, .at = {2160, 660, 2760, 315}, .items = kColourOrNoneItems, .comboStyle = kList},
    {.name = "lblPattern", .kind = kLabel, .caption = "Fill pattern", .at = {240, 1050, 1800, 255}},
    {.name = "cboPattern", .kind = kComboBox, .at = {2160, 1020, 2760, 315}, .items = kPatternItems, .comboStyle = kList},
    {.name = "lblBack", .kind = kLabel, .caption = "Background", .at = {240, 1410, 1800, 255}},
    {.name = "cboBack", .kind = kComboBox, .at = {2160, 1380, 2760, 315}, .items = kColourItems, .comboStyle = kList},
    {.name = "lblText", .kind = kLabel, .caption = "Text and Axes", .at = {240, 1770, 1800, 255}},
    {.name = "cboText", .kind = kComboBox, .at = {2160, 1740, 2760, 315}, .items = kColourOrNoneItems, .comboStyle = kList},
    {.name = "lblSymbol", .kind = kLabel, .caption = "Symbol", .at = {240, 2130, 1800, 255}},
    {.name = "cboSymbol", .kind = kComboBox, .at = {2160, 2100, 2760, 315}, .items = kColourOrNoneItems, .comboStyle = kList},
    {.name = "lblRefline", .kind = kLabel, .caption = "Reference lines", .at = {240, 2490, 1800, 255}},
    {.name = "cboRefline", .kind = kComboBox, .at = {2160, 2460, 2760, 315}, .items = kColourOrNoneItems, .comboStyle = kList},
    InGroup("TabStrip1", 2),
    {.name = "fraLine", .kind = kFrame, .caption = "Default line settings", .at = {120, 3060, 3090, 1200}},
    InGroup("fraLine"),
    {.name = "lblLineType", .kind = kLabel, .caption = "Type", .at = {120, 330, 600, 255}},
    {.name = "cboLineType", .kind = kComboBox, .at = {780, 300, 2190, 315}, .items = kLineTypeItems, .comboStyle = kList},
    {.name = "lblLineStyle", .kind = kLabel, .caption = "Style", .at = {120, 750, 600, 255}},
    {.name = "cboLineStyle", .kind = kComboBox, .at = {780, 720, 2190, 315}, .items = kLineStyleItems, .comboStyle = kList},
    InGroup("TabStrip1", 2),
    {.name = "fraSymbolSettings", .kind = kFrame, .caption = "Default symbol settings", .at = {3330, 3060, 3090, 1200}},
    InGroup("fraSymbolSettings"),
    {.name = "lblSymbolType", .kind = kLabel, .caption = "Type", .at = {120, 330, 600, 255}},
    {.name = "cboSymbolType", .kind = kComboBox, .at = {780, 300, 2190, 315}, .items = kSymbolTypeItems, .comboStyle = kList},
    {.name = "lblSymbolSize", .kind = kLabel, .caption = "Size", .at = {120, 750, 600, 255}},
    {.name = "txtSymbolSize", .kind = kTextBox, .at = {780, 720, 720, 315}, .number = OwnNumberRule()},
    {.name = "updSymbolSize", .kind = kUpDown, .at = {1500, 720, 255, 315}, .range = {0, 99}, .buddy = "txtSymbolSize"},

    InGroup("TabStrip1", 3),
    {.name = "chkClimaticMenu", .kind = kCheckBox, .caption = "Display Climatic menu", .at = {240, 360, 5400, 285}},
    {.name = "cmdClimaticWs", .kind = kCommandButton, .caption = "Change climatic worksheet sizes", .at = {240, 840, 3840, 375}},
    {.name = "lblMonth", .kind = kLabel, .caption = "Starting Month:", .at = {240, 1500, 1680, 255}},
    {.name = "cboMonth", .kind = kComboBox, .at = {1980, 1470, 2100, 315}, .items = kMonthItems, .comboStyle = kList},

    InGroup("TabStrip1", 4),
    {.name = "lblTableHeadingSize", .kind = kLabel, .caption = "Text size for headings (in points)", .at = {240, 390, 3720, 255}},
    {.name = "txtTableHeadingSize", .kind = kTextBox, .at = {4080, 360, 720, 315}, .number = OwnNumberRule()},
    {.name = "updTableHeadingSize", .kind = kUpDown, .at = {4800, 360, 255, 315}, .range = {1, 127}, .buddy = "txtTableHeadingSize"},
    {.name = "lblTableDataSize", .kind = kLabel, .caption = "Text size for data (in points)", .at = {240, 870, 3720, 255}},
    {.name = "txtTableDataSize", .kind = kTextBox, .at = {4080, 840, 720, 315}, .number = OwnNumberRule()},
    {.name = "updTableDataSize", .kind = kUpDown, .at = {4800, 840, 255, 315}, .range = {1, 127}, .buddy = "txtTableDataSize"},
    {.name = "lblTableMarginHeading", .kind = kLabel, .caption = "Heading text for margins", .at = {240, 1350, 3720, 255}},
    {.name = "txtTableMarginHeading", .kind = kTextBox, .at = {4080, 1320, 2220, 315}},
    {.name = "cmdTableMarginColour", .kind = kCommandButton, .caption = "Change margin background colour", .at = {240, 1920, 3840, 375}},
    EndGroup(),

    {.name = "cmdApply", .kind = kCommandButton, .caption = "&Apply as current values"},
    {.name = "cmdApplyDefault", .kind = kCommandButton, .caption = "Apply as default values"},
    {.name = "cmdResetDefault", .kind = kCommandButton, .caption = "Reset to default values"},
    {.name = "cmdClose", .kind = kCommandButton, .caption = "&Close"},
};
// clang-format on

}  // namespace

// Apply and the two Reset buttons work on the tab shown, so the form has no OK and no Reset of
// its own; Close (and Esc) closes. Help opens the contents.
constinit const DialogueForm kConfigurationForm = {.name = "dlg_Configuration", .caption = "Options",
                                                   .size = {0, 0, 9480, 5700}, .controls = kControls,
                                                   .buttons = {.ok = {}, .cancel = "cmdClose", .reset = {}}};

}  // namespace tolvar::dialogues::options
