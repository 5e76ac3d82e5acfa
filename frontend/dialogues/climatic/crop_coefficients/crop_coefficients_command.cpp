#include <cmath>

#include "frontend/dialogues/climatic/crop_coefficients/crop_coefficients_form.h"
#include "frontend/dialogues/support/model/typed_entries.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "platform/conventions/numbers.h"
#include "platform/forms/number_boxes.h"

namespace tolvar::dialogues::climatic {
namespace {

// A column box as the command names it: a list item by its name ('kc'), a typed reference as
// typed; or the refusal, with the focus on the box.
std::optional<CommandOutcome> ColumnOf(const ControlValues& v, std::string_view box, std::string_view what,
                                       std::string& column) {
  if (auto refused = TypedRefusal(v.Text(box), what, box)) return *refused;
  column = NameFromListItem(v.Text(box));
  return std::nullopt;
}

// A grid cell the command carries as typed once read.
constexpr NumberBox kCellAsTyped = ReadNumber({}).AsTyped();

// A refusal under the program's name, with the focus on the cell it is about.
CommandOutcome Message(std::string_view message, std::int32_t row, std::int32_t col) {
  return CommandOutcome::Refuse(std::string(message), BoxStyle::kInformation).FocusOn(ui::CellKey("fg", row, col));
}

}  // namespace

std::optional<std::int32_t> CropStageCount(std::string_view typed) {
  const std::optional<double> value = TypedNumberValue(typed);
  // Rounded halves to even, -0.5 is 0 and 20.5 is 20.
  if (!value || *value < -0.5 || *value > kCropMaxStages + 0.5) return std::nullopt;
  return conv::CLng(*value);
}

std::vector<CropStageRow> RebuiltCropStages(std::vector<CropStageRow> rows, std::int32_t stages) {
  // The End row's "0" is none of the user's: a stage now in that row starts with no length.
  if (!rows.empty() && rows.back()[0] == "End" && rows.size() <= static_cast<std::size_t>(stages) + 1)
    rows.back()[2].clear();
  rows.resize(static_cast<std::size_t>(stages) + 2);
  for (std::int32_t stage = 1; stage <= stages; ++stage)
    rows[static_cast<std::size_t>(stage)][0] = std::to_string(stage);
  rows.back()[0] = "End";
  rows.back()[2] = "0";
  return rows;
}

CommandOutcome CropCoefficientsCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  std::string column;
  if (auto refused = ColumnOf(v, "cboInto", "The column to save into", column)) return *refused;
  std::string command = "FAO " + column + ";VAL ";

  if (!v.Ticked("optTyped")) {
    if (auto refused = ColumnOf(v, "cboValues", "The column of coefficients", column)) return *refused;
    command += column + ";LEN ";
    if (auto refused = ColumnOf(v, "cboLengths", "The column of lengths", column)) return *refused;
    command += column;
  } else {
    // The stages and the "End" row: each coefficient a number above 0, as typed (a decimal comma
    // written ".", since it is read here).
    const std::int32_t stages = v.Rows("fg") - 2;
    for (std::int32_t row = 1; row <= stages + 1; ++row) {
      const std::string& cell = v.Cell("fg", row, 1);
      if (auto refused = TypedRefusal(cell, "A coefficient", ui::CellKey("fg", row, 1))) return *refused;
      const std::optional<double> value = conv::ParseNumber(cell);
      if (!value || !std::isfinite(*value) || *value <= 0) return Message(kCropCoefficientMessage, row, 1);
      command += ui::NumberAsRead(cell, kCellAsTyped) + " ";
    }
    // The stages' lengths: at least 1 day once rounded (halves to even, so 0.5 is too short).
    command += ";LEN ";
    for (std::int32_t row = 1; row <= stages; ++row) {
      const std::string& cell = v.Cell("fg", row, 2);
      if (auto refused = TypedRefusal(cell, "A length", ui::CellKey("fg", row, 2))) return *refused;
      const std::optional<double> value = TypedNumberValue(cell);
      if (!value || !std::isfinite(*value) || *value <= 0.5) return Message(kCropLengthMessage, row, 2);
      command += ui::NumberAsRead(cell, kCellAsTyped) + " ";
    }
    command += "0";
  }

  // An odd number of days: an even one is taken one further.
  if (v.Ticked("chkSmooth") && !v.Text("txtSmooth").empty()) {
    const std::optional<double> days = TypedNumberValue(v.Text("txtSmooth"));
    if (!days || std::fabs(*days) > 2147483646.0)
      return CommandOutcome::Refuse(std::string(kCropSmoothingMessage)).FocusOn("txtSmooth");
    std::int32_t width = conv::CLng(*days);
    if (width % 2 == 0) ++width;
    command += ";SMO " + std::to_string(width);
  }
  return CommandOutcome::Send(command);
}

}  // namespace tolvar::dialogues::climatic
