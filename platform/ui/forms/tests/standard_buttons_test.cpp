// Where the form puts the standard buttons it makes: in the column at the right edge, or, with
// the table's `rowTop`, in one row at that top ending at the right edge (Help, Reset, Apply,
// Cancel, OK from the left); a button the table places by its own row stays where it says.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/controls_buttons.h"
#include "platform/ui/forms/table_form.h"
#include "platform/ui/forms/testing/form_driver.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::ui {
namespace {

using test::FormDriver;

class frmButtons final : public TableForm {
 public:
  explicit frmButtons(const FormLayout& layout) : TableForm(layout) {}

 protected:
  bool CarryOut(Trigger /*trigger*/) override { return true; }
};

// clang-format off
constexpr ControlRow kText[] = {
    {.name = "txtData", .kind = kTextBox, .at = {120, 120, 3000, 315}},
};
constexpr ControlRow kTextAndOk[] = {
    {.name = "txtData", .kind = kTextBox, .at = {120, 120, 3000, 315}},
    {.name = "cmdOkay", .kind = kCommandButton, .caption = "OK", .at = {120, 600, 1200, 375}},
};
// clang-format on

struct Placed {
  std::string_view button;
  int left;  // below 0: from the right edge of the form's inside
  int top, width, height;
};

struct ButtonsCase {
  std::string_view what;
  FormLayout form;
  std::vector<Placed> placed;
};

TEST(StandardButtons, MadeButtonsGoInTheColumnOrInARowAtTheTableTop) {
  const ButtonsCase cases[] = {
      {"a column at the right edge",
       {.name = "frmColumn", .size = {0, 0, 6720, 3710}, .controls = kText},
       {{"cmdOkay", -1335, 120, 1215, 375},
        {"cmdCancel", -1335, 615, 1215, 375},
        {"cmdReset", -1335, 1110, 1215, 375},
        {"cmdHelp", -1335, 1605, 1215, 375}}},
      {"a row at the top given, OK at the right edge",
       {.name = "frmRow", .size = {0, 0, 6720, 3710}, .controls = kText, .buttons = {.rowTop = 2850}},
       {{"cmdHelp", -4840, 2850, 1100, 360},
        {"cmdReset", -3630, 2850, 1100, 360},
        {"cmdCancel", -2420, 2850, 1100, 360},
        {"cmdOkay", -1210, 2850, 1100, 360}}},
      {"Apply between Reset and Cancel",
       {.name = "frmRowApply", .size = {0, 0, 6720, 3710}, .controls = kText,
        .buttons = {.apply = "cmdApply", .rowTop = 3000}},
       {{"cmdHelp", -6050, 3000, 1100, 360},
        {"cmdReset", -4840, 3000, 1100, 360},
        {"cmdApply", -3630, 3000, 1100, 360},
        {"cmdCancel", -2420, 3000, 1100, 360},
        {"cmdOkay", -1210, 3000, 1100, 360}}},
      {"a button the table places stays out of the row",
       {.name = "frmRowPlaced", .size = {0, 0, 6720, 3710}, .controls = kTextAndOk, .buttons = {.rowTop = 2850}},
       {{"cmdOkay", 120, 600, 1200, 375},
        {"cmdHelp", -3630, 2850, 1100, 360},
        {"cmdReset", -2420, 2850, 1100, 360},
        {"cmdCancel", -1210, 2850, 1100, 360}}},
  };
  for (const ButtonsCase& c : cases) {
    SCOPED_TRACE(std::string(c.what));
    frmButtons form(c.form);
    FormDriver d(form);
    d.Open();
    const int right = form.ScaleWidth();
    for (const Placed& p : c.placed) {
      SCOPED_TRACE(std::string(p.button));
      const Control& button = d.Control(p.button);
      EXPECT_NEAR(button.Left(), p.left < 0 ? right + p.left : p.left, 15);
      EXPECT_NEAR(button.Top(), p.top, 15);
      EXPECT_NEAR(button.Width(), p.width, 15);
      EXPECT_NEAR(button.Height(), p.height, 15);
    }
  }
}

}  // namespace
}  // namespace tolvar::ui
