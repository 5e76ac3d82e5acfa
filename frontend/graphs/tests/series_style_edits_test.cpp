// The pen and brush editors' rules: what they show for each part of a series, what their
// answers change, and the refusals that leave the series as it was.

#include <gtest/gtest.h>

#include "frontend/graphs/model/series_style_edits.h"
#include "testing/locales.h"

namespace tolvar::graphs {
namespace {

constexpr Rgb kRedPen{255, 0, 0};
constexpr Rgb kNavy{0, 0, 128};

// Fill style 4 and the navy colours differ from what the edits below set, so a refused edit that
// changed something would show.
Series Bars() {
  Series s;
  s.kind = SeriesKind::Bar;
  s.fillColour = kNavy;
  s.fillStyle = 4;
  s.outlineColour = kNavy;
  return s;
}

Series Line() {
  Series s;
  s.colour = kNavy;
  s.line = {true, 1, 2};
  s.pointer = {true, PointerShape::Circle, 5, 5, kNavy, true};
  return s;
}

TEST(SeriesStyleEditsTest, EditorsOpenOnThePartsOwnPenOrBrush) {
  // The last value tells whether the part has a style and a width to edit: true for a line and a
  // symbol's outline, false for the outline of bars. Widths are text, as they stand in the
  // editor's box.
  EXPECT_EQ(PenChoiceOf(Line(), SeriesPart::Line), (PenChoice{true, 1, "2", kNavy, true}));
  EXPECT_EQ(PenChoiceOf(Bars(), SeriesPart::Outline), (PenChoice{true, kSolidPen, "1", kNavy, false}));
  EXPECT_EQ(PenChoiceOf(Line(), SeriesPart::SymbolOutline), (PenChoice{true, kSolidPen, "1", kNavy, true}));
  EXPECT_EQ(BrushChoiceOf(Bars(), SeriesPart::Fill), (BrushChoice{4, kNavy, true}));
  EXPECT_EQ(BrushChoiceOf(Line(), SeriesPart::SymbolFill), (BrushChoice{kSolidFill, kNavy, false}));
  // A part the editor does not serve gives no choice at all, not an empty default.
  EXPECT_FALSE(PenChoiceOf(Bars(), SeriesPart::Fill));
  EXPECT_FALSE(BrushChoiceOf(Line(), SeriesPart::Line));
}

TEST(SeriesStyleEditsTest, PenWidthsOutsideWhatThePainterDrawsAreRefused) {
  testkit::UnderEachLocale([] {
    // A case without a width expects a refusal. The comma counts as a decimal sign in each locale
    // tried, so "5,0" is 5 while "3,5" is refused; 20 is the highest width taken and 21 already
    // fails.
    struct Case {
      const char* text;
      std::optional<int> width;
    };
    // Only whole widths: "2.5" is not quietly 2.
    const Case cases[] = {{"3", 3},   {" 4 ", 4},   {"5,0", 5},  {"2.5", {}}, {"3,5", {}}, {"7px", {}},
                          {"0", {}},  {"", {}},     {"-2", {}},  {"21", {}},  {"20", 20},  {"1e400", {}}};
    for (const Case& c : cases) EXPECT_EQ(PenWidthOf(c.text), c.width) << c.text;
  });
}

TEST(SeriesStyleEditsTest, AnsweredPensChangeTheirPartAndRefusalsChangeNothing) {
  Series line = Line();
  ASSERT_TRUE(ApplyPenChoice(line, SeriesPart::Line, {false, 3, "4", kRedPen, true}));
  EXPECT_EQ(line.line, (Pen{false, 3, 4}));
  EXPECT_EQ(line.colour, kRedPen);
  EXPECT_EQ(line.pointer.outline, kNavy);  // the symbols are not the line

  // Two styles outside the range and two widths outside 1 to 20, each with the other value valid,
  // so only the one fault can cause the refusal.
  for (const PenChoice& refused : {PenChoice{true, 8, "1", kRedPen}, PenChoice{true, -1, "1", kRedPen},
                                   PenChoice{true, 0, "0", kRedPen}, PenChoice{true, 0, "50", kRedPen}}) {
    Series kept = Line();
    EXPECT_FALSE(ApplyPenChoice(kept, SeriesPart::Line, refused)) << refused.style << " " << refused.width;
    EXPECT_EQ(kept, Line());
  }

  // A symbol's outline has a style and a width; its colour is the symbol's. The fill keeps its
  // own colour, the symbols' BrushChoice shows it, and the symbol editor's OK colours both again.
  Series symbols = Line();
  ASSERT_TRUE(ApplyPenChoice(symbols, SeriesPart::SymbolOutline, {true, 2, "3", kRedPen, true}));
  EXPECT_EQ(symbols.pointer.outlinePen, (Pen{true, 2, 3}));
  EXPECT_EQ(symbols.pointer.outline, kRedPen);
  // The fill was navy only through the outline; once the outline turns red, navy has to be stored
  // as the fill's own colour.
  EXPECT_EQ(symbols.pointer.fill, kNavy);
  EXPECT_EQ(BrushChoiceOf(symbols, SeriesPart::SymbolFill), (BrushChoice{kSolidFill, kNavy, false}));
  Series reapplied = symbols;
  ASSERT_TRUE(ApplySymbolChoice(reapplied, SymbolChoiceOf(symbols)));
  EXPECT_EQ(reapplied.pointer.fill.value_or(kRedPen), kRedPen);
  EXPECT_EQ(symbols.line, Line().line);
  EXPECT_EQ(symbols.colour, kNavy);
  Series refusedOutline = Line();
  EXPECT_FALSE(ApplyPenChoice(refusedOutline, SeriesPart::SymbolOutline, {true, 0, "21", kRedPen, true}));
  EXPECT_EQ(refusedOutline, Line());

  Series bars = Bars();
  // The empty width is accepted here, because the outline of bars has none; for a line the same
  // text would be refused.
  ASSERT_TRUE(ApplyPenChoice(bars, SeriesPart::Outline, {false, 0, "", kRedPen, false}));
  EXPECT_FALSE(bars.outlineVisible);
  EXPECT_EQ(bars.outlineColour, kRedPen);
  EXPECT_EQ(bars.fillColour, kNavy);
  Series untouched = Bars();
  EXPECT_FALSE(ApplyPenChoice(untouched, SeriesPart::Fill, {}));
  EXPECT_EQ(untouched, Bars());
}

TEST(SeriesStyleEditsTest, AnsweredBrushesChangeTheirPartAndRefusalsChangeNothing) {
  Series bars = Bars();
  ASSERT_TRUE(ApplyBrushChoice(bars, SeriesPart::Fill, {7, kRedPen, true}));
  EXPECT_EQ(bars.fillStyle, 7);
  EXPECT_EQ(bars.fillColour, kRedPen);
  EXPECT_EQ(bars.outlineColour, kNavy);

  Series line = Line();
  // The red in the answer is ignored: only filled or not is taken for symbols.
  ASSERT_TRUE(ApplyBrushChoice(line, SeriesPart::SymbolFill, {kNoFill, kRedPen, false}));
  EXPECT_FALSE(line.pointer.filled);
  EXPECT_EQ(line.pointer.outline, kNavy);  // a symbol's fill takes its outline's colour

  struct Refused {
    Series series;
    SeriesPart part;
    int style;
  };
  // In turn: one above the highest style, one below zero, a pattern that symbols cannot have, and
  // a part without a brush.
  const Refused cases[] = {{Bars(), SeriesPart::Fill, 8},       {Bars(), SeriesPart::Fill, -1},
                           {Line(), SeriesPart::SymbolFill, 4}, {Line(), SeriesPart::Line, kSolidFill}};
  for (const Refused& c : cases) {
    Series edited = c.series;
    EXPECT_FALSE(ApplyBrushChoice(edited, c.part, {c.style, kRedPen, true})) << c.style;
    EXPECT_EQ(edited, c.series);
  }
}

}  // namespace
}  // namespace tolvar::graphs
