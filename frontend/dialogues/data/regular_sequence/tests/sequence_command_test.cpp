// The regular sequence command: control values and a worksheet in, the exact command text out
// (the notation, dates by days, weeks, months, quarters and years, where the column is filled
// from), the preview's values, and the entries that are refused; under the C locale and under a
// locale with "," as the decimal separator.

#include <gtest/gtest.h>

#include "frontend/dialogues/data/regular_sequence/regular_sequence_form.h"
#include "frontend/dialogues/data/regular_sequence/sequence_command.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/comma_locale.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/conventions/dates.h"

namespace tolvar::dialogues::data {
namespace {

using testing::UnderCAndCommaLocale;
using dialogues::testing::WorksheetFiles;
using dialogues::testing::WorksheetFileView;
using dialogues::testing::WorksheetWithColumns;

// Day numbers: 27 Feb 2024 is 45349, 31 Jan 2024 is 45322, 1 Jan 2024 is 45292.
constexpr double k27Feb2024 = 45349;
// Four days after k27Feb2024 rather than three, because 2024 has a 29 February: 45350, 45351 (the
// leap day), 45352, 45353.
constexpr double k2Mar2024 = 45353;

// A case's changes with X3 as the target unless it names one; "action" and "where" stand for
// the option arrays (optAction 0 to 2; OptWhere 0, 2, 3).
dialogues::testing::Changes Case(const dialogues::testing::Changes& changes) {
  // The default target goes in first so that a case's own cboInto replaces it in the loop below.
  // The result therefore has a cboInto key in every case, which GoldenCommands relies on when it
  // looks the key up with at().
  dialogues::testing::Changes expanded = {{"cboInto", "X3"}};
  for (const auto& [key, value] : changes) {
    if (key == "action") {
      // All three options are written, not just the chosen one, so that the option the form starts
      // with is switched off: "2" gives 0, 0, 1. Comparing as text means that a value other than
      // "0", "1" or "2" leaves no option chosen.
      for (int i = 0; i < 3; ++i) expanded[ControlKey("optAction", i)] = std::to_string(i) == value ? "1" : "0";
    } else if (key == "where") {
      // The indexes have a gap, so they are listed rather than counted: 0 fills from the top, 2
      // from a start row and 3 appends.
      for (int i : {0, 2, 3}) expanded[ControlKey("OptWhere", i)] = std::to_string(i) == value ? "1" : "0";
    } else {
      // Other keys must already be control names with their index, such as txtregular1. Keys made
      // by an earlier call also pass through here unchanged, so expanding a case twice gives the
      // same result.
      expanded[key] = value;
    }
  }
  return expanded;
}

// Expands the shorthand and lays it over the form's own starting values, so a test names only the
// entries it changes. To starts empty, which is why cases that leave txtregular1 out get a
// completed end value.
ControlValues Values(const dialogues::testing::Changes& changes) { return dialogues::testing::ValuesFrom(kRegularSequenceForm, Case(changes)); }

CommandOutcome Build(const dialogues::testing::Changes& changes, const WorksheetView& view) {
  // Gives the whole outcome, so a test can check the refusal, its style and the focus as well as
  // the command text.
  return dialogues::testing::BuildFromValues(kRegularSequenceForm, Values(changes), view);
}

// 50 rows: X1 full, X2 with 10 values, X3 to X5 empty.
class SequenceCommandTest : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture for each test, so every test starts from a freshly opened
  // worksheet.
  void SetUp() override {
    // The full X1 gives the column length of 50 that the expected numbers rest on: 50 values fit
    // from the top, 40 after X2's ten, and 50 - 41 + 1 = 10 from row 41. X2 has no name here, yet
    // a target typed as X2(Rain) is still reduced to X2.
    files.Open(view, WorksheetWithColumns({{"Day", 50}, {"", 10}, {"", 0}, {"", 0}, {"", 0}}));
  }
  // Declared before view, which is opened through it, so it is destroyed after view.
  WorksheetFiles files;
  WorksheetFileView view;
};

// Compares the complete command text, line ends included, and then checks the scroll target of the
// same cases. A change to the notation, to rounding or to the completion of empty entries shows up
// here first.
TEST_F(SequenceCommandTest, GoldenCommands) {
  // The notation reads repeats(first]last!step)repeats. 2(2]8!2)3 enters 2, 4, 6 and 8, each
  // twice, and the whole three times: 24 values. An empty To is worked out from the rows
  // available: from 1 by 2 over 50 rows it is 1 + 49 * 2 = 99. Halves round to the even number, so
  // repeats of 2.5 and 3.5 become 2 and 4. Two weeks become a step of 14 days. Months have no
  // fixed length in days, so those dates are listed one by one, with repeats written out as lines.
  const std::vector<dialogues::testing::GoldenRow> cases = {
      // The notation: repeats above 1 and steps other than 1 are written.
      {{{"txtregular1", "10"}}, "ENTer X3\r\n(1]10)\r\n\r\n"},
      {{{"txtregular0", "2"}, {"txtregular1", "8"}, {"txtregular2", "2"}, {"txtregular3", "2"}, {"txtregular4", "3"}},
       "ENTer X3\r\n2(2]8!2)3\r\n\r\n"},
      {{{"txtregular1", "10"}, {"txtregular2", "1.5"}}, "ENTer X3\r\n(1]10!1.5)\r\n\r\n"},
      {{{"txtregular1", "10"}, {"txtregular2", "0"}}, "ENTer X3\r\n(1)\r\n\r\n"},
      {{{"txtregular0", "10"}, {"txtregular1", "1"}, {"txtregular2", "-1"}}, "ENTer X3\r\n(10]1!-1)\r\n\r\n"},
      {{{"txtregular0", "0.1"}, {"txtregular1", "0.5"}, {"txtregular2", "0.1"}}, "ENTer X3\r\n(0.1]0.5!0.1)\r\n\r\n"},
      {{{"txtregular0", "1e20"}, {"txtregular1", "3e20"}, {"txtregular2", "1e20"}},
       "ENTer X3\r\n(1E+20]3E+20!1E+20)\r\n\r\n"},
      // Repeat counts to the nearest whole number, halves to the even one.
      {{{"txtregular1", "10"}, {"txtregular3", "2.5"}, {"txtregular4", "3.5"}}, "ENTer X3\r\n2(1]10)4\r\n\r\n"},
      {{{"txtregular1", "10"}, {"txtregular4", "32767"}}, "ENTer X3\r\n(1]10)32767\r\n\r\n"},
      // Repeat counts of 1 or less are not written: once.
      {{{"txtregular1", "10"}, {"txtregular3", "0"}}, "ENTer X3\r\n(1]10)\r\n\r\n"},
      {{{"txtregular1", "10"}, {"txtregular3", "0.4"}, {"txtregular4", "-1"}}, "ENTer X3\r\n(1]10)\r\n\r\n"},
      {{{"txtregular1", "10"}, {"txtregular3", "-32768"}, {"txtregular4", "1,5"}}, "ENTer X3\r\n(1]10)2\r\n\r\n"},
      {{{"action", "1"}, {"txtValue0", "7"}, {"txtValue1", "0"}}, "ENTer X3\r\n(7)\r\n\r\n"},
      {{{"action", "2"},
        {"dtFrom", "2024-01-31"},
        {"dtTo", "2024-02-29"},
        {"cboStepType", "Months"},
        {"txtregular3", "0"},
        {"txtregular4", "-3"}},
       "ENTer X3\r\n45322\r\n45350\r\n\r\n"},
      // Empty entries: To fills the 50 rows, the others are 1.
      {{{"txtregular2", "2"}}, "ENTer X3\r\n(1]99!2)\r\n\r\n"},
      {{{"txtregular0", " "}, {"txtregular2", ""}, {"txtregular3", ""}, {"txtregular4", ""}},
       "ENTer X3\r\n(1]50)\r\n\r\n"},
      // A single value.
      {{{"action", "1"}, {"txtValue0", "5"}, {"txtValue1", "40"}}, "ENTer X3\r\n40(5)\r\n\r\n"},
      {{{"action", "1"}, {"txtValue0", "7"}, {"txtValue1", "3"}}, "ENTer X3\r\n3(7)\r\n\r\n"},
      {{{"action", "1"}, {"txtValue0", "7"}, {"txtValue1", "1"}}, "ENTer X3\r\n(7)\r\n\r\n"},
      {{{"action", "1"}, {"txtValue0", "-0.25"}}, "ENTer X3\r\n50(-0.25)\r\n\r\n"},
      // Where: Append names the column as its first data line; Row starts the command.
      {{{"txtregular1", "10"}, {"where", "3"}}, "ENTer X3\r\nX3\r\n(1]10)\r\n\r\n"},
      {{{"txtregular1", "10"}, {"where", "2"}, {"txtRow1", "5"}}, "ENTer 5 X3\r\n(1]10)\r\n\r\n"},
      {{{"txtregular1", "10"}, {"where", "2"}, {"txtRow1", "1"}}, "ENTer 1 X3\r\n(1]10)\r\n\r\n"},
      // The start row goes as typed, blanks included; Row without a start row (empty or 0)
      // fills from the top.
      {{{"txtregular1", "10"}, {"where", "2"}, {"txtRow1", " 50 "}}, "ENTer  50  X3\r\n(1]10)\r\n\r\n"},
      {{{"txtregular1", "10"}, {"where", "2"}, {"txtRow1", "5.0"}}, "ENTer 5.0 X3\r\n(1]10)\r\n\r\n"},
      {{{"txtregular1", "10"}, {"where", "2"}, {"txtRow1", "5,0"}}, "ENTer 5 X3\r\n(1]10)\r\n\r\n"},
      {{{"txtregular1", "10"}, {"where", "2"}, {"txtRow1", ""}}, "ENTer X3\r\n(1]10)\r\n\r\n"},
      {{{"txtregular1", "10"}, {"where", "2"}, {"txtRow1", "0"}}, "ENTer X3\r\n(1]10)\r\n\r\n"},
      {{{"where", "2"}, {"txtRow1", " "}}, "ENTer X3\r\n(1]50)\r\n\r\n"},
      // From row 41 the empty To fills the 10 rows left; after X2's 10 values, 40.
      {{{"where", "2"}, {"txtRow1", "41"}}, "ENTer 41 X3\r\n(1]10)\r\n\r\n"},
      {{{"where", "3"}, {"cboInto", "X2"}}, "ENTer X2\r\nX2\r\n(1]40)\r\n\r\n"},
      {{{"where", "3"}, {"cboInto", "X2(Rain)"}}, "ENTer X2\r\nX2\r\n(1]40)\r\n\r\n"},
      // Dates by days and weeks: the notation on day numbers.
      {{{"action", "2"}, {"dtFrom", "2024-02-27"}, {"dtTo", "2024-03-02"}}, "ENTer X3\r\n(45349]45353)\r\n\r\n"},
      {{{"action", "2"},
        {"dtFrom", "2024-01-01"},
        {"dtTo", "2024-03-31"},
        {"txtregular2", "2"},
        {"cboStepType", "Weeks"}},
       "ENTer X3\r\n(45292]45382!14)\r\n\r\n"},
      {{{"action", "2"}, {"dtFrom", "2024-01-01"}, {"dtTo", "2024-01-05"}, {"txtregular3", "2"}},
       "ENTer X3\r\n2(45292]45296)\r\n\r\n"},
      {{{"action", "2"}, {"dtFrom", "1899-12-30"}, {"dtTo", "1900-03-01"}, {"txtregular2", "0"}},
       "ENTer X3\r\n(0)\r\n\r\n"},
      // Dates by months: each day number on its line, February counting 28 days.
      {{{"action", "2"}, {"dtFrom", "2024-01-31"}, {"dtTo", "2024-04-30"}, {"cboStepType", "Months"}},
       "ENTer X3\r\n45322\r\n45350\r\n45382\r\n45412\r\n\r\n"},
      {{{"action", "2"}, {"dtFrom", "2024-05-01"}, {"dtTo", "2024-01-01"}, {"cboStepType", "Months"}},
       "ENTer X3\r\n45413\r\n\r\n"},
      {{{"action", "2"},
        {"dtFrom", "2024-01-31"},
        {"dtTo", "2024-02-29"},
        {"cboStepType", "Months"},
        {"txtregular3", "2"},
        {"txtregular4", "2"}},
       "ENTer X3\r\n45322\r\n45322\r\n45350\r\n45350\r\n45322\r\n45322\r\n45350\r\n45350\r\n\r\n"},
      {{{"action", "2"}, {"dtFrom", "2024-01-31"}, {"dtTo", "2024-04-30"}, {"cboStepType", "Months"}, {"where", "3"}},
       "ENTer X3\r\nX3\r\n45322\r\n45350\r\n45382\r\n45412\r\n\r\n"},
  };
  std::vector<dialogues::testing::GoldenRow> rows;
  // The shorthand is expanded here because the golden helpers take real control names; the
  // expanded rows are used again in the scroll check below.
  for (const dialogues::testing::GoldenRow& row : cases) rows.push_back({Case(row.changes), row.command});
  dialogues::testing::ExpectGolden(kRegularSequenceForm, rows, view);
  // The worksheet scrolls to the target, by its reference, at row 1.
  for (const dialogues::testing::GoldenRow& row : rows) {
    // Each command is built a second time because the golden comparison covers only the text,
    // while this check needs the rest of the outcome.
    const CommandOutcome outcome = dialogues::testing::BuildFrom(kRegularSequenceForm, row.changes, view);
    // ASSERT rather than EXPECT, because the next line dereferences scrollTo, which must not be
    // empty.
    ASSERT_TRUE(outcome.scrollTo.has_value()) << row.command;
    // Row 1 is expected even when the command starts at row 41 or appends after existing values.
    // The target goes through ElementFromListItem because a case may give it as a list item with a
    // name, such as X2(Rain).
    EXPECT_EQ(*outcome.scrollTo, (ScrollTarget{ElementFromListItem(row.changes.at("cboInto")), 1}));
  }
}

// One date sequence and the list it must give, with what naming the case in a failure message.
struct DateCase {
  const char* what;
  // Year, month and day, in the order DateSerial takes them; last has the same layout.
  int first[3];
  int last[3];
  // Counted in units of type. A negative step goes back in time, and 0 gives the first date alone.
  std::int32_t step;
  DateStep type;
  // Separated by single spaces with none at the end; the test adds the final one and works out the
  // expected count from the length of this string.
  std::string dates;  // the preview's Medium Date lines
};

// Each date keeps the day of the first date, cut to the length of its month, and not the day of
// the date before it. From 31 January the list goes to 28 February and back up to 31 March.
// February counts 28 days even in a leap year, so 29 February 2024 by years gives 28 February in
// 2028 too; only the first date itself can be the 29th.
TEST(DateSequenceText, MonthsQuartersAndYearsKeepTheFirstDay) {
  const std::vector<DateCase> cases = {
      {"month ends", {2024, 1, 31}, {2024, 4, 30}, 1, DateStep::kMonths, "31-Jan-24 28-Feb-24 31-Mar-24 30-Apr-24"},
      {"a 29 February start", {2024, 2, 29}, {2024, 5, 1}, 1, DateStep::kMonths, "29-Feb-24 29-Mar-24 29-Apr-24"},
      {"29 February by years", {2024, 2, 29}, {2029, 3, 1}, 1, DateStep::kYears,
       "29-Feb-24 28-Feb-25 28-Feb-26 28-Feb-27 28-Feb-28 28-Feb-29"},
      {"backwards", {2024, 3, 15}, {2024, 1, 10}, -1, DateStep::kMonths, "15-Mar-24 15-Feb-24 15-Jan-24"},
      {"backwards over the year", {2024, 2, 10}, {2023, 11, 10}, -1, DateStep::kMonths,
       "10-Feb-24 10-Jan-24 10-Dec-23 10-Nov-23"},
      {"quarters", {2023, 11, 1}, {2024, 6, 1}, 1, DateStep::kQuarters, "01-Nov-23 01-Feb-24 01-May-24"},
      {"over December", {2023, 12, 31}, {2024, 12, 31}, 6, DateStep::kMonths, "31-Dec-23 30-Jun-24 31-Dec-24"},
      {"first after last", {2024, 5, 1}, {2024, 1, 1}, 1, DateStep::kMonths, "01-May-24"},
      {"step 0", {2024, 5, 1}, {2024, 9, 1}, 0, DateStep::kMonths, "01-May-24"},
      {"to the last year", {9997, 6, 30}, {9999, 12, 31}, 1, DateStep::kYears, "30-Jun-97 30-Jun-98 30-Jun-99"},
  };
  // The expected strings are the same for both runs, so neither the dates nor their month names
  // may depend on the decimal separator in force.
  UnderCAndCommaLocale([&] {
    for (const DateCase& c : cases) {
      // DateSequenceText works on day numbers, so the calendar dates of the table are converted
      // first.
      const double first = conv::DateSerial(c.first[0], c.first[1], c.first[2]);
      const double last = conv::DateSerial(c.last[0], c.last[1], c.last[2]);
      // Both repeats are 1 and the limit of 1000 is far above the longest case, so a list here
      // ends because of its last date and not because of the limit.
      const ListedValues listed = DateSequenceText(first, last, c.step, c.type, 1, 1, "Medium Date", 1000);
      std::string joined = listed.text;
      // Every value ends with a line break, the last one too, so the joined text has a trailing
      // space. The loop ends because each pass removes one line break and puts none back.
      for (std::size_t at; (at = joined.find("\r\n")) != std::string::npos;) joined.replace(at, 2, " ");
      EXPECT_EQ(joined, c.dates + " ") << c.what;
      // A Medium Date takes 9 characters and its separator 1. Four dates make 4 * 9 + 3 = 39
      // characters, and (39 + 1) / 10 = 4.
      EXPECT_EQ(listed.count, static_cast<std::int32_t>((c.dates.size() + 1) / 10)) << c.what;
    }
  });
  // At most `limit` values, repeats counted.
  EXPECT_EQ(DateSequenceText(45322, 46000, 1, DateStep::kMonths, 3, 2, "", 5),
            (ListedValues{"45322\r\n45322\r\n45322\r\n45350\r\n45350\r\n", 5}));
}

// Covers the order of the two repeat counts, the direction of the step, rounding at the end value
// and the limit, which holds whatever the other arguments ask for.
TEST(ExpandSequence, ListsWhatTheServerEntersUpToTheLimit) {
  UnderCAndCommaLocale([] {
    // The fourth argument repeats each value in place and the fifth, in the next line, repeats the
    // whole list. Both give 6 values, so only the order in the text tells them apart.
    EXPECT_EQ(ExpandSequence(1, 3, 1, 2, 1, "", 100), (ListedValues{"1\r\n1\r\n2\r\n2\r\n3\r\n3\r\n", 6}));
    EXPECT_EQ(ExpandSequence(1, 3, 1, 1, 2, "", 100), (ListedValues{"1\r\n2\r\n3\r\n1\r\n2\r\n3\r\n", 6}));
    // Under the comma locale the text must still have "." as its decimal separator.
    EXPECT_EQ(ExpandSequence(0.5, 1.5, 0.5, 1, 1, "", 100), (ListedValues{"0.5\r\n1\r\n1.5\r\n", 3}));
    // Ten steps of 0.1 reach 1 although the sum falls short of it.
    EXPECT_EQ(ExpandSequence(0, 1, 0.1, 1, 1, "", 100).count, 11);
    // Going down needs a negative step; the sign is not taken from the order of first and last.
    EXPECT_EQ(ExpandSequence(3, 1, -1, 1, 1, "", 100), (ListedValues{"3\r\n2\r\n1\r\n", 3}));
    // A step that leads away from the last value gives nothing at all, even with five repeats.
    // DateSequenceText differs: with the first date after the last it still lists the first date.
    EXPECT_EQ(ExpandSequence(3, 1, 1, 1, 5, "", 100).count, 0);
    // A step of 0 is the first value alone, as the notation says; never an endless list.
    EXPECT_EQ(ExpandSequence(7, 100, 0, 3, 1, "", 100), (ListedValues{"7\r\n7\r\n7\r\n", 3}));
    // The limit goes before the rule for a step of 0, which would otherwise list the 7 once.
    EXPECT_EQ(ExpandSequence(7, 100, 0, 1, 1, "", 0).count, 0);
    // About 1e300 steps fit no integer type, so the limit has to apply before the number of values
    // is turned into one.
    EXPECT_EQ(ExpandSequence(1, 1e300, 1, 1, 1, "", 50175).count, 50175);
    // The format only changes how the day numbers are shown; with "" they are listed as plain
    // numbers. The range crosses the leap day, so it has five dates.
    EXPECT_EQ(ExpandSequence(k27Feb2024, k2Mar2024, 1, 1, 1, "Medium Date", 100).text,
              "27-Feb-24\r\n28-Feb-24\r\n29-Feb-24\r\n01-Mar-24\r\n02-Mar-24\r\n");
  });
}

// The preview is bounded by the rows left below the starting point as well as by To. A day step of
// 1.5 is rounded to 2, half to even, before the dates are listed, so 27 February is followed by 29
// February.
TEST_F(SequenceCommandTest, PreviewListsTheValuesThatFit) {
  UnderCAndCommaLocale([&] {
    // Never more than the 50 rows, or the 40 after X2's values.
    EXPECT_EQ(RegularSequencePreview(Values({{"txtregular1", "100"}}), view).values.count, 50);
    // X2 holds 10 of the 50 rows, so appending leaves room for 40 of the 100 values.
    EXPECT_EQ(RegularSequencePreview(Values({{"txtregular1", "100"}, {"where", "3"}, {"cboInto", "X2"}}), view).values.count,
              40);
    // Rows 48, 49 and 50 are left, 50 - 48 + 1 = 3, so the list stops at 3 although To is 100.
    EXPECT_EQ(RegularSequencePreview(Values({{"txtregular1", "100"}, {"where", "2"}, {"txtRow1", "48"}}), view).values.text,
              "1\r\n2\r\n3\r\n");
    // Here To ends the list: three values reach 2 with 50 rows free.
    EXPECT_EQ(RegularSequencePreview(Values({{"txtregular1", "2"}, {"txtregular2", "0.5"}}), view).values.text,
              "1\r\n1.5\r\n2\r\n");
    // Dates show as dates; a day step is the whole step the command sends.
    EXPECT_EQ(RegularSequencePreview(Values({{"action", "2"}, {"dtFrom", "2024-02-27"}, {"dtTo", "2024-03-02"}, {"txtregular2", "1.5"}}), view)
                  .values.text,
              "27-Feb-24\r\n29-Feb-24\r\n02-Mar-24\r\n");
    // The same dates that GoldenCommands expects as day numbers, so the preview and the command
    // have to agree on 28 February.
    EXPECT_EQ(RegularSequencePreview(Values({{"action", "2"}, {"dtFrom", "2024-01-31"}, {"dtTo", "2024-04-30"},
                                             {"cboStepType", "Months"}}),
                                     view)
                  .values.text,
              "31-Jan-24\r\n28-Feb-24\r\n31-Mar-24\r\n30-Apr-24\r\n");
    // A single value has nothing to list: the count is 0. The dialogue does not offer the preview
    // button for this action either.
    EXPECT_EQ(RegularSequencePreview(Values({{"action", "1"}}), view).values.count, 0);
  });
  // 30 February must be refused and not carried over into March.
  const SequencePreview invalid = RegularSequencePreview(Values({{"action", "2"}, {"dtFrom", "2024-02-30"}}), view);
  EXPECT_EQ(invalid.refusal, kInvalidDates);
  // Invalid dates are the exception among the refusals tested here: the others come with the
  // validation style.
  EXPECT_EQ(invalid.refusalStyle, BoxStyle::kInformation);
}

// Completions come back in the order they are worked out. To stands after From and the step
// because it is computed from both, whether they were typed or have just been completed.
TEST_F(SequenceCommandTest, EmptyEntriesAreCompletedForTheAvailableLength) {
  using C = Completion;
  // With From and the step completed as 1, To is 1 + (50 - 1) * 1 = 50.
  EXPECT_EQ(CompletedEntries(Values({{"txtregular0", ""}, {"txtregular2", ""}, {"txtregular3", ""}, {"txtregular4", ""}}), view),
            (std::vector<C>{{"txtregular", 0, "1"}, {"txtregular", 2, "1"}, {"txtregular", 1, "50"},
                            {"txtregular", 3, "1"}, {"txtregular", 4, "1"}}));
  // Forty rows are free after X2's values, so To is 0.5 + 39 * 0.25 = 10.25. Only To is returned,
  // as the other entries are not empty.
  EXPECT_EQ(CompletedEntries(Values({{"txtregular0", "0.5"}, {"txtregular2", "0.25"}, {"where", "3"}, {"cboInto", "X2"}}), view),
            (std::vector<C>{{"txtregular", 1, "10.25"}}));
  // For a single value the empty count becomes the rows left from row 21: 50 - 21 + 1 = 30.
  EXPECT_EQ(CompletedEntries(Values({{"action", "1"}, {"txtValue0", ""}, {"where", "2"}, {"txtRow1", "21"}}), view),
            (std::vector<C>{{"txtValue", 0, "1"}, {"txtValue", 1, "30"}}));
  // The empty txtregular1 is not completed here: dates end at dtTo, so that box plays no part in
  // this action.
  EXPECT_EQ(CompletedEntries(Values({{"action", "2"}, {"txtregular2", ""}, {"txtregular1", ""}}), view),
            (std::vector<C>{{"txtregular", 2, "1"}}));
  // Entries that hold something are left alone, so a form without empty entries gets no
  // completions.
  EXPECT_TRUE(CompletedEntries(Values({{"txtregular1", "10"}}), view).empty());
}

// Each case must give its message, its style and its focus, and no command text. The cases sit on
// or just past a limit, so a limit moved by one, or a check made before rounding, fails here.
TEST_F(SequenceCommandTest, EntriesThatCannotGoAreRefused) {
  // The upper bound in the message is the column length of the open worksheet, 50 for this
  // fixture.
  const std::string badRow = "The row to start from must be empty or a whole number from 0 to 50";
  const std::string kRepeatRange = " must be a number from -32768 to 32767";
  const std::string badRepeatValues = "The number of times each value is repeated" + kRepeatRange;
  const std::string badRepeatSequence = "The number of times the sequence is repeated" + kRepeatRange;
  const std::string badRepeatValue = "The number of times the value is repeated" + kRepeatRange;
  // One message serves every unit, because the step is checked after weeks have become days and
  // quarters months.
  const std::string badStep = "The step between the dates must lie between -32768 and 32767 days or months";
  struct Refused {
    dialogues::testing::Changes changes;
    std::string message;
    // Written as the control name with its index, in the same form as the keys of the changes.
    std::string focus;  // the box the refusal puts the focus in; "" for none
  };
  // Limits are checked on the rounded or multiplied number. 32767.5 rounds to 32768, 4682 weeks
  // are 32774 days and -10923 quarters are -32769 months, all just outside 16 bits; 65537 would
  // come out as 1 if it were cut to 16 bits instead of refused. Repeats count towards the column
  // length: January 2000 to January 2002 is 25 months, which would fit in 50 rows, but three times
  // over makes 75.
  const std::vector<Refused> cases = {
      {{{"cboInto", ""}}, "You must specify the column to fill", "cboInto"},
      {{{"cboInto", "X3\r\nREMove X1"}}, "The column to fill cannot contain a line break", "cboInto"},
      {{{"cboInto", "X3:QUIt"}},
       "The column to fill cannot contain \":\" or \";\" outside a name in apostrophes",
       "cboInto"},
      {{{"cboInto", "'Height"}}, "The column to fill has a name without its closing apostrophe", "cboInto"},
      // The start row: a whole number from 1 to the column length.
      {{{"where", "2"}, {"txtRow1", "-1"}}, badRow, "txtRow1"},
      {{{"where", "2"}, {"txtRow1", "abc"}}, badRow, "txtRow1"},
      {{{"where", "2"}, {"txtRow1", "51"}}, badRow, "txtRow1"},
      {{{"where", "2"}, {"txtRow1", "2.5"}}, badRow, "txtRow1"},
      {{{"where", "2"}, {"txtRow1", "70000"}}, badRow, "txtRow1"},
      {{{"where", "2"}, {"txtRow1", "5:QUIt"}}, badRow, "txtRow1"},
      // Repeat counts are numbers within 16 bits, for every action.
      {{{"txtregular3", "32767.5"}}, badRepeatValues, "txtregular3"},
      {{{"txtregular4", "-32769"}}, badRepeatSequence, "txtregular4"},
      {{{"txtregular4", "32768"}}, badRepeatSequence, "txtregular4"},
      {{{"txtregular3", "1e10"}}, badRepeatValues, "txtregular3"},
      {{{"txtregular3", "2x"}}, badRepeatValues, "txtregular3"},
      {{{"action", "1"}, {"txtValue1", "abc"}}, badRepeatValue, "txtValue1"},
      {{{"action", "1"}, {"txtValue1", "65537"}}, badRepeatValue, "txtValue1"},
      {{{"action", "2"}, {"dtFrom", "2024-01-01"}, {"dtTo", "2024-02-01"}, {"txtregular3", "40000"}},
       badRepeatValues,
       "txtregular3"},
      // The date step, multiplied by 7 for weeks and 3 for quarters, fits 16 bits.
      {{{"action", "2"}, {"dtFrom", "2024-01-01"}, {"dtTo", "2024-02-01"}, {"txtregular2", "32768"}},
       badStep,
       "txtregular2"},
      {{{"action", "2"},
        {"dtFrom", "2024-01-01"},
        {"dtTo", "2024-02-01"},
        {"txtregular2", "4682"},
        {"cboStepType", "Weeks"}},
       badStep,
       "txtregular2"},
      {{{"action", "2"},
        {"dtFrom", "2024-01-01"},
        {"dtTo", "2024-02-01"},
        {"txtregular2", "-10923"},
        {"cboStepType", "Quarters"}},
       badStep,
       "txtregular2"},
      {{{"action", "2"}, {"dtFrom", "2024-01-01"}, {"dtTo", "2024-02-01"}, {"txtregular2", "40000"}},
       badStep,
       "txtregular2"},
      // Numbers beyond the double range.
      {{{"txtregular0", "1e400"}}, "The numbers of the sequence are too large", "txtregular0"},
      {{{"txtregular0", "1e999"}}, "The numbers of the sequence are too large", "txtregular0"},
      {{{"txtregular1", "1e999"}}, "The numbers of the sequence are too large", "txtregular1"},
      {{{"txtregular2", "-1e999"}}, "The numbers of the sequence are too large", "txtregular2"},
      {{{"action", "1"}, {"txtValue0", "-1e999"}}, "The numbers of the sequence are too large", "txtValue0"},
      // More dates than a column holds.
      {{{"action", "2"}, {"dtFrom", "2000-01-01"}, {"dtTo", "2010-01-01"}, {"cboStepType", "Months"}},
       "The dates make more values than the 50 rows of a column",
       ""},
      {{{"action", "2"},
        {"dtFrom", "2000-01-01"},
        {"dtTo", "2002-01-01"},
        {"cboStepType", "Months"},
        {"txtregular4", "3"}},
       "The dates make more values than the 50 rows of a column",
       ""},
  };
  for (const auto& [changes, message, focus] : cases) {
    const CommandOutcome outcome = Build(changes, view);
    EXPECT_EQ(outcome.refusal, message);
    EXPECT_EQ(outcome.refusalStyle, BoxStyle::kValidation) << message;
    // An empty focus belongs to refusals that no single box causes, such as too many dates.
    EXPECT_EQ(outcome.focus, focus) << message;
    // A refused entry must leave no partial command behind that could be sent.
    EXPECT_EQ(outcome.text, "");
  }
  // The preview, which no form reads first, refuses the repeat counts as OK does and counts a
  // repeat below 1 as once.
  EXPECT_EQ(RegularSequencePreview(Values({{"txtregular3", "2x"}}), view).refusal, badRepeatValues);
  // Repeats of 0 and -1 count as one each, so the values 1, 2 and 3 are listed once and the list
  // is not empty.
  EXPECT_EQ(RegularSequencePreview(Values({{"txtregular1", "3"}, {"txtregular3", "0"}, {"txtregular4", "-1"}}), view)
                .values.count,
            3);
  // The largest steps still go.
  EXPECT_EQ(Build({{"action", "2"}, {"dtFrom", "2024-01-01"}, {"dtTo", "2024-02-01"}, {"txtregular2", "4681"},
                   {"cboStepType", "Weeks"}},
                  view)
                .text,
            "ENTer X3\r\n(45292]45323!32767)\r\n\r\n");
  // Dates that are no dates: OK only, under the program's name.
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"", "2024-01-01"}, {"2023-02-29", "2024-01-01"}, {"2024-01-01", "0099-12-31"}, {"2024-13-01", "2024-01-01"},
           {"2024-1-1", "2024-01-01"}}) {
    // Each pair has one valid date, so the other one alone causes the refusal: an empty entry, 29
    // February in a common year, a year before 100, month 13, or a month and day without leading
    // zeros.
    const CommandOutcome outcome = Build({{"action", "2"}, {"dtFrom", from}, {"dtTo", to}}, view);
    EXPECT_EQ(outcome.refusal, kInvalidDates) << from << " " << to;
    EXPECT_EQ(outcome.refusalStyle, BoxStyle::kInformation);
  }
}

