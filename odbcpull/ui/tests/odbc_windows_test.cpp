// The windows of a retrieval, driven by control name, and the program itself in batch.
#include "odbcpull/core/retrieval_file.h"
#include "odbcpull/core/sql_text.h"
#include "odbcpull/core/testing/odbc_test_databases.h"
#include "odbcpull/ui/odbc_windows.h"
#include "odbcpull/ui/task_window.h"
#include "platform/system/desktop.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/forms/testing/form_driver.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/menus.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/scripted_prompts.h"
#include "platform/ui/testing/user_actions.h"

#include <QApplication>
#include <QFont>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>

namespace tolvar::odbcpull {
namespace {

namespace uit = tolvar::ui::test;
namespace fs = std::filesystem;

// The help service of a program installed in a folder of the test's own (<folder>/Bin/ODBCPULL,
// its help in <folder>/Help/, empty until a test installs pages); the desktop records what it
// is handed.
struct TestHelp {
  // The members below are built in their order of declaration before this body runs, so the folder
  // and the service exist here. The program path <folder>/Bin/ODBCPULL gives the help file
  // <folder>/Help/ODBCPULL.HLP.
  TestHelp() { service.SetApplicationHelpFile(ProgramHelpFile((folder / "Bin" / "ODBCPULL").string())); }
  // Pages of the help file: its contents, and "<topic>.html" for each topic of `contexts`.
  void Install(const std::vector<std::int32_t>& contexts) const {
    // The pages lie in a folder named like the help file without its ".HLP". No file ODBCPULL.HLP
    // is made; the tests expect that name in a call's `file` and a page of this folder in its
    // `opened`.
    const fs::path pages = folder / "Help" / "ODBCPULL";
    fs::create_directories(pages);
    // The unnamed stream is closed at the end of the statement, so the page is complete on disk at
    // once.
    std::ofstream(pages / "index.html") << "<p>contents</p>";
    // One line for each topic, its number and its page, such as "4403 4403.html". The stream is
    // closed when Install returns, so ask for help only after that.
    std::ofstream map(pages / "contexts.txt");
    for (const std::int32_t context : contexts) {
      map << context << " " << context << ".html\n";
      std::ofstream(pages / (std::to_string(context) + ".html")) << "<p>" << context << "</p>";
    }
  }
  // Built the same way as in Install, so that a test can compare it with a call's `opened` or with
  // an entry of `viewed`.
  std::string Page(std::int32_t context) const {
    return (folder / "Help" / "ODBCPULL" / (std::to_string(context) + ".html")).string();
  }

  // The order of the members matters: `service` is built from `desktop`, whose callback writes to
  // `viewed`, and the constructor's body needs `folder`. They are destroyed in the reverse order.
  testkit::TemporaryFolder folder{"odbcpull-help"};
  std::vector<std::string> viewed;
  // The callback holds `this`, so a TestHelp must stay where it was made; the tests keep it as a
  // local and pass on only `service`. The URL is stored as a plain local path, which can be
  // compared with Page().
  sys::Desktop desktop{[this](const QUrl& url) {
    viewed.push_back(url.toLocalFile().toStdString());
    return true;
  }};
  ui::Help service{desktop};
};

// Two tables for the windows to work on: "sales" with a schema and a column name that needs quotes
// ("my col"), and "totals" without a schema. The tests refer to them and to their columns by
// index, so a change of order here breaks them.
QueryContext SampleContext() {
  QueryContext context;
  TableRecord sales;
  sales.name = "sales";
  sales.type = "TABLE";
  sales.schema = "public";
  // Marks the columns as already there; these tests give the windows no connection from which to
  // read them.
  sales.columnsListed = true;
  // The four start with type 'C'; the next two lines retype amount and day. The type shows in the
  // window's column list, as in "C: my col".
  for (const char* name : {"region", "my col", "amount", "day"}) sales.columns.push_back({name, 'C', 12, false});
  sales.columns[2].typeTag = 'N';
  sales.columns[3].typeTag = 'D';
  TableRecord view;
  view.name = "totals";
  view.type = "VIEW";
  view.columnsListed = true;
  view.columns.push_back({"total", 'N', 8, false});
  context.tables = {sales, view};
  return context;
}

// Finds a control by name and throws when there is none, so a wrong name ends the test with that
// name in the message instead of a null dereference. The control still belongs to the form.
template <class T>
T& ControlOf(ui::Form& form, const char* name) {
  auto* control = form.Find<T>(name);
  if (control == nullptr) throw std::runtime_error(std::string("no control ") + name);
  return *control;
}

// A data source over a new SQLite database that `sql` makes, in the test program's one driver
// registry: the driver manager keeps the registry's folder it read first for the whole process.
struct SqliteSource {
  // The registry is shared by the whole test process, so each test that makes a source gives it a
  // name of its own. A test must look at Missing() and skip before it uses the name, as the source
  // may not have been added.
  SqliteSource(const std::string& name, const std::string& sql) : registry(testing::SharedRegistry()), database(sql) {
    if (Missing().empty())
      registry.AddDataSource(name, testing::kSqliteDriver, {"Database=" + database.File().string()});
  }
  // Why there can be no such source here; "" when there is one.
  std::string Missing() const {
    // The driver is checked first, so where both are missing the skip message names the driver.
    if (!registry.HasSqlite()) return "the SQLite ODBC driver (libsqliteodbc) is not installed";
    return database.Made() ? "" : "the sqlite3 shell is not installed";
  }

