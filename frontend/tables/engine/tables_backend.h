#pragma once
// The table engine: one summary table's specification (factors, statistics with their
// summary columns, weights, filter, margins, missing-value rules, scaling, formats), its
// computation from the worksheet's columns and its layout into a grid model, plus the report
// text for the output window. No Qt: the worksheet comes in through ColumnSource, messages
// and output through TableServices.
//
// Computation: one pass assigns each worksheet row its cell; the rows of every cell are held
// once; the bases of percentages are computed once per fill; quantiles sort contiguous values.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/tables/engine/column_source.h"
#include "frontend/tables/engine/front_factors.h"
#include "frontend/tables/engine/lists.h"
#include "frontend/tables/engine/missing_data.h"
#include "frontend/tables/engine/statistics.h"
#include "frontend/tables/formats/formats.h"
#include "platform/grid/grid_model.h"

namespace tolvar::tables {

struct TableStructure;
struct CellListRef;
struct MergedCells;
struct StatisticCells;

// Settings of the configuration section "Table" and the command echo switch.
struct TableSettings {
  std::string marginHeading = "All";
  grid::Colorref marginColour = 14737632;
  double headingSize = 10;
  double dataSize = 10;
  bool echoCommands = true;
};

// What the engine needs of the program around it.
class TableServices {
 public:
  virtual ~TableServices() = default;
  virtual void ShowMessage(std::string_view text) = 0;   // a message box with an OK button
  virtual void AppendOutput(std::string_view text) = 0;  // the output window, in its current font
};

// The program's running table number (one per program, handed to every engine).
class TableCounter {
 public:
  std::int32_t Next() { return ++count_; }
  std::int32_t Current() const { return count_; }
  // The next table is table 1 again.
  void Restart() { count_ = 0; }

 private:
  std::int32_t count_ = 0;
};

struct LevelInfo {
  std::string Label;
  bool Excluded = false;
};

struct FactorInfo {
  std::string Name;
  std::string Key;  // the worksheet column number as text, or the name of a pseudo-factor
  std::int32_t NumLevels = 0;
  std::vector<LevelInfo> Levels;
  std::int64_t Stride = 1;
  bool HasLinkColumn = false;
  std::int32_t LinkColumn = 0;
};

struct StatisticInfo {
  std::string Label;
  std::int32_t Column = 0;
  std::int32_t TotalType = 0;
  double RequiredValue = 0;
  std::string Weights;
  std::int32_t FactorIndex = -1;
  std::int32_t MultipleType = 0;
  std::vector<std::int32_t> Columns;
  std::string CountValue;
  std::string Possibilities;
  std::int32_t UniqueValues = 0;
  std::int32_t HundredType = 0;
  std::int32_t LinkCol = 0;
  std::string ResponsesWeights;
  std::int32_t SecondTotalType = 0;
  bool UseSecondTotalTypeOnSingleValues = false;
  std::int32_t OverFactorIndex = 0;
  double Origin = 0;
  double Scale = 1;
  bool DataColumnFactor = false;
  bool HasVariate = false;
};

struct ColumnLevelInfo {
  std::string Name;
  std::int32_t Column = 0;  // -1 for the level named NoVariateName, 0 for a combined level
  std::vector<std::int32_t> ColumnList;
  bool IsMargin = false;
  bool UsesColumnList = false;
};

// A body cell's data text decoded: statistic, data-column list, cells and the columns read.
struct CellDataInfo {
  std::int32_t StatIndex = 0;
  std::string DataColumnList;
  std::vector<std::int32_t> ColArray;
  std::vector<std::int32_t> Cells;
};

// A table past the engine's cell limit, refused before its cells or grid are made; what() is
// the message for the user.
class TooManyCells : public std::length_error {
 public:
  using std::length_error::length_error;
};

class TablesBackend {
 public:
  // The most cells a table may have: level combinations, and cells of its laid-out grid.
  static constexpr std::int64_t kMaxCells = 4'000'000;
  // The margins and headings region names of AddFormat.
  static constexpr std::string_view kMarginsRegion = "_I'MASILLYNAMEAREN'TIANDIT'SQMT'SFAULT";
  static constexpr std::string_view kHeadingsRegion = "_I'MANOTHERSILLYNAMEAREN'TIANDIT'SQMT'SFAULT";

  TablesBackend(const ColumnSource& worksheet, TableServices& services, TableCounter& counter,
                TableSettings settings = {});
  ~TablesBackend();

