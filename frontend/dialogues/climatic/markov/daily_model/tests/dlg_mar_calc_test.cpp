// The daily model driven by the names of its controls: the explanation, OK sending the macro
// call alone with the caption echoed, and Cancel sending nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/climatic/markov/common/tests/markov_worksheet.h"
#include "frontend/dialogues/climatic/markov/daily_model/daily_model_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ui::test::LayoutFindings;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(MarCalcDialogueTest, OkSendsTheMacroCallAndCancelNothing) {
  DialogueBench bench;
  bench.OpenWorksheet(testing::MarkovWorksheet({.names = {"f_r", "fm"}, .shapes = {0.7}}), "rain.wor");
  // The dialogue is given the bench's services, so the bench is declared first: locals are
  // destroyed in reverse order, and it outlives the dialogue.
  Dialogue dialogue(kDailyModelForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Model given on a daily basis");
  EXPECT_EQ(dialogue.HelpContextID(), 8776553);
  // Follows from the empty .reset in the form.
  EXPECT_EQ(dialogue.FindControl("cmdReset"), nullptr);
  // A dynamic_cast to a reference throws if the control is not a label, so a changed control kind
  // fails here.
  EXPECT_EQ(dynamic_cast<ui::Label&>(d.Control("lblmarcalc")).Caption(),
            "This step is only needed if the Markov chain models were fitted on summarised data.  It produces the "
            "fitted values on a daily basis, ready for the simulation and other uses to be made of the model.");
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  d.SaveScreenshot("dlg_MarCalc");
  d.PressCancel();
  // Checked before the second opening because Sent() accumulates; the one-element check below then
  // proves that the command came from OK alone.
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  // The same dialogue object is opened again, so this also covers reopening after Cancel.
  d.Open();
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("@marwcalc"));
  // ASSERT ends the test when nothing was echoed, because front() on the next line needs at least
  // one entry.
  ASSERT_FALSE(bench.output.appends.empty());
  EXPECT_THAT(bench.output.appends.front().text, HasSubstr("Model given on a daily basis"));
}

}  // namespace
}  // namespace tolvar::dialogues::climatic::markov
