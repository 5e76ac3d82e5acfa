#pragma once
// The levels of a factor column that a reader makes from whole numbers (a record, part or
// point number, a kind): the values are seen in a pass that counts the rows, before any row
// is filled, so that the column is a factor from its first block on. The column gets the
// levels that converting the filled column would give it (ConvertVariateToFactor over the
// values seen, in the order first seen) and each row its level's code.
#include "converter/core/dataset.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tolvar::converter {

class FactorLevels {
 public:
  // `missing`: the data set's missing value; values at or below it are no levels.
  explicit FactorLevels(double missing) : missing_(missing) {}

  void See(double value) {
    if (value <= missing_) return;
    std::int32_t& index = Slot(value);
    if (index != 0) return;
    distinct_.push_back(value);
    index = static_cast<std::int32_t>(distinct_.size());
  }
  // Makes `column` (of numbers) a factor of the values seen; its values stay as they are.
  void MakeFactor(DataColumn& column);
  // The code a value is stored as after `MakeFactor` (a value at or below the missing value,
  // or one not seen, stays itself).
  double Code(double value) {
    if (value <= missing_) return value;
    const auto index = static_cast<std::size_t>(Slot(value));
    return index == 0 || index > codes_.size() ? value : codes_[index - 1];
  }

 private:
  // Whole numbers from 1 to this are looked up by place, others by hashing.
  static constexpr double kDenseLimit = 1 << 22;

  std::int32_t& Slot(double value) {
    if (value >= 1 && value <= kDenseLimit && value == static_cast<double>(static_cast<std::int32_t>(value))) {
      const auto at = static_cast<std::size_t>(value);
      if (at >= dense_.size()) dense_.resize(std::max(at + 1, 2 * dense_.size()), 0);
      return dense_[at];
    }
    return others_[value];
  }

  double missing_;
  std::vector<double> distinct_;  // in the order first seen
  std::vector<double> codes_;     // of distinct_[k]
  std::vector<std::int32_t> dense_;
  std::unordered_map<double, std::int32_t> others_;  // place in distinct_ plus one
};

}  // namespace tolvar::converter
