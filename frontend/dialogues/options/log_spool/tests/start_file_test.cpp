// Start Logging Commands to a File and Start Spooling Output to a File: the dialogues driven by
// their controls, and the log command against the stand-in server, whose recorder holds it byte
// for byte and which then writes the log.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/dialogues/options/log_spool/start_file_forms.h"
#include "frontend/dialogues/options/tests/server_services.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "testing/files.h"

namespace tolvar::dialogues::options {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

TEST(LogStartDialogue, OkNeedsANameAndRemembersTheLastOk) {
  DialogueBench bench;
  Dialogue dialogue(kLogStartForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Tag(), "NoWorksheet");
  // An empty name keeps OK off, so the form cannot be sent without one.
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("txtFileName", "mylog");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.Tick("chkAppend");
  d.Tick("chkAll");
  d.Tick("chkPast");
  d.SaveScreenshot("dlg_LogStart");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  // The ".log" was added because the name has no point, and the options stand in the table's
  // order.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("LOG @mylog.log;APP;ALL;REView"));

  // Cancel after changes keeps the values of the last OK, also with another worksheet.
  d.Open();
  EXPECT_EQ(d.Text("txtFileName"), "mylog");
  d.Untick("chkAll");
  d.SetText("txtFileName", "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.PressCancel();
  d.Open();
  // The unticked box and the emptied name went with Cancel; only an OK replaces the remembered
  // values.
  EXPECT_EQ(d.Text("chkAll"), "1");
  EXPECT_EQ(d.Text("txtFileName"), "mylog");
  d.PressCancel();
  // Still the one command of the first OK: neither Cancel sent anything.
  EXPECT_EQ(bench.commands.Sent().size(), 1u);
}

TEST(SpoolStartDialogue, BrowseStartsWhereTheLastChoiceWas) {
  DialogueBench bench;
  Dialogue dialogue(kSpoolStartForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  // The slash at the end matters: the start folder of the second Browse is compared with this text
  // as it stands.
  const std::string other = (bench.Folder() / "other").string() + "/";
  fs::create_directories(other);
  // The answer has to be ready before the click, which asks for the file at once.
  bench.prompts.AnswerFile(other + "day1.spo");
  d.Click("cmdBrowse");
  EXPECT_EQ(d.Text("txtFileName"), other + "day1.spo");
  ASSERT_EQ(bench.prompts.Questions().size(), 1u);
  EXPECT_EQ(bench.prompts.Questions()[0].file.title, "Open Spool");
  EXPECT_EQ(bench.prompts.Questions()[0].file.flags, ui::kFileHideReadOnly);
  EXPECT_EQ(bench.prompts.Questions()[0].file.defaultExtension, ".spo");
  // Only the start is compared, since the filter goes on after the dialogue's own entry.
  EXPECT_THAT(bench.prompts.Questions()[0].file.filter, ::testing::StartsWith("Spool files (*.spo)|*.spo|"));
  // Nothing was browsed yet, so the chooser starts in the working folder.
  EXPECT_EQ(bench.prompts.Questions()[0].file.initialFolder, bench.program.WorkingFolder());
  bench.prompts.AnswerFile(std::nullopt);
  d.Click("cmdBrowse");
  EXPECT_EQ(bench.prompts.Questions()[1].file.initialFolder, other);
  EXPECT_EQ(d.Text("txtFileName"), other + "day1.spo");  // cancelled: unchanged
  EXPECT_EQ(dialogue.Tag(), "NoWorksheet");
  d.SaveScreenshot("dlg_SpoolStart");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("SPO @" + other + "day1.spo"));
}

TEST(LogStartEndToEnd, TheServerReceivesTheLogCommandByteForByteAndWritesTheLog) {
  testing::ServerServices server;
  link::test::LinkHarness& harness = server.harness;

  Dialogue dialogue(kLogStartForm, server.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtFileName", "mylog");
  d.Tick("chkAppend");
  d.Tick("chkAll");
  d.Tick("chkPast");
  d.PressOk();
  // The link has to be driven until the command has ended; before that the record and the log file
  // may not be there to look at.
  ASSERT_TRUE(server.WaitForServer());
  // The record has to match to the byte, with the two line ends after the command included.
  EXPECT_EQ(testkit::ReadWholeFile(harness.RecordFile()), "LOG @mylog.log;APP;ALL;REView\r\n\r\n");
  EXPECT_TRUE(fs::exists(harness.Working("mylog.log")));
  EXPECT_EQ(harness.link->LogFileName(), "mylog.log");

  // A folder whose name a command cannot carry goes through the program's alias.
  const std::string odd = harness.Working("odd dir;1/");
  fs::create_directories(odd);
  d.Open();
  d.SetText("txtFileName", odd + "second");
  // The other two boxes are still ticked from the last OK, so only this one has to be cleared.
  d.Untick("chkPast");
  d.PressOk();
  ASSERT_TRUE(server.WaitForServer());
  // The file is looked for under its real name, whatever form of the folder the command carried.
  EXPECT_TRUE(fs::exists(odd + "second.log"));
}

}  // namespace
}  // namespace tolvar::dialogues::options
