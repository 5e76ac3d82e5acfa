// The Merge levels form driven by the names of its controls over a stand-in table window:
// opening changes nothing, Apply and OK merge and lay the table out again (the merged level
// shows its name and the sums of its components), a refused name keeps the dialogue open,
// Delete brings the components back, Cancel merges nothing.

#include <gtest/gtest.h>

#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/tables/merge/merge_levels_form.h"
#include "frontend/dialogues/tables/merge/merge_levels_command.h"
#include "frontend/dialogues/tables/tests/dialogue_tables.h"
#include "frontend/tables/engine/statistics.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues::tables {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using tables::testing::StandInWindow;

std::vector<std::string> Items(DialogueDriver& d, std::string_view name) {
  std::vector<std::string> items;
  if (auto* list = dynamic_cast<ui::ListBox*>(&d.Control(name))) {
    for (int i = 0; i < list->ListCount(); ++i) items.push_back(list->List(i));
  } else if (auto* combo = dynamic_cast<ui::ComboBox*>(&d.Control(name))) {
    for (int i = 0; i < combo->ListCount(); ++i) items.push_back(combo->List(i));
  }
  return items;
}

class MergeLevelsForm : public ::testing::Test {
 protected:
  void SetUp() override { tables::testing::LayOutSmallTable(window.table, {tolvar::tables::kSum}); }
  std::string Sum(const std::string& sex, const std::string& site) {
    return window.Shown({{"Sex", sex}, {"Site", site}, {"Summary", "Sum Yield"}});
  }
  DialogueBench bench;
  StandInWindow window;
};

