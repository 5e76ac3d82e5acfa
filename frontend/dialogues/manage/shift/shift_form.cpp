/*
 * Describes the shift dialogue as data: its own rows joined with the shared block for choosing the
 * same or another worksheet, and its own rules joined with that block's. Ticking and typing run
 * the rules, which show the month or the day frame, propose targets through ShiftTargets and hold
 * OK back until ShiftReady agrees. OK then hands the values to ShiftCommand. All three read
 * controls by name, so the names in the rows, the rules and those functions have to agree.
 */
#include "frontend/dialogues/manage/shift/shift_form.h"

#include "frontend/dialogues/support/model/new_worksheet_frame.h"
#include "frontend/dialogues/manage/shift/shift_command.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::ComboStyle;
using ui::MultiSelect;

// The result columns for the data and the partial years: free columns here, X1 on in another
// worksheet.
std::optional<std::string> ShiftTargets(const CommandInputs& in) {
  // The same count serves both kinds of target: 5 year columns with both partial years ticked need
  // 6.
  const std::int32_t n = ShiftResultColumns(CountElements(in.values.Text("txtData")), in.values.Ticked("chkFirst"),
                                            in.values.Ticked("chkLast"));
  // Without data the count is -1 and the proposal is empty, which also keeps OK unavailable.
  if (n < 0) return "";
  // Another worksheet's columns are not looked up here, so numbering starts at X1: a count of 6
  // gives X1-X6, and 0 gives an empty text rather than X1-X0.
  if (in.values.Ticked("optWs", 1)) return n > 0 ? "X1-X" + std::to_string(n) : std::string();
  // In the current worksheet the targets must be free columns, so they depend on what it holds
  // now.
  return FreeElementList(in.worksheet, kColumns, n);
}

// clang-format off
constexpr ControlRow kOwnRows[] = {
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Data to be shifted", .at = {120, 120, 2400, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 400, 2400, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2580, 400, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 780, 2400, 1500}, .select = MultiSelect::Extended, .fill = Columns{.withData = true}},
    {.name = "lblInto", .kind = kLabel, .caption = "Into", .at = {3120, 120, 2400, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {3120, 400, 2400, 315}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {5580, 400, 315, 315}},
    {.name = "lstInto", .kind = kListBox, .at = {3120, 780, 2400, 1500}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = false, .locked = false}},

    {.name = "optMonth", .kind = kOptionButton, .caption = "Shift by month", .at = {120, 2430, 1800, 285}, .value = "1"},
    {.name = "optDays", .kind = kOptionButton, .caption = "Shift by days", .at = {2040, 2430, 1800, 285}},
    {.name = "fraMonth", .kind = kFrame, .at = {120, 2760, 4140, 1020}},
    {.name = "Label1", .kind = kLabel, .caption = "Current starting month", .at = {120, 210, 2160, 255}, .in = "fraMonth"},
    {.name = "cboOriginalMonth", .kind = kComboBox, .at = {2340, 180, 1680, 315}, .in = "fraMonth",
     .items = kMonthItems, .comboStyle = ComboStyle::DropDownList},
    {.name = "Label2", .kind = kLabel, .caption = "New starting month", .at = {120, 600, 2160, 255}, .in = "fraMonth"},
    {.name = "cboStartMonth", .kind = kComboBox, .at = {2340, 570, 1680, 315}, .in = "fraMonth",
     .items = kMonthItems, .comboStyle = ComboStyle::DropDownList},
    {.name = "fraDays", .kind = kFrame, .at = {120, 2760, 4140, 1020}, .visible = false},
    {.name = "Label3", .kind = kLabel, .caption = "Number of days", .at = {120, 210, 2160, 255}, .in = "fraDays"},
    {.name = "txtDays", .kind = kTextBox, .at = {2340, 180, 900, 315}, .in = "fraDays", .number = OwnNumberRule()},
    {.name = "chkFirst", .kind = kCheckBox, .caption = "Include first partial year", .at = {120, 3900, 3000, 285}, .value = "1"},
    {.name = "chkLast", .kind = kCheckBox, .caption = "Include last partial year", .at = {120, 4230, 3000, 285}, .value = "1"},
};

// The box name given here is the one that the rules below and ShiftCommand look up, so it has to
// be the same in all of them.
constexpr OtherWorksheetRowBlock kOtherWorksheet = OtherWorksheetRows({.sameCaption = "Same",
    .frame = {4440, 2400, 1980, 2160}, .optionWidth = 1800, .nameBox = "txtWorksheetName",
    .name = {120, 960, 1740, 315}, .browse = {120, 1380, 1095, 345}});
constexpr auto kControls = ui::Joined(kOwnRows, kOtherWorksheet.rows);

// The months are kept so that the opening rules find them filled and leave them alone. The targets
// are not kept, being worked out from the data, the partial years and the worksheet choice.
constexpr std::string_view kKept[] = {
    "txtData", "optMonth", "optWs", "optDays", "chkFirst", "chkLast", "cboStartMonth", "cboOriginalMonth",
};

// fraMonth and fraDays occupy the same place, so their two rules are opposites and one frame shows
// at a time. The list and button for targets show columns of the current worksheet, hence they are
// hidden for another one. A change in any control that ShiftTargets is tied to proposes txtInto
// afresh, replacing what was typed there.
constexpr FormRule kOwnRules[] = {
    OkWhile(When(ShiftReady)),
    PickInto("txtData", "lstData", "cmdData"),
    PickInto("txtInto", "lstInto", "cmdInto"),
    ShowWhileTicked("optMonth", "fraMonth"),
    ShowWhile(Not(Ticked("optMonth")), "fraDays"),
    ShowWhile(Not(Chosen("optWs", 1)), "lstInto|cmdInto"),
    // Unless the last OK's months came back, they start from the program's climatic year.
    SetFromProgramAtOpening<StartMonthItem>(Not(Filled("cboOriginalMonth")), "cboOriginalMonth"),
    SetFromProgramAtOpening<HalfYearAfterStartMonthItem>(Not(Filled("cboStartMonth")), "cboStartMonth"),
    DeriveFromProgram<ShiftTargets>("txtInto", "txtData|chkFirst|chkLast|optWs"),
    BrowseWorksheetInto("txtWorksheetName", "cmdBrowse", "Select New Worksheet", "txtInto"),
};
// The names passed are the controls that belong to the choice of another worksheet: its path box
// and the Browse button.
constexpr OtherWorksheetRuleBlock kOtherWorksheetRules = OtherWorksheetRules("txtWorksheetName|cmdBrowse");
constexpr auto kRules = ui::Joined(kOwnRules, kOtherWorksheetRules.rules);
// clang-format on

}  // namespace

// The header declares this object extern, which lets the dialogue class bind its kForm to it from
// other sources. constinit rules out any start-up code, so the form can be used during the set-up
// of other static objects.
constinit const DialogueForm kShiftForm = {.name = "dlg_Shift", .caption = "Shift daily data",
                                           .size = {0, 0, 7860, 5160}, .controls = kControls, .kept = kKept,
                                           .rules = kRules, .build = ShiftCommand};

}  // namespace tolvar::dialogues::manage
