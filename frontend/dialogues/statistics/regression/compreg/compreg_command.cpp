/*
 * Turns the values of the regression comparison form into one block of command text, or into a
 * refusal that says what to correct. CompregCommand first checks the chosen columns, then settles
 * which models can be fitted and counts the worksheet columns they need, before any text is
 * written. The text follows in a fixed order: indicator columns, terms, the fits with their plots,
 * a refit for residual plots, and the removal of generated columns. The string of generated
 * columns passes through these steps, and each search for a free column is given it so that no
 * column is handed out twice.
 */
#include "frontend/dialogues/statistics/regression/compreg/compreg_command.h"

#include <array>
#include <string>

#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/dialogues/support/macros/probability_plot.h"
#include "frontend/dialogues/support/macros/tolvar_plot.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues::statistics {
namespace {

constexpr int kModels = 4;
// The values are the indices of the chkSummary boxes and of kModelTitles, and also the order in
// which the models are fitted. GroupedFit relies on that order when it extends the model before
// it.
enum Model { kSingleLine, kCommonIntercept, kParallelSlopes, kSeparateLines };
enum TitleOption { kNoTitle, kSimpleTitle, kSummaryTitle };
// The indices of the OptDiagPlot options, so the numbering must match the form's.
enum ResidualPlot { kAgainstFitted, kAgainstOtherX, kInOrder, kNormalProbability };

constexpr std::array<std::string_view, kModels> kModelTitles = {"Single line", "Lines with common intercept",
                                                                  "Parallel lines", "Different intercepts and slopes"};

// The fit of a grouped model (IC and SC the intercept and slope indicator columns).
std::string GroupedFit(int model, const std::array<bool, kModels>& ticked, bool relative, bool plotted,
                       const std::string& x, const std::string& ic, const std::string& sc) {
  // The single line comes first among the models, so it is a full Fit and never an Add.
  if (model == kSingleLine) return (plotted ? "Fit " : " :Fit ") + x;
  // Absolute estimates use an indicator for each level. With 3 levels the three intercept columns
  // sum to the constant, so the two models that contain them are fitted without it; separate
  // slopes alone keep the constant as the common intercept.
  if (!relative) {
    switch (model) {
      case kCommonIntercept: return "Fit " + sc;
      case kParallelSlopes: return "Fit " + ic + x + ";Noconstant";
      default: return "Fit " + ic + sc + ";Comp ;Noconstant ";
    }
  }
  // With relative estimates a model is written as an Add when the model fitted just before it is
  // contained in it, otherwise as a new Fit. With all four ticked: Fit x, Add sc, Fit x ic (the
  // slopes must go), Add sc. With single, parallel and separate ticked: Fit x, Add ic, Add sc.
  const bool single = ticked[kSingleLine], common = ticked[kCommonIntercept], parallel = ticked[kParallelSlopes];
  switch (model) {
    case kCommonIntercept: return single ? "Add " + sc : "Fit " + x + " " + sc + ";Comp ";
    case kParallelSlopes: return single && !common ? "Add " + ic : "Fit " + x + " " + ic + ";Comp ";
    default:
      if (single && !common && !parallel) return "Add " + ic + sc;
      if (parallel) return "Add " + sc;
      if (common) return "Add " + ic;
      return "Fit " + x + " " + ic + sc + ";Comp ";
  }
}

// What the grouped models' lines are written from.
struct GroupedModels {
  // Several members are references, so the object must not outlive the caller's variables; it is
  // built as a temporary for the one call.
  const std::array<bool, kModels>& ticked;
  bool relative, plotModels, simpleTitles;
  const std::string& summaryConstant;  // the constant of the summary titles; "" for none
  bool needIntercepts, needSlopes;
  std::int32_t levelCount;
  const std::string &x, &y, &g;
};

// The indicator columns, the terms and each ticked model's fit (with its plot), each new column
// added to `generated`; false when the worksheet has no free column left for one.
bool GroupedModelCommands(const WorksheetView& ws, const GroupedModels& m, std::string& command,
                          std::string& generated) {
  const std::string &x = m.x, &y = m.y, &g = m.g;
  std::string intercepts, slopes;
  if (m.needIntercepts) {
    intercepts = WorkingColumns(ws, m.levelCount);
    if (intercepts.empty()) return false;
    generated += intercepts;
    command += "Ind " + g + " " + intercepts + std::string(kCrLf);
  }
  if (m.needSlopes) {
    // The intercept columns are still empty in the worksheet, as their command has not run.
    // Passing them here keeps the search from returning them again for the slopes.
    slopes = WorkingColumns(ws, m.levelCount, generated);
    if (slopes.empty()) return false;
    generated += slopes;
    command += "Ind " + g + " " + slopes + ";var " + x + std::string(kCrLf);
  }
  // At this point the generated columns are the indicators alone, so the terms name every column a
  // later fit can use. The columns for fitted values are reserved afterwards and stay out of the
  // terms.
  command += "TERms " + y + " " + x + " " + generated + std::string(kCrLf) + "YVAr " + y + std::string(kCrLf);
  // Must run in ascending order, since an Add from GroupedFit extends the model that the previous
  // ticked pass left.
  for (int model = 0; model < kModels; ++model) {
    if (!m.ticked[model]) continue;
    const std::string fit = GroupedFit(model, m.ticked, m.relative, m.plotModels, x, intercepts, slopes);
    if (!m.plotModels) {
      command += fit + ":Est" + std::string(kCrLf);
      continue;
    }
    // Each plotted model gets its own column of fitted values, which is why the caller counts one
    // more column for each ticked model when plots are wanted.
    const std::string fitted = WorkingColumn(ws, generated);
    if (fitted.empty()) return false;
    generated += fitted;
    command += fit + ";Fval " + fitted + ":Est" + std::string(kCrLf);
    std::string title;
    if (m.simpleTitles) {
      title = ";Title \"" + std::string(kModelTitles[model]) + "\"";
    } else if (!m.summaryConstant.empty()) {
      const std::string& k = m.summaryConstant;
      // The constant takes the negated residual sum of squares, rounded to a whole number from 10
      // upwards: 12.6 gives -13, while 3.27 gives -3.27. The same constant serves each plotted
      // model in turn, and the title text ends up in parameter 9.
      command += "%9 = edf%:" + k + " = -int(ess+0.5)*(ess>=10)- ess*(ess<10):par 9 " + k + ";ele" + std::string(kCrLf);
      command += "rem " + k + ":par 9 resid ssq = %p9 with %9 d.f.;str" + std::string(kCrLf);
      title = ";Title %p9";
    }
    command += "Line " + fitted + " 1 1 1" + std::string(kCrLf);
    // The single line is overlaid on the observed response, grouped by the factor. The other
    // models plot their fitted values by group, without the observations.
    if (model == kSingleLine)
      command += "Plot " + y + " " + x + ";By " + g + ";Overlay " + fitted + " " + x + title + std::string(kCrLf);
    else command += "Plot " + fitted + x + ";By " + g + title + std::string(kCrLf);
  }
  return true;
}

// The block that plots the standardised residuals of the refit, or why it cannot be written.
struct ResidualBlock {
  // Left empty when a refusal is set, so the caller has to test the refusal before it uses the
  // text.
  std::string text;
  std::optional<macros::PlotRefusal> refusal;
};

ResidualBlock ResidualPlotCommands(const CommandInputs& in, const std::string& intoColumns, const std::string& fitted,
                                   const std::string& residuals) {
  const ControlValues& v = in.values;
  macros::TolvarPlot plot(in.worksheet);
  plot.IntoColumns = intoColumns;
  plot.Plotline = "REStore:WARn OFF:COM OFF\r\n";
  plot.DimData(4);
  // The residuals are data set 2 for either plot drawn by PlotResidsAnova; only data set 1, the
  // fitted values or another column, depends on the option.
  plot.SetData(ElementFromListItem(residuals), 2);
  if (v.Ticked("OptDiagPlot", kNormalProbability)) {
    const macros::MacroText probability = macros::DrawProbabilityPlot(
        in.worksheet, ElementFromListItem(residuals), 1, ";SRE", true, false, "", "", true, "", "", intoColumns);
    if (probability.refusal) return {{}, probability.refusal};
    return {plot.AddCommand + probability.text, std::nullopt};
  }
  const bool otherX = v.Ticked("OptDiagPlot", kAgainstOtherX);
  plot.SetData(otherX ? NameFromListItem(v.Text("CboOtherX")) : ElementFromListItem(fitted), 1);
  if (macros::PlotStatus refusal = plot.PlotResidsAnova(otherX, true, "")) return {{}, refusal};
  std::string block = plot.AddCommand + plot.RemoveStart + plot.Plotline;
  // The closing removal text follows the form's remove option, while RemoveStart is written either
  // way.
  if (v.Ticked("chkRemove")) block += plot.RemoveEnd;
  return {block, std::nullopt};
}

}  // namespace

