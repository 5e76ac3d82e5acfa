// The general linear models dialogue's term engine: the lines that make the terms' columns, the
// argument of "TER", and the fitted-terms table that "FIT", "ADD" and "DRO" name.

#include "frontend/dialogues/statistics/regression/glm/glm_terms.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/regression/glm/tests/term_worksheet.h"
#include "frontend/dialogues/support/model/outside_names.h"

namespace tolvar::dialogues::statistics::glm {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::Empty;
using testing::Factor;
using testing::Generated;
using testing::TermColumn;
using testing::TermWorksheet;
using testing::TermWorksheetView;
using testing::Variate;

TermBuild Build(const WorksheetView& ws, const std::vector<std::string>& terms, std::string_view response = "X1",
                bool centre = false, std::optional<std::string_view> weights = std::nullopt) {
  return BuildTermsCommand(ws, {.terms = terms, .response = response, .weights = weights, .centreProducts = centre});
}

// X1 the response, X2 Height and X3 Weight, X4 a variate, X5 and X6 factors of 3 and 2
// levels, X7 to X9 data, X10 onwards empty.
worksheet::Worksheet HeightWeight(std::int32_t empty = 20) {
  return TermWorksheet({Variate(), Variate("Height"), Variate("Weight"), Variate(), Factor(3), Factor(2), Variate(),
                        Variate(), Variate()},
                       empty);
}

TEST(TermBuild, InteractionsMakeTheirColumnsInTermOrder) {
  const TermWorksheetView ws(HeightWeight());
  const TermBuild build =
      Build(*ws, {"X2(Height).X3(Weight)", "X5.X2(Height)", "X5.X6", "X2(Height).X2(Height)"}, "X1", true);
  ASSERT_FALSE(build.failed);
  EXPECT_EQ(build.commands,
            "X10=('Height'- mean('Height'))*('Weight'- mean('Weight'))\r\n"
            "name X10 'Hei_Wei\r\n"
            "ind X5 X11-X13;variate 'Height'\r\n"
            "int X5X6X14\r\n"
            "ind X14 X15-X20\r\n"
            "X21=('Height'- mean('Height'))*('Height'- mean('Height'))\r\n"
            "name X21'Hei_2\r\n");
  EXPECT_EQ(build.termColumns, "X10-X13, X15-X21, X1");
  EXPECT_THAT(build.calculatedTerms, ElementsAre("X10", "X11-X13", "X15-X20", "X21"));
  EXPECT_EQ(build.oldGeneratedColumns, "");

  const TermBuild plain = Build(*ws, {"X2(Height).X3(Weight)"});
  EXPECT_EQ(plain.commands, "X10='Height'*'Weight'\r\nname X10 'Hei_Wei\r\n");

  // Two interactions of factors share their factor column: each "ind" runs after its "int".
  EXPECT_EQ(Build(*ws, {"X5.X6", "X6.X5"}).commands,
            "int X5X6X10\r\nind X10 X11-X16\r\nint X6X5X10\r\nind X10 X17-X22\r\n");
}

TEST(TermBuild, AnUnnamedVariatesProductIsNamedFromItsReference) {
  const TermWorksheetView ws(HeightWeight());
  EXPECT_EQ(Build(*ws, {"X4.X7", "X2(Height).X4", "X4.X4"}).commands,
            "X10=X4*X7\r\nname X10 'X4_X7\r\n"
            "X11='Height'*X4\r\nname X11 'Hei_X4\r\n"
            "X12=X4*X4\r\nname X12'X4_2\r\n");
}

TEST(TermBuild, AColumnNameHoldingADotIsOneItem) {
  const TermWorksheetView ws(TermWorksheet({Variate(), Variate("Ht.cm"), Factor(3)}, 10));
  const TermBuild build = Build(*ws, {"X2(Ht.cm)", "X3.X2(Ht.cm)", "X2(Ht.cm).X2(Ht.cm)"});
  EXPECT_EQ(build.commands, "ind X3 X4-X6;variate 'Ht.cm'\r\nX7='Ht.cm'*'Ht.cm'\r\nname X7'Ht._2\r\n");
  EXPECT_EQ(build.termColumns, "X2, X4-X7, X1");
  EXPECT_EQ(TermKind(*ws, "X2(Ht.cm)"), "V");
  EXPECT_EQ(TermKind(*ws, "X3.X2(Ht.cm)"), "F.V");
}

TEST(TermBuild, VariatesFactorsResponseAndWeightsMakeTheTermList) {
  const TermWorksheetView ws(HeightWeight());
  const TermBuild build = Build(*ws, {"X2(Height)", "X5", "X5.X2(Height)"}, "X1", false, "X4");
  EXPECT_EQ(build.commands, "ind X5 X10-X12\r\nind X5 X13-X15;variate 'Height'\r\n");
  EXPECT_EQ(build.termColumns, "X2, X10-X15, X1;wei X4");
  EXPECT_THAT(build.calculatedTerms, ElementsAre("X2(Height)", "X10-X12", "X13-X15"));

  // The response as a variate term is listed once, however the response box names it.
  EXPECT_EQ(Build(*ws, {"X1", "X5"}).termColumns, "X1, X10-X12");
  EXPECT_EQ(Build(*ws, {"X2(Height)"}, "X2").termColumns, "X2");
  EXPECT_EQ(Build(*ws, {"X3"}, "X2(Height)").termColumns, "X3, 'Height'");
}

TEST(TermBuild, RunningOutOfColumnsFailsTheTermAndGoesOnWithTheNext) {
  // A 3 x 4 interaction needs its factor column and 12 more.
  const worksheet::Worksheet thirteen = TermWorksheet({Variate(), Factor(3), Factor(4), Variate()}, 13);
  EXPECT_FALSE(Build(*TermWorksheetView(thirteen), {"X2.X3"}).failed);

  const TermWorksheetView twelve(TermWorksheet({Variate(), Factor(3), Factor(4), Variate()}, 12));
  const TermBuild build = Build(*twelve, {"X2.X3", "X4", "X2"});
  EXPECT_TRUE(build.failed);
  // The failed interaction's factor column stays kept from the indicator columns.
  EXPECT_EQ(build.commands, "ind X2 X6-X8\r\n");
  EXPECT_THAT(build.calculatedTerms, ElementsAre("X4", "X6-X8"));
  EXPECT_EQ(build.termColumns, "X4, X6-X8, X1");
}

TEST(TermBuild, OldGeneratedColumnsAreRemovedAndTakenFirst) {
  // X7 to X9 and X11 hold an earlier build's columns; X10 is generated but locked by the
  // user; X12 is generated but is the response now.
  const TermWorksheetView ws(
      TermWorksheet({Variate(), Variate(), Empty(), Empty(), Factor(3), Factor(2), Generated(), Generated(),
                     Generated('v'), Generated('i', 1), Generated(), Generated('v')},
                    4));
  EXPECT_EQ(IndicatorColumns(*ws), "X7X8X9X11X12");

  const TermBuild refit = Build(*ws, {"X2", "X5", "X5.X6"}, "X12");
  EXPECT_EQ(refit.oldGeneratedColumns, "X7X8X9X11");
  // The factor reuses the old columns first; the interaction factor is the first column that
  // will be free (X3), and its cells take the last old one, then the empty ones.
  EXPECT_EQ(refit.commands, "ind X5 X7-X9\r\nint X5X6X3\r\nind X3 X11, X4, X13-X16\r\n");
  EXPECT_EQ(refit.termColumns, "X2, X7-X9, X11, X4, X13-X16, X12");
  EXPECT_FALSE(refit.failed);

  // Refitting the same model gives the same columns.
  EXPECT_EQ(Build(*ws, {"X2", "X5"}, "X1").commands, "ind X5 X7-X9\r\n");
}

// The terms' columns are working columns: an empty column that bears the user's name is passed
// over while a free one without a name is left, and taken only when none is.
TEST(TermBuild, AnEmptyColumnThatBearsAUsersNameIsTakenLast) {
  const TermColumn foo{.name = "foo"};
  const struct {
    std::int32_t emptyAfter;
    std::vector<std::string> terms;
    const char* commands;
  } kCases[] = {
      {3, {"X1(Hei).X2(Wei)"}, "X4='Hei'*'Wei'\r\nname X4 'Hei_Wei\r\n"},
      {1, {"X1(Hei).X2(Wei)", "X1(Hei).X1(Hei)"}, "X4='Hei'*'Wei'\r\nname X4 'Hei_Wei\r\nX3='Hei'*'Hei'\r\nname X3'Hei_2\r\n"},
      {0, {"X1(Hei).X2(Wei)"}, "X3='Hei'*'Wei'\r\nname X3 'Hei_Wei\r\n"},
  };
  for (const auto& c : kCases) {
    const TermWorksheetView ws(TermWorksheet({Variate("Hei"), Variate("Wei"), foo}, c.emptyAfter));
    const TermBuild build = Build(*ws, c.terms);
    EXPECT_FALSE(build.failed) << c.emptyAfter;
    EXPECT_EQ(build.commands, c.commands) << c.emptyAfter;
  }
}

TEST(TermBuild, EmptyItemsArePassedOverAndTheOthersKeepTheirColumns) {
  const TermWorksheetView ws(HeightWeight());
  const std::vector<std::string> terms = {"", "X2(Height)", "X5"};
  const TermBuild build = Build(*ws, terms);
  EXPECT_EQ(build.termColumns, "X2, X10-X12, X1");
  EXPECT_THAT(build.calculatedTerms, ElementsAre("X2(Height)", "X10-X12"));

  FittedModel model;
  const TermContext context{*ws, terms, build.calculatedTerms, LevelOption::kOmitFirst};
  const std::vector<std::string> fitted = {"X5", "X2(Height)"};
  RefreshFittedTerms(context, fitted, true, model);
  // A named variate's row names its reference, so the fit, add and drop lines name columns.
  EXPECT_THAT(model.FittedItems(), ElementsAre("X11, X12", "X2"));
}

// ---- The fitted-terms table -----------------------------------------------------------------

// X2 a variate, X5 a factor of 3 levels (X7-X9), X5.X2 its interaction with X2 (X10-X12), as
// the last build made them.
struct FittedCase {
  LevelOption level;
  bool constant;
  std::vector<std::string> levels;
  std::vector<std::string> columns;
};

TEST(FittedTerms, LevelOptionsAndTheConstantDecideWhichColumnsAFitNames) {
  const TermWorksheetView ws(HeightWeight());
  const std::vector<std::string> terms = {"X2", "X5", "X5.X2"};
  const std::vector<std::string> calculated = {"X2", "X7-X9", "X10-X12"};
  const FittedCase kCases[] = {
      {LevelOption::kOmitFirst, true, {"", "1", "1"}, {"X2", "X8, X9", "X11, X12"}},
      {LevelOption::kOmitLast, true, {"", "3", "3"}, {"X2", "X7, X8", "X10, X11"}},
      {LevelOption::kFitAll, true, {"", "", ""}, {"X2", "X7-X9", "X10-X12"}},
      // Without the constant the factor keeps its levels; the interaction's variate is fitted.
      {LevelOption::kOmitFirst, false, {"", "", "1"}, {"X2", "X7-X9", "X11, X12"}},
  };
  for (const FittedCase& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.level) * 2 + c.constant);
    FittedModel model;
    RefreshFittedTerms({*ws, terms, calculated, c.level}, terms, c.constant, model);
    ASSERT_EQ(model.rows.size(), 3u);
    for (std::size_t r = 0; r < 3; ++r) {
      EXPECT_EQ(model.rows[r].term, terms[r]);
      EXPECT_EQ(model.rows[r].levels, c.levels[r]);
    }
    EXPECT_THAT(model.FittedItems(), ElementsAreArray(c.columns));
    EXPECT_TRUE(model.constantSpanned);
  }
  FittedModel model;
  RefreshFittedTerms({*ws, terms, calculated}, terms, true, model);
  EXPECT_EQ(model.rows[2].kind, "F.V");
}

// Two factors of 3 and 4 levels, X2 and X3, and their interaction's 12 cells X10-X21.
struct InteractionCase {
  std::vector<std::string> before;  // fitted ahead of the interaction
  bool constant;
  LevelOption level;
  std::string levels;
  std::int32_t cellsKept;
};

TEST(FittedTerms, AnInteractionOfFactorsLeavesOutWhatItsMainEffectsAlreadySpan) {
  const TermWorksheetView ws(TermWorksheet({Variate(), Factor(3), Factor(4)}, 30));
  const std::vector<std::string> terms = {"X2", "X3", "X2.X3"};
  const std::vector<std::string> calculated = {"X4-X6", "X7-X9, X22", "X10-X21"};
  const InteractionCase kCases[] = {
      {{"X2", "X3"}, true, LevelOption::kOmitFirst, "1.1", 6},
      {{"X2", "X3"}, true, LevelOption::kOmitLast, "3.4", 6},
      // A alone spans A's levels: the cells leave out B's level (as ~ a + a:b codes them).
      {{"X2"}, true, LevelOption::kOmitFirst, ".1", 9},
      {{"X2"}, true, LevelOption::kOmitLast, ".4", 9},
      {{"X3"}, true, LevelOption::kOmitFirst, "1.", 8},
      {{"X3"}, true, LevelOption::kOmitLast, "3.", 8},
      {{}, true, LevelOption::kOmitFirst, "1", 11},
      {{}, true, LevelOption::kOmitLast, "12", 11},
      {{}, false, LevelOption::kOmitFirst, "", 12},
      {{"X2", "X3"}, true, LevelOption::kFitAll, "", 12},
  };
  for (const InteractionCase& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.before) + " " + c.levels);
    std::vector<std::string> explanatory = c.before;
    explanatory.push_back("X2.X3");
    FittedModel model;
    RefreshFittedTerms({*ws, terms, calculated, c.level}, explanatory, c.constant, model);
    EXPECT_EQ(model.rows.back().kind, "F.F");
    EXPECT_EQ(model.rows.back().levels, c.levels);
    EXPECT_EQ(CountElements(model.rows.back().columns), c.cellsKept);
  }
  // The cells go A's level slowest: leaving out B's first level keeps X11-X13, X15-X17, X19-X21.
  FittedModel model;
  const std::vector<std::string> aThenCells = {"X2", "X2.X3"};
  RefreshFittedTerms({*ws, terms, calculated}, aThenCells, true, model);
  EXPECT_EQ(model.rows.back().columns, "X11-X13, X15-X17, X19-X21");
}

