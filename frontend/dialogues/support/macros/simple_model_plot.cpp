// Plot: the macro of the simple-model dialogues' plot, the data with the confidence limits and
// the other limits of the analysis. The analysis saves its results into IntoColumn; the macro
// reads the rows that Percentlimits chose into parameter 9 and enters them, with their x
// positions, groups and labels, into the work columns before one PLOt.

#include "frontend/dialogues/support/macros/simple_model_support.h"
#include "frontend/dialogues/support/macros/tolvar_plot.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues::macros {

namespace {

constexpr int kDataColumns = 3;

// Sign keeps the blank before a number that is zero or positive, so "0 " + Sign(12) gives "0  12";
// Bare gives "12" for places such as "(1]12)", where the number joins the text before it.
std::string Sign(int value) { return SignForm(value); }
std::string Bare(int value) { return BareForm(value); }

PlotRefusal ColumnsTooShort(int length) {
  return PlotRefusal{"Columns too long to stack data for graph\r\nNeed to resize worksheet to make columns at least " +
                     Sign(length) + " long."};
}

}  // namespace

// Writes the macro into a copy of the plot object (`p_`).
class SimpleModelPlotWriter {
 public:
  explicit SimpleModelPlotWriter(TolvarPlot& work) : p_(work) {}

  // Fills Plotline in three steps: the opening, the limit rows, then the commands of one case. A
  // layout without a case is refused before anything is written. A case's own refusal goes ahead
  // of a bad text, which is reported only once the case has passed its data columns through
  // texts_.
  PlotStatus Write() {
    if (!HasCase()) {
      std::string which = "data layout " + Bare(p_.DataLayout);
      if (p_.PairedColumns) which += " with paired columns";
      return PlotRefusal{"The simple-model plot has no form for " + which + ", so it is not drawn"};
    }
    texts_.Typed(p_.IntoColumn, "The column for the results");
    texts_.Typed(p_.Yrange, "The range of the y axis");

    p_.Plotline = p_.RemoveAtEnd ? "REStore:COM OFF:WARn OFF:Note Running macro for plot"
                                 : "REStore:WARn OFF:Note Running macro for plot";
    p_.Plotline += kCrLf;
    // Percentlimits has to run first: the next line and the cases take P(0) to P(3) from
    // limitEntries_, and at() throws when an entry is not there.
    if (PlotStatus refusal = p_.Percentlimits()) return refusal;
    p_.Plotline += "PAR 9 " + p_.IntoColumn + ";ELE " + P(0);
    p_.Plotline += kCrLf;

    PlotStatus refusal;
    if (OneSample())
      refusal = CaseA();
    else if (K() == 0)
      refusal = CaseB0();
    else if (K() == 1)
      refusal = CaseB1();
    else if (K() == 2 || K() == 3)
      refusal = CaseB2();
    else
      refusal = CaseB4();
    return refusal ? refusal : texts_.Problem();
  }

 private:
  bool OneSample() const { return p_.Model < 3 && p_.DataLayout != 1; }
  // Pairing adds 4 to the layout, so layout 0 gives 0 unpaired and 4 paired. Layout 1 paired gives
  // 5, for which HasCase is false, and Write refuses it.
  int K() const { return p_.DataLayout + (p_.PairedColumns ? 4 : 0); }
  bool HasCase() const { return OneSample() || (K() >= 0 && K() <= 4); }
  bool BySample() const { return p_.TypeofGraph != 0; }

  // D0, D1: a data list entry as it goes into a command.
  std::string D(std::size_t index) { return texts_.Column(p_.GetData(index)); }
  const std::string& E(std::size_t index) const { return p_.GetExtraData(index); }
  const std::string& L() const { return p_.LabelColumn; }
  const std::string& P(std::size_t index) const { return p_.limitEntries_.at(index); }
  int M() const { return p_.Maxfactorlevels; }
  // The number of values of the column in entry 0 of the data list.
  int LengthOfD0() const {
    return worksheet::WsGetElementLength(p_.ws_, kDataColumns, worksheet::ElementNumber(p_.GetData(0)));
  }
  int WorksheetColumnLength() const { return worksheet::WsGetKindLength(p_.ws_, kDataColumns); }

  void Column(std::string_view x, PlotArgument enterOrCalc = {}, PlotArgument name = {}, PlotArgument line = {},
              PlotArgument symbol = {}, PlotArgument factor = {}) {
    p_.SetColumnforPlot(x, enterOrCalc, name, line, symbol, factor);
  }
  // The views may point at strings built inside the braces of a PlotLine call, such as "0 " +
  // Sign(n + 1). Those live until the call ends, so options must not be kept in a variable and
  // passed later.
  struct PlotOptions {
    std::string_view y = {}, x = {}, by = {}, xaxis = {}, overlay = {}, href = {}, vref = {}, fac = {};
  };
  void PlotLine(const PlotOptions& o) {
    TolvarPlot::MakeTolvarPlot(p_.Plotline, o.y, o.x, o.by, o.xaxis, p_.Yrange, o.overlay, o.href, o.vref, {}, {},
                               o.fac, {});
  }