  // ---- public state, in the interface's order ----
  std::string Title;
  std::int32_t NumRowFactors = 0;
  std::int32_t NumColFactors = 0;
  std::int32_t numFactors = 0;
  std::int32_t NumStatistics = 0;
  std::int32_t NumColumnFactorLevels = 0;
  bool StatisticsAsFactor = false;
  std::int32_t TwoWayStatistic = 0;
  bool bFactors = false;
  bool bStatistics = false;
  bool bColumnFactor = false;
  std::int32_t NumItems = 0;
  std::int32_t NumColFac = 0;
  std::string DecPlace;
  bool ShowAllSubtotals = false;
  bool bMargins = false;
  bool CunningLayout = false;
  std::shared_ptr<FrontFactors> Factor = std::make_shared<FrontFactors>();
  bool HideColumnOuterMargins = false;
  bool HideRowOuterMargins = false;
  std::shared_ptr<GeneralFormat> TableFormat;
  bool IsFormatSet = false;
  std::shared_ptr<GeneralFormat> FixedFormat;
  bool IsFixedFormatSet = false;
  tables::MissingData MissingData;
  bool SelectableTable = false;
  std::int32_t StatsMargin = -1;
  std::int32_t DataMargin = -1;
  std::string MarginName;
  std::string RespondentsName = "Respondents";
  std::string ConditionalRespondents = "Responding";
  std::string MultipleResponses = "Responses";
  double TableRowHeight = 0;
  double TableColumnWidth = 0;
  std::int32_t TableFontSize = 0;
  std::int32_t InitialFontSize = 0;
  bool AutomaticTableSizing = true;
  bool ErrorNotGenerated = true;
  std::string ErrorMessage;
  // Set by SetupFromTableStructure when the described table passes the cell limit: the message
  // for the user, which the caller shows in place of its own; empty otherwise.
  std::string TooLargeMessage;
  std::int32_t FilterColumn = 0;
  std::int32_t NumberofFilterItems = 0;
  bool TableNumberIncluded = true;
  std::int32_t CurrentTableNumber = 0;
  std::int32_t TableSubNumber = 0;
  std::int32_t ReportofTable = 0;
  bool DefaultTableTitle = true;
  std::string TableWorksheet;
  std::string NoVariateName = "No Variate";
  std::string StatsFactorName = "Stats";
  std::string DataFactorName = "Data";
  bool MadeDataFactor = false;
  bool DoingOneWay = false;
  // The last fill of a grid failed; the grid may be partly filled.
  bool Failed = false;

  // ---- building a specification ----
  void Setup(std::string_view factorList, std::string_view statisticList, std::int32_t totalType,
             std::string_view weights, std::string_view inDecPlace, bool noStat, std::int32_t factorIndex,
             double requiredValue, bool dataColumnFactor);
  // Defines, validates, lays out, hides and merges a table described by the server. False when
  // it cannot; a table past the cell limit leaves its message in TooLargeMessage, unsaid.
  bool SetupFromTableStructure(grid::GridModel& fg, const TableStructure& structure);
  void SetupMultiple(std::string_view list, std::string_view factorList, std::int32_t multiType, std::int32_t probType,
                     std::int32_t hundredType, std::string_view factorCol, std::int32_t uniqueValues,
                     std::string_view weights, std::string_view index, std::string_view inDecPlace,
                     std::int32_t linkCol, std::string_view responsesWeights, bool dataColumnFactor);
  void AddFactors(std::string_view multilist, std::int32_t linkCol = -1);
  void AddStatistics(std::string_view multilist, std::int32_t totalType, std::string_view weight,
                     std::int32_t factorIndex, double requiredValue, bool dataColumnFactor,
                     std::int32_t colUsageType = -1, std::int32_t secondTotalType = -1,
                     std::int32_t overFactorIndex = -1, bool useSecondTotalTypeOnSingleValues = false);
  void AddMultipleFactors(std::string_view multilist, std::int32_t totalType, std::int32_t multipleType,
                          std::int32_t multiType, std::string_view countValue, std::string_view possibilities,
                          std::int32_t hundredType, std::int32_t uniqueValues, std::string_view weights,
                          std::int32_t factorIndex, std::int32_t linkCol, std::string_view responsesWeights,
                          bool dataColumnFactor);
  void AddMultipleSummary(std::string_view multilist, std::int32_t totalType, std::int32_t secondTotalType,
                          bool overFactor, std::string_view weights, std::int32_t factorIndex, double requiredValue,
                          bool dataColumnFactor, bool useSecondTotalTypeOnUniqueValue);
  static bool NeedsVariant(std::int32_t totalType);

