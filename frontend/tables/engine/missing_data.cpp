/*
 * Collects missing-value entries and answers whether a row is to be left out. There is one entry
 * per row, code and statistic, and it gathers the data-column levels as a list. Scan results wait
 * in pending_ until GetMissingItems turns them into entries; both row queries go through it, so
 * they see the pending ones too. The three actions then decide which codes matter.
 */
#include "frontend/tables/engine/missing_data.h"

#include <stdexcept>

#include "frontend/tables/engine/lists.h"

namespace tolvar::tables {

namespace {
bool NoDataColumnRestriction(std::string_view list) {
  std::int32_t n = 0;
  return list.empty() || (ParseWholeNumber(list, n) && n == -1);
}
}  // namespace

bool MissingItem::CheckIndex(std::int32_t testIndex, std::int32_t statIndex, std::string_view dataColumnList,
                             std::int32_t actionType) const {
  // Action type -1 compares the row alone, 0 also needs the statistic and the data columns to
  // match, and any other type never matches.
  if (actionType == -1) return Index == testIndex;
  if (actionType != 0) return false;
  if (LevelIndex != statIndex || Index != testIndex) return false;
  return NoDataColumnRestriction(dataColumnList) || ListIsSubset(dataColumnList, DataColumnLevelList, ',', ',');
}

std::string MissingItems::KeyOf(std::int32_t index, std::int32_t missingType, std::int32_t levelIndex) {
  return std::to_string(index) + "," + std::to_string(missingType) + "," + std::to_string(levelIndex);
}

std::shared_ptr<MissingItem> MissingItems::Add(std::int32_t index, std::int32_t missingType, std::int32_t levelIndex,
                                               std::int32_t dataColumnLevelIndex) {
  const std::string key = KeyOf(index, missingType, levelIndex);
  if (IsIndex(key)) {
    // Levels 0 and 2 for row 5, code 1, statistic 3 share the key "5,1,3" and end as the list
    // "0,2".
    Item(key)->DataColumnLevelList += "," + std::to_string(dataColumnLevelIndex);
    return nullptr;
  }
  auto item = std::make_shared<MissingItem>();
  item->Index = index;
  item->MissingType = missingType;
  item->LevelIndex = levelIndex;
  item->DataColumnLevelList = std::to_string(dataColumnLevelIndex);
  Insert(key, item);
  return item;
}

MissingData::MissingData() = default;

const std::shared_ptr<MissingItems>& MissingData::GetMissingItems() const {
  if (!pending_.empty()) {
    for (const Pending& p : pending_) items_->Add(p.index, p.missingType, p.levelIndex, p.dataColumnLevelIndex);
    // Emptied so that the entries are added once; a second pass would append their levels again.
    // The members are mutable because this happens in a const method.
    pending_.clear();
  }
  return items_;
}

bool MissingData::IsMissingIndex(std::int32_t index, std::int32_t statIndex, std::string_view dataColumnList) const {
  for (std::int32_t code = 0; code < 3; ++code) {
    // With the initial actions -1, 0, 0 only code 0 is looked up. If no code omits, the pending
    // entries are not even turned into a collection.
    if (!Omits(code)) continue;
    const std::string key = MissingItems::KeyOf(index, code, statIndex);
    const auto& items = GetMissingItems();
    if (!items->IsIndex(key)) continue;
    if (NoDataColumnRestriction(dataColumnList) ||
        ListIsSubset(dataColumnList, items->Item(key)->DataColumnLevelList, ',', ',')) {
      return true;
    }
  }
  return false;
}

std::int32_t MissingData::GetMissingActionforValue(std::int32_t row) const {
  for (const auto& item : *GetMissingItems()) {
    // The first matching entry in insertion order decides, for statistic 0 and any data column.
    // MissingType indexes the array unchecked, so it must be 0 to 2. A result of 0 means either no
    // entry or a code that is kept.
    if (item->CheckIndex(row, 0, "-1", 0)) return actions_[static_cast<std::size_t>(item->MissingType)];
  }
  return 0;
}

std::int32_t MissingData::GetMissingAction(std::int32_t codeIndex) const {
  if (codeIndex < 0 || codeIndex > 2) throw std::out_of_range("Subscript out of range");
  return actions_[static_cast<std::size_t>(codeIndex)];
}

void MissingData::SetMissingAction(std::int32_t value, std::int32_t codeIndex) {
  if (codeIndex < 0 || codeIndex > 2) throw std::out_of_range("Subscript out of range");
  actions_[static_cast<std::size_t>(codeIndex)] = value;
}

}  // namespace tolvar::tables
