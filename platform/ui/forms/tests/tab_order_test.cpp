// The order of the Tab key that the kit gives every form, on a form whose rows are declared out
// of reading order: the focus starts on the first field, a frame whose boxes stand in two columns
// is read column by column, an option group is one stop that the arrow keys move and choose
// within, and the standard buttons come last.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_views.h"
#include "platform/ui/forms/control_state.h"
#include "platform/ui/forms/table_form.h"
#include "platform/ui/forms/testing/form_driver.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/user_actions.h"

namespace tolvar::ui {
namespace {

// clang-format off
constexpr ControlRow kTabControls[] = {
    {.name = "chkLast", .kind = kCheckBox, .caption = "Last", .at = {120, 2400, 1800, 285}},
    {.name = "fraKind", .kind = kFrame, .caption = "Kind", .at = {3240, 120, 2400, 1500}},
    InGroup("fraKind"),
    {.name = "optKind", .kind = kOptionButton, .index = 0, .caption = "One", .at = {120, 300, 2000, 285}, .value = "1"},
    {.name = "optKind", .kind = kOptionButton, .index = 1, .caption = "Two", .at = {120, 660, 2000, 285}},
    {.name = "optKind", .kind = kOptionButton, .index = 2, .caption = "Three", .at = {120, 1020, 2000, 285}},
    {.name = "fraSizes", .kind = kFrame, .caption = "Samples", .at = {120, 120, 3000, 1500}},
    InGroup("fraSizes"),
    {.name = "txtSecond", .kind = kTextBox, .index = 0, .at = {1800, 360, 900, 315}},
    {.name = "txtFirst", .kind = kTextBox, .index = 0, .at = {600, 360, 900, 315}},
    {.name = "txtSecond", .kind = kTextBox, .index = 1, .at = {1800, 840, 900, 315}},
    {.name = "txtFirst", .kind = kTextBox, .index = 1, .at = {600, 840, 900, 315}},
    EndGroup(),
};
// clang-format on
constexpr FormTable<> kTabForm = {.name = "frmTabs", .caption = "Tabs", .size = {0, 0, 7200, 3300},
                                  .controls = kTabControls, .buttons = kWithApply};

OptionButton& Option(const TableForm& form, int index) {
  return dynamic_cast<OptionButton&>(*form.FindControl("optKind", index));
}

std::vector<std::string> Keys(const std::vector<Control*>& controls) {
  std::vector<std::string> keys;
  for (const Control* control : controls) keys.push_back(ControlKeyOf(*control));
  return keys;
}

TEST(TabOrder, FirstFieldFirstColumnsInAFrameOneStopPerOptionGroupButtonsLast) {
  TableForm form(kTabForm);
  test::ShowAndActivate(form);
  ASSERT_NE(form.ActiveControl(), nullptr);
  EXPECT_EQ(ControlKeyOf(*form.ActiveControl()), "txtFirst0");
  EXPECT_EQ(Keys(test::TabStops(form)),
            (std::vector<std::string>{"txtFirst0", "txtFirst1", "txtSecond0", "txtSecond1", "optKind0", "chkLast",
                                      "cmdOkay", "cmdCancel", "cmdApply", "cmdReset", "cmdHelp"}));

  // The arrow keys move within the group and choose; Tab then stops at the chosen option only.
  Option(form, 0).SetFocus();
  test::ProcessEvents();
  test::PressKey(Qt::Key_Down);
  EXPECT_TRUE(Option(form, 1).Value());
  EXPECT_FALSE(Option(form, 0).Value());
  EXPECT_EQ(ControlKeyOf(*form.ActiveControl()), "optKind1");
  test::PressKey(Qt::Key_Up);
  test::PressKey(Qt::Key_Up);
  EXPECT_TRUE(Option(form, 2).Value()) << "round from the first to the last";
  const std::vector<std::string> stops = Keys(test::TabStops(form));
  EXPECT_EQ(std::count(stops.begin(), stops.end(), "optKind2"), 1);
  EXPECT_EQ(std::count(stops.begin(), stops.end(), "optKind0") + std::count(stops.begin(), stops.end(), "optKind1"), 0);

  // A chosen option that cannot be used gives its stop to the first one that can.
  Option(form, 2).SetEnabled(false);
  form.ApplyRules();
  form.FindControl("txtFirst", 0)->SetFocus();
  const std::vector<std::string> greyed = Keys(test::TabStops(form));
  EXPECT_EQ(std::count(greyed.begin(), greyed.end(), "optKind0"), 1);
  form.Unload();
}

// Two columns of fields set apart by a gutter, a row across the whole form below them, and a
// tab container of two pages below that.
// clang-format off
constexpr ControlRow kBlockControls[] = {
    {.name = "cboResponse", .kind = kComboBox, .at = {120, 375, 3360, 315}},
    {.name = "chkContrast", .kind = kCheckBox, .caption = "Contrasts", .at = {3720, 120, 3360, 285}},
    {.name = "txtContrast", .kind = kTextBox, .at = {3720, 420, 3045, 315}},
    {.name = "cmdContrast", .kind = kCommandButton, .caption = "<", .at = {6765, 420, 315, 315}},
    {.name = "cboTreatment", .kind = kComboBox, .at = {120, 1065, 3360, 315}},
    {.name = "lstContrast", .kind = kListBox, .at = {3720, 735, 3360, 1335}},
    {.name = "chkDummy", .kind = kCheckBox, .caption = "Dummy", .at = {120, 1500, 3360, 285}},
    {.name = "txtAcross", .kind = kTextBox, .at = {120, 2280, 6960, 315}},
    {.name = "tabPages", .kind = kTabContainer, .caption = "&One|&Two", .at = {120, 2760, 6960, 1800}},
    InGroup("tabPages", 0),
    {.name = "txtPage0b", .kind = kTextBox, .at = {120, 900, 1500, 315}},
    {.name = "txtPage0a", .kind = kTextBox, .at = {120, 480, 1500, 315}},
    InGroup("tabPages", 1),
    {.name = "txtPage1", .kind = kTextBox, .at = {120, 480, 1500, 315}},
    EndGroup(),
};
// clang-format on
constexpr FormTable<> kBlockForm = {.name = "frmBlocks", .caption = "Blocks", .size = {0, 0, 8760, 5100},
                                    .controls = kBlockControls};

TEST(TabOrder, ColumnsAGutterSetsApartAreReadEachToItsEndAndTabLeavesAPageForTheButtons) {
  TableForm form(kBlockForm);
  test::ShowAndActivate(form);
  EXPECT_EQ(Keys(test::TabStops(form)),
            (std::vector<std::string>{"cboResponse", "cboTreatment", "chkDummy", "chkContrast", "txtContrast",
                                      "cmdContrast", "lstContrast", "txtAcross", "tabPages", "txtPage0a", "txtPage0b",
                                      "cmdOkay", "cmdCancel", "cmdReset", "cmdHelp"}));
  // The keys themselves: from the last field of the page shown on to OK.
  form.FindControl("txtPage0b")->SetFocus();
  test::ProcessEvents();
  test::PressKey(Qt::Key_Tab);
  ASSERT_NE(form.ActiveControl(), nullptr);
  EXPECT_EQ(ControlKeyOf(*form.ActiveControl()), "cmdOkay");
  dynamic_cast<TabContainer&>(*form.FindControl("tabPages")).SetCurrTab(1);
  form.FindControl("txtPage1")->SetFocus();
  test::ProcessEvents();
  test::PressKey(Qt::Key_Tab);
  ASSERT_NE(form.ActiveControl(), nullptr);
  EXPECT_EQ(ControlKeyOf(*form.ActiveControl()), "cmdOkay");
  form.Unload();
}

}  // namespace
}  // namespace tolvar::ui
