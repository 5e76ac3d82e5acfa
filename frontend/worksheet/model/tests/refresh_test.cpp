// What the grids show, and re-reading what a command changed: only the marked elements are
// decoded again, and a file that cannot be read leaves the window as it was.

#include <gmock/gmock.h>

#include <fstream>

#include "frontend/worksheet/model/tests/model_test_support.h"
#include "testing/files.h"

namespace tolvar::worksheet::test {
namespace {

class Display : public ModelFixture {
 protected:
  void SetUp() override { Open(Write(SampleWorksheet())); }
};

TEST_F(Display, ValuesCodesAndFactorLevels) {
  // Factor levels as labels; missing codes as one to three stars; the rest of a column empty.
  EXPECT_EQ(Shown(2, 1), "Low");
  EXPECT_EQ(Shown(2, 2), "High");
  EXPECT_EQ(Shown(4, 1), "*");
  EXPECT_EQ(Shown(4, 2), "**");
  EXPECT_EQ(Shown(4, 3), "***");
  EXPECT_EQ(Shown(4, 4), "4.25");
  EXPECT_EQ(Shown(1, 4), "9");
  for (std::int32_t item = 5; item <= 10; ++item) EXPECT_EQ(Shown(1, item), "") << item;
  EXPECT_EQ(Shown(5, 3), "3");  // a factor without labels shows its levels

  host.ordinals = true;
  model.RefreshDisplay();
  EXPECT_EQ(Shown(2, 1), "1");
  EXPECT_EQ(Shown(2, 2), "2");
}

TEST_F(Display, AValueThatDiffersFromACodeOnlyBeyondSinglePrecisionShowsAsMissing) {
  Worksheet ws = SampleWorksheet();
  ws.columns[0].values = {kM1 + 1.0 / 65536, kM1 + 0.01, 0.1};  // the file keeps 32 bits
  Open(Write(ws, "near.wor"));
  EXPECT_EQ(Shown(1, 1), "**");
  EXPECT_EQ(Shown(1, 2), "-9997.99");
  EXPECT_EQ(Shown(1, 3), "0.1");
  // A value within the labels names the level it rounds to; one past the labels (2.4 of two
  // levels, too), level 0 and below show as numbers.
  const std::pair<double, const char*> levels[] = {{3, "3"},    {0, "0"},     {2, "High"}, {1.4, "Low"}, {1.5, "High"},
                                                   {2.4, "2.4"}, {2.5, "2.5"}, {0.4, "0.4"}, {-1, "-1"}};
  ws.columns[1].values.clear();
  for (const auto& [value, shown] : levels) ws.columns[1].values.push_back(value);
  Open(Write(ws, "levels.wor"));
  for (std::size_t i = 0; i < std::size(levels); ++i)
    EXPECT_EQ(Shown(2, static_cast<std::int32_t>(i + 1)), levels[i].second) << levels[i].first;
}

TEST_F(Display, HeadingsAndNames) {
  const grid::GridModel& x = model.Grid(kColumnsGrid);
  EXPECT_EQ(x.Rows(), 12);  // heading, names, 10 values
  EXPECT_EQ(x.Cols(), 8);
  EXPECT_EQ(x.FrozenRows(), 1);
  EXPECT_EQ(x.TextMatrix(0, 1), "X1");
  EXPECT_EQ(x.TextMatrix(0, 2), "X2 - F");
  EXPECT_EQ(x.TextMatrix(0, 3), "X3*");
  EXPECT_EQ(x.TextMatrix(0, 6), "X6 - I");
  EXPECT_EQ(x.TextMatrix(0, 7), "X7");
  EXPECT_EQ(x.TextMatrix(1, 1), "Height");
  EXPECT_EQ(x.TextMatrix(1, 5), "");
  EXPECT_EQ(x.TextMatrix(2, 0), "1");
  EXPECT_EQ(x.TextMatrix(11, 0), "10");
  EXPECT_EQ(std::get<double>(x.Cell(grid::CellProperty::BackColor, 1, 4)), kNamesRowColour);
  EXPECT_EQ(std::get<double>(x.Cell(grid::CellProperty::Alignment, 1, 4)), 4.0);

  const grid::GridModel& labels = model.Grid(kLabelsGrid);
  EXPECT_EQ(labels.TextMatrix(0, 1), "L1");
  EXPECT_EQ(labels.TextMatrix(0, 2), "L2*");
  EXPECT_EQ(labels.TextMatrix(2, 1), "High");
  EXPECT_EQ(labels.TextMatrix(6, 0), "6");
  const grid::GridModel& strings = model.Grid(kStringsGrid);
  EXPECT_EQ(strings.TextMatrix(0, 1), "String values");
  EXPECT_EQ(strings.TextMatrix(3, 0), "S3");
  EXPECT_EQ(strings.TextMatrix(3, 1), "two words");
  EXPECT_EQ(strings.ColWidth(1), 8000);
  const grid::GridModel& constants = model.Grid(kConstantsGrid);
  EXPECT_EQ(constants.TextMatrix(0, 1), "Constant values");
  EXPECT_EQ(constants.TextMatrix(1, 0), "K1");
  EXPECT_EQ(constants.TextMatrix(1, 1), "2.5");
  EXPECT_EQ(constants.TextMatrix(2, 1), "");
  EXPECT_EQ(constants.ColWidth(0), 600);

  EXPECT_EQ(model.Caption(), "sample.wor - Current Worksheet");
  EXPECT_EQ(model.CurrentGridIndex(), kColumnsGrid);
  EXPECT_FALSE(model.Changed());
}

TEST_F(Display, FormatsAndTheFactorDropDown) {
  model.SetColumnFormat(4, "0.000");
  EXPECT_EQ(Shown(4, 4), "4.250");
  EXPECT_EQ(Shown(4, 1), "*");
  EXPECT_EQ(model.GetColumnFormat(4), "0.000");
  model.SetColumnFormat(1, "2");  // two significant digits, each value on its own
  EXPECT_EQ(Shown(1, 1), "5.0");
  EXPECT_EQ(Shown(1, 4), "9.0");
  model.SetConstantFormat(1, "0.00");
  EXPECT_EQ(model.Grid(kConstantsGrid).TextMatrix(1, 1), "2.50");
  model.SetColumnFormat(99, "0");  // outside the columns: nothing
  EXPECT_EQ(model.FactorDropDownList(2), "|Low|High");
  EXPECT_EQ(model.FactorDropDownList(5), "|1|2|3");
  EXPECT_EQ(model.FactorDropDownList(1), "");
  EXPECT_FALSE(model.CellEditAllowed(kColumnsGrid, 2, 3));
  EXPECT_TRUE(model.CellEditAllowed(kColumnsGrid, 1, 3));
  EXPECT_FALSE(model.CellEditAllowed(kLabelsGrid, 1, 2));
  EXPECT_TRUE(model.CellEditAllowed(kColumnsGrid, 2, 1));
}

class Refresh : public ModelFixture {
 protected:
  void SetUp() override {
    sample = SampleWorksheet();
    path = Write(sample);
    Open(path);
    readsBefore = model.Reads();
  }
  // The columns decoded since the worksheet was opened.
  std::int32_t ColumnReads() const { return model.Reads().columns - readsBefore.columns; }

