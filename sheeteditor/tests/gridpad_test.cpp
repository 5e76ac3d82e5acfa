// Gridpad as its user meets it, offscreen: the main window over two worksheet files, typing,
// renaming, resizing through the sizes dialogue (and its layout) and saving, with the saved files read back by
// the converter's worksheet reader; a file the stand-in server holds open; the recent files,
// the menus and closing; and a picture of two worksheets tiled.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "converter/core/byte_io.h"
#include "converter/core/tests/typed_numbers.h"
#include "converter/core/state.h"
#include "converter/formats/worksheet/worksheet_format.h"
#include "platform/conventions/tests/typed_decimals.h"
#include "frontend/worksheet/window/tests/window_test_support.h"
#include "platform/ui/clipboard.h"
#include "platform/system/desktop.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/help.h"
#include "platform/ui/menus.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/scripted_prompts.h"
#include "platform/ui/testing/user_actions.h"
#include "sheeteditor/frm_gridpad.h"
#include "sheeteditor/tests/gridpad_support.h"
#include "testing/files.h"
#include "testing/temporary_folder.h"
#include "testing/transfer_driver.h"

namespace tolvar::gridpad {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using worksheet::kColumnsGrid;

constexpr const char* kInUse = "The worksheet cannot be opened as it is already open for writing by another process";

std::vector<std::uint8_t> Bytes(const fs::path& path) {
  const std::string text = testkit::ReadWholeFile(path);
  return {text.begin(), text.end()};
}

// The bytes of the matrix block, where the file's element table places it.
std::vector<std::uint8_t> MatrixBlock(const fs::path& path) {
  const std::vector<std::uint8_t> bytes = Bytes(path);
  const worksheet::Worksheet ws = worksheet::ReadWorksheet(bytes).worksheet;
  const worksheet::KindEntry& v = ws.entry(worksheet::ElementKind::Matrix);
  const auto start = bytes.begin() + v.offset;
  return {start, start + worksheet::PackedMatrixBytes(v.inUse)};
}

// What the converter reads from a worksheet file.
struct ConverterRead {
  std::ostringstream messages;
  testkit::TemporaryFolder scratch{"gridpad-converter"};
  converter::ConverterState state{messages, scratch.Path() / "warnings.ERR"};
  explicit ConverterRead(const fs::path& path) {
    converter::FileBytes file;
    std::string error;
    if (!file.Load(path.string(), error)) ADD_FAILURE() << error;
    if (converter::ReadWorksheetFile(state, converter::ByteSource{path.filename().string(), file.bytes()}))
      ADD_FAILURE() << messages.str();
  }
  const converter::DataColumn& Column(std::int32_t n) const { return *state.current->columns[static_cast<std::size_t>(n)]; }
};

class Gridpad : public ::testing::Test {
 protected:
  Gridpad() { main.Show(); }
  static GridpadFolders FoldersIn(const testkit::TemporaryFolder& folder) {
    const std::string root = folder.Path().string() + "/";
    return {root, root + "settings/", root, root};
  }
  ~Gridpad() override {
    userSteps.reset();  // a step still waiting must not run into the unloading below
    main.Unload();
    ui::test::ProcessEvents();
  }
  std::string Save(const worksheet::Worksheet& ws, const std::string& name) {
    const std::string path = (folder.Path() / name).string();
    worksheet::SaveWorksheetFile(ws, path);
    return path;
  }
  // Runs `user` on the sizes dialogue once it shows, then presses its OK.
  void WhenSizesShow(std::function<void(ui::Form&)> user) {
    QTimer::singleShot(0, userSteps.get(), [this, user] {
      ui::Form& dialogue = main.Sizes().Form();
      user(dialogue);
      ui::test::ClickLikeUser(*dialogue.Find<ui::CommandButton>("cmdOkay"));
    });
    QTimer::singleShot(5000, userSteps.get(), [this] {
      if (main.Sizes().Form().IsShown()) {
        ADD_FAILURE() << "the sizes dialogue is still open";
        main.Sizes().Form().Hide();
      }
    });
  }

