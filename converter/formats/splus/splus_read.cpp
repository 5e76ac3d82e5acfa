// Reading an S-PLUS binary data file: the table of components, then a data frame's columns
// (numbers, texts, factors and dates) or a matrix's columns. Every offset, count and length
// from the file is checked against the file's size before it is followed or allocated.
#include "converter/core/byte_cursor.h"
#include "converter/core/cell_text.h"
#include "converter/core/day_numbers.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "converter/formats/splus/splus_columns.h"
#include "converter/formats/splus/splus_format.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

namespace tolvar::converter {
namespace {

constexpr std::uint8_t kHeader[8] = {0x00, 'S', ' ', 'd', 'a', 't', 'a', 0x01};
constexpr std::int32_t kFormatWord = 21;
constexpr std::uint32_t kMaxNamesBlock = 160'000'000;
// Stands for a missing value in logical, integer and date cells. It lies far above
// kHighestFactorCode, so the range test on factor codes drops it as well.
constexpr std::int32_t kNaMarker = 0x7FF00001;
constexpr std::int32_t kHighestFactorCode = 99999;
// Columns may share their data, so the cells of the data set are bounded on their own.
constexpr std::uint64_t kMaxCells = 200'000'000;

// The order matters: IsNumberMode takes the range from kLogical to kDouble as the modes that hold
// plain numbers. For kList and kStructure the reader follows the offset to a nested table instead
// of values.
enum Mode : std::int32_t {
  kLogical = 1, kInteger = 2, kSingle = 3, kDouble = 4, kCharacter = 5, kList = 6, kComplex = 7, kStructure = 21,
};

// One row of a component table. `length` counts values, or nested components when the component is
// itself a table; `offset` counts from the start of the file, in nested tables too.
struct Component {
  std::string name;
  std::int32_t mode = 0;
  std::int32_t length = 0;
  std::uint32_t offset = 0;
};

// Fields at absolute offsets in the file's byte order; false past the end.
bool SplusInt(const ByteCursor& in, std::uint64_t at, std::int32_t& v) { return in.At(at).I32(v); }
bool SplusFloat(const ByteCursor& in, std::uint64_t at, double& v) {
  float f;
  if (!in.At(at).F32(f)) return false;
  v = f;
  return true;
}
bool SplusDouble(const ByteCursor& in, std::uint64_t at, double& v) { return in.At(at).F64(v); }
// `n` bytes from `at`; empty past the end.
std::string_view SplusChars(const ByteCursor& in, std::uint64_t at, std::uint64_t n) {
  std::string_view chars;
  if (!in.At(at).Bytes(n, chars)) return {};
  return chars;
}
// Whether `count` items of `itemSize` bytes start at `at` inside the file.
bool SplusFits(const ByteCursor& in, std::uint64_t at, std::int64_t count, std::uint64_t itemSize) {
  // A negative count has to be refused before the cast, which would turn it into a huge unsigned
  // number.
  return count >= 0 && in.Holds(at, 0) && in.At(at).Fits(static_cast<std::uint64_t>(count), itemSize);
}

struct Failure {
  std::uint64_t offset;
};

// A table of `count` components whose names block length lies at `at`: the names, then
// the modes, the lengths and the offsets, 4 bytes each.
std::optional<std::vector<Component>> ReadTable(const ByteCursor& in, std::uint64_t at, std::int64_t count,
                                                std::uint64_t& failedAt) {
  // Set before any test, so that each failure below reports the start of this table.
  failedAt = at;
  std::int32_t namesLength;
  if (!SplusInt(in, at, namesLength) || namesLength < 0 || static_cast<std::uint32_t>(namesLength) > kMaxNamesBlock ||
      !SplusFits(in, at + 4, namesLength, 1))
    return std::nullopt;
  // With `at` 16, a names block of 10 bytes and 3 components, the tables start at 30: modes at 30,
  // lengths at 42, offsets at 54.
  const std::uint64_t tables = at + 4 + static_cast<std::uint64_t>(namesLength);
  // Twelve bytes per component cover its mode, length and offset. The test also refuses a negative
  // count, and it must come before the vector is allocated, because `count` comes straight from
  // the file.
  if (!SplusFits(in, tables, count, 12)) return std::nullopt;
  std::vector<Component> components(static_cast<std::size_t>(count));
  std::string_view names = SplusChars(in, at + 4, static_cast<std::uint64_t>(namesLength));
  // A names block that runs out early is no error: the remaining components get empty names. Both
  // min calls turn a missing zero byte (npos) into the end of the block.
  for (Component& c : components) {
    const std::size_t end = std::min(names.find('\0'), names.size());
    c.name = conv::TextFileToUtf8(names.substr(0, end));
    names.remove_prefix(std::min(end + 1, names.size()));
  }
  const auto n = static_cast<std::uint64_t>(count);
  // The results of SplusInt can be ignored here, since the whole of the three tables was checked
  // above.
  for (std::uint64_t i = 0; i < n; ++i) {
    Component& c = components[i];
    std::int32_t offset = 0;
    SplusInt(in, tables + 4 * i, c.mode);
    SplusInt(in, tables + 4 * (n + i), c.length);
    SplusInt(in, tables + 4 * (2 * n + i), offset);
    // The cast to unsigned keeps offsets from 2 GB up to 4 GB usable; as signed numbers they would
    // be negative.
    c.offset = static_cast<std::uint32_t>(offset);
  }
  return components;
}

// The first `count` texts of the character block at `at` (a length, then texts each ended
// by a zero byte); texts the block lacks are empty.
std::optional<std::vector<std::string>> ReadTexts(const ByteCursor& in, std::uint64_t at, std::int64_t count) {
  std::int32_t blockLength;
  // SplusFits also refuses a negative block length, which the vector's size below relies on.
  if (count < 0 || !SplusInt(in, at, blockLength) || !SplusFits(in, at + 4, blockLength, 1)) return std::nullopt;
  std::string_view block = SplusChars(in, at + 4, static_cast<std::uint64_t>(blockLength));
  // Every text takes at least its zero byte: more texts than bytes cannot be in the block.
  std::vector<std::string> texts(static_cast<std::size_t>(std::min<std::int64_t>(count, blockLength)));
  // For a count of 3 and the 4-byte block "a", zero, "b", zero, three texts are made: "a", "b" and
  // an empty one. For a count of 10 the same block gives 4 texts, so callers must use the size of
  // the result and not the count they asked for.
  for (std::string& text : texts) {
    const std::size_t end = std::min(block.find('\0'), block.size());
    text = conv::TextFileToUtf8(block.substr(0, end));
    block.remove_prefix(std::min(end + 1, block.size()));
  }
  return texts;
}

// The first match wins when a name occurs twice. The pointer leads into `table`, so it must not
// outlive that vector.
const Component* Find(const std::vector<Component>& table, std::string_view name, bool ignoreCase) {
  for (const Component& c : table)
    if (ignoreCase ? conv::EqualsIgnoreCase(c.name, name) : c.name == name) return &c;
  return nullptr;
}

std::size_t ValueSize(std::int32_t mode) { return mode == kDouble ? 8 : 4; }
bool IsNumberMode(std::int32_t mode) { return mode >= kLogical && mode <= kDouble; }

// What one column of the data set is made from.
struct ColumnPlan {
  // Skip is the default, so a component that no planning branch recognises makes no column and
  // does not fail the file.
  enum class Type { Numbers, Texts, Factor, Dates, Skip } type = Type::Skip;
  std::string name;
  std::int32_t mode = 0;
  std::int64_t count = 0;  // values in the file
  std::uint64_t offset = 0;
  // A copy, because the nested table it is found in is gone when PlanStructure returns, while the
  // labels are read later in ReadFactor.
  std::optional<Component> labels;  // factors
  int originDay = splus::kOriginDay, originMonth = splus::kOriginMonth, originYear = splus::kOriginYear;
  bool rowNames = false;
};

// Works in two stages. Read finds the top-level components and has PlanFrame or PlanMatrix fill
// `plans_` and `rowNames_`; then Build creates the data set and reads the cells from the plans.
// Planning creates no data set, so a file refused there leaves no half-filled one behind. The
// planning methods return an offset when they fail and nothing when they succeed, so a true result
// means failure.
class SplusReader {
 public:
  SplusReader(ConverterState& state, const ByteSource& input) : state_(state), in_(input.bytes), name_(input.name) {}

