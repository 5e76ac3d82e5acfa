// The worksheet's elements as list items, their filters and lookups, the accessors, and free
// elements.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/dialogues/support/testing/model_worksheet.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ColumnSpec;
using testing::ModelWorksheet;
using testing::WorksheetFiles;
using testing::WorksheetFileView;
using testing::WorksheetWithColumns;

class ElementListsTest : public ::testing::Test {
 protected:
  WorksheetFileView view;
  WorksheetFiles files;
};

TEST_F(ElementListsTest, FiltersChooseTheItems) {
  worksheet::Worksheet ws = WorksheetWithColumns({{"Height", 10}, {"", 0}, {"", 10}, {"Site", 6, 1}, {"", 0, 2}});
  ws.columns[3].type = worksheet::kFactor;
  ws.columns[3].degreesOfFreedom = 2;
  ws.columns[2].type = worksheet::kInteraction;
  ws.constants[1] = 2.5;
  ws.table[4].count = 3;  // room for a matrix
  files.Open(view, ws);

  const std::vector<std::pair<ElementFilters, std::vector<std::string>>> cases = {
      {{}, {"X1(Height)", "X2", "X3", "X4(Site)", "X5"}},
      {{.withData = true}, {"X1(Height)", "X3", "X4(Site)"}},
      {{.withData = false}, {"X2", "X5"}},
      {{.length = 10}, {"X1(Height)", "X3"}},
      {{.length = 0}, {"X1(Height)", "X2", "X3", "X4(Site)", "X5"}},
      {{.variate = true}, {"X1(Height)"}},
      {{.factor = true}, {"X3", "X4(Site)"}},
      {{.withData = true, .factor = false}, {"X1(Height)"}},
      {{.interaction = true}, {"X3"}},
      {{.locked = true}, {"X4(Site)", "X5"}},
      {{.withData = false, .locked = false}, {"X2"}},
      {{.exclude = "X1-X2"}, {"X3", "X4(Site)", "X5"}},
      {{.exclude = "'Height' X4(Site)"}, {"X1(Height)", "X2", "X3", "X5"}},  // names are not columns here
  };
  for (const auto& [filters, items] : cases)
    EXPECT_EQ(CollectElementNames(view, kColumns, filters), items) << ::testing::PrintToString(items);

  EXPECT_THAT(CollectElementNames(view, kConstants, {.withData = true}), ElementsAre("K2"));
  EXPECT_THAT(CollectElementNames(view, kStrings, {}), ElementsAre("S1", "S2", "S3"));
  EXPECT_THAT(CollectElementNames(view, kMatrix, {}), ElementsAre("V1"));
  EXPECT_THAT(ColumnListItems(view), ElementsAre("X1(Height)", "X3", "X4(Site)"));
  // The elements a model names, in order and with repeats, as list items.
  EXPECT_THAT(ElementItemsOf(view, "X1, X3.X4 x1-X2 'Site' K1"),
              ElementsAre("X1(Height)", "X3", "X4(Site)", "X1(Height)", "X2", "'Site'", "K1"));

  view.Close();
  EXPECT_THAT(CollectElementNames(view, kColumns, {}), IsEmpty());
}

TEST_F(ElementListsTest, ItemLookupsAndNames) {
  const std::vector<std::string> items = {"X1", "X3(Height)", "K3", ""};
  EXPECT_EQ(FindListIndex(items, "X3"), 1);
  EXPECT_EQ(FindListIndex(items, "X3(Height)"), 1);
  EXPECT_EQ(FindListIndex(items, "x3"), -1);
  EXPECT_EQ(FindListIndex(items, "X2"), -1);
  EXPECT_EQ(FindListIndexOfElement(std::vector<std::string>{"K3", "X3"}, 3), 0);
  EXPECT_EQ(FindListIndexOfElement(items, 3), 1);
  EXPECT_EQ(FindListIndexOfElement(items, 9), -1);

  EXPECT_TRUE(IsElementInList("X1-X3", "X2(Age)"));
  EXPECT_TRUE(IsElementInList("x2", "X2"));
  EXPECT_FALSE(IsElementInList("X2", "x2"));
  EXPECT_FALSE(IsElementInList("", "X2"));

  EXPECT_EQ(NameFromListItem("X3"), "X3");
  EXPECT_EQ(NameFromListItem("X3(Height)"), "'Height'");
  EXPECT_EQ(NameFromListItem("X3(Height"), "'Height'");
  EXPECT_EQ(ElementFromListItem("X3(Height)"), "X3");
  EXPECT_EQ(ElementFromListItem("X3"), "X3");
}

