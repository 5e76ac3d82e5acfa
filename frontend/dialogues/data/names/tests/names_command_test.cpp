// The Names for Data Columns command: control values and a real worksheet in, the exact
// "NAMe" lines out, under the C locale and under a locale with "," as the decimal separator;
// names the worksheet cannot hold are refused before anything is sent.

#include <gtest/gtest.h>

#include <tuple>

#include "frontend/dialogues/data/names/names_command.h"
#include "frontend/dialogues/data/names/names_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::data {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

class NamesCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files.Open(view, dialogues::testing::WorksheetWithColumns(
                         {{"Height", 10}, {"", 10}, {"Site", 10}, {"", 10}, {"", 10}, {"", 0}, {"", 0}}));
  }

  // A sequence of names over `columns`.
  static Changes Sequence(std::string columns, std::string name) {
    return {{"txtData", std::move(columns)}, {"txtName", std::move(name)}};
  }
  // One column chosen in the combo box.
  static Changes Single(std::string item, std::string name) {
    return {{"optType0", "1"}, {"optType1", "0"}, {"cboData", std::move(item)}, {"txtName", std::move(name)}};
  }
  CommandOutcome Build(const Changes& changes) const { return BuildFrom(kNamesForm, changes, view); }

  dialogues::testing::WorksheetFiles files;
  dialogues::testing::WorksheetFileView view;
};

TEST_F(NamesCommandTest, GoldenCommands) {
  const GoldenRow cases[] = {
      {Sequence("X1-X3", "Rain"), "NAMe X1 'Rain'\r\nNAMe X2 'Rain2'\r\nNAMe X3 'Rain3'"},
      {Sequence("X4 X5", "Year1"), "NAMe X4 'Year1'\r\nNAMe X5 'Year2'"},
      {Single("X3(Site)", "Weight"), "NAMe X3 'Weight'"},
      // A name typed with its own quotes or blanks around comes out the same.
      {Sequence("X1-X3", "'Rain'"), "NAMe X1 'Rain'\r\nNAMe X2 'Rain2'\r\nNAMe X3 'Rain3'"},
      {Sequence("X1-X2", "  Rain "), "NAMe X1 'Rain'\r\nNAMe X2 'Rain2'"},
      // One column: no numbering, the name as it stands.
      {Sequence("X4", "Year1"), "NAMe X4 'Year1'"},
      {Sequence("X4", "Rain"), "NAMe X4 'Rain'"},
      // Endings: decimal parts, two digits, a name that is all number.
      {Sequence("X4-X6", "Dose1.5"), "NAMe X4 'Dose1.5'\r\nNAMe X5 'Dose2.5'\r\nNAMe X6 'Dose3.5'"},
      {Sequence("X4, X5", "Year10"), "NAMe X4 'Year10'\r\nNAMe X5 'Year11'"},
      {Sequence("X4 X5", "12"), "NAMe X4 '12'\r\nNAMe X5 '13'"},
      {Sequence("X4 X5", "Rain.5"), "NAMe X4 'Rain.5'\r\nNAMe X5 'Rain1.5'"},
      // An empty name removes the names, without numbering.
      {Sequence("X1-X3", ""), "NAMe X1 ''\r\nNAMe X2 ''\r\nNAMe X3 ''"},
      {Single("X1(Height)", ""), "NAMe X1 ''"},
      // A column keeps its own name; columns named in the list by their names.
      {Single("X1(Height)", "Height"), "NAMe X1 'Height'"},
      {Sequence("'Height' 'Site'", "Plot"), "NAMe 'Height' 'Plot'\r\nNAMe 'Site' 'Plot2'"},
      {Sequence("X3 X4", "Site"), "NAMe X3 'Site'\r\nNAMe X4 'Site2'"},
      // The option decides which input counts, whatever the other holds.
      {[] { Changes c = Single("X2", "Dose"); c["txtData"] = "X4-X5"; return c; }(), "NAMe X2 'Dose'"},
  };
  ExpectGolden(kNamesForm, cases, view);
}

