#include "frontend/dialogues/text/macros/dlg_user_macros.h"

#include <algorithm>

#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/text/macros/dlg_macros.h"
#include "platform/conventions/command_text_checks.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::text {
namespace {

constexpr std::string_view kNoWorksheetTag = "NoWorksheet";
constexpr std::int32_t kHelpContents = 0;
using ui::ComboStyle;

// clang-format off
constexpr ControlRow kAddControls[] = {
    {.name = "lblFileName", .kind = kLabel, .caption = "Macro file name", .at = {120, 120, 3000, 255}},
    {.name = "txtFileName", .kind = kTextBox, .at = {120, 375, 3000, 315}},
    {.name = "cmdBrowse", .kind = kCommandButton, .caption = "Browse...", .at = {3240, 375, 1455, 315}},
    {.name = "lblNewItem", .kind = kLabel, .caption = "Menu item name", .at = {120, 780, 3000, 255}},
    {.name = "txtNewItem", .kind = kTextBox, .at = {120, 1035, 3000, 315}},
    {.name = "fraDirectory", .kind = kFrame, .caption = "Directory", .at = {120, 1500, 2160, 1500}},
    {.name = "optDirectory", .kind = kOptionButton, .index = 0, .caption = "Current", .at = {120, 270, 1800, 255}, .in = "fraDirectory", .value = "1"},
    {.name = "optDirectory", .kind = kOptionButton, .index = 1, .caption = "Local", .at = {120, 570, 1800, 255}, .in = "fraDirectory"},
    {.name = "optDirectory", .kind = kOptionButton, .index = 2, .caption = "General", .at = {120, 870, 1800, 255}, .in = "fraDirectory"},
    {.name = "optDirectory", .kind = kOptionButton, .index = 3, .caption = "Climatic", .at = {120, 1170, 1800, 255}, .in = "fraDirectory"},
    {.name = "fraInsert", .kind = kFrame, .caption = "Insert new item in", .at = {2400, 1500, 2295, 1500}},
    {.name = "lblMenus", .kind = kLabel, .caption = "Menu", .at = {120, 270, 2000, 240}, .in = "fraInsert"},
    {.name = "cboMenus", .kind = kComboBox, .at = {120, 510, 2055, 315}, .in = "fraInsert", .items = "Submit|Climatic", .comboStyle = ComboStyle::DropDownList},
    {.name = "lblBefore", .kind = kLabel, .caption = "Before item", .at = {120, 885, 2000, 240}, .in = "fraInsert"},
    {.name = "cboBefore", .kind = kComboBox, .at = {120, 1125, 2055, 315}, .in = "fraInsert", .comboStyle = ComboStyle::DropDownList},
    {.name = "fraParameters", .kind = kFrame, .caption = "Parameters", .at = {120, 3120, 4575, 1980}},
    {.name = "optNone", .kind = kOptionButton, .caption = "None", .at = {120, 270, 1560, 255}, .in = "fraParameters", .value = "1"},
    {.name = "optFixed", .kind = kOptionButton, .caption = "Fixed values", .at = {120, 600, 1560, 255}, .in = "fraParameters"},
    {.name = "txtParams", .kind = kTextBox, .at = {1740, 570, 2715, 315}, .in = "fraParameters", .visible = false},
    {.name = "optRuntime", .kind = kOptionButton, .caption = "Runtime prompts", .at = {120, 930, 2400, 255}, .in = "fraParameters"},
    {.name = "txtPrompts", .kind = kTextBox, .at = {120, 1215, 4335, 675}, .in = "fraParameters", .visible = false},
};
constexpr std::string_view kAddKept[] = {"optDirectory", "cboMenus", "cboBefore", "optNone", "optFixed", "optRuntime"};

constexpr ControlRow kRemoveControls[] = {
    {.name = "lblMenus", .kind = kLabel, .caption = "Menu", .at = {120, 120, 3000, 255}},
    {.name = "cboMenus", .kind = kComboBox, .at = {120, 375, 3000, 315}, .items = "Submit|Climatic", .comboStyle = ComboStyle::DropDownList},
    {.name = "lblItemName", .kind = kLabel, .caption = "Menu item to be removed", .at = {120, 780, 3000, 255}},
    {.name = "cboItemName", .kind = kComboBox, .at = {120, 1035, 3000, 315}},
};
// clang-format on

UserMacroMenu MenuOf(const ui::ComboBox& menus) {
  return menus.ListIndex() == 1 ? UserMacroMenu::kClimatic : UserMacroMenu::kSubmit;
}

// The visible captions, then one empty entry.
void FillCaptions(ui::ComboBox& list, const std::vector<config::MenuListEntry>& items) {
  list.Clear();
  for (const std::string& caption : VisibleCaptions(items)) list.AddItem(caption);
  list.AddItem("");
}

}  // namespace

constinit const DialogueForm dlg_AddMacro::kForm = {"dlg_AddMacro", "Add Macro to Menu", kHelpContents,
                                                    {0, 0, 6480, 5640}, kAddControls, kAddKept};
constinit const DialogueForm dlg_RemoveMacro::kForm = {"dlg_RemoveMacro", "Remove Macro from Menu", kHelpContents,
                                                       {0, 0, 4920, 1980}, kRemoveControls, {}};

// ---- Add Macro to Menu ------------------------------------------------------------------------

dlg_AddMacro::dlg_AddMacro(DialogueServices& services)
    : Dialogue(kForm, services), host_(AreaService(services.macros, kForm.name)) {
  SetTag(std::string(kNoWorksheetTag));
}

