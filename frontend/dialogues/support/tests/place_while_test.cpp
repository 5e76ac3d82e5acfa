// The host rule PlaceWhile on a small form: a box that lies elsewhere while an option is chosen,
// after the user's choices, a kept choice at opening, Reset and another rule's change.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues {
namespace {

using testing::DialogueBench;
using testing::DialogueDriver;

// Both places share the left edge and the height and differ in top (120 against 1500) and in width
// (1500 against 1200), so a rule that moved the box without resizing it would fail too.
constexpr Bounds kRowPlace = {1800, 120, 1500, 315};
constexpr Bounds kElsewhere = {1800, 1500, 1200, 315};

// clang-format off
constexpr ControlRow kPlaceControls[] = {
    {.name = "optKind", .kind = kOptionButton, .index = 0, .caption = "Here", .at = {120, 120, 1500, 285}, .value = "1"},
    {.name = "optKind", .kind = kOptionButton, .index = 1, .caption = "There", .at = {120, 480, 1500, 285}},
    {.name = "chkThere", .kind = kCheckBox, .caption = "There too", .at = {120, 840, 1500, 285}},
    {.name = "txtOther", .kind = kTextBox, .at = {120, 1200, 1500, 315}},
    {.name = "cboMoved", .kind = kComboBox, .at = kRowPlace},
};
// clang-format on
constexpr std::string_view kPlaceKept[] = {"optKind"};
// The first rule is there to change the option without the user touching it: ticking chkThere sets
// optKind1, and the box has to follow that change as it follows a click.
constexpr FormRule kPlaceRules[] = {
    SetAsItComesToHold(Ticked("chkThere"), "optKind1", "1"),
    PlaceWhile(Chosen("optKind", 1), "cboMoved", kElsewhere),
};
CommandOutcome PlaceSendNothing(const CommandInputs& /*in*/) { return CommandOutcome::Send("NOTHING"); }
// Only optKind is kept, so an OK with the second option chosen brings that choice back at the next
// opening and on Reset.
constinit const DialogueForm kPlaceForm = {.name = "dlg_PlaceSample", .caption = "Place", .size = {0, 0, 4800, 2400},
                                           .controls = kPlaceControls, .kept = kPlaceKept, .rules = kPlaceRules,
                                           .build = PlaceSendNothing};

struct PlaceCase {
  std::string what;
  std::function<void(DialogueDriver& d)> steps;  // after the first opening
  // Where the box must lie after the steps; it also settles which option the test expects to be
  // chosen.
  Bounds expected;
};

TEST(PlaceWhile, TheBoxLiesElsewhereExactlyWhileTheConditionHolds) {
  const PlaceCase cases[] = {
      {"as the form opens", [](DialogueDriver&) {}, kRowPlace},
      {"the option chosen", [](DialogueDriver& d) { d.Tick("optKind", 1); }, kElsewhere},
      {"and another change", [](DialogueDriver& d) { d.Tick("optKind", 1); d.SetText("txtOther", "x"); }, kElsewhere},
      {"chosen back", [](DialogueDriver& d) { d.Tick("optKind", 1); d.Tick("optKind", 0); }, kRowPlace},
      {"chosen by another rule", [](DialogueDriver& d) { d.Tick("chkThere"); }, kElsewhere},
      {"kept and opened again",
       [](DialogueDriver& d) {
         d.Tick("optKind", 1);
         d.PressOk();
         d.Open();
       },
       kElsewhere},
      {"put back by Reset",
       [](DialogueDriver& d) {
         // OK keeps the second option. After the reopening the first is chosen, which puts the box
         // back in its row, so Reset has both the choice and the place to restore.
         d.Tick("optKind", 1);
         d.PressOk();
         d.Open();
         d.Tick("optKind", 0);
         d.PressReset();
       },
       kElsewhere},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has its own bench and dialogue, so a choice kept by one case cannot decide how the
    // next one opens.
    DialogueBench bench;
    bench.OpenWorksheet(testing::WorksheetWithColumns({{"", 5}}));  // the kept values belong to it
    Dialogue dialogue(kPlaceForm, bench.services);
    DialogueDriver d(dialogue);
    d.Open();
    c.steps(d);
    // Checks the option before the place, so a failure shows whether the choice or the move went
    // wrong.
    EXPECT_EQ(d.Text("optKind", 1), c.expected.top == kElsewhere.top ? "1" : "0");
    const ui::Control& moved = d.Control("cboMoved");
    // The margin of 15 cannot blur the two places, which lie 1380 apart in top and 300 in width.
    EXPECT_NEAR(moved.Left(), c.expected.left, 15);
    EXPECT_NEAR(moved.Top(), c.expected.top, 15);
    EXPECT_NEAR(moved.Width(), c.expected.width, 15);
  }
}

}  // namespace
}  // namespace tolvar::dialogues
