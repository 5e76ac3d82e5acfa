// The Missing-data form driven by the names of its controls over a stand-in table window: the
// kinds offered follow the worksheet's missing-value codes, opening and Cancel leave the table
// as it was, Apply stores the actions of the kinds shown and lays the table out again.

#include <gtest/gtest.h>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/tables/missing/missing_form.h"
#include "frontend/dialogues/tables/missing/missing_command.h"
#include "frontend/dialogues/tables/tests/table_window_forms.h"

namespace tolvar::dialogues::tables {
namespace {

using dialogues::testing::DialogueDriver;

class MissingForm : public testing::TableWindowForm {
 protected:
  void OpenWithCodes(std::array<double, 3> codes) {
    worksheet::Worksheet ws = testing::CropsWorksheet();
    ws.missingCodes = codes;
    bench.OpenWorksheet(ws, "codes.wor");
  }
};

TEST_F(MissingForm, KindsOfferedFollowTheWorksheetsCodes) {
  struct Case {
    std::array<double, 3> codes;
    std::array<bool, 3> shown;
  };
  const Case cases[] = {
      {{-9999, -9999, -9999}, {true, false, false}},
      {{-9999, -9998, -9998}, {true, true, false}},
      {{-9999, -9999, -9997}, {true, true, true}},
  };
  for (const Case& c : cases) {
    OpenWithCodes(c.codes);
    Dialogue dialogue(kMissingForm, bench.With(window));
    DialogueDriver d(dialogue);
    d.Open();
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(d.Usable("chkMissOpt", k), c.shown[static_cast<std::size_t>(k)]) << c.codes[1] << " kind " << k;
      EXPECT_EQ(d.Usable("LblMiss", k), c.shown[static_cast<std::size_t>(k)]);
    }
    d.PressCancel();
  }
}

TEST_F(MissingForm, ApplyStoresTheShownKindsAndLaysTheTableOut) {
  OpenWithCodes({-9999, -9998, -9998});
  const testing::TableState before = testing::StateOf(window);
  Dialogue dialogue(kMissingForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Options for Missing values");
  EXPECT_EQ(d.Text("txtMissing"), kMissingExplanation);
  EXPECT_EQ(d.Text("chkMissOpt", 0), "1");  // a new engine omits rows for kind 0 only
  EXPECT_EQ(d.Text("chkMissOpt", 1), "0");
  EXPECT_EQ(d.Control("chkMissOpt", 1).ToolTipText(),
            "If unchecked then the row is still included for other summaries in the same table");
  d.Untick("chkMissOpt", 0);
  d.Tick("chkMissOpt", 1);
  d.SaveScreenshot("dlg_TablesMissing");
  d.PressCancel();
  EXPECT_EQ(testing::StateOf(window), before);

  d.Open();
  d.Untick("chkMissOpt", 0);
  d.Tick("chkMissOpt", 1);
  window.Grid().SetTextMatrix(window.Grid().FixedRows(), window.Grid().FixedCols(), "stale");
  d.PressApply();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_FALSE(window.Engine().MissingData.Omits(0));
  EXPECT_TRUE(window.Engine().MissingData.Omits(1));
  EXPECT_FALSE(window.Engine().MissingData.Omits(2));  // hidden: as it was
  testing::TableState laidOut = testing::StateOf(window);
  laidOut.omits = before.omits;
  EXPECT_EQ(laidOut, before);  // the cells computed again, the "stale" one too
  EXPECT_EQ(window.resized, 1);
  d.PressCancel();  // what Apply stored stays
  EXPECT_TRUE(window.Engine().MissingData.Omits(1));
}

}  // namespace
}  // namespace tolvar::dialogues::tables
