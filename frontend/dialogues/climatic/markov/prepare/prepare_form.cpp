#include "frontend/dialogues/climatic/markov/prepare/prepare_form.h"

#include <optional>
#include <string>

#include "frontend/dialogues/support/model/new_worksheet_frame.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using ui::ComboStyle;
using ui::MultiSelect;

// At opening: the data list offers the columns of 366 days that hold values and are not locked;
// the day numbers go into the first free column; the columns the counts dialogue left
// (ProgramFacts::carriedOverColumns) fill the data box, compressed, in place of the saved data.
std::optional<ListOffer> YearLongColumns(const CommandInputs& in) {
  return ListOffer{
      .items = CollectElementNames(in.worksheet, kColumns, {.withData = true, .length = kDaysOfYear, .locked = false})};
}
std::optional<std::string> FirstFreeColumn(const CommandInputs& in) { return NextFreeElement(in.worksheet, kColumns); }
std::string CarriedOverColumns(const CommandInputs& in) { return CompressElementList(in.program.carriedOverColumns); }
// A worksheet without a column named Date cannot give "Plots only"; one whose Date column was
// already summarised (fewer rows than a climatic year) can give nothing else.
bool HasDateColumn(const CommandInputs& in) { return WsGetColumnNoFromName(in.worksheet, "Date") != 0; }
bool DateColumnSummarised(const CommandInputs& in) {
  const std::int32_t date = WsGetColumnNoFromName(in.worksheet, "Date");
  return date != 0 && WsGetElementLength(in.worksheet, kColumns, date) < kDaysOfYear;
}

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "optPlot", .kind = kOptionButton, .index = kSummaryAndPlots, .caption = "Summary and plots",
     .at = {120, 120, 2400, 285}, .value = "1"},
    {.name = "optPlot", .kind = kOptionButton, .index = kPlotsOnly, .caption = "Plots only", .at = {3000, 120, 1800, 285}},

    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Available data", .at = {120, 540, 2700, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 795, 2385, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2505, 795, 315, 315}},
    // Filled by the dialogue: the columns of 366 days that hold values and are not locked.
    {.name = "lstData", .kind = kListBox, .at = {120, 1110, 2700, 2010}, .select = MultiSelect::Extended},
    {.name = "Label1", .kind = kLabel, .caption = "Day numbers into", .at = {3000, 540, 1800, 255}},
    {.name = "cboInto", .kind = kComboBox, .at = {3000, 795, 1800, 315}, .fill = Columns{.withData = false, .select = -1}},

    {.name = "fraSummary", .kind = kFrame, .caption = "Summary of rainfall counts and amounts", .at = {3000, 1290, 4200, 1830}},
    InGroup("fraSummary"),
    {.name = "optSummary", .kind = kOptionButton, .index = kLeaveDaily, .caption = "Leave on daily basis",
     .at = {240, 360, 3000, 285}},
    {.name = "optSummary", .kind = kOptionButton, .index = kSummarise, .caption = "Summarise ", .at = {240, 840, 1500, 285},
     .value = "1"},
    {.name = "lblTo", .kind = kLabel, .caption = "to", .at = {1770, 855, 300, 255}},
    {.name = "txtSummary", .kind = kTextBox, .at = {2100, 825, 600, 315}, .value = "5",
     .number = ReadNumber("The number of days to total").When(Chosen("optSummary", kSummarise))},
    {.name = "UpDown8", .kind = kUpDown, .index = 0, .at = {2700, 825, 255, 315}, .range = {2, 30}, .buddy = "txtSummary"},
    {.name = "lblDay", .kind = kLabel, .caption = "day totals", .at = {3060, 855, 1080, 255}},
    EndGroup(),

    {.name = "fraType", .kind = kFrame, .caption = "Change the starting month or select part of the year",
     .at = {120, 3300, 7080, 1860}},
    InGroup("fraType"),
    {.name = "optMonth", .kind = kOptionButton, .index = kWholeYear, .caption = "Whole year (as in the data file)",
     .at = {240, 360, 3300, 285}, .value = "1"},
    {.name = "optMonth", .kind = kOptionButton, .index = kSelectMonths, .caption = "Select", .at = {3720, 360, 1200, 285}},
    {.name = "lblStartMonth", .kind = kLabel, .caption = "Year starts in", .at = {240, 870, 1500, 255}},
    {.name = "cboStartMonth", .kind = kComboBox, .at = {1800, 840, 1680, 315}, .items = kMonthItems,
     .comboStyle = ComboStyle::DropDownList, .fill = MonthBox{.startMonthChosen = true}},
    {.name = "lblMonth", .kind = kLabel, .caption = "First month", .at = {3720, 870, 1500, 255}},
    {.name = "cboMonths", .kind = kComboBox, .at = {5220, 840, 1680, 315}, .items = kMonthItems,
     .comboStyle = ComboStyle::DropDownList, .fill = MonthBox{.startMonthChosen = true}},
    {.name = "lblNmonth", .kind = kLabel, .caption = "Number of months", .at = {240, 1350, 1800, 255}},
    {.name = "txtnmonths", .kind = kTextBox, .at = {2100, 1320, 600, 315}, .value = "12",
     .number = ReadNumber("The number of months").When(Chosen("optMonth", kSelectMonths))},
    {.name = "UpDown8", .kind = kUpDown, .index = 2, .at = {2700, 1320, 255, 315}, .range = {1, 12}, .buddy = "txtnmonths"},
    EndGroup(),
};

// Restored in this order; the choice of "Plots only" and the day-number column are decided
// afresh at each opening.
constexpr std::string_view kKept[] = {
    "optMonth", "optSummary", "txtSummary", "cboMonths", "txtnmonths", "txtData", "cboStartMonth",
};

constexpr FormRule kRules[] = {
    MessagesTitledWithProgram(),
    // Leaving the list adds nothing: the button and a double click do.
    PickInto("txtData", "lstData", "cmdData"),
    RefillFromProgram<YearLongColumns>("lstData", ""),
    DeriveFromProgram<FirstFreeColumn>("cboInto", ""),
    SetFromProgramAtOpening<CarriedOverColumns>(Condition{}, "txtData"),
    ShowWhileChosen("optPlot", kSummaryAndPlots, "fraSummary|fraType"),
    EnableWhile(Chosen("optPlot", kSummaryAndPlots), "txtData|cboInto"),
    EnableWhile(ProgramHolds<HasDateColumn>("optPlot"), "optPlot1"),
    EnableWhile(Not(ProgramHolds<DateColumnSummarised>("optPlot")), "optPlot0"),
    SetAtOpening(ProgramHolds<DateColumnSummarised>("optPlot"), "optPlot1", "1"),
    ShowWhileChosen("optSummary", kSummarise, "lblTo|txtSummary|UpDown8(0)|lblDay"),
    ShowWhileChosen("optMonth", kSelectMonths,
                    "lblStartMonth|cboStartMonth|lblMonth|cboMonths|lblNmonth|txtnmonths|UpDown8(2)"),
};
// clang-format on

}  // namespace

constinit const DialogueForm kMarPrepForm = {.name = "dlg_MarPrep",
                                             .caption = "Prepare data for Markov chain fitting",
                                             .helpContextId = 8776550,
                                             .size = {0, 0, 8880, 5640},
                                             .controls = kControls,
                                             .kept = kKept,
                                             .rules = kRules,
                                             .build = MarPrepCommand};

}  // namespace tolvar::dialogues::climatic::markov
