#pragma once
// Per-cell formatting. Cells share interned styles: a column stores one small index per
// row, and only once some cell of the column has a format.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/grid/grid_types.h"

namespace tolvar::grid {

struct CellStyle {
  std::optional<int> textStyle;
  std::optional<Alignment> alignment;
  std::optional<Colorref> backColor;
  std::optional<Colorref> foreColor;
  std::optional<Colorref> floodColor;
  std::optional<double> floodPercent;
  std::optional<double> fontSize;
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<bool> underline;
  std::optional<bool> strikethru;
  std::string fontName;  // "" = the grid's font
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// Style 0 is the empty style; indices stay valid until Clear().
class StyleTable {
 public:
  StyleTable();
  std::uint32_t Intern(const CellStyle& style);
  const CellStyle& Get(std::uint32_t index) const { return styles_[index]; }
  void Clear();
  std::size_t Size() const { return styles_.size(); }

 private:
  struct Hash {
    std::size_t operator()(const CellStyle& s) const;
  };
  std::vector<CellStyle> styles_;
  std::unordered_map<CellStyle, std::uint32_t, Hash> index_;
  std::uint32_t last_ = 0;  // neighbouring cells mostly share a style
};

}  // namespace tolvar::grid
