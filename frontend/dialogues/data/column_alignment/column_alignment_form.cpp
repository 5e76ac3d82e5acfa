#include "frontend/dialogues/data/column_alignment/column_alignment_form.h"

#include "frontend/dialogues/data/column_alignment/column_alignment_calls.h"

namespace tolvar::dialogues::data {
namespace {

using ui::ComboStyle;
using ui::MultiSelect;

// The list offers every column the worksheet has room for, empty ones too. The width is not
// kept: the dialogue proposes it afresh from the listed columns.
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "Label2", .kind = kLabel, .caption = "Columns to be aligned", .at = {120, 120, 3000, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 420, 2685, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2805, 420, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 735, 3000, 2340}, .select = MultiSelect::Extended, .fill = Columns{}},
    {.name = "Label3", .kind = kLabel, .caption = "Alignment", .at = {3360, 120, 1800, 255}},
    {.name = "cboAlign", .kind = kComboBox, .at = {3360, 420, 1800, 315}, .items = "Left|Centre|Right|General",
     .comboStyle = ComboStyle::DropDownList},
    {.name = "Label1", .kind = kLabel, .caption = "Column width", .at = {3360, 900, 1800, 255}},
    {.name = "txtWidth", .kind = kTextBox, .at = {3360, 1170, 1800, 315}, .number = OwnNumberRule()},
};
constexpr std::string_view kKept[] = {"txtData", "cboAlign"};
constexpr FormRule kRules[] = {
    OkWhileFilled("txtData"),
    PickInto("txtData", "lstData", "cmdData"),
    EmptyWhenUnlisted("txtData", "lstData"),
    // The width follows the listed columns' width in the worksheet window, afresh after Reset.
    DeriveFromProgram<ProposedWidthFor>("txtWidth", "txtData|cmdReset"),
};
// clang-format on

}  // namespace

constinit const DialogueForm kColumnAlignmentForm = {.name = "dlg_ColumnAlignment",
                                                     .caption = "Format current or selected columns",
                                                     .size = {0, 0, 6960, 3600}, .controls = kControls, .kept = kKept,
                                                     .rules = kRules, .build = ColumnAlignmentCommand};

}  // namespace tolvar::dialogues::data
