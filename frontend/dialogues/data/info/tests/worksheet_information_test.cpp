// What the Worksheet information dialogue reads of a worksheet: the general page and the
// element tables of each kind, over the worksheet window model with a real worksheet file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/data/info/tests/info_sample.h"
#include "frontend/dialogues/data/info/worksheet_information.h"
#include "frontend/dialogues/support/testing/model_worksheet.h"
#include "frontend/dialogues/support/tests/comma_locale.h"

namespace tolvar::dialogues::data {
namespace {

using ::testing::ElementsAre;
using Row = std::vector<std::string>;

// Writes each worksheet to a real file and loads it through the window model, so the values have
// passed through the file format. The folder is declared before the model and is therefore
// destroyed after it.
class WorksheetInformationTest : public ::testing::Test {
 protected:
  void SetUp() override { path = Open(testing::InfoSample(), "rain.wor"); }
  // The worksheet written to a file of that name and read by the window model: the current one.
  std::string Open(const worksheet::Worksheet& ws, const std::string& name) {
    // Opening a second file makes that one current, so View() must be called again after each
    // Open; path keeps the name of the first file.
    const std::filesystem::path file = folder.Path() / name;
    worksheet::SaveWorksheetFile(ws, file);
    model.Open(file);
    return file.string();
  }
  const WorksheetView& View() const { return model.View(); }

  testkit::TemporaryFolder folder{"worksheet-information"};
  dialogues::testing::ModelWorksheet model;
  std::string path;
};

TEST_F(WorksheetInformationTest, GeneralPageCountsEachKind) {
  dialogues::testing::UnderCAndCommaLocale([&] {
    const GeneralPage page = WorksheetGeneralPage(View());
    EXPECT_EQ(page.fileName, path);
    EXPECT_EQ(page.title, "Rainfall trial");
    // The cells are number, length, in use and unused: S1 and S3 of three strings are filled,
    // which leaves one free.
    EXPECT_EQ(page.kinds[kStrings], (KindRow{"3", "80", "2", "1"}));
    EXPECT_EQ(page.kinds[kLabelColumns], (KindRow{"2", "50", "1", "1"}));
    EXPECT_EQ(page.kinds[kConstants], (KindRow{"4", "", "3", "1"}));
    EXPECT_EQ(page.kinds[kColumns], (KindRow{"6", "20", "4", "2"}));
    // The matrix row counts matrices, not orders: an area of 4 holding order 3 gives one matrix,
    // one in use and none unused, while the length stays 4.
    EXPECT_EQ(page.kinds[kMatrix], (KindRow{"1", "4", "1", "0"}));
    // Single precision, shortest text, "." whatever the locale.
    EXPECT_THAT(page.missing, ElementsAre("-9999", "1.1", "-8888"));
  });
}

TEST_F(WorksheetInformationTest, ElementTablesListUsedAndFreeElements) {
  // The last argument chooses the list: true for the elements in use, false for the free ones.
  const ElementTable columns = ElementTableOf(View(), kColumns, true);
  ASSERT_EQ(columns.columns.size(), 6u);
  EXPECT_EQ(columns.columns[5].heading, "Points to");
  EXPECT_EQ(columns.columns[4].heading, "Status");
  ASSERT_EQ(columns.rows.size(), 4u);
  EXPECT_EQ(columns.rows[0], (Row{"X1", "Height", "Variate", "12", "User locked", ""}));
  EXPECT_EQ(columns.rows[1][0], "X2");
  EXPECT_EQ(columns.rows[1][2], "Factor");
  // A system lock on one of the matrix's columns is starred; a lock of both kinds is "Both".
  EXPECT_EQ(columns.rows[2], (Row{"X4", "Rain", "Variate", "12", "Locked by system*", ""}));
  // X5 is also one of the matrix's columns but gets no star, because its lock value is 3 and only
  // a value of exactly 2 is starred.
  EXPECT_EQ(columns.rows[3][4], "Both");

  // Free columns carry a second cell for their name, empty here, whereas a free constant's row has
  // its first cell only.
  EXPECT_THAT(ElementTableOf(View(), kColumns, false).rows, ElementsAre(Row{"X3", ""}, Row{"X6", ""}));
  EXPECT_THAT(ElementTableOf(View(), kStrings, true).rows, ElementsAre(Row{"S1", "Unlocked"}, Row{"S3", "Unlocked"}));
  EXPECT_THAT(ElementTableOf(View(), kLabelColumns, true).rows, ElementsAre(Row{"L1", "2", "Unlocked"}));
  const ElementTable constants = ElementTableOf(View(), kConstants, true);
  ASSERT_EQ(constants.columns.size(), 2u);  // no Length column
  EXPECT_EQ(constants.columns[0].heading, "Constant");
  EXPECT_THAT(constants.rows, ElementsAre(Row{"K1", "Unlocked"}, Row{"K2", "Unlocked"}, Row{"K4", "Unlocked"}));
  EXPECT_THAT(ElementTableOf(View(), kConstants, false).rows, ElementsAre(Row{"K3"}));
}

TEST_F(WorksheetInformationTest, NoneUsedAllUsedAndNoMatrix) {
  Open(dialogues::testing::WorksheetWithColumns({{"", 0}, {"", 0}}), "empty.wor");
  // Two columns with none in use give a single message row instead of an empty table.
  EXPECT_THAT(ElementTableOf(View(), kColumns, true).rows, ElementsAre(Row{"None used"}));
  EXPECT_EQ(WorksheetGeneralPage(View()).kinds[kMatrix], (KindRow{"0", "0", "0", "0"}));

  Open(dialogues::testing::WorksheetWithColumns({{"a", 3}, {"b", 2}}), "full.wor");
  // Both columns hold data, so the list of free ones has nothing to show and gives its own
  // message.
  EXPECT_THAT(ElementTableOf(View(), kColumns, false).rows, ElementsAre(Row{"All used"}));
}

// Beyond 0 and 1 only parity counts: 2 and 6 are even and read as system locks, 3 is odd and reads
// as both. Type letters depend on case, and an unknown one such as "Q" comes back unchanged.
TEST(WorksheetInformation, StatusAndTypeTexts) {
  EXPECT_EQ(LockStatus(0), "Unlocked");
  EXPECT_EQ(LockStatus(1), "User locked");
  EXPECT_EQ(LockStatus(2), "Locked by system");
  EXPECT_EQ(LockStatus(6), "Locked by system");
  EXPECT_EQ(LockStatus(3), "Both");
  EXPECT_EQ(ColumnTypeName("i"), "Indicator");
  EXPECT_EQ(ColumnTypeName("I"), "Interaction");
  EXPECT_EQ(ColumnTypeName("T"), "Table");
  EXPECT_EQ(ColumnTypeName("Q"), "Q");
}

}  // namespace
}  // namespace tolvar::dialogues::data
