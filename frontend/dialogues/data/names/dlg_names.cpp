#include "frontend/dialogues/data/names/dlg_names.h"

#include "frontend/dialogues/data/names/names_command.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::data {
namespace {

using ui::MultiSelect;

// The combo box of the single column and the picker of the sequence share their place.
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraType", .kind = kFrame, .at = {120, 60, 4320, 480}},
    {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "Single column", .at = {120, 150, 1800, 285}, .in = "fraType"},
    {.name = "optType", .kind = kOptionButton, .index = 1, .caption = "Sequence of names", .at = {2040, 150, 2160, 285}, .in = "fraType", .value = "1"},
    {.name = "Label3", .kind = kLabel, .caption = "Data column", .at = {120, 720, 2100, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 990, 2100, 315}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 990, 1785, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {1905, 990, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 1305, 2100, 2115}, .select = MultiSelect::Extended},
    {.name = "LblName", .kind = kLabel, .index = 0, .caption = "Name", .at = {2400, 720, 2040, 255}},
    {.name = "txtName", .kind = kTextBox, .at = {2400, 990, 2040, 315}},
};

constexpr std::string_view kKept[] = {"cboData", "txtName", "optType", "txtData"};
// clang-format on

// The dialogue has no help topic of its own, so Help opens the contents.
constexpr std::int32_t kHelpContents = 0;

}  // namespace

constinit const DialogueForm dlg_Names::kForm = {
    "dlg_Names", "Names for Data Columns", kHelpContents, {0, 0, 6060, 3660}, kControls, kKept};

void dlg_Names::WireControls() {
  PickInto("txtData", "lstData", "cmdData");
  OnClick("cboData", [this] { cboData_Click(); });
  OnChange("cboData", [this] { cboData_Click(); });
  OnChange("txtData", [this] { txtData_Change(); });
  OnClick("optType", [this](int index) { optType_Click(index); });
}

void dlg_Names::FillLists() {
  auto& combo = Named<ui::ComboBox>("cboData");
  combo.Clear();
  FillColumnList(combo, Worksheet());
  auto& list = Named<ui::ListBox>("lstData");
  list.Clear();
  FillColumnList(list, Worksheet());
}

void dlg_Names::AfterLoad() {
  optType_Click(Ticked("optType", 0) ? 0 : 1);
  cboData_Click();
  PlaceListUnderTextBox(Named<ui::ListBox>("lstData"), Named<ui::TextBox>("txtData"), &Named<ui::CommandButton>("cmdData"));
  txtData_Change();
}

// The chosen column's name (X3(Height) gives Height) is proposed; a column without one empties
// the name.
void dlg_Names::cboData_Click() {
  const std::string item = NameFromListItem(Named<ui::ComboBox>("cboData").Text());
  Named<ui::TextBox>("txtName").SetText(item.starts_with('\'') ? RemoveQuotes(item) : "");
  UpdateOkButton();
}

// The first column's name is proposed while no name is typed.
void dlg_Names::txtData_Change() {
  auto& name = Named<ui::TextBox>("txtName");
  if (name.Text().empty()) {
    std::int32_t position = 1;
    ElementCursor cursor;
    const std::string first = NextElementName(Named<ui::TextBox>("txtData").Text(), position, cursor);
    const std::int32_t number = ElementNumber(first);
    if (number > 0) name.SetText(WsGetColumnName(Worksheet(), number));
  }
  UpdateOkButton();
}

void dlg_Names::optType_Click(int index) {
  const bool sequence = index == 1;
  NamedControl("cboData").SetVisible(!sequence);
  SetControlsVisible(sequence, {&NamedControl("lstData"), &NamedControl("txtData"), &NamedControl("cmdData")});
  Named<ui::Label>("LblName", 0).SetCaption(sequence ? "First name" : "Name");
  UpdateOkButton();
}

// OK follows the input of the option chosen.
void dlg_Names::UpdateOkButton() {
  if (!cmdOkay) return;
  cmdOkay->SetEnabled(Ticked("optType", 0) ? !Named<ui::ComboBox>("cboData").Text().empty()
                                           : CountElements(Named<ui::TextBox>("txtData").Text()) > 0);
}

CommandOutcome dlg_Names::BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const {
  return NamesCommand(values, worksheet);
}

}  // namespace tolvar::dialogues::data
