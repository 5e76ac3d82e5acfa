/*
 * Describes the Enter data dialogue as constant tables: controls, kept names and rules, tied
 * together in kEnterDataForm. Four buttons choose the type of data, and each has a frame with
 * boxes for values and targets. Controls that share a name are told apart by index, and a frame's
 * contents point to it with in and inIndex, their positions counted from the frame's corner. At OK
 * the values go to EnterDataCommand, which finds the boxes by name, so a renamed box must change
 * there too, and the rows of each kind must match kEntryRows.
 */
#include "frontend/dialogues/data/enter_data/enter_data_form.h"

#include "frontend/dialogues/data/enter_data/enter_data_command.h"

namespace tolvar::dialogues::data {
namespace {

using ui::ComboStyle;

// Shown on the first of the three label boxes only. Spaces separate the labels, so "north south"
// is two labels for one label column.
constexpr std::string_view kLabelsTip = "Enter a set of labels, up to 8 characters per label, separated by spaces";
// The two lists below the entry supply these X's and K's; they ask for elements with data, while
// the target box asks for those without. The entry starts at 120 and is 3405 wide, so it ends at
// 3525, exactly where the arrow of cboFormula begins. Together they end at 3840, like the value
// boxes of the other types.
constexpr std::string_view kFormulaTip = "Enter numbers, and/or X's or K's that are to become the data";
// For the key with index 10. Keys write their captions one after the other, so 1 . 5 E 2 builds
// 1.5E2, which is 1.5 times 100. The keys are 435 wide and stand 480 apart, which leaves a gap of
// 45 between them.
constexpr std::string_view kTipExponent = "to enter data in scientific mode, e.g. 1.5E2 is 150";
// A number before the bracket repeats each value in turn: 1]3 is 1 2 3, and the 2 in front doubles
// every one of them before the next follows.
constexpr std::string_view kTipOpen = "Usually used to enter regularly spaced data, e.g. 2(1]3) gives 1 1 2 2 3 3";
// A number after the bracket repeats the whole run instead: 1 2 3 is written out once and then
// again. The two bracket keys therefore carry different examples.
constexpr std::string_view kTipClose = "Usually used when entereing regularly spaced data, e.g. (1]3)2 gives 1 2 3 1 2 3";
// The key writes "]", which stands between the first and the last value of a run; without a step
// the run goes up by 1.
constexpr std::string_view kTipTo = "Gives the \"to\" in regularly spaced data, e.g. (1]4) gives 1 2 3 4";
// The key writes "!", and the step follows the last value: 2]8!2 starts at 2 and adds 2 until it
// reaches 8, which makes four values.
constexpr std::string_view kTipStep =
    "To give the \"step length\" when entering regularly spaced data. (2]8!2) would enter 2 4 6 8";
// The key writes the percent sign alone; a digit key must follow to name one of the integers, as
// in % and then 1 for %1.
constexpr std::string_view kTipInteger = "%1 to %9 are system integers, normally set up with a CALC command. ";
// The caption of this key has two characters, so one press writes "%p" and a digit completes it,
// as in %p1. The two literals join into one text, and the blank at the end of the first keeps
// "need" and "tooltips" apart.
constexpr std::string_view kTipParameter =
    "%p1 to %p9 are parameters that can contain strings. See Manage => Macros for more details. You shouldn't need "
    "tooltips if you are using parameters!";
// The key writes a comma, the same character that a click in either list puts after its element,
// so list choices and typed numbers can be mixed in one entry.
constexpr std::string_view kTipSeparator = "Successive numbers, etc can be separated by ' or by a space";
// The caption of this key is a single blank, and the caption is what the keypad writes. Trimming
// it would leave a key that adds nothing to the entry.
constexpr std::string_view kTipBlank = "Use in calculations that refer to the row number";

// The four entry frames lie on top of each other; only the chosen type's shows. The three rows
// of a kind propose its first, second and third free element. txtFormula is the edit field of
// its history list, whose arrow sits at its right end.
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraType", .kind = kFrame, .caption = "Type of data", .at = {120, 120, 2160, 1800}},
    {.name = "Opttype", .kind = kOptionButton, .index = 0, .caption = "Strings (S)", .at = {120, 300, 1920, 285}, .in = "fraType"},
    {.name = "Opttype", .kind = kOptionButton, .index = 1, .caption = "Labels (L)", .at = {120, 660, 1920, 285}, .in = "fraType"},
    {.name = "Opttype", .kind = kOptionButton, .index = 2, .caption = "Constants (K)", .at = {120, 1020, 1920, 285}, .in = "fraType"},
    {.name = "Opttype", .kind = kOptionButton, .index = 3, .caption = "Columns (X)", .at = {120, 1380, 1920, 285}, .in = "fraType", .value = "1"},

