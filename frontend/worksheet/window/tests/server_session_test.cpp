// The worksheet window beside the real stand-in server over a real transfer folder: the
// server's worksheet shows when it is created, and after a command only the columns that the
// command changed are read again; a resized worksheet goes to the server and comes back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTimer>

#include "converter/core/tests/typed_numbers.h"
#include "frontend/core/link/tests/link_test_support.h"
#include "platform/conventions/tests/typed_decimals.h"
#include "frontend/worksheet/window/frm_worksheet.h"
#include "frontend/worksheet/window/link_adapter.h"
#include "frontend/worksheet/window/tests/window_test_support.h"
#include "frontend/worksheet/file/worksheet_file.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/testing/user_actions.h"
#include "platform/conventions/numbers.h"
#include "testing/files.h"

namespace tolvar::worksheet::test {
namespace {

using link::test::ManualPollingTimer;

class WorksheetSession : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string base = root.Path().string() + "/";
    link::LinkSettings settings;
    settings.folders.tempFolder = base + "Temp/";
    settings.folders.workingFolder = base + "Working/";
    settings.folders.programFolder = link::test::ServerProgramFolder();
    std::filesystem::create_directories(settings.folders.tempFolder);
    std::filesystem::create_directories(settings.folders.workingFolder);
    settings.serverMemory = 64;
    settings.timing.busyPoll = std::chrono::milliseconds(20);
    settings.timing.readyPoll = std::chrono::milliseconds(50);
    settings.timing.readyWaitStep = std::chrono::milliseconds(5);
    paths = std::make_unique<sys::ServerPaths>(base + "Private/");
    serverLink = std::make_unique<link::ServerLink>(settings, link::LinkServices{prompts, processes, *paths, timer, log},
                                                    link::LinkWindows{adapter, log, log, log, log});
    host = std::make_unique<LinkWorksheetHost>(*serverLink, prompts, flags, paths.get());
    window = std::make_unique<frmWorksheet>(frame, *host, counters);
    adapter.Attach(*window);
    ui::test::ShowAndActivate(frame);

    serverLink->PrepareTransferFolder();
    serverLink->ResetTransferCounters();
    ASSERT_TRUE(serverLink->ResetTransferFolder());
    {
      const link::test::ScopedEnvironment record("TLVSTART_RECORD", RecordFile());
      serverLink->StartServer();
    }
    ASSERT_TRUE(Pump([&] { return serverLink->State() == link::ServerState::Ready; })) << "the server never became ready";
  }
  void TearDown() override {
    // The window closes the server's worksheet while the link is there, as in the program.
    if (window && window->IsLoaded()) window->Unload();
    serverLink.reset();  // asks the server to quit
    frame.Unload();
    ui::test::ProcessEvents();
  }

  bool Pump(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + link::test::kBoundedWait;
    for (;;) {
      serverLink->PollingTick();
      if (done()) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(link::test::kPumpStep);
    }
  }
  void Run(const std::string& command) {
    serverLink->SendCommand(command);
    ASSERT_TRUE(Pump([&] { return serverLink->State() == link::ServerState::Ready; })) << "no end of: " << command;
  }
  std::string RecordFile() const { return root.Path().string() + "/record.bin"; }
  std::string Shown(std::int32_t column, std::int32_t item) const {
    return window->Model().Grid(kColumnsGrid).TextMatrix(item + 1, column);
  }

  testkit::TemporaryFolder root{"worksheet-session"};
  ui::test::ScriptedPrompts prompts;
  sys::Processes processes;
  std::unique_ptr<sys::ServerPaths> paths;
  ManualPollingTimer timer;
  link::LinkCallLog log;
  WorksheetLinkAdapter adapter;
  std::unique_ptr<link::ServerLink> serverLink;
  WorksheetFlags flags;
  std::unique_ptr<LinkWorksheetHost> host;
  MainFrame frame;
  WorksheetWindowCounters counters;
  std::unique_ptr<frmWorksheet> window;
};

