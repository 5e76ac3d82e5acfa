// The daily import dialogue driven by the names of its controls: the frames each kind of file
// and the options show, OK and Apply (OK right after Apply imports again only after a change;
// a refused import keeps the dialogue open), the two file choosers, and the values back at the
// next opening whatever the worksheet.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/dialogues/climatic/clicom/dlg_clicom.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/text/macros/tests/macro_host_recorder.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::climatic {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using dialogues::testing::WorksheetWithColumns;
using ui::test::LayoutFindings;
using ui::test::TickEveryBox;

class ClicomDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bench.OpenWorksheet(WorksheetWithColumns({{"rain", 366}, {"", 0}, {"", 0}}), "rain.wor");
    std::ofstream(bench.program.workingFolder + "daily.dat") << "data\n";
  }

  DialogueBench bench;
  dlg_Clicom dialogue{bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(ClicomDialogueTest, EachKindOfFileShowsItsFramesAndTheOptionsTheirBoxes) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Importing daily data");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_TRUE(d.Usable("cmdApply"));
  const std::vector<std::string> kFrames = {"fraClicom", "fraOptions", "fraMissing", "fraInto",  "txtElement",
                                            "fraASCII",  "fraAsciiInto"};
  const struct {
    const char* step;
    std::function<void(DialogueDriver&)> act;
    std::vector<std::string> shown;
    bool apply;
  } kSteps[] = {
      {"CLICOM data", [](DialogueDriver&) {}, {"fraClicom"}, true},
      {"Options", [](DialogueDriver& d) { d.Tick("chkOptions"); },
       {"fraClicom", "fraOptions", "fraMissing", "fraInto", "txtElement"}, true},
      {"By observation", [](DialogueDriver& d) { d.Tick("optType", 1); },
       {"fraClicom", "fraOptions", "fraMissing", "fraInto"}, true},
      {"Other ASCII data", [](DialogueDriver& d) { d.Tick("optASCII"); }, {"fraASCII", "fraAsciiInto"}, false},
      {"CLICOM again, by element", [](DialogueDriver& d) { d.Tick("optClicom"); d.Tick("optType", 0); },
       {"fraClicom", "fraOptions", "fraMissing", "fraInto", "txtElement"}, true},
  };
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.step);
    step.act(d);
    EXPECT_EQ(d.Showing(kFrames), step.shown);
    EXPECT_EQ(d.Control("cmdApply").Enabled(), step.apply);
    EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  }
  // The empty columns are offered to save into; the first column of other data starts at 1.
  EXPECT_THAT(d.Items("lstInto"), ElementsAre("X2", "X3"));
  d.Select("lstInto", {"X2", "X3"});
  d.Click("cmdInto");
  EXPECT_EQ(d.Text("txtInto"), "X2, X3");
  d.Tick("optASCII");
  EXPECT_EQ(d.Text("txtAsciiInto"), "1");
  // OK while the file box holds more than blanks.
  d.SetText("txtImportFile", "   ");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("txtImportFile", "daily.dat");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.SaveScreenshot("dlg_Clicom_ascii");
  d.Tick("optClicom");
  d.Tick("chkOptions");
  d.SetText("txtElement", "2");
  d.SetText("txtFrom", "1961");
  d.SaveScreenshot("dlg_Clicom");
  // As the shell's layout test looks at it: every box ticked.
  TickEveryBox(dialogue);
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
}

TEST_F(ClicomDialogueTest, OkRightAfterApplyImportsAgainOnlyAfterAChange) {
  const std::string kImport = "CLIcom @daily.dat";
  const struct {
    const char* between;
    std::function<void(DialogueDriver&)> act;
    std::vector<std::string> sent;
  } kCases[] = {
      {"nothing", [](DialogueDriver&) {}, {kImport}},
      // The focus moving on from Apply changes no entry: OK closes without importing again.
      {"the focus moved", [](DialogueDriver& d) { d.Control("txtImportFile").SetFocus(); }, {kImport}},
      {"an entry changed", [](DialogueDriver& d) { d.Tick("chkOptions"); d.SetText("txtFrom", "1961"); },
       {kImport, kImport + ";FROm 1961"}},
      {"Apply again", [](DialogueDriver& d) { d.PressApply(); }, {kImport, kImport}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.between);
    bench.commands.Clear();
    d.Open();
    d.SetText("txtImportFile", "daily.dat");
    d.Untick("chkOptions");
    d.PressApply();
    EXPECT_TRUE(d.IsOpen());
    c.act(d);
    d.PressOk();
    EXPECT_FALSE(d.IsOpen());
    EXPECT_EQ(bench.commands.Sent(), c.sent);
  }
  // The caption is not echoed to the output window.
  EXPECT_THAT(bench.output.appends, IsEmpty());
}

