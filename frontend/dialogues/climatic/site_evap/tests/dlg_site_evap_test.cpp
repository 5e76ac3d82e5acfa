// The site dialogue driven by the names of its controls: it opens on "Specified in column" when
// the worksheet has a column named Date and on "Daily" otherwise; the day-number column's note
// and the choice between renaming and copying a column of another name; OK waiting for the
// five entries; a refusal that keeps the dialogue open; the values back at the next opening.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/site_evap/dlg_site_evap.h"
#include "frontend/dialogues/climatic/site_evap/tests/site_evap_worksheet.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::climatic {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ui::test::LayoutFindings;
using ui::test::TickEveryBox;

const std::string kConst = "remove 'const\r\nent 'Const;data 10.5 1800 0.23 0.25 0.5 0.054392632\r\n";
const std::vector<std::string> kDayBoxes = {"lblMonth", "cboMonth", "TxtMonths", "cboDay",
                                            "OptChange(1)", "OptChange(0)", "LblChange"};

class SiteEvapDialogueTest : public ::testing::Test {
 protected:
  void Open(bool withDate) {
    bench.OpenWorksheet(climatic::testing::SiteWeather(withDate), "weather.wor");
    d.Open();
  }
  void EnterSite() {
    d.SetText("TxtAltitude", "1800");
    d.SetText("TxtLatDegrees", "10");
    d.SetText("txtLatMinutes", "30");
  }
  std::string Note() const { return dynamic_cast<ui::Label&>(d.Control("LblChange")).Caption(); }

  DialogueBench bench;
  dlg_SiteEvap dialogue{bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(SiteEvapDialogueTest, AColumnNamedDateOpensOnSpecifiedInColumn) {
  Open(true);
  EXPECT_EQ(dialogue.Caption(), "Site Information for calculation of evaporation");
  EXPECT_TRUE(d.Usable("Optday", 0));
  EXPECT_EQ(d.Text("Optday", 0), "1");
  EXPECT_EQ(d.Text("cboDay"), "X9(Date)");
  EXPECT_EQ(d.Showing(kDayBoxes), std::vector<std::string>{"cboDay"});
  // OK waits for altitude, latitude, albedo, a and b; blanks are nothing.
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EnterSite();
  EXPECT_TRUE(d.Usable("cmdOkay"));
  for (const char* box : {"TxtAltitude", "TxtLatDegrees", "cboAlbedo"}) {
    SCOPED_TRACE(box);
    const std::string typed = d.Text(box);
    d.SetText(box, "   ");
    EXPECT_FALSE(d.Usable("cmdOkay"));
    d.SetText(box, typed);
  }
  d.SetText("txtangstrom", " ", 1);
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("txtangstrom", "0.5", 1);
  d.SetText("txtLatMinutes", "");
  d.SetText("txtLatMinutes", "30");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre(kConst));
}

// Latitudes past the pole, minutes of an hour and more, an albedo above 1, letters for the
// altitude: each refused with a message that names its box, which takes the focus, and nothing
// sent (never 95.5 or a latitude of 11.25).
TEST_F(SiteEvapDialogueTest, ValuesOutOfTheirRangeAreRefusedNamingTheBox) {
  Open(true);
  EnterSite();
  const struct {
    const char* box;
    int index;
    const char* typed;
    std::string message;
  } kCases[] = {
      {"TxtLatDegrees", -1, "95", std::string(kSiteLatitudeDegreesRange)},
      {"txtLatMinutes", -1, "75", std::string(kSiteLatitudeMinutesRange)},
      {"cboAlbedo", -1, "1.5", SiteFractionRangeMessage("The albedo")},
      {"txtangstrom", 1, "3", SiteFractionRangeMessage("The Angstrom coefficient b")},
      {"TxtAltitude", -1, "abc", "The altitude must be a number"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.box);
    const std::string typed = d.Text(c.box, c.index);
    d.SetText(c.box, c.typed, c.index);
    bench.prompts.Answer(ui::Reply::Ok, c.message);
    d.PressOk();
    EXPECT_TRUE(d.IsOpen());
    EXPECT_TRUE(d.Control(c.box, c.index).HasFocus());
    d.SetText(c.box, typed, c.index);
  }
  EXPECT_THAT(bench.commands.Sent(), ::testing::IsEmpty());
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre(kConst));
}

