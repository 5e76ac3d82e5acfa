// Laying a computed table out in a grid: the two-way table (row factors down, column factors
// across, Normal or Novel layout), the one-way listing, the pseudo-factors of data columns and
// statistics, the factor structure and the running title number.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "frontend/tables/engine/fill_cache.h"
#include "frontend/tables/engine/lists.h"
#include "frontend/tables/engine/tables_backend.h"

namespace tolvar::tables {

namespace {

using grid::CellProperty;

// Holds back the grid's notices for the length of a fill.
class RedrawOff {
 public:
  // Remembers the earlier setting instead of assuming it was on. FillTwoWayGrid and MakeTwoWayGrid
  // each hold a guard, and the inner one must not switch notices back on while the outer fill is
  // still going.
  explicit RedrawOff(grid::GridModel& fg) : fg_(fg), was_(fg.Redraw()) { fg_.SetRedraw(false); }
  ~RedrawOff() { fg_.SetRedraw(was_); }

 private:
  grid::GridModel& fg_;
  bool was_;
};

}  // namespace

// Common end of a failed fill: the flag stays set for later queries and the user sees the message.
// Callers pass the routine's name within the text and then return false.
void TablesBackend::FailFill(std::string_view what) {
  Failed = true;
  services_.ShowMessage("The table could not be made: " + std::string(what) +
                        "\r\nPlease check your data and the specification of the table");
}

// Full route from specification to finished two-way table: check, pseudo-factors, factor
// structure, layout, cells, grid, title. Each step uses what the one before left in the members,
// so the order is fixed. With throwCellLimit the caller receives TooManyCells itself instead of a
// message box.
bool TablesBackend::FillTwoWayGrid(grid::GridModel& fg, bool throwCellLimit) {
  Failed = false;
  try {
    // An inconsistent specification ends here with no message and with Failed still false.
    if (!ConsistentData()) return false;
    RedrawOff redraw(fg);
    // Done once per specification, because MakeDataFactor lengthens the factor list each time it
    // runs. The added column factor puts the statistics across the columns.
    if (!MadeDataFactor) {
      MakeDataFactor();
      NumColFac += 1;
    }
    // The lists take their names from the structure, and the layout check takes its sizes from
    // both.
    SetupFactorStructure();
    SetupFactorLists();
    CheckTwoWayLayout();  // before the cells and the grid are made
    SetData();
    DefaultFormat();
    if (!MakeTwoWayGrid(fg)) return false;
    if (!bMargins) {
      HideAllMargins(true);
      HideColumnOuterMargins = true;
      HideRowOuterMargins = true;
    }
    // The default title has to be in place before the number is put in front of it.
    if (Title.empty()) Title = GetDefaultTitle();
    AddNumbertoTitle();
    return true;
  } catch (const std::exception& e) {
    // A bare throw passes on the original exception with its type. Errors inside MakeTwoWayGrid do
    // not come this way, as that method reports them itself and returns false.
    if (throwCellLimit && dynamic_cast<const TooManyCells*>(&e) != nullptr) throw;
    FailFill(std::string(e.what()) + " in routine FillTwoWayGrid");
    return false;
  }
}

// Refills the cells and the grid but keeps the factor structure and the row and column lists as
// they are. SetData has its own handler here because MakeTwoWayGrid catches only the errors of its
// own steps.
bool TablesBackend::MakeTwoWayGridWithData(grid::GridModel& fg) {
  try {
    SetData();
  } catch (const std::exception& e) {
    FailFill(std::string(e.what()) + " in routine MakeTwoWayGridWithData");
    return false;
  }
  const bool made = MakeTwoWayGrid(fg);
  AddNumbertoTitle();
  return made;
}

// Builds the grid from cells that SetData has already made. The steps talk to each other through
// the grid's cell data: the headings are tagged first, and the body tags are then worked out from
// those.
bool TablesBackend::MakeTwoWayGrid(grid::GridModel& fg) {
  Failed = false;
  RedrawOff redraw(fg);
  // Moved on before each step, so the message can name the step that failed.
  const char* routine = "GenerateTwoWayTable";
  try {
    DoingOneWay = false;
    GenerateTwoWayTable(fg);
    routine = "FillTwoWayData";
    FillTwoWayData(fg);
    routine = "ExcludeData";
    ExcludeData();
    routine = "FillTwoWayTotals";
    FillTwoWayTotals(fg);
    routine = "SetupTwoWayGrid";
    SetupTwoWayGrid(fg);
    return true;
  } catch (const std::exception& e) {
    FailFill(std::string(e.what()) + " in routine " + routine);
    return false;
  }
}

// Appends the pseudo-factors to the worksheet factors: data columns next to last, if used, and
// statistics last. Two worksheet factors plus both pseudo-factors make 4, with data columns at
// index 2 and statistics at 3. SetData looks for them at just these places.
void TablesBackend::MakeDataFactor() {
  numFactors += bColumnFactor ? 2 : 1;
  factorInfo_.resize(static_cast<std::size_t>(numFactors));
  if (bColumnFactor && NumColumnFactorLevels >= 1) {
    FactorInfo& f = factorInfo_[static_cast<std::size_t>(numFactors) - 2];
    // Starts from an empty entry, so that the levels pushed below are the only ones.
    f = FactorInfo{};
    f.Name = "Data Columns";
    f.Key = DataFactorName;
    f.NumLevels = NumColumnFactorLevels;
    for (std::int32_t k = 0; k < NumColumnFactorLevels; ++k) {
      f.Levels.push_back({columnLevelInfo_.at(static_cast<std::size_t>(k)).Name, false});
    }
  }
  if (NumStatistics >= 1) {
    FactorInfo& f = factorInfo_[static_cast<std::size_t>(numFactors) - 1];
    f = FactorInfo{};
    f.Name = "Summary";
    f.Key = StatsFactorName;
    f.NumLevels = NumStatistics;
    for (const StatisticInfo& s : statisticInfo_) f.Levels.push_back({s.Label, false});
  }
  MadeDataFactor = true;
}

// Puts a new arrangement of factors in place without touching the grid. All names are looked up
// before either list is changed, so a refused call leaves the old arrangement whole.
bool TablesBackend::SetRowColFactors(const std::vector<std::string>& newRowFactors,
                                     const std::vector<std::string>& newColFactors) {
  for (const auto* names : {&newRowFactors, &newColFactors}) {
    for (const std::string& name : *names) {
      if (!Factor->IsIndex(name)) return false;
    }
  }
  RowFactorNames = newRowFactors;
  ColFactorNames = newColFactors;
  return true;
}

// Body size is the product of the level counts on each side, margins included, with headings
// added. Take one row factor of 3 levels and a margin, and column factors with 3 and 2 entries.
// The body is 4 by 6; the normal layout adds 4 rows and 1 column to give 8 by 7, the other adds 3
// rows and 2 columns to give 7 by 8.
void TablesBackend::GetTwoWayGridSize(std::int64_t& rows, std::int64_t& cols) const {
  // Held at 2^40, beyond any grid, so that many factors cannot overflow the product.
  constexpr std::int64_t kBeyondAnyGrid = std::int64_t{1} << 40;
  const auto product = [&](const std::vector<std::string>& names) {
    std::int64_t p = 1;
    for (const std::string& name : names) p = std::min(p * Factor->Item(name)->Level->Count(), kBeyondAnyGrid);
    return p;
  };
  rows = product(RowFactorNames);
  cols = product(ColFactorNames);
  const auto r = static_cast<std::int64_t>(RowFactorNames.size());
  const auto c = static_cast<std::int64_t>(ColFactorNames.size());
  if (!CunningLayout) {
    // Each column factor takes two heading rows, one for its name and one for its levels.
    rows += 2 * c;
    cols += r;
  } else {
    // The extra row and column hold the factor names, which here stand beside the levels.
    rows += c + 1;
    cols += r + 1;
  }
}

// Refuses a layout before anything is built. Factors are compared by key and link column, not by
// name, so two names for the same column are still found out.
void TablesBackend::CheckTwoWayLayout() const {
  // A worksheet factor nested in itself repeats its own levels with all but one combination
  // empty; down the rows against across the columns it cross-tabulates with itself.
  for (const auto* names : {&RowFactorNames, &ColFactorNames}) {
    for (std::size_t i = 0; i < names->size(); ++i) {
      const FactorInfo& a = factorInfo_.at(static_cast<std::size_t>(Factor->Item((*names)[i])->FactorIndex));
      for (std::size_t j = 0; j < i; ++j) {
        const FactorInfo& b = factorInfo_.at(static_cast<std::size_t>(Factor->Item((*names)[j])->FactorIndex));
        if (a.Key == b.Key && a.HasLinkColumn == b.HasLinkColumn && a.LinkColumn == b.LinkColumn) {
          throw std::invalid_argument("The factor " + b.Name + " is used twice " +
                                      (names == &RowFactorNames ? "down the rows" : "across the columns") +
                                      ". Please use a factor at most once down the rows and once across the columns.");
        }
      }
    }
  }
  std::int64_t rows = 0, cols = 0;
  GetTwoWayGridSize(rows, cols);
  // Each side is held to the grid's limits first, and only then are the two multiplied.
  if (rows > grid::GridModel::kMaxRows || cols > grid::GridModel::kMaxCols) {
    throw std::length_error("The table is too large for a grid");
  }
  // Its own exception type, so that FillTwoWayGrid can hand this case to its caller.
  if (rows * cols > kMaxCells) throw TooManyCells(TooManyCellsMessage());
}

// Sizes the grid and writes the headings. Each level heading also gets a tag of factor name,
// comma, level key, from which FillTwoWayData works out the cells of that line.
void TablesBackend::GenerateTwoWayTable(grid::GridModel& fg) {
  // Repeated here because MakeTwoWayGridWithData gets to this point without the check in
  // FillTwoWayGrid, and the row and column lists may have been changed since.
  CheckTwoWayLayout();
  std::int64_t rows = 0, cols = 0;
  GetTwoWayGridSize(rows, cols);
  const auto r = static_cast<std::int32_t>(RowFactorNames.size());
  const auto c = static_cast<std::int32_t>(ColFactorNames.size());
  NumRowFactors = r;
  NumColFactors = c;
  // A fresh grid: no texts, formats, tags or hidden flags of an earlier layout remain.
  fg.SetRows(0);
  fg.SetCols(0);
  fg.Clear();
  fg.SetCols(static_cast<std::int32_t>(cols));
  fg.SetRows(static_cast<std::int32_t>(rows));
  const std::int32_t fixedRows = CunningLayout ? c + 1 : 2 * c;
  const std::int32_t fixedCols = CunningLayout ? r + 1 : r;
  fg.SetFixedRows(fixedRows);
  fg.SetFixedCols(fixedCols);
  const std::int32_t bodyRows = fg.Rows() - fixedRows;
  const std::int32_t bodyCols = fg.Cols() - fixedCols;

  // The number of lines for which a level of the current factor stays the same. Working from the
  // innermost factor outwards it is multiplied by each level count: with counts 3 and 2 it is 1
  // for the inner factor and 2 for the outer.
  std::int64_t repeat = 1;
  for (std::int32_t i = r - 1; i >= 0; --i) {
    const auto& f = Factor->Item(RowFactorNames[static_cast<std::size_t>(i)]);
    for (std::int32_t k = 0; k < bodyRows; ++k) {
      const std::string key = f->Level->GetLevelIndex(k, repeat);
      fg.SetTextMatrix(fixedRows + k, i, f->Level->Item(key)->Name);
      fg.SetCellData(fixedRows + k, i, f->Name + "," + key);
    }
    repeat *= f->Level->Count();
    if (!CunningLayout) {
      // The name goes into each heading row but the first, so equal texts lie next to each other
      // when SetupTwoWayGrid turns on merging.
      for (std::int32_t row = 1; row < fixedRows; ++row) fg.SetTextMatrix(row, i, f->Name);
    } else {
      fg.SetTextMatrix(fixedRows - 1, i, f->Name);
    }
    fg.SetColData(i, f->Name);
  }
  repeat = 1;
  for (std::int32_t i = c - 1; i >= 0; --i) {
    const auto& f = Factor->Item(ColFactorNames[static_cast<std::size_t>(i)]);
    // In the normal layout factor i has its name in row 2i and its levels in row 2i + 1; otherwise
    // row i holds the levels and the last fixed column the name.
    const std::int32_t levelRow = CunningLayout ? i : 2 * i + 1;
    for (std::int32_t k = 0; k < bodyCols; ++k) {
      const std::string key = f->Level->GetLevelIndex(k, repeat);
      fg.SetTextMatrix(levelRow, fixedCols + k, f->Level->Item(key)->Name);
      fg.SetCellData(levelRow, fixedCols + k, f->Name + "," + key);
    }
    repeat *= f->Level->Count();
    if (!CunningLayout) {
      for (std::int32_t k = 0; k < bodyCols; ++k) fg.SetTextMatrix(2 * i, fixedCols + k, f->Name);
    } else {
      fg.SetTextMatrix(i, fixedCols - 1, f->Name);
    }
    // Tags the level row, not the name row, with the factor.
    fg.SetRowData(levelRow, f->Name);
  }
}

// Turns the heading tags into a tag for each body cell: statistic, comma, data column, semicolon,
// then the cell numbers. The headings of each row and column are reduced to a LayoutLine first,
// and each body cell then joins its two lines. Needs the strides from SetData and the tags from
// GenerateTwoWayTable.
void TablesBackend::FillTwoWayData(grid::GridModel& fg) {
  std::string factorKey, levelKey;
  // Adds one heading to a line. Headings without a tag, such as those with only a factor name, and
  // unknown factors or levels change nothing.
  const auto expand = [&](LayoutLine& x, std::string_view heading) {
    if (!SplitHeading(heading, factorKey, levelKey) || !Factor->IsIndex(factorKey)) return;
    const auto& f = Factor->Item(factorKey);
    if (!f->Level->IsIndex(levelKey)) return;
    const auto& level = f->Level->Item(levelKey);
    if (!f->IsData) {
      const std::int64_t stride = factorInfo_.at(static_cast<std::size_t>(f->FactorIndex)).Stride;
      std::vector<std::int64_t> next;
      next.reserve(x.offsets.size() * level->References().size());
      for (std::int64_t e : x.offsets) {
        // Each cell offset so far is paired with each basic level the heading stands for.
        // References 0, 1 and 2, as for a margin over three levels, with stride 8 turn {0} into
        // {0, 8, 16}.
        for (std::int32_t n : level->References()) {
          // A negative reference stands for no basic level and gives no cell.
          if (n >= 0) next.push_back(e + stride * n);
        }
      }
      x.offsets = std::move(next);
    } else if (f->IsStat) {
      std::int32_t s = 0;
      if (ParseWholeNumber(level->LevelIndexReference, s)) {
        x.stat = s;
        x.statSet = true;
      }
    } else {
      // Kept as text, because the margin over data columns refers to a whole list, such as 0,1,2.
      x.data = level->LevelIndexReference;
      x.dataSet = true;
    }
  };
  // Lines are found by the hash of their offsets: a margin line holds many.
  using OffsetLists = std::unordered_map<std::vector<std::int64_t>, std::int32_t, SequenceHash>;
  OffsetLists rowLists, colLists;
  // Notes whether a line names a cell twice and gives equal offset lists the same id. A sorted
  // copy is searched, because the order of the offsets themselves is what the list text follows.
  const auto checkRepeats = [](LayoutLine& x, OffsetLists& lists) {
    std::vector<std::int64_t> sorted = x.offsets;
    std::sort(sorted.begin(), sorted.end());
    x.repeats = std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
    // If the list is already known, emplace keeps the old entry and its id; a new one gets the
    // next number, starting from 0.
    x.offsetsId = lists.emplace(x.offsets, static_cast<std::int32_t>(lists.size())).first->second;
  };
  // Filled apart from layout_ and moved there at the very end, so an exception on the way leaves
  // layout_ as it was.
  auto lines = std::make_unique<LayoutLines>();
  lines->grid = &fg;
  lines->rows = fg.Rows();
  lines->cols = fg.Cols();
  lines->fixedRows = fg.FixedRows();
  lines->fixedCols = fg.FixedCols();
  const std::int32_t fixedRows = fg.FixedRows(), fixedCols = fg.FixedCols();
  lines->bodyCols.resize(static_cast<std::size_t>(std::max(fg.Cols() - fixedCols, 0)));
  for (std::int32_t k = 0; k < static_cast<std::int32_t>(lines->bodyCols.size()); ++k) {
    LayoutLine& col = lines->bodyCols[static_cast<std::size_t>(k)];
    // All columns are done before the rows, since the shared texts below are sized by the number
    // of different column lists.
    for (std::int32_t l = 0; l < fixedRows; ++l) expand(col, fg.CellDataView(l, fixedCols + k));
    checkRepeats(col, colLists);
  }
  lines->bodyRows.resize(static_cast<std::size_t>(std::max(fg.Rows() - fixedRows, 0)));
  // Body columns with the same offsets (the statistics of one level) share their list text.
  std::vector<std::string> listTexts(colLists.size());
  std::vector<char> listMade(colLists.size());
  std::string text;
  char buf[24];
  for (std::int32_t i = fixedRows; i < fg.Rows(); ++i) {
    LayoutLine& row = lines->bodyRows[static_cast<std::size_t>(i - fixedRows)];
    for (std::int32_t j = 0; j < fixedCols; ++j) expand(row, fg.CellDataView(i, j));
    checkRepeats(row, rowLists);
    // The shared texts hold for one row only, as they contain that row's offsets.
    std::fill(listMade.begin(), listMade.end(), 0);
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(lines->bodyCols.size()); ++k) {
      const LayoutLine& col = lines->bodyCols[static_cast<std::size_t>(k)];
      std::string& list = listTexts[static_cast<std::size_t>(col.offsetsId)];
      if (!listMade[static_cast<std::size_t>(col.offsetsId)]) {
        listMade[static_cast<std::size_t>(col.offsetsId)] = 1;
        list.clear();
        for (std::int64_t a : row.offsets) {
          for (std::int64_t b : col.offsets) {
            if (!list.empty()) list += ',';
            // Row and column offsets come from different headings and simply add up: row {8} and
            // column {0, 4} give 8,12.
            const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, a + b);
            list.append(buf, end);
          }
        }
      }
      // A statistic or data column set by the column headings wins over one from the row headings.
      const std::int32_t stat = col.statSet ? col.stat : row.stat;
      const std::string& data = col.dataSet ? col.data : row.data;
      // For statistic 1, data column 0 and cells 8 and 12 the tag reads 1,0;8,12.
      text = std::to_string(stat);
      text += ',';
      text += data;
      text += ';';
      text += list;
      fg.SetCellData(i, fixedCols + k, text);
    }
  }
  lines->rowOffsetLists = static_cast<std::int32_t>(rowLists.size());
  lines->colOffsetLists = static_cast<std::int32_t>(colLists.size());
  layout_ = std::move(lines);
}

