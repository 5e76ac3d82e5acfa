// The Examine dialogue driven by the names of its controls over ten years of daily rainfall:
// the frame of each kind with the boxes it leaves in use, OK and the graph styles by the number
// of columns, the captions of the zeros frame, the name of the x axis, the options that show
// their boxes, and OK sending the text and keeping the values for the next opening.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/examine/examine_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::climatic {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ui::test::LayoutFindings;

const std::vector<std::string> kFrames = {"FraType(0)", "FraType(1)", "FraType(2)",
                                          "FraType(3)", "FraType(4)", "FraType(5)"};
// The graph styles that need two columns at least.
const std::vector<std::pair<std::string, int>> kGraphStyles = {{"OptSumm", 1}, {"OptSumm", 2}, {"OptZero", 1},
                                                               {"OptZero", 2}, {"OptZero", 3}, {"OptMiss", 1},
                                                               {"OptMiss", 2}, {"OptMiss", 3}};

class ExploreDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(testing::RainWorksheet({.years = 10, .columns = 40}), "rain.wor"); }

  std::string Caption(const char* name) {
    if (auto* label = dynamic_cast<ui::Label*>(&d.Control(name))) return label->Caption();
    return dynamic_cast<ui::CheckBox&>(d.Control(name)).Caption();
  }

  DialogueBench bench;
  Dialogue dialogue{kExamineForm, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(ExploreDialogueTest, EachKindShowsItsFrameAndTheBoxesItUses) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Explore Events");
  EXPECT_EQ(d.Items("lstData").size(), 10u);
  EXPECT_EQ(d.Items("lstData").front(), "X1");
  d.Select("lstData", {"X1", "X2", "X3"});
  d.Click("cmdData");
  EXPECT_EQ(d.Text("txtData"), "X1-X3");
  const struct {
    int kind;
    bool keep, name;
    const char* axis;
    const char* shot;
  } kCases[] = {
      {kExamineSummary, true, true, "Period", "dlg_Explore_summary"},
      {kExamineExploratory, false, false, "Period", "dlg_Explore_exploratory"},
      {kExamineZeros, true, true, "Period", "dlg_Explore_zeros"},
      {kExamineProbability, true, false, "Period", "dlg_Explore_probability"},
      {kExamineMissing, true, true, "Period", "dlg_Explore_missing"},
      {kExamineTimeSeries, true, true, "Year", "dlg_Explore_time_series"},
  };
  for (const auto& c : kCases) {
    d.SetValue("OptType", 1, c.kind);
    EXPECT_EQ(d.Showing(kFrames), std::vector<std::string>{kFrames[static_cast<std::size_t>(c.kind)]}) << c.kind;
    EXPECT_EQ(d.Control("ChkKeep").Enabled(), c.keep) << c.kind;
    EXPECT_EQ(d.Control("ChkName").Enabled(), c.name) << c.kind;
    EXPECT_EQ(d.Showing({"TxtName"}).size(), c.name ? 1u : 0u) << c.kind;
    EXPECT_EQ(d.Text("TxtName"), c.axis) << c.kind;
    EXPECT_THAT(LayoutFindings(dialogue), IsEmpty()) << c.kind;
    d.SaveScreenshot(c.shot);
  }
  d.PressCancel();
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
}

TEST_F(ExploreDialogueTest, OkAndTheGraphStylesFollowTheNumberOfColumns) {
  d.Open();
  const struct {
    const char* data;
    bool ok, graphs;
  } kCases[] = {
      {"", false, false},    {"X1", true, false},  {"X1 X2", true, true},
      {"X1-X5", true, true}, {"'a'", true, false}, {"  ", false, false},
  };
  for (const auto& c : kCases) {
    d.SetText("txtData", c.data);
    EXPECT_EQ(d.Control("cmdOkay").Enabled(), c.ok) << c.data;
    for (const auto& [options, member] : kGraphStyles)
      EXPECT_EQ(d.Control(options, member).Enabled(), c.graphs) << c.data << " " << options << member;
    // Mixed is never out of use; tables are always there.
    EXPECT_TRUE(d.Control("OptSumm", 3).Enabled());
    EXPECT_TRUE(d.Control("OptZero", 0).Enabled());
  }
  d.PressCancel();
}

