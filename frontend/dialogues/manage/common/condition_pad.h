#pragma once
// The calculator keypad of the two selection dialogues (Select, Select and stack), whose keys
// insert their caption into the condition, and the rules both forms join into theirs.

#include <array>
#include <cstddef>
#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::manage {

// The keypad's keys by index: captions and tooltips. The two dialogues word a few tooltips
// differently: PadTips says whose.
struct PadKey {
  std::string_view caption;
  std::string_view toolTip = {};
};
inline constexpr std::size_t kPadKeyCount = 28;
enum class PadTips { kSelection, kSelectAndStack };

constexpr std::array<PadKey, kPadKeyCount> ConditionPadKeys(PadTips tips) {
  const bool selection = tips == PadTips::kSelection;
  return {{{"0"}, {"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}, {"7"}, {"8"}, {"9"}, {"="}, {"."}, {"+"}, {"-"}, {"*"},
           {"/"}, {"^", "the power"}, {"("}, {")"}, {"<=", "less than or equal to"}, {"<", "less than"},
           {">", selection ? "greater than" : ""}, {"<>", selection ? "Not equal to" : "not equal to"},
           {">=", "greater than or equal to"}, {"and"}, {"or"}, {"col", "This is substituted for each column in turn"},
           {"row", selection ? "This is the row number" : ""}}};
}

// The keypad as rows of the form table: cmddigit(0) to (27) inside `frame`, seven to a row,
// from (`left`, `top`) of the frame.
constexpr std::array<ControlRow, kPadKeyCount> ConditionPadRows(PadTips tips, std::string_view frame, int left,
                                                                int top) {
  constexpr int kWidth = 555, kHeight = 375, kStepX = 615, kStepY = 435, kPerRow = 7;
  const std::array<PadKey, kPadKeyCount> keys = ConditionPadKeys(tips);
  std::array<ControlRow, kPadKeyCount> rows{};
  for (int i = 0; i < static_cast<int>(kPadKeyCount); ++i)
    rows[i] = {.name = "cmddigit", .kind = kCommandButton, .index = i, .caption = keys[i].caption,
               .at = {left + (i % kPerRow) * kStepX, top + (i / kPerRow) * kStepY, kWidth, kHeight}, .in = frame,
               .toolTip = keys[i].toolTip};
  return rows;
}

// The form's rows followed by the keypad's.
template <std::size_t N>
constexpr std::array<ControlRow, N + kPadKeyCount> WithConditionPad(const ControlRow (&main)[N], PadTips tips,
                                                                    std::string_view frame, int left, int top) {
  const std::array<ControlRow, kPadKeyCount> pad = ConditionPadRows(tips, frame, left, top);
  std::array<ControlRow, N + kPadKeyCount> rows{};
  std::size_t n = 0;
  for (const ControlRow& row : main) rows[n++] = row;
  for (const ControlRow& row : pad) rows[n++] = row;
  return rows;
}

// The data in use beside the keypad: the data columns, then the constants, that hold data.
inline std::optional<ListOffer> ConditionDataInUse(const CommandInputs& in) { return ListOffer{DataInUseItems(in.worksheet)}; }

// "Show calculator" shows the keypad's frame (the dialogue makes the form taller for it).
inline constexpr FormRule kCalculatorRules[] = {
    ShowWhileTicked("chkShowcalc", "fraCalc2"),
    RefillFromProgram<ConditionDataInUse>("lstDataAvailable", ""),
};

}  // namespace tolvar::dialogues::manage
