#pragma once
// The converter's in-memory data set: typed columns of equal length (the first is always
// the "Row" column), row records, a missing value, notes and a copy of the settings.
// Every reader builds one; the driver adjusts it and hands it to one writer.

#include "converter/core/settings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::converter {

inline constexpr double kMissingValue = -1e307;
inline constexpr double kLargestValue = 9.99999e307;  // values read from files are cut to it
inline constexpr int kMaxNameLength = 40;
inline constexpr int kMaxTextLength = 90;   // characters of a text value
inline constexpr int kMaxLabelLength = 40;  // characters of a factor label

enum class ColumnKind : std::int32_t {
  Row = 0,
  Scalar = 1,
  Factor = 2,
  Text = 3,
  Variate = 4,
  MatrixColumn = 5,
  DiagonalColumn = 6,
  SymmetricColumn = 7,
  TableBody = 8,
  OtherNumeric = 22,
  TextRowLabels = -3,
  NumericRowLabels = -4,
};

inline bool IsTextKind(ColumnKind k) { return k == ColumnKind::Text || k == ColumnKind::TextRowLabels; }
inline bool IsRowLabelKind(ColumnKind k) {
  return k == ColumnKind::TextRowLabels || k == ColumnKind::NumericRowLabels;
}
// A kind whose values are numbers (factors hold codes and are not among them).
inline bool IsNumericKind(ColumnKind k) {
  switch (k) {
    case ColumnKind::Scalar:
    case ColumnKind::Variate:
    case ColumnKind::MatrixColumn:
    case ColumnKind::DiagonalColumn:
    case ColumnKind::SymmetricColumn:
    case ColumnKind::TableBody:
    case ColumnKind::OtherNumeric:
    case ColumnKind::NumericRowLabels: return true;
    default: return false;
  }
}

enum class DisplayFormat : std::int32_t {
  SignificantDigits = 1,
  Exponent = 2,
  Fixed = 3,
  General = 4,
  Date = 5,
};

enum class LevelKind : std::int32_t { CodesOnly = 0, LevelValues = 1, TextLabels = 2 };

enum class StructureKind : std::int32_t {
  Columns = 1,
  Matrix = 2,
  SymmetricMatrix = 3,
  DiagonalMatrix = 4,
  Table = 5,
  Scalars = 6,
};

// Character helpers for UTF-8 texts: limits on texts count characters, not bytes.
std::size_t Utf8Length(std::string_view text);
std::string_view Utf8Prefix(std::string_view text, std::size_t characters);

// The text values of one column, kept in one pool so that millions of short texts cost
// little more than their characters.
class TextValues {
 public:
  TextValues() = default;
  explicit TextValues(std::size_t count) : refs_(count, 0) {}
  std::size_t size() const { return refs_.size(); }
  std::string_view operator[](std::size_t i) const {
    const std::uint64_t r = refs_[i];
    return std::string_view(pool_).substr(static_cast<std::size_t>(r >> 16), r & 0xFFFF);
  }
  // Stores the text (the caller has cut it to its limit).
  void Set(std::size_t i, std::string_view text);
  // Row i holds the same text as row `from` (one copy in the pool).
  void SetSameAs(std::size_t i, std::size_t from) { refs_[i] = refs_[from]; }
  void Erase(std::size_t i) { refs_.erase(refs_.begin() + static_cast<std::ptrdiff_t>(i)); }
  void Reserve(std::size_t poolBytes) { pool_.reserve(poolBytes); }
  // `count` empty texts, keeping the pool's room.
  void Reset(std::size_t count) {
    pool_.clear();
    refs_.assign(count, 0);
  }

 private:
  std::string pool_;
  std::vector<std::uint64_t> refs_;  // offset << 16 | length
};

class DataSet;

class DataColumn {
 public:
  ColumnKind kind = ColumnKind::Variate;
  DataSet* dataSet = nullptr;
  std::string name;             // at most 40 characters
  std::string alternativeName;  // table classifications of the other package
  std::string description;      // at most 40 characters
  std::string extraText;
  std::int32_t id = 0;
  std::int32_t position = 0;  // place in the column list; "Row" is 0
  std::int32_t decimals = -1;  // -1 = automatic
  std::int32_t width = 0;
  std::int32_t itemSize = 25;
  std::int32_t sourceNumber = 0;  // the column's number in a worksheet file it came from
  double headingValue = 0.0;
  double minimum = 0.0, maximum = 0.0;
  DisplayFormat displayFormat = DisplayFormat::SignificantDigits;
  std::int32_t alignment = 0;  // 0 by kind, 1 left, 2 right
  bool changed = false;
  bool allMissing = true;
  bool readOnly = false;
  std::int16_t dateBase = 0;
  std::int32_t dateLayout = 1;

  std::vector<double> numbers;  // numeric kinds, the "Row" column and factor codes
  TextValues texts;             // text kinds

  // What the reader knows of all the column's values, for writers given the rows in blocks
  // (-1 unknown, 0 no, 1 yes): whether any date has a time of day, and whether every text
  // would read back as a number or a date (`ReadsAsNumberOrDate`).
  std::int8_t anyTimeOfDay = -1;
  std::int8_t textsReadAsNumbers = -1;

