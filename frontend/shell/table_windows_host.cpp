/*
 * Connects the table windows to the main window. The constructor fills a context with references
 * and functions that reach the main window's prompts, printing, configuration and window families,
 * and hands it to the list that makes the windows. Most of these functions look up their values
 * when called, so changes to the configuration or the link are seen without rebuilding the list.
 * Engines read the worksheet through CurrentColumns and report through Services. The main window
 * must outlive this object, since all of them keep a reference to it.
 */
#include "frontend/shell/table_windows_host.h"

#include <stdexcept>

#include "frontend/core/link/server_link.h"
#include "frontend/shell/frm_main.h"
#include "frontend/shell/frm_output.h"
#include "frontend/shell/window_placement.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/help.h"
#include "platform/ui/prompts.h"

namespace tolvar::shell {

// The worksheet window's columns while there is one; an empty worksheet otherwise.
class ProgramTableWindows::CurrentColumns final : public tables::ColumnSource {
 public:
  explicit CurrentColumns(frmMain& main) : main_(main) {}
  std::string WorksheetName() const override { return Source() ? Source()->WorksheetName() : ""; }
  std::array<double, 3> MissingCodes() const override {
    // These codes stand in while there is no worksheet, so a caller still gets three distinct
    // values.
    return Source() ? Source()->MissingCodes() : std::array<double, 3>{-9999.0, -9998.0, -9997.0};
  }
  std::span<const double> Values(std::int32_t column) const override {
    return Source() ? Source()->Values(column) : std::span<const double>{};
  }
  std::string ColumnType(std::int32_t column) const override { return Source() ? Source()->ColumnType(column) : ""; }
  std::string ColumnName(std::int32_t column) const override { return Source() ? Source()->ColumnName(column) : ""; }
  std::int32_t LevelCount(std::int32_t column) const override { return Source() ? Source()->LevelCount(column) : 0; }
  std::vector<std::string> LevelLabels(std::int32_t column) const override {
    return Source() ? Source()->LevelLabels(column) : std::vector<std::string>{};
  }
  std::string ShownText(std::int32_t column, std::int32_t row) const override {
    return Source() ? Source()->ShownText(column, row) : "";
  }

 private:
  // Looked up afresh on every call and not kept, so a worksheet window that opens, closes or is
  // replaced is followed at once. Null means either no worksheet window or one that has no columns
  // to give.
  const tables::ColumnSource* Source() const {
    WorksheetWindowHost* host = main_.WorksheetWindow();
    return host ? host->Columns() : nullptr;
  }
  frmMain& main_;
};

// Sends the messages and text of the table engines to the main window's message boxes and output
// window.
class ProgramTableWindows::Services final : public tables::TableServices {
 public:
  explicit Services(frmMain& main) : main_(main) {}
  void ShowMessage(std::string_view text) override { main_.Prompts().MessageBox(std::string(text)); }
  void AppendOutput(std::string_view text) override { main_.OutputForm().AppendText(std::string(text), "", 0, false); }

