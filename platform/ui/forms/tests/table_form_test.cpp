// The form kit on a small form of its own: the form built from its table (groups, ranges,
// buddies, standard buttons made or placed by rows), the rules of the table after every event
// and after Reset, OK and Apply with what triggered them, the kept values, the owner's fills
// and rules, and the cells and items that join the values.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QLineEdit>
#include <QSlider>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include <QWidget>
#include "platform/forms/caption_from.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/controls_views.h"
#include "platform/ui/forms/table_form.h"
#include "platform/ui/forms/testing/form_driver.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/grid/flex_grid.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/user_actions.h"

namespace tolvar::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using test::FormDriver;

// Runs small forms built from constexpr tables and checks what their rules, standard buttons,
// saved values and owner hooks do. A test lays out rows and rules, hands the table to a form
// class, drives it through a FormDriver as a user would, then reads texts, usability and geometry
// back. The form classes here override the kit's hooks to record calls or to answer from plain
// fields a test sets beforehand. Those fields live as long as the form object, so they outlast a
// closing and the next opening. Order counts within a test, since a step starts from the state the
// step before it left.
bool BothRanges(const ControlValues& v) { return v.Text("txtLow") != "" && v.Text("txtHigh") != ""; }

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "txtData", .kind = kTextBox, .at = {120, 120, 3000, 315}},
    {.name = "chkRange", .kind = kCheckBox, .caption = "Range", .at = {120, 540, 1500, 285}},
    {.name = "fraRange", .kind = kFrame, .caption = "Range", .at = {120, 900, 3600, 900}, .visible = false},
    InGroup("fraRange"),
    {.name = "txtLow", .kind = kTextBox, .at = {120, 300, 900, 315}},
    {.name = "txtHigh", .kind = kTextBox, .at = {1200, 300, 900, 315}},
    EndGroup(),
    {.name = "optKind", .kind = kOptionButton, .index = 0, .caption = "Plain", .at = {120, 1900, 1200, 285}, .value = "1"},
    {.name = "optKind", .kind = kOptionButton, .index = 1, .caption = "Lagged", .at = {1320, 1900, 1200, 285}},
    {.name = "optKind", .kind = kOptionButton, .index = 2, .caption = "Circular", .at = {2520, 1900, 1200, 285}},
    {.name = "lblLag", .kind = kLabel, .caption = "Lag", .at = {120, 2300, 600, 255}},
    {.name = "txtLag", .kind = kTextBox, .at = {720, 2280, 600, 315}, .value = "1"},
    {.name = "updLag", .kind = kUpDown, .at = {1320, 2280, 255, 315}, .value = "1", .range = {1, 12}, .buddy = "txtLag"},
    {.name = "chkInverse", .kind = kCheckBox, .caption = "Inverse", .at = {120, 2700, 1500, 285}},
    {.name = "sldSize", .kind = kSlider, .at = {3900, 120, 420, 2400}, .value = "300", .range = {100, 1500, 15, 150}, .vertical = true},
    {.name = "lstOrder", .kind = kListBox, .at = {4500, 120, 1500, 1200}, .items = "Low|Mid|High", .cellValues = true},
    {.name = "lstFill", .kind = kListBox, .at = {4500, 1440, 1500, 1200}, .fill = {.source = 7}},
    {.name = "fg", .kind = kGrid, .at = {120, 3100, 3600, 900}, .grid = {.rows = 2, .cols = 2, .fixedRows = 1}, .cellValues = true},
    {.name = "txtMemo", .kind = kTextBox, .at = {3900, 3100, 2100, 900}, .multiLine = true, .readOnly = true},
    {.name = "txtPassword", .kind = kTextBox, .at = {120, 4100, 3600, 315}, .password = true},
};
// An option array is kept under its array name, and its choice comes back with it: after OK with
// option 2 chosen, the next opening has chkInverse greyed again. chkInverse, sldSize and the two
// lists are not named here, so the tests expect nothing of them after a reopening.
constexpr std::string_view kKept[] = {"txtData", "chkRange", "txtLow", "txtHigh", "optKind", "txtLag"};
// Two of these rules gate each other: option 2 of optKind greys chkInverse, and a ticked
// chkInverse greys option 2. A test that wants option 2 has to untick chkInverse first. Hiding
// fraRange is enough to make txtLow and txtHigh unusable, so the rule need not name the boxes
// inside it.
constexpr FormRule kRules[] = {
    OkWhileFilled("txtData"),
    ShowWhileTicked("chkRange", "fraRange"),
    ShowWhile(Chosen("optKind", 1), "lblLag|txtLag|updLag"),
    EnableWhile(Not(Chosen("optKind", 2)), "chkInverse"),
    EnableWhile(When(BothRanges), "lstOrder"),
    EnableWhile(Not(Ticked("chkInverse")), "optKind2"),   // one member of the array, by its key
};
// clang-format on
constexpr FormTable<> kForm = {.name = "frmSample", .caption = "Sample", .size = {0, 0, 7800, 4900},
                               .controls = kControls, .kept = kKept, .rules = kRules, .buttons = kWithApply};

// Records what the kit asks of it and answers from public fields, so a test sets the answer first
// and reads the record afterwards. It serves other tables besides kForm. It does not override the
// Host hooks, and the tests rely on that: given a table with a host rule, it stands for an owner
// that knows no such rule and must be refused.
class frmSample final : public TableForm {
 public:
  explicit frmSample(const FormLayout& layout = kForm) : TableForm(layout) {}

  // Grows across openings of the same form, so a test that looks at a later opening alone clears
  // it first.
  std::vector<std::string> carried;  // "ok X1", "apply X1"
  // Makes CarryOut answer false before it records anything, so a refused OK leaves no entry in
  // `carried`.
  bool refuse = false;
  // Empty means no owner at all: StateOwner then answers nullopt and not an empty name.
  std::string owner;
  std::vector<std::string> fills;
  std::optional<std::uint32_t> colourAnswer;  // what the colour chooser answers
  std::vector<std::uint32_t> colourAsked;     // the colours it started from
  int helps = 0;
  // Counts how often the form was told that the focus had gone on from Apply; a move from Apply to
  // OK must not add to it.
  int appliedLeft = 0;

  using TableForm::CurrentValues;
  using TableForm::SayRefusal;

 protected:
  // The answer decides what happens to the form: false keeps it open and saves nothing, true lets
  // OK close it. Tables without a txtData box give the bare entry "ok ", because Find then has no
  // value and the text falls back to "".
  bool CarryOut(Trigger trigger) override {
    if (refuse) return false;
    carried.push_back(std::string(trigger == Trigger::kOk ? "ok " : "apply ") +
                      CurrentValues().Find("txtData").value_or(""));
    return true;
  }
  void ShowHelp() override { ++helps; }
  std::optional<std::uint32_t> ChooseColour(std::uint32_t current) override {
    colourAsked.push_back(current);
    return colourAnswer;
  }
  // The cast holds because the one row with a `fill`, lstFill, is a list box; a combo box given a
  // fill would need its own branch. The added item stands for whatever a real owner would list.
  void FillList(Control& list, const ListFill& fill) override {
    fills.push_back(list.Name() + " " + std::to_string(fill.source));
    static_cast<ListBox&>(list).AddItem("filled");
  }
  // Names whom the saved values belong to. Values saved under "a.wor" come back while this answers
  // "a.wor" again, and stay away while it answers "b.wor".
  std::optional<std::string> StateOwner() const override {
    if (owner.empty()) return std::nullopt;
    return owner;
  }
  void AfterApplyLeft() override { ++appliedLeft; }
};

// The form is declared before the driver because the driver is built on a reference to it, and
// members are constructed in the order of their declaration. GoogleTest makes a new fixture for
// each test, so `carried` and the saved state start empty every time.
class TableFormTest : public ::testing::Test {
 protected:
  frmSample form;
  FormDriver d{form};
};

// Reads the built controls partly through the kit and partly through their Qt widgets, since
// orientation, single step and echo mode can be checked on the widget itself and not just on the
// kit's own account of them.
TEST_F(TableFormTest, TheFormIsBuiltFromItsTable) {
  d.Open();
  EXPECT_EQ(form.Caption(), "Sample");
  // The group put the range boxes into the frame; the spinner drives its buddy in its range.
  EXPECT_EQ(d.Control("txtLow").Widget()->parentWidget(), d.Control("fraRange").Widget());
  // The row gives `.range = {1, 12}`, the lowest and the highest value of the spinner.
  const UpDown* lag = form.Find<UpDown>("updLag");
  EXPECT_EQ(lag->Min(), 1);
  EXPECT_EQ(lag->Max(), 12);
  auto* slider = qobject_cast<QSlider*>(d.Control("sldSize").Widget());
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->orientation(), Qt::Vertical);
  // The slider's range is {100, 1500, 15, 150}; its third number is the step of one arrow key.
  EXPECT_EQ(slider->singleStep(), 15);
  EXPECT_EQ(d.Text("sldSize"), "300");
  // A row's `readOnly` arrives as the text box's Locked state.
  EXPECT_TRUE(form.Find<TextBox>("txtMemo")->Locked());
  auto* password = qobject_cast<QLineEdit*>(d.Control("txtPassword").Widget());
  ASSERT_NE(password, nullptr);
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  EXPECT_EQ(form.Find<FlexGrid>("fg")->Model().Rows(), 2);
  EXPECT_THAT(d.Items("lstOrder"), ElementsAre("Low", "Mid", "High"));
  // The standard buttons the form made, and the owner's fill of the row that asks for one.
  for (const char* button : {"cmdOkay", "cmdCancel", "cmdApply", "cmdReset", "cmdHelp"})
    EXPECT_NE(form.FindControl(button), nullptr) << button;
  // One entry exactly: an opening asks the owner once, and just for the row that has a `fill`.
  // lstOrder gets its items from the table and is not asked for.
  EXPECT_THAT(form.fills, ElementsAre("lstFill 7"));
  EXPECT_THAT(test::LayoutFindings(form), IsEmpty());
}

// Walks through the rules in one opening, with each change followed by a look at the controls it
// should and should not reach, then closes with OK to see the same rules hold on the restored
// values.
TEST_F(TableFormTest, RulesFollowEveryChangeAndTheOpening) {
  d.Open();
  EXPECT_FALSE(d.Usable("cmdOkay"));
  // OkWhileFilled names txtData alone, yet it holds back Apply as well as OK.
  EXPECT_FALSE(d.Usable("cmdApply"));
  EXPECT_FALSE(d.Usable("txtLow"));
  EXPECT_FALSE(d.Usable("txtLag"));
  EXPECT_TRUE(d.Usable("chkInverse"));

  d.SetText("txtData", "X1");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  EXPECT_TRUE(d.Usable("cmdApply"));
  d.Tick("chkRange");
  EXPECT_TRUE(d.Usable("txtLow"));
  // The frame is showing now, but BothRanges wants both boxes filled, so lstOrder waits until
  // txtLow and txtHigh each hold a text.
  EXPECT_FALSE(d.Usable("lstOrder"));
  d.SetText("txtLow", "1");
  d.SetText("txtHigh", "9");
  EXPECT_TRUE(d.Usable("lstOrder"));  // a pure test of the values
  // The arguments are the value and then the index: option 1 is set to 1. This choice brings up
  // the lag controls.
  d.SetValue("optKind", 1, 1);
  d.SetValue("sldSize", 900);
  EXPECT_EQ(d.Text("sldSize"), "900");
  EXPECT_TRUE(d.Usable("txtLag"));
  EXPECT_TRUE(d.Usable("updLag"));
  d.Tick("chkInverse");
  // The rule names the key "optKind2", so one member of the array goes grey and its neighbours
  // stay usable.
  EXPECT_FALSE(d.Usable("optKind", 2));
  EXPECT_TRUE(d.Usable("optKind", 0));
  // This has to come before the choice of option 2, which stays greyed for as long as chkInverse
  // is ticked.
  d.SetValue("chkInverse", 0);
  d.SetValue("optKind", 1, 2);
  EXPECT_FALSE(d.Usable("txtLag"));
  EXPECT_FALSE(d.Usable("chkInverse"));

  // The values OK kept come back at the next opening, and the rules with them.
  d.PressOk();
  EXPECT_THAT(form.carried, ElementsAre("ok X1"));
  d.Open();
  EXPECT_EQ(d.Text("txtLow"), "1");
  // The rules run on the restored values too: the restored tick of chkRange shows the frame, and
  // with it txtLow.
  EXPECT_TRUE(d.Usable("txtLow"));
  EXPECT_FALSE(d.Usable("chkInverse"));
  EXPECT_TRUE(d.Usable("cmdOkay"));
}

// OK skips CarryOut when the values are still those that Apply carried out, but it saves and
// closes all the same. One changed value in between, here a tick, is enough to make OK carry out
// again.
TEST_F(TableFormTest, OkAfterApplyCarriesOutAgainOnlyWhenAValueChanged) {
  // Apply, then a click on OK: carried out once; the values are saved all the same.
  d.Open();
  d.SetText("txtData", "X1");
  d.PressApply();
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(form.carried, ElementsAre("apply X1"));
  // The save belongs to OK and does not hang on CarryOut being called, which it was not for this
  // press.
  EXPECT_EQ(form.SavedState().values.Text("txtData"), "X1");

  // Apply, a change, OK: carried out twice.
  form.carried.clear();
  d.Open();
  // Apply carries out in a new opening though nothing was typed: the restored "X1" is there, which
  // also makes the button usable.
  d.PressApply();
  d.Tick("chkRange");
  d.PressOk();
  EXPECT_THAT(form.carried, ElementsAre("apply X1", "ok X1"));
}

