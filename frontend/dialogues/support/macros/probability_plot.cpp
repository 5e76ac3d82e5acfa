/*
 * Builds the macro text for probability plots: sorted data against percentages, or against the
 * quantiles of a distribution fitted to that data. DrawProbabilityPlot fills a fresh TolvarPlot
 * from its arguments and hands over to ProbabilityPlot, which picks free work columns, checks the
 * texts that go into the macro and then appends one block of commands per data column. The blocks
 * share the same work columns, so a block refills what the one before left there. Nothing is
 * computed here; the means, fits and quantiles are commands for the server to carry out.
 */
#include "frontend/dialogues/support/macros/probability_plot.h"

#include <algorithm>
#include <array>
#include <vector>

#include "frontend/dialogues/support/macros/plot_support.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::macros {
namespace {

using worksheet::WorksheetView;

// By Model: the suffix of the position column's name line; the title word is the suffix from
// its third character on.
constexpr std::array<std::string_view, 5> kDistributionNames = {" 'Percent", " 'Normal", " 'Gamma", " 'Exponl",
                                                                " 'Extreme"};

// `model` indexes the table unchecked, so ModelProblem must have accepted it first.
std::string_view TitleWord(std::int32_t model) { return kDistributionNames[static_cast<std::size_t>(model)].substr(2); }

// The name itself when no column holds it yet (case aside), else the name with 2, 3, ... after
// it: columns kept from an earlier plot keep theirs, and the server refuses a name twice.
std::string ProbPlotFreeName(const WorksheetView& ws, std::string_view name) {
  // The loop below ends because at most `capacity` names can be held while the candidates all
  // differ. With "Data" and "data2" in the worksheet the result is "Data3".
  const std::int32_t capacity = worksheet::WsGetElementCapacity(ws, worksheet::kColumns);
  auto held = [&](const std::string& candidate) {
    for (std::int32_t n = 1; n <= capacity; ++n)
      if (conv::EqualsIgnoreCase(worksheet::WsGetColumnName(ws, n), candidate)) return true;
    return false;
  };
  std::string candidate(name);
  for (std::int32_t k = 2; held(candidate); ++k) candidate = std::string(name) + std::to_string(k);
  return candidate;
}

PlotRefusal NotEnoughFreeColumns() {
  return Refusal("Not enough free columns in the worksheet\r\nEither resize or remove some columns and try again",
                 dialogues::BoxStyle::kInformation);
}

// A distribution the method has no lines for is refused rather than drawn as the empirical plot.
PlotStatus ModelProblem(std::int32_t model) {
  if (model >= 0 && model <= 4) return std::nullopt;
  return Refusal(
      "A probability plot's distribution must be 0 to 4 (Empirical, Normal, Gamma, Exponential or "
      "Extreme value), not " +
      std::to_string(model));
}

// The lines that put the distribution's quantiles into the reference list (H6) and the
// position column (P); for the empirical plot the percentages themselves.
void AppendDistributionLines(std::string& text, std::int32_t model, const std::string& sorted,
                             const std::string& positions, const std::vector<std::string>& h) {
  // h[3] holds the fitted parameters, h[4] the percentages for the reference lines and h[5] the
  // places where those lines are drawn.
  auto line = [&text](const std::string& l) { text += l + std::string(kCrLf); };
  const std::string quantiles = "per " + h[4] + h[5] + ";nodis;";
  // Input and output are the same column: the percentages are overwritten by their quantiles, so
  // the caller has to enter them again for the next data column.
  const std::string atPositions = "per " + positions + positions + ";nodis;";
  switch (model) {
    case 0: line(h[5] + "=" + h[4]); break;
    case 1:
      line(h[3] + "(1) = mean(" + sorted + "):" + h[3] + "(2) = sde(" + sorted + ")");
      line(quantiles + "nor " + h[3]);
      line(atPositions + "nor " + h[3]);
      break;
    case 2:
    case 3:
      line("gamma " + sorted + ";max " + h[3]);
      // An exponential distribution is a gamma with shape 1, so the gamma fit is reused and its
      // second parameter overwritten. This has to come after the fit and before the quantile
      // lines.
      if (model == 3) line(h[3] + "(2)=1");
      line(quantiles + "gamma " + h[3]);
      line(atPositions + "gamma " + h[3]);
      break;
    case 4:
      // Moment estimates of the extreme value distribution, 0.5772 being Euler's constant. The
      // second parameter is computed first because the first one uses it: mean 50 and standard
      // deviation 10 give about 7.80, then 50 - 0.5772*7.80 = 45.50.
      line(h[3] + "(2) = sde(" + sorted + ")*sqr(6)/pi:" + h[3] + "(1) = mea(" + sorted + ")-0.5772*" + h[3] + "(2)");
      line(quantiles + "ext " + h[3]);
      line(atPositions + "ext " + h[3]);
      break;
    default: break;
  }
}

}  // namespace

