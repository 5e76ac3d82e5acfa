// The MDI frame: menus and menu arrays, the per-child menu bar, late-bound members of the
// active child, the window list, toolbar and status bar, and closing.

#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QTextEdit>

#include <algorithm>
#include <string>
#include <vector>

#include "testing/locales.h"
#include "platform/ui/mdi.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/user_actions.h"

namespace tolvar::ui::test {
namespace {

// Drives a main window with three child windows and checks which menu bar shows, which handlers
// run, how windows are listed and cycled, and how closing is agreed. Handlers of the frame's menus
// and toolbar, and the activation events of the children, write to one log in the frame, so tests
// compare the order of events as a list of texts. The children differ in whether they bring their
// own menu bar and whether they offer SaveForm. The fixture shows the frame, then the children,
// and clears the log, so a test's log starts with its own actions.
class MainWindow final : public MdiFrame {
 public:
  MainWindow() : MdiFrame("frmMain") {}

  // Shared with the child windows, which add their activations here. A test that switches windows
  // finds those lines among the menu entries.
  std::vector<std::string> log;
  MenuItem* mnuFileSave = nullptr;
  MenuItem* mnuRecall = nullptr;
  MenuItem* mnuWindow = nullptr;

 protected:
  void CreateControls() override {
    SetCaption("Tolvar+ for Windows");
    MenuBar& menus = Menus();
    MenuItem& file = menus.AddMenu(nullptr, "mnuFile", "&File");
    mnuFileSave = &menus.AddItem(file, "mnuFileSave", "&Save", "Ctrl+S");
    mnuFileSave->OnClick = [this] {
      // Late bound: a window that does not offer SaveForm is left alone.
      if (ChildForm* child = ActiveChild()) Offer(child->Commands().SaveForm);
    };
    menus.AddItem(file, "mnuFileSep3", "-");
    // The trailing 0 makes this element 0 of a menu array, from which LoadArrayItem can add
    // others. The caption "-" makes it a separator, hidden until there is something to list under
    // it.
    menus.AddItem(file, "mnuFileList", "-", {}, 0).SetVisible(false);
    // One handler serves the whole array, including elements loaded later, and learns from the
    // index which one was chosen.
    menus.SetArrayHandler("mnuFileList", [this](int index) { log.push_back("file " + std::to_string(index)); });
    MenuItem& submit = menus.AddMenu(nullptr, "mnuSubmit", "S&ubmit");
    menus.AddItem(submit, "mnuSubmitInputWindow", "Current &Window", "Ctrl+W").OnClick = [this] {
      log.push_back("submit");
    };
    MenuItem& edit = menus.AddMenu(nullptr, "mnuEdit", "&Edit");
    mnuRecall = &menus.AddMenu(&edit, "mnuEditRecallDummy", "Recall");
    // The index 1 is part of this item's identity: tests look it up by name together with 1.
    menus.AddItem(*mnuRecall, "mnuEditRecall", "Last &Dialog", "F11", 1).OnClick = [this] { log.push_back("recall"); };
    MenuItem& flags = menus.AddItem(edit, "mnuEditFlags", "Disable &Warnings", "F6", 0);
    // The capture refers to the menu item itself and not to the local name, so it still works
    // after CreateControls has returned. It reads the check mark when the item is chosen.
    flags.OnClick = [this, &flags] { log.push_back(flags.Checked() ? "checked" : "unchecked"); };
    mnuWindow = &menus.AddMenu(nullptr, "mnuWindow", "&Window");
    AddWindowListMenu(*mnuWindow);

    ToolBar().AddButton("Save", "Save current Window");
    ToolBar().AddSeparator("Sep1");
    // Starts disabled so that a test can show a click being ignored first and then accepted.
    ToolBar().AddButton("EditLastDlg", "Edit last dialogue").SetEnabled(false);
    ToolBar().OnButtonClick = [this](ToolbarButton& button) { log.push_back("button " + button.Key()); };
    Status().AddPanel("server", "not running");
  }
};

class Document final : public ChildForm {
 public:
  Document(std::string name, MainWindow& frame, bool ownMenus, bool offersSave)
      : ChildForm(name, frame), frame_(frame), ownMenus_(ownMenus), offersSave_(offersSave) {}

  int saves = 0;
  bool refuseClosing = false;
  // Records the reason given each time the window is asked whether it may close, refused attempts
  // included.
  std::vector<UnloadMode> queryModes;
  MenuItem* mnuChartUndo = nullptr;
  MenuItem* mnuWindow = nullptr;

