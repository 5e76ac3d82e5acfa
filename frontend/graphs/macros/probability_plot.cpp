/*
 * Writes the command text that draws probability plots of worksheet columns. ProbabilityPlot
 * checks the model, data, limits and titles, picks free work columns, and then writes a common
 * opening, one block per data column and a closing line that removes the work columns. Each block
 * sorts the data, turns ranks into percentages and, through AppendDistributionLines, into
 * quantiles of the chosen distribution. DrawProbabilityPlot fills a TolvarPlot from its arguments
 * and makes that one call. Nothing is run here: the result is either text or a refusal.
 */
#include "frontend/graphs/macros/probability_plot.h"

#include <algorithm>
#include <array>
#include <vector>

#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/command_text_checks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::graphs::macros {
namespace {

using dialogues::BoxStyle;

constexpr std::string_view kCrLf = "\r\n";

// By Model: the suffix of the position column's name line; the title word is the suffix from
// its third character on.
constexpr std::array<std::string_view, 5> kDistributionNames = {" 'Percent", " 'Normal", " 'Gamma", " 'Exponl",
                                                                " 'Extreme"};

// Drops the blank and the apostrophe, so " 'Normal" gives "Normal". The model must be 0 to 4, as
// the index is not checked.
std::string_view TitleWord(std::int32_t model) { return kDistributionNames[static_cast<std::size_t>(model)].substr(2); }

// An empty text counts as blank.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

std::string NotEnoughFreeColumns() {
  return "Not enough free columns in the worksheet\r\nEither resize or remove some columns and try again";
}

// A distribution the method has no lines for is refused rather than drawn as the empirical plot.
PlotStatus ModelProblem(std::int32_t model) {
  if (model >= 0 && model <= 4) return std::nullopt;
  return PlotRefusal{
      "A probability plot's distribution must be 0 to 4 (Empirical, Normal, Gamma, Exponential or "
      "Extreme value), not " +
      std::to_string(model)};
}

// The lines that put the distribution's quantiles into the reference list (H6) and the
// position column (P); for the empirical plot the percentages themselves.
void AppendDistributionLines(std::string& text, std::int32_t model, const std::string& sorted,
                             const std::string& positions, const std::vector<std::string>& h) {
  auto line = [&text](const std::string& l) { text += l + std::string(kCrLf); };
  // Model lines fill h[3] with the distribution's parameters first; these two commands then turn
  // percentages into quantiles, once for the reference list and once for the positions, which are
  // overwritten in place.
  const std::string quantiles = "per " + h[4] + h[5] + ";nodis;";
  const std::string atPositions = "per " + positions + positions + ";nodis;";
  switch (model) {
    // The empirical plot keeps percentages on its axis, so the reference list is a plain copy and
    // the positions stay as they are.
    case 0: line(h[5] + "=" + h[4]); break;
    case 1:
      line(h[3] + "(1) = mean(" + sorted + "):" + h[3] + "(2) = sde(" + sorted + ")");
      line(quantiles + "nor " + h[3]);
      line(atPositions + "nor " + h[3]);
      break;
    case 2:
    case 3:
      line("gamma " + sorted + ";max " + h[3]);
      // The exponential is a gamma distribution with shape 1, so model 3 takes the gamma estimates
      // and then fixes the second parameter.
      if (model == 3) line(h[3] + "(2)=1");
      line(quantiles + "gamma " + h[3]);
      line(atPositions + "gamma " + h[3]);
      break;
    case 4:
      // Estimates by moments: the scale is the standard deviation times sqr(6)/pi, and the
      // location is the mean less 0.5772, Euler's constant, times the scale. The second element is
      // written first because the first one uses it.
      line(h[3] + "(2) = sde(" + sorted + ")*sqr(6)/pi:" + h[3] + "(1) = mea(" + sorted + ")-0.5772*" + h[3] + "(2)");
      line(quantiles + "ext " + h[3]);
      line(atPositions + "ext " + h[3]);
      break;
    default: break;
  }
}

}  // namespace

