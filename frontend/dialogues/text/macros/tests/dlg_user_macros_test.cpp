// Add Macro to Menu and Remove Macro from Menu driven by the names of their controls, over the
// main window's user macro lists (recorded).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/text/macros/dlg_user_macros.h"
#include "frontend/dialogues/text/macros/tests/macro_host_recorder.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::text {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using testing::RecordingMacroHost;

// Reads the list by index, so the empty entry that "Before item" and the item list end with is in
// the result too. The cast is unchecked: the name must be that of a combo box.
std::vector<std::string> Items(DialogueDriver& d, std::string_view combo) {
  const auto& list = static_cast<const ui::ComboBox&>(d.Control(combo));
  std::vector<std::string> items;
  for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
  return items;
}

// Puts caption, tag and visibility into one string per entry, so a single comparison checks all
// three and the order: {"Rain", "/m/a.tlv", false} gives "Rain = /m/a.tlv (hidden)".
std::vector<std::string> Shown(const std::vector<config::MenuListEntry>& items) {
  std::vector<std::string> shown;
  for (const config::MenuListEntry& item : items)
    shown.push_back(item.caption + " = " + item.tag + (item.visible ? "" : " (hidden)"));
  return shown;
}

class UserMacroDialoguesTest : public ::testing::Test {
 protected:
  // Must stay ahead of host: members are built in the order of declaration, and host makes its
  // macro folders inside bench.Folder().
  DialogueBench bench;
  RecordingMacroHost host{bench.Folder()};
};

TEST_F(UserMacroDialoguesTest, AddingItemsWithTheirParametersBeforeAChosenItem) {
  dlg_AddMacro dialogue(bench.With(host));
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Add Macro to Menu");
  EXPECT_EQ(dialogue.Tag(), "NoWorksheet");
  EXPECT_EQ(d.Text("cboMenus"), "Submit");
  // With no items yet, only the empty entry is there; leaving it chosen puts the new item after
  // the last.
  EXPECT_THAT(Items(d, "cboBefore"), ElementsAre(""));
  EXPECT_FALSE(d.Usable("txtParams"));
  EXPECT_FALSE(d.Usable("txtPrompts"));
  d.SetText("txtFileName", "rain.tlv");
  EXPECT_FALSE(d.Usable("cmdOkay"));  // the item's name too
  d.SetText("txtNewItem", "Rainfall");
  d.Tick("optRuntime");
  d.SetText("txtPrompts", "Data column\r\nResult column");
  d.PressOk();
  // The file name went into the Current folder, folders[0]; a bar parts the path from the prompts,
  // which keep their line break.
  EXPECT_THAT(Shown(host.submit), ElementsAre("Rainfall = " + host.folders[0] + "rain.tlv|Data column\r\nResult column"));
  EXPECT_THAT(host.changed, ElementsAre(UserMacroMenu::kSubmit));

  // Reset brings back the menu and the options, the text boxes start empty.
  d.Open();
  EXPECT_EQ(d.Text("txtFileName"), "");
  // The runtime option was kept from the first opening, so the prompts box is open at once, though
  // empty.
  EXPECT_TRUE(d.Usable("txtPrompts"));
  EXPECT_EQ(d.Text("txtPrompts"), "");
  EXPECT_THAT(Items(d, "cboBefore"), ElementsAre("Rainfall", ""));
  d.Tick("optFixed");
  // Index 2 of the option group, which is why the tag below starts with folders[2].
  d.SetValue("optDirectory", 1, 2);  // General
  d.SetText("txtFileName", "heat");
  d.SetText("txtNewItem", "Heat sums");
  d.SetText("txtParams", "12 X3");
  d.Choose("cboBefore", "Rainfall");
  d.SaveScreenshot("dlg_AddMacro");
  d.PressOk();
  // Heat sums stands first because Rainfall was chosen as the item to go before. Fixed values
  // follow the path after a blank, and "heat" gets no ".tlv".
  EXPECT_THAT(Shown(host.submit), ElementsAre("Heat sums = " + host.folders[2] + "heat 12 X3",
                                              "Rainfall = " + host.folders[0] + "rain.tlv|Data column\r\nResult column"));

  // The Climatic menu has its own items; a path typed in full is kept as it is.
  d.Open();
  d.Choose("cboMenus", "Climatic");
  EXPECT_THAT(Items(d, "cboBefore"), ElementsAre(""));
  d.Tick("optNone");
  // The blank in the folder name makes the tag quote the path, so that its end can still be told
  // from parameters.
  d.SetText("txtFileName", "/opt/share/my macros/spells.tlv");
  d.SetText("txtNewItem", "Spells");
  d.PressOk();
  EXPECT_THAT(Shown(host.climatic), ElementsAre("Spells = \"/opt/share/my macros/spells.tlv\""));
  // Adding items changes the menu lists alone; no command goes out.
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
}

