// Copy, Cut, Clear, Undo, Paste and Select All on the grids: what a block copies as, what a
// pasted text fills (line ends of any system, short lines, names, locked columns, the questions),
// that Undo puts back exactly what was there, and that a block copied from a spreadsheet program
// gives the same numbers as pandas reading the same text.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/conventions/number_word.h"
#include "frontend/worksheet/model/tests/model_test_support.h"

namespace tolvar::worksheet::test {
namespace {

constexpr const char* kPasteLocked = "Some of the marked columns are locked, and so paste cannot be done";
constexpr const char* kCutLocked = "Some of the marked columns are locked, and so cannot be deleted";
constexpr const char* kOverwrite = "Do you wish to overwrite existing data?";
constexpr const char* kClipboardTooLarge =
    "The data are too large to be pasted into the available area\r\nDo you want to continue, and lose some data?";

class Clipboard : public ModelFixture {
 protected:
  void SetUp() override { Open(Write(SampleWorksheet())); }
  // Selects grid rows and columns (the cursor at the first corner) of grid `grid`.
  void Select(int grid, std::int32_t row, std::int32_t col, std::int32_t rowSel, std::int32_t colSel) {
    model.SetCurrentGridIndex(grid);
    model.Grid(grid).Select(row, col, rowSel, colSel);
  }
  // Value rows of the columns grid.
  void SelectValues(std::int32_t item, std::int32_t col, std::int32_t itemSel, std::int32_t colSel) {
    Select(kColumnsGrid, item + 1, col, itemSel + 1, colSel);
  }
  std::vector<double> Values(std::int32_t column) const {
    return model.Data().columns[static_cast<std::size_t>(column) - 1].values;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& m : host.messages) texts.push_back(m.text);
    return texts;
  }
};

TEST_F(Clipboard, CopyGivesTabsAndCrsAndLeavesNothingToUndo) {
  // Dragged from X4 row 5 up to X1 row 3: the same block as from its top left.
  SelectValues(5, 4, 3, 1);
  EXPECT_EQ(model.GetSelectionBounds().firstRow, 4);
  EXPECT_EQ(model.GetSelectionBounds().lastRow, 6);
  // Row 3 of X1 is missing, X2 shows its labels, row 5 lies past every column's end.
  EXPECT_EQ(model.Copy(), "*\tLow\t-1\t***\r9\tLow\t0.5\t4.25\r\t\t\t\r");
  EXPECT_TRUE(model.UndoText().empty());
  model.Undo();
  EXPECT_EQ(Values(1), (std::vector<double>{5, 3, kM0, 9}));

  Select(kConstantsGrid, 1, 1, 3, 1);  // an empty constant gives an empty cell
  EXPECT_EQ(model.Copy(), "2.5\r\r-7\r");
  Select(kColumnsGrid, 1, 1, 1, 2);  // the names row
  EXPECT_EQ(model.Copy(), "Height\tSex\r");
}

// A number copies as the decimal that was typed, not as what its word holds (0.0999999999767
// for the converter's word of 0.1, 0.1000000000058 for the window's own).
TEST_F(Clipboard, NumbersCopyAsTheDecimalsTheirWordsStandFor) {
  for (const RealWriter writer : {RealWriter::Converter, RealWriter::FrontEnd}) {
    Worksheet ws = SampleWorksheet();
    ws.header[0] = writer == RealWriter::Converter ? 2 : 0;
    for (const double typed : {0.1, 1234.5678, 1e-05, -0.3333333333}) {
      std::uint8_t word[kNumberWordSize];
      EncodeNumberWord(typed, word, writer);
      ws.columns[6].values.push_back(NumberWordValue(word));
    }
    Open(Write(ws));
    SelectValues(1, 7, 4, 7);
    EXPECT_EQ(model.Copy(), "0.1\r1234.5678\r1E-05\r-0.3333333333\r") << (writer == RealWriter::Converter ? "cut" : "rounded");
  }
}

TEST_F(Clipboard, CopiedBlockPastesElsewhereAndUndoPutsTheOldBlockBack) {
  SelectValues(1, 1, 4, 1);
  const std::string text = model.Copy();
  SelectValues(1, 7, 1, 7);  // a single cell: the block grows from it
  model.Paste(text);
  EXPECT_EQ(Values(7), Values(1));
  EXPECT_TRUE(host.messages.empty());  // X7 was empty: nothing to overwrite
  EXPECT_EQ(model.UndoText(), "\r\r\r\r");
  model.Undo();
  EXPECT_TRUE(Values(7).empty());
  EXPECT_NE(model.GridChangesText().find("X7"), std::string::npos);
}

TEST_F(Clipboard, CutAndClearEmptyTheBlockThroughValidationAndUndoRestoresIt) {
  SelectValues(1, 1, 4, 1);
  const auto cut = model.Cut();
  ASSERT_TRUE(cut);
  EXPECT_EQ(*cut, "5\r3\r*\r9\r");
  EXPECT_TRUE(Values(1).empty());
  EXPECT_EQ(model.UndoText(), *cut);
  model.Undo();
  EXPECT_EQ(Values(1), (std::vector<double>{5, 3, kM0, 9}));

  Select(kStringsGrid, 1, 1, 1, 1);
  model.Clear();
  EXPECT_EQ(model.Data().strings[0], "");
  model.Undo();
  EXPECT_EQ(model.Data().strings[0], "Hello");
}

TEST_F(Clipboard, LockedColumnsRefuseCutAndPasteButNotTheNamesRow) {
  SelectValues(1, 2, 2, 3);  // X3 is locked
  EXPECT_FALSE(model.Cut());
  model.Paste("1\t2\r");
  EXPECT_EQ(Messages(), (std::vector<std::string>{kCutLocked, kPasteLocked}));
  EXPECT_EQ(Values(3), (std::vector<double>{1, 0, -1, 0.5}));
  EXPECT_TRUE(model.UndoText().empty());

  host.messages.clear();
  Select(kColumnsGrid, 1, 3, 1, 3);  // X3's name may change
  model.Paste("Keep\r");
  EXPECT_TRUE(Messages() == std::vector<std::string>{kOverwrite});
  EXPECT_EQ(model.Data().columns[2].name, "Keep");

  host.messages.clear();
  Select(kLabelsGrid, 1, 2, 1, 2);  // L2 is locked
  model.Paste("z\r");
  EXPECT_EQ(Messages(), (std::vector<std::string>{kPasteLocked}));
}

TEST_F(Clipboard, TheTooLargeAndOverwriteQuestionsStopThePasteOnNo) {
  host.answerYes = false;
  SelectValues(1, 1, 1, 1);
  model.Paste("7\r");
  EXPECT_EQ(Messages(), (std::vector<std::string>{kOverwrite}));
  EXPECT_EQ(Values(1).front(), 5);
  EXPECT_TRUE(model.UndoText().empty());

  host.messages.clear();
  SelectValues(7, 7, 8, 7);  // two rows selected, three lines of data
  model.Paste("1\r2\r3\r");
  EXPECT_EQ(Messages(), (std::vector<std::string>{kClipboardTooLarge}));
  EXPECT_TRUE(Values(7).empty());
  host.answerYes = true;
  model.Paste("1\r2\r3\r");  // Yes: what fits
  EXPECT_EQ(Values(7), (std::vector<double>{kM0, kM0, kM0, kM0, kM0, kM0, 1, 2}));
}

TEST_F(Clipboard, PastedNamesAndLabelsPassTheCellChecks) {
  // A name another column has is dropped; one with a command character is refused once per
  // column, the next refusal in that column silent.
  Select(kColumnsGrid, 1, 6, 1, 7);
  model.Paste("Height\tRain\r");
  EXPECT_EQ(model.Data().columns[5].name, "");
  EXPECT_EQ(model.Data().columns[6].name, "Rain");
  host.messages.clear();
  Select(kLabelsGrid, 3, 3, 4, 3);
  model.Paste("say \"hi\"\rx\"y\r");
  EXPECT_EQ(host.messages.size(), 1u);
  EXPECT_TRUE(model.Data().labelColumns[2].labels.empty());
  EXPECT_EQ(model.GridChangesText().find("hi"), std::string::npos);
}

// Text that would end or change the command carrying it is refused with the cell's message and
// never queued for the server.
TEST_F(Clipboard, PastedTextThatWouldBreakACommandIsRefused) {
  struct Case {
    const char* what;
    int grid;
    std::int32_t row;
    std::int32_t col;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"a name with @", kColumnsGrid, 1, 7, "a@b\r"},
      {"a name with ;", kColumnsGrid, 1, 7, "x;QUIt\r"},
      {"a label with a double quote", kLabelsGrid, 3, 1, "5\" in\r"},
      {"a string with a control character", kStringsGrid, 2, 1, std::string("bell\x07") + "\r"},
  };
  for (const Case& c : cases) {
    host.messages.clear();
    const std::string before = model.GridChangesText();
    Select(c.grid, c.row, c.col, c.row, c.col);
    model.Paste(c.text);
    EXPECT_EQ(host.messages.size(), 1u) << c.what;
    EXPECT_EQ(model.GridChangesText(), before) << c.what;
  }
}