TEST_F(ClicomDialogueTest, ARefusedImportKeepsTheDialogueOpen) {
  DialogueBench empty;  // no worksheet current
  dlg_Clicom noSheet(empty.services);
  DialogueDriver e(noSheet);
  e.Open();
  e.SetText("txtImportFile", "daily.dat");
  for (const char* button : {"cmdApply", "cmdOkay"}) {
    SCOPED_TRACE(button);
    empty.prompts.Answer(ui::Reply::Ok, "There is no Tolvar worksheet currently open");
    e.Click(button);
    EXPECT_TRUE(e.IsOpen());
  }
  // Other data without a macro: the message, and the dialogue stays open too.
  e.Tick("optASCII");
  empty.prompts.Answer(ui::Reply::Ok, std::string(kClicomNoMacroMessage));
  e.PressOk();
  EXPECT_TRUE(e.IsOpen());
  EXPECT_THAT(empty.commands.Sent(), IsEmpty());
  e.PressCancel();
}

// Apply with no file, or a file that is not there, says so and sends nothing (never a CLIcom of
// the working folder); so does OK for other data.
TEST_F(ClicomDialogueTest, AnEmptyOrMissingFileIsRefusedAndNothingSent) {
  d.Open();
  for (const char* typed : {"", "  "}) {
    d.SetText("txtImportFile", typed);
    bench.prompts.Answer(ui::Reply::Ok, std::string(kClicomNoFileMessage));
    d.PressApply();
    EXPECT_TRUE(d.IsOpen());
  }
  d.SetText("txtImportFile", "missing.dat");
  bench.prompts.Answer(ui::Reply::Ok, "The file missing.dat cannot be found");
  d.PressApply();
  d.Tick("optASCII");
  d.SetText("txtMacroName", "ascread.tlv");
  bench.prompts.Answer(ui::Reply::Ok, "The file missing.dat cannot be found");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.PressCancel();
}

TEST_F(ClicomDialogueTest, TheFileChoosersStartInTheirFoldersAndFillTheirBoxes) {
  text::testing::RecordingMacroHost macros(bench.program.workingFolder + "macros");
  dlg_Clicom withMacros(bench.With(macros));
  DialogueDriver m(withMacros);
  bench.program.settings.libraryFolder.current = "/opt/tolvar/Tolvarws/";
  m.Open();
  const std::string chosen = bench.program.workingFolder + "stations/daily.dat";

  // From the library: the library folder, and the box unticked afterwards.
  m.Tick("chkLibrary");
  bench.prompts.AnswerFile(chosen);
  m.Click("cmdBrowseImport");
  EXPECT_EQ(m.Text("txtImportFile"), chosen);
  EXPECT_EQ(m.Text("chkLibrary"), "0");
  // Then the folder last chosen; a cancelled choice changes nothing.
  bench.prompts.AnswerFile(std::nullopt);
  m.Click("cmdBrowseImport");
  EXPECT_EQ(m.Text("txtImportFile"), chosen);

  // The macro in the folder of the chosen directory button.
  m.Tick("optASCII");
  m.Tick("optDirectory", 1);
  bench.prompts.AnswerFile(macros.folders[1] + "ascread.tlv");
  m.Click("cmdBrowseMacro");
  EXPECT_EQ(m.Text("txtMacroName"), macros.folders[1] + "ascread.tlv");

  std::vector<ui::FileRequest> requests;
  for (const auto& q : bench.prompts.Questions())
    if (q.kind == ui::test::ScriptedPrompts::Kind::File) requests.push_back(q.file);
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].initialFolder, "/opt/tolvar/Tolvarws/");
  EXPECT_EQ(requests[0].title, "Open Select File for Import");
  EXPECT_THAT(requests[0].filter, ::testing::StartsWith(std::string(kClicomImportFilter)));
  EXPECT_EQ(requests[1].initialFolder, bench.program.workingFolder + "stations/");
  EXPECT_EQ(requests[2].initialFolder, macros.folders[1]);
  m.PressCancel();
}

TEST_F(ClicomDialogueTest, TheValuesComeBackWhateverTheWorksheet) {
  d.Open();
  d.SetText("txtImportFile", "daily.dat");
  d.Tick("chkOptions");
  d.Tick("optType", 1);
  d.SetText("txtMissing", "-99");
  d.PressOk();
  ASSERT_FALSE(d.IsOpen());

  bench.OpenWorksheet(WorksheetWithColumns({{"temp", 366}}), "other.wor");
  d.Open();
  EXPECT_EQ(d.Text("txtImportFile"), "daily.dat");
  EXPECT_EQ(d.Text("optType", 1), "1");
  EXPECT_EQ(d.Text("txtMissing"), "-99");
  EXPECT_TRUE(d.Control("fraMissing").Showing());
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
