// The Worksheet information dialogue driven by the names of its controls: the general page
// against what the converter's own worksheet reader finds in the same file, the pages of the
// kinds and of the matrix, and the page kept from one opening to the next.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "converter/core/byte_io.h"
#include "converter/core/state.h"
#include "converter/formats/worksheet/worksheet_format.h"
#include "frontend/dialogues/data/info/dlg_info.h"
#include "frontend/dialogues/data/info/tests/info_sample.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/conventions/number_word.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_views.h"
#include "platform/ui/testing/qt_application.h"
#include "testing/temporary_folder.h"

namespace tolvar::dialogues::data {
namespace {

using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

// Each test gets its own bench with the sample worksheet open, and path holds the file name the
// bench returned for it. A dialogue made in a test borrows bench.services, and as a local it is
// destroyed before the fixture's bench.
class InfoDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { path = bench.OpenWorksheet(testing::InfoSample(), "rain.wor"); }

  // Joins the cells of each list row with bars, so empty cells stay visible: a row of six cells
  // with only the first filled reads "X3|||||".
  std::vector<std::string> Rows(DialogueDriver& d) const {
    auto& list = static_cast<ui::ListView&>(d.Control("ListView1"));
    std::vector<std::string> rows;
    for (int r = 0; r < list.ListCount(); ++r) {
      std::string row;
      for (int c = 0; c < list.ColumnCount(); ++c) row += (c ? "|" : "") + list.SubItem(r, c);
      rows.push_back(row);
    }
    return rows;
  }

