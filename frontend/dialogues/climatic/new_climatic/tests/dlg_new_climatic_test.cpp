// The new climatic worksheet dialogue driven by the names of its controls: the code boxes and
// frames at opening, OK waiting for a name, the worked example with the climatic sizes, the
// sizes dialogue's answer, the question before a file is replaced, Browse, and the check boxes
// back at the next opening.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "frontend/dialogues/climatic/new_climatic/dlg_new_climatic.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/forms/testing/layout_check.h"

namespace tolvar::dialogues::climatic {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ui::Reply;

// The server's default sizes, and the climatic ones that differ from them in the data columns.
const worksheet::SizeRecord kServerDefault = {{10, 10, 100, 30, 0}, {80, 50, 1, 1000, 0}};
// The first list holds the numbers and the second the lengths, both by kind. Only kind 3 differs
// from the server's default, 100 against 30 and 366 against 1000, so the one size option expected
// is ";COL 100 366".
const worksheet::SizeRecord kClimatic = {{10, 10, 100, 100, 0}, {80, 50, 1, 366, 0}};
// What an opening followed by a name and OK sends: no title, the three climatic codes, the column
// sizes, and the display part because chkDisplay starts ticked.
constexpr char kExample[] = "CREate @rain.wor;TITle ;MIS 9999 8888 9988;COL 100 366:DED ON";

// The members are built in the order declared, and each needs the one before it: the dialogue
// takes the bench's services and the driver takes the dialogue.
class NewClimaticDialogueTest : public ::testing::Test {
 protected:
  // This body runs after the dialogue member has been built, so the tests also depend on the sizes
  // being read at each opening and not in the dialogue's constructor.
  NewClimaticDialogueTest() {
    config::Configuration& settings = bench.program.settings;
    settings.standardSizes.current = {kServerDefault.number, kServerDefault.length};
    settings.climaticSizes.current = {kClimatic.number, kClimatic.length};
  }

  DialogueBench bench;
  dlg_NewClimatic dialogue{bench.services};
  DialogueDriver d{dialogue};
};

// Follows one opening from its first state to Cancel, and checks that what a check box reveals can
// be used only while it is ticked.
TEST_F(NewClimaticDialogueTest, OpensWithTheClimaticCodesAndOkWaitsForAName) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "New Worksheet for daily data");
  EXPECT_EQ(dialogue.Tag(), "NoWorksheet");  // Edit > Recall may open it without a worksheet
  EXPECT_EQ(d.Text("txtMissing", 0), "9999");
  EXPECT_EQ(d.Text("txtMissing", 1), "8888");
  EXPECT_EQ(d.Text("txtMissing", 2), "9988");
  EXPECT_EQ(d.Text("chkDisplay"), "1");
  for (const char* hidden : {"txtLike", "cmdLikeBrowse", "fraOptions", "txtTitle", "fraMissing"})
    EXPECT_FALSE(d.Usable(hidden)) << hidden;
  // The box is hidden but already holds 9999, which is why the codes are sent without chkMissing
  // being ticked.
  EXPECT_FALSE(d.Usable("txtMissing", 0));
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("txtWsName", "rain");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.SetText("txtWsName", "");
  EXPECT_FALSE(d.Usable("cmdOkay"));

  // Each check box shows what it stands for.
  d.Tick("chkLike");
  d.Tick("chkOptions");
  d.Tick("chkMissing");
  for (const char* shown : {"txtLike", "cmdLikeBrowse", "txtTitle", "chkMemory", "chkOnly"}) EXPECT_TRUE(d.Usable(shown)) << shown;
  EXPECT_TRUE(d.Usable("txtMissing", 2));
  // The layout is checked at this point because all three hidden groups are now showing, so an
  // overlap among them would be found.
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
  d.SetText("txtWsName", "rain");
  d.SetText("txtLike", "daily.wor");
  d.SetText("txtTitle", "Rainfall at Kisumu");
  d.SaveScreenshot("dlg_NewClimatic");
  d.Untick("chkOptions");
  EXPECT_FALSE(d.Usable("txtTitle"));
  d.PressCancel();
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
}

TEST_F(NewClimaticDialogueTest, TheExampleGoesWithTheClimaticSizesAndNoEcho) {
  d.Open();
  d.SetText("txtWsName", "rain");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre(kExample));
  EXPECT_EQ(bench.output.Text(), "");
}

// Both rows use the same dialogue object, so the second also shows that the sizes changed in the
// first do not carry over to the next opening.
TEST_F(NewClimaticDialogueTest, SpecifySizesStartsFromTheClimaticSizesEachTime) {
  const struct {
    bool answered;  // else Cancel
    std::string command;
  } kRows[] = {
      {true, "CREate @rain.wor;TITle ;MIS 9999 8888 9988;LAB 10 36;COL 50 366:DED ON"},
      {false, kExample},
  };
  for (const auto& row : kRows) {
    bench.commands.Clear();
    bench.program.sizesRequests.clear();
    // No answer function stands for Cancel in the sizes dialogue.
    bench.program.sizesAnswer = nullptr;
    if (row.answered)
      bench.program.sizesAnswer = [](worksheet::SizeExchange& request) {
        // The label length goes from 50 to 36 with its number left at 10, giving ";LAB 10 36"; the
        // column number goes from 100 to 50 with its length left at 366, giving ";COL 50 366".
        request.sizes.number[3] = 50;
        request.sizes.length[1] = 36;
      };
    d.Open();
    d.Click("cmdResize");
    ASSERT_EQ(bench.program.sizesRequests.size(), 1u);
    EXPECT_EQ(bench.program.sizesRequests[0].sizes, kClimatic);
    EXPECT_EQ(bench.program.sizesRequests[0].missingCodes[0], 0.0f) << "the sizes dialogue hides its codes";
    d.SetText("txtWsName", "rain");
    d.PressOk();
    EXPECT_THAT(bench.commands.Sent(), ElementsAre(row.command));
  }
  // The next opening asks for the climatic sizes again.
  bench.commands.Clear();
  d.Open();
  d.SetText("txtWsName", "rain");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre(kExample));
}

// The configuration keeps the climatic matrix as its length alone: the sizes dialogue is asked
// with that order (never SSP 0 / 0), and its OK keeps ";SSP 20".
TEST_F(NewClimaticDialogueTest, TheSizesDialogueShowsAndKeepsTheMatrixSize) {
  // Only the length is set and the number stays 0, yet the request below must carry 20 for both.
  bench.program.settings.climaticSizes.current.length[4] = 20;
  bench.program.sizesAnswer = [](worksheet::SizeExchange&) {};  // OK with nothing changed
  d.Open();
  d.Click("cmdResize");
  ASSERT_EQ(bench.program.sizesRequests.size(), 1u);
  EXPECT_EQ(bench.program.sizesRequests[0].sizes.number[4], 20);
  EXPECT_EQ(bench.program.sizesRequests[0].sizes.length[4], 20);
  d.SetText("txtWsName", "rain");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("CREate @rain.wor;TITle ;MIS 9999 8888 9988;COL 100 366;SSP 20:DED ON"));
}

// Presses OK twice in one opening: No leaves the dialogue open with nothing sent, and Yes then
// sends the same command.
TEST_F(NewClimaticDialogueTest, AnExistingFileIsReplacedOnlyAfterYes) {
  // The file carries the extension that the typed name lacks, so the question is asked only if the
  // check is made on the completed name.
  std::ofstream(bench.program.WorkingFolder() + "rain.wor") << "old";
  d.Open();
  d.SetText("txtWsName", "rain");
  bench.prompts.Answer(Reply::No, "rain.wor exists already");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  bench.prompts.Answer(Reply::Yes, "rain.wor exists already");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre(kExample));
}

