// The rule RefillFromProgram on a small form: a list box and a combo box that offer what the
// worksheet gives for the form's values, at opening and after each change of their sources.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::DialogueBench;
using testing::DialogueDriver;

// The empty columns with the box ticked, else those that hold data; nothing while "keep" is typed.
std::optional<ListOffer> RefillSampleColumns(const CommandInputs& in) {
  if (in.values.Text("txtKeep") == "keep") return std::nullopt;
  return ListOffer{CollectElementNames(in.worksheet, kColumns, {.withData = !in.values.Ticked("chkEmpty")})};
}
// The columns as long as the one the list chose, the first chosen; a typed "none" offers none
// and empties the box.
std::optional<ListOffer> RefillSampleOfLength(const CommandInputs& in) {
  if (in.values.Text("txtKeep") == "none") return ListOffer{.text = ""};
  const std::int32_t length = CommonColumnLength(in.worksheet, ElementFromListItem(in.values.Text("lstColumns")));
  return ListOffer{.items = CollectElementNames(in.worksheet, kColumns, {.withData = true, .length = length}),
                   .select = 0,
                   .addBlank = false};
}

// clang-format off
constexpr ControlRow kRefillControls[] = {
    {.name = "chkEmpty", .kind = kCheckBox, .caption = "Empty", .at = {120, 120, 1500, 285}},
    {.name = "txtKeep", .kind = kTextBox, .at = {1740, 120, 1500, 285}},
    {.name = "lstColumns", .kind = kListBox, .at = {120, 480, 1500, 1500}},
    {.name = "cboSame", .kind = kComboBox, .at = {1740, 480, 1500, 315}},
};
// clang-format on
constexpr std::string_view kRefillKept[] = {"chkEmpty"};
constexpr FormRule kRefillRules[] = {
    RefillFromProgram<RefillSampleColumns>("lstColumns", "chkEmpty|txtKeep"),
    RefillFromProgram<RefillSampleOfLength>("cboSame", "lstColumns|txtKeep"),
};
CommandOutcome RefillSampleCommand(const CommandInputs& in) { return CommandOutcome::Send("REF " + in.values.Text("cboSame")); }
constinit const DialogueForm kRefillForm = {.name = "dlg_RefillSample", .caption = "Refill", .size = {0, 0, 4800, 2400},
                                            .controls = kRefillControls, .kept = kRefillKept, .rules = kRefillRules,
                                            .build = RefillSampleCommand};

TEST(RefillFromProgram, TheListsFollowTheirSourcesFromTheOpeningOn) {
  DialogueBench bench;
  // X1 and X2 of 5 values, X3 of 8, X4 and X5 empty.
  bench.OpenWorksheet(testing::WorksheetWithColumns({{"", 5}, {"Rain", 5}, {"", 8}, {"", 0}, {"", 0}}));
  Dialogue dialogue(kRefillForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_THAT(d.Items("lstColumns"), ElementsAre("X1", "X2(Rain)", "X3"));
  EXPECT_THAT(d.Items("cboSame"), ElementsAre("X1", "X2(Rain)", "X3"));  // no column chosen: any length
  EXPECT_EQ(d.Text("cboSame"), "X1");

  d.Choose("lstColumns", "X3");
  EXPECT_THAT(d.Items("cboSame"), ElementsAre("X3"));
  d.Choose("lstColumns", "X2(Rain)");
  EXPECT_THAT(d.Items("cboSame"), ElementsAre("X1", "X2(Rain)"));

  d.Tick("chkEmpty");
  EXPECT_THAT(d.Items("lstColumns"), ElementsAre("X4", "X5"));
  // Nothing offered leaves the list as it is; an offer of no items empties it.
  d.SetText("txtKeep", "keep");
  d.Untick("chkEmpty");
  EXPECT_THAT(d.Items("lstColumns"), ElementsAre("X4", "X5"));
  d.SetText("txtKeep", "none");
  EXPECT_THAT(d.Items("cboSame"), IsEmpty());
  EXPECT_EQ(d.Text("cboSame"), "");
  d.Tick("chkEmpty");
  EXPECT_THAT(d.Items("lstColumns"), ElementsAre("X4", "X5"));
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("REF "));

  // The box comes back ticked, and the opening offers the empty columns.
  d.Open();
  EXPECT_THAT(d.Items("lstColumns"), ElementsAre("X4", "X5"));
  d.PressCancel();
}

