// Resizing the worksheet through the sizes dialogue: what is kept, what is asked, what is
// refused, and the round trip that hands the resized worksheet back to the server.

#include <gmock/gmock.h>

#include "frontend/worksheet/model/tests/model_test_support.h"

namespace tolvar::worksheet::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Refusal for sizes that would cut locked data. It comes instead of the question, so the user gets
// no chance to say yes.
constexpr const char* kLocked = "Resizing will remove some locked data from the worksheet";
constexpr const char* kQuestion = "Resizing will remove some data items from the worksheet. Do you want to continue?";

// Each test starts from a fresh sample file in which X3, label column 2 and the matrix are locked.
// A resize shows in the model at once but leaves the file alone until KeepForReload writes it, so
// the file can serve as the baseline.
class Resize : public ModelFixture {
 protected:
  void SetUp() override { Open(Write(SampleWorksheet())); }
  // The user changes the dialogue's area and presses OK.
  void Answer(std::function<void(SizeExchange&)> edit) {
    // The edit is captured by value because the dialogue runs later, inside ResizeWorksheet, after
    // Answer has returned. Clearing cancelled stands for the OK button.
    host.sizesDialogue = [edit](SizeExchange& area) {
      area.cancelled = false;
      edit(area);
    };
  }
  // Back to the worksheet file as written, past any reload that a resize left pending.
  void Reopen() {
    // While a reload is pending, a further resize is refused, so the wait has to be ended by
    // ReadCurrent before the file is opened afresh.
    if (model.ReloadPending()) model.ReadCurrent(host.currentPath, host.currentPath, false);
    Open(host.currentPath);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& m : host.messages) texts.push_back(m.text);
    return texts;
  }
};

TEST_F(Resize, TheDialogueShowsTheWorksheetsSizesAndCodes) {
  SizeExchange shown;
  host.sizesDialogue = [&](SizeExchange& area) { shown = area; };
  EXPECT_FALSE(model.ResizeWorksheet());  // OK without a change changes nothing
  // The index is the kind of element, the same number that GetAValue takes first: 0 strings, 1
  // label columns, 2 constants, 3 data columns, 4 the matrix. So the sample has 7 data columns
  // with room for 10 values each.
  EXPECT_EQ(shown.sizes.number, (std::array<std::int16_t, 5>{3, 3, 3, 7, 4}));
  EXPECT_EQ(shown.sizes.length, (std::array<std::int32_t, 5>{20, 6, 1, 10, 4}));
  EXPECT_EQ(shown.missingCodes, (std::array<float, 3>{-9999.0f, -9998.0f, -9997.0f}));
  EXPECT_THAT(host.commands, IsEmpty());
  EXPECT_FALSE(model.ReloadPending());

  host.sizesDialogue = nullptr;  // Cancel
  EXPECT_FALSE(model.ResizeWorksheet());
  EXPECT_THAT(host.commands, IsEmpty());
  EXPECT_THAT(host.messages, IsEmpty());
}

// The path is cleared from inside the dialogue, so ResizeWorksheet has to look at it again after
// the dialogue returns. The 9 columns asked for are then dropped and the model keeps its 7.
TEST_F(Resize, AWorksheetTheServerClosedWhileTheDialogueShowedIsLeftAlone) {
  Answer([&](SizeExchange& area) {
    area.sizes.number[3] = 9;
    host.currentPath.clear();  // a macro closed the worksheet meanwhile
  });
  EXPECT_FALSE(model.ResizeWorksheet());
  EXPECT_FALSE(model.ReloadPending());
  EXPECT_THAT(host.commands, IsEmpty());
  EXPECT_EQ(model.GetAValue(3, 0), 7);
}

