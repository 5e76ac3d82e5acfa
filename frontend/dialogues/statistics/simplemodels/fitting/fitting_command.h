#pragma once
// The fits of a distribution to data columns (Statistics > Simple Models > Gamma and Extremes):
// one builder for both dialogues, driven by a row that says what differs between them.
//
//   "GAMma X3;MAX X10;RES 0.1 500;ZER 0"                  one column, its estimates saved
//   "GAMma X1-X12;MAX;MOM;STO X20 X21 X22 X23"            several columns, results stored
//   "EXTreme X5;GUMbel;MAX;MOM"                           maximum likelihood always asked for
//   ... CR LF and the probability-plot macro of the data against the fitted distribution
//
// Every typed text passes TypedTextProblem; a column chosen from a list goes in as its reference.
// A box the layout hides adds nothing (a probability plot ticked before a list of columns was
// typed, a save box of the other layout), and the plot never takes a column the fit saves into.

#include <string_view>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

// The layouts: gamma 0 "Single column", 1 "Multiple columns"; extreme value 0 one column (or
// none yet), 1 two or more columns named in the data box.
int GammaLayout(const ControlValues& v);
int ExtremeLayout(const ControlValues& v);

// What one dialogue's fit writes, as data.
struct FittingRow {
  std::string_view word;  // the command word and its blank
  // The layout function, and the layout whose data come from the single-column list cboData
  // (-1: the data always come from txtData).
  int (*layout)(const ControlValues&);
  int singleColumnLayout;
  bool distribution;  // ";GUMbel" or ";GEV" after the data
  // While the box shows, the column its method's estimates go into.
  bool (*maxlikeBoxShown)(const ControlValues&);
  bool (*momentBoxShown)(const ControlValues&);
  bool (*plotShown)(const ControlValues&);
  int saveLayout;             // the layout that offers "Save results"
  bool zeroValue;             // ";ZER " and the value that counts as zero
  std::string_view stored;    // ";STO": the two columns that must both be given
  std::string_view extra;     // then these two, when both are given (the zeroes of a gamma fit)
  std::string_view shape2;    // then this one with GEV, given or not
  int plotModel;              // the distribution of the probability plot
};

bool GammaMaxlikeBoxShown(const ControlValues& v);
bool GammaMomentBoxShown(const ControlValues& v);
bool ExtremeMaxlikeBoxShown(const ControlValues& v);
bool ExtremeMomentBoxShown(const ControlValues& v);
bool ExtremePlotShown(const ControlValues& v);
// OK: the data box in use holds something (gamma), names at least one column (extreme value).
bool GammaDataGiven(const ControlValues& v);
bool ExtremeDataGiven(const ControlValues& v);
// Neither method is asked for (a greyed box counts as asked for).
bool NoMethodAsked(const ControlValues& v);

CommandOutcome FittingCommand(const CommandInputs& in, const FittingRow& row);
CommandOutcome GammaCommand(const CommandInputs& in);
CommandOutcome ExtremeCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::statistics
