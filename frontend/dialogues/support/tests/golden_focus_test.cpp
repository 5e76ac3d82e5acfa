// The golden bench's check that a builder's refusal of what is typed into a box puts the focus in
// that box: it finds a refusal without its box and one in a box it is not about, and it lets pass
// what a user cannot type, what OK does not take, and a refusal about two boxes that focuses the
// other one; a refusal that focuses the tick box or the box that gates the typed one fails.

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues {
namespace {

using testing::ExpectGolden;
using testing::GoldenRow;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "txtData", .kind = kTextBox, .at = {120, 120, 2400, 315}},
    {.name = "txtInto", .kind = kTextBox, .at = {120, 540, 2400, 315}},
    {.name = "txtValue", .kind = kTextBox, .at = {120, 960, 2400, 315}},
    {.name = "chkWeight", .kind = kCheckBox, .caption = "Weight", .at = {120, 1380, 1200, 285}},
    {.name = "txtWeight", .kind = kTextBox, .at = {1440, 1380, 1080, 315}, .visible = false},
};
constexpr FormRule kRules[] = {OkWhileFilled("txtData"), ShowWhileTicked("chkWeight", "txtWeight")};
// clang-format on

// "ANA data;INTo into;VAL value": as many result columns as data columns (a refusal about both,
// in the Into box), a value from 0 to 1; `valueFocus` is the box its refusal puts the focus in
// ("" none). The weight box is never shown here; its text is refused without a box.
CommandOutcome Analysis(const CommandInputs& in, const char* valueFocus) {
  const ControlValues& v = in.values;
  if (auto refused = TypedRefusal(v.Text("txtData"), "The data", "txtData")) return *refused;
  if (CountElements(v.Text("txtInto")) != CountElements(v.Text("txtData")))
    return CommandOutcome::Refuse("Give one result column for each data column").FocusOn("txtInto");
  const std::optional<double> value = conv::ParseNumber(v.Text("txtValue"));
  if (!value || *value < 0 || *value > 1) {
    CommandOutcome refusal = CommandOutcome::Refuse("The value must be a number from 0 to 1");
    if (*valueFocus != '\0') refusal.FocusOn(valueFocus);
    return refusal;
  }
  if (!v.Text("txtWeight").empty()) return CommandOutcome::Refuse("The weight is not used");
  return CommandOutcome::Send("ANA " + v.Text("txtData") + ";INTo " + v.Text("txtInto") + ";VAL " + v.Text("txtValue"));
}
CommandOutcome Focused(const CommandInputs& in) { return Analysis(in, "txtValue"); }
CommandOutcome Unfocused(const CommandInputs& in) { return Analysis(in, ""); }
CommandOutcome FocusedElsewhere(const CommandInputs& in) { return Analysis(in, "txtData"); }

// An analysis form with its name, table, rules and builder.
constexpr DialogueForm AnalysisForm(const char* name, CommandOutcome (*build)(const CommandInputs&),
                                    std::span<const ControlRow> controls = kControls,
                                    std::span<const FormRule> rules = kRules) {
  return {.name = name,
          .caption = "Analysis",
          .size = {0, 0, 4800, 2400},
          .controls = controls,
          .rules = rules,
          .build = build};
}
constinit const DialogueForm kFocusedForm = AnalysisForm("dlg_Focused", Focused);
constinit const DialogueForm kUnfocusedForm = AnalysisForm("dlg_Unfocused", Unfocused);
constinit const DialogueForm kElsewhereForm = AnalysisForm("dlg_Elsewhere", FocusedElsewhere);

const GoldenRow kRows[] = {
    {{{"txtData", "X1 X2"}, {"txtInto", "X3 X4"}, {"txtValue", "0.5"}}, "ANA X1 X2;INTo X3 X4;VAL 0.5"},
    {{{"txtData", "X1"}, {"txtInto", "X3"}, {"txtValue", "5"}}, {}, "The value must be a number from 0 to 1"},
};

// The failures ExpectGolden reports for the form.
std::vector<std::string> Failures(const DialogueForm& form, std::span<const GoldenRow> rows = kRows) {
  ::testing::TestPartResultArray results;
  {
    const ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    ExpectGolden(form, rows);
  }
  std::vector<std::string> failures;
  for (int i = 0; i < results.size(); ++i) failures.emplace_back(results.GetTestPartResult(i).message());
  return failures;
}

// The failures for each text the value box refuses ("0" is a value), with the focus on `focus`.
std::vector<std::string> ValueRefusals(const std::string& form, const std::string& focus) {
  std::vector<std::string> expected;
  for (const char* text : {"abc", "2.50", "1.2", "", "-1", "a;b", "a:b", "a\"b"})
    expected.push_back("Failed\n" + form + ": \"" + std::string(text) +
                       "\" typed into txtValue is refused with the focus on " + focus +
                       ": The value must be a number from 0 to 1");
  return expected;
}

TEST(GoldenFocus, ARefusalOfABoxsTextWithoutTheBoxFailsForEachTextItRefuses) {
  EXPECT_THAT(Failures(kUnfocusedForm),
              ::testing::UnorderedElementsAreArray(ValueRefusals("dlg_Unfocused", "no control")));
}

