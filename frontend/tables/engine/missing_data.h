#pragma once
// The record of missing summary values of one table: which rows hold which missing-value
// code in which statistic's columns, the rows left out for a missing factor value, and the
// three "Omit missing row" choices, one per missing-value code.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/tables/engine/keyed_collection.h"

namespace tolvar::tables {

class MissingItem {
 public:
  std::int32_t Index = 0;        // worksheet row
  std::int32_t MissingType = 0;  // missing-value code 0-2
  std::int32_t LevelIndex = 0;   // statistic
  // Data-column levels in which the value is missing: -2 the statistic's own column, 0 and up
  // the levels of the data-column factor.
  std::string DataColumnLevelList;

  bool CheckIndex(std::int32_t testIndex, std::int32_t statIndex, std::string_view dataColumnList,
                  std::int32_t actionType) const;
};

class MissingItems : public KeyedCollection<MissingItem> {
 public:
  static std::string KeyOf(std::int32_t index, std::int32_t missingType, std::int32_t levelIndex);
  // A new entry, or nullptr when the (row, code, statistic) entry exists and only gains the level.
  std::shared_ptr<MissingItem> Add(std::int32_t index, std::int32_t missingType, std::int32_t levelIndex,
                                   std::int32_t dataColumnLevelIndex);
};

class MissingData {
 public:
  std::int32_t NumMissingFactorRows = 0;

  MissingData();
  // Whether the row counts as missing for the statistic and data columns: some code whose
  // choice is "omit" has an entry for them. An empty list or "-1" (no data-column factor)
  // asks about the statistic as a whole.
  bool IsMissingIndex(std::int32_t index, std::int32_t statIndex, std::string_view dataColumnList) const;
  std::int32_t GetMissingActionforValue(std::int32_t row) const;
  std::int32_t GetMissingAction(std::int32_t codeIndex) const;        // -1 omit, 0 keep
  void SetMissingAction(std::int32_t value, std::int32_t codeIndex);  // value first, as callers pass it
  bool Omits(std::int32_t codeIndex) const { return GetMissingAction(codeIndex) != 0; }

  void SetMissingItems(std::shared_ptr<MissingItems> items) {
    items_ = std::move(items);
    pending_.clear();
  }
  const std::shared_ptr<MissingItems>& GetMissingItems() const;

  // The engine's scan records its entries here; the collection is made when first asked for
  // (computing a table does not need it).
  struct Pending {
    std::int32_t index, missingType, levelIndex, dataColumnLevelIndex;
  };
  void SetPendingItems(std::vector<Pending> pending) {
    items_ = std::make_shared<MissingItems>();
    pending_ = std::move(pending);
  }

 private:
  mutable std::shared_ptr<MissingItems> items_ = std::make_shared<MissingItems>();
  mutable std::vector<Pending> pending_;
  std::array<std::int32_t, 3> actions_{-1, 0, 0};
};

}  // namespace tolvar::tables
