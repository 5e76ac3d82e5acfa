/*
 * Describes the dialogue as data: a table of controls, a list of kept values and a list of rules,
 * gathered in kMakeForm with MakeCommand to build the line. The functions here give the rules
 * their computed answers, some from the control values alone and others from the worksheet too. A
 * change of method or period decides which controls show and proposes the column, the count and
 * the label column. All of this rests on the optPeriod indexes 0 to 6, which are also the
 * positions in the period tables, so the options and those tables must be reordered together.
 */
#include "frontend/dialogues/manage/add_factor/make_form.h"

#include "frontend/dialogues/manage/add_factor/make_command.h"
#include "frontend/dialogues/support/model/new_worksheet_frame.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/typed_whole_number.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::ComboStyle;

// Shared by the starting month, the starting week and the count, so a new wording shows on all
// three.
constexpr std::string_view kCountTip = "This should correspond to the daily data columns";

// The number of periods goes up to the standard count of the period chosen.
std::int32_t MakePeriodCountLimit(const ControlValues& values) {
  // Months stop at 12 and dekads at 36. This limits the spin button only: a typed count is read
  // against the whole number range, so 51 can be typed for months and is left to MakeCommand to
  // judge.
  return kPeriodCounts[static_cast<std::size_t>(ChosenPeriod(values))];
}
// The column offered first is 'Month', then the free columns; what the box reads stays.
std::optional<ListOffer> MakeTargetColumns(const CommandInputs& in) {
  // 'Month' is put in by hand because it is a name for a new column, which the worksheet cannot
  // list. With X1 and X2 holding data and X3 and X4 free, the free columns X3 and X4 follow it.
  std::vector<std::string> items = {"'Month'"};
  for (std::string& column : CollectElementNames(in.worksheet, kColumns, {.withData = false, .locked = false}))
    items.push_back(std::move(column));
  // No row is selected and the present text is handed back, so a refill does not undo a proposed
  // column such as 'Week' or a name the user typed.
  return ListOffer{.items = std::move(items), .select = -1, .text = in.values.Text("cboInto")};
}
// The free label column proposed while labels are asked for (days in the year or month have none).
std::optional<std::string> MakeLabelColumn(const CommandInputs& in) {
  const int period = ChosenPeriod(in.values);
  // Leaves out periods 4 and 5, the same two that ShowsLabelColumn hides the box for. The two
  // tests must change together, or a hidden box could be given a column.
  if (period >= 4 && period != 6) return std::nullopt;
  // One free label column at most is asked for: with labels in L1 the proposal is L2. When L1 and
  // L2 are both in use the box stays empty, which brings up the message under
  // NoLabelColumnProposed.
  return in.values.Ticked("chkLabel") ? FreeElementList(in.worksheet, kLabelColumns, 1) : "";
}
// Years are for a column of dates only.
bool YearsWithoutDates(const ControlValues& v) { return !v.Ticked("optMethod", 1) && v.Ticked("optPeriod", 6); }
// A period or method chosen proposes its column and standard count.
std::optional<std::string> PeriodColumn(const CommandInputs& in) {
  // ChosenPeriod stays within 0 to 6, so the index always falls inside the table. The apostrophes
  // are part of the proposed text.
  return std::string(kPeriodColumns[static_cast<std::size_t>(ChosenPeriod(in.values))]);
}
// The count is proposed as text, since it goes into a text box: weeks give "52", and years give
// "0" in a box that is hidden while dates are used.
std::optional<std::string> PeriodCount(const CommandInputs& in) {
  return std::to_string(kPeriodCounts[static_cast<std::size_t>(ChosenPeriod(in.values))]);
}
// Labels asked for without a label column proposed: the message says why.
bool NoLabelColumnProposed(const ControlValues& v) { return ShowsLabelColumn(v) && v.Text("cboLabel").empty(); }
// Tells only whether the worksheet has label columns at all. It means that all are used because
// the message it words shows just when none could be proposed.
bool LabelColumnsAllUsed(const CommandInputs& in) { return WsGetElementCapacity(in.worksheet, kLabelColumns) != 0; }

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraMethod", .kind = kFrame, .at = {120, 60, 4980, 780}},
    {.name = "optMethod", .kind = kOptionButton, .index = 0, .caption = "Generate a new factor",
     .at = {120, 150, 4680, 285}, .in = "fraMethod", .value = "1"},
    {.name = "optMethod", .kind = kOptionButton, .index = 1, .caption = "Make a factor from an existing column of dates",
     .at = {120, 450, 4680, 285}, .in = "fraMethod"},
    {.name = "lblDate", .kind = kLabel, .caption = "Column of dates", .at = {120, 1020, 1500, 255}, .visible = false},
    {.name = "cboDate", .kind = kComboBox, .at = {1680, 990, 1560, 315}, .visible = false, .fill = Columns{.withData = true}},

    {.name = "fraPeriod", .kind = kFrame, .caption = "Period", .at = {120, 1440, 1860, 2520}},
    {.name = "optPeriod", .kind = kOptionButton, .index = 0, .caption = "Months", .at = {120, 270, 1620, 285},
     .in = "fraPeriod", .value = "1",
     .toolTip = "Normally adds a FACtor column with 12 levels. The first 31 values are 1, corresponding to January, etc"},
    {.name = "optPeriod", .kind = kOptionButton, .index = 1, .caption = "Dekads", .at = {120, 585, 1620, 285},
     .in = "fraPeriod",
     .toolTip = "Normally adds a factor column with 36 levels.  The decades are within each month, so 3rd has 9, 10 or 11 "
                "days, depending on the month"},
    {.name = "optPeriod", .kind = kOptionButton, .index = 2, .caption = "Weeks", .at = {120, 900, 1620, 285},
     .in = "fraPeriod",
     .toolTip = "Factor with 52 levels, corresponding to standard weeks.  First is Jan 1 to 7. All have 7 days, except "
                "round Feb 29 and end Dec"},
    {.name = "optPeriod", .kind = kOptionButton, .index = 3, .caption = "Pentads", .at = {120, 1215, 1620, 285},
     .in = "fraPeriod",
     .toolTip = "5 day periods within months, 6th period has 4, or 5 or 6 days depending on the month"},
    {.name = "optPeriod", .kind = kOptionButton, .index = 4, .caption = "Day number", .at = {120, 1530, 1620, 285},
     .in = "fraPeriod", .toolTip = "A column from 1 to 366 to give the day number in the year"},
    {.name = "optPeriod", .kind = kOptionButton, .index = 5, .caption = "Day in month", .at = {120, 1845, 1620, 285},
     .in = "fraPeriod", .toolTip = "What it says!"},
    {.name = "optPeriod", .kind = kOptionButton, .index = 6, .caption = "Years", .at = {120, 2160, 1620, 285},
     .in = "fraPeriod", .visible = false, .toolTip = "What it says!"},

    {.name = "lblStartMonth", .kind = kLabel, .caption = "Starting month", .at = {2160, 1530, 1680, 255}},
    {.name = "cboMonths", .kind = kComboBox, .at = {3900, 1500, 1560, 315}, .items = kMonthItems,
     .comboStyle = ComboStyle::DropDownList, .toolTip = kCountTip},
    {.name = "lblStartWeek", .kind = kLabel, .caption = "Starting week", .at = {2160, 1530, 1680, 255}, .visible = false},
    {.name = "txtStartWeek", .kind = kTextBox, .at = {3900, 1500, 660, 315}, .value = "1", .visible = false,
     .toolTip = kCountTip},
    {.name = "updStartWeek", .kind = kUpDown, .at = {4560, 1500, 255, 315}, .visible = false, .range = {1, 52}, .buddy = "txtStartWeek"},
    {.name = "lblPeriod", .kind = kLabel, .caption = "Number of periods", .at = {2160, 1950, 1680, 255}},
    {.name = "lblMonth", .kind = kLabel, .caption = "Number of months", .at = {2160, 1950, 1680, 255}, .visible = false},
    {.name = "txtPeriod", .kind = kTextBox, .at = {3900, 1920, 660, 315}, .value = "12", .toolTip = kCountTip, .number = ReadWhole("The number of periods", conv::kWholeNumberMin, conv::kWholeNumberMax).AsTyped()},
    {.name = "UpDown8", .kind = kUpDown, .at = {4560, 1920, 255, 315}, .range = {1, 12}, .buddy = "txtPeriod"},
    {.name = "chkLabel", .kind = kCheckBox, .caption = "Add labels", .at = {2160, 2370, 1680, 285},
     .toolTip = "To add a label, e.g. Jan, Feb to the levels of the factor"},
    {.name = "cboLabel", .kind = kComboBox, .at = {3900, 2340, 1560, 315}, .visible = false,
     .toolTip = "Check, particularly for weeks and pentades that the label columns are long enough.  Use Manage => "
                "Resize if not ",
     .fill = LabelColumns{.withData = false, .locked = false}},
    {.name = "LblLabel", .kind = kLabel, .at = {2160, 2760, 3840, 780}, .visible = false},
    {.name = "Label1", .kind = kLabel, .caption = "Save into", .at = {2160, 3630, 1680, 255}},
    {.name = "cboInto", .kind = kComboBox, .at = {3900, 3600, 1560, 315}, .value = "'Month'"},
};

