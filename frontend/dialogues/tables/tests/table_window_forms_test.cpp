// What the table window's dialogues share: the catalogue makes each for a window, and a table
// that fails the engine's check at opening gives its message and leaves only what may run.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "frontend/dialogues/tables/catalogue.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/tables/margins/margins_form.h"
#include "frontend/dialogues/tables/missing/missing_form.h"
#include "frontend/dialogues/tables/scale/scale_form.h"
#include "frontend/dialogues/tables/tests/table_window_forms.h"
#include "frontend/dialogues/tables/weights/weights_form.h"
#include "platform/ui/form.h"
#include "platform/ui/forms/testing/layout_check.h"

namespace tolvar::dialogues::tables {
namespace {

using dialogues::testing::DialogueDriver;

// Fixture for what the four table window dialogues have in common. It adds a helper that opens one
// form over the fixture's window and notes which buttons may be pressed, so several forms can be
// tried in turn on the same table.
class TableWindowForms : public testing::TableWindowForm {
 protected:
  struct Usable {
    bool ok = false, apply = false;
    friend bool operator==(const Usable&, const Usable&) = default;
  };
  // The form is a template argument, so each instantiation opens one form constant such as
  // kScaleForm.
  template <const DialogueForm& Form>
  Usable OpenOverFailedTable() {
    Dialogue dialogue(Form, bench.With(window));
    DialogueDriver d(dialogue);
    d.Open();
    // Read while the dialogue is still open; Cancel then closes it without applying anything,
    // leaving the table for the next opening.
    const Usable usable{d.Usable("cmdOkay"), d.Usable("cmdApply")};
    d.PressCancel();
    return usable;
  }
};

TEST_F(TableWindowForms, TheCatalogueMakesEachForItsWindow) {
  for (const std::string_view name : {"dlg_TablesMargins", "dlg_TablesMissing", "dlg_TablesScale", "dlg_TablesWeights"}) {
    const auto entries = TableWindowDialogues();
    const auto entry = std::find_if(entries.begin(), entries.end(), [&](const CatalogueEntry& e) { return e.form == name; });
    // Stops the test here, since the next line would otherwise dereference the end iterator.
    ASSERT_NE(entry, entries.end()) << name;
    EXPECT_EQ(entry->make(bench.With(window))->Name(), name);
  }
}

TEST_F(TableWindowForms, ATableThatFailsItsCheckAtOpening) {
  window.Engine().SetWeights(0, "X9");
  // Taken after the weight column is set, so the comparison at the end covers only what the four
  // openings do.
  const testing::TableState before = testing::StateOf(window);
  // Missing data: Apply may still rebuild what the engine can; scale and weights: only Cancel.
  for (int i = 0; i < 3; ++i) bench.prompts.Answer(ui::Reply::Ok, "Weight column of different length");
  // Missing, scale and weights each use up one of the three queued answers.
  EXPECT_EQ(OpenOverFailedTable<kMissingForm>(), (Usable{false, true}));
  EXPECT_EQ(OpenOverFailedTable<kScaleForm>(), (Usable{false, false}));
  // The weights form passes FailedTable::kCancelOnly to OfferChanges once loaded, hence neither
  // button.
  EXPECT_EQ(OpenOverFailedTable<kWeightsForm>(), (Usable{false, false}));
  // Margins only hides cells of the grid shown: no check, no message.
  EXPECT_EQ(OpenOverFailedTable<kMarginsForm>(), (Usable{true, true}));
  EXPECT_EQ(testing::StateOf(window), before);
}

TEST_F(TableWindowForms, NoControlOverlapsAnotherAndEveryCaptionFits) {
  // Gathered over all four forms and reported at the end, so one run lists every finding.
  std::vector<std::string> findings;
  for (const std::string_view name : {"dlg_TablesMargins", "dlg_TablesMissing", "dlg_TablesScale", "dlg_TablesWeights"}) {
    const auto entries = TableWindowDialogues();
    const auto entry = std::find_if(entries.begin(), entries.end(), [&](const CatalogueEntry& e) { return e.form == name; });
    ASSERT_NE(entry, entries.end()) << name;
    const std::unique_ptr<ui::Form> form = entry->make(bench.With(window));
    form->Load();
    ASSERT_TRUE(form->IsLoaded()) << name;
    for (const std::string& finding : ui::test::LayoutFindings(*form)) findings.push_back(std::string(name) + ": " + finding);
    // Ticking can show or enable further controls, so the layout is checked a second time; a
    // finding present in both states is listed twice.
    ui::test::TickEveryBox(*form);
    for (const std::string& finding : ui::test::LayoutFindings(*form)) findings.push_back(std::string(name) + ": " + finding);
    form->Unload();
  }
  for (const std::string& finding : findings) ADD_FAILURE() << finding;
}

}  // namespace
}  // namespace tolvar::dialogues::tables
