// The option pieces the simple-model dialogues share (confidence, test, factor levels, success,
// methods) and the residual standard deviation from an error mean square, as tables under the
// C, "," and Turkish locales.

#include "frontend/dialogues/statistics/simplemodels/common/simple_options.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "frontend/dialogues/statistics/simplemodels/common/residual_spread.h"
#include "frontend/dialogues/support/macros/tests/plot_testing.h"
#include "testing/locales.h"

namespace tolvar::dialogues::statistics {
namespace {

using Changes = std::map<std::string, std::string>;

// Starts from control values that make each shared piece send nothing: level 95, no test, no
// factor, optSuccess3 chosen and no method. A case then lists only the controls it is about.
ui::ControlValues Values(const Changes& changes) {
  ui::ControlValues v{{"cboConfidence", "95"}, {"chkSigTest", "0"},    {"txtValue", "0"},       {"chk2sided", "1"},
                      {"cboFactor", ""},       {"cboFactorValue", ""}, {"cboFactorValue2", ""}, {"optSuccess0", "0"},
                      {"optSuccess1", "0"},    {"optSuccess2", "0"},   {"optSuccess3", "1"},    {"txtSuccess0", ""},
                      {"txtSuccess1", ""},     {"txtSuccess2", ""},    {"chkMethod0", "0"},     {"chkMethod1", "0"},
                      {"chkMethod2", "0"}};
  for (const auto& [key, value] : changes) {
    // A key that is not among the defaults is most likely a misspelt control, which would
    // otherwise leave the case testing nothing. The failure is not fatal, so the rest of the table
    // still runs.
    if (!v.Find(key)) ADD_FAILURE() << "no control " << key;
    v.Set(key, value);
  }
  return v;
}

// What a piece gives: its text, or the refusal's message.
std::string Outcome(const std::variant<std::string, CommandOutcome>& built) {
  // The prefix keeps a refusal apart from a command text, so a row that expects text cannot pass
  // on a refusal with the same words.
  if (const auto* refused = std::get_if<CommandOutcome>(&built)) return "refused: " + refused->refusal;
  return std::get<std::string>(built);
}

// SuccessOption is handed this message by its caller, and the row with a blank-only value expects
// it back word for word.
constexpr const char* kEmptySuccess = "You must give a value for success";

// X3 "grp" is a factor of 3 levels, labelled 1 to 3.
macros::SheetLayout OptionsSheet() {
  macros::SheetLayout layout;
  // A column's place gives its number, so "grp" has to stay third to match the X3(grp) that the
  // cases choose. The unnamed second column only holds the place.
  layout.columns = {{"counts", 20}, {"", 5}, {"grp", 20, 0, 3}};
  return layout;
}

// The pieces come out in one text with nothing between them. The row with level 99 and factor
// level 2 fixes the confidence before the factor: ";con 99;for 'grp' 2".
TEST(SimpleOptions, WriteTheSharedPiecesInTheirOrder) {
  const macros::PlotSheet sheet(OptionsSheet());
  const Changes grp{{"cboFactor", "X3(grp)"}};
  const auto factor = [&grp](Changes more) {
    // A map's insert leaves keys that are already there alone, so a case that gives its own
    // cboFactor would keep it.
    more.insert(grp.begin(), grp.end());
    return more;
  };
  struct Case {
    const char* name;
    Changes changes;
    SimpleFactor kind;
    std::string expected;
    // Rows that stop at the expected text get kLeftOut, where a ticked test with an empty value
    // sends nothing. With kWritten the same controls send ";test ;one".
    EmptyTestValue emptyTest = EmptyTestValue::kLeftOut;
  };
  // Without a chosen level the two factor kinds differ: kOneLevel sends nothing, while kTwoLevels
  // falls back to ";by 'grp'". The name comes from the list item and not from the sheet: a plain
  // "X3" gives ";for X3 3" although that column is called grp. Levels outside 1 to 3, such as "4"
  // or "B", are refused.
  const Case cases[] = {
      {"95 is the default", {{"cboConfidence", "95"}}, SimpleFactor::kNone, ""},
      {"95.0 reads as 95", {{"cboConfidence", "95.0"}}, SimpleFactor::kNone, ""},
      {"95% reads as 95", {{"cboConfidence", "95%"}}, SimpleFactor::kNone, ""},
      {"99% as typed", {{"cboConfidence", "99%"}}, SimpleFactor::kNone, ";con 99%"},
      {"a blank before the level kept", {{"cboConfidence", " 99"}}, SimpleFactor::kNone, ";con  99"},
      {"97.5 as typed", {{"cboConfidence", "97.5"}}, SimpleFactor::kNone, ";con 97.5"},
      {"an empty confidence", {{"cboConfidence", ""}}, SimpleFactor::kNone, ";con "},
      {"a test, two-sided", {{"chkSigTest", "1"}, {"txtValue", "14"}}, SimpleFactor::kNone, ";test 14"},
      {"a test, one-sided",
       {{"chkSigTest", "1"}, {"txtValue", "10"}, {"chk2sided", "0"}},
       SimpleFactor::kNone,
       ";test 10;one"},
      {"a test without a value is none",
       {{"chkSigTest", "1"}, {"txtValue", ""}, {"chk2sided", "0"}},
       SimpleFactor::kNone,
       ""},
      {"a test without a value, written where it goes all the same",
       {{"chkSigTest", "1"}, {"txtValue", ""}, {"chk2sided", "0"}},
       SimpleFactor::kNone,
       ";test ;one",
       EmptyTestValue::kWritten},
      {"no test unasked, even so",
       {{"chkSigTest", "0"}, {"txtValue", ""}},
       SimpleFactor::kNone,
       "",
       EmptyTestValue::kWritten},
      {"one-sided without a test", {{"chk2sided", "0"}}, SimpleFactor::kNone, ""},
      {"the factor layout's pieces only for it", factor({{"cboFactorValue", "2"}}), SimpleFactor::kNone, ""},
      {"one level", factor({{"cboConfidence", "99"}, {"cboFactorValue", "2"}}), SimpleFactor::kOneLevel,
       ";con 99;for 'grp' 2"},
      {"one level, none chosen", factor({}), SimpleFactor::kOneLevel, ""},
      {"two levels", factor({{"cboFactorValue", "1"}, {"cboFactorValue2", "3"}}), SimpleFactor::kTwoLevels,
       ";for 'grp' 1 3"},
      {"two levels, none chosen: by the factor", factor({}), SimpleFactor::kTwoLevels, ";by 'grp'"},
      {"a factor without a name", {{"cboFactor", "X3"}, {"cboFactorValue", "3"}}, SimpleFactor::kOneLevel, ";for X3 3"},
      {"a level that is none of the factor's", factor({{"cboFactorValue", "4"}}), SimpleFactor::kOneLevel,
       "refused: " + UnknownLevelMessage("4", "X3(grp)")},
      // Only the second of two levels: the first would go out as level 0.
      {"two levels, the first missing", factor({{"cboFactorValue2", "3"}}), SimpleFactor::kTwoLevels,
       "refused: " + UnknownLevelMessage("", "X3(grp)")},
      {"a second level that is none of the factor's", factor({{"cboFactorValue", "1"}, {"cboFactorValue2", "B"}}),
       SimpleFactor::kTwoLevels, "refused: " + UnknownLevelMessage("B", "X3(grp)")},
      {"typed test value that would end the command",
       {{"chkSigTest", "1"}, {"txtValue", "1\r\nQUIt"}},
       SimpleFactor::kNone,
       "refused: The test value cannot contain a line break"},
  };
  // The expected texts are the same under each locale, so a decimal comma or other casing rules in
  // the locale must not reach the command. The trace names the row when a check fails.
  testkit::UnderEachLocale([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const ui::ControlValues values = Values(c.changes);
      const ProgramFacts facts;
      EXPECT_EQ(Outcome(SimpleTestOptions({values, sheet.View(), facts}, c.kind, c.emptyTest)), c.expected);
    }
  });
}

// Each row checks two independent pieces on the same values, so a row about the success value
// expects no methods and the other way round.
TEST(SimpleOptions, SuccessAndMethods) {
  struct Case {
    const char* name;
    Changes changes;
    // Decides whether the blanks around a typed value survive. " 1 " gives ";SUCcess 1" when
    // trimmed, and otherwise ";SUCcess  1 ", where the first blank is the separator and the second
    // was typed. A value of blanks alone is refused even when trimming is off.
    bool trim;
    std::string success;
    std::string methods;
  };
  // EXAct belongs to chkMethod0 but is written last, so the order of the options is not that of
  // the box numbers. A box with the value 2 is grayed and sends no option here.
  const Case cases[] = {
      {"larger value: no keyword", {{"chkMethod0", "1"}}, true, "", ";EXAct"},
      {"value, trimmed", {{"optSuccess3", "0"}, {"optSuccess0", "1"}, {"txtSuccess0", " 1 "}}, true, ";SUCcess 1", ""},
      {"value, kept as typed",
       {{"optSuccess3", "0"}, {"optSuccess0", "1"}, {"txtSuccess0", " 1 "}},
       false,
       ";SUCcess  1 ",
       ""},
      {"greater than", {{"optSuccess3", "0"}, {"optSuccess1", "1"}, {"txtSuccess1", "10"}}, false, ";GREater 10", ""},
      {"less than", {{"optSuccess3", "0"}, {"optSuccess2", "1"}, {"txtSuccess2", "3"}}, true, ";LESS 3", ""},
      {"an empty value",
       {{"optSuccess3", "0"}, {"optSuccess1", "1"}, {"txtSuccess1", "  "}},
       false,
       std::string("refused: ") + kEmptySuccess,
       ""},
      {"a value that would end the command",
       {{"optSuccess3", "0"}, {"optSuccess0", "1"}, {"txtSuccess0", "1:QUIt"}},
       true,
       "refused: The value of a success cannot contain \":\" or \";\" outside a name in apostrophes",
       ""},
      {"methods in their order",
       {{"chkMethod0", "1"}, {"chkMethod1", "1"}, {"chkMethod2", "1"}},
       true,
       "",
       ";SIMple;NORmal;EXAct"},
      {"a grayed method is not ticked", {{"chkMethod1", "2"}, {"chkMethod0", "1"}}, true, "", ";EXAct"},
  };
  testkit::UnderEachLocale([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const ui::ControlValues values = Values(c.changes);
      EXPECT_EQ(Outcome(SuccessOption(values, c.trim, kEmptySuccess)), c.success);
      EXPECT_EQ(MethodOptions(values), c.methods);
    }
  });
}

