#include "frontend/dialogues/manage/select/dlg_select.h"

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/manage/select/select_command.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::ComboStyle;
using ui::MultiSelect;

// clang-format off
constexpr ControlRow kMain[] = {
    {.name = "fraMethod", .kind = kFrame, .at = {120, 0, 5520, 465}},
    {.name = "optMethod", .kind = kOptionButton, .index = 0, .caption = "Select by condition", .at = {120, 150, 2400, 255}, .in = "fraMethod", .value = "1"},
    {.name = "optMethod", .kind = kOptionButton, .index = 1, .caption = "Select by factor values", .at = {2640, 150, 2700, 255}, .in = "fraMethod"},
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Available data", .at = {120, 540, 2040, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 795, 1725, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {1845, 795, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 1110, 2040, 1035}, .select = MultiSelect::Extended},
    {.name = "lblInto", .kind = kLabel, .caption = "Into", .at = {2280, 540, 2040, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {2280, 795, 1725, 315}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {4005, 795, 315, 315}},
    {.name = "lstInto", .kind = kListBox, .at = {2280, 1110, 2040, 1035}, .select = MultiSelect::Extended},
    {.name = "chkAppend", .kind = kCheckBox, .caption = "Append", .at = {4440, 795, 1320, 285}},
    {.name = "chkTranspose", .kind = kCheckBox, .caption = "Transpose", .at = {4440, 1155, 1320, 285}},
    {.name = "fraCondition", .kind = kFrame, .caption = "Condition for selection", .at = {120, 2220, 5520, 1080}},
    {.name = "txtFormula", .kind = kTextBox, .at = {120, 300, 4950, 315}, .in = "fraCondition"},
    {.name = "cboFormula", .kind = kComboBox, .at = {5070, 300, 330, 315}, .in = "fraCondition",
     .items = "x1>=4|x6>mean(x6)|x3<(x1+x2)/2|(row<10) and (x3>0)", .comboStyle = ComboStyle::DropDownList},
    {.name = "chkShowcalc", .kind = kCheckBox, .caption = "Show calculator", .at = {120, 690, 2400, 285}, .in = "fraCondition"},
    {.name = "fraFactor", .kind = kFrame, .caption = "Factor values for selection", .at = {120, 2220, 5520, 1080}, .visible = false},
    {.name = "Label1", .kind = kLabel, .index = 2, .caption = "Factor", .at = {120, 300, 700, 255}, .in = "fraFactor"},
    {.name = "cboFactor", .kind = kComboBox, .at = {840, 270, 1800, 315}, .in = "fraFactor"},
    {.name = "txtFactorValue", .kind = kTextBox, .at = {840, 660, 1485, 315}, .in = "fraFactor"},
    {.name = "cmdFactorvalue", .kind = kCommandButton, .caption = "<", .at = {2325, 660, 315, 315}, .in = "fraFactor"},
    {.name = "Label1", .kind = kLabel, .index = 0, .caption = "Factor Levels", .at = {2760, 300, 1200, 255}, .in = "fraFactor"},
    {.name = "lstFactorValue", .kind = kListBox, .at = {3960, 210, 1440, 780}, .in = "fraFactor", .select = MultiSelect::Extended},
    {.name = "fraCalc2", .kind = kFrame, .at = {120, 3420, 6840, 2160}, .visible = false},
    {.name = "Label2", .kind = kLabel, .caption = "Data Available", .at = {120, 240, 1500, 255}, .in = "fraCalc2"},
    {.name = "lstDataAvailable", .kind = kListBox, .at = {120, 495, 1500, 1560}, .in = "fraCalc2"},
};
// clang-format on

constexpr auto kControls = WithConditionPad(kMain, PadTips::kSelection, "fraCalc2", 1740, 300);

constexpr std::string_view kKept[] = {"optMethod", "txtData", "txtFormula", "chkTranspose", "cboFactor",
                                      "txtFactorValue", "lstFactorValue"};

constexpr std::int32_t kHelpContents = 0;

}  // namespace

constinit const DialogueForm dlg_Select::kForm = {"dlg_Select", "Select", kHelpContents, {0, 0, 7200, 3835},
                                                  kControls, kKept};