  testkit::TemporaryFolder folder{"gridpad"};
  GridpadFolders folders = FoldersIn(folder);
  ui::test::ScriptedPrompts prompts;
  sys::Desktop desktop{[](const QUrl&) { return false; }};
  ui::Help help{desktop};
  frmMain main{prompts, help, folders, ReadGridpadSettings(folders.settings)};
  // The context of the steps a test leaves to the event loop: they end with the test.
  std::unique_ptr<QObject> userSteps = std::make_unique<QObject>();
};

TEST_F(Gridpad, TwoFilesEditedResizedAndSavedReadBackAsEdited) {
  const std::string plain = Save(testing::SmallWorksheet(), "plain.wor");
  const std::string withMatrix = Save(testing::SmallWorksheet(3), "matrix.wor");
  const std::vector<std::uint8_t> block = MatrixBlock(withMatrix);
  ASSERT_EQ(block.size(), 50u);

  worksheet::frmWorksheet* a = main.OpenWorksheet(plain);
  worksheet::frmWorksheet* b = main.OpenWorksheet(withMatrix);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(main.Worksheets().size(), 2u);
  EXPECT_EQ(a->Caption(), "plain.wor - Worksheet1");
  EXPECT_EQ(b->Caption(), "matrix.wor - Worksheet2");

  // Plain: a value, a rename, then four more columns of twenty values.
  EXPECT_TRUE(testing::Type(a->Model(), kColumnsGrid, 5, 1, "4.5"));
  EXPECT_TRUE(testing::Type(a->Model(), kColumnsGrid, 1, 2, "Yield"));
  EXPECT_TRUE(testing::Type(a->Model(), kColumnsGrid, 2, 2, "10"));
  prompts.Answer(ui::Reply::Ok, "This column name is not unique");
  EXPECT_FALSE(testing::Type(a->Model(), kColumnsGrid, 1, 3, "Yield")) << "a second column of that name";
  WhenSizesShow([](ui::Form& dialogue) {
    dialogue.Find<ui::TextBox>("Howmany", 3)->SetText("8");
    dialogue.Find<ui::TextBox>("Howlong", 3)->SetText("20");
  });
  ASSERT_TRUE(a->ResizeWorksheet());
  EXPECT_TRUE(testing::Type(a->Model(), kColumnsGrid, 21, 8, "-1"));
  main.ActivateChild(*a);
  main.RunMenu("mnuFileSave");

  // With a matrix: a value changed, the matrix carried.
  EXPECT_TRUE(testing::Type(b->Model(), kColumnsGrid, 3, 1, "-7"));
  main.ActivateChild(*b);
  main.ClickToolbar("Save");
  EXPECT_FALSE(a->Model().Changed());
  EXPECT_FALSE(b->Model().Changed());

  {
    // The converter's data set is as long as the longest column: X1 ends in missing values.
    const ConverterRead read(plain);
    const std::vector<double>& x1 = read.Column(1).numbers;
    ASSERT_EQ(x1.size(), 20u);
    EXPECT_THAT(std::vector<double>(x1.begin(), x1.begin() + 4), ElementsAre(1, 2, 3, 4.5));
    EXPECT_EQ(read.Column(2).name, "Yield");
    EXPECT_EQ(read.Column(2).numbers[0], 10);
    EXPECT_EQ(read.Column(3).numbers.back(), -1);
    const worksheet::Worksheet saved = worksheet::LoadWorksheetFile(plain).worksheet;
    EXPECT_EQ(saved.entry(worksheet::ElementKind::Column).count, 8);
    EXPECT_EQ(saved.entry(worksheet::ElementKind::Column).length, 20);
    EXPECT_EQ(saved.columns[7].values.size(), 20u);
    EXPECT_EQ(saved.columns[7].values.back(), -1);
  }
  {
    const ConverterRead read(withMatrix);
    EXPECT_THAT(read.Column(1).numbers, ElementsAre(1, -7, 3));
    EXPECT_EQ(MatrixBlock(withMatrix), block) << "the matrix block is carried byte for byte";
  }
  EXPECT_THAT(prompts.Questions(), ::testing::SizeIs(1)) << "only the refused name was told";
  // Another window may not open a file a window holds.
  EXPECT_TRUE(worksheet::WorksheetLock::InUse(plain));
  main.RunMenu("mnuFileCloseall");
  EXPECT_TRUE(main.Worksheets().empty());
  EXPECT_FALSE(worksheet::WorksheetLock::InUse(plain));
}

// A file cut off inside its matrix block opens with the corrupt-pointer message; saving it
// writes a valid worksheet without a matrix and says so.
TEST_F(Gridpad, AMatrixThatCouldNotBeReadIsSavedAsNoMatrixAndTold) {
  const std::string path = Save(testing::SmallWorksheet(3), "cut.wor");
  fs::resize_file(path, fs::file_size(path) - 10);
  prompts.Answer(ui::Reply::Ok, "SSP pointer seems to be corrupt");
  worksheet::frmWorksheet* window = main.OpenWorksheet(path);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(testing::Type(window->Model(), kColumnsGrid, 2, 1, "6"));
  prompts.Answer(ui::Reply::Ok, "so it was saved without a matrix");
  EXPECT_TRUE(window->SaveForm());
  const worksheet::ReadResult saved = worksheet::LoadWorksheetFile(path);
  EXPECT_TRUE(saved.warnings.empty());
  EXPECT_EQ(saved.worksheet.matrix.order, 0);
  EXPECT_EQ(saved.worksheet.entry(worksheet::ElementKind::Matrix).inUse, 0);
  const ConverterRead read(path);
  EXPECT_THAT(read.Column(1).numbers, ElementsAre(6, 2, 3));
  EXPECT_EQ(prompts.Unanswered(), 0u);
}

// A worksheet the converter made from a CSV file, opened in Gridpad: decimals typed into a new
// column, saved, reopened and copied come back as typed, as do both columns from every format
// the converter writes the saved file to.
TEST_F(Gridpad, DecimalsTypedIntoAConvertersWorksheetComeBackAsTyped) {
  using worksheet::test::kTypedDecimals;
  const std::string path = converter::testing::ConvertersWorksheetOf(kTypedDecimals, folder.Path(), "typed.wor").string();
  worksheet::frmWorksheet* window = main.OpenWorksheet(path);
  ASSERT_NE(window, nullptr);
  for (std::size_t i = 0; i < kTypedDecimals.size(); ++i)
    ASSERT_TRUE(worksheet::test::TypeIntoCell(*window, static_cast<std::int32_t>(i) + 2, 2, kTypedDecimals[i]))
        << kTypedDecimals[i];
  main.RunMenu("mnuFileSave");
  EXPECT_FALSE(window->Model().Changed());
  main.RunMenu("mnuFileCloseall");
  ASSERT_TRUE(main.Worksheets().empty());

  window = main.OpenWorksheet(path);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Model().GetCValue(0), 2) << "the converter's mark stays";
  ui::MemoryClipboard clipboard;
  for (std::int32_t column : {1, 2}) {
    const std::string copied = worksheet::test::CopiedValues(*window, clipboard, column, 41,
                                                             [this] { main.RunMenu("mnuEditCopy"); });
    EXPECT_EQ(worksheet::test::LinesReadingAsTyped(copied, kTypedDecimals), kTypedDecimals.size())
        << "X" << column << ":\n" << copied;
  }
  main.RunMenu("mnuFileCloseall");
  EXPECT_EQ(converter::testing::ExpectTypedNumbersEverywhere(path, "Gridpad's worksheet", kTypedDecimals, 2),
            std::size(converter::testing::kNumberTargets) * kTypedDecimals.size() * 2);
}

