#pragma once
// Non-parametric one- and two-sample tests (Statistics > Non-Parametric > One and Two Samples):
// the sign test of one data column against an assumed median, or the Wilcoxon test in one of
// four layouts: a single data column, a data column for one level of a factor, two data columns
// (paired or not), a data column between two levels of a factor.
//
//   "SIGn X1;MEDian 5;TWOsided"
//   "WILcoxon 'Yield';for X3 2;MEDian 10"      the second level of X3
//   "WILcoxon X1 X2;PAIred;COR"
//   "WILcoxon X1;for X4 1 3"
//
// The test and layout together (NpLayout) decide which controls show. A level goes as its
// position among the factor's level labels, counted from 1; a factor of two levels between its
// two levels whatever the level boxes hold. The assumed median goes as typed, and only while
// its leading number is not 0 and the layout has one median (a single data column or one
// level).

#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kNpSampleForm;

CommandOutcome NpSampleCommand(const CommandInputs& in);

// The Wilcoxon test's layouts as cboLayout lists them (0-3), and the sign test (4).
inline constexpr std::string_view kNpSampleLayouts =
    "Single data column|Data column and factor level|Two data columns|Data column and two factor levels";
inline constexpr int kNpSignTest = 4;
int NpLayout(const ControlValues& v);

}  // namespace tolvar::dialogues::statistics
