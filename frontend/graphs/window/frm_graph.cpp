/*
 * Runs one graph window: it owns the chart, shows it in a chart control and carries out the
 * loading, editing, saving, printing and exporting of it. Menu items and the command table lead
 * into the same methods, which change chart_ and then call Refresh, since the control draws from
 * that one object. State shared by all graph windows, such as the last folder, the caption counter
 * and the save question, lives in family_, as do the series dialogues and the optional services.
 * CreateControls must run before the chart can be shown, and Form_Unload drops the control
 * pointers again.
 */
#include "frontend/graphs/window/frm_graph.h"

#include <QAction>
#include <QPainter>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <utility>

#include "frontend/graphs/model/graph_description.h"
#include "frontend/graphs/model/house_style.h"
#include "frontend/graphs/render/chart_file.h"
#include "frontend/graphs/render/chart_painter.h"
#include "frontend/graphs/window/chart_control.h"
#include "frontend/graphs/window/editing/series_forms.h"
#include "frontend/graphs/window/graph_windows.h"
#include "platform/conventions/ascii_case.h"
#include "platform/ui/menus.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/printing/print_service.h"
#include "platform/ui/prompts.h"
#include "platform/ui/twips.h"

namespace tolvar::graphs {
namespace {

constexpr std::int32_t kOpenGraphHelp = 8717671;
constexpr std::int32_t kSaveGraphHelp = 8717083;

// Both kinds of slash count, whichever comes last: "data\runs/plot.tgt" gives "plot.tgt". A path
// without either is returned whole.
std::string FileNamePart(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The last four characters of a name without its blanks, in capitals: ".TGR", ".TGT".
std::string Ending(const std::string& name) {
  // Blanks at both ends are cut before the last four characters are taken: " plot.tgr " gives
  // ".TGR". A shorter name comes back whole, so "ab" gives "AB", and blanks alone give an empty
  // text; neither matches a known ending.
  const auto first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const std::string trimmed = name.substr(first, name.find_last_not_of(' ') - first + 1);
  return conv::AsciiUpper(trimmed.size() >= 4 ? trimmed.substr(trimmed.size() - 4) : trimmed);
}

// The Chart menu command a chart button that is no series item runs.
std::string_view ChartMenuItemFor(EditItem item) {
  // Items that need a series end in the default and have no menu command; EditChart deals with
  // those beforehand through ChoosesSeries.
  switch (item) {
    case EditItem::ChartGrid: return "mnuChartDataTable";
    case EditItem::Legend: return "mnuChartLegend";
    case EditItem::XAxis: return "mnuChartXaxis";
    case EditItem::YAxis: return "mnuChartYaxis";
    case EditItem::Titles: return "mnuChartTitles";
    case EditItem::Axes: return "mnuChartAxes";
    default: return {};
  }
}

}  // namespace

frmGraph::frmGraph(GraphWindowFamily& family, ui::MdiFrame& frame) : ChildForm("frmGraph", frame), family_(family) {}

frmGraph::~frmGraph() = default;

void frmGraph::CreateControls() {
  SetCaption("Graph");
  MSChart1 = &Add<ChartControl>("MSChart1");
  // The control gets the address of chart_, not a copy. Loading and undoing therefore assign into
  // chart_ and need only a redraw; chart_ must stay the same object for as long as the control
  // exists.
  MSChart1->SetChart(&chart_);
  MSChart1->OnKeyDown = [this](ui::KeyArgs& key) { ChartKeyDown(key); };
  MSChart1->OnMouseUp = [this](const ui::MouseArgs& mouse) { ChartMouseUp(mouse); };
  MSChart1->OnSeriesToggled = [this](std::size_t series) {
    // The index comes from the control's event and is checked against the chart as it is now
    // before the series is switched on or off.
    if (series < chart_.series.size()) chart_.series[series].shown = !chart_.series[series].shown;
    Refresh();
  };
  // The preset toolbar stays hidden: nothing in the menus shows its item.
  tlbTemplates = new QToolBar(Window());
  tlbTemplates->setOrientation(Qt::Vertical);
  tlbTemplates->setObjectName("tlbTemplates");
  QAction* plain = tlbTemplates->addAction("Plain");
  // The toolbar is also the connection's context object, so Qt drops the connection when the
  // toolbar is destroyed and the lambda is not called after that. Only the bottom and left axes
  // have their grids changed.
  QObject::connect(plain, &QAction::triggered, tlbTemplates, [this] {
    for (Axis* axis : {&chart_.bottom, &chart_.left}) axis->gridVisible = false;
    Refresh();
  });
  QAction* grid = tlbTemplates->addAction("Grid");
  QObject::connect(grid, &QAction::triggered, tlbTemplates, [this] {
    for (Axis* axis : {&chart_.bottom, &chart_.left}) axis->gridVisible = true;
    Refresh();
  });
  tlbTemplates->hide();
  BuildMenus(CreateOwnMenuBar());

  // Each entry is a lambda that holds this window and forwards to one of its methods, so the
  // commands must not be called once the window is gone. Several names share one method: Copy,
  // CopyToClipboard and mnuEditCopy_Click all copy the picture.
  commands_.SaveForm = [this] { SaveForm(); };
  commands_.SaveFormAs = [this] { SaveFormAs(); };
  commands_.PrintThisForm = [this](bool preview) { PrintThisForm(preview); };
  commands_.CloseForm = [this] { return CloseForm(); };
  commands_.ResetSize = [this] { ResetSize(); };
  commands_.CopyToClipboard = [this] { CopyToClipboard(); };
  commands_.Copy = [this] { CopyToClipboard(); };
  commands_.UndoChanges = [this] { UndoChanges(); };
  commands_.EditChart = [this](std::string_view key) { EditChart(key); };
  commands_.LastDialog = [this] { return LastDialog; };
  commands_.EditRecallDialog = [this] { RecallEditDialog(); };
  commands_.mnuFileSave_Click = [this] { SaveForm(); };
  commands_.mnuFilePrint_Click = [this] { PrintThisForm(false); };
  commands_.mnuEditCopy_Click = [this] { CopyToClipboard(); };
  commands_.mnuHelpContents_Click = [this] {
    if (family_.Services().showHelp) family_.Services().showHelp();
  };
}

void frmGraph::BuildMenus(ui::MenuBar& menus) {
  // Adds an item and attaches its handler in one step. Separators go through menus.AddItem
  // directly, because they have nothing to run.
  auto item = [&](ui::MenuItem& menu, const char* name, const char* caption, std::function<void()> run,
                  const char* shortcut = "") -> ui::MenuItem& {
    ui::MenuItem& made = menus.AddItem(menu, name, caption, shortcut);
    made.OnClick = std::move(run);
    return made;
  };
  ui::MenuItem& file = menus.AddMenu(nullptr, "mnuFile", "&File");
  item(file, "mnuFileLoadGraph", "Load &Graph", [this] { family_.LoadGraph(); });
  item(file, "mnuFileClose", "&Close", [this] { Unload(); });
  item(file, "mnuFileCloseAll", "Close A&ll Graphs", [this] { family_.CloseAllGraphs(); });
  menus.AddItem(file, "mnuFileSep1", "-");
  item(file, "mnuFileSave", "&Save", [this] { SaveForm(); }, "Ctrl+S");
  item(file, "mnuFileSaveAs", "Save &As...", [this] { SaveFormAs(); });
  item(file, "mnuFileSaveAll", "Sa&ve All Graphs", [this] { family_.SaveAllGraphs(); });
  menus.AddItem(file, "mnuFileSep2", "-").SetVisible(false);
  menus.AddItem(file, "mnuFileSend", "Se&nd...").SetVisible(false);
  item(file, "mnuFileExport", "&Export...", [this] { ExportPicture(); });
  menus.AddItem(file, "mnuFileSep3", "-");
  item(file, "mnuFilePrint", "&Print...", [this] { PrintThisForm(false); }, "Ctrl+P");
  item(file, "mnuFilePrintPreview", "Print Previe&w...", [this] { PrintThisForm(true); });

  ui::MenuItem& edit = menus.AddMenu(nullptr, "mnuEdit", "&Edit");
  item(edit, "mnuEditCopy", "&Copy", [this] { CopyToClipboard(); }, "Ctrl+C");

  BuildChartMenu(menus);
  BuildWindowMenu(menus);
  ui::MenuItem& help = menus.AddMenu(nullptr, "mnuHelpContents", "&Help");
  help.OnClick = [this] {
    if (family_.Services().showHelp) family_.Services().showHelp();
  };
}

// The window takes the counter's number and then moves it on: at 5 it becomes "Graph5" and the
// next one "Graph6". At the largest 32-bit value the counter stays put, since counting further
// would overflow. baseCaption_ is kept apart from the caption because later captions are built
// from it again.
void frmGraph::Form_Load() {
  baseCaption_ = "Graph" + std::to_string(family_.captionCounter);
  SetCaption(baseCaption_);
  if (family_.captionCounter < INT32_MAX) ++family_.captionCounter;
  family_.Loaded(*this);
  // Read after family_.Loaded, so the count is the one that call leaves behind: with openCount 3
  // the index is 2. Without cascading, windows use index 0. ResetSize needs the same index later,
  // hence the field.
  cascadeIndex_ = family_.autoCascade ? family_.openCount - 1 : 0;
  if (family_.Services().place) family_.Services().place(*this, cascadeIndex_, false);
  SetDefaults(chart_, false, family_.Services().interpreterSettings ? family_.Services().interpreterSettings().presentationMode : 0);
}

void frmGraph::Form_Activate() {
  if (family_.Services().toolbarForGraph) family_.Services().toolbarForGraph(true);
}

void frmGraph::Form_Deactivate() {
  if (family_.Services().toolbarForGraph) family_.Services().toolbarForGraph(false);
}

void frmGraph::Form_Resize() {
  // A resize can arrive while there is no chart control, before it is made or after Form_Unload
  // has cleared it.
  if (!MSChart1) return;
  int width = ScaleWidth();
  if (tlbTemplates && tlbTemplates->isVisible()) {
    const int bar = ui::PixelsToTwips(tlbTemplates->sizeHint().width());
    // The visible toolbar takes its width from the right side: of 9600 twips a bar of 600 leaves
    // 9000 for the chart, and the bar starts at 9000. A window narrower than the bar leaves the
    // chart a width of 0, not a negative one.
    width = std::max(0, width - bar);
    tlbTemplates->move(ui::TwipsToPixels(width), 0);
  }
  MSChart1->Move(0, 0, width, ScaleHeight());
}

void frmGraph::TogglePresetToolbar() {
  const bool show = !tlbTemplates->isVisible();
  tlbTemplates->setVisible(show);
  presetItem_->SetChecked(show);
  // Showing or hiding the bar does not change the window's size, so the layout has to be run by
  // hand.
  Form_Resize();
}

// Runs an edit command by its key; an unknown key does nothing. While it runs, runningEdit_ holds
// a function that repeats the whole command, and ShowEditDialog copies that into lastEdit_.
// Recalling the last dialogue thus starts again at the series choice and not at the editor behind
// it. The previous value is put back at the end, so a nested command does not disturb the outer
// one.
void frmGraph::EditChart(std::string_view key) {
  const std::optional<EditItem> item = EditItemOf(key);
  if (!item) return;
  const auto outer = std::exchange(runningEdit_, [this, key = std::string(key)] { EditChart(key); });
  if (ChoosesSeries(*item)) {
    dlg_SelectSeries& choice = family_.SeriesForms().selectSeries;
    choice.Caller = this;
    ShowEditDialog(choice, true);
    // After Cancel nothing is chosen and no editor opens. Otherwise EditSeries runs with
    // runningEdit_ still set to this command.
    if (choice.Chosen()) EditSeries(*choice.Chosen(), *item);
  } else if (ui::MenuItem* command = OwnMenuBar() ? OwnMenuBar()->Find(ChartMenuItemFor(*item)) : nullptr) {
    // Goes through the menu item, so button and menu share one handler, and a dialogue it shows
    // through ShowEditDialog is remembered under this key.
    command->Trigger();
  }
  runningEdit_ = outer;
}

// EditorFor decides from the item and the series which editor applies and, for lines and fills,
// which part of the series. Called on its own, this method makes itself the command to repeat,
// with the same series; called from EditChart, it leaves that command in place.
void frmGraph::EditSeries(std::size_t index, EditItem item) {
  const SeriesEdit edit = EditorFor(item, chart_, index);
  const auto outer = runningEdit_;
  if (!runningEdit_) runningEdit_ = [this, index, item] { EditSeries(index, item); };
  SeriesEditingForms& forms = family_.SeriesForms();
  switch (edit.editor) {
    case SeriesEditor::Symbol:
      forms.symbol.Caller = this;
      forms.symbol.SeriesNum = index;
      ShowEditDialog(forms.symbol, true);
      // The index is tested again because the chart may have changed while the dialogue was open.
      // An empty result means Cancel, and the symbol stays as it was.
      if (forms.symbol.Result() && index < chart_.series.size()) {
        ApplySymbolChoice(chart_.series[index], *forms.symbol.Result());
        Refresh();
      }
      break;
    // The line and fill editors change the series at their OK; the series choice stays the
    // dialogue EditLastDlg runs again.
    case SeriesEditor::Pen:
      forms.pen.Caller = this, forms.pen.SeriesNum = index, forms.pen.Part = edit.part;
      forms.pen.ShowModal();
      break;
    case SeriesEditor::Fill:
      forms.brush.Caller = this, forms.brush.SeriesNum = index, forms.brush.Part = edit.part;
      forms.brush.ShowModal();
      break;
    case SeriesEditor::Nothing: break;
  }
  runningEdit_ = outer;
}

void frmGraph::ShowEditDialog(ui::Form& dialogue, bool modal) {
  LastDialog = &dialogue;
  // Noted before the dialogue shows, so it can be recalled even after Cancel. Outside a running
  // command the dialogue itself is shown again, always modally. The lambda refers to the dialogue
  // without owning it, so the dialogue must live at least as long as lastEdit_.
  lastEdit_ = runningEdit_ ? runningEdit_ : [this, &dialogue] { ShowEditDialog(dialogue, true); };
  try {
    if (modal) dialogue.ShowModal();
    else dialogue.Show();
  } catch (const std::exception&) {
    // A dialogue that cannot show changes nothing.
  }
  // The frame is asked only after a modal dialogue has closed, by which time it may be unloaded. A
  // toolbar without this button is passed over.
  if (Frame().IsLoaded())
    if (ui::ToolbarButton* button = Frame().ToolBar().Button("EditLastDlg")) button->SetEnabled(true);
}

void frmGraph::RecallEditDialog() {
  if (!lastEdit_) return;
  // The copy is needed because the run assigns lastEdit_ again in ShowEditDialog; called directly,
  // the function would be replaced while it is still running.
  const auto rerun = lastEdit_;  // the run remembers its dialogue anew
  rerun();
}

void frmGraph::Form_QueryUnload(bool& cancel, ui::UnloadMode) {
  // CloseForm returns false only when the user answers the save question with Cancel, and that
  // alone keeps the window open here.
  if (!CloseForm()) cancel = true;
}

// The cleared pointers mark the window as gone: Refresh and Form_Resize then do nothing, and
// ChartSize falls back to its fixed size.
void frmGraph::Form_Unload(bool&) {
  if (family_.Services().toolbarForGraph) family_.Services().toolbarForGraph(false);
  family_.Unloaded(*this);
  MSChart1 = nullptr;
  tlbTemplates = nullptr;
}

void frmGraph::Refresh() {
  if (MSChart1) MSChart1->Refresh();
}

// Builds the chart from a description file. False means only that the file could not be read, in
// which case the chart is untouched. Errors inside the description are told to the user but still
// give true, and the chart keeps what the interpreter made of it.
bool frmGraph::ReadGraphFile(const std::string& fileName) {
  std::string text, error;
  if (!ReadDescriptionFile(fileName, text, error)) {
    family_.Services().prompts.MessageBox("when opening or reading input file", ui::MessageButtons::OkCancel,
                                          ui::MessageIcon::None, "Open Input");
    return false;
  }
  InterpreterSettings settings;
  if (family_.Services().interpreterSettings) settings = family_.Services().interpreterSettings();
  LegendFlag = 1;
  const Interpretation result = InterpretGraphDescription(text, baseCaption_, settings, chart_);
  SetCaption(result.caption);
  // The interpreter may have shown or hidden the legend, so the flag is taken from the chart and
  // the 1 set above does not outlast the run.
  LegendFlag = chart_.legend.visible ? 1 : 0;
  Refresh();
  // One message for a description however many of its steps failed.
  if (result.errors > 0)
    family_.Services().prompts.MessageBox(kGraphErrorText, ui::MessageButtons::Ok, ui::MessageIcon::Exclamation,
                                          "Tolvar");
  return true;
}

bool frmGraph::OpenGraphFile() {
  ui::FileRequest request;
  request.mode = ui::FileMode::Open;
  request.title = "Graph";
  request.filter = kGraphFileFilter;
  request.filter.append("|").append(kOldGraphFileFilter).append("|All Files (*.*)|*.*");
  request.filterIndex = 1;
  request.defaultExtension = ".tgt";
  request.helpContextId = kOpenGraphHelp;
  // The folder of the last graph comes first, then the working folder if that service exists, else
  // none is given.
  request.initialFolder = !family_.lastFolder.empty()            ? family_.lastFolder
                          : family_.Services().workingFolder ? family_.Services().workingFolder()
                                                             : std::string();
  const ui::FileChoice choice = family_.Services().prompts.ChooseFile(request);
  if (choice.cancelled || choice.path.empty()) return false;
  // Blanks around a typed name are no part of the file's name.
  ui::FileChoice trimmed = choice;
  // A name of blanks only becomes empty. LoadGraphFrom then finds no known ending and tells the
  // user which files can be read.
  const auto first = choice.path.find_first_not_of(' ');
  trimmed.path = first == std::string::npos ? "" : choice.path.substr(first, choice.path.find_last_not_of(' ') - first + 1);
  return LoadGraphFrom(trimmed.path);
}

// Chooses the reader by the name's ending, whatever its capitals. Each failure is told to the user
// before false is returned, and the window is shown only after a successful read.
bool frmGraph::LoadGraphFrom(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  // Remembered for all graph windows and even when the read fails, so the next file dialogue opens
  // where the user last looked: "data/run.tgt" leaves "data".
  if (slash != std::string::npos) family_.lastFolder = path.substr(0, slash);
  const ui::FileChoice choice{false, path};
  const std::string ending = Ending(choice.path);
  if (ending == ".TGR") {
    if (!ReadGraphFile(choice.path)) return false;
    // A description is read, never written: Save asks for a chart file name.
    SetCaption(Caption() + " - " + FileNamePart(choice.path));
  } else if (ending == ".TGT") {
    std::string error;
    // Read into a chart of its own, so a file that fails halfway leaves the window's chart as it
    // was.
    Chart loaded;
    if (!LoadChartFile(QString::fromStdString(choice.path), loaded, error)) {
      family_.Services().prompts.MessageBox("The graph file " + FileNamePart(choice.path) + " cannot be read: " + error,
                                            ui::MessageButtons::Ok, ui::MessageIcon::Exclamation, "Load Graph");
      return false;
    }
    chart_ = std::move(loaded);
    // The tag holds the file name that Save writes to. Only a chart file sets it here; a
    // description leaves it alone.
    SetTag(choice.path);
    SetCaption(baseCaption_ + " - " + FileNamePart(choice.path));
  } else {
    family_.Services().prompts.MessageBox("Graphs are read from .tgt and .tgr files.", ui::MessageButtons::Ok,
                                          ui::MessageIcon::Exclamation, "Load Graph");
    return false;
  }
  Refresh();
  Show();
  return true;
}

// Takes a full copy of the chart as the state that UndoChanges returns to.
void frmGraph::Finish() { snapshot_ = chart_; }

// Goes back to the last Finish in one step, however many edits came between. The snapshot is kept,
// so later edits can be undone to the same state again.
void frmGraph::UndoChanges() {
  if (!snapshot_) return;
  chart_ = *snapshot_;
  Refresh();
}

// Saves under the window's name, asking for one if it has none. Giving no name sets the family's
// askToSaveGraphs, so the next CloseForm brings up the question; going on to save clears it. The
// caption changes only if the file was written, and SaveChartFile has already told the user of a
// failure.
void frmGraph::SaveForm() {
  // A name that the open command would read as a description never receives chart bytes.
  if (!SaveName().empty() && Ending(SaveName()) != ".TGT") SetTag({});
  if (SaveName().empty()) {
    ui::FileRequest request;
    request.mode = ui::FileMode::Save;
    request.title = "Save Graph As";
    request.filter = kGraphFileFilter;
    request.filter.append("|All Files (*.*)|*.*");
    request.filterIndex = 1;
    request.fileName = "*.tgt";
    request.defaultExtension = ".tgt";
    request.flags = ui::kFileOverwritePrompt;
    request.helpContextId = kSaveGraphHelp;
    request.initialFolder = family_.lastFolder;
    const ui::FileChoice choice = family_.Services().prompts.ChooseFile(request);
    std::string name = choice.cancelled ? std::string() : choice.path;
    // "plot" becomes "plot.tgt" and "plot.png" becomes "plot.png.tgt", while "plot.TGT" stays.
    // Without the ending, the next save would drop the name and ask again, and the open command
    // would not take the file.
    if (!name.empty() && Ending(name) != ".TGT") name += ".tgt";
    SetTag(name);
  }
  if (SaveName().empty()) {
    family_.askToSaveGraphs = true;
    return;
  }
  family_.askToSaveGraphs = false;
  if (SaveChartFile(SaveName())) SetCaption(baseCaption_ + " - " + FileNamePart(SaveName()));
}

void frmGraph::SaveFormAs() {
  // An empty name is what makes SaveForm open its file dialogue.
  SetTag({});
  SaveForm();
}

bool frmGraph::SaveChartFile(const std::string& fileName) {
  std::string error;
  // The namespace must be written out: inside the class the plain name means this method, which
  // hides the free function that writes the file.
  if (graphs::SaveChartFile(chart_, QString::fromStdString(fileName), error)) return true;
  family_.Services().prompts.MessageBox("The graph cannot be saved as " + fileName + ": " + error,
                                        ui::MessageButtons::Ok, ui::MessageIcon::Exclamation, "Save Graph");
  return false;
}

// The question concerns all graphs, so the answer is stored in the family and the flag is cleared;
// windows closed after this one follow that answer without being asked, as long as the flag stays
// clear. A Yes therefore saves each window that comes through here. False is returned for Cancel
// alone.
bool frmGraph::CloseForm() {
  if (family_.askToSaveGraphs) {
    const ui::Reply reply = family_.Services().prompts.MessageBox(
        "Do you want to save any of the graphs?", ui::MessageButtons::YesNoCancel, ui::MessageIcon::None, "Save Graphs");
    if (reply == ui::Reply::Cancel) return false;
    family_.saveAllGraphs = reply == ui::Reply::Yes;
    family_.askToSaveGraphs = false;
  }
  if (family_.saveAllGraphs) SaveForm();
  return true;
}

QSize frmGraph::ChartSize() const {
  // A control that has not been laid out yet can be missing its widget or be only a few pixels
  // wide, which is no use for a picture; 800 by 500 pixels is used then.
  if (MSChart1 && MSChart1->Widget() && MSChart1->Widget()->width() > 10) return MSChart1->Widget()->size();
  return {800, 500};
}

QImage frmGraph::Picture() const { return RenderChartImage(chart_, ChartSize()); }

void frmGraph::CopyToClipboard() {
  if (family_.Services().copyPicture) family_.Services().copyPicture(Picture());
}

// Does nothing without a print service. The drawing function holds its own copy of the chart, so
// it does not depend on this window if it is called later, and edits made meanwhile do not show in
// it.
void frmGraph::PrintThisForm(bool preview) {
  ui::printing::PrintService* printing = family_.Services().printing ? family_.Services().printing() : nullptr;
  if (!printing) return;
  // Painted onto the page as the PDF export paints it: the window's proportions, the page's
  // width, texts at their point sizes.
  printing->PrintDrawing([chart = chart_](QPainter& painter, const QRectF& area,
                                          double dotsPerInch) { PaintChartOnPage(chart, painter, area, dotsPerInch); },
                         QSizeF(ChartSize()), preview);
}

void frmGraph::ExportPicture() {
  ui::FileRequest request;
  request.mode = ui::FileMode::Save;
  request.title = "Export Graph";
  request.filter = kExportFilter;
  request.filterIndex = 1;
  request.defaultExtension = ".png";
  request.flags = ui::kFileOverwritePrompt;
  request.initialFolder = family_.lastFolder;
  const ui::FileChoice choice = family_.Services().prompts.ChooseFile(request);
  if (choice.cancelled || choice.path.empty()) return;
  QString path = QString::fromStdString(choice.path);
  PictureFormat format;
  // The typed ending decides the format. Without a usable one, the chosen filter supplies it
  // below, and the second call then sets the format from the completed path.
  if (!PictureFormatOf(path, format)) {
    static constexpr const char* kEndings[] = {".png", ".svg", ".pdf"};
    // The dialogue counts its filters from 1 and the array from 0. Filter 2 gives index 1, ".svg";
    // a 0 is raised to 1 and gives ".png", and anything above 3 gives ".pdf".
    const int index = std::clamp(choice.filterIndex, 1, 3) - 1;
    path += kEndings[index];
    PictureFormatOf(path, format);
  }
  std::string error;
  if (!ExportChart(chart_, format, path, ChartSize(), error))
    family_.Services().prompts.MessageBox("The graph cannot be exported to " + path.toStdString() + ": " + error,
                                          ui::MessageButtons::Ok, ui::MessageIcon::Exclamation, "Export Graph");
}

void frmGraph::ResetSize() {
  // Uses the cascade index kept from Form_Load; the final true tells this call apart from the
  // placing at load, which passes false.
  if (family_.Services().place) family_.Services().place(*this, cascadeIndex_, true);
}

}  // namespace tolvar::graphs