TEST_F(Gridpad, AWorksheetTheServerHoldsIsNotOpened) {
  testkit::TransferDriver driver(TLVSTART_PATH);
  driver.Start();
  ASSERT_TRUE(driver.Collect().ended);
  const std::string path = (driver.Working() / "held.wor").string();
  worksheet::SaveWorksheetFile(testing::SmallWorksheet(), path);
  ASSERT_TRUE(driver.Run("OPEn @held.wor").ended);
  const std::vector<std::uint8_t> before = Bytes(path);

  prompts.Answer(ui::Reply::Ok, kInUse);
  EXPECT_EQ(main.OpenWorksheet(path), nullptr);
  ASSERT_EQ(prompts.Questions().size(), 1u);
  EXPECT_EQ(prompts.Questions()[0].text, kInUse);
  EXPECT_EQ(Bytes(path), before);

  // Once the server has closed it, it opens for writing.
  ASSERT_TRUE(driver.Run("CLOse").ended);
  worksheet::frmWorksheet* free = main.OpenWorksheet(path);
  ASSERT_NE(free, nullptr);
  EXPECT_EQ(free->Model().Tag(), path);
}

TEST_F(Gridpad, ANewWorksheetTakesTheSizesOfTheDialogue) {
  WhenSizesShow([](ui::Form& dialogue) {
    dialogue.Find<ui::TextBox>("Howmany", 3)->SetText("5");
    dialogue.Find<ui::TextBox>("Howlong", 3)->SetText("12");
  });
  worksheet::frmWorksheet* window = main.NewWorksheet();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Caption(), "Worksheet1");
  EXPECT_EQ(window->Model().Data().columns.size(), 5u);
  for (const auto& constant : window->Model().Data().constants) EXPECT_FALSE(constant.has_value()) << "new constants are null";
  EXPECT_EQ(window->Model().Data().entry(worksheet::ElementKind::Constant).inUse, 0);
  EXPECT_TRUE(testing::Type(window->Model(), kColumnsGrid, 2, 1, "3"));
  // Closing asks; Yes saves under a name asked for, which the caption then shows.
  const std::string path = (folder.Path() / "fresh.wor").string();
  prompts.Answer(ui::Reply::Yes, "Do you want to save  the worksheet?");
  prompts.AnswerFile(path);
  main.ActivateChild(*window);
  main.RunMenu("mnuFileClose");
  EXPECT_FALSE(window->IsLoaded());
  EXPECT_EQ(worksheet::LoadWorksheetFile(path).worksheet.columns[0].values, std::vector<double>{3});
  EXPECT_EQ(prompts.Questions()[0].title, "Save ");
  EXPECT_EQ(prompts.Questions()[0].buttons, ui::MessageButtons::YesNoCancel);
}

