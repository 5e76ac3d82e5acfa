// The task window and the windowed answers of a retrieval.
#include "odbcpull/ui/task_window.h"

#include "converter/core/text_format.h"
#include "odbcpull/core/worksheet_output.h"
#include "odbcpull/ui/odbc_windows.h"
#include "odbcpull/ui/window_common.h"
#include "platform/ui/menus.h"

#include <QGuiApplication>
#include <QScreen>

#include <fstream>

namespace tolvar::odbcpull {

namespace fs = std::filesystem;

namespace {
constexpr char kTaskCaption[] = "Tolvar ODBC Query";  // the task window's, and the title of the help's messages
constexpr char kKitHelpName[] = "todbc";               // the kit's help file, in the help folder
constexpr char kInvalidHelpFile[] = "Invalid help file, please choose another.";
}  // namespace

// The help file is looked for in a Help folder beside the program's own folder, under the
// program's name: "/opt/tolvar/bin/query.exe" gives "/opt/tolvar/Help/query.HLP". The path is only
// composed here, not checked for existence.
std::string ProgramHelpFile(std::string_view programPath) {
  const fs::path program{std::string(programPath)};
  fs::path name = program.filename();
  name.replace_extension(".HLP");
  return (program.parent_path().parent_path() / "Help" / name).string();
}

// A showModal callback, when set, takes the place of ShowModal. Callers read the window's result
// as soon as this returns, so the callback must not return before the window is done.
void WindowedRetrievalUi::Show(ui::TableForm& window) {
  if (showModal) showModal(window);
  else window.ShowModal();
}

void WindowedRetrievalUi::Error(const std::string& text) {
  prompts_.MessageBox(text, ui::MessageButtons::Ok, ui::MessageIcon::Exclamation);
}

void WindowedRetrievalUi::Note(const std::string& text) {
  prompts_.MessageBox(text, ui::MessageButtons::Ok, ui::MessageIcon::Information);
}

// One message window for each record, in turn.
void WindowedRetrievalUi::ShowDiagnostics(const std::vector<Diagnostic>& records, bool warning) {
  for (const Diagnostic& record : records) {
    frmOdbcMessage window(record, warning);
    Show(window);
  }
}

// The two answer texts are not displayed: the box offers Yes and No, and the texts are compared
// only to pick the default button. True means Yes.
bool WindowedRetrievalUi::Ask(const std::string& question, const std::string& first, const std::string& second) {
  ui::MessageRequest request;
  request.text = question;
  request.buttons = ui::MessageButtons::YesNo;
  request.icon = ui::MessageIcon::Question;
  // Replacing a file is never the default answer.
  request.defaultButton = first == "No" && second == "Overwrite" ? 1 : 0;
  return prompts_.MessageBox(request) == ui::Reply::Yes;
}

// The result is copied out of the dialogue before it is destroyed; it is empty when the user
// cancelled.
std::optional<std::string> WindowedRetrievalUi::ChooseConnection() {
  dlgDataSource dialogue(ListDataSources());
  Show(dialogue);
  return dialogue.Result();
}

std::optional<std::string> WindowedRetrievalUi::AskPassword(const std::string& dataSource) {
  // Naming a data source puts the dialogue in its password-only form, so no list of sources is
  // needed and the result is the password alone.
  dlgDataSource dialogue({}, dataSource);
  Show(dialogue);
  return dialogue.Result();
}

// Nothing is returned: the choices, and a cancel as currentTable -1, come back in the context.
void WindowedRetrievalUi::SelectData(QueryContext& context) {
  frmSelectData window(context, prompts_, help_);
  Show(window);
}

void WindowedRetrievalUi::EditSql(QueryContext& context) {
  frmEditSql window(context, prompts_, help_);
  Show(window);
}

std::optional<std::string> WindowedRetrievalUi::ChooseRetrievalFile(const std::string& folder, const std::string& name) {
  ui::FileRequest request;
  request.mode = ui::FileMode::Save;
  request.title = "Save Tolvar ODBC Data Retrieval file:";
  request.filter = "ODBC retrieval file (*.tdb)|*.tdb";
  request.initialFolder = folder;
  request.fileName = name;
  request.defaultExtension = "tdb";
  request.flags = ui::kFileOverwritePrompt;
  const ui::FileChoice choice = prompts_.ChooseFile(request);
  if (choice.cancelled) return std::nullopt;
  return choice.path;
}

frmOdbcTask::frmOdbcTask(ui::Prompts& prompts, ui::Help& help, CommandLine commandLine)
    : MdiFrame("frmOdbcTask"),
      prompts_(prompts),
      help_(help),
      commandLine_(std::move(commandLine)),
      retrievalUi_(prompts, help),
      retrieval_(retrievalUi_, settings_) {
  // The callback captures this window, and the help service is handed in from outside, so the
  // destructor has to take the callback off again.
  help_.OnNothingOpened = [this](const ui::Help::Call& call) {
    prompts_.MessageBox(ui::HelpNotInstalledText(call), ui::MessageButtons::Ok, ui::MessageIcon::Information,
                        kTaskCaption);
  };
}

frmOdbcTask::~frmOdbcTask() { help_.OnNothingOpened = nullptr; }

void frmOdbcTask::CreateControls() {
  SetCaption(kTaskCaption);
  int width = 250, height = 100, top = 0, left = 0;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // A fifth of the free space goes above and to the left. On a 1920 by 1040 area, top is (1040 -
    // 100) / 5 = 188 and left is (1920 - 250) / 5 = 334.
    top = (area.height() - height) / 5;
    left = (area.width() - width) / 5;
  }
  if (commandLine_.window) {
    // The command line gives top before left, then width and height, and replaces the computed
    // place entirely. Sizes below 250 by 100 are raised to that minimum in the Move below.
    const auto& w = *commandLine_.window;
    top = w[0], left = w[1], width = w[2], height = w[3];
  }
  Move(left * 15, top * 15, std::max(width, 250) * 15, std::max(height, 100) * 15);
  ToolBar().SetVisible(false);  // a menu bar and nothing else
  Status().SetVisible(false);
  ui::MenuBar& menus = Menus();
  ui::MenuItem& query = menus.AddMenu(nullptr, "mnuQuery", "&Query");
  menus.AddItem(query, "mnuDatabase", "&Database...", "F2").OnClick = [this] { Database(); };
  menus.AddItem(query, "mnuRerun", "&Rerun Saved...", "F3").OnClick = [this] { RerunSaved(); };
  menus.AddItem(query, "mnuSeparator", "-");
  menus.AddItem(query, "mnuExit", "E&xit", "Alt+F4").OnClick = [this] { Unload(); };
  ui::MenuItem& help = menus.AddMenu(nullptr, "mnuHelp", "&Help");
  menus.AddItem(help, "mnuContents", "&Contents...", "F1").OnClick = [this] {
    help_.ShowContext(help_.ApplicationHelpFile(), kHelpContents);
  };
  // The help file's index of topics: a keyword search with nothing typed yet.
  menus.AddItem(help, "mnuFind", "&Find...", "Shift+F1").OnClick = [this] {
    help_.ShowKeyword(help_.ApplicationHelpFile(), "");
  };
  menus.AddItem(help, "mnuAbout", "&About...").OnClick = [this] { about_.Show(); };
  menus.AddBarItem("mnuBarExit", "E&xit").OnClick = [this] { Unload(); };
  BindKeys({"Ctrl+F1"}, [this] { ShowKitHelp(false); });
  BindKeys({"Alt+F1"}, [this] { ShowKitHelp(true); });
}

