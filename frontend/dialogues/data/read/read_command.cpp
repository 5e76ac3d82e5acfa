#include "frontend/dialogues/data/read/read_command.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/numbers.h"
#include "platform/conventions/typed_whole_number.h"

namespace tolvar::dialogues::data {
namespace {

constexpr std::string_view kFieldsMismatch =
    "The number of selected column must match the number of columns to be imported";
constexpr std::string_view kNoStarts = "For fixed format you must specify the starting point of each field to be imported";
constexpr std::string_view kLengthsMismatch = " With the fixed option you must specify as many lengths as starting points";
constexpr std::string_view kFixedMismatch =
    "The number of items in the Fixed format option must match the number of columns to be imported";
constexpr std::string_view kNoLabelColumns =
    " No label columns have been defined in this worksheet\r\nResize the worksheet and then try the dialogue again";
constexpr std::string_view kNoCodes = "When recoding you must specify the codes";
constexpr std::string_view kNoFreeLabelColumns =
    "There are no free label columns.  Either remove some existing labels or\r\n"
    "resize the worksheet to give more labels.  Then try this dialogue again";
constexpr std::string_view kNoValues = "With these options you must give the values that correspond to the codes";
constexpr std::string_view kValuesMismatch = " With these options you must specify as many values as codes";
constexpr std::string_view kNoFreeColumns =
    "There are not enough free columns in the worksheet.  Either remove some data or\r\n"
    "resize the worksheet to give more columns.  Then try this dialogue again";

// Without leading and trailing blanks.
std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The leading number of a typed text is above 0; a number beyond the double range counts by
// its sign.
bool NumberAbove0(std::string_view text) {
  if (const std::optional<double> value = conv::TypedValue(text)) return *value > 0;
  return !conv::TypedNumberSign(text).negative;
}

// How many values the data column that a combo box's text refers to holds.
std::int32_t ColumnLength(const WorksheetView& ws, std::string_view item) {
  return WsGetElementLength(ws, kColumns, ElementNumberFromReference(ws, item));
}

class ReadCommandBuilder {
 public:
  ReadCommandBuilder(const ControlValues& values, const WorksheetView& ws) : v_(values), ws_(ws) {}

  ReadCommandParts Build(const ServerFile& file) {
    // Each check stops the building; the first one that fails is the refusal.
    if (Head() && Omit() && Lines() && Fields() && Fixed() && Recode() && EnoughFreeColumns() && File(file)) {
      if (!parts_.temps.empty())
        parts_.temps = RemovalKeepingNames(ws_, "rem ", parts_.temps, kCrLf) + std::string(kCrLf);
      return std::move(parts_);
    }
    ReadCommandParts refused;
    refused.refusal = std::move(parts_.refusal);
    refused.focus = std::move(parts_.focus);
    return refused;
  }

 private:
  // The refusal, about the box `box` ("" for none).
  bool Refuse(std::string_view message, std::string_view box = {}) {
    parts_.refusal = message;
    parts_.focus = box;
    return false;
  }
  bool Typed(const std::string& text, std::string_view what, std::string_view box) {
    if (auto problem = TypedTextProblem(text, what)) return Refuse(*problem, box);
    return true;
  }
  // A count that must be the target columns': the targets' box while it names none, else `box`.
  bool CountMismatch(std::string_view message, std::string_view box) {
    return Refuse(message, intoCount_ == 0 ? std::string_view("txtInto") : box);
  }
  bool SingleColumn() const { return v_.Ticked("OptType", 1); }

  bool Head() {
    into_ = v_.Text("txtInto");
    if (!Typed(into_, "The columns to import into", "txtInto")) return false;
    intoCount_ = CountElements(into_);
    if (SingleColumn()) {
      parts_.main = "ent " + into_;
    } else {
      parts_.main = "read " + into_;
      used_ = into_ + TargetsNamedByName();
    }
    return true;
  }

  // A text to skip to wins over a number of lines.
  bool Omit() {
    if (!v_.Ticked("ChkOmit")) return true;
    const std::string text = Trimmed(v_.Text("TxtOmit", 1));
    if (!text.empty()) {
      if (auto problem = QuotedTextProblem(text, "The text to skip to")) return Refuse(*problem, "TxtOmit1");
      parts_.main += ";omit \"" + text + "\"";
      return true;
    }
    const std::string& number = v_.Text("TxtOmit", 0);
    if (!NumberAbove0(number)) return true;
    if (auto problem = TypedTextProblem(number, "The number of lines to omit")) return Refuse(*problem, "TxtOmit0");
    parts_.main += ";omit " + number;
    return true;
  }

