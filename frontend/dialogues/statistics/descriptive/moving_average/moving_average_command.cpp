/*
 * Builds the moving-average command from the dialogue's values. Empty and unacceptable entries are
 * refused first; then the MOV line grows option by option, followed on request by a display line
 * and the graph's lines. List items are read in two ways: as names for the command text, and as
 * element references for looking up the worksheet and scrolling to the saved columns.
 */
#include "frontend/dialogues/statistics/descriptive/moving_average/moving_average_command.h"

#include <string_view>

#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues::statistics {
namespace {

// The graph and table settings' entries of the symbols' and the line's colours.
constexpr int kSymbolColourSetting = 4;
// Both constants are indexes into graphTableSettings, not colours themselves.
constexpr int kLineColourSetting = 2;

}  // namespace

std::string MovingAverageGraphLines(const MovingAverageGraph& graph) {
  std::string lines;
  // CR LF goes before each line, so the result can be appended straight to the MOV text and ends
  // without a line break.
  auto line = [&lines](const std::string& text) { lines += std::string(kCrLf) + text; };
  // For 8 values this gives "DATa (1]8)", so the length must be that of the data column plotted
  // against it.
  line("ENTer '\\Number';DATa (1]" + std::to_string(graph.length) + ")");
  line("SYMbol " + graph.data + " 1 2 " + std::to_string(graph.symbolColour));
  line("LINe " + graph.average + " 1 1 " + std::to_string(graph.lineColour));
  line("PLOt " + graph.data + " " + graph.average + " '\\Number';TITle \"Moving average and original data\"");
  line("REM '\\Number'");
  return lines;
}

CommandOutcome MovingAverageCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string& data = v.Text("cboData");
  const std::string& into = v.Text("cboInto");
  if (auto refused = RefuseFirstEmpty(v, "cboData|cboInto", "You must specify the data and where to save the average"))
    return *refused;
  const bool weightsColumn = v.Ticked("OptWeights", 1);
  // The option button picks which weights box counts: cboWeights1 holds a column, cboWeights0 text
  // that enters the command as typed. The string stays a named local because kTyped holds a view
  // of it.
  const std::string weightsBox = ControlKey("cboWeights", weightsColumn ? 1 : 0);
  const std::string& weights = v.Text(weightsBox);
  // A ticked chkSave with an empty box saves no residuals and is not refused.
  const bool residuals = v.Ticked("chkSave") && !v.Text("cboResiduals").empty();
  const struct {
    std::string_view box;
    const char* what;
  } kTyped[] = {
      {"cboData", "The data to be averaged"},
      {"cboInto", "The column to save into"},
      {weightsBox, "The weights"},
      {"txtLag", "The lag"},
      {"cboResiduals", "The column for the residuals"},
  };
  // The loop stops at the first refusal. The residuals box is checked even while chkSave is
  // unticked.
  for (const auto& typed : kTyped)
    if (auto refused = TypedRefusal(v.Text(typed.box), typed.what, typed.box)) return *refused;

  const std::string d = NameFromListItem(data);
  const std::string i = NameFromListItem(into);
  std::string text = "MOV " + d + " " + i + ";weights " + (weightsColumn ? NameFromListItem(weights) : weights);
  if (v.Ticked("chkCircular")) text += ";cir";
  if (!v.Text("txtLag").empty()) text += ";lag " + v.Text("txtLag");
  if (residuals) text += ";res " + NameFromListItem(v.Text("cboResiduals"));
  if (v.Ticked("chkDisplay")) text += std::string(kCrLf) + "dis " + d + " " + i;
  if (v.Ticked("chkPlot")) {
    const auto& settings = in.program.graphTableSettings;
    text += MovingAverageGraphLines(
        {.data = d,
         .average = i,
         .length = WsGetElementLength(in.worksheet, kColumns,
                                      ElementNumberFromReference(in.worksheet, ElementFromListItem(data))),
         .symbolColour = settings[kSymbolColourSetting],
         .lineColour = settings[kLineColourSetting]});
  }
  // The worksheet shows the lower of the average's and the residuals' columns.
  std::string saved = ElementFromListItem(into);
  // The references are separated by a blank, so saving into X3 with residuals in X4 passes "X3 X4"
  // to ScrollTo.
  if (residuals) saved += " " + ElementFromListItem(v.Text("cboResiduals"));
  CommandOutcome outcome = CommandOutcome::Send(std::move(text));
  outcome.ScrollTo(std::move(saved));
  return outcome;
}

}  // namespace tolvar::dialogues::statistics