// Gives the number as it is written into a macro, with decimal commas turned into points ("2,5"
// becomes "2.5"), or nothing when the text is no number or holds an ampersand.
std::optional<std::string> PlotNumberText(std::string_view typed) {
  if (typed.find('&') != std::string_view::npos || !conv::ParseNumber(typed)) return std::nullopt;
  std::string written(typed);
  std::replace(written.begin(), written.end(), ',', '.');
  return written;
}

MacroText TolvarPlot::ProbabilityPlot(std::string line, std::string symbol) {
  // Set before the copy is made, so it stays true on a refusal; only the copy kept after a
  // complete run carries false.
  ErrorinPlot = true;
  std::string text;
  const PlotStatus refusal = KeepIfWritten(*this, [&](TolvarPlot& p) -> PlotStatus {
    if (PlotStatus problem = ModelProblem(p.Model)) return problem;
    const WorksheetView& ws = p.ws_;

    std::string data = p.GetData(0);
    std::string newColumn;  // N: the column the caller's analysis fills when there is no data yet
    const bool newData = data.empty();
    if (newData) {
      // Not a column the analysis saves into, nor one a new name it saves into will take.
      newColumn = dialogues::WorkingColumn(ws, dialogues::WithNewNameColumns(ws, p.IntoColumns));
      if (newColumn.empty()) return NotEnoughFreeColumns();
      // FactorLabel2 serves here as command text, not as a label: it is put before the new column
      // in AddCommand, so that the analysis fills the column.
      p.AddCommand += p.FactorLabel2 + " " + newColumn;
      p.IntoColumns += newColumn;
      p.dataItems_[0] = data = newColumn;
    } else {
      PlotStatus problem = ReferenceProblem(data, "The data to plot");
      if (!problem && worksheet::CountElements(data) == 0)
        problem = Refusal("The data to plot, \"" + data + "\", name no column of the worksheet");
      if (problem) {
        problem->dataItem = 0;
        return problem;
      }
    }

    std::string limits;
    // Limits count only when both are given; a single one is ignored without a refusal.
    if (!conv::TrimBlanks(p.Ylow).empty() && !conv::TrimBlanks(p.Yhigh).empty()) {
      const std::optional<std::string> low = PlotNumberText(p.Ylow);
      const std::optional<std::string> high = PlotNumberText(p.Yhigh);
      if (!low || !high) {
        PlotRefusal problem = Refusal("The limits for the data axis must be numbers");
        // Index of the limit at fault, 0 for the low one and 1 for the high one; 0 when both are
        // bad.
        problem.limit = low ? 1 : 0;
        return problem;
      }
      // Compared as numbers, so "1" and "1.0" are equal too; equal limits would span no range and
      // leave the axis without limits.
      if (*conv::ParseNumber(*low) != *conv::ParseNumber(*high))
        limits = (p.UseXaxis ? ";xaxis " : ";yaxis ") + *low + " " + *high;
    }

    const std::vector<std::string> columns = worksheet::ElementNames(data);
    std::vector<std::string> titles;
    for (const std::string& column : columns) {
      std::string title =
          worksheet::WsGetColumnName(ws, worksheet::ElementNumber(dialogues::ElementFromListItem(column)));
      if (title.empty()) title = column;
      if (PlotStatus problem = TitleTextProblem(title, "The name of " + column)) return problem;
      titles.push_back(std::move(title));
    }

    // Work columns: never one that the data or the caller's analysis names, or that a new name
    // the analysis saves into takes.
    const std::string taken = dialogues::WithNewNameColumns(ws, p.IntoColumns) + " " + data;
    // Choosing a column does not change the worksheet view, so each search must be told the
    // columns chosen before it, or it could return the same one again.
    const std::string sorted = dialogues::WorkingColumn(ws, taken);
    const std::string positions = dialogues::WorkingColumn(ws, sorted + taken);
    const std::string helpers = dialogues::WorkingColumns(ws, 6, sorted + positions + taken);
    if (sorted.empty() || positions.empty() || helpers.empty()) return NotEnoughFreeColumns();
    const std::vector<std::string> h = worksheet::ElementNames(helpers);

    // The 1-to-1 line needs a free string to hold "x"; without one the line is left out.
    const std::string reference = p.Model > 0 && p.OneToOneLine ? dialogues::NextFreeElement(ws, worksheet::kStrings)
                                                                : std::string();

    auto append = [&text](const std::string& l) { text += l + std::string(kCrLf); };
    // AddCommand goes first because it may fill the column that the later lines read. Plotline is
    // added without a line end, since it brings its own.
    append(p.AddCommand);
    text += p.Plotline;
    append("name " + sorted + " '" + ProbPlotFreeName(ws, newData ? "Resids" : "Data"));
    // Run once for the whole data list; the loop below picks the values belonging to its column by
    // element number, counted from 1.
    append("STAts " + data + ";per 20 " + h[0] + ";per 50 " + h[1] + ";per 80 " + h[2]);
    append("enter " + h[4] + ";data 5 10 20 50 80 90 95");
    append("name " + positions + " '" +
           ProbPlotFreeName(ws, kDistributionNames[static_cast<std::size_t>(p.Model)].substr(2)));
    if (!reference.empty()) append("enter " + reference + ";data x");

    if (line.empty()) line = " 1 1 76";
    if (symbol.empty()) symbol = " 11 1 76";
    const std::string& y = p.UseXaxis ? positions : sorted;
    const std::string& x = p.UseXaxis ? sorted : positions;
    for (std::size_t j = 0; j < columns.size(); ++j) {
      append("sort " + columns[j] + sorted);
      append("par 9 " + h[0] + h[1] + h[2] + ";acc 3;ele " + conv::Str(static_cast<double>(j + 1)));
      append("%9=cou(" + sorted + ")");
      append("exit;if %9<2;mess\"Not enough data for probability plot\"");
      append("enter " + positions + ";data (1]%9)");
      // Dividing by the count plus 1 keeps the percentages strictly between 0 and 100, where the
      // quantiles are finite: four values give 20, 40, 60 and 80.
      append(positions + "=" + positions + "*100/(%9+1)");
      AppendDistributionLines(text, p.Model, sorted, positions, h);
      append("SYMbol " + y + " " + symbol);
      append("LINe " + y + " " + line);
      // The percentile lines (%p9) cross the data axis and the lines from h[5] the distribution
      // axis, so vref and href swap along with x and y.
      append("plot " + y + reference + x + (p.UseXaxis ? ";nol;vref %p9;href " : ";nol;href %p9;vref ") + h[5] +
             limits + ";TITle \"" + std::string(TitleWord(p.Model)) + " Probability Plot of " + titles[j] + "\"");
    }
    // The helpers and the string go in either case. Without RemoveAtEnd the sorted data, the
    // positions and a new data column remain, which is why a later plot has to look for free
    // names.
    append((reference.empty() ? std::string() : "rem " + reference + ":") +
           dialogues::RemovalKeepingNames(
               ws, "rem ", helpers + (p.RemoveAtEnd ? sorted + positions + newColumn : std::string()), kCrLf));

    p.IntoColumns.clear();
    p.ErrorinPlot = false;
    return std::nullopt;
  });
  if (refusal) return {{}, refusal};
  return {std::move(text), std::nullopt};
}

