// Table files written and read back, damaged files refused, the text exports and the copied text.

#include <gtest/gtest.h>

#include "frontend/tables/tests/table_test_support.h"
#include "frontend/tables/window/model/table_file.h"
#include "platform/conventions/atomic_file.h"
#include "testing/temporary_folder.h"

namespace tolvar::tables::window {
namespace {

using tables::testing::SmallTable;

// Sex down the rows, Site and the statistics (mean and sum of Yield) across, with margins.
struct LaidOut : SmallTable {
  // NumColFac and bMargins are set before FillTwoWayGrid, which lays the table out. Its result is
  // checked with EXPECT_TRUE because gtest's fatal assertions cannot be used in a constructor.
  LaidOut() {
    engine->Setup("X1 X2", "X3", kMean, "", "", false, -1, 0, false);
    engine->NumColFac = 1;
    engine->bMargins = true;
    EXPECT_TRUE(engine->FillTwoWayGrid(fg));
  }
};

// The sizes are asserted first because the loops index both grids by the sizes of a. A mismatch
// leaves only this helper, and the calling test goes on. The streamed numbers name the column, row
// or cell that differs.
void ExpectSameGrid(const grid::GridModel& a, const grid::GridModel& b) {
  ASSERT_EQ(a.Rows(), b.Rows());
  ASSERT_EQ(a.Cols(), b.Cols());
  EXPECT_EQ(a.FixedRows(), b.FixedRows());
  EXPECT_EQ(a.FixedCols(), b.FixedCols());
  EXPECT_EQ(a.MergeCells(), b.MergeCells());
  EXPECT_EQ(a.FontSize(), b.FontSize());
  for (std::int32_t c = 0; c < a.Cols(); ++c) {
    EXPECT_EQ(a.ColWidth(c), b.ColWidth(c)) << c;
    EXPECT_EQ(a.ColHidden(c), b.ColHidden(c)) << c;
    EXPECT_EQ(a.ColAlignment(c), b.ColAlignment(c)) << c;
    EXPECT_EQ(a.ColData(c), b.ColData(c)) << c;
    EXPECT_EQ(a.MergeCol(c), b.MergeCol(c)) << c;
  }
  for (std::int32_t r = 0; r < a.Rows(); ++r) {
    EXPECT_EQ(a.RowHeight(r), b.RowHeight(r)) << r;
    EXPECT_EQ(a.RowHidden(r), b.RowHidden(r)) << r;
    EXPECT_EQ(a.MergeRow(r), b.MergeRow(r)) << r;
    for (std::int32_t c = 0; c < a.Cols(); ++c) {
      EXPECT_EQ(a.DisplayedText(r, c), b.DisplayedText(r, c)) << r << "," << c;
      EXPECT_EQ(a.CellData(r, c), b.CellData(r, c)) << r << "," << c;
      EXPECT_TRUE(a.Style(r, c) == b.Style(r, c)) << r << "," << c;
      EXPECT_TRUE(a.MergedRange(r, c) == b.MergedRange(r, c)) << r << "," << c;
    }
  }
}

TEST(TableFile, AnEngineTableReadsBackWithItsTextsFormatsAndLayout) {
  LaidOut t;
  t.fg.SetCell(grid::CellProperty::BackColor, 3, 2, 65484.0);
  t.fg.SetCell(grid::CellProperty::FontBold, 3, 2, true);
  // The font name and the cell text below hold tabs, line breaks and a backslash. The format parts
  // fields, ends records and escapes with these, so unescaped they would come back as extra fields
  // or records.
  t.fg.SetCell(grid::CellProperty::FontName, 3, 3, std::string("Arial\tBlack"));
  t.fg.SetTextMatrix(2, 0, "Line one\r\nline\\two\ttab");
  t.fg.SetRowHidden(3, true);
  t.fg.SetColWidth(1, 1777);
  const std::string text = TableFileText(t.fg);
  const auto back = ReadTableFileText(text);
  ExpectSameGrid(t.fg, *back);
  // Also catches a written property that the reader drops and that ExpectSameGrid does not
  // compare.
  EXPECT_EQ(TableFileText(*back), text) << "a second round gives the same file";
}

TEST(TableFile, SavingIsAtomicAndLoadingReadsTheFile) {
  LaidOut t;
  testkit::TemporaryFolder folder("table-file");
  const auto file = folder.Path() / "t.ttb";
  SaveTableFile(t.fg, file);
  ExpectSameGrid(t.fg, *LoadTableFile(file));
  // The folder does not exist, so the write has to fail with the writer's own exception. A missing
  // file on loading gives TableFileError, the same type as damaged content.
  EXPECT_THROW(SaveTableFile(t.fg, folder.Path() / "no-such-folder" / "t.ttb"), conv::FileWriteError);
  EXPECT_THROW(LoadTableFile(folder.Path() / "missing.ttb"), TableFileError);
}

TEST(TableFile, DamagedFilesAreRefusedWithAReason) {
  // A valid start for a 2 by 2 table with one fixed row and column, lacking only the end record.
  // The cases that append a bad record and an end are refused for that record: row 2 in "cell
  // outside" is one past the last row, 1.
  const std::string head = "Tolvar table file\t1\r\nsize\t2\t2\t1\t1\r\ngrid\t8.25\t\t0\t1\t1\r\n";
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"another file", "PK\x03\x04 something"},
      {"later version", "Tolvar table file\t2\r\nend\r\n"},
      {"no end", head},
      {"no sizes", "Tolvar table file\t1\r\nend\r\n"},
      {"cell outside", head + "cell\t2\t0\tx\t\r\nend\r\n"},
      {"negative row", head + "cell\t-1\t0\tx\t\r\nend\r\n"},
      {"too many cells", "Tolvar table file\t1\r\nsize\t16777216\t65536\t0\t0\r\ngrid\t8\t\t0\t1\t1\r\nend\r\n"},
      {"rows without columns", "Tolvar table file\t1\r\nsize\t16777216\t0\t0\t0\r\ngrid\t8\t\t0\t1\t1\r\nend\r\n"},
      {"fixed beyond size", "Tolvar table file\t1\r\nsize\t2\t2\t3\t1\r\ngrid\t8\t\t0\t1\t1\r\nend\r\n"},
      {"missing field", head + "cell\t1\t1\tx\r\nend\r\n"},
      {"no number", head + "col\t0\twide\t9\t0\t0\t\t\r\nend\r\n"},
      {"bad escape", head + "cell\t1\t1\tx\\q\t\r\nend\r\n"},
      {"escape at the end", head + "cell\t1\t1\tx\\\r\nend\r\n"},
      {"colour too large", head + "style\t1\t1\t\t\t16777216\t\t\t\t\t\t\t\t\t\r\nend\r\n"},
      {"font size NaN", head + "style\t1\t1\t\t\t\t\t\t\tnan\t\t\t\t\t\r\nend\r\n"},
      {"merge mode", "Tolvar table file\t1\r\nsize\t2\t2\t1\t1\r\ngrid\t8\t\t6\t1\t1\r\nend\r\n"},
      {"unknown record", head + "picture\t1\r\nend\r\n"},
      {"text after the end", head + "end\r\nmore\r\n"},
  };
  // EXPECT_THROW does not stop the loop, so one run names each case that is not refused. Of the
  // size cases, 16777216 by 65536 is 2 to the 40th, too much for a 32-bit product, while 16777216
  // by 0 has no cells and would pass a limit on the product alone.
  for (const auto& c : cases) EXPECT_THROW(ReadTableFileText(c.bytes), TableFileError) << c.name;
}