TEST_F(WorksheetSession, ACommandThatChangesX3AndX5ReadsThoseTwoAgain) {
  Run("CREate @survey.wor;COLumns 10 20");
  ASSERT_TRUE(window->Model().HasWorksheet());
  EXPECT_TRUE(window->IsShown());
  EXPECT_EQ(window->Caption(), "survey.wor - Current Worksheet");
  EXPECT_EQ(window->Model().GetAValue(3, 0), 10);
  const std::int32_t readsBefore = window->Model().Reads().columns;

  Run("ENTer X3\r\n1.5\r\n2\r\n-3\r\n\r\nNAMe X5 'Rain'");
  EXPECT_EQ(window->Model().Reads().lastColumns, (std::vector<std::int32_t>{3, 5}));
  EXPECT_EQ(window->Model().Reads().columns - readsBefore, 2);
  EXPECT_EQ(Shown(3, 1), "1.5");
  EXPECT_EQ(Shown(3, 2), "2");
  EXPECT_EQ(Shown(3, 3), "-3");
  EXPECT_EQ(Shown(3, 4), "");
  const grid::GridModel& g = window->Model().Grid(kColumnsGrid);
  EXPECT_EQ(g.TextMatrix(0, 5) + " " + g.TextMatrix(1, 5), "X5 Rain");
  EXPECT_EQ(window->Model().GetColumnNoFromName("rain"), 5);
  EXPECT_EQ(window->Model().GetElementLength(3, 3), 3);
  // The grid control draws what the model now holds.
  ui::FlexGrid* control = window->GridControl(kColumnsGrid);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->View().ItemModel().data(control->View().ItemModel().index(1, 5)).toString(), "Rain");
  EXPECT_TRUE(window->Model().Changed());
}

TEST_F(WorksheetSession, AFactorWithLabelsAndTheServerClosingTheWorksheet) {
  Run("CREate @levels.wor;COLumns 5 10");
  Run("ENTer L1\r\n\"Dry\"\r\n\"Wet\"\r\n\r\nENTer X1\r\n1\r\n2\r\n2\r\n-9999\r\n\r\nFACtor X1 L1");
  EXPECT_EQ(Shown(1, 1), "Dry");
  EXPECT_EQ(Shown(1, 2), "Wet");
  EXPECT_EQ(Shown(1, 4), "*");
  EXPECT_EQ(window->Model().Grid(kColumnsGrid).TextMatrix(0, 1), "X1 - F");
  EXPECT_EQ(window->Model().GetFactorValues(1), "Dry\r\nWet");
  flags.factorLevelsAsOrdinals = true;
  window->RefreshDisplay();
  EXPECT_EQ(Shown(1, 2), "2");

  Run("CLOse");
  EXPECT_FALSE(window->IsLoaded());
  EXPECT_TRUE(serverLink->ServerClosedWorksheet());
}