// The sample's locks are in force here, which shows that a lock bars the loss of data and not a
// change of size.
TEST_F(Resize, GrowingKeepsEveryValueAndAsksTheServerToClose) {
  model.SetColumnFormat(1, "0.00");
  Answer([](SizeExchange& area) {
    area.sizes.number[3] = 10;
    area.sizes.length[3] = 20;
    area.sizes.length[1] = 8;
    area.sizes.number[0] = 5;
  });
  ASSERT_TRUE(model.ResizeWorksheet());
  // ElementsAre fixes the order as well as the number of commands: the close goes first, then the
  // note.
  EXPECT_THAT(host.commands, ElementsAre("REM V1:CLO [discard]", "Note - Resizing the worksheet"));
  EXPECT_TRUE(model.ReloadPending());
  EXPECT_THAT(host.messages, IsEmpty());  // nothing is lost, nothing asked

  EXPECT_EQ(model.GetAValue(3, 0), 10);
  EXPECT_EQ(model.GetAValue(3, 1), 20);
  EXPECT_EQ(model.GetAValue(3, 3), 100);
  EXPECT_EQ(model.GetAValue(1, 1), 8);
  EXPECT_EQ(model.GetAValue(0, 0), 5);
  // The grid has one column and two rows more than the data: 10 columns give 11, and 20 values
  // give 22 rows.
  EXPECT_EQ(model.Grid(kColumnsGrid).Cols(), 11);
  EXPECT_EQ(model.Grid(kColumnsGrid).Rows(), 22);
  EXPECT_EQ(model.GetColumnNameEx(1), "Height");
  EXPECT_EQ(Shown(1, 4), "9.00");  // the display format stays with its column
  EXPECT_EQ(Shown(2, 2), "High");  // factor levels still name their labels
  // The element length counts the values a column holds, not the room it has: X1 keeps its 4
  // values although there is now room for 20, and the new X10 starts with 0.
  EXPECT_EQ(model.GetElementLength(3, 1), 4);
  EXPECT_EQ(model.GetElementLength(3, 10), 0);
  EXPECT_EQ(model.GetElementLock(3, 3), 1);
  EXPECT_EQ(model.GetFactorValues(2), "Low\r\nHigh");
  EXPECT_EQ(model.Data().strings[2], "two words");
  EXPECT_EQ(model.GetAValue(4, 5), 2);  // the matrix stays
  EXPECT_EQ(model.GetTitle(), "Sample survey");

  // A second resize waits for the reload.
  EXPECT_FALSE(model.ResizeWorksheet());
  // The dialogue's callback is still installed, so a count of 1 proves that the second call
  // returned before showing it.
  EXPECT_EQ(host.sizesDialogueShown, 1);
}

TEST_F(Resize, LockedDataIsNeverRemoved) {
  // Each edit cuts into one locked item. Two data columns would drop X3, and a length of 3 would
  // cut its 4 values; a matrix size of 1 is too small for the locked matrix of order 2.
  const struct {
    const char* what;
    std::function<void(SizeExchange&)> edit;
  } cases[] = {
      {"fewer data columns than a locked one", [](SizeExchange& a) { a.sizes.number[3] = 2; }},
      {"columns shorter than a locked column", [](SizeExchange& a) { a.sizes.length[3] = 3; }},
      {"fewer label columns than a locked one", [](SizeExchange& a) { a.sizes.number[1] = 1; }},
      {"label columns shorter than a locked one", [](SizeExchange& a) { a.sizes.length[1] = 2; }},
      {"no room for the locked matrix", [](SizeExchange& a) { a.sizes.number[4] = a.sizes.length[4] = 1; }},
  };
  for (const auto& c : cases) {
    host.messages.clear();
    // Capturing by reference works because ResizeWorksheet runs the callback within the same pass
    // of the loop, while c is still alive.
    Answer([&](SizeExchange& area) {
      c.edit(area);
      // A harmless change goes along with the refused one. The check of code 0 after the loop
      // shows that a refusal is all or nothing: the new code is not taken over either.
      area.missingCodes[0] = 1;  // refused with the rest
    });
    EXPECT_FALSE(model.ResizeWorksheet()) << c.what;
    EXPECT_THAT(Texts(), ElementsAre(kLocked)) << c.what;
  }
  EXPECT_THAT(host.commands, IsEmpty());
  EXPECT_EQ(model.GetAValue(3, 0), 7);
  EXPECT_EQ(model.GetAValue(3, 1), 10);
  EXPECT_EQ(model.GetMissingValue(0), kM0);
  EXPECT_EQ(model.GetElementLength(3, 3), 4);
}

class ResizeUnlocked : public Resize {
 protected:
  // Replaces the base SetUp and writes the sample without its three locks, so that loss of data
  // leads to the question instead of the refusal. The indices count from 0: columns[2] is X3 and
  // labelColumns[1] is the second label column.
  void SetUp() override {
    Worksheet ws = SampleWorksheet();
    ws.columns[2].lock = 0;
    ws.labelColumns[1].lock = 0;
    ws.matrix.lock = 0;
    Open(Write(ws));
  }
};

