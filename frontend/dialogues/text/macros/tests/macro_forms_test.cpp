// The macro dialogues' forms without windows: Run macro's command from its values (golden rows),
// when it shows "Help on macro", the file Edit macro opens and the item Add Macro to Menu
// inserts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/text/macros/macro_commands.h"
#include "frontend/dialogues/text/macros/macro_forms.h"

namespace tolvar::dialogues::text {
namespace {

using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;
using dialogues::testing::NoWorksheet;
using dialogues::testing::ValuesFrom;

// The server's form of a path as the program makes it, working folder "/w/": relative inside it;
// "" when neither the file nor its folder exists; no form for a path no alias can stand for.
ProgramFacts ServerForms() {
  ProgramFacts facts;
  facts.serverPathName = [](const std::string& path) -> std::string {
    if (path.find("/gone/") != std::string::npos) return {};
    if (path.find('"') != std::string::npos) throw std::runtime_error("no alias can be made");
    return path.rfind("/w/", 0) == 0 ? path.substr(3) : path;
  };
  return facts;
}

TEST(RunMacroForm, GoldenCommands) {
  const GoldenRow cases[] = {
      {{{"txtMacroFolder", "/w/"}, {"txtFileName", "rain.tlv"}}, "@rain.tlv"},
      // The values: the lines of the box up to the first empty one, while "Parameter values" is chosen.
      {{{"txtMacroFolder", "/lib/loc/"}, {"txtFileName", "rain.tlv"}, {"optNone", "0"}, {"optRuntime", "1"},
        {"txtPrompts", "X1\r\nX5\r\n\r\nnot sent"}},
       "@/lib/loc/rain.tlv X1 X5"},
      {{{"txtMacroFolder", "/w/"}, {"txtFileName", "rain.tlv"}, {"txtPrompts", "X1\r\nX5"}}, "@rain.tlv"},
      // A full path typed or browsed for is taken as it is; a name without "." stays so.
      {{{"txtMacroFolder", "/w/"}, {"txtFileName", "/elsewhere/storm.tlv"}}, "@/elsewhere/storm.tlv"},
      {{{"txtMacroFolder", "/w/"}, {"txtFileName", "a"}}, "@a"},
      // Neither the macro nor its folder: the server says so, when the command can carry the name.
      {{{"txtMacroFolder", "/gone/"}, {"txtFileName", "m.tlv"}}, "@/gone/m.tlv"},
      {{{"txtMacroFolder", "/gone/my macros/"}, {"txtFileName", "m.tlv"}},
       "",
       "The macro /gone/my macros/m.tlv cannot be found: neither it nor its folder exists"},
      {{{"txtMacroFolder", "/w/"}, {"txtFileName", "a\"b.tlv"}},
       "",
       "The macro /w/a\"b.tlv cannot be named in a command: no alias can be made"},
      {{{"txtMacroFolder", "/w/"}, {"txtFileName", "rain.tlv"}, {"optNone", "0"}, {"optRuntime", "1"},
        {"txtPrompts", "X1;QUIt"}},
       "",
       "A macro parameter value cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kRunMacroForm, cases, NoWorksheet(), ServerForms());
}

TEST(RunMacroForm, HelpOnMacroShowsForTheFoldersThatHoldHelpFiles) {
  struct Case {
    int folder;
    const char* name;
    bool shown;
  };
  const Case cases[] = {{0, "a.tlv", true}, {1, "a.tlv", true}, {2, "a.tlv", false}, {3, "a.tlv", false}, {3, "", true}};
  for (const Case& c : cases) {
    dialogues::testing::Changes changes = {{"txtFileName", c.name}, {"optDirectory0", "0"}};
    changes[ControlKey("optDirectory", c.folder)] = "1";
    const ControlValues values = ValuesFrom(kRunMacroForm, changes);
    EXPECT_EQ(ChosenMacroFolder(values), static_cast<MacroFolder>(c.folder));
    EXPECT_EQ(RunMacroAidShown(values), c.shown) << c.folder << " " << c.name;
  }
}

TEST(EditMacroForm, ANameWithoutADotOpensTheMacroFile) {
  EXPECT_EQ(EditMacroPath("/w/", "fresh"), "/w/fresh.tlv");
  EXPECT_EQ(EditMacroPath("/w/", "notes.txt"), "/w/notes.txt");
  EXPECT_EQ(EditMacroPath("/w/", "/my.lib/fresh"), "/my.lib/fresh.tlv");  // the folder's dot is no file name's
}

TEST(AddMacroForm, TheItemCarriesTheMacrosPathAndParametersOrSaysWhyNot) {
  const auto item = [](const dialogues::testing::Changes& changes) {
    return AddMacroItem(ValuesFrom(kAddMacroForm, changes), "/lib/loc/");
  };
  const UserMacroItem runtime = item({{"txtFileName", "rain.tlv"}, {"txtNewItem", "Rainfall"}, {"optNone", "0"},
                                      {"optRuntime", "1"}, {"txtPrompts", "Data column\r\nResult column"}});
  EXPECT_EQ(runtime.refusal, "");
  EXPECT_EQ(runtime.menu, UserMacroMenu::kSubmit);
  EXPECT_EQ(runtime.entry, (config::MenuListEntry{"Rainfall", "/lib/loc/rain.tlv|Data column\r\nResult column", true}));

  const UserMacroItem fixed = item({{"txtFileName", "/opt/my macros/heat"}, {"txtNewItem", "Heat sums"},
                                    {"optNone", "0"}, {"optFixed", "1"}, {"txtParams", "12 X3"}, {"cboMenus", "Climatic"}});
  EXPECT_EQ(fixed.menu, UserMacroMenu::kClimatic);
  EXPECT_EQ(fixed.entry.tag, "\"/opt/my macros/heat\" 12 X3");
  // Fixed values typed while another option is chosen do not count.
  EXPECT_EQ(item({{"txtFileName", "a.tlv"}, {"txtNewItem", "A"}, {"txtParams", "1;2"}}).entry.tag, "/lib/loc/a.tlv");

  EXPECT_EQ(item({{"txtFileName", "a.tlv"}, {"txtNewItem", "Storm\tnight"}}).refusal,
            "The menu item name cannot contain a tab or a line break");
  EXPECT_EQ(item({{"txtFileName", "a\"b.tlv"}, {"txtNewItem", "A"}}).refusal,
            "The macro file name cannot contain a double quote");
  EXPECT_EQ(item({{"txtFileName", "a.tlv"}, {"txtNewItem", "A"}, {"optNone", "0"}, {"optFixed", "1"}, {"txtParams", "1;2"}})
                .refusal,
            "A macro parameter value cannot contain \":\" or \";\" outside a name in apostrophes");
}

}  // namespace
}  // namespace tolvar::dialogues::text
