#pragma once
// What the two selection dialogues (Select, Select and stack) share around their condition: the
// calculator keypad, whose keys insert their caption into the condition, and the last four
// conditions sent.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

// The last four conditions, newest first, kept for the whole run. Each command sent pushes the
// condition it used, also an empty one or one already remembered; only the texts are listed.
class ConditionHistory {
 public:
  static constexpr std::size_t kLength = 4;
  void Push(std::string condition) {
    for (std::size_t i = kLength - 1; i > 0; --i) entries_[i] = std::move(entries_[i - 1]);
    entries_[0] = std::move(condition);
  }
  std::vector<std::string> Listed() const {
    std::vector<std::string> texts;
    for (const std::string& entry : entries_)
      if (!entry.empty()) texts.push_back(entry);
    return texts;
  }

 private:
  std::array<std::string, kLength> entries_;
};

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

}  // namespace tolvar::dialogues::manage