MacroText DrawProbabilityPlot(const worksheet::WorksheetView& worksheet, std::string_view column, std::int32_t model,
                              std::string_view factorLabel2, bool oneToOneLine, bool useXaxis, std::string_view ylow,
                              std::string_view yhigh, bool removeAtEnd, std::string_view line, std::string_view symbol,
                              std::string_view intoColumns) {
  // Checked at full width, before the narrowing to 16 bits below, which would turn 65537 into 1
  // and draw a normal plot.
  if (PlotStatus problem = ModelProblem(model)) return {{}, std::move(problem)};
  TolvarPlot plot(worksheet);
  plot.IntoColumns = intoColumns;
  plot.Plotline = "REStore:COM OFF:WARn OFF\r\n";
  plot.DimData(1);
  plot.SetData(dialogues::ElementFromListItem(column), 0);
  plot.FactorLabel1 = worksheet::RemoveQuotes(dialogues::NameFromListItem(column));
  plot.FactorLabel2 = factorLabel2;
  plot.Model = static_cast<std::int16_t>(model);
  plot.OneToOneLine = oneToOneLine;
  plot.UseXaxis = useXaxis;
  plot.RemoveAtEnd = removeAtEnd;
  plot.Ylow = ylow;
  plot.Yhigh = yhigh;
  return plot.ProbabilityPlot(std::string(line), std::string(symbol));
}

}  // namespace tolvar::dialogues::macros
