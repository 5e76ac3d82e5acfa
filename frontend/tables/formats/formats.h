#pragma once
// The table format model: single property settings (FormatInfo), sets of them (Formats),
// conditions on a cell's value with their settings (ConditionalFormat, ConditionalFormats)
// and the plain settings and conditions of one region of a table (GeneralFormat).
// Format types are the grid's cell-property numbers. Settings are shared, never copied.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "frontend/tables/engine/keyed_collection.h"
#include "platform/grid/grid_model.h"

namespace tolvar::tables {

class FormatInfo {
 public:
  std::string FormatName;
  std::int32_t FormatType = 0;
  double PriorityLevel = 0;
  std::string Value;
  double FloodMin = 0;
  double FloodMax = 0;

  // Sets this property on one cell of the grid. Font (10) does nothing; settings that would
  // touch the cell's text or hidden data are never applied.
  void ApplyMe(grid::GridModel& fg, std::int32_t row, std::int32_t col) const;
};

class Formats : public KeyedCollection<FormatInfo> {
 public:
  // A new setting named after its type; one of the same name is replaced (priorities not compared).
  std::shared_ptr<FormatInfo> Add(std::string_view value, double priorityLevel, std::int32_t formatType,
                                  double floodMax = 0, double floodMin = 0);
  void AddFormat(const std::shared_ptr<FormatInfo>& member);
  // Merges another set: a setting replaces one of the same name unless that one has a higher
  // priority; of equal priorities the one merged later wins.
  void UpdateMe(const Formats& other);
  void ApplyMe(grid::GridModel& fg, std::int32_t row, std::int32_t col) const;
};

class ConditionalFormat {
 public:
  std::string Operation;  // "<", ">", "=", "Between", "Outside"
  std::string Values;     // one or two numbers separated by ","
  bool InverseOperation = false;
  std::shared_ptr<Formats> FormatsToApply = std::make_shared<Formats>();

  // Whether the value meets the condition. Bounds that are not numbers make it false and set
  // `badValues` (the caller reports it once), an unknown operation or the wrong number of bounds
  // make it false whatever the negation.
  bool SatisfiesCondition(double value, bool* badValues = nullptr) const;
  std::string Name() const;
};

class ConditionalFormats : public KeyedCollection<ConditionalFormat> {
 public:
  // A condition of the same text already present receives the settings (replacing same-named ones).
  std::shared_ptr<ConditionalFormat> Add(const std::shared_ptr<Formats>& formats, std::string_view operation,
                                         std::string_view values, bool inverseOperation = false);
  // The merged settings of every condition the value meets, in insertion order.
  std::shared_ptr<Formats> GetFormats(double value, bool* badValues = nullptr) const;
};

class GeneralFormat {
 public:
  const std::shared_ptr<Formats>& GetFormats();
  void SetFormats(std::shared_ptr<Formats> formats) { formats_ = std::move(formats); }
  const std::shared_ptr<ConditionalFormats>& GetConditionalFormats();
  void SetConditionalFormats(std::shared_ptr<ConditionalFormats> c) { conditions_ = std::move(c); }
  bool HasConditions() const { return conditions_ && conditions_->Count() > 0; }

 private:
  std::shared_ptr<Formats> formats_ = std::make_shared<Formats>();
  std::shared_ptr<ConditionalFormats> conditions_ = std::make_shared<ConditionalFormats>();
};

}  // namespace tolvar::tables