  ReadResult Read() {
    // Twenty bytes hold the header, the format word at 8, the count at 12 and the length of the
    // names block at 16, so the fixed reads below cannot run past the end.
    if (in_.size() < 20 || std::memcmp(SplusChars(in_, 0, 8).data(), kHeader, 8) != 0) return Fail(0);
    std::int32_t format, count;
    SplusInt(in_, 8, format);
    // The format word also tells the byte order: 21 read in the wrong order is 0x15000000. If it
    // does not match, the cursor is switched to big-endian and the word read again; the cursor
    // then keeps that order for all later reads.
    if (format != kFormatWord) {
      in_.SetBigEndian(true);
      SplusInt(in_, 8, format);
      if (format != kFormatWord) return Fail(8);
    }
    SplusInt(in_, 12, count);
    if (count <= 0) return Fail(12);
    std::uint64_t failedAt = 0;
    const auto top = ReadTable(in_, 16, count, failedAt);
    if (!top) return Fail(failedAt);

    const Component* data = Find(*top, ".Data", true);
    const Component* rowNames = Find(*top, "row.names", true);
    const Component* cls = Find(*top, "class", true);
    const Component* dim = Find(*top, ".Dim", true);
    const Component* dimNames = Find(*top, ".Dimnames", true);
    // A data set needs its values and something that tells its shape: a class for a data frame or
    // dimensions for a matrix. Offset 16 is the start of the top-level table.
    if (data == nullptr || (cls == nullptr && dim == nullptr)) return Fail(16);
    // Dimensions decide: an object with both `.Dim` and a class is read as a matrix. PlanFrame is
    // therefore reached only when `cls` is set, which makes the dereference below valid.
    matrix_ = dim != nullptr;
    const std::optional<std::uint64_t> planned = matrix_ ? PlanMatrix(*data, *dim, dimNames) : PlanFrame(*data, *cls, rowNames);
    if (planned) return Fail(*planned);
    return Build();
  }