TEST_F(ResizeUnlocked, DataGoesOnlyAfterYes) {
  // The boundary is what is stored, not the nominal size. X1 holds 4 values, so a length of 4
  // passes silently and 3 asks; dropping the empty, unnamed X7 passes, while going down to 5
  // columns asks.
  const struct {
    const char* what;
    std::function<void(SizeExchange&)> edit;
    bool asks;
  } cases[] = {
      {"a column shorter than its values", [](SizeExchange& a) { a.sizes.length[3] = 3; }, true},
      {"a column exactly as long as its values", [](SizeExchange& a) { a.sizes.length[3] = 4; }, false},
      {"fewer columns, the last one empty and unnamed", [](SizeExchange& a) { a.sizes.number[3] = 6; }, false},
      {"fewer columns, a named one with values", [](SizeExchange& a) { a.sizes.number[3] = 5; }, true},
      {"fewer strings, the last one holding text", [](SizeExchange& a) { a.sizes.number[0] = 2; }, true},
      {"fewer constants, the last one holding a value", [](SizeExchange& a) { a.sizes.number[2] = 2; }, true},
      {"fewer label columns, the last one empty", [](SizeExchange& a) { a.sizes.number[1] = 2; }, false},
      {"shorter label columns", [](SizeExchange& a) { a.sizes.length[1] = 2; }, true},
      {"no matrix", [](SizeExchange& a) { a.sizes.number[4] = a.sizes.length[4] = 0; }, true},
  };
  for (const auto& c : cases) {
    host.messages.clear();
    host.answerYes = false;
    Answer(c.edit);
    // With the answer set to No, the resize succeeds exactly in the cases that do not ask, so the
    // one flag gives both the expected result and the expected messages.
    EXPECT_EQ(model.ResizeWorksheet(), !c.asks) << c.what;
    EXPECT_EQ(Texts(), c.asks ? std::vector<std::string>{kQuestion} : std::vector<std::string>{}) << c.what;
    // The cases that do not ask really resize and leave a reload pending. Without reopening, the
    // next case would be refused before its dialogue showed.
    Reopen();
  }
  EXPECT_EQ(model.GetAValue(3, 1), 10);  // No changed nothing

  host.answerYes = true;
  // Earlier cases that went through have left their own close commands, and front() below must see
  // the one from this resize.
  host.commands.clear();
  Answer([](SizeExchange& area) { area.sizes.length[3] = 3; });
  ASSERT_TRUE(model.ResizeWorksheet());
  EXPECT_EQ(model.GetAValue(3, 1), 3);
  // X1 holds 5, 3, the missing code and 9. Cutting at 3 drops the 9, and the missing code becomes
  // the last value, shown as "*".
  EXPECT_EQ(model.GetElementLength(3, 1), 3);  // X1 held 4 values
  EXPECT_EQ(Shown(1, 3), "*");
  EXPECT_EQ(model.GetElementLength(3, 2), 3);
  EXPECT_EQ(model.Grid(kColumnsGrid).Rows(), 5);
  EXPECT_EQ(host.commands.front(), "REM V1:CLO [discard]");
}

TEST_F(ResizeUnlocked, SixtyColumnsOfTwentyThousandRowsAndBackKeepTheData) {
  // The baseline is loaded from the file before the first resize, because the round trip below
  // overwrites that file.
  const Worksheet before = LoadWorksheetFile(host.currentPath).worksheet;
  // Out to 60 columns of 20,000 rows, through the server's round trip.
  Answer([](SizeExchange& area) {
    area.sizes.number[3] = 60;
    area.sizes.length[3] = 20000;
  });
  ASSERT_TRUE(model.ResizeWorksheet());
  // Stands for the server reporting its close. KeepForReload leaves the file untouched until this
  // is set, and ReadCurrent then ends the wait so that a second resize is possible.
  host.serverClosed = true;
  ASSERT_TRUE(model.KeepForReload(true));
  model.ReadCurrent(host.currentPath, host.currentPath, false);
  Open(host.currentPath);
  EXPECT_EQ(model.GetAValue(3, 0), 60);
  EXPECT_EQ(model.GetAValue(3, 1), 20000);
  EXPECT_EQ(model.Grid(kColumnsGrid).Rows(), 20002);
  EXPECT_THAT(Texts(), IsEmpty());

  // Back to the former sizes: every value fits, so nothing is asked and nothing is lost.
  Answer([&](SizeExchange& area) {
    area.sizes.number[3] = static_cast<std::int16_t>(before.columns.size());
    area.sizes.length[3] = before.entry(ElementKind::Column).length;
  });
  ASSERT_TRUE(model.ResizeWorksheet());
  EXPECT_THAT(Texts(), IsEmpty());
  host.serverClosed = true;
  ASSERT_TRUE(model.KeepForReload(true));
  // Compared from the file rather than from the model, so the check covers what was written as
  // well as what was resized in memory.
  const Worksheet after = LoadWorksheetFile(host.currentPath).worksheet;
  ASSERT_EQ(after.columns.size(), before.columns.size());
  for (std::size_t i = 0; i < before.columns.size(); ++i) {
    EXPECT_EQ(after.columns[i].values, before.columns[i].values) << "X" << i + 1;
    EXPECT_EQ(after.columns[i].name, before.columns[i].name) << "X" << i + 1;
  }

  // Shorter than the values: asked first, and No keeps everything.
  model.ReadCurrent(host.currentPath, host.currentPath, false);
  Open(host.currentPath);
  host.answerYes = false;
  Answer([](SizeExchange& area) { area.sizes.length[3] = 2; });
  EXPECT_FALSE(model.ResizeWorksheet());
  EXPECT_THAT(Texts(), ElementsAre(kQuestion));
  EXPECT_EQ(model.GetAValue(3, 1), before.entry(ElementKind::Column).length);
}

