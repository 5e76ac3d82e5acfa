#pragma once
// The graph lines that the spell lengths and totals dialogues send after their command: one
// line (LINe) and, while the x values are few, one symbol (SYMbol) per result column, then one
// PLOt of all the results against a column of x values, which is made for the graph when the
// values were typed, and removed after it:
//
//   ENTer X23;Data 10 20 30
//   LINe X20 1 1  64
//   SYMbol X20 1 1  64
//   PLOt X20-X22X23;href 0 0.2 0.4 0.6 0.8 1
//   REMove X23
//
// The x values are the periods of the form's boxes, in this order: a column chosen for the
// initial days (cboFrom), several initial days typed (txtFrom), a column chosen for the period
// lengths (cboDays), several period lengths typed (txtDays); a single initial day with a single
// period length gives a single value, which is no graph. The results are the columns of txtInto.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic::markov {

inline constexpr std::string_view kNoColumnForGraph = "No free columns for x-values for the graph";
inline constexpr std::string_view kSingleValueNoGraph = "No graph, because only a single value has been calculated";

// What one dialogue's graph looks like.
struct ResultGraph {
  std::string_view lineStyle = " 1 1 ";  // after the column of each LINe line
  std::int32_t symbolsBelow = 0;         // SYMbol lines while there are fewer x values than this
  std::string_view plotOptions = {};     // after the PLOt line's columns (";href 0 20 40")
  // x values for a new column in place of the periods' ("(0]30)"): always a graph.
  std::optional<std::string> xData = {};
};

// The graph lines, each ending in CR LF. A single value adds the note kSingleValueNoGraph to
// `outcome` and gives no lines; no free column for typed x values refuses (kNoColumnForGraph).
// Typed values go as typed (TypedTextProblem), a chosen column by its name; numbers typed into a
// combo box are typed values, and a combo box that holds neither is refused (ReadColumnOrValues).
std::variant<std::string, CommandOutcome> ResultGraphLines(const CommandInputs& in, const ResultGraph& graph,
                                                           CommandOutcome& outcome);

// The outcome of a dialogue with a command preview and this graph: the edited preview (checked
// with CommandPreviewProblem) or else the command `build` makes of the values, each followed by
// CR LF, then the graph lines when `graph` is given; the command is the outcome's preview, and
// the worksheet scrolls to the results.
CommandOutcome CommandWithGraph(const CommandInputs& in,
                                std::variant<std::string, CommandOutcome> (*build)(const CommandInputs&),
                                const std::optional<ResultGraph>& graph);

}  // namespace tolvar::dialogues::climatic::markov
