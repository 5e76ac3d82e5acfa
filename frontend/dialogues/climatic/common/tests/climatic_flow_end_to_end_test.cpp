// The climatic dialogues one after another, as a user works them, over one stand-in server and
// one worksheet: a new climatic worksheet, then on thirty years of daily rainfall the daily
// display, the start of the rains, spells, extremes and a summary, each from its menu item with
// its defaults and the choices that send its tables or graphs. The server's recorder holds each
// dialogue's texts byte for byte, and no dialogue's lines disturb the next: 'Day' is made once,
// the columns an earlier step filled are never proposed again, and the month boundaries' column
// and the summary's 'Year' are gone again once their graphs are drawn.
//
// The stand-in does not carry out the analyses (RUN, SPEll, STAts): after each, the test plays the
// server's part and fills the result columns, as the server would, before the next dialogue opens.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/climatic/catalogue.h"
#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/worksheet/file/worksheet.h"
#include "frontend/worksheet/file/worksheet_file.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic {
namespace {

using ::testing::ElementsAre;
using dialogues::testing::DialogueDriver;
using dialogues::testing::ServerWorld;

constexpr char kMonthEnds[] = "ENTer X100;data  31  60  91  121  152  182  213  244  274  305  335  366 \r\n";

class ClimaticFlow : public ::testing::Test {
 protected:
  // The dialogue of a menu item, made at its first opening and kept, as the main window keeps it.
  ui::Form& FromMenu(std::string_view menuItem) {
    std::unique_ptr<ui::Form>& form = dialogues_[std::string(menuItem)];
    if (!form)
      for (const CatalogueEntry& entry : ClimaticDialogues())
        if (entry.menuItem == menuItem) form = entry.make(w.services);
    if (!form) throw std::logic_error("no dialogue for " + std::string(menuItem));
    return *form;
  }
  std::string Recorded() { return testkit::ReadWholeFile(w.harness.RecordFile()); }
  // What the server received since `mark`, once the commands have ended; the worksheet window
  // then re-reads what they changed, as it does after every command.
  std::string ReceivedSince(const std::string& mark) {
    w.WaitForServer();
    w.ShowServerChanges();
    const std::string all = Recorded();
    return all.substr(std::min(mark.size(), all.size()));
  }
  // The server's part in an analysis the stand-in does not carry out: result columns filled.
  void Fill(const std::vector<std::string>& columns, int values) {
    for (const std::string& column : columns) w.harness.Run("ENTer " + column + ";data " + std::to_string(values) + "(1)");
    w.ShowServerChanges();
  }
  // The numbers (from 1) of the server's columns that carry the name.
  std::vector<int> ColumnsNamed(std::string_view name) {
    const worksheet::Worksheet saved = w.Saved();
    std::vector<int> numbers;
    for (std::size_t c = 0; c < saved.columns.size(); ++c)
      if (saved.columns[c].name == name) numbers.push_back(static_cast<int>(c) + 1);
    return numbers;
  }
  bool Empty(int column) { return w.Saved().columns[column - 1].values.empty(); }

  ServerWorld w;