// The sizes dialogue as Gridpad shows it: no control overlaps another and every caption fits,
// as it opens and with every box ticked; Cancel leaves the sizes asked for.
TEST_F(Gridpad, TheSizesDialogueIsLaidOutCleanly) {
  worksheet::SizeExchange request;
  QTimer::singleShot(0, userSteps.get(), [this] {
    ui::Form& dialogue = main.Sizes().Form();
    EXPECT_THAT(ui::test::LayoutFindings(dialogue), ::testing::IsEmpty());
    ui::test::TickEveryBox(dialogue);
    EXPECT_THAT(ui::test::LayoutFindings(dialogue), ::testing::IsEmpty());
    ui::test::ClickLikeUser(*dialogue.Find<ui::CommandButton>("cmdCancel"));
  });
  main.Sizes().Show(request);
  EXPECT_TRUE(request.cancelled);
}

TEST_F(Gridpad, ClosingAChangedWindowCanBeCancelledAndKeepsIt) {
  worksheet::frmWorksheet* window = main.OpenWorksheet(Save(testing::SmallWorksheet(), "keep.wor"));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(testing::Type(window->Model(), kColumnsGrid, 2, 1, "8"));
  prompts.Answer(ui::Reply::Cancel);
  EXPECT_FALSE(window->Unload());
  EXPECT_TRUE(window->IsLoaded());
  // No closes it and leaves the file as it was.
  prompts.Answer(ui::Reply::No);
  EXPECT_TRUE(window->Unload());
  EXPECT_EQ(worksheet::LoadWorksheetFile(folder.Path() / "keep.wor").worksheet.columns[0].values[0], 1);
}