// Files the fuzzer (fuzz/table_file_fuzz.cpp) found crashing the reader or the texts made from
// what it read: each reads, writes back the same and gives its texts.
TEST(TableFile, FilesOnceFoundCrashingReadAndGiveTheirTexts) {
  const std::string magic = "Tolvar table file\t1\r\n";
  const struct {
    const char* name;
    std::string bytes;
    std::string csv;
  } cases[] = {
      // No cell for the cursor.
      {"no rows or columns", magic + "size\t0\t0\t0\t0\r\ngrid\t8\t\t0\t0\t0\r\nend\r\n", ""},
      {"rows without columns", magic + "size\t2\t0\t0\t0\r\ngrid\t8\t\t0\t0\t0\r\nend\r\n", "\r\n\r\n"},
      {"columns without rows", magic + "size\t0\t3\t0\t0\r\ngrid\t8\t\t0\t0\t0\r\nend\r\n", ""},
      // A date format over a number no date reaches: the text as it stands.
      {"date beyond the calendar",
       magic + "size\t1\t2\t0\t0\r\ngrid\t8\t\t0\t1\t1\r\ncol\t1\t-1\t0\t0\t0\tq\t\r\n"
               "cell\t0\t0\t2\t\r\ncell\t0\t1\t2222222222222222222222222222222222222222222222221\t\r\nend\r\n",
       "2,2222222222222222222222222222222222222222222222221\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto grid = ReadTableFileText(c.bytes);
    // A row ends in CR LF even without columns, so two such rows give two bare line ends, while
    // three columns without rows give an empty text.
    EXPECT_EQ(GridToCsvText(*grid), c.csv);
    // With no block selected the copy takes the whole table, so it must match the saved tab text.
    EXPECT_EQ(SelectionText(*grid), GridToTabText(*grid));
    const std::string once = TableFileText(*grid);
    EXPECT_EQ(TableFileText(*ReadTableFileText(once)), once);
  }
}

TEST(TableFile, EveryCutOfAGoodFileIsReadOrRefusedNeverMisread) {
  LaidOut t;
  const std::string text = TableFileText(t.fg);
  // The bound stops short of the last five characters, the length of "end" with its CR LF, so no
  // prefix tried holds the whole end record and each has to be refused. The first cut, at 0, is
  // the empty file.
  for (std::size_t cut = 0; cut + 5 < text.size(); cut += 7) {
    try {
      ReadTableFileText(text.substr(0, cut));
      ADD_FAILURE() << "a file cut at " << cut << " was read";
    } catch (const TableFileError&) {
    }
  }
}

TEST(TableFile, TheKindComesFromTheExtensionAlone) {
  const struct {
    const char* name;
    TableFileKind kind;
  } cases[] = {
      {"/t/a.rtf", TableFileKind::RichText},       {"/t/A.RTF", TableFileKind::RichText},
      {"/t/a.rtf.txt", TableFileKind::TabText},    {"/t/a.htm", TableFileKind::WebPage},
      {"/t/a.HTML", TableFileKind::WebPage},       {"/t/a.txt", TableFileKind::TabText},
      {"/t/a.csv", TableFileKind::CsvText},        {"/t/a.ttb", TableFileKind::TableFile},
      {"/t/a.dat", TableFileKind::TableFile},      {"/t/my.rtf.files/a.ttb", TableFileKind::TableFile},
      {"/t/web.htm/a.csv", TableFileKind::CsvText}, {"/t/a.htmlx", TableFileKind::TableFile},
      {"/t/a", TableFileKind::TableFile},
  };
  // Only the last extension counts, in upper or lower case: a.rtf.txt is tab text, and the dots in
  // the folder my.rtf.files are ignored. An unknown extension or none falls to the table file.
  for (const auto& c : cases) EXPECT_EQ(TableFileKindFor(c.name), c.kind) << c.name;
}

TEST(TableText, TabAndCsvLeaveOutHiddenPartsAndQuoteWhereNeeded) {
  grid::GridModel g(3, 3, 1, 1);
  const char* texts[3][3] = {{"", "a,b", "say \"hi\""}, {"r1", "1", "2"}, {"r2", "3", "x\ty"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) g.SetTextMatrix(r, c, texts[r][c]);
  // CSV quotes a text with a comma or a quote and doubles the inner quotes, but leaves a tab
  // alone. In the tab text commas and quotes stay raw, and the tab between x and y becomes a space
  // so that it cannot start a new field.
  EXPECT_EQ(GridToCsvText(g), ",\"a,b\",\"say \"\"hi\"\"\"\r\nr1,1,2\r\nr2,3,x\ty\r\n");
  EXPECT_EQ(GridToTabText(g), "\ta,b\tsay \"hi\"\r\nr1\t1\t2\r\nr2\t3\tx y\r\n");
  g.SetRowHidden(1, true);
  g.SetColHidden(2, true);
  EXPECT_EQ(GridToCsvText(g), ",\"a,b\"\r\nr2,3\r\n");
}

TEST(SelectionText, OneCellCopiesAllABlockOnlyItselfMergedTextsInEveryCell) {
  grid::GridModel g(4, 3, 1, 1);
  // Free merging with column 0 switched on joins the equal texts M of rows 1 and 2 into one range.
  g.SetMergeCells(grid::MergeMode::Free);
  g.SetMergeCol(0, true);
  const char* texts[4][3] = {{"", "x", "y"}, {"M", "1", "2"}, {"M", "3", "4"}, {"F", "5", "6"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) g.SetTextMatrix(r, c, texts[r][c]);
  g.Select(1, 1, 1, 1);
  EXPECT_EQ(SelectionText(g), "\tx\ty\r\nM\t1\t2\r\nM\t3\t4\r\nF\t5\t6\r\n") << "headings included, M twice";
  EXPECT_EQ(SelectionText(g), GridToTabText(g)) << "copied as saved";
  g.Select(2, 0, 2, 1);
  EXPECT_EQ(SelectionText(g), "M\t3\r\n") << "a block that starts inside a merged range";
  g.Select(2, 1, 3, 2);
  EXPECT_EQ(SelectionText(g), "3\t4\r\n5\t6\r\n");
  g.SetRowHidden(2, true);
  g.Select(1, 0, 3, 2);
  EXPECT_EQ(SelectionText(g), "M\t1\t2\r\nF\t5\t6\r\n");
  // Row 2 is still hidden. The block spans two cells, so the copy does not fall back to the whole
  // table as it does for a single cell.
  g.Select(2, 1, 2, 2);
  EXPECT_EQ(SelectionText(g), "") << "every row of the block hidden";
}

}  // namespace
}  // namespace tolvar::tables::window