    {.name = "fraTypes", .kind = kFrame, .index = 0, .caption = "Strings or Texts (S)", .at = {2400, 120, 6000, 4080}, .visible = false},
    {.name = "lblValues", .kind = kLabel, .index = 0, .caption = "Values", .at = {120, 300, 3000, 255}, .in = "fraTypes", .inIndex = 0},
    {.name = "lblInto", .kind = kLabel, .index = 0, .caption = "Into", .at = {3960, 300, 1500, 255}, .in = "fraTypes", .inIndex = 0},
    {.name = "txtS", .kind = kTextBox, .index = 0, .at = {120, 570, 3720, 315}, .in = "fraTypes", .inIndex = 0},
    {.name = "cboS", .kind = kComboBox, .index = 0, .at = {3960, 570, 1500, 315}, .in = "fraTypes", .inIndex = 0, .fill = Strings{.withData = false, .select = 0}},
    {.name = "txtS", .kind = kTextBox, .index = 1, .at = {120, 1050, 3720, 315}, .in = "fraTypes", .inIndex = 0},
    {.name = "cboS", .kind = kComboBox, .index = 1, .at = {3960, 1050, 1500, 315}, .in = "fraTypes", .inIndex = 0, .fill = Strings{.withData = false, .select = 1}},
    {.name = "txtS", .kind = kTextBox, .index = 2, .at = {120, 1530, 3720, 315}, .in = "fraTypes", .inIndex = 0},
    {.name = "cboS", .kind = kComboBox, .index = 2, .at = {3960, 1530, 1500, 315}, .in = "fraTypes", .inIndex = 0, .fill = Strings{.withData = false, .select = 2}},

    {.name = "fraTypes", .kind = kFrame, .index = 1, .caption = "Labels (L)", .at = {2400, 120, 6000, 4080}, .visible = false},
    {.name = "lblValues", .kind = kLabel, .index = 1, .caption = "Values", .at = {120, 300, 3000, 255}, .in = "fraTypes", .inIndex = 1},
    {.name = "lblInto", .kind = kLabel, .index = 1, .caption = "Into", .at = {3960, 300, 1500, 255}, .in = "fraTypes", .inIndex = 1},
    {.name = "txtL", .kind = kTextBox, .index = 0, .at = {120, 570, 3720, 315}, .in = "fraTypes", .inIndex = 1, .toolTip = kLabelsTip},
    {.name = "cboL", .kind = kComboBox, .index = 0, .at = {3960, 570, 1500, 315}, .in = "fraTypes", .inIndex = 1, .fill = LabelColumns{.withData = false, .select = 0}},
    {.name = "txtL", .kind = kTextBox, .index = 1, .at = {120, 1050, 3720, 315}, .in = "fraTypes", .inIndex = 1},
    {.name = "cboL", .kind = kComboBox, .index = 1, .at = {3960, 1050, 1500, 315}, .in = "fraTypes", .inIndex = 1, .fill = LabelColumns{.withData = false, .select = 1}},
    {.name = "txtL", .kind = kTextBox, .index = 2, .at = {120, 1530, 3720, 315}, .in = "fraTypes", .inIndex = 1},
    {.name = "cboL", .kind = kComboBox, .index = 2, .at = {3960, 1530, 1500, 315}, .in = "fraTypes", .inIndex = 1, .fill = LabelColumns{.withData = false, .select = 2}},

