// The General tables dialogue without its form: the entries that Add Statistic writes, OK's
// checks and request, and a table built from entries against R's type-6 quartiles.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/tables/general/general_tables_command.h"
#include "frontend/dialogues/tables/general/general_tables_form.h"
#include "frontend/dialogues/tables/tests/table_fixtures.h"
#include "frontend/tables/engine/statistics.h"
#include "frontend/tables/tests/table_test_support.h"
#include "platform/conventions/numbers.h"
#include "testing/locales.h"

namespace tolvar::dialogues::tables {
namespace {

using namespace tolvar::tables;

// Lays the changes over the form's own starting values, so a case names only what differs from a
// freshly opened dialogue. Keys for indexed controls are the name followed by the index, as in
// OptAverage1. A case that picks another option also sets the one that starts picked to "0",
// because these are plain values and no click clears the rest of the group.
ControlValues GeneralTablesValues(const dialogues::testing::Changes& changes) {
  return dialogues::testing::ValuesFrom(kGeneralTablesForm, changes);
}

// An entry is a label, then in brackets the statistic's code, a number, the total factor, the data
// columns and the weights, separated by semicolons. Percents(7;0;X1;X3;X5) is thus a percentage of
// X3 within X1, weighted by X5. An unused field stays empty but keeps its semicolon, since fields
// are told apart by position.
TEST(GeneralTables, EntriesOfAddStatistic) {
  // One of entry and refusal is empty in each row. Both are compared, so a refused row also proves
  // that no entry was written.
  struct Case {
    std::map<std::string, std::string> changes;
    std::string entry;
    std::string refusal;
  };
  // Percentiles are stored as fractions, so 25 becomes 0.25, while the value of a proportion stays
  // as typed, so 10 stays 10. With both chkProb boxes ticked the code is 12, with neither it is
  // 11. Spread and Extremes name no option here, so they also pin the form's starting picks,
  // standard deviations and maxima. The AllCounts row gives X3 yet expects an empty column field:
  // counts drop the data column rather than carry it along.
  const std::vector<Case> cases = {
      {{{"CboStatistics", "Averages"}, {"txtData", "X3"}}, "Means(4;0;;X3;)", ""},
      {{{"CboStatistics", "Averages"}, {"OptAverage0", "0"}, {"OptAverage1", "1"}, {"txtData", "X3"}}, "Medians(16;0.5;;X3;)", ""},
      {{{"CboStatistics", "Percentiles"}, {"txtPercentile", "25"}, {"txtData", "X3"}}, "%iles(8;0.25;;X3;)", ""},
      {{{"CboStatistics", "Counts"}, {"OptCounts0", "0"}, {"OptCounts2", "1"}, {"txtData", "X3"}}, "AllCounts(18;0;;;)", ""},
      {{{"CboStatistics", "Percentages"}, {"optOverall0", "0"}, {"optOverall1", "1"}, {"cboTotal", "X1"}, {"txtData", "X3"},
        {"ChkWeights", "1"}, {"cboWeights", "X5"}},
       "Percents(7;0;X1;X3;X5)", ""},
      {{{"CboStatistics", "Proportions"}, {"chkProb0", "1"}, {"chkProb1", "1"}, {"txtProb", "10"}, {"txtData", "X3"}},
       "Propns(12;10;;X3;)", ""},
      {{{"CboStatistics", "Proportions"}, {"txtProb", "2.5"}, {"txtData", "X3"}}, "Propns(11;2.5;;X3;)", ""},
      {{{"CboStatistics", "Spread"}, {"txtData", "X3"}}, "St. Devs.(6;0;;X3;)", ""},
      {{{"CboStatistics", "Extremes"}, {"txtData", "X3"}}, "Maxima(3;0;;X3;)", ""},
      // Counts need no summary column; the others do.
      {{}, "Counts(0;0;;;)", ""},
      {{{"CboStatistics", "Totals"}}, "", std::string(kGiveADataColumn)},
      {{{"CboStatistics", "Percentiles"}, {"txtPercentile", "100.5"}, {"txtData", "X3"}}, "", std::string(kPercentRange)},
      {{{"CboStatistics", "Percentiles"}, {"txtPercentile", "0"}, {"txtData", "X3"}}, "%iles(8;0;;X3;)", ""},
      // A percentile or proportion that is no number is refused naming its box.
      {{{"CboStatistics", "Percentiles"}, {"txtPercentile", "abc"}, {"txtData", "X3"}}, "", "The percentile must be a number"},
      {{{"CboStatistics", "Percentiles"}, {"txtPercentile", ""}, {"txtData", "X3"}}, "", "The percentile must be a number"},
      {{{"CboStatistics", "Proportions"}, {"txtProb", "10%"}, {"txtData", "X3"}}, "",
       "The value of the proportion must be a number"},
      {{{"CboStatistics", "Proportions"}, {"txtProb", ""}, {"txtData", "X3"}}, "",
       "The value of the proportion must be a number"},
      {{{"CboStatistics", "Proportions"}, {"txtProb", "2,5"}, {"txtData", "X3"}}, "Propns(11;2.5;;X3;)", ""},
      // A field that would split the entry when it is read back.
      {{{"CboStatistics", "Averages"}, {"txtData", "X3;X4"}}, "", "A column list cannot contain \";\" or \")\""},
      {{{"CboStatistics", "Medium"}, {"txtData", "X3"}}, "", "Choose a summary statistic from the list first"},
  };
  // The whole list runs again under each locale, because typed numbers are read and written back
  // into entries. The results must not follow the locale's decimal sign: 0.25 keeps its point, and
  // "2,5" is read as 2.5 throughout.
  testkit::UnderEachLocale([&] {
    for (const Case& c : cases) {
      const EntryOutcome out = GeneralTablesEntry(GeneralTablesValues(c.changes));
      EXPECT_EQ(out.entry, c.entry);
      EXPECT_EQ(out.refusal, c.refusal);
    }
  });
  // The argument is the number of entries so far. One entry gives one column factor and a second
  // brings it down to none; the result is text because it goes into the txtNumColFac box.
  EXPECT_EQ(GeneralColumnFactors(1), "1");
  EXPECT_EQ(GeneralColumnFactors(2), "0");
  // The result is the index of the last option to offer, not a count of distinct codes. In {1, 2,
  // 2} the third code repeats the second, so option 1 is the last. In {1, 1, 2} there are only two
  // distinct codes, but the new one stands at index 2, so the answer is 2.
  EXPECT_EQ(LastMissingOption({1, 2, 2}), 1);
  EXPECT_EQ(LastMissingOption({1, 1, 1}), 0);
  EXPECT_EQ(LastMissingOption({1, 1, 2}), 2);
}

TEST(GeneralTables, OkChecksAndRequest) {
  // The second entry's weights field contains brackets of its own, so reading it back must not
  // stop at the first closing bracket. The expected request below needs the full "X5 (Weight)".
  const std::vector<std::string> entries = {"Means(4;0;;X3;)", "Percents(7;0;X2;X3;X5 (Weight))"};
  struct Case {
    std::map<std::string, std::string> changes;
    std::vector<std::string> entries;
    std::string refusal;
  };
  // Each row passes the checks that the rows above it fail. The first has no factors while the
  // form starts with one column factor. X1-X2 is a range of two factors, so 3 column factors are
  // too many but 2 are accepted, which lets the third row get as far as the empty entry list. The
  // last row has enough factors and entries, leaving only the unknown filter column to refuse.
  const std::vector<Case> refusals = {
      {{}, entries, "Not enough factors for the tabular display"},
      {{{"txtFactor", "X1-X2"}, {"txtNumColFac", "3"}}, entries, "Must have no more column factors than factors overall"},
      {{{"txtFactor", "X1-X2"}, {"txtNumColFac", "2"}}, {}, "No summary statistics have been declared"},
      {{{"txtFactor", "X1"}, {"Chkfilter", "1"}, {"CboFilter", "Keep"}}, entries, "Filter column name not recognised"},
  };
  for (const Case& c : refusals) EXPECT_EQ(GeneralTablesOk(GeneralTablesValues(c.changes), c.entries, 2).refusal, c.refusal);

  // The form's builder reads the entries from the list; OK and Clear Statistics follow them.
  const dialogues::testing::GoldenRow kForm[] = {
      {{{"txtFactor", "X1"}, {"lstExisting[]", "1"}, {"lstExisting[0]", "Means(4;0;;X3;)"}}, ""},
      {{{"txtFactor", "X1"}}, "", "No summary statistics have been declared"},
  };
  // Here the entries come from the control values instead of a separate argument: "lstExisting[]"
  // holds the number of items and "lstExisting[0]" the first one. An empty expected text means
  // that the builder accepts the values.
  dialogues::testing::ExpectGolden(kGeneralTablesForm, kForm);
  EXPECT_FALSE(GeneralTablesHasEntries(GeneralTablesValues({{"txtFactor", "X1"}})));
  // Entries alone do not enable OK; a factor is needed as well, as the next check shows by adding
  // X1 to the same values.
  EXPECT_FALSE(GeneralTablesOkEnabled(GeneralTablesValues({{"lstExisting[]", "1"}, {"lstExisting[0]", "Means(4;0;;X3;)"}})));
  EXPECT_TRUE(GeneralTablesOkEnabled(
      GeneralTablesValues({{"txtFactor", "X1"}, {"lstExisting[]", "1"}, {"lstExisting[0]", "Means(4;0;;X3;)"}})));

  // The last argument is the index of the last missing-data option on offer. With 1, only options
  // 0 and 1 count, so the tick given to chkMissOpt2 must leave no trace in the request.
  const TableOutcome ok = GeneralTablesOk(
      GeneralTablesValues({{"txtFactor", "X1-X2"}, {"txtNumColFac", "2"}, {"ChkTableNumberReset", "1"}, {"chkMiss", "1"},
              {"chkMissOpt0", "0"}, {"chkMissOpt1", "1"}, {"chkMissOpt2", "1"}, {"txtDecimal", "2"}}),
      entries, 1);
  // A refusal stops the test here, since the request compared below means something only when OK
  // went through.
  ASSERT_FALSE(ok.Refused());
  TableRequest expected;
  expected.factors = {"X1", "X2"};
  // Codes 4 and 7 come back as kMean and kPercent. The total factor is turned from a name into a
  // zero-based position among the factors: X2 is second in {X1, X2}, hence 1, and an empty total
  // gives -1.
  expected.statistics = {{"X3", kMean, "", -1, 0, false}, {"X3", kPercent, "X5 (Weight)", 1, 0, false}};
  // Two decimals give two places after the point in the format.
  expected.decimals = "###.##";
  expected.columnFactors = 2;
  // One flag for each option on offer, in option order: the first kind is kept and the second
  // omitted.
  expected.omitMissing = {false, true};
  // Not among the changes above: it comes from ChkTableNumber, which starts ticked in the form.
  expected.tableNumberIncluded = true;
  expected.resetTableNumbers = true;
  EXPECT_EQ(ok.request, expected);
}

// Means and lower quartiles of breaks by wool x tension from entries, against pandas and R.
TEST(GeneralTables, WarpbreaksFromEntries) {
  tolvar::tables::testing::SmallTable t;
  // The fixture's own columns go first, so that breaks, wool and tension can take positions 1 to 3
  // and be named X1, X2 and X3 in the entries.
  t.ws.columns.clear();
  std::vector<double> breaks, wool, tension;
  for (const auto& r : tolvar::tables::testing::ReadPeerCsv("warpbreaks.csv")) {
    breaks.push_back(conv::CDbl(r[0]));
    wool.push_back(conv::CDbl(r[1]));
    tension.push_back(conv::CDbl(r[2]));
  }
  t.ws.AddVariate(1, "breaks", breaks);
  // The factor columns hold numeric codes; the level names listed here are what the cell lookups
  // below use to find a row.
  t.ws.AddFactor(2, "wool", wool, {"A", "B"});
  t.ws.AddFactor(3, "tension", tension, {"L", "M", "H"});
  const ControlValues base = GeneralTablesValues({{"txtFactor", "X2 X3"}, {"txtData", "X1"}});
  std::vector<std::string> entries;
  for (const auto& changes : std::vector<std::map<std::string, std::string>>{
           {{"CboStatistics", "Averages"}}, {{"CboStatistics", "Percentiles"}, {"txtPercentile", "25"}}}) {
    // Each entry starts from a fresh copy of the shared values, so the choices made for one
    // statistic cannot carry over into the next. The two entries differ in statistic and number
    // but share the data column X1.
    ControlValues v = base;
    for (const auto& [key, value] : changes) v.Set(key, value);
    entries.push_back(GeneralTablesEntry(v).entry);
  }
  // With no column factors, wool and tension both stay out of the columns. The entries are passed
  // directly, so the values here need only the factors and the layout.
  const TableOutcome ok = GeneralTablesOk(GeneralTablesValues({{"txtFactor", "X2 X3"}, {"txtNumColFac", "0"}}), entries, 0);
  ASSERT_FALSE(ok.Refused()) << ok.refusal;
  TablesBackend& e = t.Reset();
  BuildTable(e, ok.request);
  // The table has to be built before it can be laid out, and the lookups below read the grid that
  // this call fills. An empty text means success.
  ASSERT_EQ(LayOutTable(e, ok.request, t.fg), "");
  // Maps the statistic names in the peer files to the Summary labels in the grid. It also acts as
  // the filter: a peer row whose statistic is not listed here is skipped, which keeps the later
  // labels.at from throwing.
  const std::map<std::string, std::string> labels = {{"mean", "Mean breaks"}, {"lqu", "LQU breaks"}};
  int compared = 0;
  for (const char* file : {"expected_pandas.csv", "expected_r.csv"}) {
    for (const auto& x : tolvar::tables::testing::ReadPeerCsv(file)) {
      if (x[0] != "warpbreaks" || x[1] != "0" || !labels.count(x[2])) continue;
      std::int32_t r = 0, c = 0;
      // The position is returned through r and c. A failed lookup ends the test, because going on
      // would compare whatever cell those variables happened to point at.
      ASSERT_TRUE(e.FindCell(t.fg, {{"wool", x[3]}, {"tension", x[4]}, {"Summary", labels.at(x[2])}}, r, c)) << x[2];
      // Compares the number behind the cell rather than its displayed text, so rounding to the
      // table's decimals plays no part. The tolerance is relative: an expected 20 allows a
      // difference of 2e-8.
      EXPECT_NEAR(e.GetTotalValue(t.fg.CellData(r, c)).number, conv::CDbl(x[5]), 1e-9 * std::fabs(conv::CDbl(x[5])));
      ++compared;
    }
  }
  // Two files, two statistics and 2 x 3 cells of wool by tension make 24. Without this count, a
  // filter that matched no rows would let the test pass having compared nothing.
  EXPECT_EQ(compared, 24);
}

}  // namespace
}  // namespace tolvar::dialogues::tables
