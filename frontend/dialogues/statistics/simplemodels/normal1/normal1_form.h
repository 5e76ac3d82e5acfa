#pragma once
// Inference on one sample from a normal distribution (Statistics > Simple Models > Normal, One
// Sample): the mean with the spread estimated from the data (a t-interval, "TINt"), the mean with
// a known spread ("ZINt") or the variance ("VAR"), each with a test against a value, for one of
// four layouts of the data: a data column, a data column for one level of a factor, summary
// values typed in, or summary values after an analysis of variance (n, the mean and the error
// mean square with its degrees of freedom, from which s is worked out).
//
//   "TINt 'Height'"
//   "ZINt X1;con 99;test 10;one;for 'Site' 2;sde 2.5"
//   "TINt;stats 4 15.2  1.581139;deg 12;test 14"     s from an error mean square of 2.5
//   "VAR;stats 25 3.1;test 4"
//
// The two mean analyses go through the confidence plot of the simple models (";INTo", the plot
// of the data with their limits); a single data column with a mean analysis may have a normal
// probability plot in front (BuildNormalGraphs).

#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kNormal1Form;

CommandOutcome Normal1Command(const CommandInputs& in);

// The layouts of the data as cboLayout lists them (0-3), and the analyses as cboType lists them
// (0 t-interval, 1 z-interval, 2 variance).
inline constexpr std::string_view kNormal1Layouts =
    "Single data column|Data column and factor level|Summary values|Summary Values (following ANOVA)";
inline constexpr std::string_view kNormal1Analyses =
    "Mean                             (t-interval)|Mean, known variance  (z-interval)|"
    "Variance                        (F-interval)";
inline constexpr int kNormal1AfterAnova = 3;
int Normal1Layout(const ControlValues& v);
int Normal1Analysis(const ControlValues& v);

// The lines of the normal probability plot of the data column `data` (as the command names it)
// that go in front of the analysis, each ending CR LF: with four free columns besides the
// highest free one, the percentage points of the data into them, then the normal scores into the
// highest free column and the plot (with the points as reference lines); "" when no column is
// free.
std::string BuildNormalGraphs(const WorksheetView& ws, std::string_view data);

}  // namespace tolvar::dialogues::statistics
