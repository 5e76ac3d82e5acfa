#include "frontend/worksheet/window/frm_worksheet.h"

#include <QTabWidget>

#include <chrono>
#include <stdexcept>

#include "platform/ui/menus.h"
#include "frontend/worksheet/model/utf8_text.h"
#include "platform/ui/waiting.h"

namespace tolvar::worksheet {
namespace {

// The tabs from left to right, and the grid each shows.
struct Tab {
  const char* caption;
  const char* toolTip;
  int grid;
};
constexpr std::array<Tab, 4> kTabs = {{{"Columns", "X Data array", kColumnsGrid},
                                       {"Constants", "K constants", kConstantsGrid},
                                       {"Strings", "S Strings", kStringsGrid},
                                       {"Labels", "L Labels", kLabelsGrid}}};

constexpr int kTitleHeight = 330;  // twips
constexpr int kTitleLabelWidth = 600;
constexpr int kMargin = 60;
constexpr int kTitleMaximum = 80;  // characters; the server keeps no more

// How long growing the matrix area waits for the server to close and reopen the worksheet, and
// how often it looks.
constexpr std::chrono::seconds kReloadWait{120};
constexpr std::chrono::milliseconds kReloadLook{50};

int TabOfGrid(int grid) {
  for (std::size_t t = 0; t < kTabs.size(); ++t)
    if (kTabs[t].grid == grid) return static_cast<int>(t);
  return 0;
}

}  // namespace

frmWorksheet::frmWorksheet(ui::MdiFrame& frame, WorksheetHost& host, WorksheetWindowCounters& counters)
    : ChildForm("frmWorksheet", frame), model_(host), host_(host), counters_(counters) {
  commands_.SaveForm = [this] { SaveForm(); };
  commands_.SaveFormAs = [this] { SaveFormAs(); };
  commands_.Deactivate = [this] { Deactivate(); };
  ui::ChildCommands& commands = Commands();
  commands.Copy = [this] { Copy(); };
  commands.Cut = [this] { Cut(); };
  commands.Clear = [this] { Clear(); };
  commands.Undo = [this] { Undo(); };
  commands.Paste = [this] { Paste(); };
  commands.SelectAll = [this] { SelectAll(); };
  commands.SetFont = [this](double size, std::string_view name, bool bold, bool italic, long colour) {
    SetFont(size, std::string(name), bold, italic, static_cast<std::uint32_t>(colour));
  };
}

frmWorksheet::~frmWorksheet() { DetachGrids(); }

ui::FlexGrid* frmWorksheet::GridControl(int index) const {
  return IsLoaded() && index >= 0 && index < kGridCount ? flgGrid[static_cast<std::size_t>(index)] : nullptr;
}

void frmWorksheet::CreateControls() {
  Move(0, 0, 9600, 6000);
  txtTitleLabel = &Add<ui::Label>("txtTitleLabel");
  txtTitleLabel->SetCaption("Title:");
  txtTitleBox = &Add<ui::TextBox>("txtTitleBox");
  txtTitleBox->SetMaxLength(kTitleMaximum);
  txtTitleBox->OnChange = [this] { txtTitleBox_Change(); };
  TabStrip1 = &Add<ui::TabContainer>("TabStrip1");
  for (const Tab& tab : kTabs) {
    ui::Container& page = TabStrip1->AddTab(tab.caption);
    ui::FlexGrid& grid = Add<ui::FlexGrid>("flgGrid", tab.grid, &page);
    grid.FillContainer();  // at every size of the window, shown or not, maximised or not
    flgGrid[static_cast<std::size_t>(tab.grid)] = &grid;
  }
  if (auto* tabs = dynamic_cast<QTabWidget*>(TabStrip1->Widget()))
    for (std::size_t t = 0; t < kTabs.size(); ++t) tabs->setTabToolTip(static_cast<int>(t), kTabs[t].toolTip);
  for (int g = 0; g < kGridCount; ++g) {
    ui::FlexGrid& grid = *flgGrid[static_cast<std::size_t>(g)];
    grid.SetModel(&model_.Grid(g));
    grid.OnEnterCell = [this, g] { flgGrid_EnterCell(g); };
    grid.OnBeforeEdit = [this, g](std::int32_t row, std::int32_t col, bool& cancel) {
      flgGrid_BeforeEdit(g, row, col, cancel);
    };
    grid.OnKeyDown = [this, g](ui::KeyArgs& args) { flgGrid_KeyDown(g, args, false); };
    grid.OnKeyDownEdit = [this, g](std::int32_t, std::int32_t, ui::KeyArgs& args) { flgGrid_KeyDown(g, args, true); };
    grid.OnValidateEdit = [this, g](std::int32_t row, std::int32_t col, bool& cancel) {
      flgGrid_ValidateEdit(g, row, col, cancel);
    };
  }
  TabStrip1->OnClick = [this] { TabStrip1_Click(); };
}

void frmWorksheet::Form_Load() {
  ownName_ = "Worksheet" + std::to_string(counters_.next);
  SetCaption(ownName_);
  ++counters_.next;
  ++counters_.open;
  if (font_) SetFont(font_->size, font_->name, font_->bold, font_->italic, font_->colour);
  ShowModelState();
  Form_Resize();
}

void frmWorksheet::Form_Activate() {
  host_.SetServerClosedWorksheet(false);
  EnableTextSearchItems(false);  // they serve the text windows
}

void frmWorksheet::Form_Deactivate() {
  Deactivate();
  EnableTextSearchItems(true);
}

void frmWorksheet::EnableTextSearchItems(bool enabled) {
  if (!Frame().IsLoaded()) return;
  for (const char* name : {"mnuEditFind", "mnuEditReplace"})
    if (ui::MenuItem* item = Frame().Menus().Find(name)) item->SetEnabled(enabled);
}

bool frmWorksheet::WindowNormal() const { return GetWindowState() == ui::WindowState::Normal; }

void frmWorksheet::Form_Resize() {
  if (!IsLoaded()) return;
  const int width = ScaleWidth();
  const int height = ScaleHeight();
  txtTitleLabel->Move(kMargin, kMargin, kTitleLabelWidth, kTitleHeight - kMargin);
  const int titleLeft = kMargin + kTitleLabelWidth;
  if (width - titleLeft - kMargin > 0) txtTitleBox->Move(titleLeft, kMargin / 2, width - titleLeft - kMargin, kTitleHeight - kMargin);
  TabStrip1->Move(0, kTitleHeight, width, std::max(0, height - kTitleHeight));
}

void frmWorksheet::Form_QueryUnload(bool& cancel, ui::UnloadMode mode) {
  // A resized worksheet waiting for its reload keeps the window: the server's closing it is
  // the moment to write the server's file. When the program ends, nothing waits and the server
  // is not told to close: only the question about saving is asked.
  if (!model_.CloseForm(WindowNormal(), mode == ui::UnloadMode::MdiForm)) cancel = true;
}

void frmWorksheet::Form_Unload(bool&) {
  --counters_.open;
  if (OnClosed) OnClosed(GetWindowState() == ui::WindowState::Minimized);
  model_.DeleteTempWorksheet();
  // The grid controls go with the window; the grid models stay with the worksheet.
  DetachGrids();
}

void frmWorksheet::DetachGrids() {
  if (!IsLoaded()) return;
  for (ui::FlexGrid* grid : flgGrid)
    if (grid) grid->SetModel(nullptr);
}

// ---- showing the model -----------------------------------------------------------------------

void frmWorksheet::ShowModelState() {
  if (!IsLoaded()) return;
  if (!model_.Caption().empty()) SetCaption(model_.Caption());
  if (txtTitleBox->Text() != model_.Title()) {
    showingTitle_ = true;
    txtTitleBox->SetText(model_.Title());
    showingTitle_ = false;
  }
  ShowGrid(model_.CurrentGridIndex());
}

void frmWorksheet::ShowGrid(int index) {
  model_.SetCurrentGridIndex(index);
  if (IsLoaded() && TabStrip1->CurrTab() != TabOfGrid(index)) TabStrip1->SetCurrTab(TabOfGrid(index));
}

void frmWorksheet::ReadCurrent(const std::string& currentWs, const std::string& originalWs, bool create) {
  if (!IsLoaded()) Load();
  model_.ReadCurrent(currentWs, originalWs, create);
  ShowModelState();
  if (Frame().IsShown()) Show();
}

void frmWorksheet::UpdateWorksheet(const std::string& wsName, int dataType, int noOfChanges,
                                   const std::string& changeString) {
  model_.UpdateWorksheet(wsName, dataType, noOfChanges, changeString);
  ShowModelState();
}

void frmWorksheet::RefreshDisplay() { model_.RefreshDisplay(); }

void frmWorksheet::DisplayWindow(int state) {
  if (model_.ReloadPending() || !IsLoaded()) return;
  SetWindowState(state == 1 ? ui::WindowState::Minimized : state == 2 ? ui::WindowState::Maximized : ui::WindowState::Normal);
}

void frmWorksheet::ResetOrigin(int dataType, std::int32_t row, std::int32_t col, bool moveIfVisible) {
  if (dataType != -1 && dataType != model_.CurrentGridIndex() && dataType >= 0 && dataType < kGridCount) ShowGrid(dataType);
  const int index = model_.CurrentGridIndex();
  grid::GridModel& g = model_.Grid(index);
  ui::FlexGrid* control = GridControl(index);
  if (col > 0 && col < g.Cols() && (moveIfVisible || !control || !control->ColIsVisible(col))) g.SetLeftCol(col);
  if (row > 0 && row < g.Rows() && (moveIfVisible || !control || !control->RowIsVisible(row + g.FrozenRows()))) {
    const std::int32_t top = row + g.FixedRows() + g.FrozenRows() - 1;
    if (top < g.Rows()) g.SetTopRow(top);
  }
}

bool frmWorksheet::ResizeWorksheet() {
  const bool changed = model_.ResizeWorksheet();
  if (changed) ShowModelState();
  return changed;
}

void frmWorksheet::ResizeSSPMatrix(std::int32_t size) {
  if (!model_.ResizeSSPMatrix(size))
    throw std::runtime_error("The matrix area can be changed only while the server's worksheet is shown.");
  // The polling timer runs meanwhile and delivers the server's closing and reopening.
  const auto deadline = std::chrono::steady_clock::now() + kReloadWait;
  while (model_.ReloadPending()) {
    if (std::chrono::steady_clock::now() >= deadline) throw std::runtime_error("The server did not reopen the worksheet.");
    ui::Pause(kReloadLook);
  }
}

bool frmWorksheet::SaveForm() {
  const bool saved = model_.SaveForm(false, WindowNormal());
  ShowModelState();
  return saved;
}

bool frmWorksheet::SaveFormAs(const std::string& fileName) {
  const bool saved = model_.SaveFormAs(fileName, WindowNormal());
  ShowModelState();
  return saved;
}

void frmWorksheet::Deactivate() { model_.Deactivate(); }

bool frmWorksheet::EditNew() {
  if (!IsLoaded()) Load();
  const bool made = model_.EditNew(ownName_);
  if (made) {
    SetCaption(ownName_);
    ShowModelState();
    Show();
  }
  return made;
}

bool frmWorksheet::EditExisting(const std::string& fileName, const std::string& directory) {
  if (!IsLoaded()) Load();
  const bool hadWorksheet = model_.HasWorksheet();
  const bool read = model_.EditExisting(fileName, directory, ownName_);
  if (read) {
    ShowModelState();
    Show();
  } else if (fileName.empty() && !hadWorksheet) {
    Unload();  // nothing chosen for a window that shows nothing yet
  }
  return read;
}

void frmWorksheet::SetFont(double fontSize, const std::string& fontName, bool bold, bool italic, std::uint32_t colour) {
  font_ = GridFont{fontSize, fontName, bold, italic, colour};
  if (!IsLoaded()) return;
  for (ui::FlexGrid* grid : flgGrid) {
    grid->SetFont(fontSize, fontName, bold, italic);
    grid->SetForeColor(colour);
  }
}

// ---- events ----------------------------------------------------------------------------------

void frmWorksheet::TabStrip1_Click() {
  const int tab = TabStrip1->CurrTab();
  if (tab >= 0 && tab < static_cast<int>(kTabs.size())) model_.SetCurrentGridIndex(kTabs[static_cast<std::size_t>(tab)].grid);
}

void frmWorksheet::txtTitleBox_Change() {
  if (showingTitle_) return;
  if (model_.SetEditedTitle(txtTitleBox->Text())) return;
  // A title that would break its command is refused: the box shows the title as it was.
  showingTitle_ = true;
  txtTitleBox->SetText(model_.Title());
  showingTitle_ = false;
}

void frmWorksheet::flgGrid_EnterCell(int index) {
  if (index != kColumnsGrid) return;
  grid::GridModel& g = model_.Grid(kColumnsGrid);
  const std::int32_t col = g.Col();
  if (col < g.FixedCols()) return;
  // Value rows offer a factor's levels; the names row is typed freely.
  g.SetColComboList(col, g.Row() > 1 ? model_.FactorDropDownList(col) : std::string());
}

void frmWorksheet::flgGrid_BeforeEdit(int index, std::int32_t row, std::int32_t col, bool& cancel) {
  // The values of a locked column stay as they are (its name may change); a worksheet on its
  // way back from a resize is not edited until the server has it again.
  if (!model_.HasWorksheet() || model_.ReloadPending() || !model_.CellEditAllowed(index, row, col)) cancel = true;
}

void frmWorksheet::flgGrid_KeyDown(int index, ui::KeyArgs& args, bool editing) {
  const auto move = model_.NavigationMove(index, args.KeyCode, args.Shift, editing);
  if (!move) return;
  args.KeyCode = 0;
  ui::FlexGrid* grid = GridControl(index);
  if (!grid) return;
  // Leaving the cell ends its edit: a refused text keeps the cursor where it is.
  if (editing && !grid->FinishEditing(!move->dropEdit)) return;
  model_.MoveCursorTo(index, *move);
  const grid::GridModel& g = model_.Grid(index);
  if (move->extend)
    grid->ShowCell(g.RowSel(), g.ColSel());
  else
    grid->ShowCell(g.Row(), g.Col());
}

void frmWorksheet::flgGrid_ValidateEdit(int index, std::int32_t row, std::int32_t col, bool& cancel) {
  ui::FlexGrid* grid = GridControl(index);
  if (!grid) return;
  model_.SetCurrentGridIndex(index);
  model_.SetEditCell(row, col);
  if (!model_.ValidateCellEdit(grid->EditText(), false)) {
    cancel = true;
    return;
  }
  // The cell keeps the value in its display form ("*", a label, a date).
  grid->SetEditText(model_.Grid(index).TextMatrix(row, col));
}

void frmWorksheet::SubmitGridChanges() {
  for (ui::FlexGrid* grid : flgGrid)
    if (IsLoaded() && grid && grid->IsEditing()) grid->FinishEditing(true);
  model_.SubmitGridChanges();
}

// ---- clipboard editing -----------------------------------------------------------------------

ui::FlexGrid* frmWorksheet::EditingGrid() const {
  ui::FlexGrid* grid = GridControl(model_.CurrentGridIndex());
  return grid && grid->IsEditing() ? grid : nullptr;
}

bool frmWorksheet::TitleHasFocus() const { return IsLoaded() && txtTitleBox->HasFocus(); }

void frmWorksheet::Copy() {
  if (TitleHasFocus()) {
    clipboard_->SetText(txtTitleBox->SelText());
  } else if (ui::FlexGrid* grid = EditingGrid()) {
    clipboard_->SetText(grid->EditSelText());
  } else {
    clipboard_->SetText(model_.Copy());
  }
}

void frmWorksheet::Cut(bool sendToClipboard) {
  if (TitleHasFocus()) {
    clipboard_->SetText(txtTitleBox->SelText());
    txtTitleBox->SetSelText("");
    return;
  }
  // A locked column refuses a cut of its cell editor's text too.
  if (model_.RefuseLockedCut()) return;
  if (ui::FlexGrid* grid = EditingGrid()) {
    clipboard_->SetText(grid->EditSelText());
    grid->SetEditSelText("");
  } else if (const auto text = model_.Cut(); text && sendToClipboard) {
    clipboard_->SetText(*text);
  }
}

void frmWorksheet::Clear() {
  if (TitleHasFocus()) {
    if (txtTitleBox->SelLength() == 0) txtTitleBox->SetSelLength(1);
    txtTitleBox->SetSelText("");
  } else if (ui::FlexGrid* grid = EditingGrid()) {
    // Nothing selected: the character after the caret goes.
    if (grid->EditSelLength() == 0) grid->SetEditSelLength(1);
    grid->SetEditSelText("");
  } else {
    Cut(false);
  }
}

void frmWorksheet::Undo() {
  if (TitleHasFocus()) return;
  // An open edit is abandoned: the cell keeps what it held.
  if (ui::FlexGrid* grid = EditingGrid())
    grid->FinishEditing(false);
  else
    model_.Undo();
}

void frmWorksheet::Paste() {
  // A cell copied from a spreadsheet program comes with its line end: one line goes into a
  // one-line box without it.
  const auto oneLine = [this] {
    std::string text = clipboard_->Text();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
  };
  if (TitleHasFocus()) {
    txtTitleBox->SetSelText(oneLine());
  } else if (ui::FlexGrid* grid = EditingGrid()) {
    grid->SetEditSelText(oneLine());
  } else {
    model_.Paste(clipboard_->Text());
  }
}

void frmWorksheet::SelectAll() {
  if (TitleHasFocus()) {
    txtTitleBox->SetSelStart(0);
    txtTitleBox->SetSelLength(static_cast<int>(Utf8Length(txtTitleBox->Text())));
  } else if (ui::FlexGrid* grid = EditingGrid()) {
    grid->SetEditSelStart(0);
    grid->SetEditSelLength(static_cast<int>(Utf8Length(grid->EditText())));
  } else {
    model_.SelectAll();
  }
}

}  // namespace tolvar::worksheet
