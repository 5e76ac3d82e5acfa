/*
 * Builds the MSpell command from the dialogue's values and passes the line builder, with an
 * optional graph, to the shared graph wrapper. Both kinds of request start with the same items:
 * probabilities, order and results columns. The simple kind then adds its own typed boxes and
 * returns early, while the full kind takes days, periods and lengths either from a typed box or
 * from a column box. Items stand in the command in the order they are added.
 */
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "frontend/dialogues/climatic/common/daily_display.h"
#include "frontend/dialogues/climatic/markov/common/markov_entries.h"
#include "frontend/dialogues/climatic/markov/common/result_graph.h"
#include "frontend/dialogues/climatic/markov/spell_lengths/spell_lengths_form.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

// The MSpell command of the entries, without a line end.
Piece SpellLengthsLine(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const bool simple = v.Ticked("optType", kSpellLengthsSimple);
  // The trailing blank parts the command word from the fitted probabilities, which are added with
  // an empty prefix.
  CommandItems command("MSpell ");
  command.Add("", TypedPiece(v.Text("txtData"), "The fitted probabilities", "txtData"))
      .Add(";ORDer ", TypedPiece(v.Text("txtOrderProb"), "The order for probabilities", "txtOrderProb"))
      .Add(simple ? ";INTo " : ";PROb ", TypedPiece(v.Text("txtInto"), "The results columns", "txtInto"));
  if (v.Ticked("optCond", 1)) command.Add(";CONd");
  if (v.Ticked("chkSeparate")) command.Add(";SEP ");
  if (simple) {
    // As typed: the initial day as the form read it, the lengths for the server to read.
    if (NotOne(v.Text("txtFro"))) command.Add(";FROm ", TypedPiece(v.Text("txtFro"), "The initial day", "txtFro"));
    if (!IsBlank(v.Text("txtDay")))
      command.Add(";DAYs ", TypedPiece(v.Text("txtDay"), "The length of period", "txtDay"));
    if (!IsBlank(v.Text("txtLen")))
      command.Add(";LENgth ", TypedPiece(v.Text("txtLen"), "The length of spell", "txtLen"));
    if (v.Ticked("optBarrier", 1)) command.Add(";REFlect");
    // Returning here keeps the full kind's boxes out of a simple command, even when they still
    // hold values.
    return command.Result();
  }
  // The column box counts only when NotOne turns the typed text down.
  if (NotOne(v.Text("txtFrom"))) command.Add(";FROm ", TypedPiece(v.Text("txtFrom"), "The initial days", "txtFrom"));
  else if (!v.Text("cboFrom").empty())
    command.Add(";FROm ", ColumnOrValuesPiece(in, "cboFrom", "The column of initial days"));
  // Typed text wins over the column: with "30" in txtDays and a column in cboDays, the command
  // gets ";DAYs 30" and cboDays is not read.
  if (!IsBlank(v.Text("txtDays")))
    command.Add(";DAYs ", TypedPiece(v.Text("txtDays"), "The lengths of period", "txtDays"));
  else if (!v.Text("cboDays").empty())
    command.Add(";DAYs ", ColumnOrValuesPiece(in, "cboDays", "The column of period lengths"));
  if (!IsBlank(v.Text("TxtLengths")))
    command.Add(";LENgth ", TypedPiece(v.Text("TxtLengths"), "The lengths of spell", "TxtLengths"));
  else if (!v.Text("cboLengths").empty())
    command.Add(";LEN ", ColumnOrValuesPiece(in, "cboLengths", "The column of spell lengths"));
  return command.Result();
}

// The plot options bring their own leading semicolon, like the item prefixes above.
constexpr ResultGraph kGraph = {
    .lineStyle = " 1 1 ", .symbolsBelow = 32767, .plotOptions = ";href 0 0.2 0.4 0.6 0.8 1"};

}  // namespace

CommandOutcome SpellLengthsCommand(const CommandInputs& in) {
  // A Graph box that does not show ("Simple") draws nothing, whatever it holds.
  return CommandWithGraph(in, SpellLengthsLine,
                          in.values.Ticked("optType", kSpellLengthsFull) && in.values.Ticked("chkGraph")
                              ? std::optional(kGraph)
                              : std::nullopt);
}

}  // namespace tolvar::dialogues::climatic::markov
