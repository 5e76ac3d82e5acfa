/*
 * Turns the factor dialogue's control values into one command text, and supplies the level count,
 * labels and column lists the dialogue proposes. FactorCommand adds its parts in the order they
 * must run: the copy, the new labels, the FAC line that uses them, then the reordering. Once a
 * copy is asked for, the later lines name the copy instead of the chosen column. A missing or
 * unacceptable entry ends the build with a refusal that names the control to focus, so no partial
 * command is sent. Nothing here changes a control or keeps state between calls.
 */
#include "frontend/dialogues/manage/factor/factor_command.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "frontend/dialogues/support/model/typed_entries.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::manage {
namespace {

// The values are the optLevels indices in the form's table, which ChosenLevelsOption returns.
constexpr int kLevelCount = 0;
constexpr int kExistingLabels = 1;
constexpr int kNewLabels = 2;
constexpr int kUndoFactor = 3;
constexpr int kLabelsFromData = 4;
constexpr int kOptionCount = 5;

// Levels are whole numbers below this bound.
constexpr double kLevelBound = 224;
// Allows for rounding in stored values: 2.9999999 counts as 3, while 3.4 is no whole number.
constexpr double kWholeTolerance = 0.000001;

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// An element chosen from a list of the worksheet's elements, without the name it may show.
std::string ChosenElement(const ControlValues& v, std::string_view name) {
  return ElementFromListItem(Trimmed(v.Text(name)));
}

}  // namespace

int ChosenLevelsOption(const ControlValues& v) {
  for (int i = 0; i < kOptionCount; ++i)
    if (v.Ticked("optLevels", i)) return i;
  return -1;
}

CommandOutcome FactorCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string& data = v.Text("cboData");
  if (auto refused = TypedRefusal(data, "The data column", "cboData")) return *refused;
  // Used for the command text only; ScrollTo gets the text of cboData, so the window goes to the
  // source column even when a copy is made.
  std::string column = NameFromListItem(Trimmed(data));
  std::string command;

  const std::string copy = ChosenElement(v, "cboCopy");
  if (v.Ticked("chkCopy") && copy.empty())
    return CommandOutcome::Refuse(std::string(kNoCopyColumnMessage)).FocusOn("cboCopy");
  const bool copying = v.Ticked("chkCopy");
  if (copying) {
    command = copy + "=" + column + "\r\n";
    column = copy;
  }

  const int option = ChosenLevelsOption(v);
  const std::string newLabels = ChosenElement(v, "cboNew");
  // With no label column chosen the block is left out, and the empty argument is refused further
  // down.
  if (option == kNewLabels && !newLabels.empty()) {
    // The result holds either the lines or, as a string, the reason they were refused.
    auto lines = TypedDataLines(v.Text("txtLabelData"), "A label");
    if (const auto* problem = std::get_if<std::string>(&lines))
      return CommandOutcome::Refuse(*problem).FocusOn("txtLabelData");
    command += "ENTer " + newLabels + "\r\n" + DataBlock(std::get<std::vector<std::string>>(lines));
  }

  // Undoing takes no argument and no reordering, so it returns before both; a copy line already in
  // the command still goes first.
  if (option == kUndoFactor) return CommandOutcome::Send(command + "FAC " + column + ";UNDo").ScrollTo(data);

  command += "FAC " + column;
  std::string argument;
  std::string_view argumentBox;  // where the argument is given
  switch (option) {
    case kLevelCount: {
      // The form read the number; it goes as typed.
      const std::string& levels = v.Text("txtLevels");
      if (auto refused = TypedRefusal(levels, "The number of levels", "txtLevels")) return *refused;
      // A blank box leaves the argument empty, which leads to the refusal below.
      if (!Trimmed(levels).empty()) argument = levels;
      argumentBox = "txtLevels";
      break;
    }
    case kExistingLabels: argument = ChosenElement(v, "cboExisting"), argumentBox = "cboExisting"; break;
    case kNewLabels: argument = newLabels, argumentBox = "cboNew"; break;
    case kLabelsFromData: argument = ";LEVel " + newLabels, argumentBox = "cboNew"; break;
    default: break;
  }
  if (argument.empty())
    return CommandOutcome::Refuse(std::string(kLevelsMissingMessage)).FocusOn(std::string(argumentBox));
  command += " " + argument;

  if (v.Ticked("chkMoved")) {
    // The column is recoded onto itself, and the pairs that follow give old and new level.
    // Warnings are off only for this step and are switched on again after the block. Only a copy
    // names a label column after REOrder.
    command += "\r\nWARn OFF:RECode " + column + " " + column + ";REOrder ";
    if (copying) {
      const std::string copyLabels = ChosenElement(v, "cboCopyLabel");
      if (copyLabels.empty())
        return CommandOutcome::Refuse(std::string(kReorderLabelMissingMessage)).FocusOn("cboCopyLabel");
      command += copyLabels;
    }
    std::vector<std::string> pairs;
    const std::vector<ListItem> labels = v.Items("lstLabels");
    // Each item's data is its old place from 0, and the command counts from 1. With Low and High
    // swapped, High (data 1) now at 0 gives "2 1" and Low (data 0) now at 1 gives "1 2". A label
    // still in its place gets no pair.
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const std::int32_t first = labels[i].data;
      if (first != static_cast<std::int32_t>(i))
        pairs.push_back(std::to_string(first + 1) + " " + std::to_string(i + 1));
    }
    // Every label back in its place: one pair that changes nothing.
    if (pairs.empty()) pairs.emplace_back("1 1");
    command += "\r\n" + DataBlock(pairs) + "WARn ON";
  }
  return CommandOutcome::Send(command).ScrollTo(data);
}