// Gives the filled grid its number formats, merged headings, hidden lines and sizes. Runs last in
// MakeTwoWayGrid, when the texts that the automatic sizes depend on are there.
void TablesBackend::SetupTwoWayGrid(grid::GridModel& fg) {
  for (std::int32_t c = fg.FixedCols(); c < fg.Cols(); ++c) fg.SetColFormat(c, DecPlace);
  fg.SetMergeCells(grid::MergeMode::FixedOnly);
  for (std::int32_t c = 0; c <= fg.FixedCols() && c < fg.Cols(); ++c) fg.SetMergeCol(c, true);
  for (std::int32_t r = 0; r <= fg.FixedRows() && r < fg.Rows(); ++r) fg.SetMergeRow(r, true);
  ApplyHide(fg);
  ApplyFormats(fg);
  // The sizing below reads row 0 and column 0, which an empty grid does not have.
  if (fg.Rows() == 0 || fg.Cols() == 0) return;
  if (AutomaticTableSizing) {
    InitialFontSize = static_cast<std::int32_t>(std::nearbyint(fg.FontSize()));
    TableFontSize = InitialFontSize;
    fg.AutoSizeColumns(0, fg.Cols() - 1);
    fg.AutoSizeRows(0, fg.Rows() - 1, 0);
    // The sizes found are kept in the members, where a later run with automatic sizing off picks
    // them up for the body.
    TableRowHeight = fg.RowHeight(0);
    TableColumnWidth = fg.ColWidth(0);
  } else {
    // Fixed sizes apply to the body only; heading rows and columns are left as they are.
    for (std::int32_t c = fg.FixedCols(); c < fg.Cols(); ++c) fg.SetColWidth(c, static_cast<std::int32_t>(TableColumnWidth));
    for (std::int32_t r = fg.FixedRows(); r < fg.Rows(); ++r) fg.SetRowHeight(r, static_cast<std::int32_t>(TableRowHeight));
  }
  ApplySelectableTable(fg);
}