 protected:
  void CreateControls() override {
    SetCaption(Name());
    if (ownMenus_) {
      MenuBar& menus = CreateOwnMenuBar();
      MenuItem& chart = menus.AddMenu(nullptr, "mnuChart", "&Chart");
      mnuChartUndo = &menus.AddItem(chart, "mnuChartUndo", "&Undo");
      mnuWindow = &menus.AddMenu(nullptr, "mnuWindow", "&Window");
      menus.AddItem(*mnuWindow, "mnuWindowResetSize", "R&eset Size");
      // Called after "Reset Size" has been added; the window entries follow the menu's own items.
      ListWindowsIn(*mnuWindow);
    }
    // Without this assignment the child has no save command to offer, and File > Save passes it
    // by.
    if (offersSave_) Commands().SaveForm = [this] { ++saves; };
  }
  void Form_Activate() override { frame_.log.push_back("activate " + Name()); }
  void Form_Deactivate() override { frame_.log.push_back("deactivate " + Name()); }
  void Form_QueryUnload(bool& cancel, UnloadMode mode) override {
    queryModes.push_back(mode);
    // The same flag answers every request, so a window goes on refusing until the test resets it.
    cancel = refuseClosing;
  }

 private:
  // A reference, so the frame must outlive its documents.
  MainWindow& frame_;
  bool ownMenus_;
  bool offersSave_;
};

class MdiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ShowAndActivate(frame);
    // The order of showing counts: it numbers the windows 1 to 3 in the Window menus and sets the
    // order for Ctrl+Tab. The last one shown, output, is active when a test begins.
    for (Document* child : {&graph, &text, &output}) child->Show();
    frame.log.clear();
  }
  void TearDown() override {
    // A child that still refuses would cancel the frame's unloading and leave the windows loaded.
    for (Document* child : {&graph, &text, &output}) child->refuseClosing = false;
    frame.Unload();
    ProcessEvents();
  }
  // Declared before the documents because members are built in this order and destroyed in
  // reverse: the documents refer to the frame in their constructors and go before it does.
  MainWindow frame;
  Document graph{"frmGraph", frame, true, true};
  Document text{"frmInput", frame, false, false};
  Document output{"frmOutput", frame, false, true};
};

TEST_F(MdiTest, AWindowWithoutSaveFormIsLeftAloneByFileSave) {
  frame.ActivateChild(text);
  frame.mnuFileSave->Trigger();
  // The sum covers both windows that can save: the command does not fall through to another window
  // when the active one lacks it.
  EXPECT_EQ(graph.saves + output.saves, 0);
  frame.ActivateChild(output);
  frame.mnuFileSave->Trigger();
  EXPECT_EQ(output.saves, 1);
}

TEST_F(MdiTest, AChildsOwnMenuBarTakesThePlaceOfTheMainOneWhileItIsActive) {
  frame.ActivateChild(graph);
  EXPECT_EQ(frame.ActiveChild(), &graph);
  EXPECT_EQ(frame.ShownMenuBar(), graph.OwnMenuBar());
  graph.mnuChartUndo->SetEnabled(false);
  frame.ActivateChild(output);
  EXPECT_EQ(frame.ShownMenuBar(), &frame.Menus());
  frame.ActivateChild(graph);
  EXPECT_EQ(frame.ShownMenuBar(), graph.OwnMenuBar());
  EXPECT_FALSE(graph.mnuChartUndo->Enabled()) << "its items keep their states";
  // Output was active at the start, so its deactivation comes first. Each switch logs the window
  // being left before the one being entered.
  EXPECT_EQ(frame.log, (std::vector<std::string>{"deactivate frmOutput", "activate frmGraph", "deactivate frmGraph",
                                                 "activate frmOutput", "deactivate frmOutput", "activate frmGraph"}));
  ASSERT_TRUE(graph.Unload());
  EXPECT_NE(frame.ActiveChild(), &graph);
  EXPECT_EQ(frame.ShownMenuBar(), &frame.Menus()) << "the main bar is back when the child goes";
}