  // ---- the cell table ----
  void SetData();
  std::int64_t GetNewLength() const { return static_cast<std::int64_t>(cellStat_.size()); }
  // The worksheet rows of a cell in ascending order.
  std::span<const std::int32_t> CellRows(std::int64_t cell) const;
  std::int32_t CellStatisticIndex(std::int64_t cell) const { return cellStat_.at(static_cast<std::size_t>(cell)); }
  std::int32_t CellDataColumnIndex(std::int64_t cell) const { return cellDataCol_.at(static_cast<std::size_t>(cell)); }
  bool CellExcluded(std::int64_t cell) const { return cellExcluded_.at(static_cast<std::size_t>(cell)) != 0; }

  // ---- validation ----
  std::int32_t GetLength(std::int32_t& secondLength, std::string& errorMessage, std::int32_t& errorNumber) const;
  std::string GetOriginalWorksheet() const;
  bool ConsistentData();

  // ---- cell values ----
  TotalValue GetTotalValue(std::string_view rawList);
  CellDataInfo GetInfoFromCellDataList(std::string_view rawList) const;
  std::vector<std::int32_t> GetColArray(std::int32_t statIndex, std::string_view dataColumnList) const;
  std::string GetTotalString() const;
  std::string GetFactorTotalString(std::int32_t factorIndex, const std::vector<std::int32_t>& levelIndecies) const;
  bool GetLevelIndecies(std::string_view datavalues, std::int32_t factorIndex, std::vector<std::int32_t>& levelIndecies) const;
  // The rows of the listed cells, split into rows with a value for the statistic and its data
  // columns and rows whose value is missing under the "Omit missing row" choices.
  bool FillRowArray(std::string_view list, std::int32_t statIndex, std::string_view dataColumnList,
                    std::vector<std::int32_t>& rowIndex, std::vector<std::int32_t>& missIndex, bool& fillMissArray) const;
  void FillTotals(grid::GridModel& fg, std::int32_t row, std::int32_t col);
  void FillTwoWayTotals(grid::GridModel& fg);
  void FillOneWayTotals(grid::GridModel& fg);

  // ---- layout ----
  // With `throwCellLimit`, a table past the cell limit is thrown (TooManyCells) for the caller
  // to say, not said here.
  bool FillTwoWayGrid(grid::GridModel& fg, bool throwCellLimit = false);
  bool MakeTwoWayGridWithData(grid::GridModel& fg);
  bool MakeTwoWayGrid(grid::GridModel& fg);
  void MakeDataFactor();
  bool SetRowColFactors(const std::vector<std::string>& newRowFactors, const std::vector<std::string>& newColFactors);
  void GetTwoWayGridSize(std::int64_t& rows, std::int64_t& cols) const;
  void GenerateTwoWayTable(grid::GridModel& fg);
  void FillTwoWayData(grid::GridModel& fg);
  void SetupTwoWayGrid(grid::GridModel& fg);
  void AddNumbertoTitle();
  bool FillOneWayGrid(grid::GridModel& fg);
  void SetupOneWayGrid(grid::GridModel& fg);
  void SetupFactorStructure();
  void SetupFactorLists();
  void ApplyHeaders(grid::GridModel& fg);
  std::string GetRowFactor(std::int32_t index) const { return RowFactorNames.at(static_cast<std::size_t>(index)); }
  std::string GetColFactor(std::int32_t index) const { return ColFactorNames.at(static_cast<std::size_t>(index)); }
  std::int32_t GetFactorIndex(std::int32_t elementNo) const;
  std::int32_t GetFactorTolvarColumnNumber(std::string_view key) const;
  std::vector<std::string> RowFactorNames;
  std::vector<std::string> ColFactorNames;

  // ---- hiding, excluding, merging ----
  void HideFactorLevel(std::string_view factorKey, std::string_view levelKey, bool hide, bool excludeData);
  void IsFactorLevelHidden(std::string_view factorKey, std::string_view levelKey, bool& hide, bool& excludeData) const;
  void HideAllMargins(bool hide);
  void ExcludeData();
  void ApplyExclude(grid::GridModel& fg);
  void ApplyHide(grid::GridModel& fg);
  // False, with a message and nothing changed, when the factor already has a level of that name.
  bool MergeFactorLevel(std::string_view factorKey, std::string_view levelIndecies, std::string_view newName,
                        bool hideComponents);
  void ApplyDataColumnMargin() { DataMargin = -5; }
  void ApplySelectableTable(grid::GridModel& fg) const;