TEST_F(UserMacroDialoguesTest, BrowseGivesTheFullPathAndWhatTheConfigurationCannotKeepIsRefused) {
  dlg_AddMacro dialogue(bench.With(host));
  DialogueDriver d(dialogue);
  d.Open();
  // The answer has to be waiting before the click that asks for it.
  bench.prompts.AnswerFile("/elsewhere/storm.tlv");
  d.Click("cmdBrowse");
  EXPECT_EQ(d.Text("txtFileName"), "/elsewhere/storm.tlv");
  // A tab is refused in a caption. The Ok queued next answers the message about it.
  d.SetText("txtNewItem", "Storm\tnight");
  bench.prompts.Answer(ui::Reply::Ok);
  d.PressOk();
  // A refusal leaves the dialogue open and the list untouched, so the name can be corrected and OK
  // pressed again.
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(host.submit, IsEmpty());
  d.SetText("txtNewItem", "Storm");
  d.PressOk();
  EXPECT_THAT(Shown(host.submit), ElementsAre("Storm = /elsewhere/storm.tlv"));
}

TEST_F(UserMacroDialoguesTest, RemovingHidesEveryItemOfTheCaption) {
  // Two entries share a caption with another between them, so hiding only the chosen or the first
  // one would show.
  host.submit = {{"Rain", "/m/a.tlv", true}, {"Heat", "/m/b.tlv", true}, {"Rain", "/m/c.tlv", true}};
  host.climatic = {{"Spells", "/m/s.tlv", true}};
  dlg_RemoveMacro dialogue(bench.With(host));
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Remove Macro from Menu");
  EXPECT_EQ(dialogue.Tag(), "NoWorksheet");
  EXPECT_EQ(dialogue.FindControl("cmdReset"), nullptr);  // nothing is kept to put back
  EXPECT_THAT(Items(d, "cboItemName"), ElementsAre("Rain", "Heat", "Rain", ""));
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Choose("cboMenus", "Climatic");
  EXPECT_THAT(Items(d, "cboItemName"), ElementsAre("Spells", ""));
  // The item list follows the menu, so Submit must be back before Rain can be chosen.
  d.Choose("cboMenus", "Submit");
  d.Choose("cboItemName", "Rain");
  d.SaveScreenshot("dlg_RemoveMacro");
  d.PressOk();
  // Removed entries stay in the list with their tags, only marked as not visible.
  EXPECT_THAT(Shown(host.submit), ElementsAre("Rain = /m/a.tlv (hidden)", "Heat = /m/b.tlv", "Rain = /m/c.tlv (hidden)"));
  // One notice for the menu, though two items were hidden.
  EXPECT_THAT(host.changed, ElementsAre(UserMacroMenu::kSubmit));
  // Opening again fills the list from the visible entries, so both Rain items are gone.
  d.Open();
  EXPECT_THAT(Items(d, "cboItemName"), ElementsAre("Heat", ""));
}

}  // namespace
}  // namespace tolvar::dialogues::text
