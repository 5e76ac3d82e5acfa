// The Names for Data Columns dialogue driven by the names of its controls: the option shows the
// combo box or the column picker, the chosen column proposes its name, OK sends the lines, and
// a name the worksheet cannot hold keeps the dialogue open.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/data/names/names_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_buttons.h"

namespace tolvar::dialogues::data {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

class NamesDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"Height", 8}, {"", 8}, {"Site", 8}, {"", 8}, {"", 8}, {"", 0}}),
                        "names.wor");
  }
  std::string NameCaption(DialogueDriver& d) { return static_cast<ui::Label&>(d.Control("LblName", 0)).Caption(); }

  DialogueBench bench;
};

TEST_F(NamesDialogueTest, ASequenceOfNamesFromTheFirstColumnsName) {
  Dialogue dialogue(kNamesForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Names for Data Columns");
  EXPECT_EQ(NameCaption(d), "First name");
  EXPECT_FALSE(d.Usable("cboData"));
  EXPECT_FALSE(d.Usable("cmdOkay"));

  d.Select("lstData", {"X3(Site)", "X4", "X5"});
  d.Click("cmdData");
  EXPECT_EQ(d.Text("txtData"), "X3-X5");
  EXPECT_EQ(d.Text("txtName"), "Site");  // the first column's name, while none is typed
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.SetText("txtName", "Plot1");
  d.SaveScreenshot("dlg_Names");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("NAMe X3 'Plot1'\r\nNAMe X4 'Plot2'\r\nNAMe X5 'Plot3'"));
  EXPECT_EQ(bench.output.Text(), "");

  // The list and the option come back.
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X3-X5");
  EXPECT_EQ(NameCaption(d), "First name");
  d.PressCancel();
}

TEST_F(NamesDialogueTest, ASingleColumnAndANameThatClashes) {
  Dialogue dialogue(kNamesForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Tick("optType", 0);
  EXPECT_EQ(NameCaption(d), "Name");
  EXPECT_TRUE(d.Usable("cboData"));
  EXPECT_FALSE(d.Usable("txtData"));
  EXPECT_FALSE(d.Usable("cmdOkay"));

  d.Choose("cboData", "X1");
  EXPECT_EQ(d.Text("txtName"), "Height");
  d.Choose("cboData", "X2");
  EXPECT_EQ(d.Text("txtName"), "");
  EXPECT_TRUE(d.Usable("cmdOkay"));

  d.SetText("txtName", "Site");
  bench.prompts.Answer(ui::Reply::Ok, "This column name is not unique: Site");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_EQ(bench.prompts.Questions().at(0).title, "Names for Data Columns");

  d.SetText("txtName", "Weight");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("NAMe X2 'Weight'"));
}

}  // namespace
}  // namespace tolvar::dialogues::data
