/*
 * Turns the probability plot dialogue's control values into the macro text that draws the plot, or
 * into a refusal. The column is checked first, then the symbol size, then whatever the macro
 * builder refuses, and the first problem found ends the work.
 */
#include "frontend/dialogues/graphics/probability/probability_plot_command.h"

#include <optional>
#include <string>

#include "frontend/dialogues/graphics/probability/probability_plot_form.h"
#include "frontend/dialogues/graphics/typed_columns.h"
#include "frontend/dialogues/support/macros/probability_plot.h"
#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::graphics {
namespace {

constexpr int kDistributions = 5;

// The number sent is the item's place in its list, so reordering a list changes the command.
int Position(const ControlValues& v, std::string_view list, std::string_view items) {
  return ui::ItemPosition(items, v.Text(list));
}

}  // namespace

CommandOutcome ProbabilityPlotCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  int model = 0;
  // With no option ticked the model stays 0.
  for (int option = 0; option < kDistributions; ++option)
    if (v.Ticked("OptProb", option)) model = option;

  const std::string column = ElementFromListItem(v.Text("cboYvar"));
  if (auto refused = TypedRefusal(column, "The variable", "cboYvar")) return *refused;

  std::string line = "1 1 76";
  std::string symbol = "11 1 12";
  if (v.Ticked("ChkLineSymbol")) {
    // A type at position 0 leaves " 0" standing, and that row's other boxes go unread: a bad
    // symbol size is refused only when a symbol type is chosen.
    line = symbol = " 0";
    // Type 2, style 1 and colour 4 give " 2 1 4".
    if (const int type = Position(v, "cboLineType", kLineTypeItems); type > 0)
      line = " " + std::to_string(type) + " " + std::to_string(Position(v, "cboLineStyle", kLineStyleItems)) + " " +
             std::to_string(Position(v, "cboLineColour", kColourItems));
    if (const int type = Position(v, "cboSymbolType", kSymbolTypeItems); type > 0) {
      const std::optional<std::string> size = SymbolSizeText(v.Text("txtSymbolSize"));
      if (!size) return CommandOutcome::Refuse(NotANumberIn("The symbol size")).FocusOn("txtSymbolSize");
      symbol =
          " " + std::to_string(type) + " " + *size + " " + std::to_string(Position(v, "cboSymbolColour", kColourItems));
    }
  }

  // Limits the user has hidden again are not applied: what is sent is what the form shows.
  const bool limits = v.Ticked("chkLimits");
  // The keep box goes in negated: ticking it passes false.
  const macros::MacroText plot = macros::DrawProbabilityPlot(
      in.worksheet, column, model, "", v.Ticked("Chk1to1"), v.Ticked("ChkXaxis"), limits ? v.Text("TxtLimit", 0) : "",
      limits ? v.Text("TxtLimit", 1) : "", !v.Ticked("ChkKeep"), line, symbol, "");
  if (plot.refusal) return macros::RefusalOutcome(*plot.refusal, {"cboYvar"}, {"TxtLimit0", "TxtLimit1"});
  return CommandOutcome::Send(plot.text);
}

}  // namespace tolvar::dialogues::graphics