  // ---- formats ----
  bool AddFormat(std::string_view factorIndex, std::string_view levelIndex, std::string_view value,
                 double priorityLevel, std::int32_t formatType, double floodMax = 0, double floodMin = 0);
  bool AddConditionalFormat(std::string_view factorIndex, std::string_view levelIndex,
                            const std::shared_ptr<Formats>& tempFormat, std::string_view operation,
                            std::string_view values, bool inverseOperation = false);
  void ClearFormats();
  void DefaultFormat();
  void ApplyFormats(grid::GridModel& fg);

  // ---- queries ----
  std::string GetBasicFactorLevelName(std::int32_t factorIndex, std::int32_t levelIndex) const;
  std::string GetDefaultTitle();
  std::string GetOriginalFactor(std::int32_t index) const { return factorInfo_.at(static_cast<std::size_t>(index)).Key; }
  std::string GetStatisticsName(std::int32_t index) const { return Stat(index).Label; }
  std::string GetStatisticElement(std::int32_t index) const { return std::to_string(Stat(index).Column); }
  std::int32_t GetStatisticTotalType(std::int32_t index) const { return Stat(index).TotalType; }
  std::int32_t GetMultiple(std::int32_t index) const { return Stat(index).MultipleType; }
  double GetScalingValue(std::int32_t index) const { return Stat(index).Scale; }
  double GetOriginValue(std::int32_t index) const { return Stat(index).Origin; }
  void SetScalingValue(std::int32_t index, double value) { Stat(index).Scale = value; }
  void SetOriginValue(std::int32_t index, double value) { Stat(index).Origin = value; }
  void SetWeights(std::int32_t index, std::string_view weight);
  std::int32_t GetWeights(std::int32_t index) const;
  void SetResponsesWeights(std::int32_t index, std::string_view weight) { Stat(index).ResponsesWeights = weight; }
  std::int32_t GetResponsesWeights(std::int32_t index) const;
  std::int32_t GetColWidth(const grid::GridModel& fg) const { return fg.ColWidth(fg.Cols() - 1); }
  bool FindCell(const grid::GridModel& fg, const KeyValueList& indecies, std::int32_t& iRow, std::int32_t& iCol);
  std::vector<double> GetValueList(std::int32_t statIndex, std::string_view dataColumnList,
                                   std::span<const std::int32_t> rowArray) const;
  std::vector<double> GetSortedValueList(std::int32_t statIndex, std::string_view dataColumnList,
                                         std::span<const std::int32_t> rowArray) const;
  // One column of the table in long form; nothing when index equals colIndex.
  std::optional<std::vector<TotalValue>> GetTableOfOneColumn(std::int32_t index, bool isData, std::int32_t dataIndex,
                                                             std::int32_t colIndex, std::int32_t firstIndex);
  std::optional<std::vector<TotalValue>> GetTableOfOneColumn2(std::int32_t index, bool isData, std::int32_t dataIndex,
                                                              std::int32_t colIndex);
  bool WithVariant() const;
  std::string GetFactorRefFromOriganalIndex(std::string_view name) const;
  std::int32_t GetDefaultDecimalPlaces() const;

  // ---- reports ----
  void ReportError(std::string_view message);
  void ReportToOutputWindow(std::int32_t index, std::string_view columns);
  std::string ReportWeights() const;
  std::string ReportScaling() const;
  std::string ReportFilter() const;
  std::string ReportSummary(std::string_view factorName, std::string_view levelName) const;
  std::string ReportValues(const grid::GridModel& fg, std::int32_t row, std::int32_t column, std::int32_t sort,
                           bool* errorsInSorting = nullptr);

  // ---- read access to the private tables (for dialogues and tests) ----
  const std::vector<FactorInfo>& Factors() const { return factorInfo_; }
  const std::vector<StatisticInfo>& Statistics() const { return statisticInfo_; }
  const std::vector<ColumnLevelInfo>& ColumnLevels() const { return columnLevelInfo_; }
  const TableSettings& Settings() const { return settings_; }

