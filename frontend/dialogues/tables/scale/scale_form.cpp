/*
 * Describes the Scale dialogue as constant tables: its controls, the rules that drive them and the
 * command that builds the change. On opening, the rules take values, grid rows and the offered
 * buttons from the window's engine through the functions of scale_command.h; afterwards they
 * switch controls on and off as the options are ticked.
 */
#include "frontend/dialogues/tables/scale/scale_form.h"

#include "frontend/dialogues/tables/scale/scale_command.h"

namespace tolvar::dialogues::tables {
namespace {

// The statistics, with the origin and scale of each.
constexpr ui::GridColumn kScaleColumns[] = {{.width = 1560}, {.heading = "Origin", .width = 1000}, {.heading = "Scale", .width = 1000}};
// Columns are found by position, so Origin and Scale above must stay at indices 1 and 2; changing
// either constant alone stops the build here.
static_assert(kOriginCol == 1 && kScaleCol == 2);

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "OptNumStats", .kind = kOptionButton, .index = 0, .caption = "Overall", .at = {120, 120, 1200, 285}, .value = "1"},
    {.name = "OptNumStats", .kind = kOptionButton, .index = 1, .caption = "For individual statistics", .at = {1440, 120, 2640, 285}},
    {.name = "FraOverall", .kind = kFrame, .at = {120, 480, 3960, 1200}},
    {.name = "Label1", .kind = kLabel, .caption = "Scale", .at = {240, 300, 960, 255}, .in = "FraOverall"},
    {.name = "TxtScale", .kind = kTextBox, .at = {1320, 270, 1440, 315}, .in = "FraOverall", .value = "1",
     .number = OwnNumberRule()},
    {.name = "ChkOrigin", .kind = kCheckBox, .caption = "Origin", .at = {240, 720, 1000, 285}, .in = "FraOverall"},
    {.name = "TxtOrigin", .kind = kTextBox, .at = {1320, 705, 1440, 315}, .in = "FraOverall", .value = "0", .visible = false,
     .number = OwnNumberRule()},
    {.name = "fg", .kind = kGrid, .at = {120, 480, 3960, 2160}, .visible = false,
     .grid = {.rows = 1, .fixedRows = 1, .fixedCols = 1, .columns = kScaleColumns}, .cellValues = true},
};
// FraOverall and fg share the corner (120, 480), and their two opposite conditions on OptNumStats1
// keep just one of them showing. The controls' initial visibility matches Overall being ticked and
// ChkOrigin unticked.
constexpr FormRule kRules[] = {
    OpensFromWindow<ScaleOpening>(),
    GridFromWindow<ScaleGrid>("fg", ""),
    OffersFromWindow<ScaleOffer>(),
    AfterOkOnWindow<ReportScaling>(),
    ShowWhileTicked("ChkOrigin", "TxtOrigin"),
    ShowWhile(Not(Ticked("OptNumStats1")), "FraOverall"),
    ShowWhile(Ticked("OptNumStats1"), "fg"),
};
// clang-format on

}  // namespace

// constinit requires constant initialization, so the form is complete before any dynamic
// initializer can use it.
constinit const DialogueForm kScaleForm = {.name = "dlg_TablesScale", .caption = "Scaling of data in table",
                                           .size = {0, 0, 5760, 3240}, .controls = kControls, .rules = kRules,
                                           .buttons = kWithApply, .build = ScaleCommand};

}  // namespace tolvar::dialogues::tables
