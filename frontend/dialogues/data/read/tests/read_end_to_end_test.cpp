// The Import ASCII dialogue against the stand-in server over a real transfer folder, with the
// program's own path forms: the server's recorder log holds the command text byte for byte, a
// file whose name a command cannot carry goes by its alias, and a file that cannot be named
// sends nothing. The stand-in does not read text files; it enters and removes the temporary
// columns and acknowledges the read.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frontend/dialogues/data/read/read_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/data/read/tests/worked_example.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/worksheet/file/worksheet_file.h"
#include "platform/system/server_paths.h"

namespace tolvar::dialogues::data {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using dialogues::testing::DialogueDriver;

std::string WriteText(const std::string& path) {
  std::ofstream(path, std::ios::binary) << "skip\r\nskip\r\n  12.5  3.1   7\r\n";
  return path;
}

TEST(ReadEndToEnd, TheServerReceivesTheWorkedExampleByteForByte) {
  dialogues::testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}}), "rain.wor");
  h.log.Clear();

  Dialogue dialogue(kReadForm, w.services);
  DialogueDriver d(dialogue);
  d.Open();
  testing::EnterReadWorkedExample(d, WriteText(h.Working("survey.txt")));
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();

  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()),
            "OPEn @rain.wor\r\n\r\n"
            "ent X4;data 1 8 15\r\nent X5;data 6 6 6\r\nread X1-X3;omit 2;fixed X4 X5;file @survey.txt\r\nrem X4X5\r\n\r\n");
  // The server took the data-entry and removal lines as commands it knows; no heading.
  EXPECT_THAT(h.log.OutputText(), Not(HasSubstr("Error")));
  EXPECT_THAT(h.log.OutputText(), Not(HasSubstr("Import data from an ASCII file")));
  const worksheet::Worksheet after = worksheet::LoadWorksheetFile(h.Working("rain.wor")).worksheet;
  EXPECT_TRUE(after.columns[3].values.empty());
  EXPECT_TRUE(after.columns[4].values.empty());
}

TEST(ReadEndToEnd, AFileNameACommandCannotCarryGoesByItsAlias) {
  dialogues::testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"", 0}, {"", 0}}), "rain.wor");

  const std::string file = WriteText(h.Working("field data; 2024.txt"));
  Dialogue dialogue(kReadForm, w.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtImportFile", file);
  d.Tick("OptType", 1);
  d.PressOk();
  w.WaitForServer();

  const std::string alias = h.paths->ShortPathName(file);
  EXPECT_TRUE(sys::ServerPaths::IsSafeForServer(alias)) << alias;
  EXPECT_TRUE(std::filesystem::equivalent(alias, file));
  EXPECT_THAT(testkit::ReadWholeFile(h.RecordFile()), ::testing::EndsWith("ent X1;file @" + alias + "\r\n\r\n"));

  // A file whose folder is gone, or one no alias can be made for, sends nothing and keeps the
  // dialogue open with its entries.
  const std::string before = testkit::ReadWholeFile(h.RecordFile());
  d.Open();
  d.SetText("txtImportFile", h.Working("gone/survey.txt"));
  h.prompts.Answer(ui::Reply::Ok, "cannot be found: neither it nor its folder exists");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());

  const std::string badPrivate = (w.folder.Path() / "private; folder").string() + "/";
  std::filesystem::create_directories(badPrivate);
  sys::ServerPaths unsafe(badPrivate);
  unsafe.SetWorkingFolder(h.Working());
  w.program.serverPaths = &unsafe;
  d.SetText("txtImportFile", file);
  h.prompts.Answer(ui::Reply::Ok, "cannot be named in a command: The private temporary folder");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(d.Text("txtImportFile"), file);
  EXPECT_EQ(h.prompts.Questions().back().title, "Tolvar");
  d.PressCancel();
  w.program.serverPaths = h.paths.get();
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), before);
}

}  // namespace
}  // namespace tolvar::dialogues::data