  // A reference to the one shared registry, while the database below belongs to this source alone.
  testing::OdbcRegistry& registry;
  testing::SqliteDatabase database;
};

// The window of a form shown modally becomes the active one, as when the user clicks on it, so
// that keys go to it.
void Activate(ui::Form& form) {
  // The form's widget may lie inside another one; window() gives the top-level widget, the one
  // that can be activated.
  QWidget* window = form.Window()->window();
  window->activateWindow();
  // activateWindow() is a request to the window system, which may take effect late or not at all;
  // this call sets Qt's own idea of the active window, and the wait below confirms it before keys
  // are sent.
  QApplication::setActiveWindow(window);
  EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << form.Name();
}

// Does nothing unless TOLVAR_SCREENSHOTS names a folder. The folder must exist already, because
// the result of save() is not looked at and a failure would pass unnoticed. Call it while the
// window is open.
void SaveScreenshot(ui::Form& form, const char* name) {
  if (const char* folder = std::getenv("TOLVAR_SCREENSHOTS"))
    form.Window()->grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

// Columns are picked in the order amount, "my col", and the statement must still give them in the
// order of the table.
TEST(SelectDataWindow, ChosenColumnsComposeTheStatementInTableOrder) {
  QueryContext context = SampleContext();
  ui::test::ScriptedPrompts prompts;
  TestHelp help;
  frmSelectData window(context, prompts, help.service);
  // The callback works the window while it is open and has to end with something that closes it.
  // The checks after RunModal read what the window left in the context.
  uit::RunModal(window, [&] {
    // An entry is the table's type and its name, with the schema in front where there is one:
    // "public.sales", but plain "totals".
    EXPECT_EQ(ControlOf<ui::ComboBox>(window, "cboTable").List(0), "TABLE: public.sales");
    EXPECT_EQ(ControlOf<ui::ComboBox>(window, "cboTable").List(1), "VIEW: totals");
    auto& columns = ControlOf<ui::ListBox>(window, "lstColumns");
    EXPECT_EQ(columns.List(1), "C: my col");
    // Row 2 is amount, chosen before row 1, "my col", so that the order of choice differs from the
    // order of the table.
    uit::ChooseLikeUser(columns, 2);
    columns.OnDblClick();
    uit::ChooseLikeUser(columns, 1);
    columns.OnDblClick();
    columns.OnDblClick();  // twice in the field, selected once
    auto& selected = ControlOf<ui::TextBox>(window, "txtSelected");
    // The field holds one name to a line, so the added name needs a line break before it.
    selected.SetText(selected.Text() + "\r\nREGION");  // differs in case only: no match
    uit::ClickLikeUser(ControlOf<ui::CheckBox>(window, "chkSave"));
    SaveScreenshot(window, "frmSelectData");
    uit::ClickLikeUser(ControlOf<ui::CommandButton>(window, "cmdOK"));
  });
  // The index of the chosen table; a cancelled window leaves -1 here instead, as the next tests
  // show.
  EXPECT_EQ(context.currentTable, 0);
  EXPECT_TRUE(context.saveRetrieval);
  // "my col" is quoted for its blank and amount stays bare. It appears once although it was
  // double-clicked twice, and REGION, which matches no column exactly, adds nothing.
  EXPECT_EQ(ComposeSelect(context.tables[0], context.naming).sql, "SELECT \"my col\",amount FROM public.sales");
}

TEST(SelectDataWindow, EachTableKeepsItsChoicesAndNoColumnAsksBeforeCancelling) {
  QueryContext context = SampleContext();
  // A column already selected in the context must show in the field when the window opens.
  context.tables[0].columns[0].selected = true;
  ui::test::ScriptedPrompts prompts;
  TestHelp help;
  // One answer for each click of OK with no column chosen: No to the first keeps the window open,
  // Yes to the second cancels.
  prompts.Answer(ui::Reply::No, "WARNING! No columns have been selected!");
  prompts.Answer(ui::Reply::Yes, "Do you want to CANCEL opening ODBC data?");
  frmSelectData window(context, prompts, help.service);
  uit::RunModal(window, [&] {
    auto& tables = ControlOf<ui::ComboBox>(window, "cboTable");
    auto& selected = ControlOf<ui::TextBox>(window, "txtSelected");
    EXPECT_EQ(selected.Text(), "region");
    // "totals" has no selected column, so the field empties; going back to "sales" must bring
    // "region" back, which shows that the choices are kept for each table.
    uit::ChooseLikeUser(tables, 1);
    EXPECT_EQ(selected.Text(), "");
    uit::ChooseLikeUser(tables, 0);
    EXPECT_EQ(selected.Text(), "region");
    uit::ClickLikeUser(ControlOf<ui::CommandButton>(window, "cmdClear"));
    uit::ClickLikeUser(ControlOf<ui::CommandButton>(window, "cmdOK"));  // "No": stays open
    EXPECT_TRUE(window.IsLoaded());
    uit::ClickLikeUser(ControlOf<ui::CommandButton>(window, "cmdOK"));  // "Yes": cancels
  });
  EXPECT_EQ(context.currentTable, -1);
  // Shows that both questions were really asked; an answer left over would mean that an OK went
  // through without a warning.
  EXPECT_EQ(prompts.Unanswered(), 0u);
}

TEST(SelectDataWindow, SelectAllGivesStarAndTheCloseBoxCancels) {
  QueryContext context = SampleContext();
  ui::test::ScriptedPrompts prompts;
  TestHelp help;
  {
    // The inner block destroys this window before the second one opens on the same context.
    frmSelectData window(context, prompts, help.service);
    uit::RunModal(window, [&] {
      uit::ClickLikeUser(ControlOf<ui::CommandButton>(window, "cmdSelectAll"));
      uit::ClickLikeUser(ControlOf<ui::CommandButton>(window, "cmdOK"));
    });
  }
  // Selecting everything is written as a star, not as the four column names.
  EXPECT_EQ(ComposeSelect(context.tables[0], context.naming).sql, "SELECT * FROM public.sales");
  // The first window ended with OK on table 0, so the -1 below comes from the close box.
  frmSelectData again(context, prompts, help.service);
  uit::RunModal(again, [&] { uit::CloseWithCloseBox(again); });
  EXPECT_EQ(context.currentTable, -1);
}

TEST(WhereClauseWindow, KeepsBlanksInsideQuotesAndQuotesInsertedNames) {
  QueryContext context = SampleContext();
  ui::test::ScriptedPrompts prompts;
  TestHelp help;
  frmWhereClause window(context, prompts, help.service);
  uit::RunModal(window, [&] {
    auto& text = ControlOf<ui::TextBox>(window, "txtWhere");
    // The text starts with the keyword, has two blanks outside the quotes in two places and three
    // inside them; the expected condition below treats these cases differently.
    uit::TypeLikeUser(text, "WHERE  region = 'North   East'  and");
    auto& columns = ControlOf<ui::ListBox>(window, "lstColumns");
    uit::ChooseLikeUser(columns, 1);
    columns.OnDblClick();
    auto& operators = ControlOf<ui::ListBox>(window, "lstOperators");
    // Row 4 inserts " <= " with its own blanks, so that "3" can be typed straight after it.
    EXPECT_EQ(operators.List(4), "Less or equal to");
    uit::ChooseLikeUser(operators, 4);
    operators.OnDblClick();
    uit::TypeLikeUser(text, "3");
    SaveScreenshot(window, "frmWhereClause");
    uit::ClickLikeUser(ControlOf<ui::CommandButton>(window, "cmdOK"));
  });
  // Stops the test here when no condition was stored, as the next line dereferences the optional.
  ASSERT_TRUE(context.tables[0].where);
  // The leading WHERE is dropped and the two blanks before `and` shrink to one, while the three
  // blanks inside 'North   East' stay. The name was inserted right after `and` without a blank;
  // its quote separates the two words.
  EXPECT_EQ(*context.tables[0].where, "region = 'North   East' and\"my col\" <= 3");
}

TEST(WhereClauseWindow, ANameTheDataSourceCannotQuoteIsRefusedAndClearEmptiesTheField) {
  QueryContext context = SampleContext();
  // ODBC drivers report a blank as their quote character when they support no quoted names, hence
  // this value.
  context.naming.quote = " ";  // no quoting: "my col" cannot be written
  context.tables[0].where = "amount > 1";
  ui::test::ScriptedPrompts prompts;
  TestHelp help;
  prompts.Answer(ui::Reply::Ok, "Error: The name my col cannot be written in a statement of this data source.");
  frmWhereClause window(context, prompts, help.service);
  // The driver opens the window and returns while it is open, so the steps follow in sequence
  // without a callback.
  ui::test::FormDriver d(window);
  d.Open();
  EXPECT_EQ(d.Text("txtWhere"), "amount > 1");
  d.Choose("lstColumns", "my col");
  d.DoubleClick("lstColumns");
  // The refused name must leave the field as it was, with nothing inserted in part.
  EXPECT_EQ(d.Text("txtWhere"), "amount > 1");
  d.Choose("lstFunctions", "Absolute value(x)");
  d.DoubleClick("lstFunctions");
  // The function brings a blank on either side: "amount > 1" and " ABS() " give this text.
  EXPECT_EQ(d.Text("txtWhere"), "amount > 1 ABS() ");
  d.Click("cmdClear");
  EXPECT_EQ(d.Text("txtWhere"), "");
  d.Click("cmdOK");
  EXPECT_FALSE(d.IsOpen());
  EXPECT_FALSE(context.tables[0].where);  // an empty field removes the condition
  EXPECT_EQ(prompts.Unanswered(), 0u);
}

TEST(EditSqlWindow, GivesTheStatementBackExactlyAndAsksWhenItIsEmpty) {
  QueryContext context = SampleContext();
  // The uneven blanks, and the two inside the quotes, are there on purpose: unlike the condition
  // in the WHERE window, the statement must come back unchanged.
  context.sql = "SELECT a,b ,  c FROM t WHERE x = 'a  b'";
  ui::test::ScriptedPrompts prompts;
  TestHelp help;
  {
    frmEditSql window(context, prompts, help.service);
    uit::RunModal(window, [&] {
      EXPECT_EQ(ControlOf<ui::TextBox>(window, "txtSql").Text(), context.sql);
      SaveScreenshot(window, "frmEditSql");
      uit::ClickLikeUser(ControlOf<ui::CommandButton>(window, "cmdOK"));
    });
  }
  EXPECT_EQ(context.sql, "SELECT a,b ,  c FROM t WHERE x = 'a  b'");
  // Yes to this warning cancels, which the -1 below shows.
  prompts.Answer(ui::Reply::Yes, "WARNING! No SQL statement has been entered!");
  frmEditSql window(context, prompts, help.service);
  uit::RunModal(window, [&] {
    // Text of nothing but blanks counts as empty.
    ControlOf<ui::TextBox>(window, "txtSql").SetText("  ");
    uit::ClickLikeUser(ControlOf<ui::CommandButton>(window, "cmdOK"));
  });
  EXPECT_EQ(context.currentTable, -1);
  // The earlier statement is still in the context; the blank text did not replace it.
  EXPECT_EQ(context.sql, "SELECT a,b ,  c FROM t WHERE x = 'a  b'");
}

TEST(InsertNameDialogue, AFieldChoiceGivesTheQualifiedName) {
  QueryContext context = SampleContext();
  // The current table and column are both the dialogue's starting point and the place where it
  // leaves the choice; QualifiedName reads them from the context afterwards.
  context.currentTable = 0;
  context.currentColumn = 0;
  ui::test::ScriptedPrompts prompts;
  TestHelp help;
  // The last argument picks the form of the dialogue: true for field names, false for table names.
  dlgInsertName dialogue(context, prompts, help.service, true);
  uit::RunModal(dialogue, [&] {
    EXPECT_EQ(dialogue.Caption(), "ODBC Insert Field Name");
    auto& fields = ControlOf<ui::ListBox>(dialogue, "lstFields");
    uit::ChooseLikeUser(fields, 1);
    SaveScreenshot(dialogue, "dlgInsertName_fields");
    uit::ClickLikeUser(ControlOf<ui::CommandButton>(dialogue, "cmdOK"));
  });
  EXPECT_TRUE(dialogue.Confirmed());
  // Schema, table and column are joined by dots, and only the part with a blank in it is quoted.
  // The blank at the end keeps the name apart from what follows it in a statement.
  EXPECT_EQ(QualifiedName(context, true), "public.sales.\"my col\" ");
}

TEST(InsertNameDialogue, ATableChoiceGivesTheTableNameAndCancelConfirmsNothing) {
  QueryContext context = SampleContext();
  context.currentTable = 0;
  // No column is current here, since this form chooses a table.
  context.currentColumn = -1;
  ui::test::ScriptedPrompts prompts;
  TestHelp help;
  dlgInsertName dialogue(context, prompts, help.service, false);
  uit::RunModal(dialogue, [&] {
    EXPECT_EQ(dialogue.Caption(), "ODBC Insert Table Name");
    // The field list exists in this form too but is hidden, so the test checks that it does not
    // show rather than that it is missing.
    EXPECT_FALSE(ControlOf<ui::ListBox>(dialogue, "lstFields").Showing());
    uit::ChooseLikeUser(ControlOf<ui::ListBox>(dialogue, "lstTables"), 1);
    SaveScreenshot(dialogue, "dlgInsertName_tables");
    uit::ClickLikeUser(ControlOf<ui::CommandButton>(dialogue, "cmdOK"));
  });
  EXPECT_TRUE(dialogue.Confirmed());
  // "totals" has no schema, so nothing stands before the name.
  EXPECT_EQ(QualifiedName(context, false), "totals ");
  // A second dialogue on the same context; Confirmed() belongs to the dialogue, so the first one's
  // OK must not show here.
  dlgInsertName cancelled(context, prompts, help.service, false);
  uit::RunModal(cancelled, [&] { uit::ClickLikeUser(ControlOf<ui::CommandButton>(cancelled, "cmdCancel")); });
  EXPECT_FALSE(cancelled.Confirmed());
}

// Each window's Help button, and F1 in it, open the window's topic of the program's help file.
TEST(OdbcHelp, EachWindowsHelpButtonAndF1OpenItsTopicOfTheProgramsHelpFile) {
  // Declared before the cases because their functions refer to it; the loop refills this same
  // object for each window.
  QueryContext context;
  ui::test::ScriptedPrompts prompts;
  TestHelp help;
  // Four topics for five cases: the two forms of dlgInsertName share 4406.
  help.Install({4403, 4404, 4405, 4406});
  const struct {
    // A function instead of a finished window, so that each window is built after the context has
    // been refilled.
    std::function<std::unique_ptr<ui::TableForm>()> make;
    std::int32_t topic;
  } cases[] = {
      {[&] { return std::make_unique<frmSelectData>(context, prompts, help.service); }, 4403},
      {[&] { return std::make_unique<frmWhereClause>(context, prompts, help.service); }, 4404},
      {[&] { return std::make_unique<frmEditSql>(context, prompts, help.service); }, 4405},
      {[&] { return std::make_unique<dlgInsertName>(context, prompts, help.service, false); }, 4406},
      {[&] { return std::make_unique<dlgInsertName>(context, prompts, help.service, true); }, 4406},
  };
  for (const auto& c : cases) {
    context = SampleContext();
    context.currentTable = 0;
    context.currentColumn = 0;
    // The service keeps its calls across the loop, so this marks where the window's own two begin:
    // 0 for the first window, 2 for the second, 4 for the third.
    const std::size_t before = help.service.Calls().size();
    std::unique_ptr<ui::TableForm> window = c.make();
    uit::RunModal(*window, [&] {
      // F1 goes to the active window, so without this the key press could miss the window under
      // test.
      Activate(*window);
      uit::ClickLikeUser(ControlOf<ui::CommandButton>(*window, "cmdHelp"));
      uit::PressKey(Qt::Key_F1);
      // Neither way of asking for help closes the window; Cancel does, and lets RunModal return.
      uit::ClickLikeUser(ControlOf<ui::CommandButton>(*window, "cmdCancel"));
    });
    // Must stop the test when a call is missing, because the loop below indexes up to before + 1.
    ASSERT_EQ(help.service.Calls().size(), before + 2) << window->Caption();
    for (std::size_t i = before; i < before + 2; ++i) {
      const ui::Help::Call& call = help.service.Calls()[i];
      EXPECT_EQ(call.kind, ui::Help::Kind::Context) << window->Caption();
      // The call names the ".HLP" file, while `opened` names the page found for the topic.
      EXPECT_EQ(call.file, (help.folder / "Help" / "ODBCPULL.HLP").string());
      EXPECT_EQ(call.context, c.topic) << window->Caption();
      EXPECT_EQ(call.opened, help.Page(c.topic)) << window->Caption();
    }
  }
  // A message would mean that the service found no page for one of the requests.
  EXPECT_EQ(prompts.Questions().size(), 0u);
}

// The help file is named like the program, in the help folder beside the program's folder.
TEST(OdbcHelp, TheHelpFileLiesInTheHelpFolderBesideTheProgramsFolder) {
  // An extension is replaced and the case of the name is kept ("odbcpull.exe" gives
  // "odbcpull.HLP"). The last folder of the path gives way to "Help", and the dot in "tolvar-2.1"
  // must not be taken for the start of an extension.
  const std::pair<const char*, const char*> cases[] = {
      {"/opt/Progs/Bin/ODBCPULL", "/opt/Progs/Help/ODBCPULL.HLP"},
      {"/opt/Progs/Bin/odbcpull.exe", "/opt/Progs/Help/odbcpull.HLP"},
      {"/opt/tolvar-2.1/Tolvar/ODBCPULL", "/opt/tolvar-2.1/Help/ODBCPULL.HLP"},
  };
  for (const auto& [program, file] : cases) EXPECT_EQ(ProgramHelpFile(program), file) << program;
}

// Help > Contents (F1) opens the contents topic and Help > Find (Shift+F1) the index; where the
// help is not installed the user is told so, in the words tolvar uses, once for each request.
TEST(TaskWindow, HelpMenuOpensTheHelpFileOrSaysThatItIsNotInstalled) {
  ui::test::ScriptedPrompts prompts;
  TestHelp help;
  frmOdbcTask task(prompts, help.service, ParseCommandLine({}));
  ui::test::ShowAndActivate(task);
  EXPECT_EQ(task.Menus().Find("mnuContents")->Shortcut(), "F1");
  EXPECT_EQ(task.Menus().Find("mnuFind")->Shortcut(), "Shift+F1");
  // The message names the folder that is searched, which here is the test's own, so the text has
  // to be put together at run time.
  const std::string notInstalled = "The help is not installed on this computer.\r\n\r\nIts pages are looked for in " +
                                   (help.folder / "Help").string() + ".";
  prompts.Answer(ui::Reply::Ok, notInstalled).Answer(ui::Reply::Ok, notInstalled);
  uit::PressKey(Qt::Key_F1);
  uit::PressKey(Qt::Key_F1, Qt::ShiftModifier);
  // Checked before the loop, which would pass without checking anything if no question had been
  // asked.
  ASSERT_EQ(prompts.Questions().size(), 2u);
  for (const auto& question : prompts.Questions()) {
    EXPECT_EQ(question.text, notInstalled);
    EXPECT_EQ(question.title, "Tolvar ODBC Query");
    EXPECT_EQ(question.icon, ui::MessageIcon::Information);
  }
  // A request is recorded even when nothing could be opened.
  ASSERT_EQ(help.service.Calls().size(), 2u);
  EXPECT_EQ(help.service.Calls()[0].kind, ui::Help::Kind::Context);
  EXPECT_EQ(help.service.Calls()[0].context, 4401);
  EXPECT_EQ(help.service.Calls()[1].kind, ui::Help::Kind::Keyword);
  // Find asks for an empty keyword, and once the help is installed that opens index.html, as the
  // end of the test shows.
  EXPECT_EQ(help.service.Calls()[1].topic, "");
  for (const ui::Help::Call& call : help.service.Calls())
    EXPECT_EQ(call.file, (help.folder / "Help" / "ODBCPULL.HLP").string());

  help.Install({4401});  // installed: the pages open and nothing is said
  task.Menus().Find("mnuContents")->Trigger();
  task.Menus().Find("mnuFind")->Trigger();
  // Still the two questions from before: the same window finds the pages now, so they are looked
  // for at each request and not once at the start.
  EXPECT_EQ(prompts.Questions().size(), 2u);
  EXPECT_EQ(help.viewed,
            (std::vector<std::string>{help.Page(4401), (help.folder / "Help" / "ODBCPULL" / "index.html").string()}));
  task.Unload();
}

// The text of each control of a message window: caption, state, native error, message.
std::string MessageWindowText(ui::TableForm& window) {
  // Joins the texts into one string so that a test can compare a whole window at once. A control
  // that is no label makes the cast throw, and the window must still be open when this is called.
  ui::test::FormDriver d(window);
  return window.Caption() + " | " + dynamic_cast<ui::Label&>(d.Control("lblStateValue")).Caption() + " | " +
         dynamic_cast<ui::Label&>(d.Control("lblCodeValue")).Caption() + " | " + d.Text("txtMessage");
}

// Each diagnostic record in a message window of its own, one after the other: its state, its
// native error in hexadecimal and its message, titled as an error or a warning. OK closes it, and
// so does Escape.
TEST(MessageWindow, ShowsEachDiagnosticRecordInTurn) {
  ui::test::ScriptedPrompts prompts;
  TestHelp help;
  WindowedRetrievalUi windows(prompts, help.service);
  std::vector<std::string> shown;
  // Takes the place of the window's own modal loop and is called once for each record; the size of
  // `shown` tells which window is open.
  windows.showModal = [&](ui::TableForm& window) {
    uit::RunModal(window, [&] {
      // Needed for Escape, which goes to the active window.
      Activate(window);
      shown.push_back(MessageWindowText(window));
      if (shown.size() == 1) SaveScreenshot(window, "frmOdbcMessage");
      if (shown.size() == 2) uit::PressKey(Qt::Key_Escape);
      else uit::ClickLikeUser(ControlOf<ui::CommandButton>(window, "cmdOK"));
    });
  };
  // The native error is written as 32 bits in hexadecimal without leading zeros: -1 gives
  // FFFFFFFF, 255 gives FF and 26 gives 1A.
  windows.ShowDiagnostics(
      {{"42S22", -1, "[SQLite]no such column: nosuch (1)"}, {"01004", 255, "String data, right truncated"}}, false);
  windows.ShowDiagnostics({{"01000", 26, "General warning"}}, true);
  EXPECT_THAT(shown, ::testing::ElementsAre(
                         "Tolvar ODBC Error Message | 42S22 | FFFFFFFF | [SQLite]no such column: nosuch (1)",
                         "Tolvar ODBC Error Message | 01004 | FF | String data, right truncated",
                         "Tolvar ODBC Warning Message | 01000 | 1A | General warning"));
  // The records must come in windows of their own and not through the prompt service.
  EXPECT_EQ(prompts.Questions().size(), 0u);
}

// A statement the database refuses: the driver's own record comes in the message window, then
// the retrieval asks whether to edit the statement and says that it read nothing.
TEST(MessageWindow, ShowsTheDriversRecordOfAStatementTheDatabaseRefuses) {
  const SqliteSource source("odbcpull_diagnostics", "CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1);");
  if (!source.Missing().empty()) GTEST_SKIP() << source.Missing();
  testkit::TemporaryFolder folder("odbcpull-diagnostics");
  // The first line marks the file, the second is the connection string and the statement follows.
  // Table t has no column "nosuch", so the connection succeeds and the statement fails.
  testing::WriteText(folder / "q.tdb", "ODBC Data\nDSN=odbcpull_diagnostics;\nSELECT nosuch FROM t\n");
  ui::test::ScriptedPrompts prompts;
  // Answers are given in the order of the questions. No ends the attempt; the note that nothing
  // was read comes after it.
  prompts.Answer(ui::Reply::No, "Do you want to edit the SQL statement to correct this error?");
  prompts.Answer(ui::Reply::Ok, "Error reading ODBC Data!");
  TestHelp help;
  WindowedRetrievalUi windows(prompts, help.service);
  std::vector<std::string> shown;
  windows.showModal = [&](ui::TableForm& window) {
    uit::RunModal(window, [&] {
      shown.push_back(MessageWindowText(window));
      uit::ClickLikeUser(ControlOf<ui::CommandButton>(window, "cmdOK"));
    });
  };
  converter::ConverterSettings settings;
  Retrieval retrieval(windows, settings);
  EXPECT_FALSE(retrieval.Run(folder / "q.tdb"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_THAT(shown[0], ::testing::StartsWith("Tolvar ODBC Error Message | "));
  // Looks for a part of the message only, since the words around it are the driver's own.
  EXPECT_THAT(shown[0], ::testing::HasSubstr("no such column: nosuch"));
  EXPECT_EQ(prompts.Unanswered(), 0u);
}

TEST(DataSourceDialogue, BuildsTheConnectionStringFromTheChosenSource) {
  // The second name holds a semicolon, which would end a value in a connection string unless the
  // value is put in braces.
  dlgDataSource dialogue({{"sales", "SQLite3"}, {"stock; x", ""}});
  uit::RunModal(dialogue, [&] {
    auto& ok = ControlOf<ui::CommandButton>(dialogue, "cmdOK");
    // OK is disabled until a source has been chosen.
    EXPECT_FALSE(ok.Enabled());
    uit::ChooseLikeUser(ControlOf<ui::ListBox>(dialogue, "lstSources"), 1);
    uit::TypeLikeUser(ControlOf<ui::TextBox>(dialogue, "txtUser"), "ann");
    uit::TypeLikeUser(ControlOf<ui::TextBox>(dialogue, "txtPassword"), "p;w");
    SaveScreenshot(dialogue, "dlgDataSource");
    uit::ClickLikeUser(ok);
  });
  ASSERT_TRUE(dialogue.Result());
  // Braces go round the values with a semicolon, {stock; x} and {p;w}; "ann" needs none.
  EXPECT_EQ(*dialogue.Result(), "DSN={stock; x};UID=ann;PWD={p;w};");
  // With a source given by name and no list, the dialogue opens in its password form.
  dlgDataSource password({}, std::string("sales"));
  uit::RunModal(password, [&] {
    SaveScreenshot(password, "dlgDataSource_password");
    uit::ClickLikeUser(ControlOf<ui::CommandButton>(password, "cmdCancel"));
  });
  EXPECT_FALSE(password.Result());
}

// Every form of a retrieval, each way it opens, as it opens and with every box ticked.
TEST(OdbcWindowsLayout, NoControlOverlapsAnotherOrClipsItsCaption) {
  QueryContext context = SampleContext();
  ui::test::ScriptedPrompts prompts;
  TestHelp help;
  // The windows are all built on the one context before any is opened; the loop refills it in
  // place, so their references stay good.
  frmSelectData select(context, prompts, help.service);
  frmWhereClause where(context, prompts, help.service);
  frmEditSql edit(context, prompts, help.service);
  dlgInsertName tables(context, prompts, help.service, false);
  dlgInsertName fields(context, prompts, help.service, true);
  dlgDataSource sources({{"sales", "SQLite3"}, {"stock", ""}});
  dlgDataSource password({}, std::string("sales"));
  frmOdbcMessage error({"42S22", -1, "[SQLite]no such column: nosuch (1)"}, false);
  frmOdbcMessage warning({"01004", 255, "String data, right truncated"}, true);
  dlgOdbcAbout about;
  for (ui::TableForm* form : std::initializer_list<ui::TableForm*>{&select, &where, &edit, &tables, &fields, &sources,
                                                                   &password, &error, &warning, &about}) {
    // An earlier window may have changed the context, so each one starts from the same sample.
    context = SampleContext();
    ui::test::FormDriver(*form).Open();
    EXPECT_THAT(ui::test::LayoutFindings(*form), ::testing::IsEmpty()) << form->Caption();
    // Ticking a box may change which controls show, so the layout is checked a second time.
    ui::test::TickEveryBox(*form);
    EXPECT_THAT(ui::test::LayoutFindings(*form), ::testing::IsEmpty()) << form->Caption() << ", every box ticked";
    // Closes the form before the next one opens.
    form->Unload();
  }
}

// The program built into the program folder reruns a retrieval file in batch.
TEST(OdbcProgram, RerunsARetrievalFileIntoAWorksheetInBatch) {
  const SqliteSource source("odbcpull_batch",
                            "CREATE TABLE t (a INTEGER, b TEXT); INSERT INTO t VALUES (1, 'x'), (2, 'y');");
  if (!source.Missing().empty()) GTEST_SKIP() << source.Missing();
  testkit::TemporaryFolder folder("odbcpull-batch");
  testing::WriteText(folder / "q.tdb", "ODBC Data\nDSN=odbcpull_batch;\nSELECT a, b\nFROM t\n");
  // The first name after -c is the worksheet to write and the second the retrieval file to run.
  // What the program writes as errors goes to errors.txt.
  const auto run = testing::RunProgram({ODBCPULL_PATH, "-c", (folder / "out.wor").string(), (folder / "q.tdb").string()},
                                       {}, folder / "errors.txt");
  // The text after << is worked out only when the check fails, so "cat" is not run after a
  // success.
  EXPECT_EQ(run.status, 0) << testing::RunProgram({"cat", (folder / "errors.txt").string()}).output;
  EXPECT_TRUE(std::filesystem::exists(folder / "out.wor"));
  // The help file is looked for relative to the program's folder, so it matters where the build
  // puts the program.
  EXPECT_EQ(std::filesystem::path(ODBCPULL_PATH).parent_path().filename(), "Tolvar");
  // Relative names are taken in the start folder.
  EXPECT_EQ(testing::RunProgram({ODBCPULL_PATH, "-d=" + folder.Path().string(), "-c", "relative.wor", "q.tdb"}).status, 0);
  EXPECT_TRUE(std::filesystem::exists(folder / "relative.wor"));
  // This connection string names a driver file instead of a data source. The run must end with
  // status 1 and leave no worksheet.
  testing::WriteText(folder / "bad.tdb", "ODBC Data\nDRIVER=/tmp/x.so;\nSELECT a FROM t\n");
  EXPECT_EQ(testing::RunProgram({ODBCPULL_PATH, "-c", (folder / "bad.wor").string(), (folder / "bad.tdb").string()},
                                {}, folder / "errors.txt").status,
            1);
  EXPECT_FALSE(std::filesystem::exists(folder / "bad.wor"));
}

// The task window's keys, each with one owner; F3 reruns a saved retrieval. Every road out ends
// the program at once and asks nothing: Query > Exit, Alt+F4, the bar's own Exit, the close box.
TEST(TaskWindow, EachKeyHasOneOwnerAndEveryExitEndsTheProgramWithoutAQuestion) {
  ui::test::ScriptedPrompts prompts;
  TestHelp help;
  frmOdbcTask task(prompts, help.service, ParseCommandLine({}));
  int ended = 0;
  // Set once on the form and kept when it is loaded again, so it counts all four exits.
  task.OnUnloaded = [&] { ++ended; };
  ui::test::ShowAndActivate(task);
  EXPECT_EQ(ui::test::ShortcutClashes(task), std::vector<std::string>{});
  const std::pair<const char*, const char*> keys[] = {
      {"mnuDatabase", "F2"}, {"mnuRerun", "F3"}, {"mnuExit", "Alt+F4"}, {"mnuContents", "F1"}, {"mnuFind", "Shift+F1"},
      {"mnuAbout", ""},      {"mnuBarExit", ""}};
  for (const auto& [item, key] : keys) EXPECT_EQ(task.Menus().Find(item)->Shortcut(), key) << item;
  const ui::MenuItem& barExit = *task.Menus().Find("mnuBarExit");
  // No parent and no menu of its own: the item sits on the bar itself and acts when clicked.
  EXPECT_EQ(barExit.Parent(), nullptr);
  EXPECT_FALSE(barExit.IsMenu());
  EXPECT_EQ(barExit.Caption(), "E&xit");

  // Stands for Cancel in the file box, so F3 ends after this one question.
  prompts.AnswerFile(std::nullopt);
  uit::PressKey(Qt::Key_F3);
  ASSERT_EQ(prompts.Questions().size(), 1u);
  EXPECT_EQ(prompts.Questions()[0].file.title, "Tolvar Open ODBC data retrieval file");

  const std::pair<const char*, std::function<void()>> exits[] = {
      {"Query > Exit", [&] { task.Menus().Find("mnuExit")->Trigger(); }},
      {"Alt+F4", [] { uit::PressKey(Qt::Key_F4, Qt::AltModifier); }},
      {"the bar's Exit", [&] { task.Menus().Find("mnuBarExit")->Trigger(); }},
      {"the close box", [&] { ui::test::CloseWithCloseBox(task); }},
  };
  int expected = 0;
  for (const auto& [road, leave] : exits) {
    // Each exit unloads the form, so it is loaded and shown again for the next one.
    if (!task.IsLoaded()) ui::test::ShowAndActivate(task);
    leave();
    // Exactly one more each time: an exit that unloaded the form twice, or not at all, would show
    // here.
    EXPECT_EQ(ended, ++expected) << road;
    EXPECT_FALSE(task.IsLoaded()) << road;
  }
  // The one question is still the file box of F3; none of the exits asked anything.
  EXPECT_EQ(prompts.Questions().size(), 1u);
}

// Ctrl+F1 and Alt+F1 open the kit's help file "todbc" of the help folder. Until it is installed
// they ask for one: a folder, a file that cannot be read and a file without help pages are
// refused, each in its words, and asked again; Cancel gives up until the next request. The file
// found is kept for the run.
TEST(TaskWindow, KitHelpKeysAskForAHelpFileUntilOneOpens) {
  ui::test::ScriptedPrompts prompts;
  TestHelp help;
  // Beside "Help" and not in it, so the kit's help is not found without asking.
  const fs::path elsewhere = help.folder / "elsewhere";
  // The folder "mine" holds the pages of "mine.hlp". "plain.txt" gets no such folder and is
  // therefore refused.
  fs::create_directories(elsewhere / "mine");
  std::ofstream(elsewhere / "mine.hlp") << "help";
  std::ofstream(elsewhere / "mine" / "index.html") << "<p>kit</p>";
  std::ofstream(elsewhere / "plain.txt") << "no help";
  frmOdbcTask task(prompts, help.service, ParseCommandLine({}));
  ui::test::ShowAndActivate(task);

  // In order: a folder, a file that does not exist, a file without pages, then Cancel. The
  // refusals between them are message boxes and need an answer too.
  prompts.AnswerFile(elsewhere.string())
      .Answer(ui::Reply::Ok, "Invalid help file, please choose another.")
      .AnswerFile((elsewhere / "missing.hlp").string())
      .Answer(ui::Reply::Ok, "Help file is unreadable, please choose another.")
      .AnswerFile((elsewhere / "plain.txt").string())
      .Answer(ui::Reply::Ok, "Invalid help file, please choose another.")
      .AnswerFile(std::nullopt);
  // One key press leads through all four file boxes.
  uit::PressKey(Qt::Key_F1, Qt::ControlModifier);
  EXPECT_EQ(prompts.Unanswered(), 0u);
  std::vector<std::string> asked;
  // The icon's number is kept in the text because the same words come with 16 for the folder and
  // with 64 for the file without pages.
  for (const auto& q : prompts.Questions())
    asked.push_back(q.kind == ui::test::ScriptedPrompts::Kind::File
                        ? "file: " + q.file.title + " in " + q.file.initialFolder
                        : std::to_string(static_cast<int>(q.icon)) + ": " + q.text + " (" + q.title + ")");
  const std::string box = "file: Please Find and Open help file... in " + (help.folder / "Help").string();
  EXPECT_EQ(asked, (std::vector<std::string>{box, "16: Invalid help file, please choose another. (Tolvar ODBC Query)",
                                             box, "16: Help file is unreadable, please choose another. (Tolvar ODBC Query)",
                                             box, "64: Invalid help file, please choose another. (Tolvar ODBC Query)", box}));
  EXPECT_TRUE(help.service.Calls().empty());  // given up: nothing opened, nothing said

  // Giving up before was not remembered, so this request asks again.
  prompts.AnswerFile((elsewhere / "mine.hlp").string());
  uit::PressKey(Qt::Key_F1, Qt::AltModifier);  // asked again, and found
  uit::PressKey(Qt::Key_F1, Qt::ControlModifier);  // kept: no question
  // Seven questions came before, four file boxes and three refusals; Alt+F1 added one and Ctrl+F1
  // none.
  EXPECT_EQ(prompts.Questions().size(), 8u);
  ASSERT_EQ(help.service.Calls().size(), 2u);
  // Alt+F1 was pressed first and asks by keyword, Ctrl+F1 asks for the contents; with this file
  // both open index.html.
  EXPECT_EQ(help.service.Calls()[0].kind, ui::Help::Kind::Keyword);
  EXPECT_EQ(help.service.Calls()[1].kind, ui::Help::Kind::Contents);
  const std::string kitContents = (elsewhere / "mine" / "index.html").string();
  EXPECT_EQ(help.viewed, (std::vector<std::string>{kitContents, kitContents}));
  task.Unload();

  // Installed in the help folder, it opens without a question.
  fs::create_directories(help.folder / "Help" / "todbc");
  std::ofstream(help.folder / "Help" / "todbc" / "index.html") << "<p>kit</p>";
  ui::test::ShowAndActivate(task);
  uit::PressKey(Qt::Key_F1, Qt::ControlModifier);
  EXPECT_EQ(prompts.Questions().size(), 8u);
  // After the reload the help folder's own file is used and not the "mine.hlp" found earlier.
  EXPECT_EQ(help.viewed.back(), (help.folder / "Help" / "todbc" / "index.html").string());
  task.Unload();
}

// Help > About shows the program's name in Times, 14 point, and its version, centred over the
// task window; OK closes it, and so does its close box.
TEST(TaskWindow, AboutBoxShowsTheNameAndVersionCentredOverTheTaskWindow) {
  ui::test::ScriptedPrompts prompts;
  TestHelp help;
  frmOdbcTask task(prompts, help.service, ParseCommandLine({}));
  ui::test::ShowAndActivate(task);
  const std::function<void(ui::Form&)> closes[] = {
      [](ui::Form& about) { uit::ClickLikeUser(*about.FindControl("cmdOK")); },
      [](ui::Form& about) { ui::test::CloseWithCloseBox(about); },
  };
  // The second round also shows that the box can be opened again after it was closed.
  for (const auto& close : closes) {
    task.Menus().Find("mnuAbout")->Trigger();
    // The box is one object that belongs to the task window, and Trigger returns while it is open.
    dlgOdbcAbout& about = task.AboutBox();
    ASSERT_TRUE(about.IsShown());
    ui::test::FormDriver d(about);
    EXPECT_EQ(about.Caption(), "About Tolvar ODBC Query");
    const auto caption = [&](const char* name) { return dynamic_cast<ui::Label&>(d.Control(name)).Caption(); };
    EXPECT_EQ(caption("lblName"), "Tolvar ODBC Query");
    EXPECT_EQ(caption("lblVersion"), "ODBCPULL version " ODBCPULL_VERSION);
    const QFont font = d.Control("lblName").Widget()->font();
    EXPECT_EQ(font.family(), "Times");
    EXPECT_EQ(font.pointSize(), 14);
    // The frames are compared, title bar included, since that is what the user sees as centred.
    const QPoint off = about.Window()->frameGeometry().center() - task.Window()->frameGeometry().center();
    EXPECT_LE(off.manhattanLength(), 4) << off.x() << ", " << off.y();  // rounding of odd sizes
    close(about);
    // Lets pending events run so that the closing is finished before it is checked.
    uit::ProcessEvents();
    EXPECT_FALSE(about.IsLoaded());
  }
  EXPECT_TRUE(prompts.Questions().empty());
  task.Unload();
}

// A retrieval file named on the command line: rerun, the note, the worksheet proposed beside
// it, written, and the program ends (close after save).
TEST(TaskWindow, RerunsTheCommandLinesRetrievalFileAndSavesBesideIt) {
  const SqliteSource source("odbcpull_task",
                            "CREATE TABLE t (a INTEGER, b TEXT); INSERT INTO t VALUES (1, 'x'), (2, 'y');");
  if (!source.Missing().empty()) GTEST_SKIP() << source.Missing();
  testkit::TemporaryFolder folder("odbcpull-task");
  testing::WriteText(folder / "query.tdb", "ODBC Data\nDSN=odbcpull_task;\nSELECT a, b FROM t\n");
  ui::test::ScriptedPrompts prompts;
  TestHelp help;
  prompts.Answer(ui::Reply::Ok, "Retrieved 2 columns by 2 rows of data from ODBC Query");
  prompts.AnswerFile((folder / "query.WOR").string());
  // Parsed with a worksheet name so that "/c" is accepted and the window closes after saving; the
  // next line takes the name away again and leaves that setting.
  CommandLine line = ParseCommandLine({"/c", "first.wor", (folder / "query.tdb").string()});
  line.worksheet.clear();  // not a batch: the window asks
  frmOdbcTask task(prompts, help.service, line);
  bool ended = false;
  // Set before Start, which runs the retrieval, saves and unloads the window before it returns.
  task.OnUnloaded = [&] { ended = true; };
  task.Load();
  task.Start();
  EXPECT_TRUE(ended);
  EXPECT_FALSE(task.IsLoaded());
  EXPECT_TRUE(std::filesystem::exists(folder / "query.WOR"));
  ASSERT_EQ(prompts.Questions().size(), 2u);
  EXPECT_EQ(prompts.Questions()[1].file.title, "Tolvar Save ODBC data in Worksheet");
  // The proposed name is the retrieval file's with its extension replaced: query.tdb gives
  // query.WOR.
  EXPECT_EQ(prompts.Questions()[1].file.fileName, "query.WOR");
  EXPECT_EQ(prompts.Unanswered(), 0u);
  task.Unload();
}

}  // namespace
}  // namespace tolvar::odbcpull
