#pragma once
// Two proportions (Statistics > Simple Models > Proportions, Two Samples): the difference of
// the proportions of successes in two binomial samples, its confidence interval and optionally
// a test with a given value, from two data columns (optionally paired, with change-overs and an
// exact method for paired data), one data column between two levels of a factor (or by a factor
// of just two levels), or the typed sizes and successes of both samples.
//
//   "BINomial 'Before' 'After';paired ;changes;exact"
//   "BINomial X3 ;con 90;for 'Group' 1 3;GREater 10"     the first and third levels of Group
//   "BINomial X3 ;con 90;by 'Group';GREater 10"          a factor of two levels
//   "BINomial;stats 50 20;stats 60 15;con 99;test 0;one"
//
// The layout (Binomial2Layout) decides which controls show; the builder reads the same layout,
// so the second column of the two-column layout, "Paired" and its options, and the success
// definition of the data layouts stay out of the layouts that hide them. The line keeps its
// blank after the one column of the factor layout. A success value goes as typed, blanks
// included. "Normal approximation" only asks the plot for its limits. The finished line goes
// through the confidence plot (its ";INTo" column and plot).

#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kBinomial2Form;

CommandOutcome Binomial2Command(const CommandInputs& in);

// The layouts as cboLayout lists them: 0 two data columns, 1 a data column and two factor
// levels, 2 the counts typed (-1 none chosen).
inline constexpr std::string_view kBinomial2Layouts =
    "Two data columns|Data column and two factor levels|Summary values";
int Binomial2Layout(const ControlValues& v);

}  // namespace tolvar::dialogues::statistics
