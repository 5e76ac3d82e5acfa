/*
 * Describes the row statistics dialogue as constant tables, with two functions for what depends on
 * the worksheet. The control table sets the layout and starting values, the kept list names what
 * comes back at the next showing, and the rules tie the controls together while the dialogue is
 * open. Both functions start from the text of txtData and the common length of its columns: one
 * gives the weight columns to offer, the other the highest baseline observation. The form at the
 * end joins the tables to RowStatsCommand, which turns the values into the command text.
 */
#include "frontend/dialogues/statistics/descriptive/row_stats/row_stats_form.h"

#include <optional>
#include <string>

#include "frontend/dialogues/statistics/descriptive/row_stats/row_stats_command.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues::statistics {
namespace {

// Serves both lstData and cboData. Nothing is selected at first; for cboData this is only the
// starting list, since RowStatsWeights replaces it as the data change.
constexpr ui::ListFill kDataColumns = Columns{.withData = true, .select = -1};
// The save boxes offer only columns without data. They start with no choice, and a free column is
// proposed once the statistic is ticked.
constexpr ui::ListFill kEmptyColumns = Columns{.withData = false, .select = -1};

// The observation that gives the baseline goes up to the data's length (any up to 10000 while
// the data's lengths differ or none is named).
// The weight columns: those with one value per data column (every column with data while the
// data's lengths differ or none is named); a weight the data still allows stays chosen.
std::optional<ListOffer> RowStatsWeights(const CommandInputs& in) {
  const std::string& data = in.values.Text("txtData");
  ElementFilters filters;
  filters.withData = true;
  // A common length of 0 means that the lengths differ or no column is named, and then the length
  // filter stays unset. Otherwise the length asked for is the number of data columns, not their
  // number of rows: "X1-X3" with 12 values each looks for columns of 3 values, one weight for each
  // column.
  if (CommonColumnLength(in.worksheet, data) != 0) filters.length = CountElements(data);
  ListOffer offer{.items = CollectElementNames(in.worksheet, kColumns, filters)};
  // The old choice is looked up by its text in the new list, because its position can move: X4 is
  // fourth among five columns with data, but first when it alone has the right length. With
  // nothing chosen, -1 keeps the box empty instead of picking the first column.
  const std::string& chosen = in.values.Text("cboData");
  offer.select = chosen.empty() ? -1 : ui::FindListIndex(offer.items, chosen);
  return offer;
}

// Gives the upper end for the arrows of UpDown3, in place of the 1000 in the control table.
// Columns of 12 values give 12; columns of 12 and 8 have no common length, so the result is 10000.
// The number typed in TxtObservation has its own range in the table.
std::int32_t RowStatsLastObservation(const CommandInputs& in) {
  constexpr std::int32_t kMostObservations = 10000;
  const std::int32_t length = CommonColumnLength(in.worksheet, in.values.Text("txtData"));
  return length != 0 ? length : kMostObservations;
}

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Available data", .at = {120, 120, 2400, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 405, 2400, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2520, 405, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 720, 2400, 2400}, .select = ui::MultiSelect::Extended, .fill = kDataColumns},

