/*
 * Puts together the text that a dialogue sends: its command, then the lines that draw the results.
 * The command comes from the edited preview or from the dialogue's own builder, and the x values
 * from the graph's fixed data or else from the period boxes. A refusal at any step is returned at
 * once in place of the outcome under construction, so no partial text goes out. A single value
 * only adds a note, and the command is still sent.
 */
#include "frontend/dialogues/climatic/markov/common/result_graph.h"

#include <vector>

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/climatic/common/command_pieces.h"
#include "frontend/dialogues/climatic/common/daily_display.h"
#include "frontend/dialogues/climatic/markov/common/markov_entries.h"
#include "frontend/dialogues/support/model/command_preview.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

// The x values: a column that holds them, or values typed for a new one.
struct XValues {
  // The functions that read the boxes fill either this or `typed`, or neither for a single value.
  // ResultGraphLines later sets it for typed values too, once it has found them a column.
  std::string column;  // chosen: its name
  std::string typed;   // typed: the ENTer line's data
  std::int32_t count = 0;
};

// The column chosen in a combo box, with its number of values, or the numbers typed into it.
std::variant<XValues, CommandOutcome> ChosenColumn(const CommandInputs& in, std::string_view combo,
                                                   std::string_view what) {
  std::variant<ColumnOrValues, CommandOutcome> read = ReadColumnOrValues(in, combo, what);
  if (auto* refused = std::get_if<CommandOutcome>(&read)) return *refused;
  const ColumnOrValues& found = std::get<ColumnOrValues>(read);
  // No column name means that numbers were typed into the combo box, and they were already counted
  // when it was read.
  if (found.column.empty()) return XValues{.typed = found.values, .count = found.count};
  const std::string& item = in.values.Text(combo);
  // The length is asked for by column number, while the result carries only the name, so the
  // item's text is resolved once more.
  const std::int32_t number = ElementNumberFromReference(in.worksheet, ElementFromListItem(conv::TrimBlanks(item)));
  return XValues{.column = found.column, .count = WsGetElementLength(in.worksheet, kColumns, number)};
}

std::variant<XValues, CommandOutcome> TypedValues(const CommandInputs& in, std::string_view box,
                                                  std::string_view what) {
  const std::string& typed = in.values.Text(box);
  std::variant<std::string, CommandOutcome> checked = TypedPiece(typed, what, box);
  if (auto* refused = std::get_if<CommandOutcome>(&checked)) return *refused;
  // The count is the number of words in the box: "10 20 30" gives 3. PeriodValues calls this only
  // for two words or more.
  return XValues{.typed = std::get<std::string>(checked), .count = CountWords(typed)};
}

// The x values of the periods; none (a count of 0) for a single one.
std::variant<XValues, CommandOutcome> PeriodValues(const CommandInputs& in) {
  const ControlValues& v = in.values;
  // A combo box that holds a single number typed into it is a single value, as its box's would be.
  const auto columnOrSeveral = [](const std::variant<XValues, CommandOutcome>& x) {
    const auto* values = std::get_if<XValues>(&x);
    // A refusal counts as an answer too, so that it reaches the user instead of being passed over
    // for the next box. A chosen column is taken whatever its length; only a lone typed number
    // lets the search go on.
    return !values || !values->column.empty() || values->count >= 2;
  };
  if (!v.Text("cboFrom").empty()) {
    std::variant<XValues, CommandOutcome> x = ChosenColumn(in, "cboFrom", "The column of initial days");
    if (columnOrSeveral(x)) return x;
  }
  // The first box with a column or several values wins. With "10" as the only initial day and "5
  // 10" in txtDays, this test fails and the period lengths become the x values.
  if (CountWords(v.Text("txtFrom")) >= 2) return TypedValues(in, "txtFrom", "The initial days");
  if (!v.Text("cboDays").empty()) {
    std::variant<XValues, CommandOutcome> x = ChosenColumn(in, "cboDays", "The column of period lengths");
    if (columnOrSeveral(x)) return x;
  }
  if (CountWords(v.Text("txtDays")) >= 2) return TypedValues(in, "txtDays", "The lengths of the periods");
  return XValues{};
}

}  // namespace

