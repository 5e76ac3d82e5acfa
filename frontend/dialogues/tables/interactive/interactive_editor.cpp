/*
 * Turns a table engine's factors, levels and outer margins into rows of a tree, and turns clicks
 * and typed values back into changes of the engine and its grid. Each tree row carries a key in
 * its row data, written by FillTree and read by ClickTree to find what the row stands for.
 * ClickTree changes only the tree and the engine's flags, so its caller must run RedrawTable to
 * bring the table's grid into line. The remaining setters update engine and grid together, and the
 * parsers return nullopt for text that should change nothing.
 */
#include "frontend/dialogues/tables/interactive/interactive_editor.h"

#include <cmath>
#include <stdexcept>

#include "frontend/dialogues/tables/margins/margins_command.h"
#include "frontend/tables/engine/lists.h"
#include "frontend/tables/engine/tables_backend.h"
#include "frontend/tables/window/model/table_host.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/conventions/numbers.h"
#include "platform/conventions/typed_whole_number.h"
#include "platform/grid/grid_outline.h"

namespace tolvar::dialogues::tables {
namespace {

constexpr std::string_view kYes = "Yes";
constexpr std::string_view kNo = "No";
constexpr std::string_view kApply = "Apply";
constexpr std::string_view kApplied = "Applied";
constexpr std::string_view kOuterMargin = "Outer Margin";
constexpr std::string_view kRowMarginKey = "Row";
constexpr std::string_view kColumnMarginKey = "Col";
constexpr std::int32_t kBackColourFormat = 6;
constexpr std::int32_t kFloodColourFormat = 9;
constexpr std::int32_t kTreeColumns = 4;
// Room for the outline's indent and buttons beside the widest caption (twips).
constexpr std::int32_t kOutlineRoom = 3 * 180 + 240;

std::string YesNo(bool yes) { return std::string(yes ? kYes : kNo); }

// Adds a level 1 row for the factor and a level 2 row for each of its levels; a key the engine
// does not know adds nothing. A level's key joins both keys with a comma, so factor key X2 and
// level key 1 would give "X2,1".
void AddFactorRows(std::vector<TreeRow>& rows, const TablesBackend& engine, const std::string& key) {
  if (!engine.Factor->IsIndex(key)) return;
  const auto& factor = engine.Factor->Item(key);
  rows.push_back({factor->Name, 1, true, YesNo(!factor->Hidden), "", "", key});
  const tolvar::tables::FrontLevels& levels = *factor->Level;
  for (std::int32_t j = 0; j < levels.Count(); ++j) {
    const std::string levelKey = levels.GetLevelIndex(j, 1);
    if (!levels.IsIndex(levelKey)) continue;
    const auto& level = levels.Item(levelKey);
    // Margin levels and the levels of a data factor cannot be excluded. Their Included cell stays
    // blank, which ClickTree takes as no switch and leaves the level's Excluded flag alone.
    const bool switchable = !level->IsMargin && !factor->IsData;
    rows.push_back({level->Name, 2, false, YesNo(!level->Hidden), switchable ? YesNo(!level->Excluded) : "",
                    std::string(kApply), key + "," + levelKey});
  }
}

// The outer-margin rows are told from a factor's row by their caption as well as their key, so
// that a factor called "Row" or "Col" stays a factor.
bool IsOuterMarginRow(const grid::GridModel& tree, std::int32_t row, std::string_view key) {
  return (key == kRowMarginKey || key == kColumnMarginKey) && tree.TextMatrix(row, 0) == kOuterMargin;
}

}  // namespace

std::vector<TreeRow> TableTreeRows(const TablesBackend& engine) {
  std::vector<TreeRow> rows;
  rows.push_back({"Row Factors", 0, true, "", "", "", ""});
  // The loop stops at the shorter of the factor count and the list of names, so a count ahead of
  // the list reads nothing past its end.
  for (std::int32_t i = 0; i < engine.NumRowFactors && i < static_cast<std::int32_t>(engine.RowFactorNames.size()); ++i)
    AddFactorRows(rows, engine, engine.GetRowFactor(i));
  rows.push_back({std::string(kOuterMargin), 1, true, YesNo(!engine.HideRowOuterMargins), "", "", std::string(kRowMarginKey)});
  rows.push_back({"Column Factors", 0, true, "", "", "", ""});
  for (std::int32_t i = 0; i < engine.NumColFactors && i < static_cast<std::int32_t>(engine.ColFactorNames.size()); ++i)
    AddFactorRows(rows, engine, engine.GetColFactor(i));
  rows.push_back(
      {std::string(kOuterMargin), 1, true, YesNo(!engine.HideColumnOuterMargins), "", "", std::string(kColumnMarginKey)});
  return rows;
}

void FillTree(grid::GridModel& tree, const TablesBackend& engine) {
  const std::vector<TreeRow> rows = TableTreeRows(engine);
  // The caller's redraw setting is put back at the end, so a grid that was already held still
  // stays so.
  const bool redraw = tree.Redraw();
  tree.SetRedraw(false);
  // Cutting the grid to its heading row drops the old rows before the new ones are made.
  tree.SetRows(1);
  tree.SetCols(kTreeColumns);
  tree.SetFixedRows(1);
  tree.SetFixedCols(1);
  tree.SetOutlineCol(0);
  tree.SetTextMatrix(0, kTreeVisible, "Visible");
  tree.SetTextMatrix(0, kTreeIncluded, "Included");
  tree.SetTextMatrix(0, kTreeColour, "Colour");
  tree.SetRows(static_cast<std::int32_t>(rows.size()) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TreeRow& row = rows[i];
    // Row 0 holds the headings, so entry 0 of rows goes to grid row 1.
    const auto r = static_cast<std::int32_t>(i) + 1;
    tree.SetTextMatrix(r, 0, row.caption);
    tree.SetRowOutlineLevel(r, row.level);
    tree.SetIsSubtotal(r, row.node);
    tree.SetTextMatrix(r, kTreeVisible, row.visible);
    tree.SetTextMatrix(r, kTreeIncluded, row.included);
    tree.SetTextMatrix(r, kTreeColour, row.colour);
    tree.SetRowData(r, row.key);
  }
  // Collapsing needs the outline levels set above. Factors and outer margins stay in view, while
  // the factors' levels are folded away until opened.
  grid::CollapseOutlineTo(tree, 1);
  tree.AutoSizeColumns(0, kTreeColumns - 1);
  tree.SetColWidth(0, tree.ColWidth(0) + kOutlineRoom);
  tree.SetAllowSelection(false);
  tree.SetRedraw(redraw);
}

TreeClick ClickTree(grid::GridModel& tree, TablesBackend& engine, std::int32_t row, std::int32_t col) {
  TreeClick click;
  // Clicks on the heading row or outside the grid return an empty result, with redraw and
  // chooseColour unset.
  if (row < tree.FixedRows() || row >= tree.Rows() || col < 0 || col >= tree.Cols()) return click;
  const std::string text = tree.TextMatrix(row, col);
  // Only Yes and No cells switch. A colour cell holds other text or none and goes on unchanged,
  // while a click on a caption or a blank switch ends here.
  if (text == kYes)
    tree.SetTextMatrix(row, col, kNo);
  else if (text == kNo)
    tree.SetTextMatrix(row, col, kYes);
  else if (col != kTreeColour)
    return click;
  click.redraw = true;
  const std::string key = tree.RowData(row);
  const std::int32_t level = tree.RowOutlineLevel(row);
  // This is read after the switch, so it holds the new state. A click on Yes under Visible writes
  // No, shown becomes false and Hidden is set to true; a click in another column writes back the
  // visibility already shown.
  const bool shown = tree.TextMatrix(row, kTreeVisible) == kYes;
  // Two items in the key mark a level of a factor, one item a factor or an outer margin. Group
  // headings have level 0 and match neither branch.
  if (level == 2 && tolvar::tables::CountListItems(key, ',') == 2) {
    const std::string factorKey = tolvar::tables::GetListItem(key, 1);
    const std::string levelKey = tolvar::tables::GetListItem(key, 2);
    // Both keys are looked up again, so a row whose factor or level has left the engine changes
    // nothing in it.
    if (engine.Factor->IsIndex(factorKey) && engine.Factor->Item(factorKey)->Level->IsIndex(levelKey)) {
      const auto& found = engine.Factor->Item(factorKey)->Level->Item(levelKey);
      found->Hidden = !shown;
      const std::string included = tree.TextMatrix(row, kTreeIncluded);
      if (!included.empty()) found->Excluded = included != kYes;
      if (col == kTreeColour) {
        // Nothing is coloured here: the keys go back to the caller, which asks for the colour and
        // calls ColourLevel.
        click.chooseColour = true;
        click.factorKey = factorKey;
        click.levelKey = levelKey;
      }
    }
  } else if (level == 1 && tolvar::tables::CountListItems(key, ',') == 1) {
    // Outer margins are tested before the factor lookup, since their keys could also be those of
    // factors.
    if (IsOuterMarginRow(tree, row, key) && key == kRowMarginKey)
      engine.HideRowOuterMargins = !shown;
    else if (IsOuterMarginRow(tree, row, key))
      engine.HideColumnOuterMargins = !shown;
    else if (engine.Factor->IsIndex(key))
      engine.Factor->Item(key)->Hidden = !shown;
  }
  return click;
}

void RedrawTable(TableHost& window) {
  TablesBackend& engine = window.Engine();
  grid::GridModel& table = window.Grid();
  engine.ApplyHide(table);
  engine.ApplyExclude(table);
  // The totals are refilled after the exclusions, so that they follow the levels now included.
  engine.FillTwoWayTotals(table);
  window.AdjustWindowSizeToTable();
}

bool ColourLevel(TableHost& window, grid::GridModel& tree, std::int32_t row, const TreeClick& click,
                 std::uint32_t colour, double priority) {
  TablesBackend& engine = window.Engine();
  // If the engine refuses the format, the grid is left alone and the tree cell keeps its old text.
  if (!engine.AddFormat(click.factorKey, click.levelKey, std::to_string(colour), priority, kBackColourFormat, 0, 0))
    return false;
  engine.ApplyFormats(window.Grid());
  // The mark lives only in the tree's cell: the next FillTree writes Apply again.
  if (row >= tree.FixedRows() && row < tree.Rows()) tree.SetTextMatrix(row, kTreeColour, kApplied);
  return true;
}

bool FloodTable(TableHost& window, std::uint32_t colour, double priority) {
  TablesBackend& engine = window.Engine();
  // Empty factor and level keys tie this format to no single level, unlike the one ColourLevel
  // adds.
  if (!engine.AddFormat("", "", std::to_string(colour), priority, kFloodColourFormat, 100, -100)) return false;
  engine.ApplyFormats(window.Grid());
  engine.SetupTwoWayGrid(window.Grid());
  return true;
}

void ResetColours(TableHost& window) {
  TablesBackend& engine = window.Engine();
  engine.ClearFormats();
  // The default formats go in after the clearing, which would otherwise remove them too.
  engine.DefaultFormat();
  engine.ApplyFormats(window.Grid());
}

void ApplyMarginOption(TableHost& window, int option) {
  MarginChange change;
  // Option 0 hides no margins, option 1 hides the inner ones, and option 2 hides the inner and
  // both outer ones.
  change.hideAllInner = option != 0;
  change.hideRowOuter = change.hideColumnOuter = option == 2;
  ApplyMargins(window.Engine(), change);
  window.Engine().ApplyHide(window.Grid());
  window.AdjustWindowSizeToTable();
}

void SetTableWeights(TableHost& window, std::string_view item) {
  TablesBackend& engine = window.Engine();
  const std::string weight = Trimmed(item);
  // Every statistic gets the same weight, and a blank item passes an empty weight to each. The
  // grid is then made again from the data, as the figures themselves change.
  for (std::int32_t i = 0; i < engine.NumStatistics; ++i) engine.SetWeights(i, weight);
  engine.MakeTwoWayGridWithData(window.Grid());
  window.AdjustWindowSizeToTable();
}

std::optional<std::int32_t> FilterColumnOfItem(std::string_view item) {
  const std::string text = Trimmed(item);
  const std::int32_t column = ElementNumber(text);
  // Column 0 is a valid answer only for blank text. Other text that yields 0 is not a column
  // reference and is refused.
  if (!text.empty() && column == 0) return std::nullopt;
  return column;
}

void SetTableFilter(TableHost& window, std::int32_t column) {
  window.Engine().FilterColumn = column;
  window.Engine().MakeTwoWayGridWithData(window.Grid());
  window.AdjustWindowSizeToTable();
}

std::optional<std::string> DecimalsFormatOf(std::string_view text) {
  const std::string t = Trimmed(text);
  // Only whole numbers from 0 to kMaxTableDecimals pass; 2.5 is refused, not rounded.
  if (!conv::TypedWholeNumber(t, 0, kMaxTableDecimals, {.refuseFractions = true})) return std::nullopt;
  return tolvar::tables::DecimalPlacesFormat(t);
}

void SetTableDecimals(TableHost& window, const std::string& format) {
  // The engine keeps the format as well as the grid, whose data columns alone are changed; the
  // fixed columns hold labels.
  window.Engine().DecPlace = format;
  grid::GridModel& table = window.Grid();
  for (std::int32_t c = table.FixedCols(); c < table.Cols(); ++c) table.SetColFormat(c, format);
}

std::optional<double> ScaleOf(std::string_view text) {
  // A blank box means no change of scale, so it is caught before the text is read as a number.
  if (Trimmed(text).empty()) return std::nullopt;
  return TypedNumber(text, 1);
}

void SetTableScale(TableHost& window, double scale) {
  TablesBackend& engine = window.Engine();
  // One scale goes to all the statistics, replacing any scales they had singly.
  for (std::int32_t i = 0; i < engine.NumStatistics; ++i) engine.SetScalingValue(i, scale);
  engine.MakeTwoWayGridWithData(window.Grid());
}

std::optional<double> PriorityOf(std::string_view text) {
  return conv::TypedValue(text);
}

void ReportEditorChanges(TableHost& window, const EditorChanges& changes) {
  TablesBackend& engine = window.Engine();
  // The caption is taken from the engine's title after a change of weights or scaling; a change of
  // filter alone leaves it. Each kind of change is reported once, however often it was made.
  if (changes.weights || changes.scaling) window.SetCaption(engine.Title);
  if (changes.weights) engine.ReportToOutputWindow(1, "");
  if (changes.filter) engine.ReportToOutputWindow(2, "");
  if (changes.scaling) engine.ReportToOutputWindow(3, "");
}

}  // namespace tolvar::dialogues::tables
