// The event rules of the controls: a value set from code raises the handler the user's input
// raises, exactly once and only on a real change; handlers never run while controls are made.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/controls_views.h"
#include "platform/ui/form.h"
#include "platform/ui/twips.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/user_actions.h"

namespace tolvar::ui::test {
namespace {

// One control of each kind; every event is counted under "name.Event".
class AllControls final : public Form {
 public:
  AllControls() : Form("frmAll") {}

  // Tests compare the whole map as well as single counts, so an unexpected event shows up as an
  // extra key.
  std::map<std::string, int> events;
  std::vector<UnloadMode> queryModes;
  // The answer Form_QueryUnload gives; while true, the form cannot be unloaded.
  bool refuseUnload = false;
  bool failLoad = false;
  std::string lastError;

  TextBox* txt = nullptr;
  TextBox* txtLines = nullptr;
  CheckBox* chk = nullptr;
  OptionButton* opt[2] = {};
  OptionButton* optOther = nullptr;
  Frame* fra = nullptr;
  ComboBox* cbo = nullptr;
  ComboBox* cboList = nullptr;
  ListBox* lst = nullptr;
  UpDown* upd = nullptr;
  TextBox* txtBuddy = nullptr;
  Slider* sld = nullptr;
  DatePicker* dtp = nullptr;
  TabContainer* tab = nullptr;
  TextBox* txtOnPage = nullptr;
  CommandButton* cmd = nullptr;

 protected:
  // Attaches the counting handlers that the flags ask for and returns the control's address, so
  // creation and assignment fit on one line. Array members share a name and get their index added:
  // the second option button counts as "optKind1.Click".
  template <class T>
  T* Counted(T& control, bool click, bool change) {
    const std::string name = control.Name() + (control.IsArrayMember() ? std::to_string(control.Index()) : "");
    if (click) control.OnClick = [this, name] { ++events[name + ".Click"]; };
    if (change) control.OnChange = [this, name] { ++events[name + ".Change"]; };
    return &control;
  }

  void CreateControls() override {
    SetCaption("All controls");
    Move(0, 0, 9000, 6000);
    // The handlers are attached before the design values are set, so a value that wrongly raised
    // its event here would be counted.
    txt = Counted(Add<TextBox>("txtValue"), false, true);
    txt->Move(120, 120, 2000, 300);
    txt->SetText("design");  // design values raise nothing
    txtLines = Counted(Add<TextBox>("txtLines"), false, true);
    txtLines->SetMultiLine(true);
    txtLines->Move(120, 480, 2000, 900);
    chk = Counted(Add<CheckBox>("chkOption"), true, false);
    chk->Move(120, 1500, 2000, 300);
    chk->SetValue(1);
    for (int i = 0; i < 2; ++i) opt[i] = Counted(Add<OptionButton>("optKind", i), true, false);
    fra = &Add<Frame>("fraOther");
    fra->Move(2400, 120, 2000, 900);
    // The frame is passed as parent, which puts this button in a different group from the optKind
    // pair on the form.
    optOther = Counted(Add<OptionButton>("optOther", kNoIndex, fra), true, false);
    optOther->SetValue(true);
    cbo = Counted(Add<ComboBox>("cboColumn"), true, true);
    cboList = Counted(Add<ComboBox>("cboList"), true, true);
    cboList->SetStyle(ComboStyle::DropDownList);
    for (ComboBox* box : {cbo, cboList})
      for (const char* item : {"X1", "X2", "X3"}) box->AddItem(item);
    lst = Counted(Add<ListBox>("lstData"), true, false);
    lst->Move(2400, 1200, 2000, 1200);
    for (const char* item : {"X1", "X2", "X3"}) lst->AddItem(item);
    txtBuddy = Counted(Add<TextBox>("txtNumber"), false, true);
    upd = Counted(Add<UpDown>("updNumber"), false, true);
    // The range tests rest on this maximum: 5 is the last value accepted and 6 is refused.
    upd->SetMax(5);
    upd->SetBuddy(txtBuddy);
    sld = Counted(Add<Slider>("sldZoom"), false, true);
    dtp = Counted(Add<DatePicker>("dtpDay"), false, true);
    dtp->SetValue({2001, 2, 3});
    tab = Counted(Add<TabContainer>("tabPages"), true, false);
    // The bar separates the captions, giving three tabs with indexes 0 to 2.
    tab->SetTabCaptions("&Regress|&Plot|&Save");
    // Page 1 is not the current page after loading, so this box starts out not showing.
    txtOnPage = &Add<TextBox>("txtOnPage", kNoIndex, &tab->Page(1));
    cmd = Counted(Add<CommandButton>("cmdGo"), true, false);
  }

