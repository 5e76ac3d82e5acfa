// Climatic extremes as the user works it, over thirty years of daily rainfall in X1-X30: what
// opening offers, the controls the kind of extreme shows, the save boxes' proposals, the boxes of
// days, the calendar, the preview with its recall, and OK.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/extremes/extremes_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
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
using testing::RainWorksheet;

// The cast is to a reference, so a name that belongs to no label throws and fails the test rather
// than comparing a wrong caption.
std::string Caption(const DialogueDriver& d, std::string_view label) {
  return dynamic_cast<ui::Label&>(d.Control(label)).Caption();
}

// What FillExample's entries give with the form's opening values: Maximum, one day, and X31
// proposed for the days. The blank after "SUM 1" belongs to the text: the threshold kinds write
// their threshold there, as in "SUM 3 25", and the comparisons are exact.
constexpr char kMaxima[] = "RUN X1-X30;MAX 1 366;SUM 1 ;DAYs X31";

// Each test gets its own bench and builds its dialogue from bench.services as a local, so the
// dialogue is gone before the bench it works on.
class DlgExtremesTest : public ::testing::Test {
 protected:
  // A test that needs another number of columns opens its own worksheet over this one, before it
  // builds the dialogue.
  void SetUp() override { bench.OpenWorksheet(RainWorksheet(), "rain.wor"); }

  // The worked example's entries.
  static void FillExample(DialogueDriver& d) {
    // Only the boxes that open without a value are filled; the kind, the count of days and the
    // column of the days stay as the dialogue offers them.
    d.SetText("txtData", "X1-X30");
    d.SetText("txtEarly", "1");
    d.SetText("txtLate", "366");
  }

  DialogueBench bench;
};

