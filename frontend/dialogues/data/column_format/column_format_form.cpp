#include "frontend/dialogues/data/column_format/column_format_form.h"

#include "frontend/dialogues/data/column_format/column_format_calls.h"
#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::data {
namespace {

using ui::ComboStyle;
using ui::MultiSelect;

constexpr std::string_view kFormatMonthItems = "January|February|March|April|May|June|July|August|September|October|November|December";

// The data columns first, then the constants, each that holds data.
std::optional<ListOffer> FormatCandidates(const CommandInputs& in) { return ListOffer{DataInUseItems(in.worksheet)}; }
// The month always starts at the configured start of the climatic year, whatever Reset put back.
std::string FormatStartMonth(const CommandInputs& in) {
  std::string month;
  int position = 1;
  ui::ForEachName(kFormatMonthItems, [&](std::string_view item) {
    if (position++ == in.program.startMonth) month = item;
  });
  return month;
}

// The ninth format item is "0".000E+ with its quotation marks: a literal 0, a point and three
// digit places before the exponent. The month box shows for "Day of year" only.
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "Label2", .kind = kLabel, .caption = "Columns to be formatted", .at = {120, 120, 3000, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 420, 2685, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2805, 420, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 735, 3000, 2340}, .select = MultiSelect::Extended},
    {.name = "Label1", .kind = kLabel, .caption = "Required format", .at = {3360, 120, 2400, 255}},
    {.name = "cboFormat", .kind = kComboBox, .at = {3360, 420, 2400, 315},
     .items = "0|0.0|0.00|0.000|0.0000|1 sig fig|2 sig figs|3 sig figs|4 sig figs|Day of year|General Number|Fixed|"
              "Standard|Percent|Scientific|0.00E+|\"0\".000E+|Yes/No|True/False|On/Off|General Date|Long Date|"
              "Medium Date|Short Date"},
    {.name = "lblMonth", .kind = kLabel, .caption = "Starting Month:", .at = {3360, 900, 2400, 255}, .visible = false},
    {.name = "cboMonth", .kind = kComboBox, .at = {3360, 1170, 2400, 315}, .visible = false,
     .items = kFormatMonthItems,
     .comboStyle = ComboStyle::DropDownList},
};
constexpr std::string_view kKept[] = {"txtData", "cboFormat", "cboMonth"};
constexpr FormRule kRules[] = {
    OkWhileFilled("txtData"),
    PickInto("txtData", "lstData", "cmdData"),
    EmptyWhenUnlisted("txtData", "lstData"),
    ShowWhile(Equals("cboFormat", kDayOfYear), "lblMonth|cboMonth"),
    RefillFromProgram<FormatCandidates>("lstData", ""),
    SetFromProgramAtOpening<FormatStartMonth>(Condition{}, "cboMonth"),
};
// clang-format on

}  // namespace

constinit const DialogueForm kColumnFormatForm = {.name = "dlg_ColumnFormat", .caption = "Format data",
                                                  .size = {0, 0, 7560, 3600}, .controls = kControls, .kept = kKept,
                                                  .rules = kRules, .buttons = kWithApply,
                                                  .build = ColumnFormatCommand};

}  // namespace tolvar::dialogues::data