// The columns that hold data, and X4 too while the box is ticked; the drop-down list keeps its
// choice, the editable box proposes X3 and offers a blank; both take their kept values at opening.
std::optional<ListOffer> RefillKeptChoices(const CommandInputs& in) {
  std::vector<std::string> items = CollectElementNames(in.worksheet, kColumns, {.withData = true});
  if (in.values.Ticked("chkEmpty")) items.emplace_back("X4");
  return ListOffer{.items = items, .addBlank = false, .keptAtOpening = true};
}
std::optional<ListOffer> RefillKeptText(const CommandInputs& in) {
  std::optional<ListOffer> offer = RefillKeptChoices(in);
  offer->text = "X3";
  offer->blankInEditable = true;
  return offer;
}
// clang-format off
constexpr ControlRow kKeptControls[] = {
    {.name = "chkEmpty", .kind = kCheckBox, .caption = "Empty", .at = {120, 120, 1500, 285}},
    {.name = "cboList", .kind = kComboBox, .at = {120, 480, 1500, 315}, .comboStyle = ui::ComboStyle::DropDownList},
    {.name = "cboEdit", .kind = kComboBox, .at = {1740, 480, 1500, 315}},
};
// clang-format on
constexpr std::string_view kKeptLists[] = {"cboList", "cboEdit"};
constexpr FormRule kKeptRules[] = {
    RefillFromProgram<RefillKeptChoices>("cboList", "chkEmpty"),
    RefillFromProgram<RefillKeptText>("cboEdit", "chkEmpty"),
};
CommandOutcome RefillKeptCommand(const CommandInputs& in) {
  return CommandOutcome::Send("KEPT " + in.values.Text("cboList") + " " + in.values.Text("cboEdit"));
}
constinit const DialogueForm kKeptForm = {.name = "dlg_RefillKept", .caption = "Refill kept", .size = {0, 0, 4800, 2400},
                                          .controls = kKeptControls, .kept = kKeptLists, .rules = kKeptRules,
                                          .build = RefillKeptCommand};

TEST(RefillFromProgram, KeptChoicesComeBackAtOpening) {
  DialogueBench bench;
  bench.OpenWorksheet(testing::WorksheetWithColumns({{"", 5}, {"Rain", 5}, {"", 8}, {"", 0}}));
  Dialogue dialogue(kKeptForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_THAT(d.Items("cboList"), ElementsAre("X1", "X2(Rain)", "X3"));
  EXPECT_EQ(d.Text("cboList"), "");  // nothing was chosen, nothing is kept yet
  EXPECT_THAT(d.Items("cboEdit"), ElementsAre("X1", "X2(Rain)", "X3", ""));
  EXPECT_EQ(d.Text("cboEdit"), "X3");

  // A drop-down list keeps its choice through a refill.
  d.Choose("cboList", "X2(Rain)");
  d.Tick("chkEmpty");
  EXPECT_THAT(d.Items("cboList"), ElementsAre("X1", "X2(Rain)", "X3", "X4"));
  EXPECT_EQ(d.Text("cboList"), "X2(Rain)");
  d.SetText("cboEdit", "X1");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("KEPT X2(Rain) X1"));

  // The kept choices win over what the offers would choose.
  d.Open();
  EXPECT_EQ(d.Text("cboList"), "X2(Rain)");
  EXPECT_EQ(d.Text("cboEdit"), "X1");
  EXPECT_THAT(d.Items("cboEdit"), ElementsAre("X1", "X2(Rain)", "X3", ""));
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues
