#pragma once
// Under "Plot" the probability distributions dialogue draws the chosen distribution itself: it
// computes the curves' moments, ranges, reference lines and title, writes each density as a
// formula for the server's calculator (discrete probabilities into columns), reserves free
// strings and columns for them and plots them. The server evaluates and draws; it is asked for
// no statistics.

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

// The whole text of a plot, from the dialogue's values (its controls by name) and the
// worksheet, or the refusal that keeps the dialogue open.
CommandOutcome DistributionPlotCommand(const CommandInputs& in);

// The elements whose lines the plot styles, as OK would reserve them now ("S1 S2"; for the
// binomial and Poisson the probability columns first, "X6 X8 S1"): the columns the line and symbol
// dialogue offers (the "Specify Line Styles" button). Their parameters need not be typed yet; a
// worksheet without room for them refuses as OK would.
CommandOutcome DistributionStyledElements(const CommandInputs& in);

}  // namespace tolvar::dialogues::statistics
