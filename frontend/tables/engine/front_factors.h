#pragma once
// The factors and levels of a laid-out table: worksheet factors, the data-column factor and
// the statistics factor, each with its levels in a display order (the user's) and a canonical
// order (by the original level positions the levels stand for).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/tables/engine/keyed_collection.h"
#include "frontend/tables/formats/formats.h"

namespace tolvar::tables {

class FrontLevel {
 public:
  bool Hidden = false;
  std::string Name;  // the level's key, and its shown text
  bool IsOriginal = false;
  bool IsMargin = false;
  bool Excluded = false;
  // The original level positions this level stands for, as "1,2,4".
  std::string LevelIndexReference;
  std::shared_ptr<GeneralFormat> LevelFormat;
  bool IsFormatSet = false;
  bool UsedInDataPlot = false;

  // Entry n (from 0) of the reference list; -1 when there is none or it is no number.
  std::int32_t LevelIndex(std::int32_t n) const;
  std::int32_t NumRef() const;
  bool IsMerged() const { return !IsOriginal && !IsMargin; }
  // All entries, parsed once per reference text.
  const std::vector<std::int32_t>& References() const;

 private:
  mutable std::string parsedFrom_;
  mutable std::vector<std::int32_t> parsed_;
  mutable bool parsedOnce_ = false;
};

class FrontLevels : public KeyedCollection<FrontLevel> {
 public:
  std::vector<std::string> DisplayOrder;
  std::vector<std::string> CanonicalOrder;

  // Stores the level under a key made unique from the name (All, All_1, All_2 ...).
  std::shared_ptr<FrontLevel> Add(std::string_view name, bool isMargin, bool isOriginal, bool usedInDataPlot,
                                  std::string_view levelIndexReference, bool hidden, bool excluded);
  void Remove(std::string_view key);
  // Replaces the display order when the new one has the same length and only known keys.
  bool SetOrder(const std::vector<std::string>& newOrder);
  void ResetOrder() { DisplayOrder = CanonicalOrder; }
  // The key of the level shown at header position `pointer` when one level spans `numRep` cells.
  std::string GetLevelIndex(std::int64_t pointer, std::int64_t numRep) const;

 private:
  void InsertIntoOrder(const std::string& key, std::vector<std::string>& order) const;
  bool LevelPrecedes(const FrontLevel& first, const FrontLevel& second) const;
};

class FrontFactor {
 public:
  std::string Name;  // the factor's key
  bool Hidden = false;
  bool HideTitles = false;
  std::shared_ptr<FrontLevels> Level = std::make_shared<FrontLevels>();
  std::int32_t FactorIndex = 0;  // position in the engine's factor table
  bool IsData = false;
  bool IsStat = false;

  bool IsMarginHidden() const;
  bool HasMargin() const;
  void HideMargin(bool hide);
  // The key of the (last) level whose reference list is exactly `reference`; "" when none.
  std::string GetIndexRefFromOriganalIndex(std::string_view reference) const;
};

class FrontFactors : public KeyedCollection<FrontFactor> {
 public:
  // Stores the factor under a key made unique from the name (Site, Site1, Site2 ...).
  std::shared_ptr<FrontFactor> Add(std::string_view name, std::int32_t factorIndex, bool isData, bool isStat,
                                   bool hidden, bool hideTitles, std::shared_ptr<FrontLevels> levels,
                                   std::string_view sKey = {});
};

}  // namespace tolvar::tables
