// Grids saved as a web page and as rich text, read back by other programs: tidy (HTML), unrtf
// and pandoc (RTF).

#include <gtest/gtest.h>

#include <QStandardPaths>

#include <filesystem>

#include "platform/ui/printing/print_service.h"
#include "platform/ui/richtext/grid_table.h"
#include "platform/ui/testing/printed_text.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/scripted_prompts.h"
#include "testing/files.h"
#include "testing/locales.h"
#include "testing/scratch_folder.h"

namespace tolvar::ui::richtext {
namespace {

namespace fs = std::filesystem;
using tolvar::grid::GridModel;
using tolvar::grid::MergeMode;

using test::InOrder;
using test::RunTool;
using test::ToolRun;

// A table with merged headings, odd characters, a hidden row, a hidden column and one of width 0.
void FillTable(GridModel& grid) {
  grid.SetRows(6);
  grid.SetCols(6);
  grid.SetFixedRows(2);
  grid.SetFixedCols(1);
  grid.SetMergeCells(MergeMode::FixedOnly);
  grid.SetMergeRow(0, true);
  const char* heading[] = {"", "Rain & sun", "Rain & sun", "Rain & sun", "<Total>", "Width 0"};
  const char* sub[] = {"Site", "Jan", "Feb", "Hidden", "\"all\"", "x"};
  for (int c = 0; c < 6; ++c) {
    grid.SetTextMatrix(0, c, heading[c]);
    grid.SetTextMatrix(1, c, sub[c]);
  }
  const char* rows[][6] = {{"Zürich", "12.5", "3", "h1", "15.5", "gone"},
                           {"Brace {a}\\b", "7", "8", "h2", "15", "gone"},
                           {"Hidden row", "1", "1", "1", "1", "1"},
                           {"Ōsaka 大阪", "-1.25", "0", "h3", "-1.25", "gone"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 6; ++c) grid.SetTextMatrix(r + 2, c, rows[r][c]);
  grid.SetColHidden(3, true);
  grid.SetRowHidden(4, true);
  grid.SetColWidth(5, 0);
}

TEST(GridTableTest, TheWebPageEscapesTextsAndSpansTheVisibleMergedColumns) {
  GridModel grid;
  FillTable(grid);
  const std::string html = GridToHtml(grid, "Table <1>");
  EXPECT_NE(html.find("<title>Table &lt;1&gt;</title>"), std::string::npos);
  // "Rain & sun" covers three columns of which two are visible.
  EXPECT_NE(html.find("colspan=\"2\""), std::string::npos);
  EXPECT_EQ(html.find("colspan=\"3\""), std::string::npos);
  EXPECT_NE(html.find(">Rain &amp; sun</td>"), std::string::npos);
  EXPECT_NE(html.find(">&lt;Total&gt;</td>"), std::string::npos);
  EXPECT_NE(html.find(">&quot;all&quot;</td>"), std::string::npos);
  EXPECT_EQ(html.find("Hidden"), std::string::npos);
  EXPECT_EQ(html.find("gone"), std::string::npos);  // the column of width 0 keeps no contents
  EXPECT_TRUE(InOrder(html, {"Site", "Jan", "Feb", "Zürich", "12.5", "Brace {a}\\b", "Ōsaka 大阪", "-1.25"}));
  // Numbers stand right, texts left (general alignment).
  EXPECT_TRUE(InOrder(html, {"text-align: left; vertical-align: middle\">Zürich",
                             "text-align: right; vertical-align: middle\">12.5"}));
}

TEST(GridTableTest, TheWebPagePassesTidyWithoutErrors) {
  if (QStandardPaths::findExecutable("tidy").isEmpty()) GTEST_SKIP() << "tidy is not installed (scripts/setup)";
  GridModel grid;
  FillTable(grid);
  testkit::ScratchFolder folder;
  const fs::path page = folder.Path() / "table.html";
  SaveGridAsHtml(grid, page);
  const ToolRun tidy = RunTool("tidy", {"-e", "-q", "-utf8", QString::fromStdString(page.string())});
  // tidy exits 0 when all is well, 1 with warnings only, 2 with errors.
  EXPECT_LT(tidy.exitCode, 2) << tidy.err;
  EXPECT_EQ(tidy.err.find("Error:"), std::string::npos) << tidy.err;
}

TEST(GridTableTest, RichTextEscapesBracesBackslashesAndCharactersBeyondAscii) {
  GridModel grid;
  FillTable(grid);
  testkit::UnderEachLocale([&] {
    const std::string rtf = GridToRtf(grid);
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find("Brace \\{a\\}\\\\b"), std::string::npos);
    EXPECT_NE(rtf.find("Z\\'fcrich"), std::string::npos);   // Windows-1252
    EXPECT_NE(rtf.find("\\u22823\\'3f"), std::string::npos);  // 大 beyond Windows-1252
    EXPECT_EQ(rtf.find("gone"), std::string::npos);
    EXPECT_EQ(rtf.find("Hidden"), std::string::npos);
    // Each column 100 twips wider than in the grid: the first one ends at its width + 100.
    EXPECT_NE(rtf.find("\\cellx" + std::to_string(grid.ColWidth(0) + 100)), std::string::npos);
  });
}

TEST(GridTableTest, RichTextReadsBackInUnrtfAndPandocWithTheCellTexts) {
  GridModel grid;
  FillTable(grid);
  testkit::ScratchFolder folder;
  const fs::path file = folder.Path() / "table.rtf";
  SaveGridAsRtf(grid, file);
  const std::vector<std::string> cells = {"Rain & sun", "<Total>", "Site", "Jan", "Feb", "Zürich", "12.5", "Brace {a}\\b",
                                          "15", "Ōsaka 大阪", "-1.25"};
  const ToolRun unrtf = RunTool("unrtf", {"--text", QString::fromStdString(file.string())});
  if (unrtf.exitCode < 0) {
    GTEST_SKIP() << "unrtf is not installed (scripts/setup)";
  }
  // unrtf writes the text in Latin-1 and leaves out what it does not have.
  EXPECT_TRUE(InOrder(unrtf.out, {"Rain & sun", "Site", "Jan", "Feb", "Brace {a}\\b", "15", "-1.25"})) << unrtf.out;
  const ToolRun pandoc = RunTool("pandoc", {"-f", "rtf", "-t", "plain", QString::fromStdString(file.string())});
  if (pandoc.exitCode >= 0) {
    EXPECT_TRUE(InOrder(pandoc.out, cells)) << pandoc.out;
  }
}

TEST(GridTableTest, TheServiceReportsAFileItCannotSave) {
  GridModel grid;
  FillTable(grid);
  test::ScriptedPrompts prompts;
  printing::PrintService service(prompts);
  testkit::ScratchFolder folder;
  prompts.Answer(Reply::Ok, "Unable to save the file");
  EXPECT_FALSE(service.SaveGridAsHtml(grid, folder.Path() / "missing" / "t.html"));
  EXPECT_TRUE(service.SaveGridAsRtf(grid, folder.Path() / "t.rtf"));
  EXPECT_TRUE(fs::exists(folder.Path() / "t.rtf"));
}

}  // namespace
}  // namespace tolvar::ui::richtext