// A worksheet of plain empty columns.
class PlainPaste : public ModelFixture {
 protected:
  void OpenPlain(std::int32_t columns, std::int32_t rows) {
    WorksheetSizes sizes;
    sizes.columns = columns;
    sizes.columnLength = rows;
    Open(Write(NewWorksheet(sizes, kM0)));
  }
  void PasteAt(std::int32_t item, std::int32_t col, std::int32_t itemSel, std::int32_t colSel, std::string_view text) {
    model.SetCurrentGridIndex(kColumnsGrid);
    model.Grid(kColumnsGrid).Select(item + 1, col, itemSel + 1, colSel);
    model.Paste(text);
  }
  std::vector<double> Values(std::int32_t column) const {
    return model.Data().columns[static_cast<std::size_t>(column) - 1].values;
  }
};

TEST_F(PlainPaste, OnlyALineOfOneCellRepeatsAcrossTheBlock) {
  OpenPlain(4, 10);
  PasteAt(1, 1, 2, 3, "8\r1\t2\r");
  EXPECT_EQ(Values(1), (std::vector<double>{8, 1}));
  EXPECT_EQ(Values(2), (std::vector<double>{8, 2}));
  // The two-cell line leaves the third column of its row empty.
  EXPECT_EQ(Values(3), (std::vector<double>{8}));
  // In the columns grid a line of blanks without a TAB is split at the blanks.
  PasteAt(5, 1, 5, 1, "4  5 6\r");
  EXPECT_EQ(Values(3).back(), 6);
  EXPECT_EQ(Values(4).size(), 0u);
}

