// The menu bar against the table of every menu and item, the dialogues and items that are not
// there yet, no catalogued dialogue that nothing opens, the recent files, the last dialogues, and
// the small texts of the shell.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "frontend/core/startup/program_session.h"
#include "frontend/dialogues/tables/catalogue.h"
#include "frontend/shell/dialogue_catalogue.h"
#include "frontend/shell/dialogue_registry.h"
#include "frontend/shell/error_box.h"
#include "frontend/shell/frm_main.h"
#include "frontend/shell/last_dialogues_menu.h"
#include "frontend/shell/menu_map.h"
#include "frontend/shell/not_available_yet.h"
#include "frontend/shell/recent_files.h"
#include "frontend/tables/window/frm_table.h"
#include "platform/ui/mdi.h"
#include "platform/ui/menus.h"
#include "platform/system/desktop.h"
#include "platform/system/processes.h"
#include "platform/ui/help.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/scripted_prompts.h"

namespace tolvar::shell {
namespace {

using ::testing::ElementsAre;

// A bare frame that carries the main menu bar and nothing else, so the menu tests need no main
// window or services. The tests load it before they look up items, and unload it at the end.
class MenuFrame final : public ui::MdiFrame {
 public:
  MenuFrame() : MdiFrame("frmMain") {}

 protected:
  void CreateControls() override { BuildMainMenus(Menus()); }
};

// A form without controls, for the registry and the list of last dialogues, which are tested here
// by the form's name and identity alone.
class TestDialogue final : public ui::Form {
 public:
  explicit TestDialogue(std::string name) : Form(std::move(name)) {}