// Guards against OK or Apply being set off by focus moves alone, and pins down when AfterApplyLeft
// is called: once the focus has left Apply for a control other than OK, whether directly or by way
// of OK.
TEST_F(TableFormTest, MovingTheFocusFromApplyPressesNothing) {
  // The test follows real focus moves and key presses, which need an active window, so the form is
  // shown and activated here and not just opened by the driver.
  test::ShowAndActivate(form);
  d.SetText("txtData", "X1");
  d.PressApply();
  ASSERT_EQ(form.ActiveControl(), form.cmdApply);

  // Tab, and the focus put on OK itself: the form stays open and nothing more is carried out.
  test::PressKey(Qt::Key_Tab);
  EXPECT_TRUE(d.IsOpen());
  // Goes back to Apply first, so that the next line is a move straight from Apply to OK. That pair
  // leaves the count at the 1 the Tab key made.
  form.cmdApply->SetFocus();
  form.cmdOkay->SetFocus();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(form.carried, ElementsAre("apply X1"));
  EXPECT_EQ(form.appliedLeft, 1) << "Tab went on to Reset, past OK";

  // Going to OK the form prepares nothing; going on from there to another control it does.
  d.PressApply();
  form.cmdOkay->SetFocus();
  EXPECT_EQ(form.appliedLeft, 1);
  d.Control("chkRange").SetFocus();
  // The form remembers that Apply was left while the focus rested on OK, and makes up for the call
  // when it goes on to chkRange.
  EXPECT_EQ(form.appliedLeft, 2);
  // The second Apply carried out again with no value changed; the skipping of unchanged values is
  // for OK after Apply, not for Apply itself.
  EXPECT_THAT(form.carried, ElementsAre("apply X1", "apply X1"));
  form.Unload();
  test::ProcessEvents();
}

// Checks both ways out that must not save: an OK whose CarryOut answers false, which also leaves
// the form open, and the Cancel that follows it.
TEST_F(TableFormTest, ARefusedOkKeepsTheFormOpenAndSavesNothing) {
  d.Open();
  d.SetText("txtData", "X1");
  form.refuse = true;
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_TRUE(form.SavedState().values.Empty());
  d.PressCancel();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_TRUE(form.SavedState().values.Empty());
}

// Saves under one owner, opens under another and comes back. The saved values are withheld from
// the second owner, not thrown away.
TEST_F(TableFormTest, SavedValuesComeBackOnlyForTheirOwner) {
  form.owner = "a.wor";
  d.Open();
  d.SetText("txtData", "X3");
  d.PressOk();
  EXPECT_EQ(form.SavedState().worksheet, "a.wor");
  form.owner = "b.wor";
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "");
  // Closes with Cancel so that nothing is saved for "b.wor" and the values of "a.wor" are still
  // there for the next opening.
  d.PressCancel();
  form.owner = "a.wor";
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X3");
  d.Click("cmdHelp");
  EXPECT_EQ(form.helps, 1);
}

// Values must follow the list as it stands now, not as the table wrote it. "Low|Mid|High" loses
// its first item, gets "Low" back at index 2 and a number on it, so the items read Mid 0, High 0,
// Low 5.
TEST_F(TableFormTest, CellsAndItemsJoinTheValuesInTheirOrder) {
  d.Open();
  auto& order = *form.Find<ListBox>("lstOrder");
  order.RemoveItem(0);
  order.AddItem("Low", 2);
  order.SetItemData(2, 5);
  form.Find<FlexGrid>("fg")->Model().SetTextMatrix(1, 1, "X7");
  const ControlValues values = form.CurrentValues();
  EXPECT_EQ(values.Items("lstOrder"), (std::vector<ListItem>{{"Mid", 0}, {"High", 0}, {"Low", 5}}));
  // The row count includes the fixed heading row, so cell (1, 1) is in the first row below it.
  EXPECT_EQ(values.Rows("fg"), 2);
  EXPECT_EQ(values.Cell("fg", 1, 1), "X7");
}

// A table that places its own standard buttons by rows, names them as it likes and has no Help.
// clang-format off
constexpr ControlRow kPlacedButtons[] = {
    {.name = "txtWhere", .kind = kTextBox, .at = {120, 120, 3000, 315}},
    {.name = "cmdOK", .kind = kCommandButton, .caption = "OK", .at = {120, 600, 1200, 375}},
    {.name = "cmdCancel", .kind = kCommandButton, .caption = "Cancel", .at = {1440, 600, 1200, 375}},
};
// clang-format on
constexpr FormTable<> kPlacedForm = {.name = "frmPlaced", .caption = "Placed", .size = {0, 0, 3600, 1500},
                                     .controls = kPlacedButtons,
                                     .buttons = {.ok = "cmdOK", .cancel = "cmdCancel", .help = {}, .reset = {}}};

// The table names its OK button "cmdOK", while code goes on reaching it through the form's cmdOkay
// member. A standard button whose name the table leaves empty is not made, and its member stays
// null, so code that touches cmdHelp has to allow for that.
TEST(TableFormButtons, RowsPlaceTheStandardButtonsAndNamesLeftEmptyAreNotMade) {
  frmSample form(kPlacedForm);
  FormDriver d(form);
  d.Open();
  EXPECT_EQ(form.cmdOkay, form.FindControl("cmdOK"));
  // The place comes from the row; the form does not move the button into its own column of
  // standard buttons.
  EXPECT_EQ(form.cmdOkay->Left(), 120);
  EXPECT_TRUE(form.cmdOkay->Default());
  EXPECT_EQ(form.cmdHelp, nullptr);
  EXPECT_EQ(form.FindControl("cmdReset"), nullptr);
  d.SetText("txtWhere", "a = 1");
  d.Click("cmdOK");
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(form.carried, ElementsAre("ok "));
}

// A double click inserts the list's item at the caret; the form may change or refuse the text.
class frmInsert final : public TableForm {
 public:
  using TableForm::TableForm;

 protected:
  // Three answers are possible: a text of the form's own, nullopt to insert nothing, or the base's
  // answer, which is the item's text. Item 0 of lstOperators reads "Equals =" but inserts " = ",
  // blanks included; its other item is refused.
  std::optional<std::string> TextToInsert(const ListBox& list, int item) override {
    if (list.Name() == "lstOperators") return item == 0 ? std::optional<std::string>(" = ") : std::nullopt;
    return TableForm::TextToInsert(list, item);
  }
};

// Follows one box through the inserts: "" becomes "a", then "a = ", then "a = b", then "ab = b".
// The last double click is refused and leaves it so.
TEST(TableFormRules, ADoubleClickInsertsTheItemAtTheCaretWithoutReplacing) {
  // clang-format off
  static constexpr ControlRow kRows[] = {
      {.name = "txtWhere", .kind = kTextBox, .at = {120, 120, 3000, 315}},
      {.name = "lstColumns", .kind = kListBox, .at = {120, 600, 1400, 900}, .items = "a|b"},
      {.name = "lstOperators", .kind = kListBox, .at = {1640, 600, 1400, 900}, .items = "Equals =|Refused"},
  };
  // One rule serves both lists; the form tells them apart by name in TextToInsert.
  static constexpr FormRule kRules[] = {InsertOnDblClick("lstColumns|lstOperators", "txtWhere")};
  // clang-format on
  constexpr FormTable<> kInsertForm = {.name = "frmInsert", .caption = "Insert", .size = {0, 0, 4800, 2400},
                                       .controls = kRows, .rules = kRules};
  frmInsert form(kInsertForm);
  FormDriver d(form);
  d.Open();
  auto& box = *form.Find<TextBox>("txtWhere");
  d.DoubleClick("lstColumns");  // nothing chosen: nothing inserted
  EXPECT_EQ(d.Text("txtWhere"), "");
  d.Choose("lstColumns", "a");
  d.DoubleClick("lstColumns");
  d.Choose("lstOperators", "Equals =");
  d.DoubleClick("lstOperators");  // the form's own text in place of the item
  EXPECT_EQ(d.Text("txtWhere"), "a = ");
  box.SetSelStart(0);  // the caret at the very start appends
  d.Choose("lstColumns", "b");
  d.DoubleClick("lstColumns");
  EXPECT_EQ(d.Text("txtWhere"), "a = b");
  box.SetSelStart(1);
  box.SetSelLength(2);  // a selection is not replaced
  // "b" is still the chosen item. It goes in at position 1, and the selected " =" after it stays,
  // so "a = b" becomes "ab = b".
  d.DoubleClick("lstColumns");
  EXPECT_EQ(d.Text("txtWhere"), "ab = b");
  d.Choose("lstOperators", "Refused");
  d.DoubleClick("lstOperators");
  EXPECT_EQ(d.Text("txtWhere"), "ab = b");
}

// Clearing by a button has to count as a change like typing does, or OK would stay usable over an
// empty box. The second box shows that the button reaches just the box its rule names.
TEST(TableFormRules, AClearButtonEmptiesItsBoxesAndTheRulesFollow) {
  // clang-format off
  static constexpr ControlRow kRows[] = {
      {.name = "txtWhere", .kind = kTextBox, .at = {120, 120, 3000, 315}, .value = "a = 1"},
      {.name = "txtOther", .kind = kTextBox, .at = {120, 600, 3000, 315}, .value = "kept"},
      {.name = "cmdClear", .kind = kCommandButton, .caption = "Clear", .at = {120, 1080, 1200, 375}},
  };
  static constexpr FormRule kRules[] = {OkWhileFilled("txtWhere"), ClearOnClick("cmdClear", "txtWhere")};
  // clang-format on
  constexpr FormTable<> kClearForm = {.name = "frmClear", .caption = "Clear", .size = {0, 0, 4800, 1800},
                                      .controls = kRows, .rules = kRules};
  frmSample form(kClearForm);
  FormDriver d(form);
  d.Open();
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.Click("cmdClear");
  EXPECT_EQ(d.Text("txtWhere"), "");
  EXPECT_EQ(d.Text("txtOther"), "kept");
  EXPECT_FALSE(d.Usable("cmdOkay"));
}

TEST(TableFormRules, ACaptionOrTipRuleShowsItsTextWhileItHoldsElseTheRows) {
  // clang-format off
  static constexpr ControlRow kRows[] = {
      {.name = "optMode", .kind = kOptionButton, .index = 0, .caption = "One", .at = {120, 120, 1200, 285}, .value = "1"},
      {.name = "optMode", .kind = kOptionButton, .index = 1, .caption = "Many", .at = {1440, 120, 1200, 285}},
      {.name = "optMode", .kind = kOptionButton, .index = 2, .caption = "All", .at = {2760, 120, 1200, 285}},
      {.name = "lblName", .kind = kLabel, .caption = "Name", .at = {120, 600, 3600, 600}, .multiLine = true},
      {.name = "chkKeep", .kind = kCheckBox, .caption = "Keep", .at = {120, 1320, 1500, 285}, .toolTip = "Keep it"},
  };
  // The order of the rules matters. With option 2 chosen both captions for lblName hold and the
  // later one is shown, while chkKeep, named in the first rule alone, goes on reading "First
  // name". Put the other way round, "Every name, in order" would not be seen.
  static constexpr FormRule kRules[] = {
      CaptionWhile(Chosen("optMode", {1, 2}), "lblName|chkKeep", "First name"),
      CaptionWhile(Chosen("optMode", 2), "lblName", "Every name, in order"),   // the last that holds
      TipWhile(Chosen("optMode", 2), "chkKeep", "Keep every name"),
  };
  // clang-format on
  constexpr FormTable<> kCaptionForm = {.name = "frmCaption", .caption = "Captions", .size = {0, 0, 5400, 2100},
                                        .controls = kRows, .rules = kRules};
  frmSample form(kCaptionForm);
  FormDriver d(form);
  d.Open();
  // Takes a label or a check box. Whatever is not a label is cast to CheckBox unchecked, so the
  // helper must not be asked for a control of another kind.
  auto caption = [&](std::string_view name) {
    if (auto* label = dynamic_cast<Label*>(&d.Control(name))) return label->Caption();
    return static_cast<CheckBox&>(d.Control(name)).Caption();
  };
  EXPECT_EQ(caption("lblName"), "Name");
  EXPECT_TRUE(static_cast<QLabel*>(d.Control("lblName").Widget())->wordWrap());  // a label of several lines
  // Pairs an option with the captions of lblName and chkKeep. Option 0 comes last on purpose of
  // the check: by then both captions have been changed, so it shows that the table's own texts
  // come back.
  const std::pair<int, std::pair<std::string, std::string>> cases[] = {
      {1, {"First name", "First name"}}, {2, {"Every name, in order", "First name"}}, {0, {"Name", "Keep"}}};
  for (const auto& [mode, shown] : cases) {
    d.Tick("optMode", mode);
    EXPECT_EQ(caption("lblName"), shown.first) << mode;
    EXPECT_EQ(caption("chkKeep"), shown.second) << mode;
    EXPECT_EQ(d.Control("chkKeep").ToolTipText(), mode == 2 ? "Keep every name" : "Keep it") << mode;
  }
}