TEST_F(ResizeUnlocked, FewerColumnsDropTheirLinksAndNoMatrixDropsIt) {
  Answer([](SizeExchange& area) {
    area.sizes.number[3] = 4;
    area.sizes.number[4] = area.sizes.length[4] = 0;
  });
  // Dropping the matrix needs a yes. No answer is set here, so the test relies on the recording
  // host agreeing by default.
  ASSERT_TRUE(model.ResizeWorksheet());
  EXPECT_EQ(model.GetAValue(3, 0), 4);
  EXPECT_EQ(model.GetAValue(4, 0), 0);
  EXPECT_EQ(model.GetAValue(4, 5), 0);
  EXPECT_EQ(model.Data().links.size(), 1u);  // X2 -> L1 stays; X6's go with X6
  EXPECT_EQ(model.GetElementLabel(3, 2), 1);
}

TEST_F(Resize, CodesSizesTheFileCannotHoldAndNegativeSizes) {
  Answer([](SizeExchange& area) { area.missingCodes = {-1, -2, -2}; });
  ASSERT_TRUE(model.ResizeWorksheet());
  EXPECT_EQ(model.GetMissingValue(0), -1);
  EXPECT_EQ(model.GetMissingValue(1), -2);
  // The third code repeats the second, so -1, -2, -2 counts as two.
  EXPECT_EQ(model.GetCValue(13), 2);  // two distinct codes
  EXPECT_EQ(Shown(4, 1), "-9999");    // old codes are values now

  Reopen();
  host.commands.clear();
  host.messages.clear();
  Answer([](SizeExchange& area) { area.sizes.number[3] = 200; });
  EXPECT_FALSE(model.ResizeWorksheet());
  ASSERT_EQ(host.messages.size(), 1u);
  // Just the opening words are compared; the reason that follows is left open.
  EXPECT_THAT(host.messages[0].text, ::testing::StartsWith("The worksheet cannot take these sizes: "));
  Answer([](SizeExchange& area) { area.sizes.length[1] = -3; });
  EXPECT_FALSE(model.ResizeWorksheet());
  // The earlier refusal is still in the list, so the newest message is taken from the back.
  EXPECT_EQ(host.messages.back().text, "The worksheet sizes cannot be negative.");
  EXPECT_THAT(host.commands, IsEmpty());
  EXPECT_EQ(model.GetAValue(3, 0), 7);
}

TEST_F(Resize, AWorksheetOfItsOwnIsMarkedChangedAndNothingIsSent) {
  // This second model loads the file itself and has no server worksheet behind it. There is nobody
  // to close or reopen the file, so the resize takes effect at once, marks the worksheet changed
  // and leaves no reload pending.
  WorksheetWindowModel own(host);
  ASSERT_TRUE(own.LoadWorksheetFile(host.currentPath));
  Answer([](SizeExchange& area) { area.sizes.number[3] = 9; });
  ASSERT_TRUE(own.ResizeWorksheet());
  EXPECT_TRUE(own.Changed());
  EXPECT_FALSE(own.ReloadPending());
  EXPECT_THAT(host.commands, IsEmpty());
  EXPECT_FALSE(own.ResizeSSPMatrix(6));
}

