// The command and text windows the main window opens, and the Submit menu's items that send
// their text to the server: the whole text or its selection, the caret's line, the selection,
// interactive mode and the interrupt.
//
// Every submission is one command text handed to the server link, which numbers it; the server
// runs commands one after another in that order, so a text submitted while a command runs waits
// for it and never mixes with it.

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <stdexcept>

#include "frontend/core/link/server_link.h"
#include "frontend/shell/frm_input.h"
#include "frontend/shell/frm_main.h"
#include "frontend/shell/text_controls.h"
#include "platform/ui/menus.h"
#include "platform/ui/printing/print_service.h"
#include "platform/ui/prompts.h"
#include "platform/ui/richtext/rich_text_box.h"

namespace tolvar::shell {

frmInput& frmMain::NewTextWindow() {
  // Windows closed since the last opening are freed now, outside their own events.
  std::erase_if(textWindows_, [](const std::unique_ptr<frmInput>& window) { return !window->IsLoaded(); });
  TextWindowServices services{services_.prompts,
                              services_.help,
                              files_,
                              session_.Config(),
                              session_.Folders().helpFolder,
                              [this] { return session_.Config().workingFolder.saved; },
                              [this](std::string_view command) { SubmitText(command); },
                              [this](frmInput& window, bool active) { TextWindowActivated(window, active); },
                              [this](frmInput& /*window*/) {
                                if (ui::MenuItem* item = Menus().Find("mnuSubmitInteractive")) item->SetChecked(false);
                              },
                              openTextWindows_};
  textWindows_.push_back(std::make_unique<frmInput>(*this, std::move(services)));
  frmInput& window = *textWindows_.back();
  window.Commands().PrintThisForm = [this, &window](bool preview) {
    if (const ui::RichTextBox* box = window.InputBox()) print_->PrintRichText(*box, preview);
  };
  return window;
}

std::vector<frmInput*> frmMain::TextWindows() const {
  std::vector<frmInput*> windows;
  for (const auto& window : textWindows_)
    if (window->IsLoaded()) windows.push_back(window.get());
  return windows;
}

void frmMain::OpenTextWindow(const std::string& path, bool readOnly) {
  frmInput& window = NewTextWindow();
  if (path.empty()) {
    window.DisplayText("", readOnly, "Commands", ".tlv");
    return;
  }
  DisplayFileOptions options;
  options.fileName = path;
  options.readOnly = readOnly;
  window.DisplayFile(options);
}

namespace {

DisplayFileOptions OptionsOf(const link::DisplayFileRequest& request) {
  DisplayFileOptions options;
  options.fileName = request.fileName;
  if (!request.filter.empty()) options.filter = request.filter;
  if (!request.extension.empty()) options.extension = request.extension;
  options.caption = request.caption;
  options.update = request.update;
  options.readOnly = request.readOnly;
  return options;
}

}  // namespace

void frmMain::DisplayFileInCommandWindow(const link::DisplayFileRequest& request) {
  // The command window shows the macro, unless it holds text not saved: then a new one does.
  const auto windows = TextWindows();
  if (std::find(windows.begin(), windows.end(), commandWindow_) == windows.end() || commandWindow_->Changed())
    commandWindow_ = &NewTextWindow();
  commandWindow_->DisplayFile(OptionsOf(request));
}

void frmMain::DisplayFileInNewWindow(const link::DisplayFileRequest& request) {
  NewTextWindow().DisplayFile(OptionsOf(request));
}

void frmMain::DisplayTextInNewWindow(const std::string& text, const std::string& caption, bool readOnly) {
  NewTextWindow().DisplayText(text, readOnly, caption);
}

void frmMain::mnuEditText_Click(int index) {
  switch (index) {
    case 0:
      NewTextWindow().DisplayText("", false, "[Unnamed]");
      break;
    case 1:
    case 2: {
      std::string& folder = index == 1 ? lastTextFolder_ : lastLibraryTextFolder_;
      if (folder.empty())
        folder = index == 1 ? session_.Config().workingFolder.saved : session_.Config().libraryFolder.current;
      DisplayFileOptions options;
      options.directory = folder;
      options.caption = "Text File for Editing";
      const std::string name = NewTextWindow().DisplayFile(options);
      if (const std::size_t slash = name.rfind('/'); slash != std::string::npos) folder = name.substr(0, slash + 1);
      break;
    }
    case 3:
      if (const std::optional<ControlText> text = TextOfControl(QApplication::focusWidget()))
        NewTextWindow().DisplayText(text->selected, false, "[Unnamed]");
      break;
    default:
      break;
  }
}

bool frmMain::RunSubmitMenu(const std::string& name, int /*index*/) {
  if (name == "mnuSubmitInputWindow" || name == "mnuSubmitCurrentLine" || name == "mnuSubmitSelection")
    mnuSubmitText_Click(name);
  else if (name == "mnuSubmitInteractive") mnuSubmitInteractive_Click();
  else if (name == "mnuSubmitInterruptMacro") mnuSubmitInterruptMacro_Click();
  else return false;
  return true;
}

void frmMain::mnuSubmitText_Click(std::string_view item) {
  QWidget* focus = QApplication::focusWidget();
  // Never the worksheet window's cells or title box.
  if (ui::ChildForm* active = ActiveChild();
      active && active->Name() == "frmWorksheet" && focus && active->Window() && active->Window()->isAncestorOf(focus))
    return;
  const std::optional<ControlText> text = TextOfControl(focus);
  if (!text || !text->editable) return;
  if (item == "mnuSubmitInputWindow")
    SubmitText(text->selected.empty() ? text->whole : text->selected);
  else if (item == "mnuSubmitCurrentLine")
    SubmitText(text->caretLine);
  else
    SubmitText(text->selected);
}

void frmMain::SubmitText(std::string_view text) {
  link::ServerLink* link = Link();
  if (!link) return;
  try {
    link->SubmitCommand(text, false);
  } catch (const std::invalid_argument& error) {
    // A character the server cannot read: nothing was sent.
    services_.prompts.MessageBox(error.what(), ui::MessageButtons::Ok, ui::MessageIcon::Exclamation,
                                 std::string(link::kProgramTitle));
  }
}

void frmMain::mnuSubmitInteractive_Click() {
  ui::ChildForm* active = ActiveChild();
  const auto windows = TextWindows();
  const auto found = std::find(windows.begin(), windows.end(), active);
  if (found == windows.end()) return;
  frmInput& window = **found;
  window.SetInteractive(!window.Interactive());
  if (ui::MenuItem* item = Menus().Find("mnuSubmitInteractive")) item->SetChecked(window.Interactive());
}

// The check mark shows the active window's own mode.
void frmMain::TextWindowActivated(frmInput& window, bool active) {
  ui::MenuItem* item = Menus().Find("mnuSubmitInteractive");
  if (!item) return;
  item->SetVisible(active);
  item->SetChecked(active && window.Interactive());
}

void frmMain::mnuSubmitInterruptMacro_Click() {
  // Only a running command is interrupted: an interrupt file left while the server waits would
  // stop the next macro at its first line.
  link::ServerLink* link = Link();
  if (link && link->State() == link::ServerState::Busy) link->InterruptMacro();
}

}  // namespace tolvar::shell