TEST(FittedTerms, AddAndDropChangeTheRowsAndNameTheirColumns) {
  const TermWorksheetView ws(HeightWeight());
  const std::vector<std::string> terms = {"X2", "X5", "X5.X2"};
  const std::vector<std::string> calculated = {"X2", "X7-X9", "X10-X12"};
  const TermContext context{*ws, terms, calculated};
  FittedModel model;
  RefreshFittedTerms(context, terms, true, model);

  const DroppedTerms interaction = DropTerms(" X5.X2", true, model);
  EXPECT_EQ(interaction.columns, "X11, X12");
  EXPECT_EQ(interaction.warnings, 0);
  EXPECT_EQ(UpdateFittedList(context, " X5.X2", model), "X11, X12");
  EXPECT_THAT(model.FittedItems(), ElementsAre("X2", "X8, X9", "X11, X12"));

  // Both main effects of the fitted interaction: one warning each, and the drop goes on.
  const DroppedTerms mains = DropTerms(" X2 X5", true, model);
  EXPECT_EQ(mains.columns, "X2X8, X9");
  EXPECT_EQ(mains.warnings, 2);
  EXPECT_THAT(model.FittedItems(), ElementsAre("X11, X12"));

  // An interaction contains the items it joins, not every text inside them (X1 is not in X15.X2).
  FittedModel near{.rows = {{"X1", "X1", "V", ""}, {"X16, X17", "X15.X2", "F.V", ""}}};
  EXPECT_EQ(DropTerms(" X1", true, near).warnings, 0);

  RefreshFittedTerms(context, terms, true, model);
  EXPECT_EQ(DropTerms(" X5", false, model).warnings, 0);
  EXPECT_THAT(model.FittedItems(), ElementsAre("X2", "X11, X12"));
}

