// The Margins form: the codebase's example of a dialogue that edits its window. Everything it
// shows of the window is a function of the window's engine (margins_command.h), everything it
// does is a rule, and its builder gives back the change that only Apply and OK carry out.

#include "frontend/dialogues/tables/margins/margins_form.h"

#include "frontend/dialogues/support/model/window_rules.h"
#include "frontend/dialogues/tables/margins/margins_command.h"

namespace tolvar::dialogues::tables {
namespace {

// Each inner margin, shown or hidden.
constexpr ui::GridColumn kMarginColumns[] = {{.width = 1200}, {.heading = "Visible Inner Margins", .width = 2040, .pickList = kMarginChoices}};
static_assert(ui::ItemPosition(kMarginChoices, kMarginShown) == 0 && ui::ItemPosition(kMarginChoices, kMarginHidden) == 1);

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "OptDisplay", .kind = kOptionButton, .index = 0, .caption = "Simple ", .at = {120, 120, 1500, 285}, .value = "1"},
    {.name = "OptDisplay", .kind = kOptionButton, .index = 1, .caption = "Detailed", .at = {1740, 120, 1500, 285}},
    {.name = "fraMargins", .kind = kFrame, .caption = "Display Margins", .at = {120, 480, 3360, 1440}},
    {.name = "optMargin", .kind = kOptionButton, .index = 0, .caption = "All", .at = {240, 300, 2000, 285}, .in = "fraMargins"},
    {.name = "optMargin", .kind = kOptionButton, .index = 1, .caption = "Outside", .at = {240, 660, 2000, 285}, .in = "fraMargins", .value = "1"},
    {.name = "optMargin", .kind = kOptionButton, .index = 2, .caption = "None", .at = {240, 1020, 2000, 285}, .in = "fraMargins"},
    {.name = "fraOuterMargin", .kind = kFrame, .caption = "Show outer margins", .at = {120, 2400, 3360, 720}, .visible = false},
    {.name = "chkRowMargins", .kind = kCheckBox, .caption = "Rows", .at = {240, 300, 1300, 285}, .in = "fraOuterMargin"},
    {.name = "chkColMargins", .kind = kCheckBox, .caption = "Columns", .at = {1740, 300, 1400, 285}, .in = "fraOuterMargin"},
    {.name = "fg", .kind = kGrid, .at = {120, 480, 3360, 1800}, .visible = false,
     .grid = {.rows = 1, .fixedRows = 1, .fixedCols = 1, .columns = kMarginColumns}, .cellValues = true},
};
constexpr std::string_view kKept[] = {"OptDisplay", "optMargin", "chkColMargins", "chkRowMargins"};
constexpr FormRule kRules[] = {
    KeptPerWindow(),                        // OK's view and choices come back in any table window
    OpensFromWindow<MarginsOpening>(),      // the outer-margin checks as the engine holds them
    GridFromWindow<MarginsGrid>("fg", ""),  // a True/False row per factor with margins
    FlipsCellOnSpace("fg"),
    OffersFromWindow<MarginsOffer>(),       // nothing to change in a table without an engine
    ShowWhile(Not(Ticked("OptDisplay1")), "fraMargins"),
    ShowWhile(Ticked("OptDisplay1"), "fg|fraOuterMargin"),
};
// clang-format on

}  // namespace

constinit const DialogueForm kMarginsForm = {.name = "dlg_TablesMargins", .caption = "Margins", .size = {0, 0, 5160, 3720},
                                             .controls = kControls, .kept = kKept, .rules = kRules,
                                             .buttons = kWithApply, .build = MarginsCommand};

}  // namespace tolvar::dialogues::tables
