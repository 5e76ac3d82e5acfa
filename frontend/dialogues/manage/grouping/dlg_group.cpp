#include "frontend/dialogues/manage/grouping/dlg_group.h"

#include "frontend/dialogues/manage/grouping/grouping_command.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::ComboStyle;
using ui::MultiSelect;

constexpr int kMostOmittedFrequency = 32767;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "Label3", .kind = kLabel, .caption = "Data to be grouped", .at = {120, 120, 2400, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 375, 2085, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2205, 375, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 690, 2400, 1620}, .select = MultiSelect::Extended},
    {.name = "chkSave", .kind = kCheckBox, .caption = "Save groups", .at = {2760, 90, 2400, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {2760, 375, 2085, 315}, .visible = false},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {4845, 375, 315, 315}, .visible = false},
    {.name = "lstInto", .kind = kListBox, .at = {2760, 690, 2400, 1620}, .visible = false, .select = MultiSelect::Extended},
    {.name = "chkSaveLevels", .kind = kCheckBox, .caption = "Save levels", .at = {5400, 90, 2400, 255}, .visible = false},
    {.name = "txtLevelsInto", .kind = kTextBox, .at = {5400, 375, 2085, 315}, .visible = false},
    {.name = "cmdLevelsInto", .kind = kCommandButton, .caption = "<", .at = {7485, 375, 315, 315}, .visible = false},
    {.name = "lstLevelsInto", .kind = kListBox, .at = {5400, 690, 2400, 1620}, .visible = false, .select = MultiSelect::Extended},
    {.name = "chkBound", .kind = kCheckBox, .caption = "Boundaries", .at = {120, 2520, 1500, 285}},
    {.name = "chkValue", .kind = kCheckBox, .caption = "Values", .at = {1680, 2520, 1200, 285}},
    {.name = "fraBound", .kind = kFrame, .at = {120, 2820, 4440, 1140}, .visible = false},
    {.name = "optWhere", .kind = kOptionButton, .index = 0, .caption = "In data column", .at = {120, 240, 1800, 285}, .in = "fraBound", .value = "1"},
    {.name = "optWhere", .kind = kOptionButton, .index = 1, .caption = "Specified as", .at = {120, 660, 1800, 285}, .in = "fraBound"},
    {.name = "cboBound", .kind = kComboBox, .at = {2040, 225, 2280, 315}, .in = "fraBound", .comboStyle = ComboStyle::DropDownList},
    {.name = "txtBound", .kind = kTextBox, .at = {2040, 645, 2280, 315}, .in = "fraBound", .visible = false},
    {.name = "chkDisplay", .kind = kCheckBox, .caption = "Display percentages", .at = {4800, 2520, 2400, 285}},
    {.name = "chkOmit", .kind = kCheckBox, .caption = "Omit cumulative", .at = {5040, 2880, 2160, 285}, .visible = false},
    {.name = "chkOmitGroups", .kind = kCheckBox, .caption = "Omit groups with frequency <=", .at = {120, 4140, 3360, 285}},
    {.name = "txtOmitGroups", .kind = kTextBox, .at = {3540, 4125, 600, 315}, .value = "0"},
    {.name = "updOmitGroups", .kind = kUpDown, .at = {4140, 4125, 255, 315}},
    {.name = "chkDifferences", .kind = kCheckBox, .caption = "Group differences between successive values", .at = {120, 4500, 4800, 285}},
};

constexpr std::string_view kKept[] = {
    "txtData", "chkSave", "chkBound", "chkValue", "optWhere", "cboBound", "txtBound", "chkDisplay",
    "chkSaveLevels", "chkOmit", "chkOmitGroups", "txtOmitGroups", "chkDifferences"};
// clang-format on

constexpr std::int32_t kHelpContents = 0;

}  // namespace

constinit const DialogueForm dlg_Group::kForm = {
    "dlg_Group", "Grouped Frequency Distribution", kHelpContents, {0, 0, 9600, 5400}, kControls, kKept};

void dlg_Group::WireControls() {
  auto& spinner = Named<ui::UpDown>("updOmitGroups");
  spinner.SetMin(0);
  spinner.SetMax(kMostOmittedFrequency);
  spinner.SetBuddy(&Named<ui::TextBox>("txtOmitGroups"));

  OkWhileFilled({"txtData"});
  PickInto("txtData", "lstData", "cmdData");
  PickInto("txtLevelsInto", "lstLevelsInto", "cmdLevelsInto");
  ShowWhileTicked("chkSave", {"txtInto", "cmdInto", "lstInto", "chkSaveLevels"});
  // The level columns show only while both boxes are ticked.
  for (const std::string_view box : {"chkSave", "chkSaveLevels"})
    OnClick(box, [this] {
      const bool shown = Ticked("chkSave") && Ticked("chkSaveLevels");
      for (const std::string_view name : {"txtLevelsInto", "cmdLevelsInto", "lstLevelsInto"})
        NamedControl(name).SetVisible(shown);
    });
  ShowWhileTicked("chkDisplay", {"chkOmit"});
  ExcludeEachOther("chkBound", "chkValue");
  for (const std::string_view box : {"chkBound", "chkValue"})
    OnClick(box, [this] { NamedControl("fraBound").SetVisible(Ticked("chkBound") || Ticked("chkValue")); });
  OnClick("optWhere", [this](int) {
    NamedControl("cboBound").SetVisible(Ticked("optWhere", 0));
    NamedControl("txtBound").SetVisible(Ticked("optWhere", 1));
  });

  OnChange("txtData", [this] {
    Named<ui::TextBox>("txtInto").SetText(
        FreeElementList(Worksheet(), kColumns, CountElements(Named<ui::TextBox>("txtData").Text())));
    GroupColumnsChanged();
  });
  auto pickGroups = [this] {
    AddSelectionToTextBox(Named<ui::ListBox>("lstInto"), Named<ui::TextBox>("txtInto"));
    GroupColumnsChanged();
  };
  OnClick("cmdInto", pickGroups);
  OnDblClick("lstInto", pickGroups);
}

// The level columns are free columns other than the group columns.
void dlg_Group::GroupColumnsChanged() {
  const std::string groups = Named<ui::TextBox>("txtInto").Text();
  FillElementList(Named<ui::ListBox>("lstLevelsInto"), Worksheet(), kColumns,
                  {.withData = false, .locked = false, .exclude = groups}, {.clearFirst = true});
  Named<ui::TextBox>("txtLevelsInto").SetText(FreeElementList(Worksheet(), kColumns, CountElements(groups), groups));
}

void dlg_Group::FillLists() {
  auto& data = Named<ui::ListBox>("lstData");
  auto& into = Named<ui::ListBox>("lstInto");
  auto& bound = Named<ui::ComboBox>("cboBound");
  data.Clear();
  into.Clear();
  bound.Clear();
  FillColumnList(data, Worksheet());
  FillElementList(into, Worksheet(), kColumns, {.withData = false, .locked = false});
  FillColumnList(bound, Worksheet());
}

CommandOutcome dlg_Group::BuildCommand(const ControlValues& values, const WorksheetView& /*worksheet*/) const {
  return GroupingCommand(values);
}

}  // namespace tolvar::dialogues::manage
