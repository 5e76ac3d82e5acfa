// The simulation dialogue against the stand-in server over a real transfer folder, on a
// worksheet holding a fitted model: a simulation into a new worksheet file reaches the server
// byte for byte, the server creates the file and opens it, and the worksheet with the model is
// kept; a file that exists is replaced only after Yes, and No sends nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontend/dialogues/climatic/markov/common/tests/markov_worksheet.h"
#include "frontend/dialogues/climatic/markov/simulate/simulate_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/worksheet/file/worksheet_file.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using dialogues::testing::DialogueDriver;
using ::testing::EndsWith;
using testing::MarkovWorksheet;

class SimulateEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    w.OpenWorksheet(MarkovWorksheet({.names = {"f_rr", "f_rd", "fmd", "fmr"}, .shapes = {0.7, 0.9}}), "rain.wor");
    w.WaitForServer();
    before = testkit::ReadWholeFile(w.harness.RecordFile());
  }
  // What the server received since the worksheet was opened.
  std::string Received() const { return testkit::ReadWholeFile(w.harness.RecordFile()).substr(before.size()); }
  // Amounts of order 1 into the new worksheet `file`.
  void ChooseNew(const std::string& file) {
    d.Open();
    d.SetValue("optType", 1, 1);
    d.SetText("txtOrderAmount", "1");
    d.SetValue("optWs", 1, 1);
    d.SetText("txtImportFile", file);
  }

  dialogues::testing::ServerWorld w;
  std::string before;
  Dialogue dialogue{kSimulateForm, w.services};
  DialogueDriver d{dialogue};
};

constexpr char kLines[] =
    "par 0;miss\r\nCLO;KEEP\r\nCREate @{F};miss %p0;COL  100  366\r\nOPEn @rain.wor\r\n"
    "MSIm 'f_rd' 'f_rr';ORDer 1;MEAns 'fmd' 'fmr';SHApe  .7  .9;INTo @{F} X1-X10;THR 0.85;SEEd 4711\r\n"
    "OPEn @{F}";

std::string Lines(const std::string& file) {
  std::string text = kLines;
  for (std::size_t at = text.find("{F}"); at != std::string::npos; at = text.find("{F}")) text.replace(at, 3, file);
  return text;
}

TEST_F(SimulateEndToEnd, IntoANewWorksheetThatTheServerCreatesAndOpens) {
  ChooseNew("simulation1.wor");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();

  EXPECT_EQ(Received(), Lines("simulation1.wor") + "\r\n\r\n");
  EXPECT_THAT(w.harness.link->CurrentWorksheetPath(), EndsWith("/simulation1.wor"));
  const worksheet::Worksheet created = worksheet::LoadWorksheetFile(w.harness.Working("simulation1.wor")).worksheet;
  EXPECT_EQ(created.columns.size(), 100u);
  // The worksheet with the model was closed and kept.
  const worksheet::Worksheet model = worksheet::LoadWorksheetFile(w.harness.Working("rain.wor")).worksheet;
  EXPECT_EQ(model.columns[31].name, "f_rd");
}

TEST_F(SimulateEndToEnd, AFileThatExistsIsReplacedOnlyAfterYes) {
  const std::filesystem::path old = w.harness.Working("old.wor");
  worksheet::SaveWorksheetFile(MarkovWorksheet({.names = {"kept"}}), old);
  ChooseNew(old.string());

  w.harness.prompts.Answer(ui::Reply::No, "The worksheet " + old.string() + " exists already.");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  w.WaitForServer();
  EXPECT_EQ(Received(), "");
  EXPECT_EQ(worksheet::LoadWorksheetFile(old).worksheet.columns[30].name, "kept");

  w.harness.prompts.Answer(ui::Reply::Yes, "Do you want to replace it?");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  EXPECT_EQ(Received(), Lines("old.wor") + "\r\n\r\n");
  EXPECT_EQ(worksheet::LoadWorksheetFile(old).worksheet.columns[30].name, "");
}

}  // namespace
}  // namespace tolvar::dialogues::climatic::markov