// Numbers the title once per table made from this specification. The first time it takes a new
// number from the counter: Yield becomes Table5: Yield. Later tables keep that number and get a
// sub-number: Table5-2: Yield, then Table5-3: Yield.
void TablesBackend::AddNumbertoTitle() {
  if (!TableNumberIncluded) return;
  ++TableSubNumber;
  if (TableSubNumber == 1) {
    CurrentTableNumber = counter_.Next();
    Title = "Table" + std::to_string(CurrentTableNumber) + ": " + Title;
    return;
  }
  const auto colon = Title.find(':');
  // A title without a colon has no number to extend and stays as it is, though the sub-number has
  // gone up.
  if (colon == std::string::npos) return;
  const auto dash = Title.find('-');
  // Only a dash before the colon belongs to the number; one further on is part of the title text.
  if (dash != std::string::npos && dash < colon) {
    Title = Title.substr(0, dash + 1) + std::to_string(TableSubNumber) + Title.substr(colon);
  } else {
    Title = Title.substr(0, colon) + "-" + std::to_string(TableSubNumber) + Title.substr(colon);
  }
}

// ---- factor structure -------------------------------------------------------------------------

void TablesBackend::SetupFactorStructure() {
  // Builds a new structure from factorInfo_, in the same order, so that FactorIndex leads back to
  // the entry. Each level keeps its basic level number as a reference. Merges made in an earlier
  // structure are not carried over.
  Factor = std::make_shared<FrontFactors>();
  for (std::int32_t f = 0; f < numFactors && f < static_cast<std::int32_t>(factorInfo_.size()); ++f) {
    const FactorInfo& info = factorInfo_[static_cast<std::size_t>(f)];
    const bool isStats = info.Key == StatsFactorName;
    const bool isData = info.Key == DataFactorName;
    auto levels = std::make_shared<FrontLevels>();
    std::string all;
    for (std::int32_t i = 0; i < info.NumLevels; ++i) {
      const bool plotted = isStats ? (i < NumStatistics && statisticInfo_[static_cast<std::size_t>(i)].HasVariate) : true;
      const std::string ref = std::to_string(i);
      // A statistic or data column chosen as the margin is one of the ordinary levels: it takes
      // the margin's name but still refers to itself alone.
      if ((isStats && i == StatsMargin) || (isData && i == DataMargin)) {
        levels->Add(MarginName, true, true, plotted, ref, false, false);
      } else {
        levels->Add(info.Levels[static_cast<std::size_t>(i)].Label, false, true, plotted, ref, false, false);
      }
      if (!all.empty()) all += ',';
      all += ref;
    }
    if (isStats) {
      Factor->Add(info.Name, f, true, true, false, info.NumLevels <= 1 && NumColFac >= 2, levels);
    } else if (isData) {
      // Only in this case do the data columns get an extra margin that refers to all of them
      // together; statistics get no such level.
      if (DataMargin == -5) levels->Add(MarginName, true, false, true, all, false, false);
      Factor->Add(info.Name, f, true, false, false, false, levels);
    } else {
      // A worksheet factor always gets a margin after its levels, referring to all of them: 3
      // levels give the reference 0,1,2 and a count of 4.
      levels->Add(MarginName, true, false, true, all, false, false);
      Factor->Add(info.Name, f, false, false, false, false, levels);
    }
  }
}