// These values come back when the dialogue is opened again. The label column is not among them:
// MakeLabelColumn works it out from the worksheet then open, where a column chosen earlier may
// already hold labels.
constexpr std::string_view kKept[] = {
    "optPeriod", "cboMonths", "txtPeriod", "chkLabel", "cboInto", "optMethod", "cboDate",
};

// Some controls share a place, so their conditions must not hold together: the starting month and
// starting week swap on Weeks, and the two captions beside the count divide the periods at index
// 4. A column of dates hides the count, because the line then carries none. Going back to row
// positions with Years ticked moves the choice to Months, whose proposals are 'Month' and 12. The
// last two rules have opposite conditions, so the label message always has one wording that fits.
constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    ShowWhileChosen("optMethod", 1, "lblDate|cboDate|optPeriod6"),
    ShowWhile(Not(Chosen("optMethod", 1)), "txtPeriod|UpDown8"),
    ShowWhile(Not(Chosen("optPeriod", 2)), "lblStartMonth|cboMonths"),
    ShowWhileChosen("optPeriod", 2, "lblStartWeek|txtStartWeek|updStartWeek"),
    ShowWhile(Chosen("optPeriod", {0, 1, 2, 3}), "chkLabel"),
    ShowWhile(When(ShowsNumberOfPeriods), "lblPeriod"),
    ShowWhile(When(ShowsNumberOfMonths), "lblMonth"),
    ShowWhile(When(ShowsLabelColumn), "cboLabel"),
    SpinUpTo("UpDown8", MakePeriodCountLimit),
    SetAtOpening(Not(Filled("cboMonths")), "cboMonths", "January"),
    RefillFromProgram<MakeTargetColumns>("cboInto", ""),
    DeriveFromProgram<MakeLabelColumn>("cboLabel", "chkLabel|optMethod|optPeriod"),
    ui::SetAsItComesToHold(When(YearsWithoutDates), "optPeriod0", "1"),
    DeriveFromProgram<PeriodColumn>("cboInto", "optMethod|optPeriod", Not(Condition{})),
    DeriveFromProgram<PeriodCount>("txtPeriod", "optMethod|optPeriod", Not(Condition{})),
    ShowWhile(When(NoLabelColumnProposed), "LblLabel"),
    CaptionWhile(ProgramHolds<LabelColumnsAllUsed>("chkLabel"), "LblLabel", kAllLabelColumnsUsedMessage),
    CaptionWhile(Not(ProgramHolds<LabelColumnsAllUsed>("chkLabel")), "LblLabel", kNoLabelColumnsMessage),
};
// clang-format on

}  // namespace

// Apply and OK both get their line from MakeCommand. OK pressed straight after Apply closes the
// dialogue without sending the same line again.
constinit const DialogueForm kMakeForm = {.name = "dlg_Make", .caption = "Add factor for summary or display",
                                          .size = {0, 0, 7680, 4500}, .controls = kControls, .kept = kKept,
                                          .rules = kRules, .buttons = kWithApply, .build = MakeCommand};

}  // namespace tolvar::dialogues::manage