// The root is given in two forms, one to show and one to send. Both start with a blank and drop
// the zero before the point, as in " .02".
TEST(ResidualSpreadOf, ShowsAndSendsTheSquareRootOfTheMeanSquare) {
  struct Case {
    const char* meanSquare;
    // Empty when the mean square has no usable root, which the table expects for zero, negative
    // numbers, text and numbers too large.
    std::optional<std::pair<std::string, std::string>> shownAndSent;
  };
  // The root of 2.5 is 1.58113883008..., so the shown 1.58113884925842 carries the digits of that
  // root rounded to single precision, and the sent form has seven significant digits. For
  // 100000000 the shown form is the word "large" while 10000 is still sent. 1E40 lies above the
  // single-precision limit of about 3.4E38 and gives nothing.
  const Case cases[] = {
      {"2.5", {{" 1.58113884925842", " 1.581139"}}},
      {"12.25", {{" 3.5", " 3.5"}}},
      {"2.25", {{" 1.5", " 1.5"}}},
      {"0.001", {{" .0316", " .03162278"}}},
      {"0.0004", {{" .02", " .02"}}},
      {"100000000", {{"large", " 10000"}}},
      {"0", std::nullopt},
      {"-4", std::nullopt},
      {"abc", std::nullopt},
      {"1E40", std::nullopt},
  };
  testkit::UnderEachLocale([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.meanSquare);
      const std::optional<ResidualSpread> s = ResidualSpreadOf(c.meanSquare);
      // This has to be fatal, because the lines below read both optionals. Once they agree,
      // testing one of them is enough to skip the rows without a result.
      ASSERT_EQ(s.has_value(), c.shownAndSent.has_value());
      if (!s) continue;
      EXPECT_EQ(s->shown, c.shownAndSent->first);
      EXPECT_EQ(s->sent, c.shownAndSent->second);
    }
  });
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
