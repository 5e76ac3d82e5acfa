#include "frontend/tables/window/table_windows.h"

#include <algorithm>

#include "frontend/tables/window/model/table_file.h"
#include "platform/ui/prompts.h"

namespace tolvar::tables::window {

TableWindowList::TableWindowList(TableWindowContext context)
    : context_(std::move(context)), geometry_(context_.defaultGeometry()) {}

TableWindowList::~TableWindowList() {
  for (frmTable* window : std::vector<frmTable*>(loaded_)) window->Unload();
}

void TableWindowList::Purge() {
  // Windows that have unloaded go when the next one is made (never while their handlers run).
  std::erase_if(windows_, [&](const std::unique_ptr<frmTable>& w) {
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
  return std::make_shared<TablesBackend>(context_.worksheet, context_.services, context_.tableCounter, context_.settings());
}

std::pair<std::string, std::int32_t> TableWindowList::Register(frmTable& window) {
  ++counter_;  // 32-bit: the keys never repeat in a run
  std::string key = "Table" + std::to_string(counter_);
  loaded_.push_back(&window);
  if (context_.added) context_.added(key, window);
  return {key, static_cast<std::int32_t>(loaded_.size()) - 1};
}

void TableWindowList::Unregister(frmTable& window) {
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

bool TableWindowList::ShowTable(const TableStructure& structure) {
  frmTable& window = NewWindow();
  window.WithBackend = true;
  window.Backend = NewEngine();
  bool built = false;
  try {
    built = window.Backend->SetupFromTableStructure(window.fg(), structure);
  } catch (const std::exception&) {
    built = false;
  }
  if (!built) {
    window.Unload();
    return false;
  }
  window.SetCaption(window.Backend->Title);
  window.AdjustWindowSizeToTable();
  window.Show();
  return true;
}

frmTable* TableWindowList::LoadTableFile() {
  ui::FileRequest request;
  request.mode = ui::FileMode::Open;
  request.title = "Table";
  request.filter = std::string(kLoadFilter);
  request.filterIndex = 1;
  request.helpContextId = 8847684;
  const ui::FileChoice choice = context_.prompts.ChooseFile(request);
  if (choice.cancelled || choice.path.empty()) return nullptr;
  std::unique_ptr<grid::GridModel> grid;
  try {
    grid = window::LoadTableFile(choice.path);
  } catch (const std::exception& error) {
    context_.prompts.MessageBox("The table file " + choice.path + " could not be read.\r\n\r\n" + error.what());
    return nullptr;
  }
  frmTable& window = NewWindow();
  window.WithBackend = false;
  window.TakeGrid(std::move(grid));
  window.fg();
  window.AdjustWindowSizeToTable();
  window.Show();
  return &window;
}

}  // namespace tolvar::tables::window
