/*
 * Describes the interpolation dialogue as constant tables: the controls with their starting
 * values, the boxes whose values are kept, and the rules that show, refill and derive boxes from
 * one another. The tables meet in kInterpolateForm, which hands the boxes' values to
 * InterpolateCommand to build the command text. Control names are the only link between the
 * tables, the rules and the command builder, so a renamed control has to be renamed in all of
 * them. Option indexes matter in the same way: optMonth 0, 1 and 2 are the data types that
 * InterpolateCommand tells apart.
 */
#include "frontend/dialogues/climatic/interpolate/interpolate_form.h"

#include <optional>
#include <string>

#include "frontend/dialogues/climatic/common/number_marks.h"
#include "frontend/dialogues/support/model/new_worksheet_frame.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues::climatic {
namespace {

// Serves two boxes: cboData directly, and cboPeriod through the refill rule, which narrows it to
// columns of the data's length.
constexpr ListFill kDataColumns = Columns{.withData = true, .select = -1};
// Both result boxes list columns without data, in line with the free columns that the rules
// propose for them.
constexpr ListFill kEmptyColumns = Columns{.withData = false, .select = -1};
// A data column's number of values is its number of months.
std::optional<std::string> MonthsOfData(const CommandInputs& in) {
  const std::int32_t column = ElementNumber(in.values.Text("cboData"));
  // Without a column in the box there is no length to offer, so no value is derived.
  if (column <= 0) return std::nullopt;
  // The length is passed on unclipped. A column of 4 values gives "4", for which
  // InterpolateCommand writes four month lengths; one of 24 gives "24", which it refuses for
  // monthly data because it takes 3 to 12 months.
  return std::to_string(WsGetElementLength(in.worksheet, kColumns, column));
}
// The two result columns, proposed afresh at each opening: the first free columns.
std::optional<std::string> FirstResultColumn(const CommandInputs& in) { return NextFreeElement(in.worksheet, kColumns); }
std::optional<std::string> SecondResultColumn(const CommandInputs& in) {
  // The inner call finds the first free column again and the outer one passes over it, so the two
  // proposals differ: if X6 and X7 are the first free columns, cboInto gets X6 and this gives X7.
  // It works from the worksheet and not from cboInto, so a column typed there does not shift it.
  return NextFreeElement(in.worksheet, kColumns, NextFreeElement(in.worksheet, kColumns));
}

constexpr std::string_view kOtherThanMonthly = "If your data are other than monthly";

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblData", .kind = kLabel, .caption = "(Monthly) Data", .at = {120, 150, 2400, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 420, 3000, 315},
     .toolTip = "Summary values that need to be interpolated", .fill = kDataColumns},
    {.name = "fraType", .kind = kFrame, .caption = "Type of data", .at = {120, 900, 3840, 2460}},
    InGroup("fraType"),
    {.name = "optMonth", .kind = kOptionButton, .index = 0, .caption = "Monthly", .at = {120, 300, 1440, 285}, .value = "1"},
    {.name = "optMonth", .kind = kOptionButton, .index = 1, .caption = "Specified", .at = {120, 660, 1440, 285},
     .toolTip = kOtherThanMonthly},
    {.name = "cboPeriod", .kind = kComboBox, .at = {1620, 645, 2100, 315}, .visible = false,
     .toolTip = "Contains the number of \"days\" that each observation corresponds to"},
    {.name = "optMonth", .kind = kOptionButton, .index = 2, .caption = "Average for", .at = {120, 1020, 1440, 285},
     .toolTip = kOtherThanMonthly},
    {.name = "TxtAverage", .kind = kTextBox, .at = {1620, 1005, 600, 315}, .value = "10",
     .number = ReadNumber("The days of each period").When(Ticked("Chkgraph"))},
    {.name = "UpDown2", .kind = kUpDown, .at = {2220, 1005, 255, 315}, .range = {1, 366}, .buddy = "TxtAverage"},
    {.name = "Lblperiods", .kind = kLabel, .caption = "day periods", .at = {2580, 1035, 1140, 255}},
    {.name = "lblMonth", .kind = kLabel, .index = 0, .caption = "from", .at = {120, 1530, 600, 255}},
    {.name = "cboMonths", .kind = kComboBox, .at = {780, 1500, 1800, 315}, .value = "January",
     .items = kMonthItems, .comboStyle = ui::ComboStyle::DropDownList,
     .fill = MonthBox{.blankAfterDecember = true}},
    {.name = "lblMonth", .kind = kLabel, .index = 1, .caption = " for", .at = {120, 1950, 600, 255}},
    {.name = "txtnmonths", .kind = kTextBox, .at = {780, 1920, 600, 315}, .value = "12",
     .number = ReadCount("The number of months").When(Chosen("optMonth", 0))},
    {.name = "UpDown1", .kind = kUpDown, .at = {1380, 1920, 255, 315}, .range = {1, 12}, .buddy = "txtnmonths"},
    {.name = "lblNmonth", .kind = kLabel, .caption = "months", .at = {1740, 1950, 1200, 255}},
    EndGroup(),
    {.name = "fraPeriod", .kind = kFrame, .caption = "Interpolation to:", .at = {4080, 900, 2520, 2460},
     .toolTip = "The interpolation is initially always to a daily basis.  So the wosksheet must be long enough for "
                "this. Use Manage => Resize if not"},
    InGroup("fraPeriod"),
    {.name = "optPeriod", .kind = kOptionButton, .index = 0, .caption = "Daily", .at = {120, 300, 2200, 285}, .value = "1"},
    {.name = "optPeriod", .kind = kOptionButton, .index = 1, .caption = "Pentade", .at = {120, 660, 2200, 285}},
    {.name = "optPeriod", .kind = kOptionButton, .index = 2, .caption = "Decade", .at = {120, 1020, 2200, 285}},
    {.name = "optPeriod", .kind = kOptionButton, .index = 3, .caption = "Specified", .at = {120, 1380, 2200, 285}},
    {.name = "txtPeriod", .kind = kTextBox, .at = {360, 1740, 600, 315}, .value = "10", .visible = false,
     .number = ReadNumber("The days of each period").AsTyped().When(Chosen("optPeriod", 3))},
    {.name = "lblDays", .kind = kLabel, .caption = "days", .at = {1080, 1770, 900, 255}, .visible = false},
    EndGroup(),
    {.name = "lblInto", .kind = kLabel, .caption = "Into ", .at = {120, 3570, 2040, 255}},
    {.name = "cboInto", .kind = kComboBox, .at = {2220, 3540, 1740, 315},
     .toolTip = "To save the results, normally on a daily basis", .fill = kEmptyColumns},
    {.name = "Label1", .kind = kLabel, .caption = "Day numbers into", .at = {120, 3990, 2040, 255}},
    {.name = "cboInto2", .kind = kComboBox, .at = {2220, 3960, 1740, 315}, .fill = kEmptyColumns},
    {.name = "Chkgraph", .kind = kCheckBox, .caption = "Graph", .at = {4200, 3555, 1500, 285}},
};