 private:
  struct FillCache;
  const StatisticInfo& Stat(std::int32_t index) const { return statisticInfo_.at(static_cast<std::size_t>(index)); }
  StatisticInfo& Stat(std::int32_t index) { return statisticInfo_.at(static_cast<std::size_t>(index)); }
  StatisticInfo StartMultipleStatistic(bool dataColumnFactor);
  void AppendMultipleStatistic(StatisticInfo s);
  void ScanFilterAndMissingRows();
  TotalValue ComputeCell(std::int32_t statIndex, std::string_view dataColumnList, std::span<const std::int32_t> cells);
  // Statistics without multiple-response or second-statistic settings, from cell summaries.
  TotalValue SummarizedCell(const StatisticInfo& s, std::int32_t statIndex, std::string_view dataColumnList,
                            const CellListRef& cellList);
  // Its steps: the cell summaries of the statistic's columns, weights and threshold (shared by the
  // statistics of the same ones); one cell's split into missing rows and rows with a value, and
  // its values, made once; the cells of a list, each once; the merged summary of a list's cells.
  StatisticCells& CellsOfStatistic(const StatisticInfo& s, std::int32_t statIndex, std::string_view dataColumnList);
  void SummarizeCell(StatisticCells& sc, std::int32_t cell);
  const std::vector<std::int32_t>& ListedCells(const CellListRef& cellList);
  MergedCells& MergedCellsOf(StatisticCells& sc, const CellListRef& cellList);
  // What FillTwoWayData laid out, so that FillTwoWayTotals need not read the cell data back.
  struct LayoutLines;
  TotalValue ComputeStatistic(const StatisticInfo& s, std::int32_t statIndex, std::string_view dataColumnList,
                              std::span<const std::int32_t> cells, std::span<const std::int32_t> rows,
                              std::span<const std::int32_t> missingRows, std::span<const std::int32_t> cols);
  double PercentageBase(std::int32_t statIndex, std::string_view dataColumnList, std::span<const std::int32_t> cells,
                        std::span<const std::int32_t> cols, std::int32_t kind, const StatisticInfo& s,
                        std::vector<std::int32_t>* baseRowsOut);
  void SplitRows(std::span<const std::int32_t> cells, std::span<const std::int32_t> cols, std::vector<std::int32_t>& rows,
                 std::vector<std::int32_t>& missingRows) const;
  std::vector<std::int32_t> BaseCells(std::int32_t factorIndex, const std::vector<std::int32_t>& levels) const;
  std::int64_t TotalStep() const;
  void FillOneWayRows(grid::GridModel& fg, std::int32_t& counter, std::int64_t cell, std::int32_t depth,
                      std::vector<std::int64_t>& list, std::vector<std::int32_t>& levels);
  void AddOneWaySubtotal(grid::GridModel& fg, std::int32_t& counter, std::int32_t depth,
                         const std::vector<std::int64_t>& list, const std::vector<std::int32_t>& levels);
  void AddOneWayTotal(grid::GridModel& fg);
  void Hidedata();
  void UnhideAllData();
  void FailFill(std::string_view what);
  static std::string TooManyCellsMessage();
  // Throws, with the message for the user, when the row and column factors cannot be laid out:
  // a factor twice on one side, or a grid of more than kMaxCells cells.
  void CheckTwoWayLayout() const;
  std::string FactorLabel(const FactorInfo& f) const;

  const ColumnSource& worksheet_;
  DataView data_;
  TableServices& services_;
  TableCounter& counter_;
  TableSettings settings_;
  bool reportWritten_ = false;

  std::vector<FactorInfo> factorInfo_;
  std::vector<StatisticInfo> statisticInfo_;
  std::vector<ColumnLevelInfo> columnLevelInfo_;
  // The cell table: per cell its statistic, data-column level and exclusion mark, and its
  // rows (ascending) as one list with offsets.
  std::vector<std::int32_t> cellStat_;
  std::vector<std::int32_t> cellDataCol_;
  std::vector<char> cellExcluded_;
  std::vector<std::int64_t> cellRowOffsets_;
  std::vector<std::int32_t> cellRows_;
  // With the pseudo-factors last, a row goes into one cell per statistic of data-column level
  // 0: the rows are then kept once per level combination of the worksheet factors (groups of
  // `rowGroup_` cells, of which the first `rowGroupCells_` hold them). 1 and 1 otherwise.
  std::int64_t rowGroup_ = 1;
  std::int64_t rowGroupCells_ = 1;
  std::unique_ptr<FillCache> cache_;
  std::unique_ptr<LayoutLines> layout_;
};

}  // namespace tolvar::tables