// Works by comparing message texts, so these refusals must be built from the same constants. A
// missing copy column is not among them and keeps the dialogue open.
bool OkClosesAfter(const CommandOutcome& outcome) {
  return outcome.refusal == kLevelsMissingMessage || outcome.refusal == kReorderLabelMissingMessage;
}

std::optional<std::int32_t> SuggestedLevelCount(const WorksheetView& ws, std::int32_t column) {
  double missing[3];
  for (int i = 0; i < 3; ++i) missing[i] = WsGetMissingValue(ws, i);
  double largest = 1;
  const std::int32_t length = WsGetElementLength(ws, kColumns, column);
  for (std::int32_t item = 1; item <= length; ++item) {
    const WorksheetValue value = WsGetDataValue(ws, kColumns, column, item);
    const double* number = std::get_if<double>(&value);
    // A text value, or a number above the bound, means the column does not hold levels.
    if (!number || *number > kLevelBound) return std::nullopt;
    // The tolerance is added before rounding down, so 2.9999999 becomes 3 rather than 2.
    const double whole = std::floor(*number + kWholeTolerance);
    // Comes before the test for values under 1, so that a missing-value code such as -9 is skipped
    // instead of ruling the column out.
    if (std::find(std::begin(missing), std::end(missing), whole) != std::end(missing)) continue;
    if (*number - whole > kWholeTolerance || whole < 1) return std::nullopt;
    largest = std::max(largest, whole);
  }
  // The largest value starts at 1, so an empty column or one holding only 1s proposes nothing. 224
  // passes the check in the loop but is turned away here, which makes 223 the highest proposal.
  if (largest > 1 && largest < kLevelBound) return static_cast<std::int32_t>(largest);
  return std::nullopt;
}

// Each label ends with CR LF, the last one too; a count of 0 gives an empty text.
std::string NumberedLevelLabels(std::int32_t count) {
  std::string labels;
  for (std::int32_t k = 1; k <= count; ++k) labels += "Level" + std::to_string(k) + "\r\n";
  return labels;
}

std::optional<ListOffer> FactorDataColumns(const CommandInputs& in) {
  ListOffer offer{.items = ColumnListItems(in.worksheet), .select = -1};
  // Text is offered only while the box is empty, so a column that is already there is not replaced
  // by the current one.
  if (in.values.Text("cboData").empty())
    if (std::string current = CurrentColumnReference(in.worksheet); !current.empty()) offer.text = std::move(current);
  return offer;
}

std::optional<ListOffer> FactorLabelColumnsInUse(const CommandInputs& in) {
  return ListOffer{.items = CollectElementNames(in.worksheet, kLabelColumns, {.withData = true}), .select = 0};
}

// Serves cboNew directly and cboCopyLabel through FactorCopyLabelColumns, so a change to the
// filter affects both.
std::optional<ListOffer> FactorFreeLabelColumns(const CommandInputs& in) {
  return ListOffer{.items = CollectElementNames(in.worksheet, kLabelColumns, {.withData = false, .locked = false}),
                   .select = 0};
}

std::optional<ListOffer> FactorCopyColumns(const CommandInputs& in) {
  if (!in.values.Ticked("chkCopy")) return std::nullopt;
  return ListOffer{.items = CollectElementNames(in.worksheet, kColumns, {.withData = false, .locked = false}),
                   .select = 0};
}

// The tick for moved labels must already be set when the click of chkCopy is raised, as MoveLabel
// does; otherwise the list is left as it was.
std::optional<ListOffer> FactorCopyLabelColumns(const CommandInputs& in) {
  if (!in.values.Ticked("chkCopy") || !in.values.Ticked("chkMoved")) return std::nullopt;
  return FactorFreeLabelColumns(in);
}

}  // namespace tolvar::dialogues::manage
