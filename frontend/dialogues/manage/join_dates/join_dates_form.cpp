/*
 * Declares the Join dialogue as constant tables instead of a class: rows for the controls, a list
 * of kept controls, rules that react to changes, and JoinDatesCommand to build the text. The two
 * column boxes are refilled by functions that read the current control values and the worksheet.
 * Tables, functions and command meet through control names written as strings, so a renamed
 * control has to be changed wherever its name stands. The order of the rules matters, as later
 * ones rely on boxes that earlier ones have filled.
 */
#include "frontend/dialogues/manage/join_dates/join_dates_form.h"

#include "frontend/dialogues/support/model/new_worksheet_frame.h"
#include "frontend/dialogues/manage/join_dates/join_dates_command.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::MultiSelect;

// The columns for the values and the dates: the free ones here, the first free one proposed;
// X1 and X2 in another worksheet.
std::optional<ListOffer> JoinValueColumns(const CommandInputs& in) {
  // Option 1 of optWs is the other worksheet. The free columns of in.worksheet say nothing about
  // that one, so a bare text is offered without a list.
  if (in.values.Ticked("optWs", 1)) return ListOffer{.text = "X1"};
  return ListOffer{.items = CollectElementNames(in.worksheet, kColumns, {.withData = false, .locked = false}),
                   .select = 0,
                   .text = NextFreeElement(in.worksheet, kColumns)};
}
std::optional<ListOffer> JoinDateColumns(const CommandInputs& in) {
  if (!in.values.Ticked("chkDate")) return std::nullopt;
  if (in.values.Ticked("optWs", 1)) return ListOffer{.text = "X2"};
  // The column chosen for the values is left out of both the list and the proposal, or the dates
  // would be offered the same one: with X1-X3 filled and X4 in cboInto, the proposal is X5. For
  // this, cboInto must be refilled before cboDate when optWs changes.
  const std::string& into = in.values.Text("cboInto");
  return ListOffer{.items = CollectElementNames(in.worksheet, kColumns, {.withData = false, .locked = false, .exclude = into}),
                   .select = -1,
                   .text = NextFreeElement(in.worksheet, kColumns, into)};
}

// clang-format off
constexpr ControlRow kOwnRows[] = {
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Year columns to join", .at = {120, 120, 2400, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 400, 2400, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2580, 400, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 780, 2400, 2100}, .select = MultiSelect::Extended, .fill = Columns{.withData = true}},
    {.name = "Label1", .kind = kLabel, .index = 1, .caption = "Save joined values into", .at = {3120, 120, 2400, 255}},
    {.name = "cboInto", .kind = kComboBox, .at = {3120, 400, 1560, 315},
     .fill = Columns{.withData = false, .locked = false, .select = 0}},
    {.name = "chkDate", .kind = kCheckBox, .caption = "Save dates into", .at = {3120, 840, 2040, 285}},
    {.name = "cboDate", .kind = kComboBox, .at = {3120, 1170, 1560, 315}, .visible = false},
    {.name = "Label2", .kind = kLabel, .caption = "Starting date", .at = {3120, 1620, 1740, 255}},
    {.name = "dtFrom", .kind = kDatePicker, .at = {3120, 1900, 1740, 315}, .value = "2000-01-01",
     .toolTip = "Enter a date by modifying the displayed date or using the drop-down calendar"},
};

constexpr OtherWorksheetRowBlock kOtherWorksheet = OtherWorksheetRows({.sameCaption = "Current",
    .frame = {120, 3060, 5700, 1500}, .optionWidth = 1500, .nameBox = "txtWsName",
    .name = {1680, 570, 2640, 315}, .browse = {4440, 555, 1095, 345}});

// These rows go into the frame fraWs, so they have to follow the block that brings it. They start
// hidden and appear with the other worksheet through the name list in kOtherWorksheetRules.
constexpr ControlRow kNewWorksheetRows[] = {
    InGroup("fraWs"),
    {.name = "lblColumns", .kind = kLabel, .caption = "Number of columns in new worksheet", .at = {120, 1020, 3000, 255}, .visible = false},
    {.name = "txtColumns", .kind = kTextBox, .at = {3180, 990, 660, 315}, .value = "5", .visible = false,
     .number = OwnNumberRule()},
    {.name = "updColumns", .kind = kUpDown, .at = {3840, 990, 255, 315}, .visible = false, .range = {1, 127}, .buddy = "txtColumns"},
    EndGroup(),
};
constexpr auto kControls = ui::Joined(kOwnRows, kOtherWorksheet.rows, kNewWorksheetRows);

// cboInto and cboDate are not kept, as the free columns can differ at the next opening; they are
// proposed afresh.
constexpr std::string_view kKept[] = {"txtData", "dtFrom", "optWs", "chkDate"};

bool NoColumnForValues(const ControlValues& v) { return !v.Ticked("optWs", 1) && v.Text("cboInto").empty(); }
// The other worksheet needs no free column here. With X4 as the one free column, the values take
// X4, the date box stays empty and this turns true once chkDate is ticked.
bool NoColumnForDates(const ControlValues& v) {
  return v.Ticked("chkDate") && !v.Ticked("optWs", 1) && v.Text("cboDate").empty();
}

// cboDate is not among the boxes OK waits for: ticked dates with no column named send the command
// without its DATe part.
constexpr FormRule kOwnRules[] = {
    EchoesNoCaption(),
    OkWhileFilled("txtData|cboInto"),
    PickInto("txtData", "lstData", "cmdData"),
    ShowWhileTicked("chkDate", "cboDate"),
    RefillFromProgram<JoinValueColumns>("cboInto", "optWs"),
    RefillFromProgram<JoinDateColumns>("cboDate", "optWs|chkDate"),
    // The rules above have proposed the columns by then. Opening tells only of a lack of a column
    // for the dates; one for the values is told when the user chooses the worksheet.
    TellWhen(When(NoColumnForValues), kNotEnoughFreeColumnsMessage, "optWs"),
    TellWhenAndAtOpening(When(NoColumnForDates), kNotEnoughFreeColumnsMessage, "optWs|chkDate"),
    BrowseWorksheetInto("txtWsName", "cmdBrowse", "Select Worksheet", "cboInto"),
};
constexpr OtherWorksheetRuleBlock kOtherWorksheetRules =
    OtherWorksheetRules("txtWsName|cmdBrowse|lblColumns|txtColumns|updColumns");
constexpr auto kRules = ui::Joined(kOwnRules, kOtherWorksheetRules.rules);
// clang-format on

}  // namespace

// constinit has the form initialised at compile time, so code that uses it during start-up cannot
// find it unset.
constinit const DialogueForm kJoinDatesForm = {.name = "dlg_JoinDates", .caption = "Join data from individual years",
                                               .size = {0, 0, 7440, 5040}, .controls = kControls, .kept = kKept,
                                               .rules = kRules, .build = JoinDatesCommand};

}  // namespace tolvar::dialogues::manage