TEST_F(ExploreDialogueTest, TheZerosCaptionsSayWhatIsCounted) {
  d.Open();
  d.SetValue("OptType", 1, kExamineZeros);
  const struct {
    const char* data;
    int style, graph;
    bool greater, value;
    const char* typed;
    const char* event;
    const char* greaterCaption;
  } kCases[] = {
      {"X1-X3", 2, 1, false, false, "0", "Event: Percentage of values <= zero", "Greater than (>) zero"},
      {"X1-X3", 2, 2, false, false, "0", "Event: Number of values <= zero", "Greater than (>) zero"},
      {"X1-X3", 1, 0, false, false, "0", "Event: Proportion of values <= zero", "Greater than (>) zero"},
      // A table only counts proportions whatever the graph says.
      {"X1-X3", 0, 1, false, false, "0", "Event: Proportion of values <= zero", "Greater than (>) zero"},
      {"X1-X3", 0, 1, true, false, "0", "Event: Proportion of values > zero", "Greater than (>) zero"},
      // One column draws no graph.
      {"X1", 2, 1, false, false, "0", "Event: Proportion of values <= zero", "Greater than (>) zero"},
      // Another value, as typed; a blank one is still zero.
      {"X1-X3", 3, 2, true, true, "2,5", "Event: Number of values > 2,5", "Greater than (>) 2,5"},
      {"X1-X3", 3, 1, false, true, "", "Event: Percentage of values <= zero", "Greater than (>) zero"},
      {"X1-X3", 3, 1, false, true, "  ", "Event: Percentage of values <= zero", "Greater than (>) zero"},
  };
  for (const auto& c : kCases) {
    // The styles are chosen while they are in use; then the data of the case.
    d.SetText("txtData", "X1-X3");
    d.SetValue("OptZero", 1, c.style);
    if (c.style != 0) d.SetValue("OptGraph", 1, c.graph);
    d.SetText("txtData", c.data);
    d.SetValue("ChkGreater", c.greater ? 1 : 0);
    d.SetValue("ChkValue", c.value ? 1 : 0);
    EXPECT_EQ(d.Showing({"TxtValue", "FraGraph"}).size(), (c.value ? 1u : 0u) + (c.style != 0 ? 1u : 0u));
    if (c.value) d.SetText("TxtValue", c.typed);
    EXPECT_EQ(Caption("lblProb"), c.event) << c.data << c.style << c.graph << c.typed;
    EXPECT_EQ(Caption("ChkGreater"), c.greaterCaption) << c.typed;
  }
  d.PressCancel();
}

TEST_F(ExploreDialogueTest, TheBoxesEachOptionShows) {
  d.Open();
  EXPECT_EQ(d.Text("TxtName"), "Year");
  // The name box is in use while "Name x-axis in graph" is ticked, as it is at the start; a kind
  // writes its own name.
  EXPECT_EQ(d.Text("ChkName"), "1");
  EXPECT_TRUE(d.Usable("TxtName"));
  d.SetText("TxtName", "Decade");
  d.SetValue("OptType", 1, kExamineSummary);
  EXPECT_EQ(d.Text("TxtName"), "Period");
  d.SetText("TxtName", "Decade");
  d.SetValue("OptType", 1, kExamineTimeSeries);
  EXPECT_EQ(d.Text("TxtName"), "Year");
  d.Untick("ChkName");
  EXPECT_FALSE(d.Usable("TxtName"));

  EXPECT_THAT(d.Showing({"txtYaxis(0)", "LblTo", "txtYaxis(1)"}), IsEmpty());
  d.Tick("chkplot");
  EXPECT_EQ(d.Showing({"txtYaxis(0)", "LblTo", "txtYaxis(1)"}).size(), 3u);
  EXPECT_EQ(d.Text("txtYaxis", 1), "20");

  d.SetValue("OptType", 1, kExamineProbability);
  EXPECT_FALSE(d.Control("Chk1to1").Enabled());
  d.SetValue("OptProb", 1, 1);
  EXPECT_TRUE(d.Control("Chk1to1").Enabled());
  EXPECT_THAT(d.Showing({"TxtLimit(0)", "LblLimit", "LblLimitTo", "TxtLimit(1)"}), IsEmpty());
  d.Tick("chkLimits");
  EXPECT_EQ(d.Showing({"TxtLimit(0)", "LblLimit", "LblLimitTo", "TxtLimit(1)"}).size(), 4u);

  d.SetValue("OptType", 1, kExamineMissing);
  EXPECT_EQ(d.Showing({"FraMgraph"}).size(), 1u);
  d.SetValue("OptMiss", 1, 0);
  EXPECT_THAT(d.Showing({"FraMgraph"}), IsEmpty());
  d.PressCancel();
}