 protected:
  void CreateControls() override {}
};

// One row of the expected table, its members in the order of the tab-separated cells.
struct ExpectedItem {
  std::string path;
  std::string name;
  // Negative for an item that is not a member of a menu array.
  int index;
  std::string shortcut;
  // One of disabled, hidden or checked; other text, or none, means a plain item. A row holds a
  // single state, so a hidden item is also expected to be enabled and unchecked.
  std::string state;
};

// Reads the table from the source tree when the test runs. A file that cannot be opened gives an
// empty list, which the caller notices by comparing its size with that of the map.
std::vector<ExpectedItem> ExpectedMenuMap() {
  std::ifstream in(TOLVAR_SOURCE_DIR "/frontend/shell/tests/menu_map_expected.tsv");
  std::vector<ExpectedItem> items;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    // Reading cell by cell yields nothing after a final tab, so a row whose last two cells are
    // empty gives four fields, not five. Filling up to five keeps the indexing below within
    // bounds.
    fields.resize(5);
    // An index cell that is not a number makes stoi throw, which fails the test instead of
    // dropping the row.
    items.push_back({fields[0], fields[1], std::stoi(fields[2]), fields[3], fields[4]});
  }
  return items;
}

// Climbs from the item to its top menu and puts each caption in front: Simple becomes Regression >
// Simple, then Statistics > Regression > Simple.
std::string CaptionPath(const ui::MenuItem& item) {
  std::string path = item.Caption();
  for (const ui::MenuItem* at = item.Parent(); at; at = at->Parent()) path = at->Caption() + " > " + path;
  return path;
}

TEST(MenuMapTest, EveryMenuAndItemHasItsCaptionShortcutAndStartState) {
  MenuFrame frame;
  frame.Load();
  const std::vector<ExpectedItem> expected = ExpectedMenuMap();
  ASSERT_EQ(expected.size(), MainMenuMap().size());  // the table and the map list the same items
  // Equal sizes alone would let a row listed twice cover for a map entry the table lacks. Members
  // of a menu array share a name, so the index is part of the key.
  std::set<std::pair<std::string, int>> seen;
  for (const ExpectedItem& row : expected) {
    SCOPED_TRACE(row.path);
    // The table writes a negative number where the menus expect kNoIndex.
    const ui::MenuItem* item = frame.Menus().Find(row.name, row.index < 0 ? ui::kNoIndex : row.index);
    ASSERT_NE(item, nullptr) << row.name << "(" << row.index << ")";
    EXPECT_TRUE(seen.insert({row.name, row.index}).second) << "listed twice";
    EXPECT_EQ(CaptionPath(*item), row.path);
    EXPECT_EQ(item->Shortcut(), row.shortcut);
    EXPECT_EQ(item->Enabled(), row.state != "disabled");
    EXPECT_EQ(item->Visible(), row.state != "hidden");
    EXPECT_EQ(item->Checked(), row.state == "checked");
  }
  // Shortcuts reach their items through the window.
  EXPECT_EQ(frame.Menus().Find("mnuEditClear")->Action()->shortcut().toString().toStdString(), "Del");
  frame.Unload();
}

TEST(MenuMapTest, EveryDialogueOfTheMenusIsRegistered) {
  // The names come from two sources, the menu map and the handlers that open dialogues in code. A
  // set, because more than one item may open the same dialogue.
  std::set<std::string> dialogues;
  for (const MenuMapEntry& entry : MainMenuMap())
    if (!entry.dialogue.empty()) dialogues.insert(std::string(entry.dialogue));
  for (std::string_view special : DialoguesOpenedByHandlers()) dialogues.insert(std::string(special));

  // The main window registers the areas' dialogues as it is made.
  ui::test::ScriptedPrompts prompts;
  // The opener turns down every address, so the test cannot start anything on the desktop it runs
  // on.
  sys::Desktop desktop([](const QUrl&) { return false; });
  ui::Help help(desktop);
  sys::Processes processes;
  // Making the window is enough to fill its registry, so it is never loaded. The services are
  // declared before it and therefore destroyed after it.
  frmMain main(ProgramServices{prompts, help, processes, desktop}, startup::SessionEnvironment{});
  const DialogueRegistry& registry = main.Dialogues();
  const std::vector<std::string> missing = DialoguesNotAvailableYet(registry);
  for (const std::string& dialogue : dialogues) {
    const bool isMissing = std::find(missing.begin(), missing.end(), dialogue) != missing.end();
    // The two must differ: a dialogue is either registered or listed as missing, not both and not
    // neither. With the empty list required below, each one has to be registered.
    EXPECT_NE(registry.Has(dialogue), isMissing) << dialogue;
  }
  EXPECT_THAT(missing, ::testing::IsEmpty());

  // A catalogue's menu item names its dialogue in the menu map (for a menu array, one of its
  // members does).
  for (const auto area : DialogueAreas())
    for (const dialogues::CatalogueEntry& entry : area) {
      // An entry without a menu item is opened in some other way, which
      // EveryDialogueOfTheCataloguesIsOpenedBySomething checks.
      if (entry.menuItem.empty()) continue;
      const bool named = std::any_of(MainMenuMap().begin(), MainMenuMap().end(), [&](const MenuMapEntry& e) {
        return e.name == entry.menuItem && e.dialogue == entry.form;
      });
      EXPECT_TRUE(named) << entry.menuItem << " does not name " << entry.form;
    }

  for (const auto& [name, index] : MenuItemsNotAvailableYet()) {
    // Through a reference: clang 14 cannot capture a structured binding.
    const auto& item = name;
    // An item listed as not available must be in the map without a dialogue, so giving it a
    // dialogue there means taking it off the list. The index is not compared: for a menu array,
    // one member without a dialogue is enough.
    const bool inMap = std::any_of(MainMenuMap().begin(), MainMenuMap().end(),
                                   [&](const MenuMapEntry& e) { return e.name == item && e.dialogue.empty(); });
    EXPECT_TRUE(inMap) << name;
  }
}

// The dialogues that other dialogues' buttons open (OpensDialogue), as the catalogues' tables
// declare them: opener and opened.
std::vector<std::pair<std::string, std::string>> ButtonOpenings() {
  // The table window keeps a catalogue of its own, added here so that the buttons of its dialogues
  // are read too.
  std::vector<std::span<const dialogues::CatalogueEntry>> catalogues = DialogueAreas();
  catalogues.push_back(dialogues::tables::TableWindowDialogues());
  std::vector<std::pair<std::string, std::string>> openings;
  for (const auto catalogue : catalogues)
    for (const dialogues::CatalogueEntry& entry : catalogue) {
      // Without a table there are no rules to read. For the main window's catalogues the test
      // below treats a missing table as a failure.
      if (!entry.table) continue;
      // A rule that opens nothing gives null and is passed over; a dialogue with several opening
      // rules gives one pair for each.
      for (const ui::FormRule& rule : entry.table->rules)
        if (const dialogues::DialogueOpening* opening = dialogues::OpeningOf(rule))
          openings.emplace_back(entry.form, opening->dialogue);
    }
  return openings;
}

// No dialogue of the catalogues is orphaned: each is opened by a menu item of the main window,
// one of its handlers, another dialogue's button, or a menu item of the table window; and each of
// these finds the dialogue it names where it looks.
TEST(MenuMapTest, EveryDialogueOfTheCataloguesIsOpenedBySomething) {
  // Three sets, one for each kind of opener. The main window's dialogues may be found in either of
  // the first two, while the table window's own must be in the third.
  std::set<std::string> byMainWindow;
  for (const MenuMapEntry& entry : MainMenuMap())
    if (!entry.dialogue.empty()) byMainWindow.insert(std::string(entry.dialogue));
  for (std::string_view name : DialoguesOpenedByHandlers()) byMainWindow.insert(std::string(name));
  std::set<std::string> byButtons;
  for (const auto& [opener, opened] : ButtonOpenings()) byButtons.insert(opened);
  std::set<std::string> byTableWindow;
  for (const tables::window::TableMenuDialogue& item : tables::window::kTableMenuDialogues)
    byTableWindow.insert(std::string(item.dialogue));

  // The main window's catalogues, each dialogue under the name it is registered by.
  for (const auto area : DialogueAreas())
    for (const dialogues::CatalogueEntry& entry : area) {
      // Menus, handlers and buttons use the registered name, so that is what is looked up, while
      // the table's own name is compared with the entry's form.
      const std::string name(TableDialogueName(entry));
      EXPECT_TRUE(byMainWindow.count(name) || byButtons.count(name)) << name << " is opened by nothing";
      ASSERT_NE(entry.table, nullptr) << name;
      EXPECT_EQ(entry.table->name, entry.form);
    }
  // The table window's own catalogue: each dialogue has its menu item there, and each item's
  // dialogue is one the window can make.
  const std::span<const dialogues::CatalogueEntry> windowCatalogue = dialogues::tables::TableWindowDialogues();
  // Checked in both directions: here a dialogue without a menu item fails, and in the next loop a
  // menu item whose dialogue the catalogue lacks.
  for (const dialogues::CatalogueEntry& entry : windowCatalogue)
    EXPECT_TRUE(byTableWindow.count(std::string(entry.form))) << entry.form << " is opened by no table window menu";
  for (const std::string& name : byTableWindow)
    EXPECT_TRUE(std::any_of(windowCatalogue.begin(), windowCatalogue.end(),
                            [&](const dialogues::CatalogueEntry& entry) { return entry.form == name; }))
        << name << " is in no table window catalogue";

  // A button opens a dialogue the main window has.
  ui::test::ScriptedPrompts prompts;
  sys::Desktop desktop([](const QUrl&) { return false; });
  ui::Help help(desktop);
  sys::Processes processes;
  frmMain main(ProgramServices{prompts, help, processes, desktop}, startup::SessionEnvironment{});
  // One known pair shows that the openings were really collected; with an empty list the loop
  // below would pass without checking anything.
  EXPECT_THAT(ButtonOpenings(),
              ::testing::Contains(std::pair<std::string, std::string>("dlg_Distributions", "dlg_PlotLineSymbol")));
  for (const auto& [opener, opened] : ButtonOpenings())
    EXPECT_TRUE(main.Dialogues().Has(opened)) << opener << " opens " << opened << ", which is not registered";
  // (That the table window's items open what kTableMenuDialogues says: table_window_test.cpp.)
}

TEST(MenuMapTest, TheNotAvailableBoxNamesTheItem) {
  MenuFrame frame;
  frame.Load();
  const ui::MenuItem* item = frame.Menus().Find("mnuStatisticsRegressionSimple");
  EXPECT_EQ(MenuPathOf(*item), "Statistics > Regression > Simple");
  EXPECT_EQ(NotAvailableText(MenuPathOf(*item)),
            "\"Statistics > Regression > Simple\" is not available yet.\r\n\r\n"
            "This part of Tolvar+ is still being built and comes with a later version.");
  frame.Unload();
}

TEST(DialogueRegistryTest, EachDialogueHasOneInstanceMadeOnFirstUse) {
  DialogueRegistry registry;
  int made = 0;
  // Registering only stores the function that makes the form. The counter shows when it runs:
  // still 0 here, and 1 after two calls of Instance, which give the same form.
  registry.Register("dlg_Sort", [&made] {
    ++made;
    return std::make_unique<TestDialogue>("dlg_Sort");
  });
  EXPECT_EQ(made, 0);
  ui::Form* first = registry.Instance("dlg_Sort");
  EXPECT_EQ(registry.Instance("dlg_Sort"), first);
  EXPECT_EQ(made, 1);
  // A name that was never registered gives null, so callers have to check the result.
  EXPECT_EQ(registry.Instance("dlg_Other"), nullptr);
}

std::vector<std::string> Captions(const std::vector<config::MenuListEntry>& entries) {
  std::vector<std::string> captions;
  for (const auto& entry : entries) captions.push_back(entry.caption);
  return captions;
}

TEST(RecentFilesTest, TheListKeepsFourFilesByTheirFullPath) {
  std::vector<config::MenuListEntry> files;
  const std::string transfer = "/run/user/7/tolvar/Transfer/";
  // Each file goes in at the top, so the fifth, e.wor, pushes out a.wor. The caption is the file
  // name in capitals; the full path, in its own letter case, is kept in the tag.
  for (const char* name : {"/d/a.wor", "/d/b.wor", "/d/c.wor", "/d/d.wor", "/d/e.wor"})
    EXPECT_TRUE(AddToRecentFiles(files, name, false, transfer));
  EXPECT_THAT(Captions(files), ElementsAre("E.WOR", "D.WOR", "C.WOR", "B.WOR"));  // the first one dropped

  // The third argument decides the ending of the tag, DED OFF for true and DED ON for false, and
  // adding a file again replaces the ending it had.
  AddToRecentFiles(files, "/d/c.wor", true, transfer);  // third moves to the top
  EXPECT_THAT(Captions(files), ElementsAre("C.WOR", "E.WOR", "D.WOR", "B.WOR"));
  EXPECT_EQ(files[0].tag, "/d/c.wor:DED OFF");
  EXPECT_EQ(files[1].tag, "/d/e.wor:DED ON");

  // The same name in another folder is another file.
  AddToRecentFiles(files, "/other/C.wor", false, transfer);
  // Files are told apart by path and not by caption, so C.WOR stands here twice. The list was
  // full, so B.WOR at the end drops out.
  EXPECT_THAT(Captions(files), ElementsAre("C.WOR", "C.WOR", "E.WOR", "D.WOR"));
  EXPECT_EQ(files[0].tag, "/other/C.wor:DED ON");
  EXPECT_EQ(files[1].tag, "/d/c.wor:DED OFF");

  // A worksheet in the transfer folder is the program's working copy, not a file of the user's, so
  // it is refused and the list stays as it was.
  EXPECT_FALSE(AddToRecentFiles(files, transfer + "UNTITLED.WOR", false, transfer));
  EXPECT_EQ(files.size(), 4u);
  EXPECT_EQ(MenuCaptionOf("R&D.WOR"), "R&&D.WOR");
}

TEST(RecentFilesTest, TheFileMenuShowsTheList) {
  MenuFrame frame;
  frame.Load();
  std::vector<config::MenuListEntry> files = {{"A.WOR", "/a.wor:DED ON", true}, {"B.WOR", "/b.wor:DED ON", true}};
  RefreshRecentFilesMenu(frame.Menus(), files);
  // Index 0 shows as soon as there are files, and the files follow from index 1, so the second
  // one, B.WOR, is at index 2.
  EXPECT_TRUE(frame.Menus().Find("mnuFileList", 0)->Visible());
  EXPECT_EQ(frame.Menus().Find("mnuFileList", 2)->Caption(), "B.WOR");
  EXPECT_EQ(frame.Menus().Find("mnuFileList", 2)->Tag(), "/b.wor:DED ON");
  files.pop_back();
  RefreshRecentFilesMenu(frame.Menus(), files);
  // A shorter list takes the surplus items out of the menu altogether, so looking one up gives
  // null and not a hidden item.
  EXPECT_EQ(frame.Menus().Find("mnuFileList", 2), nullptr);
  frame.Unload();
}

TEST(LastDialoguesTest, MenuShowsTheTenNewestAndADialogueUsedAgainMovesToTheFront) {
  MenuFrame frame;
  frame.Load();
  // The list is given references to these forms, so they are made before it and outlive it. Eleven
  // is one more than it keeps.
  std::vector<std::unique_ptr<TestDialogue>> forms;
  for (int i = 1; i <= 11; ++i) forms.push_back(std::make_unique<TestDialogue>("dlg_" + std::to_string(i)));
  LastDialogues list;
  // The list reports its own changes, so the menu follows each Add and Clear below without a
  // refresh by the test.
  list.OnChanged = [&] { RefreshLastDialogueMenu(frame.Menus(), list); };
  for (int i = 0; i < 11; ++i) list.Add(*forms[static_cast<std::size_t>(i)], "Dialogue " + std::to_string(i + 1));
  ASSERT_EQ(list.Entries().size(), 10u);
  EXPECT_EQ(frame.Menus().Find("mnuLastDialogItem", 1)->Caption(), "Dialogue 11");
  // Newest first: Dialogue 11 is at index 1 and Dialogue 2 at index 10. Dialogue 1, the oldest,
  // has dropped out.
  EXPECT_EQ(frame.Menus().Find("mnuLastDialogItem", 10)->Caption(), "Dialogue 2");

  // Found anywhere in the list, letter case aside: moved to the front, never listed twice.
  list.Add(*forms[2], "DIALOGUE 3");
  EXPECT_EQ(frame.Menus().Find("mnuLastDialogItem", 1)->Caption(), "DIALOGUE 3");
  EXPECT_EQ(frame.Menus().Find("mnuLastDialogItem", 2)->Caption(), "Dialogue 11");
  // Dialogue 3 was at index 9. Moving it to the front pushes the eight before it down by one, so
  // Dialogue 4 goes from 8 to 9, while Dialogue 2 behind it stays at 10.
  EXPECT_EQ(frame.Menus().Find("mnuLastDialogItem", 9)->Caption(), "Dialogue 4");
  EXPECT_EQ(frame.Menus().Find("mnuLastDialogItem", 10)->Caption(), "Dialogue 2");
  EXPECT_EQ(list.Entries().size(), 10u);

  list.Clear();
  // An empty list hides the first item but leaves it in the menu, so the lookup still succeeds,
  // unlike that of a surplus recent file.
  EXPECT_FALSE(frame.Menus().Find("mnuLastDialogItem", 1)->Visible());
  list.Add(*forms[0], "Dialogue 1");
  EXPECT_TRUE(frame.Menus().Find("mnuLastDialogItem", 1)->Visible());
  EXPECT_FALSE(frame.Menus().Find("mnuLastDialogItem", 2)->Visible());
  frame.Unload();
}

TEST(ShellTextsTest, CommandLinePathsVersionTextsAndErrorNumbers) {
  struct PathCase {
    const char* given;
    const char* path;
  } paths[] = {
      {"  \"/home/ann/My Data/a.wor\"  ", "/home/ann/My Data/a.wor"},
      {"  /home/ann/a.wor ", "  /home/ann/a.wor "},  // unquoted: as it stands, blanks included
      {"\"", ""},
      {"", ""},
  };
  // Blanks around a quoted path go together with the quotes, while blanks inside it stay. A lone
  // quote mark gives an empty path.
  for (const PathCase& c : paths) EXPECT_EQ(startup::StripPathQuotes(c.given), c.path) << c.given;

  // The third number follows the second without a point and is left out when it is zero, so 4, 1,
  // 2 reads 4.12. A label, when there is one, goes in brackets.
  EXPECT_EQ(startup::MakeVersionText(4, 1, 0, ""), "Version 4.1");
  EXPECT_EQ(startup::MakeVersionText(4, 1, 2, ""), "Version 4.12");
  EXPECT_EQ(startup::MakeVersionText(4, 1, 0, "Beta"), "Version 4.1 (Beta)");

  // The number depends on the type of the exception. overflow_error is itself a runtime_error, so
  // it has to be recognised before the general case, or it would be reported as 5.
  EXPECT_EQ(ErrorReportOf(std::out_of_range("x")).number, 9);
  EXPECT_EQ(ErrorReportOf(std::overflow_error("x")).number, 6);
  EXPECT_EQ(ErrorReportOf(std::runtime_error("broken")).number, 5);
  EXPECT_EQ(ErrorReportOf(std::runtime_error("broken")).description, "broken");
  EXPECT_EQ(UnexpectedErrorText({5, "broken"}, "when handling internal messages"),
            "Unexpected error 5 occurred when handling internal messages:\r\nbroken\r\n"
            "Do you want to close down the program and restart it?");
}

}  // namespace
}  // namespace tolvar::shell