TEST_F(ElementListsTest, WhatTheArrowButtonInserts) {
  const std::vector<std::string> chosen = {"X1", "X2(Age)", "X3", "X7"};
  EXPECT_EQ(SelectionText(ListKind::MultipleChoice, chosen), "X1-X3, X7");
  EXPECT_EQ(SelectionText(ListKind::SingleChoice, std::vector<std::string>{"X2(Age)"}), "'Age'");
  EXPECT_EQ(SelectionText(ListKind::Combo, std::vector<std::string>{"X2(Age)"}), "X2");
  EXPECT_EQ(SelectionText(ListKind::MultipleChoice, {}), "");

  // Caret after "X1"; into an empty box; caret at the very start; everything selected.
  EXPECT_EQ(InsertionAtCaret("X1", 2, 0, "X2", ", "), ", X2");
  EXPECT_EQ(InsertionAtCaret("", 0, 0, "X2", ", "), "X2");
  EXPECT_EQ(InsertionAtCaret("X1", 0, 0, "X2", ", "), "X2, ");
  EXPECT_EQ(InsertionAtCaret("X1", 0, 2, "X2", ", "), "X2");
  EXPECT_EQ(InsertionAtCaret("X1", 1, 0, "", ", "), "");

  EXPECT_EQ(ItemPositionsText(std::vector<std::int32_t>{0, 2}), " 1  3");
  EXPECT_EQ(ItemPositionsText({}), "");

  const std::vector<std::string> list = {"X1", "X2(Age)"};
  EXPECT_TRUE(NamesUnknownElement("X1-X3", list));
  EXPECT_FALSE(NamesUnknownElement("X1, X2", list));
  EXPECT_TRUE(NamesUnknownElement("'Age'", list));  // a name never matches an item X2(Age)
  EXPECT_FALSE(NamesUnknownElement("", list));
  // What a pick writes is offered: a name in apostrophes by the item bearing it.
  EXPECT_TRUE(OffersEveryElement(list, "X1, 'age'"));
  EXPECT_TRUE(OffersEveryElement(list, ""));
  EXPECT_FALSE(OffersEveryElement(list, "X1-X3"));
  EXPECT_FALSE(OffersEveryElement(list, "'Height'"));
  EXPECT_FALSE(OffersEveryElement(list, "'X1'"));
}

TEST_F(ElementListsTest, AccessorsAnswerNeutrallyWithoutAWorksheet) {
  EXPECT_EQ(WsGetElementPointers(view, kColumns, 1), "0");
  EXPECT_EQ(WsGetDataValue(view, kColumns, 1, 1), WorksheetValue(NullValue{}));
  EXPECT_EQ(WsGetNoOfFactorLevels(view, 1), "");
  EXPECT_EQ(WsGetElementCapacity(view, kColumns), 0);
  EXPECT_EQ(WsGetKindLength(view, kColumns), 0);
  EXPECT_EQ(WsGetMissingValue(view, 0), 0.0);
  EXPECT_EQ(CommonColumnLength(view, "X1 X2"), 0);

  worksheet::Worksheet ws = WorksheetWithColumns({{"", 10}, {"", 20}, {"", 0}, {"", 20}});
  ws.matrix.order = 0;
  ws.table[4].count = 6;  // room for a matrix of order 6
  files.Open(view, ws);
  EXPECT_EQ(WsGetKindLength(view, kColumns), 20);
  EXPECT_EQ(WsGetKindLength(view, kMatrix), 6);
  EXPECT_EQ(WsGetElementCapacity(view, kColumns), 4);
  EXPECT_EQ(WsGetDataValue(view, kColumns, 2, 3), WorksheetValue(3.0));
  EXPECT_EQ(WsGetMissingValue(view, 0), -9999.0);

  EXPECT_EQ(CommonColumnLength(view, "X2 X4"), 20);
  EXPECT_EQ(CommonColumnLength(view, "X1 X2"), 0);
  EXPECT_EQ(CommonColumnLength(view, ""), 0);
  EXPECT_EQ(CommonColumnLength(view, "X3 X1"), 10);
  EXPECT_EQ(CommonColumnLength(view, "X1 X3"), 0);
}

