#include "frontend/dialogues/data/sort/dlg_sort.h"

#include "frontend/dialogues/data/sort/sort_command.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::data {
namespace {

using ui::MultiSelect;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblDatavailable", .kind = kLabel, .caption = "Columns to be sorted", .at = {120, 150, 2400, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 420, 2085, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2205, 420, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 735, 2400, 2115}, .select = MultiSelect::Extended},
    {.name = "Label1", .kind = kLabel, .caption = "Into", .at = {2760, 150, 2400, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {2760, 420, 2085, 315}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {4845, 420, 315, 315}},
    {.name = "lstInto", .kind = kListBox, .at = {2760, 735, 2400, 2115}, .select = MultiSelect::Extended},
    {.name = "optAscending", .kind = kOptionButton, .caption = "Ascending", .at = {120, 3000, 1800, 285}, .value = "1"},
    {.name = "optDescending", .kind = kOptionButton, .caption = "Descending", .at = {2760, 3000, 1800, 285}},
};

constexpr std::string_view kKept[] = {"txtData", "optAscending", "optDescending"};
// clang-format on

// The dialogue has no help topic of its own, so Help opens the contents.
constexpr std::int32_t kHelpContents = 0;

}  // namespace

constinit const DialogueForm dlg_Sort::kForm = {
    "dlg_Sort", "Sort", kHelpContents, {0, 0, 6720, 3540}, kControls, kKept};

void dlg_Sort::WireControls() {
  PickInto("txtData", "lstData", "cmdData");
  PickInto("txtInto", "lstInto", "cmdInto");
  OnChange("txtData", [this] { txtData_Change(); });
  OkWhileFilled({"txtData", "txtInto"});
}

void dlg_Sort::FillLists() {
  auto& data = Named<ui::ListBox>("lstData");
  data.Clear();
  FillElementList(data, Worksheet(), kColumns, {.withData = true});
}

void dlg_Sort::AfterLoad() {
  PlaceListUnderTextBox(Named<ui::ListBox>("lstData"), Named<ui::TextBox>("txtData"), &Named<ui::CommandButton>("cmdData"));
  PlaceListUnderTextBox(Named<ui::ListBox>("lstInto"), Named<ui::TextBox>("txtInto"), &Named<ui::CommandButton>("cmdInto"));
  txtData_Change();
}

// Every change of the columns to sort proposes as many free columns for the result, replacing
// the target; fewer free columns than needed leave it empty.
void dlg_Sort::txtData_Change() {
  auto& into = Named<ui::ListBox>("lstInto");
  into.Clear();
  FillElementList(into, Worksheet(), kColumns, {.withData = false});
  const std::int32_t count = CountElements(Named<ui::TextBox>("txtData").Text());
  Named<ui::TextBox>("txtInto").SetText(FreeElementList(Worksheet(), kColumns, count));
}

CommandOutcome dlg_Sort::BuildCommand(const ControlValues& values, const WorksheetView& /*worksheet*/) const {
  return SortCommand(values);
}

}  // namespace tolvar::dialogues::data
