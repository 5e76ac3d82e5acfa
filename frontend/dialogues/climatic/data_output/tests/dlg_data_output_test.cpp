// The output dialogue driven by the names of its controls: the lists and "<", OK waiting for
// the data and the file, the boxes that show and exclude each other, the worked example, Browse
// with the chosen format's extension and filter, a refusal, and what comes back at the next
// opening (the options whatever the worksheet, the data only for its own worksheet).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frontend/dialogues/climatic/data_output/data_output_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/forms/testing/layout_check.h"

namespace tolvar::dialogues::climatic {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using dialogues::testing::WorksheetWithColumns;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ui::Reply;

// Drives a plain Dialogue built from kDataOutputForm, so what these tests show comes from the
// form's tables and rules, not from dlg_DataOutput.
class DataOutputDialogueTest : public ::testing::Test {
 protected:
  // The second column has no name and is listed by its reference alone; the fourth has length 0
  // and is left out of the list.
  void SetUp() override { bench.OpenWorksheet(WorksheetWithColumns({{"rain", 10}, {"", 10}, {"tmax", 10}, {"", 0}}), "daily.wor"); }

  // Members are built in this order and destroyed in reverse: the dialogue uses the bench's
  // services, and the driver uses the dialogue.
  DialogueBench bench;
  Dialogue dialogue{kDataOutputForm, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(DataOutputDialogueTest, ListsFillTheDataAndOkWaitsForDataAndFile) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Output of data");
  // Index 3 is the list of data columns; index 0 holds the strings.
  EXPECT_THAT(d.Items("lstData", 3), ElementsAre("X1(rain)", "X2", "X3(tmax)"));
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Select("lstData", {"X1(rain)", "X2", "X3(tmax)"}, 3);
  d.Click("cmdData");
  // Neighbouring columns are written as a range, without the names shown in the list.
  EXPECT_EQ(d.Text("txtData"), "X1-X3");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("txtExport", " ");  // a text of blanks counts
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.SetText("txtData", "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.PressCancel();
}

TEST_F(DataOutputDialogueTest, BoxesShowTheirEntriesAndExcludeEachOther) {
  d.Open();
  // chkColumn starts ticked but cannot be used while its frame is hidden.
  for (const char* hidden : {"fraDataOptions", "chkColumn", "fraOutputOptions"}) EXPECT_FALSE(d.Usable(hidden)) << hidden;
  EXPECT_FALSE(d.Usable("optfile", 0));
  d.Tick("chkDataOptions");
  EXPECT_EQ(d.Text("chkColumn"), "1");
  EXPECT_FALSE(d.Usable("txtDecimal"));
  d.Tick("chkSerial");
  EXPECT_EQ(d.Text("chkColumn"), "0");
  d.Untick("chkSerial");
  EXPECT_EQ(d.Text("chkColumn"), "0") << "clearing one box ticks nothing";
  d.Tick("chkDecimal");
  EXPECT_TRUE(d.Usable("txtDecimal"));
  d.Tick("chkSigFigs");
  EXPECT_EQ(d.Text("chkDecimal"), "0");
  EXPECT_FALSE(d.Usable("txtDecimal"));
  EXPECT_TRUE(d.Usable("txtSigFigs"));

  // The comma-delimited format disables the delimiter box and keeps its tick.
  d.Tick("chkOutputOptions");
  d.Tick("chkComma");
  // The value comes before the button's index: this sets optfile(5) to 1.
  d.SetValue("optfile", 1, 5);
  EXPECT_FALSE(d.Usable("chkComma"));
  EXPECT_EQ(d.Text("chkComma"), "1");
  // Moving to SPSS frees the delimiter box again, with its tick as it was.
  d.SetValue("optfile", 1, 3);
  EXPECT_TRUE(d.Usable("chkComma"));
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
  d.PressCancel();
}

// Both frames are opened for the screenshot. Unticking chkDataOptions before OK then takes the
// command through the branch that writes ";CASe" without looking at the boxes.
TEST_F(DataOutputDialogueTest, TheExampleGoesWithoutEcho) {
  d.Open();
  d.Select("lstData", {"X1(rain)", "X2", "X3(tmax)"}, 3);
  d.Click("cmdData");
  d.Tick("chkDataOptions");
  d.Tick("chkOutputOptions");
  d.SetValue("optfile", 1, 4);
  d.SetText("txtExport", "results.sas");
  d.SaveScreenshot("dlg_DataOutput");
  d.Untick("chkDataOptions");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("OUTput X1-X3;CASe;SAS;FILe @results.sas"));
  EXPECT_EQ(bench.output.Text(), "");
}

TEST_F(DataOutputDialogueTest, BrowseOffersTheChosenFormatAndStartsNextTimeInItsFolder) {
  d.Open();
  // SPSS chosen, then the formats unticked: Browse still offers SPSS.
  d.Tick("chkOutputOptions");
  d.SetValue("optfile", 1, 3);
  d.Untick("chkOutputOptions");
  // The answer is queued before the click that asks for it. Entry 4 is SPSS, the format already
  // chosen.
  bench.prompts.AnswerFile("/runs/rain.sps", 4);
  d.Click("cmdBrowseExport");
  EXPECT_EQ(d.Text("txtExport"), "/runs/rain.sps");
  // No file stands for a cancel, and the name from the first Browse must survive it.
  bench.prompts.AnswerFile(std::nullopt);
  d.Click("cmdBrowseExport");
  EXPECT_EQ(d.Text("txtExport"), "/runs/rain.sps");
  const auto& asked = bench.prompts.Questions();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].file.title, "Open Select Output File");
  // Button 3 plus 1, as the filter's entries count from 1.
  EXPECT_EQ(asked[0].file.filterIndex, 4);
  EXPECT_EQ(asked[0].file.defaultExtension, ".sps");
  EXPECT_EQ(asked[0].file.filter.substr(0, 32), "ASCII Text File (*.txt)|*.txt|Ba");
  EXPECT_EQ(asked[1].file.initialFolder, "/runs/");
  d.PressCancel();
}