class RecordingWindow final : public WorksheetWindowActions {
 public:
  void ResetOrigin(int dataType, std::int32_t row, std::int32_t column, bool moveIfVisible) override {
    calls.push_back("ResetOrigin " + std::to_string(dataType) + " " + std::to_string(row) + " " +
                    std::to_string(column) + (moveIfVisible ? " move" : ""));
  }
  void ResizeSSPMatrix(std::int32_t size) override { calls.push_back("ResizeSSPMatrix " + std::to_string(size)); }
  void SetColumnFormat(std::int32_t, const std::string&) override {}
  void SetConstantFormat(std::int32_t, const std::string&) override {}
  void SetColumnAlignment(std::int32_t, std::int32_t, std::int32_t) override {}
  std::int32_t GetColumnWidth(std::int32_t) const override { return 0; }
  std::vector<std::string> calls;
};

// In the program the accessors read the worksheet window model through its view.
TEST_F(ElementListsTest, AccessorsReadTheWorksheetWindowModel) {
  worksheet::Worksheet ws = WorksheetWithColumns({{"Height", 4}, {"", 3, 1}});
  ws.columns[0].values[2] = -9998.0;
  const std::filesystem::path path = files.Folder() / "model.wor";
  worksheet::SaveWorksheetFile(ws, path);
  ModelWorksheet model;
  model.Open(path);
  const WorksheetView& modelView = model.View();
  EXPECT_EQ(CurrentWorksheetName(modelView), path.string());
  EXPECT_EQ(WsGetColumnName(modelView, 1), "Height");
  EXPECT_EQ(WsGetElementLock(modelView, kColumns, 2), 1);
  EXPECT_EQ(WsGetDataValue(modelView, kColumns, 1, 3), WorksheetValue(-9998.0));
  model.Close();  // the server closed it
  EXPECT_EQ(WsGetColumnName(modelView, 1), "");
  EXPECT_EQ(WsGetDataValue(modelView, kColumns, 1, 3), WorksheetValue(NullValue{}));
}

TEST_F(ElementListsTest, ScrollingAndTheMatrixArea) {
  worksheet::Worksheet ws = WorksheetWithColumns({{"", 3}, {"", 3}, {"Height", 3}, {"", 3}});
  ws.table[4].count = 3;
  files.Open(view, ws);
  RecordingWindow window;
  ScrollWorksheetToElements(view, window, "X12 'Height' X7", 1);
  ScrollWorksheetToElements(view, window, "", 1);
  ScrollWorksheetToElements(view, window, "'Nowhere'", 1);
  EXPECT_THAT(window.calls, ElementsAre("ResetOrigin 3 1 3"));

  window.calls.clear();
  EXPECT_FALSE(EnsureMatrixSize(view, window, 5));  // only 4 data columns
  EXPECT_TRUE(EnsureMatrixSize(view, window, 3));   // the area is large enough
  EXPECT_TRUE(EnsureMatrixSize(view, window, 4));
  EXPECT_THAT(window.calls, ElementsAre("ResizeSSPMatrix 4"));
}