TEST_F(WorksheetSession, AResizedWorksheetGoesToTheServerAndComesBack) {
  Run("CREate @grow.wor;COLumns 5 10");
  Run("ENTer X1\r\n1.5\r\n2\r\n-3\r\n\r\nNAMe X1 'Rain'");
  const std::string serverFile = serverLink->CurrentWorksheetPath();
  SizeExchange shown;
  host->SetSizesDialogue([&](SizeExchange& area) {
    shown = area;
    area.cancelled = false;
    area.sizes.number[3] = 8;
    area.sizes.length[3] = 25;
  });
  ASSERT_TRUE(window->ResizeWorksheet());
  EXPECT_EQ(shown.sizes.number[3], 5);
  EXPECT_EQ(shown.sizes.length[3], 10);
  ASSERT_TRUE(window->Model().ReloadPending());
  // The server closes the worksheet, the window writes the resized one into the server's file
  // and stays, and the server opens the file again.
  ASSERT_TRUE(Pump([&] { return serverLink->State() == link::ServerState::Ready && !window->Model().ReloadPending(); }))
      << "the worksheet did not come back";
  EXPECT_TRUE(window->IsLoaded());
  EXPECT_EQ(serverLink->CurrentWorksheetPath(), serverFile);
  EXPECT_FALSE(serverLink->ServerClosedWorksheet());
  EXPECT_THAT(prompts.Questions(), ::testing::IsEmpty());

  const std::string record = testkit::ReadWholeFile(RecordFile());
  const std::size_t close = record.find("REM V1:CLO");
  const std::size_t note = record.find("Note - Resizing the worksheet");
  const std::size_t open = record.find("OPEn @" + serverFile + ":DED ON");
  ASSERT_NE(close, std::string::npos) << record;
  ASSERT_NE(note, std::string::npos) << record;
  ASSERT_NE(open, std::string::npos) << record;
  EXPECT_LT(close, note);
  EXPECT_LT(note, open);

  // The window shows the new sizes with the old values.
  EXPECT_EQ(window->Model().GetAValue(3, 0), 8);
  EXPECT_EQ(window->Model().GetAValue(3, 1), 25);
  EXPECT_EQ(window->Model().Grid(kColumnsGrid).Cols(), 9);
  EXPECT_EQ(Shown(1, 1), "1.5");
  EXPECT_EQ(Shown(1, 3), "-3");
  EXPECT_EQ(window->Model().GetColumnNoFromName("Rain"), 1);
  // The server works on the resized worksheet: a column past the old ones, rows past the old
  // length.
  std::string rows;
  for (int i = 1; i <= 22; ++i) rows += std::to_string(i) + "\r\n";
  Run("ENTer X8\r\n" + rows + "\r\n");
  EXPECT_EQ(window->Model().GetElementLength(3, 8), 22);
  EXPECT_EQ(Shown(8, 22), "22");
  EXPECT_EQ(Shown(1, 2), "2");
}

TEST_F(WorksheetSession, TypedEditsReachTheServerAndComeBackThroughTheRefresh) {
  Run("CREate @edit.wor;COLumns 6 20");
  Run("WARn ON");
  ASSERT_TRUE(serverLink->WarningsOn());
  ui::FlexGrid* columns = window->GridControl(kColumnsGrid);
  grid::GridModel& g = window->Model().Grid(kColumnsGrid);
  const auto type = [&](std::int32_t row, std::int32_t col, const std::string& text) {
    g.Select(row, col, row, col);
    if (!columns->EditCell()) return false;
    columns->SetEditText(text);
    return columns->FinishEditing(true);
  };
  ASSERT_TRUE(type(3, 3, "3.5"));  // X3, value 2
  ASSERT_TRUE(type(1, 5, "Rain"));
  EXPECT_EQ(Shown(3, 1), "*");
  const std::string before = testkit::ReadWholeFile(RecordFile());
  window->SubmitGridChanges();
  ASSERT_TRUE(Pump([&] { return serverLink->State() == link::ServerState::Ready; }));

  const std::string missing = conv::Str(window->Model().GetMissingValue(0));
  const std::string sent = testkit::ReadWholeFile(RecordFile()).substr(before.size());
  // Byte for byte, with the link's end of a command file.
  EXPECT_EQ(sent, "WARn OFF\rNAM X5 'Rain'\rENT X3\r" + missing + "\r 3.5\r\rWARn ON\r\r\n\r\n");
  // The server's file holds the edits, and the window shows what it read back from it.
  const Worksheet filed = LoadWorksheetFile(serverLink->CurrentWorksheetPath()).worksheet;
  EXPECT_EQ(filed.columns[2].values, (std::vector<double>{window->Model().GetMissingValue(0), 3.5}));
  EXPECT_EQ(filed.columns[4].name, "Rain");
  const std::vector<std::int32_t>& reread = window->Model().Reads().lastColumns;
  EXPECT_NE(std::find(reread.begin(), reread.end(), 3), reread.end());
  EXPECT_EQ(Shown(3, 2), "3.5");
  EXPECT_EQ(Shown(3, 1), "*");
  EXPECT_EQ(window->Model().GetColumnName(5), "Rain");
  EXPECT_EQ(window->Model().GetElementLength(3, 3), 2);
  EXPECT_TRUE(serverLink->WarningsOn());
  EXPECT_FALSE(window->Model().HasPendingGridChanges());

  // A locked column's values are not typed into.
  Run("ENTer X1\r\n4\r\n\r\nLOCk X1");
  EXPECT_EQ(g.TextMatrix(0, 1), "X1*");
  g.Select(2, 1, 2, 1);
  EXPECT_FALSE(columns->EditCell());
  EXPECT_FALSE(window->Model().HasPendingGridChanges());
  EXPECT_EQ(Shown(1, 1), "4");
}

