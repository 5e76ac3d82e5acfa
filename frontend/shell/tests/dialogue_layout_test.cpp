// Every dialogue the program registers, and the forms it makes itself (About, find and replace,
// the macro help window), shown offscreen over a worksheet: the window lies inside the screen,
// no visible control overlaps a visible sibling, no caption is wider than its control, and no
// control inside a frame reaches up into the frame's caption and border. Each form is looked at
// as it opens and again with every check box ticked, since ticking shows the controls that
// belong to it.

#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/tables/catalogue.h"
#include "frontend/dialogues/tables/tests/dialogue_tables.h"
#include "frontend/dialogues/text/catalogue.h"
#include "frontend/dialogues/text/macros/dlg_macros.h"
#include "frontend/dialogues/text/macros/tests/macro_host_recorder.h"
#include "frontend/dialogues/text/replace/dlg_replace.h"
#include "frontend/shell/dialogue_catalogue.h"
#include "frontend/shell/dlg_about.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/form.h"
#include "platform/ui/forms/control_state.h"
#include "platform/ui/forms/table_form.h"
#include "platform/ui/forms/testing/form_driver.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/prompts.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/user_actions.h"

namespace tolvar::shell {
namespace {

using ui::test::LayoutFindings;
using ui::test::TickEveryBox;

using dialogues::testing::DialogueBench;
using dialogues::testing::WorksheetWithColumns;

class DialogueLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bench.OpenWorksheet(WorksheetWithColumns({{"Height", 10}, {"", 10}, {"Weight", 10}}), "layout.wor");
  }

  // Opens the form, collects its findings as it opens and with its boxes ticked, and closes it.
  void Walk(ui::Form& form, std::vector<std::string>& findings) {
    // What two dialogues ask on the bench: Import finds no converter there, and Options asks
    // whether the ticked settings apply when it closes.
    if (form.Name() == "dlg_Import") bench.prompts.Answer(ui::Reply::Ok, "Sheetmill program cannot be found");
    form.Show();
    ASSERT_TRUE(form.IsLoaded()) << form.Name();
    for (const std::string& finding : LayoutFindings(form)) findings.push_back(form.Name() + ": " + finding);
    // Join dates tells that no column is free for the dates once "Save dates into" is ticked.
    if (form.Name() == "dlg_JoinDates") bench.prompts.Answer(ui::Reply::Ok, "not enough free columns");
    TickEveryBox(form);
    for (const std::string& finding : LayoutFindings(form)) findings.push_back(form.Name() + ": " + finding);
    if (form.Name() == "dlg_Configuration") bench.prompts.Answer(ui::Reply::No, "Do you want to apply the changes");
    form.Unload();
  }

  DialogueBench bench;
  dialogues::text::testing::RecordingMacroHost macros{bench.Folder() / "macros"};
  dialogues::tables::testing::StandInWindows windows;
  // The services with the macro host and a maker of table windows.
  dialogues::DialogueServices services = [this] {
    dialogues::DialogueServices with = bench.With(macros);
    with.tableWindows = &windows;
    return with;
  }();
};

TEST_F(DialogueLayoutTest, NoControlOverlapsAnotherAndEveryCaptionFits) {
  std::vector<std::string> findings;
  int walked = 0;
  for (const std::span<const dialogues::CatalogueEntry> area : DialogueAreas())
    for (const dialogues::CatalogueEntry& entry : area) {
      const std::unique_ptr<ui::Form> form = entry.make(services);
      Walk(*form, findings);
      ++walked;
    }
  EXPECT_GT(walked, 0);

  std::sort(findings.begin(), findings.end());
  findings.erase(std::unique(findings.begin(), findings.end()), findings.end());
  for (const std::string& finding : findings) ADD_FAILURE() << finding;
}

// Every catalogued dialogue opens with the focus on its first field; Tab goes through the fields,
// one stop for each option group, and the standard buttons come last.
TEST_F(DialogueLayoutTest, TabGoesFromTheFirstFieldThroughOneStopPerOptionGroupToTheButtons) {
  int walked = 0;
  for (const std::span<const dialogues::CatalogueEntry> area : DialogueAreas())
    for (const dialogues::CatalogueEntry& entry : area) {
      const std::unique_ptr<ui::Form> form = entry.make(services);
      auto* table = dynamic_cast<ui::TableForm*>(form.get());
      if (!table) continue;
      if (form->Name() == "dlg_Import") bench.prompts.Answer(ui::Reply::Ok, "Sheetmill program cannot be found");
      form->Show();
      if (!form->IsLoaded()) continue;
      SCOPED_TRACE(form->Name());
      ++walked;
      const std::vector<ui::Control*> buttons = {table->cmdOkay, table->cmdCancel, table->cmdApply, table->cmdReset,
                                                 table->cmdHelp};
      const auto isButton = [&](const ui::Control* c) { return std::find(buttons.begin(), buttons.end(), c) != buttons.end(); };
      const std::vector<ui::Control*> stops = ui::test::TabStops(*form);
      ASSERT_FALSE(stops.empty());
      // A form with fields starts on one.
      if (!std::all_of(stops.begin(), stops.end(), isButton)) EXPECT_FALSE(isButton(stops.front())) << stops.front()->Name();
      // Once round from the focus: the standard buttons are one run, and the field after them
      // is where Tab starts again.
      std::string order;
      int runs = 0;
      for (std::size_t i = 0; i < stops.size(); ++i) {
        order += ui::ControlKeyOf(*stops[i]) + " ";
        if (isButton(stops[i]) && !isButton(stops[(i + stops.size() - 1) % stops.size()])) ++runs;
      }
      EXPECT_LE(runs, 1) << "the standard buttons are not last: " << order;
      // Whatever page shows, Tab gets to the standard buttons the form shows.
      const bool showsButtons =
          std::any_of(buttons.begin(), buttons.end(), [](const ui::Control* c) { return c && c->Showing() && c->Enabled(); });
      if (showsButtons && !std::all_of(stops.begin(), stops.end(), isButton)) EXPECT_EQ(runs, 1) << "Tab never reaches the standard buttons: " << order;
      std::map<const QWidget*, int> groupStops;
      for (const ui::Control* stop : stops)
        if (stop->Kind() == ui::ControlKind::OptionButton)
          EXPECT_EQ(++groupStops[stop->Widget()->parentWidget()], 1) << ui::ControlKeyOf(*stop) << ": a second stop in its group";
      if (form->Name() == "dlg_Describe" || form->Name() == "dlg_ColumnStats") {
        ui::test::ShowAndActivate(*form);
        ui::test::FormDriver(*form).SaveScreenshot("focus_" + form->Name());
      }
      form->Unload();
    }
  EXPECT_GT(walked, 40);
}

TEST_F(DialogueLayoutTest, TheFormsTheProgramMakesItselfToo) {
  std::vector<std::string> findings;
  dlg_About about("Version 0.1", "/opt/tolvar/Help/", bench.help);
  Walk(about, findings);
  const std::string helpText = "Prints two columns.\r\n";
  dialogues::text::dlg_RunMacroAid aid(helpText);
  Walk(aid, findings);
  dialogues::text::dlg_Replace replace(bench.prompts);
  Walk(replace, findings);
  replace.cmdRepOptn_Click();  // the replace layout
  for (const std::string& finding : LayoutFindings(replace)) findings.push_back("replace layout: " + finding);
  replace.Unload();
  for (const std::string& finding : findings) ADD_FAILURE() << finding;
}

}  // namespace
}  // namespace tolvar::shell
