// The copy columns commands from the form's values, a real worksheet and the server's form of
// the other worksheet's path, under the C locale and a "," locale; the messages and their boxes.

#include <gtest/gtest.h>

#include <stdexcept>

#include "frontend/dialogues/manage/duplicate_columns/copy_columns_command.h"
#include "frontend/dialogues/manage/duplicate_columns/copy_columns_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::manage {
namespace {

using dialogues::testing::Changes;
using dialogues::testing::GoldenRow;

// optCurrent starts as "1" in the form and no dialogue runs here to clear it when its partner is
// chosen, so both buttons have to be set.
Changes Another(Changes changes) {
  changes.insert({{"optCurrent", "0"}, {"optAnother", "1"}});
  return changes;
}

// Gives each test a fresh worksheet and path rule, so that commands can be built straight from
// control values with no dialogue open and no server.
class CopyColumnsCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // X1 to X3 of 5 values, X4 to X14 free.
    std::vector<dialogues::testing::ColumnSpec> columns = {{"", 5}, {"Height", 5}, {"", 5}};
    // Makes 14 columns in all, so that targets as high as X14 in the cases below exist and are
    // free.
    for (int i = 0; i < 11; ++i) columns.push_back({"", 0});
    files.Open(view, dialogues::testing::WorksheetWithColumns(columns));
    // A path with ";" has no form a command can carry.
    facts.serverPathName = [](const std::string& path) {
      // The text thrown here comes back at the end of the refusal, which is how the golden row for
      // "/tmp/a;b.wor" can expect "no alias can be made".
      if (path.find(';') != std::string::npos) throw std::runtime_error("no alias can be made");
      return path;
    };
  }
  dialogues::testing::WorksheetFiles files;
  dialogues::testing::WorksheetFileView view;
  ProgramFacts facts;
};

TEST_F(CopyColumnsCommandTest, Golden) {
  // Each row holds the changes to the form's design values, the command expected and, where it is
  // refused, the message. The digit before a message is the number of targets needed: X1-X3 needs
  // 3 and gets two, while X1 transposed needs 5, one for each of its values, and gets four. The
  // option buttons of an array are named with their index, as optType0 and optType1. 'Height' is
  // refused for the other worksheet although the open one has a column of that name.
  const GoldenRow rows[] = {
      {{{"txtData", "X1-X3"}, {"txtInto", "X10-X12"}}, "COPy X1-X3;INTo X10-X12"},
      {{{"txtData", "X1"}, {"txtInto", "X10-X14"}, {"chkTranspose", "1"}}, "SELect X1;TRA;INTo X10-X14"},
      {{{"optType0", "0"}, {"optType1", "1"}, {"txtData", "L1"}, {"txtInto", "L2"}}, "COPy L1;INTo L2"},
      {Another({{"txtFileName", "rain.wor"}, {"chkWhole", "1"}}), "INPut @rain.wor"},
      {Another({{"txtFileName", " rain.wor "}, {"txtData", "X2"}, {"txtInto", "X5"}}), "INPut @rain.wor X2;INTo X5"},
      {Another({{"txtFileName", "rain.wor"}, {"txtData", "X2"}, {"txtInto", "X5-X9"}, {"chkTranspose", "1"}}),
       "INPut @rain.wor X2;INTo X5-X9;TRA"},
      // Refused.
      {{{"txtData", "X1-X3"}, {"txtInto", "X10-X11"}}, "", "3" + std::string(kColumnsNeededMessage)},
      {{{"txtData", "X1"}, {"txtInto", "X10-X13"}, {"chkTranspose", "1"}}, "", "5" + std::string(kColumnsNeededMessage)},
      {Another({{"txtFileName", " "}, {"chkWhole", "1"}}), "", std::string(kNoWorksheetNameMessage)},
      {Another({{"txtFileName", "/tmp/a;b.wor"}, {"chkWhole", "1"}}), "",
       "The file /tmp/a;b.wor cannot be named in a command: no alias can be made"},
      {Another({{"txtFileName", "rain.wor"}, {"txtData", "'Height'"}, {"txtInto", "X5"}}), "",
       std::string(kNoOtherNamesMessage)},
      {{{"txtData", "X1;QUIt"}, {"txtInto", "X10"}}, "",
       "The columns to copy cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  dialogues::testing::ExpectGolden(kCopyColumnsForm, rows, view, facts);
}

// What concerns the other worksheet's file is told under the program's name.
TEST_F(CopyColumnsCommandTest, ProblemsOfTheOtherWorksheetAreInformation) {
  // One path that cannot be carried and one name in apostrophes: both refusals come from the other
  // file, not from a miscounted entry.
  const Changes cases[] = {
      Another({{"txtFileName", "/tmp/a;b.wor"}, {"chkWhole", "1"}}),
      Another({{"txtFileName", "rain.wor"}, {"txtData", "'Height'"}, {"txtInto", "X5"}}),
  };
  for (const Changes& changes : cases)
    EXPECT_EQ(dialogues::testing::BuildFrom(kCopyColumnsForm, changes, view, facts).refusalStyle, BoxStyle::kInformation);
  // The contrast case: three columns into one target is a mistake in the entries themselves, so
  // its box has the validation style.
  EXPECT_EQ(dialogues::testing::BuildFrom(kCopyColumnsForm, {{"txtData", "X1-X3"}, {"txtInto", "X10"}}, view, facts).refusalStyle,
            BoxStyle::kValidation);
}

TEST(CopyColumnsReady, DataAndTargetsOrAWholeWorksheet) {
  // The last case is ready with no file name given. Readiness looks only at whether there is
  // something to copy; a blank name is refused later, when the command is built, as the golden
  // rows show.
  const std::pair<Changes, bool> cases[] = {
      {{{"txtData", "X1"}, {"txtInto", "X2"}}, true},
      {{{"txtData", "X1"}}, false},
      {{{"txtInto", "X2"}}, false},
      {Another({{"chkWhole", "1"}}), true},
  };
  for (const auto& [changes, ready] : cases)
    EXPECT_EQ(CopyColumnsReady(dialogues::testing::ValuesFrom(kCopyColumnsForm, changes)), ready);
}

}  // namespace
}  // namespace tolvar::dialogues::manage
