/*
 * Creates, tracks and closes the table windows. The list windows_ owns each one, while loaded_
 * names those that are loaded, in load order; Register and Unregister keep it up to date. Because
 * unloading a window changes loaded_, the loops that unload windows run over a copy. An unloaded
 * window stays in windows_ until NewWindow purges it or DropWindow destroys it. A table is filled
 * by an engine or read from a file, then its window is sized and shown.
 */
#include "frontend/tables/window/table_windows.h"

#include <algorithm>
#include <stdexcept>

#include "frontend/tables/window/format/cell_format_dialogues.h"
#include "frontend/tables/window/format/format_dialogues.h"
#include "frontend/tables/window/model/table_file.h"
#include "platform/ui/prompts.h"

namespace tolvar::tables::window {

// The member context_ is declared before geometry_, so it is filled by the time its
// defaultGeometry is called; the parameter has been moved from by then.
TableWindowList::TableWindowList(TableWindowContext context)
    : context_(std::move(context)), geometry_(context_.defaultGeometry()) {}

TableWindowList::~TableWindowList() {
  for (ui::Form* dialogue : {static_cast<ui::Form*>(formatGrid_.get()), static_cast<ui::Form*>(formatData_.get()),
                             static_cast<ui::Form*>(formatCell_.get()), static_cast<ui::Form*>(formatCellNoBackend_.get())})
    if (dialogue && dialogue->IsLoaded()) dialogue->Unload();
  for (frmTable* window : std::vector<frmTable*>(loaded_)) window->Unload();
}

dlg_TableFormatGrid& TableWindowList::FormatGridDialogue() {
  if (!formatGrid_) formatGrid_ = std::make_unique<dlg_TableFormatGrid>();
  return *formatGrid_;
}

dlg_TableFormatData& TableWindowList::FormatDataDialogue() {
  if (!formatData_) formatData_ = std::make_unique<dlg_TableFormatData>();
  return *formatData_;
}

dlg_TableFormatCell& TableWindowList::FormatCellDialogue() {
  if (!formatCell_) formatCell_ = std::make_unique<dlg_TableFormatCell>(context_);
  return *formatCell_;
}

dlg_TableFormatCellNoBackend& TableWindowList::FormatCellNoBackendDialogue() {
  if (!formatCellNoBackend_) formatCellNoBackend_ = std::make_unique<dlg_TableFormatCellNoBackend>(context_);
  return *formatCellNoBackend_;
}

void TableWindowList::Purge() {
  // Windows that have unloaded go when the next one is made (never while their handlers run).
  std::erase_if(windows_, [&](const std::unique_ptr<frmTable>& w) {
    // The key test spares a window that NewWindow made but that has not loaded yet: it has no key,
    // and its caller may still hold the reference.
    return !w->IsLoaded() && std::find(loaded_.begin(), loaded_.end(), w.get()) == loaded_.end() &&
           !w->WindowKey().empty();
  });
}

frmTable& TableWindowList::NewWindow() {
  Purge();
  windows_.push_back(std::make_unique<frmTable>(*this));
  return *windows_.back();
}

std::shared_ptr<TablesBackend> TableWindowList::NewEngine() {
  // The settings function is called anew for each engine, so the engine gets the settings in force
  // at that moment.
  return std::make_shared<TablesBackend>(context_.worksheet, context_.services, context_.tableCounter, context_.settings());
}

void TableWindowList::DropWindow(frmTable& window) {
  if (window.IsShown()) throw std::logic_error("a table window that is shown is closed, not dropped");
  if (window.IsLoaded()) window.Unload();
  // Destroys the window, so the caller's reference is dead from here on.
  std::erase_if(windows_, [&](const std::unique_ptr<frmTable>& w) { return w.get() == &window; });
}

std::pair<std::string, std::int32_t> TableWindowList::Register(frmTable& window) {
  ++counter_;  // 32-bit: the keys never repeat in a run
  std::string key = "Table" + std::to_string(counter_);
  loaded_.push_back(&window);
  if (context_.added) context_.added(key, window);
  // The cascade index is the place in the load order, so unlike the key it can be given again
  // after a window has closed.
  return {key, static_cast<std::int32_t>(loaded_.size()) - 1};
}

void TableWindowList::Unregister(frmTable& window) {
  // Taken off the list first, so the callback already finds Windows() without it.
  std::erase(loaded_, &window);
  if (context_.removed) context_.removed(window.WindowKey());
}

std::vector<frmTable*> TableWindowList::Windows() const { return loaded_; }

void TableWindowList::CloseAll() {
  for (frmTable* window : std::vector<frmTable*>(loaded_)) window->Unload();
}

void TableWindowList::SaveAll() {
  for (frmTable* window : std::vector<frmTable*>(loaded_)) window->mnuFileSave_Click();
}

void TableWindowList::CascadeSizes() {
  if (context_.frame.MdiArea()) context_.frame.MdiArea()->cascadeSubWindows();
  for (frmTable* window : std::vector<frmTable*>(loaded_)) window->AdjustWindowSizeToTable();
}

frmTable* TableWindowList::ShowEngineTable(std::shared_ptr<TablesBackend> engine) {
  std::int32_t second = 0, number = 0;
  std::string message;
  // Asked before a window is made, so a refusal here leaves nothing to unload. The engine must not
  // be null.
  if (engine->GetLength(second, message, number) <= 0) {
    if (!message.empty()) context_.prompts.MessageBox(message);
    return nullptr;
  }
  frmTable& window = NewWindow();
  window.WithBackend = true;
  window.Backend = std::move(engine);
  if (!window.Backend->FillTwoWayGrid(window.fg())) {
    window.Unload();
    return nullptr;
  }
  window.SetCaption(window.Backend->Title);
  window.Backend->ApplyHide(window.fg());
  window.AdjustWindowSizeToTable();
  window.Show();
  return &window;
}

bool TableWindowList::ShowTable(const TableStructure& structure, std::string& refusal) {
  frmTable& window = NewWindow();
  window.WithBackend = true;
  window.Backend = NewEngine();
  bool built = false;
  try {
    built = window.Backend->SetupFromTableStructure(window.fg(), structure);
  } catch (const std::exception&) {
    // An exception ends like a plain refusal: the window is unloaded and the caller gets false
    // with the engine's TooLargeMessage.
    built = false;
  }
  if (!built) {
    refusal = window.Backend->TooLargeMessage;
    window.Unload();
    return false;
  }
  window.SetCaption(window.Backend->Title);
  window.AdjustWindowSizeToTable();
  window.Show();
  return true;
}

std::string TableWindowList::ChooseTableFile(ui::FileMode mode, std::string title, std::string_view filter,
                                             std::int32_t helpContext) {
  ui::FileRequest request;
  request.mode = mode;
  request.title = std::move(title);
  request.filter = std::string(filter);
  request.filterIndex = 1;
  request.helpContextId = helpContext;
  const ui::FileChoice choice = context_.prompts.ChooseFile(request);
  return choice.cancelled ? std::string() : choice.path;
}

frmTable* TableWindowList::LoadTableFile() {
  const std::string path = ChooseTableFile(ui::FileMode::Open, "Table", kLoadFilter, 8847684);
  if (path.empty()) return nullptr;
  std::unique_ptr<grid::GridModel> grid;
  try {
    // The qualifier is needed: inside the class the bare name finds this member function and not
    // the reader of the same name.
    grid = window::LoadTableFile(path);
  } catch (const std::exception& error) {
    context_.prompts.MessageBox("The table file " + path + " could not be read.\r\n\r\n" + error.what());
    return nullptr;
  }
  // Made only after the file was read, so a damaged file leaves no window behind.
  frmTable& window = NewWindow();
  window.WithBackend = false;
  window.TakeGrid(std::move(grid));
  // Called for its effect alone, as the use of its grid loads a window.
  window.fg();
  window.AdjustWindowSizeToTable();
  window.Show();
  return &window;
}

}  // namespace tolvar::tables::window
