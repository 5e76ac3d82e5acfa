// The form table without windows: conditions of rules over values, groups of rows, design
// values with cells and items, the checks that name a table's faults, and the keys of cells.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/forms/form_table.h"

namespace tolvar::ui {
namespace {

// A plain function like this becomes a condition through When, for tests the named conditions
// can't express. With txtB empty it returns false, so When(SecondFilled) fails and its Not holds.
bool SecondFilled(const ControlValues& v) { return !v.Text("txtB").empty(); }

TEST(FormRules, ConditionsHoldOverValues) {
  // Members of a control array are stored under name plus index, so Chosen("optType", 2) reads
  // optType2. Here only that member is "1", which is why the list {0, 1} fails and {1, 2} holds:
  // one chosen member among those listed is enough.
  const ControlValues values = {{"chkA", "1"}, {"chkB", "0"}, {"optType0", "0"}, {"optType1", "0"}, {"optType2", "1"},
                                {"txtA", "X1"}, {"txtB", ""}, {"cboKind", "Day of year"}};
  struct Case {
    Condition condition;
    bool holds;
  };
  // Filled with several names needs each of them filled: txtA holds X1 but txtB is empty, so
  // "txtA|txtB" fails. Equals compares the whole text, so "Day" does not match "Day of year". The
  // empty condition holds, which NumberBox relies on: a box without When is read unconditionally.
  const Case cases[] = {
      {Ticked("chkA"), true},
      {Ticked("chkB"), false},
      {Ticked("chkNone"), false},  // a value the map lacks is empty
      {Not(Ticked("chkB")), true},
      {Chosen("optType", 2), true},
      {Chosen("optType", {0, 1}), false},
      {Chosen("optType", {1, 2}), true},
      {Filled("txtA"), true},
      {Filled("txtA|txtB"), false},
      {Not(Filled("txtB")), true},
      {Equals("cboKind", "Day of year"), true},
      {Equals("cboKind", "Day"), false},
      {When(SecondFilled), false},
      {Not(When(SecondFilled)), true},
      {{}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(Holds(c.condition, values), c.holds) << c.condition.controls;
  // A condition that names no control, or a test without a function, is a mistake in the table. It
  // throws instead of counting as false, so that it can't quietly hide or disable something.
  EXPECT_THROW(Holds(Condition{.kind = Condition::Kind::kTicked}, values), std::logic_error);
  EXPECT_THROW(Holds(Condition{.kind = Condition::Kind::kTest}, values), std::logic_error);
}

// A test of two options and a list of three layouts, as one layout number: 0-2 the list's
// choice under the first test, 3 the second test whatever the list holds.
int TestAndLayout(const ControlValues& v) {
  // The layout number is the item's position in this text, so reordering the items would change
  // what the Layouts sets below mean. The option is looked at first: with optTest1 ticked the
  // result is 3 even while the list still says "Two columns".
  return v.Ticked("optTest", 1) ? 3 : ChoiceAmong(v, "cboLayout", "Single|Factor level|Two columns");
}

TEST(FormRules, AVisibilityTableRowHoldsInTheLayoutsItLists) {
  // The function and its set of layouts are template arguments, so the condition is a compile-time
  // constant like the other parts of a table. The two sets split 0 to 3 between them: in a valid
  // layout exactly one of the rows holds.
  constexpr Condition kPairedRow = InLayouts<TestAndLayout, Layouts({2})>();
  constexpr Condition kMedianRow = InLayouts<TestAndLayout, Layouts({0, 1, 3})>();
  struct Case {
    const char* test;
    const char* layout;
    bool paired, median;
  };
  const Case cases[] = {
      {"0", "Single", false, true},
      {"0", "Factor level", false, true},
      {"0", "Two columns", true, false},
      {"1", "Two columns", false, true},  // the second test has no layouts of its own
      {"0", "", false, false},            // nothing chosen: no layout
  };
  for (const Case& c : cases) {
    // The case gives only optTest1; optTest0 is set to its opposite, so exactly one of the two
    // options is ticked, as in a real option group.
    const ControlValues values = {{"optTest0", c.test[0] == '0' ? "1" : "0"}, {"optTest1", c.test}, {"cboLayout", c.layout}};
    EXPECT_EQ(Holds(kPairedRow, values), c.paired) << c.test << " " << c.layout;
    EXPECT_EQ(Holds(kMedianRow, values), c.median) << c.test << " " << c.layout;
  }
}

// clang-format off
constexpr ControlRow kRows[] = {
    {.name = "txtData", .kind = kTextBox},
    {.name = "tabMain", .kind = kTabContainer, .caption = "One|Two"},
    InGroup("tabMain", 1),
    {.name = "chkA", .kind = kCheckBox},
    {.name = "fraIn", .kind = kFrame},
    {.name = "chkB", .kind = kCheckBox, .in = "fraIn"},
    EndGroup(),
    {.name = "optType", .kind = kOptionButton, .index = 1},
    {.name = "optType", .kind = kOptionButton, .index = 0, .value = "1"},
    {.name = "lstOrder", .kind = kListBox, .items = "b|a", .cellValues = true},
    {.name = "fg", .kind = kGrid, .grid = {.cols = 2}, .cellValues = true},
    {.name = "updN", .kind = kUpDown, .range = {1, 9}, .buddy = "txtData"},
};
// chkB, tabMain, lstOrder and fg are left out on purpose: they show the difference between
// DesignValues, which covers the kept controls, and StartValues, which covers the whole form.
constexpr std::string_view kKept[] = {"txtData", "chkA", "optType", "updN"};
// The names in these rules must be declared in kRows, or CheckFormTable would refuse kForm.
constexpr FormRule kRules[] = {ShowWhileTicked("chkA", "fraIn"), OkWhileFilled("txtData")};
// clang-format on
constexpr FormLayout kForm = {.name = "frmT", .caption = "T", .controls = kRows, .kept = kKept, .rules = kRules};

// An item's position counts the items before it whole: blanks belong to the item, and an item
// that is only the start of another is not it.
static_assert(ItemPosition("None|Dot |Solid", "Dot ") == 1);
static_assert(ItemPosition("None|Dot |Solid", "Dot") == -1);
// "Dot" also ends the first item, but a match has to start and end at the separators, so the
// answer is the second item.
static_assert(ItemPosition("Dash Dot|Dot", "Dot") == 1);
// An empty item between two separators still takes a position: A is 0, the empty one 1, B 2.
static_assert(ItemPosition("A||B", "B") == 2);
static_assert(ItemPosition("A|B", "") == -1);

TEST(FormTable, GroupsPlaceTheirRowsAndEndWhereTheNextBegins) {
  const std::vector<ControlRow> rows = PlacedRows(kRows);
  // Twelve rows go in; the InGroup and EndGroup rows only steer placement and are dropped, which
  // leaves ten.
  ASSERT_EQ(rows.size(), 10u);
  // Returns a copy of the first row with the name, so for optType it is the member with index 1,
  // which comes first in the table. A missing name throws and fails the test instead of yielding a
  // default row that might pass.
  auto row = [&](std::string_view name) {
    for (const ControlRow& r : rows)
      if (r.name == name) return r;
    throw std::out_of_range(std::string(name));
  };
  EXPECT_EQ(row("chkA").in, "tabMain");
  EXPECT_EQ(row("chkA").page, 1);
  EXPECT_EQ(row("chkB").in, "fraIn");  // its own container wins over the group's
  EXPECT_EQ(row("optType").in, "");
  EXPECT_NO_THROW(CheckFormTable(kForm));
}

TEST(FormTable, DesignAndStartValues) {
  const ControlValues design = DesignValues(kForm);  // the kept controls only
  EXPECT_EQ(design.Text("txtData"), "");
  // The row sets no value; a check box, option or spinner then starts at "0", not at an empty
  // text.
  EXPECT_EQ(design.Text("chkA"), "0");
  // The value follows the member's index, not its place in the table: optType0 is the second of
  // the two rows and the one with value "1".
  EXPECT_EQ(design.Text("optType0"), "1");
  EXPECT_EQ(design.Text("optType1"), "0");
  // The spinner's range is 1 to 9, yet its unset value stays "0": design values are not moved into
  // the range.
  EXPECT_EQ(design.Text("updN"), "0");
  EXPECT_FALSE(design.Find("chkB"));
  EXPECT_FALSE(design.Find("fg[]"));

  const ControlValues start = StartValues(kForm);  // every value, cells and items too
  EXPECT_EQ(start.Text("chkB"), "0");
  // A tab container gives a value as well, "0" though its row sets none.
  EXPECT_EQ(start.Text("tabMain"), "0");
  EXPECT_EQ(start.Rows("fg"), 0);
  // Items keep the order of the table, "b" before "a", and fixed items carry the number 0 as their
  // data.
  EXPECT_EQ(start.Items("lstOrder"), (std::vector<ListItem>{{"b", 0}, {"a", 0}}));
  EXPECT_EQ(start.Text("lstOrder"), "");  // its choice

  // Keys are matched without regard to case: "chka" finds chkA.
  EXPECT_TRUE(IsFormValueKey(kForm, "chka"));
  EXPECT_TRUE(IsFormValueKey(kForm, "chkB"));
  // The grid starts with no rows, yet a cell in row 2 is a valid key: the check asks what the form
  // may hold, not what it holds now.
  EXPECT_TRUE(IsFormValueKey(kForm, "fg[2,1]"));
  EXPECT_TRUE(IsFormValueKey(kForm, "lstOrder[]"));
  EXPECT_FALSE(IsFormValueKey(kForm, "fraIn"));
  // A text box has no cells, and without `cellValues` no key with brackets belongs to it.
  EXPECT_FALSE(IsFormValueKey(kForm, "txtData[1]"));
  // A grid has values only in its cells and their count, so its bare name is no key. A list's bare
  // name is one, since it holds the choice.
  EXPECT_FALSE(IsFormValueKey(kForm, "fg"));
}

TEST(FormTable, CellsAndItemsGoInAndComeOutUnderTheirKeys) {
  ControlValues values;
  values.SetRows("fg", 2);
  values.SetCell("fg", 1, 0, "X1");
  values.SetItems("lst", {{"Low", 2}, {"High", 0}});
  // Cells and items are ordinary values under composed keys, counted from 0: "fg[1,0]" is row 1,
  // column 0, and an item's number sits beside its text under ":data".
  EXPECT_EQ(values.Text("fg[1,0]"), "X1");
  EXPECT_EQ(values.Cell("fg", 1, 0), "X1");
  EXPECT_EQ(values.Rows("fg"), 2);
  EXPECT_EQ(values.Text("lst[1]"), "High");
  EXPECT_EQ(values.Text("lst[0]:data"), "2");
  EXPECT_EQ(values.Items("lst"), (std::vector<ListItem>{{"Low", 2}, {"High", 0}}));
  // Row 0 lies within the two rows, but this cell was never set. Reading it throws instead of
  // giving an empty text, and so does asking for the items of an unknown list.
  EXPECT_THROW(values.Cell("fg", 0, 0), std::out_of_range);
  EXPECT_THROW(values.Items("none"), std::out_of_range);
}

TEST(FormTable, FaultsOfATableAreNamed) {
  // The names differ only in case and still count as the same control; the message quotes the
  // second spelling.
  constexpr ControlRow kTwice[] = {{.name = "txtA", .kind = kTextBox}, {.name = "TXTA", .kind = kTextBox}};
  constexpr ControlRow kLateFrame[] = {{.name = "chkA", .kind = kCheckBox, .in = "fraA"}, {.name = "fraA", .kind = kFrame}};
  // chkA is declared before the group, so order is not the fault here: a check box can't hold
  // other controls.
  constexpr ControlRow kBadGroup[] = {{.name = "chkA", .kind = kCheckBox}, InGroup("chkA"), {.name = "chkB", .kind = kCheckBox}};
  constexpr ControlRow kBuddy[] = {{.name = "updA", .kind = kUpDown, .buddy = "txtNone"}};
  constexpr ControlRow kOne[] = {{.name = "lblA", .kind = kLabel}, {.name = "chkA", .kind = kCheckBox}};
  // The grids differ only in `cellValues`. Keeping the first is a fault because it has no value to
  // save; keeping the second is allowed.
  constexpr ControlRow kGrids[] = {{.name = "fgShown", .kind = kGrid}, {.name = "fgCells", .kind = kGrid, .cellValues = true}};
  constexpr ControlRow kNumberCheck[] = {{.name = "chkA", .kind = kCheckBox, .number = ReadNumber("The a")}};
  constexpr ControlRow kNumberUnnamed[] = {{.name = "txtA", .kind = kTextBox, .number = ReadNumber("")}};
  constexpr std::string_view kKeepsLabel[] = {"lblA"};
  constexpr std::string_view kKeepsShownGrid[] = {"fgShown"};
  constexpr std::string_view kKeepsCells[] = {"fgCells"};
  constexpr std::string_view kKeepsNone[] = {"chkNone"};
  constexpr FormRule kRuleOnNothing[] = {ShowWhileTicked("chkA", "fraNone")};
  constexpr FormRule kConditionOnNothing[] = {ShowWhileTicked("chkNone", "lblA")};
  constexpr FormRule kInsertIntoNothing[] = {InsertOnDblClick("lblA", "txtNone")};
  // Depends on the form's buttons: by default `apply` is empty and cmdApply is unknown, while with
  // kWithApply the same rule passes.
  constexpr FormRule kEnablesApply[] = {EnableWhile(Ticked("chkA"), "cmdApply")};
  struct Case {
    FormLayout form;
    std::string fault;
  };
  // Each table has a single fault, so the expected message does not depend on the order in which
  // CheckFormTable makes its checks.
  const Case cases[] = {
      {{.name = "f", .controls = kTwice}, "f: the control TXTA is declared twice"},
      {{.name = "f", .controls = kLateFrame}, "f: chkA is in fraA, which is no frame or tab container declared before it"},
      {{.name = "f", .controls = kBadGroup}, "f: a group is in chkA, which is no frame or tab container"},
      {{.name = "f", .controls = kBuddy}, "f: the buddy txtNone of updA is not declared"},
      {{.name = "f", .controls = kOne, .kept = kKeepsLabel}, "f: the kept control lblA keeps no value"},
      {{.name = "f", .controls = kOne, .kept = kKeepsNone}, "f: the kept control chkNone is not declared"},
      {{.name = "f", .controls = kGrids, .kept = kKeepsShownGrid}, "f: the kept control fgShown keeps no value"},
      {{.name = "f", .controls = kOne, .rules = kRuleOnNothing}, "f: a rule names fraNone, which is not declared"},
      {{.name = "f", .controls = kOne, .rules = kConditionOnNothing}, "f: a rule names chkNone, which is not declared"},
      {{.name = "f", .controls = kOne, .rules = kInsertIntoNothing}, "f: a rule names txtNone, which is not declared"},
      {{.name = "f", .controls = kOne, .rules = kEnablesApply}, "f: a rule names cmdApply, which is not declared"},
      {{.name = "f", .controls = kNumberCheck}, "f: chkA is read as a number but is no text or combo box"},
      {{.name = "f", .controls = kNumberUnnamed}, "f: the number box txtA says not how its messages name it"},
  };
  // A standard button the form makes is declared by the form's buttons.
  EXPECT_NO_THROW(CheckFormTable({.name = "f", .controls = kOne, .rules = kEnablesApply, .buttons = kWithApply}));
  // A grid whose cells join the values keeps them.
  EXPECT_NO_THROW(CheckFormTable({.name = "f", .controls = kGrids, .kept = kKeepsCells}));
  for (const Case& c : cases) {
    // ADD_FAILURE runs only when nothing was thrown; it records the missing fault and lets the
    // loop go on to the remaining cases.
    try {
      CheckFormTable(c.form);
      ADD_FAILURE() << "no fault found: " << c.fault;
    } catch (const std::logic_error& error) {
      EXPECT_EQ(error.what(), c.fault);
    }
  }
}

// The boxes the front end reads as numbers: what each refuses, naming the box, and the number as
// read that the builder receives; boxes read by the server, hidden or judged otherwise go as typed.
TEST(NumberBoxes, TheFrontEndsBoxesAreJudgedByOneRule) {
  // This local table hides the kRows above. Its order matters for the last checks of the test,
  // since reading stops at the first refused box.
  constexpr ControlRow kRows[] = {
      {.name = "txtReal", .kind = kTextBox, .number = ReadNumber("The median")},
      {.name = "txtWhole", .kind = kTextBox, .number = ReadWhole("The number of stages", 1, 5)},
      {.name = "txtLevel", .kind = kTextBox, .number = ReadNumber("The level", 0, 100)},
      {.name = "cboArr", .kind = kComboBox, .index = 2, .number = ReadWhole("The days", 0, 366)},
      {.name = "txtServer", .kind = kTextBox, .number = ServerNumber()},
      {.name = "txtOwn", .kind = kTextBox, .number = OwnNumberRule()},
      {.name = "txtName", .kind = kTextBox},
      {.name = "chkSmooth", .kind = kCheckBox},
      {.name = "txtSmooth", .kind = kTextBox, .number = ReadWhole("The width", 0, 99).When(Ticked("chkSmooth"))},
      {.name = "cboLevel", .kind = kComboBox, .number = ReadNumber("The confidence level", 0, 100).WithSuffix("%").AsTyped()},
      {.name = "txtParam", .kind = kTextBox, .number = ReadNumber("The mean").AsTyped()},
      {.name = "txtCount", .kind = kTextBox, .number = ReadWhole("The count", -kLargestNumber, kLargestNumber)},
  };
  struct Case {
    std::string_view box;
    std::string_view typed;
    std::string_view read;     // what the builder receives
    // An empty refusal means the box takes the text, so `read` is compared; otherwise the box must
    // still hold what was typed.
    std::string_view refusal;  // or the refusal
  };
  // "0,5" has a comma, so it is parsed and written anew as "0.5"; "&H1F" becomes 16 + 15 = 31. "
  // 2.50 " is already in command form and only loses its blanks, keeping the final zero. 1e300 is
  // a number, but beyond kLargestNumber. For "97,5%" the suffix is set aside, 97.5 is judged and
  // "%" put back. From "95%%" only one "%" is removed, and the remaining "95%" is no number. A
  // lone "%" is refused too: the text is not blank, but its number part is.
  const Case cases[] = {
      {"txtReal", "0,5", "0.5", ""},
      {"txtReal", " 2.50 ", "2.50", ""},
      {"txtReal", "-1e3", "-1e3", ""},
      {"txtReal", "&H1F", "31", ""},
      {"txtReal", "", "", ""},
      {"txtReal", "  ", "", ""},
      {"txtReal", "abc", "", "The median must be a number"},
      {"txtReal", "2x", "", "The median must be a number"},
      {"txtReal", "1;QUIt", "", "The median cannot contain \":\" or \";\" outside a name in apostrophes"},
      {"txtReal", "1e300", "", "The median must be a number"},  // no range of its own to name
      {"txtReal", "95%", "", "The median must be a number"},   // no suffix of its own
      {"txtReal", "1,5,", "", "The median must be a number"},
      {"txtWhole", "3", "3", ""},
      {"txtWhole", "3,0", "3", ""},
      {"txtWhole", "2,5", "", "The number of stages must be a whole number from 1 to 5"},
      {"txtWhole", "abc", "", "The number of stages must be a whole number from 1 to 5"},
      {"txtWhole", "0", "", "The number of stages must be a whole number from 1 to 5"},
      {"txtWhole", "1e300", "", "The number of stages must be a whole number from 1 to 5"},
      {"txtLevel", "97,5", "97.5", ""},
      {"txtLevel", "abc", "", "The level must be a number from 0 to 100"},
      {"txtLevel", "1e300", "", "The level must be a number from 0 to 100"},
      {"cboArr2", "2x", "", "The days must be a whole number from 0 to 366"},
      {"cboArr2", "12", "12", ""},
      {"txtServer", "0,5", "0,5", ""},
      {"txtServer", "abc", "abc", ""},
      {"txtOwn", "abc", "abc", ""},
      {"txtName", "2x", "2x", ""},
      {"txtSmooth", "abc", "abc", ""},  // not read while its box is clear
      {"cboLevel", "95%", "95%", ""},
      {"cboLevel", " 99 % ", " 99 % ", ""},
      {"cboLevel", "97,5%", "97.5%", ""},
      {"cboLevel", "%", "", "The confidence level must be a number from 0 to 100"},
      {"cboLevel", "95%%", "", "The confidence level must be a number from 0 to 100"},
      {"cboLevel", "2x", "", "The confidence level must be a number from 0 to 100"},
      {"cboLevel", "1e300", "", "The confidence level must be a number from 0 to 100"},
      {"txtParam", " 10", " 10", ""},
      {"txtParam", "9.9E1", "9.9E1", ""},
      {"txtParam", "0,5", "0.5", ""},
      {"txtCount", "2.5", "", "The count must be a whole number"},
      {"txtCount", "1e300", "", "The count must be a whole number"},
  };
  for (const Case& c : cases) {
    // Built anew for each case because ReadNumberBoxes writes into it. The other boxes are blank
    // and pass, so only the box under test can be refused. chkSmooth is missing and reads as not
    // ticked, which leaves txtSmooth unread.
    ControlValues values = {{"txtReal", ""}, {"txtWhole", ""}, {"txtLevel", ""}, {"cboArr2", ""}, {"txtServer", ""},
                            {"txtOwn", ""}, {"txtName", ""}, {"cboLevel", ""}, {"txtParam", ""}, {"txtCount", ""}};
    values.Set(std::string(c.box), std::string(c.typed));
    const std::optional<NumberRefusal> refusal = ReadNumberBoxes(kRows, values);
    if (c.refusal.empty()) {
      EXPECT_FALSE(refusal) << c.box << " " << c.typed;
      EXPECT_EQ(values.Text(c.box), c.read) << c.typed;
    } else {
      // Stops the test here if there is no refusal, since the next lines look inside it.
      ASSERT_TRUE(refusal) << c.box << " " << c.typed;
      // The refusal carries the key with the index, "cboArr2", not the row's name "cboArr".
      EXPECT_EQ(refusal->control, c.box);
      EXPECT_EQ(refusal->message, c.refusal);
      EXPECT_EQ(values.Text(c.box), c.typed) << "a refused box keeps its text";
    }
  }
  // The first refused box in the rows' order is named; a box the form does not judge now (hidden)
  // is left as typed.
  ControlValues values = {{"chkSmooth", "1"}, {"txtSmooth", "2x"}};
  // With chkSmooth ticked the same box is now judged. The boxes these values lack are skipped, not
  // treated as blank or wrong.
  EXPECT_EQ(ReadNumberBoxes(kRows, values)->message, "The width must be a whole number from 0 to 99");
  values = {{"txtReal", "x"}, {"txtWhole", "9"}};
  // Both boxes are wrong, 9 being above the limit of 5, but reading ends at the first in table
  // order.
  EXPECT_EQ(ReadNumberBoxes(kRows, values)->control, "txtReal");
  EXPECT_EQ(ReadNumberBoxes(kRows, values, [](const ControlRow& row) { return row.name != "txtReal"; })->control,
            "txtWhole");
  // Skipping one box does not stop the others: txtWhole is still rewritten from "3,0" to "3".
  values = {{"txtReal", "x"}, {"txtWhole", "3,0"}};
  EXPECT_FALSE(ReadNumberBoxes(kRows, values, [](const ControlRow& row) { return row.name != "txtReal"; }));
  EXPECT_EQ(values.Text("txtReal"), "x");
  EXPECT_EQ(values.Text("txtWhole"), "3");
}

// A block of rows and one of rules, shared by two tables, joined in order with each form's own.
constexpr ControlRow kSharedRows[] = {
    {.name = "fraShared", .kind = kFrame},
    InGroup("fraShared"),
    {.name = "chkShared", .kind = kCheckBox},
    EndGroup(),
};
// The group names a frame from kSharedRows, so this block must be joined after it: a container has
// to come before what it holds. A group left open at the end simply runs to the end of the table.
constexpr ControlRow kOwnRows[] = {{.name = "txtOwn", .kind = kTextBox}, InGroup("fraShared"), {.name = "txtIn", .kind = kTextBox}};
// The rule shows txtIn, which the shared rows don't declare. A form that joins this block must
// bring a control of that name, or CheckFormTable throws.
constexpr FormRule kSharedRules[] = {ShowWhileTicked("chkShared", "txtIn")};
constexpr FormRule kOwnRules[] = {OkWhileFilled("txtOwn")};
// The joined array needs a name and a lifetime of its own, because the form's table keeps only a
// span over it.
constexpr auto kJoinedRows = Joined(kSharedRows, kOwnRows);
constexpr auto kJoinedRules = Joined(kSharedRules, kOwnRules);
constexpr std::string_view kOwnKept[] = {"txtOwn"};
constexpr std::string_view kSharedKept[] = {"chkShared"};
constexpr auto kJoinedKept = Joined(kSharedKept, kOwnKept);

TEST(FormTable, SharedBlocksJoinIntoOneTableInTheirOrder) {
  static_assert(kJoinedRows.size() == 7 && kJoinedRules.size() == 2 && kJoinedKept.size() == 2);
  // Without a builder the table still converts to FormLayout, which is how it is passed to
  // CheckFormTable and DesignValues.
  const FormTable<> form = {.name = "frmJoined", .controls = kJoinedRows, .kept = kJoinedKept, .rules = kJoinedRules};
  EXPECT_NO_THROW(CheckFormTable(form));
  const std::vector<ControlRow> placed = PlacedRows(form.controls);
  // Of the 4 + 3 joined rows, three are group rows, so four controls remain.
  ASSERT_EQ(placed.size(), 4u);
  EXPECT_EQ(placed[1].in, "fraShared");
  EXPECT_EQ(placed[2].name, "txtOwn");
  EXPECT_EQ(placed[2].in, "") << "the shared block's group ends with it";
  EXPECT_EQ(placed[3].in, "fraShared");
  // The shared rule stays ahead of the form's own, as in the call to Joined.
  EXPECT_EQ(kJoinedRules[0].effect, RuleEffect::kShow);
  EXPECT_EQ(kJoinedRules[1].effect, RuleEffect::kEnableOk);
  EXPECT_EQ(DesignValues(form).Keys(), (std::vector<std::string>{"chkShared", "txtOwn"}));
}

// A form may keep an array's members one by one, in an order of its own (the last first).
TEST(FormTable, KeptMembersByTheirKeys) {
  constexpr ControlRow kBoxes[] = {
      {.name = "chkM", .kind = kCheckBox, .index = 0, .value = "1"},
      {.name = "chkM", .kind = kCheckBox, .index = 1},
      {.name = "lblM", .kind = kLabel, .index = 0},
  };
  // Restoring follows this order, and a restored value raises the control's handler, so a form can
  // have member 1 restored before member 0. The array's plain name would give index order.
  constexpr std::string_view kByKeys[] = {"chkM1", "chkM0"};
  constexpr std::string_view kLabelKey[] = {"lblM0"};
  constexpr std::string_view kNoMember[] = {"chkM2"};
  const FormLayout form = {.name = "f", .controls = kBoxes, .kept = kByKeys};
  EXPECT_NO_THROW(CheckFormTable(form));
  // The expected values are listed in the other order and still compare equal, so this checks the
  // contents, not the order of restoring.
  EXPECT_EQ(DesignValues(form), (ControlValues{{"chkM0", "1"}, {"chkM1", "0"}}));
  // A key gets the same checks as a name: a label's member keeps no value, and chkM has no member
  // 2.
  EXPECT_THROW(CheckFormTable({.name = "f", .controls = kBoxes, .kept = kLabelKey}), std::logic_error);
  EXPECT_THROW(CheckFormTable({.name = "f", .controls = kBoxes, .kept = kNoMember}), std::logic_error);
}

TEST(FormTable, ASavedListChoiceFindsItsItemByTheReferenceBeforeTheName) {
  const std::vector<std::string> items = {"X1", "X3(Height)", "X30"};
  // "X3" matches the item whose text before the bracket is exactly that. It is not a search by
  // beginning, which could also accept X30.
  EXPECT_EQ(FindListIndex(items, "X3"), 1);
  EXPECT_EQ(FindListIndex(items, "X3(Height)"), 1);
  // Unlike control names, item texts are compared with regard to case.
  EXPECT_EQ(FindListIndex(items, "x3"), -1);
  EXPECT_EQ(FindListIndex(items, ""), -1);
}

}  // namespace
}  // namespace tolvar::ui
