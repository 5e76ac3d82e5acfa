// The copy columns dialogue against the stand-in server over a real transfer folder: the
// recorder holds the copy byte for byte; another worksheet whose name a command cannot carry
// goes by its alias, and one that no safe form can name sends nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/dialogues/manage/duplicate_columns/copy_columns_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::manage {
namespace {

using dialogues::testing::DialogueDriver;

worksheet::Worksheet Sample() {
  std::vector<dialogues::testing::ColumnSpec> columns = {{"", 5}, {"", 5}, {"", 5}};
  for (int i = 0; i < 11; ++i) columns.push_back({"", 0});
  return dialogues::testing::WorksheetWithColumns(columns);
}

TEST(CopyColumnsEndToEnd, TheCopyReachesTheServerByteForByte) {
  dialogues::testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(Sample(), "crops.wor");
  h.log.Clear();

  Dialogue dialogue(kCopyColumnsForm, w.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X1-X3");
  d.SetText("txtInto", "X10-X12");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), "OPEn @crops.wor\r\n\r\nCOPy X1-X3;INTo X10-X12\r\n\r\n");
}

TEST(CopyColumnsEndToEnd, AnotherWorksheetsPathGoesByThePathRuleNeverSplit) {
  dialogues::testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(Sample(), "crops.wor");
  const std::string other = h.Working("field data; 2024.wor");
  worksheet::SaveWorksheetFile(Sample(), other);

  Dialogue dialogue(kCopyColumnsForm, w.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Tick("optAnother");
  d.SetText("txtFileName", other);
  d.SetText("txtData", "X2");
  d.SetText("txtInto", "X5");
  d.PressOk();
  w.WaitForServer();
  const std::string alias = h.paths->ShortPathName(other);
  EXPECT_TRUE(sys::ServerPaths::IsSafeForServer(alias)) << alias;
  EXPECT_TRUE(std::filesystem::equivalent(alias, other));
  EXPECT_THAT(testkit::ReadWholeFile(h.RecordFile()), ::testing::EndsWith("INPut @" + alias + " X2;INTo X5\r\n\r\n"));

  // When no safe form can be made the dialogue says so, stays open and sends nothing.
  const std::string before = testkit::ReadWholeFile(h.RecordFile());
  const std::string badPrivate = (w.folder.Path() / "private: folder").string() + "/";
  std::filesystem::create_directories(badPrivate);
  sys::ServerPaths unsafe(badPrivate);
  unsafe.SetWorkingFolder(h.Working());
  w.program.serverPaths = &unsafe;
  d.Open();
  d.Tick("optAnother");
  d.SetText("txtFileName", other);
  d.Tick("chkWhole");
  h.prompts.Answer(ui::Reply::Ok, "cannot be named in a command");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  d.PressCancel();
  w.program.serverPaths = h.paths.get();
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), before);
}

}  // namespace
}  // namespace tolvar::dialogues::manage
