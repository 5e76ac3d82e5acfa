// The Import ASCII dialogue against the stand-in server over a real transfer folder, with the
// program's own path forms: the server's recorder log holds the command text byte for byte, a
// file whose name a command cannot carry goes by its alias, and a file that cannot be named
// sends nothing. The stand-in does not read text files; it enters and removes the temporary
// columns and acknowledges the read.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frontend/core/link/tests/link_test_support.h"
#include "frontend/dialogues/data/read/dlg_read.h"
#include "frontend/dialogues/data/read/tests/worked_example.h"
#include "frontend/dialogues/support/frame/link_command_sink.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/worksheet/file/worksheet_file.h"
#include "platform/system/server_paths.h"

namespace tolvar::dialogues::data {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::DialogueDriver;

// The bench's program with the path forms of the program: relative to the server's working
// folder, aliases for names a command cannot carry.
class LinkedProgram final : public ProgramContext {
 public:
  LinkedProgram(testing::BenchProgram& bench, sys::ServerPaths& paths) : bench_(bench), paths(&paths) {}

  std::string ProgramFolder() const override { return bench_.ProgramFolder(); }
  std::string UtilityFolder() const override { return bench_.UtilityFolder(); }
  std::string WorkingFolder() const override { return paths->WorkingFolder(); }
  std::string SettingsFolder() const override { return bench_.SettingsFolder(); }
  bool WarningsOn() const override { return bench_.WarningsOn(); }
  std::array<float, 3> StandardMissingValues() const override { return bench_.StandardMissingValues(); }
  std::string ServerPathName(const std::string& path) const override { return paths->ShortPathName(path); }
  std::string LongPathName(const std::string& path) const override { return paths->LongPathName(path); }
  FileChoosers& Choosers() override { return bench_.Choosers(); }
  DataExchange& Exchange() override { return bench_.Exchange(); }

 private:
  testing::BenchProgram& bench_;

 public:
  sys::ServerPaths* paths;
};

struct ReadWorld {
  ReadWorld() : harness({.record = true}) {}

  link::test::LinkHarness harness;
  testing::ModelWorksheet worksheet;
  testing::RecordingWorksheetWindow worksheetWindow;
  LinkCommandSink commands{*harness.link};
  sys::Desktop desktop{[](const QUrl&) { return true; }};
  ui::Help help{desktop};
  testing::LastDialoguesRecorder events;
  testkit::TemporaryFolder folder{"read-e2e"};
  testing::BenchProgram bench{harness.prompts, folder.Path()};
  LinkedProgram program{bench, *harness.paths};
  DialogueServices services{worksheet.View(), worksheetWindow, commands, harness.log, harness.prompts, help, events, "/opt/tolvar/Help/", program};
};

std::string WriteText(const std::string& path) {
  std::ofstream(path, std::ios::binary) << "skip\r\nskip\r\n  12.5  3.1   7\r\n";
  return path;
}

TEST(ReadEndToEnd, TheServerReceivesTheWorkedExampleByteForByte) {
  ReadWorld w;
  link::test::LinkHarness& h = w.harness;
  worksheet::SaveWorksheetFile(testing::WorksheetWithColumns({{"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}}),
                               h.Working("rain.wor"));
  h.StartAndWaitReady();
  h.Run("OPEn @rain.wor");
  ASSERT_FALSE(h.link->CurrentWorksheetPath().empty()) << "the server opened no worksheet";
  w.worksheet.Open(h.link->CurrentWorksheetPath());
  h.log.Clear();

  dlg_Read dialogue(w.services);
  DialogueDriver d(dialogue);
  d.Open();
  testing::EnterReadWorkedExample(d, WriteText(h.Working("survey.txt")));
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  ASSERT_TRUE(h.Pump([&] { return h.link->State() == link::ServerState::Ready; })) << "the command never ended";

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
  ReadWorld w;
  link::test::LinkHarness& h = w.harness;
  worksheet::SaveWorksheetFile(testing::WorksheetWithColumns({{"", 0}, {"", 0}}), h.Working("rain.wor"));
  h.StartAndWaitReady();
  h.Run("OPEn @rain.wor");
  w.worksheet.Open(h.link->CurrentWorksheetPath());

  const std::string file = WriteText(h.Working("field data; 2024.txt"));
  dlg_Read dialogue(w.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtImportFile", file);
  d.Tick("OptType", 1);
  d.PressOk();
  ASSERT_TRUE(h.Pump([&] { return h.link->State() == link::ServerState::Ready; })) << "the command never ended";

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
  w.program.paths = &unsafe;
  d.SetText("txtImportFile", file);
  h.prompts.Answer(ui::Reply::Ok, "cannot be named in a command: The private temporary folder");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(d.Text("txtImportFile"), file);
  EXPECT_EQ(h.prompts.Questions().back().title, "Tolvar");
  d.PressCancel();
  w.program.paths = h.paths.get();
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), before);
}

}  // namespace
}  // namespace tolvar::dialogues::data