TEST_F(Gridpad, MenusAndToolbarAreThoseOfTheEditor) {
  EXPECT_EQ(main.Caption(), "Gridpad");
  const ui::MenuBar& menus = main.Menus();
  EXPECT_EQ(menus.Find("mnuFileNewWorksheet")->Caption(), "New &Worksheet...");
  EXPECT_EQ(menus.Find("mnuFileNewWorksheet")->Shortcut(), "Ctrl+N");
  EXPECT_EQ(menus.Find("mnuWindowTileHorizontal")->Shortcut(), "Shift+F2");
  EXPECT_FALSE(menus.Find("mnuEditFind")->Visible());
  EXPECT_FALSE(menus.Find("mnuEditUndo")->Enabled());
  EXPECT_FALSE(menus.Find("mnuEditPaste")->Enabled());
  EXPECT_EQ(main.ToolBar().Button("Save")->ToolTipText(), "Save current Window");
  // File > Print prints the grid that shows (here the print box is cancelled).
  worksheet::frmWorksheet* window = main.OpenWorksheet(Save(testing::SmallWorksheet(), "print.wor"));
  ASSERT_NE(window, nullptr);
  prompts.AnswerPrint(std::nullopt);
  main.RunMenu("mnuFilePrint");
  ASSERT_FALSE(prompts.Questions().empty());
  EXPECT_EQ(prompts.Questions().back().kind, ui::test::ScriptedPrompts::Kind::Print);
  window->Unload();
  // No window: the Edit items do nothing.
  main.RunMenu("mnuEditCopy");
  EXPECT_FALSE(menus.Find("mnuEditPaste")->Enabled());
  // The toolbar's menu item shows and hides it.
  main.RunMenu("mnuEditOptionsToolbar");
  EXPECT_EQ(menus.Find("mnuEditOptionsToolbar")->Caption(), "Show &Toolbar");
  EXPECT_FALSE(main.ToolBar().Visible());
  main.RunMenu("mnuEditOptionsToolbar");
  EXPECT_TRUE(main.ToolBar().Visible());
}

// No key has two owners in the editor's window with a worksheet active, and File > Exit ends the
// program (the frame's OnUnloaded, which main() points at the end of the event loop).
TEST_F(Gridpad, EachKeyHasOneOwnerAndExitEndsTheProgram) {
  worksheet::frmWorksheet* window = main.OpenWorksheet(Save(testing::SmallWorksheet(), "keys.wor"));
  ASSERT_NE(window, nullptr);
  ui::test::ShowAndActivate(*window);
  EXPECT_EQ(ui::test::ShortcutClashes(main), std::vector<std::string>{});
  int ended = 0;
  main.OnUnloaded = [&] { ++ended; };
  main.RunMenu("mnuFileExit");
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(main.IsLoaded());
  EXPECT_FALSE(window->IsLoaded());
}

TEST_F(Gridpad, RecentFilesAreKeptByTheirWholePath) {
  fs::create_directories(folder.Path() / "other");
  const std::string one = Save(testing::SmallWorksheet(), "crops.wor");
  const std::string two = Save(testing::SmallWorksheet(), "other/crops.wor");
  for (const std::string& path : {one, two}) {
    worksheet::frmWorksheet* window = main.OpenWorksheet(path);
    ASSERT_NE(window, nullptr);
    window->Unload();
  }
  ASSERT_EQ(main.Recent().Entries().size(), 2u) << "two files of one name in two folders";
  EXPECT_EQ(main.Recent().Entries()[0].tag, two);
  EXPECT_EQ(main.Menus().Find("mnuFileList", 1)->Caption(), "CROPS.WOR");
  EXPECT_TRUE(main.Menus().Find("mnuFileList", 0)->Visible());
  // A recent file that is gone says so.
  fs::remove(one);
  prompts.Answer(ui::Reply::Ok, std::string(kNoLongerExists));
  main.RunMenu("mnuFileList", 2);
  ASSERT_FALSE(prompts.Questions().empty());
  EXPECT_EQ(prompts.Questions().back().text, kNoLongerExists);
  main.RunMenu("mnuFileList", 1);
  EXPECT_EQ(main.Worksheets().size(), 1u);
}

TEST_F(Gridpad, TwoWorksheetsTiled) {
  worksheet::frmWorksheet* a = main.OpenWorksheet(Save(testing::SmallWorksheet(), "north.wor"));
  worksheet::frmWorksheet* b = main.OpenWorksheet(Save(testing::SmallWorksheet(3), "south.wor"));
  ASSERT_TRUE(a && b);
  main.Window()->resize(1000, 640);
  ui::test::ProcessEvents();
  main.RunMenu("mnuWindowTileVertical");
  ui::test::ProcessEvents();
  EXPECT_NE(a->Left(), b->Left());
  if (const char* shots = std::getenv("TOLVAR_SCREENSHOTS"); shots && *shots) {
    ASSERT_TRUE(main.Window()->grab().save(QString::fromStdString(std::string(shots) + "/gridpad_tiled.png")));
  }
}

}  // namespace
}  // namespace tolvar::gridpad
