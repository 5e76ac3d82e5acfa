// A dialogue's button that opens another dialogue of the program, in the program: Statistics >
// Probability Distributions, "Specify Line Styles", the line and symbol dialogue over the plot's
// curve, its OK sending the styles at once, then the plot without line styles of its own; and the
// graph defaults the configuration holds now reaching the dialogues' builders.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QObject>
#include <QTimer>

#include <string>
#include <vector>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/shell/tests/program_fixture.h"
#include "platform/ui/menus.h"

namespace tolvar::shell::test {
namespace {

using dialogues::testing::DialogueDriver;
using ::testing::ElementsAre;

// Runs `steps` once the dialogue `name` shows (inside the modal loop that `open` starts); the
// dialogue is closed after them if they left it open, so that the test never hangs.
void WhileShown(ProgramRun& run, std::string_view name, const std::function<void(DialogueDriver&)>& steps,
                const std::function<void()>& open) {
  bool shown = false;
  QObject userSteps;  // ends the steps with this call
  QTimer::singleShot(0, &userSteps, [&] {
    ui::Form* dialogue = run.main->Dialogues().Instance(name);
    if (!dialogue || !dialogue->IsShown()) return;
    shown = true;
    DialogueDriver d(*dialogue);
    try {
      steps(d);
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what();
    }
    if (dialogue->IsLoaded()) {
      ADD_FAILURE() << name << " is still open after the test's steps";
      dialogue->Unload();
    }
  });
  open();
  EXPECT_TRUE(shown) << name << " did not show";
}

class DialogueButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run.Start();
    ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: UNTITLED.WOR "));
    ASSERT_TRUE(run.WaitUntilReady());
  }

  Installation installation;
  ProgramRun run{installation, WithWorksheetWindow()};
};

TEST_F(DialogueButtonsTest, SpecifyLineStylesSendsTheUsersStylesThenThePlotWithoutItsOwn) {
  const std::string before = run.Recorded();
  std::vector<std::string> offered;
  std::string given;
  WhileShown(
      run, "dlg_Distributions",
      [&](DialogueDriver& d) {
        d.SetText("txtParam1", "10", 0);
        d.SetText("txtParam2", "2", 0);
        WhileShown(
            run, "dlg_PlotLineSymbol",
            [&](DialogueDriver& lines) {
              offered = lines.Items("cboData");
              lines.Choose("cboLineType", "Normal");
              lines.Choose("cboLineColour", "Blue");
              lines.Choose("cboSymbolType", "Star");
              lines.SaveScreenshot("dlg_PlotLineSymbol_from_distributions");
              lines.PressOk();
            },
            [&] { d.Click("cmdLineStyles"); });
        given = d.Text("chkGraph", 4);
        d.SaveScreenshot("dlg_Distributions_given_styles");
        d.PressOk();
      },
      [&] { run.main->Menus().Find("mnuStatisticsProbabilityDistributions")->Trigger(); });

  EXPECT_THAT(offered, ElementsAre("S1"));
  EXPECT_EQ(given, "1") << "Use given line styles";
  ASSERT_TRUE(run.WaitUntilReady());
  EXPECT_TRUE(WaitFor([&] { return run.Recorded().size() > before.size() + 100; }));
  EXPECT_EQ(run.Recorded().substr(before.size()),
            "LINe S1 1 6 4:SYMbol S1 3 2 9\r\n"
            "\r\n"  // the recorder's line between two submissions
            "\r\nent S1; data .1994711*exp(-0.5*((x-10)/2)^2)\r\n"
            "plot S1; xax  4 16;vref 6 8 10 12 14;nol\r\n"
            "\r\n");
  EXPECT_TRUE(run.prompts.Questions().empty());
}

// The dialogues' builders see the configuration's current graph defaults, as the Options
// dialogue's default buttons leave them while the program runs.
TEST_F(DialogueButtonsTest, BuildersSeeTheGraphDefaultsTheConfigurationHoldsNow) {
  EXPECT_EQ(dialogues::FactsOf(run.main->DialogueServicesFor()).graphDefaults,
            (dialogues::GraphDefaults{.lineType = 1, .lineStyle = 1, .symbolType = 1, .symbolSize = 2}));
  config::Configuration& config = run.main->Config();
  config.graphLineStyle.current = 3;
  config.graphSymbolType.current = 5;
  config.graphSymbolSize.current = 4;
  EXPECT_EQ(dialogues::FactsOf(run.main->DialogueServicesFor()).graphDefaults,
            (dialogues::GraphDefaults{.lineType = 1, .lineStyle = 3, .symbolType = 5, .symbolSize = 4}));
}

}  // namespace
}  // namespace tolvar::shell::test