  // Counted before the throw, so a failed load counts as well.
  void Form_Load() override {
    ++events["Form.Load"];
    if (failLoad) throw std::runtime_error("no worksheet");
  }
  void Form_Activate() override { ++events["Form.Activate"]; }
  void Form_Resize() override { ++events["Form.Resize"]; }
  // The mode is noted before the answer, so refused requests are listed too.
  void Form_QueryUnload(bool& cancel, UnloadMode mode) override {
    queryModes.push_back(mode);
    cancel = refuseUnload;
  }
  void Form_Unload(bool&) override { ++events["Form.Unload"]; }
  // Gets the errors of handlers run by the user's input; a null control means the error came from
  // the form's own event.
  void Form_HandlerError(const Control* control, const std::exception& error) override {
    lastError = (control ? control->Name() : std::string("form")) + ": " + error.what();
  }
};

class ControlEventsTest : public ::testing::Test {
 protected:
  // Loads without showing: tests that need focus or real input call ShowAndActivate themselves.
  void SetUp() override { form.Load(); }
  void TearDown() override {
    // A test may leave the refusal on, and the form would then stay loaded.
    form.refuseUnload = false;
    form.Unload();
    ProcessEvents();
  }
  // Looking up an event that never came adds it with 0, so compare the whole map before calling
  // this, not after.
  int Count(const std::string& event) { return form.events[event]; }
  AllControls form;
};

// Comparing the full map shows that neither the texts, values and items set in CreateControls nor
// the buddy link raised anything.
TEST_F(ControlEventsTest, DesignValuesRaiseNothingAndLoadRunsOnce) {
  std::map<std::string, int> expected{{"Form.Load", 1}};
  EXPECT_EQ(form.events, expected);
  EXPECT_EQ(form.txt->Text(), "design");
  EXPECT_EQ(form.chk->Value(), 1);
  EXPECT_EQ(form.cboList->ListIndex(), -1) << "adding items chooses none";
  EXPECT_EQ(form.tab->CurrTab(), 0);
}

// Each value set from code raises its event once; setting it again raises nothing.
TEST_F(ControlEventsTest, ValuesSetFromCodeRaiseTheirEventOnce) {
  struct Case {
    const char* event;
    std::function<void()> set;
  };
  // The cases run in order on one form and build on each other: the combo box first gets item 1,
  // then a text that is not in its list.
  const Case cases[] = {
      {"txtValue.Change", [&] { form.txt->SetText("12"); }},
      {"txtLines.Change", [&] { form.txtLines->SetText("a\r\nb"); }},
      {"chkOption.Click", [&] { form.chk->SetValue(2); }},
      {"optKind1.Click", [&] { form.opt[1]->SetValue(true); }},
      {"cboColumn.Click", [&] { form.cbo->SetListIndex(1); }},
      {"cboColumn.Change", [&] { form.cbo->SetText("X7(Weight)"); }},
      {"cboList.Click", [&] { form.cboList->SetText("X3"); }},
      {"lstData.Click", [&] { form.lst->SetListIndex(2); }},
      {"updNumber.Change", [&] { form.upd->SetValue(4); }},
      {"sldZoom.Change", [&] { form.sld->SetValue(7); }},
      {"dtpDay.Change", [&] { form.dtp->SetValue({2020, 2, 29}); }},
      {"tabPages.Click", [&] { form.tab->SetCurrTab(2); }},
      {"cmdGo.Click", [&] { form.cmd->Click(); }},
  };
  for (const Case& c : cases) {
    c.set();
    EXPECT_EQ(Count(c.event), 1) << c.event;
    // A button has no value to compare, so each Click call raises its event and the repeat is left
    // out.
    if (std::string(c.event) != "cmdGo.Click") {
      c.set();
      EXPECT_EQ(Count(c.event), 1) << c.event << " again, unchanged";
    }
  }
  // Two cases touched this combo box, so a count of 1 means that SetListIndex added no Change.
  EXPECT_EQ(Count("cboColumn.Change"), 1) << "choosing an item is a Click, not a Change";
  // No case sets the buddy directly: its one Change comes from the up-down's SetValue(4).
  EXPECT_EQ(Count("txtNumber.Change"), 1) << "the up-down writes its buddy";
  EXPECT_EQ(form.txtBuddy->Text(), "4");
}

TEST_F(ControlEventsTest, TheUsersInputRaisesTheSameEvents) {
  ShowAndActivate(form);
  // Showing the form raised events such as Activate; they are dropped so that the full comparison
  // below sees the input alone.
  form.events.clear();
  ClickLikeUser(*form.chk);
  EXPECT_EQ(form.chk->Value(), 0);
  TypeLikeUser(*form.txt, "ab");
  // The typing goes on after "design", and each of the two keys raises a Change of its own.
  EXPECT_EQ(form.txt->Text(), "designab");
  ChooseLikeUser(*form.cboList, 1);
  ChooseLikeUser(*form.lst, 0);
  ClickLikeUser(*form.opt[0]);
  ClickLikeUser(*form.opt[0]);  // already chosen: no change, no event
  ClickLikeUser(*form.cmd);
  const std::map<std::string, int> expected{{"chkOption.Click", 1}, {"txtValue.Change", 2}, {"cboList.Click", 1},
                                            {"lstData.Click", 1},   {"optKind0.Click", 1},  {"cmdGo.Click", 1}};
  EXPECT_EQ(form.events, expected);
}

// Choosing the second button clears the first without a Click for the first, so each count stays
// at 1 to the end.
TEST_F(ControlEventsTest, OptionButtonsExcludeEachOtherInTheirContainerOnly) {
  form.opt[0]->SetValue(true);
  form.opt[1]->SetValue(true);
  EXPECT_FALSE(form.opt[0]->Value());
  EXPECT_TRUE(form.optOther->Value()) << "another frame is another group";
  form.opt[1]->SetValue(false);  // a group may have none chosen; clearing raises nothing
  EXPECT_FALSE(form.opt[0]->Value() || form.opt[1]->Value());
  EXPECT_EQ(Count("optKind0.Click"), 1);
  EXPECT_EQ(Count("optKind1.Click"), 1);
}

// The values run 2, 1, 0: a click on the greyed state checks the box, and the next one clears it.
TEST_F(ControlEventsTest, AGreyedCheckBoxIsCheckedByAClick) {
  ShowAndActivate(form);
  form.chk->SetValue(2);
  ClickLikeUser(*form.chk);
  EXPECT_EQ(form.chk->Value(), 1);
  ClickLikeUser(*form.chk);
  EXPECT_EQ(form.chk->Value(), 0);
}

// Each value lies just past the limit: 3 for a check box with states 0 to 2, 6 over Max 5, index 3
// in lists of three, and 29 February in a year that is not a leap year. The last line checks that
// a refusal leaves the old value.
TEST_F(ControlEventsTest, ValuesAControlCannotTakeAreRefused) {
  EXPECT_THROW(form.chk->SetValue(3), std::invalid_argument);
  EXPECT_THROW(form.upd->SetValue(6), std::out_of_range);
  EXPECT_THROW(form.cboList->SetListIndex(3), std::out_of_range);
  EXPECT_THROW(form.tab->SetCurrTab(3), std::out_of_range);
  EXPECT_THROW(form.dtp->SetValue({2021, 2, 29}), std::out_of_range);
  EXPECT_EQ(form.chk->Value(), 1);
}

// The up-down itself was never set to 3, so reaching 4 shows that a step starts from the buddy's
// text. Two more steps give 5 and 5 again.
TEST_F(ControlEventsTest, UpDownStepsFromTheNumberTypedInItsBuddy) {
  form.txtBuddy->SetText("3");
  form.upd->Step(+1);
  EXPECT_EQ(form.upd->Value(), 4);
  form.upd->Step(+1);
  form.upd->Step(+1);
  EXPECT_EQ(form.upd->Value(), 5) << "stops at Max";
  form.upd->SetMax(2);  // Max changed at run time pulls the value in
  EXPECT_EQ(form.upd->Value(), 2);
  EXPECT_EQ(form.txtBuddy->Text(), "2");
}

// Positions run a 0, b 1, CR 2, LF 3, c 4. An index that counted the line end as one character
// would be off by one for every line before it.
TEST_F(ControlEventsTest, MultiLineTextUsesCrLfAndCountsItInPositions) {
  form.txtLines->SetText("ab\r\ncd");
  EXPECT_EQ(form.txtLines->Text(), "ab\r\ncd");
  form.txtLines->SetSelStart(4);  // before "c": a, b, CR, LF
  form.txtLines->SetSelLength(2);
  EXPECT_EQ(form.txtLines->SelText(), "cd");
  EXPECT_EQ(form.txtLines->SelStart(), 4);
  form.txtLines->SetSelText("x\r\ny");
  EXPECT_EQ(form.txtLines->Text(), "ab\r\nx\r\ny");
  // One Change from SetText and one from SetSelText; moving the selection raises none.
  EXPECT_EQ(Count("txtLines.Change"), 2);
}

// In "fde(" the bracket is at 3, so "prob" starts at 4. After the replacement the caret stands
// behind the new text, 4 + 4 = 8, with nothing selected.
TEST_F(ControlEventsTest, SelectionOfASingleLineBox) {
  form.txt->SetText("fde(prob,df1,df2)");
  form.txt->SetSelStart(4);
  form.txt->SetSelLength(4);
  EXPECT_EQ(form.txt->SelText(), "prob");
  form.txt->SetSelText("0.95");
  EXPECT_EQ(form.txt->Text(), "fde(0.95,df1,df2)");
  EXPECT_EQ(form.txt->SelStart(), 8);
  EXPECT_EQ(form.txt->SelLength(), 0);
}

// Setting the code to 0 drops the key, either as a key in OnKeyDown or as a character in
// OnKeyPress. Of "aQb!c" the first handler removes Q and the second removes the exclamation mark,
// leaving "abc".
TEST_F(ControlEventsTest, AKeyDownHandlerCanConsumeTheKey) {
  ShowAndActivate(form);
  form.txt->OnKeyDown = [](KeyArgs& key) {
    if (key.KeyCode == 'Q') key.KeyCode = 0;
  };
  int lastKeyAscii = 0;
  form.txt->OnKeyPress = [&](int& keyAscii) {
    lastKeyAscii = keyAscii;
    if (keyAscii == '!') keyAscii = 0;
  };
  // Clears "design" so that the final text holds only what was typed.
  form.txt->SetText("");
  TypeLikeUser(*form.txt, "aQb!c");
  EXPECT_EQ(form.txt->Text(), "abc");
  EXPECT_EQ(lastKeyAscii, 'c');
}

TEST_F(ControlEventsTest, AnErrorInAHandlerReachesTheCodeOrTheForm) {
  // Replaces the counting handler. The box starts at 1, so setting 0 is a real change and the
  // handler runs.
  form.chk->OnClick = [] { throw std::runtime_error("no worksheet"); };
  EXPECT_THROW(form.chk->SetValue(0), std::runtime_error) << "set from code: the caller sees it";
  ShowAndActivate(form);
  ClickLikeUser(*form.chk);  // the user's click: the form reports it
  EXPECT_EQ(form.lastError, "chkOption: no worksheet");
}

// Three requests are made: from code and from the close box, both refused, then from code and
// accepted. Each one notes its mode, but Form_Unload runs for the last alone, as a refusal stops
// before it.
TEST_F(ControlEventsTest, UnloadAsksQueryUnloadWithTheReason) {
  form.refuseUnload = true;
  EXPECT_FALSE(form.Unload());
  EXPECT_TRUE(form.IsLoaded());
  ShowAndActivate(form);
  CloseWithCloseBox(form);
  EXPECT_TRUE(form.IsLoaded());
  form.refuseUnload = false;
  EXPECT_TRUE(form.Unload());
  EXPECT_FALSE(form.IsLoaded());
  EXPECT_EQ(Count("Form.Unload"), 1);
  ASSERT_EQ(form.queryModes.size(), 3u);
  EXPECT_EQ(form.queryModes[0], UnloadMode::Code);
  EXPECT_EQ(form.queryModes[1], UnloadMode::ControlMenu);
  EXPECT_EQ(form.queryModes[2], UnloadMode::Code);
}

TEST_F(ControlEventsTest, FormEventsActivateResizeAndAFailedLoad) {
  ShowAndActivate(form);
  EXPECT_EQ(Count("Form.Activate"), 1);
  // Showing may have raised resizes already, so only the one added by Move is checked.
  const int resizes = Count("Form.Resize");
  form.Move(0, 0, 6000, 4500);
  EXPECT_EQ(Count("Form.Resize"), resizes + 1);
  // Unloaded first so that Show has to load the form again and meets the failing Form_Load.
  form.Unload();
  form.failLoad = true;
  EXPECT_THROW(form.Show(), std::runtime_error);
  EXPECT_FALSE(form.IsLoaded()) << "not left half loaded";
  form.failLoad = false;
  // The same object can be loaded again once the cause of the failure is gone.
  form.Show();
  EXPECT_TRUE(form.IsLoaded());
}

TEST_F(ControlEventsTest, MouseDownAndDoubleClicks) {
  ShowAndActivate(form);
  // Filled by the handler during the click; button 1 is the left one.
  MouseArgs pressed;
  form.cmd->OnMouseDown = [&](const MouseArgs& args) { pressed = args; };
  ClickLikeUser(*form.cmd);
  EXPECT_EQ(pressed.Button, 1);
  EXPECT_GT(pressed.X, 0);
  int doubleClicks = 0;
  form.lst->OnDblClick = [&] { ++doubleClicks; };
  auto* view = static_cast<QListWidget*>(form.lst->Widget());
  // Item rectangles are in viewport coordinates, so the clicks go to the viewport and not to the
  // list widget.
  const QPoint item = view->visualItemRect(view->item(1)).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, item);
  // A double click follows a first click, as from a real mouse, and must raise OnDblClick just
  // once.
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, item);
  EXPECT_EQ(doubleClicks, 1);
  EXPECT_EQ(form.lst->ListIndex(), 1);
}