 private:
  frmMain& main_;
};

// The context takes references to *columns_ and *services_, so both are made in the initialiser
// list before the body builds it. One function also captures this for the kept dialogue states, so
// the object has to stay at its address while the list lives.
ProgramTableWindows::ProgramTableWindows(frmMain& main)
    : columns_(std::make_unique<CurrentColumns>(main)), services_(std::make_unique<Services>(main)) {
  constexpr auto kTable = static_cast<std::size_t>(config::WindowKind::Table);
  tables::window::TableWindowContext context(main, main.Prompts(), ui::SystemClipboard(), main.Printing(),
                                             main.HelpService(), main.Session().Folders().helpFolder + "Dialogue.hlp",
                                             *columns_, *services_, counter_);
  context.settings = [&main] {
    tables::TableSettings settings;
    settings.marginHeading = main.Config().tableMarginHeading.current;
    // Without a link, echoCommands keeps the value that TableSettings starts with.
    if (link::ServerLink* link = main.Link()) settings.echoCommands = link->EchoCommands();
    return settings;
  };
  context.defaultGeometry = [&main] { return main.Config().savedWindowPositions[kTable]; };
  // The return type is spelled out as a reference because a lambda would otherwise return a copy,
  // and changes to the geometry would not reach the configuration. The default geometry above is
  // such a copy.
  context.currentGeometry = [&main]() -> config::WindowGeometry& { return main.Config().windowPositions[kTable]; };
  context.place = [&main](ui::Form& window, const config::WindowGeometry& geometry, int cascadeIndex) {
    PlaceChildWindow(window, main, geometry, cascadeIndex);
  };
  context.copyPicture = [](const QImage& picture, std::string_view text) { ui::PutPictureOnSystemClipboard(picture, text); };
  context.added = [&main](const std::string& key, ui::ChildForm& window) { main.Families().tableWindows.Add(key, window); };
  context.removed = [&main](const std::string& key) { main.Families().tableWindows.Remove(key); };
  context.showDialogue = [&main](tables::window::frmTable& window, std::string_view name) {
    return ShowWindowDialogue(main, window, name, dialogues::tables::TableWindowDialogues());
  };
  // The first request for a form name adds an empty state, and later ones get the same state back.
  // The pointer stays valid as more forms are added, because std::map does not move its elements.
  context.keptDialogueState = [this](std::string_view form) -> ui::DialogueState* {
    auto found = keptStates_.find(form);
    if (found == keptStates_.end()) found = keptStates_.emplace(std::string(form), ui::DialogueState{}).first;
    return &found->second;
  };
  list_ = std::make_unique<tables::window::TableWindowList>(std::move(context));
}

// Defined here because CurrentColumns and Services are only declared in the header, and unique_ptr
// needs the complete types to delete them.
ProgramTableWindows::~ProgramTableWindows() = default;

// Gives each window an engine of its own. The list keeps the window, so the returned reference
// must not be used after DropTableWindow.
tables::window::TableHost& ProgramTableWindows::NewTableWindow() {
  tables::window::frmTable& window = list_->NewWindow();
  window.WithBackend = true;
  window.Backend = list_->NewEngine();
  return window;
}

void ProgramTableWindows::DropTableWindow(tables::window::TableHost& window) {
  // The cast gives null for any other kind of TableHost, which is treated as a programming error
  // and throws before the list is touched.
  auto* table = dynamic_cast<tables::window::frmTable*>(&window);
  if (!table) throw std::logic_error("only a window of this program's table windows can be dropped");
  list_->DropWindow(*table);
}

bool ShowWindowDialogue(frmMain& main, tables::window::frmTable& window, std::string_view name,
                        std::span<const dialogues::CatalogueEntry> catalogue) {
  for (const dialogues::CatalogueEntry& entry : catalogue) {
    // Names must match exactly, and the first matching entry is used.
    if (entry.form != name) continue;
    // Each opening makes the dialogue for this window, with services that name it; the window
    // keeps it until it closes.
    dialogues::DialogueServices services = main.DialogueServicesFor();
    // The window is named before make runs, because the dialogue is built from these services.
    dialogues::NameWindow(services, window);
    std::unique_ptr<ui::Form> dialogue = entry.make(services);
    // Help is attached while the pointer is still held here; the next call moves the dialogue to
    // the window and leaves the pointer null.
    dialogue->AttachHelp(&main.HelpService());
    window.ShowOwnDialogue(std::move(dialogue), true);
    return true;
  }
  return false;
}

// The main window's menu items of the table windows.
bool frmMain::RunTableMenu(const std::string& name, int /*index*/) {
  // False means the item was not handled here, either because it has another name or because the
  // table windows do not exist yet. True says only that loading was started from here, not that a
  // table was loaded.
  if (name != "mnuStatisticsTablesLoad" || !tableWindows_) return false;
  tableWindows_->List().LoadTableFile();
  return true;
}

}  // namespace tolvar::shell
