// The menus' wiring: every item of the menu map goes to its dialogue, its handler, or the box
// saying its part of the program is not there yet. Also the handlers of the Edit menu and the
// few special items of the Submit, Manage and Climatic menus.

#include <QApplication>
#include <QWidget>

#include <cmath>

#include "frontend/core/link/server_link.h"
#include "frontend/dialogues/options/configuration/dlg_configuration.h"
#include "frontend/shell/frm_main.h"
#include "frontend/shell/frm_output.h"
#include "frontend/shell/menu_map.h"
#include "frontend/shell/not_available_yet.h"
#include "frontend/shell/text_controls.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/grid/flex_grid.h"
#include "platform/ui/menus.h"
#include "platform/ui/prompts.h"
#include "platform/ui/richtext/rich_text_box.h"
#include "platform/ui/toolbar.h"

namespace tolvar::shell {

void frmMain::ConnectMenus() {
  ui::MenuBar& menus = Menus();
  const auto map = MainMenuMap();
  for (std::size_t i = 0; i < map.size(); ++i) {
    const MenuMapEntry& entry = map[i];
    const bool isMenu = i + 1 < map.size() && map[i + 1].level > entry.level;
    if (isMenu || entry.caption == "-" || entry.level == 0) continue;
    ui::MenuItem* item = menus.Find(entry.name, entry.index);
    if (!item) continue;
    const std::string_view dialogue = entry.dialogue;
    item->OnClick = [this, item, dialogue] { MenuChosen(*item, dialogue); };
  }
  // Members made at run time (recent files, user macros) go through their array's handler.
  for (const char* array : {"mnuFileList", "mnuSubmitUserMacro", "mnuClimaticUserMacro"}) {
    const std::string name = array;
    menus.SetArrayHandler(name, [this, name](int index) {
      if (const ui::MenuItem* item = Menus().Find(name, index)) MenuChosen(*item, {});
    });
  }
}

void frmMain::MenuChosen(const ui::MenuItem& item, std::string_view dialogue) {
  const std::string path = MenuPathOf(item);
  try {
    if (!dialogue.empty()) {
      ShowDialogueByName(dialogue, path);
      return;
    }
    if (RunMenuHandler(item.Name(), item.Index())) return;
    if (IsMenuItemNotAvailableYet(item.Name(), item.Index())) ShowNotAvailable(path);
  } catch (const std::exception& error) {
    ReportUnexpectedError("in " + path, ErrorReportOf(error));
  }
}

bool frmMain::RunMenuHandler(const std::string& name, int index) {
  if (IsMenuItemNotAvailableYet(name, index)) return false;
  return RunFileMenu(name, index) || RunEditMenu(name, index) || RunGraphMenu(name) || RunSubmitMenu(name, index) ||
         RunWindowMenu(name, index) || RunHelpMenu(name, index) || RunMacroMenu(name, index) ||
         RunTableMenu(name, index);
}

bool frmMain::RunEditMenu(const std::string& name, int index) {
  link::ServerLink* link = Link();
  if (name == "mnuEditUndo") EditOnActiveWindow("Undo");
  else if (name == "mnuEditCut") EditOnActiveWindow("Cut");
  else if (name == "mnuEditCopy") EditOnActiveWindow("Copy");
  else if (name == "mnuEditPaste") EditOnActiveWindow("Paste");
  else if (name == "mnuEditClear") EditOnActiveWindow("Clear");
  else if (name == "mnuEditSelectAll") EditOnActiveWindow("SelectAll");
  else if (name == "mnuEditText") mnuEditText_Click(index);
  else if (name == "mnuEditRunGridpad") RunWorksheetEditor();
  else if (name == "mnuEditOutputFont") mnuEditOutputFont_Click();
  else if (name == "mnuEditFlags") mnuEditFlags_Click(index);
  else if (name == "mnuEditRecall") mnuEditRecall_Click(index);
  else if (name == "mnuLastDialogItem") mnuLastDialogItem_Click(index);
  else if (name == "mnuLastDialoguesClear") mnuLastDialoguesClear_Click();
  else if (name == "mnuEditLog" && index == 1) { if (link) link->SubmitCommand("LOG", false); }
  else if (name == "mnuEditLog" && index == 2) mnuEditLogView_Click();
  else if (name == "mnuEditSpool" && index == 1) { if (link) link->SubmitCommand("SPO", false); }
  else if (name == "mnuEditSpool" && index == 2) mnuEditSpoolView_Click();
  else if (name == "mnuManageInformation") mnuManageInformation_Click();
  else if (name == "mnuManageResize") mnuManageResize_Click();
  else if (name == "mnuClimaticFileConfiguration") {
    optionsTab_ = 4;  // the Options dialogue opens on its "Climatic" tab
    if (auto* options = dynamic_cast<dialogues::options::dlg_Configuration*>(dialogues_.Instance("dlg_Configuration")))
      options->SetStartTab(optionsTab_);
    ShowDialogueByName("dlg_Configuration", "Climatic > Manage > Options");
  } else return false;
  return true;
}

// Undo, Cut, Copy, Paste, Clear and Select All act on the text control that has the focus, else
// on the active window's own members (a worksheet window's always). Copy empties the clipboard
// first, so that nothing old is left there when nothing is copied.
void frmMain::EditOnActiveWindow(std::string_view action) {
  QWidget* focus = QApplication::focusWidget();
  ui::ChildForm* active = ActiveChild();
  // The worksheet window edits its title box and cell editor itself (a locked column refuses a
  // cut, Undo abandons the cell's edit).
  const bool worksheet = active && active->Name() == "frmWorksheet";
  if (worksheet && focus && active->Window() && active->Window()->isAncestorOf(focus)) focus = nullptr;
  // What is left to undo or paste afterwards.
  const auto enable = [this](const char* item, bool enabled) {
    if (ui::MenuItem* found = Menus().Find(item)) found->SetEnabled(enabled);
  };
  if (action == "Copy") ui::SystemClipboard().SetText("");
  if (action == "Cut") {
    enable("mnuEditPaste", true);
    enable("mnuEditUndo", true);
  }
  const bool textControl = focus && EditTextControl(focus, action);
  if (textControl || worksheet) {
    if (action == "Copy") {
      enable("mnuEditPaste", true);
      enable("mnuEditUndo", false);
    } else if (action == "Paste" || action == "Clear") {
      enable("mnuEditUndo", true);
    } else if (textControl && (action == "Undo" || action == "SelectAll")) {
      enable("mnuEditUndo", false);
    }
  }
  if (textControl || !active) return;
  ui::ChildCommands& commands = active->Commands();
  if (action == "Undo") ui::Offer(commands.Undo);
  else if (action == "Cut") ui::Offer(commands.Cut);
  else if (action == "Copy") { if (!ui::Offer(commands.Copy)) ui::Offer(commands.CopyToClipboard); }
  else if (action == "Paste") ui::Offer(commands.Paste);
  else if (action == "Clear") ui::Offer(commands.Clear);
  else if (action == "SelectAll") ui::Offer(commands.SelectAll);
}

namespace {

struct ControlFont {
  ui::FontChoice font;
  std::uint32_t colour = 0;
};

// The font a rich text box's selection or a grid shows; of a selection that mixes fonts, the
// values it leaves open stay those of `seed`. Nothing for a control of another kind.
std::optional<ControlFont> FontOfControl(const ui::Control& control, ControlFont seed) {
  if (const auto* box = dynamic_cast<const ui::RichTextBox*>(&control)) {
    if (auto name = box->SelFontName()) seed.font.name = *name;
    if (auto size = box->SelFontSize()) seed.font.size = std::nearbyint(*size);
    if (auto bold = box->SelBold()) seed.font.bold = *bold;
    if (auto italic = box->SelItalic()) seed.font.italic = *italic;
    if (auto colour = box->SelColor()) seed.colour = *colour;
    return seed;
  }
  if (const auto* grid = dynamic_cast<const ui::FlexGrid*>(&control)) {
    seed.font.name = grid->FontName();
    seed.font.size = std::nearbyint(grid->FontSize());
    seed.font.bold = grid->FontBold();
    seed.font.italic = grid->FontItalic();
    seed.colour = grid->ForeColor().value_or(0);
    return seed;
  }
  return std::nullopt;
}

void ApplyFont(ui::ChildForm& window, const ControlFont& font, double sizeChange) {
  if (window.Commands().SetFont)
    window.Commands().SetFont(font.font.size + sizeChange, font.font.name, font.font.bold, font.font.italic,
                              static_cast<long>(font.colour));
}

}  // namespace

// Edit > Font: the first rich text box or grid of the active window seeds the font dialogue, and
// the window applies the choice.
void frmMain::mnuEditOutputFont_Click() {
  ui::ChildForm* active = ActiveChild();
  if (!active || !active->Commands().SetFont) return;
  std::optional<ControlFont> seed;
  for (const ui::Control* control : active->Controls())
    if ((seed = FontOfControl(*control, {}))) break;
  if (!seed) return;
  const std::optional<ui::FontChoice> choice = services_.prompts.ChooseFont(seed->font);
  if (!choice) return;
  ApplyFont(*active, {*choice, seed->colour}, 0);
}

// Presentation mode: the worksheet's grids and the output window's text 2 points larger, or back.
// Each step is taken whatever became of the other.
void frmMain::PresentationMode(bool on) {
  presentationMode_ = on;
  const double change = on ? 2 : -2;
  ControlFont font;
  if (worksheet_ && worksheet_->Window().IsLoaded()) {
    ui::ChildForm& window = worksheet_->Window();
    for (const ui::Control* control : window.Controls())
      if (control->Name() == "flgGrid" && control->Index() == 3)
        if (std::optional<ControlFont> grid = FontOfControl(*control, font)) {
          font = *grid;
          ApplyFont(window, font, change);
        }
  }
  if (output_ && output_->IsLoaded() && output_->OutputBox())
    if (std::optional<ControlFont> text = FontOfControl(*output_->OutputBox(), font))
      ApplyFont(*output_, *text, change);
}

void frmMain::mnuEditFlags_Click(int index) {
  link::ServerLink* link = Link();
  ui::MenuItem* item = Menus().Find("mnuEditFlags", index);
  if (index == 1 && item) {
    item->SetChecked(!item->Checked());
    PresentationMode(item->Checked());
    return;
  }
  if (index == 2 && item) {
    // Factor levels as ordinals: the worksheet's factor cells show level numbers.
    item->SetChecked(!item->Checked());
    worksheetFlags_.factorLevelsAsOrdinals = item->Checked();
    if (worksheet_) worksheet_->RefreshDisplay();
    return;
  }
  if (index != 0 || !link || !item) return;
  // The state changes only when the server reports it (its WAR message).
  if (link->WarningsOn()) {
    item->SetCaption("Enable &Warnings");
    link->SubmitCommand("WARn Off", false);
  } else {
    item->SetCaption("Disable &Warnings");
    link->SubmitCommand("WARn On", false);
  }
}

void frmMain::mnuEditRecall_Click(int index) {
  link::ServerLink* link = Link();
  switch (index) {
    case 0:  // the last command line goes into the output window, to be edited and run from there
      if (link && output_) {
        if (!output_->IsLoaded()) output_->Load();
        output_->OutputBox()->SetSelText(link->LastCommandLine());
        // The user goes on editing it there.
        ActivateChild(*output_);
        output_->OutputBox()->SetFocus();
      }
      break;
    case 1: EditRecallDialog(); break;
    case 2:
      if (link) link->RestartServer();
      break;
    default: break;
  }
}

void frmMain::EditRecallDialog() {
  if (CurrentWorksheetPath().empty() && lastDialogueTag_.empty()) {
    services_.prompts.MessageBox("Last dialog can only be run with a current worksheet");
    return;
  }
  ui::ChildForm* active = ActiveChild();
  // A window that runs its last editing command again (a graph window) does so itself.
  if (active && ui::Offer(active->Commands().EditRecallDialog)) return;
  ui::Form* dialogue = nullptr;
  if (active && active->Commands().LastDialog) dialogue = active->Commands().LastDialog();
  if (!dialogue) dialogue = lastDialogueForm_;
  if (!dialogue) return;
  try {
    dialogue->ShowModal();
  } catch (const std::exception&) {
    // Nothing to show: nothing said.
  }
}

void frmMain::mnuLastDialogItem_Click(int index) {
  const auto& entries = lastDialogues_.Entries();
  if (index < 1 || static_cast<std::size_t>(index) > entries.size()) return;
  ShowDialogue(*entries[static_cast<std::size_t>(index) - 1].dialogue, true);
}

void frmMain::mnuLastDialoguesClear_Click() {
  if (services_.prompts.MessageBox("Are you sure you want to clear the last dialogues list?", ui::MessageButtons::YesNo,
                                   ui::MessageIcon::None, "Clear last dialogues list") != ui::Reply::Yes)
    return;
  lastDialogues_.Clear();
}

void frmMain::ShowLastDialoguesPopup() {
  if (ui::MenuItem* popup = Menus().Find("mnuPopUpLastDlgs")) popup->PopupMenu();
}

void frmMain::mnuManageInformation_Click() {
  if (CurrentWorksheetPath().empty()) {
    services_.prompts.MessageBox("There is no current worksheet", ui::MessageButtons::Ok, ui::MessageIcon::Exclamation,
                                 std::string(link::kProgramTitle));
    return;
  }
  ShowDialogueByName("dlg_Info", "Manage > Worksheet Information");
}

void frmMain::mnuManageResize_Click() {
  if (!CurrentWorksheetPath().empty() && worksheet_) worksheet_->ResizeWorksheet();
  // Edit > Recall > Last Dialog reopens the sizes dialogue, whether or not it was shown.
  if (ui::Form* dialogue = dialogues_.Instance("dlg_Resize")) lastDialogueForm_ = dialogue;
}

// View Log File: the log the server reported, read-only; else a log file the user chooses.
void frmMain::mnuEditLogView_Click() {
  link::ServerLink* link = Link();
  std::string path = link ? link->LogFileName() : std::string();
  if (!path.empty()) path = Program().LongPathName(path);  // relative, or an alias of this run
  if (path.empty())
    path = files_.ChooseInputFile(true, 0, session_.Config().workingFolder.saved, ".log", "Log files (*.log)|*.log", 1,
                                  "Log File", 0);
  if (!path.empty()) OpenTextWindow(path, true);
}

// View Spool File: while spooling the server shows the current spool file (its VIE message);
// else a spool file the user chooses, read-only.
void frmMain::mnuEditSpoolView_Click() {
  link::ServerLink* link = Link();
  if (link && !link->SpoolFileName().empty()) {
    link->SubmitCommand("VIEw", false);
    return;
  }
  const std::string path = files_.ChooseInputFile(true, 0, session_.Config().workingFolder.saved, ".spo",
                                                  "Spool files (*.spo)|*.spo", 1, "Spool File", 0);
  if (!path.empty()) OpenTextWindow(path, true);
}

}  // namespace tolvar::shell