// Deals the factors out to rows and columns in their order in the structure, where positions start
// at 1. With 3 factors and NumColFac 1, the first two go down the rows and the third across.
void TablesBackend::SetupFactorLists() {
  const std::int32_t c = NumColFac;
  const std::int32_t n = Factor->Count();
  RowFactorNames.clear();
  ColFactorNames.clear();
  if (n == 0) return;
  if (c < n) {
    for (std::int32_t p = 1; p <= n - c; ++p) RowFactorNames.push_back(Factor->Item(p)->Name);
    for (std::int32_t p = n - c + 1; p <= n; ++p) ColFactorNames.push_back(Factor->Item(p)->Name);
  } else {
    // When the column factors would use up all of them, the last one goes down the rows instead,
    // so the rows are never left without a factor.
    RowFactorNames.push_back(Factor->Item(n)->Name);
    for (std::int32_t p = 1; p <= n - 1; ++p) ColFactorNames.push_back(Factor->Item(p)->Name);
  }
}

// Writes the heading row of a listing: factors from column 1, then the statistics, with column 0
// left free. The tags hold the factor key or the statistic's column number. Columns the grid does
// not have are passed over.
void TablesBackend::ApplyHeaders(grid::GridModel& fg) {
  for (std::int32_t i = 0; i < numFactors && i + 1 < fg.Cols(); ++i) {
    const FactorInfo& f = factorInfo_.at(static_cast<std::size_t>(i));
    fg.SetCellData(0, i + 1, f.Key);
    fg.SetTextMatrix(0, i + 1, f.Name);
    fg.SetColData(i + 1, f.Key);
  }
  for (std::int32_t j = 0; j < NumStatistics && numFactors + j + 1 < fg.Cols(); ++j) {
    const StatisticInfo& s = Stat(j);
    fg.SetCellData(0, numFactors + j + 1, std::to_string(s.Column));
    fg.SetTextMatrix(0, numFactors + j + 1, s.Label);
    fg.SetColData(numFactors + j + 1, std::to_string(s.Column));
  }
  if (fg.Rows() >= 1) fg.SetFixedRows(1);
}