// "Count of A" and what the box holds, or "nothing" while it is blank.
std::string CountCaption(const ControlValues& v) {
  const std::string& typed = v.Text("txtValue");
  return "Count of " + (typed.empty() ? std::string("nothing") : typed);
}

// A made caption and a fixed one compete for the same label. While chkOff is ticked the later rule
// holds and wins; once it is unticked the label goes back to the made text, worked out from the
// box as it is then and not as it was before.
TEST(TableFormRules, AMadeCaptionFollowsTheValuesAndGivesWayToACaptionRuleThatHolds) {
  // clang-format off
  static constexpr ControlRow kRows[] = {
      {.name = "txtValue", .kind = kTextBox, .at = {120, 120, 1200, 315}},
      {.name = "chkOff", .kind = kCheckBox, .caption = "Off", .at = {120, 480, 1200, 285}},
      {.name = "lblCount", .kind = kLabel, .caption = "Count", .at = {120, 840, 3600, 255}},
  };
  static constexpr FormRule kRules[] = {
      CaptionFrom("lblCount", CountCaption),
      CaptionWhile(Ticked("chkOff"), "lblCount", "No count"),
  };
  // clang-format on
  constexpr FormTable<> kMadeForm = {.name = "frmMade", .caption = "Made captions", .size = {0, 0, 5400, 1500},
                                     .controls = kRows, .rules = kRules};
  frmSample form(kMadeForm);
  FormDriver d(form);
  d.Open();
  auto caption = [&] { return static_cast<Label&>(d.Control("lblCount")).Caption(); };
  EXPECT_EQ(caption(), "Count of nothing");
  d.SetText("txtValue", "2,5 mm");
  EXPECT_EQ(caption(), "Count of 2,5 mm");
  d.Tick("chkOff");
  EXPECT_EQ(caption(), "No count");
  d.SetValue("chkOff", 0);
  d.SetText("txtValue", "");
  EXPECT_EQ(caption(), "Count of nothing");
}

// A caption the owner gives from what it knows (here: how often it was asked), at opening and
// after each change.
TEST(TableFormRules, AHostCaptionComesFromTheOwnerAtOpeningAndAfterEachChange) {
  // clang-format off
  static constexpr ControlRow kRows[] = {
      {.name = "txtValue", .kind = kTextBox, .at = {120, 120, 1200, 315}},
      {.name = "lblAsked", .kind = kLabel, .caption = "Asked", .at = {120, 840, 3600, 255}},
  };
  // The second argument is a key that the form hands to HostCaption unchanged, so an owner with
  // several such labels can tell which one is asked for.
  static constexpr FormRule kRules[] = {CaptionFromHost("lblAsked", "asked")};
  // clang-format on
  static constexpr FormTable<> kHostForm = {.name = "frmHost", .caption = "Host captions",
                                            .size = {0, 0, 5400, 1500}, .controls = kRows, .rules = kRules};
  class frmAsking final : public TableForm {
   public:
    frmAsking() : TableForm(kHostForm) {}
    // The count goes up with each call, so the caption on the label tells which call it came from.
    // The hook is const, hence the mutable counter.
    std::string HostCaption(std::string_view key, const ControlValues& v) const override {
      return std::string(key) + " " + std::to_string(++asked_) + " for " + v.Text("txtValue");
    }
    mutable int asked_ = 0;
  } form;
  FormDriver d(form);
  d.Open();
  auto caption = [&] { return static_cast<Label&>(d.Control("lblAsked")).Caption(); };
  // Compares the key's part alone, six characters with the blank, since how often an opening asks
  // is left open here.
  EXPECT_EQ(caption().substr(0, 6), "asked ");
  d.SetText("txtValue", "rain");
  // Comparing with the counter as it stands shows that the label has the answer of the latest call
  // and that the call already saw "rain".
  EXPECT_EQ(caption(), "asked " + std::to_string(form.asked_) + " for rain");
}

// Counts ticks by adding the two booleans as numbers, so the answer runs from "0" to "2".
std::string TickedCount(const ControlValues& v) {
  return std::to_string(static_cast<int>(v.Ticked("chkA")) + static_cast<int>(v.Ticked("chkB")));
}

// The proposal stops for this opening once the user types into the box, and starts afresh at the
// next one. Putting the kept text back must not be taken for typing, or the box would stay at "7"
// for good.
TEST(TableFormRules, AProposedTextFollowsTheValuesUntilTheUserChangesIt) {
  // clang-format off
  static constexpr ControlRow kRows[] = {
      {.name = "chkA", .kind = kCheckBox, .caption = "A", .at = {120, 120, 1200, 285}},
      {.name = "chkB", .kind = kCheckBox, .caption = "B", .at = {120, 480, 1200, 285}},
      {.name = "txtCount", .kind = kTextBox, .at = {120, 840, 900, 315}, .value = "0"},
  };
  static constexpr std::string_view kKeptCount[] = {"txtCount"};
  static constexpr FormRule kRules[] = {ProposeUntilChanged("txtCount", TickedCount)};
  // clang-format on
  constexpr FormTable<> kProposeForm = {.name = "frmPropose", .caption = "Propose", .size = {0, 0, 3600, 1800},
                                        .controls = kRows, .kept = kKeptCount, .rules = kRules};
  frmSample form(kProposeForm);
  FormDriver d(form);
  d.Open();
  d.Tick("chkA");
  EXPECT_EQ(d.Text("txtCount"), "1");
  d.Tick("chkB");
  EXPECT_EQ(d.Text("txtCount"), "2");
  d.SetText("txtCount", "7");
  // One box is ticked now, so a proposal would read "1"; the typed "7" has to outlast it.
  d.Untick("chkA");
  EXPECT_EQ(d.Text("txtCount"), "7") << "the user's text stays";
  d.PressOk();

  d.Open();
  EXPECT_EQ(d.Text("txtCount"), "7") << "the kept value comes back and is no change by the user";
  d.Tick("chkA");
  // chkB was still ticked when OK was pressed, but it is not among the kept controls. It opens
  // unticked, so ticking chkA gives "1" and not "2".
  EXPECT_EQ(d.Text("txtCount"), "1") << "a new opening proposes again";
  d.PressCancel();
}

// The second box's number halved, or nothing while it holds none above 0.
std::optional<std::string> HalfOfSecond(const ControlValues& values) {
  const std::string& text = values.Text("txtSecond");
  // The order of the tests matters: std::stoi throws on a text such as "" or "x", so it is reached
  // just for texts made of digits. "0" is turned away as well, so the answer for it is nullopt and
  // not "0".
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || std::stoi(text) == 0)
    return std::nullopt;
  // Whole division: "8" gives "4", and "9" would give "4" too.
  return std::to_string(std::stoi(text) / 2);
}

// Unlike a proposed text, a derived one goes on following its source after the user has typed over
// it. It moves on a change of txtSecond alone; opening the form or typing into txtFirst leaves it
// as it is.
TEST(TableFormRules, ADerivedBoxFollowsItsSourcesAndKeepsWhatTheyDoNotSay) {
  // clang-format off
  static constexpr ControlRow kRows[] = {
      {.name = "txtFirst", .kind = kTextBox, .at = {120, 120, 900, 315}},
      {.name = "txtSecond", .kind = kTextBox, .at = {120, 480, 900, 315}},
      {.name = "txtHalf", .kind = kTextBox, .at = {120, 840, 900, 315}, .value = "5"},
  };
  // The source stands before the box derived from it. Kept as 12 and 9, txtHalf is put back last
  // and reads "9"; in the other order the restored 12 could derive a 6 over it.
  static constexpr std::string_view kKeptBoxes[] = {"txtSecond", "txtHalf"};
  static constexpr FormRule kRules[] = {DeriveOnChange("txtHalf", "txtSecond", HalfOfSecond)};
  // clang-format on
  constexpr FormTable<> kDeriveForm = {.name = "frmDerive", .caption = "Derive", .size = {0, 0, 3600, 1800},
                                       .controls = kRows, .kept = kKeptBoxes, .rules = kRules};
  frmSample form(kDeriveForm);
  FormDriver d(form);
  d.Open();
  EXPECT_EQ(d.Text("txtHalf"), "5") << "opening derives nothing";
  d.SetText("txtFirst", "8");
  EXPECT_EQ(d.Text("txtHalf"), "5") << "only its sources derive it";
  d.SetText("txtSecond", "8");
  EXPECT_EQ(d.Text("txtHalf"), "4");
  d.SetText("txtHalf", "3");
  // HalfOfSecond answers nullopt for "x", which means no answer: the box keeps "3" and is not
  // emptied.
  d.SetText("txtSecond", "x");
  EXPECT_EQ(d.Text("txtHalf"), "3") << "a source that says nothing leaves the typed text";
  d.SetText("txtSecond", "12");
  EXPECT_EQ(d.Text("txtHalf"), "6") << "typing does not stop the derivation";
  d.SetText("txtHalf", "9");
  d.PressOk();

  d.Open();
  EXPECT_EQ(d.Text("txtHalf"), "9") << "kept after its source, the box keeps its kept text";
  d.PressCancel();
}

// Whole numbers of a box: twice it plus one, half of it.
std::optional<int> WholeIn(const ControlValues& values, const char* box) {
  const std::string& text = values.Text(box);
  // Digits and nothing else count as a whole number, so "", "-1" and "2.5" all give nullopt. The
  // test has to precede std::stoi, which would throw on some of them and read just the front of
  // others.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoi(text);
}
std::optional<std::string> OddOfHalf(const ControlValues& values) {
  const std::optional<int> half = WholeIn(values, "txtHalf");
  // Twice plus one does not undo the halving, and that is what makes an echo visible: 8 typed
  // gives the half 4, and deriving back from 4 would turn the 8 into 9.
  return half ? std::optional<std::string>(std::to_string(2 * *half + 1)) : std::nullopt;
}
std::optional<std::string> HalfOfHalf(const ControlValues& values) {
  const std::optional<int> half = WholeIn(values, "txtHalf");
  return half ? std::optional<std::string>(std::to_string(*half / 2)) : std::nullopt;
}

// The first two rules form a circle, so a change has to stop before it gets back to the box it
// began in. It must still run on to boxes outside the circle, which is what the third rule is for.
TEST(TableFormRules, BoxesThatDeriveEachOtherFollowTheUsersChangeWithoutEchoingBack) {
  // clang-format off
  static constexpr ControlRow kRows[] = {
      {.name = "txtSecond", .kind = kTextBox, .at = {120, 120, 900, 315}},
      {.name = "txtHalf", .kind = kTextBox, .at = {120, 480, 900, 315}},
      {.name = "txtQuarter", .kind = kTextBox, .at = {120, 840, 900, 315}},
  };
  static constexpr FormRule kRules[] = {
      DeriveOnChange("txtHalf", "txtSecond", HalfOfSecond),
      DeriveOnChange("txtSecond", "txtHalf", OddOfHalf),
      DeriveOnChange("txtQuarter", "txtHalf", HalfOfHalf),
  };
  // clang-format on
  constexpr FormTable<> kEachOtherForm = {.name = "frmEachOther", .caption = "Each other", .size = {0, 0, 3600, 1800},
                                          .controls = kRows, .rules = kRules};
  frmSample form(kEachOtherForm);
  FormDriver d(form);
  d.Open();
  d.SetText("txtSecond", "8");
  EXPECT_EQ(d.Text("txtHalf"), "4");
  EXPECT_EQ(d.Text("txtSecond"), "8") << "what the user typed is not derived again from what it derived";
  EXPECT_EQ(d.Text("txtQuarter"), "2") << "a box further on still follows";
  // Starts from the other end of the circle: 5 gives 2 * 5 + 1 = 11 in txtSecond, and 5 / 2 = 2 in
  // txtQuarter.
  d.SetText("txtHalf", "5");
  EXPECT_EQ(d.Text("txtSecond"), "11");
  EXPECT_EQ(d.Text("txtHalf"), "5");
  EXPECT_EQ(d.Text("txtQuarter"), "2");
  d.PressCancel();
}

// A number of tens and units and its two digits, each side "" while the other is not valid.
std::optional<std::string> NumberOfDigits(const ControlValues& values) {
  const std::optional<int> tens = WholeIn(values, "txtTens"), units = WholeIn(values, "txtUnits");
  // Answers "" and not nullopt when a digit is missing or above 9, so the number box is emptied
  // and does not go on showing an old number. Tens 4 and units 1 make "41"; tens 4 and units 12
  // make "".
  return tens && units && *tens < 10 && *units < 10 ? std::to_string(10 * *tens + *units) : std::string();
}
std::optional<std::string> TensOfNumber(const ControlValues& values) {
  const std::optional<int> number = WholeIn(values, "txtNumber");
  // Numbers from 100 on have no two digits to show and give "": 42 gives "4", 150 gives "". A
  // number below 10 has the tens "0".
  return number && *number < 100 ? std::to_string(*number / 10) : std::string();
}
std::optional<std::string> UnitsOfNumber(const ControlValues& values) {
  const std::optional<int> number = WholeIn(values, "txtNumber");
  // Keeps the same limit as TensOfNumber, so both digit boxes fill or empty together: 15 gives
  // "5", 150 gives "".
  return number && *number < 100 ? std::to_string(*number % 10) : std::string();
}

