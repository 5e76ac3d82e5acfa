/*
 * Turns the one-way dialogue's values into command text, or into a refusal that stops the build at
 * the first problem found. OnewayCommand checks the response and factor, writes the "YVAr" and
 * "ONEway" lines, and then has SaveResults fill a OnewaySave. The pieces of that struct are used
 * at different points: the options end the "ONEway" line, the column list goes to the plot block,
 * and the naming lines come last. OnewayPlot must therefore run after SaveResults. Statistics are
 * addressed by index throughout, in the order of kOnewaySaveTags.
 */
#include "frontend/dialogues/statistics/anova/oneway/oneway_command.h"

#include <cctype>
#include <string>

#include "frontend/dialogues/statistics/anova/common/anova_plots.h"
#include "frontend/dialogues/statistics/anova/oneway/oneway_form.h"
#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::statistics {
namespace {

// The column of statistic i while it is saved ("Save results" and its box ticked); "" otherwise.
std::string SavedColumn(const ControlValues& v, int i) {
  // The column's text does not decide by itself: a name left in the box of an unticked statistic
  // counts as not saved.
  if (!v.Ticked("chkSave") || !v.Ticked(kOnewaySaveBoxes.boxes, i)) return {};
  return v.Text(kOnewaySaveBoxes.columns, i);
}

// What "Save results" adds: the options on the "ONEway" line, the columns for the plot, the
// naming lines. Each name line names the column by its reference, after the Tag without its ";"
// in lower case, unclosed (";SE " gives 'se with its blank).
struct OnewaySave {
  // Tags and columns as they follow the factor, such as ";MEA X5;RES X6".
  std::string options;
  std::string columnList;
  // Begins with ":" whenever it is not empty, as in ":name X5 'mea:name X6 'res"; the plot branch
  // of OnewayCommand relies on that when it cuts the first character.
  std::string naming;
  // The columns as they stand in their boxes, with a blank after each, for scrolling the worksheet
  // to them.
  std::string columns;
};

// Records one column in all four pieces. The tag serves here only for the name; the caller writes
// it into the options, which lets the degrees of freedom follow the sums of squares without a tag
// of their own: ";COM X8 X9".
void Saves(OnewaySave& save, std::string_view tag, const std::string& column) {
  std::string word(tag.substr(1));
  // std::tolower is undefined for negative values other than EOF, hence the step through unsigned
  // char.
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  save.options += " " + NameFromListItem(column);
  save.columnList += ElementFromListItem(column);
  save.naming += ":name " + ElementFromListItem(column) + " '" + word;
  save.columns += column + " ";
}

// The statistics in index order; a ticked one without a column (the degrees of freedom of the
// sums of squares too) or with a typed column that could alter the command is refused.
std::optional<CommandOutcome> SaveResults(const ControlValues& v, OnewaySave& save) {
  if (!v.Ticked("chkSave")) return std::nullopt;
  // Checks the column box of statistic i. The same key reads the text and takes the focus, so a
  // refusal leads the user to the box it is about.
  auto column = [&v](int i) -> std::optional<CommandOutcome> {
    const std::string box = ControlKey(kOnewaySaveBoxes.columns, i);
    const std::string& text = v.Text(box);
    if (text.empty()) return CommandOutcome::Refuse(std::string(kSaveWhereMessage)).FocusOn(box);
    return TypedRefusal(text, "The column to save into", box);
  };
  // The tags cover indexes 0 to 5. Index 6, the degrees of freedom, has no tag or tick and is
  // handled below together with index 5.
  for (int i = 0; i < static_cast<int>(std::size(kOnewaySaveTags)); ++i) {
    if (!v.Ticked(kOnewaySaveBoxes.boxes, i)) continue;
    if (auto refused = column(i)) return refused;
    save.options += kOnewaySaveTags[i];
    Saves(save, kOnewaySaveTags[i], v.Text(kOnewaySaveBoxes.columns, i));
    if (i != kOnewaySumsOfSquares) continue;
    // A refusal at this point leaves the save half filled, which does no harm because
    // OnewayCommand returns without using it.
    if (auto refused = column(kOnewayDegreesOfFreedom)) return refused;
    Saves(save, ";DF", v.Text(kOnewaySaveBoxes.columns, kOnewayDegreesOfFreedom));
  }
  return std::nullopt;
}

// The plot block of the chosen plot (Means, Residuals, ANOVA).
PlotBlock OnewayPlot(const CommandInputs& in, const std::string& saveColumnList) {
  const ControlValues& v = in.values;
  const AnovaPlotStart start{.worksheet = in.worksheet,
                             .switches = kPlotSwitches,
                             .saveColumnList = saveColumnList,
                             .keepColumns = v.Ticked("ChkKeep")};
  const std::string& response = v.Text("cboYvar");
  const std::string& factor = v.Text("cboFactor");
  // Indexes 1 and 2 are the means and standard errors. Their columns are empty when not saved, so
  // the matching tags go along as options for the plot block.
  if (v.Ticked("OptPlot", 0))
    return OneFactorMeansPlotBlock(start, {.response = response,
                                           .means = SavedColumn(v, 1),
                                           .standardErrors = SavedColumn(v, 2),
                                           .factor = factor,
                                           .factorBox = "cboFactor",
                                           .meansOption = std::string(kOnewaySaveTags[1]),
                                           .errorsOption = std::string(kOnewaySaveTags[2]),
                                           .dataPoints = v.Ticked("PlotData", 0),
                                           .connect = v.Ticked("PlotData", 1),
                                           .limits = v.Ticked("PlotData", 2) ? "95" : ""});
  if (v.Ticked("OptPlot", 1)) {
    // Index 3 is the normal plot and there is no button 2; whatever is not 1 or 3 falls back to
    // the fitted values.
    const ResidualsAgainst against = v.Ticked("OptDiagPlot", 1)   ? ResidualsAgainst::kOtherColumn
                                     : v.Ticked("OptDiagPlot", 3) ? ResidualsAgainst::kNormalProbability
                                                                  : ResidualsAgainst::kFittedValues;
    // The other column is checked just when it is chosen, so text left in its hidden box cannot
    // block another plot.
    if (against == ResidualsAgainst::kOtherColumn)
      if (auto refused = TypedRefusal(v.Text("CboOtherX"), "The column to plot the residuals against", "CboOtherX"))
        return {{}, std::move(refused)};
    return ResidualsPlotBlock(start, {.against = against,
                                      .residuals = SavedColumn(v, 4),
                                      .fitted = SavedColumn(v, 3),
                                      .otherX = v.Text("CboOtherX")});
  }
  // Reached for the ANOVA picture, since the caller leaves out "None". It differs from the other
  // plots in its switches, so a copy of the start is changed.
  AnovaPlotStart picture = start;
  picture.switches = kPlotSwitchesCommentsOff;
  return AnovaPictureBlock(picture, {.response = response,
                                     .means = SavedColumn(v, 1),
                                     .residuals = SavedColumn(v, 4),
                                     .factor = factor});
}

}  // namespace