TEST(FittedTerms, RebuildingTheTableGivesTheRowsTheFitWasSentWith) {
  // A fit without the constant: the factor keeps its levels. Rebuilt later (Reset), the table
  // must not leave a level out of it, or a later drop would leave that column in the model.
  const TermWorksheetView ws(HeightWeight());
  const std::vector<std::string> terms = {"X5", "X6"};
  const std::vector<std::string> calculated = {"X7-X9", "X10, X11"};
  FittedModel model;
  RefreshFittedTerms({*ws, terms, calculated}, terms, false, model);
  const std::vector<std::string> sent = model.FittedItems();
  EXPECT_THAT(sent, ElementsAre("X7-X9", "X11"));
  RefreshFittedTerms({*ws, terms, calculated}, terms, false, model);
  EXPECT_EQ(model.FittedItems(), sent);
  EXPECT_EQ(DropTerms(" X5", true, model).columns, "X7-X9");
}

TEST(TermWords, CountAndWalkBlankSeparatedWords) {
  EXPECT_EQ(CountWords(""), 0);
  EXPECT_EQ(CountWords("X2"), 1);
  EXPECT_EQ(CountWords("X2 X5.X2"), 2);
  std::size_t position = 0;
  EXPECT_EQ(NextWord("X2 X5.X2", position), "X2");
  EXPECT_EQ(NextWord("X2 X5.X2", position), "X5.X2");
  EXPECT_EQ(NextWord("X2 X5.X2", position), "");
}

}  // namespace
}  // namespace tolvar::dialogues::statistics::glm
