/*
 * Checks TextColumn, GridModel and FitNumberText through their public calls. Most tests build a
 * small grid, change it and read back texts, formats, ranges or scroll positions; the text store
 * is compared with a plain vector instead. Recorder and NumberColumn stand on the other side of
 * the grid's interfaces, one taking its notices and the other supplying column texts. Each test
 * builds its own objects, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/conventions/numbers.h"
#include "platform/grid/display_format.h"
#include "platform/grid/grid_model.h"
#include "testing/locales.h"
#include "platform/grid/text_column.h"

namespace tolvar::grid {
namespace {

// Every edit goes to both the column and a vector, which must agree at the end. The fixed seed
// makes a failure come back on the next run.
TEST(TextColumn, MatchesAPlainVectorUnderRandomEdits) {
  std::mt19937 rng(7);
  TextColumn column;
  std::vector<std::string> reference;
  const auto resize = [&](std::int32_t n) {
    column.Resize(n);
    reference.resize(static_cast<std::size_t>(n));
  };
  resize(1000);
  for (int step = 0; step < 4000; ++step) {
    const auto rows = static_cast<std::int32_t>(reference.size());
    // Of 20 draws, 14 set a text, 2 resize, 2 insert and 2 remove. While there are no rows, a draw
    // below 14 falls through to the resize, so the column can grow again.
    const int op = static_cast<int>(rng() % 20);
    if (op < 14 && rows > 0) {
      const auto r = static_cast<std::int32_t>(rng() % rows);
      // A quarter of the texts are empty by choice, so rows are blanked often; the others have 0
      // to 11 letters, which makes new texts both longer and shorter than those they replace.
      std::string text = (rng() % 4 == 0) ? "" : std::string(rng() % 12, static_cast<char>('a' + rng() % 26));
      column.Set(r, text);
      reference[r] = text;
    } else if (op < 16) {
      resize(static_cast<std::int32_t>(rng() % 1500));
    } else if (op < 18) {
      // One more than the row count, so that a draw can append at the end and an empty column does
      // not divide by zero.
      const auto at = static_cast<std::int32_t>(rng() % (rows + 1));
      const auto count = static_cast<std::int32_t>(rng() % 300);
      // The last argument is the row count after the insertion, not the number of rows added.
      column.InsertRows(at, count, rows + count);
      reference.insert(reference.begin() + at, static_cast<std::size_t>(count), std::string());
    } else if (rows > 0) {
      const auto at = static_cast<std::int32_t>(rng() % rows);
      const auto count = static_cast<std::int32_t>(rng() % (rows - at + 1));
      column.RemoveRows(at, count, rows - count);
      reference.erase(reference.begin() + at, reference.begin() + at + count);
    }
  }
  for (std::size_t r = 0; r < reference.size(); ++r) ASSERT_EQ(column.Get(static_cast<std::int32_t>(r)), reference[r]) << r;
  // Reading past the end gives an empty text rather than an error.
  EXPECT_EQ(column.Get(static_cast<std::int32_t>(reference.size()) + 5), "");
}

// Shrinking the grid cuts the frozen rows first and then the fixed ones: with 2 fixed and 1
// frozen, 2 rows leave no room for the frozen one, and 1 row leaves a single fixed one. Asking
// outright for more fixed columns than there are throws instead.
TEST(GridModel, CountsKeepFixedAndFrozenPartsInside) {
  GridModel g(10, 5, 2, 1);
  g.SetFrozenRows(1);
  EXPECT_EQ(g.FixedRows(), 2);
  g.SetRows(2);
  EXPECT_EQ(g.FixedRows(), 2);
  EXPECT_EQ(g.FrozenRows(), 0);
  g.SetRows(1);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_THROW(g.SetFixedCols(6), std::out_of_range);
  EXPECT_THROW(g.SetRows(-1), std::out_of_range);
  EXPECT_THROW((void)g.TextMatrix(1, 0), std::out_of_range);
  EXPECT_THROW(g.SetTextMatrix(0, 5, "x"), std::out_of_range);
}

TEST(GridModel, TextsAndDataSurviveShrinkOnlyInsideAndDisplayThroughTheColumnFormat) {
  GridModel g(300, 3);
  g.SetTextMatrix(299, 2, "far");
  g.SetTextMatrix(5, 1, "0.26");
  g.SetCellData(5, 1, "0,-1;3,4");
  g.SetRows(299);
  // Growing back to 300 rows must give a blank row 299, not the text it held before the cut.
  g.SetRows(300);
  EXPECT_EQ(g.TextMatrix(299, 2), "");
  EXPECT_EQ(g.CellData(5, 1), "0,-1;3,4");
  g.SetColFormat(1, "0.0");
  EXPECT_EQ(g.DisplayedText(5, 1), "0.3");
  EXPECT_EQ(ValueText(g.Cell(CellProperty::TextDisplay, 5, 1)), "0.3");
  g.SetTextMatrix(6, 1, "n/a");
  EXPECT_EQ(g.DisplayedText(6, 1), "n/a");
  g.SetColFormat(1, "dd/mm/yyyy");
  g.SetTextMatrix(7, 1, "2.5e57");  // beyond the dates a date format can show
  EXPECT_EQ(g.DisplayedText(7, 1), "2.5e57");
  // The stored 0.26 is about a quarter of a day after day 0, which is 30/12/1899; the format shows
  // only the date.
  EXPECT_EQ(g.DisplayedText(5, 1), "30/12/1899");
}

// A grid that was never scrolled shows its first rows and columns whatever its fixed counts
// become (a form's grid with no fixed column opened scrolled past its first); one scrolled stays.
TEST(GridModel, AColumnListOfValuesShowsTheNameOfTheValueACellKeeps) {
  // The bar at the start of the list adds no empty choice.
  EXPECT_EQ(ComboChoices("|1|2").size(), 2u);
  // An entry "#value;name" keeps the value and shows the name; a plain entry such as "Other"
  // serves as both. Choices stay in list order, so value 0 is found at index 2.
  const std::vector<ComboChoice> choices = ComboChoices("#1;Normal|#2;Vertical|#0;None|Other");
  ASSERT_EQ(choices.size(), 4u);
  EXPECT_EQ(choices[2].value, "0");
  EXPECT_EQ(choices[2].name, "None");
  EXPECT_EQ(choices[3].value, "Other");
  EXPECT_EQ(choices[3].name, "Other");

  GridModel grid(3, 3, 1, 1);
  grid.SetColComboList(1, "#1;Normal|#2;Vertical|#0;None");
  grid.SetColFormat(2, "0.0");
  grid.SetColComboList(2, "#1;Normal");
  grid.SetTextMatrix(0, 1, "0");  // a heading is shown as it is
  grid.SetTextMatrix(1, 1, "0");
  grid.SetTextMatrix(2, 1, "7");  // no choice of that value
  grid.SetTextMatrix(1, 2, "3");
  EXPECT_EQ(grid.DisplayedText(0, 1), "0");
  EXPECT_EQ(grid.DisplayedText(1, 1), "None");
  // Only the display is translated; the cell still holds the value itself.
  EXPECT_EQ(grid.TextMatrix(1, 1), "0");
  EXPECT_EQ(grid.DisplayedText(2, 1), "7");
  EXPECT_EQ(grid.DisplayedText(1, 2), "3.0");  // not a listed value: through the format
}

TEST(GridModel, FewerFixedRowsOrColumnsShowTheFirstOnesUnlessScrolled) {
  GridModel g(5, 5, 1, 1);
  EXPECT_EQ(g.LeftCol(), 1);
  g.SetFixedCols(0);
  g.SetFixedRows(0);
  EXPECT_EQ(g.LeftCol(), 0);
  EXPECT_EQ(g.TopRow(), 0);
  // The grid has not been scrolled yet, so its first column moves along with the fixed count, here
  // from 0 to 2.
  g.SetFixedCols(2);
  EXPECT_EQ(g.LeftCol(), 2);
  g.SetLeftCol(3);
  g.SetTopRow(4);
  // Columns 3 and rows 4 were chosen by scrolling and still lie outside the fixed part, so the new
  // counts leave them alone.
  g.SetFixedCols(1);
  g.SetFixedRows(1);
  EXPECT_EQ(g.LeftCol(), 3);
  EXPECT_EQ(g.TopRow(), 4);
}

// Optional digits vanish together with the point when nothing follows it, so 24 through "###.##"
// is "24" and not "24.". Zero still shows one digit, and -0.01 rounds to "0" without a sign.
TEST(GridModel, OptionalDigitsLeaveNoBarePointAndShowZero) {
  const struct {
    double value;
    const char* format;
    const char* shown;
  } cases[] = {
      {9, "###.#", "9"},     {24, "###.##", "24"},  {0, "###.#", "0"},     {0, "###", "0"},
      {-0.01, "###.#", "0"}, {2.5, "###.#", "2.5"}, {-3, "###.#", "-3"},   {0.26, "0.0", "0.3"},
      {7, "0.00", "7.00"},   {1234, "#,###", "1,234"},
  };
  for (const auto& c : cases) {
    GridModel g(1, 1);
    g.SetColFormat(0, c.format);
    // The grid keeps texts, so the number goes in as text and the format has to read it back.
    g.SetTextMatrix(0, 0, conv::CStr(c.value));
    EXPECT_EQ(g.DisplayedText(0, 0), c.shown) << c.value << " through " << c.format;
  }
}

TEST(GridModel, CellPropertiesOverABlockAcceptNumbersAndTheirTexts) {
  GridModel g(5, 5);
  g.SetCell(CellProperty::BackColor, 1, 1, 3, 2, std::string("14737632"));
  // The corners are given from bottom right to top left and must cover the same block as if
  // ordered.
  g.SetCell(CellProperty::FontBold, 3, 2, 1, 1, std::string("True"));
  g.SetCell(CellProperty::FontSize, 2, 2, 12.0);
  g.SetCell(CellProperty::Alignment, 2, 2, 7.0);
  g.SetCell(CellProperty::ForeColor, 2, 2, std::string("red"));  // not a number: unchanged
  EXPECT_EQ(ValueNumber(g.Cell(CellProperty::BackColor, 3, 2)), 14737632.0);
  EXPECT_TRUE(ValueBool(g.Cell(CellProperty::FontBold, 1, 1)));
  EXPECT_FALSE(ValueBool(g.Cell(CellProperty::FontBold, 4, 4)));
  EXPECT_EQ(ValueNumber(g.Cell(CellProperty::FontSize, 2, 2)), 12.0);
  // A cell without a font size of its own reports the grid's, whereas the unset text colour below
  // reads as an empty value.
  EXPECT_EQ(ValueNumber(g.Cell(CellProperty::FontSize, 0, 0)), g.FontSize());
  EXPECT_EQ(ValueNumber(g.Cell(CellProperty::Alignment, 2, 2)), 7.0);
  EXPECT_EQ(g.Cell(CellProperty::ForeColor, 2, 2), CellValue{});
}

// Clearing formats leaves the contents alone, and clearing everything removes texts and cell data
// but not the column's tag.
TEST(GridModel, ClearingFormattingKeepsTextsDataAndTags) {
  GridModel g(4, 4);
  g.SetTextMatrix(2, 2, "12");
  g.SetCellData(2, 2, "1,2");
  g.SetRowData(2, "Sex");
  g.SetColData(2, "3");
  g.SetCell(CellProperty::BackColor, 0, 0, 3, 3, 255.0);
  g.Clear(ClearWhere::Everywhere, ClearWhat::Formatting);
  EXPECT_EQ(g.Style(2, 2), CellStyle{});
  EXPECT_EQ(g.TextMatrix(2, 2), "12");
  EXPECT_EQ(g.CellData(2, 2), "1,2");
  EXPECT_EQ(g.RowData(2), "Sex");
  g.Clear();
  EXPECT_EQ(g.TextMatrix(2, 2), "");
  EXPECT_EQ(g.CellData(2, 2), "");
  EXPECT_EQ(g.ColData(2), "3");  // tags are not cell contents
}

// Hiding sets a flag and nothing else: the text, cell data and row tag are all there once the row
// and column show again.
TEST(GridModel, HiddenRowsAndColumnsKeepWhatTheyHold) {
  GridModel g(3, 3);
  g.SetTextMatrix(1, 1, "a");
  g.SetCellData(1, 1, "d");
  g.SetRowData(1, "tag");
  g.SetRowHidden(1, true);
  g.SetColHidden(1, true);
  EXPECT_TRUE(g.RowHidden(1));
  g.SetRowHidden(1, false);
  g.SetColHidden(1, false);
  EXPECT_EQ(g.TextMatrix(1, 1), "a");
  EXPECT_EQ(g.CellData(1, 1), "d");
  EXPECT_EQ(g.RowData(1), "tag");
}

TEST(GridModel, InsertedAndRemovedRowsMoveEverythingTheRowsHold) {
  GridModel g(4, 2, 1, 0);
  for (int r = 0; r < 4; ++r) {
    g.SetTextMatrix(r, 1, std::to_string(r));
    g.SetRowData(r, "r" + std::to_string(r));
  }
  g.SetCell(CellProperty::FontBold, 2, 1, true);
  g.SetIsSubtotal(2, true);
  // Two blank rows go in before row 1, so the old row 2 becomes row 4 with its text, tag, subtotal
  // flag and bold font.
  g.InsertRows(1, 2);
  ASSERT_EQ(g.Rows(), 6);
  EXPECT_EQ(g.TextMatrix(1, 1), "");
  EXPECT_EQ(g.TextMatrix(4, 1), "2");
  EXPECT_EQ(g.RowData(4), "r2");
  EXPECT_TRUE(g.IsSubtotal(4));
  EXPECT_TRUE(ValueBool(g.Cell(CellProperty::FontBold, 4, 1)));
  // Rows 0 to 2 are the old header and the two blanks; the old rows 1 to 3 move up to 0 to 2.
  g.RemoveRows(0, 3);
  EXPECT_EQ(g.TextMatrix(0, 1), "1");
  EXPECT_EQ(g.TextMatrix(1, 1), "2");
  EXPECT_TRUE(g.IsSubtotal(1));
  // Tabs separate the columns. The grid has two, so the third field has no cell to go to and the
  // call still succeeds.
  g.AddItem("x\ty\tz");
  EXPECT_EQ(g.TextMatrix(3, 0), "x");
  EXPECT_EQ(g.TextMatrix(3, 1), "y");
}

// Equal keys keep their first order in descending sorts too: "b" stays before "B" both ways. The
// numeric order counts "b", "B" and "a" as 0, so they come first, in the order they were entered.
TEST(GridModel, SortIsStableAndMovesWholeRows) {
  struct Case {
    SortOrder order;
    std::vector<std::string> expected;
  };
  const std::vector<std::string> keys = {"10", "b", "9", "B", "a", "9"};
  const std::vector<Case> cases = {
      {SortOrder::GenericAscending, {"9", "9", "10", "a", "b", "B"}},
      {SortOrder::GenericDescending, {"b", "B", "a", "10", "9", "9"}},
      {SortOrder::StringAscendingCase, {"10", "9", "9", "B", "a", "b"}},
      {SortOrder::NumericAscending, {"b", "B", "a", "9", "9", "10"}},
  };
  for (const Case& c : cases) {
    GridModel g(7, 2, 1, 1);
    for (int k = 0; k < 6; ++k) {
      g.SetTextMatrix(k + 1, 1, keys[k]);
      // Column 0 and the cell data both carry the row's first position, so they agree after
      // sorting only if each row moved as a whole.
      g.SetTextMatrix(k + 1, 0, std::to_string(k));
      g.SetCellData(k + 1, 1, std::to_string(k));
    }
    g.Sort(1, 6, 1, c.order);
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(g.TextMatrix(k + 1, 1), c.expected[k]) << static_cast<int>(c.order) << " row " << k;
      EXPECT_EQ(g.TextMatrix(k + 1, 0), g.CellData(k + 1, 1));
    }
    // Equal keys keep their order: the first "9" was row 2.
    if (c.order == SortOrder::GenericAscending) {
      EXPECT_EQ(g.TextMatrix(1, 0), "2");
    }
  }
}

TEST(GridModel, SortingWithoutRegardToCaseFoldsOnlyAsciiLetters) {
  testkit::UnderEachLocale([] {
    GridModel g(5, 1, 1, 0);
    const std::vector<std::string> keys = {"ink", "Igloo", "\u0130z", "ice"};
    for (int k = 0; k < 4; ++k) g.SetTextMatrix(k + 1, 0, keys[k]);
    g.Sort(1, 4, 0, SortOrder::StringAscending);
    std::vector<std::string> sorted;
    for (int k = 1; k <= 4; ++k) sorted.push_back(g.TextMatrix(k, 0));
    EXPECT_EQ(sorted, (std::vector<std::string>{"ice", "Igloo", "ink", "\u0130z"}));
  });
}

TEST(GridModel, EqualAdjacentHeadingsMergeOnlyWhereAllowed) {
  GridModel g(4, 5, 2, 1);
  for (int c = 1; c < 5; ++c) g.SetTextMatrix(0, c, c < 3 ? "Sex" : "Age");
  g.SetTextMatrix(2, 1, "Sex");  // a body cell with the same text
  g.SetMergeRow(0, true);
  EXPECT_EQ(g.MergedRange(0, 1), (CellRange{0, 1, 0, 1}));  // MergeCells is off
  g.SetMergeCells(MergeMode::FixedOnly);
  // Asking for any cell of a run gives the whole run: column 2 answers with columns 1 to 2.
  EXPECT_EQ(g.MergedRange(0, 2), (CellRange{0, 1, 0, 2}));
  EXPECT_EQ(g.MergedRange(0, 4), (CellRange{0, 3, 0, 4}));
  g.SetMergeCol(1, true);
  EXPECT_EQ(g.MergedRange(2, 1), (CellRange{2, 1, 2, 1}));  // body cells do not merge in this mode
}

// Keeps the notices in the order they arrive and counts the calls from the grid's destructor.
class Recorder : public GridObserver {
 public:
  void GridChanged(const GridChange& change) override { changes.push_back(change); }
  void GridDestroyed() override { ++destroyed; }
  std::vector<GridChange> changes;
  int destroyed = 0;
};

TEST(GridModel, NoticesAreHeldWhileRedrawIsOff) {
  GridModel g(5, 5);
  Recorder rec;
  g.AddObserver(&rec);
  g.SetTextMatrix(1, 2, "x");
  ASSERT_EQ(rec.changes.size(), 1u);
  EXPECT_EQ(rec.changes[0].kind, ChangeKind::Cells);
  EXPECT_EQ(rec.changes[0].range, (CellRange{1, 2, 1, 2}));
  rec.changes.clear();
  g.SetCell(CellProperty::Text, 1, 1, 4, 4, std::string("y"));
  ASSERT_EQ(rec.changes.size(), 1u);  // one notice for the block
  EXPECT_EQ(rec.changes[0].range, (CellRange{1, 1, 4, 4}));
  rec.changes.clear();
  g.SetRedraw(false);
  g.SetRows(8);
  g.SetTextMatrix(7, 1, "z");
  EXPECT_TRUE(rec.changes.empty());
  // The two changes made while redraw was off come out as a single Reset, without their ranges.
  g.SetRedraw(true);
  ASSERT_EQ(rec.changes.size(), 1u);
  EXPECT_EQ(rec.changes[0].kind, ChangeKind::Reset);
  g.RemoveObserver(&rec);
  g.SetTextMatrix(1, 1, "q");
  EXPECT_EQ(rec.changes.size(), 1u);
}

// Observers may outlive the grid; its destructor tells those still subscribed, once, and not
// those that an earlier one removed in its answer (a view drops its item model).
TEST(GridModel, TellsItsObserversWhenItIsDestroyed) {
  // Declared outside the inner block, so that they are still there to be read after the grid is
  // gone.
  Recorder removed, left, kept;
  struct Dropper final : GridObserver {
    GridModel* grid = nullptr;
    Recorder* other = nullptr;
    int destroyed = 0;
    void GridChanged(const GridChange&) override {}
    void GridDestroyed() override {
      ++destroyed;
      // Changes the observer list while the destructor is going through it. Observers are told
      // from the last added to the first, so `kept` has not had its turn yet and must be skipped.
      grid->RemoveObserver(other);
    }
  } dropper;
  {
    GridModel g(3, 3);
    dropper.grid = &g;
    dropper.other = &kept;
    g.AddObserver(&kept);
    g.AddObserver(&left);
    g.AddObserver(&removed);
    g.AddObserver(&dropper);  // told first
    g.RemoveObserver(&removed);
  }
  EXPECT_EQ(dropper.destroyed, 1);
  EXPECT_EQ(left.destroyed, 1);
  EXPECT_EQ(kept.destroyed, 0);
  EXPECT_EQ(removed.destroyed, 0);
}

class NumberColumn : public ColumnTextProvider {
 public:
  explicit NumberColumn(std::vector<double> v) : values(std::move(v)) {}
  std::string Text(std::int32_t row) const override {
    // The provider's rows start at grid row 2. For rows 0 and 1 the unsigned subtraction wraps to
    // a huge index, which the size check turns into an empty text.
    const std::size_t i = static_cast<std::size_t>(row) - 2;
    return i < values.size() ? std::to_string(static_cast<long>(values[i])) : "";
  }
  bool SetText(std::int32_t row, std::string_view text) override {
    // A row outside the values throws from at(), and a text that does not start with a number
    // throws from stod.
    values.at(static_cast<std::size_t>(row) - 2) = std::stod(std::string(text));
    return true;
  }
  std::vector<double> values;
};

TEST(GridModel, AWorksheetSizedGridTakesItsColumnsFromProvidersWithoutStoringTexts) {
  constexpr std::int32_t kRows = 50175 + 2, kCols = 128;
  GridModel g(kRows, kCols, 1, 1);
  g.SetFrozenRows(1);
  auto column = std::make_shared<NumberColumn>(std::vector<double>(50175, 7.0));
  // All 127 columns share one provider, so a write through column 3 also shows in column 100. The
  // 2 is the first row it supplies; the rows above keep their texts in the grid.
  for (std::int32_t c = 1; c < kCols; ++c) g.SetColumnProvider(c, column, 2);
  g.SetTextMatrix(1, 5, "Rain");  // the names row is the grid's own
  EXPECT_EQ(g.TextMatrix(1, 5), "Rain");
  EXPECT_EQ(g.TextMatrix(kRows - 1, 127), "7");
  g.SetTextMatrix(10, 3, "42");  // goes to the provider
  // Grid row 10 is index 8, two rows being above the data.
  EXPECT_EQ(column->values[8], 42.0);
  EXPECT_EQ(g.TextMatrix(10, 100), "42");
  g.SetTopRow(kRows - 1);
  EXPECT_EQ(g.TopRow(), kRows - 1);
  // Row 2 lies far above the visible part, so the grid scrolls up just until it is the top row.
  g.ShowCell(2, 1);
  EXPECT_EQ(g.TopRow(), 2);
}

// The selection comes back with its corners in order, and shrinking to 5 rows pulls its end from
// row 8 to row 4. Scrolling too far up is corrected silently, but moving the cursor to a missing
// row throws.
TEST(GridModel, CursorAndScrollStayInsideTheGrid) {
  GridModel g(20, 10, 1, 1);
  g.Select(3, 4, 8, 2);
  EXPECT_EQ(g.Selection(), (CellRange{3, 2, 8, 4}));
  g.SetTopRow(0);
  EXPECT_EQ(g.TopRow(), 1);  // fixed rows do not scroll
  g.SetRows(5);
  EXPECT_EQ(g.RowSel(), 4);
  EXPECT_THROW(g.SetRow(5), std::out_of_range);
}

TEST(GridModel, AutoSizeWidensColumnsToTheirLongestShownText) {
  GridModel g(3, 3);
  g.SetTextMatrix(1, 1, "short");
  g.SetTextMatrix(2, 1, "a much longer text");
  g.SetTextMatrix(1, 2, "x");
  g.AutoSizeColumns(1, 2);
  EXPECT_GT(g.ColWidth(1), g.ColWidth(2));
  ApproximateTextMetrics m;
  // The width is exactly that of the longest text, with no margin added.
  EXPECT_EQ(g.ColWidth(1), m.TextWidth("a much longer text", g.FontSize(), false));
  g.AutoSizeRows(0, 2, 1);
  EXPECT_EQ(g.RowHeight(1), m.LineHeight(g.FontSize()));
}

// Outline(1) collapses nodes deeper than level 1, so the node of level 1 stays open.
// CollapseOutlineTo differs: it collapses nodes of the given level as well.
TEST(GridModel, OutlineCollapsesSubtotalsDeeperThanTheGivenLevel) {
  GridModel g(4, 2, 1, 0);
  for (int r = 1; r < 4; ++r) {
    g.SetIsSubtotal(r, true);
    g.SetRowOutlineLevel(r, r - 1);
  }
  g.Outline(1);
  EXPECT_FALSE(g.IsCollapsed(1));
  EXPECT_FALSE(g.IsCollapsed(2));
  EXPECT_TRUE(g.IsCollapsed(3));
  g.Outline(2);
  EXPECT_FALSE(g.IsCollapsed(3));
}

// A number too wide for its cell is rounded to the room there is, or shown as "###": never with
// its leading digits cut off. Room is counted in characters here; the grid measures pixels.
TEST(DisplayFormat, ANumberTooWideForItsCellIsRoundedOrMarked) {
  struct Case {
    const char* text;
    std::size_t room;
    const char* shown;
  };
  // Decimals go first, then the exponent form is tried: "-3.4E+38" just fills 8 characters, while
  // even "-3E+38" needs 6 and gives "###" in 5. The marks are cut to the room, so 1 character
  // gives "#" and none gives an empty text. Rounding may carry, as 999.96 does to "1000", and
  // texts that are not numbers pass unchanged.
  for (const Case& c : {Case{"24.5555555555556", 16, "24.5555555555556"}, {"24.5555555555556", 6, "24.556"},
                        {"24.5555555555556", 2, "25"}, {"24.5555555555556", 1, "#"},
                        {"-3.41710001234E+38", 8, "-3.4E+38"}, {"-3.41710001234E+38", 5, "###"},
                        {"123456789012", 8, "1.23E+11"}, {"-0.000012345678", 8, "-0.00001"},
                        {"0.0000012345678", 7, "1.2E-06"}, {"999.96", 4, "1000"}, {"7", 0, ""},
                        {"Rainfall (mm)", 3, "Rainfall (mm)"}}) {
    // The caller supplies the measure, so the fitting itself knows nothing of fonts or pixels.
    const auto fits = [&](std::string_view text) { return text.size() <= c.room; };
    EXPECT_EQ(FitNumberText(c.text, fits), c.shown) << c.text << " in " << c.room;
  }
}

}  // namespace
}  // namespace tolvar::grid
