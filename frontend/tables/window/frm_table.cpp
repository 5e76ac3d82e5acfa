/*
 * Runs one table window around a single grid model, which an engine or a table file fills and
 * which saving, printing, copying, tooltips and sizing then read. Loading puts the grid control on
 * that model, builds the menus and enters the window in the list; the state set in Form_Load needs
 * the menus CreateControls made. Menu commands go to the window list, to the engine or to a
 * dialogue, and the dialogues shown here pass through ShowTableDialogue, which records the latest
 * one. The engine may be shared with duplicates, so what one window changes in it the others see.
 * Without an engine the engine's menus are hidden or disabled and its commands do nothing or fall
 * back.
 */
#include "frontend/tables/window/frm_table.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <deque>
#include <exception>
#include <stdexcept>
#include <utility>

#include "frontend/tables/window/format/cell_format_dialogues.h"
#include "frontend/tables/window/format/format_dialogues.h"
#include "frontend/tables/window/model/table_file.h"
#include "frontend/tables/window/model/window_size.h"
#include "frontend/tables/window/table_windows.h"
#include "platform/conventions/atomic_file.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/grid/grid_printing.h"
#include "platform/ui/help.h"
#include "platform/ui/printing/print_service.h"
#include "platform/ui/prompts.h"
#include "platform/ui/twips.h"

namespace tolvar::tables::window {

// The grid's tooltip: asked for by the view's inside when the pointer rests on it.
class frmTable::TooltipFilter final : public QObject {
 public:
  explicit TooltipFilter(frmTable& window) : window_(window) {}
  // Takes over tooltip events and passes the rest on. The filter sits on the viewport, so the
  // event's position is already in the coordinates indexAt expects. Outside the cells the row and
  // column become -1, which empties the text and hides the tip.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip || !window_.grid_) return QObject::eventFilter(watched, event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = window_.grid_->View().indexAt(help->pos());
    window_.UpdateTooltip(index.isValid() ? index.row() : -1, index.isValid() ? index.column() : -1);
    if (window_.tooltip_.empty()) QToolTip::hideText();
    else QToolTip::showText(help->globalPos(), QString::fromStdString(window_.tooltip_), static_cast<QWidget*>(watched));
    return true;
  }

 private:
  frmTable& window_;
};

// Sizing to contents with the fonts the grid draws in, and the room the painter leaves around a
// cell's text (3 pixels each side and the grid line).
class ViewTextMetrics final : public grid::TextMetrics {
 public:
  explicit ViewTextMetrics(QFont font) : font_(std::move(font)) {}
  std::int32_t TextWidth(std::string_view text, double fontSize, bool bold) const override {
    // The view carries its own length and need not end in a null, so the size is passed along. The
    // 7 added below is 3 + 3 pixels of room and 1 for the grid line: a text 40 pixels wide asks
    // for 47.
    const QString shown = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    return ui::PixelsToTwips(Metrics(fontSize, bold).horizontalAdvance(shown) + 7);
  }
  std::int32_t LineHeight(double fontSize) const override { return ui::PixelsToTwips(Metrics(fontSize, false).height() + 3); }

 private:
  // The metrics of each size and weight, made once: making them costs more than measuring a
  // text, and a table is sized cell by cell.
  const QFontMetrics& Metrics(double fontSize, bool bold) const {
    // A plain search is enough, as a table uses few sizes and weights. Sizes are compared exactly,
    // so two that differ slightly get an entry each.
    for (const Made& m : made_) {
      if (m.fontSize == fontSize && m.bold == bold) return m.metrics;
    }
    QFont font = font_;
    // A size of 0 or less means the grid font's own size; setPointSizeF accepts positive sizes
    // only.
    if (fontSize > 0) font.setPointSizeF(fontSize);
    font.setBold(bold);
    return made_.emplace_back(Made{fontSize, bold, QFontMetrics(font)}).metrics;
  }
  struct Made {
    double fontSize;
    bool bold;
    QFontMetrics metrics;
  };
  QFont font_;
  mutable std::deque<Made> made_;  // a deque keeps the references it gave out
};

frmTable::frmTable(TableWindowList& list) : ChildForm("frmTable", list.Context().frame), list_(list) {}

frmTable::~frmTable() = default;

// The model exists from construction, but loading gives it the text metrics, the control and the
// menus. WithBackend and Backend must be set before the first call, because the load reads them.
grid::GridModel& frmTable::fg() {
  if (!IsLoaded()) Load();
  return *model_;
}

