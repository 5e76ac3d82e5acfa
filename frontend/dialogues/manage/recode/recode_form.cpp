/*
 * Describes the Recode dialogue as tables that dlg_Recode runs: controls with the lists that fill
 * them, the controls kept between openings, and rules for what is shown, ticked and refilled. The
 * values go to RecodeCommand, which reads the controls by the names given here.
 */
#include "frontend/dialogues/manage/recode/recode_form.h"

#include "frontend/dialogues/manage/recode/recode_command.h"
#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::ComboStyle;

// Needs both boxes, the same condition under which RecodeCommand looks for a label.
bool LabelAsked(const ControlValues& v) { return v.Ticked("chkFactor") && v.Ticked("chkLabel"); }

// The free label columns at the moment one is asked for, the first chosen.
std::optional<ListOffer> RecodeLabelColumns(const CommandInputs& in) {
  return ListOffer{.items = CollectElementNames(in.worksheet, kLabelColumns, {.withData = false, .locked = false}),
                   .select = 0};
}

// Three columns take 3330 of the grid's 3720, which leaves 390.
constexpr std::int32_t kColumnWidth = 1110;  // twips: the three fit beside the scroll bar
// The order is that of the cells in RecodeRow: RecodeCommand reads start, end and new value by
// position, so moving a column here would change what its cells mean.
constexpr ui::GridColumn kRecodeColumns[] = {{.heading = "Range Start"}, {.heading = "Range End"}, {.heading = "New Value"}};

// The grid comes last in the order of the Tab key.
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "Label1", .kind = kLabel, .index = 0, .caption = "From", .at = {120, 120, 1740, 255}},
    {.name = "cboFrom", .kind = kComboBox, .at = {120, 375, 1740, 315}, .comboStyle = ComboStyle::DropDownList,
     .fill = Columns{.withData = true, .select = -1}},
    {.name = "Label1", .kind = kLabel, .index = 1, .caption = "Into", .at = {2100, 120, 1740, 255}},
    {.name = "cboInto", .kind = kComboBox, .at = {2100, 375, 1740, 315}, .comboStyle = ComboStyle::DropDownList,
     .fill = Columns{.withData = false, .locked = false, .select = 0}},
    {.name = "chkFactor", .kind = kCheckBox, .caption = "Make result a factor", .at = {120, 4020, 2400, 285}},
    {.name = "chkLabel", .kind = kCheckBox, .caption = "with label", .at = {360, 4380, 1260, 285}, .visible = false},
    {.name = "cboLabel", .kind = kComboBox, .at = {1680, 4365, 1200, 315}, .visible = false, .comboStyle = ComboStyle::DropDownList},
    {.name = "fg", .kind = kGrid, .at = {120, 840, 3720, 3000},
     .grid = {.rows = kRecodeValueRows + 1, .fixedRows = 1, .colWidth = kColumnWidth, .columns = kRecodeColumns},
     .cellValues = true},
};

// cboInto is chosen anew from the free columns at the next opening, and the grid comes back
// through dlg_Recode, so neither is listed.
constexpr std::string_view kKept[] = {"cboFrom", "chkFactor", "chkLabel"};

// cboFrom is filled without a selection, so at the first opening OK waits until a column is
// chosen. Unticking chkFactor also unticks chkLabel, or a hidden tick would come back with the
// next factor.
constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    OkWhileFilled("cboFrom|cboInto"),
    ShowWhileTicked("chkFactor", "chkLabel"),
    ShowWhile(When(LabelAsked), "cboLabel"),
    // A result that is no factor has no label column.
    UntickWhile(Not(Ticked("chkFactor")), "chkLabel"),
    RefillFromProgram<RecodeLabelColumns>("cboLabel", "chkLabel"),
};
// clang-format on

}  // namespace

// dlg_Recode::kForm is a reference to this object, not a copy, so it has to keep static storage.
constinit const DialogueForm kRecodeForm = {.name = "dlg_Recode", .caption = "Recode", .size = {0, 0, 5520, 5220},
                                            .controls = kControls, .kept = kKept, .rules = kRules,
                                            .build = RecodeCommand};

}  // namespace tolvar::dialogues::manage