TEST_F(NewClimaticDialogueTest, ARefusalKeepsTheDialogueOpenAndSendsNothing) {
  d.Open();
  d.SetText("txtWsName", "rain");
  d.Tick("chkMissing");
  // Boxes 1 and 2 still hold 8888 and 9988 from the opening, so box 1 is now a code after an empty
  // box.
  d.SetText("txtMissing", "", 0);
  bench.prompts.Answer(Reply::Ok, std::string(kNewClimaticCodesOutOfOrder));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.PressCancel();
}

TEST_F(NewClimaticDialogueTest, BrowseFillsTheBoxAndStartsNextTimeInItsFolder) {
  d.Open();
  bench.prompts.AnswerFile("/data/sites/rain.wor");
  d.Click("cmdBrowse");
  EXPECT_EQ(d.Text("txtWsName"), "/data/sites/rain.wor");
  // An empty optional stands for Cancel in the file dialogue; the name chosen before must stay.
  bench.prompts.AnswerFile(std::nullopt);
  d.Click("cmdBrowse");
  EXPECT_EQ(d.Text("txtWsName"), "/data/sites/rain.wor");
  d.Tick("chkLike");
  bench.prompts.AnswerFile("/models/daily.wor");
  d.Click("cmdLikeBrowse");
  EXPECT_EQ(d.Text("txtLike"), "/models/daily.wor");
  const auto& asked = bench.prompts.Questions();
  // The cancelled Browse counts as well: entry 0 is the first choice, entry 1 the cancelled one
  // and entry 2 the model's.
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].file.title, "Open New Worksheet");
  EXPECT_EQ(asked[0].file.filter.substr(0, 24), "Worksheets (*.wor)|*.wor");
  // Equality also rules out any further flag, while the check on the model's flags below looks at
  // a single bit.
  EXPECT_EQ(asked[0].file.flags, 6u) << "ask before replacing a file, no read-only box";
  EXPECT_EQ(asked[1].file.initialFolder, "/data/sites/");
  EXPECT_EQ(asked[2].file.title, "Open Worksheet");
  EXPECT_EQ(asked[2].file.initialFolder, bench.program.WorkingFolder()) << "each button keeps its own folder";
  EXPECT_EQ(asked[2].file.flags & 0x1000u, 0x1000u) << "the model worksheet must exist";
  d.PressCancel();
}

// Four of the five kept boxes are changed here; chkLike, the fifth, is left unticked.
TEST_F(NewClimaticDialogueTest, FiveCheckBoxesComeBackForTheSameWorksheetTextsDoNot) {
  // A worksheet is open under the same name at both openings, so the kept state belongs to it each
  // time.
  bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"rain", 10}}), "daily.wor");
  d.Open();
  d.SetText("txtWsName", "rain");
  d.Tick("chkOptions");
  d.SetText("txtTitle", "Kisumu");
  d.Tick("chkMemory");
  d.Tick("chkOnly");
  d.Tick("chkMissing");
  d.Untick("chkDisplay");
  d.PressOk();
  // Unticking chkDisplay drops ":DED ON", and the flags follow the quoted title.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("CREate @rain.wor;TITle \"Kisumu\";NOT;ONL;MIS 9999 8888 9988;COL 100 366"));

  d.Open();
  EXPECT_EQ(d.Text("chkOptions"), "1");
  EXPECT_EQ(d.Text("chkMemory"), "1");
  EXPECT_EQ(d.Text("chkOnly"), "0") << "not kept";
  EXPECT_EQ(d.Text("chkDisplay"), "0");
  // chkMissing is checked through its effect: the code box can be used only while its frame shows.
  EXPECT_TRUE(d.Usable("txtMissing", 0));
  EXPECT_EQ(d.Text("txtWsName"), "");
  EXPECT_EQ(d.Text("txtTitle"), "");
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
