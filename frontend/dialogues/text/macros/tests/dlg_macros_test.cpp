// Run macro, Edit macro and the macro help window driven by the names of their controls: the
// command a macro with parameters gives, the help files, the recent macros, Browse keeping the
// folder the user chose, and creating a macro to edit.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTimer>

#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/text/macros/dlg_macros.h"
#include "frontend/dialogues/text/macros/tests/macro_host_recorder.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/testing/qt_application.h"
#include "testing/files.h"

namespace tolvar::dialogues::text {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using testing::RecordingMacroHost;
using testkit::WriteWholeFile;

class MacroDialoguesTest : public ::testing::Test {
 protected:
  // The recorder's folders are indexed like MacroFolder: 0 is the working folder, 1 the local
  // library. They are read at each call, so a test that changes host.folders changes this result
  // too.
  std::string Local() const { return host.folders[1]; }
  std::string Work() const { return host.folders[0]; }
  // Presses "Help on macro" and gives what the help window showed.
  std::string HelpShownBy(MacroDialogue& dialogue, DialogueDriver& d) {
    // This text stays when the window does not appear, so the comparison then fails with a
    // readable reason.
    std::string shown = "(not shown)";
    QObject userSteps;  // ends the step with this call, also when the window did not show
    // The step is queued before the click, because it has to run while the click is still being
    // handled: it reads the open help window and unloads it, and the text is ready when the click
    // returns.
    QTimer::singleShot(0, &userSteps, [&] {
      dlg_RunMacroAid& aid = dialogue.HelpWindow();
      if (aid.IsShown()) shown = aid.txtAid->Text() + " | " + aid.Caption();
      DialogueDriver(aid).SaveScreenshot("dlg_RunMacroAid");
      aid.Unload();
    });
    d.Click("cmdAid");
    return shown;
  }

  // bench must stay declared before host: members are built in this order, and host takes the
  // bench's folder.
  DialogueBench bench;
  RecordingMacroHost host{bench.Folder()};
};

TEST_F(MacroDialoguesTest, AMacroWithAHelpFileAndTwoParameterValues) {
  WriteWholeFile(Local() + "rain.tlv", "PRInt %1 %2\r\n");
  WriteWholeFile(Local() + "rain.aid", "Prints two columns.\r\n");
  dlg_RunMacro dialogue(bench.With(host));
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Run macro");
  EXPECT_EQ(dialogue.Tag(), "NoWorksheet");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_FALSE(d.Usable("txtPrompts"));
  // The value comes before the index: 1 ticks the button, and the last number says which of the
  // four.
  d.SetValue("optDirectory", 1, 1);  // Local
  d.SetText("txtFileName", "rain.tlv");
  ASSERT_TRUE(d.Usable("cmdAid"));
  EXPECT_EQ(HelpShownBy(dialogue, d), "Prints two columns.\r\n | Help for macro");
  d.Tick("optRuntime");
  // Values are taken up to the empty line, so X1 and X5 go into the command and the last line does
  // not.
  d.SetText("txtPrompts", "X1\r\nX5\r\n\r\nnot sent");
  d.SaveScreenshot("dlg_RunMacro");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("@" + Local() + "rain.tlv X1 X5"));
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.output.appends, IsEmpty());  // no heading: the macro's output is its own
  EXPECT_THAT(bench.events.Captions(), ElementsAre("Run macro"));

  // The next opening: the last OK's choices, and the macro in the recent list.
  d.Open();
  EXPECT_EQ(d.Text("txtFileName"), "rain.tlv");
  EXPECT_TRUE(d.Usable("txtPrompts"));
  // The box gets its whole text back, the part behind the empty line included, and not just the
  // two values sent.
  EXPECT_EQ(d.Text("txtPrompts"), "X1\r\nX5\r\n\r\nnot sent");
  EXPECT_EQ(dialogue.CurrentMacroFolder(), Local());
  const auto& recent = static_cast<const ui::ComboBox&>(d.Control("cboFileName"));
  ASSERT_EQ(recent.ListCount(), 1);
  // The list shows the file name without its folder, though the dialogue remembers the full path.
  EXPECT_EQ(recent.List(0), "rain.tlv");
}