// One side here is made of two boxes, so it is not enough to spare the box the user typed into:
// its partner on the same side must be spared too, though a rule derives it from the number.
TEST(TableFormRules, ASideOfSeveralBoxesIsNotSetBackFromWhatItDerived) {
  // clang-format off
  static constexpr ControlRow kRows[] = {
      {.name = "txtTens", .kind = kTextBox, .at = {120, 120, 900, 315}, .value = "4"},
      {.name = "txtUnits", .kind = kTextBox, .at = {120, 480, 900, 315}, .value = "2"},
      {.name = "txtNumber", .kind = kTextBox, .at = {120, 840, 900, 315}, .value = "42"},
  };
  static constexpr FormRule kRules[] = {
      DeriveOnChange("txtNumber", "txtTens|txtUnits", NumberOfDigits),
      DeriveOnChange("txtTens", "txtNumber", TensOfNumber),
      DeriveOnChange("txtUnits", "txtNumber", UnitsOfNumber),
  };
  // clang-format on
  constexpr FormTable<> kSidesForm = {.name = "frmSides", .caption = "Sides", .size = {0, 0, 3600, 1800},
                                      .controls = kRows, .rules = kRules};
  frmSample form(kSidesForm);
  FormDriver d(form);
  d.Open();
  // The steps build on each other, each starting from the boxes the one before it left. In the
  // second, units "12" empties the number; if that were derived back, both digits would be wiped,
  // including the 12 just typed. In the fifth, 150 empties both digits and yet stays itself.
  const struct {
    const char* box;
    const char* typed;
    const char* tens;
    const char* units;
    const char* number;
  } kSteps[] = {
      {"txtUnits", "1", "4", "1", "41"},
      {"txtUnits", "12", "4", "12", ""},  // the other side shows nothing; the typed side stays
      {"txtTens", "3", "3", "12", ""},
      {"txtUnits", "7", "3", "7", "37"},
      {"txtNumber", "150", "", "", "150"},
      {"txtNumber", "15", "1", "5", "15"},
  };
  for (const auto& step : kSteps) {
    d.SetText(step.box, step.typed);
    EXPECT_EQ(d.Text("txtTens"), step.tens) << step.box << " " << step.typed;
    EXPECT_EQ(d.Text("txtUnits"), step.units) << step.box << " " << step.typed;
    EXPECT_EQ(d.Text("txtNumber"), step.number) << step.box << " " << step.typed;
  }
  d.PressCancel();
}

// Copies the box's text into the grid's one cell and counts its calls, so a test can tell a
// filling that did not happen from one that wrote the same text.
class frmPreview final : public TableForm {
 public:
  using TableForm::TableForm;
  int fills = 0;

 protected:
  void FillPreview(FlexGrid& grid) override {
    ++fills;
    grid.Model().SetTextMatrix(0, 0, CurrentValues().Text("txtData"));
  }
};

// The grid lies at 3720, beyond the form's width of 3600, so showing it alone would leave it out
// of view. The rule therefore shows the grid, widens the form and fills the grid, and takes the
// first two back when its condition ends.
TEST(TableFormRules, APreviewWidensTheFormForItsGridWhileItsConditionHolds) {
  // clang-format off
  static constexpr ControlRow kRows[] = {
      {.name = "optView", .kind = kOptionButton, .index = 0, .caption = "Hidden", .at = {120, 120, 1200, 285}, .value = "1"},
      {.name = "optView", .kind = kOptionButton, .index = 1, .caption = "Shown", .at = {120, 480, 1200, 285}},
      {.name = "txtData", .kind = kTextBox, .at = {120, 840, 1500, 315}},
      {.name = "fg", .kind = kGrid, .at = {3720, 120, 2400, 1500}, .visible = false, .grid = {.rows = 1, .cols = 1, .preview = true}},
  };
  static constexpr FormRule kRules[] = {PreviewWhile(Chosen("optView", 1), "fg")};
  // clang-format on
  constexpr FormTable<> kPreviewForm = {.name = "frmPreviewed", .caption = "Preview", .size = {0, 0, 3600, 2400},
                                        .controls = kRows, .rules = kRules, .buttons = {.ok = {}, .help = {}, .reset = {}}};
  frmPreview form(kPreviewForm);
  FormDriver d(form);
  d.Open();
  form.Move(3000, 2000);
  // Taken after the move and before the preview shows, as the later checks compare with this width
  // and this place.
  const int narrow = form.Width(), left = form.Left();
  EXPECT_FALSE(d.Usable("fg"));
  EXPECT_EQ(form.fills, 0);
  d.Tick("optView", 1);
  EXPECT_TRUE(d.Usable("fg"));
  // The grid's left edge, its width and a margin make 3720 + 2400 + 120 = 6240 twips. The 30
  // allowed are two pixels of 15 twips.
  EXPECT_NEAR(form.ScaleWidth(), 3720 + 2400 + 120, 30) << "wide enough for the grid and a margin";
  // The form grows to both sides: its left edge moves out by half of what the width gains, and the
  // middle stays within two pixels.
  EXPECT_NEAR(form.Left() + form.Width() / 2.0, left + narrow / 2.0, 30) << "the middle stays";
  d.SetText("txtData", "X1");
  EXPECT_EQ(form.Find<FlexGrid>("fg")->Model().TextMatrix(0, 0), "X1") << "filled after each change";
  d.Tick("optView", 0);
  EXPECT_FALSE(d.Usable("fg"));
  EXPECT_EQ(form.Width(), narrow);
  // Remembers the count after the grid is hidden, so the check does not depend on how many
  // fillings the steps above took.
  const int fills = form.fills;
  d.SetText("txtData", "X2");
  EXPECT_EQ(form.fills, fills) << "nothing filled while hidden";
}

// The same widening for a frame and what it holds, without a preview to fill. The combo box names
// its frame by `.in` and is usable just while the frame shows.
TEST(TableFormRules, AFrameBeyondTheFormsWidthWidensItWhileItsConditionHolds) {
  // clang-format off
  static constexpr ControlRow kRows[] = {
      {.name = "chkMore", .kind = kCheckBox, .caption = "More", .at = {120, 120, 1200, 285}},
      {.name = "fraMore", .kind = kFrame, .caption = "More", .at = {3720, 120, 1500, 900}, .visible = false},
      {.name = "cboMore", .kind = kComboBox, .at = {120, 300, 1260, 315}, .in = "fraMore", .items = "a|b"},
  };
  static constexpr FormRule kRules[] = {WidenWhile(Ticked("chkMore"), "fraMore")};
  // clang-format on
  constexpr FormTable<> kWidenedForm = {.name = "frmWidened", .caption = "Widened", .size = {0, 0, 3600, 2400},
                                        .controls = kRows, .rules = kRules, .buttons = {.ok = {}, .help = {}, .reset = {}}};
  TableForm form(kWidenedForm);
  FormDriver d(form);
  d.Open();
  const int narrow = form.Width();
  EXPECT_FALSE(d.Usable("cboMore"));
  d.Tick("chkMore");
  d.Choose("cboMore", "b");
  // The frame's left edge, its width and a margin: 3720 + 1500 + 120 = 5340 twips.
  EXPECT_NEAR(form.ScaleWidth(), 3720 + 1500 + 120, 30) << "wide enough for the frame and a margin";
  d.Untick("chkMore");
  EXPECT_FALSE(d.Usable("cboMore"));
  EXPECT_EQ(form.Width(), narrow);
  d.Tick("chkMore");
  // Goes round a second time to catch a width that creeps, as it would if the widened width were
  // taken for the form's own.
  d.Untick("chkMore");
  EXPECT_EQ(form.Width(), narrow) << "ticking and unticking again leaves the width as it was";
}

// Text in an open cell editor is not in the model yet. Both buttons have to finish the edit before
// they carry out, or CarryOut would work with the cell's old text.
TEST_F(TableFormTest, OkAndApplyPutTheOpenCellEditorsTextIntoItsCell) {
  d.Open();
  d.SetText("txtData", "X1");
  auto& grid = static_cast<FlexGrid&>(d.Control("fg"));
  grid.Model().Select(1, 1, 1, 1);
  ASSERT_TRUE(grid.EditCell());
  grid.SetEditText("7");
  d.PressApply();
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_EQ(grid.Model().TextMatrix(1, 1), "7");
  // Row 0 is fixed, so the other cell tried is in row 1 again. The grid is read once more after OK
  // has closed the form, through the same reference.
  grid.Model().Select(1, 0, 1, 0);
  ASSERT_TRUE(grid.EditCell());
  grid.SetEditText("8");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_EQ(grid.Model().TextMatrix(1, 0), "8");
}

// The buddy is given by its key, name and index run together: "txtSize1" is member 1 of txtSize.
// Member 0 has the same name and must stay at "1" when the spinner goes to 4.
TEST(TableFormBuild, ASpinnersBuddyMayBeAMemberOfAnArray) {
  // clang-format off
  static constexpr ControlRow kRows[] = {
      {.name = "txtSize", .kind = kTextBox, .index = 0, .at = {120, 120, 900, 315}, .value = "1"},
      {.name = "txtSize", .kind = kTextBox, .index = 1, .at = {120, 600, 900, 315}, .value = "1"},
      {.name = "updSize", .kind = kUpDown, .index = 1, .at = {1020, 600, 255, 315}, .value = "1", .range = {1, 9}, .buddy = "txtSize1"},
  };
  // clang-format on
  constexpr FormTable<> kBuddyForm = {.name = "frmBuddy", .caption = "Buddy", .size = {0, 0, 3600, 1500}, .controls = kRows};
  frmSample form(kBuddyForm);
  FormDriver d(form);
  d.Open();
  d.SetValue("updSize", 4, 1);
  EXPECT_EQ(d.Text("txtSize", 1), "4");
  EXPECT_EQ(d.Text("txtSize", 0), "1");
}

// For a list, being filled means having a chosen item. The double click goes by whether OK is
// usable at that moment, so with nothing chosen it does nothing.
TEST(TableFormRules, ADoubleClickOnAListPressesOkWhileOkCanBePressed) {
  static constexpr ControlRow kRows[] = {{.name = "lstSources", .kind = kListBox, .at = {120, 120, 3000, 900}, .items = "a|b"}};
  static constexpr FormRule kRules[] = {OkWhileFilled("lstSources"), OkOnDblClick("lstSources")};
  constexpr FormTable<> kChooseForm = {.name = "frmChoose", .caption = "Choose", .size = {0, 0, 4800, 1800},
                                       .controls = kRows, .rules = kRules};
  frmSample form(kChooseForm);
  FormDriver d(form);
  d.Open();
  d.DoubleClick("lstSources");  // nothing chosen: OK cannot be pressed
  EXPECT_TRUE(d.IsOpen());
  d.Choose("lstSources", "b");
  d.DoubleClick("lstSources");
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(form.carried, ElementsAre("ok "));
}

// A preview grid is for looking at: the row's `preview` takes away selection and highlight, and
// there is no fixed row. The row's single format, width and height must reach both columns and the
// row.
TEST(TableFormGrids, APreviewGridShowsItsCellsAsTheRowSaysAndSelectsNothing) {
  static constexpr ControlRow kRows[] = {
      {.name = "fg", .kind = kGrid, .at = {120, 120, 1500, 600},
       .grid = {.rows = 1, .cols = 2, .preview = true, .colFormat = "###.#", .colWidth = 600, .rowHeight = 375}}};
  constexpr FormTable<> kPreviewForm = {.name = "frmPreview", .caption = "P", .size = {0, 0, 3600, 1500}, .controls = kRows};
  frmSample form(kPreviewForm);
  FormDriver d(form);
  d.Open();
  const tolvar::grid::GridModel& sample = form.Find<FlexGrid>("fg")->Model();
  EXPECT_EQ(sample.FixedRows(), 0);
  EXPECT_FALSE(sample.AllowSelection());
  EXPECT_EQ(sample.HighLightMode(), tolvar::grid::HighLight::Never);
  for (std::int32_t c = 0; c < 2; ++c) {
    EXPECT_EQ(sample.ColFormat(c), "###.#");
    EXPECT_EQ(sample.ColWidth(c), 600);
  }
  EXPECT_EQ(sample.RowHeight(0), 375);
}