 private:
  ReadResult Fail(std::uint64_t offset) const {
    return ReadError{ExitCode::ReadFailed, "", static_cast<std::int64_t>(offset)};
  }

  // Plans a simple column (modes 1 to 5) or a structure; the failure's offset otherwise.
  std::optional<std::uint64_t> PlanColumn(const Component& c, ColumnPlan& plan) {
    // Mode and offset are stored even when the type stays Skip; Build ignores them in that case.
    plan.mode = c.mode;
    plan.offset = c.offset;
    if (IsNumberMode(c.mode)) {
      if (!SplusFits(in_, c.offset, c.length, ValueSize(c.mode))) return c.offset;
      plan.type = ColumnPlan::Type::Numbers;
      plan.count = c.length;
    } else if (c.mode == kCharacter) {
      // The texts are decoded here only to check the block and count them; ReadTextColumn reads
      // them again. The count can be below `c.length` when the block has fewer bytes than that.
      const auto texts = ReadTexts(in_, c.offset, c.length);
      if (!texts) return c.offset;
      plan.type = ColumnPlan::Type::Texts;
      plan.count = static_cast<std::int64_t>(texts->size());
    } else if (c.mode == kStructure) {
      return PlanStructure(c, plan);
    }
    // Complex values, lists and unknown modes get here with the type still Skip and count as
    // success.
    return std::nullopt;
  }