  // Factors: number of levels; text columns: length of the longest text.
  std::int32_t levelCount = 0;
  std::vector<double> levelValues;  // LevelKind::LevelValues
  std::vector<std::string> labels;  // LevelKind::TextLabels, at most 40 characters each
  std::int32_t labelWidth = 0;
  LevelKind levelKind = LevelKind::CodesOnly;

  std::int64_t ValueCount() const {
    return static_cast<std::int64_t>(IsTextKind(kind) ? texts.size() : numbers.size());
  }
  bool IsFactor() const { return kind == ColumnKind::Factor; }
};

struct RowRecord {
  std::int32_t index = 0;
  bool restricted = false;
  bool secondFlag = false;
  bool emptyMark = true;
};

class DataSet {
 public:
  StructureKind structureKind = StructureKind::Columns;
  std::vector<std::unique_ptr<DataColumn>> columns;  // columns[0] is "Row"
  std::vector<RowRecord> rows;
  ConverterSettings settings;
  std::int32_t namingMode = 0;
  std::int32_t nextColumnId = 0;
  std::vector<std::string> notes;  // the first note is the title
  std::string name, secondName, sourcePath, furtherText;
  std::int32_t rowCount = 0;
  std::int32_t restrictedRowCount = 0;
  std::int32_t labelColumnCount = 0;  // "Row", row-label columns and a table's factors
  std::int32_t tableVariant = 0;
  bool restriction = false;
  bool changed = false;
  bool secondChanged = false;
  bool hasMargins = false;
  bool restrictionPending = false;
  bool locked = false;
  // Every row is a record of the file (delimited text, the worksheet, ARFF, S-PLUS dumps): a
  // row of missing values is data, so the driver does not drop it as empty.
  bool keepsEmptyRows = false;
  double missingValue = 0.0;
  std::int32_t columnLimit = 2048;  // the output type's limit, columns other than "Row"
  // Header attributes of the other package's spreadsheet file, kept by its reader for its
  // writer: the file version, the header flag, the second table flag, and whether the
  // classifying factors of a table with margins already hold the margin level.
  std::int32_t morvaskVersion = 0;
  bool morvaskHeaderFlag = false;
  bool secondTable = false;
  bool marginLevelsPresent = false;

  std::int32_t ColumnCount() const { return static_cast<std::int32_t>(columns.size()) - 1; }
  DataColumn* ColumnAt(std::int32_t position) const {
    if (position < 0 || position >= static_cast<std::int32_t>(columns.size())) return nullptr;
    return columns[static_cast<std::size_t>(position)].get();
  }
  bool IsMissing(double v) const { return v <= missingValue; }
};

// Constructors. `NewDataSet` copies the global settings; the caller makes it current.
std::unique_ptr<DataSet> NewDataSet(const ConverterSettings& settings, std::int32_t columnLimit);
// Appends a column, or returns nullptr at the column limit.
DataColumn* NewColumn(DataSet& dataSet, ColumnKind kind, std::string_view name, std::int32_t itemSize);
DataColumn* NewColumnWithValues(DataSet& dataSet, ColumnKind kind, std::string_view name,
                                std::int32_t rows);
// Gives a column `count` values: missing reals or empty texts (exit 7 past the block limit).
void AllocColumnValues(DataColumn& column, std::int64_t count);
// One record per row and the "Row" column's numbers 1..n; false for no rows.
bool CreateRowIndex(DataSet& dataSet);
void MarkColumnChanged(DataColumn& column, bool clearSecond);
void AppendDataSetNote(DataSet& dataSet, std::string_view text);

// Default names: prefix and number, or prefix[number] with suffixed identifiers.
// A number of 0 or less takes the next value of the settings' name counter.
std::string MakeDefaultColumnName(ConverterSettings& settings, std::int32_t number = 0);

// Counters of `MakeValidIdentifier` that run over a whole conversion.
struct IdentifierCounters {
  std::int32_t quote = 0;
  std::int32_t suffix = 0;
};
// Rewrites a name into a valid identifier of the other package.
void MakeValidIdentifier(std::string& name, ConverterSettings& settings, IdentifierCounters& counters);
// Names of at most 8 characters, made unique with numeric endings.
void MakeShortNamesUnique(DataSet& dataSet);
// Names kept whole, a name equal (without regard to case) to an earlier one ending in
// "_2", "_3", ...: for the outputs that do not need short names.
void MakeNamesDistinct(DataSet& dataSet);
std::int32_t ComputeColumnWidth(DataColumn& column);

bool IsConverterMissing(double value);

// Byte order of big-endian files.
std::int16_t SwapInt16Bytes(std::int16_t v);
std::int32_t SwapInt32Bytes(std::int32_t v);
std::uint32_t SwapUInt32Bytes(std::uint32_t v);
float SwapFloatBytes(float v);
double SwapDoubleBytes(double v);

// The 32-bit RK number of the published Excel format.
double DecodeRkNumber(std::uint32_t word);

}  // namespace tolvar::converter