// The button holds its colour as decimal text, so it can be tested in a rule like any other value.
// A row with `choosesColour` counts as a value key and starts from "0", even before a form is made
// from the table.
TEST(TableFormColours, AColourButtonKeepsTheChosenColourAsItsValueAndCancelKeepsIt) {
  static constexpr ControlRow kRows[] = {
      {.name = "cmdColour", .kind = kCommandButton, .caption = "Colour", .at = {120, 120, 1500, 375}, .choosesColour = true},
      {.name = "lblChosen", .kind = kLabel, .caption = "Chosen", .at = {120, 600, 1500, 255}},
  };
  static constexpr FormRule kRules[] = {ShowWhile(Not(Equals("cmdColour", "0")), "lblChosen")};
  constexpr FormTable<> kColourForm = {.name = "frmColour", .caption = "C", .size = {0, 0, 3600, 1500},
                                       .controls = kRows, .rules = kRules};
  EXPECT_EQ(StartValues(kColourForm).Text("cmdColour"), "0");
  EXPECT_TRUE(IsFormValueKey(kColourForm, "cmdColour"));
  frmSample form(kColourForm);
  FormDriver d(form);
  d.Open();
  EXPECT_FALSE(d.Usable("lblChosen"));
  form.colourAnswer = 0x00FFFF;
  d.Click("cmdColour");
  // 0x00FFFF is 65535 in decimal, the form in which the value is kept.
  EXPECT_EQ(form.CurrentValues().Text("cmdColour"), "65535");
  EXPECT_TRUE(d.Usable("lblChosen")) << "the rules follow the chosen colour";
  form.colourAnswer = std::nullopt;  // the chooser's Cancel
  d.Click("cmdColour");
  // The chooser is handed the button's present colour to start from: 0 at the first click, the
  // chosen colour at the second.
  EXPECT_THAT(form.colourAsked, ElementsAre(0u, 0x00FFFFu));
  EXPECT_EQ(form.CurrentValues().Text("cmdColour"), "65535");
  d.PressCancel();
  d.Open();
  EXPECT_EQ(form.CurrentValues().Text("cmdColour"), "0") << "each opening starts with none";
}

// The colour a swatch button paints in its middle.
QColor SwatchColour(Control& button) {
  const QIcon icon = static_cast<QPushButton*>(button.Widget())->icon();
  const QImage picture = icon.pixmap(static_cast<QPushButton*>(button.Widget())->iconSize()).toImage();
  // Reads the middle pixel to stay clear of any border round the swatch. Without an icon the
  // picture is null, and the invalid QColor returned equals none of the colours a test expects.
  return picture.isNull() ? QColor() : picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

// The numbers hold red in their lowest byte: 255, or 0x0000FF, is red, and 0xFF0000 is blue.
// Reading them in Qt's order of red, green and blue would swap the two, which is why the test uses
// these two colours.
TEST(TableFormColours, ASwatchButtonShowsItsColourAsItStartsAndAsItIsChosen) {
  static constexpr ControlRow kRows[] = {
      {.name = "cmdColour", .kind = kCommandButton, .at = {120, 120, 1500, 375}, .value = "255",
       .choosesColour = true, .showsColour = true},
  };
  constexpr FormTable<> kSwatchForm = {.name = "frmSwatch", .caption = "S", .size = {0, 0, 3600, 1500},
                                       .controls = kRows};
  frmSample form(kSwatchForm);
  FormDriver d(form);
  d.Open();
  EXPECT_EQ(SwatchColour(d.Control("cmdColour")), QColor(255, 0, 0));
  form.colourAnswer = 0xFF0000;  // blue
  d.Click("cmdColour");
  EXPECT_EQ(SwatchColour(d.Control("cmdColour")), QColor(0, 0, 255));
  form.colourAnswer = std::nullopt;
  d.Click("cmdColour");
  EXPECT_EQ(SwatchColour(d.Control("cmdColour")), QColor(0, 0, 255)) << "Cancel keeps the colour";
}

// The picture belongs to one item: item 1 gets an icon and item 0 stays without. The list has two
// items, so index 2 is one past the end and throws. Its value stays "" because nothing has been
// chosen.
TEST(TableFormLists, AListItemShowsItsPictureBeforeItsText) {
  static constexpr ControlRow kRows[] = {
      {.name = "lstShapes", .kind = kListBox, .at = {120, 120, 1500, 1200}, .items = "Square|Circle"},
  };
  constexpr FormTable<> kListForm = {.name = "frmPictures", .caption = "P", .size = {0, 0, 3600, 1800},
                                     .controls = kRows};
  frmSample form(kListForm);
  FormDriver d(form);
  d.Open();
  auto& list = static_cast<ListBox&>(d.Control("lstShapes"));
  QImage green(16, 16, QImage::Format_RGB32);
  green.fill(Qt::green);
  list.SetItemPicture(1, green);
  auto* widget = static_cast<QListWidget*>(list.Widget());
  EXPECT_TRUE(widget->item(0)->icon().isNull());
  EXPECT_EQ(widget->item(1)->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::green));
  EXPECT_EQ(widget->iconSize(), QSize(16, 16));
  EXPECT_THROW(list.SetItemPicture(2, green), std::out_of_range);
  EXPECT_EQ(form.CurrentValues().Text("lstShapes"), "") << "a picture is no part of the list's value";
}

// Anchored rows keep their distances to the edges they name as the form grows and shrinks;
// the others stay where the table puts them.
TEST(TableFormLayout, AnchoredControlsFollowTheFormsSize) {
  // Each row tries one way of anchoring: the grid grows with both sides, the note moves down, the
  // button moves down and right at its own size, and the last label has no anchor and stays.
  static constexpr ControlRow kRows[] = {
      {.name = "fgData", .kind = kGrid, .at = {0, 0, 6000, 3000}, .anchor = Anchor::Fill},
      {.name = "lblNote", .kind = kLabel, .at = {120, 3120, 3000, 255}, .anchor = Anchor::Bottom},
      {.name = "cmdClose", .kind = kCommandButton, .caption = "Close", .at = {4680, 3120, 1215, 375},
       .anchor = Anchor::BottomRight},
      {.name = "lblFixed", .kind = kLabel, .at = {120, 120, 600, 255}},
  };
  constexpr FormTable<> kGrowingForm = {.name = "frmGrowing", .caption = "G", .size = {0, 0, 6000, 4000},
                                        .controls = kRows};
  frmSample form(kGrowingForm);
  FormDriver d(form);
  d.Open();
  test::ShowAndActivate(form);
  struct Case {
    int width, height;
  };
  // Grows the form, shrinks it below the table's size and ends at that size, where the controls
  // must be back at the table's places. Distances that were added up step by step would drift
  // here.
  for (const Case& c : {Case{9000, 6000}, Case{5000, 3500}, Case{6000, 4000}}) {
    form.Move(form.Left(), form.Top(), c.width, c.height);
    test::ProcessEvents();
    // Measures from the size the form really took, not the one asked for. At 9000 by 6000 the form
    // is 3000 wider and 2000 taller, so the grid should be 9000 by 5000 and the button stand at
    // 7680, 5120.
    const int wider = form.Width() - 6000, taller = form.Height() - 4000;
    // Places are in twips, kept to whole pixels (15 twips).
    const auto near = [](int got, int want) { return std::abs(got - want) <= 15; };
    const Control& grid = d.Control("fgData");
    EXPECT_TRUE(near(grid.Width(), 6000 + wider)) << c.width << ": " << grid.Width();
    EXPECT_TRUE(near(grid.Height(), 3000 + taller)) << c.height << ": " << grid.Height();
    EXPECT_TRUE(near(d.Control("lblNote").Top(), 3120 + taller)) << c.height;
    EXPECT_TRUE(near(d.Control("lblNote").Left(), 120));
    EXPECT_TRUE(near(d.Control("cmdClose").Top(), 3120 + taller)) << c.height;
    EXPECT_TRUE(near(d.Control("cmdClose").Left(), 4680 + wider)) << c.width;
    EXPECT_TRUE(near(d.Control("lblFixed").Top(), 120));
  }
  d.PressCancel();
}

// The refusal line says why a value was not taken, keeps the focus on its control, and is
// empty again at the next opening.
TEST(TableFormRefusals, TheRefusalLineSaysWhyAndIsEmptyAtTheNextOpening) {
  static constexpr ControlRow kRows[] = {
      {.name = "txtSize", .kind = kTextBox, .at = {120, 120, 1200, 315}},
      {.name = "txtOther", .kind = kTextBox, .at = {120, 600, 1200, 315}},
      {.name = "lblRefusal", .kind = kLabel, .at = {120, 1080, 3000, 255}, .saysRefusals = true},
  };
  constexpr FormTable<> kRefusingForm = {.name = "frmRefusing", .caption = "R", .size = {0, 0, 3600, 2400},
                                         .controls = kRows};
  frmSample form(kRefusingForm);
  FormDriver d(form);
  d.Open();
  // Puts the focus on another box first, so that finding it on txtSize afterwards shows that the
  // refusal moved it.
  d.Control("txtOther").SetFocus();
  form.SayRefusal("txtSize", "The size must be a number from 1 to 100.");
  EXPECT_EQ(dynamic_cast<Label&>(d.Control("lblRefusal")).Caption(), "The size must be a number from 1 to 100.");
  EXPECT_TRUE(d.Control("txtSize").HasFocus());
  d.PressCancel();
  d.Open();
  EXPECT_EQ(dynamic_cast<Label&>(d.Control("lblRefusal")).Caption(), "");
  form.SayRefusal("txtSize", "Too big.");
  // An empty control name with an empty text clears the line without moving on to any control.
  form.SayRefusal({}, {});
  EXPECT_EQ(dynamic_cast<Label&>(d.Control("lblRefusal")).Caption(), "");
  d.PressCancel();
  // kForm has no row with `saysRefusals`. A refusal that could not be shown throws and is not lost
  // in silence.
  frmSample plain;
  FormDriver p(plain);
  p.Open();
  EXPECT_THROW(plain.SayRefusal("txtName", "No line to say it on."), std::logic_error);
  p.PressCancel();
}

// A number refused in a box on a page behind another brings its page (and the page holding its
// frame) to the front, so the focus lands on a box the user sees.
TEST(TableFormRefusals, ARefusedBoxOnAPageBehindComesToTheFrontWithTheFocus) {
  // clang-format off
  static constexpr ControlRow kRows[] = {
      {.name = "tabMain", .kind = kTabContainer, .caption = "Titles|Axes", .at = {120, 120, 3300, 1800}},
      InGroup("tabMain", 0),
      {.name = "txtTitle", .kind = kTextBox, .at = {120, 480, 1200, 315}},
      InGroup("tabMain", 1),
      {.name = "fraAxis", .kind = kFrame, .caption = "X axis", .at = {120, 420, 3000, 1200}},
      InGroup("fraAxis"),
      {.name = "txtMin", .kind = kTextBox, .at = {120, 300, 1200, 315}, .number = ReadNumber("The minimum")},
      EndGroup(),
      {.name = "lblRefusal", .kind = kLabel, .at = {120, 2040, 3000, 255}, .saysRefusals = true},
  };
  // clang-format on
  constexpr FormTable<> kTabForm = {.name = "frmTabs", .caption = "Tabs", .size = {0, 0, 3600, 2700}, .controls = kRows};
  frmSample form(kTabForm);
  FormDriver d(form);
  d.Open();
  auto& tabs = dynamic_cast<TabContainer&>(d.Control("tabMain"));
  // Types the bad number while its page is in front, then turns to the other page and focuses a
  // box there, so that OK meets a refused box the user cannot see.
  tabs.SetCurrTab(1);
  d.SetText("txtMin", "abc");
  tabs.SetCurrTab(0);
  d.Control("txtTitle").SetFocus();
  d.PressOk();
  // The row's number is checked before CarryOut is called, so the form's own code does not get to
  // see "abc".
  EXPECT_TRUE(form.carried.empty());
  // The refusal begins with the name given to ReadNumber in the row, "The minimum".
  EXPECT_EQ(dynamic_cast<Label&>(d.Control("lblRefusal")).Caption(), "The minimum must be a number");
  EXPECT_EQ(tabs.CurrTab(), 1);
  EXPECT_TRUE(d.Control("txtMin").HasFocus());
  d.PressCancel();
}

// The third number of a spinner's range is its step, here 45 within 0 to 360. The ranges elsewhere
// in these tests that give two numbers say nothing of a step.
TEST(TableFormSpinners, ASpinnerStepsByItsRowsStep) {
  static constexpr ControlRow kRows[] = {
      {.name = "txtAngle", .kind = kTextBox, .at = {120, 960, 900, 315}, .value = "0"},
      {.name = "updAngle", .kind = kUpDown, .at = {1020, 960, 255, 315}, .range = {0, 360, 45}, .buddy = "txtAngle"},
  };
  constexpr FormTable<> kSpinForm = {.name = "frmSpin", .caption = "S", .size = {0, 0, 3600, 1800}, .controls = kRows};
  frmSample form(kSpinForm);
  FormDriver d(form);
  d.Open();
  EXPECT_EQ(dynamic_cast<UpDown&>(d.Control("updAngle")).Increment(), 45);
  d.PressCancel();
}