  // Lines, fields, fixed format and recoding belong to data columns only.
  bool Lines() {
    if (SingleColumn() || !v_.Ticked("chkLines")) return true;
    const std::string& lines = v_.Text("txtLines");
    if (!NumberAbove0(lines)) return true;
    if (auto problem = TypedTextProblem(lines, "The number of lines")) return Refuse(*problem, "txtLines");
    parts_.main += ";lines " + lines;
    return true;
  }

  bool Fields() {
    if (SingleColumn() || !v_.Ticked("ChkFields")) return true;
    std::string fields = NameFromListItem(v_.Text("CboFields"));
    const std::string_view box = fields.empty() ? "txtFields" : "CboFields";
    std::int32_t count = 0;
    if (!fields.empty()) {
      count = ColumnLength(ws_, v_.Text("CboFields"));
    } else {
      fields = v_.Text("txtFields");
      count = CountWords(fields);
    }
    if (!fields.empty()) {
      if (!Typed(fields, "The fields to import", box)) return false;
      parts_.main += ";fields " + fields;
    }
    if (count != intoCount_) return CountMismatch(kFieldsMismatch, box);
    return true;
  }

  bool Fixed() {
    if (SingleColumn() || !v_.Ticked("ChkFixed")) return true;
    std::int32_t startCount = 0;
    std::string starts;
    if (!ColumnOrTypedList("cboStarts", "TxtStarts", "The starting positions", kNoStarts, starts, startCount))
      return false;
    parts_.main += ";fixed " + starts;

    std::int32_t lengthCount = 0;
    std::string lengths;
    if (!ColumnOrTypedList("CboLengths", "TxtLengths", "The lengths", {}, lengths, lengthCount)) return false;
    if (lengthCount > 0) {
      parts_.main += " " + lengths;
      // A column of no starting points is the one at fault.
      if (startCount != lengthCount)
        return Refuse(kLengthsMismatch,
                      startCount == 0 ? ListInUse("cboStarts", "TxtStarts") : ListInUse("CboLengths", "TxtLengths"));
    }
    if (startCount != intoCount_) return CountMismatch(kFixedMismatch, ListInUse("cboStarts", "TxtStarts"));
    return true;
  }

  bool Recode() {
    if (SingleColumn() || !v_.Ticked("ChkRecode")) return true;
    if (WsGetElementCapacity(ws_, kLabelColumns) == 0) return Refuse(kNoLabelColumns);

    std::string codes = Trimmed(v_.Text("CboTexts"));
    std::int32_t codeCount = 0;
    if (!codes.empty()) {
      if (!Typed(codes, "The codes", "CboTexts")) return false;
      codeCount = WsGetElementLength(ws_, kLabelColumns, ElementNumber(codes));
    } else {
      codes = Trimmed(v_.Text("txtTexts"));
      codeCount = CountWords(codes);
      if (codeCount == 0) return Refuse(kNoCodes, "txtTexts");
      if (!Typed(codes, "The codes", "txtTexts")) return false;
      const std::string label = NextFreeElement(ws_, kLabelColumns);
      if (label.empty()) return Refuse(kNoFreeLabelColumns);
      parts_.pre += "ent " + label + ";data " + codes + std::string(kCrLf);
      codes = label;
      if (!v_.Ticked("ChkKeepLabel")) parts_.post = "remove " + label + std::string(kCrLf);
    }
    parts_.main += ";recode " + codes;

    if (!v_.Ticked("OptRecode", 1)) return true;
    std::string numbers;
    std::int32_t numberCount = 0;
    if (!ColumnOrTypedList("cboNumbers", "txtNumbers", "The values", kNoValues, numbers, numberCount)) return false;
    parts_.main += " " + numbers;
    // A label column of no codes is the one at fault.
    if (codeCount != numberCount)
      return Refuse(kValuesMismatch,
                    codeCount == 0 ? std::string_view("CboTexts") : ListInUse("cboNumbers", "txtNumbers"));
    return true;
  }

  // The columns that the targets name by their names, as references: a temporary column must
  // be none of them, or the read would fill it and its removal would lose what was read.
  std::string TargetsNamedByName() const {
    std::string references;
    for (const std::string& target : ElementNames(into_)) {
      if (target.front() != '\'') continue;
      if (const std::int32_t column = ElementNumberFromReference(ws_, target); column > 0)
        references += " X" + std::to_string(column);
    }
    return references;
  }

  bool EnoughFreeColumns() { return outOfColumns_ ? Refuse(kNoFreeColumns) : true; }

  bool File(const ServerFile& file) {
    if (!file.problem.empty()) return Refuse(file.problem, "txtImportFile");
    if (!Typed(file.path, "The file's name", "txtImportFile")) return false;
    parts_.main += ";file @" + file.path + std::string(kCrLf);
    return true;
  }

  // The box of a column chosen in the combo box or a list typed in the text box: the one in use.
  std::string_view ListInUse(std::string_view combo, std::string_view typed) const {
    return v_.Text(combo).empty() ? typed : combo;
  }

  // A column chosen in the combo box (by its name when it has one, `count` its values), else
  // the typed list put into a temporary column (`count` its words). An empty typed list is
  // refused with `whenEmpty` when there is one.
  bool ColumnOrTypedList(std::string_view combo, std::string_view typed, std::string_view what,
                         std::string_view whenEmpty, std::string& list, std::int32_t& count) {
    list = NameFromListItem(v_.Text(combo));
    if (!list.empty()) {
      count = ColumnLength(ws_, v_.Text(combo));
      return Typed(list, what, combo);
    }
    list = Trimmed(v_.Text(typed));
    count = CountWords(list);
    if (count == 0) return whenEmpty.empty() || Refuse(whenEmpty, typed);
    if (!Typed(list, what, typed)) return false;
    list = TemporaryColumn(list);
    return true;
  }

  // The next free data column that nothing of the command uses yet, given the typed list by a
  // data-entry line before the read and removed after it.
  std::string TemporaryColumn(const std::string& list) {
    const std::string column = WorkingColumn(ws_, used_);
    if (column.empty()) {
      outOfColumns_ = true;
      return {};
    }
    used_ += column;
    parts_.temps += column;
    parts_.temporaryColumns.push_back(column);
    parts_.pre += "ent " + column + ";data " + list + std::string(kCrLf);
    return column;
  }

  const ControlValues& v_;
  const WorksheetView& ws_;
  ReadCommandParts parts_;
  std::string into_;
  std::int32_t intoCount_ = 0;
  std::string used_;
  bool outOfColumns_ = false;
};

}  // namespace

ReadCommandParts ReadCommandPieces(const ControlValues& values, const WorksheetView& ws, const ServerFile& file) {
  return ReadCommandBuilder(values, ws).Build(file);
}

CommandOutcome ReadCommand(const CommandInputs& inputs) {
  std::function<std::string(const std::string&)> serverPathName = inputs.program.serverPathName;
  if (!serverPathName) serverPathName = [](const std::string& path) { return path; };
  const ServerFile file = ServerFileOf(inputs.values.Text("txtImportFile"), serverPathName);
  const ReadCommandParts parts = ReadCommandPieces(inputs.values, inputs.worksheet, file);
  if (!parts.refusal.empty()) {
    CommandOutcome refusal = CommandOutcome::Refuse(parts.refusal, BoxStyle::kInformation);
    if (!parts.focus.empty()) refusal.FocusOn(parts.focus);
    return refusal;
  }
  return CommandOutcome::Send(parts.Text());
}

std::string ProposedTargetColumns(const WorksheetView& ws, std::string_view fields) {
  const std::size_t free = CollectElementNames(ws, kColumns, {.withData = false, .locked = false}).size();
  const std::optional<std::int32_t> count =
      conv::TypedWholeNumber(fields, 1, static_cast<std::int32_t>(std::min<std::size_t>(free, conv::kWholeNumberMax)),
                             {.reading = conv::TypedReading::kLeadingNumber});
  if (!count) return {};
  return FreeElementList(ws, kColumns, *count);
}

}  // namespace tolvar::dialogues::data
