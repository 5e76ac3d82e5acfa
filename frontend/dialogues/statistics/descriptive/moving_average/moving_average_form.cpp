/*
 * Describes the moving averages dialogue as constant tables: its controls, the names whose values
 * are kept between showings, and the rules that tie the boxes together. The tables meet in the
 * form at the end, which also names MovingAverageCommand as the builder of the command text.
 * Controls are referred to by name across the tables, in the rules with the index appended where
 * there is one, as cboWeights0, so a renamed control must change in each table and in the builder.
 */
#include "frontend/dialogues/statistics/descriptive/moving_average/moving_average_form.h"

#include "frontend/dialogues/statistics/descriptive/moving_average/moving_average_command.h"

namespace tolvar::dialogues::statistics {
namespace {

// A selection of -1 leaves the box empty at opening, so OK stays disabled until a data column is
// chosen; 0 in the next fill picks the first entry.
constexpr ListFill kDataColumns = Columns{.withData = true, .select = -1, .addBlank = false};
// The average goes to the first empty column at each showing; the residuals' column is proposed
// when Save residuals is ticked.
constexpr ListFill kFirstEmptyColumn = Columns{.withData = false, .select = 0, .addBlank = false};
// Nothing is chosen at opening here: the box starts hidden, and its column comes from the
// SaveStatistics rule.
constexpr ListFill kEmptyColumns = Columns{.withData = false, .select = -1, .addBlank = false};

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "Label3", .kind = kLabel, .caption = "Data to be averaged", .at = {120, 120, 2520, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 375, 2520, 315}, .fill = kDataColumns},
    {.name = "Label1", .kind = kLabel, .caption = "Save into", .at = {2880, 120, 2520, 255}},
    {.name = "cboInto", .kind = kComboBox, .at = {2880, 375, 2520, 315}, .fill = kFirstEmptyColumn},

    {.name = "Label2", .kind = kLabel, .caption = "Weights", .at = {120, 900, 1200, 255}},
    {.name = "OptWeights", .kind = kOptionButton, .index = 0, .caption = "Values", .at = {1440, 885, 1200, 285}, .value = "1"},
    {.name = "OptWeights", .kind = kOptionButton, .index = 1, .caption = "Column", .at = {2880, 885, 1200, 285}},
    {.name = "cboWeights", .kind = kComboBox, .index = 0, .at = {120, 1245, 5280, 315}, .value = "0.333 0.334 0.333",
     .items = kMovingAverageWeights, .number = ServerNumber()},
    {.name = "cboWeights", .kind = kComboBox, .index = 1, .at = {120, 1245, 2520, 315}, .visible = false, .fill = kDataColumns},

    {.name = "chkCircular", .kind = kCheckBox, .caption = "Circular", .at = {120, 1800, 1800, 285}},
    {.name = "Label4", .kind = kLabel, .caption = "Lag", .at = {2880, 1815, 600, 255}},
    {.name = "txtLag", .kind = kTextBox, .at = {3480, 1785, 900, 315}, .number = ServerNumber()},
    {.name = "chkSave", .kind = kCheckBox, .caption = "Save residuals", .at = {120, 2235, 2520, 285}},
    {.name = "cboResiduals", .kind = kComboBox, .at = {2880, 2220, 2520, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "chkDisplay", .kind = kCheckBox, .caption = "Display results", .at = {120, 2670, 2520, 285}},
    {.name = "chkPlot", .kind = kCheckBox, .caption = "Plot", .at = {120, 3105, 2520, 285}},
};

// Restored in this order; the average's and the residuals' columns are proposed afresh.
constexpr std::string_view kKept[] = {
    "cboData", "cboWeights", "chkCircular", "chkDisplay", "txtLag", "chkPlot", "chkSave", "OptWeights",
};

// The two weights boxes share one position, and the ShowWhileChosen pair keeps one of them hidden.
// SaveStatistics is given cboInto as well, so that the residuals are not offered the average's
// column: with X4 there, X5 is proposed.
constexpr FormRule kRules[] = {
    OkWhileFilled("cboData|cboInto"),
    ShowWhileChosen("OptWeights", 0, "cboWeights0"),
    ShowWhileChosen("OptWeights", 1, "cboWeights1"),
    SaveStatistics("chkSave", "cboResiduals", "cboInto"),
};
// clang-format on

}  // namespace

// constinit demands constant initialisation, so the form is complete before dynamic initialisers
// elsewhere run.
constinit const DialogueForm kMovingAverageForm = {.name = "dlg_MovingAv",
                                                   .caption = "Moving Averages",
                                                   .size = {0, 0, 7080, 3600},
                                                   .controls = kControls,
                                                   .kept = kKept,
                                                   .rules = kRules,
                                                   .build = MovingAverageCommand};

}  // namespace tolvar::dialogues::statistics