TEST_F(MacroDialoguesTest, HelpOnMacroFollowsTheFolderAndARecentMacroBringsItsFolder) {
  WriteWholeFile(Work() + "a.tlv", "");
  WriteWholeFile(Work() + "a.aid", "help of a");
  dlg_RunMacro dialogue(bench.With(host));
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtFileName", "a");  // no ".": "a.aid"
  EXPECT_TRUE(d.Usable("cmdAid"));
  // With a name typed, General makes RunMacroAidShown false and the button goes away. The step
  // with b.tlv shows the other state, visible but not enabled, since b has no help file.
  d.SetValue("optDirectory", 1, 2);  // General: no help files there
  EXPECT_FALSE(d.Control("cmdAid").Visible());
  d.SetValue("optDirectory", 1, 0);
  d.SetText("txtFileName", "b.tlv");
  EXPECT_TRUE(d.Control("cmdAid").Visible());
  EXPECT_FALSE(d.Control("cmdAid").Enabled());
  d.SetText("txtFileName", "a.tlv");
  d.PressOk();

  // Another macro from the climatic library; then the first one again from the recent list,
  // while the buttons still say "Climatic".
  d.Open();
  d.SetValue("optDirectory", 1, 3);
  d.SetText("txtFileName", "storm.tlv");
  d.PressOk();
  d.Open();
  EXPECT_EQ(dialogue.CurrentMacroFolder(), host.folders[3]);
  d.Choose("cboFileName", "a.tlv");
  EXPECT_EQ(dialogue.CurrentMacroFolder(), Work());
  d.PressOk();
  // The macro of the working folder is sent without its folder, the climatic one with its full
  // path; the recent list holds full paths for both.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("@a.tlv", "@" + host.folders[3] + "storm.tlv", "@a.tlv"));
  // a.tlv ran last but stays second: RememberMacro leaves the list alone when the path is already
  // among its first three entries.
  EXPECT_THAT(dialogue.Recent(), ElementsAre(host.folders[3] + "storm.tlv", Work() + "a.tlv", "", ""));
}

TEST_F(MacroDialoguesTest, BrowseKeepsTheFolderWhereTheMacroWasFound) {
  const std::string elsewhere = (bench.Folder() / "elsewhere/").string();
  WriteWholeFile(elsewhere + "storm.tlv", "PRInt X1\r\n");
  dlg_RunMacro dialogue(bench.With(host));
  DialogueDriver d(dialogue);
  d.Open();
  // The answer has to be queued before the click that asks for the file.
  bench.prompts.AnswerFile(elsewhere + "storm.tlv");
  d.Click("cmdBrowse");
  const ui::FileRequest& asked = bench.prompts.Questions().back().file;
  EXPECT_EQ(asked.title, "Open Macro");
  EXPECT_EQ(asked.initialFolder, Work());
  EXPECT_TRUE(asked.flags & ui::kFileMustExist);
  // The box takes the full path, which MacroPath returns unchanged, so the chosen folder button
  // has no effect on this macro.
  EXPECT_EQ(d.Text("txtFileName"), elsewhere + "storm.tlv");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("@" + elsewhere + "storm.tlv"));
}

TEST_F(MacroDialoguesTest, AValueThatWouldEndTheCommandIsRefused) {
  dlg_RunMacro dialogue(bench.With(host));
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtFileName", "a.tlv");
  d.Tick("optRuntime");
  // The semicolon makes the check of typed text fail, so the command is dropped before sending;
  // the answer queued next closes the refusal's box.
  d.SetText("txtPrompts", "X1;QUIt");
  bench.prompts.Answer(ui::Reply::Ok);
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.prompts.Questions().back().text, ::testing::HasSubstr("cannot contain"));
}

TEST_F(MacroDialoguesTest, EditMacroCreatesAMacroOnRequestAndOpensItForEditing) {
  dlg_EditMacro dialogue(bench.With(host));
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Edit macro");
  d.SetText("txtFileName", "fresh");
  bench.prompts.Answer(ui::Reply::No, "The specified file does not exist. \r\nDo you want to create it?");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(host.opened, IsEmpty());
  // Answering No closes the dialogue, but the path does not enter the recent list.
  EXPECT_THAT(dialogue.Recent(), ElementsAre("", "", "", ""));

  d.Open();
  d.SetText("txtFileName", "fresh");
  d.SaveScreenshot("dlg_EditMacro");
  bench.prompts.Answer(ui::Reply::Yes);
  d.PressOk();
  EXPECT_THAT(host.opened, ElementsAre(Work() + "fresh.tlv"));  // ".tlv" added
  EXPECT_THAT(host.openedAs, ElementsAre("Edit macro commands | Macro files (*.tlv)|*.tlv"));
  EXPECT_TRUE(std::filesystem::is_regular_file(Work() + "fresh.tlv"));
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
}

TEST_F(MacroDialoguesTest, EditMacroTakesATextHelpFileAndKeepsItsFirstCurrentFolder) {
  WriteWholeFile(Work() + "rain.tlv", "");
  // No rain.aid is written here, so the help has to come from the .txt file.
  WriteWholeFile(Work() + "rain.txt", "text help");
  dlg_EditMacro dialogue(bench.With(host));
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtFileName", "rain.tlv");
  // The file ends without a line break, yet the window's text has one after its last line.
  EXPECT_EQ(HelpShownBy(dialogue, d), "text help\r\n | Help for macro");
  d.PressCancel();

  // Copied now, because Work() gives the changed folder after the next line. The dialogue has been
  // open once already and goes on using the folder it first saw.
  const std::string first = Work();
  host.folders[0] = host.folders[1];  // the working folder changes
  d.Open();
  d.SetText("txtFileName", "rain.tlv");
  d.PressOk();
  EXPECT_THAT(host.opened, ElementsAre(first + "rain.tlv"));
}

}  // namespace
}  // namespace tolvar::dialogues::text
