// The Help menu (help pages, help files and printable guides of the help folder) and the
// toolbar, whose buttons prefer the active window's own handler to the main window's.

#include <QComboBox>
#include <QWidget>

#include <cmath>
#include <filesystem>
#include <cstdint>
#include <limits>

#include "frontend/shell/frm_main.h"
#include "frontend/shell/toolbar_icons.h"
#include "platform/conventions/typed_whole_number.h"
#include "platform/system/desktop.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/help.h"
#include "platform/ui/menus.h"
#include "platform/ui/prompts.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/twips.h"

namespace tolvar::shell {
namespace {

// Used with Teaching.hlp by item 1 of mnuHelpTeaching, once the HTML teaching guide has failed to
// open.
constexpr std::int64_t kCaseStudiesContext = 600;
// Used with Dialogue.hlp by item 3 of mnuHelpTeaching, which has no HTML page to try first.
constexpr std::int64_t kResourcesContext = 882698379;

// One row of the toolbar table. The last two fields may be left out, which gives an enabled,
// visible button.
struct ToolbarEntry {
  const char* key;
  const char* toolTip;
  const char* image;  // "" for a separator
  bool enabled = true;
  bool visible = true;
};

// The order here is the order on the toolbar. ToolbarForGraph and Toolbar1_ButtonClick look the
// buttons up by key, so a key changed here must change there as well. The image name can differ
// from the key, as with Delete and Clear. Rows ending in "true, false" start enabled but hidden,
// and ToolbarForGraph shows the chart buttons among them later.
constexpr ToolbarEntry kToolbar[] = {
    {"New", "New Worksheet", "New"},
    {"Open", "Open Worksheet", "Open"},
    {"OpenExcel", "Import from Excel etc.", "OpenExcel"},
    {"Save", "Save current Window", "Save"},
    {"Print", "Print", "Print"},
    {"Sep1", "", ""},
    {"Cut", "Cut", "Cut"},
    {"Copy", "Copy", "Copy"},
    {"Paste", "Paste", "Paste"},
    {"Delete", "Delete", "Clear"},
    {"Sep2", "", ""},
    {"EditLastDlg", "Edit last dialogue", "EditLastDlg", false},
    {"Last10Dlgs", "Show last 10 dialogues", "LastXDlgs"},
    {"Sep3", "", ""},  // the zoom box follows it
    {"Submit", "Submit to Tolvar", "Submit", true, false},
    {"Sep4", "", "", true, false},
    {"Undo", "Undo changes to chart", "Undo", true, false},
    {"ChartGrid", "View chart data table", "ChartGrid", true, false},
    {"FillStyle", "Edit fill style", "FillStyle", true, false},
    {"LineStyle", "Edit line style", "LineStyle", true, false},
    {"SymbolStyle", "Edit symbol style", "SymbolStyle", true, false},
    {"XAxis", "Edit categorical or X axis", "XAxis", true, false},
    {"YAxis", "Edit Y or value axis", "YAxis", true, false},
    {"Axes", "Edit axes", "Axes", true, false},
    {"Titles", "Edit titles", "Titles", true, false},
    {"Legend", "Edit legend", "Legend", true, false},
    {"Sep5", "", ""},
    {"Help", "Help", "Help"},
};

}  // namespace

// Runs the item of this name and returns true when the name belongs to the Help menu, even if the
// index matches no entry. False leaves the name to the caller.
bool frmMain::RunHelpMenu(const std::string& name, int index) {
  ui::Help& help = services_.help;
  const std::string& folder = session_.Folders().helpFolder;
  const auto html = [&](const char* topic) { dialogues::ShowHtmlHelpTopic(help, folder, "Tolvar", topic); };
  const auto winHelp = [&](const char* file) { dialogues::ShowWinHelpTopic(help, folder, file); };
  // Folder, name and extension are joined as they stand, so the help folder has to end with a path
  // separator.
  const auto pdf = [&](const char* file) { OpenPrintableGuide(folder + file + ".pdf"); };
  // Items with both kinds of help: the help file only when the page is not there, and one
  // message when neither is.
  const auto both = [&](const char* topic, const char* file) {
    // The flag is up only while the page is tried. It must be down again before the help file is
    // tried, so that a failure there is reported.
    quietHelp_ = true;
    html(topic);
    quietHelp_ = false;
    // Reads the record of the call just made by html: an empty "opened" means that no page came
    // up. It has to be read before another help call adds its own record.
    if (help.Calls().back().opened.empty()) winHelp(file);
  };
  if (name == "mnuHelpContents") html("tolvar.htm");
  else if (name == "mnuHelpGettingStarted") both("getting_started.htm", "GetStart");
  else if (name == "mnuUsingHelp") {
    // Help on Help is opened through the application's help file, so without one there is only a
    // message to show.
    if (help.ApplicationHelpFile().empty())
      services_.prompts.MessageBox("Unable to display Help on Help. There is no Help associated with this project.",
                                   ui::MessageButtons::Ok, ui::MessageIcon::Information, Caption());
    else
      help.ShowHelpOnHelp(help.ApplicationHelpFile());
  } else if (name == "mnuHelpIntro") both("intro_guide.htm", "Intro");
  else if (name == "mnuHelpDialogue") both("dialogues.htm", "Dialogue");
  else if (name == "mnuHelpTutorial") html("tutorial_guide.htm");
  else if (name == "mnuHelpReference") both("reference_guide.htm", "Refguide");
  else if (name == "mnuHelpTeaching") {
    switch (index) {
      case 0: both("teaching_guide.htm", "Teaching"); break;
      case 1:
        // The same steps as in "both", written out because the fallback here is one context inside
        // Teaching.hlp and not the file as a whole.
        quietHelp_ = true;
        html("teaching_guide.htm");
        quietHelp_ = false;
        if (help.Calls().back().opened.empty()) help.ShowContext(folder + "Teaching.hlp", kCaseStudiesContext);
        break;
      case 2: html("stat_guides.htm"); break;
      case 3: help.ShowContext(folder + "Dialogue.hlp", kResourcesContext); break;
      default: break;
    }
  } else if (name == "mnuHelpClimatic") html("climatic_guide.htm");
  else if (name == "mnuHelpPDF") {
    static constexpr const char* kGuides[] = {"Intro", "Tutorial", "Climatic", "Resources"};
    // Index 2, for example, opens Climatic.pdf in the help folder. An index outside 0 to 3 opens
    // nothing but still counts as handled.
    if (index >= 0 && index < 4) pdf(kGuides[index]);
  } else if (name == "mnuHelpAbout") ShowDialogueByName("dlg_About", "Help > About Tolvar");
  else return false;
  return true;
}

// A printable guide opens in the desktop's viewer of PDF files; when it cannot, the user is told
// why: the guide is not installed, or nothing on this computer shows PDF files.
void frmMain::OpenPrintableGuide(const std::string& path) {
  if (services_.desktop.OpenDocument(path)) return;
  // With an error code the file test does not throw; a path that cannot be examined is reported as
  // not installed.
  std::error_code error;
  const std::string text =
      std::filesystem::is_regular_file(path, error)
          ? "The printable guide " + path + " could not be opened: no program on this computer shows PDF files."
          : "The printable guide " + std::filesystem::path(path).filename().string() +
                " is not installed on this computer.\r\n\r\nIt is looked for in " +
                std::filesystem::path(path).parent_path().string() + ".";
  services_.prompts.MessageBox(text, ui::MessageButtons::Ok, ui::MessageIcon::Information, Caption());
}

// Adds the table's rows in order and sets their first state. The click handler is attached once,
// for the whole toolbar.
void frmMain::BuildToolbar() {
  ui::Toolbar& toolbar = ToolBar();
  for (const ToolbarEntry& entry : kToolbar) {
    ui::ToolbarButton& button = entry.image[0] == '\0' ? toolbar.AddSeparator(entry.key)
                                                       : toolbar.AddButton(entry.key, entry.toolTip, ToolbarIcon(entry.image));
    button.SetEnabled(entry.enabled);
    button.SetVisible(entry.visible);
    // Adding the box inside the loop puts it between Sep3 and Submit; after the loop it would land
    // at the far end.
    if (button.Key() == "Sep3") AddZoomBox(toolbar);
  }
  toolbar.OnButtonClick = [this](ui::ToolbarButton& button) { Toolbar1_ButtonClick(button); };
}

// The zoom box, shown while a graph window is active.
void frmMain::AddZoomBox(ui::Toolbar& toolbar) {
  // The box is a control of the main window, and cmbZoom_Click finds it again by this name.
  ui::ComboBox& zoom = Add<ui::ComboBox>("cmbZoom");
  for (const char* percent : {"400%", "200%", "150%", "100%", "75%", "50%", "25%"}) zoom.AddItem(percent);
  // Set before the handlers are attached, so filling the box cannot start a zoom.
  zoom.SetText("100%");
  // Room for four digits and the percent sign in the box's own font, plus 40 pixels for the rest
  // of the control.
  zoom.Widget()->setFixedWidth(zoom.Widget()->fontMetrics().horizontalAdvance(QStringLiteral("0000%")) + 40);
  zoom.Widget()->setToolTip(QStringLiteral("Zoom"));
  zoom.OnClick = [this] { cmbZoom_Click(); };
  // A percentage typed by hand raises no list choice, so it is applied when the box loses the
  // focus.
  zoom.OnLostFocus = [this](ui::Control*) { cmbZoom_Click(); };
  // Hidden until ShowZoomBoxFor is told that a graph window is the active one.
  toolbar.AddPlaceholder("cmbZoom", zoom.Widget()).SetVisible(false);
}

void frmMain::ShowZoomBoxFor(const ui::ChildForm* child) {
  // No active window hides the box, as does a window of another kind.
  if (ui::ToolbarButton* zoom = ToolBar().Button("cmbZoom")) zoom->SetVisible(child && child->Name() == "frmGraph");
}

// Reads a percentage from 1 to 32767 with or without the sign; nothing when the text is not such a
// number.
std::optional<int> ZoomPercent(std::string_view text) {
  std::string_view t = text;
  const std::size_t first = t.find_first_not_of(" \t");
  // Text of blanks only becomes empty here, since substr would throw at npos. In " 75% " the first
  // kept character is at 1 and the last at 3, which gives the three characters "75%".
  t = first == std::string_view::npos ? std::string_view() : t.substr(first, t.find_last_not_of(" \t") - first + 1);
  // Only one sign is dropped: "50%%" goes on as "50%".
  if (!t.empty() && t.back() == '%') t.remove_suffix(1);
  return conv::TypedWholeNumber(t, 1, std::numeric_limits<std::int16_t>::max());
}

void frmMain::cmbZoom_Click() {
  const auto* zoom = Find<ui::ComboBox>("cmbZoom");
  ui::ChildForm* graph = ActiveChild();
  // The box can lose the focus because another kind of window became active, and then there is no
  // chart to size.
  if (!zoom || !graph || graph->Name() != "frmGraph") return;
  const std::optional<int> z = ZoomPercent(zoom->Text());
  ui::Control* chart = graph->FindControl("MSChart1");
  if (!z || !chart) return;  // silent, as every zoom failure
  const QWidget* window = graph->Window();
  // Rounds down to whole pixels: 333 at 75 percent is 249.75 and gives 249.
  const auto scaled = [&](int size) { return static_cast<int>(std::floor(static_cast<double>(size) * *z / 100)); };
  // The size comes from the window's frame and not from the chart's present size, so zooms do not
  // build on each other: 50% followed by 100% fills the frame size again. The top left corner
  // stays where it is.
  chart->Move(chart->Left(), chart->Top(), ui::PixelsToTwips(scaled(window->frameGeometry().width())),
              ui::PixelsToTwips(scaled(window->frameGeometry().height())));
}

// The keys that return at once belong to the main window whatever is active. The others are
// offered to the active window's commands, and those with a main window counterpart fall back to
// it.
void frmMain::Toolbar1_ButtonClick(ui::ToolbarButton& button) {
  const std::string& key = button.Key();
  ui::ChildForm* target = ActiveChild();
  if (key == "New") return mnuFileNewWorksheet_Click();
  if (key == "Open") return mnuFileOpenWorksheet_Click();
  if (key == "OpenExcel") return mnuFileOpenExcelSheet_Click();
  if (key == "Submit") return mnuSubmitText_Click("mnuSubmitInputWindow");
  if (key == "Last10Dlgs") return ShowLastDialoguesPopup();
  // The active window's own handler first, else the main window's.
  ui::ChildCommands* own = target ? &target->Commands() : nullptr;
  if (key == "Save") {
    // The main window's handler runs when no child is active or when Offer reports that the child
    // has no handler. The pointer test comes first because there is no command set without a
    // child.
    if (!own || !ui::Offer(own->mnuFileSave_Click)) mnuFileSave_Click();
  } else if (key == "Print") {
    if (!own || !ui::Offer(own->mnuFilePrint_Click)) mnuFilePrint_Click();
  } else if (key == "Cut") {
    if (!own || !ui::Offer(own->mnuEditCut_Click)) EditOnActiveWindow("Cut");
  } else if (key == "Copy") {
    if (!own || !ui::Offer(own->mnuEditCopy_Click)) EditOnActiveWindow("Copy");
  } else if (key == "Paste") {
    if (!own || !ui::Offer(own->mnuEditPaste_Click)) EditOnActiveWindow("Paste");
  } else if (key == "Delete") {
    // The Delete button is the Clear command, both in the window's handlers and in
    // EditOnActiveWindow.
    if (!own || !ui::Offer(own->mnuEditClear_Click)) EditOnActiveWindow("Clear");
  } else if (key == "EditLastDlg") {
    EditRecallDialog();
  } else if (key == "Help") {
    if (!own || !ui::Offer(own->mnuHelpContents_Click)) RunHelpMenu("mnuHelpContents", ui::kNoIndex);
  } else if (key == "Undo") {
    // Undo concerns the active window's own changes, so the main window has no fallback for it.
    if (own) ui::Offer(own->UndoChanges);
  } else if (own) {
    // The remaining keys go to the window as they are, for example "XAxis", so the names in
    // kToolbar are also the ones EditChart has to know.
    ui::Offer(own->EditChart, std::string_view(key));
  }
}

}  // namespace tolvar::shell
