// The calculator driven by the names of its controls, and by the keyboard and mouse in a shown
// window: its lists, the keypad and function buttons with their argument selection, Apply and
// OK, the formula history, the function pad, and the keys Enter, Esc, Alt+Right and Alt+Left.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTest>

#include "frontend/dialogues/manage/calc/dlg_calc.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/controls_views.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/user_actions.h"

namespace tolvar::dialogues::manage {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

template <class List>
std::vector<std::string> Items(DialogueDriver& d, std::string_view name) {
  return GetListItems(static_cast<List&>(d.Control(name)));
}

ui::TextBox& Formula(DialogueDriver& d) { return static_cast<ui::TextBox&>(d.Control("txtFormula")); }

// The text box's selection, as the user sees it.
std::string Selected(DialogueDriver& d) { return Formula(d).SelText(); }

class CalcDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    worksheet::Worksheet ws =
        dialogues::testing::WorksheetWithColumns({{"Height", 10}, {"", 10}, {"", 0}, {"Weight", 10}, {"", 0}, {"Spare", 0}});
    ws.constants[1] = 3.5;
    bench.OpenWorksheet(ws, "calc.wor");
  }

  DialogueBench bench;
};

TEST_F(CalcDialogueTest, ListsOfferTheDataInUseAndTheFreeElementsForTheResult) {
  dlg_Calc dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Calculate");
  EXPECT_THAT(Items<ui::ListBox>(d, "lstDataAvailable"), ElementsAre("X1(Height)", "X2", "X4(Weight)", "K2"));
  EXPECT_THAT(Items<ui::ComboBox>(d, "cboFormula"),
              ElementsAre("2 + 3^4", "sqr(12)", "1 - (x4>0) - (x4>1.75)", "(x6 - mean(x6))/sde(x6)"));
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_TRUE(d.Usable("cmdApply"));
  EXPECT_FALSE(d.Usable("cboResult"));
  EXPECT_FALSE(d.Usable("cmdMaths", 1));

  d.Tick("chkResult");
  EXPECT_TRUE(d.Usable("optResult", 0));
  EXPECT_THAT(Items<ui::ComboBox>(d, "cboResult"), ElementsAre("X3", "X5", "X6(Spare)"));
  EXPECT_EQ(d.Text("cboResult"), "X3");  // the first free column
  d.SetValue("optResult", 1, 0);
  EXPECT_THAT(Items<ui::ComboBox>(d, "cboResult"), ElementsAre("K1", "K3", "K4"));
  // "Save result" shows only while the result box holds a text.
  d.SetText("cboResult", "");
  EXPECT_FALSE(d.Usable("chkResult"));
  EXPECT_TRUE(d.Usable("cboResult"));
  d.SetText("cboResult", "K4");
  EXPECT_TRUE(d.Usable("chkResult"));
  d.Untick("chkResult");
  EXPECT_FALSE(d.Usable("cboResult"));

  // An example replaces the whole formula; a click on the data inserts the reference.
  d.Choose("cboFormula", "sqr(12)");
  EXPECT_EQ(d.Text("txtFormula"), "sqr(12)");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  Formula(d).SetSelStart(4);
  Formula(d).SetSelLength(2);
  d.Choose("lstDataAvailable", "X4(Weight)");
  EXPECT_EQ(d.Text("txtFormula"), "sqr(X4)");
  d.Choose("lstDataAvailable", "X4(Weight)");  // the same item again
  EXPECT_EQ(d.Text("txtFormula"), "sqr(X4X4)");
  d.PressCancel();
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
}

TEST_F(CalcDialogueTest, ButtonsInsertAtTheCaretAndSelectTheFirstArgument) {
  dlg_Calc dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Tick("chkFurther");
  static_cast<ui::TabContainer&>(d.Control("TabOne1")).SetCurrTab(3);
  d.Click("cmdProb", 7);
  EXPECT_EQ(d.Text("txtFormula"), "fde(prob,df1,df2)");
  EXPECT_EQ(Selected(d), "prob");
  for (const int key : {0, 11, 9, 5}) d.Click("cmddigit", key);
  EXPECT_EQ(d.Text("txtFormula"), "fde(0.95,df1,df2)");
  d.Click("cmddigit", 12);  // "+" at the caret
  d.Click("cmdfun1", 0);
  EXPECT_EQ(d.Text("txtFormula"), "fde(0.95+sqr(number),df1,df2)");
  EXPECT_EQ(Selected(d), "number");
  d.Click("cmddigit", 19);
  EXPECT_EQ(d.Text("txtFormula"), "fde(0.95+sqr(row),df1,df2)");

  // Functions without arguments and the logical buttons select nothing.
  d.SetText("txtFormula", "23 ");
  Formula(d).SetSelStart(3);
  static_cast<ui::TabContainer&>(d.Control("TabOne1")).SetCurrTab(0);
  d.Click("cmdMaths", 5);
  EXPECT_EQ(d.Text("txtFormula"), "23 mod");
  EXPECT_EQ(Selected(d), "");
  static_cast<ui::TabContainer&>(d.Control("TabOne1")).SetCurrTab(1);
  d.Click("cmdlogic", 4);
  EXPECT_EQ(d.Text("txtFormula"), "23 mod<>");
  static_cast<ui::TabContainer&>(d.Control("TabOne1")).SetCurrTab(4);
  d.Click("cmdDate", 3);
  EXPECT_EQ(d.Text("txtFormula"), "23 mod<>date(day,month,year)");
  EXPECT_EQ(Selected(d), "day");
  static_cast<ui::TabContainer&>(d.Control("TabOne1")).SetCurrTab(2);
  d.Click("cmdSummary", 5);
  EXPECT_EQ(d.Text("txtFormula"), "23 mod<>date(mea(column),month,year)");
  EXPECT_EQ(Selected(d), "column");
  d.PressCancel();
}

