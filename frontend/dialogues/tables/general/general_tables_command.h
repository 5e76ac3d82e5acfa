#pragma once
// The General tables dialogue without its form: the text of a summary entry ("Add Statistic"),
// the entries read back, and OK's checks and table request.
//
// An entry reads prefix, code, ";", value, ";", total factor, ";", summary columns, ";",
// weights, ")": Means(4;0;;X3;), Medians(16;0.5;;X3;), %iles(8;0.25;;X3;), AllCounts(18;0;;;),
// Percents(7;0;X1;X3;X5), Propns(12;10;;X3;). The category is CboStatistics' text, its options
// OptCounts, optOverall, OptAverage, OptExtreme, OptSpread, txtPercentile, chkProb0/1, txtProb.

#include <array>

#include "frontend/dialogues/tables/common/table_request.h"

namespace tolvar::dialogues::tables {

inline constexpr std::string_view kGiveADataColumn =
    "Give a data column first, if you want to tabulate this summary statistic";
inline constexpr std::string_view kPercentRange = "The percent value must be between 0 and 100";
// How messages name the percentile and proportion boxes.
inline constexpr std::string_view kPercentileWhat = "The percentile";
inline constexpr std::string_view kProportionValueWhat = "The value of the proportion";

// The eight categories of CboStatistics, in list order.
inline constexpr std::string_view kGeneralCategories[] = {"Counts",  "Percentages", "Totals",      "Averages",
                                                          "Extremes", "Spread",     "Percentiles", "Proportions"};

// Add Statistic: the entry text, or why nothing is added.
struct EntryOutcome {
  std::string entry;
  std::string refusal;
  std::string focus;  // with a refusal: the box it is about
};
EntryOutcome GeneralTablesEntry(const ControlValues& values);

// Why the percentile box cannot be left ("The percent value must be between 0 and 100", or
// "The percentile must be a number"); nothing when it can.
std::optional<std::string> PercentileProblem(std::string_view text);

// The missing kinds offered (one per distinct code) under "Options for missing data".
std::int32_t LastMissingOption(const std::array<double, 3>& codes);

// OK's checks, then the request: "Not enough factors for the tabular display", "Must have no
// more column factors than factors overall", "No summary statistics have been declared",
// "Filter column name not recognised". `entries` are the items of lstExisting.
TableOutcome GeneralTablesOk(const ControlValues& values, const std::vector<std::string>& entries,
                             std::int32_t lastMissingOption);

// OK over the form's values: the entries are lstExisting's items, the missing kinds those of
// the worksheet's codes.
TableOutcome GeneralTablesOk(const ControlValues& values, const WorksheetView& worksheet);
// The form's builder: OK's refusal, else no command (OK makes the table).
CommandOutcome GeneralTablesCommand(const CommandInputs& in);

// The highest missing-data option in use: one per distinct missing-value code of the worksheet.
std::int32_t LastMissingOption(const WorksheetView& worksheet);

// lstExisting holds an entry (Clear Statistics enabled); OK enabled: a factor too.
bool GeneralTablesHasEntries(const ControlValues& values);
bool GeneralTablesOkEnabled(const ControlValues& values);

// The proposal of Column Factors after an entry is added or the list cleared.
std::string GeneralColumnFactors(std::size_t entries);

}  // namespace tolvar::dialogues::tables