TEST_F(ElementListsTest, ColumnsRecordedWithTheMatrix) {
  worksheet::Worksheet ws = WorksheetWithColumns({{"", 3}, {"", 3}, {"", 3}, {"", 3}, {"", 3}, {"", 3}, {"", 3}});
  ws.table[4].count = 7;
  ws.matrix.order = 3;
  ws.matrix.packed.assign(static_cast<std::size_t>(worksheet::PackedMatrixBytes(3)), 0);
  ws.matrix.formedFrom = std::string("!") + char(32 + 3) + char(32 + 5) + char(32 + 7);
  files.Open(view, ws);
  EXPECT_EQ(SelectedColumnsList(view), "x1 x3 x5 x7 ");
  EXPECT_TRUE(ListMatchesSelectedColumns(std::vector<std::string>{"X3", "X5(Age)"}, view));
  EXPECT_TRUE(ListMatchesSelectedColumns(std::vector<std::string>{"X3", "X5", "X7"}, view));
  EXPECT_FALSE(ListMatchesSelectedColumns(std::vector<std::string>{"X3", "X7"}, view));
  EXPECT_FALSE(ListMatchesSelectedColumns(std::vector<std::string>{"X3", "X5", "X7", "X9"}, view));
  EXPECT_FALSE(ListMatchesSelectedColumns({}, view));
  view.Close();
  EXPECT_EQ(SelectedColumnsList(view), "");
}

// ---- free elements ------------------------------------------------------------------------------

// X1, X2 with data, X3 empty, X4 empty and locked, X5 empty.
class FreeElementsTest : public ElementListsTest {
 protected:
  void SetUp() override { files.Open(view, WorksheetWithColumns({{"", 5}, {"", 5}, {"", 0}, {"", 0, 1}, {"Temp", 0}})); }
};

TEST_F(FreeElementsTest, AFilledOrLockedColumnIsNeverProposed) {
  EXPECT_EQ(NextFreeElement(view, kColumns), "X3");
  EXPECT_EQ(NextFreeElement(view, kColumns, "X3"), "X5");
  EXPECT_EQ(NextFreeElement(view, kColumns, "X3 X5"), "");
  EXPECT_EQ(NextFreeElement(view, kColumns, "X3X5"), "");
  // Preferred elements come first, but only when they are free.
  EXPECT_EQ(NextFreeElement(view, kColumns, "", "X5"), "X5");
  EXPECT_EQ(NextFreeElement(view, kColumns, "", "X2"), "X3");
  EXPECT_EQ(NextFreeElement(view, kColumns, "", "X4"), "X3");
  EXPECT_EQ(NextFreeElement(view, kConstants), "K1");

  EXPECT_EQ(FreeElementList(view, kColumns, 2), "X3, X5");
  EXPECT_EQ(FreeElementList(view, kColumns, 3), "");  // never a partial list
  EXPECT_EQ(FreeElementList(view, kColumns, 0), "");
  EXPECT_EQ(FreeElementList(view, kConstants, 3), "K1-K3");

  EXPECT_EQ(LastElementNotInList(view, kColumns), "X5(Temp)");
  EXPECT_EQ(LastElementNotInList(view, kColumns, "X5"), "X3");
  // A column given by its name is as excluded as by its reference.
  EXPECT_EQ(LastElementNotInList(view, kColumns, "'Temp'"), "X3");
  EXPECT_EQ(LastElementNotInList(view, kColumns, "'temp' X3"), "");
  EXPECT_EQ(NextFreeElement(view, kColumns, "X3 'Temp'"), "");
  EXPECT_EQ(FreeElementList(view, kColumns, 1, "'Temp'"), "X3");

  view.Close();
  EXPECT_EQ(NextFreeElement(view, kColumns), "");
  EXPECT_EQ(FreeElementList(view, kColumns, 1), "");
}

TEST_F(FreeElementsTest, ExcludedAndRepeatedNamesAreTakenOnce) {
  EXPECT_EQ(FreeElementList(view, kConstants, 2, "K1-K2"), "K3, K4");
  EXPECT_EQ(FreeElementList(view, kConstants, 2, "K1-K3"), "");
  EXPECT_EQ(FreeElementList(view, kColumns, 2, "", "X5 X5(Temp)"), "X5, X3");
  EXPECT_EQ(FreeElementList(view, kColumns, 1, "X1-X3", "X3"), "X5");
  EXPECT_EQ(FreeElementList(view, kConstants, 4, "", "K4K2"), "K4, K2, K1, K3");
}

