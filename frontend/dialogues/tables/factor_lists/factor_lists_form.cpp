#include "frontend/dialogues/tables/factor_lists/factor_lists_form.h"

#include "frontend/dialogues/tables/factor_lists/factor_lists_command.h"

namespace tolvar::dialogues::tables {
namespace {

// The factors in their lists, whether each is included and shows its titles.
constexpr ui::GridColumn kFactorListColumns[] = {{}, {.heading = "Include"}, {.heading = "Titles"}};

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "txtExplain", .kind = kTextBox, .at = {120, 3000, 4440, 1215},
     .value = "Drag the items to specify the factors for the rows and columns.\r\n"
              "Click on the Yes/No text to change what is to be included in the table.",
     .multiLine = true, .readOnly = true},
    {.name = "fg", .kind = kGrid, .at = {120, 120, 4440, 2760},
     .grid = {.rows = 1, .fixedRows = 1, .fixedCols = 1, .columns = kFactorListColumns}, .cellValues = true},
};
// The rows as the table has them at opening; a click switches a Yes/No cell, a row dragged by
// its name moves there.
constexpr FormRule kRules[] = {
    GridFromWindow<FactorListGrid>("fg", ""),
    GridClickEdits<FactorListClick>("fg"),
    GridDragMoves<FactorListDrag>("fg"),
};
// clang-format on

}  // namespace

constinit const DialogueForm kFactorListsForm = {
    .name = "dlg_TablesSetFactorLists", .caption = "Layout and inclusion of table factors and data ",
    .size = {0, 0, 6240, 4800}, .controls = kControls, .rules = kRules, .buttons = {.reset = {}, .apply = "cmdApply"},
    .build = FactorListsCommand};

}  // namespace tolvar::dialogues::tables