dlg_Select::dlg_Select(DialogueServices& services)
    : ConditionDialogue(kForm, services, [](std::string_view item) { return ElementFromListItem(item); }) {}

void dlg_Select::WireControls() {
  WireCondition();
  OkWhileFilled({"txtData", "txtInto"});
  PickInto("txtData", "lstData", "cmdData");
  PickInto("txtInto", "lstInto", "cmdInto");
  OnChange("txtData", [this] { DataChanged(); });
  OnClick("chkTranspose", [this] { DataChanged(); });
  OnClick("optMethod", [this](int) { MethodChanged(); });
  OnClick("cboFactor", [this] { FactorChosen(); });
  auto pickLevels = [this] {
    AddItemPositionsToTextBox(Named<ui::ListBox>("lstFactorValue"), Named<ui::TextBox>("txtFactorValue"));
  };
  OnClick("cmdFactorvalue", pickLevels);
  OnDblClick("lstFactorValue", pickLevels);
}

void dlg_Select::FillLists() {
  auto& data = Named<ui::ListBox>("lstData");
  auto& into = Named<ui::ListBox>("lstInto");
  auto& available = Named<ui::ListBox>("lstDataAvailable");
  data.Clear();
  into.Clear();
  available.Clear();
  FillColumnList(data, Worksheet());
  FillElementList(into, Worksheet(), kColumns, {.withData = false, .locked = false});
  FillColumnList(available, Worksheet());
  FillElementList(available, Worksheet(), kConstants, {.withData = true});
  ListConditions();
}

void dlg_Select::AfterLoad() {
  ConditionDialogue::AfterLoad();
  MethodChanged();
}

void dlg_Select::DataChanged() {
  const std::string data = Named<ui::TextBox>("txtData").Text();
  const std::int32_t length = WsGetElementLength(Worksheet(), kColumns, ElementNumber(data));
  FillElementList(Named<ui::ComboBox>("cboFactor"), Worksheet(), kColumns,
                  {.withData = true, .length = length, .factor = true}, {.clearFirst = true, .addBlank = false});
  std::int32_t count = CountElements(data);
  if (Ticked("chkTranspose")) {
    const std::vector<std::string> names = ElementNames(data);
    count = names.empty() ? 0 : WsGetElementLength(Worksheet(), kColumns, ElementNumber(names.front()));
    if (count > kMostTransposedRows) {
      ShowBox(std::string(kTooLongToTransposeMessage));
      Named<ui::CheckBox>("chkTranspose").SetValue(0);  // runs this again without transposing
      return;
    }
  }
  Named<ui::TextBox>("txtInto").SetText(FreeElementList(Worksheet(), kColumns, count));
}

void dlg_Select::MethodChanged() {
  const bool byFactor = Ticked("optMethod", 1);
  NamedControl("fraCondition").SetVisible(!byFactor);
  NamedControl("fraFactor").SetVisible(byFactor);
  if (byFactor) Named<ui::CheckBox>("chkShowcalc").SetValue(0);
}

void dlg_Select::FactorChosen() {
  Named<ui::TextBox>("txtFactorValue").SetText("");
  const auto& factor = Named<ui::ComboBox>("cboFactor");
  if (factor.ListIndex() < 0) return;
  auto& levels = Named<ui::ListBox>("lstFactorValue");
  levels.Clear();
  const std::string values = WsGetFactorValues(Worksheet(), ElementNumber(factor.Text()));
  std::int32_t at = 1;
  for (std::string level = NextToken(values, at, "\r\n"); !level.empty(); level = NextToken(values, at, "\r\n"))
    levels.AddItem(level);
}

bool dlg_Select::CarryOut() {
  const CommandOutcome outcome = BuildCommand(CurrentValues(), Worksheet());
  if (outcome.refusal == kSameLengthMessage) {
    ShowBox(outcome.refusal);
    Named<ui::TextBox>("txtData").SetText("");
    return false;
  }
  return ConditionDialogue::CarryOut();
}

CommandOutcome dlg_Select::BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const {
  return SelectCommand(values, worksheet);
}

}  // namespace tolvar::dialogues::manage