TEST_F(CalcDialogueTest, ApplySendsEachFormulaAndOkClosesWithoutSendingItAgain) {
  dlg_Calc dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtFormula", "x1 + x2");
  d.Tick("chkResult");
  d.Choose("cboResult", "X5");
  d.PressApply();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("X5 = x1 + x2"));
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 5"));
  EXPECT_TRUE(bench.output.appends.empty());  // the calculator echoes nothing
  // The formula is emptied, the column used joins the data and leaves the result list.
  EXPECT_EQ(d.Text("txtFormula"), "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_THAT(Items<ui::ListBox>(d, "lstDataAvailable"), ElementsAre("X1(Height)", "X2", "X4(Weight)", "K2", "X5"));
  EXPECT_THAT(Items<ui::ComboBox>(d, "cboResult"), ElementsAre("X3", "X6(Spare)"));
  EXPECT_EQ(dialogue.UsedResults(), "X5");
  EXPECT_THAT(Items<ui::ComboBox>(d, "cboFormula"), ElementsAre("x1 + x2"));

  // Apply, a click on the data, then OK: the new formula goes once, the applied one not again.
  d.Control("lstDataAvailable").SetFocus();
  d.Choose("lstDataAvailable", "X5");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("X5 = x1 + x2", "X3 = X5"));

  // The next opening starts a new list of used results.
  bench.commands.Clear();
  d.Open();
  EXPECT_EQ(dialogue.UsedResults(), "");
  EXPECT_EQ(d.Text("chkResult"), "1");  // as OK left it
  d.Untick("chkResult");
  d.SetText("txtFormula", "2 + 3^4");
  d.PressApply();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("?2 + 3^4"));
  EXPECT_EQ(dialogue.UsedResults(), "");  // displayed, so no element was used
  EXPECT_THAT(Items<ui::ListBox>(d, "lstDataAvailable"), ElementsAre("X1(Height)", "X2", "X4(Weight)", "K2"));
  d.PressCancel();
}

TEST_F(CalcDialogueTest, TheLastFourFormulasReplaceTheExamplesNewestFirst) {
  dlg_Calc dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  for (const char* formula : {"x1+x2", "X1+X2", "sqr(x1)", "x1*2", "x2/2"}) {
    d.SetText("txtFormula", formula);
    d.PressApply();
    d.Control("txtFormula").SetFocus();
  }
  // x1+x2 and X1+X2 differ only in case: one entry.
  EXPECT_THAT(Items<ui::ComboBox>(d, "cboFormula"), ElementsAre("x2/2", "x1*2", "sqr(x1)", "x1+x2"));
  d.PressCancel();
  // The history lives as long as the program; the next opening offers it.
  d.Open();
  EXPECT_THAT(Items<ui::ComboBox>(d, "cboFormula"), ElementsAre("x2/2", "x1*2", "sqr(x1)", "x1+x2"));
  d.Choose("cboFormula", "sqr(x1)");
  EXPECT_EQ(d.Text("txtFormula"), "sqr(x1)");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  d.Open();
  EXPECT_THAT(Items<ui::ComboBox>(d, "cboFormula"), ElementsAre("x2/2", "x1*2", "sqr(x1)", "x1+x2"));
  d.PressCancel();
}

TEST_F(CalcDialogueTest, FurtherFunctionsGrowTheFormAndOkKeepsTheSettings) {
  dlg_Calc dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  const int initial = dialogue.ScaleHeight();
  d.Tick("chkFurther");
  EXPECT_TRUE(d.Usable("cmdMaths", 1));
  EXPECT_NEAR(dialogue.ScaleHeight(), initial + d.Control("TabOne1").Height() + 100, 15);  // to the pixel
  EXPECT_GE(dialogue.ScaleHeight(), d.Control("TabOne1").Top() + d.Control("TabOne1").Height());
  d.Untick("chkFurther");
  EXPECT_EQ(dialogue.ScaleHeight(), initial);
  d.Tick("chkFurther");
  static_cast<ui::TabContainer&>(d.Control("TabOne1")).SetCurrTab(2);
  d.Tick("chkResult");
  d.SetValue("optResult", 1, 0);
  d.SetText("txtFormula", "mean(x1)");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("K1 = mean(x1)"));
  EXPECT_TRUE(bench.worksheetWindow.calls.empty());  // a constant: no scrolling
  EXPECT_THAT(bench.events.Captions(), ElementsAre("Calculate"));

  // Reopened on the same worksheet: the pad, its tab and the result kind come back.
  d.Open();
  EXPECT_TRUE(d.Usable("cmdSummary", 1));
  EXPECT_EQ(d.Text("TabOne1"), "2");
  EXPECT_NEAR(dialogue.ScaleHeight(), initial + d.Control("TabOne1").Height() + 100, 15);  // to the pixel
  EXPECT_TRUE(d.Usable("cboResult"));
  EXPECT_EQ(d.Text("optResult", 0), "1");
  d.PressCancel();
}