// Gives the number as typed but with a point for a decimal comma, so "2,5" becomes "2.5". A text
// with an ampersand is refused whatever the number parser would make of it.
std::optional<std::string> PlotNumberText(std::string_view typed) {
  if (typed.find('&') != std::string_view::npos || !conv::ParseNumber(typed)) return std::nullopt;
  std::string written(typed);
  std::replace(written.begin(), written.end(), ',', '.');
  return written;
}

// Works on copies of the members it changes and writes them back only when the text is made, so
// that a refused call leaves the object as it was, but for ErrorinPlot, which says it failed.
MacroText TolvarPlot::ProbabilityPlot(std::string line, std::string symbol) {
  auto refuse = [this](PlotRefusal refusal) {
    ErrorinPlot = true;
    return MacroText{{}, std::move(refusal)};
  };
  // Has to come first, because the model is later used as an unchecked index into the distribution
  // names.
  if (PlotStatus problem = ModelProblem(Model)) return refuse(*problem);

  std::string addCommand = AddCommand;
  std::string intoColumns = IntoColumns;
  std::string data = GetData(0);
  std::string newColumn;  // N: the column the caller's analysis fills when there is no data yet
  const bool newData = data.empty();
  if (newData) {
    newColumn = dialogues::NextFreeElement(ws_, dialogues::kColumns, intoColumns);
    if (newColumn.empty()) return refuse({NotEnoughFreeColumns(), BoxStyle::kInformation});
    addCommand += FactorLabel2 + " " + newColumn;
    intoColumns += newColumn;
    data = newColumn;
  } else {
    if (auto problem = conv::TypedTextProblem(data, "The data to plot")) return refuse({*problem});
    if (dialogues::CountElements(data) == 0)
      return refuse({"The data to plot, \"" + data + "\", name no column of the worksheet"});
  }

  std::string limits;
  // Limits apply only when both are filled in; a single one is ignored without being checked.
  if (!IsBlank(Ylow) && !IsBlank(Yhigh)) {
    const std::optional<std::string> low = PlotNumberText(Ylow);
    const std::optional<std::string> high = PlotNumberText(Yhigh);
    if (!low || !high) return refuse({"The limits for the data axis must be numbers"});
    // Two equal limits span no range, so the axis clause is left out. The numbers are compared,
    // not the texts, so "1" and "1.0" count as equal.
    if (*conv::ParseNumber(*low) != *conv::ParseNumber(*high))
      limits = (UseXaxis ? ";xaxis " : ";yaxis ") + *low + " " + *high;
  }

  // The data columns' titles, checked before anything is written.
  const std::vector<std::string> columns = dialogues::ElementNames(data);
  std::vector<std::string> titles;
  for (const std::string& column : columns) {
    std::string title =
        dialogues::WsGetColumnName(ws_, dialogues::ElementNumber(dialogues::ElementFromListItem(column)));
    if (title.empty()) title = column;
    // The title ends up between double quotes in the plot command, so it is checked as quoted
    // text.
    if (auto problem = conv::QuotedTextProblem(title, "The name of " + column)) return refuse({*problem});
    titles.push_back(std::move(title));
  }

  // Work columns: never one the data or the caller's analysis names.
  const std::string taken = intoColumns + data;
  // The worksheet does not change while the text is being made, so each search must be told the
  // columns already chosen; otherwise it could offer the same free column again.
  const std::string sorted = dialogues::NextFreeElement(ws_, dialogues::kColumns, taken);
  const std::string positions = dialogues::NextFreeElement(ws_, dialogues::kColumns, sorted + taken);
  const std::string helpers = dialogues::FreeElementList(ws_, dialogues::kColumns, 6, sorted + positions + taken);
  if (sorted.empty() || positions.empty() || helpers.empty())
    return refuse({NotEnoughFreeColumns(), BoxStyle::kInformation});
  // The six helpers are, in order, the 20, 50 and 80 percent points of the data, the
  // distribution's parameters, the reference percentages and their quantiles.
  const std::vector<std::string> h = dialogues::ElementNames(helpers);

  // The 1-to-1 line needs a free string to hold "x"; without one the line is left out.
  const std::string reference = Model > 0 && OneToOneLine ? dialogues::NextFreeElement(ws_, dialogues::kStrings)
                                                          : std::string();

  std::string text;
  auto append = [&text](const std::string& l) { text += l + std::string(kCrLf); };
  append(addCommand);
  // Added without a line end, so Plotline has to bring its own, as the one set in
  // DrawProbabilityPlot does.
  text += Plotline;
  append("name " + sorted + (newData ? " 'Resids" : " 'Data"));
  append("STAts " + data + ";per 20 " + h[0] + ";per 50 " + h[1] + ";per 80 " + h[2]);
  append("enter " + h[4] + ";data 5 10 20 50 80 90 95");
  append("name " + positions + std::string(kDistributionNames[static_cast<std::size_t>(Model)]));
  if (!reference.empty()) append("enter " + reference + ";data x");

  if (line.empty()) line = " 1 1 76";
  if (symbol.empty()) symbol = " 11 1 76";
  // The data go on the x axis when UseXaxis is set and on the y axis otherwise; the reference
  // lines and limits below switch with them.
  const std::string& y = UseXaxis ? positions : sorted;
  const std::string& x = UseXaxis ? sorted : positions;
  for (std::size_t j = 0; j < columns.size(); ++j) {
    append("sort " + columns[j] + sorted);
    append("par 9 " + h[0] + h[1] + h[2] + ";acc 3;ele " + conv::Str(static_cast<double>(j + 1)));
    append("%9=cou(" + sorted + ")");
    append("exit;if %9<2;mess\"Not enough data for probability plot\"");
    append("enter " + positions + ";data (1]%9)");
    // Rank times 100 over n + 1: four values get 20, 40, 60 and 80. The result stays clear of 0
    // and 100 percent, where a normal quantile would be infinite.
    append(positions + "=" + positions + "*100/(%9+1)");
    AppendDistributionLines(text, Model, sorted, positions, h);
    append("SYMbol " + y + " " + symbol);
    append("LINe " + y + " " + line);
    append("plot " + y + reference + x + (UseXaxis ? ";nol;vref %p9;href " : ";nol;href %p9;vref ") + h[5] + limits +
           ";TITle \"" + std::string(TitleWord(Model)) + " Probability Plot of " + titles[j] + "\"");
  }
  // The helpers go in any case, the sorted data and positions only with RemoveAtEnd. newColumn is
  // empty when the caller named the data, so existing data columns are not in the list.
  append((reference.empty() ? std::string() : "rem " + reference + ":") + "rem " + helpers +
         (RemoveAtEnd ? sorted + positions + newColumn : std::string()));

  // From here on nothing can refuse the call, so the object may change. The column list is emptied
  // once its names have been used.
  AddCommand = std::move(addCommand);
  IntoColumns.clear();
  dataItems_[0] = std::move(data);
  ErrorinPlot = false;
  return {std::move(text), std::nullopt};
}

