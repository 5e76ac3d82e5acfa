#pragma once
// The worksheet window, as the main window sees it. The window itself lives in its own part of
// the program (frontend/worksheet/window); the program hands the main window a factory that
// makes it once the server link exists. Without one, the link's calls for the worksheet window
// go nowhere and the main window shows no worksheet.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "frontend/core/config/configuration.h"
#include "frontend/core/link/link_interfaces.h"
#include "frontend/dialogues/support/frame/dialogue_services.h"
#include "frontend/worksheet/view/size_exchange.h"

namespace tolvar::sys {
class ServerPaths;
}
namespace tolvar::ui {
class ChildForm;
class MdiFrame;
class Prompts;
}  // namespace tolvar::ui
namespace tolvar::ui::printing {
class PrintService;
}
namespace tolvar::link {
class ServerLink;
}
namespace tolvar::worksheet {
struct WorksheetFlags;
class ColumnSource;
}

namespace tolvar::shell {

struct WindowFamilies;

class WorksheetWindowHost {
 public:
  virtual ~WorksheetWindowHost() = default;
  // What the server link calls.
  virtual link::WorksheetWindow& LinkWindow() = 0;
  // The worksheet as the dialogues read it.
  virtual const worksheet::WorksheetView& View() const = 0;
  // The worksheet's columns as the table engines read them; null when there are none.
  virtual const worksheet::ColumnSource* Columns() const { return nullptr; }
  // The window's form (its name is "frmWorksheet").
  virtual ui::ChildForm& Window() = 0;
  virtual bool IsMinimised() const = 0;
  // The worksheet holds changes the user has not saved.
  virtual bool HasUnsavedChanges() const = 0;
  // Close Worksheet: unloads the window, which asks and sends what it must.
  virtual void Close() = 0;
  // Before File > New or Open replaces the worksheet: asks whether to save its changes; false
  // when the user asked to save and it did not happen (nothing is to be replaced then).
  virtual bool AskToSaveChanges() = 0;
  // A restarted server, or the next start, is to open `serverFile` again: the worksheet as the
  // window shows it, its edits included, is written into it first
  // (WorksheetWindowModel::KeepForRestart).
  virtual void KeepForRestart(const std::string& /*serverFile*/) {}
  // The program ends after the server died, and the next start is to offer `serverFile`: the
  // same, said in the words of the exit when it cannot be written
  // (WorksheetWindowModel::KeepForNextStart).
  virtual void KeepForNextStart(const std::string& /*serverFile*/) {}
  // The worksheet is as this run last wrote it into its own file.
  virtual bool IsSavedInItsFile() const { return false; }
  // Manage > Resize Worksheet: the sizes dialogue, the worksheet resized and handed back to the
  // server; true when it changed.
  virtual bool ResizeWorksheet() = 0;
  // Grows the matrix area and returns once the server has reopened the worksheet (throws when it
  // cannot).
  virtual void ResizeSSPMatrix(std::int32_t size) = 0;
  // Fills the grids again from memory (after the flag of factor levels as ordinals changed).
  virtual void RefreshDisplay() {}
  // The display format of a constant and the width of a data column (twips), for the dialogues.
  virtual void SetConstantFormat(std::int32_t constant, const std::string& format) = 0;
  virtual std::int32_t GetColumnWidth(std::int32_t column) const = 0;
  // The display format of a data column, as the graph windows label its axis with it; "" for
  // none and for a column the worksheet does not have.
  virtual std::string GetColumnFormat(std::int32_t column) const = 0;
};

struct WorksheetWindowContext {
  ui::MdiFrame& frame;
  config::Configuration& config;  // the window positions among others
  link::ServerLink& link;
  ui::Prompts& prompts;
  sys::ServerPaths& paths;
  WindowFamilies& families;
  worksheet::WorksheetFlags& flags;  // kept by the main window (Edit > Flags, imports)
  // Shows the worksheet sizes dialogue modally over the area (the window's layer has no
  // dialogues of its own); none: the resize is cancelled.
  std::function<void(worksheet::SizeExchange&)> showSizesDialogue = {};
  // Saving: the save box for a worksheet proposing a name ("" when cancelled), and the recent
  // files a saved worksheet joins; none: saving an untitled worksheet is cancelled.
  std::function<std::string(const std::string& name)> chooseWorksheetToSave = {};
  std::function<void(const std::string& path)> addToRecentFiles = {};
  // The window unloaded, minimised or not (the first recent file remembers which).
  std::function<void(bool minimised)> worksheetClosed = {};
  // File > Print and Print Preview print the grid that shows; none: the window offers no printing.
  ui::printing::PrintService* print = nullptr;
};

using WorksheetWindowFactory = std::function<std::unique_ptr<WorksheetWindowHost>(const WorksheetWindowContext&)>;

// What the link is given for the worksheet window: the calls go to the window once one is
// attached, and nowhere before. The dialogues scroll the worksheet through it too.
class WorksheetWindowSlot final : public link::WorksheetWindow, public worksheet::WorksheetWindowActions {
 public:
  // `host`, when given, grows the matrix area for the dialogues.
  void Attach(link::WorksheetWindow* window, WorksheetWindowHost* host = nullptr) {
    window_ = window;
    host_ = host;
  }
  bool Attached() const { return window_ != nullptr; }

  void ReadCurrent(const std::string& currentWs, const std::string& originalWs, bool create) override {
    if (window_) window_->ReadCurrent(currentWs, originalWs, create);
  }
  void UpdateWorksheet(const std::string& wsName, int dataType, int noOfChanges,
                       const std::string& changeString) override {
    if (window_) window_->UpdateWorksheet(wsName, dataType, noOfChanges, changeString);
  }
  void DisplayWindow(int state) override {
    if (window_) window_->DisplayWindow(state);
  }
  void ResetOrigin(int kindIndex, std::int32_t row, std::int32_t number, bool moveIfVisible) override {
    if (window_) window_->ResetOrigin(kindIndex, row, number, moveIfVisible);
  }
  void ResizeSSPMatrix(std::int32_t size) override {
    if (!host_) throw std::runtime_error("There is no worksheet window to grow the matrix area");
    host_->ResizeSSPMatrix(size);
  }
  void SetColumnFormat(std::int32_t column, const std::string& format) override {
    if (window_) window_->SetColumnFormat(column, format);
  }
  void SetColumnAlignment(std::int32_t column, std::int32_t alignment, std::int32_t columnWidth) override {
    if (window_) window_->SetColumnAlignment(column, alignment, columnWidth);
  }
  void SetConstantFormat(std::int32_t constant, const std::string& format) override {
    if (host_) host_->SetConstantFormat(constant, format);
  }
  std::int32_t GetColumnWidth(std::int32_t column) const override {
    return host_ ? host_->GetColumnWidth(column) : 0;
  }
  void Unload() override {
    if (window_) window_->Unload();
  }

 private:
  link::WorksheetWindow* window_ = nullptr;
  WorksheetWindowHost* host_ = nullptr;
};

}  // namespace tolvar::shell