// The About box goes with the task window, and the kit's help file is closed.
void frmOdbcTask::Form_Unload(bool& /*cancel*/) {
  about_.Unload();
  kitHelpFile_.clear();
}

// The path found is kept in kitHelpFile_, so the user is asked at most once until Form_Unload
// clears it. The standard file beside the program's help is tried first; false means the user
// cancelled the search.
bool frmOdbcTask::ChooseHelpFile() {
  if (!kitHelpFile_.empty()) return true;
  const fs::path folder = fs::path(help_.ApplicationHelpFile()).parent_path();
  if (const std::string standard = (folder / kKitHelpName).string(); help_.CanOpen(standard)) {
    kitHelpFile_ = standard;
    return true;
  }
  const auto tell = [this](const char* text, ui::MessageIcon icon) {
    prompts_.MessageBox(text, ui::MessageButtons::Ok, icon, kTaskCaption);
  };
  for (;;) {
    ui::FileRequest request;
    request.title = "Please Find and Open help file...";
    request.filter = "All files (*)|*";
    request.initialFolder = folder.string();
    const ui::FileChoice choice = prompts_.ChooseFile(request);
    if (choice.cancelled) return false;
    std::error_code ec;
    // Folders are tested first because on some platforms a folder can be opened as a stream and
    // would pass the next test. With the error code a missing path does not throw; it falls
    // through to the unreadable message.
    if (fs::is_directory(choice.path, ec)) {
      tell(kInvalidHelpFile, ui::MessageIcon::Critical);
    } else if (!std::ifstream(choice.path, std::ios::binary)) {
      tell("Help file is unreadable, please choose another.", ui::MessageIcon::Critical);
    } else if (!help_.CanOpen(choice.path)) {
      tell(kInvalidHelpFile, ui::MessageIcon::Information);
    } else {
      kitHelpFile_ = choice.path;
      return true;
    }
  }
}

