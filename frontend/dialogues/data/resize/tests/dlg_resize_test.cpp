// The Worksheet sizes dialogue driven by the names of its controls: it shows the exchange area,
// holds each box to its limits when the focus leaves it and again at OK, writes the area on OK
// and leaves it alone on Cancel, and sends nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/data/resize/dlg_resize.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::data {
namespace {

using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using worksheet::SizeExchange;

class ResizeDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SizeExchange& area = Area();
    area.sizes.number = {10, 10, 100, 30, 4};
    area.sizes.length = {80, 50, 1, 1000, 4};
    area.limits.number = {127, 127, 127, 127, 0};
    area.limits.length = {255, 223, 255, 32767, 0};
    area.missingCodes = {-9999.0f, -9998.0f, -9997.0f};
  }
  SizeExchange& Area() { return bench.program.exchange.sizes; }
  // The user leaves the box for the next one, as Tab does.
  void Leave(std::string_view box, int index, std::string_view next, int nextIndex) {
    d.Control(box, index).SetFocus();
    d.Control(next, nextIndex).SetFocus();
  }

  DialogueBench bench;
  dlg_Resize dialogue{bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(ResizeDialogueTest, ShowsTheAreaRowByRow) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Worksheet sizes");
  EXPECT_EQ(dialogue.cmdOkay->Caption(), "OK");
  EXPECT_EQ(dialogue.cmdCancel->Caption(), "&Cancel");
  EXPECT_EQ(static_cast<ui::Frame&>(d.Control("fraSizes")).Caption(), "Sizes");
  EXPECT_EQ(static_cast<ui::Frame&>(d.Control("fraMissing")).Caption(), "Missing values");
  EXPECT_EQ(static_cast<ui::Label&>(d.Control("lblKind", 3)).Caption(), "Data columns");
  EXPECT_EQ(static_cast<ui::Label&>(d.Control("lblKind", 4)).Caption(), "SSP matrix");
  EXPECT_EQ(static_cast<ui::Label&>(d.Control("lblMissing", 2)).Caption(), "3.");
  // Top to bottom: data columns, constants, strings, label columns, the matrix.
  std::vector<int> tops;
  for (int kind : {3, 2, 0, 1, 4}) tops.push_back(d.Control("Howmany", kind).Top());
  EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end()));

  EXPECT_EQ(d.Text("Howmany", 3), "30");
  EXPECT_EQ(d.Text("Howlong", 3), "1000");
  EXPECT_EQ(d.Text("Howmany", 4), "1");
  EXPECT_EQ(d.Text("Howlong", 4), "4");
  EXPECT_EQ(d.Text("Howlong", 0), "80");
  EXPECT_EQ(d.Text("txtMissing", 1), "-9998");
  EXPECT_FALSE(d.Usable("Howlong", 0));  // string and constant lengths are shown, not edited
  EXPECT_FALSE(d.Usable("updHowLong", 2));
  EXPECT_TRUE(d.Usable("Howlong", 1));
  EXPECT_TRUE(d.Usable("txtMissing", 0));
  EXPECT_EQ(static_cast<ui::UpDown&>(d.Control("updHowMany", 3)).Max(), 127);
  EXPECT_EQ(static_cast<ui::UpDown&>(d.Control("updHowLong", 4)).Max(), 30);
  EXPECT_EQ(static_cast<ui::UpDown&>(d.Control("updHowMany", 4)).Max(), 1);
  d.SaveScreenshot("dlg_Resize");
  d.PressCancel();

  // A first code of 0 hides the codes.
  Area().missingCodes = {0, 0, 0};
  d.Open();
  EXPECT_FALSE(d.Usable("txtMissing", 0));
  d.PressCancel();
}

TEST_F(ResizeDialogueTest, LeavingABoxHoldsItToItsLimits) {
  d.Open();
  d.SetText("Howmany", "500", 3);
  Leave("Howmany", 3, "Howlong", 3);
  EXPECT_EQ(d.Text("Howmany", 3), "127");
  d.SetText("Howlong", "-4", 1);
  Leave("Howlong", 1, "Howmany", 4);
  EXPECT_EQ(d.Text("Howlong", 1), "0");
  d.SetText("Howlong", "12.5", 3);  // inside the range: left as typed
  Leave("Howlong", 3, "Howmany", 2);
  EXPECT_EQ(d.Text("Howlong", 3), "12.5");
  // Fewer data columns than the matrix order lower the order, and the order's limit.
  d.SetText("Howmany", "3", 3);
  Leave("Howmany", 3, "Howlong", 3);
  EXPECT_EQ(d.Text("Howlong", 4), "3");
  EXPECT_EQ(static_cast<ui::UpDown&>(d.Control("updHowLong", 4)).Max(), 3);
  // A number of columns on its way to being typed ("1" of "12") does not cut the order.
  d.SetText("Howmany", "1", 3);
  d.SetText("Howmany", "12", 3);
  Leave("Howmany", 3, "Howlong", 3);
  EXPECT_EQ(d.Text("Howlong", 4), "3");
  EXPECT_EQ(static_cast<ui::UpDown&>(d.Control("updHowLong", 4)).Max(), 12);
  d.SetText("Howmany", "3", 3);
  Leave("Howmany", 3, "Howlong", 3);
  // The arrows step from what the box holds.
  static_cast<ui::UpDown&>(d.Control("updHowMany", 3)).Step(+1);
  EXPECT_EQ(d.Text("Howmany", 3), "4");
  d.PressCancel();
}

