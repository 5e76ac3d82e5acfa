#pragma once
// The program's table windows: the one list of them (in load order, each under its key
// "Table1", "Table2", ...), the counter behind the keys, the shared window geometry, and the
// roads that open a window: an engine's table, the server's TAB message (as the link's
// TableWindows), Duplicate Table and Load Table. The main window owns one and fills the context.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/config/configuration.h"
#include "frontend/core/link/link_interfaces.h"
#include "frontend/tables/engine/tables_backend.h"
#include "frontend/tables/window/frm_table.h"
#include "platform/ui/prompts.h"

class QImage;

namespace tolvar::ui {
class Clipboard;
class Help;
}  // namespace tolvar::ui
namespace tolvar::ui::printing {
class PrintService;
}

namespace tolvar::tables::window {

class dlg_TableFormatCell;
class dlg_TableFormatCellNoBackend;
class dlg_TableFormatData;
class dlg_TableFormatGrid;

struct TableWindowContext {
  TableWindowContext(ui::MdiFrame& frame, ui::Prompts& prompts, ui::Clipboard& clipboard,
                     ui::printing::PrintService& printing, ui::Help& help, std::string helpFile,
                     const ColumnSource& worksheet, TableServices& services, TableCounter& tableCounter)
      : frame(frame), prompts(prompts), clipboard(clipboard), printing(printing), help(help),
        helpFile(std::move(helpFile)), worksheet(worksheet), services(services), tableCounter(tableCounter) {}

  ui::MdiFrame& frame;
  ui::Prompts& prompts;
  ui::Clipboard& clipboard;
  ui::printing::PrintService& printing;
  ui::Help& help;
  std::string helpFile;                 // the dialogue help file
  const ColumnSource& worksheet;        // the current worksheet, for new engines
  TableServices& services;              // the engines' message boxes and output
  TableCounter& tableCounter;           // the running table number
  std::function<TableSettings()> settings = [] { return TableSettings{}; };
  // The configured geometry of table windows ("frmTable"), and how a child window is placed at
  // a geometry record with a cascade index. Without one the window keeps its place.
  std::function<config::WindowGeometry()> defaultGeometry = [] { return config::WindowGeometry{}; };
  // The geometry in force, shared with the main window's configuration; without one the list
  // keeps its own, starting from the configured one.
  std::function<config::WindowGeometry&()> currentGeometry;
  std::function<void(ui::Form&, const config::WindowGeometry&, int cascadeIndex)> place;
  // Told when a window loads and unloads (the main window's family of table windows).
  std::function<void(const std::string& key, ui::ChildForm&)> added;
  std::function<void(const std::string& key)> removed;
  // The dialogues the table window's menus open, by name ("dlg_TablesMargins" ...): made for that
  // window and shown with its ShowOwnDialogue; false when the program has none of that name yet
  // (the window then says so).
  std::function<bool(frmTable&, std::string_view dialogue)> showDialogue;
  // The values a window's dialogue keeps from one opening to the next, one store per form name
  // for the whole run (TableHost::KeptDialogueState); without one nothing is kept.
  std::function<ui::DialogueState*(std::string_view form)> keptDialogueState;
  // Edit > Copy's picture of the table, put on the clipboard together with the copied text
  // (the desktop's clipboard holds one set of formats). Without one only the text is copied.
  std::function<void(const QImage& picture, std::string_view text)> copyPicture;
};

class TableWindowList final : public link::TableWindows {
 public:
  explicit TableWindowList(TableWindowContext context);
  ~TableWindowList() override;

  TableWindowContext& Context() { return context_; }
  // The current geometry of table windows (left and top shared, size per table).
  config::WindowGeometry& Geometry() { return context_.currentGeometry ? context_.currentGeometry() : geometry_; }

  // A new window, not loaded (WithBackend false, no engine).
  frmTable& NewWindow();
  // A new engine over the current worksheet.
  std::shared_ptr<TablesBackend> NewEngine();
  // A window that was never shown goes again: unloaded when its grid was used (its key leaves
  // the family; the counter only grows, so the key is never given again) and destroyed.
  // std::logic_error for a shown window, which the user closes instead.
  void DropWindow(frmTable& window);
  // The server's TAB message: a window whose new engine builds itself from the description;
  // false (and no window) when the table cannot be built, with the engine's message in
  // `refusal` for a table past its cell limit.
  bool ShowTable(const TableStructure& structure, std::string& refusal) override;
  // An engine table that is specified already: laid out, captioned, sized and shown. Null (no
  // window) when the engine refuses it (its message is shown).
  frmTable* ShowEngineTable(std::shared_ptr<TablesBackend> engine);
  // File > Load Table: asks for a table file and opens it in a new window without engine.
  // Null when the user cancels or the file cannot be read (then said); no window is left.
  frmTable* LoadTableFile();

  // The file chooser of saving and loading tables (the first filter chosen); "" when cancelled.
  std::string ChooseTableFile(ui::FileMode mode, std::string title, std::string_view filter, std::int32_t helpContext);

  // The loaded windows in load order.
  std::vector<frmTable*> Windows() const;
  void CloseAll();
  void SaveAll();
  void CascadeSizes();

  // Load and unload of a window (frmTable calls them): its key and cascade index.
  std::pair<std::string, std::int32_t> Register(frmTable& window);
  void Unregister(frmTable& window);
  std::int32_t Counter() const { return counter_; }

  // The Format menu's dialogues, one each for the whole run (made at the first use).
  dlg_TableFormatGrid& FormatGridDialogue();
  dlg_TableFormatData& FormatDataDialogue();
  dlg_TableFormatCell& FormatCellDialogue();
  dlg_TableFormatCellNoBackend& FormatCellNoBackendDialogue();

 private:
  void Purge();

  TableWindowContext context_;
  config::WindowGeometry geometry_;
  std::int32_t counter_ = 0;
  std::vector<std::unique_ptr<frmTable>> windows_;
  std::vector<frmTable*> loaded_;
  std::unique_ptr<dlg_TableFormatGrid> formatGrid_;
  std::unique_ptr<dlg_TableFormatData> formatData_;
  std::unique_ptr<dlg_TableFormatCell> formatCell_;
  std::unique_ptr<dlg_TableFormatCellNoBackend> formatCellNoBackend_;
};

}  // namespace tolvar::tables::window