// Ctrl+F1 opens the kit's help at its contents, Alt+F1 at its index.
void frmOdbcTask::ShowKitHelp(bool index) {
  if (!ChooseHelpFile()) return;
  if (index) help_.ShowKeyword(kitHelpFile_, "");
  else help_.ShowContents(kitHelpFile_);
}

void frmOdbcTask::Start() {
  if (!commandLine_.startFolder.empty()) {
    std::error_code ec;
    // The folder is changed before the retrieval file is used, so a relative file name is resolved
    // against it. A failure is ignored and the current folder stays.
    fs::current_path(commandLine_.startFolder, ec);
  }
  if (commandLine_.retrievalFile.empty()) {
    Database();
    return;
  }
  const fs::path file(commandLine_.retrievalFile);
  auto dataSet = Retrieve(file);
  if (dataSet) SaveRetrieved(std::move(dataSet), file, true);
}

std::unique_ptr<converter::DataSet> frmOdbcTask::Retrieve(const std::optional<fs::path>& file) {
  // The previous data is released before the new query runs, so two results are not held at once,
  // and a run that yields nothing leaves current_ empty.
  current_.reset();
  auto dataSet = retrieval_.Run(file);
  if (dataSet)
    for (auto& column : dataSet->columns) converter::MarkColumnChanged(*column, true);
  return dataSet;
}

void frmOdbcTask::Database() {
  auto dataSet = Retrieve(std::nullopt);
  if (dataSet) SaveRetrieved(std::move(dataSet), std::nullopt, true);
}

void frmOdbcTask::RerunSaved() {
  ui::FileRequest request;
  request.title = "Tolvar Open ODBC data retrieval file";
  request.filter = "ODBC retrieval file (*.tdb)|*.tdb";
  std::error_code ec;
  request.initialFolder = fs::current_path(ec).string();
  request.flags = ui::kFileMustExist;
  const ui::FileChoice choice = prompts_.ChooseFile(request);
  if (choice.cancelled) return;
  const fs::path file(choice.path);
  auto dataSet = Retrieve(file);
  // The row and column note is shown only while no worksheet is fixed; once one is, a rerun saves
  // without that message.
  if (dataSet) SaveRetrieved(std::move(dataSet), file, fixedWorksheet_.empty());
}

void frmOdbcTask::SaveRetrieved(std::unique_ptr<converter::DataSet> dataSet, const std::optional<fs::path>& from,
                                bool noteFirst) {
  // The data is moved first, so everything below must read current_; dataSet is null from here on.
  current_ = std::move(dataSet);
  if (noteFirst)
    retrievalUi_.Note(converter::Sprintf("Retrieved %li columns by %li rows of data from ODBC Query",
                                         static_cast<long>(current_->ColumnCount()), static_cast<long>(current_->rowCount)));
  // A fixed worksheet skips the file dialogue and is written to directly.
  fs::path target = fixedWorksheet_;
  if (target.empty()) {
    ui::FileRequest request;
    request.mode = ui::FileMode::Save;
    request.title = "Tolvar Save ODBC data in Worksheet";
    request.filter = "Tolvar worksheet (*.wor)|*.wor";
    request.defaultExtension = "WOR";
    std::error_code ec;
    if (from) {
      const fs::path proposed = WorksheetNameFor(*from);
      request.initialFolder = proposed.parent_path().string();
      request.fileName = proposed.filename().string();
    } else {
      request.initialFolder = fs::current_path(ec).string();
      // The number is used up even if the dialogue is then cancelled: after Sheet3.WOR the next
      // proposal is Sheet4.WOR.
      request.fileName = converter::Sprintf("Sheet%li.WOR", worksheetCounter_++);
    }
    const ui::FileChoice choice = prompts_.ChooseFile(request);
    if (choice.cancelled) return;
    target = choice.path;
    // Only the file named on the command line fixes the worksheet, by an exact comparison of the
    // path text. Later saves then go to the same target.
    if (from && from->string() == commandLine_.retrievalFile) fixedWorksheet_ = target.string();
  }
  if (!WriteOdbcWorksheet(*current_, target, retrievalUi_)) return;
  // Reached only after a successful write: a cancelled dialogue or a failed write returns earlier
  // and leaves the window open, with the data still in current_.
  if (commandLine_.closeAfterSave) Unload();
}

}  // namespace tolvar::odbcpull
