// Cell editing: a text typed into a cell of one of the four grids is checked, stored into the
// worksheet in memory and shown; the element is marked changed, and a column name queues its
// command at once. The commands for the changed elements are built later (grid_commands.cpp).

#include <cmath>

#include "frontend/worksheet/view/display_format.h"
#include "frontend/worksheet/model/utf8_text.h"
#include "frontend/worksheet/model/worksheet_window_model.h"
#include "platform/conventions/codepage.h"
#include "platform/conventions/command_text_checks.h"
#include "platform/conventions/dates.h"
#include "platform/conventions/number_word.h"
#include "platform/conventions/numbers.h"

namespace tolvar::worksheet {
namespace {

constexpr std::string_view kConstantsNumeric = "Constants must be numeric";
constexpr std::string_view kInvalidNameCharacter = "Invalid character in column name";
constexpr std::string_view kNameNotUnique = "This column name is not unique";
constexpr std::string_view kInvalidFactorValue = "Invalid factor value";
constexpr std::string_view kColumnDataNumeric = "Column data must be numeric";
constexpr std::string_view kNoFreeLabelColumn =
    "A labelled factor column cannot be made since there are no free label columns available";
constexpr std::string_view kTooLarge = "This number is too large to be contained in a worksheet. \r\nIt should be between ";
constexpr std::string_view kTooSmall =
    "This number is too close to 0 to be contained in a worksheet. \r\nIts size should be 0 or at least ";

// The smallest magnitude a worksheet's number words can hold (2^-127); smaller ones would be
// stored as 0.
const double kSmallestNumber = std::ldexp(1.0, -127);

constexpr std::size_t kNameLength = 8;
// What the command language gives a meaning to in a name, or what would end the name or the
// command that carries it.
constexpr std::string_view kNameForbidden = "()+-*/^ '";
constexpr std::string_view kNameUnsafe = ":;@\"";

std::string_view TrimmedBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool NameCharacterAllowed(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code > 32 && code < 127 && kNameForbidden.find(c) == std::string_view::npos &&
         kNameUnsafe.find(c) == std::string_view::npos;
}

// Why a typed string (`quoted` false) or label (true) cannot be stored and sent as it stands:
// it would end the command line or the quoted label, or holds a character that the worksheet
// file and the command files, which are Windows-1252, cannot hold.
std::optional<std::string> TextProblem(std::string_view text, std::string_view what, bool quoted) {
  auto problem = quoted ? conv::QuotedTextProblem(text, what) : conv::DataLineProblem(text, what);
  if (problem) return problem;
  const std::string character = conv::FirstCharacterOutsideCp1252(text);
  if (!character.empty()) return std::string(what) + " cannot contain the character \"" + character + "\"";
  return std::nullopt;
}

}  // namespace

void WorksheetWindowModel::SetEditCell(std::int32_t row, std::int32_t col) {
  editRow_ = row;
  editCol_ = col;
}

void WorksheetWindowModel::ShowCellError(std::string_view message) {
  host_.ShowMessage(message, "");
  grid::GridModel& g = Grid(currentGridIndex_);
  if (g.Row() != editRow_ || g.Col() != editCol_) g.Select(editRow_, editCol_, editRow_, editCol_);
}

// Whether `text` is a number a worksheet can store: a magnitude out of range is refused with
// its message, whether or not the caller is silent.
bool WorksheetWindowModel::CheckNumberRange(std::string_view text, std::optional<double>& value) {
  value = conv::ParseNumber(text);
  if (!value) return true;
  const double magnitude = std::fabs(*value);
  if (magnitude > kLargestWorksheetNumber) {
    ShowCellError(std::string(kTooLarge) + conv::CStr(kLargestWorksheetNumber) + " and " +
                  conv::CStr(-kLargestWorksheetNumber));
    return false;
  }
  if (magnitude != 0 && magnitude < kSmallestNumber) {
    ShowCellError(std::string(kTooSmall) + conv::CStr(kSmallestNumber));
    return false;
  }
  return true;
}

bool WorksheetWindowModel::ValidateCellEdit(std::string_view text, bool silent) {
  if (!loaded_) return false;
  const std::string_view t = TrimmedBlanks(text);
  const grid::GridModel& g = Grid(currentGridIndex_);
  if (editRow_ < 0 || editCol_ < 0 || editRow_ >= g.Rows() || editCol_ >= g.Cols()) return false;
  const std::int32_t i = editRow_ - g.FixedRows() - g.FrozenRows() + 1;
  const std::int32_t j = editCol_ - g.FixedCols() + 1;
  if (i < 0 || j < 1) return false;
  switch (currentGridIndex_) {
    case kStringsGrid: return j == 1 && i >= 1 && ValidateStringCell(i, t);
    case kLabelsGrid: return i >= 1 && ValidateLabelCell(j, i, t, silent);
    case kConstantsGrid: return j == 1 && i >= 1 && ValidateConstantCell(i, text, t, silent);
    case kColumnsGrid: return i == 0 ? ValidateColumnName(j, t, silent) : ValidateColumnCell(j, i, text, t, silent);
    default: return true;
  }
}

bool WorksheetWindowModel::ValidateStringCell(std::int32_t i, std::string_view t) {
  if (static_cast<std::size_t>(i) > ws_.strings.size()) return false;
  if (auto problem = TextProblem(t, "A string", false)) {
    ShowCellError(*problem);
    return false;
  }
  grid::GridModel& g = Grid(kStringsGrid);
  const std::string old(TrimmedBlanks(g.TextMatrix(editRow_, editCol_)));
  const std::string text(
      TrimmedBlanks(Utf8Prefix(t, static_cast<std::size_t>(std::max(ws_.entry(ElementKind::String).length, 0)))));
  if (text == old) return true;
  ws_.strings[static_cast<std::size_t>(i) - 1] = text;
  g.SetTextMatrix(editRow_, editCol_, text);
  stringChanged_[static_cast<std::size_t>(i) - 1] = true;
  changed_ = true;
  std::int32_t& inUse = ws_.entry(ElementKind::String).inUse;
  if (old.empty()) ++inUse;
  if (text.empty()) --inUse;
  return true;
}

bool WorksheetWindowModel::ValidateLabelCell(std::int32_t j, std::int32_t i, std::string_view t, bool silent) {
  if (static_cast<std::size_t>(j) > ws_.labelColumns.size() || i > ws_.entry(ElementKind::LabelColumn).length) return false;
  LabelColumn& column = ws_.labelColumns[static_cast<std::size_t>(j) - 1];
  if (column.lock != 0) return false;
  if (auto problem = TextProblem(t, "A label", true)) {
    if (!silent) ShowCellError(*problem);
    return false;
  }
  grid::GridModel& g = Grid(kLabelsGrid);
  const std::string old(TrimmedBlanks(g.TextMatrix(editRow_, editCol_)));
  const std::string label(TrimmedBlanks(Utf8Prefix(t, static_cast<std::size_t>(std::max(ws_.header[12], 0)))));
  if (label == old) return true;

  std::vector<std::string>& labels = column.labels;
  const bool wasEmpty = labels.empty();
  if (labels.size() < static_cast<std::size_t>(i)) labels.resize(static_cast<std::size_t>(i));
  labels[static_cast<std::size_t>(i) - 1] = label;
  g.SetTextMatrix(editRow_, editCol_, label);
  LabelState& state = labelStates_[static_cast<std::size_t>(j) - 1];
  state.changed = true;
  state.type = 'L';
  changed_ = true;
  std::int32_t& inUse = ws_.entry(ElementKind::LabelColumn).inUse;
  if (wasEmpty) ++inUse;
  if (label.empty() && static_cast<std::size_t>(i) == labels.size()) {
    while (!labels.empty() && labels.back().empty()) labels.pop_back();
    if (labels.empty()) --inUse;
  }
  // Factor cells at this level show the new label (or the level number).
  const std::string shown = label.empty() || factorLevelsAsOrdinals_ ? std::to_string(i) : label;
  for (std::size_t n = 0; n < ws_.columns.size(); ++n) {
    const Column& factor = ws_.columns[n];
    if (factor.type != kFactor || columnStates_[n].labelColumn != j) continue;
    for (std::size_t r = 0; r < factor.values.size(); ++r)
      if (factor.values[r] == i) ShowColumnCell(static_cast<std::int32_t>(n + 1), static_cast<std::int32_t>(r + 1), shown);
  }
  return true;
}

bool WorksheetWindowModel::ValidateConstantCell(std::int32_t i, std::string_view text, std::string_view t, bool silent) {
  if (static_cast<std::size_t>(i) > ws_.constants.size()) return false;
  std::optional<double> number;
  if (!CheckNumberRange(t, number)) return false;
  grid::GridModel& g = Grid(kConstantsGrid);
  if (g.TextMatrix(editRow_, editCol_) == text) return true;
  std::optional<double>& constant = ws_.constants[static_cast<std::size_t>(i) - 1];
  std::int32_t& inUse = ws_.entry(ElementKind::Constant).inUse;
  if (t.empty()) {
    if (constant) --inUse;
    constant.reset();
  } else if (number) {
    if (!constant) ++inUse;
    constant = *number;
  } else {
    if (!silent) ShowCellError(kConstantsNumeric);
    return false;
  }
  ConstantState& state = constantStates_[static_cast<std::size_t>(i) - 1];
  state.changed = true;
  changed_ = true;
  // The worksheet editor shows an edited constant without its display format.
  const std::string format = host_.WorksheetEditor() ? std::string() : state.format;
  g.SetTextMatrix(editRow_, editCol_, constant ? FormatNumber(*constant, format) : std::string());
  return true;
}

bool WorksheetWindowModel::ValidateColumnName(std::int32_t j, std::string_view t, bool silent) {
  if (static_cast<std::size_t>(j) > ws_.columns.size()) return false;
  const std::string name = Utf8Prefix(t, kNameLength);
  const auto refuse = [&](std::string_view message) {
    if (!silent) ShowCellError(message);
    return false;
  };
  for (const char c : name)
    if (!NameCharacterAllowed(c)) return refuse(kInvalidNameCharacter);
  grid::GridModel& g = Grid(kColumnsGrid);
  if (g.TextMatrix(1, editCol_) == name) return true;
  // Names typed since the last submission count too: the server would refuse a second one.
  if (!name.empty())
    for (std::int32_t other = g.FixedCols(); other < g.Cols(); ++other)
      if (other != editCol_ && g.TextMatrix(1, other) == name) return refuse(kNameNotUnique);
  if (name.empty() && static_cast<std::size_t>(j) <= attributes_.nameLengths.size())
    attributes_.nameLengths[static_cast<std::size_t>(j) - 1] = ' ';
  g.SetTextMatrix(1, editCol_, name);
  ws_.columns[static_cast<std::size_t>(j) - 1].name = name;
  QueueCommandLine("NAM X" + std::to_string(j) + " '" + name + "'");
  changed_ = true;
  return true;
}

void WorksheetWindowModel::ShowColumnCell(std::int32_t j, std::int32_t i, std::string text) {
  grid::GridModel& g = Grid(kColumnsGrid);
  const std::int32_t row = i + g.FixedRows() + g.FrozenRows() - 1;
  if (j < g.Cols() && row < g.Rows()) g.SetTextMatrix(row, j, text);
}

bool WorksheetWindowModel::ValidateColumnCell(std::int32_t j, std::int32_t i, std::string_view text, std::string_view t,
                                              bool silent) {
  if (static_cast<std::size_t>(j) > ws_.columns.size() || i > ColumnLength()) return false;
  Column& column = ws_.columns[static_cast<std::size_t>(j) - 1];
  ColumnState& state = columnStates_[static_cast<std::size_t>(j) - 1];
  if (column.lock != 0) return false;
  const auto refuse = [&](std::string_view message) {
    if (!silent) ShowCellError(message);
    return false;
  };
  std::optional<double> number;
  if (!CheckNumberRange(t, number)) return false;
  if (Grid(kColumnsGrid).TextMatrix(editRow_, editCol_) == text) return true;

  const bool factor = column.type == kFactor;
  const std::int32_t levels = column.degreesOfFreedom + 1;
  // The worksheet editor's rules (WorksheetHost::WorksheetEditor).
  const bool editor = host_.WorksheetEditor();
  double v = ws_.missingCodes[0];
  bool cleared = false;
  bool becameFactor = false;
  std::optional<double> date;
  // A date in a factor column would be no level: there it is read as a label.
  if (!number && !factor && !editor) date = conv::ParseDate(t);
  if (date) {
    v = *date;
    if (column.values.empty()) state.format = kDateFormat;
  } else if (number) {
    v = *number;
    if (factor && ws_.MissingCodeOf(v) == 0) {
      v = std::nearbyint(v);  // halves to the even level
      if (v > levels && !editor) return refuse(kInvalidFactorValue);
      if (v > levels) {
        // A level the factor does not have: the column becomes a variate.
        column.type = kVariate;
        column.degreesOfFreedom = 0;
        state.labelColumn = 0;
        std::erase_if(ws_.links, [&](const Link& link) { return link.from == ElementRef{ElementKind::Column, j}; });
        becameFactor = true;  // the heading changes
      }
    }
  } else if (t == "*" || t.empty()) {
    cleared = t.empty();
  } else if (t == "**") {
    v = ws_.missingCodes[1];
  } else if (t == "***") {
    v = ws_.missingCodes[2];
  } else if (factor && state.labelColumn > 0) {
    const std::int32_t k = state.labelColumn;
    LabelColumn& labels = ws_.labelColumns[static_cast<std::size_t>(k) - 1];
    // "High(2)": the label before the bracket.
    const std::string_view key = t.substr(0, t.find('('));
    std::int32_t level = 0;
    for (std::size_t n = 0; n < labels.labels.size(); ++n)
      if (labels.labels[n] == key) level = static_cast<std::int32_t>(n + 1);
    if (level == 0 && editor) return refuse(kInvalidFactorValue);
    if (level == 0) {
      const std::string label(TrimmedBlanks(Utf8Prefix(TrimmedBlanks(key), static_cast<std::size_t>(std::max(ws_.header[12], 0)))));
      const bool full = static_cast<std::int32_t>(labels.labels.size()) >= ws_.entry(ElementKind::LabelColumn).length;
      if (label.empty() || full || labels.lock != 0) return refuse(kInvalidFactorValue);
      if (auto problem = TextProblem(label, "A label", true)) return refuse(*problem);
      if (labels.labels.empty()) ++ws_.entry(ElementKind::LabelColumn).inUse;
      labels.labels.push_back(label);
      level = static_cast<std::int32_t>(labels.labels.size());
      Grid(kLabelsGrid).SetTextMatrix(level, k, label);
      labelStates_[static_cast<std::size_t>(k) - 1].changed = true;
      labelStates_[static_cast<std::size_t>(k) - 1].type = 'L';
      column.degreesOfFreedom = std::max(column.degreesOfFreedom + 1, level - 1);
    }
    v = level;
  } else if (factor && !editor) {
    return refuse(kInvalidFactorValue);  // a factor without labels takes level numbers only
  } else if (!column.values.empty() || editor) {
    return refuse(kColumnDataNumeric);
  } else {
    // An empty column becomes a factor labelled by the first free label column.
    std::size_t k = 0;
    while (k < ws_.labelColumns.size() && (!ws_.labelColumns[k].labels.empty() || ws_.labelColumns[k].lock != 0)) ++k;
    if (k == ws_.labelColumns.size()) return refuse(kNoFreeLabelColumn);
    const std::string label(TrimmedBlanks(Utf8Prefix(t, static_cast<std::size_t>(std::max(ws_.header[12], 0)))));
    if (auto problem = TextProblem(label, "A label", true)) return refuse(*problem);
    ws_.labelColumns[k].labels = {label};
    Grid(kLabelsGrid).SetTextMatrix(1, static_cast<std::int32_t>(k + 1), label);
    labelStates_[k].changed = true;
    labelStates_[k].type = 'L';
    ++ws_.entry(ElementKind::LabelColumn).inUse;
    column.type = kFactor;
    column.degreesOfFreedom = 0;
    state.labelColumn = static_cast<std::int32_t>(k + 1);
    std::erase_if(ws_.links, [&](const Link& link) { return link.from == ElementRef{ElementKind::Column, j}; });
    ws_.links.push_back({{ElementKind::Column, j}, {ElementKind::LabelColumn, state.labelColumn}});
    becameFactor = true;
    v = 1;
  }

  // Store; the rows between the old end and this one become missing.
  std::vector<double>& values = column.values;
  std::int32_t& inUse = ws_.entry(ElementKind::Column).inUse;
  if (values.empty()) ++inUse;
  if (values.size() < static_cast<std::size_t>(i)) {
    for (auto r = static_cast<std::int32_t>(values.size()) + 1; r < i; ++r) ShowStoredColumnCell(j, r);  // "*"
    values.resize(static_cast<std::size_t>(i), ws_.missingCodes[0]);
  }
  values[static_cast<std::size_t>(i) - 1] = v;
  state.changed = true;
  changed_ = true;
  if (cleared && static_cast<std::size_t>(i) == values.size()) {
    // The last value was cleared: the column ends at the last cell above that shows something.
    std::int32_t last = i - 1;
    while (last > 0 && Grid(kColumnsGrid).TextMatrix(last + 1, editCol_).empty()) --last;
    values.resize(static_cast<std::size_t>(last));
    if (last == 0) {
      --inUse;
      column.type = kVariate;
      column.degreesOfFreedom = 0;
      state.labelColumn = 0;
      std::erase_if(ws_.links, [&](const Link& link) { return link.from == ElementRef{ElementKind::Column, j}; });
      becameFactor = true;  // the heading changes back
    }
  }
  if (becameFactor) {
    SetColumnHeading(j);
    Grid(kColumnsGrid).SetTextMatrix(1, j, column.name);  // a name typed before stays
  }
  if (cleared)
    ShowColumnCell(j, i, {});
  else
    ShowStoredColumnCell(j, i);
  return true;
}

void WorksheetWindowModel::QueueCommandLine(std::string_view line) {
  pendingCommandText_ += line;
  pendingCommandText_ += '\r';
}

}  // namespace tolvar::worksheet
