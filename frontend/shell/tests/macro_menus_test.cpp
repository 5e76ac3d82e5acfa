// The macro items of the main window over a running stand-in: a user macro item added through
// Submit > Add Macro to Menu stays on the menu after the program starts again and runs its
// macro with the answers to its prompts; Run Macro sends its command; Edit > Find and Replace
// open over the active window's rich text box.

#include <gmock/gmock.h>

#include <QTimer>

#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/text/replace/dlg_replace.h"
#include "frontend/shell/frm_output.h"
#include "frontend/shell/worksheet_window_host.h"
#include "frontend/shell/tests/program_fixture.h"
#include "platform/ui/menus.h"
#include "platform/ui/richtext/rich_text_box.h"
#include "platform/ui/testing/user_actions.h"

namespace tolvar::shell::test {
namespace {

using dialogues::testing::DialogueDriver;
using ::testing::HasSubstr;

// A missing item fails the assertion, which returns from this helper only and leaves the calling
// test running. The default index is for items that are not members of a menu array.
void Choose(ProgramRun& run, std::string_view name, int index = ui::kNoIndex) {
  ui::MenuItem* item = run.main->Menus().Find(name, index);
  ASSERT_NE(item, nullptr) << name;
  item->Trigger();
}

// Chooses the menu item of a modal dialogue and works the dialogue while it shows.
void WorkDialogue(ProgramRun& run, std::string_view item, std::string_view form,
                  const std::function<void(DialogueDriver&)>& user) {
  // Set only after the user's steps return, so it stays false when the item opened nothing that
  // ran the timer, or when the dialogue was not found.
  bool worked = false;
  QObject userSteps;  // ends the steps with this call
  // Queued before the item is chosen, because a modal dialogue holds up Choose until it closes:
  // the timer fires in the dialogue's own event loop. The steps use this call's locals by
  // reference, so they must not run after it returns.
  QTimer::singleShot(0, &userSteps, [&] {
    ui::Form* dialogue = run.main->Dialogues().Instance(form);
    ASSERT_NE(dialogue, nullptr);
    DialogueDriver d(*dialogue);
    user(d);
    worked = true;
    // Steps that leave the dialogue open would keep Choose from returning; unloading it ends the
    // modal loop.
    if (dialogue->IsLoaded()) dialogue->Unload();
  });
  Choose(run, item);
  EXPECT_TRUE(worked) << form;
}

// An item that does not exist and one that is hidden give the same text, since the user sees
// neither.
std::string Shown(const ProgramRun& run, std::string_view array, int index) {
  const ui::MenuItem* item = run.main->Menus().Find(array, index);
  return item && item->Visible() ? item->Caption() : "(none)";
}

TEST(MacroMenusTest, AUserMacroItemStaysAfterARestartAndRunsWithTheAnswersToItsPrompts) {
  Installation installation;
  {
    ProgramRun run(installation, WithWorksheetWindow());
    run.Start();
    ASSERT_TRUE(run.WaitUntilReady());
    // NOTe repeats both parameters, so the output window later shows which values took the places
    // of %p1 and %p2.
    testkit::WriteWholeFile(installation.WorkingFolder() + "rain.tlv", "NOTe %p1 then %p2\r\n");
    EXPECT_EQ(Shown(run, "mnuSubmitUserMacro", 0), "(none)");
    WorkDialogue(run, "mnuSubmitAddMacro", "dlg_AddMacro", [](DialogueDriver& d) {
      d.SetText("txtFileName", "rain.tlv");
      d.SetText("txtNewItem", "Rainfall");
      d.Tick("optRuntime");
      d.SetText("txtPrompts", "Data column\r\nResult column");
      d.PressOk();
    });
    // The first item named no menu and went to Submit; this one goes to Climatic and carries fixed
    // parameters, so choosing it later asks nothing.
    WorkDialogue(run, "mnuSubmitAddMacro", "dlg_AddMacro", [](DialogueDriver& d) {
      d.Choose("cboMenus", "Climatic");
      d.Tick("optFixed");
      d.SetText("txtFileName", "rain.tlv");
      d.SetText("txtNewItem", "Rain &fixed");
      d.SetText("txtParams", "X2 X3");
      d.PressOk();
    });
    // Index 0 of a user macro array is the separator, shown once there is an item below it, so the
    // user's own items count from 1.
    EXPECT_EQ(Shown(run, "mnuSubmitUserMacro", 0), "-");
    EXPECT_EQ(Shown(run, "mnuSubmitUserMacro", 1), "Rainfall");
    // The ampersand typed in the name is doubled, so the menu shows it instead of taking it for an
    // access key mark.
    EXPECT_EQ(Shown(run, "mnuClimaticUserMacro", 1), "Rain &&fixed");
    // Added and removed in the same run: it does not come back.
    WorkDialogue(run, "mnuSubmitAddMacro", "dlg_AddMacro", [](DialogueDriver& d) {
      d.Choose("cboMenus", "Submit");
      d.SetText("txtFileName", "gone.tlv");
      d.SetText("txtNewItem", "Gone");
      d.PressOk();
    });
    EXPECT_EQ(Shown(run, "mnuSubmitUserMacro", 2), "Gone");
    WorkDialogue(run, "mnuSubmitRemoveMacro", "dlg_RemoveMacro", [](DialogueDriver& d) {
      d.Choose("cboItemName", "Gone");
      d.PressOk();
    });
    EXPECT_EQ(Shown(run, "mnuSubmitUserMacro", 2), "(none)");
  }  // the program ends and writes its configuration

  // The same installation starts again. Nothing below adds an item, so the captions found here
  // come from what the first run wrote.
  ProgramRun run(installation, WithWorksheetWindow());
  run.Start();
  ASSERT_TRUE(run.WaitUntilReady());
  EXPECT_EQ(Shown(run, "mnuSubmitUserMacro", 1), "Rainfall");
  EXPECT_EQ(Shown(run, "mnuSubmitUserMacro", 2), "(none)");
  EXPECT_EQ(Shown(run, "mnuClimaticUserMacro", 1), "Rain &&fixed");
  // Queued before the item is chosen, because the questions come while Trigger runs. Each pair is
  // the answer and the prompt it belongs to, in the order of %p1 and %p2.
  run.prompts.AnswerInput("X1", "Data column").AnswerInput("X5", "Result column");
  Choose(run, "mnuSubmitUserMacro", 1);
  EXPECT_EQ(run.prompts.Unanswered(), 0u);
  ASSERT_TRUE(WaitFor([&] { return run.Recorded().find("@rain.tlv X1 X5\r\n") != std::string::npos; }))
      << run.Recorded();
  ASSERT_TRUE(run.WaitUntilReady());
  Choose(run, "mnuClimaticUserMacro", 1);
  ASSERT_TRUE(WaitFor([&] { return run.Recorded().find("@rain.tlv X2 X3\r\n") != std::string::npos; }))
      << run.Recorded();
  ASSERT_TRUE(run.WaitUntilReady());
  EXPECT_THAT(run.main->OutputForm().OutputBox()->Text(), HasSubstr("X1 then X5"));
}

TEST(MacroMenusTest, RunMacroSendsTheMacroWithItsValues) {
  Installation installation;
  ProgramRun run(installation, WithWorksheetWindow());
  run.Start();
  ASSERT_TRUE(run.WaitUntilReady());
  testkit::WriteWholeFile(installation.WorkingFolder() + "two.tlv", "NOTe %p1 and %p2\r\n");
  WorkDialogue(run, "mnuSubmitMacro", "dlg_RunMacro", [](DialogueDriver& d) {
    d.SetText("txtFileName", "two.tlv");
    d.Tick("optRuntime");
    // In this dialogue the lines are the values themselves: 12 becomes %p1 and X3 becomes %p2,
    // with no further question.
    d.SetText("txtPrompts", "12\r\nX3");
    d.PressOk();
  });
  ASSERT_TRUE(WaitFor([&] { return run.Recorded().find("@two.tlv 12 X3\r\n") != std::string::npos; }))
      << run.Recorded();
  ASSERT_TRUE(run.WaitUntilReady());
  EXPECT_THAT(run.main->OutputForm().OutputBox()->Text(), HasSubstr("12 and X3"));
  EXPECT_EQ(run.main->LastDialogueForm()->Name(), "dlg_RunMacro");
}

TEST(MacroMenusTest, FindAndReplaceWorkOnTheActiveWindowsBox) {
  Installation installation;
  ProgramRun run(installation, WithWorksheetWindow());
  run.Start();
  ASSERT_TRUE(run.WaitUntilReady());
  frmOutput& output = run.main->OutputForm();
  // The Edit items work on the active window, so the output window has to be active before the
  // item is chosen.
  ui::test::ShowAndActivate(output);
  output.OutputBox()->SetText("rain rain\r\nRAIN");
  // This dialogue is not modal: Choose returns while it is still shown, so the test works it
  // directly and not through WorkDialogue.
  Choose(run, "mnuEditReplace");
  dialogues::text::dlg_Replace* dialogue = run.main->ReplaceDialogue();
  ASSERT_NE(dialogue, nullptr);
  ASSERT_TRUE(dialogue->IsShown());
  EXPECT_EQ(dialogue->Caption(), "Replace");
  DialogueDriver d(*dialogue);
  d.SetText("txtFind", "rain");
  d.SetText("txtReplace", "snow");
  d.Click("cmdReplaceAll");
  // All three words change, since the search ignores letter case, and the new text goes in as
  // typed: RAIN becomes snow, not SNOW.
  EXPECT_EQ(output.OutputBox()->Text(), "snow snow\r\nsnow");

  // Edit > Find opens it again, in the find layout, with its values.
  Choose(run, "mnuEditFind");
  EXPECT_TRUE(dialogue->IsShown());
  EXPECT_EQ(dialogue->Caption(), "Find");
  EXPECT_EQ(d.Text("txtFind"), "rain");
  d.Click("CancelButton");
  EXPECT_FALSE(dialogue->IsLoaded());
}

}  // namespace
}  // namespace tolvar::shell::test