 private:
  std::map<std::string, std::unique_ptr<ui::Form>> dialogues_;
};

TEST_F(ClimaticFlow, NewWorksheetThenEachDialogueOfTheRainfallOverOneWorksheet) {
  link::test::LinkHarness& h = w.harness;
  h.StartAndWaitReady();
  config::Configuration& settings = w.program.settings;
  settings.standardSizes.current = {{10, 10, 100, 30, 0}, {80, 50, 1, 1000, 0}};
  settings.climaticSizes.current = {{10, 10, 100, 100, 0}, {80, 50, 1, 366, 0}};

  // Climatic > Manage > New Worksheet.
  std::string mark = Recorded();
  {
    DialogueDriver d(FromMenu("mnuClimaticFileNew"));
    d.Open();
    d.SetText("txtWsName", "station");
    d.PressOk();
    EXPECT_FALSE(d.IsOpen());
  }
  EXPECT_EQ(ReceivedSince(mark), "CREate @station.wor;TITle ;MIS 9999 8888 9988;COL 100 366:DED ON\r\n\r\n");

  // Then a worksheet of the same layout holding thirty years of daily rainfall (X1-X30) is
  // opened; the worksheet window shows it.
  worksheet::SaveWorksheetFile(testing::RainWorksheet(), h.Working("rain.wor"));
  h.Run("OPEn @rain.wor");
  w.worksheet.Open(h.link->CurrentWorksheetPath());
  const worksheet::Worksheet rain = w.Saved();

  // Climatic > Display Daily: tables and graphs of three years; 'Day' is made in the first free
  // column, the month boundaries go into the last and are removed again.
  mark = Recorded();
  {
    DialogueDriver d(FromMenu("mnuClimaticDay"));
    d.Open();
    d.SetText("txtData", "X1-X3");
    d.Tick("chkplot");
    d.PressOk();
    EXPECT_FALSE(d.IsOpen());
  }
  std::string expected = "day X1-X3;cod 0\r\nENTer 'Day';data (1]366)\r\nREM X100\r\n" + std::string(kMonthEnds);
  for (const char* column : {"X1", "X2", "X3"})
    expected += "LINe " + std::string(column) + "  2 1 1\r\nPLOt " + column + " 'Day' ;nol;vref x100\r\n";
  expected += "REMove X100\r\n\r\n";
  EXPECT_EQ(ReceivedSince(mark), expected);
  EXPECT_THAT(ColumnsNamed("Day"), ElementsAre(31));
  EXPECT_TRUE(Empty(100));

  // Climatic > Events > Start of the Rains, Simple with tables and graphs: the running totals go
  // past 'Day', whose column the graphs use without making another.
  mark = Recorded();
  {
    DialogueDriver d(FromMenu("mnuClimaticStart"));
    d.Open();
    d.SetText("txtData", "X1-X3");
    EXPECT_EQ(d.Text("txtInto"), "X32-X34");
    d.Tick("ChkPlot");
    d.PressOk();
    EXPECT_FALSE(d.IsOpen());
  }
  expected = "RUN X1-X3;RANge 0.85;SUM 2;INTo X32-X34\r\n\r\nday X32-X34;fix 0;code 0\r\n" + std::string(kMonthEnds);
  for (const char* column : {"X32", "X33", "X34"})
    expected += "LINe " + std::string(column) + "  2 1 67\r\nPLOt " + column +
                " 'Day' ;YAXis 0 50;href 10 20 30 40 50;vref x100;NOL;XAX 0 367\r\n";
  expected += "REMove X100\r\n\r\n";
  EXPECT_EQ(ReceivedSince(mark), expected);
  Fill({"X32", "X33", "X34"}, 366);

  // Climatic > Events > Spells, the spell lengths of each day with their table and graphs.
  mark = Recorded();
  {
    DialogueDriver d(FromMenu("mnuClimaticSpells"));
    d.Open();
    d.SetText("txtData", "X1-X3");
    EXPECT_EQ(d.Text("txtInto"), "X35-X37");
    d.Tick("ChkPlot");
    d.PressOk();
    EXPECT_FALSE(d.IsOpen());
  }
  expected = "SPEll X1-X3;RANge 0  0.85;INTo X35-X37\r\n\r\nday X35-X37;max;fix 0;code 0\r\n" + std::string(kMonthEnds);
  for (int i = 1; i <= 3; ++i) {
    const std::string column = "X" + std::to_string(34 + i);
    expected += "LINe " + column + " 1 1 " + conv::Str(i) + "\r\nPLOt " + column +
                " 'Day' ;YAXis 0 20;href 5 7 10 15 20;vref x100;NOL;XAX 0 367\r\n";
  }
  expected += "REMove X100\r\n\r\n";
  EXPECT_EQ(ReceivedSince(mark), expected);
  Fill({"X35", "X36", "X37"}, 366);

  // Spells again, the longest spells of two periods each year with their graphs against a
  // 'Year' made for them and removed again; the dialogue comes back with the values it sent.
  mark = Recorded();
  {
    DialogueDriver d(FromMenu("mnuClimaticSpells"));
    d.Open();
    EXPECT_EQ(d.Text("txtData"), "X1-X3");
    d.SetValue("optType", 1, 1);
    d.SetText("txtFrom", "92 122");
    EXPECT_EQ(d.Text("txtInto"), "X38, X39");
    d.Tick("ChkGraph");
    d.PressOk();
    EXPECT_FALSE(d.IsOpen());
  }
  EXPECT_EQ(ReceivedSince(mark),
            "SPEll X1-X3;RANge 0  0.85;CONd ;FROm 92 122;DAYs 30;MAX X38, X39\r\nENTer 'Year';data (1]3)\r\n"
            "LINe X38 1 1  64\r\nLINe X39 1 1  65\r\nPLOt X38, X39 'Year' ;href 5 10 15 20 25 30 35 40;yax 0 30\r\n"
            "REMove 'Year\r\n\r\n");
  EXPECT_THAT(ColumnsNamed("Year"), ::testing::IsEmpty());
  Fill({"X38", "X39"}, 3);

  // Climatic > Events > Extremes: each year's maximum with its plots by day and by year.
  mark = Recorded();
  {
    DialogueDriver d(FromMenu("mnuClimaticExtremes"));
    d.Open();
    d.SetText("txtData", "X1-X3");
    EXPECT_EQ(d.Text("cboInto"), "X40");
    d.SetText("txtEarly", "1");
    d.SetText("txtLate", "366");
    d.Tick("chkPlotDay");
    d.Tick("chkPlotYear");
    d.PressOk();
    EXPECT_FALSE(d.IsOpen());
  }
  // The quantities and years go into borrowed columns past the days, removed at the end.
  EXPECT_EQ(ReceivedSince(mark),
            "RUN X1-X3;MAX 1 366;SUM 1 ;DAYs X40;QUA X41;YEA X42\r\n"
            "LINe X41 2 1 4\r\nPLOt X41 X40;XAX 1 366;NOL;TITle\"Maxima in X1-X3 by Day Number\"\r\n"
            "LINe X41 2 1 4\r\nPLOt X41 X42;NOL;TITle\"Maxima in X1-X3 by Year\"\r\nREM X41X42\r\n\r\n");
  Fill({"X40"}, 3);

  // Climatic > Summary: annual totals with their time series against a 'Year' made for it.
  mark = Recorded();
  {
    DialogueDriver d(FromMenu("mnuClimaticSummary"));
    d.Open();
    d.SetText("txtData", "X1-X3");
    EXPECT_EQ(d.Text("txtInto"), "X41");
    d.Tick("ChkGraph");
    d.PressOk();
    EXPECT_FALSE(d.IsOpen());
  }
  // The borrowed columns are free again: the totals take X41, 'Year' the next one, the
  // reference lines the last; both go again at the end.
  EXPECT_EQ(ReceivedSince(mark),
            "STAts X1-X3;sum  X41\r\nname X42 'Year:enter 'Year;data (1]3)\r\n"
            "line X41 1 1 67\r\nsym X41 1 1 67\r\n"
            "X100(3)=mea(X41):X100(5)=sde(X41)\r\n"
            "X100(1)=X100(3)-2*X100(5):X100(2)=X100(3)-X100(5)\r\n"
            "X100(4)=X100(3)+X100(5):X100(5)=X100(3)+2*X100(5)\r\n"
            "par 9 X100;ele 3:enter S1;data %p9\r\n"
            "plot X41S1'Year';nol;href X100;tit \"sum of X1-X3\"\r\n"
            "rem X42X100\r\nrem S1\r\n\r\n");

  // What the steps left: one 'Day', no 'Year', the last column free, the rainfall untouched.
  EXPECT_THAT(ColumnsNamed("Day"), ElementsAre(31));
  EXPECT_THAT(ColumnsNamed("Year"), ::testing::IsEmpty());
  EXPECT_TRUE(Empty(100));
  const worksheet::Worksheet saved = w.Saved();
  for (int c = 0; c < 30; ++c) EXPECT_EQ(saved.columns[c].values, rain.columns[c].values) << "X" << c + 1;
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