void frmTable::TakeGrid(std::unique_ptr<grid::GridModel> grid) {
  // Once loaded, the grid control holds a bare pointer to the model, which replacing it would
  // leave dangling. The new grid must not be null, since CreateControls uses it unchecked.
  if (IsLoaded()) throw std::logic_error("a loaded table window keeps its grid");
  model_ = std::move(grid);
}

// Null before the menu bar exists or for an unknown name. The callers in this class use the result
// unchecked, so an item renamed in BuildMenus must be renamed there too.
ui::MenuItem* frmTable::Menu(std::string_view name) const {
  return OwnMenuBar() ? OwnMenuBar()->Find(name) : nullptr;
}

void frmTable::CreateControls() {
  SetCaption(std::string(kTableCaption));
  SetHelpContextID(kTableHelpContext);
  grid_ = &Add<ui::FlexGrid>("fg");
  grid_->SetModel(model_.get());
  // The font is worked out from the model and the view's look, so the metrics can be set only once
  // the control exists. From here on the model measures text as the view draws it.
  model_->SetTextMetrics(std::make_shared<ViewTextMetrics>(ui::grid::GridFont(*model_, grid_->View().Look())));
  tooltipFilter_ = std::make_unique<TooltipFilter>(*this);
  // In a Qt scroll area the pointer is over the viewport, not the view itself, so the tooltip
  // events arrive there.
  grid_->View().viewport()->installEventFilter(tooltipFilter_.get());
  BuildMenus();
  Commands().ResetSize = [this] { ResetSize(); };
  Commands().Copy = [this] { Copy(); };
  Commands().SelectAll = [this] { mnuEditSelectAll_Click(); };
  // Read at each call, so the command gives the latest dialogue, or null before the first.
  Commands().LastDialog = [this] { return LastDialog; };
  Commands().mnuFileSave_Click = [this] { mnuFileSave_Click(); };
  Commands().mnuFilePrint_Click = [this] { mnuFilePrint_Click(); };
  Commands().mnuEditCopy_Click = [this] { mnuEditCopy_Click(); };
  Commands().mnuHelpContents_Click = [this] { mnuHelpContents_Click(); };
}

