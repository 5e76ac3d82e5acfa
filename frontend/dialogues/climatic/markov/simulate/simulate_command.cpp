/*
 * Turns the entries of the simulation dialogue into the text sent to the server, or into a refusal
 * shown to the user. SimulateCommand checks the years, then takes one of two paths: a new
 * worksheet file, or columns of the current one. Both get their MSIm line from MsimText, which
 * prefers the preview box and otherwise has SimulateLine build the line item by item. A Piece
 * holds either text or a refusal, and the first refusal met ends the work.
 */
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "frontend/dialogues/climatic/common/command_pieces.h"
#include "frontend/dialogues/climatic/markov/simulate/simulate_form.h"
#include "frontend/dialogues/support/model/new_worksheet_frame.h"
#include "frontend/dialogues/support/model/typed_entries.h"
#include "frontend/dialogues/support/model/command_preview.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/server_file.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using Piece = CommandPiece;

// The shape value in the box read with "." or ",", in the sign form: " .72", "-1.5".
Piece Shape(const ControlValues& v, const std::string& box) {
  const std::optional<double> value = conv::ParseNumber(v.Text(box));
  // Infinite values and NaN are refused along with text that is no number, and the focus goes to
  // the box they came from.
  if (!value || !std::isfinite(*value))
    return CommandOutcome::Refuse(std::string(kSimulateShapeNotANumber)).FocusOn(box);
  return conv::Str(*value);
}

// A typed entry's value as the options compare it: its number (with "." or ","), else its
// leading number, else 0.
double ValueOf(std::string_view typed) { return TypedNumberValue(typed).value_or(0); }

// The MSIm command of the entries, into `into` (X21-X30, or @file X1-X10).
Piece SimulateLine(const ControlValues& v, const std::string& into) {
  // Filled by the AppendPiece call that fails; each failure returns it at once, so a half-built
  // command is not passed on.
  std::optional<CommandOutcome> refused;
  std::string command = "MSIm ";
  if (!AppendPiece(command, TypedPiece(v.Text("txtData"), "The fitted probabilities", "txtData"), refused))
    return *refused;
  command += ";ORDer ";
  if (!AppendPiece(command, TypedPiece(v.Text("txtOrderProb"), "The order for probabilities", "txtOrderProb"), refused))
    return *refused;

  const bool orderOne = AmountsOfOrderOne(v);
  // The means are optional even with amounts chosen: a blank first mean leaves out the second mean
  // and both shapes too, as they are nested in this branch.
  if (v.Ticked("optType", kRainAndAmounts) && !Blank(v.Text("cboData", 1))) {
    command += ";MEAns ";
    if (!AppendPiece(command, ChosenColumnPiece(v.Text("cboData", 1), "The fitted means", ControlKey("cboData", 1)),
                     refused))
      return *refused;
    if (orderOne && !Blank(v.Text("cboData", 2))) {
      command += " ";
      if (!AppendPiece(command,
                       ChosenColumnPiece(v.Text("cboData", 2), "The fitted means given rain", ControlKey("cboData", 2)),
                       refused))
        return *refused;
    }
    // A shape of exactly 1 is the server's own: no item.
    const std::string& shape = v.Text("txtFit", 1);
    // Compared as text after trimming, so " 1 " is left out while "1.5" goes on to Shape.
    if (!Blank(shape) && conv::TrimBlanks(shape) != "1") {
      command += ";SHApe ";
      if (!AppendPiece(command, Shape(v, "txtFit1"), refused)) return *refused;
      if (orderOne && !Blank(v.Text("txtFit", 2))) {
        command += " ";
        if (!AppendPiece(command, Shape(v, "txtFit2"), refused)) return *refused;
      }
    }
  }
  command += ";INTo " + into;

  // The threshold as read: 0 is left out.
  if (const std::string& threshold = v.Text("cboThresh"); !threshold.empty() && ValueOf(threshold) != 0)
    command += ";THR " + threshold;
  // The entries of the options frame have values of their own while it is hidden, so they count
  // only with this box ticked.
  const bool options = v.Ticked("chkOptions");
  if (options && v.Ticked("chkSeparate")) command += ";SEP ";
  if (const std::string& seed = v.Text("txtSeed", 1); !seed.empty()) {
    command += ";SEEd ";
    if (!AppendPiece(command, TypedPiece(seed, "The random number seed", "txtSeed1"), refused)) return *refused;
  }
  if (options) {
    // Text without a leading number counts as 0 here, so it gives no item, like a first row of 1.
    if (const std::string& from = v.Text("txtFrom"); !Blank(from) && ValueOf(from) > 1) {
      command += ";FROm ";
      if (!AppendPiece(command, TypedPiece(from, "The first row", "txtFrom"), refused)) return *refused;
    }
    // The form's own 366 gives no item; 365 does.
    if (const std::string& days = v.Text("txtDays"); !Blank(days) && ValueOf(days) < 366) {
      command += ";DAYs ";
      if (!AppendPiece(command, TypedPiece(days, "The number of days", "txtDays"), refused)) return *refused;
    }
  }
  return command;
}