std::string InsufficientFreeColumnsMessage(int needed) {
  return "Insufficient free columns in worksheet. " + std::to_string(needed) +
         " free columns are required. Please delete columns or resize worksheet and try again";
}

CommandOutcome CompregCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const WorksheetView& ws = in.worksheet;
  const std::string& xItem = v.Text("cboXvar");
  const std::string& yItem = v.Text("cboYvar");
  const std::string& byItem = v.Text("cboBy");
  if (auto refused =
          RefuseFirstEmpty(v, "cboYvar|cboXvar", "You must specify the response and the explanatory variable"))
    return *refused;
  if (auto refused = TypedRefusal(yItem, "The response variable", "cboYvar")) return *refused;
  if (auto refused = TypedRefusal(xItem, "The explanatory variable", "cboXvar")) return *refused;
  if (auto refused = TypedRefusal(byItem, "The grouping factor", "cboBy")) return *refused;
  const std::string x = NameFromListItem(xItem);
  const std::string y = NameFromListItem(yItem);
  const std::string g = NameFromListItem(byItem);
  const std::int32_t factor = ElementNumber(byItem);
  const bool relative = v.Ticked("OptModel", 0);
  const bool plotModels = v.Ticked("chkPlot");
  const bool residualPlots = v.Ticked("chkResidual");

  // Without a grouping factor only the single line can be fitted.
  std::array<bool, kModels> ticked{};
  for (int model = 0; model < kModels; ++model) ticked[model] = v.Ticked("chkSummary", model);
  bool grouped = factor > 0;
  std::int32_t levelCount = 0;
  if (grouped) {
    const std::string levels = WsGetNoOfFactorLevels(ws, factor);
    // Relative estimates leave one level out as the baseline carried by the constant and x. A
    // factor with 3 levels needs 2 columns for a set of indicators, or 3 with absolute estimates.
    levelCount = static_cast<std::int32_t>(LeadingNumber(levels)) - (relative ? 1 : 0);
  } else {
    ticked[kCommonIntercept] = ticked[kParallelSlopes] = ticked[kSeparateLines] = false;
  }
  int modelCount = 0;
  int columnsNeeded = 0;
  // Slope indicators serve the models whose slopes differ between groups, intercept indicators
  // those whose intercepts differ. Separate lines need both sets, and each set is made once and
  // shared between models.
  const bool needSlopes = ticked[kCommonIntercept] || ticked[kSeparateLines];
  const bool needIntercepts = ticked[kParallelSlopes] || ticked[kSeparateLines];
  for (const bool model : ticked) {
    if (!model) continue;
    ++modelCount;
    if (plotModels) ++columnsNeeded;
  }
  // With only the single line ticked the factor plays no part, so the plain fit is written and the
  // check of its levels below is skipped.
  if (!needSlopes && !needIntercepts) grouped = false;

  // The summary titles hold the residual sum of squares in a constant that holds nothing.
  std::string summaryConstant;
  const bool summaryTitles = plotModels && v.Ticked("optPlot", kSummaryTitle);
  const bool simpleTitles = v.Ticked("optPlot", kSimpleTitle);
  if (summaryTitles) {
    if (WsGetElementCapacity(ws, kConstants) == 0) return CommandOutcome::Refuse(std::string(kNoConstantMessage));
    summaryConstant = LastElementNotInList(ws, kConstants);
    if (summaryConstant.empty()) return CommandOutcome::Refuse(std::string(kNoConstantMessage));
  }
  if (modelCount == 0) {
    // Models ticked that need a grouping factor it has none for.
    CommandOutcome refusal = CommandOutcome::Refuse(std::string(kNoModelMessage));
    // Reads the form's own ticks, because the local array has lost the group models by now. A tick
    // found here means that only the grouping factor is missing.
    for (int model = 0; model < kModels; ++model)
      if (v.Ticked("chkSummary", model)) refusal.FocusOn("cboBy");
    return refusal;
  }
  // With relative estimates a factor of one level gives a count of 0 and is refused here, before
  // the count is used to reserve columns.
  if (grouped && levelCount < 1)
    return CommandOutcome::Refuse("The grouping factor must be a factor column with at least 2 levels")
        .FocusOn("cboBy");

  // Matches the number of columns in the terms: y, x and the indicators. For 3 levels, relative
  // estimates and single, parallel and separate models, it is 2 + 2 + 2 = 6; with plots the
  // columns needed are 3 + 2 + 2 = 7.
  std::int32_t matrixSize = 2;
  if (needIntercepts) {
    columnsNeeded += levelCount;
    matrixSize += levelCount;
  }
  if (needSlopes) {
    columnsNeeded += levelCount;
    matrixSize += levelCount;
  }
  const std::int32_t freeColumns = WsGetElementCapacity(ws, kColumns) - WsGetElementsInUse(ws, kColumns);
  if (columnsNeeded > freeColumns) return CommandOutcome::Refuse(InsufficientFreeColumnsMessage(columnsNeeded));
  // Locked empty columns are not free: a column that cannot be found stops the build.
  const auto tooFew = [&] {
    // The two columns for residual plots are not in the count compared above, so they are added to
    // the message here: 7 becomes 9.
    return CommandOutcome::Refuse(InsufficientFreeColumnsMessage(columnsNeeded + (residualPlots ? 2 : 0)));
  };

  std::string command;
  std::string generated;  // the columns the command makes, run together
  if (!grouped) {
    command = "TERms " + y + " " + x + std::string(kCrLf) + "YVAr " + y;
    if (plotModels) {
      const std::string fitted = WorkingColumn(ws);
      if (fitted.empty()) return tooFew();
      command += " :Fit " + x + ";Fval " + fitted + ":Est" + std::string(kCrLf);
      command += "Line " + fitted + " 1 1 1" + std::string(kCrLf);
      command += "Plot " + y + " " + fitted + x + std::string(kCrLf);
    } else {
      command += " :Fit " + x + ":Est" + std::string(kCrLf);
    }
  } else if (!GroupedModelCommands(ws,
                                   {ticked, relative, plotModels, simpleTitles, summaryConstant, needIntercepts,
                                    needSlopes, levelCount, x, y, g},
                                   command, generated)) {
    return tooFew();
  }

  if (residualPlots) {
    // The other x column matters only for this option, so an entry left in the box does not stop
    // the other plots.
    if (v.Ticked("OptDiagPlot", kAgainstOtherX))
      if (auto refused = TypedRefusal(v.Text("CboOtherX"), "The x column of the residual plot", "CboOtherX"))
        return *refused;
    const std::string fitted = WorkingColumn(ws, generated);
    if (fitted.empty()) return tooFew();
    // Has to be added before the next search, or the residuals could be given the same column as
    // the fitted values.
    generated += fitted;
    const std::string residuals = WorkingColumn(ws, generated);
    if (residuals.empty()) return tooFew();
    generated += residuals;
    const ResidualBlock block = ResidualPlotCommands(in, generated, fitted, residuals);
    if (block.refusal) return macros::RefusalOutcome(*block.refusal, {{}, "CboOtherX"});
    // The refit repeats the model fitted last, so the residuals belong to the last ticked model,
    // for example separate lines when all four are ticked.
    command += ":REFit;FVA " + fitted + ";SRE " + residuals + block.text + std::string(kCrLf);
  }
  if (v.Ticked("chkRemove")) {
    command += "remove v1" + std::string(kCrLf);
    if (!generated.empty()) command += RemovalKeepingNames(ws, "Remove ", CompressElementList(generated));
  }
  CommandOutcome sent = CommandOutcome::Send(std::move(command));
  sent.NeedsMatrix(matrixSize);
  // Without a grouping factor the group models go unticked: the next showing offers the single line.
  if (factor <= 0) sent.UntickAfterSending("chkSummary1|chkSummary2|chkSummary3");
  return sent;
}

}  // namespace tolvar::dialogues::statistics