  // A factor or date column; other structures are skipped.
  std::optional<std::uint64_t> PlanStructure(const Component& c, ColumnPlan& plan) {
    std::uint64_t failedAt = 0;
    const auto table = ReadTable(in_, c.offset, c.length, failedAt);
    if (!table) return failedAt;
    const Component* data = Find(*table, ".Data", false);
    const Component* cls = Find(*table, "class", false);
    // A structure without values or without a class is left out; it is not an error.
    if (data == nullptr || cls == nullptr) return std::nullopt;
    if (cls->mode != kCharacter) return cls->offset;
    const auto classes = ReadTexts(in_, cls->offset, 1);
    if (!classes) return cls->offset;
    const std::string first = classes->empty() ? std::string() : classes->front();
    // Factor codes and day counts are both read as 4-byte integers later, so this is the space
    // they need. The test comes before the class is looked at and so applies to structures that
    // are then skipped as well.
    if (!SplusFits(in_, data->offset, data->length, 4)) return data->offset;
    plan.offset = data->offset;
    plan.count = data->length;
    if (conv::EqualsIgnoreCase(first, "factor")) {
      plan.type = ColumnPlan::Type::Factor;
      if (const Component* labels = Find(*table, ".Label", false)) plan.labels = *labels;
    } else if (first == "dates") {
      plan.type = ColumnPlan::Type::Dates;
      // Without an origin component the plan keeps its default of 1 January 1960.
      if (const Component* origin = Find(*table, "origin", false)) {
        const auto parts = ReadTable(in_, origin->offset, origin->length, failedAt);
        if (!parts) return failedAt;
        const Component* day = Find(*parts, ".Data", false);
        if (day != nullptr && (day->mode == kSingle || day->mode == kDouble)) {
          double d, m, y;
          if (!SplusDouble(in_, day->offset, d) || !SplusDouble(in_, day->offset + 8, m) ||
              !SplusDouble(in_, day->offset + 16, y))
            return day->offset;
          plan.originDay = WholeNumber(d);
          plan.originMonth = WholeNumber(m);
          plan.originYear = WholeNumber(y);
        }
      }
    }
    return std::nullopt;
  }

  // Converting a double that does not fit an int is undefined, so values that are not finite or
  // reach 1e9 in size become 0. The fraction is dropped: 1960.7 gives 1960.
  static int WholeNumber(double v) { return std::isfinite(v) && std::fabs(v) < 1e9 ? static_cast<int>(v) : 0; }

  std::optional<std::uint64_t> PlanFrame(const Component& data, const Component& cls, const Component* rowNames) {
    if (cls.mode != kCharacter) return cls.offset;
    const auto classes = ReadTexts(in_, cls.offset, 1);
    // Only the first class text counts, and an empty class block is refused before front() is
    // called.
    if (!classes || classes->empty() || !conv::EqualsIgnoreCase(classes->front(), "data.frame")) return cls.offset;
    if (data.mode != kList) return data.offset;
    std::uint64_t failedAt = 0;
    const auto columns = ReadTable(in_, data.offset, data.length, failedAt);
    if (!columns) return failedAt;
    // Row names that cannot be read fail the whole file, while row names of an unsuitable kind are
    // just dropped by AddRowNames.
    if (rowNames != nullptr && !AddRowNames(*rowNames)) return rowNames->offset;
    for (const Component& c : *columns) {
      ColumnPlan plan;
      if (const auto failed = PlanColumn(c, plan)) return failed;
      // The name is shortened first, so MakeValid works on the text that the column will carry.
      plan.name = splus::ColumnName(c.name);
      state_.MakeValid(plan.name);
      plans_.push_back(std::move(plan));
    }
    return std::nullopt;
  }

