/*
 * Describes the Display data dialogue as constant tables: the controls with their places and list
 * contents, the names whose values are kept, and the rules that tie the controls together. Rules,
 * kept names and DisplayCommand all refer to controls by name, so a rename has to be made in each
 * of them. The four lists share the name lstData and differ by index; what is picked in them
 * counts only as text in txtData, which is what DisplayCommand reads. A row with .in is placed
 * relative to its frame: chkColumn at 330 belongs to a frame that itself starts at 3840.
 */
#include "frontend/dialogues/data/display/display_form.h"

#include "frontend/dialogues/data/display/display_command.h"

namespace tolvar::dialogues::data {
namespace {

using ui::MultiSelect;

// txtSep lies over the "xxxxx" of its label's caption, so the two read as one sentence.
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "Label1", .kind = kLabel, .caption = "Data to be displayed", .at = {120, 120, 3000, 255}},
    {.name = "lblData", .kind = kLabel, .index = 0, .caption = "Strings", .at = {120, 840, 1500, 255}},
    {.name = "lstData", .kind = kListBox, .index = 0, .at = {120, 1095, 1500, 1815}, .select = MultiSelect::Extended, .fill = Strings{.withData = true}},
    {.name = "lblData", .kind = kLabel, .index = 1, .caption = "Labels", .at = {1740, 840, 1500, 255}},
    {.name = "lstData", .kind = kListBox, .index = 1, .at = {1740, 1095, 1500, 1815}, .select = MultiSelect::Extended, .fill = LabelColumns{.withData = true}},
    {.name = "lblData", .kind = kLabel, .index = 2, .caption = "Constants", .at = {3360, 840, 1500, 255}},
    {.name = "lstData", .kind = kListBox, .index = 2, .at = {3360, 1095, 1500, 1815}, .select = MultiSelect::Extended, .fill = Constants{.withData = true}},
    {.name = "lblData", .kind = kLabel, .index = 3, .caption = "Data columns", .at = {4980, 840, 1500, 255}},
    {.name = "lstData", .kind = kListBox, .index = 3, .at = {4980, 1095, 1500, 1815}, .select = MultiSelect::Extended, .fill = Columns{.withData = true}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 420, 5700, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {5880, 420, 315, 315}},

    {.name = "chkRows", .kind = kCheckBox, .caption = "Display specified rows ", .at = {120, 3060, 2460, 315}},
    {.name = "lblFrom", .kind = kLabel, .caption = "from", .at = {2580, 3090, 480, 255}, .visible = false},
    {.name = "txtFrom", .kind = kTextBox, .at = {3060, 3060, 900, 315}, .visible = false,
     .number = ReadNumber("The first row to display").When(Ticked("chkRows"))},
    {.name = "lblTo", .kind = kLabel, .caption = "to", .at = {4080, 3090, 300, 255}, .visible = false},
    {.name = "txtTo", .kind = kTextBox, .at = {4440, 3060, 900, 315}, .visible = false,
     .number = ReadNumber("The last row to display").When(Ticked("chkRows"))},

    {.name = "chkDataOptions", .kind = kCheckBox, .caption = "Data options", .at = {120, 3480, 1800, 315}},
    {.name = "fraDataOptions", .kind = kFrame, .caption = "Data options", .at = {120, 3840, 4200, 2160}, .visible = false},
    {.name = "chkColumn", .kind = kCheckBox, .caption = "Display as columns", .at = {120, 330, 2400, 285}, .in = "fraDataOptions"},
    {.name = "chkSerial", .kind = kCheckBox, .caption = "Display serially", .at = {120, 660, 1800, 285}, .in = "fraDataOptions"},
    {.name = "lblSep", .kind = kLabel, .caption = "separated by", .at = {1920, 690, 1230, 255}, .in = "fraDataOptions", .visible = false},
    {.name = "txtSep", .kind = kTextBox, .at = {3180, 660, 480, 285}, .in = "fraDataOptions", .visible = false,
     .number = ServerNumber()},
    {.name = "lblSepLines", .kind = kLabel, .caption = "lines", .at = {3720, 690, 450, 255}, .in = "fraDataOptions", .visible = false},
    {.name = "chkLabels", .kind = kCheckBox, .caption = "Display factors with labels", .at = {120, 990, 3000, 285}, .in = "fraDataOptions"},
    {.name = "chkDecimal", .kind = kCheckBox, .caption = "No. of decimal places", .at = {120, 1320, 2400, 285}, .in = "fraDataOptions"},
    {.name = "txtDecimal", .kind = kTextBox, .at = {2580, 1320, 540, 285}, .in = "fraDataOptions", .visible = false, .number = ServerNumber()},
    {.name = "chkSigFigs", .kind = kCheckBox, .caption = "No. of sig. figures", .at = {120, 1650, 2400, 285}, .in = "fraDataOptions"},
    {.name = "txtSigFigs", .kind = kTextBox, .at = {2580, 1650, 540, 285}, .in = "fraDataOptions", .visible = false, .number = ServerNumber()},