TEST_F(PlainPaste, LinesEndedByLfCrLfOrCrPasteAlike) {
  for (const std::string text : {"1\t2\n3\t4\n", "1\t2\r\n3\t4\r\n", "1\t2\r3\t4\r", "1\t2\n3\t4"}) {
    OpenPlain(3, 5);
    PasteAt(1, 1, 1, 1, text);
    EXPECT_EQ(Values(1), (std::vector<double>{1, 3})) << text;
    EXPECT_EQ(Values(2), (std::vector<double>{2, 4})) << text;
  }
  OpenPlain(3, 5);
  PasteAt(1, 1, 1, 1, "");  // an empty clipboard pastes nothing and clears nothing
  EXPECT_TRUE(model.UndoText().empty());
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(PlainPaste, RefusalsInAColumnAreToldOnceUntilACellIsAccepted) {
  OpenPlain(1, 10);
  PasteAt(1, 1, 1, 1, "1\n");
  host.messages.clear();
  PasteAt(2, 1, 2, 1, "x\ny\n");
  EXPECT_EQ(host.messages.size(), 1u);
  host.messages.clear();
  PasteAt(2, 1, 2, 1, "x\n2\ny\n");
  EXPECT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(Values(1), (std::vector<double>{1, kM0, 2}));
}

TEST_F(PlainPaste, RowsPastTheSixteenBitRangeTakePastedValues) {
  OpenPlain(2, 50175);
  PasteAt(50174, 1, 50174, 1, "1\t2\n3\t4\n");
  EXPECT_EQ(Values(1).size(), 50175u);
  EXPECT_EQ(Values(2).back(), 4);
  EXPECT_EQ(model.UndoText(), "\t\r\t\r");
}

// Runs the system's python3 (the one with Debian's pandas) on `script` with `arguments`; its
// exit status, 77 when pandas is missing, -1 when python3 cannot be run.
int RunPython(const std::string& script, const std::vector<std::string>& arguments) {
  const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  std::vector<std::string> words = {python, "-c", script};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, python.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(PlainPaste, SpreadsheetBlockOfTenThousandRowsEqualsPandasAndUndoesExactly) {
  const std::string tsv = Path("block.tsv");
  const std::string parsed = Path("block.f64");
  // Whole numbers, decimals, negatives, exponents and empty cells, with LF line ends.
  const std::string script =
      "import sys, io\n"
      "try:\n"
      "    import numpy as np, pandas as pd\n"
      "except ImportError:\n"
      "    sys.exit(77)\n"
      "r = np.random.default_rng(28)\n"
      "s = 10.0 ** r.integers(0, 5, (10000, 10))\n"
      "v = (np.round(r.normal(0, 1000, (10000, 10)) * s) / s).astype(object)\n"
      "v[r.random((10000, 10)) < 0.02] = ''\n"
      "v[::997, 3] = 1.5e-20\n"
      "t = '\\n'.join('\\t'.join(str(x) for x in row) for row in v) + '\\n'\n"
      "open(sys.argv[1], 'w').write(t)\n"
      "pd.read_csv(io.StringIO(t), sep='\\t', header=None).to_numpy(dtype='float64').tofile(sys.argv[2])\n";
  const int status = RunPython(script, {tsv, parsed});
  if (status == 77 || status == -1) GTEST_SKIP() << "python3 with pandas is missing (scripts/setup installs python3-pandas)";
  ASSERT_EQ(status, 0);
  const std::string text = ReadAll(tsv);
  const std::string bytes = ReadAll(parsed);
  ASSERT_EQ(bytes.size(), 10000u * 10u * sizeof(double));
  std::vector<double> expected(10000 * 10);
  std::memcpy(expected.data(), bytes.data(), bytes.size());

  OpenPlain(12, 10000);
  // Something to paste over, and a column beside the block that it leaves alone.
  PasteAt(1, 1, 1, 1, "5\t\t7\r\t2\r*\r");
  PasteAt(1, 11, 1, 11, "42\r");
  Worksheet before = model.Data();
  host.messages.clear();

  PasteAt(1, 1, 1, 1, text);
  EXPECT_EQ(host.messages.size(), 1u);  // the overwrite question
  for (std::int32_t c = 1; c <= 10; ++c) {
    const std::vector<double> got = Values(c);
    // Trailing empty cells do not lengthen a column.
    for (std::size_t r = 0; r < 10000; ++r) {
      const double want = expected[r * 10 + static_cast<std::size_t>(c - 1)];
      const double have = r < got.size() ? got[r] : kM0;
      if (std::isnan(want))
        ASSERT_EQ(have, kM0) << "X" << c << " row " << r + 1;
      else
        ASSERT_EQ(have, want) << "X" << c << " row " << r + 1;
    }
  }
  EXPECT_EQ(Values(11), (std::vector<double>{42}));

  model.Undo();
  for (std::size_t c = 0; c < 12; ++c) {
    EXPECT_EQ(model.Data().columns[c].values, before.columns[c].values) << "X" << c + 1;
    EXPECT_EQ(model.Data().columns[c].name, before.columns[c].name) << "X" << c + 1;
    if (!before.columns[c].values.empty()) {
      EXPECT_EQ(model.Data().columns[c].type, before.columns[c].type) << "X" << c + 1;
    }
  }
  EXPECT_TRUE(model.UndoText().empty());
}

}  // namespace
}  // namespace tolvar::worksheet::test
