/*
 * Builds the one DIS command of the Display dialogue from its control values, or a refusal that
 * puts the focus on the box at fault. The data text is checked first, then the rows, then the
 * options are appended in a fixed order. Row numbers are parsed and written afresh, while the
 * other numbers are only checked and go in as typed.
 */
#include "frontend/dialogues/data/display/display_command.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/conventions/numbers.h"
#include "platform/conventions/typed_whole_number.h"

namespace tolvar::dialogues::data {
namespace {

// A row typed by the user: its leading number to the nearest whole number, halves to the even
// one (2.5 gives 2, 3.5 gives 4). Rows are 32-bit, as worksheet columns hold more than 32,767.
std::optional<std::int32_t> RowNumber(const std::string& text) {
  return conv::TypedWholeNumber(text, -conv::kWholeNumberMax, conv::kWholeNumberMax,
                                {.reading = conv::TypedReading::kLeadingNumber});
}

}  // namespace

CommandOutcome DisplayCommand(const CommandInputs& inputs) {
  const ControlValues& v = inputs.values;
  const std::string& data = v.Text("txtData");
  if (data.empty()) return CommandOutcome::Refuse("You must specify the data to be displayed").FocusOn("txtData");
  if (auto refused = TypedRefusal(data, "The data to be displayed", "txtData")) return *refused;
  std::string command = "DIS " + data;

  if (v.Ticked("chkRows")) {
    const std::optional<std::int32_t> first = RowNumber(v.Text("txtFrom"));
    const std::optional<std::int32_t> last = RowNumber(v.Text("txtTo"));
    // If both boxes fail, the focus goes to txtFrom.
    if (!first || !last)
      return CommandOutcome::Refuse("The rows to display are beyond the rows of a worksheet")
          .FocusOn(first ? "txtTo" : "txtFrom");
    // Rows 5 and 20 give ";FROm 5;TO 20", 0 and 20 give ";TO 20" alone, and 5 and 3 give ";FROm 5"
    // alone.
    if (*first > 0) command += ";FROm " + std::to_string(*first);
    if (*last > 0 && *last >= *first) command += ";TO " + std::to_string(*last);
  }

  // A typed number that goes in as typed, once checked; a refusal names the box.
  std::optional<CommandOutcome> refusal;
  // Only the first refusal is kept, so the order of the calls below decides which box gets the
  // focus. The text is appended even when refused, because the command is then dropped at the end.
  const auto typed = [&](std::string_view option, std::string_view box, std::string_view what) {
    const std::string& text = v.Text(box);
    if (auto problem = TypedTextProblem(text, what); problem && !refusal)
      refusal = CommandOutcome::Refuse(std::move(*problem)).FocusOn(std::string(box));
    command += std::string(option) + text;
  };

  if (v.Ticked("chkDataOptions")) {
    // COL with SER, and DEC with ACC, are not kept apart here; the dialogue does that when a box
    // is ticked.
    if (v.Ticked("chkColumn")) command += ";COL";
    if (v.Ticked("chkSerial")) {
      command += ";SER";
      if (!v.Text("txtSep").empty()) typed(";BOT ", "txtSep", "The number of separating lines");
    }
    if (v.Ticked("chkLabels")) command += ";LAB";
    if (!v.Text("txtDecimal").empty() && v.Ticked("chkDecimal"))
      typed(";DEC ", "txtDecimal", "The number of decimal places");
    if (!v.Text("txtSigFigs").empty() && v.Ticked("chkSigFigs"))
      typed(";ACC ", "txtSigFigs", "The number of significant figures");
  }

  if (v.Ticked("chkLayoutOptions")) {
    // A text that gives no value counts as 0, so an empty or zero width leaves its option out.
    if (conv::TypedValue(v.Text("txtField")).value_or(0) > 0) typed(";FIE ", "txtField", "The field width");
    if (conv::TypedValue(v.Text("txtLine")).value_or(0) > 0) typed(";PRI ", "txtLine", "The line width");
  }

  if (refusal) return *refusal;
  return CommandOutcome::Send(command);
}

}  // namespace tolvar::dialogues::data