// The two result boxes are left out on purpose: their columns are proposed anew at each opening,
// since those of an earlier run may hold its results by then.
constexpr std::string_view kKept[] = {
    "cboData", "optMonth", "optPeriod", "cboMonths", "txtnmonths", "txtPeriod", "cboPeriod", "Chkgraph", "TxtAverage",
};

// The conditions here agree with the control table and must stay so. Monthly and Daily are chosen
// at the start, so cboPeriod, txtPeriod and lblDays begin hidden there. The number checks of
// txtnmonths and txtPeriod carry the same conditions as their visibility, so a hidden box is not
// held to its check. The blank period takes the same constant that InterpolateCommand falls back
// on, which keeps the box and the command in agreement.
constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    MessagesTitledWithProgram(),
    ShowWhile(Chosen("optMonth", 0), "lblMonth|txtnmonths|UpDown1|lblNmonth|cboMonths"),
    ShowWhile(Chosen("optMonth", 1), "cboPeriod"),
    ShowWhile(Chosen("optPeriod", 3), "txtPeriod|lblDays"),
    // The periods' column: the data columns as long as the summary values.
    RefillOfLength("cboPeriod", "cboData", kDataColumns),
    DeriveFromProgram<MonthsOfData>("txtnmonths", "cboData", Not(Condition{})),
    DeriveFromProgram<FirstResultColumn>("cboInto", ""),
    DeriveFromProgram<SecondResultColumn>("cboInto2", ""),
    BlankTakesAtOk("txtPeriod", kInterpolateDefaultPeriod, Chosen("optPeriod", 3)),
};
// clang-format on

}  // namespace

// The extern declaration in the header gives this const object external linkage, which
// dlg_Interpolate relies on to refer to it. constinit makes the compiler reject any entry that
// would need code at start-up, so the form is complete before other static objects are built.
constinit const DialogueForm kInterpolateForm = {.name = "dlg_Interpolate",
                                                 .caption = "Interpolation (for monthly data)",
                                                 .size = {0, 0, 8400, 4800},
                                                 .controls = kControls,
                                                 .kept = kKept,
                                                 .rules = kRules,
                                                 .build = InterpolateCommand};

}  // namespace tolvar::dialogues::climatic