// The MSIm command: the preview box's text while it holds one, else the one built.
Piece MsimText(const ControlValues& v, const std::string& into) {
  const std::string& preview = v.Text("txtPreview");
  // Only an empty preview leads to the boxes and `into` being read; otherwise its text is used
  // whole.
  if (preview.empty()) return SimulateLine(v, into);
  if (auto problem = CommandPreviewProblem(preview)) return CommandOutcome::Refuse(*problem).FocusOn("txtPreview");
  return preview;
}

}  // namespace

CommandOutcome SimulateCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::int32_t years = TypedYears(v.Text("txtYears"));
  // TypedYears gives 0 for a blank or unreadable entry, so this one test covers those as well.
  if (years < 1) return CommandOutcome::Refuse(std::string(kSimulateNoYears)).FocusOn("txtYears");

  if (v.Ticked("optWs", kNewWorksheet)) {
    const std::string& typed = v.Text("txtImportFile");
    if (Blank(typed)) return CommandOutcome::Refuse(std::string(kSimulateNoNewFile)).FocusOn("txtImportFile");
    // The text built below reopens the current worksheet by name, so there has to be one.
    if (in.program.currentWorksheet.empty()) return CommandOutcome::Refuse(std::string(kSimulateNoWorksheet));
    // A name without an extension is a worksheet file as File > Open lists it: ".wor" is added.
    const std::string named = ServerFileToWriteOf(typed, ".wor", {}).named;
    const OtherWorksheet other = NameOtherWorksheet(in.program, named);
    if (!other.refusal.empty()) return CommandOutcome::Refuse(other.refusal).FocusOn("txtImportFile");
    // The new file replaces what stands under its name, which here would be the worksheet holding
    // the fitted model.
    if (other.target == other.current)
      return CommandOutcome::Refuse(std::string(kSimulateNewIsCurrent)).FocusOn("txtImportFile");

    const Piece msim = MsimText(v, "@" + other.target + " X1-X" + std::to_string(years));
    if (const auto* refused = std::get_if<CommandOutcome>(&msim)) return *refused;
    const std::string& command = std::get<std::string>(msim);
    // 50 years still get 100 columns, 51 get 127; each year takes one column from X1 on.
    const std::string columns = conv::Str(years < 51 ? 100 : 127);
    // The order matters: the new file is created before MSIm writes into it, the current worksheet
    // is opened again so that MSIm finds the fitted columns there, and the last OPEn leaves the
    // new one open.
    std::string text = "par 0;miss" + std::string(kLineEnd) + "CLO;KEEP" + std::string(kLineEnd) + "CREate @" +
                       other.target + ";miss %p0;COL " + columns + " " + conv::Str(366) + std::string(kLineEnd) +
                       "OPEn @" + other.current + std::string(kLineEnd) + command + std::string(kLineEnd) + "OPEn @" +
                       other.target;
    CommandOutcome outcome = CommandOutcome::Send(std::move(text));
    // The preview gets the MSIm line alone, without the steps that create and open worksheets.
    outcome.Previewing(command).SetAfterSending("txtSeed0", v.Text("txtSeed", 1));
    if (other.exists) outcome.Ask(ReplaceWorksheetQuestion(named));
    return outcome;
  }

  const std::string& into = v.Text("txtInto");
  // No columns to write to is answered with the number that are free, so the user can see how far
  // to lower the years.
  if (Blank(into))
    return CommandOutcome::Refuse(TooFewColumnsMessage(years, FreeColumnCount(in.worksheet))).FocusOn("txtInto");
  if (auto refused = TypedRefusal(into, "The columns for the results", "txtInto")) return *refused;
  const Piece msim = MsimText(v, into);
  if (const auto* refused = std::get_if<CommandOutcome>(&msim)) return *refused;
  CommandOutcome outcome = CommandOutcome::Send(std::get<std::string>(msim));
  outcome.Previewing(std::get<std::string>(msim)).ScrollTo(into, 1).SetAfterSending("txtSeed0", v.Text("txtSeed", 1));
  return outcome;
}

}  // namespace tolvar::dialogues::climatic::markov
