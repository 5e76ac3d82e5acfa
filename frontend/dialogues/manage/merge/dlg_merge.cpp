/*
 * Runs the Expand dialogue: from the chosen data columns it proposes as many free target columns,
 * and it hands the control values to MergeCommand for the command text. WireControls ties the
 * controls together by name, and FillLists loads the four lists from the worksheet. A change of
 * txtData is what drives the proposal in txtInto.
 */
#include "frontend/dialogues/manage/merge/dlg_merge.h"

#include "frontend/dialogues/manage/merge/merge_command.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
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
    {.name = "Label1", .kind = kLabel, .index = 1, .caption = "Into", .at = {2760, 120, 2400, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {2760, 375, 2085, 315}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {4845, 375, 315, 315}},
    {.name = "lstInto", .kind = kListBox, .at = {2760, 690, 2400, 1620}, .select = MultiSelect::Extended},
    {.name = "optMatch", .kind = kOptionButton, .index = 0, .caption = "Matching column", .at = {120, 2475, 2400, 285}, .value = "1"},
    {.name = "cboFrom", .kind = kComboBox, .at = {2760, 2460, 2400, 315}},
    {.name = "optMatch", .kind = kOptionButton, .index = 1, .caption = "or matching values 1 to n", .at = {120, 2895, 3000, 285}},
    {.name = "lblMatch3", .kind = kLabel, .caption = "With column", .at = {120, 3345, 2400, 255}},
    {.name = "cboTo", .kind = kComboBox, .at = {2760, 3315, 2400, 315}},
};

// txtInto is not kept, because the free columns it names may be filled by the time the dialogue
// opens again.
constexpr std::string_view kKept[] = {"optMatch", "cboFrom", "cboTo", "txtData", "lstData"};
// clang-format on

constexpr std::int32_t kHelpContents = 0;

}  // namespace

constinit const DialogueForm dlg_Merge::kForm = {"dlg_Merge", "Expand", kHelpContents, {0, 0, 6840, 4200},
                                                 kControls, kKept};

void dlg_Merge::WireControls() {
  // cboFrom is not required, since matching against 1 to n uses cboTo alone.
  OkWhileFilled({"txtData", "txtInto", "cboTo"});
  PickInto("txtData", "lstData", "cmdData");
  PickInto("txtInto", "lstInto", "cmdInto");
  // Rewrites txtInto whenever txtData changes, replacing what was typed there. With X4 to X7 free,
  // "X1 X2" counts two elements and gives "X4, X5"; an empty txtData gives an empty txtInto, which
  // holds OK back.
  OnChange("txtData", [this] {
    Named<ui::TextBox>("txtInto").SetText(
        FreeElementList(Worksheet(), kColumns, CountElements(Named<ui::TextBox>("txtData").Text())));
  });
}

void dlg_Merge::FillLists() {
  for (const std::string_view name : {"cboFrom", "cboTo"})
    FillElementList(Named<ui::ComboBox>(name), Worksheet(), kColumns, {.withData = true},
                    {.clearFirst = true, .addBlank = false});
  auto& into = Named<ui::ListBox>("lstInto");
  into.Clear();
  FillElementList(into, Worksheet(), kColumns, {.withData = false, .locked = false});
  // The check avoids selecting in an empty list when the worksheet has no free column. Otherwise
  // the first free one is ready for cmdInto to take.
  if (into.ListCount() > 0) into.SetSelected(0, true);
  auto& data = Named<ui::ListBox>("lstData");
  data.Clear();
  FillColumnList(data, Worksheet());
}

CommandOutcome dlg_Merge::BuildCommand(const ControlValues& values, const WorksheetView& /*worksheet*/) const {
  return MergeCommand(values);
}

}  // namespace tolvar::dialogues::manage