MacroText DrawProbabilityPlot(const worksheet::WorksheetView& worksheet, std::string_view column, std::int32_t model,
                              std::string_view factorLabel2, bool oneToOneLine, bool useXaxis, std::string_view ylow,
                              std::string_view yhigh, bool removeAtEnd, std::string_view line, std::string_view symbol,
                              std::string_view intoColumns) {
  // Checked here at full width, because the model is narrowed to 16 bits below, where 65537 would
  // turn into a valid 1.
  if (PlotStatus problem = ModelProblem(model)) return {{}, std::move(problem)};
  TolvarPlot plot(worksheet);
  plot.IntoColumns = intoColumns;
  plot.Plotline = "REStore:COM OFF:WARn OFF\r\n";
  // Makes room for one data item before item 0 is set; ProbabilityPlot reads that item and takes a
  // free column when it is empty.
  plot.DimData(1);
  plot.SetData(dialogues::ElementFromListItem(column), 0);
  plot.FactorLabel1 = dialogues::RemoveQuotes(dialogues::NameFromListItem(column));
  plot.FactorLabel2 = factorLabel2;
  plot.Model = static_cast<std::int16_t>(model);
  plot.OneToOneLine = oneToOneLine;
  plot.UseXaxis = useXaxis;
  plot.RemoveAtEnd = removeAtEnd;
  plot.Ylow = ylow;
  plot.Yhigh = yhigh;
  return plot.ProbabilityPlot(std::string(line), std::string(symbol));
}

}  // namespace tolvar::graphs::macros
