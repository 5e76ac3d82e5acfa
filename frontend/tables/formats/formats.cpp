/*
 * Puts property settings on single grid cells and works out which settings a cell's value earns. A
 * set keeps its settings under the names of their types, so it holds at most one per name.
 * AddFormat replaces a same-named setting outright, while UpdateMe compares priorities first. For
 * conditions, the sets of those the value meets are merged with UpdateMe into a fresh set, which
 * leaves the conditions' own sets as they were.
 */
#include "frontend/tables/formats/formats.h"

#include <algorithm>

#include "frontend/tables/engine/lists.h"
#include "platform/conventions/numbers.h"

namespace tolvar::tables {

void FormatInfo::ApplyMe(grid::GridModel& fg, std::int32_t row, std::int32_t col) const {
  using grid::CellProperty;
  switch (FormatType) {
    case 9: {
      fg.SetCell(CellProperty::FloodColor, row, col, Value);
      // Equal limits would divide by zero below, so they give 0. Text that is no number leaves the
      // percentage as it was, though the colour is already set.
      if (FloodMax == FloodMin) {
        fg.SetCell(CellProperty::FloodPercent, row, col, 0.0);
      } else if (const auto v = conv::ParseNumber(fg.TextMatrix(row, col))) {
        // Maps the limits to -100 and 100 with their midpoint at 0: for limits 0 and 50, a cell
        // showing 40 gives (40 - 25) * 200 / 50 = 60.
        const double p = (*v - (FloodMax + FloodMin) / 2) * 200 / (FloodMax - FloodMin);
        fg.SetCell(CellProperty::FloodPercent, row, col, p);  // the grid keeps it within -100..100
      }
      return;
    }
    case 10:
    case 0:
    case 18:
    case 20:
      return;
    case 13:
    case 14:
    case 15:
    case 16: {
      bool on = false;
      try {
        on = conv::CBool(Value);
      } catch (const std::exception&) {
        return;  // not a Boolean: leave the property as it is
      }
      fg.SetCell(static_cast<CellProperty>(FormatType), row, col, on);
      return;
    }
    default:
      fg.SetCell(static_cast<CellProperty>(FormatType), row, col, Value);
  }
}

std::shared_ptr<FormatInfo> Formats::Add(std::string_view value, double priorityLevel, std::int32_t formatType,
                                         double floodMax, double floodMin) {
  auto f = std::make_shared<FormatInfo>();
  f->FormatName = FormatTypeName(formatType);
  f->FormatType = formatType;
  f->PriorityLevel = priorityLevel;
  f->Value = value;
  f->FloodMax = floodMax;
  f->FloodMin = floodMin;
  AddFormat(f);
  return f;
}

void Formats::AddFormat(const std::shared_ptr<FormatInfo>& member) {
  if (IsIndex(member->FormatName)) Remove(member->FormatName);
  Insert(member->FormatName, member);
}

void Formats::UpdateMe(const Formats& other) {
  for (const auto& f : other) {
    if (!IsIndex(f->FormatName)) {
      Insert(f->FormatName, f);
    } else if (Item(f->FormatName)->PriorityLevel <= f->PriorityLevel) {
      // A held priority of 1 gives way to 1 or 2 but not to 0.
      Remove(f->FormatName);
      Insert(f->FormatName, f);
    }
  }
}

void Formats::ApplyMe(grid::GridModel& fg, std::int32_t row, std::int32_t col) const {
  for (const auto& f : *this) f->ApplyMe(fg, row, col);
}

bool ConditionalFormat::SatisfiesCondition(double value, bool* badValues) const {
  const std::vector<std::string> items = SplitList(Values, ',');
  std::vector<double> bounds;
  // Bounds are read before the operation is looked at, so a bad one is reported even with an
  // unknown operation. The flag is set here but never cleared, which lets one flag serve a whole
  // run of conditions.
  for (const std::string& item : items) {
    const auto n = conv::ParseNumber(item);
    if (!n) {
      if (badValues) *badValues = true;
      return false;
    }
    bounds.push_back(*n);
  }
  bool result = false;
  if (bounds.size() == 1 && Operation == "<") {
    result = value < bounds[0];
  } else if (bounds.size() == 1 && Operation == ">") {
    result = value > bounds[0];
  } else if (bounds.size() == 1 && Operation == "=") {
    result = value == bounds[0];
  } else if (bounds.size() == 2 && (Operation == "Between" || Operation == "Outside")) {
    // Sorted, so "10,5" means the same as "5,10". Both tests are strict: 5 itself is neither
    // Between nor Outside, and the negation of either holds for it.
    const double lo = std::min(bounds[0], bounds[1]), hi = std::max(bounds[0], bounds[1]);
    result = Operation == "Between" ? (lo < value && value < hi) : (value < lo || value > hi);
  } else {
    return false;
  }
  return result != InverseOperation;
}

std::string ConditionalFormat::Name() const { return ConditionText(Operation, Values, InverseOperation); }

std::shared_ptr<ConditionalFormat> ConditionalFormats::Add(const std::shared_ptr<Formats>& formats,
                                                           std::string_view operation, std::string_view values,
                                                           bool inverseOperation) {
  auto c = std::make_shared<ConditionalFormat>();
  c->Operation = operation;
  c->Values = values;
  c->InverseOperation = inverseOperation;
  c->FormatsToApply = formats ? formats : std::make_shared<Formats>();
  const std::string key = c->Name();
  if (!IsIndex(key)) {
    Insert(key, c);
  } else {
    const auto& held = Item(key)->FormatsToApply;
    for (const auto& f : *c->FormatsToApply) held->AddFormat(f);
  }
  return c;
}

std::shared_ptr<Formats> ConditionalFormats::GetFormats(double value, bool* badValues) const {
  auto merged = std::make_shared<Formats>();
  for (const auto& c : *this) {
    if (c->SatisfiesCondition(value, badValues)) merged->UpdateMe(*c->FormatsToApply);
  }
  return merged;
}

const std::shared_ptr<Formats>& GeneralFormat::GetFormats() {
  // SetFormats may have stored null, so a set is made on demand and callers can use the result
  // without a check.
  if (!formats_) formats_ = std::make_shared<Formats>();
  return formats_;
}

const std::shared_ptr<ConditionalFormats>& GeneralFormat::GetConditionalFormats() {
  if (!conditions_) conditions_ = std::make_shared<ConditionalFormats>();
  return conditions_;
}

}  // namespace tolvar::tables