TEST_F(SiteEvapDialogueTest, WithoutADateColumnItOpensOnDailyForTwelveMonthsFromJanuary) {
  Open(false);
  EXPECT_EQ(d.Text("Optday", 1), "1");
  EXPECT_EQ(d.Showing(kDayBoxes), (std::vector<std::string>{"lblMonth", "cboMonth", "TxtMonths"}));
  EXPECT_EQ(d.Text("cboMonth"), "January");
  EXPECT_EQ(d.Text("TxtMonths"), "12");
  EXPECT_EQ(d.Items("cboMonth").size(), 12u);
  EXPECT_EQ(d.Items("cboAlbedo"), (std::vector<std::string>{"0.25", "0.23", "0.20", "0.18", "0.05"}));
  EXPECT_EQ(d.Text("cboAlbedo"), "0.23");
  EXPECT_EQ(d.Showing({"LblAlbedo"}), std::vector<std::string>{});
  d.Tick("ChkAlbedo");
  EXPECT_EQ(d.Showing({"LblAlbedo"}), std::vector<std::string>{"LblAlbedo"});
  EnterSite();
  d.SaveScreenshot("dlg_SiteEvap_daily");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre(kConst + "enter 'Date;data (1]366)\r\n"));
}

TEST_F(SiteEvapDialogueTest, AColumnOfAnotherNameIsRenamedOrCopied) {
  Open(false);
  EnterSite();
  d.Tick("Optday", 0);
  // No column named Date: the box is empty and the note says the column will be given the name.
  EXPECT_EQ(d.Text("cboDay"), "");
  EXPECT_EQ(d.Showing(kDayBoxes), (std::vector<std::string>{"cboDay", "LblChange"}));
  EXPECT_EQ(Note(), "This column will be given the name 'Date'");
  EXPECT_EQ(d.Items("cboDay").front(), "X1(sunhrs)");
  d.Choose("cboDay", "X7(Rain)");
  EXPECT_EQ(d.Showing(kDayBoxes), (std::vector<std::string>{"cboDay", "OptChange(1)", "OptChange(0)", "LblChange"}));
  EXPECT_EQ(Note(),
            "The column of day numbers is called 'Rain'\r\nIt should be called 'Date. You may choose to change its "
            "name or to make a copy of the column.");
  d.Choose("cboDay", "X8");
  EXPECT_EQ(d.Showing(kDayBoxes), (std::vector<std::string>{"cboDay", "LblChange"}));
  EXPECT_EQ(Note(), "This column will be given the name 'Date'");
  d.Choose("cboDay", "X7(Rain)");
  d.Tick("OptChange", 0);
  d.SaveScreenshot("dlg_SiteEvap");
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre(kConst + "ent 'Date;data X7"));

  // The next opening: the entries come back, the day option with its column; the choice between
  // renaming and copying starts again from renaming.
  d.Open();
  EXPECT_EQ(d.Text("TxtAltitude"), "1800");
  EXPECT_EQ(d.Text("Optday", 0), "1");
  EXPECT_EQ(d.Text("cboDay"), "X7(Rain)");
  EXPECT_EQ(d.Text("OptChange", 1), "1");
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), kConst + "name 'Rain' 'Date'");
}

TEST_F(SiteEvapDialogueTest, ARefusalKeepsTheDialogueOpenAndSendsNothing) {
  Open(false);
  EnterSite();
  d.Tick("Optday", 0);
  bench.prompts.Answer(ui::Reply::Ok, "The column containing the day numbers must be given");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  d.Tick("Optday", 1);
  d.SetText("TxtMonths", "13");
  bench.prompts.Answer(ui::Reply::Ok, "The number of months must be a whole number from 1 to 12");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_EQ(bench.prompts.Unanswered(), 0u);
  d.PressCancel();
}

TEST_F(SiteEvapDialogueTest, EveryLayoutFits) {
  Open(true);
  for (const int option : {3, 2, 1, 0}) {
    d.Tick("Optday", option);
    EXPECT_THAT(LayoutFindings(dialogue), IsEmpty()) << option;
  }
  d.SetText("cboDay", "X7(Rain)");
  TickEveryBox(dialogue);
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
