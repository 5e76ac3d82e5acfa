// The dialogues that change an open table (margins, missing data, scale, weights and filter)
// without their forms: what they read at opening, the change the choices give, and the table
// after the change is applied. Reading never changes the engine; only applying a change does.

#include <gtest/gtest.h>

#include "frontend/dialogues/support/tests/comma_locale.h"
#include "frontend/dialogues/tables/margins/margins_command.h"
#include "frontend/dialogues/tables/missing/missing_command.h"
#include "frontend/dialogues/tables/scale/scale_command.h"
#include "frontend/dialogues/tables/weights/weights_command.h"
#include "frontend/tables/engine/statistics.h"
#include "frontend/dialogues/tables/tests/dialogue_tables.h"

namespace tolvar::dialogues::tables {
namespace {

using namespace tolvar::tables;

// Sex x Site with the mean and the sum of Yield, margins on, laid out.
struct OpenTable : testing::LaidOutTable {
  // The order given here numbers the statistics in the tests below: 0 is the mean, 1 the sum.
  OpenTable() : LaidOutTable({kMean, kSum}) {}
  // Finds the cell by its labels, not its position, so a changed layout does not break the tests.
  // The number comes from the engine through the cell's data, not from the displayed text. A cell
  // that is not found gives -1e300, which no test expects, so the comparison fails instead of
  // passing by chance.
  double Cell(const std::string& sex, const std::string& site, const std::string& statistic) {
    std::int32_t r = 0, c = 0;
    if (!Engine().FindCell(t.fg, {{"Sex", sex}, {"Site", site}, {"Summary", statistic}}, r, c)) return -1e300;
    return Engine().GetTotalValue(t.fg.CellData(r, c)).number;
  }
};

// Takes the values by copy, so each case starts again from the same opening values. A key that the
// dialogue lacks fails the test, which catches a misspelt control name.
ControlValues With(ControlValues v, const std::map<std::string, std::string>& changes) {
  return testing::Changed(std::move(v), changes);
}

TEST(Margins, ChoicesGiveTheChange) {
  OpenTable o;
  const std::vector<MarginRow> rows = MarginRows(o.Engine());
  ASSERT_EQ(rows, (std::vector<MarginRow>{{"Sex", true}, {"Site", true}}));
  const ControlValues opening = MarginsOpeningValues(o.Engine());
  EXPECT_EQ(opening.Text("chkRowMargins"), "1");
  struct Case {
    std::map<std::string, std::string> changes;
    MarginChange expected;
  };
  // The first value hides or shows the inner margins of all factors at once, and nullopt leaves
  // that to the rows. The next two hide the outer row and column margins, so unticking
  // chkRowMargins gives true, then false. A case that picks another option also sets optMargin1 to
  // "0", so that just one option of the group is on.
  const std::vector<Case> cases = {
      {{}, {true, false, false, {}}},  // "Outside", chosen at opening
      {{{"optMargin1", "0"}, {"optMargin0", "1"}}, {false, false, false, {}}},
      {{{"optMargin1", "0"}, {"optMargin2", "1"}}, {true, true, true, {}}},
      {{{"OptDisplay0", "0"}, {"OptDisplay1", "1"}, {"chkRowMargins", "0"}},
       {std::nullopt, true, false, {{"Sex", true}, {"Site", false}}}},
  };
  // The edited rows go into every case, but only the detailed display returns them; the three
  // overall options must ignore the edit and give no rows.
  std::vector<MarginRow> edited = rows;
  edited[1].shown = false;
  for (const Case& c : cases) EXPECT_EQ(MarginsChange(With(opening, c.changes), edited), c.expected);
}

TEST(Margins, OnlyApplyingChangesTheTable) {
  OpenTable o;
  const ControlValues none = With(MarginsOpeningValues(o.Engine()), {{"optMargin1", "0"}, {"optMargin2", "1"}});
  const MarginChange change = MarginsChange(none, MarginRows(o.Engine()));  // the dialogue open, nothing applied
  // The change has been worked out by now, yet the engine must still show all margins, as it did
  // at opening.
  EXPECT_FALSE(o.Engine().HideRowOuterMargins);
  EXPECT_FALSE(o.Engine().Factor->Item("Sex")->IsMarginHidden());
  ApplyMargins(o.Engine(), change);
  EXPECT_TRUE(o.Engine().HideRowOuterMargins);
  EXPECT_TRUE(o.Engine().HideColumnOuterMargins);
  EXPECT_TRUE(o.Engine().Factor->Item("Sex")->IsMarginHidden());
  EXPECT_TRUE(o.Engine().Factor->Item("Site")->IsMarginHidden());
  // A detailed row whose key holds "," is passed over; an unknown key too.
  ApplyMargins(o.Engine(), {std::nullopt, false, false, {{"Sex", true}, {"a,b", true}, {"Gone", true}}});
  EXPECT_FALSE(o.Engine().Factor->Item("Sex")->IsMarginHidden());
  // Site is not among the rows, so it keeps the hidden margin from the first change: with nullopt,
  // a factor that is not listed stays as it was.
  EXPECT_TRUE(o.Engine().Factor->Item("Site")->IsMarginHidden());
}

TEST(Missing, KindsOfferedAndApplied) {
  // When all three values are equal only the first kind is offered, and a third value equal to the
  // second is not offered either. In the last case the third differs, which brings in the second
  // too although it repeats the first, so the kinds offered have no gap.
  EXPECT_EQ(MissingKindsShown({-9999, -9999, -9999}), (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(MissingKindsShown({-9999, -9998, -9998}), (std::array<bool, 3>{true, true, false}));
  EXPECT_EQ(MissingKindsShown({-9999, -9999, -9997}), (std::array<bool, 3>{true, true, true}));
  OpenTable o;
  const ControlValues opening = MissingOpeningValues(o.Engine());
  // Kind 0 is omitted at opening and kind 1 is not. The change below swaps the two, so a box that
  // reached the wrong kind would show.
  EXPECT_EQ(opening.Text("chkMissOpt0"), "1");
  EXPECT_EQ(opening.Text("chkMissOpt1"), "0");
  // Kind 2 hidden: its action stays whatever its box says.
  ApplyMissing(o.Engine(), With(opening, {{"chkMissOpt0", "0"}, {"chkMissOpt1", "1"}, {"chkMissOpt2", "1"}}),
               {true, true, false});
  EXPECT_FALSE(o.Engine().MissingData.Omits(0));
  EXPECT_TRUE(o.Engine().MissingData.Omits(1));
  EXPECT_FALSE(o.Engine().MissingData.Omits(2));
}

TEST(Scale, ChoicesChecksAndTheScaledTable) {
  OpenTable o;
  const std::vector<ScaleRow> rows = ScaleRows(o.Engine());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].scale, "1");
  const ControlValues opening = ScaleOpeningValues(o.Engine());
  struct Case {
    std::map<std::string, std::string> changes;
    std::vector<ScaleSetting> settings;
    std::string refusal;
  };
  // The overall boxes give one setting for each of the 2 statistics. An unticked origin is
  // nullopt, while a ticked but blank one is 0, and a blank scale is 1. "1,5" reads as 1.5. With
  // both entries bad the scale is reported, and 1E999, beyond the range of a double, is refused
  // instead of becoming infinite.
  const std::vector<Case> cases = {
      {{{"TxtScale", "2"}}, {{0, 2, std::nullopt}, {1, 2, std::nullopt}}, ""},
      {{{"TxtScale", " "}, {"ChkOrigin", "1"}, {"TxtOrigin", ""}}, {{0, 1, 0.0}, {1, 1, 0.0}}, ""},
      {{{"TxtScale", "1,5"}, {"ChkOrigin", "1"}, {"TxtOrigin", "-2"}}, {{0, 1.5, -2.0}, {1, 1.5, -2.0}}, ""},
      {{{"TxtScale", "2x"}, {"ChkOrigin", "1"}, {"TxtOrigin", "y"}}, {}, "Scaling value is not numeric"},
      {{{"TxtScale", "2"}, {"ChkOrigin", "1"}, {"TxtOrigin", "y"}}, {}, "Origin value is not numeric"},
      {{{"TxtScale", "1E999"}}, {}, "Scaling value is not numeric"},
  };
  for (const Case& c : cases) {
    const ScaleChange change = ScalingChange(With(opening, c.changes), rows, 2);
    EXPECT_EQ(change.settings, c.settings);
    EXPECT_EQ(change.refusal, c.refusal);
  }
  // The grid's cells are checked like the boxes: one bad cell stores nothing.
  std::vector<ScaleRow> edited = rows;
  // The first row is valid on its own, so the empty settings below show that the rows are checked
  // as a whole before anything is returned.
  edited[0].scale = "2";
  edited[0].origin = "10";
  edited[1].scale = "abc";
  const ControlValues individual = With(opening, {{"OptNumStats0", "0"}, {"OptNumStats1", "1"}});
  const ScaleChange refused = ScalingChange(individual, edited, 2);
  EXPECT_TRUE(refused.settings.empty());
  // Compares only the start of the message, so text after it does not fail the test.
  EXPECT_EQ(refused.refusal.rfind("Scaling value is not numeric", 0), 0u);
  // Scale 2 and origin 10 on the mean: a mean of 1.5 shows 13.
  edited[1].scale = "";
  const ScaleChange ok = ScalingChange(individual, edited, 2);
  ASSERT_FALSE(ok.Refused());
  EXPECT_EQ(o.Cell("M", "a", "Mean Yield"), 1.5);
  ApplyScaling(o.Engine(), ok);
  // The table is laid out again before its cells are read. The scale is applied before the origin:
  // 1.5 x 2 + 10 = 13, where the other order would give 23. The sum keeps its 3 because its blank
  // scale counts as 1.
  ASSERT_TRUE(o.Engine().MakeTwoWayGridWithData(o.t.fg));
  EXPECT_EQ(o.Cell("M", "a", "Mean Yield"), 13);
  EXPECT_EQ(o.Cell("M", "a", "Sum Yield"), 3);
}

TEST(Scale, RefusalsNameTheirEntry) {
  // The table serves only to read the opening values and is gone after this statement. The rows
  // below are written by hand, so no engine takes part in these checks.
  const ControlValues overall = ScaleOpeningValues(OpenTable().Engine());
  const ControlValues individual = With(overall, {{"OptNumStats0", "0"}, {"OptNumStats1", "1"}});
  // row is the refused grid row, or -1 when an overall box is at fault or nothing is refused;
  // scale tells a bad scale from a bad origin.
  struct Case {
    ControlValues values;
    std::vector<ScaleRow> rows;
    std::string refusal;
    std::int32_t row;
    bool scale;
  };
  // In a row the origin comes before the scale: {"A", "x", "1", 0} is refused for its origin, with
  // a valid scale of 1.
  const std::vector<Case> cases = {
      // An unticked "Origin" reads no origin, whatever its box holds.
      {With(overall, {{"TxtOrigin", "y"}}), {}, "", -1, false},
      {With(overall, {{"TxtScale", "x"}}), {}, "Scaling value is not numeric", -1, true},
      {individual, {{"A", "x", "1", 0}, {"B", "0", "1", 1}}, "Origin value is not numeric", 0, false},
      {individual, {{"A", "0", "1", 0}, {"B", "0", "2x", 1}}, "Scaling value is not numeric", 1, true},
      {individual, {{"A", "x", "y", 0}}, "Scaling value is not numeric", 0, true},  // the scale first
      {individual, {{"A", "", "", 0}}, "", -1, false},                              // blank: 1 and 0
  };
  dialogues::testing::UnderCAndCommaLocale([&] {
    for (const Case& c : cases) {
      const ScaleChange change = ScalingChange(c.values, c.rows, 2);
      EXPECT_EQ(change.refusal, c.refusal);
      EXPECT_EQ(change.refusedRow, c.row);
      if (change.Refused()) {
        EXPECT_EQ(change.refusedScale, c.scale);
        EXPECT_TRUE(change.settings.empty());
      }
    }
  });
  // A blank origin in a row is stored as 0, not as nullopt as for the unticked overall box. One
  // row gives one setting, although the count passed is 2.
  EXPECT_EQ(ScalingChange(individual, {{"A", "", "", 0}}, 2).settings, (std::vector<ScaleSetting>{{0, 1, 0.0}}));
}

TEST(WeightsFilter, BlankWeightsAndTakingAChoiceBack) {
  OpenTable o;
  // The two statistics get different weights, so putting one overall column back for both would
  // fail the last checks. The setter takes a column text, while GetWeights returns the column
  // number, 0 for none.
  o.Engine().SetWeights(0, "X5");
  o.Engine().SetWeights(1, "X4");
  o.Engine().FilterColumn = 4;
  const WeightsChange before = WeightsFilterOf(o.Engine());
  const WeightsOpening opening = WeightsOpeningOf(o.Engine(), [](std::int32_t) { return std::string(); });
  // Blank overall weights: every statistic loses its weights; the filter stays.
  ApplyWeightsFilter(o.Engine(), WeightsFilterChange(With(opening.values, {{"cboWeights", "  "}}), opening.rows, 2, false));
  EXPECT_EQ(o.Engine().GetWeights(0), 0);
  EXPECT_EQ(o.Engine().GetWeights(1), 0);
  EXPECT_EQ(o.Engine().FilterColumn, 4);
  // The state read before the change has the same type as a change, so applying it is all that
  // taking a choice back needs.
  ApplyWeightsFilter(o.Engine(), before);
  EXPECT_EQ(o.Engine().GetWeights(0), 5);
  EXPECT_EQ(o.Engine().GetWeights(1), 4);
  EXPECT_EQ(o.Engine().FilterColumn, 4);
}

TEST(WeightsFilter, ChoicesAndTheirEffect) {
  EXPECT_EQ(ColumnDisplayText(5, "yield"), "x 5(yield)");
  EXPECT_EQ(ColumnDisplayText(5, ""), "x 5");
  // Column 0 means no column, so the name is ignored and the box stays blank.
  EXPECT_EQ(ColumnDisplayText(0, "yield"), "");
  OpenTable o;
  const auto names = [&](std::int32_t c) { return o.t.ws.ColumnName(c); };
  WeightsOpening opening = WeightsOpeningOf(o.Engine(), names);
  EXPECT_TRUE(opening.separateOffered);
  EXPECT_FALSE(opening.respondentWeighting);
  EXPECT_EQ(opening.values.Text("cboWeights"), "");
  ASSERT_EQ(opening.rows.size(), 2u);

  // A filter text that names no column: refused, nothing stored, the weights choice kept.
  const ControlValues filter = With(opening.values, {{"OptNumStats0", "0"}, {"OptNumStats2", "1"}, {"cboFilter", "Keep"},
                                                     {"cboWeights", "X5 (Weight)"}});
  WeightsChange change = WeightsFilterChange(filter, opening.rows, 2, false);
  EXPECT_EQ(change.refusal, "Filter column name not recognised");
  // Applying a refused change is allowed and must leave the engine alone.
  ApplyWeightsFilter(o.Engine(), change);
  EXPECT_EQ(o.Engine().FilterColumn, 0);
  EXPECT_EQ(o.Engine().GetWeights(0), 0);

  // Overall weights to every statistic; then the table is weighted.
  change = WeightsFilterChange(With(opening.values, {{"cboWeights", " x 5(Weight) "}}), opening.rows, 2, false);
  ApplyWeightsFilter(o.Engine(), change);
  EXPECT_EQ(o.Engine().GetWeights(0), 5);
  EXPECT_EQ(o.Engine().GetWeights(1), 5);
  ASSERT_TRUE(o.Engine().MakeTwoWayGridWithData(o.t.fg));
  // The cell holds the values 11 and 12 with weights 1 and 3, which gives 47; without weights the
  // sum would be 23.
  EXPECT_DOUBLE_EQ(o.Cell("F", "c", "Sum Yield"), 11 * 1 + 12 * 3);
  opening = WeightsOpeningOf(o.Engine(), names);
  // The text is made afresh from column 5 and its name, so the spaces typed around it do not
  // return.
  EXPECT_EQ(opening.values.Text("cboWeights"), "x 5(Weight)");

  // Separate weights follow each row's statistic, not its position.
  std::vector<WeightRow> rows = {{"Sum Yield", "", 1}, {"Mean Yield", "X5", 0}};
  ApplyWeightsFilter(o.Engine(), WeightsFilterChange(With(opening.values, {{"OptNumStats0", "0"}, {"OptNumStats1", "1"}}),
                                                     rows, 2, false));
  // The mean takes X5 from the second row, and the blank row clears the 5 that the overall choice
  // had stored for the sum.
  EXPECT_EQ(o.Engine().GetWeights(0), 5);
  EXPECT_EQ(o.Engine().GetWeights(1), 0);

  // A filter column, then none; the response-level weights stored when the table has them.
  ApplyWeightsFilter(o.Engine(), WeightsFilterChange(With(filter, {{"cboFilter", "X 4"}}), rows, 2, false));
  EXPECT_EQ(o.Engine().FilterColumn, 4);
  EXPECT_EQ(WeightsOpeningOf(o.Engine(), names).values.Text("cboFilter"), "X 4");
  ApplyWeightsFilter(o.Engine(), WeightsFilterChange(With(filter, {{"cboFilter", ""}}), rows, 2, false));
  EXPECT_EQ(o.Engine().FilterColumn, 0);
  // The last argument says that the table has response-level weights. The opening values reported
  // none for this table, so the test passes true by hand to have CboRWeights read.
  change = WeightsFilterChange(With(opening.values, {{"CboRWeights", "X4"}}), rows, 2, true);
  ApplyWeightsFilter(o.Engine(), change);
  EXPECT_EQ(o.Engine().GetResponsesWeights(0), 4);
}

}  // namespace
}  // namespace tolvar::dialogues::tables