TEST(TableFormRules, ATabCanBeChosenOnlyWhileItsConditionHoldsAndGivesWayToTheFirstWhenItShows) {
  // clang-format off
  static constexpr ControlRow kRows[] = {
      {.name = "tabMain", .kind = kTabContainer, .caption = "Main|Extra", .at = {120, 120, 3300, 1500}},
      InGroup("tabMain", 0),
      {.name = "chkExtra", .kind = kCheckBox, .caption = "Extra", .at = {120, 480, 1200, 285}},
      InGroup("tabMain", 1),
      {.name = "txtExtra", .kind = kTextBox, .at = {120, 480, 1200, 315}},
      EndGroup(),
  };
  // The tab is named by the container and its index, counted from 0, so this governs "Extra". The
  // box that opens it stands on the other page.
  static constexpr FormRule kRules[] = {EnableTabWhile(Ticked("chkExtra"), "tabMain", 1)};
  // clang-format on
  constexpr FormTable<> kTabForm = {.name = "frmTabs", .caption = "Tabs", .size = {0, 0, 3600, 2100},
                                    .controls = kRows, .rules = kRules, .buttons = {.ok = {}, .help = {}, .reset = {}}};
  TableForm form(kTabForm);
  FormDriver d(form);
  d.Open();
  auto& tabs = dynamic_cast<TabContainer&>(d.Control("tabMain"));
  EXPECT_FALSE(tabs.TabEnabled(1));
  d.Tick("chkExtra");
  EXPECT_TRUE(tabs.TabEnabled(1));
  tabs.SetCurrTab(1);
  d.SetText("txtExtra", "a");
  // chkExtra is on the page behind now, where the user cannot reach it; that is why the steps turn
  // back to page 0 before unticking it.
  EXPECT_FALSE(d.Usable("chkExtra"));
  tabs.SetCurrTab(0);
  d.Untick("chkExtra");
  EXPECT_FALSE(tabs.TabEnabled(1));
  // Unticked (by Reset, say) while the tab shows: the first tab comes to the front.
  d.Tick("chkExtra");
  tabs.SetCurrTab(1);
  // Sets the value directly, because the box lies on the page behind and could not be clicked. The
  // page in front must give way, or the form would go on showing a tab that can no longer be
  // chosen.
  dynamic_cast<CheckBox&>(d.Control("chkExtra")).SetValue(0);
  EXPECT_EQ(tabs.CurrTab(), 0);
  EXPECT_FALSE(tabs.TabEnabled(1));
  EXPECT_TRUE(d.Usable("chkExtra"));
}

TEST(TableFormRules, AMemberKeyOfAnArrayWhoseNameEndsInADigitTakesTheShortestIndex) {
  // clang-format off
  static constexpr ControlRow kRows[] = {
      {.name = "chkAll", .kind = kCheckBox, .caption = "All", .at = {120, 120, 1500, 285}},
      {.name = "chkDay1", .kind = kCheckBox, .index = 0, .caption = "A", .at = {120, 480, 1500, 285}},
      {.name = "chkDay1", .kind = kCheckBox, .index = 1, .caption = "B", .at = {120, 840, 1500, 285}},
  };
  // "chkDay11" could be read as member 11 of chkDay or as member 1 of chkDay1. The shortest index
  // that fits an array of the table is taken, so this is chkDay1 with index 1, and member 0 is
  // left alone.
  static constexpr FormRule kRules[] = {EnableWhile(Ticked("chkAll"), "chkDay11")};
  // clang-format on
  constexpr FormTable<> kDays = {.name = "frmDays", .caption = "D", .size = {0, 0, 3000, 1500},
                                 .controls = kRows, .rules = kRules};
  frmSample form(kDays);
  FormDriver d(form);
  d.Open();
  EXPECT_FALSE(d.Usable("chkDay1", 1));
  EXPECT_TRUE(d.Usable("chkDay1", 0));
  d.Tick("chkAll");
  EXPECT_TRUE(d.Usable("chkDay1", 1));
}

TEST(TableFormRules, AMemberInBracketsIsThatMemberWhereItsKeyNamesAnotherArray) {
  // "txtPair2" is the array txtPair2; member 2 of txtPair is "txtPair(2)".
  // clang-format off
  static constexpr ControlRow kRows[] = {
      {.name = "chkShow", .kind = kCheckBox, .caption = "Show", .at = {120, 120, 1500, 285}},
      {.name = "txtPair", .kind = kTextBox, .index = 1, .at = {120, 480, 900, 315}},
      {.name = "txtPair", .kind = kTextBox, .index = 2, .at = {120, 840, 900, 315}},
      {.name = "txtPair2", .kind = kTextBox, .index = 1, .at = {1200, 480, 900, 315}},
      {.name = "txtPair2", .kind = kTextBox, .index = 2, .at = {1200, 840, 900, 315}},
  };
  // Written without brackets, "txtPair2" would mean the whole second array. With them the rule
  // takes one member of each array, and the other two stay shown whether the box is ticked or not.
  static constexpr FormRule kRules[] = {ShowWhile(Ticked("chkShow"), "txtPair(2)|txtPair2(1)")};
  // clang-format on
  constexpr FormTable<> kPairs = {.name = "frmPairs", .caption = "P", .size = {0, 0, 3000, 1500},
                                  .controls = kRows, .rules = kRules};
  CheckFormTable(kPairs);
  frmSample form(kPairs);
  FormDriver d(form);
  d.Open();
  const auto shown = [&] {
    return std::vector<bool>{d.Control("txtPair", 1).Showing(), d.Control("txtPair", 2).Showing(),
                             d.Control("txtPair2", 1).Showing(), d.Control("txtPair2", 2).Showing()};
  };
  // The order is txtPair 1 and 2, then txtPair2 1 and 2, so the two hidden in the middle are
  // exactly the two members the rule names.
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, true}));
  d.Tick("chkShow");
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true}));
}

// The latest tick wins: ticking one box unticks the other, in either direction. Unticking a box in
// this way must not tick its partner again, as the last check shows.
TEST(TableFormRules, TwoMembersOfAnArrayExcludeEachOtherByTheirKeys) {
  // clang-format off
  static constexpr ControlRow kRows[] = {
      {.name = "ChkPlot", .kind = kCheckBox, .index = 0, .caption = "Means", .at = {120, 120, 1500, 285}},
      {.name = "ChkPlot", .kind = kCheckBox, .index = 1, .caption = "Residuals", .at = {120, 480, 1500, 285}},
  };
  static constexpr FormRule kRules[] = {ExcludeEachOther("ChkPlot0", "ChkPlot1")};
  // clang-format on
  constexpr FormTable<> kPlots = {
      .name = "frmPlots", .caption = "P", .size = {0, 0, 3000, 1200}, .controls = kRows, .rules = kRules};
  frmSample form(kPlots);
  FormDriver d(form);
  d.Open();
  d.Tick("ChkPlot", 0);
  d.Tick("ChkPlot", 1);
  EXPECT_EQ(d.Text("ChkPlot", 0), "0");
  d.Tick("ChkPlot", 0);
  EXPECT_EQ(d.Text("ChkPlot", 1), "0");
  EXPECT_EQ(d.Text("ChkPlot", 0), "1");
}

// Typed numbers and a column stand for the same thing, so giving one empties the other. Emptying a
// box is not giving a text; without that limit the clearing of one box would count as a change and
// turn against the one just filled.
TEST(TableFormRules, TypedValuesOrAColumnEmptyEachOtherOnlyWhenGivenAText) {
  // clang-format off
  static constexpr ControlRow kRows[] = {
      {.name = "txtDays", .kind = kTextBox, .at = {120, 120, 1500, 315}, .value = "30"},
      {.name = "lblOr", .kind = kLabel, .caption = "or", .at = {1740, 150, 300, 255}},
      {.name = "cboDays", .kind = kComboBox, .at = {2160, 120, 1500, 315}},
  };
  static constexpr FormRule kRules[] = {TypedOrColumn("txtDays", "cboDays")};
  // clang-format on
  constexpr FormTable<> kPeriods = {
      .name = "frmPeriods", .caption = "P", .size = {0, 0, 3900, 900}, .controls = kRows, .rules = kRules};
  frmSample form(kPeriods);
  FormDriver d(form);
  d.Open();
  // The table gives the combo box no items, so the test adds one after the opening, as an owner
  // would add its columns.
  form.Find<ComboBox>("cboDays")->AddItem("X7(days)");
  d.Choose("cboDays", "X7(days)");
  EXPECT_EQ(d.Text("txtDays"), "");
  EXPECT_EQ(d.Text("cboDays"), "X7(days)");
  d.SetText("txtDays", "10 20");
  EXPECT_EQ(d.Text("cboDays"), "");
  EXPECT_EQ(d.Text("txtDays"), "10 20");
  d.SetText("cboDays", "X9");  // typed into the combo box
  EXPECT_EQ(d.Text("txtDays"), "");
  d.SetText("cboDays", "");  // emptying one leaves the other as it is
  d.SetText("txtDays", "");
  EXPECT_EQ(d.Text("cboDays"), "");
}

TEST(TableFormRules, AValueIsSetAsItsConditionComesToHoldAndAnExclusionOnlyWhileItsConditionHolds) {
  // clang-format off
  static constexpr ControlRow kRows[] = {
      {.name = "optKind", .kind = kOptionButton, .index = 0, .caption = "Counts", .at = {120, 120, 1500, 285}, .value = "1"},
      {.name = "optKind", .kind = kOptionButton, .index = 1, .caption = "Binary", .at = {120, 480, 1500, 285}},
      {.name = "txtNumber", .kind = kTextBox, .at = {1800, 120, 900, 315}},
      {.name = "fraSize", .kind = kFrame, .caption = "Size", .at = {2880, 120, 1800, 1000}},
      {.name = "optSize", .kind = kOptionButton, .index = 0, .caption = "Small", .at = {120, 300, 1500, 285}, .in = "fraSize", .value = "1"},
      {.name = "optSize", .kind = kOptionButton, .index = 1, .caption = "Large", .at = {120, 600, 1500, 285}, .in = "fraSize"},
      {.name = "chkLine", .kind = kCheckBox, .caption = "Line", .at = {120, 1200, 1500, 285}},
      {.name = "chkBars", .kind = kCheckBox, .caption = "Bars", .at = {1800, 1200, 1500, 285}},
  };
  // The first two rules act at the moment option 1 becomes chosen, the third for as long as it is
  // chosen, and the last for as long as option 0 is. The same choice therefore both writes "1"
  // into txtNumber and greys it.
  static constexpr FormRule kRules[] = {
      SetAsItComesToHold(Chosen("optKind", 1), "txtNumber", "1"),
      SetAsItComesToHold(Chosen("optKind", 1), "optSize1", "1"),
      EnableWhile(Not(Chosen("optKind", 1)), "txtNumber"),
      ExcludeEachOtherWhile(Chosen("optKind", 0), "chkLine", "chkBars"),
  };
  // clang-format on
  constexpr FormTable<> kSetting = {.name = "frmSetting", .caption = "S", .size = {0, 0, 6300, 1800},
                                    .controls = kRows, .rules = kRules};
  frmSample form(kSetting);
  FormDriver d(form);
  d.Open();
  d.SetText("txtNumber", "10");
  d.Tick("chkLine");
  d.Tick("chkBars");
  EXPECT_EQ(d.Text("chkLine"), "0");  // excluded while counting
  d.Tick("optKind", 1);
  EXPECT_EQ(d.Text("txtNumber"), "1");
  EXPECT_FALSE(d.Usable("txtNumber"));
  // The value "1" given to the key "optSize1" chooses that option, and its neighbour in the group
  // goes to "0" as it would at a click.
  EXPECT_EQ(d.Text("optSize", 1), "1");
  EXPECT_EQ(d.Text("optSize", 0), "0");
  // While the condition goes on holding nothing is set again: the user's choice stands.
  d.Tick("optSize", 0);
  d.Tick("chkLine");
  EXPECT_EQ(d.Text("optSize", 0), "1");
  EXPECT_EQ(d.Text("chkBars"), "1");  // both may be ticked now
  EXPECT_EQ(d.Text("chkLine"), "1");
  // Leaving the condition keeps the value; coming back to it sets it again.
  d.Tick("optKind", 0);
  EXPECT_EQ(d.Text("txtNumber"), "1");
  d.SetText("txtNumber", "25");
  d.Tick("optKind", 1);
  // Condition left and met again: the 25 typed in between gives way to "1", and "Large" is chosen
  // again over the user's "Small".
  EXPECT_EQ(d.Text("txtNumber"), "1");
  EXPECT_EQ(d.Text("optSize", 1), "1");
  d.PressCancel();
}

// An owner whose world allows the orders `allowed` lists ("01": orders 0 and 1), as a worksheet's
// columns allow a model's orders.
class frmOrders final : public TableForm {
 public:
  using TableForm::TableForm;
  std::string allowed;

 protected:
  bool HostHolds(const Condition& condition, const ControlValues& /*values*/) const override {
    // Turns the number of the test into its digit and looks for it in `allowed`, which works for
    // the numbers 0 to 9. With "01", tests 0 and 1 hold; with "" none does.
    return allowed.find(static_cast<char>('0' + condition.hostTest)) != std::string::npos;
  }
};

