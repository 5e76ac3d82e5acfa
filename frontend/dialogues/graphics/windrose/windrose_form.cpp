#include "frontend/dialogues/graphics/windrose/windrose_form.h"

#include "frontend/dialogues/graphics/windrose/windrose_command.h"
#include "frontend/dialogues/support/model/plot_commands.h"

namespace tolvar::dialogues::graphics {
namespace {

// All three lists take typed text. The By list and the sectors box follow the direction: By
// offers the factor columns other than the direction, and a factor direction fixes the sectors
// at its number of levels.
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Wind direction", .at = {120, 120, 2400, 255}},
    {.name = "cboDirection", .kind = kComboBox, .at = {120, 375, 2400, 315}, .fill = Columns{.withData = true}},
    {.name = "Label2", .kind = kLabel, .caption = "By", .at = {120, 840, 2400, 255}},
    {.name = "cboSpeed", .kind = kComboBox, .at = {120, 1095, 2400, 315}, .fill = Columns{.withData = true}},
    {.name = "Label1", .kind = kLabel, .caption = "Number of sectors", .at = {120, 1560, 2400, 255}},
    {.name = "cboSectors", .kind = kComboBox, .at = {120, 1815, 1200, 315}, .value = "8", .items = "4|8|16|32",
     .number = ReadNumber("The number of sectors").AsTyped()},
    {.name = "lblTitle", .kind = kLabel, .caption = "Title", .at = {120, 2280, 2400, 255}},
    {.name = "txtTitle", .kind = kTextBox, .at = {120, 2535, 4200, 315}, .toolTip = "Plot title",
     .maxLength = kPlotTitleLength},
};

// Restored in this order: the direction first, since choosing it refills the By list.
constexpr std::string_view kKept[] = {"cboDirection", "cboSpeed", "cboSectors", "txtTitle"};

constexpr ListFill kFactors = Columns{.withData = true, .factor = true};
constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    OkWhileFilled("cboDirection"),
    RefillLeavingOut("cboSpeed", "cboDirection", kFactors),
    LevelsOfFactor("cboSectors", "cboDirection"),
};
// clang-format on

}  // namespace

constinit const DialogueForm kWindroseForm = {.name = "dlg_WindroseChart",
                                              .caption = "Windrose",
                                              .size = {0, 0, 6000, 3300},
                                              .controls = kControls,
                                              .kept = kKept,
                                              .rules = kRules,
                                              .build = WindroseCommand};

}  // namespace tolvar::dialogues::graphics