// ---- one-way listing -------------------------------------------------------------------------

bool TablesBackend::FillOneWayGrid(grid::GridModel& fg) {
  // Makes the listing: each worksheet row under its factor levels, a subtotal after each level and
  // a total at the end. The grid gets its full size first, and FillOneWayRows then fills it from
  // the top down.
  Failed = false;
  try {
    RedrawOff redraw(fg);
    // The listing's cells are the level combinations themselves: totals step by one cell.
    DoingOneWay = true;
    SetData();
    if (!(bFactors && bStatistics)) return false;
    std::int64_t subtotals = 0, combinations = 1;
    for (std::int32_t i = 0; i < numFactors; ++i) {
      // Each depth adds one subtotal per combination down to it: levels 3 and 2 give 3 + 6 = 9.
      combinations *= factorInfo_[static_cast<std::size_t>(i)].NumLevels;
      subtotals += combinations;
    }
    // One heading row, the rows left by the filter, the subtotals and the total: 20 rows with 2
    // filtered out and 9 subtotals make 29. It stays in 64 bits until the limit has been tested.
    const std::int64_t rows = static_cast<std::int64_t>(NumItems) + 1 - NumberofFilterItems + subtotals + 1;
    if (rows > grid::GridModel::kMaxRows) throw std::length_error("The listing is too long for a grid");
    fg.SetRows(0);
    fg.SetCols(0);
    fg.Clear();
    fg.SetCols(NumStatistics + numFactors + 1);
    fg.SetRows(static_cast<std::int32_t>(rows));
    fg.SetFixedRows(1);
    fg.SetFixedCols(1);
    // The last row written so far; 0 is the heading row, so the listing starts at 1.
    std::int32_t counter = 0;
    std::vector<std::int64_t> list;
    std::vector<std::int32_t> levels(static_cast<std::size_t>(numFactors), 0);
    FillOneWayRows(fg, counter, 0, 0, list, levels);
    AddOneWayTotal(fg);
    SetupOneWayGrid(fg);
    return true;
  } catch (const std::exception& e) {
    FailFill(std::string(e.what()) + " in routine FillOneWayGrid");
    return false;
  }
}

