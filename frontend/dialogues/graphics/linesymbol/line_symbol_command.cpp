/*
 * Turns the dialogue's values into one line that sets a column's line and symbol. The column is
 * checked first, then the line part is built and the symbol part appended; a refusal returns at
 * once with the focus on the box at fault, so no half-built command goes out. X3 with Normal,
 * Solid, Red and symbol Default gives "LINe X3 1 6 1:SYMbol X3".
 */
#include "frontend/dialogues/graphics/linesymbol/line_symbol_command.h"

#include <optional>
#include <string>

#include "frontend/dialogues/graphics/linesymbol/line_symbol_form.h"
#include "frontend/dialogues/graphics/typed_columns.h"
#include "frontend/dialogues/support/model/plot_commands.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::graphics {
namespace {

constexpr std::string_view kWhat = "The Y-variable";
constexpr std::string_view kLineEnd = "\r\n";

int Position(const ControlValues& v, std::string_view list, std::string_view items) {
  return ui::ItemPosition(items, v.Text(list));
}

// The built line command ends in CR LF, which would cut the symbol part off from it; ":" takes its
// place.
std::string WithoutLineEnd(std::string line) {
  if (line.ends_with(kLineEnd)) line.resize(line.size() - kLineEnd.size());
  return line;
}

// A string of the worksheet (S3): the formula of a curve that a distribution's plot draws.
bool LineSymbolStringElement(const WorksheetView& ws, std::string_view text) {
  if (text.empty() || (text.front() != 'S' && text.front() != 's')) return false;
  // A blank fails here, so "S1 S2" is not taken for a string and is refused as a column.
  if (text.find_first_not_of("0123456789", 1) != std::string_view::npos) return false;
  const std::int32_t number = ElementNumber(text);
  return number > 0 && number <= WsGetElementCapacity(ws, kStrings);
}

}  // namespace

CommandOutcome LineSymbolCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  // One column, or one string of a curve: a second reference would be read as the line's or
  // symbol's settings.
  const std::string column(conv::TrimBlanks(v.Text("cboData")));
  if (!LineSymbolStringElement(in.worksheet, column))
    if (auto problem = TypedColumnsProblem(in.worksheet, column, kWhat))
      return CommandOutcome::Refuse(*problem).FocusOn("cboData");
  // Catches lists and ranges alike: X1-X2 expands to two names.
  if (ElementNames(column).size() != 1)
    return CommandOutcome::Refuse(std::string(kWhat) + ", \"" + column + "\", names more than one column")
        .FocusOn("cboData");

  std::string command;
  if (const int type = Position(v, "cboLineType", kLineSymbolLineTypes); type >= 0)
    command =
        WithoutLineEnd(BuildLineCommand(column, type, Position(v, "cboLineStyle", kLineSymbolLineStyles),
                                        Position(v, "cboLineColour", kLineSymbolColours), in.program.graphDefaults)) +
        ":";
  if (const int type = Position(v, "cboSymbolType", kLineSymbolSymbolTypes); type >= 0) {
    std::optional<std::string> size;  // only a symbol with settings sends its size
    // Symbol type "None" is item 8, not 0, so its size is still checked and sent although the box
    // is disabled. Only "Default", item 0, skips this.
    if (type != 0 && !(size = SymbolSizeText(v.Text("txtSymbolSize"))))
      return CommandOutcome::Refuse(NotANumberIn("The symbol size")).FocusOn("txtSymbolSize");
    command += BuildSymbolCommand(column, type, size.value_or(""), Position(v, "cboSymbolColour", kLineSymbolColours),
                                  in.program.graphDefaults);
  }
  return CommandOutcome::Send(command);
}

}  // namespace tolvar::dialogues::graphics
