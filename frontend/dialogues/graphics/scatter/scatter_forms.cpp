/*
 * Describes the scatter plot and stem-and-leaf dialogues as constant tables, one set for each. A
 * form joins its controls, the names of the values to restore, its rules and the builder that OK
 * calls, and these meet through the control names. Both dialogues have a box called "txtWidth",
 * but each builder reads its own: one sends it as ";WID ", the other as ";pri ".
 */
#include "frontend/dialogues/graphics/scatter/scatter_forms.h"

#include "frontend/dialogues/graphics/scatter/scatter_command.h"

namespace tolvar::dialogues::graphics {
namespace {

// The X list follows the Y column: the columns of its length but itself.
// clang-format off
constexpr ControlRow kScatterControls[] = {
    {.name = "Label2", .kind = kLabel, .caption = "Y-axis Variable", .at = {120, 120, 2400, 255}},
    {.name = "cboYvar", .kind = kComboBox, .at = {120, 375, 2400, 315}, .fill = Columns{.withData = true}},
    {.name = "Label1", .kind = kLabel, .caption = " X-axis Variable ", .at = {2760, 120, 2400, 255}},
    {.name = "cboXvar", .kind = kComboBox, .at = {2760, 375, 2400, 315}, .fill = Columns{.withData = true}},
    {.name = "Label3", .kind = kLabel, .caption = "Height", .at = {120, 915, 900, 255}},
    {.name = "txtHeight", .kind = kTextBox, .at = {1080, 885, 720, 315}, .number = ReadNumber("The height").AsTyped()},
    {.name = "Label4", .kind = kLabel, .caption = "Width", .at = {2760, 915, 900, 255}},
    {.name = "txtWidth", .kind = kTextBox, .at = {3720, 885, 720, 315}, .number = ReadNumber("The width").AsTyped()},
    {.name = "chkletter", .kind = kCheckBox, .caption = "Display letter values", .at = {120, 1440, 3000, 285}},
};
// Y stands before X because a change of Y refills the X list. Restored the other way round, X
// would be set before the list that belongs to its Y column existed.
constexpr std::string_view kScatterKept[] = {"cboYvar", "cboXvar", "chkletter", "txtHeight", "txtWidth"};
// Both dialogue classes also return false from EchoesCaption, so giving either plot a heading
// means changing the class as well as this rule.
constexpr FormRule kScatterRules[] = {
    EchoesNoCaption(),
    OkWhileFilled("cboYvar|cboXvar"),
    RefillOfLength("cboXvar", "cboYvar"),
};

// The arrows beside "txtWidth" run from 20 to 200, starting from the box's 80. An emptied box is
// accepted and leaves the width out of the command.
constexpr ControlRow kStemLeafControls[] = {
    {.name = "Label1", .kind = kLabel, .caption = "Data to be displayed", .at = {120, 120, 3000, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 375, 2685, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2805, 375, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 690, 3000, 1800}, .select = ui::MultiSelect::Extended,
     .fill = Columns{.withData = true}},
    {.name = "chkHist", .kind = kCheckBox, .caption = "Display as a histogram", .at = {3360, 375, 3000, 285},
     .toolTip = "Display Stem & Leaf in Histogram format"},
    {.name = "chkNot", .kind = kCheckBox, .caption = "Do not trim extreme values", .at = {3360, 780, 3000, 285},
     .toolTip = "Remove the Hi & Lo extreme value list"},
    {.name = "Label2", .kind = kLabel, .caption = "Maximum display width", .at = {3360, 1245, 2520, 255}},
    {.name = "txtWidth", .kind = kTextBox, .at = {3360, 1500, 720, 315}, .value = "80",
     .number = ReadNumber("The maximum display width").AsTyped()},
    {.name = "UpDown1", .kind = kUpDown, .at = {4080, 1500, 255, 315}, .range = {20, 200, 10}, .buddy = "txtWidth"},
};
// The list's selection is not kept: picks are copied into "txtData", and that text is what the
// command is built from.
constexpr std::string_view kStemLeafKept[] = {"txtData", "chkHist", "chkNot", "txtWidth"};
// OK depends on the text box alone, so selecting columns in the list is not enough until they are
// put into the box.
constexpr FormRule kStemLeafRules[] = {
    EchoesNoCaption(),
    OkWhileFilled("txtData"),
    PickInto("txtData", "lstData", "cmdData"),
};
// clang-format on

}  // namespace

// The header scatter_forms.h is included above so that this const object has the linkage
// dlg_Scatter needs to bind kForm to it.
constinit const DialogueForm kScatterForm = {.name = "dlg_Scatter",
                                             .caption = "ScatterPlot",
                                             .size = {0, 0, 6960, 2340},
                                             .controls = kScatterControls,
                                             .kept = kScatterKept,
                                             .rules = kScatterRules,
                                             .build = ScatterCommand};

constinit const DialogueForm kStemLeafForm = {.name = "dlg_StemLeaf",
                                              .caption = "Stem and Leaf",
                                              .size = {0, 0, 8160, 2700},
                                              .controls = kStemLeafControls,
                                              .kept = kStemLeafKept,
                                              .rules = kStemLeafRules,
                                              .build = StemLeafCommand};

}  // namespace tolvar::dialogues::graphics