TEST_F(CalcDialogueTest, RefusedTextKeepsTheDialogueOpenAndNothingIsSent) {
  dlg_Calc dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtFormula", "1:QUIt");
  bench.prompts.Answer(ui::Reply::Ok, "The formula cannot contain \":\" or \";\" outside a name in apostrophes");
  d.PressApply();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(d.Text("txtFormula"), "1:QUIt");  // kept for mending
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_EQ(bench.prompts.Questions().at(0).title, "Calculate");
  d.PressCancel();
}

// In a shown window, as the user works it with the mouse and the keyboard.
class CalcKeyboardTest : public CalcDialogueTest {
 protected:
  void TearDown() override {
    if (dialogue.IsLoaded()) dialogue.Unload();
    ui::test::ProcessEvents();
  }
  dlg_Calc dialogue{bench.services};
};

TEST_F(CalcKeyboardTest, ArgumentsAreFilledFromTheKeypadAndWalkedWithAltArrows) {
  DialogueDriver d(dialogue);
  d.Open();
  d.Tick("chkFurther");
  static_cast<ui::TabContainer&>(d.Control("TabOne1")).SetCurrTab(3);
  ui::test::ShowAndActivate(dialogue);
  ui::test::ClickLikeUser(d.Control("cmdProb", 7));
  EXPECT_EQ(Selected(d), "prob");
  // Each key takes the focus from the formula and gives it back; the selection survives it.
  for (const int key : {0, 11, 9, 5}) ui::test::ClickLikeUser(d.Control("cmddigit", key));
  EXPECT_EQ(d.Text("txtFormula"), "fde(0.95,df1,df2)");
  ui::test::PressKey(Qt::Key_Left, Qt::AltModifier);  // the caret is after 0.95: nothing before it to walk to
  EXPECT_EQ(Formula(d).SelStart(), 8);
  ui::test::PressKey(Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(Selected(d), "df1");
  ui::test::ClickLikeUser(d.Control("cmddigit", 2));
  ui::test::PressKey(Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(Selected(d), "df2");
  ui::test::PressKey(Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(Selected(d), "2");
  ui::test::PressKey(Qt::Key_Right, Qt::AltModifier);
  ui::test::TypeLikeUser(Formula(d), "10");
  EXPECT_EQ(d.Text("txtFormula"), "fde(0.95,2,10)");

  // A click on the data replaces the selection the formula had.
  Formula(d).SetSelStart(9);
  Formula(d).SetSelLength(1);
  ui::test::ChooseLikeUser(static_cast<ui::ListBox&>(d.Control("lstDataAvailable")), 1);
  EXPECT_EQ(d.Text("txtFormula"), "fde(0.95,X2,10)");

  // Enter presses OK.
  d.Control("txtFormula").SetFocus();
  ui::test::PressKey(Qt::Key_Return);
  EXPECT_FALSE(dialogue.IsLoaded());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("?fde(0.95,X2,10)"));
}

TEST_F(CalcKeyboardTest, EscAppliesAndTheButtonsAnswerTheirAltLetters) {
  DialogueDriver d(dialogue);
  d.Open();
  ui::test::ShowAndActivate(dialogue);
  ui::test::TypeLikeUser(Formula(d), "2 + 3^4");
  ui::test::PressKey(Qt::Key_Escape);
  EXPECT_TRUE(dialogue.IsLoaded());  // Esc is Apply's key here, not Cancel's
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("?2 + 3^4"));
  EXPECT_EQ(d.Text("txtFormula"), "");

  ui::test::TypeLikeUser(Formula(d), "sqr(12)");
  ui::test::PressKey(Qt::Key_A, Qt::AltModifier);
  QTest::qWait(300);  // a mnemonic presses its button for a moment
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("?2 + 3^4", "?sqr(12)"));
  ui::test::TypeLikeUser(Formula(d), "1");
  ui::test::PressKey(Qt::Key_C, Qt::AltModifier);
  QTest::qWait(300);
  EXPECT_FALSE(dialogue.IsLoaded());
  EXPECT_EQ(bench.commands.Sent().size(), 2u);
}

TEST_F(CalcDialogueTest, Screenshot) {
  dlg_Calc dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Tick("chkFurther");
  static_cast<ui::TabContainer&>(d.Control("TabOne1")).SetCurrTab(3);
  d.Tick("chkResult");
  d.Click("cmdProb", 7);
  d.SaveScreenshot("dlg_Calc");
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::manage
