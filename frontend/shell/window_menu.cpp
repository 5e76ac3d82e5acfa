// The Window menu: arranging the document windows and keeping the window positions that new
// windows take.

#include "frontend/dialogues/support/frame/window_arrangement.h"
#include "frontend/shell/frm_main.h"
#include "frontend/shell/window_placement.h"
#include "platform/ui/menus.h"
#include "platform/ui/prompts.h"

namespace tolvar::shell {

// The word picks both the family and the action: "graphs" and "tables" reset the sizes of their
// own family, while other words work on the output and worksheet windows. There "cascade"
// cascades, "horizontal" tiles one way, and what remains, such as "vertical", tiles the other way.
void frmMain::ArrangeWindows(std::string_view how) {
  const WindowFamily& family = how == "graphs" ? families_.graphWindows : how == "tables" ? families_.tableWindows
                                                                                          : families_.windowList;
  std::vector<ui::ChildForm*> windows;
  for (ui::ChildForm* window : family.Windows())
    if (window->IsLoaded()) windows.push_back(window);
  if (windows.empty()) return;
  if (how == "graphs" || how == "tables")
    dialogues::RestoreWindowSizes(windows, services_.prompts,
                                  [](ui::ChildForm& window) { ui::Offer(window.Commands().ResetSize); });
  else if (how == "cascade")
    dialogues::CascadeWindows(windows, *this, services_.prompts);
  else
    dialogues::TileWindows(windows, *this, services_.prompts, how == "horizontal",
                           ActiveChild() && ActiveChild()->Name() == "frmWorksheet");
}

// Returns false only for a name it does not handle, so that the caller can tell; a known item
// returns true even when it found nothing to do.
bool frmMain::RunWindowMenu(const std::string& name, int /*index*/) {
  config::Configuration& config = session_.Config();
  if (name == "mnuWindowCascade") ArrangeWindows("cascade");
  else if (name == "mnuWindowTileVertical") ArrangeWindows("vertical");
  else if (name == "mnuWindowTileHorizontal") ArrangeWindows("horizontal");
  else if (name == "mnuWindowMinimiseAll" || name == "mnuWindowRestoreAll") {
    const ui::WindowState state = name == "mnuWindowMinimiseAll" ? ui::WindowState::Minimized : ui::WindowState::Normal;
    // Goes through the main window's children rather than the families, so text windows are
    // included.
    for (ui::ChildForm* child : Children())
      if (child->IsLoaded()) child->SetWindowState(state);
  } else if (name == "mnuWindowGraphsRestore") ArrangeWindows("graphs");
  else if (name == "mnuWindowTablesRestore") ArrangeWindows("tables");
  else if (name == "mnuWindowResetSize") {
    // A minimised or maximised window is left as it is.
    if (ui::ChildForm* active = ActiveChild(); active && active->GetWindowState() == ui::WindowState::Normal)
      ui::Offer(active->Commands().ResetSize);
  } else if (name == "mnuWindowSaveWindowPositions") mnuWindowSaveWindowPositions_Click();
  else if (name == "mnuWindowResetDefaultPositions") config.windowPositions = config.savedWindowPositions;
  else if (name == "mnuWindowGraphsAutoCascade") {
    // The flag is flipped first and the check mark copied from it, so the two agree; a missing
    // menu item does not stop the change.
    autoCascadeGraphs_ = !autoCascadeGraphs_;
    if (ui::MenuItem* item = Menus().Find(name)) item->SetChecked(autoCascadeGraphs_);
  } else return false;
  return true;
}

// The current positions are replaced whatever the answer; Yes copies them to the saved defaults as
// well, which "mnuWindowResetDefaultPositions" brings back.
void frmMain::mnuWindowSaveWindowPositions_Click() {
  config::Configuration& config = session_.Config();
  const bool asDefaults = services_.prompts.MessageBox("Do you wish to save the current window positions as defaults?",
                                                       ui::MessageButtons::YesNo) == ui::Reply::Yes;
  // Records written in this call. Only these reach the defaults, so a kind with no window open
  // keeps its earlier default.
  std::vector<std::size_t> taken;
  const auto take = [&](config::WindowKind kind, const config::WindowGeometry& geometry) {
    // The kind's enum value is the index into both position arrays, so the order of the enum and
    // the arrays must agree.
    const auto record = static_cast<std::size_t>(kind);
    config.windowPositions[record] = geometry;
    taken.push_back(record);
  };
  take(config::WindowKind::Main, GetMainWindowGeometry(*this));
  bool haveInput = false;
  bool haveGraph = false;
  // Several windows can share one record. For input and graph windows the first loaded child
  // counts; for the other kinds a later one overwrites it, so of two tables the second is kept.
  for (ui::ChildForm* child : Children()) {
    if (!child->IsLoaded()) continue;
    const std::string& name = child->Name();
    const config::WindowGeometry geometry = GetChildWindowGeometry(*child, *this);
    if (name == "frmOutput") take(config::WindowKind::Output, geometry);
    else if (name == "frmInput" && !haveInput) { take(config::WindowKind::Input, geometry); haveInput = true; }
    else if (name == "frmGraph" && !haveGraph) { take(config::WindowKind::Graph, geometry); haveGraph = true; }
    else if (name == "frmTable") take(config::WindowKind::Table, geometry);
    else if (name == "frmWorksheet") take(config::WindowKind::Worksheet, geometry);
  }
  if (asDefaults)
    for (std::size_t record : taken) config.savedWindowPositions[record] = config.windowPositions[record];
}

}  // namespace tolvar::shell