// The data box has refusals of its own for what is typed there: typed there as well, a text
// changes the value's refusal into the data box's own, which does not make the value's refusal
// one about the data box.
TEST(GoldenFocus, ARefusalOfABoxsTextThatFocusesAnotherBoxFails) {
  EXPECT_THAT(Failures(kElsewhereForm),
              ::testing::UnorderedElementsAreArray(ValueRefusals("dlg_Elsewhere", "txtData")));
}

// A box read only behind a gate: the limit while its tick box is ticked, the second level while
// the first is filled. Emptying or unticking the gate lifts the limit's or the level's refusal only
// by leaving it unread, so the refusal is about the gated box, not its gate.
// clang-format off
constexpr ControlRow kGatedControls[] = {
    {.name = "txtData", .kind = kTextBox, .at = {120, 120, 2400, 315}},
    {.name = "chkLimit", .kind = kCheckBox, .caption = "Limit", .at = {120, 540, 1200, 285}},
    {.name = "txtLimit", .kind = kTextBox, .at = {1440, 540, 1080, 315}, .visible = false},
    {.name = "txtBy", .kind = kTextBox, .at = {120, 960, 1200, 315}},
    {.name = "txtLevel", .kind = kTextBox, .at = {1440, 960, 1080, 315}},
};
constexpr FormRule kGatedRules[] = {OkWhileFilled("txtData"), ShowWhileTicked("chkLimit", "txtLimit")};
// clang-format on

// "ANA data;LIMit limit;BY factor level": a limit from 0 to 1 and a level that is a number, each
// refused with the focus on `limitFocus` and `levelFocus`.
CommandOutcome GatedAnalysis(const CommandInputs& in, const char* limitFocus, const char* levelFocus) {
  const ControlValues& v = in.values;
  if (auto refused = TypedRefusal(v.Text("txtData"), "The data", "txtData")) return *refused;
  std::string command = "ANA " + v.Text("txtData");
  if (v.Ticked("chkLimit")) {
    const std::optional<double> limit = conv::ParseNumber(v.Text("txtLimit"));
    if (!limit || *limit < 0 || *limit > 1)
      return CommandOutcome::Refuse("The limit must be a number from 0 to 1").FocusOn(limitFocus);
    command += ";LIMit " + v.Text("txtLimit");
  }
  if (!v.Text("txtBy").empty()) {
    if (auto refused = TypedRefusal(v.Text("txtBy"), "The factor", "txtBy")) return *refused;
    if (!conv::ParseNumber(v.Text("txtLevel")))
      return CommandOutcome::Refuse("The level must be a number").FocusOn(levelFocus);
    command += ";BY " + v.Text("txtBy") + " " + v.Text("txtLevel");
  }
  return CommandOutcome::Send(command);
}
CommandOutcome GatedFocused(const CommandInputs& in) { return GatedAnalysis(in, "txtLimit", "txtLevel"); }
CommandOutcome GateFocused(const CommandInputs& in) { return GatedAnalysis(in, "chkLimit", "txtBy"); }

constinit const DialogueForm kGatedFocusedForm =
    AnalysisForm("dlg_GatedFocused", GatedFocused, kGatedControls, kGatedRules);
constinit const DialogueForm kGateFocusedForm =
    AnalysisForm("dlg_GateFocused", GateFocused, kGatedControls, kGatedRules);

const GoldenRow kGatedRows[] = {
    {{{"txtData", "X1"}, {"chkLimit", "1"}, {"txtLimit", "0.5"}, {"txtBy", "X2"}, {"txtLevel", "3"}},
     "ANA X1;LIMit 0.5;BY X2 3"},
};

TEST(GoldenFocus, ARefusalThatFocusesTheGateOfTheTypedBoxFails) {
  std::vector<std::string> expected;
  for (const char* text : {"abc", "2.50", "1.2", "", "-1", "a;b", "a:b", "a\"b"})
    expected.push_back(
        "Failed\ndlg_GateFocused: \"" + std::string(text) +
        "\" typed into txtLimit is refused with the focus on chkLimit: The limit must be a number from 0 to 1");
  for (const char* text : {"abc", "", "a;b", "a:b", "a\"b"})
    expected.push_back("Failed\ndlg_GateFocused: \"" + std::string(text) +
                       "\" typed into txtLevel is refused with the focus on txtBy: The level must be a number");
  EXPECT_THAT(Failures(kGateFocusedForm, kGatedRows), ::testing::UnorderedElementsAreArray(expected));
  EXPECT_THAT(Failures(kGatedFocusedForm, kGatedRows), ::testing::IsEmpty());
}

TEST(GoldenFocus, HiddenBoxesOkNotTakenAndRefusalsAboutTwoBoxesPass) {
  // Typing into txtData refuses with the focus on txtInto (one result column each); the same text
  // typed there too sends. An empty txtData leaves OK disabled; txtWeight never shows.
  EXPECT_THAT(Failures(kFocusedForm), ::testing::IsEmpty());
}

}  // namespace
}  // namespace tolvar::dialogues
