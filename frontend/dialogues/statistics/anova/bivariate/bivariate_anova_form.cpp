/*
 * Describes the dialogue as constant tables: the controls with their positions and list contents,
 * the values kept between showings, and the rules that link them. Choices flow from the first
 * response to the second response and the treatment, and from the treatment to the blocks and
 * contrasts. When OK is pressed, the values go to the command function named in the form. The
 * rules and that function refer to controls by name, so a renamed control must be changed in both
 * places.
 */
#include "frontend/dialogues/statistics/anova/bivariate/bivariate_anova_form.h"

#include "frontend/dialogues/statistics/anova/bivariate/bivariate_anova_command.h"

namespace tolvar::dialogues::statistics {
namespace {

// Shared by the treatment and blocking lists. There is no blank item, even though blocking is
// optional: that box may simply stay empty, because the OK rule does not name it.
constexpr ListFill kFactors = Columns{.withData = true, .factor = true, .addBlank = false};

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblData", .kind = kLabel, .caption = "1st Response variable", .at = {120, 120, 2400, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 375, 2400, 315}, .fill = Columns{.withData = true, .factor = false, .select = -1, .addBlank = false}},
    {.name = "Label6", .kind = kLabel, .caption = "2nd Response variable", .at = {120, 810, 2400, 255}},
    {.name = "cboData2", .kind = kComboBox, .at = {120, 1065, 2400, 315}, .fill = Columns{.withData = true, .factor = false, .select = -1, .addBlank = false}},
    {.name = "lblFactor", .kind = kLabel, .caption = "Treatment factor", .at = {120, 1500, 2400, 255}},
    {.name = "cboFactor", .kind = kComboBox, .at = {120, 1755, 2400, 315}, .fill = kFactors},
    {.name = "lblFactor2", .kind = kLabel, .caption = "Blocking factor", .at = {120, 2190, 2400, 255}},
    {.name = "cboFactor2", .kind = kComboBox, .at = {120, 2445, 2400, 315}, .fill = kFactors},

    {.name = "chkContrast", .kind = kCheckBox, .caption = "Contrasts", .at = {2760, 120, 4080, 285}},
    {.name = "txtContrast", .kind = kTextBox, .at = {2760, 420, 4080, 315}, .visible = false},
    {.name = "lblContrast", .kind = kLabel, .caption = "Add column", .at = {2760, 840, 1200, 255}, .visible = false},
    {.name = "cboContrast", .kind = kComboBox, .at = {3960, 810, 2880, 315}, .visible = false,
     .toolTip = "Choose a column to add it to the contrasts",
     .fill = Columns{.withData = true, .factor = false, .select = -1, .addBlank = false}},

    {.name = "chkSave", .kind = kCheckBox, .caption = "Save results", .at = {2760, 1260, 4080, 285}},
    {.name = "fraSave", .kind = kFrame, .at = {2760, 1560, 4080, 1200}, .visible = false},
    InGroup("fraSave"),
    {.name = "Label2", .kind = kLabel, .caption = "Means", .at = {120, 165, 1860, 255}},
    {.name = "cboInto", .kind = kComboBox, .index = 0, .at = {2040, 135, 930, 315}, .fill = Columns{.withData = false, .select = 0, .addBlank = false}},
    {.name = "cboInto", .kind = kComboBox, .index = 1, .at = {3030, 135, 930, 315}, .fill = Columns{.withData = false, .select = 1, .addBlank = false}},
    {.name = "Label1", .kind = kLabel, .caption = "Transformed means", .at = {120, 525, 1860, 255}},
    {.name = "cboInto", .kind = kComboBox, .index = 2, .at = {2040, 495, 930, 315}, .fill = Columns{.withData = false, .select = 2, .addBlank = false}},
    {.name = "cboInto", .kind = kComboBox, .index = 3, .at = {3030, 495, 930, 315}, .fill = Columns{.withData = false, .select = 3, .addBlank = false}},
    {.name = "Label3", .kind = kLabel, .caption = "Residuals", .at = {120, 885, 1860, 255}},
    {.name = "cboInto", .kind = kComboBox, .index = 4, .at = {2040, 855, 930, 315}, .fill = Columns{.withData = false, .select = 4, .addBlank = false}},
    {.name = "cboInto", .kind = kComboBox, .index = 5, .at = {3030, 855, 930, 315}, .fill = Columns{.withData = false, .select = 5, .addBlank = false}},
    EndGroup(),
};
// The save boxes start on the empty columns at each opening; the contrast list follows the
// treatment.
constexpr std::string_view kKept[] = {"cboData", "cboData2", "cboFactor", "cboFactor2", "txtContrast", "chkContrast", "chkSave"};
// The blocking list takes its length from the treatment, not from the response. The treatment
// already has the response's length, and naming it as the source also leaves it out of its own
// blocks. For example, a response of 12 values offers the factors X3 and X4; choosing X3 leaves X4
// for blocking. If X3 has 3 levels, the contrast list holds columns of 3 values, and a change to a
// treatment with 4 levels empties a contrast that no longer fits. The contrast is not needed for
// OK.
constexpr FormRule kRules[] = {
    OkWhileFilled("cboData|cboData2|cboFactor"),
    // The second response, the treatments and the blocks: the first response's length.
    RefillOfLength("cboData2", "cboData"),
    RefillOfLength("cboFactor", "cboData"),
    RefillOfLength("cboFactor2", "cboFactor"),
    // Contrasts: the columns as long as the treatment has levels, but the responses.
    RefillOfLevels("cboContrast", "cboFactor", "cboData|cboData2"),
    PickInto("txtContrast", "cboContrast", ""),
    ShowWhileTicked("chkContrast", "txtContrast|lblContrast|cboContrast"),
    ShowWhileTicked("chkSave", "fraSave"),
};
// clang-format on

}  // namespace

// Constant initialisation makes the form ready before any code runs at start-up, so other static
// objects can use it. The extern declaration in the header is what makes this const object visible
// outside this source; without it the name would be local here.
constinit const DialogueForm kBivariateAnovaForm = {.name = "dlg_BivariateAnova",
                                                    .caption = "Bivariate Analysis of Variance",
                                                    .size = {0, 0, 8460, 3240},
                                                    .controls = kControls,
                                                    .kept = kKept,
                                                    .rules = kRules,
                                                    .build = BivariateAnovaCommand};

}  // namespace tolvar::dialogues::statistics