TEST_F(MergeLevelsForm, ApplyAndOkMergeDeleteRestores) {
  Dialogue dialogue(kMergeLevelsForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Merging factor levels");
  EXPECT_EQ(Items(d, "CboFactor"), (std::vector<std::string>{"Sex", "Site"}));  // not the statistics factor
  EXPECT_EQ(Items(d, "lstData"), (std::vector<std::string>{"M", "F"}));
  EXPECT_FALSE(d.Usable("fraMerged"));
  EXPECT_FALSE(d.Usable("cmdDelete"));
  EXPECT_EQ(d.Text("chkHide"), "1");
  EXPECT_EQ(d.Text("chkVisible"), "1");

  d.Choose("CboFactor", "Site");
  EXPECT_EQ(Items(d, "lstData"), (std::vector<std::string>{"a", "b", "c"}));
  d.Select("lstData", {"a", "b"});
  d.Click("cmdSelect");
  d.Select("lstData", {"b"});
  d.Click("cmdSelect");  // once only
  EXPECT_EQ(Items(d, "lstTerms"), (std::vector<std::string>{"a", "b"}));
  d.SetText("TxtNewName", "a+b");
  d.SaveScreenshot("dlg_TablesMergeLevels");
  EXPECT_EQ(Sum("M", "a"), "3");  // nothing merged before Apply
  EXPECT_EQ(Sum("M", "a+b"), "<none>");

  d.PressApply();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(window.resized, 1);
  // The merged level in the table: its name and the sums of a and b; a and b hidden.
  EXPECT_EQ(Sum("M", "a+b"), "10");  // 1 + 2 + 3 + 4
  EXPECT_EQ(Sum("F", "a+b"), "34");  // 7 + 8 + 9 + 10
  EXPECT_EQ(Sum("M", "a"), "<hidden>");
  EXPECT_EQ(Sum("M", "c"), "11");
  // The lists are filled again: the merge list and the name emptied, the merge listed.
  EXPECT_TRUE(Items(d, "lstTerms").empty());
  EXPECT_EQ(d.Text("TxtNewName"), "");
  EXPECT_TRUE(d.Usable("fraMerged"));
  EXPECT_TRUE(d.Usable("cmdDelete"));
  EXPECT_EQ(Items(d, "cboMerged"), (std::vector<std::string>{"a+b"}));
  EXPECT_EQ(Items(d, "lstMerged"), (std::vector<std::string>{"a", "b"}));
  d.SaveScreenshot("dlg_TablesMergeLevels_merged");

  // A name the factor has (in another letter case): the engine says so, the dialogue stays
  // open with its lists as the user left them, the table unchanged.
  d.Select("lstData", {"c"});
  d.Click("cmdSelect");
  d.SetText("TxtNewName", "A+B");
  d.Untick("chkHide");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(window.table.services.messages.back(), "A+B is already a Level. Please use a different name");
  EXPECT_EQ(Items(d, "lstTerms"), (std::vector<std::string>{"c"}));
  // No name: refused with the dialogue's own message.
  d.SetText("TxtNewName", "   ");
  bench.prompts.Answer(ui::Reply::Ok, "Please give a name to the set of merged levels");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  d.SetText("TxtNewName", " only c");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_EQ(Sum("M", " only c"), "11");  // the name with its blanks; c stays visible beside it
  EXPECT_EQ(Sum("M", "c"), "11");
  EXPECT_EQ(window.resized, 2);

  // Opened again: Delete with "Visible levels" ticked shows a and b again.
  Dialogue again(kMergeLevelsForm, bench.With(window));
  DialogueDriver d2(again);
  d2.Open();
  d2.Choose("CboFactor", "Site");
  EXPECT_EQ(Items(d2, "cboMerged"), (std::vector<std::string>{"a+b", " only c"}));
  d2.Click("cmdDelete");
  EXPECT_EQ(Items(d2, "cboMerged"), (std::vector<std::string>{" only c"}));
  EXPECT_EQ(Sum("M", "a"), "3");
  EXPECT_EQ(Sum("M", "b"), "7");
  EXPECT_EQ(Sum("M", "a+b"), "<none>");
  // With it cleared the components keep their state; the last merge gone, the frame hides.
  d2.Untick("chkVisible");
  d2.Click("cmdDelete");
  EXPECT_FALSE(d2.Usable("fraMerged"));
  EXPECT_FALSE(d2.Usable("cmdDelete"));
  EXPECT_EQ(Sum("M", " only c"), "<none>");
  EXPECT_EQ(Sum("M", "c"), "11");
  // OK with an empty merge list closes without change or message.
  d2.PressOk();
  EXPECT_FALSE(d2.IsOpen());
  EXPECT_EQ(window.resized, 4);
}

TEST_F(MergeLevelsForm, CancelMergesNothing) {
  Dialogue dialogue(kMergeLevelsForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  d.Select("lstData", {"M", "F"});
  d.DoubleClick("lstData");
  EXPECT_EQ(Items(d, "lstTerms"), (std::vector<std::string>{"M", "F"}));
  d.Select("lstTerms", {"M"});
  d.Click("cmdUnselect");
  EXPECT_EQ(Items(d, "lstTerms"), (std::vector<std::string>{"F"}));
  d.SetText("TxtNewName", "All");
  d.PressCancel();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_TRUE(LevelLists(window.Engine(), "Sex").merged.empty());
  EXPECT_EQ(window.resized, 0);
  EXPECT_EQ(Sum("M", "a"), "3");
}

// A factor typed into the box: the lists follow it, and OK merges in the factor it names.
TEST_F(MergeLevelsForm, TypedFactorIsTheOneMerged) {
  Dialogue dialogue(kMergeLevelsForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  d.Select("lstData", {"M"});
  d.Click("cmdSelect");
  d.SetText("CboFactor", "Site");
  EXPECT_EQ(Items(d, "lstData"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(Items(d, "lstTerms").empty());
  d.Select("lstData", {"a", "c"});
  d.Click("cmdSelect");
  d.SetText("TxtNewName", "ac");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_EQ(LevelLists(window.Engine(), "Site").merged, (std::vector<std::string>{"ac"}));
  EXPECT_TRUE(LevelLists(window.Engine(), "Sex").merged.empty());
}

}  // namespace
}  // namespace tolvar::dialogues::tables