TEST(TableFormRules, TheOpeningSetsWhatItsWorldDecidesOverTheKeptValuesAndLeavesTheRest) {
  // clang-format off
  static constexpr ControlRow kRows[] = {
      {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "Zero", .at = {120, 120, 1500, 285}, .value = "1"},
      {.name = "optType", .kind = kOptionButton, .index = 1, .caption = "First", .at = {120, 480, 1500, 285}},
      {.name = "optType", .kind = kOptionButton, .index = 2, .caption = "Other", .at = {120, 840, 1500, 285}},
      {.name = "txtCount", .kind = kTextBox, .at = {1800, 120, 900, 315}, .value = "2"},
  };
  // Both are kept, so the opening has restored values for the rules to override in optType and to
  // leave alone in txtCount.
  static constexpr std::string_view kKept[] = {"txtCount", "optType"};
  // The order decides the outcome. The first two opening rules clear the options the world does
  // not allow, the next two choose those it does, and where both are allowed the later choice
  // stands: "01" ends with option 1. Option 2 is in no rule and keeps what was restored.
  static constexpr FormRule kRules[] = {
      EnableWhile(HostTest(0, "optType"), "optType0"),
      EnableWhile(HostTest(1, "optType"), "optType1"),
      SetAtOpening(Not(HostTest(0, "optType")), "optType0", "0"),
      SetAtOpening(Not(HostTest(1, "optType")), "optType1", "0"),
      SetAtOpening(HostTest(0, "optType"), "optType0", "1"),
      SetAtOpening(HostTest(1, "optType"), "optType1", "1"),
  };
  // clang-format on
  constexpr FormTable<> kOrders = {.name = "frmOrders", .caption = "O", .size = {0, 0, 4200, 1500},
                                   .controls = kRows, .kept = kKept, .rules = kRules};
  frmOrders form(kOrders);
  FormDriver d(form);
  // One digit per option, so "010" means that option 1 is chosen and "000" that none is.
  const auto chosen = [&d] { return d.Text("optType", 0) + d.Text("optType", 1) + d.Text("optType", 2); };
  const struct {
    int kept;             // the option OK kept
    std::string allowed;  // what the world allows at the next opening
    std::string opened;   // the options as it shows them
  } kCases[] = {
      {0, "01", "010"},  // the highest allowed, whatever was kept
      {1, "0", "100"},   // not the kept one the world no longer allows
      {0, "", "000"},    // none allowed: cleared
      {2, "", "001"},    // one no rule governs stays as kept
      {2, "1", "010"},
  };
  for (const auto& c : kCases) {
    // Opens with both orders allowed first, so that the option to be kept is usable and can be
    // ticked. The case's own world applies from the second opening on.
    form.allowed = "01";
    d.Open();
    d.Tick("optType", c.kept);
    // Gives 4, 5 or 6, none of which is the row's own "2", so finding it again shows that the kept
    // value was restored.
    d.SetText("txtCount", std::to_string(c.kept + 4));
    d.PressOk();
    form.allowed = c.allowed;
    d.Open();
    EXPECT_EQ(chosen(), c.opened) << c.kept << " " << c.allowed;
    EXPECT_EQ(d.Text("txtCount"), std::to_string(c.kept + 4));  // a kept value no rule governs comes back
    d.PressCancel();
  }
  d.Open();
  // While open, the rules set nothing: the user may choose what the world does not favour.
  d.Tick("optType", 2);
  EXPECT_EQ(chosen(), "001");
  d.PressCancel();
}

// An owner that answers its own test: the columns "txtData" names are of one length unless it
// reads "uneven"; it counts the clicks that unticking raises.
class frmOwnTest final : public TableForm {
 public:
  using TableForm::TableForm;
  int secondClicks = 0;

 protected:
  // Counts clicks on chkBy2 whether they come from the driver or from a rule that unticks it.
  void WireControls() override { OnClick("chkBy2", [this] { ++secondClicks; }); }
  bool HostHolds(const Condition& condition, const ControlValues& values) const override {
    // Reads the box that the condition itself names, so the test is tied to a number and not to
    // one control. Any number but 7 answers false.
    return condition.hostTest == 7 && values.Text(condition.controls) != "uneven";
  }
};

TEST(TableFormRules, UntickWhileUnticksAsTheUserWouldAndTheOwnerAnswersItsTests) {
  // clang-format off
  static constexpr ControlRow kRows[] = {
      {.name = "txtData", .kind = kTextBox, .at = {120, 120, 3000, 315}},
      {.name = "chkBy", .kind = kCheckBox, .caption = "By", .at = {120, 540, 1500, 285}},
      {.name = "chkBy2", .kind = kCheckBox, .caption = "and by", .at = {120, 900, 1500, 285}, .visible = false},
  };
  // chkBy stands before chkBy2, because chkBy2 is unticked while chkBy is not ticked. Put back in
  // the other order, chkBy2 could lose its tick before chkBy has its own.
  static constexpr std::string_view kKeptBy[] = {"txtData", "chkBy", "chkBy2"};
  // One change runs through the whole chain: "uneven" makes the test fail, which greys and unticks
  // chkBy; that hides chkBy2 and unticks it in turn.
  static constexpr FormRule kRules[] = {
      EnableWhile(HostTest(7, "txtData"), "chkBy"),
      UntickWhile(Not(HostTest(7, "txtData")), "chkBy"),
      ShowWhileTicked("chkBy", "chkBy2"),
      UntickWhile(Not(Ticked("chkBy")), "chkBy2"),   // unticked in turn, by the untick of chkBy
  };
  // clang-format on
  constexpr FormTable<> kByForm = {.name = "frmBy", .caption = "By", .size = {0, 0, 3600, 1500},
                                   .controls = kRows, .kept = kKeptBy, .rules = kRules};
  frmOwnTest form(kByForm);
  FormDriver d(form);
  d.Open();
  d.Tick("chkBy");
  d.Tick("chkBy2");
  d.SetText("txtData", "uneven");
  EXPECT_FALSE(d.Usable("chkBy"));
  EXPECT_EQ(d.Text("chkBy"), "0");
  EXPECT_EQ(d.Text("chkBy2"), "0");
  EXPECT_FALSE(d.Usable("chkBy2"));
  EXPECT_EQ(form.secondClicks, 2) << "its tick and its untick";
  d.SetText("txtData", "X1");
  EXPECT_TRUE(d.Usable("chkBy"));
  EXPECT_EQ(d.Text("chkBy"), "0") << "enabled again, not ticked again";
  d.Tick("chkBy");
  d.Tick("chkBy2");
  d.PressOk();

  // Restored in the kept order, the boxes stay ticked while the test holds.
  d.Open();
  EXPECT_EQ(d.Text("chkBy2"), "1");
  d.PressCancel();

  // A test of an owner that knows none is refused as the form applies its rules.
  frmSample plain(kByForm);
  EXPECT_THROW(plain.Load(), std::logic_error);
}

TEST(TableFormBuild, ATextBoxTakesAtMostItsRowsLength) {
  // clang-format off
  static constexpr ControlRow kRows[] = {
      {.name = "txtTitle", .kind = kTextBox, .at = {120, 120, 3000, 315}, .maxLength = 5},
      {.name = "txtFree", .kind = kTextBox, .at = {120, 600, 3000, 315}},
  };
  // clang-format on
  constexpr FormTable<> kTitleForm = {.name = "frmTitle", .caption = "T", .size = {0, 0, 3600, 1200}, .controls = kRows};
  frmSample form(kTitleForm);
  FormDriver d(form);
  d.Open();
  d.SetText("txtTitle", "abcdefgh");
  d.SetText("txtFree", "abcdefgh");
  // A longer text is cut to its first five characters and not refused as a whole. The box without
  // `maxLength` takes all eight.
  EXPECT_EQ(d.Text("txtTitle"), "abcde");
  EXPECT_EQ(d.Text("txtFree"), "abcdefgh");
  EXPECT_EQ(static_cast<QLineEdit*>(d.Control("txtTitle").Widget())->maxLength(), 5);
}

TEST(TableFormButtons, ARuleOfAnOwnerThatKnowsNoneIsRefusedAtTheFirstLoad) {
  static constexpr ControlRow kRows[] = {{.name = "txtA", .kind = kTextBox}};
  static constexpr FormRule kHost[] = {HostRule(1, "txtA")};
  static constexpr FormTable<> kHostForm = {.name = "frmHost", .caption = "H", .controls = kRows, .rules = kHost};
  frmSample form(kHostForm);
  // A host rule needs an owner that carries it out, and frmSample has none of that. The load has
  // to fail as a whole, so the form does not stand half built and count as loaded.
  EXPECT_THROW(form.Load(), std::logic_error);
  EXPECT_FALSE(form.IsLoaded());
}

TEST(TableFormRules, ALockedBoxTakesNoTypingWhileItsConditionHoldsAndStaysUsable) {
  // clang-format off
  static constexpr ControlRow kRows[] = {
      {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "Many", .at = {120, 120, 1500, 285}, .value = "1"},
      {.name = "optType", .kind = kOptionButton, .index = 1, .caption = "One", .at = {120, 480, 1500, 285}},
      {.name = "txtCount", .kind = kTextBox, .at = {120, 840, 1500, 315}, .value = "5"},
  };
  // Both rules answer to the same choice, so the box is given its "1" and locked in one step.
  // Locking turns away the user's typing but not the rule's value, and unlike greying it leaves
  // the box enabled.
  static constexpr FormRule kLock[] = {
      SetAsItComesToHold(Chosen("optType", 1), "txtCount", "1"),
      LockWhile(Chosen("optType", 1), "txtCount"),
  };
  // clang-format on
  static constexpr FormTable<> kLockForm = {.name = "frmLock", .caption = "L", .size = {0, 0, 3600, 1800},
                                            .controls = kRows, .kept = {}, .rules = kLock};
  frmSample form(kLockForm);
  FormDriver d(form);
  d.Open();
  auto& count = *form.Find<TextBox>("txtCount");
  EXPECT_FALSE(count.Locked());
  d.Tick("optType", 1);
  // The rule's own value still goes in; the user's typing does not.
  EXPECT_TRUE(count.Locked());
  EXPECT_TRUE(count.Enabled());
  EXPECT_EQ(d.Text("txtCount"), "1");
  EXPECT_TRUE(static_cast<QLineEdit*>(count.Widget())->isReadOnly());
  d.Tick("optType", 0);
  EXPECT_FALSE(count.Locked());
}

TEST(TableFormRules, LockingAnythingButATextBoxIsRefused) {
  static constexpr ControlRow kRows[] = {{.name = "chkA", .kind = kCheckBox, .caption = "A"}};
  // The rule is well formed but names a check box, which has no text to lock. The opening throws,
  // so the mistake shows the first time such a form is used.
  static constexpr FormRule kLock[] = {LockWhile(Condition{}, "chkA")};
  static constexpr FormTable<> kLockForm = {.name = "frmLockCheck", .caption = "L", .controls = kRows, .rules = kLock};
  frmSample form(kLockForm);
  FormDriver d(form);
  EXPECT_THROW(d.Open(), std::logic_error);
}


// ---- A form that edits its owner's model at once ----------------------------------------------

// The owner's model: what the form edits. Its values at opening and for the chosen item are pure
// functions of it; each change applies the form's values to it and answers what the refusal line
// says.
struct EditedModel {
  // The starting model, which the first opening must show as "Rain,1,1,255,A,alpha".
  std::string title = "Rain";
  bool grid = true;
  int style = 1;
  std::uint32_t colour = 255;
  // Keyed by the items of lstItem. A list item without an entry here would make HostValues throw,
  // as it looks the note up with `at`.
  std::map<std::string, std::string> notes = {{"A", "alpha"}, {"B", "beta"}};
};

// Plays the form and its owner at once. HostValues turns the model into control values, HostApply
// turns control values into the model, and HostKeep and HostPutBack let the kit take changes back
// without knowing what the model holds.
class frmEditing final : public TableForm {
 public:
  using TableForm::TableForm;
  EditedModel model;
  std::vector<std::string> applied;           // the keys applied, in order
  std::optional<std::string> answer = "";     // what the next apply answers
  std::optional<std::uint32_t> colourAnswer;  // the colour chooser's answer
  // When set: the reason the owner refuses the title for, taking the rest; else it takes it.
  std::optional<std::string> (*refuses)(const ControlValues& values) = nullptr;
  // Holds a whole copy of the model per mark, so putting one mark back does not disturb the copy
  // kept under another.
  std::map<EditMark, EditedModel> kept;
  int carriedOut = 0;  // OK and Apply carried out

