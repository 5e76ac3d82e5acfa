// The golden bench's check that a builder's refusal of what is typed into a box puts the focus in
// that box: it finds a refusal without its box, and it lets pass what a user cannot type, what
// OK does not take, and a refusal about two boxes that focuses the other one.

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <optional>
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
// in the Into box), a value from 0 to 1; `focusValue` says whether its refusal puts the focus in
// its box. The weight box is never shown here; its text is refused without a box.
CommandOutcome Analysis(const CommandInputs& in, bool focusValue) {
  const ControlValues& v = in.values;
  if (auto refused = TypedRefusal(v.Text("txtData"), "The data", "txtData")) return *refused;
  if (CountElements(v.Text("txtInto")) != CountElements(v.Text("txtData")))
    return CommandOutcome::Refuse("Give one result column for each data column").FocusOn("txtInto");
  const std::optional<double> value = conv::ParseNumber(v.Text("txtValue"));
  if (!value || *value < 0 || *value > 1) {
    CommandOutcome refusal = CommandOutcome::Refuse("The value must be a number from 0 to 1");
    if (focusValue) refusal.FocusOn("txtValue");
    return refusal;
  }
  if (!v.Text("txtWeight").empty()) return CommandOutcome::Refuse("The weight is not used");
  return CommandOutcome::Send("ANA " + v.Text("txtData") + ";INTo " + v.Text("txtInto") + ";VAL " + v.Text("txtValue"));
}
CommandOutcome Focused(const CommandInputs& in) { return Analysis(in, true); }
CommandOutcome Unfocused(const CommandInputs& in) { return Analysis(in, false); }

constinit const DialogueForm kFocusedForm = {.name = "dlg_Focused",
                                             .caption = "Analysis",
                                             .size = {0, 0, 4800, 2400},
                                             .controls = kControls,
                                             .rules = kRules,
                                             .build = Focused};
constinit const DialogueForm kUnfocusedForm = {.name = "dlg_Unfocused",
                                               .caption = "Analysis",
                                               .size = {0, 0, 4800, 2400},
                                               .controls = kControls,
                                               .rules = kRules,
                                               .build = Unfocused};

const GoldenRow kRows[] = {
    {{{"txtData", "X1 X2"}, {"txtInto", "X3 X4"}, {"txtValue", "0.5"}}, "ANA X1 X2;INTo X3 X4;VAL 0.5"},
    {{{"txtData", "X1"}, {"txtInto", "X3"}, {"txtValue", "5"}}, {}, "The value must be a number from 0 to 1"},
};

// The failures ExpectGolden reports for the form.
std::vector<std::string> Failures(const DialogueForm& form) {
  ::testing::TestPartResultArray results;
  {
    const ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    ExpectGolden(form, kRows);
  }
  std::vector<std::string> failures;
  for (int i = 0; i < results.size(); ++i) failures.emplace_back(results.GetTestPartResult(i).message());
  return failures;
}

TEST(GoldenFocus, ARefusalOfABoxsTextWithoutTheBoxFailsForEachTextItRefuses) {
  std::vector<std::string> expected;
  for (const char* text : {"abc", "2.50", "1.2", "", "-1", "a;b", "a:b", "a\"b"})  // "0" is a value
    expected.push_back("Failed\ndlg_Unfocused: \"" + std::string(text) +
                       "\" typed into txtValue is refused with the focus on no control: "
                       "The value must be a number from 0 to 1");
  EXPECT_THAT(Failures(kUnfocusedForm), ::testing::UnorderedElementsAreArray(expected));
}

TEST(GoldenFocus, HiddenBoxesOkNotTakenAndRefusalsAboutTwoBoxesPass) {
  // Typing into txtData refuses with the focus on txtInto (one result column each); the same text
  // typed there too sends. An empty txtData leaves OK disabled; txtWeight never shows.
  EXPECT_THAT(Failures(kFocusedForm), ::testing::IsEmpty());
}

}  // namespace
}  // namespace tolvar::dialogues
