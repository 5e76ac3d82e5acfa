/*
 * Joins one worksheet window to the main window and to the server link. Link calls enter through a
 * wrapper that forwards them to the adapter and, around reads and unloads, keeps the Window menu's
 * list and the stored position in step. Shell calls skip that wrapper and go to the window or its
 * model. All these parts refer to the same window object, which the host owns, so the host must
 * outlive whatever it hands out. The exported factory builds nothing until it is called with a
 * context.
 */
#include "frontend/shell/worksheet_window_host.h"

#include <memory>
#include <stdexcept>

#include "frontend/shell/window_families.h"
#include "frontend/shell/window_placement.h"
#include "frontend/worksheet/window/frm_worksheet.h"
#include "frontend/worksheet/model/column_source.h"
#include "frontend/worksheet/model/worksheet_view.h"
#include "frontend/worksheet/window/link_adapter.h"
#include "platform/ui/grid/flex_grid_view.h"
#include "platform/ui/printing/print_service.h"

namespace tolvar::shell {
namespace {

// The link's calls go to the window's adapter; a window that a CRE or OPE message loads is
// placed where the configuration keeps the worksheet window.
class PlacingLinkWindow final : public link::WorksheetWindow {
 public:
  PlacingLinkWindow(worksheet::frmWorksheet& window, link::WorksheetWindow& adapter, ui::MdiFrame& frame,
                    config::Configuration& config, WindowFamilies& families)
      : window_(window), adapter_(adapter), frame_(frame), config_(config), families_(families) {}

  void ReadCurrent(const std::string& currentWs, const std::string& originalWs, bool create) override {
    // Taken before the adapter runs, because ReadCurrent may itself load the window and the
    // earlier state could not be recovered afterwards.
    const bool wasLoaded = window_.IsLoaded();
    adapter_.ReadCurrent(currentWs, originalWs, create);
    if (!window_.IsLoaded()) return;
    // The Window menu arranges it with the output window, under its caption.
    families_.windowList.Remove(window_);
    // Taking the entry out and adding it again files the window under the caption it has after
    // this read, which may differ from the one it was listed under.
    families_.windowList.Add(window_.Caption(), window_);
    // Only the change from unloaded to loaded places the window. A later read into an open window
    // leaves it where the user has moved it.
    if (!wasLoaded)
      PlaceChildWindow(window_, frame_,
                              config_.windowPositions[static_cast<std::size_t>(config::WindowKind::Worksheet)], 0);
  }
  void UpdateWorksheet(const std::string& wsName, int dataType, int noOfChanges,
                       const std::string& changeString) override {
    adapter_.UpdateWorksheet(wsName, dataType, noOfChanges, changeString);
  }
  void DisplayWindow(int state) override { adapter_.DisplayWindow(state); }
  void ResetOrigin(int kindIndex, std::int32_t row, std::int32_t number, bool moveIfVisible) override {
    adapter_.ResetOrigin(kindIndex, row, number, moveIfVisible);
  }
  void SetColumnFormat(std::int32_t column, const std::string& format) override {
    adapter_.SetColumnFormat(column, format);
  }
  void SetColumnAlignment(std::int32_t column, std::int32_t alignment, std::int32_t columnWidth) override {
    adapter_.SetColumnAlignment(column, alignment, columnWidth);
  }
  void Unload() override {
    families_.windowList.Remove(window_);
    adapter_.Unload();
  }