TEST_F(WorksheetSession, EveryKindOfEditIsCarriedOutByTheServer) {
  Run("CREate @kinds.wor;COLumns 4 10");
  Run("ENTer X4\r\n1\r\n2\r\n\r\nNAMe X4 'Gone'");
  WorksheetWindowModel& model = window->Model();
  const auto type = [&](int grid, std::int32_t row, std::int32_t col, const std::string& text) {
    model.SetCurrentGridIndex(grid);
    model.SetEditCell(row, col);
    return model.ValidateCellEdit(text, false);
  };
  ASSERT_TRUE(type(kColumnsGrid, 2, 2, "north"));  // X2 becomes a factor labelled by L1
  ASSERT_TRUE(type(kColumnsGrid, 3, 2, "south"));
  ASSERT_TRUE(type(kColumnsGrid, 4, 2, "north"));
  ASSERT_TRUE(type(kStringsGrid, 1, 1, "Rain: 2004; all"));
  ASSERT_TRUE(type(kConstantsGrid, 1, 1, "-2.5"));
  ASSERT_TRUE(type(kColumnsGrid, 3, 4, ""));  // X4 emptied: it goes, its name stays
  ASSERT_TRUE(type(kColumnsGrid, 2, 4, ""));
  window->SubmitGridChanges();
  ASSERT_TRUE(Pump([&] { return serverLink->State() == link::ServerState::Ready; }));
  EXPECT_THAT(prompts.Questions(), ::testing::IsEmpty());

  const Worksheet filed = LoadWorksheetFile(serverLink->CurrentWorksheetPath()).worksheet;
  EXPECT_EQ(filed.columns[1].values, (std::vector<double>{1, 2, 1}));
  EXPECT_EQ(filed.columns[1].type, kFactor);
  EXPECT_EQ(filed.LabelColumnOf(2), 1);
  EXPECT_EQ(filed.labelColumns[0].labels, (std::vector<std::string>{"north", "south"}));
  EXPECT_EQ(filed.strings[0], "Rain: 2004; all");
  EXPECT_EQ(filed.constants[0], -2.5);
  EXPECT_TRUE(filed.columns[3].values.empty());
  EXPECT_EQ(filed.columns[3].name, "Gone");
  // The window shows what the server holds.
  EXPECT_EQ(Shown(2, 2), "south");
  EXPECT_EQ(model.Grid(kColumnsGrid).TextMatrix(0, 2), "X2 - F");
  EXPECT_EQ(model.GetColumnName(4), "Gone");
  EXPECT_EQ(model.Grid(kStringsGrid).TextMatrix(1, 1), "Rain: 2004; all");
}

