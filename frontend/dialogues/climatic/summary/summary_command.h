#pragma once
// The commands of the summary of daily data (Climatic > Summary): one statistic of every data
// column (one column per year) over the periods a factor's levels give, over one level, or over
// the year or a range of its days, into free columns or a new worksheet, laid out by year or by
// period, with plots of annual values.
//
//   annual totals of X1-X30 into X41:          STAts X1-X30;sum  X41
//   monthly means by 'Period', one column a period, into X41-X52 (the summary goes through a
//   work worksheet, then comes back transposed and named after the levels):
//     par 0;miss / CLO;KEEP / CREate @<work>;COL  100  50;miss %p0 / (empty) / OPEn @rain.wor:ded on
//     STAts X1-X30;mean  x1-x30;BY 'Period';FILe @<work>
//     INPut @<work> x1-x30;tra;into X41-X52
//     restore:warn off / nam X41 'Jan_m:nam X42 'Feb_m: ... (seven a line)
//
// The work worksheet is a file of its own in the user's private temporary folder. A new
// worksheet that exists is asked about before it is replaced. Level labels become column names
// the worksheet can hold, distinct from each other and from the other columns' names. The plot
// of annual values takes the column named Year when it holds one value a year; one of another
// length is refused rather than written into.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic {

// The ten statistics of the option array optSummary: caption, command word (with its blank),
// and the suffix of the column names made from level labels.
struct SummaryStatistic {
  std::string_view caption, word, suffix;
};
inline constexpr SummaryStatistic kSummaryStatistics[] = {
    {"Totals", "sum ", "_t"},      {"Means", "mean ", "_m"},      {"Minima", "min ", "_mn"},
    {"Maxima", "max ", "_mx"},     {"Medians", "med ", "_md"},    {"Counts", "count ", "_c"},
    {"Std. Dev.", "sde ", "_sd"},  {"Missing", "mis ", "_mi"},    {"Proportion", "pro ", "_pr"},
    {"Percentile", "per ", "_pe"},
};
inline constexpr int kSummaryProportion = 8;

inline constexpr std::string_view kSummaryNoDataMessage =
    "The available data box must be completed\r\nThis gives the columns of (daily) data to be summarised";
inline constexpr std::string_view kSummaryNoColumnsMessage =
    "Not enough free columns in worksheet for the summary values. Either:\r\n"
    "Save the summary into a new file,\r\nResize the worksheet and try again, or\r\n"
    "Delete some columns and try again.";
inline constexpr std::string_view kSummaryNoFactorMessage = "A valid BY factor is needed";
inline constexpr std::string_view kSummaryNoNewFileMessage =
    "You have specified a new worksheet\r\nEither save the summary values into the same worksheet\r\n"
    "or give the name of the new worksheet file";
inline constexpr std::string_view kSummaryNoLevelMessage =
    "With the Level option checked, please specify a level for the factor";
inline constexpr std::string_view kSummaryNoYearColumnMessage =
    "No free columns. Resize the worksheet or REMove some data first";
inline constexpr std::string_view kSummaryNotEnoughColumnsTip =
    "There are not enough free columns in the worksheet. Either clear some data or write the summary to a "
    "new worksheet";
// The refusal of a proportion or percentile (`statistic`, its caption) without its value.
inline std::string SummaryNoValueMessage(std::string_view statistic) {
  return "Give the value of the " + std::string(statistic) + " in the box below it";
}
// The refusal of a starting or ending day (`what`) typed outside the year.
inline std::string SummaryDayRangeMessage(std::string_view what) {
  return std::string(what) + " must be a day number from 1 to 366, or a column of day numbers";
}
// The name of the work worksheet's file (in a folder of its own).
inline constexpr std::string_view kSummaryWorkFile = "summary.wor";

// The index of the chosen statistic (0 when none is chosen).
int SummaryStatisticIndex(const ControlValues& v);
// Whether the summary is annual: no factor, or one level of it.
bool SummaryIsAnnual(const ControlValues& v);

// The refusal of a column named Year that does not hold one value a year (`years` of them).
std::string SummaryYearColumnMessage(std::int32_t length, std::int32_t years);
// The question before a new worksheet replaces the file of that name.
std::string SummaryReplaceQuestion(std::string_view file);

// The column names made from the level labels, one a label, each with the statistic's suffix:
// what the worksheet cannot hold in a name (blanks, ":", ";", apostrophes, signs, characters
// beyond plain ASCII) becomes "_", the label is cut so the name keeps its suffix within eight
// characters, and a name equal (case ignored) to one before it or to one of `taken` ends in a
// number instead.
std::vector<std::string> SummaryLevelNames(const std::vector<std::string>& labels, std::string_view suffix,
                                           const std::vector<std::string>& taken);
// The names of the worksheet's columns that the list does not name, which names made for the
// listed columns must not repeat.
std::vector<std::string> ColumnNamesOutside(const WorksheetView& ws, std::string_view list);

// The result columns proposed and what they will hold, as the dialogue shows them.
struct SummaryOutputColumns {
  std::string into;  // the proposal ("" when too few columns are free)
  std::string tip;   // the result box's tooltip
};
SummaryOutputColumns ProposeSummaryColumns(const ControlValues& v, const WorksheetView& ws);

CommandOutcome SummaryCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::climatic