std::variant<std::string, CommandOutcome> ResultGraphLines(const CommandInputs& in, const ResultGraph& graph,
                                                           CommandOutcome& outcome) {
  std::variant<XValues, CommandOutcome> found =
      graph.xData ? std::variant<XValues, CommandOutcome>(XValues{.typed = *graph.xData}) : PeriodValues(in);
  if (auto* refused = std::get_if<CommandOutcome>(&found)) return *refused;
  XValues x = std::get<XValues>(found);
  const std::string& into = in.values.Text("txtInto");

  std::string lines;
  // Fixed data leaves the count at 0, so it is tested for by itself. A chosen column enters
  // neither branch, as it needs no ENTer line.
  if (x.column.empty() && (graph.xData || x.count >= 2)) {
    // The search for a free column takes the names in txtInto into account, not just the worksheet
    // as it stands, because the results need their columns as well.
    x.column = WorkingColumn(in.worksheet, WithNewNameColumns(in.worksheet, into));
    if (x.column.empty()) return CommandOutcome::Refuse(std::string(kNoColumnForGraph), BoxStyle::kInformation);
    lines += "ENTer " + x.column + ";Data " + x.typed + kLineEnd;
  } else if (x.column.empty()) {
    // An empty text is a success here, not a refusal: the caller sends the command without a
    // graph.
    outcome.Note(std::string(kSingleValueNoGraph), BoxStyle::kInformation);
    return std::string();
  }

  const std::vector<std::string> results = ElementNames(into);
  for (std::size_t i = 0; i < results.size(); ++i) {
    const double place = static_cast<double>(i + 1);
    // Colours run on from 64: the first result gets 64, the second 65. Str puts a blank before the
    // number, which is why no separator is added before the place below.
    const std::string colour = conv::Str(place + 63);
    lines += "LINe " + results[i] + std::string(graph.lineStyle) + colour + kLineEnd;
    if (x.count < graph.symbolsBelow) lines += "SYMbol " + results[i] + conv::Str(place) + " 1 " + colour + kLineEnd;
  }
  // The results come first and the x column last, with no separator: "X20-X22" and "X23" give
  // "X20-X22X23".
  lines += "PLOt " + into + x.column + std::string(graph.plotOptions) + kLineEnd;
  // Typed data marks the column as made for this graph; a column the user chose is left in place.
  // The removal must follow the PLOt line that reads it.
  if (!x.typed.empty()) lines += RemovalKeepingNames(in.worksheet, "REMove ", x.column, kLineEnd) + kLineEnd;
  return lines;
}

CommandOutcome CommandWithGraph(const CommandInputs& in,
                                std::variant<std::string, CommandOutcome> (*build)(const CommandInputs&),
                                const std::optional<ResultGraph>& graph) {
  std::string command = in.values.Text("txtPreview");
  if (!command.empty()) {
    // Only text from the preview box is checked here, since the user can edit it; `build` is not
    // called in that case.
    if (auto problem = CommandPreviewProblem(command)) return CommandOutcome::Refuse(*problem).FocusOn("txtPreview");
  } else {
    std::variant<std::string, CommandOutcome> built = build(in);
    if (auto* refused = std::get_if<CommandOutcome>(&built)) return *refused;
    command = std::get<std::string>(built);
  }
  CommandOutcome outcome;
  std::string text = command + kLineEnd;
  if (graph) {
    std::variant<std::string, CommandOutcome> lines = ResultGraphLines(in, *graph, outcome);
    // Returning here drops the command as well, so it never runs without the graph that was asked
    // for.
    if (auto* refused = std::get_if<CommandOutcome>(&lines)) return *refused;
    text += std::get<std::string>(lines);
  }
  outcome.text = std::move(text);
  // The preview gets the bare command, without the graph lines or the line end. It can be moved
  // from now, because the text took its copy earlier.
  outcome.Previewing(std::move(command)).ScrollTo(in.values.Text("txtInto"), 1);
  return outcome;
}

}  // namespace tolvar::dialogues::climatic::markov
