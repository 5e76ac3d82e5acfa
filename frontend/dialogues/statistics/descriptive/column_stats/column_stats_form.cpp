/*
 * Declares the column statistics dialogue: three tabs of controls, the values kept between
 * showings and the rules that make the controls answer one another. The small functions serve
 * those rules. Some are conditions that decide what is shown, enabled or unticked; others work out
 * from the worksheet and the current values which factors to offer and which free columns to
 * propose for saving. They keep no state of their own, so a proposal depends only on what the
 * controls and the worksheet hold at that moment. ColumnStatsCommand then builds the command from
 * the same controls by name.
 */
#include "frontend/dialogues/statistics/descriptive/column_stats/column_stats_form.h"

#include <algorithm>
#include <optional>
#include <string>

#include "frontend/dialogues/statistics/descriptive/column_stats/column_stats_command.h"
#include "frontend/dialogues/statistics/descriptive/common/summary_options.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::statistics {
namespace {

// By factor takes a single column.
bool OneColumnAtMost(const ControlValues& v) { return CountElements(v.Text("txtData")) < 2; }
// By and For share one factor box, so it shows under either of them; the level box shows under For
// only.
bool ByOrFor(const ControlValues& v) { return v.Ticked("chkBy") || v.Ticked("chkFor"); }
// The two boxes exclude each other but share txtPercentiles, which holds percentages for the one
// and values for the other. Either tick therefore has to keep it in view.
bool PercentilesOrProportions(const ControlValues& v) {
  return v.Ticked("chkPercentiles") || v.Ticked("chkProportions");
}
// The factors of the data's length (any length while the columns differ), the data columns left
// out; what the factor box reads stays.
std::optional<ListOffer> ColumnStatsFactors(const CommandInputs& in) {
  // With data columns of 12 rows, only factors of 12 rows are offered, since a factor has to give
  // a level for each data row.
  const std::string& data = in.values.Text("txtData");
  ElementFilters filters;
  filters.withData = true;
  filters.factor = true;
  // What LeavingOut returns replaces the filters, so the two flags are set first and handed in,
  // and the length is set on what comes back.
  filters = LeavingOut(in.worksheet, filters, data);
  filters.length = CommonColumnLength(in.worksheet, data);
  return ListOffer{.items = CollectElementNames(in.worksheet, kColumns, filters)};
}

// The texts of every save box but those named, run together: what a proposal passes over.
std::string ColumnStatsSaveNames(const ControlValues& v, std::string_view without) {
  // The blank after each text keeps neighbours apart: "X9" and "X10" would otherwise read as
  // "X9X10" and neither column would be passed over. An empty box adds just its blank. The
  // statistics' own boxes are always included, whatever the caller leaves out.
  std::string names;
  for (int i = 0; i < static_cast<int>(std::size(kColumnStatsTags)); ++i) names += v.Text("cboStatInto", i) + " ";
  ui::ForEachName(kColumnStatsOtherSaveBoxes, [&](std::string_view box) {
    // A negative position means the box is not among those named in the "|" list, so its text
    // counts as taken.
    if (ui::ItemPosition(without, box) < 0) names += v.Text(box) + " ";
  });
  return names;
}

// Each change of the percentages (or values) and of the Percentiles and Proportions boxes
// proposes afresh a save column for each of the first eight.
std::optional<std::string> ColumnStatsPercentColumns(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const bool asked = v.Ticked("chkPercentiles") || v.Ticked("chkProportions");
  // Capped at the number of percentages the command builder will send, so no column is proposed
  // for a value that is dropped: ten values get eight columns.
  const int count = std::min(CountBlankSeparated(v.Text("txtPercentiles")), kColumnStatsMostPercentages);
  // Gives an empty text, not an absent one, so that a list proposed earlier does not outlive its
  // percentages.
  if (!asked || count <= 0) return std::string();
  // The box's own text is left out of the taken names. If it were counted, an earlier proposal of
  // "X9 X10" would block itself and each further change would move on to later columns.
  return FreeElementList(in.worksheet, kColumns, count, ColumnStatsSaveNames(v, "txtPercentInto"));
}

// Ticking "Save fitted values and deviations" proposes two free columns afresh.
std::string ColumnStatsFittedColumn(const CommandInputs& in) {
  // Both boxes are about to be proposed afresh, so neither of their old texts may hold a column
  // back.
  return NextFreeElement(in.worksheet, kColumns, ColumnStatsSaveNames(in.values, "cboFittedInto|cboDevInto"));
}
std::string ColumnStatsDeviationColumn(const CommandInputs& in) {
  // Only its own box is left out, so the column just proposed for the fitted values counts as
  // taken. With X9 and X10 free, the fitted values get X9 and the deviations X10; this works only
  // if cboFittedInto is filled first. Leaving that box out here as well would propose X9 for both.
  return NextFreeElement(in.worksheet, kColumns, ColumnStatsSaveNames(in.values, "cboDevInto"));
}

// The save list of the percentiles or proportions shows while there are values to save.
bool PercentagesToSave(const ControlValues& v) {
  // Trimmed in the same way as in the command builder, so a text of blanks alone, which sends no
  // option, shows no save list either.
  return PercentilesOrProportions(v) && !conv::TrimBlanks(v.Text("txtPercentiles")).empty();
}

constexpr ui::ListFill kDataColumns = Columns{.withData = true, .select = -1};
// Fills the factor box to begin with, without regard to the data. Changes of txtData refill it
// through ColumnStatsFactors, which also matches the length and leaves out the data columns.
constexpr ui::ListFill kFactors = Columns{.withData = true, .factor = true, .select = -1};
// Every save box offers empty columns only, so picking from a list cannot overwrite data; another
// column has to be typed.
constexpr ui::ListFill kEmptyColumns = Columns{.withData = false, .select = -1};
// Used for the criterion, where no free typing is allowed: the command builder looks for exactly
// ">" and treats any other text as "<=".
constexpr ui::ComboStyle kList = ui::ComboStyle::DropDownList;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "TabOne", .kind = kTabContainer, .caption = "&General|&Save|&Options", .at = {120, 120, 7440, 5520}},

    InGroup("TabOne", 0),
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Available data", .at = {120, 120, 2400, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 405, 2400, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2520, 405, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 720, 2400, 2880}, .select = ui::MultiSelect::Extended, .fill = kDataColumns},
    {.name = "fraStatistics", .kind = kFrame, .caption = "Statistics required", .at = {3000, 120, 4200, 3480}},
    InGroup("fraStatistics"),
    {.name = "chkStats", .kind = kCheckBox, .index = 0, .caption = "Count", .at = {120, 300, 1920, 285}, .value = "0"},
    {.name = "chkStats", .kind = kCheckBox, .index = 1, .caption = "Mean", .at = {120, 630, 1920, 285}, .value = "0"},
    {.name = "chkStats", .kind = kCheckBox, .index = 2, .caption = "Minimum", .at = {120, 960, 1920, 285}, .value = "0"},
    {.name = "chkStats", .kind = kCheckBox, .index = 3, .caption = "Maximum", .at = {120, 1290, 1920, 285}, .value = "0"},
    {.name = "chkStats", .kind = kCheckBox, .index = 4, .caption = "Median", .at = {2160, 300, 1920, 285}, .value = "0"},
    {.name = "chkStats", .kind = kCheckBox, .index = 5, .caption = "St. dev.", .at = {2160, 630, 1920, 285}, .value = "0"},
    {.name = "chkStats", .kind = kCheckBox, .index = 6, .caption = "Sum", .at = {2160, 960, 1920, 285}, .value = "0"},
    {.name = "chkStats", .kind = kCheckBox, .index = 7, .caption = "Missing", .at = {2160, 1290, 1920, 285}, .value = "0"},
    {.name = "chkPercentiles", .kind = kCheckBox, .caption = "Percentiles", .at = {120, 1740, 1920, 285}, .value = "0"},
    {.name = "chkProportions", .kind = kCheckBox, .caption = "Proportions", .at = {2160, 1740, 1920, 285}, .value = "0"},
    {.name = "txtPercentiles", .kind = kTextBox, .at = {120, 2100, 3960, 315}, .visible = false, .number = ServerNumber()},
    {.name = "cboCriterion", .kind = kComboBox, .at = {120, 2580, 960, 315}, .value = "<=", .visible = false,
     .items = "<=|>", .comboStyle = kList},
    {.name = "chkHundred", .kind = kCheckBox, .caption = "Results as percents", .at = {1320, 2595, 2640, 285}, .value = "0", .visible = false},
    InGroup("TabOne", 0),
    {.name = "fraFactor", .kind = kFrame, .at = {120, 3720, 7080, 1260}},
    InGroup("fraFactor"),
    {.name = "chkBy", .kind = kCheckBox, .caption = "By factor", .at = {120, 240, 1800, 285}, .value = "0"},
    {.name = "chkFor", .kind = kCheckBox, .caption = "For factor", .at = {120, 780, 1800, 285}, .value = "0"},
    {.name = "cboByFactor", .kind = kComboBox, .at = {2040, 225, 2520, 315}, .visible = false, .fill = kFactors},
    {.name = "lblByValue", .kind = kLabel, .caption = "Value", .at = {2040, 810, 720, 255}, .visible = false},
    {.name = "cboByValue", .kind = kComboBox, .at = {2760, 765, 1800, 315}, .visible = false},

    InGroup("TabOne", 1),
    {.name = "chkSaveStats", .kind = kCheckBox, .caption = "Save statistics", .at = {120, 120, 2400, 285}, .value = "0"},
    {.name = "fraSaveStats", .kind = kFrame, .at = {120, 480, 7080, 2760}, .visible = false},
    InGroup("fraSaveStats"),
    {.name = "lblStatInto", .kind = kLabel, .index = 0, .caption = "Count", .at = {120, 285, 1200, 255}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 0, .at = {1320, 240, 1920, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "lblStatInto", .kind = kLabel, .index = 1, .caption = "Mean", .at = {120, 705, 1200, 255}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 1, .at = {1320, 660, 1920, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "lblStatInto", .kind = kLabel, .index = 2, .caption = "Minimum", .at = {120, 1125, 1200, 255}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 2, .at = {1320, 1080, 1920, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "lblStatInto", .kind = kLabel, .index = 3, .caption = "Maximum", .at = {120, 1545, 1200, 255}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 3, .at = {1320, 1500, 1920, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "lblStatInto", .kind = kLabel, .index = 4, .caption = "Median", .at = {3600, 285, 1200, 255}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 4, .at = {4800, 240, 1920, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "lblStatInto", .kind = kLabel, .index = 5, .caption = "St. dev.", .at = {3600, 705, 1200, 255}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 5, .at = {4800, 660, 1920, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "lblStatInto", .kind = kLabel, .index = 6, .caption = "Sum", .at = {3600, 1125, 1200, 255}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 6, .at = {4800, 1080, 1920, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "lblStatInto", .kind = kLabel, .index = 7, .caption = "Missing", .at = {3600, 1545, 1200, 255}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 7, .at = {4800, 1500, 1920, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "lblPercentInto", .kind = kLabel, .caption = "Percentage or Probability", .at = {120, 2085, 2280, 255}, .visible = false},
    {.name = "txtPercentInto", .kind = kTextBox, .at = {2640, 2040, 2160, 315}, .visible = false},
    {.name = "cboPercentInto", .kind = kComboBox, .at = {4920, 2040, 1800, 315}, .visible = false, .fill = kEmptyColumns},
    InGroup("TabOne", 1),
    {.name = "chkSaveFitted", .kind = kCheckBox, .caption = "Save fitted values and deviations", .at = {120, 3480, 4200, 285}, .value = "0"},
    {.name = "fraSave", .kind = kFrame, .at = {120, 3840, 7080, 840}, .visible = false},
    InGroup("fraSave"),
    {.name = "lblFittedInto", .kind = kLabel, .caption = "Fitted values", .at = {120, 285, 1200, 255}},
    {.name = "cboFittedInto", .kind = kComboBox, .at = {1320, 240, 1920, 315}, .fill = kEmptyColumns},
    {.name = "lblDevInto", .kind = kLabel, .caption = "Deviations", .at = {3600, 285, 1200, 255}},
    {.name = "cboDevInto", .kind = kComboBox, .at = {4800, 240, 1920, 315}, .fill = kEmptyColumns},

    InGroup("TabOne", 2),
    {.name = "chkIgnoreMissing", .kind = kCheckBox, .caption = "Ignore missing values", .at = {120, 240, 3000, 285}, .value = "0"},
    {.name = "chkMissing", .kind = kCheckBox, .index = 0, .caption = "*", .at = {480, 600, 840, 285}, .value = "1", .enabled = false},
    {.name = "chkMissing", .kind = kCheckBox, .index = 1, .caption = "**", .at = {1440, 600, 840, 285}, .value = "0"},
    {.name = "chkMissing", .kind = kCheckBox, .index = 2, .caption = "***", .at = {2400, 600, 840, 285}, .value = "0"},
    {.name = "chkSummaryMissing", .kind = kCheckBox, .caption = "Set summary to missing if there are over", .at = {120, 1140, 4080, 285}, .value = "0"},
    {.name = "txtMissing", .kind = kTextBox, .at = {4260, 1125, 720, 315}, .value = "0", .number = ReadNumber("The number of missing values allowed").When(Ticked("chkSummaryMissing"))},
    {.name = "updMissing", .kind = kUpDown, .at = {4980, 1125, 255, 315}, .range = {0, 10000, 1}, .buddy = "txtMissing"},
    {.name = "lblMissing", .kind = kLabel, .caption = "missing values", .at = {5340, 1155, 1680, 255}},
    {.name = "chkRestrict", .kind = kCheckBox, .caption = "Restrict data values", .at = {120, 1740, 3000, 285}, .value = "0"},
    {.name = "lblRestrictBegin", .kind = kLabel, .caption = "between", .at = {480, 2145, 840, 255}, .visible = false},
    {.name = "txtRestrictBegin", .kind = kTextBox, .at = {1320, 2100, 1200, 315}, .visible = false, .number = ServerNumber()},
    {.name = "lblRestrictEnd", .kind = kLabel, .caption = "and", .at = {2640, 2145, 480, 255}, .visible = false},
    {.name = "txtRestrictEnd", .kind = kTextBox, .at = {3120, 2100, 1200, 315}, .visible = false, .number = ServerNumber()},
    EndGroup(),
};

// Restored in this order, each raising its rules as the user's change would: a restored
// statistic, percentages text or fitted-values box proposes its save columns afresh.
constexpr std::string_view kKept[] = {
    "txtData", "chkStats", "chkBy", "chkFor", "cboByFactor", "cboByValue", "chkPercentiles", "txtPercentiles",
    "chkSaveStats", "chkProportions", "chkSaveFitted", "chkIgnoreMissing", "chkSummaryMissing", "chkMissing",
    "txtMissing", "chkRestrict", "txtRestrictBegin", "txtRestrictEnd", "cboCriterion", "chkHundred",
};

// Disabling or hiding a control leaves its value alone, and the command builder reads ticks
// without asking whether a box is usable. That is why chkBy and chkSaveFitted each have an untick
// rule beside the enabling one. Typing "X1 X2" as data unticks chkBy, which unticks chkSaveFitted
// and hides its frame; without this, ";BY" or ";FIT" could still be sent. A comma typed among the
// percentages becomes a blank because the builder splits at blanks only. The rule that clears the
// fitted and deviation boxes stands before the two that propose their columns, and the fitted one
// before the deviations.
constexpr FormRule kRules[] = {
    OkWhileFilled("txtData"),
    PickInto("txtData", "lstData", "cmdData"),
    EmptyWhenUnlisted("txtData", "lstData"),
    SaveStatistics("chkStats", "cboStatInto", kColumnStatsOtherSaveBoxes),
    ShowWhileTicked("chkSaveStats", "fraSaveStats"),
    ExcludeEachOther("chkPercentiles", "chkProportions"),
    ShowWhile(When(PercentilesOrProportions), "txtPercentiles"),
    TypedTakenAsBlank("txtPercentiles", ","),
    ShowWhileTicked("chkProportions", "cboCriterion|chkHundred"),
    ShowWhile(When(PercentagesToSave), "lblPercentInto|txtPercentInto|cboPercentInto"),
    PickInto("txtPercentInto", "cboPercentInto", ""),
    EnableWhile(When(OneColumnAtMost), "chkBy"),
    UntickWhile(Not(When(OneColumnAtMost)), "chkBy"),
    ExcludeEachOther("chkBy", "chkFor"),
    ShowWhile(When(ByOrFor), "cboByFactor"),
    RefillFromProgram<ColumnStatsFactors>("cboByFactor", "txtData"),
    ShowWhileTicked("chkFor", "lblByValue|cboByValue"),
    ListLevelsOf("cboByValue", "cboByFactor"),
    EnableWhileTicked("chkBy", "chkSaveFitted"),
    UntickWhile(Not(Ticked("chkBy")), "chkSaveFitted"),
    ShowWhileTicked("chkSaveFitted", "fraSave"),
    ui::SetAsItComesToHold(Ticked("chkSaveFitted"), "cboFittedInto|cboDevInto", ""),
    SetFromProgramAsItComesToHold<ColumnStatsFittedColumn>(Ticked("chkSaveFitted"), "cboFittedInto"),
    SetFromProgramAsItComesToHold<ColumnStatsDeviationColumn>(Ticked("chkSaveFitted"), "cboDevInto"),
    DeriveFromProgram<ColumnStatsPercentColumns>("txtPercentInto", "txtPercentiles|chkPercentiles|chkProportions",
                                                 Not(Condition{})),
    ShowWhileTicked("chkRestrict", "lblRestrictBegin|txtRestrictBegin|lblRestrictEnd|txtRestrictEnd"),
};
// clang-format on

}  // namespace

// The order of the kept values matters to these rules. The data comes before chkBy, which allows
// one column at most; chkBy comes before chkSaveFitted, which is unticked while chkBy is; and the
// factor comes before its level, whose list is drawn from it. The save boxes are not kept, because
// a column that was free at one showing may hold results by the next.
constinit const DialogueForm kColumnStatsForm = {.name = "dlg_ColumnStats",
                                                 .caption = "Column Statistics",
                                                 .size = {0, 0, 9240, 5880},
                                                 .controls = kControls,
                                                 .kept = kKept,
                                                 .rules = kRules,
                                                 .build = ColumnStatsCommand};

}  // namespace tolvar::dialogues::statistics