// The limits of the probability plot count only while their boxes show: what they hold once
// hidden again is neither refused nor sent.
TEST_F(ExploreDialogueTest, ProbabilityPlotLimitsHiddenAgainAreNeitherRefusedNorSent) {
  d.Open();
  d.SetText("txtData", "X1");
  d.SetValue("OptType", 1, kExamineProbability);
  d.Tick("chkLimits");
  d.SetText("TxtLimit", "abc", 0);
  d.SetText("TxtLimit", "50", 1);
  bench.prompts.Answer(ui::Reply::Ok, "The lower limit of the data axis must be a number");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());

  d.Untick("chkLimits");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  ASSERT_EQ(bench.commands.Sent().size(), 1u);
  EXPECT_THAT(bench.commands.Sent().front(), HasSubstr("Probability Plot of X1"));
  EXPECT_THAT(bench.commands.Sent().front(), Not(HasSubstr("axis")));
}

TEST_F(ExploreDialogueTest, OkSendsTheTextAndTheValuesComeBack) {
  d.Open();
  d.SetText("txtData", "X1-X10");
  d.SetValue("OptType", 1, kExamineMissing);
  d.Tick("ChkName");
  d.SetText("TxtName", "Decade");
  d.SetValue("OptMGraph", 1, 2);
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("Restore:warn off\r\nstats X1-X10;miss X11;count X12\r\nX13 = 100*X11/(X11+X12)\r\n"
                          "name X11 'Miss':name X12 'NonMiss':name X13 '%miss\r\ndis X11-X13;dec 0\r\n"
                          "ENTer 'Decade;data (1]10)\r\nsymbol X13 2 2 67:line X13 2 1 67\r\n"
                          "plot X13 'Decade;href 5 10 20 40 60 80 100\r\nrem X11-X13'Decade\r\n"));
  ASSERT_FALSE(bench.output.appends.empty());
  EXPECT_THAT(bench.output.appends.front().text, HasSubstr("Explore Events"));

  // The kind, its options and the name typed come back, the name after the kind's own.
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X1-X10");
  EXPECT_EQ(d.Showing(kFrames), std::vector<std::string>{"FraType(5)"});
  EXPECT_EQ(d.Text("TxtName"), "Decade");
  EXPECT_TRUE(d.Usable("TxtName"));
  EXPECT_EQ(d.Text("OptMGraph", 2), "1");

  // Mixed with one column: a table only. A refusal keeps the dialogue open.
  d.SetValue("OptType", 1, kExamineSummary);
  d.SetValue("OptSumm", 1, 3);
  d.SetText("txtData", "X4");
  d.Untick("ChkSumm", 0);
  d.Untick("ChkSumm", 1);
  d.Untick("ChkSumm", 2);
  bench.prompts.Answer(ui::Reply::Ok, "Choose at least one summary statistic");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  d.Tick("ChkSumm", 2);
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), "Restore:warn off\r\nstats X4;max X11\r\nrem X11\r\n");
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