TEST_F(ResizeDialogueTest, OkWritesTheAreaHeldToItsLimitsAndSendsNothing) {
  d.Open();
  d.SetText("Howmany", "500", 3);  // typed and confirmed with Enter: the focus never left the box
  d.SetText("Howlong", "13.5", 3);
  d.SetText("Howmany", "0", 4);
  d.SetText("txtMissing", "9999", 0);
  d.SetText("txtMissing", "9999", 1);
  d.SetText("txtMissing", "8888", 2);
  d.Control("Howmany", 3).SetFocus();
  dialogue.cmdOkay->Click();
  EXPECT_FALSE(d.IsOpen());
  const SizeExchange& area = Area();
  EXPECT_FALSE(area.cancelled);
  EXPECT_EQ(area.sizes.number, (std::array<std::int16_t, 5>{10, 10, 100, 127, 0}));
  EXPECT_EQ(area.sizes.length, (std::array<std::int32_t, 5>{80, 50, 1, 14, 0}));
  EXPECT_EQ(area.missingCodes, (std::array<float, 3>{9999, 8888, 8888}));
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_EQ(bench.output.Text(), "");
  EXPECT_THAT(bench.events.Captions(), IsEmpty());

  // The next showing shows the area as its caller filled it, not the values of this OK.
  Area().sizes.number[3] = 30;
  d.Open();
  EXPECT_EQ(d.Text("Howmany", 3), "30");
  d.SetText("Howmany", "60", 3);
  d.PressReset();
  EXPECT_EQ(d.Text("Howmany", 3), "30");
  d.PressCancel();
}

// Letters are no size: leaving the box keeps them (they never become the arrows' end), and OK
// refuses them naming the box, which keeps its text and takes the focus; the area is not written.
TEST_F(ResizeDialogueTest, OkRefusesWhatIsNoNumberNamingTheBox) {
  const SizeExchange before = Area();
  struct Case {
    std::string_view box;
    int index;
    std::string_view typed;
    std::string_view message;
  };
  const Case cases[] = {
      {"Howmany", 3, "abc", "The number of data columns must be a number"},
      {"Howlong", 1, "2x", "The length of the label columns must be a number"},
      {"Howlong", 4, "abc", "The order of the SSP matrix must be a number"},
      {"txtMissing", 1, "-9x", "The second missing value must be a number"},
  };
  for (const Case& c : cases) {
    d.Open();
    d.SetText(c.box, std::string(c.typed), c.index);
    Leave(c.box, c.index, "Howmany", c.index == 0 ? 1 : 0);
    EXPECT_EQ(d.Text(c.box, c.index), c.typed);
    bench.prompts.Answer(ui::Reply::Ok, std::string(c.message));
    dialogue.cmdOkay->Click();
    EXPECT_TRUE(d.IsOpen()) << c.box << c.index;
    EXPECT_TRUE(d.Control(c.box, c.index).HasFocus()) << c.box << c.index;
    EXPECT_EQ(d.Text(c.box, c.index), c.typed);
    d.PressCancel();
    EXPECT_EQ(Area().sizes, before.sizes);
    EXPECT_EQ(Area().missingCodes, before.missingCodes);
  }
  // Letters among the data columns leave the matrix order as it is.
  d.Open();
  d.SetText("Howmany", "abc", 3);
  Leave("Howmany", 3, "Howlong", 3);
  EXPECT_EQ(d.Text("Howlong", 4), "4");
  // A decimal comma reads as a point.
  d.SetText("Howmany", "12,0", 3);
  d.SetText("txtMissing", "-0,5", 2);
  dialogue.cmdOkay->Click();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_EQ(Area().sizes.number[3], 12);
  EXPECT_EQ(Area().missingCodes[2], -0.5f);
}

TEST_F(ResizeDialogueTest, CancelAndTheCloseBoxLeaveTheArea) {
  const SizeExchange before = Area();
  d.Open();
  d.SetText("Howmany", "20", 3);
  d.SetText("txtMissing", "1", 0);
  d.PressCancel();
  EXPECT_TRUE(Area().cancelled);
  EXPECT_EQ(Area().sizes, before.sizes);
  EXPECT_EQ(Area().missingCodes, before.missingCodes);

  d.Open();  // a new showing clears the flag
  EXPECT_FALSE(Area().cancelled);
  d.SetText("Howmany", "20", 3);
  dialogue.Unload(ui::UnloadMode::ControlMenu);
  EXPECT_TRUE(Area().cancelled);
  EXPECT_EQ(Area().sizes, before.sizes);
}

}  // namespace
}  // namespace tolvar::dialogues::data
