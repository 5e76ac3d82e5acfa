/*
 * Describes the dialogue as constant tables: the controls, the values kept and the rules that link
 * them, gathered in kNamesForm with NamesCommand as its builder. The option decides which inputs
 * are shown and what enables OK. Two functions propose a name, from the chosen column or from the
 * first one of the list, and both feed txtName.
 */
#include "frontend/dialogues/data/names/names_form.h"

#include "frontend/dialogues/data/names/names_command.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues::data {
namespace {

using ui::MultiSelect;

// The column chosen proposes its name: X3(Height) gives Height, a column without a name none.
std::optional<std::string> NameOfChosenColumn(const CommandInputs& in) {
  const std::string item = NameFromListItem(in.values.Text("cboData"));
  // A column without a name gives an empty text and not nullopt, so choosing X2 after X1(Height)
  // clears Height from the box. dlg_Names::cboData_Click reads the item in the same way.
  return item.starts_with('\'') ? RemoveQuotes(item) : "";
}
// While no name is typed, the first column of the sequence proposes its name.
std::optional<std::string> NameOfFirstColumn(const CommandInputs& in) {
  if (!in.values.Text("txtName").empty()) return std::nullopt;
  std::int32_t position = 1;
  ElementCursor cursor;
  const std::int32_t number = ElementNumber(NextElementName(in.values.Text("txtData"), position, cursor));
  // Without a positive column number there is nothing to propose, so the worksheet is not asked.
  if (number <= 0) return std::nullopt;
  return WsGetColumnName(in.worksheet, number);
}

// The combo box of the single column and the picker of the sequence share their place.
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraType", .kind = kFrame, .at = {120, 60, 4320, 480}},
    {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "Single column", .at = {120, 150, 1800, 285}, .in = "fraType"},
    {.name = "optType", .kind = kOptionButton, .index = 1, .caption = "Sequence of names", .at = {2040, 150, 2160, 285}, .in = "fraType", .value = "1"},
    {.name = "Label3", .kind = kLabel, .caption = "Data column", .at = {120, 720, 2100, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 990, 2100, 315}, .fill = Columns{.withData = true}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 990, 1785, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {1905, 990, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 1305, 2100, 2115}, .select = MultiSelect::Extended, .fill = Columns{.withData = true}},
    {.name = "LblName", .kind = kLabel, .index = 0, .caption = "Name", .at = {2400, 720, 2040, 255}},
    {.name = "txtName", .kind = kTextBox, .at = {2400, 990, 2040, 315}},
};

// These values come back on the next opening; the caption of LblName is not among them, since a
// rule sets it from optType.
constexpr std::string_view kKept[] = {"cboData", "txtName", "optType", "txtData"};

constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    OkWhile(When(NamesOkEnabled)),
    PickInto("txtData", "lstData", "cmdData"),
    EmptyWhenUnlisted("txtData", "lstData"),
    ShowWhileChosen("optType", 0, "cboData"),
    ShowWhileChosen("optType", 1, "lstData|txtData|cmdData"),
    CaptionWhile(Chosen("optType", 1), "LblName", "First name"),
    DeriveFromProgram<NameOfChosenColumn>("txtName", "cboData"),
    DeriveFromProgram<NameOfFirstColumn>("txtName", "txtData"),
};
// clang-format on

}  // namespace

bool NamesOkEnabled(const ControlValues& v) {
  // The name is not looked at, because an empty one is valid and removes names. A combo box
  // holding only blanks passes here and is refused by NamesCommand.
  return v.Ticked("optType", 0) ? !v.Text("cboData").empty() : CountElements(v.Text("txtData")) > 0;
}

// With constinit the compiler rejects a form that would need start-up code, so the tables are
// ready before any dynamic initialisation.
constinit const DialogueForm kNamesForm = {.name = "dlg_Names", .caption = "Names for Data Columns", .size = {0, 0, 6060, 3660},
                                           .controls = kControls, .kept = kKept, .rules = kRules, .build = NamesCommand};

}  // namespace tolvar::dialogues::data
