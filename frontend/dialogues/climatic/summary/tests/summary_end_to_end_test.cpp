// Climatic > Summary against the stand-in server over a real transfer folder, on thirty years of
// daily rainfall: annual totals with their plots, and monthly totals by a factor that the
// climatic columns dialogue asks for, one column a month. The server's recorder holds the texts
// byte for byte; the work worksheet is a file of its own in the private temporary folder, never
// one in the working folder; the last column, which holds data, is untouched.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "frontend/dialogues/climatic/catalogue.h"
#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/summary/summary_command.h"
#include "frontend/dialogues/manage/add_factor/make_form.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/worksheet/file/worksheet.h"

namespace tolvar::dialogues::climatic {
namespace {

using dialogues::testing::DialogueDriver;
using dialogues::testing::ServerWorld;

// Thirty years in X1-X30; X100, the last column, holds a note of its own.
worksheet::Worksheet Rain() {
  worksheet::Worksheet ws = testing::RainWorksheet({.years = 30, .columns = 100});
  worksheet::Column& last = ws.columns[99];
  last.type = worksheet::kVariate;
  last.name = "Station";
  last.values = {4711, 1991, 2020};
  return ws;
}

std::unique_ptr<ui::Form> Summary(DialogueServices& services) {
  const auto entries = ClimaticDialogues();
  const auto entry = std::find_if(entries.begin(), entries.end(),
                                  [](const CatalogueEntry& e) { return e.menuItem == "mnuClimaticSummary"; });
  if (entry == entries.end()) {
    ADD_FAILURE() << "no dialogue for mnuClimaticSummary";
    return nullptr;
  }
  EXPECT_EQ(entry->form, "dlg_Summary");
  return entry->make(services);
}

void ExpectNoWorkFileInWorkingFolder(const ServerWorld& w) {
  for (const auto& file : std::filesystem::directory_iterator(w.harness.Working()))
    EXPECT_FALSE(file.path().filename().string().starts_with("Temp") ||
                 file.path().filename().string().starts_with("temp"))
        << file.path();
}

TEST(SummaryEndToEnd, AnnualTotalsWithTheirPlotsReachTheServerByteForByte) {
  ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(Rain(), "rain.wor");
  w.WaitForServer();
  const std::string before = testkit::ReadWholeFile(h.RecordFile());

  const std::unique_ptr<ui::Form> dialogue = Summary(w.services);
  DialogueDriver d(*dialogue);
  d.Open();
  d.SetText("txtData", "X1-X30");
  EXPECT_EQ(d.Text("txtInto"), "X31");
  d.Tick("ChkGraph");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  // The year index goes into the first free column, the reference lines into the last free one
  // (X99: X100 holds data).
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()),
            before +
                "STAts X1-X30;sum  X31\r\n"
                "name X32 'Year:enter 'Year;data (1]30)\r\n"
                "line X31 1 1 67\r\nsym X31 1 1 67\r\n"
                "X99(3)=mea(X31):X99(5)=sde(X31)\r\n"
                "X99(1)=X99(3)-2*X99(5):X99(2)=X99(3)-X99(5)\r\n"
                "X99(4)=X99(3)+X99(5):X99(5)=X99(3)+2*X99(5)\r\n"
                "par 9 X99;ele 3:enter S1;data %p9\r\n"
                "plot X31S1'Year';nol;href X99;tit \"sum of X1-X30\"\r\n"
                "rem X32X99\r\nrem S1\r\n\r\n");
  const worksheet::Worksheet saved = w.Saved();
  EXPECT_EQ(saved.columns[99].name, "Station");
  EXPECT_EQ(saved.columns[99].values, (std::vector<double>{4711, 1991, 2020}));
  ExpectNoWorkFileInWorkingFolder(w);
}

TEST(SummaryEndToEnd, MonthlyTotalsByAFactorOfTheClimaticColumnsDialogueComeBackOneColumnAMonth) {
  ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(Rain(), "rain.wor");
  w.WaitForServer();
  const std::string before = testkit::ReadWholeFile(h.RecordFile());

  // The month factor "Period", asked for with the climatic columns dialogue.
  {
    Dialogue make{manage::kMakeForm, w.services};
    DialogueDriver d(make);
    d.Open();
    d.SetText("cboInto", "'Period'");
    d.PressOk();
    EXPECT_FALSE(d.IsOpen());
    w.WaitForServer();
  }
  const std::string made = testkit::ReadWholeFile(h.RecordFile());
  ASSERT_EQ(made, before + "MAKe 'Period';MON\r\n\r\n");
  // The stand-in does not make factors: the test plays the server's part, the lowest free
  // column holding the month of each day.
  h.Run("ENTer X31;DATa 31(1) 29(2) 31(3) 30(4) 31(5) 30(6) 31(7) 31(8) 30(9) 31(10) 30(11) 31(12)");
  h.Run("FACtor X31 12");
  h.Run("NAMe X31 'Period'");
  w.ShowServerChanges();
  const std::string ready = testkit::ReadWholeFile(h.RecordFile());

  const std::unique_ptr<ui::Form> dialogue = Summary(w.services);
  DialogueDriver d(*dialogue);
  d.Open();
  d.SetText("txtData", "X1-X30");
  d.Choose("cboByFactor", "X31(Period)");
  d.Tick("OptTranspose", 1);
  EXPECT_EQ(d.Text("txtInto"), "X32-X43");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();

  // The work worksheet: a new folder of its own in the private temporary folder.
  const std::string record = testkit::ReadWholeFile(h.RecordFile()).substr(ready.size());
  const std::size_t at = record.find("CREate @") + 8;
  const std::string work = record.substr(at, record.find(';', at) - at);
  EXPECT_TRUE(work.starts_with(w.program.privateFolder + "work-")) << work;
  EXPECT_TRUE(work.ends_with("/summary.wor")) << work;
  EXPECT_TRUE(std::filesystem::exists(work)) << "the server made no work worksheet";
  EXPECT_EQ(record, "par 0;miss\r\nCLO;KEEP\r\n"
                    "CREate @" + work + ";COL  100  50;miss %p0\r\n\r\n"
                    "OPEn @rain.wor:ded on\r\n"
                    "STAts X1-X30;sum  x1-x30;BY 'Period';FILe @" + work + "\r\n"
                    "INPut @" + work + " x1-x30;tra;into X32-X43\r\n\r\n");
  ExpectNoWorkFileInWorkingFolder(w);
  // The rainfall's worksheet is current again, its last column as it was.
  EXPECT_TRUE(h.link->CurrentWorksheetPath().ends_with("rain.wor"));
  EXPECT_EQ(w.Saved().columns[99].values, (std::vector<double>{4711, 1991, 2020}));
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
