#pragma once
// The command text of a distribution's plot: the free strings that hold the curves' formulas and
// the free data columns of a discrete distribution's values and probabilities, their line styles,
// and the lines of the plot's layout (which curves it shows).
//
// Only free elements are taken: an element that holds data or is locked is never cleared to
// make room.

#include <array>
#include <optional>
#include <string>

#include "frontend/dialogues/statistics/distributions/probability/distribution_plot_values.h"
#include "frontend/dialogues/support/model/outside_names.h"

namespace tolvar::dialogues::statistics {

// The elements a plot works in: strings 0 to 2 hold the formulas of curves 0 to 2; columns 0 and
// 1 the x values and their probabilities, 2 and 3 the totals of the exact sampling distribution
// and theirs. "" for an element the plot does not use.
struct DistributionPlotElements {
  std::array<std::string, 3> strings;
  std::array<std::string, 4> columns;
  std::string lineStyles;  // the "LINe" lines, each ending with CR LF
  std::string styled;      // the elements those lines style, in their order, a blank between two
  std::string removal;     // the "REMove" lines for "Remove after fit"
  std::string reused;      // "REMove " and, each after a blank, the strings taken again, cleared first
};

// The refusal when too few elements are free.
inline constexpr std::string_view kNoFreeElementsMessage =
    "No free strings or columns for the plot: all others hold data or are locked.\r\n"
    "Either unlock, or remove data or strings, or increase size of worksheet.\r\n"
    "Tick \"Remove after fit\" to have each plot remove the strings and columns it fills.";

// The refusal when too few elements are free: kNoFreeElementsMessage, or, where strings that hold
// curves of an earlier run (by their shape) and that the dialogue's record does not name would
// make room, a message that names them and what frees them. The dialogue's record is lost when
// the program starts again, so its own earlier curves are then as the user's to it.
std::string NoFreeElementsRefusal(const WorksheetView& ws, const DistributionPlotRequest& request,
                                  const DistributionPlotEntries& entries);

// The elements the plot's curves need, or nothing when too few are free. Elements that hold data
// are never taken, with one exception: when no string is free, a string that the dialogue's own
// earlier plot filled (`plotStringNames`), that still holds the formula that plot entered and
// that is not locked is taken again and cleared first. A string the user has filled since is the
// user's. The columns are working columns (WorkingColumns): an empty column that bears a name the
// user gave is taken only when no other is free.
std::optional<DistributionPlotElements> ReserveDistributionPlotElements(const WorksheetView& ws,
                                                                        const DistributionPlotRequest& request,
                                                                        const DistributionPlotEntries& entries);

// Which curves the plot shows: 0 the distribution; 1 with a second curve (second distribution,
// normal approximation or exact sampling distribution); 2 with the normal sampling
// distribution; 3 three curves; 4 the mixture alone; for a discrete distribution 5 its
// probabilities, 6 with a normal curve, 8 with the exact sampling distribution, 9 with the exact
// and the normal sampling distributions.
int DistributionPlotLayout(const DistributionPlotRequest& request, bool sample);

// The whole text of a plot, and what it leaves in the strings it reserved.
struct DistributionPlotLines {
  // An empty first line, the line styles, the layout's lines ending with the "plot" line, and the
  // removal lines with "Remove after fit".
  std::string text;
  // The formula each of strings 0 to 2 holds once the text has run; "" for a string the text
  // leaves empty (not drawn, or removed after the fit).
  std::array<std::string, 3> formulas;
};
DistributionPlotLines DistributionPlotText(const DistributionPlotRequest& request, const DistributionPlotValues& values,
                                           const DistributionPlotElements& elements);

// The strings the dialogue records after a plot, each with the fingerprint of the formula it
// holds: the ones this plot filled, and for a curve it did not draw the string an earlier plot
// filled for it, while that string still holds its formula.
std::string PlotStringNamesAfter(const WorksheetView& ws, const DistributionPlotRequest& request,
                                 const DistributionPlotElements& elements, const std::array<std::string, 3>& formulas);

}  // namespace tolvar::dialogues::statistics
