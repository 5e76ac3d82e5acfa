#pragma once
// One proportion (Statistics > Simple Models > Proportion, One Sample): inference on one
// binomial proportion, its confidence interval by the exact, normal or simple symmetrical normal
// method, optionally a test against a hypothesised proportion, from a data column, the rows of
// one level of a factor, or typed counts n and r.
//
//   "BINomial X3;test 0.5;EXAct"
//   "BINomial 'Seeds';con 90;for 'Site' 2;SUCcess 1;NORmal;EXAct"    the second level of Site
//   "BINomial;stats 40 12;con 99;test 0.25;one;SIMple"                n 40, r 12
//
// The layout (Binomial1Layout) decides which controls show; the builder reads the same layout.
// With data in a column, the success is the larger value, given values, or values greater or
// less than a threshold (trimmed); typed counts have no success definition. At least one method
// stays ticked: unticking the last ticks "Exact" again. The finished line goes through the
// confidence plot (its ";INTo" column and plot).

#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kBinomial1Form;

CommandOutcome Binomial1Command(const CommandInputs& in);

// The layouts as cboLayout lists them: 0 a data column, 1 a data column and a factor level,
// 2 the counts typed (-1 none chosen).
inline constexpr std::string_view kBinomial1Layouts = "Single data column|Data column and factor level|Summary values";
int Binomial1Layout(const ControlValues& v);

}  // namespace tolvar::dialogues::statistics
