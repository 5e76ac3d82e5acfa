// Copy Special against the stand-in server: a table the server writes into the output window,
// copied with its blanks made TABs and pasted into the grid of the worksheet window, gives one
// value per cell.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/data/copy_special/copy_special_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/worksheet/file/worksheet_file.h"

namespace tolvar::dialogues::data {
namespace {

// The server lists data in right-aligned columns.
constexpr std::string_view kTableAnswer = R"(when DISplay *
  output      Height        Rain    Site
  output       1.500      12.000       3
  output      22.250       3.500      14
  output     -10.125       0.000       2
end
)";

TEST(CopySpecialEndToEnd, ServerTablePastesIntoTheGridOneValuePerCell) {
  dialogues::testing::ServerWorld w({.fixtures = std::string(kTableAnswer), .record = true});
  w.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"Height", 3}}), "rain.wor");
  w.harness.log.Clear();
  w.harness.Run("DISplay X1");
  const std::string output = w.harness.log.OutputText();
  const std::size_t table = output.find("Height");
  ASSERT_NE(table, std::string::npos) << output;
  // The user selects the table from the start of its first line.
  w.program.outputSelection =
      ui::richtext::RichDocument::FromPlainText(output.substr(output.rfind('\n', table) + 1));

  Dialogue dialogue{kCopySpecialForm, w.services};
  dialogues::testing::DialogueDriver d(dialogue);
  d.Open();
  d.Tick("chkTab");
  d.PressOk();
  const std::string copied = w.program.clipboard.Text();
  EXPECT_THAT(copied, ::testing::HasSubstr("Height\tRain\tSite"));

  // Pasted at the names row of X1 of an empty worksheet.
  dialogues::testing::ModelWorksheet target;
  const std::filesystem::path path = w.folder.Path() / "empty.wor";
  worksheet::SaveWorksheetFile(dialogues::testing::WorksheetWithColumns({{"", 0}, {"", 0}, {"", 0}}), path);
  target.Open(path);
  worksheet::WorksheetWindowModel& model = target.Model();
  model.SetCurrentGridIndex(worksheet::kColumnsGrid);
  model.Grid(worksheet::kColumnsGrid).Select(1, 1, 1, 1);
  model.Paste(copied);
  EXPECT_THAT(target.Messages(), ::testing::IsEmpty());
  const worksheet::Worksheet& ws = model.Data();
  EXPECT_EQ(ws.columns[0].name, "Height");
  EXPECT_EQ(ws.columns[1].name, "Rain");
  EXPECT_EQ(ws.columns[2].name, "Site");
  EXPECT_EQ(ws.columns[0].values, (std::vector<double>{1.5, 22.25, -10.125}));
  EXPECT_EQ(ws.columns[1].values, (std::vector<double>{12, 3.5, 0}));
  EXPECT_EQ(ws.columns[2].values, (std::vector<double>{3, 14, 2}));
}

}  // namespace
}  // namespace tolvar::dialogues::data
