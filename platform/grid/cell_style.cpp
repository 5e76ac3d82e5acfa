/*
 * Keeps one copy of each distinct cell style and hands out its index, trying the last style used
 * first and then a hash lookup over the style's fields.
 */
#include "platform/grid/cell_style.h"

#include <functional>

namespace tolvar::grid {

namespace {
template <typename T>
void Mix(std::size_t& seed, const std::optional<T>& v) {
  // An unset field mixes a constant of its own, so unset bold and bold set to false normally hash
  // apart.
  const std::size_t h = v ? std::hash<T>{}(*v) + 0x9e3779b9u : 0x51u;
  seed ^= h + (seed << 6) + (seed >> 2);
}
}  // namespace

std::size_t StyleTable::Hash::operator()(const CellStyle& s) const {
  std::size_t seed = std::hash<std::string>{}(s.fontName);
  Mix(seed, s.textStyle);
  Mix(seed, s.alignment ? std::optional<int>(static_cast<int>(*s.alignment)) : std::nullopt);
  Mix(seed, s.backColor);
  Mix(seed, s.foreColor);
  Mix(seed, s.floodColor);
  Mix(seed, s.floodPercent);
  Mix(seed, s.fontSize);
  Mix(seed, s.bold);
  Mix(seed, s.italic);
  Mix(seed, s.underline);
  Mix(seed, s.strikethru);
  return seed;
}

StyleTable::StyleTable() { Clear(); }

std::uint32_t StyleTable::Intern(const CellStyle& style) {
  if (styles_[last_] == style) return last_;
  if (auto it = index_.find(style); it != index_.end()) return last_ = it->second;
  const auto index = static_cast<std::uint32_t>(styles_.size());
  last_ = index;
  styles_.push_back(style);
  index_.emplace(style, index);
  return index;
}

void StyleTable::Clear() {
  // Intern reads styles_[last_] without a check, so last_ has to name an existing style again.
  last_ = 0;
  styles_.assign(1, CellStyle{});
  index_.clear();
  index_.emplace(CellStyle{}, 0u);
}

}  // namespace tolvar::grid