CommandOutcome OnewayCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string& response = v.Text("cboYvar");
  const std::string& factor = v.Text("cboFactor");
  if (auto refused = RefuseFirstEmpty(v, "cboYvar|cboFactor", "You must specify the Y variate and the factor"))
    return *refused;
  if (auto refused = TypedRefusal(response, "The Y variate", "cboYvar")) return *refused;
  if (auto refused = TypedRefusal(factor, "The factor", "cboFactor")) return *refused;

  std::string text = "YVAr " + NameFromListItem(response) + std::string(kCrLf) + "ONEway " + NameFromListItem(factor);
  OnewaySave save;
  if (auto refused = SaveResults(v, save)) return std::move(*refused);
  text += save.options;

  const bool plot = !v.Ticked("OptPlot", 3);
  if (plot) {
    PlotBlock block = OnewayPlot(in, save.columnList);
    if (block.refused) return std::move(*block.refused);
    // No line break goes in between, because the block begins with options that still belong to
    // the "ONEway" line.
    text += block.text;
    // The break takes the place of the leading ":", so the names start a line of their own: "name
    // X5 'mea:name X6 'res".
    if (!save.naming.empty()) text += std::string(kCrLf) + save.naming.substr(1);
  } else {
    text = WithNaming(text, save.naming);
  }

  CommandOutcome outcome = CommandOutcome::Send(std::move(text));
  // Saves fills columns and naming together, so the scroll and the unticking below happen for the
  // same commands.
  if (!save.columns.empty()) outcome.ScrollTo(save.columns);
  if (!save.naming.empty()) outcome.UntickAfterSending("chkSave");
  return outcome;
}

}  // namespace tolvar::dialogues::statistics