  std::optional<std::uint64_t> PlanMatrix(const Component& data, const Component& dim, const Component* dimNames) {
    std::int32_t rows, columns;
    if (dim.mode != kInteger || dim.length != 2 || !SplusInt(in_, dim.offset, rows) ||
        !SplusInt(in_, dim.offset + 4, columns))
      return dim.offset;
    if (data.mode == kCharacter || data.mode == kComplex) return data.offset;
    // A matrix without columns passes this test. It can still give a data set when it has row
    // names; otherwise Build finds no rows and fails. The product of rows and columns below is
    // formed in 64 bits, where two 32-bit counts cannot overflow.
    if (rows < 1 || columns < 0) return dim.offset;
    // Every column of the values must be in the file.
    if (IsNumberMode(data.mode) &&
        !SplusFits(in_, data.offset, static_cast<std::int64_t>(rows) * columns, ValueSize(data.mode)))
      return data.offset;
    std::vector<std::string> names;
    if (dimNames != nullptr) {
      std::uint64_t failedAt = 0;
      // The table is read as exactly two entries, whatever length the component states: the row
      // names first, then the column names.
      const auto both = ReadTable(in_, dimNames->offset, 2, failedAt);
      if (!both) return failedAt;
      if ((*both)[0].mode != 0 && !AddRowNames((*both)[0])) return (*both)[0].offset;
      if ((*both)[1].mode == kCharacter) {
        // Asks for one name per matrix column, not for the entry's own length. A short block gives
        // fewer names, and the columns past them are numbered in the loop below.
        const auto texts = ReadTexts(in_, (*both)[1].offset, columns);
        if (!texts) return (*both)[1].offset;
        names = *texts;
        namesFromFile_ = true;
      }
    }
    // Columns past the limit are not read (one more tells that there were more).
    const std::int32_t planned = static_cast<std::int32_t>(std::min<std::int64_t>(columns, std::max(state_.columnLimit, 0) + 1LL));
    // With a limit of 100 and 250 columns in the file, 101 plans are made; Build sees more than
    // 100, prints its warning and drops the extra one.
    for (std::int32_t j = 0; j < planned; ++j) {
      ColumnPlan plan;
      plan.type = IsNumberMode(data.mode) ? ColumnPlan::Type::Numbers : ColumnPlan::Type::Skip;
      plan.mode = data.mode;
      plan.count = rows;
      // The values lie column after column. With 3 rows of doubles, column 2 (the third) starts 2
      // * 3 * 8 = 48 bytes after the first value. The product is taken in 64 bits.
      plan.offset = data.offset + static_cast<std::uint64_t>(j) * static_cast<std::uint64_t>(rows) * ValueSize(data.mode);
      plan.name = j < static_cast<std::int32_t>(names.size()) ? splus::ColumnName(names[static_cast<std::size_t>(j)])
                                                                : std::to_string(j + 1);
      plans_.push_back(std::move(plan));
    }
    return std::nullopt;
  }

  // False means only that the data cannot be read. Row names of another type, such as a factor,
  // return true without setting `rowNames_`.
  bool AddRowNames(const Component& c) {
    ColumnPlan plan;
    if (PlanColumn(c, plan)) return false;
    if (plan.type != ColumnPlan::Type::Numbers && plan.type != ColumnPlan::Type::Texts) return true;
    plan.rowNames = true;
    plan.name = "RowName";
    // Kept apart from `plans_`, so that row names do not count among the columns that Build cuts
    // at the limit.
    rowNames_ = std::move(plan);
    return true;
  }

  // The longest column or the row names set the number of rows, so columns of unequal length are
  // accepted. In a shorter column the cells past its end keep what NewColumnWithValues gave them.
  ReadResult Build() {
    std::int64_t rows = rowNames_ ? rowNames_->count : 0;
    for (const ColumnPlan& plan : plans_)
      if (plan.type != ColumnPlan::Type::Skip) rows = std::max(rows, plan.count);
    if (rows <= 0 || rows > INT32_MAX) return Fail(16);
    const auto limit = static_cast<std::size_t>(std::max(state_.columnLimit, 0));
    // Counts what can be made at most: the columns within the limit plus the row names. A million
    // rows with 201 columns make 201,000,000 cells and are refused before a data set is created.
    const std::uint64_t kept = std::min(plans_.size(), limit) + (rowNames_ ? 1 : 0);
    if (static_cast<std::uint64_t>(rows) * kept > kMaxCells)
      return ReadError{ExitCode::DataTooLarge, "Error: Data too large for this version of SheetMill!\n"};

    DataSet& ds = state_.NewCurrentDataSet();
    ds.structureKind = matrix_ ? StructureKind::Matrix : StructureKind::Columns;
    if (matrix_) {
      ds.name = std::string(Utf8Prefix(FileStem(name_), kMaxNameLength));
      ds.namingMode = namesFromFile_ ? 2 : 0;
    }
    ds.rowCount = static_cast<std::int32_t>(rows);
    if (!CreateRowIndex(ds)) return Fail(16);
    if (plans_.size() > limit) {
      state_.Print(Sprintf("Warning Columns above %li NOT transfered!\n", static_cast<long>(state_.columnLimit)));
      plans_.resize(limit);
    }
    // Row names are made first, and only when a place remains after the data columns. With a limit
    // of 100 and no column yet in the data set, 99 planned columns leave room for them and 100 do
    // not.
    if (rowNames_ && ds.labelColumnCount < 2 && static_cast<std::int64_t>(plans_.size()) < state_.columnLimit - ds.ColumnCount())
      if (!MakeColumn(ds, *rowNames_)) return Fail(rowNames_->offset);
    for (const ColumnPlan& plan : plans_)
      if (!MakeColumn(ds, plan)) return Fail(plan.offset);
    for (const auto& [column, cuts] : cutColumns_) cuts.Warn(state_, column->name);
    return std::nullopt;
  }

