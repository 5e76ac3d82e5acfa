// The Import ASCII command: control values, a real worksheet file and the server's form of the
// file's path in, the exact command text or the refusal out, under the C locale and under a
// locale with "," as the decimal separator.

#include <gtest/gtest.h>

#include <stdexcept>

#include "frontend/dialogues/data/read/read_command.h"
#include "frontend/dialogues/data/read/read_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/comma_locale.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::data {
namespace {

using dialogues::testing::Changes;
using dialogues::testing::GoldenRow;
using dialogues::testing::WorksheetWithColumns;

// X1-X7 empty, X8 named Fields with 4 values, X9 with 3 values, X10 empty; L1 empty, L2 holds
// two labels.
worksheet::Worksheet ReadSample() {
  worksheet::Worksheet ws = WorksheetWithColumns(
      {{"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"Fields", 4}, {"", 3}, {"", 0}});
  ws.labelColumns[1].labels = {"yes", "no"};
  return ws;
}

// The form's values with the targets X1-X3 and the file survey.txt, changed by `changes`.
Changes Survey(Changes changes) {
  changes.try_emplace("txtInto", "X1-X3");
  changes.try_emplace("txtImportFile", "survey.txt");
  return changes;
}

// The server's form of a path: the path itself, or none (neither the file nor its folder
// exists).
ProgramFacts FactsWhereFiles(bool exist) {
  ProgramFacts facts;
  facts.serverPathName = [exist](const std::string& path) { return exist ? path : std::string(); };
  return facts;
}

class ReadCommandTest : public ::testing::Test {
 protected:
  CommandOutcome Build(const Changes& changes, bool filesExist = true) {
    return dialogues::testing::BuildFrom(kReadForm, Survey(changes), view, FactsWhereFiles(filesExist));
  }
  dialogues::testing::WorksheetFiles files;
  dialogues::testing::WorksheetFileView view;
};

TEST_F(ReadCommandTest, GoldenCommands) {
  files.Open(view, ReadSample());
  const std::vector<GoldenRow> cases = {
      // The worked example: typed starts and widths go into the first free columns X4 and X5.
      {{{"ChkOmit", "1"}, {"TxtOmit0", "2"}, {"ChkFixed", "1"}, {"TxtStarts", "1 8 15"}, {"TxtLengths", "6 6 6"}},
       "ent X4;data 1 8 15\r\nent X5;data 6 6 6\r\nread X1-X3;omit 2;fixed X4 X5;file @survey.txt\r\nrem X4X5\r\n"},
      {{}, "read X1-X3;file @survey.txt\r\n"},
      // A single column may skip lines; the options of data columns do not count for it.
      {{{"OptType0", "0"}, {"OptType1", "1"}, {"txtInto", "X7"}, {"ChkOmit", "1"}, {"TxtOmit0", "2"},
        {"chkLines", "1"}, {"txtLines", "10"}, {"ChkFixed", "1"}, {"TxtStarts", "1 8 15"}},
       "ent X7;omit 2;file @survey.txt\r\n"},
      // A text to skip to wins over a number; blanks around it are dropped.
      {{{"ChkOmit", "1"}, {"TxtOmit0", "2"}, {"TxtOmit1", " DATA START "}},
       "read X1-X3;omit \"DATA START\";file @survey.txt\r\n"},
      {{{"ChkOmit", "1"}, {"TxtOmit0", "0"}}, "read X1-X3;file @survey.txt\r\n"},
      {{{"ChkOmit", "0"}, {"TxtOmit0", "4"}}, "read X1-X3;file @survey.txt\r\n"},
      // Numbers go in as typed once their value is above 0.
      {{{"chkLines", "1"}, {"txtLines", "100"}}, "read X1-X3;lines 100;file @survey.txt\r\n"},
      {{{"chkLines", "1"}, {"txtLines", "2.5"}}, "read X1-X3;lines 2.5;file @survey.txt\r\n"},
      {{{"chkLines", "1"}, {"txtLines", "0"}}, "read X1-X3;file @survey.txt\r\n"},
      {{{"ChkOmit", "1"}, {"TxtOmit0", "1e400"}}, "read X1-X3;omit 1e400;file @survey.txt\r\n"},
      {{{"ChkOmit", "1"}, {"TxtOmit0", "-1e400"}}, "read X1-X3;file @survey.txt\r\n"},
      // Field numbers typed, or a named column of as many values as targets, by its name.
      {{{"ChkFields", "1"}, {"txtFields", "1 3 5"}}, "read X1-X3;fields 1 3 5;file @survey.txt\r\n"},
      {{{"txtInto", "X1-X4"}, {"ChkFields", "1"}, {"CboFields", "X8(Fields)"}},
       "read X1-X4;fields 'Fields';file @survey.txt\r\n"},
      // Fixed format with starts only: one temporary column and its removal.
      {{{"ChkFixed", "1"}, {"TxtStarts", " 1 8 15 "}}, "ent X4;data 1 8 15\r\nread X1-X3;fixed X4;file @survey.txt\r\nrem X4\r\n"},
      // Starts from a column, typed widths: the widths take the first free column.
      {{{"ChkFixed", "1"}, {"cboStarts", "X9"}, {"TxtLengths", "6 6 6"}},
       "ent X4;data 6 6 6\r\nread X1-X3;fixed X9 X4;file @survey.txt\r\nrem X4\r\n"},
      // Typed codes go into the first free label column, removed after the read unless kept.
      {{{"ChkRecode", "1"}, {"txtTexts", "yes no"}},
       "ent L1;data yes no\r\nread X1-X3;recode L1;file @survey.txt\r\nremove L1\r\n"},
      {{{"ChkRecode", "1"}, {"txtTexts", "yes no"}, {"ChkKeepLabel", "1"}},
       "ent L1;data yes no\r\nread X1-X3;recode L1;file @survey.txt\r\n"},
      // Codes from a label column, typed values into a temporary column.
      {{{"ChkRecode", "1"}, {"CboTexts", "L2"}, {"OptRecode0", "0"}, {"OptRecode1", "1"}, {"txtNumbers", "1 0"}},
       "ent X4;data 1 0\r\nread X1-X3;recode L2 X4;file @survey.txt\r\nrem X4\r\n"},
      // Everything typed: starts first, then the codes' label column, then the values; the
      // label column's removal comes before that of the data columns.
      {{{"ChkFixed", "1"}, {"TxtStarts", "1 8 15"}, {"ChkRecode", "1"}, {"txtTexts", "yes no"}, {"OptRecode0", "0"},
        {"OptRecode1", "1"}, {"txtNumbers", "1 0"}},
       "ent X4;data 1 8 15\r\nent L1;data yes no\r\nent X5;data 1 0\r\nread X1-X3;fixed X4;recode L1 X5;file @survey.txt\r\n"
       "remove L1\r\nrem X4X5\r\n"},
      // "Into 1,2,3,...": values typed for "Specified" do not count.
      {{{"ChkRecode", "1"}, {"txtTexts", "yes no"}, {"ChkKeepLabel", "1"}, {"txtNumbers", "1 0"}},
       "ent L1;data yes no\r\nread X1-X3;recode L1;file @survey.txt\r\n"},
      // The temporary columns avoid the targets wherever they are.
      {{{"txtInto", "X2, X4"}, {"ChkFixed", "1"}, {"TxtStarts", "1 8"}}, "ent X1;data 1 8\r\nread X2, X4;fixed X1;file @survey.txt\r\nrem X1\r\n"},
  };
  std::vector<GoldenRow> rows;
  for (const GoldenRow& row : cases) rows.push_back({Survey(row.changes), row.command});
  dialogues::testing::ExpectGolden(kReadForm, rows, view, FactsWhereFiles(true));
}

TEST_F(ReadCommandTest, TheTemporaryColumnsAreTheOnesRemovedAfterTheRead) {
  files.Open(view, ReadSample());
  const ReadCommandParts parts = ReadCommandPieces(
      dialogues::testing::ValuesFrom(kReadForm, Survey({{"ChkFixed", "1"}, {"TxtStarts", "1 8 15"}, {"TxtLengths", "6 6 6"},
                                             {"ChkRecode", "1"}, {"txtTexts", "a b"}, {"OptRecode0", "0"},
                                             {"OptRecode1", "1"}, {"txtNumbers", "1 2"}})),
      view, {"survey.txt", ""});
  EXPECT_EQ(parts.temporaryColumns, (std::vector<std::string>{"X4", "X5", "X6"}));
  EXPECT_EQ(parts.temps, "rem X4X5X6\r\n");
  EXPECT_EQ(parts.post, "remove L1\r\n");
  EXPECT_EQ(parts.main, "read X1-X3;fixed X4 X5;recode L1 X6;file @survey.txt\r\n");
}

// X4 is free and X5 empty and named 'keep' by the user: the widths take X5 only because no other
// column is left, and its removal gives 'keep' back ("rem X4X5" used to wipe it).
TEST_F(ReadCommandTest, ATemporaryColumnThatBearsAUsersNameGetsItBack) {
  files.Open(view, WorksheetWithColumns({{"", 0}, {"", 0}, {"", 0}, {"", 0}, {"keep", 0}}));
  EXPECT_EQ(Build({{"ChkFixed", "1"}, {"TxtStarts", "1 8 15"}, {"TxtLengths", "6 6 6"}}).text,
            "ent X4;data 1 8 15\r\nent X5;data 6 6 6\r\nread X1-X3;fixed X4 X5;file @survey.txt\r\nrem X4X5\r\n"
            "NAMe X5 'keep'\r\n");
}

TEST_F(ReadCommandTest, EachCheckRefusesInItsOrderAndNothingIsBuilt) {
  files.Open(view, ReadSample());
  const std::vector<std::pair<Changes, std::string>> cases = {
      {{{"txtInto", "X1-X3;fixed X8"}},
       "The columns to import into cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"ChkOmit", "1"}, {"TxtOmit1", "say \"end\""}}, "The text to skip to cannot contain a double quote (\")"},
      {{{"ChkOmit", "1"}, {"TxtOmit1", "END\r\nQUIt"}}, "The text to skip to cannot contain a line break"},
      {{{"ChkOmit", "1"}, {"TxtOmit0", "2:QUIt"}},
       "The number of lines to omit cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"chkLines", "1"}, {"txtLines", "5;fields 1"}},
       "The number of lines cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"ChkFields", "1"}, {"txtFields", "1 2 3\nREMove X8"}}, "The fields to import cannot contain a line break"},
      {{{"ChkFields", "1"}, {"CboFields", "'Fields"}}, "The fields to import has a name without its closing apostrophe"},
      {{{"ChkFields", "1"}, {"CboFields", "X8(Fields)"}},
       "The number of selected column must match the number of columns to be imported"},
      {{{"ChkFields", "1"}, {"txtFields", ""}},
       "The number of selected column must match the number of columns to be imported"},
      {{{"ChkFixed", "1"}}, "For fixed format you must specify the starting point of each field to be imported"},
      {{{"ChkFixed", "1"}, {"TxtStarts", "1:QUIt"}},
       "The starting positions cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"ChkFixed", "1"}, {"TxtStarts", "1 8 15"}, {"TxtLengths", "6 6"}},
       " With the fixed option you must specify as many lengths as starting points"},
      {{{"ChkFixed", "1"}, {"TxtStarts", "1 8 15"}, {"CboLengths", "X8(Fields)"}},
       " With the fixed option you must specify as many lengths as starting points"},
      {{{"ChkFixed", "1"}, {"TxtStarts", "1 8"}},
       "The number of items in the Fixed format option must match the number of columns to be imported"},
      // A chosen column of starts that holds nothing is counted, not refused as missing.
      {{{"ChkFixed", "1"}, {"cboStarts", "X10"}},
       "The number of items in the Fixed format option must match the number of columns to be imported"},
      {{{"ChkRecode", "1"}}, "When recoding you must specify the codes"},
      {{{"ChkRecode", "1"}, {"txtTexts", "a;b"}}, "The codes cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"ChkRecode", "1"}, {"txtTexts", "yes no"}, {"OptRecode0", "0"}, {"OptRecode1", "1"}},
       "With these options you must give the values that correspond to the codes"},
      {{{"ChkRecode", "1"}, {"txtTexts", "yes no"}, {"OptRecode0", "0"}, {"OptRecode1", "1"}, {"txtNumbers", "1 0 2"}},
       " With these options you must specify as many values as codes"},
      {{{"ChkRecode", "1"}, {"CboTexts", "L2"}, {"OptRecode0", "0"}, {"OptRecode1", "1"}, {"cboNumbers", "X9"}},
       " With these options you must specify as many values as codes"},
      // The earlier check speaks first: fixed format before recoding.
      {{{"ChkFixed", "1"}, {"TxtStarts", "1 8"}, {"ChkRecode", "1"}},
       "The number of items in the Fixed format option must match the number of columns to be imported"},
  };
  for (const auto& [changes, message] : cases) {
    const CommandOutcome outcome = Build(changes);
    EXPECT_EQ(outcome.refusal, message);
    EXPECT_EQ(outcome.refusalStyle, BoxStyle::kInformation) << message;
    EXPECT_EQ(outcome.text, "");
  }
  // A refused text in a box that does not count is no reason to refuse.
  EXPECT_EQ(Build({{"ChkFixed", "0"}, {"TxtStarts", "1:QUIt"}}).text, "read X1-X3;file @survey.txt\r\n");
  EXPECT_EQ(Build({{"OptType0", "0"}, {"OptType1", "1"}, {"txtInto", "X7"}, {"ChkRecode", "1"}}).text,
            "ent X7;file @survey.txt\r\n");
}

TEST_F(ReadCommandTest, TheFileIsCheckedLast) {
  files.Open(view, ReadSample());
  const Changes gone = {{"txtImportFile", "/gone/survey.txt"}};
  EXPECT_EQ(Build(gone, false).refusal, "The file /gone/survey.txt cannot be found: neither it nor its folder exists");
  EXPECT_EQ(Build({{"txtImportFile", "/gone/survey.txt"}, {"ChkFixed", "1"}}, false).refusal,
            "For fixed format you must specify the starting point of each field to be imported");
  EXPECT_EQ(Build({{"txtImportFile", "my;survey.txt"}}).refusal,
            "The file's name cannot contain \":\" or \";\" outside a name in apostrophes");
  // Without the server's form of paths the file goes as typed.
  EXPECT_EQ(dialogues::testing::BuildFrom(kReadForm, Survey({}), view).text, "read X1-X3;file @survey.txt\r\n");
}

TEST_F(ReadCommandTest, TooFewFreeColumnsIsToldAfterTheOptionsChecks) {
  // X1-X3 are free (the targets), every other data column holds data.
  worksheet::Worksheet ws = WorksheetWithColumns({{"", 0}, {"", 0}, {"", 0}, {"", 5}, {"", 5}});
  files.Open(view, ws);
  constexpr std::string_view kTooFew =
      "There are not enough free columns in the worksheet.  Either remove some data or\r\n"
      "resize the worksheet to give more columns.  Then try this dialogue again";
  EXPECT_EQ(Build({{"ChkFixed", "1"}, {"TxtStarts", "1 8 15"}}).refusal, kTooFew);
  // Recoding without codes is told first, as its check comes before.
  EXPECT_EQ(Build({{"ChkFixed", "1"}, {"TxtStarts", "1 8 15"}, {"ChkRecode", "1"}}).refusal,
            "When recoding you must specify the codes");
  // Fields typed need no column.
  EXPECT_EQ(Build({{"ChkFields", "1"}, {"txtFields", "1 2 3"}}).text, "read X1-X3;fields 1 2 3;file @survey.txt\r\n");
}

TEST_F(ReadCommandTest, ATemporaryColumnIsNeverATargetNamedByItsName) {
  // X1 is named Date and still empty: reading into 'Date' must not take X1 for the starts, or
  // the removal after the read would empty the column just read.
  files.Open(view, WorksheetWithColumns({{"Date", 0}, {"", 0}, {"", 0}, {"", 0}}));
  EXPECT_EQ(Build({{"txtInto", "'Date' X2"}, {"ChkFixed", "1"}, {"TxtStarts", "1 9"}}).text,
            "ent X3;data 1 9\r\nread 'Date' X2;fixed X3;file @survey.txt\r\nrem X3\r\n");
  // Nor an empty column that bears a user's name while another is free: its removal would take
  // the name.
  files.Open(view, WorksheetWithColumns({{"", 0}, {"", 0}, {"Later", 0}, {"", 0}}));
  EXPECT_EQ(Build({{"txtInto", "X1 X2"}, {"ChkFixed", "1"}, {"TxtStarts", "1 9"}}).text,
            "ent X4;data 1 9\r\nread X1 X2;fixed X4;file @survey.txt\r\nrem X4\r\n");
}

TEST_F(ReadCommandTest, RecodingNeedsAFreeLabelColumn) {
  worksheet::WorksheetSizes sizes;
  sizes.labelColumns = 0;
  sizes.columns = 6;
  files.Open(view, worksheet::NewWorksheet(sizes), "nolabels.wor");
  EXPECT_EQ(Build({{"ChkRecode", "1"}, {"txtTexts", "a b"}}).refusal,
            " No label columns have been defined in this worksheet\r\nResize the worksheet and then try the dialogue again");

  worksheet::Worksheet full = WorksheetWithColumns({{"", 0}, {"", 0}, {"", 0}, {"", 0}});
  full.labelColumns[0].labels = {"a"};
  full.labelColumns[1].labels = {"b"};
  files.Open(view, full, "full.wor");
  EXPECT_EQ(Build({{"ChkRecode", "1"}, {"txtTexts", "a b"}}).refusal,
            "There are no free label columns.  Either remove some existing labels or\r\n"
            "resize the worksheet to give more labels.  Then try this dialogue again");
  // A label column chosen in the combo box needs no free one.
  EXPECT_EQ(Build({{"ChkRecode", "1"}, {"CboTexts", "L2"}}).text, "read X1-X3;recode L2;file @survey.txt\r\n");
}

TEST(ServerFileOf, TheProgramsFormOfThePathOrWhyThereIsNone) {
  std::string asked;
  const ServerFile found = ServerFileOf("  data/survey.txt ", [&](const std::string& path) {
    asked = path;
    return std::string("data/survey.txt");
  });
  EXPECT_EQ(asked, "data/survey.txt");
  EXPECT_EQ(found.path, "data/survey.txt");
  EXPECT_EQ(found.problem, "");

  const ServerFile missing = ServerFileOf("/gone/survey.txt", [](const std::string&) { return std::string(); });
  EXPECT_EQ(missing.problem, "The file /gone/survey.txt cannot be found: neither it nor its folder exists");

  const ServerFile unsafe = ServerFileOf("/tmp/a;b.txt", [](const std::string&) -> std::string {
    throw std::runtime_error("no alias can be made");
  });
  EXPECT_EQ(unsafe.path, "");
  EXPECT_EQ(unsafe.problem, "The file /tmp/a;b.txt cannot be named in a command: no alias can be made");
}

TEST_F(ReadCommandTest, TheNumberOfFieldsProposesFreeColumns) {
  // Free: X1-X7 and X10 (8 columns); X4 is locked here.
  worksheet::Worksheet ws = ReadSample();
  ws.columns[3].lock = 1;
  files.Open(view, ws);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"3", "X1-X3"},        {"4", "X1-X3, X5"},  {"7", "X1-X3, X5-X7, X10"},
      {"8", ""},             {"2.5", "X1, X2"},   {"3.5", "X1-X3, X5"},
      {"0", ""},             {"-2", ""},          {"abc", ""},
      {"", ""},              {"40000", ""},       {"2147483648", ""},
      {"1e400", ""},         {"3 fields", "X1-X3"},
  };
  dialogues::testing::UnderCAndCommaLocale([&] {
    for (const auto& [fields, proposed] : cases) EXPECT_EQ(ProposedTargetColumns(view, fields), proposed) << fields;
  });
}

}  // namespace
}  // namespace tolvar::dialogues::data
