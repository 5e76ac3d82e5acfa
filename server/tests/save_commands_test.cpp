// The commands of a table saved into worksheet columns, on the real `tlvstart`: the whole text
// the table window sends for a new worksheet (close the current one, take its missing-value
// code as a parameter, create the new file with it, copy label columns, name and fill the
// columns, open the original again), and the refusals of the parts.

#include "server/command_text.h"
#include "server/tests/running_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tolvar::standin::testing {
namespace {

using worksheet::ElementKind;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Names left open, as the table window writes a new worksheet's column names, end at the next
// ":" when the next apostrophe opens another name; closed names keep what they hold.
TEST(SaveCommandText, NamesLeftOpenEndAtTheirWord) {
  EXPECT_THAT(SplitCommands("name x1 'Sex:name x2 'Site"), ElementsAre("name x1 'Sex", "name x2 'Site"));
  EXPECT_THAT(SplitCommands("TITle 'a:b':NOTe 'c'"), ElementsAre("TITle 'a:b'", "NOTe 'c'"));
  EXPECT_THAT(Tokenize("x1 'Sex x2 'Site"), ElementsAre("x1", "'Sex", "x2", "'Site"));
  EXPECT_THAT(Tokenize("'Rain fall'-X4 'Yield'"), ElementsAre("'Rain fall'-X4", "'Yield'"));
}

class SaveCommands : public RunningServer {
 protected:
  void SetUp() override {
    Start();
    // The original: Sex (X1) with labels in L2, and missing values written -7777.
    const Collected c = D().Run(
        "CREate @survey.wor;MIS -7777;LAB 3 10\r\nENT X1\r\n1\r\n1\r\n2\r\n\r\nENT L2\r\nM\r\nF\r\n\r\nFAC X1 L2\r\nNAMe X1 'Sex'");
    ASSERT_TRUE(c.ended);
    ASSERT_EQ(c.Output(), "");
  }
};

TEST_F(SaveCommands, ASaveIntoANewWorksheetCarriesTheCodeTheLabelsAndTheColumns) {
  const Collected c = D().Run(
      "CLO;KEEP\r\npar 0;miss\r\nCREate @summary.wor;miss %p0;lab 3 10;COL  40  50\r\n\r\n"
      "input @survey.wor L2;into L2\r\nname x1 'Sex\r\nrestore:comm off\r\n"
      "ent X1\r\n 1\r\n 2\r\n\r\nfac X1 2\r\nent X2\r\n .5\r\n-2.5\r\n\r\nopen @survey.wor:ded on\r\n");
  ASSERT_TRUE(c.ended);
  EXPECT_EQ(c.Output(), "");
  const worksheet::Worksheet summary = worksheet::LoadWorksheetFile(D().Working() / "summary.wor").worksheet;
  EXPECT_EQ(summary.missingCodes[0], -7777);
  EXPECT_EQ(summary.columns.size(), 40u);
  EXPECT_EQ(summary.entry(ElementKind::Column).length, 50);
  EXPECT_EQ(summary.labelColumns.at(1).labels, (std::vector<std::string>{"M", "F"}));
  EXPECT_EQ(summary.columns[0].name, "Sex");
  EXPECT_EQ(summary.columns[0].type, worksheet::kFactor);
  EXPECT_EQ(summary.columns[0].degreesOfFreedom, 1);
  EXPECT_THAT(summary.columns[1].values, ElementsAre(0.5, -2.5));
  // The original is current again, unchanged.
  EXPECT_THAT(ReadSheet().columns[0].values, ElementsAre(1, 1, 2));
  EXPECT_THAT(c.Messages(), ::testing::Contains(StartsWith("OPE\t0\t")));
}

TEST_F(SaveCommands, PartsOfTheTextAndWhatTheyRefuse) {
  // With the worksheet open the parameter is its code; unset parameters stay as written.
  EXPECT_EQ(D().Run("par 3;miss:NOTe %p3 %p4").Output(), "-7777 %p4\r\n");
  EXPECT_THAT(D().Run("PAR 12;MIS").Output(), StartsWith("Error: PARameter needs a parameter number from 0 to 9"));
  EXPECT_THAT(D().Run("PAR 1").Output(), StartsWith("Error: The stand-in server sets a parameter only with ;MISsing"));
  EXPECT_THAT(D().Run("RESTore X1").Output(), StartsWith("Error: RESTore takes nothing"));
  // INPut of data columns from another file; lists of different lengths or kinds are refused.
  ASSERT_EQ(D().Run("CREate @other.wor:ENT X3\r\n4\r\n5\r\n\r\nOPEn @survey.wor").Output(), "");
  EXPECT_EQ(D().Run("INPut @other.wor X3;INTo X5").Output(), "");
  EXPECT_THAT(ReadSheet().columns[4].values, ElementsAre(4, 5));
  EXPECT_THAT(D().Run("INPut @other.wor X3 X4;INTo X5").Output(), HasSubstr("Error: INPut needs as many elements"));
  EXPECT_THAT(D().Run("INPut @other.wor X3;INTo L1").Output(), HasSubstr("Error: The stand-in server reads only"));
  // Forms the stand-in does not carry out are acknowledged as such.
  EXPECT_THAT(D().Run("INPut @other.wor").Output(), StartsWith("The stand-in server does not carry out this command"));
}

}  // namespace
}  // namespace tolvar::standin::testing