TEST_F(WorksheetSession, APastedBlockReachesTheServersFile) {
  Run("CREate @paste.wor;COLumns 4 10");
  ui::MemoryClipboard clipboard;
  window->SetClipboard(clipboard);
  // A block as a spreadsheet program on Linux puts it on the clipboard, names row included.
  clipboard.SetText("Rain\tSun\n1.5\t7\n\t8\n-2\t9\n");
  grid::GridModel& g = window->Model().Grid(kColumnsGrid);
  window->GridControl(kColumnsGrid)->SetFocus();  // the title box has it first
  ui::test::ProcessEvents();
  g.Select(1, 2, 1, 2);  // X2's name
  ui::Offer(window->Commands().Paste);
  window->SubmitGridChanges();
  ASSERT_TRUE(Pump([&] { return serverLink->State() == link::ServerState::Ready; }));
  EXPECT_THAT(prompts.Questions(), ::testing::IsEmpty());

  const double missing = window->Model().GetMissingValue(0);
  const Worksheet filed = LoadWorksheetFile(serverLink->CurrentWorksheetPath()).worksheet;
  EXPECT_EQ(filed.columns[1].name, "Rain");
  EXPECT_EQ(filed.columns[2].name, "Sun");
  EXPECT_EQ(filed.columns[1].values, (std::vector<double>{1.5, missing, -2}));
  EXPECT_EQ(filed.columns[2].values, (std::vector<double>{7, 8, 9}));
  EXPECT_EQ(Shown(2, 3), "-2");

  // Copy X3's values and paste them into X4 through the clipboard.
  g.Select(2, 3, 4, 3);
  ui::Offer(window->Commands().Copy);
  EXPECT_EQ(clipboard.Text(), "7\r8\r9\r");
  g.Select(2, 4, 2, 4);
  ui::Offer(window->Commands().Paste);
  window->SubmitGridChanges();
  ASSERT_TRUE(Pump([&] { return serverLink->State() == link::ServerState::Ready; }));
  EXPECT_EQ(LoadWorksheetFile(serverLink->CurrentWorksheetPath()).worksheet.columns[3].values,
            (std::vector<double>{7, 8, 9}));
}

TEST_F(WorksheetSession, GrowingTheMatrixAreaReturnsOnceTheServerHasReopenedTheWorksheet) {
  Run("CREate @matrix.wor;COLumns 6 10");
  const std::string serverFile = serverLink->CurrentWorksheetPath();
  // The main window's polling timer, which keeps running while the window waits.
  QTimer polling;
  QObject::connect(&polling, &QTimer::timeout, [&] { serverLink->PollingTick(); });
  polling.start(20);
  window->ResizeSSPMatrix(4);
  polling.stop();
  EXPECT_FALSE(window->Model().ReloadPending());
  EXPECT_TRUE(window->IsLoaded());
  EXPECT_EQ(window->Model().GetAValue(4, 0), 4);
  EXPECT_EQ(LoadWorksheetFile(serverFile).worksheet.entry(ElementKind::Matrix).count, 4);
  EXPECT_EQ(serverLink->CurrentWorksheetPath(), serverFile);
}

TEST_F(WorksheetSession, SaveAsWritesTheFileAndTheServerWorksOnItAfterwards) {
  Run("CREate @first.wor;COLumns 4 10");
  Run("ENTer X2\r\n7\r\n-1.25\r\n\r\nNAMe X2 'Yield'");
  const std::string saved = root.Path().string() + "/Working/kept.wor";
  host->SetSaveCalls([&](const std::string& name) {
    EXPECT_EQ(name, "first.wor");
    return saved;
  }, {});
  ASSERT_TRUE(window->SaveFormAs());
  ASSERT_TRUE(Pump([&] { return serverLink->State() == link::ServerState::Ready && serverLink->CurrentWorksheetPath() == saved; }))
      << "the server did not open the saved file";
  const std::string record = testkit::ReadWholeFile(RecordFile());
  EXPECT_NE(record.find("OPEn @kept.wor:DED ON"), std::string::npos) << record;  // inside the working folder
  // The window now shows the server's own file: saving submits the edits, closing asks nothing.
  EXPECT_EQ(window->Model().Tag(), saved);
  EXPECT_EQ(LoadWorksheetFile(saved).worksheet.columns[1].values, (std::vector<double>{7, -1.25}));
  Run("NAMe X1 'Plot'");
  EXPECT_TRUE(window->Model().Changed());
  window->Unload();
  ASSERT_TRUE(Pump([&] { return serverLink->State() == link::ServerState::Ready; }));
  EXPECT_THAT(prompts.Questions(), ::testing::IsEmpty());
  EXPECT_EQ(serverLink->CurrentWorksheetPath(), "");
  EXPECT_TRUE(std::filesystem::exists(saved));  // the user's file is never deleted
  EXPECT_EQ(LoadWorksheetFile(saved).worksheet.columns[0].name, "Plot");
}

