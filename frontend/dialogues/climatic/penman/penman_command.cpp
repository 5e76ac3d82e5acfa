/*
 * Turns the dialogue's values into the command text that OK sends, or into a refusal.
 * PenmanCommand checks the free columns, the site columns, the entry in each box and then the
 * lengths, and returns at the first check that fails. What passes becomes one line per quantity,
 * in the order of PenmanQuantity, with the macro call last. That order matters: the relative
 * humidity calculations read the mean temperature, which the temperature line before them may have
 * just made.
 */
#include <cctype>
#include <optional>
#include <vector>

#include "frontend/dialogues/climatic/common/column_roles.h"
#include "frontend/dialogues/climatic/penman/penman_form.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::climatic {
namespace {

// The refusal text spells out 25 itself, so the two must change together.
constexpr std::int32_t kFreeColumnsNeeded = 25;

// Indexed by PenmanQuantity, so the order must follow the enum.
constexpr std::string_view kBoxDescriptions[] = {"The radiation column", "The wind speed column",
                                                 "The temperature column", "The humidity column"};

// The data column an entry names by its reference ("X3", "X3(sunhrs)"); 0 for anything else
// (a name, another kind of element).
std::int32_t ColumnOfEntry(std::string_view entry) {
  const std::string_view trimmed = conv::TrimBlanks(entry);
  // Lower case "x3" passes too. The cast is needed because toupper is undefined for a negative
  // char.
  if (trimmed.empty() || std::toupper(static_cast<unsigned char>(trimmed.front())) != 'X') return 0;
  return ElementNumber(trimmed);
}

// A chosen column as the command names it: its name in apostrophes, or Xn without a name.
struct ChosenColumn {
  std::int32_t number = 0;
  std::string reference;  // Xn
  std::string named;      // 'name' or Xn
};

ChosenColumn ColumnAsNamed(const WorksheetView& ws, std::int32_t number) {
  const std::string reference = "X" + std::to_string(number);
  const std::string name = WsGetColumnName(ws, number);
  return {number, reference, name.empty() ? reference : "'" + name + "'"};
}

// The calculation with {k} replaced by the column of box k; lines end with CR LF.
std::string FilledCalculation(std::string_view calculation, const std::vector<ChosenColumn>& columns) {
  std::string text;
  for (std::size_t i = 0; i < calculation.size(); ++i) {
    const char c = calculation[i];
    if (c == '{' && i + 2 < calculation.size() && calculation[i + 2] == '}') {
      text += columns.at(static_cast<std::size_t>(calculation[i + 1] - '0')).named;
      i += 2;
    } else if (c == '\n') {
      text += "\r\n";
    } else {
      text += c;
    }
  }
  return text;
}

// The line of one quantity's form.
std::string ConversionLine(const PenmanConversion& form, const std::vector<ChosenColumn>& columns, bool changeNames) {
  if (form.renameTo.empty()) return FilledCalculation(form.calculation, columns);
  // Each form that renames uses one box, so the first column is the whole choice.
  const ChosenColumn& column = columns.front();
  if (conv::EqualsIgnoreCase(column.named, "'" + std::string(form.renameTo) + "'")) return {};
  if (changeNames) return "name " + column.named + " '" + std::string(form.renameTo) + "'";
  return "ent '" + std::string(form.copyTo) + ";data " + column.reference;
}

}  // namespace

std::string PenmanFreeColumnsMessage(std::int32_t capacity, std::int32_t inUse) {
  return "Worksheet has " + std::to_string(capacity) + " columns of which " + std::to_string(inUse) +
         " have data\r\nUse Manage => Resize and/or Manage => Remove (Clear) to give at least 25 free columns";
}

