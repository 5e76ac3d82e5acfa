/*
 * Translates a series' stored style into the values the pen and brush editors show, and writes an
 * accepted answer back. PenChoiceOf and BrushChoiceOf copy out of the series, so nothing changes
 * until ApplyPenChoice or ApplyBrushChoice gets the edited choice for the same part. Both test
 * whatever they may refuse before the first write, so false leaves the series as it was.
 */
#include "frontend/graphs/model/series_style_edits.h"

#include <cmath>

namespace tolvar::graphs {

std::optional<int> PenWidthOf(std::string_view text) {
  return WholeNumberIn(text, 1, kMaxPenWidth);
}

std::optional<PenChoice> PenChoiceOf(const Series& series, SeriesPart part) {
  switch (part) {
    case SeriesPart::Line:
      return PenChoice{series.line.visible, series.line.style, ShownNumber(series.line.width), series.colour, true};
    case SeriesPart::Outline: return PenChoice{series.outlineVisible, kSolidPen, "1", series.outlineColour, false};
    case SeriesPart::SymbolOutline: {
      const Pen& pen = series.pointer.outlinePen;
      return PenChoice{pen.visible, pen.style, ShownNumber(pen.width), series.pointer.outline, true};
    }
    default: return std::nullopt;
  }
}

bool ApplyPenChoice(Series& series, SeriesPart part, const PenChoice& choice) {
  // Handled before the width is read: an outline stores no style or width, so whatever the choice
  // carries there is ignored.
  if (part == SeriesPart::Outline) {
    series.outlineVisible = choice.visible;
    series.outlineColour = choice.colour;
    return true;
  }
  if (part != SeriesPart::Line && part != SeriesPart::SymbolOutline) return false;
  const std::optional<int> width = PenWidthOf(choice.width);
  if (!width || choice.style < 0 || choice.style >= kPenStyleCount) return false;
  const Pen pen{choice.visible, choice.style, *width};
  if (part == SeriesPart::SymbolOutline) {
    series.pointer.outlinePen = pen;
    // A fill keeps its colour: it no longer follows the outline's.
    Pointer& p = series.pointer;
    // Must run before the new outline is stored, as it saves the old one: a filled symbol with a
    // black outline and no fill of its own, given red, ends with a black fill and a red outline.
    if (p.filled && !p.fill && choice.colour != p.outline) p.fill = p.outline;
    series.pointer.outline = choice.colour;
  } else {
    series.line = pen;
    series.colour = choice.colour;
  }
  return true;
}

std::optional<BrushChoice> BrushChoiceOf(const Series& series, SeriesPart part) {
  switch (part) {
    case SeriesPart::Fill: return BrushChoice{series.fillStyle, series.fillColour, true};
    case SeriesPart::SymbolFill:
      return BrushChoice{series.pointer.filled ? kSolidFill : kNoFill,
                         series.pointer.fill.value_or(series.pointer.outline), false};
    default: return std::nullopt;
  }
}

bool ApplyBrushChoice(Series& series, SeriesPart part, const BrushChoice& choice) {
  if (choice.style < 0 || choice.style >= kFillStyleCount) return false;
  if (part == SeriesPart::Fill) {
    series.fillStyle = choice.style;
    series.fillColour = choice.colour;
    return true;
  }
  if (part != SeriesPart::SymbolFill || (choice.style != kSolidFill && choice.style != kNoFill)) return false;
  // Only filled or not is stored; the choice's colour is dropped.
  series.pointer.filled = choice.style == kSolidFill;
  return true;
}

}  // namespace tolvar::graphs
