#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "frontend/dialogues/climatic/common/command_pieces.h"
#include "frontend/dialogues/climatic/common/daily_display.h"
#include "frontend/dialogues/climatic/markov/counts/counts_form.h"
#include "frontend/dialogues/support/model/command_preview.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/typed_entries.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using Piece = std::variant<std::string, CommandOutcome>;

std::string Trimmed(std::string_view text) { return std::string(conv::TrimBlanks(text)); }

// The amount columns as the command names them (a column chosen from a list by its reference),
// "" for a box out of use or left blank.
std::array<std::string, 4> AmountColumns(const ControlValues& v) {
  const std::array<bool, 4> inUse = AmountBoxesInUse(v);
  std::array<std::string, 4> columns;
  for (int k = 0; k < 4; ++k)
    if (inUse[k]) columns[k] = ElementFromListItem(Trimmed(v.Text("cboAmount", k)));
  return columns;
}

// The columns the command fills, for the preparation dialogue: the counts, then the totals,
// then their sums, written one after another.
std::string CarriedColumns(const ControlValues& v) {
  const std::array<std::string, 4> amounts = AmountColumns(v);
  return Trimmed(v.Text("txtInto")) + amounts[0] + amounts[2] + amounts[1] + amounts[3];
}

// The options after the counts: the threshold (when it reads as a number other than 0), the
// years taken separately, and the values before the first year, each as typed (the threshold as
// the form read it).
Piece StateOptions(const ControlValues& v) {
  std::string options;
  if (const std::string& threshold = v.Text("cboThresh"); !threshold.empty()) {
    Piece typed = TypedPiece(threshold, "The threshold for rain", "cboThresh");
    if (std::holds_alternative<CommandOutcome>(typed)) return typed;
    // Read as a number (number_boxes.h) to leave out 0.
    if (TypedNumberValue(threshold).value_or(1) != 0) options += ";THR " + std::get<std::string>(typed);
  }
  if (v.Ticked("chkSeparate")) options += ";SEP ";
  if (const std::string& first = v.Text("txtPrev1"); v.Ticked("chkPrevious") && !Trimmed(first).empty()) {
    Piece typed = TypedPiece(first, "The previous value", "txtPrev1");
    if (std::holds_alternative<CommandOutcome>(typed)) return typed;
    options += ";PREvious " + std::get<std::string>(typed);
    if (const std::string& second = v.Text("txtPrev2"); !Trimmed(second).empty() && ChainOrder(v) == 2) {
      Piece typed2 = TypedPiece(second, "The previous value", "txtPrev2");
      if (std::holds_alternative<CommandOutcome>(typed2)) return typed2;
      options += " " + std::get<std::string>(typed2);
    }
  }
  return options;
}

// ";TOT a b;LOG c d" (";SQU" for squares): the totals given dry and given rain, then their sums.
Piece AmountOptions(const ControlValues& v) {
  if (v.Ticked("optAmount", kAmountsNone)) return std::string();
  const std::array<bool, 4> inUse = AmountBoxesInUse(v);
  const std::array<std::string, 4> columns = AmountColumns(v);
  for (int k = 0; k < 4; ++k) {
    if (!inUse[k]) continue;
    const std::string box = ControlKey("cboAmount", k);
    if (columns[k].empty()) return CommandOutcome::Refuse(std::string(kAmountsNoColumns)).FocusOn(box);
    Piece typed = TypedPiece(columns[k], "The amount columns", box);
    if (std::holds_alternative<CommandOutcome>(typed)) return typed;
  }
  auto pair = [&](int dry, int rain) { return columns[dry] + (inUse[rain] ? " " + columns[rain] : std::string()); };
  std::string options = ";TOT " + pair(0, 2);
  if (inUse[1]) options += (v.Ticked("optTotal", kTotalsWithSquares) ? ";SQU " : ";LOG ") + pair(1, 3);
  return options;
}

Piece MarkovLine(const ControlValues& v) {
  const std::string& into = v.Text("txtInto");
  if (CountElements(into) == 0) return CommandOutcome::Refuse(std::string(kCountsNoColumns)).FocusOn("txtInto");
  if (auto refused = TypedRefusal(into, "The counts columns", "txtInto")) return *refused;
  std::string line = "MARkov " + v.Text("txtData") + ";ORDer " + std::to_string(ChainOrder(v)) + ";COUnts " + into;
  for (Piece piece : {StateOptions(v), AmountOptions(v)}) {
    if (std::holds_alternative<CommandOutcome>(piece)) return piece;
    line += std::get<std::string>(piece);
  }
  return line;
}

}  // namespace

CommandOutcome CountsCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string& data = v.Text("txtData");
  if (CountElements(data) == 0) return CommandOutcome::Refuse(std::string(kCountsNoData)).FocusOn("txtData");
  if (auto refused = TypedRefusal(data, "The rainfall data", "txtData")) return *refused;

  // The preview box's text, as edited, is the command.
  std::string command = v.Text("txtPreview");
  if (!command.empty()) {
    if (auto problem = CommandPreviewProblem(command)) return CommandOutcome::Refuse(*problem).FocusOn("txtPreview");
  } else {
    Piece built = MarkovLine(v);
    if (auto* refused = std::get_if<CommandOutcome>(&built)) return *refused;
    command = std::get<std::string>(built);
  }

  CommandOutcome outcome = CommandOutcome::Send(command);
  outcome.Previewing(std::move(command));
  outcome.carryOver = CarriedColumns(v);
  if (CountElements(v.Text("txtInto")) > 0) outcome.ScrollTo(v.Text("txtInto"), 1);
  return outcome;
}

}  // namespace tolvar::dialogues::climatic::markov
