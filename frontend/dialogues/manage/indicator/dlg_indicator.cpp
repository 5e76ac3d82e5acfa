#include "frontend/dialogues/manage/indicator/dlg_indicator.h"

#include "frontend/dialogues/manage/indicator/indicator_command.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/numbers.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::ComboStyle;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblData", .kind = kLabel, .caption = "Available factors", .at = {120, 120, 2400, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 375, 2400, 315}, .comboStyle = ComboStyle::DropDownList},
    {.name = "Frame1", .kind = kFrame, .caption = "Level to be omitted", .at = {120, 840, 2400, 1920}},
    {.name = "optNone", .kind = kOptionButton, .caption = "None", .at = {120, 300, 2100, 285}, .in = "Frame1"},
    {.name = "optFirst", .kind = kOptionButton, .caption = "First", .at = {120, 660, 2100, 285}, .in = "Frame1"},
    {.name = "optLast", .kind = kOptionButton, .caption = "Last", .at = {120, 1020, 2100, 285}, .in = "Frame1", .value = "1"},
    {.name = "optLevel", .kind = kOptionButton, .caption = "Level number", .at = {120, 1380, 1680, 285}, .in = "Frame1"},
    {.name = "txtLevel", .kind = kTextBox, .at = {1800, 1365, 480, 315}, .in = "Frame1", .visible = false},
    {.name = "chkOptions", .kind = kCheckBox, .caption = "With an x variable", .at = {2760, 840, 2400, 285}},
    {.name = "cboData2", .kind = kComboBox, .at = {2760, 1200, 2400, 315}, .visible = false, .comboStyle = ComboStyle::DropDownList},
    {.name = "lblInto", .kind = kLabel, .caption = "Into", .at = {120, 2940, 2400, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {120, 3195, 2400, 315}},
};

constexpr std::string_view kKept[] = {"cboData", "cboData2", "chkOptions", "optNone", "optFirst", "optLast", "optLevel", "txtLevel"};
// clang-format on

constexpr std::int32_t kHelpContents = 0;

}  // namespace

constinit const DialogueForm dlg_Indicator::kForm = {
    "dlg_Indicator", "Indicator (dummy) variables", kHelpContents, {0, 0, 6840, 4080}, kControls, kKept};

void dlg_Indicator::WireControls() {
  OkWhileFilled({"cboData"});
  OnClick("cboData", [this] { FactorChanged(); });
  OnChange("cboData", [this] { FactorChanged(); });
  for (const std::string_view option : {"optNone", "optFirst", "optLast", "optLevel"})
    OnClick(option, [this] {
      NamedControl("txtLevel").SetVisible(Ticked("optLevel"));
      ProposeColumns();
    });
  ShowWhileTicked("chkOptions", {"cboData2"});
}

void dlg_Indicator::FillLists() {
  auto& factors = Named<ui::ComboBox>("cboData");
  auto& variables = Named<ui::ComboBox>("cboData2");
  factors.Clear();
  variables.Clear();
  FillElementList(factors, Worksheet(), kColumns, {.withData = true, .factor = true});
  FillElementList(variables, Worksheet(), kColumns, {.withData = true, .factor = false});
}

void dlg_Indicator::FactorChanged() {
  const std::string factor = Named<ui::ComboBox>("cboData").Text();
  FillElementList(Named<ui::ComboBox>("cboData2"), Worksheet(), kColumns,
                  {.withData = true, .length = CommonColumnLength(Worksheet(), factor), .factor = false},
                  {.clearFirst = true});
  ProposeColumns();
}

void dlg_Indicator::ProposeColumns() {
  const std::string factor = Named<ui::ComboBox>("cboData").Text();
  const double levels = conv::Val(WsGetNoOfFactorLevels(Worksheet(), ElementNumber(factor)));
  const auto count = static_cast<std::int32_t>(levels) - (Ticked("optNone") ? 0 : 1);
  Named<ui::TextBox>("txtInto").SetText(FreeElementList(Worksheet(), kColumns, count));
}

CommandOutcome dlg_Indicator::BuildCommand(const ControlValues& values, const WorksheetView& /*worksheet*/) const {
  return IndicatorCommand(values);
}

}  // namespace tolvar::dialogues::manage