void frmTable::BuildMenus() {
  ui::MenuBar& m = CreateOwnMenuBar();
  const auto item = [&](ui::MenuItem& menu, const char* name, std::string_view caption, std::function<void()> handler,
                        std::string_view keys = {}) -> ui::MenuItem& {
    ui::MenuItem& i = m.AddItem(menu, name, caption, keys);
    i.OnClick = std::move(handler);
    return i;
  };
  // An item of kTableMenuDialogues: its dialogue made for this window.
  const auto dialogueItem = [&](ui::MenuItem& menu, const char* name, std::string_view caption) -> ui::MenuItem& {
    // A name missing from the catalogue throws while the window loads, not later at a click. The
    // entry points into a constant array that lives for the whole program, so the handler can keep
    // it after this method returns.
    const auto entry = std::ranges::find(kTableMenuDialogues, std::string_view(name), &TableMenuDialogue::menuItem);
    if (entry == std::end(kTableMenuDialogues)) throw std::logic_error(std::string(name) + " shows no table dialogue");
    return item(menu, name, caption, [this, entry] { MenuDialogue(entry->dialogue, entry->checksTable); });
  };
  ui::MenuItem& file = m.AddMenu(nullptr, "mnuFile", "&File");
  item(file, "mnuFileTablesLoad", "Load &Table", [this] { list_.LoadTableFile(); });
  item(file, "mnuFileClose", "&Close", [this] { Unload(); });
  item(file, "mnuFileCloseAll", "Close A&ll Tables", [this] { list_.CloseAll(); }, "Ctrl+Shift+F3");
  item(file, "mnuFileSave", "&Save", [this] { mnuFileSave_Click(); }, "Ctrl+S");
  item(file, "mnuFileSaveAs", "Save &As", [this] { mnuFileSaveAs_Click(); });
  item(file, "mnuFileSaveAll", "Sa&ve All Tables", [this] { list_.SaveAll(); });
  dialogueItem(file, "mnuFileExportTolvar", "Save to &Worksheet");
  m.AddItem(file, "mnuFileSep1", "-");
  item(file, "mnuFilePrint", "&Print", [this] { mnuFilePrint_Click(); }, "Ctrl+P");
  item(file, "mnuFilePrintPreview", "P&rint Preview...", [this] { mnuFilePrintPreview_Click(); });
  m.AddItem(file, "mnuFileSep2", "-");
  item(file, "mnuFileExit", "E&xit", [this] { Unload(); });

  ui::MenuItem& edit = m.AddMenu(nullptr, "mnuEdit", "&Edit");
  item(edit, "mnuEditCopy", "&Copy", [this] { mnuEditCopy_Click(); }, "Ctrl+C");
  item(edit, "mnuEditSelectAll", "Select &All", [this] { mnuEditSelectAll_Click(); }, "Ctrl+A");
  m.AddItem(edit, "mnuEditSep1", "-");
  item(edit, "mnuEditDuplicate", "&Duplicate Table", [this] { mnuEditDuplicate_Click(); });
  // Starts checked because the grid arrives with its fixed rows in place. The first click
  // therefore takes the branch that saves their counts.
  item(edit, "mnuEditFixedRows", "&Fixed Rows", [this] { mnuEditFixedRows_Click(); }).SetChecked(true);

  ui::MenuItem& structure = m.AddMenu(nullptr, "mnuStructure", "&Structure");
  dialogueItem(structure, "mnuStructureSetFactorLists", "&Factors...");
  dialogueItem(structure, "mnuStructureLevelOrder", "&Levels...");
  dialogueItem(structure, "mnuStructureMergeLevels", "Mer&ge...");
  dialogueItem(structure, "mnuStructureMargins", "&Margins...");
  dialogueItem(structure, "mnuStructureSort", "&Sort...");
  m.AddItem(structure, "mnuStructureSep1", "-");
  dialogueItem(structure, "mnuStructureInteractive", "&Interactive...");

  ui::MenuItem& format = m.AddMenu(nullptr, "mnuFormat", "F&ormat");
  item(format, "mnuFormatGridSize", "&Grid...", [this] { MenuDialogue("dlg_TableFormatGrid", false); });
  item(format, "mnuFormatCells", "&Cells...", [this] {
    // Chosen at the click: the cell dialogue for a table with an engine or the one for a table
    // without.
    MenuDialogue(WithBackend ? "dlg_TableFormatCell" : "dlg_TableFormatCellNoBackend", false);
  });
  item(format, "mnuFormatData", "&Data...", [this] { MenuDialogue("dlg_TableFormatData", false); });

  ui::MenuItem& data = m.AddMenu(nullptr, "mnuData", "&Data");
  item(data, "mnuDataRebuild", "&Rebuild Table", [this] { mnuDataRebuild_Click(); }, "Ctrl+T");
  dialogueItem(data, "mnuDataWeights", "&Weights/Filter...");
  dialogueItem(data, "mnuDataScale", "&Scale...");
  dialogueItem(data, "mnuDataMissing", "&Missing...");
  m.AddItem(data, "mnuDataSep1", "-");
  item(data, "mnuDataShow", "Show &Values", [this] { mnuDataShow_Click(); });
  item(data, "mnuDataSort", "S&orted Values", [this] { mnuDataSort_Click(); });

  ui::MenuItem& plot = m.AddMenu(nullptr, "mnuDataPlot", "&Plot");
  dialogueItem(plot, "mnuPlotGraphFromSummaries", "&Create Graph from Summaries...");
  dialogueItem(plot, "mnuPlotGraphFromData", "&Create Graph from Data...");

  ui::MenuItem& windows = m.AddMenu(nullptr, "mnuWindows", "&Window");
  item(windows, "mnuWindowCascade", "&Cascade", [this] { list_.CascadeSizes(); });
  item(windows, "mnuWindowTile", "&Tile", [this] { Frame().MdiArea()->tileSubWindows(); }, "F3");
  item(windows, "mnuWindowMinimiseAll", "&Minimise All Tables", [this] {
    for (frmTable* w : list_.Windows()) w->SetWindowState(ui::WindowState::Minimized);
  });
  item(windows, "mnuWindowRestoreAll", "&Restore All Tables", [this] {
    for (frmTable* w : list_.Windows()) {
      w->SetWindowState(ui::WindowState::Normal);
      w->ResetSize();
    }
  });
  item(windows, "mnuWindowResetSize", "R&eset Size", [this] { ResetSize(); });
  ListWindowsIn(windows);
  ui::MenuItem& help = m.AddMenu(nullptr, "mnuHelpContents", "&Help");
  // Help has no items of its own; the title itself acts as the command.
  help.OnClick = [this] { mnuHelpContents_Click(); };
}

void frmTable::Form_Load() {
  // The index is handed on whenever the window is placed, so registration comes before the first
  // sizing.
  std::tie(windowKey_, windowIndex_) = list_.Register(*this);
  UpdateTableMenus();
  tips_.Reset();
  ShowValueTipMenus();
  try {
    if (WithBackend && Backend) {
      // The setting is stored in the engine as well as applied to this grid, so it holds for the
      // windows that share the engine.
      Backend->SelectableTable = true;
      Backend->ApplySelectableTable(*model_);
    } else {
      model_->SetAllowSelection(true);
      model_->SetHighLight(grid::HighLight::Always);
    }
  } catch (const std::exception&) {
    // The load goes on: the table is still shown.
  }
}

void frmTable::UpdateTableMenus() {
  // Fixed Rows is offered only without an engine, and the items below only with one.
  Menu("mnuEditFixedRows")->SetVisible(!WithBackend);
  Menu("mnuEditDuplicate")->SetVisible(WithBackend);
  Menu("mnuStructure")->SetVisible(WithBackend);
  Menu("mnuData")->SetVisible(WithBackend);
  Menu("mnuFileExportTolvar")->SetEnabled(WithBackend);
  // Plot is a menu beside Data, not inside it, so it stays visible for a table from a file, with
  // both its items disabled.
  if (WithBackend && Backend) Menu("mnuPlotGraphFromData")->SetVisible(Backend->WithVariant());
  // The charts are drawn from the engine's table: a table read from a file has none.
  Menu("mnuPlotGraphFromSummaries")->SetEnabled(HasEngine());
  Menu("mnuPlotGraphFromData")->SetEnabled(HasEngine());
}

// Switches the listed buttons on or off, skipping those the toolbar lacks. The last argument can
// only switch "EditLastDlg" on: false leaves it as it is.
void frmTable::EnableToolbarButtons(bool enable, bool lastDialogue) {
  if (!Frame().IsLoaded()) return;
  for (std::string_view key : kDisabledButtons) {
    if (ui::ToolbarButton* button = Frame().ToolBar().Button(key)) button->SetEnabled(enable);
  }
  if (lastDialogue) {
    if (ui::ToolbarButton* button = Frame().ToolBar().Button("EditLastDlg")) button->SetEnabled(true);
  }
}

void frmTable::ShowWindowWidget() {
  ChildForm::ShowWindowWidget();
  // The size could not be worked out while the window was hidden. The base call comes first, since
  // the sizing checks that the outer widget is visible.
  if (sizePending_) AdjustWindowSizeToTable();
}

void frmTable::Form_Activate() { EnableToolbarButtons(false, false); }
void frmTable::Form_Deactivate() { EnableToolbarButtons(true, true); }

void frmTable::Form_Resize() {
  // The grid always covers the whole client area.
  if (grid_ && GetWindowState() != ui::WindowState::Minimized) grid_->Move(0, 0, ScaleWidth(), ScaleHeight());
}

void frmTable::Form_Unload(bool& /*cancel*/) {
  // A dialogue of this window still open goes with it.
  for (const std::unique_ptr<ui::Form>& dialogue : ownDialogues_)
    if (dialogue->IsLoaded()) dialogue->Unload();
  EnableToolbarButtons(true, true);
  list_.Unregister(*this);
  // The filter is taken off through the grid pointer, so this comes before the pointer is cleared.
  // The null then tells the sizing and tooltip code that the control is gone.
  if (grid_) grid_->View().viewport()->removeEventFilter(tooltipFilter_.get());
  grid_ = nullptr;
}

void frmTable::Report(const std::string& text) { list_.Context().prompts.MessageBox(text); }

// ---- sizing ----

