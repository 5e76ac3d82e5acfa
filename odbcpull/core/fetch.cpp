// Fetching the rows of a statement into a data set.
#include "odbcpull/core/fetch.h"

#include "converter/core/text_format.h"
#include "odbcpull/core/odbc_dataset.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <array>
#include <cmath>
#include <new>
#include <optional>

namespace tolvar::odbcpull {
namespace {

namespace cv = tolvar::converter;

// One row per call: when a call fails, drivers do not say which rows of a larger block
// arrived, and the rows before the failure must all be kept.
constexpr SQLULEN kRowsPerBlock = 1;
// UTF-16 units bound per text cell: more than 80 characters always fit, so a value the
// driver cut is one the program cuts anyway.
constexpr std::size_t kTextUnits = 256;

bool Ok(SQLRETURN r) { return r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO; }

struct ResultColumn {
  std::string name;
  bool numeric = false;
  std::vector<double> numbers;  // the block's values
  std::vector<SQLWCHAR> texts;  // the block's texts, kTextUnits per row
  std::vector<SQLLEN> indicators;
  std::vector<double> values;   // every row fetched
  std::vector<std::string> strings;
};

// Stores one bound cell of row `r` of the block.
class CellReader {
 public:
  void Store(ResultColumn& column, std::size_t r) {
    const SQLLEN ind = column.indicators[r];
    if (column.numeric) {
      double v = column.numbers[r];
      if (ind == SQL_NULL_DATA || std::isnan(v)) {
        column.values.push_back(cv::kMissingValue);
        return;
      }
      if (std::fabs(v) > kLargestOdbcValue) {
        v = std::copysign(kLargestOdbcValue, v);
        clipped = true;
      }
      column.values.push_back(v);
      return;
    }
    if (ind == SQL_NULL_DATA) {
      column.strings.emplace_back();
      return;
    }
    std::size_t units = kTextUnits - 1;
    bool cut = true;
    if (ind != SQL_NO_TOTAL && ind >= 0 && static_cast<std::size_t>(ind) / sizeof(SQLWCHAR) <= kTextUnits - 1) {
      units = static_cast<std::size_t>(ind) / sizeof(SQLWCHAR);
      cut = false;
    }
    std::string text = FromWide(reinterpret_cast<const char16_t*>(&column.texts[r * kTextUnits]), units);
    if (cut || cv::Utf8Length(text) > static_cast<std::size_t>(kMaxOdbcTextLength)) {
      text = std::string(cv::Utf8Prefix(text, kMaxOdbcTextLength));
      longTexts = true;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    column.strings.push_back(std::move(text));
  }
  bool clipped = false;
  bool longTexts = false;
};

std::unique_ptr<cv::DataSet> BuildDataSet(std::vector<ResultColumn>& columns, std::int32_t rows, RetrievalUi& ui,
                                          cv::ConverterSettings& settings) {
  auto dataSet = cv::NewDataSet(settings, kMaxResultColumns);
  dataSet->missingValue = cv::kMissingValue;
  dataSet->name = dataSet->sourcePath = "ODBC.WOR";
  dataSet->structureKind = cv::StructureKind::Columns;
  dataSet->rowCount = rows;
  if (!cv::CreateRowIndex(*dataSet)) {
    ui.Error("Error: Unable to create Row Attributes!");
    return nullptr;
  }
  for (ResultColumn& rc : columns) {
    const std::string name = MakeOdbcIdentifier(rc.name, dataSet->settings);
    cv::DataColumn* column =
        cv::NewColumn(*dataSet, rc.numeric ? cv::ColumnKind::Variate : cv::ColumnKind::Text, name, rc.numeric ? 25 : 80);
    if (column == nullptr) break;
    column->width = rc.numeric ? 25 : 80;
    if (rc.numeric) {
      column->numbers = std::move(rc.values);
      continue;
    }
    column->texts = cv::TextValues(rc.strings.size());
    bool anyText = false, allTimestamps = true;
    for (std::size_t i = 0; i < rc.strings.size(); ++i) {
      const std::string& text = rc.strings[i];
      column->texts.Set(i, text);
      if (text.empty()) continue;
      anyText = true;
      if (allTimestamps && !LooksLikeTimestamp(text)) allTimestamps = false;
    }
    rc.strings = {};
    // A column with no text at all is no date column.
    if (anyText && allTimestamps) ConvertTextToDates(*column);
  }
  return dataSet;
}

// The driver's records of a failed step, said as an error.
void ShowStatementFailure(OdbcSession& session, RetrievalUi& ui) {
  session.CollectStatementDiagnostics();
  ui.ShowDiagnostics(session.TakeDiagnostics(), false);
}

// Runs the statement; false when it failed (the driver's records said). Its warnings are shown.
bool ExecuteStatement(OdbcSession& session, SQLHSTMT stmt, const std::string& sql, RetrievalUi& ui) {
  std::u16string text = ToWide(sql);
  const SQLRETURN r = SQLExecDirectW(stmt, reinterpret_cast<SQLWCHAR*>(text.data()), static_cast<SQLINTEGER>(text.size()));
  if (r == SQL_SUCCESS_WITH_INFO) {
    session.CollectStatementDiagnostics();
    ui.ShowDiagnostics(session.TakeDiagnostics(), true);
  } else if (r != SQL_SUCCESS) {
    ShowStatementFailure(session, ui);
    return false;
  }
  return true;
}

// The number of result columns read, at most kMaxResultColumns (more are said and ignored);
// nothing when the driver cannot tell.
std::optional<SQLSMALLINT> ResultColumnCount(OdbcSession& session, SQLHSTMT stmt, RetrievalUi& ui) {
  SQLSMALLINT count = 0;
  if (!Ok(SQLNumResultCols(stmt, &count))) {
    ShowStatementFailure(session, ui);
    return std::nullopt;
  }
  if (count > kMaxResultColumns) {
    ui.Note(converter::Sprintf("Warning: Maximum number of columns (%i) exceeded.\nIgnoring extra columns.",
                               kMaxResultColumns));
    count = kMaxResultColumns;
  }
  return count;
}

// Binds by column, kRowsPerBlock rows a fetch or what the driver allows, with the row count and
// row states in `fetched` and `status`; the block size in force.
SQLULEN SetUpRowBlock(OdbcSession& session, SQLHSTMT stmt, SQLULEN& fetched, std::vector<SQLUSMALLINT>& status) {
  SQLULEN block = kRowsPerBlock;
  if (!Ok(SQLSetStmtAttr(stmt, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0)) ||
      !Ok(SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(block), 0)))
    block = 1;
  SQLULEN actual = 1;
  if (Ok(SQLGetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, &actual, 0, nullptr)) && actual >= 1) block = actual;
  else block = 1;
  session.TakeDiagnostics();  // a driver that lowered the block size says so; nothing to show
  status.assign(block, SQL_ROW_NOROW);
  SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
  SQLSetStmtAttr(stmt, SQL_ATTR_ROW_STATUS_PTR, status.data(), 0);
  return block;
}

// Result column `c` (1-based): its name and whether it is read as a number, bound to buffers
// of `block` rows; false when the driver refused (its records said).
bool DescribeAndBind(OdbcSession& session, SQLHSTMT stmt, SQLSMALLINT c, SQLULEN block, ResultColumn& rc,
                     RetrievalUi& ui) {
  std::array<SQLWCHAR, 256> name{};
  SQLSMALLINT nameLength = 0, type = 0, decimals = 0, nullable = 0;
  SQLULEN size = 0;
  if (!Ok(SQLDescribeColW(stmt, static_cast<SQLUSMALLINT>(c), name.data(), static_cast<SQLSMALLINT>(name.size()),
                          &nameLength, &type, &size, &decimals, &nullable))) {
    ShowStatementFailure(session, ui);
    return false;
  }
  rc.name = FromWide(reinterpret_cast<const char16_t*>(name.data()),
                     std::min<std::size_t>(static_cast<std::size_t>(std::max<SQLSMALLINT>(nameLength, 0)), name.size() - 1));
  // The declared type decides where the driver reports a numeric column as text; without
  // a type name the SQL type decides alone.
  std::array<SQLWCHAR, 128> typeName{};
  SQLSMALLINT typeNameBytes = 0;
  if (!Ok(SQLColAttributeW(stmt, static_cast<SQLUSMALLINT>(c), SQL_DESC_TYPE_NAME, typeName.data(),
                           static_cast<SQLSMALLINT>(sizeof(typeName)), &typeNameBytes, nullptr)))
    typeNameBytes = 0;
  rc.numeric = IsFetchedAsNumber(
      type, FromWide(reinterpret_cast<const char16_t*>(typeName.data()),
                     std::min<std::size_t>(static_cast<std::size_t>(std::max<SQLSMALLINT>(typeNameBytes, 0)) /
                                               sizeof(SQLWCHAR),
                                           typeName.size() - 1)));
  rc.indicators.assign(block, 0);
  SQLRETURN b;
  if (rc.numeric) {
    rc.numbers.assign(block, 0.0);
    b = SQLBindCol(stmt, static_cast<SQLUSMALLINT>(c), SQL_C_DOUBLE, rc.numbers.data(), sizeof(double),
                   rc.indicators.data());
  } else {
    rc.texts.assign(block * kTextUnits, 0);
    b = SQLBindCol(stmt, static_cast<SQLUSMALLINT>(c), SQL_C_WCHAR, rc.texts.data(),
                   static_cast<SQLLEN>(kTextUnits * sizeof(SQLWCHAR)), rc.indicators.data());
  }
  if (!Ok(b)) {
    ShowStatementFailure(session, ui);
    return false;
  }
  return true;
}

// Fetches every row into the columns (the driver counts each block's rows in `fetched` and
// gives their states in `status`): the number of rows kept, or nothing when the fetch is given
// up (too much data, a failure before any row, or the partial rows not kept).
std::optional<std::int64_t> FetchRows(OdbcSession& session, SQLHSTMT stmt, std::vector<ResultColumn>& columns,
                                      SQLULEN& fetched, const std::vector<SQLUSMALLINT>& status,
                                      CellReader& reader, RetrievalUi& ui) {
  const auto count = static_cast<std::int64_t>(columns.size());
  const SQLULEN block = status.size();
  std::int64_t rows = 0;
  bool warned = false;
  for (;;) {
    fetched = 0;
    const SQLRETURN f = SQLFetch(stmt);
    if (f == SQL_NO_DATA) break;
    const bool failed = !Ok(f);
    if (f == SQL_SUCCESS_WITH_INFO && !warned) {
      session.CollectStatementDiagnostics();
      ui.ShowDiagnostics(session.TakeDiagnostics(), true);
      warned = true;
    }
    for (std::size_t r = 0; r < fetched && r < block; ++r) {
      if (status[r] != SQL_ROW_SUCCESS && status[r] != SQL_ROW_SUCCESS_WITH_INFO) continue;
      if ((rows + 1) * count > kMaxCells) {
        ui.Error("Error: ODBC data size too large for this version of Tolvar ODBC");
        return std::nullopt;
      }
      for (ResultColumn& rc : columns) reader.Store(rc, r);
      ++rows;
    }
    if (failed) {
      ShowStatementFailure(session, ui);
      if (rows == 0) return std::nullopt;
      if (!ui.Ask(converter::Sprintf("Error: The data source failed after %lld rows, so the data are incomplete.\n\n"
                                     "Do you want to keep the %lld rows read so far?",
                                     static_cast<long long>(rows), static_cast<long long>(rows)),
                  "No", "Keep"))
        return std::nullopt;
      break;
    }
  }
  return rows;
}

}  // namespace

