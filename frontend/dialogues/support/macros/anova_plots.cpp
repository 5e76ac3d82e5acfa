// The plots that go with an analysis of variance or a regression: the sums-of-squares pictures,
// the means of one or two factors (with the sed and lsd bars) and the residuals.
#include <initializer_list>
#include <string>

#include "frontend/dialogues/support/macros/plot_support.h"
#include "frontend/dialogues/support/macros/tolvar_plot.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::macros {
namespace {

using worksheet::kColumns;

constexpr std::string_view kNolegend = "nol";
constexpr std::string_view kColumnWhat = "A column name in the plot";

// The number of levels of a factor column; the worksheet's text read as a number, so that no
// worksheet (an empty text) is an error, as reading it was.
std::int16_t FactorLevels(const worksheet::WorksheetView& ws, std::int32_t column) {
  return conv::CInt(worksheet::WsGetNoOfFactorLevels(ws, column));
}

// Needed where a number has to stand directly against other text: 4 levels must give "(1]4)" with
// no blank inside.
std::string Trimmed(const std::string& text) { return std::string(conv::TrimBlanks(text)); }

std::string Line(std::string text) { return text + std::string(kCrLf); }

// The first of `references` (the data items from the first on) that cannot be written into the
// macro, as a refusal about that item.
PlotStatus ReferencesProblem(std::initializer_list<std::string_view> references) {
  // The position in the list becomes the item number, so callers pass the items in order without
  // gaps. PlotResidsAnova puts an empty entry first to keep its columns at 1 and 2.
  int item = 0;
  for (std::string_view r : references) {
    if (PlotStatus problem = ReferenceProblem(r, kColumnWhat)) {
      problem->dataItem = item;
      return problem;
    }
    ++item;
  }
  return std::nullopt;
}

// A refusal about data item `item`.
PlotStatus AboutItem(PlotStatus problem, int item) {
  // No problem passes through as no problem, so the call can wrap a check inside an if.
  if (problem) problem->dataItem = item;
  return problem;
}

// The text without one leading and one trailing apostrophe.
std::string WithoutOuterApostrophes(std::string_view text) {
  // The text is tested for emptiness again before the second cut, because a lone apostrophe is
  // used up by the first. Apostrophes further in stay.
  if (!text.empty() && text.front() == '\'') text.remove_prefix(1);
  if (!text.empty() && text.back() == '\'') text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

// Builds four plots one after another: the data with the mean, then the total, model and residual
// deviations. ErrorinPlot is set at the start and cleared on `p` only after the last plot, so a
// refusal on the way returns before that point. The working columns and parameters 8 and 9 are
// reused from plot to plot, which makes the order of the steps matter.
PlotStatus TolvarPlot::PlotAnova(std::string_view whichOne) {
  ErrorinPlot = true;
  return KeepIfWritten(*this, [&](TolvarPlot& p) -> PlotStatus {
    if (PlotStatus refusal = p.FindFreeStructuresAnova(3, true, true, false)) return refusal;
    const std::string &d0 = p.GetData(0), &d1 = p.GetData(1), &d2 = p.GetData(2), &d3 = p.GetData(3);
    const std::string &e0 = p.GetExtraData(0), &e1 = p.GetExtraData(1), &e2 = p.GetExtraData(2);
    if (PlotStatus problem = ReferencesProblem({d0, d1, d2, d3})) return problem;
    const bool oneway = whichOne == "Oneway";
    std::int32_t n = 0;
    std::string range;
    if (oneway) {
      // For one factor, n counts levels and the range runs from 0 to n + 1, one step beyond the
      // levels at either end: 4 levels give 0 to 5. Otherwise n is the length of the response
      // column and the range stays empty.
      n = FactorLevels(p.ws_, p.FactorLevel1);
      range = "0 " + conv::Str(n + 1);
    } else {
      p.AddCommand = Line(";fval " + d1 + ";resid " + d2);
      // The response by name too: a column given by its name has its length all the same.
      n = worksheet::WsGetElementLength(p.ws_, kColumns, worksheet::ElementNumberFromReference(p.ws_, d0));
    }
    const std::string units = "=mean(" + d0 + ")*1;units " + conv::Str(n);
    if (oneway)
      p.SetColumnforPlot(d1, {}, {}, "0", "14,8,65");
    else
      p.SetColumnforPlot(d1, {}, {}, "11 1 65", "0");
    p.SetColumnforPlot(e0, units, {}, "11 1 65", "0");
    p.SetColumnforPlot(d0, {}, {}, "0", "11,2,76");
    p.SetColumnforPlot(d2, {}, {}, "0", "11,2,77");
    // The plot that follows refers to this value as %p9. Later plots set parameter 9 again, so
    // this line has to stay ahead of the first plot and behind the column it reads.
    p.Plotline += Line("PAR 9 " + e0 + ";ELE 1");
    if (oneway) {
      p.Plotline += Line("enter " + e1 + ";data (1]" + Trimmed(conv::Str(n)) + ")");
      MakeTolvarPlot(p.Plotline, d1 + e0, e1, {}, range, {}, d0 + d3, "%p9", {},
                     "Data with overall mean and treatment means", {}, {}, kNolegend);
    } else {
      MakeTolvarPlot(p.Plotline, d0 + d1 + e0, d3, {}, {}, {}, {}, "%p9", {}, "Data with overall mean and fitted model",
                     {}, {}, kNolegend);
    }
    p.SetColumnforPlot(e2, "=" + d0 + "- mean(" + d0 + ")", {}, {}, " 11 1 65");
    // Lower and upper bounds taken from the total deviations, with 1 to spare: deviations from -3
    // to 5 give -4 and 6. The three sums-of-squares plots are all given these same bounds, so
    // their spreads can be compared by eye.
    p.SetColumnforPlot("%9", "=min(" + e2 + ")-1", {});
    p.SetColumnforPlot("%8", "=max(" + e2 + ")+1", {});
    p.Plotline += Line("PAR 9 TSS;eval;acc 4:par 8 TDF%;eval;acc 4");
    MakeTolvarPlot(p.Plotline, e2, d3, {}, range, "%9 %8", {}, "0", {}, "Total ssq = %p9 with %p8 d.f.", {}, {},
                   kNolegend);
    p.Plotline += Line("PAR 9 FSS;eval;acc 4:par 8 FDF%;eval;acc 4");
    // Fitted value less the overall mean, the part of each total deviation that the model accounts
    // for.
    const std::string modelDeviations = "=" + d1 + "-mean(" + d0 + ")";
    if (oneway) {
      // e0 held the overall mean for the first plot and is overwritten here, so the first plot has
      // to be made before this.
      p.SetColumnforPlot(e0, modelDeviations, {}, "2 1 65", "14 10 65");
      MakeTolvarPlot(p.Plotline, e0, e1, {}, range, "%9 %8", {}, "0", {},
                     "Model (treatment) ssq = %p9 with %p8 d.f.", {}, {}, kNolegend);
    } else {
      p.SetColumnforPlot(e0, modelDeviations, {}, "2 1 65", "0");
      // A copy of e0, because a column carries one style: the two are plotted together with
      // different settings.
      p.SetColumnforPlot(e1, "=" + e0, {}, "1 1 64", "0");
      MakeTolvarPlot(p.Plotline, e0 + e1, d3, {}, {}, "%9 %8", {}, "0", {}, "Model ssq = %p9 with %p8 d.f.", {}, {},
                     kNolegend);
    }
    p.Plotline += Line("PAR 9 ESS;eval;acc 4:par 8 EDF%;eval;acc 4");
    MakeTolvarPlot(p.Plotline, d2, d3, {}, range, "%9 %8", {}, "0", {}, "Residual ssq = %p9 with %p8 d.f.", {}, {},
                   kNolegend);
    p.ErrorinPlot = false;
    return std::nullopt;
  });
}

// Plots the means of one factor, with the data, confidence limits or the sed and lsd bars added as
// asked. As in PlotAnova, ErrorinPlot is cleared only once the plot is written.
PlotStatus TolvarPlot::PlotMeansAnova(bool data, bool line, std::string_view se, bool addMeanSE) {
  ErrorinPlot = true;
  // Asked for both, the limits get columns of their own instead of overwriting the bars'.
  const bool limits = !se.empty();
  const bool limitsBesideBars = limits && addMeanSE;
  return KeepIfWritten(*this, [&](TolvarPlot& p) -> PlotStatus {
    if (PlotStatus refusal = p.FindFreeStructuresAnova(limitsBesideBars ? 6 : 4, true, false, limits)) return refusal;
    const std::string &d0 = p.GetData(0), &d1 = p.GetData(1), &d2 = p.GetData(2), &d3 = p.GetData(3);
    const std::string &e0 = p.GetExtraData(0), &e1 = p.GetExtraData(1);
    // SedLsdLines writes into extra columns 2 and 3. Limits alone may use those two; together with
    // the bars they move to 4 and 5, which is why six extra columns are asked for above.
    const std::string& upper = p.GetExtraData(limitsBesideBars ? 4 : 2);
    const std::string& lower = p.GetExtraData(limitsBesideBars ? 5 : 3);
    if (PlotStatus problem = ReferencesProblem({d0, d1, d2, d3})) return problem;
    // The label of the factor, data item 3.
    const std::string factor = WithoutOuterApostrophes(p.FactorLabel1);
    if (PlotStatus problem = AboutItem(TitleTextProblem(factor, "The name of the factor"), 3)) return problem;

    const std::int16_t n = FactorLevels(p.ws_, p.FactorLevel1);
    const std::string meanLine = line ? "1 1 76" : "0";
    std::string overlay;
    std::string limitColumns;
    std::string title;
    p.SetColumnforPlot(e0, "=mean(" + d0 + ")*1;units " + conv::Str(n), {}, "1 1 65", "0");
    p.Plotline += Line("PAR 9 " + e0 + ";ELE 1");
    if (data) {
      p.SetColumnforPlot(d0, {}, {}, "0", "11,0,76");
      overlay = d0 + d3;
      p.SetColumnforPlot(d1, {}, "trmean", meanLine, "14,8,76");
      title = "Data and means for factor " + factor;
    } else {
      p.SetColumnforPlot(d1, {}, "trmean", meanLine, "6,5,76");
      title = "Means for levels of " + factor;
    }
    // Called after parameter 9 is set, because the lines it adds centre the bars on %p9. It gives
    // an empty text when no bars can be worked out, and the plot is then made without them.
    if (addMeanSE) overlay = p.SedLsdLines();
    if (limits) {
      // The 0.975 point of t leaves 2.5% in each tail, which gives two-sided 95% limits. With a
      // mean of 10, a d2 value of 1.5 and a t of 2, the limits are 7 and 13.
      p.SetColumnforPlot(lower, "=" + d1 + "-" + d2 + "*tde(.975,edf%)", "L95%", "0", "14,8,65");
      p.SetColumnforPlot(upper, "=" + d1 + "+" + d2 + "*tde(.975,edf%)", "U95%", "0", "14,8,68");
      limitColumns = upper + lower;
    }
    p.SetColumnforPlot(e1, "(1]" + Trimmed(conv::Str(n)) + ")", "Factor", {}, {}, conv::Str(n));
    MakeTolvarPlot(p.Plotline, d1 + limitColumns, e1, {}, "0 " + conv::Str(n + 1), {}, overlay, "%p9", {}, title, {},
                   {}, {});
    p.ErrorinPlot = false;
    return std::nullopt;
  });
}

// Adds the macro lines that work out two vertical bars, one sed and one lsd long, and returns the
// column of heights followed by the column of positions, ready for use as an overlay. The caller
// must have set parameter 9 and reserved at least four extra columns. A factor without levels, or
// an exception while reading, gives an empty text before anything is added to Plotline.
std::string TolvarPlot::SedLsdLines() {
  std::string e2, e3;
  float r = 0;
  try {
    const std::int16_t a = FactorLevels(ws_, FactorLevel1);
    if (a == 0) return {};
    // Average number of values behind a mean: the column's length divided by the levels of each
    // factor. 24 values with 4 and 3 levels give 24 / 4 / 3 = 2.
    r = conv::CSng(static_cast<double>(worksheet::WsGetElementLength(ws_, kColumns, FactorLevel1)) / a);
    // FactorLevel2 is above 0 only when a second factor takes part; the division then makes r the
    // count per combination of levels.
    if (FactorLevel2 > 0) {
      const std::int16_t b = FactorLevels(ws_, FactorLevel2);
      if (b == 0) return {};
      r = conv::CSng(static_cast<double>(r) / b);
    }
    e2 = GetExtraData(2);
    e3 = GetExtraData(3);
  } catch (const std::exception&) {
    return {};
  }
  const std::string half = conv::StrSingle(r);
  // Half of each bar, since it is drawn up and down from the centre. With r = 2 and SDE = 3 the
  // sed is 3 * sqrt(2 / 2) = 3 and its half 1.5; a t of 2 makes the lsd's half 3. Elements 2 and 3
  // are only scratch space here: parameters 8 and 7 pick them up before the next line overwrites
  // them.
  Plotline += Line(e2 + "(1)=%p9:" + e2 + "(2)=SDE*SQR(2/" + half + ")/2:" + "par 8 " + e2 + ";ele 2:" + e2 +
                   "(3)=%p8*tde(0.975,EDF%):" + "par 7 " + e2 + ";ele 3");
  // Each bar goes from the centre to its top and then its bottom. With a centre of 10 and halves
  // of 1.5 and 3, the seven heights are 10, 11.5, 8.5, 10 for the sed and 10, 13, 7 for the lsd.
  Plotline += Line(e2 + "(2)=%p9+%p8:" + e2 + "(3)=%p9-%p8:" + e2 + "(4)=%p9:" + e2 + "(5)=%p9:" + e2 +
                   "(6)=%p9+%p7:" + e2 + "(7)=%p9-%p7");
  // Four positions at 0.4 and three at 0.6 match the seven heights; a change to one list needs the
  // same change in the other. In PlotMeansAnova, whose axis starts at 0, this puts the bars to the
  // left of level 1.
  Plotline += Line("ent " + e3 + ";data 4(0.4) 3(0.6)");
  SetColumnforPlot(e2, {}, "sed&lsd", "1 1 76", "14,3,76");
  return e2 + e3;
}

// Plots the means of two factors. Five extra columns are needed: the means, the levels of either
// factor, a working column, and number 3, which is used only by SedLsdLines.
PlotStatus TolvarPlot::PlotmeansAnova2(bool line, bool addMeanSE) {
  ErrorinPlot = true;
  return KeepIfWritten(*this, [&](TolvarPlot& p) -> PlotStatus {
    if (PlotStatus refusal = p.FindFreeStructuresAnova(5, true, false, false)) return refusal;
    const std::string &d0 = p.GetData(0), &d1 = p.GetData(1);
    const std::string &e0 = p.GetExtraData(0), &e1 = p.GetExtraData(1), &e2 = p.GetExtraData(2),
                      &e4 = p.GetExtraData(4);
    if (PlotStatus problem = ReferencesProblem({d0, d1})) return problem;
    // The shortened label becomes a column name, Variety giving Varietm, while the full label goes
    // into the title. That is why each factor is checked twice below, by different rules.
    const std::string name1 = LeftCharacters(p.FactorLabel1, 6) + "m";
    const std::string name2 = LeftCharacters(p.FactorLabel2, 6) + "m";
    if (PlotStatus problem = ColumnNameProblem(name1, "The name of the first factor")) return problem;
    if (PlotStatus problem = ColumnNameProblem(name2, "The name of the second factor")) return problem;
    if (PlotStatus problem = TitleTextProblem(p.FactorLabel1, "The name of the first factor")) return problem;
    if (PlotStatus problem = TitleTextProblem(p.FactorLabel2, "The name of the second factor")) return problem;

    const std::int16_t c1 = FactorLevels(p.ws_, p.FactorLevel1);
    const std::int16_t c2 = FactorLevels(p.ws_, p.FactorLevel2);
    // The working factor's levels: its label column, or else its number of levels.
    const auto levels = [&p](std::int16_t column, std::int16_t count) {
      const std::int32_t label = worksheet::WsGetElementLabel(p.ws_, kColumns, column);
      // A factor whose label column is 12 gives "L12"; one without labels gives its number of
      // levels.
      return label == 0 ? conv::Str(count) : "L" + Trimmed(conv::Str(label));
    };
    const std::string levels1 = levels(p.FactorLevel1, c1);
    const std::string levels2 = levels(p.FactorLevel2, c2);
    const std::string factors = "x" + std::to_string(p.FactorLevel1) + " x" + std::to_string(p.FactorLevel2);
    std::string overlay;
    // e2 serves three purposes in turn: the result of int, read by stats as its by column; then
    // the overall mean; then the bars of SedLsdLines. The stats line must come before e2 is
    // overwritten.
    p.Plotline += Line("int " + factors + e2);
    p.Plotline += Line("stats " + d1 + factors + ";by " + e2 + ";means " + e1 + e0 + e4);
    p.SetColumnforPlot(e1, {}, "trmean", line ? "1 1 64" : "0", line ? "8 0 64" : "8 2 64");
    p.SetColumnforPlot(e0, {}, name1, {}, {}, levels1);
    p.SetColumnforPlot(e4, {}, name2, {}, {}, levels2);
    p.SetColumnforPlot(e2, "=mean(" + d0 + ")*1;units " + conv::Str(c1), {});
    p.Plotline += Line("PAR 9 " + e2 + ";ELE 1");
    if (addMeanSE) overlay = p.SedLsdLines();
    MakeTolvarPlot(p.Plotline, e1, e0, e4, {}, {}, overlay, "%p9", {},
                   "Means plot for " + p.FactorLabel1 + " by " + p.FactorLabel2, {}, {}, {});
    p.ErrorinPlot = false;
    return std::nullopt;
  });
}

// Plots residuals against another column, or against the fitted values when `otherX` is false. In
// the first case d1 is an existing column and is only read; in the second the analysis is told to
// store the fitted values there.
PlotStatus TolvarPlot::PlotResidsAnova(bool otherX, bool standardised, std::string_view typeX) {
  ErrorinPlot = true;
  return KeepIfWritten(*this, [&](TolvarPlot& p) -> PlotStatus {
    const std::string option = standardised ? "Sresids " : "Resids ";
    std::string title = standardised ? "Standardised residuals against " : "Simple residuals against ";
    // These values reach the plot as %p5: a line at 0 for simple residuals, and lines from -2 to 2
    // for standardised ones.
    p.Plotline += Line(standardised ? "par 5 -2 -1 0 1 2" : "par 5 0");
    if (PlotStatus refusal = p.FindFreeStructuresAnova(1, true, true, false)) return refusal;
    const std::string &d1 = p.GetData(1), &d2 = p.GetData(2);
    if (PlotStatus problem = ReferencesProblem({{}, d1, d2})) return problem;
    if (otherX) {
      std::string against = dialogues::NameFromListItem(d1);
      // The closing apostrophe goes first, so the search that follows finds the opening one: C3
      // 'Yield' becomes C3 Yield.
      if (!against.empty() && against.back() == '\'') against.pop_back();
      if (const std::size_t quote = against.find('\''); quote != std::string::npos) against.erase(quote, 1);
      if (PlotStatus problem = AboutItem(TitleTextProblem(against, "The name of the column"), 1)) return problem;
      p.AddCommand = Line(";" + option + d2);
      p.SetColumnforPlot(d2, {}, option, "0", "11,2,76");
      title += against;
    } else {
      if (PlotStatus problem = TitleTextProblem(typeX, "The kind of fitted values")) return problem;
      p.AddCommand = Line(";fval " + d1 + ";" + option + d2);
      p.SetColumnforPlot(d2, {}, option, "0", "11,2,76");
      p.SetColumnforPlot(d1, {}, "Fitted", {});
      title += "Fitted values" + std::string(typeX);
    }
    // Scaling by 10, stepping out by 1 and dividing by 10 again below leaves a margin of 0.1 at
    // either end: a smallest value of 2.34 gives 22.4 and then 2.24. The divided values land in
    // parameters 6 and 7, which the plot takes as its range.
    p.SetColumnforPlot("%6", "=10*min(" + d1 + ")-1", {});
    p.SetColumnforPlot("%7", "=10*max(" + d1 + ")+1", {});
    p.Plotline += Line("par 6 %6/10;eval:par 7 %7/10;eval");
    MakeTolvarPlot(p.Plotline, d2, d1, {}, "%p6 %p7", {}, {}, "%p5", {}, title, {}, {}, kNolegend);
    p.ErrorinPlot = false;
    return std::nullopt;
  });
}

}  // namespace tolvar::dialogues::macros