// A number of results typed into a box: the whole part of its leading number.
TEST_F(FreeElementsTest, ANumberTypedForResultsProposesThatManyFreeColumns) {
  const struct {
    const char* typed;
    const char* columns;
  } kCases[] = {{"2", "X3, X5"}, {"2.9", "X3, X5"}, {" 1", "X3"}, {"1abc", "X3"}, {"3", ""},
                {"0.9", ""},     {"-1", ""},        {"abc", ""}, {"", ""},         {"1e300", ""}, {"1e999", ""}};
  for (const auto& c : kCases) EXPECT_EQ(FreeColumnsForCount(view, c.typed), c.columns) << c.typed;
}

// As many results as a number says, or as a data column has values.
TEST_F(ElementListsTest, AsManyFreeColumnsAsANumberOrAColumnsValues) {
  files.Open(view, WorksheetWithColumns({{"", 2}, {"days", 3}, {"", 0}, {"", 0}, {"", 0}, {"", 0, 1}}));
  const struct {
    const char* howMany;
    const char* columns;
  } kCases[] = {{"X1", "X3, X4"}, {"X2(days)", "X3-X5"}, {" x1", "X3, X4"}, {"2", "X3, X4"}, {"3.5", "X3-X5"},
                // An empty column, one past the last, more values than free columns, none at all.
                {"X3", ""}, {"X40", ""}, {"4", ""}, {"X", ""}, {"", ""}, {"0", ""}};
  for (const auto& c : kCases) EXPECT_EQ(FreeColumnsAsMany(view, c.howMany), c.columns) << c.howMany;
}

TEST_F(FreeElementsTest, FillingNamesTakesOnlyFreeElements) {
  std::vector<std::string> names = {"old", "X9", "keep"};
  EXPECT_TRUE(FillFreeElementNames(view, kColumns, names, "", 0, 1));
  EXPECT_THAT(names, ElementsAre("X3", "X5", "keep"));

  // Three wanted, two free: nothing is taken that holds data or is locked, and the names stay.
  names = {"a", "b", "c"};
  EXPECT_FALSE(FillFreeElementNames(view, kColumns, names));
  EXPECT_THAT(names, ElementsAre("a", "b", "c"));

  std::string name = "whatever";
  EXPECT_TRUE(FreeElementForName(view, kColumns, name, "X3"));
  EXPECT_EQ(name, "X5");
  EXPECT_FALSE(FreeElementForName(view, kColumns, name, "X3 X5"));
  EXPECT_EQ(name, "X5");
}

TEST_F(FreeElementsTest, NamesProblemNoteGivesEachNameAFreeColumn) {
  EXPECT_EQ(NamesProblemNote(view, "'Mean' 'SD'"), "NAMe X3 'Mean'\r\nNAMe X5 'SD'\r\n");
  // The whole name and its closing apostrophe are kept.
  EXPECT_EQ(NamesProblemNote(view, "'Average'"), "NAMe X3 'Average'\r\n");
  // Columns the text names are not proposed.
  EXPECT_EQ(NamesProblemNote(view, "X3 'Mean'"), "NAMe X5 'Mean'\r\n");
  EXPECT_EQ(NamesProblemNote(view, "'Mean' 'Open"), "NAMe X3 'Mean'\r\nNOTe possible problem with names\r\n");
  EXPECT_EQ(NamesProblemNote(view, "no names"), "");
  // Not enough free columns: nothing to send.
  EXPECT_EQ(NamesProblemNote(view, "'a' 'b' 'c'"), std::nullopt);
}

