// The worksheet editor's checks of a typed cell, one row per case: what is accepted, what is
// refused with which message, and what the worksheet in memory holds afterwards.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/testing/scripted_prompts.h"
#include "sheeteditor/gridpad_host.h"
#include "sheeteditor/tests/gridpad_support.h"
#include "testing/temporary_folder.h"

namespace tolvar::gridpad {
namespace {

using worksheet::kColumnsGrid;
using worksheet::kConstantsGrid;
using worksheet::kFactor;
using worksheet::kStringsGrid;
using worksheet::kVariate;
using worksheet::Worksheet;

// The value expected in rows that the editor fills in between the end of a column and the typed
// cell.
constexpr double kMissing = -9999.0;

// X1 1 2 3; X2 a factor of 2 levels (1 2); X3 a factor labelled by L1 ("Low", "High", "Mid",
// "x", "High"); X4 a factor of 3 levels (1); X5 empty; X6 named "Rain"; K2 = 5.
Worksheet ValidationWorksheet() {
  // Each column is set up for particular rows of kCases, so a change here can alter what those
  // rows expect.
  Worksheet ws = testing::SmallWorksheet();
  ws.columns.resize(6);
  // The element's count is held apart from the vector, so both have to say 6.
  ws.entry(worksheet::ElementKind::Column).count = 6;
  // The index counts from 0, so factor(1, ...) sets X2. The number of levels is stored as degrees
  // of freedom, one less: 5 levels give 4.
  auto factor = [&](std::size_t i, std::vector<double> values, std::int32_t levels) {
    ws.columns[i].values = std::move(values);
    ws.columns[i].type = kFactor;
    ws.columns[i].degreesOfFreedom = levels - 1;
  };
  factor(1, {1, 2}, 2);
  factor(2, {1, 3}, 5);
  ws.labelColumns[0].labels = {"Low", "High", "Mid", "x", "High"};
  // Links count from 1, unlike the vectors: column 3 is columns[2] and label column 1 is
  // labelColumns[0].
  ws.links.push_back({{worksheet::ElementKind::Column, 3}, {worksheet::ElementKind::LabelColumn, 1}});
  factor(3, {1}, 3);
  ws.columns[5].name = "Rain";
  ws.constants[1] = 5.0;
  return ws;
}

// Rows and columns count from 1. In the columns grid row 1 holds the names, so row 2 is a column's
// first value; the constants and strings grids have no such row, and row 2 of the constants is K2.
struct Case {
  const char* what;
  int grid;
  std::int32_t row;
  std::int32_t col;
  const char* text;
  const char* message;  // "" when accepted
  // Runs after refused cells as well as accepted ones.
  std::function<void(const Worksheet&)> check;
};

// For refused cells whose message and unchanged columns, both checked by the test itself, say
// enough.
const auto kNoCheck = [](const Worksheet&) {};

// Gives a braced list a type, and its parentheses keep the commas from splitting the arguments of
// EXPECT_EQ.
std::vector<double> Values(std::initializer_list<double> values) { return values; }

// Looks at values, types and names only; labels, strings and constants need checks of their own.
bool SameColumns(const Worksheet& a, const Worksheet& b) {
  if (a.columns.size() != b.columns.size()) return false;
  for (std::size_t i = 0; i < a.columns.size(); ++i)
    if (a.columns[i].values != b.columns[i].values || a.columns[i].type != b.columns[i].type ||
        a.columns[i].name != b.columns[i].name)
      return false;
  return true;
}

// The label rows work on X3, which starts as 1 and 3. "Mid" is the third label, so "Mid(3)" in row
// 2 gives 3 and 3; "High" is both the second and the fifth, and the last one wins, giving 5 and 3.
// In X4, with 3 levels, 2.6 rounds to 3 and is still a level, so the column stays a factor.
const std::vector<Case> kCases = {
    {"a bracket in a name", kColumnsGrid, 1, 1, "Height(cm)", "Invalid character in column name", kNoCheck},
    {"a long name is cut to 8", kColumnsGrid, 1, 1, "HeightInCentimetres", "",
     [](const Worksheet& ws) { EXPECT_EQ(ws.columns[0].name, "HeightIn"); }},
    {"another column's name", kColumnsGrid, 1, 1, "Rain", "This column name is not unique", kNoCheck},
    {"the column's own name", kColumnsGrid, 1, 6, "Rain", "",
     [](const Worksheet& ws) { EXPECT_EQ(ws.columns[5].name, "Rain"); }},
    {"a number in the name row is a name", kColumnsGrid, 1, 5, "12", "",
     [](const Worksheet& ws) {
       EXPECT_EQ(ws.columns[4].name, "12");
       EXPECT_TRUE(ws.columns[4].values.empty());
     }},
    {"a date is no number", kColumnsGrid, 2, 1, "12/03/2020", "Column data must be numeric", kNoCheck},
    {"text in an empty column makes no factor", kColumnsGrid, 2, 5, "Male", "Column data must be numeric",
     [](const Worksheet& ws) {
       // A refused text must not start a label column either, so the unused second one is checked
       // to be still empty.
       EXPECT_NE(ws.columns[4].type, kFactor);
       EXPECT_TRUE(ws.labelColumns[1].labels.empty());
     }},
    {"a label the label column lacks", kColumnsGrid, 2, 3, "Medium", "Invalid factor value",
     [](const Worksheet& ws) { EXPECT_EQ(ws.labelColumns[0].labels.size(), 5u); }},
    {"a label before its bracket", kColumnsGrid, 2, 3, "Mid(3)", "",
     [](const Worksheet& ws) { EXPECT_EQ(ws.columns[2].values, Values({3, 3})); }},
    {"equal labels take the last", kColumnsGrid, 2, 3, "High", "",
     [](const Worksheet& ws) { EXPECT_EQ(ws.columns[2].values, Values({5, 3})); }},
    {"a level above the levels makes a variate", kColumnsGrid, 3, 2, "4", "",
     [](const Worksheet& ws) {
       // Row 3 is the second value. X2 has 2 levels, so 4 cannot be one of them; the number is
       // kept and the type gives way.
       EXPECT_EQ(ws.columns[1].values, Values({1, 4}));
       EXPECT_EQ(ws.columns[1].type, kVariate);
     }},
    {"a factor rounds to its level", kColumnsGrid, 3, 4, "2.6", "",
     [](const Worksheet& ws) { EXPECT_EQ(ws.columns[3].values, Values({1, 3})); }},
    {"rows between the end and the cell become missing", kColumnsGrid, 11, 1, "7", "",
     [](const Worksheet& ws) {
       // Row 11 is the tenth value, the last that fits the column length of 10: three old values,
       // six missing ones, then the 7.
       EXPECT_EQ(ws.columns[0].values, Values({1, 2, 3, kMissing, kMissing, kMissing, kMissing, kMissing, kMissing, 7}));
     }},
    {"two stars are the second missing code", kColumnsGrid, 2, 1, "**", "",
     [](const Worksheet& ws) { EXPECT_EQ(ws.columns[0].values[0], ws.missingCodes[1]); }},
    {"clearing the only value empties the column", kColumnsGrid, 2, 4, "", "",
     [](const Worksheet& ws) {
       // With no value left the column becomes empty instead of holding a missing code, and it
       // stops being a factor.
       EXPECT_TRUE(ws.columns[3].values.empty());
       EXPECT_EQ(ws.columns[3].type, kVariate);
     }},
    {"text in a constant", kConstantsGrid, 1, 1, "abc", "Constants must be numeric", kNoCheck},
    {"a cleared constant is null", kConstantsGrid, 2, 1, "", "",
     [](const Worksheet& ws) {
       // K2 is the only constant set at the start, so clearing it leaves none in use, while
       // setting K1 beside it in the next row gives 2.
       EXPECT_FALSE(ws.constants[1].has_value());
       EXPECT_EQ(ws.entry(worksheet::ElementKind::Constant).inUse, 0);
     }},
    {"a constant takes a number", kConstantsGrid, 1, 1, " 2.5 ", "",
     [](const Worksheet& ws) {
       EXPECT_EQ(ws.constants[0], 2.5);
       EXPECT_EQ(ws.entry(worksheet::ElementKind::Constant).inUse, 2);
     }},
    {"a long string is cut to the string length", kStringsGrid, 1, 1, "abcdefghijklmnopq", "",
     [](const Worksheet& ws) { EXPECT_EQ(ws.strings[0], "abcdefghijkl"); }},
    {"a number too large for a worksheet", kColumnsGrid, 2, 1, "1e39",
     "This number is too large to be contained in a worksheet", kNoCheck},
};

// The file is saved once and opened afresh for each case with its own prompts, host and model, so
// no case sees the edits of another and their order does not matter.
TEST(EditorValidation, EachTypedCellIsCheckedAsTheEditorChecksIt) {
  testkit::TemporaryFolder folder;
  const std::string path = (folder.Path() / "checks.wor").string();
  worksheet::SaveWorksheetFile(ValidationWorksheet(), path);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ui::test::ScriptedPrompts prompts;
    GridpadHost host(prompts, GridpadFolders{folder.Path().string() + "/", "", "", ""}, {}, {});
    worksheet::WorksheetWindowModel model(host);
    ASSERT_TRUE(model.EditExisting(path, "", "Worksheet1"));
    // A copy taken before typing, to compare with what the model holds afterwards.
    const Worksheet before = model.Data();
    // An answer is lined up only when a message is expected, because an accepted cell must ask
    // nothing.
    if (*c.message) prompts.Answer(ui::Reply::Ok, c.message);
    const bool accepted = testing::Type(model, c.grid, c.row, c.col, c.text);
    const std::string message(c.message);
    EXPECT_EQ(accepted, message.empty());
    if (message.empty()) {
      EXPECT_THAT(prompts.Questions(), ::testing::IsEmpty());
      // Typing a column's own name again is accepted but alters nothing, so an unmarked model
      // passes if its columns are the same.
      EXPECT_TRUE(model.Changed() || SameColumns(before, model.Data()));
    } else {
      // Stops here when there is no question, since the next line reads the first one.
      ASSERT_EQ(prompts.Questions().size(), 1u);
      EXPECT_THAT(prompts.Questions()[0].text, ::testing::StartsWith(message));
      EXPECT_TRUE(SameColumns(model.Data(), before)) << "a refused cell changes nothing";
      EXPECT_EQ(model.Data().constants, before.constants);
    }
    c.check(model.Data());
  }
}

}  // namespace
}  // namespace tolvar::gridpad