// Visible is the control's own setting and stays true, while Showing also depends on the page
// being the current one. The form is only loaded here, so Showing does not need it on screen.
TEST_F(ControlEventsTest, AControlOnATabPageShowsWithItsPage) {
  EXPECT_EQ(form.tab->Tabs(), 3);
  EXPECT_EQ(form.tab->TabCaption(1), "&Plot");
  EXPECT_TRUE(form.txtOnPage->Visible());
  EXPECT_FALSE(form.txtOnPage->Showing());
  form.tab->SetCurrTab(1);
  EXPECT_TRUE(form.txtOnPage->Showing());
}

// An inch has 1440 twips, so at 96 dpi a pixel is 15. The rectangle follows: 1500 / 15 = 100, 300
// / 15 = 20, 1200 / 15 = 80 and 375 / 15 = 25.
TEST_F(ControlEventsTest, PositionsAreInTwips) {
  EXPECT_DOUBLE_EQ(TwipsPerPixel(), 15.0) << "96 dpi";
  form.cmd->Move(1500, 300, 1200, 375);
  EXPECT_EQ(form.cmd->Widget()->geometry(), QRect(100, 20, 80, 25));
  EXPECT_EQ(form.cmd->Left(), 1500);
  EXPECT_EQ(form.cmd->Height(), 375);
  EXPECT_EQ(form.Width(), 9000);
}

}  // namespace
}  // namespace tolvar::ui::test
