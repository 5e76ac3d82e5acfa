// The commands that carry the edits typed into the worksheet window to the server: the queued
// lines, then every changed string, constant, label column and column with its final contents,
// as one command text whose output is discarded.

#include "frontend/worksheet/model/worksheet_window_model.h"
#include "platform/conventions/numbers.h"

namespace tolvar::worksheet {
namespace {

constexpr char kCarriageReturn = '\r';

void AppendLine(std::string& text, std::string_view line) {
  text += line;
  text += kCarriageReturn;
}

void AppendElementLine(std::string& text, std::string_view word, std::size_t index) {
  text += word;
  text += std::to_string(index + 1);
  text += kCarriageReturn;
}

}  // namespace

bool WorksheetWindowModel::HasPendingGridChanges() const {
  if (!pendingCommandText_.empty()) return true;
  for (const bool changed : stringChanged_)
    if (changed) return true;
  for (const LabelState& state : labelStates_)
    if (state.changed) return true;
  for (const ConstantState& state : constantStates_)
    if (state.changed) return true;
  for (const ColumnState& state : columnStates_)
    if (state.changed) return true;
  return false;
}

std::string WorksheetWindowModel::GridChangesText() const {
  std::string body = pendingCommandText_;
  for (std::size_t n = 0; n < stringChanged_.size() && n < ws_.strings.size(); ++n) {
    if (!stringChanged_[n]) continue;
    if (ws_.strings[n].empty()) {
      AppendElementLine(body, "REM S", n);
    } else {
      AppendElementLine(body, "ENT S", n);
      AppendLine(body, ws_.strings[n]);
    }
  }
  for (std::size_t n = 0; n < constantStates_.size() && n < ws_.constants.size(); ++n) {
    if (!constantStates_[n].changed) continue;
    if (!ws_.constants[n]) {
      AppendElementLine(body, "REM K", n);
    } else {
      AppendElementLine(body, "ENT K", n);
      AppendLine(body, conv::Str(*ws_.constants[n]));
    }
  }
  for (std::size_t n = 0; n < labelStates_.size() && n < ws_.labelColumns.size(); ++n) {
    if (!labelStates_[n].changed) continue;
    const std::vector<std::string>& labels = ws_.labelColumns[n].labels;
    if (labels.empty()) {
      AppendElementLine(body, "REM L", n);
      continue;
    }
    AppendElementLine(body, "ENT L", n);
    for (const std::string& label : labels) {
      body += '"';
      body += label;
      body += '"';
      body += kCarriageReturn;
    }
    body += kCarriageReturn;
  }
  for (std::size_t n = 0; n < columnStates_.size() && n < ws_.columns.size(); ++n) {
    if (!columnStates_[n].changed) continue;
    const Column& column = ws_.columns[n];
    if (column.values.empty()) {
      AppendElementLine(body, "REM X", n);
      // Removing a column drops its name too; the name the window still shows goes back.
      if (!column.name.empty()) AppendLine(body, "NAM X" + std::to_string(n + 1) + " '" + column.name + "'");
    } else {
      AppendElementLine(body, "ENT X", n);
      body.reserve(body.size() + column.values.size() * 12);
      for (const double value : column.values) AppendLine(body, conv::Str(value));
      body += kCarriageReturn;
    }
    if (column.type == kFactor) {
      const std::int32_t label = columnStates_[n].labelColumn;
      AppendLine(body, "FAC X" + std::to_string(n + 1) + " " +
                           (label > 0 ? "L" + std::to_string(label) : std::to_string(column.degreesOfFreedom + 1)));
    }
  }
  if (body.empty()) return body;
  const std::string log = host_.LogFileName();
  if (!log.empty()) body = "LOG\r" + body + "LOG @" + log + ";APP\r";
  if (host_.WarningsOn()) body = "WARn OFF\r" + body + "WARn ON\r";
  return body;
}

void WorksheetWindowModel::SubmitGridChanges() {
  // While the server has no worksheet open (closed, or on its way back from a resize) the
  // commands would fail: the edits wait.
  if (!showsServerWorksheet_ || reloadPending_ || host_.ServerClosedWorksheet()) return;
  const std::string text = GridChangesText();
  ForgetPendingEdits();
  if (!text.empty()) host_.SubmitCommand(text, true);
}

void WorksheetWindowModel::ForgetPendingEdits() {
  pendingCommandText_.clear();
  stringChanged_.assign(stringChanged_.size(), false);
  for (LabelState& state : labelStates_) state.changed = false;
  for (ConstantState& state : constantStates_) state.changed = false;
  for (ColumnState& state : columnStates_) state.changed = false;
}

}  // namespace tolvar::worksheet