TEST_F(MdiTest, MenuArraysGrowAtRunTimeInIndexOrder) {
  MenuBar& menus = frame.Menus();
  // Found by a name in capitals: lookup ignores letter case.
  MenuItem& separator = *menus.Find("MNUFILELIST", 0);
  EXPECT_TRUE(separator.IsSeparator());
  // Element 2 is loaded before element 1 on purpose, to show that the place in the menu follows
  // the index and not the order of loading.
  menus.LoadArrayItem("mnuFileList", 2).SetCaption("&2 B.WOR");
  menus.LoadArrayItem("mnuFileList", 1).SetCaption("&1 A.WOR");
  separator.SetVisible(true);
  const QList<QAction*> actions = menus.Find("mnuFile")->Menu()->actions();
  // Save, the fixed separator and array elements 0, 1 and 2 make five, which puts elements 1 and 2
  // at positions 3 and 4.
  ASSERT_EQ(actions.size(), 5);
  EXPECT_EQ(actions.at(3)->text().toStdString(), "&1 A.WOR");
  EXPECT_EQ(actions.at(4)->text().toStdString(), "&2 B.WOR");
  menus.Find("mnuFileList", 2)->Trigger();
  EXPECT_EQ(frame.log, std::vector<std::string>{"file 2"}) << "the array's handler gets the index";
  menus.UnloadArrayItem("mnuFileList", 2);
  EXPECT_EQ(menus.Array("mnuFileList").size(), 2u);
  // The File menu was added without an index, so it has no array to extend.
  EXPECT_THROW(menus.LoadArrayItem("mnuFile", 1), std::logic_error) << "not an array";
}

TEST_F(MdiTest, ADisabledMenuBlocksEverythingBelowIt) {
  MenuItem& lastDialog = *frame.Menus().Find("mnuEditRecall", 1);
  frame.mnuRecall->SetEnabled(false);
  // Enabled tells the item's own state, while Available also takes the menus above it into
  // account. Disabling the parent leaves the first alone and turns the second off.
  EXPECT_TRUE(lastDialog.Enabled());
  EXPECT_FALSE(lastDialog.Available());
  lastDialog.Trigger();
  frame.mnuRecall->SetEnabled(true);
  lastDialog.Trigger();
  // A single entry: the first Trigger, made while the parent was disabled, did not reach the
  // handler.
  EXPECT_EQ(frame.log, std::vector<std::string>{"recall"});
}

TEST_F(MdiTest, ChoosingACheckedItemLeavesTheCheckMarkToItsHandler) {
  MenuItem& flags = *frame.Menus().Find("mnuEditFlags", 0);
  flags.SetChecked(true);
  flags.Trigger();
  // A checkable QAction flips its mark when triggered. Here the mark must stay as it was, both in
  // the item and in the Qt action, because changing it is left to the handler, and this one only
  // reads it.
  EXPECT_TRUE(flags.Checked());
  EXPECT_TRUE(flags.Action()->isChecked());
  EXPECT_EQ(frame.log, std::vector<std::string>{"checked"});
  EXPECT_EQ(flags.Shortcut(), "F6");
}

// The texts of a Window menu as it opens: its own items, then the open windows (the active one
// checked).
std::vector<std::string> MenuTexts(MenuItem& menu) {
  // The window list is brought up to date when the menu is about to open. Sending the signal by
  // hand does that without showing a popup.
  emit menu.Menu()->aboutToShow();
  std::vector<std::string> texts;
  for (QAction* action : menu.Menu()->actions())
    if (!action->isSeparator()) texts.push_back(action->text().toStdString() + (action->isChecked() ? " *" : ""));
  return texts;
}

TEST_F(MdiTest, EveryWindowMenuListsTheChildWindows) {
  frame.ActivateChild(text);
  EXPECT_EQ(MenuTexts(*frame.mnuWindow), (std::vector<std::string>{"&1 frmGraph", "&2 frmInput *", "&3 frmOutput"}));
  // A child's own Window menu lists them after its items, by the same routine, each time it opens.
  frame.ActivateChild(graph);
  EXPECT_EQ(MenuTexts(*graph.mnuWindow),
            (std::vector<std::string>{"R&eset Size", "&1 frmGraph *", "&2 frmInput", "&3 frmOutput"}));
  ASSERT_TRUE(output.Unload());
  EXPECT_EQ(MenuTexts(*graph.mnuWindow), (std::vector<std::string>{"R&eset Size", "&1 frmGraph *", "&2 frmInput"}));
  // Choosing a listed window activates it.
  for (QAction* action : graph.mnuWindow->Menu()->actions())
    if (action->text() == QStringLiteral("&2 frmInput")) action->trigger();
  // The entry was triggered through its Qt action, as a user's choice would be, and the frame's
  // idea of the active child followed.
  EXPECT_EQ(frame.ActiveChild(), &text);
  EXPECT_EQ(MenuTexts(*frame.mnuWindow), (std::vector<std::string>{"&1 frmGraph", "&2 frmInput *"}));
}

