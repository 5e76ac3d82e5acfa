/*
 * Lays out the split dialogue as compile-time tables of controls, kept values and rules, with
 * SplitDatesCommand as its builder. Choosing the values column refills the date list and works out
 * the result columns; choosing another worksheet hides the pick list and numbers the results from
 * X1. OK depends on the values, date and result boxes all being filled, so a helper that returns
 * empty text also blocks the command.
 */
#include "frontend/dialogues/manage/split_dates/split_dates_form.h"

#include "frontend/dialogues/support/model/new_worksheet_frame.h"
#include "frontend/dialogues/manage/split_dates/split_dates_command.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::ComboStyle;
using ui::MultiSelect;

// The date columns are the columns other than the values; a date that names the values is emptied.
std::optional<ListOffer> SplitDateCandidates(const CommandInputs& in) {
  // List items can read "X1(Rain)", so both choices are reduced to the bare element before they
  // are compared or excluded.
  const std::string values = ElementFromListItem(in.values.Text("cboValues"));
  const std::string& chosen = in.values.Text("cboDate");
  // Choosing the same column for values and dates empties the date, which disables OK until
  // another is picked.
  return ListOffer{.items = CollectElementNames(in.worksheet, kColumns, {.withData = true, .exclude = values}),
                   .select = -1,
                   .text = ElementFromListItem(chosen) != values ? chosen : std::string()};
}
// The free columns offered in this worksheet; none for another one.
std::optional<ListOffer> SplitTargetCandidates(const CommandInputs& in) {
  // Free columns of the current worksheet say nothing about another file, so the list is emptied
  // as well as hidden.
  if (in.values.Ticked("optWs", 1)) return ListOffer{.select = -1};
  return ListOffer{.items = CollectElementNames(in.worksheet, kColumns, {.withData = false, .locked = false}),
                   .select = -1};
}
// The result columns: free ones here, X1 on in another worksheet.
std::optional<std::string> SplitTargets(const CommandInputs& in) {
  const std::int32_t column = ElementNumber(ElementFromListItem(in.values.Text("cboValues")));
  // No chosen column means length 0, and then a count comes only from a number typed in
  // txtColumns.
  const std::int32_t length = column > 0 ? WsGetElementLength(in.worksheet, kColumns, column) : 0;
  const std::int32_t count = SplitColumnCount(in.values.Text("txtColumns"), length);
  if (count == 0) return "";
  // A typed 3 gives "X1-X3" whatever is free in the current worksheet.
  if (in.values.Ticked("optWs", 1)) return "X1-X" + std::to_string(count);
  // Too few free columns give an empty text, not a shorter list: 3653 rows need 11 columns, and
  // with 10 free OK stays disabled.
  return FreeElementList(in.worksheet, kColumns, count);
}

// clang-format off
constexpr ControlRow kOwnRows[] = {
    {.name = "lblDatavailable", .kind = kLabel, .caption = "Column to be split", .at = {120, 150, 2520, 255}},
    {.name = "cboValues", .kind = kComboBox, .at = {2700, 120, 1560, 315}, .fill = Columns{.withData = true}},
    {.name = "lblUsing", .kind = kLabel, .caption = "Date column", .at = {120, 570, 2520, 255}},
    {.name = "cboDate", .kind = kComboBox, .at = {2700, 540, 1560, 315}, .fill = Columns{.withData = true}},
    {.name = "lblMonth", .kind = kLabel, .caption = "Starting Month:", .at = {4080, 150, 1380, 255}, .visible = false},
    {.name = "cboMonth", .kind = kComboBox, .at = {4080, 420, 1560, 315}, .visible = false, .items = kMonthItems,
     .comboStyle = ComboStyle::DropDownList},
    {.name = "Label2", .kind = kLabel, .caption = "Number of output columns", .at = {120, 990, 2520, 255}},
    {.name = "txtColumns", .kind = kTextBox, .at = {2700, 960, 660, 315}, .number = ReadNumber("The number of output columns")},
    {.name = "Label1", .kind = kLabel, .index = 1, .caption = "Into", .at = {120, 1410, 1800, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {120, 1680, 2400, 315}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {2580, 1680, 315, 315}},
    {.name = "lstInto", .kind = kListBox, .at = {120, 2040, 2400, 1500}, .select = MultiSelect::Extended},
};

// The name box and browse button made here are addressed by name in the rules below and in
// SplitDatesCommand, so renaming one means changing all of them.
constexpr OtherWorksheetRowBlock kOtherWorksheet = OtherWorksheetRows({.sameCaption = "Current",
    .frame = {3120, 1380, 2640, 2160}, .optionWidth = 1800, .nameBox = "txtWsName",
    .name = {120, 960, 2400, 315}, .browse = {120, 1380, 1095, 345}});
constexpr auto kControls = ui::Joined(kOwnRows, kOtherWorksheet.rows);

// The result columns and typed count are not kept, since they depend on the worksheet open at the
// time.
constexpr std::string_view kKept[] = {"cboValues", "cboDate", "optWs", "cboMonth"};

// Rules find controls by name, with "|" between several names. The last argument of
// DeriveFromProgram lists the controls whose change works txtInto out again, so a new input to
// SplitTargets has to be added there too.
constexpr FormRule kOwnRules[] = {
    EchoesNoCaption(),
    OkWhileFilled("txtInto|cboDate|cboValues"),
    PickInto("txtInto", "lstInto", "cmdInto"),
    ShowWhile(Not(Chosen("optWs", 1)), "lstInto|cmdInto"),
    // Unless the last OK's month came back, it starts from the program's climatic year.
    SetFromProgramAtOpening<StartMonthItem>(Not(Filled("cboMonth")), "cboMonth"),
    RefillFromProgram<SplitDateCandidates>("cboDate", "cboValues"),
    RefillFromProgram<SplitTargetCandidates>("lstInto", "optWs"),
    DeriveFromProgram<SplitTargets>("txtInto", "cboValues|txtColumns|cboMonth|optWs"),
    BrowseWorksheetInto("txtWsName", "cmdBrowse", "Select Worksheet", "txtInto"),
};
constexpr OtherWorksheetRuleBlock kOtherWorksheetRules = OtherWorksheetRules("txtWsName|cmdBrowse");
constexpr auto kRules = ui::Joined(kOwnRules, kOtherWorksheetRules.rules);
// clang-format on

}  // namespace

// constinit has the form ready before any dynamic initialisation, so other static objects can
// refer to it. The tables it points to have static storage and last as long as the program.
constinit const DialogueForm kSplitDatesForm = {.name = "dlg_SplitDates", .caption = "Split data into individual years",
                                                .size = {0, 0, 7320, 4140}, .controls = kControls, .kept = kKept,
                                                .rules = kRules, .build = SplitDatesCommand};

}  // namespace tolvar::dialogues::manage