    {.name = "chkLayoutOptions", .kind = kCheckBox, .caption = "Layout options", .at = {4440, 3480, 1800, 315}},
    {.name = "fraLayoutOptions", .kind = kFrame, .at = {4440, 3840, 2400, 1080}, .visible = false},
    {.name = "Label3", .kind = kLabel, .caption = "Line width", .at = {120, 270, 1200, 255}, .in = "fraLayoutOptions"},
    {.name = "txtLine", .kind = kTextBox, .at = {1380, 240, 780, 285}, .in = "fraLayoutOptions", .number = ReadNumber("The line width").AsTyped().When(Ticked("chkLayoutOptions"))},
    {.name = "Label2", .kind = kLabel, .caption = "Field width", .at = {120, 630, 1200, 255}, .in = "fraLayoutOptions"},
    {.name = "txtField", .kind = kTextBox, .at = {1380, 600, 780, 285}, .in = "fraLayoutOptions", .number = ReadNumber("The field width").AsTyped().When(Ticked("chkLayoutOptions"))},
};

// These are exactly the sixteen controls that DisplayCommand reads, so the kept values are enough
// to build the same command again. The lists are left out because a pick matters only once it is
// in txtData. dlg_Display::StateControls gives the same controls in the same order; a new option
// needs a row in kControls, a name here and a line in DisplayCommand.
constexpr std::string_view kKept[] = {
    "txtData", "chkRows", "txtFrom", "txtTo", "chkDataOptions", "chkColumn", "chkSerial", "txtSep",
    "chkLabels", "chkDecimal", "txtDecimal", "chkSigFigs", "txtSigFigs", "chkLayoutOptions", "txtField", "txtLine",
};

// The controls shown by a rule start with .visible = false in kControls, to agree with a box not
// yet ticked. The rules for the two frames cover the controls inside them, while txtSep,
// txtDecimal and txtSigFigs also depend on a tick box of their own. Hiding a box need not clear
// it, as DisplayCommand tests the ticks itself. The exclusions do matter to the command: with both
// boxes of a pair ticked it would write ";COL;SER", or both ";DEC" and ";ACC".
constexpr FormRule kRules[] = {
    OkWhileFilled("txtData"),
    PickInto("txtData", "lstData", "cmdData"),
    ShowWhileTicked("chkRows", "lblFrom|txtFrom|lblTo|txtTo"),
    ShowWhileTicked("chkDataOptions", "fraDataOptions"),
    ShowWhileTicked("chkLayoutOptions", "fraLayoutOptions"),
    ShowWhileTicked("chkSerial", "lblSep|txtSep|lblSepLines"),
    ShowWhileTicked("chkDecimal", "txtDecimal"),
    ShowWhileTicked("chkSigFigs", "txtSigFigs"),
    ExcludeEachOther("chkSerial", "chkColumn"),
    ExcludeEachOther("chkDecimal", "chkSigFigs"),
};
// clang-format on

}  // namespace

// The controls reach 6840 across (the layout frame, 4440 + 2400) and 6000 down (the data options
// frame, 3840 + 2160), so they fit the 8640 by 6720 form; check a moved or added row against these
// limits. The const object can be used from other files because the header declares it extern.
constinit const DialogueForm kDisplayForm = {.name = "dlg_Display", .caption = "Display data", .size = {0, 0, 8640, 6720},
                                            .controls = kControls, .kept = kKept, .rules = kRules, .build = DisplayCommand};

}  // namespace tolvar::dialogues::data
