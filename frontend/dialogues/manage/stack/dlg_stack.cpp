#include "frontend/dialogues/manage/stack/dlg_stack.h"

#include "frontend/dialogues/manage/stack/stack_command.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::MultiSelect;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Available data", .at = {120, 120, 2400, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 375, 2085, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2205, 375, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 690, 2400, 1620}, .select = MultiSelect::Extended},
    {.name = "Label1", .kind = kLabel, .index = 1, .caption = "Stack data into", .at = {2760, 120, 1800, 255}},
    {.name = "cboInto", .kind = kComboBox, .at = {2760, 375, 1440, 315}},
    {.name = "chkSubscripts", .kind = kCheckBox, .caption = "Factor", .at = {2760, 840, 1000, 285}},
    {.name = "lblFactor", .kind = kLabel, .caption = "into", .at = {3780, 870, 420, 255}, .visible = false},
    {.name = "cboSubscripts", .kind = kComboBox, .at = {4200, 825, 1200, 315}, .visible = false},
    {.name = "chkLabel", .kind = kCheckBox, .caption = "with label", .at = {2760, 1260, 1400, 285}, .visible = false},
    {.name = "cboLabel", .kind = kComboBox, .at = {4200, 1245, 1200, 315}, .visible = false},
    {.name = "chkOmit", .kind = kCheckBox, .caption = "Omit value", .at = {2760, 1680, 1440, 285}},
    {.name = "TxtOmit", .kind = kTextBox, .at = {4200, 1665, 1200, 315}, .visible = false,
     .toolTip = "All observations with this value will be omitted from the stacked column"},
    {.name = "chkRepeat", .kind = kCheckBox, .caption = "Repeat columns", .at = {2760, 2100, 2400, 285}},
    {.name = "fraRepeat", .kind = kFrame, .caption = "Repeat", .at = {120, 2460, 5280, 2220}, .visible = false},
    {.name = "txtData1", .kind = kTextBox, .at = {120, 300, 2085, 315}, .in = "fraRepeat"},
    {.name = "cmdData1", .kind = kCommandButton, .caption = "<", .at = {2205, 300, 315, 315}, .in = "fraRepeat"},
    {.name = "lstData1", .kind = kListBox, .at = {120, 615, 2400, 1485}, .in = "fraRepeat", .select = MultiSelect::Extended},
    {.name = "Label1", .kind = kLabel, .index = 0, .caption = "Into", .at = {2640, 330, 480, 255}, .in = "fraRepeat"},
    {.name = "txtInto1", .kind = kTextBox, .at = {3120, 300, 1725, 315}, .in = "fraRepeat"},
    {.name = "cmdInto1", .kind = kCommandButton, .caption = "<", .at = {4845, 300, 315, 315}, .in = "fraRepeat"},
    {.name = "lstInto1", .kind = kListBox, .at = {3120, 615, 2040, 1485}, .in = "fraRepeat", .select = MultiSelect::Extended},
};

constexpr std::string_view kKept[] = {"txtData", "chkSubscripts", "chkRepeat", "txtData1", "chkOmit", "TxtOmit"};
// clang-format on

constexpr std::int32_t kHelpContents = 0;

}  // namespace

constinit const DialogueForm dlg_Stack::kForm = {
    "dlg_Stack", "Stack (join) columns", kHelpContents, {0, 0, 7080, 5160}, kControls, kKept};

void dlg_Stack::WireControls() {
  cmdOkay->SetEnabled(false);
  OkWhileFilled({"txtData", "cboInto"});
  PickInto("txtData", "lstData", "cmdData");
  PickInto("txtData1", "lstData1", "cmdData1");
  PickInto("txtInto1", "lstInto1", "cmdInto1");
  OnChange("txtData", [this] { RefreshRepeatList(); });
  OnClick("chkSubscripts", [this] { FactorTicked(); });
  OnClick("chkLabel", [this] { LabelTicked(); });
  ShowWhileTicked("chkOmit", {"TxtOmit"});
  OnClick("chkRepeat", [this] { RepeatTicked(); });
  OnChange("txtData1", [this] {
    Named<ui::TextBox>("txtInto1").SetText(FreeElementList(Worksheet(), kColumns, CountElements(ControlText("txtData1")),
                                                           ControlText("cboInto") + " " + ControlText("cboSubscripts")));
  });
}

void dlg_Stack::FillLists() {
  auto& data = Named<ui::ListBox>("lstData");
  auto& repeat = Named<ui::ListBox>("lstData1");
  auto& repeatInto = Named<ui::ListBox>("lstInto1");
  for (ui::ListBox* list : {&data, &repeat, &repeatInto}) list->Clear();
  FillColumnList(data, Worksheet());
  FillColumnList(repeat, Worksheet());
  FillElementList(repeatInto, Worksheet(), kColumns, {.withData = false, .locked = false});
  FillElementList(Named<ui::ComboBox>("cboInto"), Worksheet(), kColumns, {.withData = false, .locked = false},
                  {.clearFirst = true, .addBlank = false, .selectIndex = 0});
  FillElementList(Named<ui::ComboBox>("cboSubscripts"), Worksheet(), kColumns, {.withData = false, .locked = false},
                  {.clearFirst = true, .addBlank = false});
  FillElementList(Named<ui::ComboBox>("cboLabel"), Worksheet(), kLabelColumns, {.withData = false, .locked = false},
                  {.clearFirst = true, .addBlank = false});
}

std::string dlg_Stack::ControlText(std::string_view name) const {
  if (auto* combo = dynamic_cast<ui::ComboBox*>(&NamedControl(name))) return combo->Text();
  return Named<ui::TextBox>(name).Text();
}

// The columns that may be repeated: those that hold data and are not stacked; of the stacked
// column's length when a single column is stacked.
void dlg_Stack::RefreshRepeatList() {
  if (!Ticked("chkRepeat")) return;
  const std::string data = ControlText("txtData");
  auto& repeat = Named<ui::ListBox>("lstData1");
  if (CountElements(data) == 0) {
    repeat.Clear();
    FillColumnList(repeat, Worksheet());
    return;
  }
  const std::int32_t length = WsGetElementLength(Worksheet(), kColumns, ElementNumber(data));
  FillElementList(repeat, Worksheet(), kColumns, {.withData = true, .length = length, .exclude = data},
                  {.clearFirst = true});
}

void dlg_Stack::FactorTicked() {
  const bool ticked = Ticked("chkSubscripts");
  auto& factor = Named<ui::ComboBox>("cboSubscripts");
  factor.SetVisible(ticked);
  NamedControl("lblFactor").SetVisible(ticked);
  NamedControl("chkLabel").SetVisible(ticked);
  factor.SetText(ticked ? FreeElementList(Worksheet(), kColumns, 1, ControlText("cboInto") + " " + ControlText("txtInto1"))
                        : std::string());
}

void dlg_Stack::LabelTicked() {
  const bool ticked = Ticked("chkLabel");
  auto& label = Named<ui::ComboBox>("cboLabel");
  label.SetVisible(ticked);
  label.SetText(ticked ? NextFreeElement(Worksheet(), kLabelColumns) : std::string());
}

void dlg_Stack::RepeatTicked() {
  const bool ticked = Ticked("chkRepeat");
  NamedControl("fraRepeat").SetVisible(ticked);
  if (ticked) {
    RefreshRepeatList();
  } else {
    Named<ui::TextBox>("txtData1").SetText("");
    Named<ui::TextBox>("txtInto1").SetText("");
  }
}

CommandOutcome dlg_Stack::BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const {
  return StackCommand(values, worksheet);
}

}  // namespace tolvar::dialogues::manage