void dlg_AddMacro::WireControls() {
  Named<ui::TextBox>("txtPrompts").SetMultiLine(true);
  OkWhileFilled({"txtFileName", "txtNewItem"});
  OnClick("optDirectory", [this](int index) {
    macroFolder_ = host_.MacroFolderOf(static_cast<MacroFolder>(std::clamp(index, 0, 3)));
  });
  OnClick("cboMenus", [this] { MenuChosen(); });
  for (const char* option : {"optNone", "optFixed", "optRuntime"}) OnClick(option, [this] { ParametersChosen(); });
  OnClick("cmdBrowse", [this] { Browse(); });
}

void dlg_AddMacro::FillLists() {
  Named<ui::ComboBox>("cboMenus").SetListIndex(0);
  MenuChosen();
}

void dlg_AddMacro::AfterLoad() {
  for (int index = 0; index < 4; ++index)
    if (Ticked("optDirectory", index)) macroFolder_ = host_.MacroFolderOf(static_cast<MacroFolder>(index));
  ParametersChosen();
}

void dlg_AddMacro::MenuChosen() {
  FillCaptions(Named<ui::ComboBox>("cboBefore"), host_.UserMacros(MenuOf(Named<ui::ComboBox>("cboMenus"))));
}

void dlg_AddMacro::ParametersChosen() {
  SetControlsVisible(Ticked("optFixed"), {&NamedControl("txtParams")});
  SetControlsVisible(Ticked("optRuntime"), {&NamedControl("txtPrompts")});
}

void dlg_AddMacro::Browse() {
  BrowseForMacroInto(Services().program.Choosers(), ui::kFileMustExist | ui::kFileHideReadOnly, macroFolder_,
                     Named<ui::TextBox>("txtFileName"));
}

CommandOutcome dlg_AddMacro::BuildCommand(const ControlValues& /*values*/, const WorksheetView& /*worksheet*/) const {
  return {};  // OK changes the menu (CarryOut); nothing goes to the server
}

bool dlg_AddMacro::CarryOut() {
  const ControlValues values = CurrentValues();
  const std::string path = MacroPath(macroFolder_, values.Text("txtFileName"));
  const std::string caption = values.Text("txtNewItem");
  // What the configuration could not keep, or the command could not carry, is refused now
  // rather than when the item is used.
  std::string problem = MacroTagPathProblem(path);
  if (problem.empty()) problem = MenuCaptionProblem(caption);
  if (problem.empty() && values.Ticked("optFixed"))
    if (auto typed = conv::TypedTextProblem(values.Text("txtParams"), "A macro parameter value")) problem = *typed;
  if (!problem.empty()) {
    ShowBox(problem, BoxStyle::kInformation);
    return false;
  }
  const MacroParameters parameters = values.Ticked("optFixed")     ? MacroParameters::kFixed
                                     : values.Ticked("optRuntime") ? MacroParameters::kRuntime
                                                                   : MacroParameters::kNone;
  const std::string tag = MakeUserMacroTag(path, parameters, values.Text("txtParams"), values.Text("txtPrompts"));
  const UserMacroMenu menu = MenuOf(Named<ui::ComboBox>("cboMenus"));
  const auto& before = Named<ui::ComboBox>("cboBefore");
  const int position = before.Text().empty() ? -1 : before.ListIndex();
  InsertUserMacro(host_.UserMacros(menu), {caption, tag, true}, position);
  host_.UserMacrosChanged(menu);
  return true;
}

// ---- Remove Macro from Menu -------------------------------------------------------------------

dlg_RemoveMacro::dlg_RemoveMacro(DialogueServices& services)
    : Dialogue(kForm, services), host_(AreaService(services.macros, kForm.name)) {
  SetTag(std::string(kNoWorksheetTag));
}

void dlg_RemoveMacro::WireControls() {
  OnClick("cboMenus", [this] { MenuChosen(); });
  OnClick("cboItemName", [this] { ItemChanged(); });
  OnChange("cboItemName", [this] { ItemChanged(); });
}

void dlg_RemoveMacro::FillLists() {
  Named<ui::ComboBox>("cboMenus").SetListIndex(0);
  MenuChosen();
}

void dlg_RemoveMacro::AfterLoad() {
  cmdReset->SetVisible(false);  // nothing is kept to put back; Help takes its place
  cmdHelp->Move(cmdReset->Left(), cmdReset->Top());
  ItemChanged();
}

void dlg_RemoveMacro::MenuChosen() {
  FillCaptions(Named<ui::ComboBox>("cboItemName"), host_.UserMacros(MenuOf(Named<ui::ComboBox>("cboMenus"))));
  ItemChanged();
}

void dlg_RemoveMacro::ItemChanged() {
  if (cmdOkay) cmdOkay->SetEnabled(!Named<ui::ComboBox>("cboItemName").Text().empty());
}

CommandOutcome dlg_RemoveMacro::BuildCommand(const ControlValues& /*values*/, const WorksheetView& /*worksheet*/) const {
  return {};  // OK changes the menu (CarryOut); nothing goes to the server
}

bool dlg_RemoveMacro::CarryOut() {
  const UserMacroMenu menu = MenuOf(Named<ui::ComboBox>("cboMenus"));
  HideUserMacros(host_.UserMacros(menu), Named<ui::ComboBox>("cboItemName").Text());
  host_.UserMacrosChanged(menu);
  return true;
}

}  // namespace tolvar::dialogues::text