// Repeat counts and date steps are held to 16 bits, but rows and lengths are not. This test needs
// its own worksheet because the fixture's 50 rows cannot show the difference.
TEST(SequenceCommand, RowsAndLengthsBeyond32767) {
  WorksheetFiles files;
  WorksheetFileView view;
  // X1 only sets the column length to 50175; the empty X2 is the target, so the whole length is
  // free.
  files.Open(view, WorksheetWithColumns({{"", 50175}, {"", 0}}));
  // To is emptied so that the command has to take its end value from the available length.
  ControlValues values = Values({{"cboInto", "X2"}, {"txtregular1", ""}});
  EXPECT_EQ(AvailableLength(values, view), 50175);
  EXPECT_EQ(dialogues::testing::BuildFromValues(kRegularSequenceForm, values, view).text, "ENTer X2\r\n(1]50175)\r\n\r\n");
  values = Values({{"cboInto", "X2"}, {"where", "2"}, {"txtRow1", "40000"}});
  // The start row counts as free too: 50175 - 40000 + 1 = 10176.
  EXPECT_EQ(AvailableLength(values, view), 10176);
  EXPECT_EQ(dialogues::testing::BuildFromValues(kRegularSequenceForm, values, view).text, "ENTer 40000 X2\r\n(1]10176)\r\n\r\n");
  // To asks for 60000 values and the column length cuts the list to 50175, so the count must also
  // be held in more than 16 bits.
  EXPECT_EQ(RegularSequencePreview(Values({{"cboInto", "X2"}, {"txtregular1", "60000"}}), view).values.count, 50175);
}

}  // namespace
}  // namespace tolvar::dialogues::data
