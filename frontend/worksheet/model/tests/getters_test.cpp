// The getters through which the rest of the program reads the worksheet, on a worksheet file
// written by the worksheet file library: every kind, names, a factor with labels, a locked
// column, the three missing-value codes and a stored matrix.

#include <functional>

#include "frontend/worksheet/model/column_source.h"
#include "frontend/worksheet/model/worksheet_view.h"
#include "frontend/worksheet/model/tests/model_test_support.h"
#include "platform/conventions/numbers.h"
#include "testing/locales.h"

namespace tolvar::worksheet::test {
namespace {

// Checks what the worksheet model answers after a file has been written to disk and read back, so
// writer, reader and getters are tested as one path. The fixture opens the sample worksheet before
// each test; the test of long columns then replaces it with its own. Most getter results are
// turned into text and compared in one table, where this helper keeps empty, null, number and
// string apart. The remaining tests cover name matching, index limits, large counts and the column
// source, which reads through the same model.
std::string Show(const DataValue& v) {
  if (std::holds_alternative<std::monostate>(v)) return "<empty>";
  if (std::holds_alternative<NullValue>(v)) return "<null>";
  if (const double* d = std::get_if<double>(&v)) return conv::CStr(*d);
  // The quotes keep an empty string apart from <null>, and the text "2.5" apart from the number
  // 2.5. A variant holding some further kind would make std::get throw rather than be shown
  // wrongly.
  return "\"" + std::get<std::string>(v) + "\"";
}

class Getters : public ModelFixture {
 protected:
  void SetUp() override { Open(Write(SampleWorksheet())); }
};

TEST_F(Getters, AnswerAsTheWorksheetFileSays) {
  const WorksheetWindowModel& m = model;
  const auto n = [](std::int32_t v) { return std::to_string(v); };
  struct Case {
    const char* call;
    // Each call waits in a lambda until the loop runs it, and returns text so that getters of
    // different types fit one table.
    std::function<std::string()> result;
    std::string expected;
  };
  // Several answers follow from limits rather than stored data. X1 holds 4 values in a column of
  // 10, so item 10 reads as -9999 and item 11 as null; label 3 of L1 is "" but label 7, past the 6
  // allowed, is null. X6 crosses X2 (2 levels) with X5 (3), giving 6 levels although its values
  // stop at 4. X5 and X7 both lack a name, and the search for "" gives the first, 5. The stored
  // matrix still reads as <empty> through GetDataValue.
  const Case cases[] = {
      {"GetTitle", [&] { return m.GetTitle(); }, "Sample survey"},
      {"GetCValue(5)", [&] { return n(m.GetCValue(5)); }, "255"},
      {"GetCValue(9)", [&] { return n(m.GetCValue(9)); }, "1"},
      {"GetCValue(11)", [&] { return n(m.GetCValue(11)); }, "13"},
      {"GetCValue(13)", [&] { return n(m.GetCValue(13)); }, "3"},
      {"GetMissingValue(1)", [&] { return conv::CStr(m.GetMissingValue(1)); }, "-9998"},
      {"GetAValue(3, 0)", [&] { return n(m.GetAValue(3, 0)); }, "7"},
      {"GetAValue(3, 1)", [&] { return n(m.GetAValue(3, 1)); }, "10"},
      {"GetAValue(3, 5)", [&] { return n(m.GetAValue(3, 5)); }, "6"},
      {"GetAValue(2, 5)", [&] { return n(m.GetAValue(2, 5)); }, "2"},
      {"GetAValue(4, 0)", [&] { return n(m.GetAValue(4, 0)); }, "4"},
      {"GetAValue(4, 5)", [&] { return n(m.GetAValue(4, 5)); }, "2"},
      {"GetXValue(3, 1)", [&] { return m.GetXValue(3, 1); }, "  !    "},
      {"GetXValue(3, 2)", [&] { return m.GetXValue(3, 2); }, "VFVVFI "},
      {"GetXValue(1, 1)", [&] { return m.GetXValue(1, 1); }, " ! "},
      {"GetXValue(4, 2)", [&] { return m.GetXValue(4, 2); }, "!#   "},
      {"GetElementLength(0, 1)", [&] { return n(m.GetElementLength(0, 1)); }, "5"},
      {"GetElementLength(0, 2)", [&] { return n(m.GetElementLength(0, 2)); }, "0"},
      {"GetElementLength(1, 2)", [&] { return n(m.GetElementLength(1, 2)); }, "3"},
      {"GetElementLength(2, 1)", [&] { return n(m.GetElementLength(2, 1)); }, "1"},
      {"GetElementLength(2, 2)", [&] { return n(m.GetElementLength(2, 2)); }, "0"},
      {"GetElementLength(3, 1)", [&] { return n(m.GetElementLength(3, 1)); }, "4"},
      {"GetElementLength(3, 7)", [&] { return n(m.GetElementLength(3, 7)); }, "0"},
      {"GetElementLength(3, 8)", [&] { return n(m.GetElementLength(3, 8)); }, "0"},
      {"GetElementLength(3, 0)", [&] { return n(m.GetElementLength(3, 0)); }, "0"},
      {"GetElementLength(3, -1)", [&] { return n(m.GetElementLength(3, -1)); }, "0"},
      {"GetElementLength(4, 1)", [&] { return n(m.GetElementLength(4, 1)); }, "1"},
      {"GetElementLength(4, 2)", [&] { return n(m.GetElementLength(4, 2)); }, "0"},
      {"GetElementType(3, 2)", [&] { return m.GetElementType(3, 2); }, "F"},
      {"GetElementType(3, 6)", [&] { return m.GetElementType(3, 6); }, "I"},
      {"GetElementType(1, 1)", [&] { return m.GetElementType(1, 1); }, "L"},
      {"GetElementType(2, 1)", [&] { return m.GetElementType(2, 1); }, ""},
      {"GetElementLock(3, 3)", [&] { return n(m.GetElementLock(3, 3)); }, "1"},
      {"GetElementLock(3, 1)", [&] { return n(m.GetElementLock(3, 1)); }, "0"},
      {"GetElementLock(1, 2)", [&] { return n(m.GetElementLock(1, 2)); }, "1"},
      {"GetElementLock(4, 1)", [&] { return n(m.GetElementLock(4, 1)); }, "1"},
      {"GetElementLock(0, 1)", [&] { return n(m.GetElementLock(0, 1)); }, "0"},
      {"GetElementDf(3, 5)", [&] { return n(m.GetElementDf(3, 5)); }, "2"},
      {"GetElementDf(1, 1)", [&] { return n(m.GetElementDf(1, 1)); }, "0"},
      {"GetElementPointers(3, 2)", [&] { return m.GetElementPointers(3, 2); }, "L1"},
      {"GetElementPointers(3, 6)", [&] { return m.GetElementPointers(3, 6); }, "X2X5"},
      {"GetElementPointers(3, 1)", [&] { return m.GetElementPointers(3, 1); }, ""},
      {"GetElementLabel(3, 2)", [&] { return n(m.GetElementLabel(3, 2)); }, "1"},
      {"GetElementLabel(3, 5)", [&] { return n(m.GetElementLabel(3, 5)); }, "0"},
      {"GetDataValue(0, 1, 1)", [&] { return Show(m.GetDataValue(0, 1, 1)); }, "\"Hello\""},
      {"GetDataValue(0, 4, 1)", [&] { return Show(m.GetDataValue(0, 4, 1)); }, "<null>"},
      {"GetDataValue(1, 1, 2)", [&] { return Show(m.GetDataValue(1, 1, 2)); }, "\"High\""},
      {"GetDataValue(1, 1, 3)", [&] { return Show(m.GetDataValue(1, 1, 3)); }, "\"\""},
      {"GetDataValue(1, 1, 7)", [&] { return Show(m.GetDataValue(1, 1, 7)); }, "<null>"},
      {"GetDataValue(2, 1, 1)", [&] { return Show(m.GetDataValue(2, 1, 1)); }, "2.5"},
      {"GetDataValue(2, 2, 1)", [&] { return Show(m.GetDataValue(2, 2, 1)); }, "<null>"},
      {"GetDataValue(2, 3, 9)", [&] { return Show(m.GetDataValue(2, 3, 9)); }, "-7"},
      {"GetDataValue(3, 1, 3)", [&] { return Show(m.GetDataValue(3, 1, 3)); }, "-9999"},
      {"GetDataValue(3, 4, 2)", [&] { return Show(m.GetDataValue(3, 4, 2)); }, "-9998"},
      {"GetDataValue(3, 1, 10)", [&] { return Show(m.GetDataValue(3, 1, 10)); }, "-9999"},
      {"GetDataValue(3, 1, 11)", [&] { return Show(m.GetDataValue(3, 1, 11)); }, "<null>"},
      {"GetDataValue(3, 8, 1)", [&] { return Show(m.GetDataValue(3, 8, 1)); }, "<null>"},
      {"GetDataValue(4, 1, 1)", [&] { return Show(m.GetDataValue(4, 1, 1)); }, "<empty>"},
      {"GetLabelValues(1)", [&] { return m.GetLabelValues(1); }, "Low\r\nHigh"},
      {"GetLabelValues(3)", [&] { return m.GetLabelValues(3); }, ""},
      {"GetLabelValues(4)", [&] { return m.GetLabelValues(4); }, ""},
      {"GetFactorValues(2)", [&] { return m.GetFactorValues(2); }, "Low\r\nHigh"},
      {"GetFactorValues(5)", [&] { return m.GetFactorValues(5); }, "1\r\n2\r\n3"},
      {"GetFactorValues(1)", [&] { return m.GetFactorValues(1); }, ""},
      {"GetNoOfFactorLevels(2)", [&] { return n(m.GetNoOfFactorLevels(2)); }, "2"},
      {"GetNoOfFactorLevels(6)", [&] { return n(m.GetNoOfFactorLevels(6)); }, "6"},
      {"GetNoOfFactorLevels(1)", [&] { return n(m.GetNoOfFactorLevels(1)); }, "0"},
      {"GetColumnName(1)", [&] { return m.GetColumnName(1); }, "Height"},
      {"GetColumnName(5)", [&] { return m.GetColumnName(5); }, ""},
      {"GetColumnNameEx(5)", [&] { return m.GetColumnNameEx(5); }, "X5"},
      {"GetColumnNameEx(8)", [&] { return m.GetColumnNameEx(8); }, ""},
      {"GetColumnWidth(1)", [&] { return n(m.GetColumnWidth(1)); }, "960"},
      {"GetColumnNoFromName(\"height\")", [&] { return n(m.GetColumnNoFromName("height")); }, "1"},
      {"GetColumnNoFromName(\"\")", [&] { return n(m.GetColumnNoFromName("")); }, "5"},
      {"GetColumnNoFromName(\"none\")", [&] { return n(m.GetColumnNoFromName("none")); }, "0"},
      {"GetCurrentColumnNo", [&] { return n(m.GetCurrentColumnNo()); }, "0"},
  };
  // All rows share this one expectation, so the call's text is what identifies a failing row;
  // EXPECT lets the later rows run too.
  for (const Case& c : cases) EXPECT_EQ(c.result(), c.expected) << c.call;
}

TEST_F(Getters, ColumnNamesMatchWithoutRegardToCaseWhateverTheLocale) {
  const struct {
    const char* name;
    std::int32_t column;
  } cases[] = {{"HEIGHT", 1}, {"height", 1}, {"FILTER", 3}, {"filter", 3}, {"HE\u0130GHT", 0}, {"he\u0131ght", 0}};
  testkit::UnderEachLocale([&] {
    for (const auto& c : cases) EXPECT_EQ(model.GetColumnNoFromName(c.name), c.column) << c.name;
  });
}

// The valid ranges are 0 to 13 for C, 0 to 2 for the missing codes, 0 to 4 then 0 to 5 for A, and
// 0 to 4 for the second index of X. Unlike the element getters, which answer 0, "" or null outside
// their range, these throw, and no message reaches the host.
TEST_F(Getters, TableIndexesOutsideTheirRangeAreErrors) {
  EXPECT_THROW(model.GetCValue(14), std::out_of_range);
  EXPECT_THROW(model.GetCValue(-1), std::out_of_range);
  EXPECT_THROW(model.GetMissingValue(3), std::out_of_range);
  EXPECT_THROW(model.GetAValue(5, 0), std::out_of_range);
  EXPECT_THROW(model.GetAValue(0, 6), std::out_of_range);
  EXPECT_THROW(model.GetXValue(0, 5), std::out_of_range);
  EXPECT_TRUE(host.messages.empty());
}

// A signed 16-bit count ends at 32,767; 50,175 forced into one would come back as -15,361.
TEST_F(Getters, CountsBeyondSixteenBitsStayWhole) {
  // A column of the largest length: 50,175 values do not fit a 16-bit count.
  WorksheetSizes sizes;
  sizes.columns = 2;
  sizes.columnLength = kMaxColumnLength;
  Worksheet ws = NewWorksheet(sizes);
  ws.columns[0].type = kVariate;
  ws.columns[0].values.assign(kMaxColumnLength, 1.5);
  // The last value differs from the 1.5 before it, so a read that stops short or lands on another
  // item is noticed.
  ws.columns[0].values.back() = 7;
  Open(Write(ws, "long.wor"));
  EXPECT_EQ(model.GetAValue(3, 1), kMaxColumnLength);
  EXPECT_EQ(model.GetElementLength(3, 1), kMaxColumnLength);
  EXPECT_EQ(std::get<double>(model.GetDataValue(3, 1, kMaxColumnLength)), 7);
  EXPECT_EQ(Shown(1, kMaxColumnLength), "7");
  // Row 0 holds the headings and row 1 the names, so item n stands on row n + 1 and the last item
  // needs a row beyond the column length.
  EXPECT_EQ(model.Grid(kColumnsGrid).TextMatrix(kMaxColumnLength + 1, 0), "50175");
}

TEST_F(Getters, TheTableEngineReadsTheSameColumns) {
  const WorksheetColumnSource source(model);
  EXPECT_EQ(source.WorksheetName(), Path("sample.wor"));
  // Begin and end come from two separate calls, so Values must give a view of the same stored data
  // each time. It yields the 4 stored values only, without filling up to the 10 rows of the
  // column.
  EXPECT_EQ(std::vector<double>(source.Values(1).begin(), source.Values(1).end()), (std::vector<double>{5, 3, kM0, 9}));
  // Column 8 lies past the seven of the sample: the source answers with nothing instead of
  // throwing.
  EXPECT_TRUE(source.Values(8).empty());
  EXPECT_EQ(source.ColumnType(2), "F");
  EXPECT_EQ(source.ColumnType(8), "");
  EXPECT_EQ(source.ColumnName(1), "Height");
  EXPECT_EQ(source.LevelCount(6), 6);
  EXPECT_EQ(source.LevelLabels(2), (std::vector<std::string>{"Low", "High"}));
  // X5 has no label column, so its level numbers serve as labels.
  EXPECT_EQ(source.LevelLabels(5), (std::vector<std::string>{"1", "2", "3"}));
  // Item 2 of X4 is -9998, the second missing code, hence two stars; item 2 of X2 is level 2,
  // shown by its label.
  EXPECT_EQ(source.ShownText(4, 2), "**");
  EXPECT_EQ(source.ShownText(2, 2), "High");
  EXPECT_TRUE(source.StoresWords());
  // EXPECT_EQ compares doubles exactly, so the result must be the very double written as 0.1, not
  // merely one close to it.
  EXPECT_EQ(source.TypedValue(0.10000000000582077), 0.1);  // the window's own word of 0.1
}

}  // namespace
}  // namespace tolvar::worksheet::test