// What the worksheet cannot hold, or what would break the command, is refused whole: no line
// goes, so no column is half renamed.
TEST_F(NamesCommandTest, NamesTheWorksheetCannotHoldAreRefused) {
  const std::vector<std::pair<Changes, std::string>> cases = {
      {Single("X4", "Temperature"), "A column name holds at most 8 characters: Temperature"},
      {Sequence("X4-X5", "Rainfall"), "A column name holds at most 8 characters: Rainfall2"},
      {Sequence("X4-X6", "Year8"), ""},
      {Sequence("X4-X5", "Year9999"), "A column name holds at most 8 characters: Year10000"},
      {Single("X4", "R\xC3\xA9gen"), "A column name holds letters, digits and signs of plain ASCII only: R\xC3\xA9gen"},
      {Single("X4", "Ra in"), "Invalid character in column name: Ra in"},
      {Single("X4", "Rain:QUI"), "Invalid character in column name: Rain:QUI"},
      {Single("X4", "Rain;X"), "Invalid character in column name: Rain;X"},
      {Single("X4", "Ra'in"), "Invalid character in column name: Ra'in"},
      {Single("X4", "A\"b"), "Invalid character in column name: A\"b"},
      {Single("X4", "@f"), "Invalid character in column name: @f"},
      {Sequence("X4-X5", "Rain-1"), "Invalid character in column name: Rain-1"},
      {Single("X4", "Rain\r\nQUI"), "A column name cannot contain a line break"},
      // Clashes, also in another case, and with a column renamed later in the same lines.
      {Single("X2", "Height"), "This column name is not unique: Height"},
      {Single("X2", "SITE"), "This column name is not unique: SITE"},
      {Sequence("X2 X3", "Site"), "This column name is not unique: Site"},
      {Sequence("X4-X5", "''"), ""},
      {Sequence("X4 X5 X4", "A1"), ""},
      // The lists themselves.
      {Sequence("", "Rain"), "You must specify the columns to be named"},
      {Sequence("X1;X2", "Rain"), "The columns to be named cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Single("", "Rain"), "You must specify the column to be named"},
      {Single("X1:QUIt", "Rain"), "The data column cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  for (const auto& [changes, message] : cases) {
    const CommandOutcome outcome = Build(changes);
    EXPECT_EQ(outcome.refusal, message) << (changes.contains("txtName") ? changes.at("txtName") : "");
    if (!message.empty()) {
      EXPECT_EQ(outcome.text, "");
    }
  }
}

TEST(NamesForm, OkFollowsTheInputOfTheOptionChosen) {
  const std::pair<Changes, bool> cases[] = {
      {{}, false},
      {{{"txtData", "X1-X3"}}, true},
      {{{"cboData", "X2"}}, false},
      {{{"optType0", "1"}, {"optType1", "0"}, {"txtData", "X1"}}, false},
      {{{"optType0", "1"}, {"optType1", "0"}, {"cboData", "X2"}}, true},
  };
  for (const auto& [changes, enabled] : cases) {
    const ControlValues values = dialogues::testing::ValuesFrom(kNamesForm, changes);
    EXPECT_EQ(NamesOkEnabled(values), enabled) << values.Text("txtData") << values.Text("cboData");
  }
}

TEST(SplitNumericEnding, TheLongestTailThatReadsAsANumber) {
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"Year10", "Year", "10"}, {"Rain", "Rain", ""}, {"12", "", "12"},   {"Dose1.5", "Dose", "1.5"},
      {"A1e5", "A1e", "5"},     {"X.5", "X", ".5"},   {"", "", ""},       {"T-1", "T", "-1"},
      {"R1,5", "R1,", "5"},     {"a1.", "a1.", ""},
  };
  for (const auto& [name, stem, ending] : cases) {
    const SplitName split = SplitNumericEnding(name);
    EXPECT_EQ(split.stem, stem) << name;
    EXPECT_EQ(split.ending, ending) << name;
  }
}

}  // namespace
}  // namespace tolvar::dialogues::data