void frmTable::AdjustWindowSizeToTable() {
  TableWindowContext& c = list_.Context();
  if (!c.place) return;
  // The frame's size is known once the window shows: a hidden window is sized as it shows.
  const QWidget* outer = OuterWidget();
  // Set on each call, so a sizing that goes ahead also clears an earlier request.
  sizePending_ = !outer || !outer->isVisible();
  if (sizePending_) return;
  const QWidget* area = Frame().ContentWidget();
  FrameTwips frame;
  // The grid control's own border counts with the window's frame.
  const double border = grid_ ? ui::PixelsToTwips(2 * grid_->View().frameWidth()) : 0;
  frame.outerWidth = Width() + border;
  frame.outerHeight = Height() + border;
  frame.clientWidth = ScaleWidth();
  frame.clientHeight = ScaleHeight();
  frame.mainWidth = area ? ui::PixelsToTwips(area->width()) : 0;
  frame.mainHeight = area ? ui::PixelsToTwips(area->height()) : 0;
  if (frame.mainWidth <= 0 || frame.mainHeight <= 0) return;
  // A copy, so that the size of one table does not become the list's geometry for the others; its
  // remaining values are kept.
  config::WindowGeometry copy = list_.Geometry();
  TableWindowSpan span = SpanForTable(*model_, frame);
  // The span is worked out twice for a wide table: at a width of 12000 the scroll bar's height
  // joins the outer height and the second span replaces the first, while at 9000 the first one
  // stands.
  if (span.width >= 10000 && grid_) {
    // A table wider than the main window scrolls across: its last row stays above the scroll bar.
    frame.outerHeight += ui::PixelsToTwips(grid_->View().style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    span = SpanForTable(*model_, frame);
  }
  copy.width = span.width;
  copy.height = span.height;
  c.place(*this, copy, windowIndex_);
  // Comes after the placing, because the view must be measured at its new size.
  RefitScrollBars();
}

void frmTable::RefitScrollBars() {
  // The view measures its scrolling room with the scroll bars it shows: measured again without
  // them, a table that fits shows none.
  if (!grid_) return;
  QAbstractScrollArea& view = grid_->View();
  view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const QSize size = view.size();
  // Resizing to the same size would do nothing, so the view goes one pixel wider and back, which
  // makes it lay itself out twice and end where it began.
  view.resize(size.width() + 1, size.height());
  view.resize(size);
  view.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  view.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void frmTable::ResetSize() {
  // This writes the list's own geometry, not a copy, so the default also applies to windows placed
  // from it later. Placing first restores the position; the sizing after it replaces the width and
  // height.
  list_.Geometry() = list_.Context().defaultGeometry();
  if (list_.Context().place) list_.Context().place(*this, list_.Geometry(), windowIndex_);
  AdjustWindowSizeToTable();
}

// ---- files, copy and print ----

void frmTable::RestartTableNumbers() { list_.Context().tableCounter.Restart(); }

ui::DialogueState* frmTable::KeptDialogueState(std::string_view form) {
  const auto& kept = list_.Context().keptDialogueState;
  // The hook is optional; null means that no state is kept for the form.
  return kept ? kept(form) : nullptr;
}

void frmTable::mnuFileSave_Click() { SaveTable(FileName); }

bool frmTable::SaveTable(const std::string& name) {
  std::string target = name;
  if (target.empty()) {
    target = list_.ChooseTableFile(ui::FileMode::Save, "Save Table As", kSaveFilter, 8846886);
    // Leaving the file choice without a name ends the save quietly, with no message.
    if (target.empty()) return false;
  }
  try {
    // The kind follows from the target's name alone. The two printing calls report their own
    // failures and return false, while the other kinds fail by throwing, which the catch below
    // reports.
    switch (TableFileKindFor(target)) {
      case TableFileKind::RichText:
        if (!list_.Context().printing.SaveGridAsRtf(*model_, target)) return false;  // it said why
        break;
      case TableFileKind::WebPage:
        if (!list_.Context().printing.SaveGridAsHtml(*model_, target)) return false;
        break;
      case TableFileKind::TabText: conv::WriteFileAtomically(target, GridToTabText(*model_)); break;
      case TableFileKind::CsvText: conv::WriteFileAtomically(target, GridToCsvText(*model_)); break;
      case TableFileKind::TableFile: SaveTableFile(*model_, target); break;
    }
  } catch (const std::exception& error) {
    Report("The table could not be saved as " + target + ".\r\n\r\n" + error.what());
    return false;
  }
  FileName = target;
  return true;
}


void frmTable::mnuFilePrint_Click() { list_.Context().printing.PrintTable(*model_, grid_->View().Look(), false); }
void frmTable::mnuFilePrintPreview_Click() { list_.Context().printing.PrintTable(*model_, grid_->View().Look(), true); }

void frmTable::Copy() {
  // Stored before the clipboard is touched, so the text is available from the window even if the
  // clipboard refuses it.
  clipboardText_ = SelectionText(*model_);
  try {
    list_.Context().clipboard.SetText(clipboardText_);
    if (const auto& copyPicture = list_.Context().copyPicture) {
      const QImage picture = Picture();
      // The picture is passed with the text so that both can be offered together. Without a
      // picture the text set above stays alone.
      if (!picture.isNull()) copyPicture(picture, clipboardText_);
    }
  } catch (const std::exception& error) {
    Report(std::string("The table could not be copied.\r\n\r\n") + error.what());
  }
}

QImage frmTable::Picture() const {
  // Screen resolution; a table larger than kMaxSide pixels either way is drawn smaller, so a
  // huge table never asks for a huge image.
  constexpr double kScreenDpi = 96, kTwipsPerInch = 1440, kMaxSide = 8000;
  const grid::GridModel& g = *model_;
  double width = 0, height = 0;
  // Hidden columns count as 0, so the image is only as large as what is shown.
  for (std::int32_t c = 0; c < g.Cols(); ++c) width += g.ColHidden(c) ? 0 : g.ColWidth(c);
  for (std::int32_t r = 0; r < g.Rows(); ++r) height += g.RowHidden(r) ? 0 : g.RowHeight(r);
  double dpi = kScreenDpi;
  const double side = std::max(width, height) * dpi / kTwipsPerInch;
  // The resolution is lowered for both directions alike, which keeps the proportions. A width of
  // 240000 twips is 16000 pixels at 96 dpi, so the dpi becomes 48 and the width 8000; a height of
  // 14400 twips then gives 480 pixels.
  if (side > kMaxSide) dpi *= kMaxSide / side;
  // Rounded up so that a part of a pixel at the edge is not cut off.
  const int w = static_cast<int>(std::ceil(width * dpi / kTwipsPerInch));
  const int h = static_cast<int>(std::ceil(height * dpi / kTwipsPerInch));
  if (w <= 0 || h <= 0) return {};
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  const ui::grid::GridLook look = grid_ ? grid_->View().Look() : ui::grid::GridLook{};
  // The range passed on starts after the fixed and frozen cells. The limit matters when these fill
  // the table: with 5 rows, all fixed, the range runs from 5 to 4 and is empty.
  const std::int32_t fixedRows = std::min(g.FixedRows() + g.FrozenRows(), g.Rows());
  const std::int32_t fixedCols = std::min(g.FixedCols() + g.FrozenCols(), g.Cols());
  ui::grid::RenderGridPage(painter, g, {fixedRows, g.Rows() - 1, fixedCols, g.Cols() - 1}, look, dpi);
  return image;
}

void frmTable::mnuEditSelectAll_Click() {
  grid::GridModel& g = *model_;
  if (g.Rows() == 0 || g.Cols() == 0) return;
  // The selection leaves out the fixed rows and columns. If all 3 rows of a table are fixed, it
  // starts at row 2, the last one, and not at 3, which does not exist.
  g.Select(std::min(g.FixedRows(), g.Rows() - 1), std::min(g.FixedCols(), g.Cols() - 1), g.Rows() - 1, g.Cols() - 1);
}

void frmTable::mnuEditFixedRows_Click() {
  if (WithBackend) return;
  ui::MenuItem& entry = *Menu("mnuEditFixedRows");
  grid::GridModel& g = *model_;
  if (!entry.Checked()) {
    entry.SetChecked(true);
    // The counts are limited to the present size, since the grid may have fewer columns or rows
    // than when they were saved.
    g.SetFixedCols(std::min(savedFixedCols_, g.Cols()));
    g.SetFixedRows(std::min(savedFixedRows_, g.Rows()));
    g.SetHighLight(grid::HighLight::Always);
  } else {
    entry.SetChecked(false);
    // Both counts are saved before either is cleared; they are what the next click restores.
    savedFixedCols_ = g.FixedCols();
    savedFixedRows_ = g.FixedRows();
    g.SetFixedCols(0);
    g.SetFixedRows(0);
    g.SetHighLight(grid::HighLight::WithFocus);
  }
}

// ---- engine commands ----

bool frmTable::CheckTableValid() {
  if (!Backend) return true;
  std::int32_t second = 0, number = 0;
  std::string message;
  // Only a negative length fails here, so an empty table of length 0 still opens its dialogues. A
  // rebuild is stricter and needs a length above 0.
  if (Backend->GetLength(second, message, number) < 0) {
    Report(message);
    return false;
  }
  return true;
}

void frmTable::ShowTableDialogue(ui::Form& dialogue, bool modal) {
  // Recorded before showing, so the dialogue counts as the last one while it is open and even if
  // showing it throws. The pointer does not own the dialogue.
  LastDialog = &dialogue;
  try {
    if (modal) dialogue.ShowModal();
    else dialogue.Show();
  } catch (const std::exception&) {
  }
  if (Frame().IsLoaded()) {
    if (ui::ToolbarButton* button = Frame().ToolBar().Button("EditLastDlg")) button->SetEnabled(true);
  }
}

// The form returned need not be the one passed in: if one of that name is still open, the new one
// is dropped and the open one shown. Callers must go on with the returned reference.
ui::Form& frmTable::ShowOwnDialogue(std::unique_ptr<ui::Form> dialogue, bool modal) {
  const auto same = std::find_if(ownDialogues_.begin(), ownDialogues_.end(),
                                 [&](const std::unique_ptr<ui::Form>& kept) { return kept->Name() == dialogue->Name(); });
  std::unique_ptr<ui::Form> replaced;  // goes once LastDialog names the new one
  ui::Form* shown = nullptr;
  if (same == ownDialogues_.end()) {
    ownDialogues_.push_back(std::move(dialogue));
    shown = ownDialogues_.back().get();
  } else {
    // LastDialog may still point to the old dialogue, so the old one is held until this method
    // returns, which for a modal dialogue is after it closes.
    if (!(*same)->IsLoaded()) replaced = std::exchange(*same, std::move(dialogue));
    shown = same->get();
  }
  ShowTableDialogue(*shown, modal);
  return *shown;
}

void frmTable::MenuDialogue(std::string_view name, bool gate) {
  // The gate comes before any dialogue is touched, so a refused command leaves Caller and
  // LastDialog as they were.
  if (gate && WithBackend && !CheckTableValid()) return;
  if (name == "dlg_TableFormatGrid") {
    dlg_TableFormatGrid& dialogue = list_.FormatGridDialogue();
    // The format dialogues belong to the list and serve all table windows, so Caller must name
    // this window before each showing.
    dialogue.Caller = this;
    ShowTableDialogue(dialogue, true);
    return;
  }
  if (name == "dlg_TableFormatData") {
    dlg_TableFormatData& dialogue = list_.FormatDataDialogue();
    dialogue.Caller = this;
    ShowTableDialogue(dialogue, true);
    return;
  }
  if (name == "dlg_TableFormatCell" || name == "dlg_TableFormatCellNoBackend") {
    CellFormatDialogue& dialogue = name == "dlg_TableFormatCell" ? static_cast<CellFormatDialogue&>(list_.FormatCellDialogue())
                                                                  : list_.FormatCellNoBackendDialogue();
    dialogue.Caller = this;
    ShowTableDialogue(dialogue, true);
    return;
  }
  const auto& show = list_.Context().showDialogue;
  // Other names go to the program's hook. An unset hook and one that returns false end in the same
  // message.
  if (!show || !show(*this, name)) Report("This command is not available yet.");
}

void frmTable::mnuEditDuplicate_Click() {
  if (!WithBackend || !Backend) return;
  frmTable& copy = list_.NewWindow();
  // The engine is set before fg() is used, because that loads the copy and its menus are set up
  // from these two values.
  copy.Backend = Backend;
  copy.WithBackend = WithBackend;
  Backend->MakeTwoWayGrid(copy.fg());
  // The number goes into the title of the shared engine, so the caption must be read after it.
  // This window's own caption is left alone.
  Backend->AddNumbertoTitle();
  copy.SetCaption(Backend->Title);
  // The copy is normally still hidden here, so this notes the sizing, which is carried out as the
  // window shows.
  copy.AdjustWindowSizeToTable();
  copy.Show();
}

void frmTable::mnuDataRebuild_Click() {
  if (!Backend) return;
  std::int32_t second = 0, number = 0;
  std::string message;
  if (Backend->GetLength(second, message, number) > 0) {
    // The table is laid out again in the same model, so the control needs no new one. The window
    // keeps its size.
    Backend->MakeTwoWayGridWithData(*model_);
    SetCaption(Backend->Title);
  } else {
    Report(message);
  }
}

TablesBackend& frmTable::Engine() {
  if (!Backend) throw std::logic_error("a table window read from a file has no table engine");
  return *Backend;
}

void frmTable::SortSeriesByFactor(const std::string& factor,
                                  const std::vector<std::pair<std::string, std::string>>& levels, int sortType) {
  // The other overload takes a list it may change, so it gets a copy and the caller's levels stay
  // as they were. Its result is dropped here.
  KeyValueList indecies = levels;
  SortSeriesByFactor(factor, indecies, sortType);
}

bool frmTable::SortSeriesByFactor(const std::string& factorVar, KeyValueList& indecies, std::int32_t sortType) {
  if (!Backend) return false;
  const double missing = list_.Context().worksheet.MissingCodes()[0];
  // The namespace is needed because the member of the same name hides the free function. The first
  // missing code is the one used, and the window is resized only after a sort that succeeded.
  if (!window::SortSeriesByFactor(*Backend, *model_, factorVar, indecies, sortType, missing)) return false;
  AdjustWindowSizeToTable();
  return true;
}

void frmTable::FillSeriesFromValues(ChartSeriesTarget& newGraph, std::int32_t seriesNumber, const std::string& catVar,
                                    KeyValueList& indecies) {
  if (Backend) window::FillSeriesFromValues(*Backend, *model_, newGraph, seriesNumber, catVar, indecies);
}

bool frmTable::FillSeriesWithData(ChartSeriesTarget& newGraph, std::int32_t& seriesNumber, const std::string& /*catVar*/,
                                  const KeyValueList& indecies, const std::string& seriesTitle, bool /*noCluster*/) {
  return Backend && window::FillSeriesWithData(*Backend, *model_, newGraph, seriesNumber, indecies, seriesTitle);
}

void frmTable::mnuHelpContents_Click() {
  TableWindowContext& c = list_.Context();
  c.help.ShowContext(c.helpFile, kTableHelpContext);
}

// ---- tooltips ----

void frmTable::ShowValueTipMenus() {
  // The marks and the caption are copied from the tip state, so this must follow each change of
  // that state.
  Menu("mnuDataShow")->SetChecked(tips_.showChecked);
  Menu("mnuDataSort")->SetChecked(tips_.sortedChecked);
  Menu("mnuDataSort")->SetCaption(tips_.sortedCaption);
}

void frmTable::mnuDataShow_Click() {
  // An invalid table puts the tips back to their initial state instead of switching the mode.
  if (!CheckTableValid()) {
    tips_.Reset();
  } else {
    tips_.ChooseShowValues();
  }
  ShowValueTipMenus();
  // Makes the next tooltip request work the text out again. With the pointer still on row 3,
  // column 2, the old text would otherwise stay after the mode changed; -1 would not do, as it
  // stands for no cell.
  lastTipRow_ = lastTipCol_ = -2;
}

void frmTable::mnuDataSort_Click() {
  if (!CheckTableValid()) {
    tips_.Reset();
  } else {
    tips_.ChooseSortedValues();
  }
  ShowValueTipMenus();
  lastTipRow_ = lastTipCol_ = -2;
}

void frmTable::ReportTooltipFailure() {
  tips_.Reset();
  ShowValueTipMenus();
  if (WithBackend && Backend) Backend->ReportError(std::string(kTooltipProblem) + Backend->GetOriginalWorksheet());
}

void frmTable::UpdateTooltip(std::int32_t row, std::int32_t col) {
  if (row == lastTipRow_ && col == lastTipCol_) return;
  // The cell is recorded before its text is made, so one that fails is not tried and reported
  // again while the pointer rests on it.
  lastTipRow_ = row;
  lastTipCol_ = col;
  tooltip_.clear();
  if (!WithBackend || !Backend || row < 0 || col < 0) return;
  try {
    bool failed = false;
    std::string text = CellTooltip(*Backend, *model_, row, col, tips_.mode, failed);
    // A failure arrives either as this flag or as an exception; both leave the tip empty and are
    // reported the same way.
    if (failed) {
      ReportTooltipFailure();
      return;
    }
    tooltip_ = std::move(text);
  } catch (const std::exception&) {
    tooltip_.clear();
    ReportTooltipFailure();
  }
}

}  // namespace tolvar::tables::window
