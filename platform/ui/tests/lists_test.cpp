// Combo boxes and list boxes: items, the chosen item and the text, as the dialogues use them.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>

#include <stdexcept>

#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_views.h"
#include "platform/ui/form.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/user_actions.h"

namespace tolvar::ui::test {
namespace {

// Runs combo boxes, list boxes and a report list view through adding, choosing and clearing, and
// checks the chosen index, the text and the number of Click events after each stage. The form
// makes its controls in CreateControls, so the pointers to them are null until the fixture's SetUp
// has loaded it. Four of the controls share one click counter, which lets a test tell calls that
// raise Click from calls that change the choice silently. The fixture unloads the form after each
// test, and the next test gets a new form with the counter at zero.
class ListForm final : public Form {
 public:
  ListForm() : Form("frmLists") {}
  ComboBox* combo = nullptr;   // drop-down combo: typing allowed
  ComboBox* choice = nullptr;  // drop-down list
  ListBox* list = nullptr;
  ListBox* multi = nullptr;
  ListView* report = nullptr;
  // A sum over four controls: a test that reads it must know which of them it has touched.
  int clicks = 0;

 protected:
  void CreateControls() override {
    combo = &Add<ComboBox>("cboInto");
    choice = &Add<ComboBox>("cboMonths");
    choice->SetStyle(ComboStyle::DropDownList);
    list = &Add<ListBox>("lstData");
    multi = &Add<ListBox>("lstFactor");
    multi->SetMultiSelect(MultiSelect::Extended);
    multi->Move(0, 0, 2000, 2000);
    report = &Add<ListView>("lvwSheets");
    // The casts are needed because a braced list in a range-for must hold a single type. The
    // report view is left out, so choosing a row there does not count as a click.
    for (Control* control : {static_cast<Control*>(combo), static_cast<Control*>(choice),
                             static_cast<Control*>(list), static_cast<Control*>(multi)})
      control->OnClick = [this] { ++clicks; };
  }
};

class ListsTest : public ::testing::Test {
 protected:
  void SetUp() override { form.Load(); }
  void TearDown() override {
    form.Unload();
    // Events still queued by the unloading run here, while the form member exists; it is destroyed
    // after TearDown.
    ProcessEvents();
  }
  ListForm form;
};

TEST_F(ListsTest, AddingRemovingAndClearingChooseNothing) {
  for (const char* item : {"X1", "X2", "X3"}) form.choice->AddItem(item);
  EXPECT_EQ(form.choice->ListIndex(), -1);
  EXPECT_EQ(form.choice->Text(), "");
  form.choice->SetListIndex(1);
  // X2 was chosen at index 1. Putting X0 in front makes the list X0, X1, X2, X3, so the same item
  // now stands at index 2.
  form.choice->AddItem("X0", 0);
  EXPECT_EQ(form.choice->ListIndex(), 2) << "the chosen item moves along";
  EXPECT_EQ(form.choice->NewIndex(), 0);
  // Index 2 is X2, the chosen item. The choice does not pass to X3, which moves into its place.
  form.choice->RemoveItem(2);
  EXPECT_EQ(form.choice->ListIndex(), -1) << "removing the chosen item leaves none chosen";
  form.choice->Clear();
  EXPECT_EQ(form.choice->ListCount(), 0);
  // Following the item to its new index, losing it through RemoveItem and emptying the list change
  // the choice without a Click.
  EXPECT_EQ(form.clicks, 1) << "only SetListIndex raised Click";
}

TEST_F(ListsTest, AnEditableComboKeepsItsTextAndKnowsWhenItShowsAnItem) {
  form.combo->SetText("X9");
  form.combo->AddItem("X1");
  form.combo->AddItem("X2");
  EXPECT_EQ(form.combo->Text(), "X9") << "adding items leaves the typed text";
  EXPECT_EQ(form.combo->ListIndex(), -1);
  // Choosing an item replaces the typed text X9 with the item's own text.
  form.combo->SetListIndex(1);
  EXPECT_EQ(form.combo->Text(), "X2");
  // The new text begins with X2 but differs from it as a whole, so no item counts as chosen.
  form.combo->SetText("X2(Height)");
  EXPECT_EQ(form.combo->ListIndex(), -1) << "the text is no longer the item's";
  form.combo->Clear();
  EXPECT_EQ(form.combo->Text(), "") << "clearing empties the text too";
}

TEST_F(ListsTest, SettingTheTextOfADropDownListChoosesTheItem) {
  // The blank string is a real fourth item at index 3, which matters for the empty text set
  // further down.
  for (const char* item : {"January", "February", "March", ""}) form.choice->AddItem(item);
  form.choice->SetText("March");
  EXPECT_EQ(form.choice->ListIndex(), 2);
  form.choice->SetText("MARCH");
  EXPECT_EQ(form.choice->ListIndex(), 2) << "letter case ignored when no item matches exactly";
  // Ending in the letters of an item is not enough. A text that matches no whole item clears the
  // earlier choice of index 2 and does not throw.
  form.choice->SetText("Smarch");
  EXPECT_EQ(form.choice->ListIndex(), -1);
  // An empty text is looked up like any other and finds the blank item, so here it does not mean
  // "nothing chosen".
  form.choice->SetText("");
  EXPECT_EQ(form.choice->ListIndex(), 3) << "the blank item";
  // Four items have the indexes 0 to 3, so 4 is the first one past the end. -2 lies below -1, the
  // value ListIndex gives when nothing is chosen.
  EXPECT_THROW(form.choice->SetListIndex(4), std::out_of_range);
  EXPECT_THROW(form.choice->SetListIndex(-2), std::out_of_range);
}

TEST_F(ListsTest, TheOpenListOfANarrowBoxShowsItsItemsWhole) {
  form.Window()->show();
  form.choice->Move(0, 0, 315, 315);  // only the arrow shows
  form.choice->AddItem("MEAN(X1) + 2 * SQRT(X2) - LOG(X3)");
  auto* box = static_cast<QComboBox*>(form.choice->Widget());
  box->showPopup();
  ProcessEvents();
  const QWidget* popup = box->view()->window();
  // The size hint is the width the longest item needs. The visible part of the list must be at
  // least that wide, or the formula would be cut off.
  EXPECT_GE(box->view()->viewport()->width(), box->view()->sizeHintForColumn(0));
  // The popup may not simply take over the width of the box, which has been made too narrow for
  // any item text.
  EXPECT_GT(popup->width(), box->width());
  box->hidePopup();
}

TEST_F(ListsTest, SortedListsPlaceItemsIgnoringLetterCase) {
  form.list->SetSorted(true);
  // The list grows as b; then b, C; then a, b, C. The last item, B, equals b when case is ignored
  // and goes after it, giving a, b, B, C. Sorting by character code would put B and C first.
  for (const char* item : {"b", "C", "a", "B"}) form.list->AddItem(item);
  EXPECT_EQ(form.list->List(0), "a");
  EXPECT_EQ(form.list->List(1), "b");
  EXPECT_EQ(form.list->List(2), "B");
  EXPECT_EQ(form.list->List(3), "C");
  // NewIndex gives the place where sorting put the last added item, B, not the end of the list.
  EXPECT_EQ(form.list->NewIndex(), 2);
  // Reading past the end gives an empty text, whereas SetListIndex throws for such an index.
  EXPECT_EQ(form.list->List(9), "") << "beyond the items";
}

TEST_F(ListsTest, ItemDataTravelsWithItsItem) {
  form.list->AddItem("L2");
  form.list->SetItemData(0, 7);
  // L1 goes in front, so L2 moves to index 1 and takes its 7 along. The new item starts with 0 and
  // does not inherit the number that stood at its index.
  form.list->AddItem("L1", 0);
  EXPECT_EQ(form.list->ItemData(1), 7);
  EXPECT_EQ(form.list->ItemData(0), 0);
}

TEST_F(ListsTest, ASingleChoiceListHasOneChosenItem) {
  for (const char* item : {"X1", "X2", "X3(Height)"}) form.list->AddItem(item);
  form.list->SetText("X3(Height)");
  EXPECT_EQ(form.list->ListIndex(), 2);
  EXPECT_TRUE(form.list->Selected(2));
  // Choosing X1 takes the choice away from X3(Height), since this list holds one choice at a time.
  form.list->SetSelected(0, true);
  EXPECT_FALSE(form.list->Selected(2));
  EXPECT_EQ(form.list->Text(), "X1");
  // Taking the mark off the chosen item leaves the list with no choice at all.
  form.list->SetSelected(0, false);
  EXPECT_EQ(form.list->ListIndex(), -1);
  // One click each for SetText, for SetSelected with true and for SetSelected with false. Dropping
  // index 2 when X1 was chosen added none of its own.
  EXPECT_EQ(form.clicks, 3);
}

TEST_F(ListsTest, AMultiChoiceListKeepsItsChoicesApartFromListIndex) {
  for (const char* item : {"X1", "X2", "X3", "X7"}) form.multi->AddItem(item);
  form.multi->SetSelected(0, true);
  form.multi->SetSelected(3, true);
  form.multi->SetSelected(3, true);  // no change
  // In a list with several choices this moves the current item only: index 1 becomes current but
  // is not selected, so the count stays at two.
  form.multi->SetListIndex(1);
  EXPECT_EQ(form.multi->SelCount(), 2);
  EXPECT_FALSE(form.multi->Selected(1));
  // Two selections that changed something and the SetListIndex call make three. Selecting index 3
  // again raised no Click.
  EXPECT_EQ(form.clicks, 3);

  ShowAndActivate(form);
  ChooseLikeUser(*form.multi, 2);  // a plain click chooses that item alone
  EXPECT_EQ(form.multi->SelCount(), 1);
  EXPECT_TRUE(form.multi->Selected(2));
  // The user's click drops items 0 and 3 and selects item 2, yet it raises a single Click.
  EXPECT_EQ(form.clicks, 4);
}

TEST_F(ListsTest, AReportListViewHoldsRowsUnderHeadings) {
  form.report->AddColumn("Sheet", 2000);
  form.report->AddColumn("Rows");
  const int row = form.report->AddItem("Rainfall");
  // Column 0 is the row's own text, "Rainfall", so sub-item 1 belongs under the second heading,
  // "Rows".
  form.report->SetSubItem(row, 1, "366");
  form.report->AddItem("Temperature");
  EXPECT_EQ(form.report->ColumnCount(), 2);
  EXPECT_EQ(form.report->ListCount(), 2);
  EXPECT_EQ(form.report->SubItem(0, 1), "366");
  // Adding rows selects none of them.
  EXPECT_EQ(form.report->SelectedIndex(), -1);
  form.report->SetSelectedIndex(1);
  EXPECT_EQ(form.report->SelectedIndex(), 1);
  form.report->Clear();
  EXPECT_EQ(form.report->ListCount(), 0);
}

}  // namespace
}  // namespace tolvar::ui::test
