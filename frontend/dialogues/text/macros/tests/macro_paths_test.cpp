// The run command of a macro and of a user macro item with the program's real path rule (aliases
// for paths a command cannot carry) over a real folder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/dialogues/text/macros/macro_commands.h"
#include "platform/system/server_paths.h"
#include "testing/files.h"
#include "testing/temporary_folder.h"

namespace tolvar::dialogues::text {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The program's path rule over a real folder: a working folder and a private folder for aliases.
class MacroCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(Work());
    fs::create_directories(folder_.Path() / "private");
    fs::create_directories(folder_.Path() / "my macros");
    paths_.SetWorkingFolder(Work());
  }
  std::string Work() const { return (folder_.Path() / "work/").string(); }
  std::string Root() const { return folder_.Path().string() + "/"; }
  ServerPathNamer Namer() {
    return [this](const std::string& path) { return paths_.ShortPathName(path); };
  }

  testkit::TemporaryFolder folder_{"macro-commands"};
  sys::ServerPaths paths_{(folder_.Path() / "private").string()};
};

TEST_F(MacroCommandTest, TheMacroIsNamedByTheProgramsPathFormAndTheValuesFollow) {
  testkit::WriteWholeFile(Work() + "rain.tlv", "PRInt X1\r\n");
  EXPECT_EQ(MacroRunCommand(Work() + "rain.tlv", {"12", "X3"}, Namer()).text, "@rain.tlv 12 X3");
  EXPECT_EQ(MacroRunCommand(Work() + "rain.tlv", {}, Namer()).text, "@rain.tlv");
  // Not there, but its folder is: the server reports the missing macro.
  EXPECT_EQ(MacroRunCommand(Root() + "gone.tlv", {}, Namer()).text, "@" + Root() + "gone.tlv");
  // Neither it nor its folder: a name the command can carry goes as it is.
  EXPECT_EQ(MacroRunCommand("/no/such/folder/m.tlv", {"1"}, Namer()).text, "@/no/such/folder/m.tlv 1");
}

TEST_F(MacroCommandTest, APathWithSeparatorsGoesAsItsAliasAndUnsafeValuesAreRefused) {
  const std::string path = Root() + "my macros/rain;1.tlv";
  testkit::WriteWholeFile(path, "PRInt X1\r\n");
  const CommandOutcome outcome = MacroRunCommand(path, {"X1"}, Namer());
  ASSERT_FALSE(outcome.Refused()) << outcome.refusal;
  EXPECT_THAT(outcome.text, StartsWith("@"));
  EXPECT_THAT(outcome.text, ::testing::EndsWith(" X1"));
  const std::string alias = outcome.text.substr(1, outcome.text.size() - 4);
  EXPECT_TRUE(sys::ServerPaths::IsSafeForServer(alias)) << alias;
  EXPECT_EQ(fs::canonical(alias), fs::canonical(path));

  EXPECT_THAT(MacroRunCommand("/no such/m.tlv", {}, Namer()).refusal, HasSubstr("cannot be found"));
  for (const char* value : {"X1;X2", "X1\r\nQUIt", "a:b", "'open"})
    EXPECT_TRUE(MacroRunCommand(Work() + "rain.tlv", {value}, Namer()).Refused()) << value;
  EXPECT_FALSE(MacroRunCommand(Work() + "rain.tlv", {"'a;b'"}, Namer()).Refused());  // inside a name
}

TEST_F(MacroCommandTest, AUserMacroWithTwoPromptsSendsTheAnswersInTheirOrder) {
  testkit::WriteWholeFile(Root() + "rain.tlv", "PRInt X1\r\n");
  const UserMacroTag tag = ReadUserMacroTag(MakeUserMacroTag(Root() + "rain.tlv", MacroParameters::kRuntime, "",
                                                             "Data column\r\nResult column"));
  EXPECT_EQ(UserMacroCommand(tag, {"X1", "X5"}, Namer()).text, "@" + Root() + "rain.tlv X1 X5");
  // A cancelled or empty answer is a blank alone; an answer with blanks, several values.
  EXPECT_EQ(UserMacroCommand(tag, {"", "X5 X6"}, Namer()).text, "@" + Root() + "rain.tlv  X5 X6");
  EXPECT_TRUE(UserMacroCommand(tag, {"X1\nQUIt", "X5"}, Namer()).Refused());
  const UserMacroTag fixed = ReadUserMacroTag(MakeUserMacroTag(Root() + "rain.tlv", MacroParameters::kFixed, "12 X3", ""));
  EXPECT_EQ(UserMacroCommand(fixed, {}, Namer()).text, "@" + Root() + "rain.tlv 12 X3");
}

}  // namespace
}  // namespace tolvar::dialogues::text
