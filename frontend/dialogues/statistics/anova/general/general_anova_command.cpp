/*
 * Turns the dialogue's control values into the command to send, or into the first refusal met. The
 * text grows strictly in the order the server line needs: response line, treatment, options, save
 * options, plot text, naming lines. Each refusal returns at once, so a half-built command never
 * leaves. The save options are worked out before the plots because the plots must know which
 * columns the analysis will fill, both to read statistics from them and to keep their work columns
 * away from them.
 */
#include "frontend/dialogues/statistics/anova/general/general_anova_command.h"

#include <string>
#include <utility>

#include "frontend/dialogues/statistics/anova/common/anova_plots.h"
#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::statistics {
namespace {

// The statistic's column when the statistic is saved, else "" (the plot then fills a work column).
std::string SavedColumn(const ControlValues& v, int statistic) {
  // The statistic's number is the shared index of chkStats, cboStatInto and kGeneralAnovaTags: 0
  // means, 1 residuals, 2 fitted values. A new statistic must take the same place in all three.
  if (!v.Ticked("chkSave") || v.Value("chkStats", statistic) != 1) return {};
  return v.Text("cboStatInto", statistic);
}

// The option buttons are numbered 0, 1 and 3, with no 2. Button 0 is not tested: it is what
// remains when neither of the others is chosen.
ResidualsAgainst AgainstOf(const ControlValues& v) {
  if (v.Value("OptDiagPlot", 1) == 1) return ResidualsAgainst::kOtherColumn;
  if (v.Value("OptDiagPlot", 3) == 1) return ResidualsAgainst::kNormalProbability;
  return ResidualsAgainst::kFittedValues;
}

// The plot block of the ticked plot box: the adjusted means, or the residuals.
PlotBlock PlotBlockOf(const CommandInputs& in, int plot, const std::string& saveColumnList) {
  const ControlValues& v = in.values;
  const bool keep = v.Ticked("ChkKeep");
  if (plot == 0) {
    // The means plot shows no limits.
    return OneFactorMeansPlotBlock({in.worksheet, kPlotSwitches, saveColumnList, keep},
                                   {.response = v.Text("cboData"),
                                    .means = SavedColumn(v, 0),
                                    .factor = v.Text("cboFactor"),
                                    .factorBox = "cboFactor",
                                    .dataPoints = v.Value("PlotData", 0) == 1,
                                    .connect = v.Value("PlotData", 1) == 1});
  }
  return ResidualsPlotBlock({in.worksheet, kPlotSwitchesCommOff, saveColumnList, keep},
                            {.against = AgainstOf(v),
                             .residuals = SavedColumn(v, 1),
                             .fitted = SavedColumn(v, 2),
                             .otherX = v.Text("CboOtherX")});
}

}  // namespace

bool GeneralAnovaOkAllowed(const ControlValues& v) {
  // This only asks whether the boxes are filled; GeneralAnovaCommand checks what was typed in
  // them.
  return !v.Text("cboFactor").empty() && (!v.Text("cboData").empty() || v.Ticked("chkDummy"));
}

CommandOutcome GeneralAnovaCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const bool dummy = v.Ticked("chkDummy");
  std::string command;
  if (!dummy) {
    const std::string response = NameFromListItem(v.Text("cboData"));
    if (auto refused = TypedRefusal(response, "The response variable", "cboData")) return *refused;
    command = "YVA " + response + "\r\n";
  }
  const std::string treatment = NameFromListItem(v.Text("cboFactor"));
  if (auto refused = TypedRefusal(treatment, "The treatment factor", "cboFactor")) return *refused;
  command += "SWE " + treatment;
  if (const std::string& blocks = v.Text("cboFactor2"); !blocks.empty()) {
    if (auto refused = TypedRefusal(blocks, "The blocking factor", "cboFactor2")) return *refused;
    command += ";BLO " + NameFromListItem(blocks);
  }
  if (dummy) {
    // An assumed deviation of 2.5 gives ";DUM 2.5", while 1 gives ";DUM" alone.
    command += ";DUM";
    // The server assumes 1 itself; any other value goes as read.
    if (const std::string& deviation = v.Text("txtDummyStdev"); LeadingNumber(deviation) != 1)
      command += " " + deviation;
  }
  if (v.Ticked("chkCovariate")) {
    // The two rows are independent, so the second may be filled without the first. An adjustment
    // follows its own covariate directly: X4 with 10 gives ";COV X4 10", and X4 with an empty
    // adjustment gives ";COV X4".
    for (int i = 0; i < 2; ++i) {
      const std::string& covariate = v.Text("cboCovariate", i);
      if (covariate.empty()) continue;  // an adjustment without its covariate is not sent
      if (auto refused = TypedRefusal(covariate, "The covariate", ControlKey("cboCovariate", i))) return *refused;
      command += ";COV " + ElementFromListItem(covariate);
      if (const std::string& adjustment = v.Text("txtAdjustment", i); !adjustment.empty()) {
        if (auto refused = TypedRefusal(adjustment, "The adjustment", ControlKey("txtAdjustment", i))) return *refused;
        command += " " + adjustment;
      }
    }
  }
  // The text counts only while its box is ticked, and it goes in as it reads, without the
  // conversion the list items get.
  if (const std::string& contrast = v.Text("txtContrast"); v.Ticked("chkContrast") && !contrast.empty()) {
    if (auto refused = TypedRefusal(contrast, "The contrast", "txtContrast")) return *refused;
    command += ";CON " + contrast;
  }

  const SaveResult save = SaveOptions(v, kGeneralAnovaSaves, ColumnText::kName, false, "chkSave");
  if (save.refusal) return *save.refusal;
  if (!save.saved.missingColumn.empty())
    return CommandOutcome::Refuse(std::string(kSaveWhereMessage)).FocusOn(save.saved.missingColumn);
  // These options must be added before any plot text, which starts with further options for the
  // same "SWE" line and then goes on to lines of its own.
  command += save.saved.options;

  bool plotted = false;
  // 0 is the means plot and 1 the residuals plot. The form's rules make the two boxes exclude each
  // other, so one block at most is expected to follow the "SWE" line.
  for (int plot = 0; plot < 2; ++plot) {
    if (v.Value("ChkPlot", plot) != 1) continue;
    PlotBlock block = PlotBlockOf(in, plot, save.saved.columnList);
    if (block.refused) return std::move(*block.refused);  // nothing sent, nothing saved
    command += block.text;
    plotted = true;
  }
  // A plot's switch line restores already: the names follow it.
  const std::string& naming = save.saved.naming;
  // The test for empty names also protects substr(1), which throws on an empty string.
  if (plotted && !naming.empty()) command += "\r\n" + naming.substr(1);
  CommandOutcome outcome = CommandOutcome::Send(plotted ? std::move(command) : WithNaming(command, naming));
  if (!save.saved.columns.empty()) outcome.ScrollTo(save.saved.columns);
  // The next opening starts with no statistic ticked.
  if (!naming.empty()) outcome.UntickAfterSending("chkSave");
  return outcome;
}

}  // namespace tolvar::dialogues::statistics
