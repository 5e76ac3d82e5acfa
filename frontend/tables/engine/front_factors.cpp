/*
 * Keeps the factors and levels shown in a table, with unique names and a display order. Each level
 * refers to original levels through a comma-separated text, which is parsed on demand and also
 * decides where a new level is placed. FrontLevels holds two orders of level names beside its
 * keyed collection, and adding or removing a level must update all three together.
 */
#include "frontend/tables/engine/front_factors.h"

#include <algorithm>
#include <set>

#include "frontend/tables/engine/lists.h"

namespace tolvar::tables {

// The parsed list is kept until the text changes; parsedOnce_ forces the first parse even if the
// text is empty. An item that is not a whole number becomes -1, so later positions do not shift.
const std::vector<std::int32_t>& FrontLevel::References() const {
  if (!parsedOnce_ || parsedFrom_ != LevelIndexReference) {
    parsed_.clear();
    for (const std::string& item : SplitList(LevelIndexReference, ',')) {
      std::int32_t n = 0;
      parsed_.push_back(ParseWholeNumber(item, n) ? n : -1);
    }
    parsedFrom_ = LevelIndexReference;
    parsedOnce_ = true;
  }
  return parsed_;
}

std::int32_t FrontLevel::LevelIndex(std::int32_t n) const {
  const auto& refs = References();
  return n >= 0 && n < static_cast<std::int32_t>(refs.size()) ? refs[static_cast<std::size_t>(n)] : -1;
}

std::int32_t FrontLevel::NumRef() const { return static_cast<std::int32_t>(References().size()); }

std::shared_ptr<FrontLevel> FrontLevels::Add(std::string_view name, bool isMargin, bool isOriginal,
                                             bool usedInDataPlot, std::string_view levelIndexReference, bool hidden,
                                             bool excluded) {
  std::string key(name);
  // A name already taken gets a suffix: a second "A" becomes "A_1", a third "A_2".
  for (std::int32_t i = 1; IsIndex(key); ++i) key = std::string(name) + "_" + std::to_string(i);
  auto level = std::make_shared<FrontLevel>();
  level->Name = key;
  level->IsMargin = isMargin;
  level->IsOriginal = isOriginal;
  level->UsedInDataPlot = usedInDataPlot;
  level->LevelIndexReference = levelIndexReference;
  level->Hidden = hidden;
  level->Excluded = excluded;
  // The level must be in the collection before it is ordered, because InsertIntoOrder looks it up
  // by key.
  Insert(key, level);
  if (Count() == 1) {
    DisplayOrder = CanonicalOrder = {key};
  } else {
    InsertIntoOrder(key, DisplayOrder);
    InsertIntoOrder(key, CanonicalOrder);
  }
  return level;
}

void FrontLevels::Remove(std::string_view key) {
  // The name is copied first, since the level may be gone after the removal and the orders hold
  // names.
  const std::string stored = Item(key)->Name;
  KeyedCollection::Remove(key);
  for (auto* order : {&DisplayOrder, &CanonicalOrder}) {
    const auto it = std::find(order->begin(), order->end(), stored);
    if (it != order->end()) order->erase(it);
  }
}

void FrontLevels::InsertIntoOrder(const std::string& key, std::vector<std::string>& order) const {
  // The new level goes straight behind the last non-margin level that precedes it.
  const FrontLevel& level = *Item(key);
  // Stays 0, the front of the order, when no non-margin level precedes the new one.
  std::size_t at = 0;
  for (std::size_t i = order.size(); i-- > 0;) {
    const FrontLevel& e = *Item(order[i]);
    if (!e.IsMargin && LevelPrecedes(e, level)) {
      at = i + 1;
      break;
    }
  }
  order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), key);
}

bool FrontLevels::LevelPrecedes(const FrontLevel& first, const FrontLevel& second) const {
  // Compare the reference lists as sets, from the highest position down.
  std::set<std::int32_t, std::greater<>> a(first.References().begin(), first.References().end());
  std::set<std::int32_t, std::greater<>> b(second.References().begin(), second.References().end());
  auto ia = a.begin();
  auto ib = b.begin();
  while (true) {
    // -1 stands for an exhausted set, so a set that runs out first precedes: {5} comes before {5,
    // 1}. Likewise {5, 2} precedes {5, 3}.
    const std::int32_t x = ia == a.end() ? -1 : *ia;
    const std::int32_t y = ib == b.end() ? -1 : *ib;
    if (x < y) return true;
    if (x > y) return false;
    // Equal sets count as preceding, which puts a new level behind an existing one with the same
    // references.
    if (x == -1) return true;
    ++ia;
    ++ib;
  }
}

bool FrontLevels::SetOrder(const std::vector<std::string>& newOrder) {
  if (newOrder.size() != DisplayOrder.size()) return false;
  for (const std::string& key : newOrder) {
    if (std::find(DisplayOrder.begin(), DisplayOrder.end(), key) == DisplayOrder.end()) return false;
  }
  DisplayOrder = newOrder;
  return true;
}

std::string FrontLevels::GetLevelIndex(std::int64_t pointer, std::int64_t numRep) const {
  if (numRep == 0 || DisplayOrder.empty()) return "0";
  // Each level covers numRep successive pointers, then the pattern repeats. With 3 levels and
  // numRep 2, pointer 5 gives position 2, and pointer 7 wraps to 1 and gives position 0.
  const std::int64_t p = pointer % (numRep * Count());
  const auto q = static_cast<std::size_t>(p / numRep);
  return q < DisplayOrder.size() ? DisplayOrder[q] : "0";
}

bool FrontFactor::IsMarginHidden() const {
  bool hidden = false;
  for (const auto& level : *Level) {
    // With several margin levels the last one decides; with none the answer is false.
    if (level->IsMargin) hidden = level->Hidden;
  }
  return hidden;
}

bool FrontFactor::HasMargin() const {
  return std::any_of(Level->begin(), Level->end(), [](const auto& l) { return l->IsMargin; });
}

void FrontFactor::HideMargin(bool hide) {
  for (const auto& level : *Level) {
    if (level->IsMargin) level->Hidden = hide;
  }
}

std::string FrontFactor::GetIndexRefFromOriganalIndex(std::string_view reference) const {
  std::string key;
  for (const auto& level : *Level) {
    // The texts must match exactly. The last match wins, and no match gives an empty key.
    if (level->LevelIndexReference == reference) key = level->Name;
  }
  return key;
}

std::shared_ptr<FrontFactor> FrontFactors::Add(std::string_view name, std::int32_t factorIndex, bool isData,
                                               bool isStat, bool hidden, bool hideTitles,
                                               std::shared_ptr<FrontLevels> levels, std::string_view /*sKey*/) {
  std::string key(name);
  for (std::int32_t i = 1; IsIndex(key); ++i) key = std::string(name) + std::to_string(i);
  auto factor = std::make_shared<FrontFactor>();
  factor->Name = key;
  factor->FactorIndex = factorIndex;
  factor->IsData = isData;
  factor->IsStat = isStat;
  factor->Hidden = hidden;
  factor->HideTitles = hideTitles;
  // A level set passed in is shared, not copied, so changes to it show in each factor holding it.
  factor->Level = levels ? std::move(levels) : std::make_shared<FrontLevels>();
  Insert(key, factor);
  return factor;
}

}  // namespace tolvar::tables