  // One sample: a single data column, summary values or frequencies.
  PlotStatus CaseA() {
    // Layout 2 is drawn from summary values, and so is layout 3 for model 0; then D is not called
    // and no data column enters the plot. Of the rest, layout 0 plots the values themselves and
    // layout 3 their frequencies.
    const bool summary = p_.DataLayout == 2 || (p_.DataLayout == 3 && p_.Model == 0);
    const std::string_view dataName = summary ? "Summary" : "Data";
    const std::string_view facWord = p_.TypeofGraph == 1 ? "Fac" : "";
    Column(E(2), "%p9", dataName, "1 1 65", "8 1 65");
    // The label column is entered before E(4), which refers to it for its labels; the two-sample
    // cases keep the same order.
    Column(L(), P(3));
    Column(E(4), P(2), {}, {}, {}, L());
    int n = 0;
    if (BySample()) {
      Column(E(3), P(1), "Sample");
      // E(1) holds the x position of each data value. For model 0 they all stand at 1: ten values
      // give "10(1)". Otherwise they are spread a little around 1: with ten values row 1 lands at
      // 0.975 + 0.05/10 = 0.98 and row 10 at 1.025.
      if (p_.Model == 0)
        Column(E(1), Bare(p_.DataLength) + "(1)");
      else
        Column(E(1), "=0.975+0.05*row/" + Bare(p_.DataLength) + ";units " + Sign(p_.DataLength));
      n = 1;
    } else {
      Column(E(3), P(1), "ObsNo.");
      // Observations are numbered from 1, but the rows of layout 3 from 0, as counts are: five
      // values give "(1]5)" in the first and "(0]4)" in the second.
      if (p_.DataLayout == 0)
        Column(E(1), "(1]" + Bare(p_.DataLength) + ")");
      else if (p_.DataLayout == 3)
        Column(E(1), "(0]" + Bare(p_.DataLength - 1) + ")");
      n = p_.DataLength;
    }
    if (p_.DataLayout == 0) {
      const std::string d0 = D(0);
      Column(d0, {}, {}, "0", "4 1 68");
      PlotLine({.y = E(2), .x = E(3), .by = E(4), .xaxis = "0 " + Sign(n + 1), .overlay = d0 + E(1), .href = E(2),
                .fac = facWord});
    } else if (summary) {
      PlotLine({.y = E(2), .x = E(3), .by = E(4), .xaxis = "0 " + Sign(n + 1), .href = E(2), .fac = "Fac"});
    } else {  // the frequencies of a count
      const std::string d0 = D(0);
      Column(d0, {}, {}, "0", "4 1 68");
      // The axes trade places here: the limits in E(2) run along x, so their reference lines are
      // vertical (vref). The axis starts at -0.5, which keeps a count of 0 clear of the edge.
      PlotLine({.y = E(3), .x = E(2), .by = E(4), .xaxis = "-0.5 " + Sign(n + 1), .overlay = d0 + E(1),
                .vref = E(2), .fac = facWord});
    }
    return std::nullopt;
  }

  // Two unpaired data columns, stacked for the plot.
  PlotStatus CaseB0() {
    if (p_.DataLength > WorksheetColumnLength()) return TooShort(p_.DataLength);
    const std::string d0 = D(0), d1 = D(1);
    // Joins both samples into E(3) and marks the sample of each value in E(4), which serves below
    // as x position or as group.
    TolvarPlot::JoinFactorsCommand(p_.Plotline, d0 + d1, E(3), E(4));
    Column(E(2), P(1), p_.TypeofGraph == 1 ? "Sample" : "ObsNo.");
    Column(E(3), {}, {}, "0", "4 1 68");
    if (BySample()) {
      Column(E(1), "%p9", "Diff", "1 1 65", "8 1 65");
      Column(L(), P(3));
      Column(E(0), P(2), {}, {}, {}, L());
      PlotLine({.y = E(1), .x = E(2), .by = E(0), .xaxis = "0 " + Sign(M() + 1), .overlay = E(3) + E(4),
                .href = E(1), .fac = "Fac"});
    } else {
      Column(E(1), "%p9", "Diff", "0", "14 20 64");
      Column(E(0), "(1]" + Bare(p_.DataLength) + ")");
      Column(L(), d0 + " " + d1);
      Column(E(4), {}, {}, {}, {}, L());
      PlotLine({.y = E(3), .x = E(0), .by = E(4), .overlay = E(1) + E(2), .href = E(1)});
    }
    return std::nullopt;
  }