// Walks the level combinations depth first, one factor per depth. On return, list holds the cells
// below this node, which the caller needs for its subtotal.
void TablesBackend::FillOneWayRows(grid::GridModel& fg, std::int32_t& counter, std::int64_t cell, std::int32_t depth,
                                   std::vector<std::int64_t>& list, std::vector<std::int32_t>& levels) {
  // All factors are fixed, so cell is a complete cell number and its rows can be written.
  if (depth == numFactors) {
    list.assign(1, cell);
    for (std::int32_t r : CellRows(cell)) {
      ++counter;
      for (std::int32_t i = 0; i < numFactors; ++i) {
        std::int32_t column = 0;
        // Factors whose key is not a column number have no text in the worksheet, and their column
        // stays blank.
        if (ParseWholeNumber(factorInfo_[static_cast<std::size_t>(i)].Key, column)) {
          fg.SetTextMatrix(counter, i + 1, worksheet_.ShownText(column, r));
        }
      }
      for (std::int32_t j = 0; j < NumStatistics; ++j) {
        const std::int32_t column = Stat(j).Column;
        if (column > 0) fg.SetTextMatrix(counter, numFactors + 1 + j, worksheet_.ShownText(column, r));
      }
    }
    return;
  }
  const std::int32_t count = factorInfo_[static_cast<std::size_t>(depth)].NumLevels;
  for (std::int32_t v = 0; v < count; ++v) {
    levels[static_cast<std::size_t>(depth)] = v;
    std::vector<std::int64_t> child;
    // Builds the same cell number as the strides of SetData: with levels 3 and 2, the last level
    // of each gives 2 * 2 + 1 = 5. The child list is new for each level, so a subtotal covers only
    // its own cells.
    FillOneWayRows(fg, counter, cell * count + v, depth + 1, child, levels);
    AddOneWaySubtotal(fg, counter, depth, child, levels);
    // Handing the child's cells up makes the outer list the sum of the inner ones.
    list.insert(list.end(), child.begin(), child.end());
  }
}

