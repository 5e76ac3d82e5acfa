/*
 * Lays out the four macro dialogues as constant tables. Each form ties together its control rows,
 * the rules that show controls or enable OK, and, except for Remove Macro from Menu, the names of
 * the controls whose values are kept. Controls are known by name, so a name changed in a row must
 * also change in the kept list, in the rules and in the functions of macro_commands.cpp that read
 * the values. Run macro alone names a function that builds its command; the other three leave OK's
 * work to their dialogues.
 */
#include "frontend/dialogues/text/macros/macro_forms.h"

#include "frontend/dialogues/text/macros/macro_commands.h"

namespace tolvar::dialogues::text {
namespace {

using ui::ComboStyle;

// The macro file, the recent macros, Browse, the help on the macro and the folder buttons, as
// Run macro and Edit macro share them.
// clang-format off
#define TOLVAR_MACRO_FILE_CONTROLS(aidCaption)                                                                          \
    {.name = "lblFileName", .kind = kLabel, .caption = "Macro file name", .at = {120, 120, 3000, 255}},                  \
    {.name = "txtFileName", .kind = kTextBox, .at = {120, 375, 3000, 315}},                                              \
    {.name = "cmdBrowse", .kind = kCommandButton, .caption = "Browse...", .at = {3240, 375, 1455, 315}},                 \
    {.name = "cboFileName", .kind = kComboBox, .at = {120, 780, 3000, 315}, .comboStyle = ComboStyle::DropDownList},      \
    {.name = "cmdAid", .kind = kCommandButton, .caption = aidCaption, .at = {3240, 780, 1455, 315}},                     \
    {.name = "fraDirectory", .kind = kFrame, .caption = "Directory", .at = {120, 1260, 2160, 1500}},                     \
    InGroup("fraDirectory"),                                                                                             \
    {.name = "optDirectory", .kind = kOptionButton, .index = 0, .caption = "Current", .at = {120, 270, 1800, 255}, .value = "1"}, \
    {.name = "optDirectory", .kind = kOptionButton, .index = 1, .caption = "Local", .at = {120, 570, 1800, 255}},        \
    {.name = "optDirectory", .kind = kOptionButton, .index = 2, .caption = "General", .at = {120, 870, 1800, 255}},      \
    {.name = "optDirectory", .kind = kOptionButton, .index = 3, .caption = "Climatic", .at = {120, 1170, 1800, 255}},    \
    EndGroup()

// The folder the macro is taken from: the chosen folder button's, or the folder of a macro
// chosen from the recent list. The dialogue keeps it here, unseen, so that OK reads it with the
// other values.
constexpr ControlRow kMacroFolderRow = {.name = "txtMacroFolder", .kind = kTextBox, .visible = false};

// Places are left, top, width and height, and rows between InGroup and EndGroup count from their
// frame's corner. Both frames end at 1260 + 1500 = 2760, and the prompts box begins under them at
// 2880. It starts hidden because optNone starts chosen.
constexpr ControlRow kRunControls[] = {
    TOLVAR_MACRO_FILE_CONTROLS("Help on macro"),
    {.name = "fraParameters", .kind = kFrame, .caption = "Parameters", .at = {2400, 1260, 2295, 1500}},
    InGroup("fraParameters"),
    {.name = "optNone", .kind = kOptionButton, .caption = "None", .at = {120, 270, 2000, 255}, .value = "1"},
    {.name = "optRuntime", .kind = kOptionButton, .caption = "Parameter values", .at = {120, 570, 2000, 255}},
    EndGroup(),
    {.name = "txtPrompts", .kind = kTextBox, .at = {120, 2880, 4575, 1095}, .visible = false, .multiLine = true},
    kMacroFolderRow,
};
// optDirectory is named once for its four buttons. txtMacroFolder is absent, so this list keeps
// the chosen button but not the folder's path.
constexpr std::string_view kRunKept[] = {"optDirectory", "optNone", "optRuntime", "txtFileName", "txtPrompts"};
// The prompts box is shown by the same button that makes RunMacroCommand read it, so hidden text
// is not sent. For the help button RunMacroAidShown looks at name and folder: an empty name shows
// it with any folder, while "a.tlv" shows it with Current or Local and hides it with General or
// Climatic.
constexpr FormRule kRunRules[] = {
    OpensWithoutWorksheet(),
    EchoesNoCaption(),
    KeptForEveryWorksheet(),
    OkWhileFilled("txtFileName"),
    ShowWhileTicked("optRuntime", "txtPrompts"),
    ShowWhile(When(RunMacroAidShown), "cmdAid"),
};

constexpr ControlRow kEditControls[] = {
    TOLVAR_MACRO_FILE_CONTROLS("Help on Macro"),
    kMacroFolderRow,
};
// Unlike in Run macro, the typed name is not kept, just the folder button.
constexpr std::string_view kEditKept[] = {"optDirectory"};
// No rule here hides cmdAid, so the choice of folder does not take it away as it does in Run
// macro.
constexpr FormRule kEditRules[] = {OpensWithoutWorksheet(), EchoesNoCaption(), KeptForEveryWorksheet(),
                                   OkWhileFilled("txtFileName")};
#undef TOLVAR_MACRO_FILE_CONTROLS

// The shared rows do not fit here: there is no recent list and no help button, and the menu item
// name stands in their place, which puts the folder frame at 1500 instead of 1260. There is no
// txtMacroFolder either, as AddMacroItem is given the folder as an argument. cboBefore has no
// fixed items because its choices depend on the menu picked.
constexpr ControlRow kAddControls[] = {
    {.name = "lblFileName", .kind = kLabel, .caption = "Macro file name", .at = {120, 120, 3000, 255}},
    {.name = "txtFileName", .kind = kTextBox, .at = {120, 375, 3000, 315}},
    {.name = "cmdBrowse", .kind = kCommandButton, .caption = "Browse...", .at = {3240, 375, 1455, 315}},
    {.name = "lblNewItem", .kind = kLabel, .caption = "Menu item name", .at = {120, 780, 3000, 255}},
    {.name = "txtNewItem", .kind = kTextBox, .at = {120, 1035, 3000, 315}},
    {.name = "fraDirectory", .kind = kFrame, .caption = "Directory", .at = {120, 1500, 2160, 1500}},
    InGroup("fraDirectory"),
    {.name = "optDirectory", .kind = kOptionButton, .index = 0, .caption = "Current", .at = {120, 270, 1800, 255}, .value = "1"},
    {.name = "optDirectory", .kind = kOptionButton, .index = 1, .caption = "Local", .at = {120, 570, 1800, 255}},
    {.name = "optDirectory", .kind = kOptionButton, .index = 2, .caption = "General", .at = {120, 870, 1800, 255}},
    {.name = "optDirectory", .kind = kOptionButton, .index = 3, .caption = "Climatic", .at = {120, 1170, 1800, 255}},
    EndGroup(),
    {.name = "fraInsert", .kind = kFrame, .caption = "Insert new item in", .at = {2400, 1500, 2295, 1500}},
    InGroup("fraInsert"),
    {.name = "lblMenus", .kind = kLabel, .caption = "Menu", .at = {120, 270, 2000, 240}},
    {.name = "cboMenus", .kind = kComboBox, .at = {120, 510, 2055, 315}, .value = "Submit", .items = "Submit|Climatic", .comboStyle = ComboStyle::DropDownList},
    {.name = "lblBefore", .kind = kLabel, .caption = "Before item", .at = {120, 885, 2000, 240}},
    {.name = "cboBefore", .kind = kComboBox, .at = {120, 1125, 2055, 315}, .comboStyle = ComboStyle::DropDownList},
    EndGroup(),
    {.name = "fraParameters", .kind = kFrame, .caption = "Parameters", .at = {120, 3120, 4575, 1980}},
    InGroup("fraParameters"),
    {.name = "optNone", .kind = kOptionButton, .caption = "None", .at = {120, 270, 1560, 255}, .value = "1"},
    {.name = "optFixed", .kind = kOptionButton, .caption = "Fixed values", .at = {120, 600, 1560, 255}},
    {.name = "txtParams", .kind = kTextBox, .at = {1740, 570, 2715, 315}, .visible = false},
    {.name = "optRuntime", .kind = kOptionButton, .caption = "Runtime prompts", .at = {120, 930, 2400, 255}},
    {.name = "txtPrompts", .kind = kTextBox, .at = {120, 1215, 4335, 675}, .visible = false, .multiLine = true},
    EndGroup(),
};
// The choices are kept, but not the file name, the caption or the two parameter texts.
constexpr std::string_view kAddKept[] = {"optDirectory", "cboMenus", "cboBefore", "optNone", "optFixed", "optRuntime"};
// Each parameter box follows its own option button, in step with MakeUserMacroTag, which writes
// the fixed values or the prompts but not both.
constexpr FormRule kAddRules[] = {
    OpensWithoutWorksheet(),
    KeptForEveryWorksheet(),
    OkWhileFilled("txtFileName|txtNewItem"),
    ShowWhileTicked("optFixed", "txtParams"),
    ShowWhileTicked("optRuntime", "txtPrompts"),
};

// ChosenUserMacroMenu compares the text of cboMenus and takes all but "Climatic" as Submit, so an
// entry renamed here must be renamed there too. The text of cboItemName has to match a caption
// exactly, letter case included, for HideUserMacros to find it.
constexpr ControlRow kRemoveControls[] = {
    {.name = "lblMenus", .kind = kLabel, .caption = "Menu", .at = {120, 120, 3000, 255}},
    {.name = "cboMenus", .kind = kComboBox, .at = {120, 375, 3000, 315}, .value = "Submit", .items = "Submit|Climatic", .comboStyle = ComboStyle::DropDownList},
    {.name = "lblItemName", .kind = kLabel, .caption = "Menu item to be removed", .at = {120, 780, 3000, 255}},
    {.name = "cboItemName", .kind = kComboBox, .at = {120, 1035, 3000, 315}},
};
constexpr FormRule kRemoveRules[] = {OpensWithoutWorksheet(), OkWhileFilled("cboItemName")};
// clang-format on

}  // namespace

// constinit makes the compiler reject a form that would need code at start-up, so other static
// objects can rely on the forms whatever their order. The header must stay included: its extern
// declarations give these const objects linkage beyond this file.
constinit const DialogueForm kRunMacroForm = {.name = "dlg_RunMacro", .caption = "Run macro", .size = {0, 0, 6480, 4440},
                                              .controls = kRunControls, .kept = kRunKept, .rules = kRunRules,
                                              .build = RunMacroCommand};
constinit const DialogueForm kEditMacroForm = {.name = "dlg_EditMacro", .caption = "Edit macro", .size = {0, 0, 6480, 3300},
                                               .controls = kEditControls, .kept = kEditKept, .rules = kEditRules};
// The lowest frame ends at 3120 + 1980 = 5100, so a taller one may need a larger form height here
// as well.
constinit const DialogueForm kAddMacroForm = {.name = "dlg_AddMacro", .caption = "Add Macro to Menu",
                                              .size = {0, 0, 6480, 5640}, .controls = kAddControls, .kept = kAddKept,
                                              .rules = kAddRules};
// Nothing is kept to put back, so there is no Reset; Help takes its place.
constinit const DialogueForm kRemoveMacroForm = {.name = "dlg_RemoveMacro", .caption = "Remove Macro from Menu",
                                                 .size = {0, 0, 4920, 1980}, .controls = kRemoveControls,
                                                 .rules = kRemoveRules, .buttons = {.reset = {}}};

}  // namespace tolvar::dialogues::text