    {.name = "fraTypes", .kind = kFrame, .index = 2, .caption = "Constants (K)", .at = {2400, 120, 6000, 4080}, .visible = false},
    {.name = "lblValues", .kind = kLabel, .index = 2, .caption = "Values", .at = {120, 300, 3000, 255}, .in = "fraTypes", .inIndex = 2},
    {.name = "lblInto", .kind = kLabel, .index = 2, .caption = "Into", .at = {3960, 300, 1500, 255}, .in = "fraTypes", .inIndex = 2},
    {.name = "txtK", .kind = kTextBox, .index = 0, .at = {120, 570, 3720, 315}, .in = "fraTypes", .inIndex = 2,
     .number = ServerNumber()},
    {.name = "cboK", .kind = kComboBox, .index = 0, .at = {3960, 570, 1500, 315}, .in = "fraTypes", .inIndex = 2, .fill = Constants{.withData = false, .select = 0}},
    {.name = "txtK", .kind = kTextBox, .index = 1, .at = {120, 1050, 3720, 315}, .in = "fraTypes", .inIndex = 2,
     .number = ServerNumber()},
    {.name = "cboK", .kind = kComboBox, .index = 1, .at = {3960, 1050, 1500, 315}, .in = "fraTypes", .inIndex = 2, .fill = Constants{.withData = false, .select = 1}},
    {.name = "txtK", .kind = kTextBox, .index = 2, .at = {120, 1530, 3720, 315}, .in = "fraTypes", .inIndex = 2,
     .number = ServerNumber()},
    {.name = "cboK", .kind = kComboBox, .index = 2, .at = {3960, 1530, 1500, 315}, .in = "fraTypes", .inIndex = 2, .fill = Constants{.withData = false, .select = 2}},