  // Takes the text after the last separator of either style and cuts it at the last dot:
  // "d:/in/run.1.sdd" gives "run.1". The folder goes first, so a dot in a folder's name cannot be
  // taken for the ending.
  static std::string FileStem(std::string_view path) {
    const std::size_t slash = path.find_last_of("\\/:");
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    const std::size_t dot = path.rfind('.');
    return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
  }

  ColumnKind NumberKind(const ColumnPlan& plan) const {
    if (plan.rowNames) return ColumnKind::NumericRowLabels;
    return matrix_ ? ColumnKind::MatrixColumn : ColumnKind::Variate;
  }

  bool MakeColumn(DataSet& ds, const ColumnPlan& plan) {
    using Type = ColumnPlan::Type;
    if (plan.type == Type::Skip) return true;
    const ColumnKind kind = plan.type == Type::Texts ? (plan.rowNames ? ColumnKind::TextRowLabels : ColumnKind::Text)
                            : plan.type == Type::Factor ? ColumnKind::Factor
                            : plan.type == Type::Dates  ? ColumnKind::Variate
                                                        : NumberKind(plan);
    DataColumn* column = NewColumnWithValues(ds, kind, plan.name, ds.rowCount);
    if (column == nullptr) return true;  // the column limit: skipped
    // Limits the loops of the readers to the cells the column has.
    const std::int64_t n = std::min<std::int64_t>(plan.count, ds.rowCount);
    bool ok = true;
    switch (plan.type) {
      case Type::Numbers: ok = ReadNumbers(*column, plan, n); break;
      case Type::Texts: ok = ReadTextColumn(*column, plan, n); break;
      case Type::Factor: ok = ReadFactor(*column, plan, n); break;
      case Type::Dates: ok = ReadDates(*column, plan, n); break;
      case Type::Skip: break;
    }
    column->decimals = -1;
    // Has to follow the reading, since the width is measured from the cells and labels just
    // stored.
    splus::SetColumnWidth(*column, 3, 3);
    MarkColumnChanged(*column, false);
    return ok;
  }

  bool ReadNumbers(DataColumn& column, const ColumnPlan& plan, std::int64_t n) {
    const std::size_t size = ValueSize(plan.mode);
    for (std::int64_t i = 0; i < n; ++i) {
      const std::uint64_t at = plan.offset + static_cast<std::uint64_t>(i) * size;
      double v = 0;
      std::int32_t k = 0;
      bool read;
      if (plan.mode == kDouble) read = SplusDouble(in_, at, v);
      else if (plan.mode == kSingle) read = SplusFloat(in_, at, v);
      else read = SplusInt(in_, at, k);
      if (!read) return false;
      if (plan.mode == kLogical || plan.mode == kInteger) {
        // The cell is left as it was created. The test applies to integers only, so it must come
        // before the conversion to double.
        if (k == kNaMarker) continue;
        // Any nonzero logical becomes 1, so a stored 5 reads as 1.
        v = plan.mode == kLogical ? (k != 0 ? 1.0 : 0.0) : static_cast<double>(k);
      }
      column.numbers[static_cast<std::size_t>(i)] = CleanNumber(v, column.dataSet->missingValue);
    }
    return true;
  }

  static double CleanNumber(double v, double missing) {
    // The missing value is the bottom of the number range: whatever lies at or below it, and NaN
    // and the infinities, are stored as missing. Larger numbers are capped at kLargestValue.
    if (!std::isfinite(v) || v <= missing) return missing;
    return std::min(v, kLargestValue);
  }

