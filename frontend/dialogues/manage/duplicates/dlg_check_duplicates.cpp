/*
 * Lets the user choose columns to check for duplicates and, if the results are to be saved, the
 * free columns that receive them. WireControls sets up how the controls act on each other and
 * FillLists loads both lists from the worksheet. A change to the data text proposes as many
 * targets as there are columns. BuildCommand then passes the control values on to
 * DuplicatesCommand, which makes the command or the refusal.
 */
#include "frontend/dialogues/manage/duplicates/dlg_check_duplicates.h"

#include "frontend/dialogues/manage/duplicates/duplicates_command.h"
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
    {.name = "Label1", .kind = kLabel, .caption = "Data to be checked", .at = {120, 120, 2400, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 375, 2085, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2205, 375, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 690, 2400, 1815}, .select = MultiSelect::Extended},
    {.name = "chkSave", .kind = kCheckBox, .caption = "Save results", .at = {2760, 90, 2400, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {2760, 375, 2085, 315}, .visible = false},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {4845, 375, 315, 315}, .visible = false},
    {.name = "lstInto", .kind = kListBox, .at = {2760, 690, 2400, 1815}, .visible = false, .select = MultiSelect::Extended},
    {.name = "chkCumulative", .kind = kCheckBox, .caption = "Cumulative frequencies", .at = {120, 2700, 2640, 285}},
    {.name = "chkGap", .kind = kCheckBox, .caption = "Report gaps >=", .at = {120, 3060, 2040, 285}},
    {.name = "txtGapSize", .kind = kTextBox, .at = {2220, 3045, 600, 315}, .value = "1"},
};

constexpr std::string_view kKept[] = {"txtData", "chkSave", "chkCumulative", "chkGap", "txtGapSize"};
// clang-format on

constexpr std::int32_t kHelpContents = 0;

}  // namespace

// The values are given by position, so they must follow the order of the members of DialogueForm.
// No rules or build function are given, because the class supplies both by overriding WireControls
// and BuildCommand.
constinit const DialogueForm dlg_CheckDuplicates::kForm = {
    "dlg_CheckDuplicates", "Check duplication", kHelpContents, {0, 0, 6840, 3960}, kControls, kKept};

void dlg_CheckDuplicates::WireControls() {
  OkWhileFilled({"txtData"});
  PickInto("txtData", "lstData", "cmdData");
  PickInto("txtInto", "lstInto", "cmdInto");
  ShowWhileTicked("chkSave", {"txtInto", "cmdInto", "lstInto"});
  // As many free columns as columns to check, then what the Into list has chosen.
  OnChange("txtData", [this] {
    auto& into = Named<ui::TextBox>("txtInto");
    // This replaces whatever the box held, so it must come before the list's selection is added or
    // that would be lost. It runs even while the box is hidden, so a proposal is ready when
    // chkSave is ticked later. Repeats count: "X1-X4, X1, X2" asks for six.
    into.SetText(FreeElementList(Worksheet(), kColumns, CountElements(Named<ui::TextBox>("txtData").Text())));
    AddSelectionToTextBox(Named<ui::ListBox>("lstInto"), into);
  });
}

void dlg_CheckDuplicates::FillLists() {
  auto& data = Named<ui::ListBox>("lstData");
  auto& into = Named<ui::ListBox>("lstInto");
  // Both lists start empty, so that a refill cannot leave entries from an earlier state of the
  // worksheet.
  data.Clear();
  into.Clear();
  FillColumnList(data, Worksheet());
  // Locked columns are left out, since the frequencies are written into the ones chosen here.
  FillElementList(into, Worksheet(), kColumns, {.withData = false, .locked = false});
}

// The worksheet is not needed, as the command is made from the texts of the controls alone.
CommandOutcome dlg_CheckDuplicates::BuildCommand(const ControlValues& values, const WorksheetView& /*worksheet*/) const {
  return DuplicatesCommand(values);
}

}  // namespace tolvar::dialogues::manage