std::array<bool, kPenmanQuantities> PenmanRenameNeeded(const ControlValues& v, const WorksheetView& ws) {
  std::array<bool, kPenmanQuantities> needed{};
  for (int q = 0; q < kPenmanQuantities; ++q) {
    const auto quantity = static_cast<PenmanQuantity>(q);
    const PenmanConversion& form = PenmanChosen(v, quantity);
    // A form with a calculation has no renameTo and gives false before its box is read.
    needed[q] = !form.renameTo.empty() &&
                RoleOfColumnEntry(ws, v.Text(PenmanBoxKey(quantity, 0)), form.renameTo) == ColumnRole::kNamedOtherwise;
  }
  return needed;
}

CommandOutcome PenmanCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const WorksheetView& ws = in.worksheet;

  const std::int32_t capacity = WsGetElementCapacity(ws, kColumns);
  const std::int32_t inUse = WsGetElementsInUse(ws, kColumns);
  // Exactly 25 free is enough: of 40 columns, 15 in use passes and 16 is refused.
  if (capacity - inUse < kFreeColumnsNeeded)
    return CommandOutcome::Refuse(PenmanFreeColumnsMessage(capacity, inUse), BoxStyle::kInformation);

  const std::int32_t dateColumn = WsGetColumnNoFromName(ws, "Date");
  if (dateColumn < 1 || WsGetColumnNoFromName(ws, "Const") < 1)
    return CommandOutcome::Refuse(std::string(kPenmanSiteColumnsMessage));

  // Every box in use (the second temperature box and the other humidity boxes too) names a data
  // column, all of one length that is not 0.
  std::array<std::vector<ChosenColumn>, kPenmanQuantities> columns;
  std::optional<std::int32_t> length;
  std::string unlike;  // the first box whose column is empty or of another length
  for (int q = 0; q < kPenmanQuantities; ++q) {
    const auto quantity = static_cast<PenmanQuantity>(q);
    const int boxes = PenmanBoxesInUse(PenmanChosen(v, quantity));
    for (int box = 0; box < boxes; ++box) {
      const std::string key = PenmanBoxKey(quantity, box);
      const std::string& entry = v.Text(key);
      // A refused entry ends the command at once, while a wrong length waits until the boxes have
      // all been read, so a bad entry in a later box is reported first.
      if (auto refused = TypedRefusal(entry, kBoxDescriptions[q], key)) return *refused;
      const std::int32_t number = ColumnOfEntry(entry);
      // An entry that names no column counts as length 0 and is caught by the next test.
      const std::int32_t columnLength = number > 0 ? WsGetElementLength(ws, kColumns, number) : 0;
      // Each length is compared with the one before it, and only the first misfit is kept for the
      // focus: 366, 366, 300, 300 marks the third box.
      if (unlike.empty() && (columnLength == 0 || (length && *length != columnLength))) unlike = key;
      length = columnLength;
      columns[q].push_back(ColumnAsNamed(ws, number));
    }
  }
  if (!unlike.empty())
    return CommandOutcome::Refuse(std::string(kPenmanLengthsMessage), BoxStyle::kInformation).FocusOn(unlike);
  // The length is set by now, since each quantity's form uses at least one box.
  if (WsGetElementLength(ws, kColumns, dateColumn) != *length)
    return CommandOutcome::Refuse(std::string(kPenmanDateLengthMessage), BoxStyle::kInformation);

  const bool changeNames = v.Ticked("OptChange", 1);
  std::string text = "restore:warn off";
  for (int q = 0; q < kPenmanQuantities; ++q) {
    const std::string line = ConversionLine(PenmanChosen(v, static_cast<PenmanQuantity>(q)), columns[q], changeNames);
    if (!line.empty()) text += "\r\n" + line;
  }
  // ChkPenGraph only picks the 1 or 0 after the macro's name; without chkPenman it has no effect.
  if (v.Ticked("chkPenman") && PenmanReady(v)) text += v.Ticked("ChkPenGraph") ? "\r\n@pencalc 1" : "\r\n@pencalc 0";
  return CommandOutcome::Send(text);
}

}  // namespace tolvar::dialogues::climatic