TEST_F(Resize, TheReloadWritesTheServersFileOnceTheServerHasClosedIt) {
  const std::string file = host.currentPath;
  Answer([](SizeExchange& area) {
    area.sizes.number[3] = 9;
    area.sizes.length[3] = 15;
  });
  ASSERT_TRUE(model.ResizeWorksheet());
  host.commands.clear();
  // Closing before the server has closed the worksheet: the window waits, the file is untouched.
  EXPECT_TRUE(model.KeepForReload(true));
  EXPECT_THAT(host.commands, IsEmpty());
  // The model already has 9 columns while the file still has 7: writing waits for the server's
  // close, although KeepForReload has returned true.
  EXPECT_EQ(LoadWorksheetFile(file).worksheet.columns.size(), 7u);

  host.serverClosed = true;
  EXPECT_TRUE(model.KeepForReload(true));
  EXPECT_THAT(host.commands, ElementsAre("OPEn @" + file + ":DED ON [discard]"));
  const Worksheet written = LoadWorksheetFile(file).worksheet;
  EXPECT_EQ(written.columns.size(), 9u);
  EXPECT_EQ(written.entry(ElementKind::Column).length, 15);
  // The room grew to 15, but no padding is written: X1 still has its 4 values.
  EXPECT_EQ(written.columns[0].values, (std::vector<double>{5, 3, kM0, 9}));
  EXPECT_EQ(written.columns[0].name, "Height");
  EXPECT_EQ(written.matrix.order, 2);

  // The server opens it again: memory already holds it.
  const std::string tag = model.Tag();
  // The count of column reads is taken before ReadCurrent and compared afterwards. An equal count
  // proves that the model kept its memory and did not read the columns from the file again.
  const std::int32_t reads = model.Reads().columns;
  model.ReadCurrent(file, file, false);
  EXPECT_FALSE(model.ReloadPending());
  EXPECT_TRUE(model.Changed());
  EXPECT_EQ(model.Tag(), tag);
  EXPECT_EQ(model.Reads().columns, reads);
  EXPECT_EQ(model.GetAValue(3, 0), 9);
  EXPECT_FALSE(host.serverClosed);
  // ReadCurrent has cleared both the pending reload and serverClosed, so there is nothing left to
  // keep and the call returns false.
  EXPECT_FALSE(model.KeepForReload(true));  // an ordinary close now
}

TEST_F(Resize, AFailedWriteLeavesTheServersFileAndReadsItAgain) {
  const std::string file = host.currentPath;
  Answer([](SizeExchange& area) { area.sizes.number[3] = 9; });
  ASSERT_TRUE(model.ResizeWorksheet());
  host.commands.clear();
  // The server's "file" is a folder: the write fails and nothing is put in its place.
  const std::string folderPath = Path("folder.wor");
  std::filesystem::create_directory(folderPath);
  // KeepForReload writes to the host's current path, so pointing that at a folder makes the write
  // fail while the real worksheet file stays as it was.
  host.currentPath = folderPath;
  host.serverClosed = true;
  EXPECT_TRUE(model.KeepForReload(false));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_THAT(host.messages[0].text,
              ::testing::StartsWith("The resized worksheet could not be written, so the worksheet keeps its former sizes."));
  // The server is told to open its worksheet even after a failed write; otherwise the window would
  // go on waiting for a reload that never comes.
  EXPECT_THAT(host.commands, ElementsAre("OPEn @" + folderPath + " [discard]"));
  EXPECT_TRUE(std::filesystem::is_directory(folderPath));
  // The server opens its worksheet as it was: the window reads it again.
  model.ReadCurrent(file, file, false);
  EXPECT_FALSE(model.ReloadPending());
  // Unlike after a successful write, the 9 columns in memory are given up and the file's 7 are
  // read.
  EXPECT_EQ(model.GetAValue(3, 0), 7);
}

TEST_F(Resize, ResizeSSPMatrixDropsTheMatrixAndHasTheServerClose) {
  ASSERT_TRUE(model.ResizeSSPMatrix(6));
  EXPECT_THAT(host.commands, ElementsAre("CLO"));
  EXPECT_TRUE(model.ReloadPending());
  EXPECT_EQ(model.GetAValue(4, 0), 6);
  EXPECT_EQ(model.GetAValue(4, 1), 6);
  EXPECT_EQ(model.GetAValue(4, 3), 140);
  // The matrix has its new size of 6 but holds no data: this value was 2 for the sample's matrix
  // and is 0 once the matrix is gone.
  EXPECT_EQ(model.GetAValue(4, 5), 0);
  host.serverClosed = true;
  ASSERT_TRUE(model.KeepForReload(true));
  EXPECT_EQ(LoadWorksheetFile(host.currentPath).worksheet.entry(ElementKind::Matrix).count, 6);
}

}  // namespace
}  // namespace tolvar::worksheet::test
