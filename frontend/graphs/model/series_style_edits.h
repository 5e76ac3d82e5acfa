#pragma once
// The pen and brush editors of a series, apart from any window: what they show for the part of
// the series that EditorFor names (chart_edits.h), and how their answers change it. Values the
// painter could not draw are refused and leave the series as it was. No Qt.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/graphs/model/chart.h"
#include "frontend/graphs/model/chart_edits.h"

namespace tolvar::graphs {

// The pen styles by number (chart.h), as the pen editor lists them.
inline constexpr std::array<std::string_view, kPenStyleCount> kPenStyleNames{
    "Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot", "Fine Dots", "Dash Dit", "Dash Dit Dit"};
// The fill styles by number: 0 solid, 1 no fill, then the hatchings the painter draws.
inline constexpr int kFillStyleCount = 8;
inline constexpr std::array<std::string_view, kFillStyleCount> kFillStyleNames{
    "Solid", "None", "Horizontal", "Vertical", "Diagonal", "Back Diagonal", "Cross", "Diagonal Cross"};

inline constexpr int kMaxPenWidth = 20;  // pixels at 100 %

// A pen width typed into the editor: a whole number from 1 to kMaxPenWidth (WholeNumberIn).
std::optional<int> PenWidthOf(std::string_view text);

// What the pen editor shows and hands back. A line and a symbol's outline have a style and a
// width; the outline of bars, boxes and slices only shows or hides, in a colour (`styled` false).
struct PenChoice {
  bool visible = true;
  int style = kSolidPen;
  std::string width = "1";
  Rgb colour;
  bool styled = true;
  friend bool operator==(const PenChoice&, const PenChoice&) = default;
};
// The pen of the part (Line, Outline or SymbolOutline); nothing for any other part.
std::optional<PenChoice> PenChoiceOf(const Series& series, SeriesPart part);
// OK: false, changing nothing, for another part, a style that is no pen style or, on a line or
// a symbol's outline, a width PenWidthOf refuses. A symbol's outline colour is its fill's too.
bool ApplyPenChoice(Series& series, SeriesPart part, const PenChoice& choice);

// What the brush editor shows and hands back. A symbol is filled solid in its outline colour
// or not at all (`coloured` false: the colour is the symbol's and cannot be chosen here).
struct BrushChoice {
  int style = kSolidFill;
  Rgb colour;
  bool coloured = true;
  friend bool operator==(const BrushChoice&, const BrushChoice&) = default;
};
// The brush of the part (Fill or SymbolFill); nothing for any other part.
std::optional<BrushChoice> BrushChoiceOf(const Series& series, SeriesPart part);
// OK: false, changing nothing, for another part, a style that is no fill style, or a symbol
// fill other than solid or none.
bool ApplyBrushChoice(Series& series, SeriesPart part, const BrushChoice& choice);

}  // namespace tolvar::graphs