// Ctrl+Tab and Ctrl+F6 go to the next window in the order they opened, wrapping; with Shift
// back; whichever window has the focus, one with its own menu bar too.
TEST_F(MdiTest, CtrlTabAndCtrlF6CycleTheChildWindows) {
  frame.ActivateChild(graph);
  ProcessEvents();
  const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
    PressKey(key, modifiers);
    ProcessEvents();
    // Gives a name even when no child is active, so a failure prints "none" instead of following a
    // null pointer.
    return frame.ActiveChild() ? frame.ActiveChild()->Name() : std::string("none");
  };
  EXPECT_EQ(press(Qt::Key_Tab, Qt::ControlModifier), "frmInput");
  EXPECT_EQ(press(Qt::Key_F6, Qt::ControlModifier), "frmOutput");
  // Output opened last, so the next window wraps round to graph, the first.
  EXPECT_EQ(press(Qt::Key_Tab, Qt::ControlModifier), "frmGraph");
  // Qt reports Tab with Shift as Backtab, hence the different key. Going back from graph wraps to
  // output.
  EXPECT_EQ(press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier), "frmOutput");
  EXPECT_EQ(press(Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier), "frmInput");
  EXPECT_EQ(ShortcutClashes(frame), std::vector<std::string>{});
}

TEST_F(MdiTest, ToolbarButtonsByKeyAndStatusPanelsByKey) {
  frame.ToolBar().Click("SAVE");
  frame.ToolBar().Click("EditLastDlg");  // disabled
  frame.ToolBar().Button("editlastdlg")->SetEnabled(true);
  frame.ToolBar().Click("EditLastDlg");
  // The log holds the key as the button was given it, "Save", not the "SAVE" used to find it. The
  // click on the disabled button left no entry.
  EXPECT_EQ(frame.log, (std::vector<std::string>{"button Save", "button EditLastDlg"}));
  frame.Status().Panel("SERVER")->SetText("ready");
  EXPECT_EQ(frame.Status().Panel("server")->Text(), "ready");
}

TEST_F(MdiTest, MenuItemsAndButtonsAreFoundWhateverTheLocale) {
  MenuItem* flags = frame.Menus().Find("mnuEditFlags", 0);
  ToolbarButton* last = frame.ToolBar().Button("EditLastDlg");
  // Without this check two failed lookups would both give null, compare equal below and let the
  // test pass.
  ASSERT_TRUE(flags && last);
  testkit::UnderEachLocale([&] {
    EXPECT_EQ(frame.Menus().Find("MNUEDITFLAGS", 0), flags);
    EXPECT_EQ(frame.ToolBar().Button("EDITLASTDLG"), last);
  });
}

TEST_F(MdiTest, ClosingTheFrameAsksEveryChildAndAnyOfThemCanCancel) {
  text.refuseClosing = true;
  EXPECT_FALSE(frame.Unload(UnloadMode::ControlMenu));
  EXPECT_TRUE(frame.IsLoaded());
  EXPECT_TRUE(graph.IsLoaded() && text.IsLoaded() && output.IsLoaded()) << "nothing unloads when one refuses";
  // The children are told that the frame is closing, not the ControlMenu reason the frame itself
  // was given. Graph was asked once, before the refusal by text stopped the closing.
  EXPECT_EQ(graph.queryModes, std::vector<UnloadMode>{UnloadMode::MdiForm});
  text.refuseClosing = false;
  EXPECT_TRUE(frame.Unload(UnloadMode::ControlMenu));
  EXPECT_FALSE(graph.IsLoaded() || text.IsLoaded() || output.IsLoaded());
}

// Every road that unloads the frame ends with its OnUnloaded (a program's end), and a refused
// closing does not.
TEST_F(MdiTest, TheFrameTellsItHasUnloadedWhicheverRoadClosedIt) {
  int ended = 0;
  frame.OnUnloaded = [&] { ++ended; };
  text.refuseClosing = true;
  CloseWithCloseBox(frame);
  EXPECT_EQ(ended, 0);
  text.refuseClosing = false;
  CloseWithCloseBox(frame);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(frame.IsLoaded());
  // The frame was unloaded just above; showing it loads it again, so that the second road can be
  // tried on the same object.
  ShowAndActivate(frame);
  EXPECT_TRUE(frame.Unload(UnloadMode::Code));  // File > Exit
  EXPECT_EQ(ended, 2);
  // The handler refers to the local counter, and TearDown calls Unload on the frame after that
  // counter is gone.
  frame.OnUnloaded = nullptr;
}