std::unique_ptr<converter::DataSet> FetchOdbcData(OdbcSession& session, const std::string& sql, RetrievalUi& ui,
                                                  converter::ConverterSettings& settings) {
  auto* stmt = static_cast<SQLHSTMT>(session.Statement());
  if (stmt == nullptr) return nullptr;
  std::unique_ptr<cv::DataSet> result;
  SQLULEN fetched = 0;
  std::vector<SQLUSMALLINT> status;
  // Whatever happens, the statement is left unbound, closed and back to one row per fetch.
  struct Cleanup {
    SQLHSTMT stmt;
    ~Cleanup() {
      SQLFreeStmt(stmt, SQL_UNBIND);
      SQLFreeStmt(stmt, SQL_CLOSE);
      SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
      SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
      SQLSetStmtAttr(stmt, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
    }
  } cleanup{stmt};

  try {
    if (!ExecuteStatement(session, stmt, sql, ui)) return nullptr;
    const std::optional<SQLSMALLINT> count = ResultColumnCount(session, stmt, ui);
    if (!count) return nullptr;
    const SQLULEN block = SetUpRowBlock(session, stmt, fetched, status);
    std::vector<ResultColumn> columns(static_cast<std::size_t>(*count));
    for (SQLSMALLINT c = 1; c <= *count; ++c)
      if (!DescribeAndBind(session, stmt, c, block, columns[static_cast<std::size_t>(c - 1)], ui)) return nullptr;
    if (*count == 0) {
      ui.Error("Error reading ODBC data: No valid data found!");
      return nullptr;
    }

    CellReader reader;
    const std::optional<std::int64_t> rows = FetchRows(session, stmt, columns, fetched, status, reader, ui);
    if (!rows) return nullptr;
    if (*rows == 0) {
      ui.Error("Error reading ODBC data: No valid data found!");
      return nullptr;
    }
    result = BuildDataSet(columns, static_cast<std::int32_t>(*rows), ui, settings);
    if (result && reader.clipped)
      ui.Error("Warning: Numbers in ODBC data greater than 1E+35 or less than -1E+35 have been set to that limit!");
    if (result && reader.longTexts)
      ui.Error(converter::Sprintf("Warning: Texts in ODBC data longer than %d characters have been cut to that length!",
                                  kMaxOdbcTextLength));
  } catch (const std::bad_alloc&) {
    result.reset();
    ui.Error("Error: Not enough memory to read the ODBC data; nothing was read.");
  }
  return result;
}

}  // namespace tolvar::odbcpull
