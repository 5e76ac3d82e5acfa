// What a builder's outcome does in the program's own windows besides the command: the worksheet
// window's formats and alignments, the clipboard, the answer for the caller, the graph windows'
// x column.

#include <utility>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/frame/program_context.h"

namespace tolvar::dialogues {

void Dialogue::CarryOutWindowEffects(const CommandOutcome& outcome) {
  WorksheetWindowActions& window = services_.worksheetWindow;
  for (const ElementFormat& format : outcome.worksheetFormats) {
    if (format.constant) window.SetConstantFormat(format.number, format.format);
    else window.SetColumnFormat(format.number, format.format);
  }
  for (const ColumnAlignment& alignment : outcome.worksheetAlignments)
    window.SetColumnAlignment(alignment.column, alignment.alignment, alignment.width);
  if (outcome.clipboard) {
    ProgramContext& program = services_.program;
    const ClipboardContent content = outcome.clipboard(program.OutputSelection());
    if (content.richText) program.Clipboard().SetRichText(content.text);
    else program.Clipboard().SetText(content.text);
    program.ClipboardFilled();
  }
  if (outcome.answer) services_.program.Exchange().answer = *outcome.answer;
}

std::optional<std::string> Dialogue::SetPlotXColumn(const CommandOutcome& outcome) {
  if (!outcome.plotXColumn) return std::nullopt;
  std::string& xColumn = services_.program.Exchange().plotXColumn;
  return std::exchange(xColumn, *outcome.plotXColumn);
}

}  // namespace tolvar::dialogues