 private:
  worksheet::frmWorksheet& window_;
  link::WorksheetWindow& adapter_;
  ui::MdiFrame& frame_;
  config::Configuration& config_;
  WindowFamilies& families_;
};

// Owns the window and everything built around it. Members are constructed in the order they are
// declared, not in the order of the initializer list, so that order carries the dependencies
// between them.
class ProgramWorksheetWindowHost final : public WorksheetWindowHost {
 public:
  explicit ProgramWorksheetWindowHost(const WorksheetWindowContext& context)
      : host_(context.link, context.prompts, context.flags, &context.paths),
        window_(context.frame, host_, counters_),
        adapter_(window_),
        placing_(window_, adapter_, context.frame, context.config, context.families),
        view_(window_.Model(), host_),
        families_(context.families) {
    host_.SetSizesDialogue(context.showSizesDialogue);
    config::Configuration& config = context.config;
    // The callback holds the configuration by reference and reads the sizes and missing codes at
    // each call, so a save uses the settings of that moment, not those at construction.
    host_.SetSaveCalls(context.chooseWorksheetToSave, context.addToRecentFiles, [&config] {
      worksheet::SizeExchange area;
      area.sizes.number = config.standardSizes.current.number;
      area.sizes.length = config.standardSizes.current.length;
      for (std::size_t i = 0; i < area.missingCodes.size(); ++i)
        area.missingCodes[i] = static_cast<float>(config.missingCodes.current[i]);
      return area;
    });
    // worksheetClosed is copied into the callback because the context is only borrowed for the
    // constructor. The window leaves the list first, so the shell's handler already finds it gone.
    window_.OnClosed = [this, closed = context.worksheetClosed](bool minimised) {
      families_.windowList.Remove(window_);
      if (closed) closed(minimised);
    };
    if (ui::printing::PrintService* print = context.print)
      window_.Commands().PrintThisForm = [this, print](bool preview) {
        // With no grid control for the current index the print command does nothing.
        if (const ui::FlexGrid* grid = window_.GridControl(window_.Model().CurrentGridIndex()))
          print->PrintTable(grid->Model(), grid->View().Look(), preview);
      };
    // Window > Reset Size: the worksheet window's stored place.
    ui::MdiFrame& frame = context.frame;
    window_.Commands().ResetSize = [this, &frame, &config] {
      const auto kind = static_cast<std::size_t>(config::WindowKind::Worksheet);
      // The stored place is restored even when the window is not loaded, so the next load through
      // the link uses it.
      config.windowPositions[kind] = config.savedWindowPositions[kind];
      if (window_.IsLoaded()) PlaceChildWindow(window_, frame, config.windowPositions[kind], 0);
    };
  }
  // The destructor body runs before window_ is destroyed, so the list can still be given a live
  // window to drop.
  ~ProgramWorksheetWindowHost() override { families_.windowList.Remove(window_); }

  link::WorksheetWindow& LinkWindow() override { return placing_; }
  const worksheet::WorksheetView& View() const override { return view_; }
  const worksheet::ColumnSource* Columns() const override { return &columns_; }
  ui::ChildForm& Window() override { return window_; }
  bool IsMinimised() const override { return window_.GetWindowState() == ui::WindowState::Minimized; }
  bool HasUnsavedChanges() const override { return window_.Model().Changed(); }
  void Close() override {
    families_.windowList.Remove(window_);
    if (window_.IsLoaded()) window_.Unload(ui::UnloadMode::Code);
  }
  // An unloaded window answers true at once, without asking the model. The model is also told
  // whether the window is in its normal state.
  bool AskToSaveChanges() override {
    return !window_.IsLoaded() ||
           window_.Model().AskToSaveChanges(window_.GetWindowState() == ui::WindowState::Normal);
  }
  void KeepForRestart(const std::string& serverFile) override { window_.Model().KeepForRestart(serverFile); }
  void KeepForNextStart(const std::string& serverFile) override { window_.Model().KeepForNextStart(serverFile); }
  bool IsSavedInItsFile() const override { return window_.Model().SameAsSaved(); }
  bool ResizeWorksheet() override { return window_.ResizeWorksheet(); }
  void ResizeSSPMatrix(std::int32_t size) override { window_.ResizeSSPMatrix(size); }
  void RefreshDisplay() override { window_.RefreshDisplay(); }
  void SetConstantFormat(std::int32_t constant, const std::string& format) override {
    window_.SetConstantFormat(constant, format);
  }
  std::int32_t GetColumnWidth(std::int32_t column) const override { return window_.Model().GetColumnWidth(column); }
  // A column that the model rejects with out_of_range reads as an empty format. GetColumnWidth has
  // no such catch, so its exceptions reach the caller.
  std::string GetColumnFormat(std::int32_t column) const override {
    try {
      return window_.Model().GetColumnFormat(column);
    } catch (const std::out_of_range&) {
      return {};
    }
  }

 private:
  worksheet::WorksheetWindowCounters counters_;
  worksheet::LinkWorksheetHost host_;
  // Must stay below counters_ and host_, which its constructor takes, and above the adapter, the
  // view and columns_, which are built from it.
  worksheet::frmWorksheet window_;
  worksheet::WorksheetLinkAdapter adapter_;
  PlacingLinkWindow placing_;
  worksheet::WorksheetModelView view_;
  WindowFamilies& families_;
  worksheet::WorksheetColumnSource columns_{window_.Model()};
};

}  // namespace

WorksheetWindowFactory ProgramWorksheetWindow() {
  return [](const WorksheetWindowContext& context) -> std::unique_ptr<WorksheetWindowHost> {
    return std::make_unique<ProgramWorksheetWindowHost>(context);
  };
}

}  // namespace tolvar::shell