  Worksheet sample;
  std::string path;
  ElementReads readsBefore;
};

TEST_F(Refresh, OnlyTheMarkedColumnsAreReadAgain) {
  sample.columns[0].values = {100, 200};  // changed in the file, but not reported
  sample.columns[2].values = {7, 8, 9};
  sample.columns[4].values = {3, 3};
  sample.columns[4].name = "Rain";
  Write(sample);
  model.UpdateWorksheet(path, 3, 1, "  ! !    !!!");  // marks past the last column are ignored
  EXPECT_EQ(model.Reads().lastColumns, (std::vector<std::int32_t>{3, 5}));
  EXPECT_EQ(ColumnReads(), 2);
  EXPECT_EQ(model.Reads().strings, readsBefore.strings);
  EXPECT_EQ(model.Reads().labelColumns, readsBefore.labelColumns);
  EXPECT_EQ(Shown(3, 1), "7");
  EXPECT_EQ(Shown(3, 4), "");
  EXPECT_EQ(Shown(5, 2), "3");
  EXPECT_EQ(model.Grid(kColumnsGrid).TextMatrix(1, 5), "Rain");
  EXPECT_EQ(model.Grid(kColumnsGrid).TextMatrix(0, 5), "X5 - F");
  EXPECT_EQ(Shown(1, 1), "5");  // not read again
  EXPECT_TRUE(model.Changed());
}

TEST_F(Refresh, AChangedLabelColumnRedrawsItsFactors) {
  sample.labelColumns[0].labels = {"Lo", "Hi"};
  Write(sample);
  model.UpdateWorksheet(path, 1, 1, "!  ");
  EXPECT_EQ(model.Grid(kLabelsGrid).TextMatrix(1, 1), "Lo");
  EXPECT_EQ(Shown(2, 2), "Hi");
  EXPECT_EQ(ColumnReads(), 0);
  EXPECT_EQ(model.Reads().labelColumns, readsBefore.labelColumns + 1);
}

TEST_F(Refresh, WithoutAKindOnlyColumnsWhoseAttributesDifferAreRead) {
  sample.columns[0].values = {1, 1, 1};  // values only: not read
  sample.columns[4].name = "Rain";       // name
  sample.columns[5].lock = 1;            // lock
  Write(sample);
  model.UpdateWorksheet(path, -1, 1, "");
  EXPECT_EQ(model.Reads().lastColumns, (std::vector<std::int32_t>{5, 6}));
  EXPECT_EQ(ColumnReads(), 2);
  EXPECT_EQ(model.GetColumnName(5), "Rain");
  EXPECT_EQ(model.Grid(kColumnsGrid).TextMatrix(0, 6), "X6 - I*");
  EXPECT_EQ(Shown(1, 1), "5");
}

TEST_F(Refresh, StringsConstantsAndTheMatrix) {
  sample.strings[1] = "new";
  sample.constants[1] = 4.0;
  sample.matrix = {};  // the server removed it
  sample.title = "Renamed";
  Write(sample);
  model.UpdateWorksheet(path, 0, 1, "");
  model.UpdateWorksheet(path, 2, 1, "");
  model.UpdateWorksheet(path, 4, 1, "");
  EXPECT_EQ(model.Grid(kStringsGrid).TextMatrix(2, 1), "new");
  EXPECT_EQ(model.Grid(kConstantsGrid).TextMatrix(2, 1), "4");
  EXPECT_EQ(model.GetElementLength(2, 2), 1);
  EXPECT_EQ(model.Data().matrix.order, 0);
  EXPECT_EQ(model.GetElementLength(4, 1), 0);
  EXPECT_EQ(model.GetTitle(), "Renamed");
  EXPECT_EQ(ColumnReads(), 0);
}

TEST_F(Refresh, NothingHappensWhileTheServerHasClosedItOrAReloadIsPending) {
  sample.columns[2].values = {7};
  Write(sample);
  host.serverClosed = true;
  model.UpdateWorksheet(path, 3, 1, "  !");
  host.serverClosed = false;
  model.SetReloadPending(true);
  model.UpdateWorksheet(path, 3, 1, "  !");
  EXPECT_EQ(ColumnReads(), 0);
  EXPECT_EQ(Shown(3, 1), "1");
}

TEST_F(Refresh, AFileThatCannotBeReadLeavesTheLastGoodState) {
  const std::vector<std::uint8_t> good = WriteWorksheet(sample);
  struct Damage {
    const char* what;
    std::function<void()> apply;
    std::string message;
  };
  const Damage damages[] = {
      {"truncated", [&] { testkit::WriteWholeFile(path, std::string(good.begin(), good.begin() + 400)); },
       std::string("Error 5 when opening or reading a worksheet: ") + kNotAWorksheet},
      {"offsets past the end",
       [&] {
         std::string bytes(good.begin(), good.end());
         bytes[200 + 5 * 20] = '\xFF';  // A(X,2), the column block's offset
         bytes[200 + 5 * 20 + 3] = '\x7F';
         testkit::WriteWholeFile(path, bytes);
       },
       std::string("Error 5 when opening or reading a worksheet: ") + kNotAWorksheet},
      {"vanished", [&] { std::filesystem::remove(path); },
       "Error 53 when opening or reading a worksheet: File not found"},
      {"a folder", [&] { std::filesystem::remove(path); std::filesystem::create_directory(path); },
       "Error 75 when opening or reading a worksheet: Path/File access error"},
  };
  for (const Damage& d : damages) {
    host.messages.clear();
    d.apply();
    model.UpdateWorksheet(path, 3, 1, "!!!!!!!");
    model.UpdateWorksheet(path, -1, 1, "");
    ASSERT_EQ(host.messages.size(), 2u) << d.what;
    EXPECT_EQ(host.messages[0].title, kEditWorksheetTitle) << d.what;
    EXPECT_EQ(host.messages[0].text, d.message) << d.what;
    EXPECT_EQ(Shown(1, 1), "5") << d.what;
    EXPECT_EQ(model.GetColumnName(1), "Height") << d.what;
    EXPECT_EQ(model.GetAValue(3, 0), 7) << d.what;
    std::filesystem::remove_all(path);
    testkit::WriteWholeFile(path, std::string(good.begin(), good.end()));
  }
  EXPECT_TRUE(host.commands.empty());
}

TEST_F(Refresh, AFileThatIsNoWorksheetIsClosedOnTheServer) {
  const std::string other = Path("text.wor");
  testkit::WriteWholeFile(other, "not a worksheet\r\n");
  host.currentPath = other;
  model.ReadCurrent(other, other, false);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, kNotAWorksheet);
  EXPECT_EQ(host.commands, (std::vector<std::string>{"CLO [discard]"}));
  EXPECT_EQ(Shown(1, 1), "5");
  EXPECT_EQ(model.Caption(), "sample.wor - Current Worksheet");
  EXPECT_EQ(model.Tag(), path);
}

TEST_F(Refresh, AResizedWorksheetIsReadWhole) {
  WorksheetSizes sizes;
  sizes.columns = 3;
  sizes.columnLength = 4;
  Worksheet small = NewWorksheet(sizes);
  small.columns[0] = {{1, 2}, kVariate, 0, 0, "A"};
  Write(small);
  model.UpdateWorksheet(path, 3, 1, "!");
  EXPECT_EQ(model.GetAValue(3, 0), 3);
  EXPECT_EQ(model.Grid(kColumnsGrid).Cols(), 4);
  EXPECT_EQ(model.Grid(kColumnsGrid).Rows(), 6);
  EXPECT_EQ(Shown(1, 2), "2");
  EXPECT_EQ(model.GetColumnName(1), "A");
}

TEST_F(ModelFixture, ACopyInTheTransferFolderSavesIntoTheWorkingFolderOnlyByItsName) {
  const std::string transfer = Path("Transfer/");
  std::filesystem::create_directory(transfer);
  host.transferFolder = transfer;
  host.workingFolder = Path("Working/");
  const std::string copy = Write(SampleWorksheet(), "Transfer/survey.wor");
  host.currentPath = copy;
  model.ReadCurrent(copy, copy, false);
  EXPECT_TRUE(model.Changed());
  EXPECT_EQ(model.Tag(), host.workingFolder + "survey.wor");
  EXPECT_EQ(model.TemporaryCopyPath(), copy);
  EXPECT_TRUE(model.ShowsServerWorksheet());

  // The user's own file: saved where it is.
  const std::string own = Write(SampleWorksheet(), "own.wor");
  host.currentPath = own;
  model.ReadCurrent(own, own, false);
  EXPECT_FALSE(model.Changed());
  EXPECT_EQ(model.Tag(), own);
  EXPECT_EQ(model.TemporaryCopyPath(), "");
}

// A copy left in the transfer folder by a run that did not end normally holds changes no file
// has: it opens changed, and saves into the file it was copied from when that is known.
TEST_F(ModelFixture, ACopyLeftInTheTransferFolderOpensChangedAndSavesWhereItCameFrom) {
  const std::string transfer = Path("Transfer/");
  std::filesystem::create_directory(transfer);
  host.transferFolder = transfer;
  host.workingFolder = Path("Working/");
  std::filesystem::create_directory(Path("data"));
  const std::string own = Write(SampleWorksheet(), "data/survey.wor");
  struct Case {
    const char* copy;
    std::string origin;  // the copy's record
    std::string tag;
    bool copySavedByName;  // a file of its name in the working folder is asked about
  };
  const Case cases[] = {
      {"survey.wor", own, own, false},
      {"survey_2.wor", own, own, false},
      {"UNTITLED.WOR", "", kUntitledWorksheet, false},
      {"library.wor", kUntitledWorksheet, kUntitledWorksheet, false},
      {"converted.wor", "", Path("Working/converted.wor"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copy);
    const std::string copy = Write(SampleWorksheet(), std::string("Transfer/") + c.copy);
    host.copyOrigins = {{copy, c.origin}};
    host.currentPath = copy;
    model.ReadCurrent(copy, copy, false);
    EXPECT_TRUE(model.Changed());
    EXPECT_EQ(model.Tag(), c.tag);
    EXPECT_EQ(model.TemporaryCopyPath(), c.copySavedByName ? copy : "");
    // The file the copy was made from is in use, as a file opened now would be.
    if (c.tag == own) {
      EXPECT_TRUE(WorksheetLock::InUse(own));
    }
  }

  // Saved, the worksheet is the file's once more; nothing is asked.
  host.copyOrigins = {{Path("Transfer/survey.wor"), own}};
  host.currentPath = Path("Transfer/survey.wor");
  model.ReadCurrent(host.currentPath, host.currentPath, false);
  ASSERT_TRUE(model.SaveForm(false, true));
  EXPECT_TRUE(host.proposedNames.empty());
  EXPECT_FALSE(model.Changed());
  EXPECT_EQ(host.recentFiles, std::vector<std::string>{own});
}

// Column widths and alignments belong to the worksheet they were set for: the next worksheet
// opened starts from the grid's own.
TEST_F(ModelFixture, ColumnWidthsAndAlignmentsDoNotPassToTheNextWorksheet) {
  const std::string first = Write(SampleWorksheet(), "first.wor");
  host.currentPath = first;
  model.ReadCurrent(first, first, false);
  model.SetCurrentGridIndex(kColumnsGrid);
  model.SetColumnAlignment(1, 2, 2400);
  const grid::GridModel& g = model.Grid(kColumnsGrid);
  ASSERT_EQ(g.ColWidth(1), 2400);
  ASSERT_EQ(g.ColAlignment(1), grid::Alignment::RightCenter);
  model.UpdateWorksheet(first, 3, 1, "!");
  EXPECT_EQ(g.ColWidth(1), 2400) << "the same worksheet read again keeps them";

  const std::string second = Write(SampleWorksheet(), "second.wor");
  host.currentPath = second;
  model.ReadCurrent(second, second, false);
  EXPECT_EQ(g.ColWidth(1), grid::GridModel::kDefaultColWidth);
  EXPECT_EQ(g.ColAlignment(1), grid::Alignment::General);
  EXPECT_EQ(g.ColAlignment(0), grid::Alignment::CenterCenter) << "the row numbers keep theirs";
}

// Trailing missing values are data: they are read, shown and left alone, and reading a
// worksheet leaves nothing to send to the server.
TEST_F(ModelFixture, TrailingMissingValuesAreReadAsTheyStand) {
  Worksheet ws = SampleWorksheet();
  ws.columns[0].values = {1, kM0, 2, kM0, kM0};
  Open(Write(ws));
  EXPECT_EQ(model.GetElementLength(3, 1), 5);
  EXPECT_EQ(Shown(1, 5), "*");
  EXPECT_FALSE(model.Changed());
  EXPECT_FALSE(model.HasPendingGridChanges());
  model.Deactivate();
  EXPECT_THAT(host.commands, ::testing::IsEmpty());
}

}  // namespace
}  // namespace tolvar::worksheet::test