  DialogueBench bench;
  std::string path;
};

// The counts of the general page are those the converter's worksheet reader finds in the file
// (the matrix, which that reader does not read, against the file's element table).
TEST_F(InfoDialogueTest, GeneralPageShowsWhatTheConverterReadsFromTheFile) {
  std::string error;
  converter::FileBytes file;
  ASSERT_TRUE(file.Load(path, error)) << error;
  std::ostringstream messages;
  testkit::TemporaryFolder scratch{"info-converter"};
  converter::ConverterState state(messages, scratch.Path() / "warnings.ERR");
  // The reader's result is true on failure, hence ASSERT_FALSE; the messages it collected then
  // explain the failed test.
  ASSERT_FALSE(converter::ReadWorksheetFile(state, converter::ByteSource{"rain.wor", file.bytes()})) << messages.str();
  const converter::WorksheetReadExtras& read = converter::WorksheetStateOf(state).read;
  // Counts the elements that satisfy holds and returns the count as text, because the dialogue's
  // boxes are compared as text.
  const auto used = [](const auto& elements, auto holds) {
    return std::to_string(std::count_if(elements.begin(), elements.end(), holds));
  };
  const std::vector<std::uint8_t> bytes(file.bytes().begin(), file.bytes().end());
  // Reads a 32-bit number straight from the file's element table, 30 bytes per kind and 5 per
  // entry. For the matrix (kind 4), entry 0 lies at byte 200 + 120 = 320 and entry 5 at byte 345.
  const auto table = [&](int kind, int entry) {
    return std::to_string(worksheet::ReadInt32(bytes, static_cast<std::size_t>(200 + 30 * kind + 5 * entry)));
  };

  dlg_Info dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Current Worksheet Information");
  EXPECT_TRUE(d.Usable("FraGeneral"));
  EXPECT_FALSE(d.Usable("FraSpecific"));
  EXPECT_EQ(d.Text("txtWsFilename"), path);
  EXPECT_EQ(d.Text("txtWsTitle"), read.title);
  EXPECT_EQ(d.Text("txtNumber", kStrings), std::to_string(read.strings.size()));
  EXPECT_EQ(d.Text("txtInUse", kStrings), used(read.strings, [](const std::string& s) { return !s.empty(); }));
  EXPECT_EQ(d.Text("txtInUse", kLabelColumns),
            used(read.labelColumns, [](const std::vector<std::string>& l) { return !l.empty(); }));
  EXPECT_EQ(d.Text("txtNumber", kConstants), std::to_string(read.constants.size()));
  // The sample fills K1, K2 and K4 and leaves K3 free, so three of four constants are in use.
  EXPECT_EQ(d.Text("txtInUse", kConstants), "3");
  EXPECT_EQ(d.Text("txtLength", kConstants), "");
  // Stops the test here if the reader left no current worksheet, since the next check dereferences
  // it.
  ASSERT_TRUE(state.current);
  EXPECT_EQ(d.Text("txtInUse", kColumns), std::to_string(state.current->ColumnCount()));
  EXPECT_EQ(d.Text("txtUnused", kColumns), "2");
  EXPECT_EQ(d.Text("txtLength", kMatrix), table(kMatrix, 0));
  // The file entry may be any number, but the general page shows only whether a matrix is in use,
  // so every value other than 0 must appear as 1.
  EXPECT_EQ(d.Text("txtInUse", kMatrix), table(kMatrix, 5) == "0" ? "0" : "1");
  EXPECT_EQ(d.Text("txtMissing", 1), "1.1");
  d.SaveScreenshot("dlg_Info");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
}

TEST_F(InfoDialogueTest, KindPagesListTheirElementsAndTheMatrixPageItsColumns) {
  dlg_Info dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  // Choosing a kind swaps the frames; the boxes with index 5 belong to the page of one kind, while
  // indexes 0 to 4 are the rows of the general page.
  d.SetValue("OptType", 1, kColumns);
  EXPECT_FALSE(d.Usable("FraGeneral"));
  EXPECT_EQ(d.Text("txtNumber", 5), "6");
  EXPECT_EQ(d.Text("txtInUse", 5), "4");
  EXPECT_EQ(d.Text("txtUnused", 5), "2");
  EXPECT_EQ(static_cast<ui::Label&>(d.Control("LblSpecific")).Caption(), "Details of columns(X)");
  EXPECT_EQ(static_cast<ui::Label&>(d.Control("lblLength")).Caption(), "Maximum Length");
  EXPECT_EQ(static_cast<ui::ListView&>(d.Control("ListView1")).ColumnHeading(5), "Points to");
  // X4 has lock value 2 and is one of the matrix's columns, which gives the star; the bar at the
  // end is its empty "Points to" cell.
  EXPECT_THAT(Rows(d), ::testing::Contains("X4|Rain|Variate|12|Locked by system*|"));
  d.SaveScreenshot("dlg_Info_columns");
  d.SetValue("OptDisplay", 1, 1);
  // A free column fills only its first two cells, number and name, and neither X3 nor X6 has a
  // name.
  EXPECT_THAT(Rows(d), ::testing::ElementsAre("X3|||||", "X6|||||"));

  d.SetValue("OptType", 1, kConstants);
  EXPECT_FALSE(d.Usable("txtLength", 5));
  EXPECT_EQ(static_cast<ui::ListView&>(d.Control("ListView1")).ColumnCount(), 1 + 1);
  // The choice of free elements still holds after the switch of kind, so the constants page lists
  // K3 alone.
  EXPECT_THAT(Rows(d), ::testing::ElementsAre("K3|"));

  d.SetValue("OptType", 1, kMatrix);
  EXPECT_EQ(d.Text("txtNumber", 5), "Yes");
  EXPECT_FALSE(d.Usable("ListView1"));
  EXPECT_FALSE(d.Usable("OptDisplay", 0));
  // On its own page the matrix shows real sizes, room for order 4 and order 3 in use, where the
  // general page shows only 0 or 1.
  EXPECT_EQ(d.Text("txtLength", 5), "4");
  EXPECT_EQ(d.Text("txtInUse", 5), "3");
  // The box for unused elements lists the matrix's columns here, in lower case and each followed
  // by a blank.
  EXPECT_EQ(d.Text("txtUnused", 5), "x1 x4 x5 ");
  EXPECT_EQ(d.Control("txtUnused", 5).Width(), 900);
  d.SaveScreenshot("dlg_Info_matrix");
  d.PressOk();

  // The page comes back at the next opening on the same worksheet.
  d.Open();
  // The same dialogue object is opened again, and the matrix page chosen before OK must still be
  // selected.
  EXPECT_EQ(d.Text("OptType", kMatrix), "1");
  EXPECT_FALSE(d.Usable("FraGeneral"));
  d.PressOk();
}

// The one column is empty and there is no matrix, so this covers both the "No" page and a list
// that holds only a message row.
TEST(InfoDialogue, WorksheetWithoutMatrixSaysNo) {
  DialogueBench bench;
  bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"", 0}}));
  dlg_Info dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(d.Text("txtNumber", kMatrix), "0");
  EXPECT_EQ(d.Text("txtInUse", kMatrix), "0");
  d.SetValue("OptType", 1, kMatrix);
  EXPECT_EQ(d.Text("txtNumber", 5), "No");
  EXPECT_FALSE(d.Usable("txtLength", 5));
  EXPECT_FALSE(d.Usable("lblUnused"));
  d.SetValue("OptType", 1, kColumns);
  EXPECT_THAT(static_cast<ui::ListView&>(d.Control("ListView1")).SubItem(0, 0), "None used");
  d.PressOk();
}

}  // namespace
}  // namespace tolvar::dialogues::data