TEST_F(DataOutputDialogueTest, ARefusalKeepsTheDialogueOpenAndSendsNothing) {
  d.Open();
  d.SetText("txtData", "X1;QUIt");
  d.SetText("txtExport", "out");
  // The reply is tied to the start of the refusal's text. The ";" in the data would begin another
  // option of the command, so the entry is refused before anything is built.
  bench.prompts.Answer(Reply::Ok, "The data to be output cannot contain");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.PressCancel();
}

TEST_F(DataOutputDialogueTest, OptionsComeBackWhateverTheWorksheetTheDataOnlyForItsOwn) {
  d.Open();
  d.SetText("txtData", "X1 X3");
  d.Tick("chkDataOptions");
  // Ticking this clears chkColumn, which starts ticked, so the command below has ";VARiate" and no
  // ";CASe".
  d.Tick("chkSerial");
  d.SetText("txtMissing", "*");
  d.Tick("chkOutputOptions");
  d.SetValue("optfile", 1, 2);
  d.SetText("txtExport", "rain");
  d.PressOk();
  // The name has no dot and gets ".txt", though the Morvask format's own extension is ".mvc"; that
  // one serves Browse only.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("OUTput X1 X3;VARiate;MISsing \"*\";MORvask;FILe @rain.txt"));

  const struct {
    const char* worksheet;
    const char* data;
  } kOpenings[] = {{"daily.wor", "X1 X3"}, {"other.wor", ""}};
  // The worksheet of the OK comes first and is still open from SetUp; the second pass opens
  // another. Each pass ends in a cancel, so the second opening also shows that cancelling leaves
  // the kept options alone.
  for (const auto& opening : kOpenings) {
    if (std::string(opening.worksheet) != "daily.wor")
      bench.OpenWorksheet(WorksheetWithColumns({{"rain", 10}}), opening.worksheet);
    d.Open();
    EXPECT_EQ(d.Text("txtData"), opening.data) << opening.worksheet;
    EXPECT_EQ(d.Text("chkSerial"), "1");
    EXPECT_EQ(d.Text("txtMissing"), "*");
    EXPECT_EQ(d.Text("optfile", 2), "1");
    // The button can be used only if the tick of chkOutputOptions came back too and showed its
    // frame.
    EXPECT_TRUE(d.Usable("optfile", 2));
    EXPECT_EQ(d.Text("txtExport"), "") << "the file is never kept";
    // On the first pass the data are back, so it is the empty file box alone that holds OK.
    EXPECT_FALSE(d.Usable("cmdOkay"));
    d.PressCancel();
  }
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