  // A data column with a factor: one or two samples chosen as factor levels.
  PlotStatus CaseB1() {
    const std::string d0 = D(0), d1 = D(1);
    Column(E(2), P(1));
    Column(d0, {}, {}, "0", "4 1 68");
    const int n = LengthOfD0();
    if (BySample()) {
      Column(L(), P(3));
      Column(E(3), P(2), {}, {}, {}, L());
      Column(E(1), "%p9", "Summary", "1 1 65", "8 1 65");
      Column(E(2), {}, "Sample");
      std::string x = d1;
      if (p_.Model == 1 || p_.Model == 4) {  // counts: spread the points of a level
        // For level 2 with ten rows, row 1 moves to 1.975 + 0.005 = 1.98 and row 10 to 2.025, so a
        // point stays within 0.025 of its level.
        Column(E(4), "=(" + d1 + "-0.025)+0.05*row/" + Bare(n));
        x = E(4);
      }
      PlotLine({.y = E(1), .x = E(2), .by = E(3), .xaxis = "0 " + Sign(M() + 1), .overlay = d0 + x, .href = E(1),
                .fac = "Fac"});
    } else {
      Column(E(0), "(1]" + Bare(n) + ")", "ObsNo.");
      Column(E(1), "%p9", "Summary", "1 1 64", "14 20 64");
      PlotLine({.y = d0, .x = E(0), .by = d1, .overlay = E(1) + E(2), .href = E(1)});
    }
    return std::nullopt;
  }

  // Summary values of two samples.
  PlotStatus CaseB2() {
    Column(E(1), "%p9", "Summary", "1 1 1", "8 1 1");
    Column(L(), P(3));
    Column(E(3), P(2), {}, {}, {}, L());
    Column(E(2), P(1), "Sample");
    PlotLine({.y = E(1), .x = E(2), .by = E(3), .xaxis = "0 " + Sign(M() + 1), .href = "%p9", .fac = "Fac"});
    return std::nullopt;
  }

  // Two paired columns: both samples and their differences.
  PlotStatus CaseB4() {
    const std::string d0 = D(0), d1 = D(1);
    const int n = LengthOfD0();
    if (BySample()) {
      if (3 * n > WorksheetColumnLength()) return TooShort(3 * n);
      p_.Plotline += "REStore:WARn off";
      p_.Plotline += kCrLf;
      Column(E(0), "= " + d0 + "-" + d1, "Data", {}, "4 1 64");
      // E(0) first holds the differences and is then overwritten by the stack, so the differences
      // must be calculated before the join. The recode turns source 3 into 0, which puts the
      // differences at x = 0, left of the samples at 1 and 2; the axis starts at -0.1 to keep them
      // off its edge.
      TolvarPlot::JoinFactorsCommand(p_.Plotline, d0 + d1 + E(0), E(0), E(4));
      TolvarPlot::RecodeCommand(p_.Plotline, E(4), E(4), "3 0");
      Column(E(1), "%p9", {}, "1 1 65", "8 1 65");
      Column(E(2), P(1));
      Column(L(), P(3));
      Column(E(3), P(2), {}, {}, {}, L());
      PlotLine({.y = E(1), .x = E(2), .by = E(3), .xaxis = "-0.1 " + Sign(M() + 1), .overlay = E(0) + E(4),
                .href = E(1), .fac = "fac"});
    } else {
      Column(E(1), "%p9", {}, "1 1 64", "14 1 64");
      Column(E(2), P(1));
      Column(L(), P(3));
      Column(E(3), "=" + d0 + "-" + d1, {}, "2");
      Column(E(0), "(1]" + Bare(n) + ")");
      Column(d0, {}, {}, "0", "4 1 68");
      Column(d1, {}, {}, "1", "5 1 68");
      PlotLine({.y = d0 + d1 + E(3), .x = E(0), .xaxis = " 0 " + Sign(n + 2), .overlay = E(1) + E(2), .href = E(1)});
    }
    return std::nullopt;
  }

  // Error is set on the working copy; Plot carries it over to the real object, which otherwise
  // stays as it was on a refusal.
  PlotStatus TooShort(int length) {
    p_.Error = true;
    return ColumnsTooShort(length);
  }

  TolvarPlot& p_;
  MacroTextChecks texts_;
};

// The writer works on a copy that is kept only when no refusal comes back, so a failed plot leaves
// no half-written Plotline behind.
PlotStatus TolvarPlot::Plot() {
  bool tooShort = false;
  PlotStatus refusal = KeepIfWritten(*this, [&tooShort](TolvarPlot& work) {
    // Only an Error raised during this run counts; one that was set before the call is in the
    // object anyway.
    const bool before = work.Error;
    PlotStatus written = SimpleModelPlotWriter(work).Write();
    tooShort = work.Error && !before;
    return written;
  });
  if (tooShort) Error = true;  // the dialogue reads Error as well as the refusal
  return refusal;
}

}  // namespace tolvar::dialogues::macros