 protected:
  // Counts the call and accepts it: the count is above 0 as soon as it has been raised.
  bool CarryOut(Trigger /*trigger*/) override { return ++carriedOut > 0; }
  ControlValues HostValues(std::string_view key, const ControlValues& values) const override {
    // The note depends on the form itself: the item chosen in lstItem picks the entry, which is
    // why its rule names that list as the control to follow.
    if (key == "note") return {{"txtNote", model.notes.at(values.Text("lstItem"))}};
    // Any other key gets the values of the whole model. The style is given as the one option to
    // choose, by its key, so style 1 becomes "optStyle1" set to "1". Choosing "A" in the list
    // settles which note is shown.
    return {{"txtTitle", model.title}, {"chkGrid", model.grid ? "1" : "0"},
            {ControlKey("optStyle", model.style), "1"}, {"cmdColour", std::to_string(model.colour)},
            {"lstItem", "A"}};
  }
  std::optional<std::string> HostApply(std::string_view key, const ControlValues& values) override {
    // Recorded before anything is decided, so the record shows refused applies as well.
    applied.emplace_back(key);
    if (key == "note") {
      // Writes the note whatever the answer will be. If the answer is a refusal, the form has to
      // put the model back itself through HostPutBack.
      model.notes[values.Text("lstItem")] = values.Text("txtNote");
      return answer;
    }
    const std::optional<std::string> refused = refuses ? refuses(values) : std::nullopt;
    // Builds the new model completely before it replaces the old one, so the old title and notes
    // can still be read here. A refused title keeps the model's own, while grid, style and colour
    // are taken from the form even then.
    model = {refused ? model.title : values.Text("txtTitle"), values.Ticked("chkGrid"),
             values.Ticked("optStyle", 1) ? 1 : 0, static_cast<std::uint32_t>(values.Value("cmdColour")), model.notes};
    // The answer has three meanings: a text is a refusal to show, "" empties the refusal line, and
    // nullopt leaves the line as it is.
    return refused ? refused : answer;
  }
  std::optional<std::uint32_t> ChooseColour(std::uint32_t /*current*/) override { return colourAnswer; }
  void HostKeep(EditMark mark) override { kept[mark] = model; }
  // Throws if nothing was kept under the mark, so the kit must have called HostKeep for a mark
  // before it puts that mark back.
  void HostPutBack(EditMark mark) override { model = kept.at(mark); }
};

// clang-format off
constexpr ControlRow kEditingRows[] = {
    {.name = "txtTitle", .kind = kTextBox, .at = {120, 120, 2400, 315}},
    {.name = "chkGrid", .kind = kCheckBox, .caption = "Grid", .at = {120, 540, 1500, 285}},
    {.name = "optStyle", .kind = kOptionButton, .index = 0, .caption = "Plain", .at = {120, 900, 1200, 285}, .value = "1"},
    {.name = "optStyle", .kind = kOptionButton, .index = 1, .caption = "Bold", .at = {1440, 900, 1200, 285}},
    {.name = "cmdColour", .kind = kCommandButton, .at = {120, 1260, 600, 315}, .choosesColour = true, .showsColour = true},
    {.name = "lstItem", .kind = kListBox, .at = {2760, 120, 1200, 900}, .items = "A|B"},
    {.name = "txtNote", .kind = kTextBox, .at = {2760, 1140, 1200, 315}},
    {.name = "lblRefusal", .kind = kLabel, .at = {120, 1740, 3840, 255}, .saysRefusals = true},
};
// clang-format on

TEST(TableFormEditing, TheOwnerFillsTheFormAtOpeningAndForAChoiceAndEachChangeAppliesAtOnce) {
  // clang-format off
  static constexpr FormRule kRules[] = {
      FillFromHost("model"),
      FillFromHost("note", "lstItem"),
      AppliesAtOnce("txtTitle|chkGrid|optStyle|cmdColour", "model"),
      AppliesAtOnce("txtNote", "note", "txtTitle"),
  };
  // clang-format on
  static constexpr FormTable<> kEditingForm = {.name = "frmEditing", .caption = "E", .size = {0, 0, 4200, 2400},
                                               .controls = kEditingRows, .rules = kRules};
  frmEditing form(kEditingForm);
  FormDriver d(form);
  d.Open();
  // Puts six controls into one string in a fixed order: title, grid, style 1, colour, chosen item
  // and note. The colour is read from the form's values, since the button shows it as a swatch.
  const auto shown = [&] {
    return d.Text("txtTitle") + "," + d.Text("chkGrid") + "," + d.Text("optStyle", 1) + "," +
           form.CurrentValues().Text("cmdColour") + "," + d.Text("lstItem") + "," + d.Text("txtNote");
  };
  EXPECT_EQ(shown(), "Rain,1,1,255,A,alpha") << "the opening shows the model";
  EXPECT_THAT(form.applied, IsEmpty()) << "filling the form applies nothing";

  struct Case {
    const char* what;
    std::function<void()> act;
    std::optional<std::string> answer;  // the owner's answer
    std::vector<std::string> applied;   // the keys applied by the act
    const char* line;                   // the refusal line afterwards
    const char* focus;                  // the control with the focus afterwards ("": not asked)
    std::string model;                  // title, grid, style, colour, note of B afterwards
  };
  // The cases run on one form and build on each other. "Hail" is refused and the model goes back
  // past "Snow" to "Rain", since no other control has applied a change in between. The box still
  // reads "Hail", so the untick that follows applies it along with the rest, and the owner no
  // longer objects.
  const Case cases[] = {
      {"typing", [&] { d.SetText("txtTitle", "Snow"); }, "", {"model"}, "", "", "Snow,1,1,255,beta"},
      {"a refusal is said on the control that changed and takes back the box's typing",
       [&] { d.Control("chkGrid").SetFocus(); d.SetText("txtTitle", "Hail"); }, "No hail.", {"model"}, "No hail.",
       "txtTitle", "Rain,1,1,255,beta"},
      {"nothing to say leaves the line", [&] { d.Untick("chkGrid"); }, std::nullopt, {"model"}, "No hail.", "",
       "Hail,0,1,255,beta"},
      {"an empty answer empties it", [&] { d.Tick("optStyle", 0); }, "", {"model"}, "", "", "Hail,0,0,255,beta"},
      {"a colour applies once it is chosen", [&] { form.colourAnswer = 7; d.Click("cmdColour"); }, "", {"model"}, "", "",
       "Hail,0,0,7,beta"},
      {"a cancelled chooser applies nothing", [&] { form.colourAnswer.reset(); d.Click("cmdColour"); }, "", {}, "", "",
       "Hail,0,0,7,beta"},
      {"a choice fills from the owner without applying", [&] { d.Choose("lstItem", "B"); }, "", {}, "", "",
       "Hail,0,0,7,beta"},
      {"the refusal goes to the control the rule names; the typed box's typing is taken back",
       [&] { d.Control("chkGrid").SetFocus(); d.SetText("txtNote", "gamma"); }, "No gamma.", {"note"}, "No gamma.",
       "txtTitle", "Hail,0,0,7,beta"},
  };
  for (const Case& c : cases) {
    // Emptied per case, so an act that should apply nothing is checked against an empty list and
    // not against what earlier cases left.
    form.applied.clear();
    form.answer = c.answer;
    c.act();
    EXPECT_EQ(form.applied, c.applied) << c.what;
    EXPECT_EQ(dynamic_cast<Label&>(d.Control("lblRefusal")).Caption(), c.line) << c.what;
    if (*c.focus) {
      EXPECT_TRUE(d.Control(c.focus).HasFocus()) << c.what;
    }
    const EditedModel& m = form.model;
    // Shows the model itself, not the form, with the note of "B". That note stays "beta" after
    // "gamma" is refused, although HostApply had already written it.
    EXPECT_EQ(m.title + "," + std::to_string(m.grid) + "," + std::to_string(m.style) + "," + std::to_string(m.colour) +
                  "," + m.notes.at("B"),
              c.model)
        << c.what;
  }
  EXPECT_EQ(d.Text("txtNote"), "gamma") << "the box keeps what was typed";
  // Choosing another item fills the box anew from the owner, and the refused "gamma" left in it is
  // overwritten.
  d.Choose("lstItem", "A");
  EXPECT_EQ(d.Text("txtNote"), "alpha");
  d.PressCancel();

  // The next opening shows the model as the changes left it, and again applies nothing.
  form.applied.clear();
  d.Open();
  // The choice of item is not part of the model, so the list is back at "A", while title, grid,
  // style and colour show the changes.
  EXPECT_EQ(shown(), "Hail,0,0,7,A,alpha");
  EXPECT_THAT(form.applied, IsEmpty());
  d.PressCancel();
}

// A box that applies as it is typed into never leaves part of a refused text behind: typing
// "Snowy" where four letters are the most takes back "Snow" too. The box keeps what was typed,
// and OK waits, saying why, until the box holds a text the owner takes. With TakeBackOnCancel,
// Cancel and the close box put back what the form changed since it opened; OK keeps it.
TEST(TableFormEditing, ARefusedTextTakesBackItsTypingOkWaitsForItAndCancelTakesBackTheOpening) {
  // clang-format off
  static constexpr FormRule kRules[] = {
      EnableWhile(Ticked("chkGrid"), "txtTitle"),
      FillFromHost("model"),
      AppliesAtOnce("txtTitle|chkGrid|optStyle", "model", "txtTitle"),
      TakeBackOnCancel(),
  };
  // clang-format on
  static constexpr FormTable<> kTitleForm = {.name = "frmTitle", .caption = "T", .size = {0, 0, 4200, 2400},
                                             .controls = kEditingRows, .rules = kRules, .buttons = kWithApply};
  frmEditing form(kTitleForm);
  // Allows up to four letters, so "Snow" passes and "Snowy" does not. The lambda captures nothing,
  // as it must to be stored in a plain function pointer.
  form.refuses = [](const ControlValues& values) -> std::optional<std::string> {
    if (values.Text("txtTitle").size() > 4) return "At most four letters.";
    return std::nullopt;
  };
  FormDriver d(form);
  const auto line = [&] { return dynamic_cast<Label&>(d.Control("lblRefusal")).Caption(); };
  d.Open();
  d.SetText("txtTitle", "Fog");  // taken: the typing below starts from it
  // A change by another control between two typings in the box: what is typed from here on is
  // taken back to "Fog", and this change itself stays.
  d.Tick("optStyle", 0);
  // Gives the box one text after another, as keys would. All four are taken and applied, so the
  // model has really moved on to "Snow" before the refusal comes.
  for (const char* typed : {"S", "Sn", "Sno", "Snow"}) d.SetText("txtTitle", typed);
  EXPECT_EQ(form.model.title, "Snow");
  d.SetText("txtTitle", "Snowy");
  EXPECT_EQ(form.model.title, "Fog") << "nothing the typing applied stays";
  EXPECT_EQ(form.model.style, 0) << "what other controls changed stays";
  EXPECT_EQ(d.Text("txtTitle"), "Snowy");
  EXPECT_EQ(line(), "At most four letters.");

  for (const char* button : {"cmdApply", "cmdOkay"}) {
    // Moves the focus away first, so that finding it on txtTitle shows that the button sent it
    // back to the refused box.
    d.Control("chkGrid").SetFocus();
    d.Click(button);
    EXPECT_TRUE(d.IsOpen()) << button << " waits while the box holds a refused text";
    EXPECT_EQ(form.carriedOut, 0) << button;
    EXPECT_EQ(line(), "At most four letters.") << button;
    EXPECT_TRUE(d.Control("txtTitle").HasFocus()) << button;
  }
  d.SetText("txtTitle", "Snow");
  EXPECT_EQ(line(), "");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_EQ(form.carriedOut, 1);
  EXPECT_EQ(form.model.title, "Snow");

  d.Open();
  d.SetText("txtTitle", "Sleet");
  // The untick applies the whole form again with "Sleet" still in the box. The owner refuses the
  // title once more but takes the grid, so the model keeps "Snow" and loses its grid; the greyed
  // box then no longer stops OK.
  d.Untick("chkGrid");  // the box goes out of use: its refusal holds nothing up
  EXPECT_EQ(form.model.title, "Snow");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_FALSE(form.model.grid);

  struct Close {
    const char* how;
    std::function<void()> close;
    std::string title;  // afterwards
  };
  // OK comes last because its changes stay in the model. The two closings before it must leave
  // "Snow" without a grid, which is also where the next round starts.
  const Close closes[] = {
      {"Cancel", [&] { d.PressCancel(); }, "Snow"},
      {"the close box", [&] { form.Unload(UnloadMode::ControlMenu); }, "Snow"},
      {"OK", [&] { d.PressOk(); }, "Hail"},
  };
  for (const Close& c : closes) {
    d.Open();
    // The grid has to be ticked before the title is typed, since the title box is usable just
    // while it is; the round before left it unticked.
    d.Tick("chkGrid");
    d.SetText("txtTitle", "Hail");
    d.Tick("optStyle", 1);
    c.close();
    EXPECT_FALSE(d.IsOpen()) << c.how;
    EXPECT_EQ(form.model.title, c.title) << c.how;
    // Title and grid were both changed in this opening, so they are kept together or put back
    // together.
    EXPECT_EQ(form.model.grid, c.title == "Hail") << c.how;
  }
}

// frmSample gives no HostValues, so there is nothing to fill the form from. The opening throws and
// does not show an empty box as if it were the model's title.
TEST(TableFormEditing, AnEditingRuleOfAnOwnerThatKnowsNoneIsRefusedAtTheOpening) {
  static constexpr ControlRow kRows[] = {{.name = "txtTitle", .kind = kTextBox, .at = {120, 120, 2400, 315}}};
  static constexpr FormRule kRules[] = {FillFromHost("model")};
  static constexpr FormTable<> kOrphan = {.name = "frmOrphan", .caption = "O", .size = {0, 0, 3000, 900},
                                          .controls = kRows, .rules = kRules};
  frmSample form(kOrphan);
  EXPECT_THROW(FormDriver(form).Open(), std::logic_error);
}

}  // namespace
}  // namespace tolvar::ui