// Names in apostrophes among references: new names, names run together, names with blanks,
// names that an empty column or a column with data bears, repeated names. X1 and X5(sd) hold
// data; X2, X3, X4(mean) and X6(my) are empty.
TEST_F(ElementListsTest, QuotedNamesGetOneColumnEachAndLeaveOutOnlyTheirBearers) {
  files.Open(view, WorksheetWithColumns({{"", 5}, {"", 0}, {"", 0}, {"mean", 0}, {"sd", 5}, {"my", 0}}));
  const struct {
    const char* text;
    std::optional<std::string> note;  // NamesProblemNote
    const char* last;                 // LastElementNotInList, the text left out
  } kCases[] = {
      {"'day' 'res'", "NAMe X2 'day'\r\nNAMe X3 'res'\r\n", "X6(my)"},
      {"'day''res'", "NAMe X2 'day'\r\nNAMe X3 'res'\r\n", "X6(my)"},
      {"X2'new'", "NAMe X3 'new'\r\n", "X6(my)"},
      // The name an empty column bears goes to it, letter case aside; it leaves that column out.
      {"'mean'", "NAMe X4 'mean'\r\n", "X6(my)"},
      {"X3'Mean'", "NAMe X4 'Mean'\r\n", "X6(my)"},
      {"'mean' 'new'", "NAMe X4 'mean'\r\nNAMe X2 'new'\r\n", "X6(my)"},
      {"'my''mean'", "NAMe X6 'my'\r\nNAMe X4 'mean'\r\n", "X3"},
      // A column with data that bears the name is written into as it is.
      {"'sd'", "", "X6(my)"},
      {"'SD' 'new'", "NAMe X2 'new'\r\n", "X6(my)"},
      // A name given twice gets one column.
      {"'new' 'NEW'", "NAMe X2 'new'\r\n", "X6(my)"},
      {"'mean' 'mean'", "NAMe X4 'mean'\r\n", "X6(my)"},
      // A name runs to its closing apostrophe: 'my col' is no column, and not X6(my).
      {"'my col'", "NAMe X2 'my col'\r\n", "X6(my)"},
      {"'my col' X6", "NAMe X2 'my col'\r\n", "X4(mean)"},
      {"'my", "NOTe possible problem with names\r\n", "X4(mean)"},
      // Four new names, three free columns that bear no name of the text.
      {"'a' 'b' 'c' 'd' 'my'", std::nullopt, "X4(mean)"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(NamesProblemNote(view, c.text), c.note) << c.text;
    EXPECT_EQ(LastElementNotInList(view, kColumns, c.text), c.last) << c.text;
  }
  EXPECT_EQ(NextFreeElement(view, kColumns, "X2 X3 'mean' 'my col'"), "X6");
  // A new name takes the lowest column without data, name or lock that the text does not name,
  // as its naming line does; then, none being left, an empty one whose name the text does not use.
  const std::pair<const char*, const char*> kNewNames[] = {
      {"'day''res'", "X2 X3"}, {"X2 'day'", "X3"}, {"'mean' 'new' 'NEW'", "X2"}, {"'sd' 'my'", ""},
      {"'a' 'b' 'c'", "X2 X3 X4"}, {"'day", "X2"}, {"X3", ""}, {"'my' 'a' 'b' 'c' 'd'", "X2 X3 X4"},
  };
  for (const auto& [text, columns] : kNewNames) EXPECT_EQ(NewNameColumns(view, text), columns) << text;
  EXPECT_EQ(FreeElementList(view, kColumns, 2, "'my col' X2-X4"), "");
  EXPECT_EQ(FreeElementList(view, kColumns, 1, "'my col' X2-X4"), "X6");

  // The rest of the command, given apart, is left out too: a new name never takes a column the
  // command names elsewhere, a name that a column bears keeps it, and with none left nothing goes.
  const struct {
    const char* names;
    const char* elsewhere;
    std::optional<std::string> note;
  } kElsewhere[] = {
      {"'start'", "RUN X1;FIRst 1;DAYs 'start';QUA X2", "NAMe X3 'start'\r\n"},
      {"'mean' 'new'", ";MEA 'mean';SUM X2", "NAMe X4 'mean'\r\nNAMe X3 'new'\r\n"},
      {"'a' 'b", "X2", "NAMe X3 'a'\r\nNOTe possible problem with names\r\n"},
      {"'new'", "X2-X4 X6", std::nullopt},
  };
  for (const auto& c : kElsewhere) EXPECT_EQ(NamesProblemNote(view, c.names, c.elsewhere), c.note) << c.names;

  // X1 with data and X2 empty named 'mean': the mean goes into X2, with or without X3 empty.
  files.Open(view, WorksheetWithColumns({{"", 5}, {"mean", 0}}));
  EXPECT_EQ(NamesProblemNote(view, "'mean'"), "NAMe X2 'mean'\r\n");
  files.Open(view, WorksheetWithColumns({{"", 5}, {"mean", 0}, {"", 0}}));
  EXPECT_EQ(NamesProblemNote(view, "'mean'"), "NAMe X2 'mean'\r\n");
}

// One rule for the column a new name takes, whoever asks: the server making 'Day' (ColumnForNewName),
// the naming lines (NamesProblemNote) and the working columns kept off it (NewNameColumns). X1
// holds data, X2 is empty and named 'foo', X3 and X5 are free, X4 is empty and locked, X6 is empty
// and named 'bar'.
TEST_F(ElementListsTest, ANewNameTakesAColumnWithoutANameAndWorkingColumnsANamedOneLast) {
  files.Open(view, WorksheetWithColumns({{"", 5}, {"foo", 0}, {"", 0}, {"", 0, 1}, {"", 0}, {"bar", 0}}));
  const struct {
    const char* exclude;
    const char* newName;  // ColumnForNewName: never a named column
    const char* lowest;   // WorkingColumn from the lowest
    const char* highest;  // WorkingColumn from the highest
  } kCases[] = {
      {"", "X3", "X3", "X5"},
      {"X3", "X5", "X5", "X5"},
      {"X5", "X3", "X3", "X3"},
      // No column without a name is left: a working column takes a named one, a new name none.
      {"X3 X5", "", "X2", "X6"},
      {"X3X5 'bar'", "", "X2", "X2"},
      {"X2-X6", "", "", ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ColumnForNewName(view, c.exclude), c.newName) << c.exclude;
    EXPECT_EQ(WorkingColumn(view, c.exclude), c.lowest) << c.exclude;
    EXPECT_EQ(WorkingColumn(view, c.exclude, Turn::kHighestFirst), c.highest) << c.exclude;
  }
  EXPECT_EQ(WorkingColumns(view, 2), "X3, X5");
  EXPECT_EQ(WorkingColumns(view, 4, "", Turn::kHighestFirst), "X5, X3, X6, X2");
  EXPECT_EQ(WorkingColumns(view, 5), "");

  // The naming lines and the columns kept off for them give a new name the server's column, not
  // 'foo''s, while one is left; 'foo' itself keeps its column.
  const struct {
    const char* text;
    std::optional<std::string> note;
    const char* columns;  // NewNameColumns
    const char* working;  // the first working column kept off them
  } kNames[] = {
      {"'tot'", "NAMe X3 'tot'\r\n", "X3", "X5"},
      {"'a' 'b'", "NAMe X3 'a'\r\nNAMe X5 'b'\r\n", "X3 X5", "X2"},
      {"'foo' 'a'", "NAMe X2 'foo'\r\nNAMe X3 'a'\r\n", "X3", "X5"},
      // None without a name left: the naming line renames the lowest named one the text leaves.
      {"'a' 'b' 'c'", "NAMe X3 'a'\r\nNAMe X5 'b'\r\nNAMe X2 'c'\r\n", "X3 X5 X2", "X6"},
      {"'a' 'b' 'c' 'foo'", "NAMe X3 'a'\r\nNAMe X5 'b'\r\nNAMe X6 'c'\r\nNAMe X2 'foo'\r\n", "X3 X5 X6", ""},
      {"'a' 'b' 'c' 'd' 'e'", std::nullopt, "X3 X5 X2 X6", ""},
  };
  for (const auto& c : kNames) {
    EXPECT_EQ(NamesProblemNote(view, c.text), c.note) << c.text;
    EXPECT_EQ(NewNameColumns(view, c.text), c.columns) << c.text;
    EXPECT_EQ(WorkingColumn(view, WithNewNameColumns(view, c.text)), c.working) << c.text;
  }
  // A name that a naming line of the text gives its column, wherever the line stands, takes no other.
  const std::pair<const char*, const char*> kNamingLines[] = {
      {"NAMe X3 'tot'\r\nRUN X1;INTo 'tot'", "X5"},
      {"X1 'tot' NAMe X3 'tot'\r\nRUN X1;INTo 'tot':name X5 'q'", "X2"},
  };
  for (const auto& [text, working] : kNamingLines) {
    EXPECT_EQ(NewNameColumns(view, text), "") << text;
    EXPECT_EQ(WorkingColumn(view, WithNewNameColumns(view, text)), working) << text;
  }
}

// The removal of working columns gives back the names it wipes: those of the free columns it
// removes that bear one, whichever way the list names them, each once. X1 holds data, X2 is empty
// and named 'foo', X3 and X5 are free, X4 is empty and locked, X6 is empty and named 'bar'.
TEST_F(ElementListsTest, TheRemovalOfWorkingColumnsGivesBackTheNamesItWipes) {
  files.Open(view, WorksheetWithColumns({{"", 5}, {"foo", 0}, {"", 0}, {"", 0, 1}, {"", 0}, {"bar", 0}}));
  const std::pair<const char*, const char*> kCases[] = {
      {"X2", "NAMe X2 'foo'"},
      {"X3", ""},
      {"X1X3X5", ""},
      {"X2-X6", "NAMe X2 'foo'\r\nNAMe X6 'bar'"},
      {"X6X2", "NAMe X6 'bar'\r\nNAMe X2 'foo'"},
      {"X3, X6", "NAMe X6 'bar'"},
      {"'foo'", "NAMe X2 'foo'"},
      {"X2 X2 'foo'", "NAMe X2 'foo'"},
      {"S2 K6 X60", ""},
      {"", ""},
  };
  for (const auto& [removed, back] : kCases) EXPECT_EQ(NamesGivenBack(view, removed), back) << removed;
  EXPECT_EQ(RemovalKeepingNames(view, "REMove ", "X3X6", ":"), "REMove X3X6:NAMe X6 'bar'");
  EXPECT_EQ(RemovalKeepingNames(view, "REMove ", "X2X6", ":"), "REMove X2X6:NAMe X2 'foo':NAMe X6 'bar'");
  EXPECT_EQ(RemovalKeepingNames(view, "rem ", "X3"), "rem X3");

  // A name the worksheet cannot hold, read from a file, never reaches the command.
  files.Open(view, WorksheetWithColumns({{"a':REM X1", 0}, {"b c", 0}, {"ok", 0}}), "odd.wor");
  EXPECT_EQ(NamesGivenBack(view, "X1-X3"), "NAMe X3 'ok'");
}

// A working column keeps off the columns a command text saves into: those it names, those bearing
// its names, and those its new names will take, also after naming lines sent before it. X1 and
// X5(sd) hold data; X2, X3, X4(mean) and X6(my) are empty.
TEST_F(ElementListsTest, WorkingColumnsKeepOffTheColumnsOfNewNames) {
  files.Open(view, WorksheetWithColumns({{"", 5}, {"", 0}, {"", 0}, {"mean", 0}, {"sd", 5}, {"my", 0}}));
  const std::pair<const char*, const char*> kFirstFree[] = {
      {"'day'", "X3"},
      {"'day' 'res'", "X4"},
      {"X2 'mean'", "X3"},
      {"'sd' 'my'", "X2"},
      {"NAMe X2 'day'\r\nRUN X1;DAYs 'day';QUA 'q'", "X4"},
  };
  for (const auto& [text, first] : kFirstFree)
    EXPECT_EQ(NextFreeElement(view, kColumns, WithNewNameColumns(view, text)), first) << text;
  EXPECT_EQ(LastElementNotInList(view, kColumns, WithNewNameColumns(view, "'a' 'b' 'my'")), "X4(mean)");
  EXPECT_EQ(FreeElementList(view, kColumns, 2, WithNewNameColumns(view, "'a' 'b'")), "X4, X6");
  EXPECT_EQ(FreeElementList(view, kColumns, 3, WithNewNameColumns(view, "'a' 'b'")), "");
}

}  // namespace
}  // namespace tolvar::dialogues