  bool ReadTextColumn(DataColumn& column, const ColumnPlan& plan, std::int64_t n) {
    // At most `n` texts come back, so the index below stays within the rows.
    const auto texts = ReadTexts(in_, plan.offset, n);
    if (!texts) return false;
    TextCuts cuts;
    for (std::size_t i = 0; i < texts->size(); ++i) {
      // Keep gets the text as it was read, before spaces are trimmed, so cuts are judged on the
      // untrimmed text.
      std::string_view text = cuts.Keep((*texts)[i]);
      column.texts.Set(i, state_.settings.trimTexts ? TrimSpaces(text, kMaxTextLength) : std::string(text));
    }
    // The column's address is held until Build prints the warnings, so the data set must not move
    // its columns while later ones are added.
    if (cuts.cut()) cutColumns_.emplace_back(&column, cuts);
    return true;
  }

  bool ReadFactor(DataColumn& column, const ColumnPlan& plan, std::int64_t n) {
    std::int32_t highest = 0;
    for (std::int64_t i = 0; i < n; ++i) {
      std::int32_t code;
      if (!SplusInt(in_, plan.offset + 4 * static_cast<std::uint64_t>(i), code)) return false;
      // Codes outside 1 to 99999, the missing marker among them, leave the cell as it was created
      // and do not raise `highest`.
      if (code < 1 || code > kHighestFactorCode) continue;
      column.numbers[static_cast<std::size_t>(i)] = code;
      highest = std::max(highest, code);
    }
    if (highest > 0) column.levelCount = highest;
    // Levels that no row uses still have their labels: at least the highest code.
    if (plan.labels && plan.labels->length >= highest && plan.labels->length > 0 && plan.labels->mode == kCharacter) {
      // Reached only when the stated number of labels covers every code. With codes up to 4, three
      // labels are ignored and the factor stays without text labels, while five are used and give
      // 5 levels.
      const auto labels = ReadTexts(in_, plan.labels->offset, plan.labels->length);
      // The block may hold fewer texts than the component's length states. If they no longer cover
      // the highest code, the file is refused, as a row would point at a label that does not
      // exist.
      if (!labels || static_cast<std::int64_t>(labels->size()) < highest) return false;
      column.labels.clear();
      for (const std::string& label : *labels) column.labels.emplace_back(Utf8Prefix(label, kMaxLabelLength));
      // Replaces the count taken from the codes, so that levels no row uses are counted too.
      column.levelCount = static_cast<std::int32_t>(column.labels.size());
      column.levelKind = LevelKind::TextLabels;
      column.displayFormat = DisplayFormat::General;
      column.alignment = 0;
    }
    return true;
  }

  bool ReadDates(DataColumn& column, const ColumnPlan& plan, std::int64_t n) {
    column.displayFormat = DisplayFormat::Date;
    const double missing = column.dataSet->missingValue;
    double origin = DayNumberFromDate(plan.originDay, plan.originMonth, plan.originYear, column.dateBase, missing);
    // If the origin gives no usable day number, the days are counted from 0; added to the missing
    // value they would make meaningless dates.
    if (origin <= missing) origin = 0;
    for (std::int64_t i = 0; i < n; ++i) {
      std::int32_t days;
      if (!SplusInt(in_, plan.offset + 4 * static_cast<std::uint64_t>(i), days)) return false;
      // With the default origin, a stored 31 is 1 February 1960.
      if (days != kNaMarker) column.numbers[static_cast<std::size_t>(i)] = origin + days;
    }
    return true;
  }

  ConverterState& state_;
  ByteCursor in_;
  std::string name_;
  bool matrix_ = false;
  bool namesFromFile_ = false;
  std::vector<ColumnPlan> plans_;
  std::optional<ColumnPlan> rowNames_;
  std::vector<std::pair<const DataColumn*, TextCuts>> cutColumns_;  // said once the data set is made
};

}  // namespace

ReadResult ReadSplusDataFile(ConverterState& state, const ByteSource& input) { return SplusReader(state, input).Read(); }

}  // namespace tolvar::converter
