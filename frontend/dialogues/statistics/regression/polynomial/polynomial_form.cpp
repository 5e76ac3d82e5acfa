#include "frontend/dialogues/statistics/regression/polynomial/polynomial_form.h"

#include "frontend/dialogues/statistics/regression/polynomial/polynomial_command.h"

namespace tolvar::dialogues::statistics {
namespace {

using ui::MultiSelect;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblAvailable", .kind = kLabel, .caption = "Available data", .at = {120, 120, 2400, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 390, 2400, 315}, .fill = Columns{.withData = true, .select = -1}},
    {.name = "fraType", .kind = kFrame, .caption = "Type", .at = {120, 840, 2400, 1320}},
    {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "Simple", .at = {180, 300, 2040, 285}, .in = "fraType", .value = "1"},
    {.name = "optType", .kind = kOptionButton, .index = 1, .caption = "Centred", .at = {180, 630, 2040, 285}, .in = "fraType"},
    {.name = "optType", .kind = kOptionButton, .index = 2, .caption = "Orthogonal", .at = {180, 960, 2040, 285}, .in = "fraType"},
    {.name = "lblTotal", .kind = kLabel, .caption = "Order", .at = {120, 2355, 720, 255}},
    {.name = "txtOrder", .kind = kTextBox, .at = {900, 2325, 600, 315}, .value = "2"},
    {.name = "UpDown8", .kind = kUpDown, .index = 2, .at = {1500, 2325, 255, 315}, .range = {1, 6}, .buddy = "txtOrder"},
    {.name = "lblInto", .kind = kLabel, .caption = "Into", .at = {2760, 120, 1620, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {2760, 390, 1620, 315}},
    {.name = "lstInto", .kind = kListBox, .at = {2760, 750, 1620, 3345}, .select = MultiSelect::Extended, .fill = Columns{.withData = false}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {4380, 390, 315, 315}},
    {.name = "lblValues", .kind = kLabel, .caption = "Values", .at = {120, 2790, 2400, 255}, .visible = false},
    {.name = "cboValues", .kind = kComboBox, .at = {120, 3060, 2400, 315}, .visible = false, .fill = Columns{.withData = true, .variate = true, .select = -1}},
    {.name = "chkWeights", .kind = kCheckBox, .caption = "Weights", .at = {120, 3480, 2400, 285}, .value = "0", .visible = false, .toolTip = "To save the summary statistics"},
    {.name = "cboWeights", .kind = kComboBox, .at = {120, 3780, 2400, 315}, .visible = false},
};
// clang-format on

// "Weights" counts, and its column shows, only for orthogonal polynomials.
bool WeightsInUse(const ControlValues& values) { return values.Ticked("optType", 2) && values.Value("chkWeights") == 1; }

constexpr std::string_view kKept[] = {"cboData", "cboValues", "chkWeights", "txtOrder", "optType"};

constexpr FormRule kRules[] = {
    OkWhileFilled("cboData"),
    ShowWhile(Chosen("optType", 2), "chkWeights"),
    ShowWhile(When(WeightsInUse), "cboWeights"),
    PickInto("txtInto", "lstInto", "cmdInto"),
};

}  // namespace

constinit const DialogueForm kPolynomialForm = {.name = "dlg_Polynomial", .caption = "Generate polynomial terms",
                                               .size = {0, 0, 6360, 4680}, .controls = kControls, .kept = kKept,
                                               .rules = kRules, .build = PolynomialCommand};

}  // namespace tolvar::dialogues::statistics