// Writes the subtotal row that closes one level at the given depth. Its statistics get tags of the
// same form as in the two-way table, with -1 for the data column.
void TablesBackend::AddOneWaySubtotal(grid::GridModel& fg, std::int32_t& counter, std::int32_t depth,
                                      const std::vector<std::int64_t>& list, const std::vector<std::int32_t>& levels) {
  ++counter;  // the rows below are still empty, so the subtotal row takes the next one
  for (std::int32_t i = 0; i < depth; ++i) {
    fg.SetTextMatrix(counter, i + 1, GetBasicFactorLevelName(i, levels[static_cast<std::size_t>(i)]));
  }
  // The leading space makes this text differ from the plain level name, in columns where
  // SetupOneWayGrid turns on merging.
  fg.SetTextMatrix(counter, depth + 1, " " + GetBasicFactorLevelName(depth, levels[static_cast<std::size_t>(depth)]));
  fg.SetIsSubtotal(counter, true);
  // Deeper factors get higher outline levels, from 1 for the first factor; 0 is left for the
  // total.
  fg.SetRowOutlineLevel(counter, depth + 1);
  const std::int32_t last = fg.Cols() - 1;
  if (depth == 0) {
    if (last >= 2) fg.SetCell(CellProperty::BackColor, counter, 2, counter, last, 12632256.0);
    fg.SetCell(CellProperty::ForeColor, counter, 1, 255.0);
  } else {
    if (last >= depth + 2) fg.SetCell(CellProperty::BackColor, counter, depth + 2, counter, last, 14737632.0);
    fg.SetCell(CellProperty::ForeColor, counter, depth + 1, 16711680.0);
  }
  fg.SetCell(CellProperty::FontBold, counter, depth + 1, true);
  std::vector<std::int32_t> cells(list.begin(), list.end());
  const std::string cellList = JoinNumbers(cells);
  for (std::int32_t j = 0; j < NumStatistics; ++j) {
    // With levels 3 and 2, the subtotal of the last outer level covers cells 4 and 5, so statistic
    // 0 gets 0,-1;4,5.
    fg.SetCellData(counter, numFactors + 1 + j, std::to_string(j) + ",-1;" + cellList);
  }
}