    {.name = "fraTypes", .kind = kFrame, .index = 3, .caption = "Column (X)", .at = {2400, 120, 6000, 4080}},
    {.name = "lblValues", .kind = kLabel, .index = 3, .caption = "Values", .at = {120, 300, 3000, 255}, .in = "fraTypes", .inIndex = 3},
    {.name = "lblInto", .kind = kLabel, .index = 3, .caption = "Into", .at = {3960, 300, 1500, 255}, .in = "fraTypes", .inIndex = 3},
    {.name = "cboFormula", .kind = kComboBox, .at = {3525, 570, 315, 315}, .in = "fraTypes", .inIndex = 3, .comboStyle = ComboStyle::DropDownList},
    {.name = "txtFormula", .kind = kTextBox, .at = {120, 570, 3405, 315}, .in = "fraTypes", .inIndex = 3, .toolTip = kFormulaTip},
    {.name = "cboInto", .kind = kComboBox, .at = {3960, 570, 1500, 315}, .in = "fraTypes", .inIndex = 3, .fill = Columns{.withData = false, .select = 0}},
    {.name = "lblDataAvailable", .kind = kLabel, .caption = "X's Available", .at = {120, 1080, 1500, 255}, .in = "fraTypes", .inIndex = 3},
    {.name = "lstDataAvailable", .kind = kListBox, .at = {120, 1335, 1500, 2520}, .in = "fraTypes", .inIndex = 3, .fill = Columns{.withData = true}},
    {.name = "lblKavailable", .kind = kLabel, .caption = "K's Available", .at = {1740, 1080, 1500, 255}, .in = "fraTypes", .inIndex = 3},
    {.name = "lstKavailable", .kind = kListBox, .at = {1740, 1335, 1500, 2520}, .in = "fraTypes", .inIndex = 3, .fill = Constants{.withData = true}},
    {.name = "cmddigit", .kind = kCommandButton, .index = 0, .caption = "0", .at = {3420, 2775, 435, 435}, .in = "fraTypes", .inIndex = 3},
    {.name = "cmddigit", .kind = kCommandButton, .index = 1, .caption = "1", .at = {3420, 2295, 435, 435}, .in = "fraTypes", .inIndex = 3},
    {.name = "cmddigit", .kind = kCommandButton, .index = 2, .caption = "2", .at = {3900, 2295, 435, 435}, .in = "fraTypes", .inIndex = 3},
    {.name = "cmddigit", .kind = kCommandButton, .index = 3, .caption = "3", .at = {4380, 2295, 435, 435}, .in = "fraTypes", .inIndex = 3},
    {.name = "cmddigit", .kind = kCommandButton, .index = 4, .caption = "4", .at = {3420, 1815, 435, 435}, .in = "fraTypes", .inIndex = 3},
    {.name = "cmddigit", .kind = kCommandButton, .index = 5, .caption = "5", .at = {3900, 1815, 435, 435}, .in = "fraTypes", .inIndex = 3},
    {.name = "cmddigit", .kind = kCommandButton, .index = 6, .caption = "6", .at = {4380, 1815, 435, 435}, .in = "fraTypes", .inIndex = 3},
    {.name = "cmddigit", .kind = kCommandButton, .index = 7, .caption = "7", .at = {3420, 1335, 435, 435}, .in = "fraTypes", .inIndex = 3},
    {.name = "cmddigit", .kind = kCommandButton, .index = 8, .caption = "8", .at = {3900, 1335, 435, 435}, .in = "fraTypes", .inIndex = 3},
    {.name = "cmddigit", .kind = kCommandButton, .index = 9, .caption = "9", .at = {4380, 1335, 435, 435}, .in = "fraTypes", .inIndex = 3},
    {.name = "cmddigit", .kind = kCommandButton, .index = 10, .caption = "E", .at = {4380, 2775, 435, 435}, .in = "fraTypes", .inIndex = 3, .toolTip = kTipExponent},
    {.name = "cmddigit", .kind = kCommandButton, .index = 11, .caption = ".", .at = {3900, 2775, 435, 435}, .in = "fraTypes", .inIndex = 3},
    {.name = "cmddigit", .kind = kCommandButton, .index = 12, .caption = "(", .at = {4860, 1335, 435, 435}, .in = "fraTypes", .inIndex = 3, .toolTip = kTipOpen},
    {.name = "cmddigit", .kind = kCommandButton, .index = 13, .caption = ")", .at = {5340, 1335, 435, 435}, .in = "fraTypes", .inIndex = 3, .toolTip = kTipClose},
    {.name = "cmddigit", .kind = kCommandButton, .index = 14, .caption = "]", .at = {4860, 1815, 435, 435}, .in = "fraTypes", .inIndex = 3, .toolTip = kTipTo},
    {.name = "cmddigit", .kind = kCommandButton, .index = 15, .caption = "!", .at = {5340, 1815, 435, 435}, .in = "fraTypes", .inIndex = 3, .toolTip = kTipStep},
    {.name = "cmddigit", .kind = kCommandButton, .index = 16, .caption = "%", .at = {4860, 2295, 435, 435}, .in = "fraTypes", .inIndex = 3, .toolTip = kTipInteger},
    {.name = "cmddigit", .kind = kCommandButton, .index = 17, .caption = "%p", .at = {5340, 2295, 435, 435}, .in = "fraTypes", .inIndex = 3, .toolTip = kTipParameter},
    {.name = "cmddigit", .kind = kCommandButton, .index = 18, .caption = ",", .at = {4860, 2775, 435, 435}, .in = "fraTypes", .inIndex = 3, .toolTip = kTipSeparator},
    {.name = "cmddigit", .kind = kCommandButton, .index = 19, .caption = " ", .at = {5340, 2775, 435, 435}, .in = "fraTypes", .inIndex = 3, .toolTip = kTipBlank},
};
// The name stands without an index, because the four type buttons share it. The boxes for values
// and targets are not named here; earlier column entries come back through the history in
// dlg_EnterData, not through this table.
constexpr std::string_view kKept[] = {"Opttype"};
// Each type button is paired with the frame of the same number; "fraTypes0" is the name fraTypes
// joined to its index 0. The table above must agree with these rules at the start: button 3 has
// the value "1", and frame 3 is the only one of the four not marked invisible. The rules change
// what is seen, not what is sent: EnterDataCommand does not read Opttype, so entries made under
// several types can go out with one OK. A further type needs a button, a frame and a rule here,
// and a higher kTypeCount in the dialogue.
constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    ShowWhileChosen("Opttype", 0, "fraTypes0"),
    ShowWhileChosen("Opttype", 1, "fraTypes1"),
    ShowWhileChosen("Opttype", 2, "fraTypes2"),
    ShowWhileChosen("Opttype", 3, "fraTypes3"),
};
// clang-format on

}  // namespace

// The dialogue has no help topic of its own, so Help opens the contents.
constinit const DialogueForm kEnterDataForm = {.name = "dlg_EnterData", .caption = "Enter data", .size = {0, 0, 9960, 4800},
                                               .controls = kControls, .kept = kKept, .rules = kRules,
                                               .build = EnterDataCommand};

}  // namespace tolvar::dialogues::data