TEST_F(DlgExtremesTest, OpeningOffersTheFreeColumnsAndOkWaitsForDataAndDays) {
  Dialogue dialogue(kExtremesForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  // The data fill X1-X30, so X31 is the first free column. This box selects its first item on
  // opening, whereas the lists of the save boxes start with nothing selected.
  EXPECT_EQ(d.Text("cboInto"), "X31");
  EXPECT_EQ(d.Items("cboInto").front(), "X31");
  EXPECT_EQ(d.Items("lstData").size(), 30u);
  EXPECT_EQ(d.Text("txtNoOfDays"), "1");
  EXPECT_EQ(Caption(d, "lblDays"), "day");
  EXPECT_EQ(d.Text("optType", 0), "1");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Select("lstData", {"X1", "X2", "X3"});
  d.Click("cmdData");
  EXPECT_EQ(d.Text("txtData"), "X1-X3");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  // OK trims blanks before it looks, so two blanks count as an empty box.
  d.SetText("cboInto", "  ");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("cboInto", "X40");
  d.SetText("txtData", " ");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  // Text that names no column enables OK, and OK says so.
  d.SetText("txtData", "rain");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  // The reply is lined up before the press, because the refusal's message comes up while OK is
  // being handled.
  bench.prompts.Answer(ui::Reply::Ok, std::string(kExtremesNoDataMessage));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
}

TEST_F(DlgExtremesTest, WithNoFreeColumnTheDaysBoxIsEmptyAndOkStaysOff) {
  // With thirty columns for thirty years every column holds data, so the list of free columns has
  // no first item to select.
  bench.OpenWorksheet(RainWorksheet({.years = 30, .columns = 30}), "full.wor");
  Dialogue dialogue(kExtremesForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(d.Text("cboInto"), "");
  d.SetText("txtData", "X1-X30");
  EXPECT_FALSE(d.Usable("cmdOkay"));
}

TEST_F(DlgExtremesTest, TheKindShowsTheThresholdThePeriodsAndThePeriodNumbers) {
  Dialogue dialogue(kExtremesForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  const char* const kThresholdControls[] = {"lblThreshold", "txtThreshold", "lblGap", "txtGap", "updGap", "lblGap2"};
  // One row per index of optType: both threshold kinds (2 and 3) show the threshold and the gap,
  // but only kind 2 can number its periods.
  const struct {
    int kind;
    bool threshold, periodNumbers;
  } kKinds[] = {{0, false, false}, {1, false, false}, {2, true, true}, {3, true, false}};
  for (const auto& k : kKinds) {
    d.SetValue("optType", 1, k.kind);
    for (const char* name : kThresholdControls) EXPECT_EQ(d.Usable(name), k.threshold) << name << " " << k.kind;
    EXPECT_EQ(d.Usable("chkGroup"), k.periodNumbers) << k.kind;
  }
  // Leaving the values over a threshold unticks the period numbers and empties their column.
  d.SetValue("optType", 1, 2);
  d.Tick("chkGroup");
  EXPECT_EQ(d.Text("cboGroup"), "X32");
  // Kind 3 still shows the threshold, so this change isolates the rule for the period numbers: the
  // box is unticked, and that in turn empties and hides its column.
  d.SetValue("optType", 1, 3);
  EXPECT_EQ(d.Text("chkGroup"), "0");
  EXPECT_FALSE(d.Usable("cboGroup"));
  EXPECT_EQ(d.Text("cboGroup"), "");
}

TEST_F(DlgExtremesTest, EachSaveBoxProposesAColumnNoOtherBoxNames) {
  Dialogue dialogue(kExtremesForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  for (const char* name : {"cboQuantity", "cboYear", "lblYearLabel", "cboYearLabel"}) EXPECT_FALSE(d.Usable(name));
  d.Tick("chkQuantity");
  EXPECT_EQ(d.Text("cboQuantity"), "X32");
  d.Tick("chkYear");
  EXPECT_EQ(d.Text("cboYear"), "X33");
  for (const char* name : {"cboYear", "lblYearLabel", "cboYearLabel"}) EXPECT_TRUE(d.Usable(name)) << name;
  d.SetValue("optType", 1, 2);
  d.Tick("chkGroup");
  // X31 is named by the days box, X32 by the quantities and X33 by the years, which leaves X34.
  EXPECT_EQ(d.Text("cboGroup"), "X34");
  d.Untick("chkYear");
  EXPECT_FALSE(d.Usable("cboYear"));
  EXPECT_FALSE(d.Usable("cboYearLabel"));
  EXPECT_EQ(d.Text("cboYear"), "");
  // The days box's column is passed over too.
  d.Untick("chkQuantity");
  d.SetText("cboInto", "X32");
  d.Tick("chkQuantity");
  // The days now go into X32, so X31 is free again and is the lowest column that no box names.
  EXPECT_EQ(d.Text("cboQuantity"), "X31");
}

TEST_F(DlgExtremesTest, CountsOfDaysBelowTwoReadOne) {
  Dialogue dialogue(kExtremesForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  // Peaks over a threshold, because the gap and its label show only for the threshold kinds.
  d.SetValue("optType", 1, 3);
  // The limit is 1.5, which rounds to the even 2: "1.4" turns into "1", while "1.5" stays and
  // takes "days". "2,5" is read as 2.5 yet keeps its comma. Staying in the box does not mean
  // passing OK, which refuses a fraction as the number of days.
  const struct {
    const char* typed;
    const char* shown;
    const char* label;
  } kCases[] = {{"0", "1", "day"},   {"-3", "1", "day"},  {"", "", "day"},      {"1.4", "1", "day"},
                {"2", "2", "days"},  {"1.5", "1.5", "days"}, {"2,5", "2,5", "days"}, {"rain", "rain", "day"}};
  for (const auto& c : kCases) {
    d.SetText("txtNoOfDays", c.typed);
    EXPECT_EQ(d.Text("txtNoOfDays"), c.shown) << c.typed;
    EXPECT_EQ(Caption(d, "lblDays"), c.label) << c.typed;
    d.SetText("txtGap", c.typed);
    EXPECT_EQ(d.Text("txtGap"), c.shown) << c.typed;
    EXPECT_EQ(Caption(d, "lblGap2"), c.label) << c.typed;
  }
}

// Select all, Backspace, then 3: the emptied box waits for the count (never "1" then "13"), and
// a box left empty counts one day.
TEST_F(DlgExtremesTest, AnEmptiedCountOfDaysTakesTheCountTypedNext) {
  Dialogue dialogue(kExtremesForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  FillExample(d);
  d.SetValue("optType", 1, 3);
  d.SetText("txtThreshold", "25");
  for (const char* box : {"txtNoOfDays", "txtGap"}) {
    d.SetText(box, "");
    EXPECT_EQ(d.Text(box), "") << box;
    // The 3 is added to whatever the box holds, as a keystroke would be, so a count put back too
    // early would show up in the command.
    d.SetText(box, d.Text(box) + "3");
  }
  d.PressOk();
  d.Open();
  // The kind, the threshold and the 3 days come back from the first OK; only the gap is changed,
  // so the second command differs in "GAP 1" alone.
  d.SetText("txtGap", "");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("RUN X1-X30;ALL 1 366;SUM 3 25;GAP 3;DAYs X31",
                                                 "RUN X1-X30;ALL 1 366;SUM 3 25;GAP 1;DAYs X31"));
}

// A box read as a number that holds none keeps what was typed, says so at OK and sends nothing
// (never peaks over 0, a range left out, one day or a gap of one).
TEST_F(DlgExtremesTest, ATypedValueThatIsNoNumberStaysAndIsRefused) {
  // The number of days is read as a count, so its message asks for a whole number; the other boxes
  // take any number.
  const struct {
    const char* box;
    const char* typed;
    std::string message;
  } kBoxes[] = {
      {"txtThreshold", "ten", std::string(kExtremesThresholdNotANumber)},
      {"txtMinRange", "x y", "The lowest value to include must be a number"},
      {"txtNoOfDays", "abc", "The number of days must be a whole number"},
      {"txtGap", "abc", "The separation of periods must be a number"},
  };
  Dialogue dialogue(kExtremesForm, bench.services);
  DialogueDriver d(dialogue);
  for (const auto& c : kBoxes) {
    SCOPED_TRACE(c.box);
    d.Open();
    FillExample(d);
    // The threshold and the gap are read only for kinds 2 and 3; under Maximum their bad text
    // would not be refused.
    d.SetValue("optType", 1, 3);
    d.SetText("txtThreshold", "25");
    // Set last, so that in the threshold's own round it replaces the valid 25.
    d.SetText(c.box, c.typed);
    EXPECT_EQ(d.Text(c.box), c.typed);
    bench.prompts.Answer(ui::Reply::Ok, c.message);
    d.PressOk();
    EXPECT_TRUE(d.IsOpen());
    EXPECT_THAT(bench.commands.Sent(), IsEmpty());
    d.PressCancel();
  }
}

TEST_F(DlgExtremesTest, CalendarButtonsReplaceTheirDays) {
  Dialogue dialogue(kExtremesForm, bench.services);
  DialogueDriver d(dialogue);
  // One answer is used per click, in this order; the empty one stands for a cancelled calendar,
  // and "300" is left for the end day's button.
  bench.program.dayNumberAnswers = {"60", "92", "", "300"};
  d.Open();
  d.Click("cmdCalendar");
  d.Click("cmdCalendar");
  EXPECT_EQ(d.Text("txtEarly"), "92");
  d.Click("cmdCalendar");  // cancelled
  EXPECT_EQ(d.Text("txtEarly"), "92");
  d.SetText("txtLate", "200");
  d.Click("cmdCalendar2");
  EXPECT_EQ(d.Text("txtLate"), "300");
}

TEST_F(DlgExtremesTest, OkSendsTheExampleWithItsPlotScrollsAndKeepsTheEntries) {
  Dialogue dialogue(kExtremesForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  FillExample(d);
  d.Tick("chkPlotDay");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre(std::string(kMaxima) +
                          ";QUA X32\r\nLINe X32 2 1 4\r\n"
                          "PLOt X32 X31;XAX 1 366;NOL;TITle\"Maxima in X1-X30 by Day Number\"\r\nREM X32"));
  EXPECT_THAT(bench.output.Text(), ::testing::HasSubstr("Climatic Extremes"));
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 31"));
  // The recall holds the run command alone, without the borrowed quantity column or the plot lines
  // that were sent with it.
  EXPECT_THAT(dialogue.Recalled().Entries(), ElementsAre(kMaxima));

  // Opening brings the entries back; the ticked save boxes propose their columns afresh.
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X1-X30");
  EXPECT_EQ(d.Text("txtLate"), "366");
  EXPECT_EQ(d.Text("optType", 0), "1");
  EXPECT_EQ(d.Text("chkPlotDay"), "1");
  // The boxes are ticked here with the period numbers first, so those get X32 and the quantities
  // X33.
  d.SetValue("optType", 1, 2);
  d.SetText("txtThreshold", "25");
  d.Tick("chkGroup");
  d.Tick("chkQuantity");
  EXPECT_EQ(d.Text("cboGroup"), "X32");
  EXPECT_EQ(d.Text("cboQuantity"), "X33");
  d.PressOk();
  d.Open();
  EXPECT_EQ(d.Text("optType", 2), "1");
  EXPECT_EQ(d.Text("chkGroup"), "1");
  // The columns have changed places: the column boxes are not kept, and the check boxes are
  // restored in the order of kKept, where chkQuantity comes before chkGroup. Reordering that list
  // would change these proposals.
  EXPECT_EQ(d.Text("cboQuantity"), "X32");
  EXPECT_EQ(d.Text("cboGroup"), "X33");
  d.PressCancel();
}

TEST_F(DlgExtremesTest, AnEmptyStartDayIsDayOneAndTheBoxShowsIt) {
  Dialogue dialogue(kExtremesForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X1-X30");
  d.Click("cmdPreview");
  // Without an end day the window is just "MAX 1". The preview fills the blank start day as OK
  // does, so the box shows 1 before anything is sent.
  EXPECT_EQ(d.Text("txtPreview"), "RUN X1-X30;MAX 1;SUM 1 ;DAYs X31");
  EXPECT_EQ(d.Text("txtEarly"), "1");
  d.PressCancel();

  d.Open();
  d.SetText("txtData", "X1-X30");
  d.SetText("txtEarly", "");
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), "RUN X1-X30;MAX 1;SUM 1 ;DAYs X31");
  d.Open();
  d.PressReset();
  // The 1 filled in at OK was kept like a typed entry, so Reset shows it too.
  EXPECT_EQ(d.Text("txtEarly"), "1");
  d.PressCancel();
}

TEST_F(DlgExtremesTest, PreviewThenOkSendsThePreviewAndTheRecallHoldsItOnce) {
  Dialogue dialogue(kExtremesForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  FillExample(d);
  d.Click("cmdPreview");
  EXPECT_EQ(d.Text("txtPreview"), kMaxima);
  // The edited text wins over the boxes, which still say 1 to 366.
  d.SetText("txtPreview", "RUN X1-X30;MAX 60 90;SUM 1 ;DAYs X31");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("RUN X1-X30;MAX 60 90;SUM 1 ;DAYs X31"));

  // The same command twice: one entry; a third shows first at the next opening.
  for (int i = 0; i < 2; ++i) {
    d.Open();
    // The preview is not among the kept entries, so this OK builds the command from the boxes
    // again and sends kMaxima, not the edited text.
    d.PressReset();
    d.PressOk();
  }
  // The newest command comes first, and sending kMaxima twice adds it once.
  EXPECT_THAT(dialogue.Recalled().Entries(), ElementsAre(kMaxima, "RUN X1-X30;MAX 60 90;SUM 1 ;DAYs X31"));
  d.Open();
  EXPECT_THAT(d.Items("cboPreview"), ElementsAre(kMaxima, "RUN X1-X30;MAX 60 90;SUM 1 ;DAYs X31"));
  d.Choose("cboPreview", "RUN X1-X30;MAX 60 90;SUM 1 ;DAYs X31");
  EXPECT_EQ(d.Text("txtPreview"), "RUN X1-X30;MAX 60 90;SUM 1 ;DAYs X31");
  d.PressCancel();
}

TEST_F(DlgExtremesTest, APlotWithoutFreeColumnsSaysSoAndSendsNothing) {
  // One column more than the data: X31 takes the days, so OK is enabled, but no column is left to
  // borrow for the quantities. The refusal therefore comes from building the command.
  bench.OpenWorksheet(RainWorksheet({.years = 30, .columns = 31}), "full.wor");
  Dialogue dialogue(kExtremesForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  FillExample(d);
  d.Tick("chkPlotCumulative");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kExtremesNoPlotColumnsMessage));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.PressCancel();
}

TEST_F(DlgExtremesTest, NoControlOverlapsAnotherInAnyKind) {
  Dialogue dialogue(kExtremesForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
  // Kind 1 shows the same controls as the opening kind 0, so only the threshold kinds remain. Kind
  // 2 goes last because the check after the loop needs the column of the period numbers showing.
  for (int kind : {3, 2}) {
    d.SetValue("optType", 1, kind);
    ui::test::TickEveryBox(dialogue);
    EXPECT_TRUE(d.Usable("cboYearLabel"));
    EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty()) << kind;
  }
  EXPECT_TRUE(d.Usable("cboGroup"));
  d.PressCancel();
}

TEST_F(DlgExtremesTest, Screenshot) {
  Dialogue dialogue(kExtremesForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  FillExample(d);
  // Kind 2 with these boxes ticked shows every optional control of the form in one picture.
  // Nothing is compared here.
  d.SetValue("optType", 1, 2);
  d.SetText("txtThreshold", "25");
  d.SetText("txtNoOfDays", "3");
  d.Tick("chkGroup");
  d.Tick("chkQuantity");
  d.Tick("chkYear");
  d.Tick("chkPlotDay");
  d.Click("cmdPreview");
  d.SaveScreenshot("dlg_Extremes");
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