// Ctrl+W is the menu's alone: a child window's own menu closes it with Ctrl+F4 only, so the key
// reaches the menu item with the focus in a child window.
TEST_F(MdiTest, EachKeyHasOneOwnerAndCtrlWReachesTheMenu) {
  for (Document* child : {&graph, &text, &output}) {
    ShowAndActivate(*child);
    EXPECT_EQ(ShortcutClashes(*child), std::vector<std::string>{}) << child->Name();
  }
  frame.ActivateChild(text);
  // The window owns the edit box, which takes the focus so that the key starts from inside the
  // child window.
  auto* box = new QTextEdit(text.Window());
  box->show();
  box->setFocus();
  ProcessEvents();
  PressKey(Qt::Key_W, Qt::ControlModifier);
  // Counted instead of comparing the whole log, which also holds the activations from above.
  EXPECT_EQ(std::count(frame.log.begin(), frame.log.end(), "submit"), 1);
  EXPECT_TRUE(text.IsLoaded());
  // The child's window sits inside Qt's sub-window, whose system menu carries the closing
  // shortcut.
  const auto* sub = qobject_cast<QMdiSubWindow*>(text.Window()->parentWidget());
  ASSERT_NE(sub, nullptr);
  for (const QAction* action : sub->actions()) {
    if (!action->shortcuts().isEmpty()) {
      EXPECT_EQ(action->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_F4)});
    }
  }
}

// A child window moved past the edge of the main window's inner area is kept inside it, smaller
// when it is larger than the area.
TEST_F(MdiTest, AChildWindowStaysInsideTheMainWindowsInnerArea) {
  // Sub-windows are children of the area's viewport, so this rectangle and their frame geometry
  // use the same coordinates.
  const QRect area = frame.MdiArea()->viewport()->rect();
  ASSERT_FALSE(area.isEmpty());
  // Starts 300 units before the bottom right corner with a size of 3000, so it would reach far
  // beyond both edges.
  text.Move(frame.ScaleWidth() - 300, frame.ScaleHeight() - 300, 3000, 3000);
  EXPECT_TRUE(area.contains(text.Window()->parentWidget()->frameGeometry()));
  text.Move(0, 0, frame.ScaleWidth() * 2, frame.ScaleHeight() * 2);
  EXPECT_TRUE(area.contains(text.Window()->parentWidget()->frameGeometry()));
}

// A dialogue opens centred over the main window, over the screen when no main window shows,
// and always lies inside the screen, also when moved beyond it; so does a main window.
TEST_F(MdiTest, ADialogueOpensCentredOverItsOwnerAndInsideTheScreen) {
  class Box final : public Form {
   public:
    Box() : Form("dlg_Box") {}

   protected:
    void CreateControls() override { Move(0, 0, 4000, 3000); }
  };
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const auto centreOf = [](const Form& form) { return form.Window()->frameGeometry().center(); };
  Box box;
  frame.Move(1500, 1200, 6000, 4500);
  box.Show();
  // The distance is the horizontal plus the vertical offset in pixels. A few are allowed, as
  // whole-number sizes and window frames may shift the centre slightly.
  EXPECT_LE((centreOf(box) - frame.Window()->frameGeometry().center()).manhattanLength(), 8);
  box.Unload();

  // With the frame hidden the dialogue has no main window to centre on, and the screen takes its
  // place.
  frame.Hide();
  box.Show();
  EXPECT_LE((centreOf(box) - screen.center()).manhattanLength(), 8);
  const QSize size = box.Window()->frameGeometry().size();
  // Far off to the left and far below, to try two edges in one move.
  box.Move(-3000, 900000);
  EXPECT_TRUE(screen.contains(box.Window()->frameGeometry()));
  EXPECT_EQ(box.Window()->frameGeometry().size(), size) << "a dialogue keeps its laid-out size";
  box.Unload();
  // A main window larger than the screen is made smaller.
  frame.Move(-3000, -3000, 900000, 900000);
  EXPECT_TRUE(screen.contains(frame.Window()->frameGeometry()));
}

}  // namespace
}  // namespace tolvar::ui::test
