/*
 * Turns the controls of the balanced analysis of variance into the text sent to the server: a
 * "YVA" line for the response and an "ANO" line for the model, to which contrasts, split-plot
 * errors and saved statistics add their options in that order. A plot block, if ticked, and the
 * lines that name the saved columns come last. The texts read here are checked before they are
 * used, and the first failure returns a refusal in place of the command. The saved statistics are
 * gathered before the plot, which is given their columns.
 */
#include "frontend/dialogues/statistics/anova/balanced/balanced_anova_command.h"

#include <cctype>
#include <optional>
#include <string>

#include "frontend/dialogues/statistics/anova/balanced/balanced_anova_form.h"
#include "frontend/dialogues/statistics/anova/balanced/balanced_plots.h"
#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"

namespace tolvar::dialogues::statistics {
namespace {

bool Blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// The saved statistics: their options on the "ANO" line, the naming lines and what a plot reads.
struct BalancedSaved {
  std::string options;
  std::string naming;
  std::string scrollTo;
  BalancedSavedColumns columns;
};

// ":name X5 'fva": the column and its Tag without the ";", in lower case, the quote left open.
std::string NamingLine(std::string_view column, std::string_view word) {
  std::string lower(word);
  // std::tolower is undefined for a negative char, so each one goes through unsigned char first.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ":name " + std::string(column) + " '" + lower;
}

// Each ticked statistic whose column is not blank, in index order, while "Save results" is
// ticked; a ticked one with no column is left out. The refusal when a text could alter the
// command, when the means have no factor, or when the sums of squares have no d.f. column.
std::optional<CommandOutcome> SaveStatisticsOf(const ControlValues& v, BalancedSaved& saved) {
  // No value means no refusal, also when nothing is to be saved. After a refusal saved may be half
  // filled, so the caller has to drop it.
  if (!v.Ticked("chkSave")) return std::nullopt;
  const SaveBoxes& boxes = kBalancedAnovaSaveBoxes;
  for (int i = 0; i < static_cast<int>(std::size(kBalancedAnovaSaveTags)); ++i) {
    const std::string box = ControlKey(boxes.columns, i);
    const std::string& column = v.Text(box);
    if (v.Value(boxes.boxes, i) != 1 || Blank(column)) continue;
    if (auto refused = TypedRefusal(column, "The column to save into", box)) return refused;
    const std::string_view tag = kBalancedAnovaSaveTags[i];
    const std::string element = ElementFromListItem(column);
    // The parts must be added in this order: the option word, the factor for the means, the
    // column, then the d.f. column for the sums of squares.
    saved.options += tag;
    if (i == BalancedBox::kMeans) {
      const std::string& factor = v.Text("cboMeans");
      if (Blank(factor))
        return CommandOutcome::Refuse(std::string(kMeansFactorMessage), BoxStyle::kInformation).FocusOn("cboMeans");
      if (auto refused = TypedRefusal(factor, "The factor whose means are saved", "cboMeans")) return *refused;
      saved.options += " " + ElementFromListItem(factor);
      saved.columns.means = column;
      saved.columns.meansFactor = factor;
    }
    saved.options += " " + element;
    saved.columns.columnList += element;
    // The text of the box is kept here, not the element made from it, with a blank after each;
    // sums of squares add two.
    saved.scrollTo += column + " ";
    // The mean error gets no naming line. The substr(1) drops the ";" that the tag starts with.
    if (i != BalancedBox::kMeanError) saved.naming += NamingLine(element, tag.substr(1));
    if (i == BalancedBox::kFitted) saved.columns.fitted = column;
    if (i == BalancedBox::kResiduals) saved.columns.residuals = column;
    if (i == BalancedBox::kSumsOfSquares) {
      // Sums of squares need two columns, so a blank d.f. box is refused here, whereas a statistic
      // whose own column is blank is just passed over.
      const std::string dfBox = ControlKey(boxes.columns, BalancedBox::kDf);
      const std::string& df = v.Text(dfBox);
      if (Blank(df)) return CommandOutcome::Refuse(std::string(kSaveWhereMessage)).FocusOn(dfBox);
      if (auto refused = TypedRefusal(df, "The column to save into", dfBox)) return refused;
      const std::string dfElement = ElementFromListItem(df);
      saved.options += " " + dfElement;
      saved.columns.columnList += dfElement;
      saved.scrollTo += df + " ";
      saved.naming += NamingLine(dfElement, "df");
    }
  }
  return std::nullopt;
}

}  // namespace

CommandOutcome BalancedAnovaCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string& response = v.Text("cboData");
  const std::string& model = v.Text("txtFactor");
  if (Blank(response) || Blank(model))
    return CommandOutcome::Refuse(std::string(kResponseAndModelMessage))
        .FocusOn(Blank(response) ? "cboData" : "txtFactor");
  if (auto refused = TypedRefusal(response, "The response variable", "cboData")) return *refused;
  if (auto refused = TypedRefusal(model, "The factors and interactions", "txtFactor")) return *refused;
  std::string c = "YVA " + NameFromListItem(response) + std::string(kCrLf) + "ANO " + NameFromListItem(model);

  if (v.Ticked("chkContrast")) {
    const std::string& factor = v.Text("cboContrastFactor");
    const std::string& coefficients = v.Text("txtContrast");
    // Contrasts with the factor or the coefficients missing are left out without a message.
    if (!factor.empty() && !coefficients.empty()) {
      if (auto refused = TypedRefusal(factor, "The factor of the contrasts", "cboContrastFactor")) return *refused;
      if (auto refused = TypedRefusal(coefficients, "The contrasts", "txtContrast")) return *refused;
      c += ";CON " + NameFromListItem(factor) + " " + coefficients;
    }
  }

  if (v.Ticked("chkSplit")) {
    const std::string& errors = v.Text("txtError");
    if (auto refused = TypedRefusal(errors, "The error terms", "txtError")) return *refused;
    if (v.Ticked("optStrip")) {
      // A strip plot needs exactly two error terms; ";STR" then goes before ";ERR".
      if (CountElements(errors) != 2) return CommandOutcome::Refuse(std::string(kStripPlotMessage)).FocusOn("txtError");
      c += ";STR";
    }
    // Without a strip plot the terms may be empty, and the tick then adds nothing.
    if (!errors.empty()) c += ";ERR " + NameFromListItem(errors);
  }

  BalancedSaved saved;
  if (auto refusal = SaveStatisticsOf(v, saved)) return std::move(*refusal);
  c += saved.options;

  const bool plotted = v.Ticked("ChkPlot0") || v.Ticked("ChkPlot1");
  if (plotted) {
    // The means plot wins when both boxes are ticked.
    PlotBlock block = BalancedAnovaPlotBlock(in, v.Ticked("ChkPlot0") ? BalancedPlot::kMeans : BalancedPlot::kResiduals,
                                             saved.columns);
    if (block.refused) return std::move(*block.refused);
    c += block.text;
    // The line break takes the place of the first ":", so ":name X5 'fva" becomes "name X5 'fva"
    // on a line of its own, and any later names keep their ":" as separator.
    if (!saved.naming.empty()) c += std::string(kCrLf) + saved.naming.substr(1);
  } else {
    c = WithNaming(c, saved.naming);
  }

  CommandOutcome outcome = CommandOutcome::Send(std::move(c));
  if (!saved.scrollTo.empty()) outcome.ScrollTo(saved.scrollTo);
  // No naming line is made when just the mean error was saved, so the box then stays ticked.
  if (!saved.naming.empty()) outcome.UntickAfterSending("chkSave");
  return outcome;
}

}  // namespace tolvar::dialogues::statistics