TEST_F(WorksheetSession, ClosingAChangedWorksheetOfTheUsersAsksAndTheServerClosesIt) {
  // The user's file, opened as the File menu opens it: the server works on a copy.
  const std::string user = root.Path().string() + "/Working/mine.wor";
  WorksheetSizes sizes;
  sizes.columns = 3;
  sizes.columnLength = 5;
  SaveWorksheetFile(NewWorksheet(sizes), user);
  const std::string copy = serverLink->TransferFolder() + "mine.wor";
  std::filesystem::copy_file(user, copy);
  serverLink->SetActiveWorksheetFile(user);
  Run("OPEn @" + copy + ";TEMP");
  ASSERT_EQ(window->Model().Tag(), user);
  // A title typed in the title box goes to the server when the window loses the activation.
  window->Find<ui::TextBox>("txtTitleBox")->SetText("Typed title");
  window->Deactivate();
  ASSERT_TRUE(Pump([&] { return serverLink->State() == link::ServerState::Ready; }));
  EXPECT_EQ(LoadWorksheetFile(copy).worksheet.title, "Typed title");
  EXPECT_EQ(window->Find<ui::TextBox>("txtTitleBox")->Text(), "Typed title");
  ASSERT_TRUE(window->Model().Changed());

  prompts.Answer(ui::Reply::No, "Do you want to save  the changes to the current worksheet?");
  window->Unload();
  EXPECT_FALSE(window->IsLoaded());
  ASSERT_TRUE(Pump([&] { return serverLink->State() == link::ServerState::Ready; }));
  EXPECT_EQ(prompts.Questions().at(0).title, "Save ");
  EXPECT_NE(testkit::ReadWholeFile(RecordFile()).find("CLOse"), std::string::npos);
  EXPECT_EQ(serverLink->CurrentWorksheetPath(), "");
  EXPECT_FALSE(std::filesystem::exists(copy));  // the transfer copy goes with the window
  EXPECT_EQ(LoadWorksheetFile(user).worksheet.title, "");  // No: the user's file as it was
}

// A worksheet the converter made from a CSV file, opened by the server: decimals typed into the
// grid reach the server's file, and after the worksheet is opened again they copy as typed and
// come back as typed from every format the converter writes the file to.
TEST_F(WorksheetSession, DecimalsTypedIntoAConvertersWorksheetComeBackAsTyped) {
  const std::string path =
      converter::testing::ConvertersWorksheetOf(kTypedDecimals, root.Path() / "Working", "typed.wor").string();
  Run("OPEn @" + path);
  ASSERT_TRUE(window->Model().HasWorksheet());
  for (std::size_t i = 0; i < kTypedDecimals.size(); ++i)
    ASSERT_TRUE(TypeIntoCell(*window, static_cast<std::int32_t>(i) + 2, 2, kTypedDecimals[i])) << kTypedDecimals[i];
  window->SubmitGridChanges();
  ASSERT_TRUE(Pump([&] { return serverLink->State() == link::ServerState::Ready; }));
  EXPECT_THAT(prompts.Questions(), ::testing::IsEmpty());
  Run("CLOse");
  Run("OPEn @" + path);
  ASSERT_TRUE(window->Model().HasWorksheet());
  EXPECT_EQ(window->Model().GetCValue(0), 2) << "the converter's mark stays";
  ui::MemoryClipboard clipboard;
  for (std::int32_t column : {1, 2}) {
    const std::string copied =
        CopiedValues(*window, clipboard, column, 41, [this] { ui::Offer(window->Commands().Copy); });
    EXPECT_EQ(LinesReadingAsTyped(copied, kTypedDecimals), kTypedDecimals.size()) << "X" << column << ":\n" << copied;
  }
  Run("CLOse");
  EXPECT_EQ(converter::testing::ExpectTypedNumbersEverywhere(path, "the grid's worksheet", kTypedDecimals, 2),
            std::size(converter::testing::kNumberTargets) * kTypedDecimals.size() * 2);
}

}  // namespace
}  // namespace tolvar::worksheet::test