void TablesBackend::AddOneWayTotal(grid::GridModel& fg) {
  // The total takes the last row of the grid, whatever row the listing ended on.
  const std::int32_t row = fg.Rows() - 1;
  fg.SetTextMatrix(row, 1, "Total");
  fg.SetCell(CellProperty::ForeColor, row, 1, 255.0);
  fg.SetCell(CellProperty::FontBold, row, 1, true);
  fg.SetCell(CellProperty::FontUnderline, row, 1, true);
  fg.SetIsSubtotal(row, true);
  fg.SetRowOutlineLevel(row, 0);
  const std::string total = GetTotalString();
  for (std::int32_t j = 0; j < NumStatistics; ++j) fg.SetCellData(row, numFactors + 1 + j, std::to_string(j) + ",-1;" + total);
}

// Finishes the listing once its texts are in place, as the automatic column widths depend on them.
void TablesBackend::SetupOneWayGrid(grid::GridModel& fg) {
  for (std::int32_t c = 1; c < fg.Cols(); ++c) fg.SetColFormat(c, DecPlace);
  fg.SetMergeCells(grid::MergeMode::Free);
  // The statistics columns are left out, so that equal values in neighbouring rows stay separate.
  for (std::int32_t c = 1; c < fg.Cols() - NumStatistics; ++c) fg.SetMergeCol(c, true);
  fg.SetFixedCols(1);
  fg.SetOutlineCol(1);
  fg.AutoSizeColumns(0, fg.Cols() - 1);
  // numFactors is the deepest outline level that AddOneWaySubtotal gives out.
  fg.Outline(numFactors);
}

}  // namespace tolvar::tables