    {.name = "fraStatistics", .kind = kFrame, .caption = "Statistics required", .at = {3000, 120, 4560, 3120}},
    InGroup("fraStatistics"),
    {.name = "lblSaveIn", .kind = kLabel, .caption = "Save in", .at = {2280, 270, 1920, 255}},
    {.name = "chkStats", .kind = kCheckBox, .index = 0, .caption = "Count", .at = {120, 570, 2040, 285}, .value = "0"},
    {.name = "cboStatInto", .kind = kComboBox, .index = 0, .at = {2280, 555, 2040, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 1, .caption = "Mean", .at = {120, 915, 2040, 285}, .value = "0"},
    {.name = "cboStatInto", .kind = kComboBox, .index = 1, .at = {2280, 900, 2040, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 2, .caption = "Minimum", .at = {120, 1260, 2040, 285}, .value = "0"},
    {.name = "cboStatInto", .kind = kComboBox, .index = 2, .at = {2280, 1245, 2040, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 3, .caption = "Maximum", .at = {120, 1605, 2040, 285}, .value = "0"},
    {.name = "cboStatInto", .kind = kComboBox, .index = 3, .at = {2280, 1590, 2040, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 4, .caption = "St. dev.", .at = {120, 1950, 2040, 285}, .value = "0"},
    {.name = "cboStatInto", .kind = kComboBox, .index = 4, .at = {2280, 1935, 2040, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 5, .caption = "Sum", .at = {120, 2295, 2040, 285}, .value = "0"},
    {.name = "cboStatInto", .kind = kComboBox, .index = 5, .at = {2280, 2280, 2040, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 6, .caption = "Index", .at = {120, 2640, 2040, 285}, .value = "0", .enabled = false,
     .toolTip = "The weighted sum is calculated.  it is then made to be 100 for the baseline value and the other values are adjusted accordingly."},
    {.name = "cboStatInto", .kind = kComboBox, .index = 6, .at = {2280, 2625, 2040, 315}, .visible = false, .fill = kEmptyColumns},
    EndGroup(),

    {.name = "FraBaseline", .kind = kFrame, .caption = "Baseline for index", .at = {3000, 3360, 4560, 1140}, .visible = false},
    InGroup("FraBaseline"),
    {.name = "OptBaseline", .kind = kOptionButton, .index = 0, .caption = "Observation", .at = {120, 300, 1680, 285}, .value = "1",
     .toolTip = "The default is to take the first observation in the column"},
    {.name = "OptBaseline", .kind = kOptionButton, .index = 1, .caption = "Value", .at = {120, 690, 1680, 285},
     .toolTip = "An external value may be used to give the baseline."},
    {.name = "TxtObservation", .kind = kTextBox, .at = {1920, 285, 840, 315}, .value = "1",
     .number = ReadWhole("The observation for the baseline", -ui::kLargestNumber, ui::kLargestNumber).When(Chosen("OptBaseline", 0))},
    {.name = "UpDown3", .kind = kUpDown, .at = {2760, 285, 255, 315}, .value = "1", .range = {1, 1000, 1}, .buddy = "TxtObservation"},
    {.name = "TxtValue", .kind = kTextBox, .at = {1920, 675, 1200, 315}, .visible = false,
     .number = ReadNumber("The baseline value").When(Chosen("OptBaseline", 1)).AsTyped()},
    EndGroup(),

    {.name = "chkWeights", .kind = kCheckBox, .caption = "Weights", .at = {120, 3360, 2400, 285}, .value = "0"},
    {.name = "FraWeights", .kind = kFrame, .at = {120, 3660, 2760, 1320}, .visible = false},
    InGroup("FraWeights"),
    {.name = "optData", .kind = kOptionButton, .index = 0, .caption = "Values", .at = {120, 150, 2400, 285}, .value = "1"},
    {.name = "optData", .kind = kOptionButton, .index = 1, .caption = "Column of weights", .at = {120, 480, 2400, 285}},
    {.name = "txtMultiple", .kind = kTextBox, .at = {120, 840, 2400, 315}, .number = ServerNumber()},
    {.name = "cboData", .kind = kComboBox, .at = {120, 840, 2400, 315}, .visible = false, .fill = kDataColumns},
    EndGroup(),

    {.name = "chkRestrict", .kind = kCheckBox, .caption = "Restrict data values", .at = {3000, 4680, 2400, 285}, .value = "0"},
    {.name = "lblRestrictBegin", .kind = kLabel, .caption = "between", .at = {3240, 5085, 840, 255}, .visible = false},
    {.name = "txtRestrictBegin", .kind = kTextBox, .at = {4080, 5040, 1200, 315}, .visible = false, .number = ServerNumber()},
    {.name = "lblRestrictEnd", .kind = kLabel, .caption = "and", .at = {5400, 5085, 480, 255}, .visible = false},
    {.name = "txtRestrictEnd", .kind = kTextBox, .at = {5880, 5040, 1200, 315}, .visible = false, .number = ServerNumber()},
};

// Restored in this order, each raising its rules as the user's change would: the data refill
// the weight columns before cboData comes back. The save columns are proposed afresh.
constexpr std::string_view kKept[] = {
    "txtData", "chkStats", "chkRestrict", "txtRestrictBegin", "txtRestrictEnd", "OptBaseline",
    "TxtObservation", "TxtValue", "chkWeights", "optData", "txtMultiple", "cboData",
};

// A digit at the end of a name is the control's index, so "chkStats4" is the standard deviation
// and "chkStats6" the index; these must stay in step with the control table and kRowStatsTags.
// Weights enables one of the two and disables the other without clearing ticks: a ticked standard
// deviation keeps its "1" while Weights is on, but is not sent. The txtMultiple and cboData boxes
// have the same position, so the two optData rules must show just one of them at a time.
constexpr FormRule kRules[] = {
    OkWhileFilled("txtData"),
    PickInto("txtData", "lstData", "cmdData"),
    EmptyWhenUnlisted("txtData", "lstData"),
    SaveStatistics("chkStats", "cboStatInto"),
    ShowWhileTicked("chkStats6", "FraBaseline"),
    ShowWhileChosen("OptBaseline", 0, "TxtObservation|UpDown3"),
    SpinUpToFor<RowStatsLastObservation>("UpDown3"),
    ShowWhileChosen("OptBaseline", 1, "TxtValue"),
    ShowWhileTicked("chkWeights", "FraWeights"),
    EnableWhile(Not(Ticked("chkWeights")), "chkStats4"),
    EnableWhileTicked("chkWeights", "chkStats6"),
    ShowWhileChosen("optData", 0, "txtMultiple"),
    ShowWhileChosen("optData", 1, "cboData"),
    RefillFromProgram<RowStatsWeights>("cboData", "txtData"),
    ShowWhileTicked("chkRestrict", "lblRestrictBegin|txtRestrictBegin|lblRestrictEnd|txtRestrictEnd"),
};
// clang-format on

}  // namespace

// With constinit the form is ready before any code runs, so other static objects can refer to it
// without depending on initialization order. Its tables must therefore stay constant expressions
// with static lifetime. The external linkage comes from the extern declaration in the header;
// without that, a const object at namespace scope would be local to its source file.
constinit const DialogueForm kRowStatsForm = {.name = "dlg_RowStats",
                                              .caption = "Row Statistics",
                                              .size = {0, 0, 9240, 5760},
                                              .controls = kControls,
                                              .kept = kKept,
                                              .rules = kRules,
                                              .build = RowStatsCommand};

}  // namespace tolvar::dialogues::statistics
