// Reading GAUSS files: the first word chooses the layout, whose header gives the counts,
// the element size, the names and types; the data follow the header (or fill the ".dat"
// file of a ".dht" header). Rows × columns × element size must lie inside the file before
// anything is allocated.
#include "converter/core/byte_cursor.h"
#include "converter/core/byte_io.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "converter/formats/gauss/gauss_format.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace tolvar::converter {
namespace gauss {

std::int64_t CountGaussRows(std::uint64_t fileSize, std::uint64_t recordSize) {
  // A record size of 0 gives no rows instead of a division by zero. An incomplete record at the
  // end is dropped: 100 bytes in records of 24 make 4 rows.
  return recordSize == 0 ? 0 : static_cast<std::int64_t>(fileSize / recordSize);
}

std::filesystem::path SiblingFile(const std::filesystem::path& path, std::string_view ending) {
  const std::string wanted = path.stem().string() + std::string(ending);
  // A bare file name has no parent path, and its sibling is then looked for in the current folder.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::error_code error;
  // The exact name is tried first, so it wins over a file that differs only in case and spares
  // reading the folder.
  if (std::filesystem::is_regular_file(folder / wanted, error)) return folder / wanted;
  // Errors go into `error` and end the search, so a folder that cannot be read counts as having no
  // sibling.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (conv::EqualsIgnoreCase(it->path().filename().string(), wanted) && it->is_regular_file(error)) return it->path();
  return {};
}

}  // namespace gauss

namespace {

// Limits the cells that are kept, rows times columns, and not the size of the file.
constexpr std::uint64_t kMaxCells = 200'000'000;
constexpr std::size_t kHeaderSize = 128;

// Fields at absolute offsets, in the header's byte order (big-endian when it is swapped);
// false past the end.
bool GaussU16(const ByteCursor& in, std::uint64_t at, std::uint32_t& v) {
  std::uint16_t u;
  if (!in.At(at).U16(u)) return false;
  v = u;
  return true;
}
bool GaussU32(const ByteCursor& in, std::uint64_t at, std::uint32_t& v) { return in.At(at).U32(v); }
// One element of `size` bytes (8, 4 or 2) as a number; 0 past the end.
double GaussNumber(const ByteCursor& in, std::uint64_t at, std::uint32_t size, bool swapped) {
  // The byte order is set anew for each element, because the header's order and that of the data
  // can differ (see `FfffLayout`).
  ByteCursor element = in.At(at);
  element.SetBigEndian(swapped);
  if (size == 2) {
    std::int16_t v = 0;
    element.I16(v);
    return v;
  }
  if (size == 4) {
    float v = 0;
    element.F32(v);
    return v;
  }
  double v = 0;
  element.F64(v);
  return v;
}
// Up to `n` bytes from `at`, as many as the file holds.
std::string_view GaussChars(const ByteCursor& in, std::uint64_t at, std::uint64_t n) {
  // The cursor is limited to the bytes left, so a field cut off by the end of the file comes back
  // shorter and does not fail.
  ByteCursor from = in.At(at);
  std::string_view chars;
  from.Bytes(std::min<std::uint64_t>(n, from.left()), chars);
  return chars;
}

// What a header says.
struct Layout {
  bool matrix = false;
  bool separateData = false;  // a ".dht" header: the data are in the ".dat" file
  bool byColumn = false;
  bool dataSwapped = false;
  // For a ".dht" header `rows` stays 0 until `Read` works it out from the size of the ".dat" file,
  // and `dataAt` stays 0 because the records start that file.
  std::uint32_t rows = 0, columns = 0, elementSize = 8;
  std::uint64_t namesAt = 0, nameSize = 0;  // no names when nameSize is 0
  std::uint64_t typesAt = 0;                // type bytes (single-file data sets)
  bool typesFromNames = false;              // ".dht": a name from "a" on is a character variable
  std::uint64_t dataAt = 0;
};

// Anything but 2 or 4 counts as 8, so the size is never 0 and `Read` can divide by it.
std::uint32_t ElementSize(std::uint32_t size) { return size == 4 || size == 2 ? size : 8; }
// 3 becomes 8, 8 stays 8 and 9 becomes 16. The type bytes are padded this way, so that the data
// start at a multiple of 8.
std::uint64_t RoundUp8(std::uint64_t n) { return (n + 7) / 8 * 8; }

// Matrix kind m: 1 × 1, a column of rows (32) and 4 bytes, or rows and columns (32 each).
bool MatrixShape(const ByteCursor& in, std::uint32_t kind, Layout& layout) {
  if (kind == 0) {
    layout.rows = layout.columns = 1;
    layout.dataAt = kHeaderSize;
    return true;
  }
  // Both larger kinds have two 32-bit words before the data, even where the second is not used, so
  // the data start at 136.
  layout.dataAt = kHeaderSize + 8;
  layout.columns = 1;
  if (!GaussU32(in, kHeaderSize, layout.rows)) return false;
  return kind == 1 || (kind == 2 && GaussU32(in, kHeaderSize + 4, layout.columns));
}

// The single-file layout of a header whose first word is 0 (big-endian).
bool BigEndianLayout(ByteCursor& in, Layout& layout) {
  std::uint32_t second, magic, zero, value;
  // The magic number is read before the cursor is switched to big-endian. That is why it is
  // compared both as read and with its bytes reversed.
  if (!GaussU16(in, 2, second) || second != 0 || !GaussU32(in, 4, magic)) return false;
  in.SetBigEndian(true);
  layout.dataSwapped = true;
  const std::uint32_t other = __builtin_bswap32(magic);
  if (magic == 0xEECACACA || other == 0xEECACACA) {
    if (!GaussU32(in, 20, layout.rows) || !GaussU32(in, 24, layout.columns) || !GaussU32(in, 28, zero) || zero != 0 ||
        !GaussU32(in, 32, value))
      return false;
    // With 3 columns the names take 24 bytes from 128, the type bytes start at 152, and the data
    // at 152 + 8 = 160.
    layout.elementSize = ElementSize(value);
    layout.namesAt = kHeaderSize;
    layout.nameSize = 8;
    layout.typesAt = kHeaderSize + 8ULL * layout.columns;
    layout.dataAt = layout.typesAt + RoundUp8(layout.columns);
    return true;
  }
  if (magic == 0xEECDCDCD || other == 0xEECDCDCD) {
    layout.matrix = true;
    return GaussU32(in, 20, zero) && zero == 0 && GaussU32(in, 24, value) && MatrixShape(in, value, layout);
  }
  return false;
}

bool FfffLayout(ByteCursor& in, Layout& layout) {
  std::uint32_t second, zero, order, magic;
  // A word of zeros reads the same in both byte orders, so it can be checked before the order is
  // known.
  if (!GaussU16(in, 2, second) || second != 0xFFFF || !GaussU32(in, 4, zero) || zero != 0 || !GaussU32(in, 28, magic))
    return false;
  std::uint32_t kind = magic;
  // These are the two accepted magic numbers with their bytes reversed, which shows a big-endian
  // header. The cursor has to be switched here, before the sizes and counts are read.
  if (magic == 0x01EFCDAB || magic == 0x02EFCDAB) {
    in.SetBigEndian(true);
    kind = __builtin_bswap32(magic);
  }
  if (kind != 0xABCDEF01 && kind != 0xABCDEF02) return false;
  std::uint32_t size, matrixKind, storage;
  if (!GaussU32(in, 20, order) || !GaussU32(in, 48, size) || !GaussU32(in, 52, zero) || zero != 0 ||
      !GaussU32(in, 60, matrixKind) || !GaussU32(in, 64, storage))
    return false;
  // The order of the data comes from a field of its own, separate from the order of the header
  // just found.
  layout.dataSwapped = order != 0;
  layout.elementSize = ElementSize(size);
  layout.byColumn = storage == 2;
  if (kind == 0xABCDEF01) {
    layout.matrix = true;
    return MatrixShape(in, matrixKind, layout);
  }
  if (!GaussU32(in, 80, layout.rows) || !GaussU32(in, 84, layout.columns)) return false;
  layout.namesAt = kHeaderSize;
  layout.nameSize = 32;
  // Names have 32 bytes in this layout: with 3 columns the types start at 128 + 96 = 224 and the
  // data at 232.
  layout.typesAt = kHeaderSize + 32ULL * layout.columns;
  layout.dataAt = layout.typesAt + RoundUp8(layout.columns);
  return true;
}

bool HeaderLayout(ByteCursor& in, std::uint32_t first, Layout& layout) {
  std::uint32_t value, flags;
  switch (first) {
    case 0x0000: return BigEndianLayout(in, layout);
    case 0xFFFF: return FfffLayout(in, layout);
    case 0xDADA:
      // The two ".dht" headers hold the same facts at different places, and the second has room
      // for a 32-bit column count. Both leave the switch with `break` for the shared part below,
      // while the matrix headers return at once with 8-byte elements.
      if (!GaussU16(in, 6, layout.columns) || !GaussU16(in, 12, value) || !GaussU16(in, 22, flags)) return false;
      break;
    case 0xEEDA:
      if (!GaussU16(in, 2, value) || !GaussU32(in, 8, layout.columns) || !GaussU16(in, 28, flags)) return false;
      break;
    case 0xDDDD:
      layout.matrix = true;
      layout.dataAt = 16;
      return GaussU16(in, 2, layout.rows) && GaussU16(in, 4, layout.columns);
    case 0xEEDD:
      layout.matrix = true;
      layout.dataAt = 16;
      return GaussU32(in, 4, layout.rows) && GaussU32(in, 8, layout.columns);
    default: return false;
  }
  // A header with this flag set is refused.
  if ((flags & 4) != 0) return false;
  layout.elementSize = ElementSize(value);
  layout.separateData = true;
  layout.namesAt = kHeaderSize;
  layout.nameSize = 8;
  layout.typesFromNames = true;
  return true;
}

// Bytes up to the first zero byte, without trailing blanks.
std::string FieldText(std::string_view bytes) {
  // Without a zero byte `find` returns its largest value, and the minimum then keeps the whole
  // field.
  bytes = bytes.substr(0, std::min(bytes.find('\0'), bytes.size()));
  while (!bytes.empty() && bytes.back() == ' ') bytes.remove_suffix(1);
  return conv::TextFileToUtf8(bytes);
}

// Cuts the folder and the last ending off the path, for either kind of slash or a drive colon:
// "C:\trial\yield.dat" gives "yield".
std::string DataSetName(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/:");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  const std::size_t dot = path.rfind('.');
  if (dot != std::string_view::npos) path = path.substr(0, dot);
  return std::string(Utf8Prefix(path, kMaxNameLength));
}

class GaussReader {
 public:
  // Only refers to the state and the input, so both must outlive the reader.
  GaussReader(ConverterState& state, const ByteSource& input) : state_(state), input_(input), header_(input.bytes) {}

  ReadResult Read() {
    std::uint16_t first = 0;
    if (!ByteCursor(input_.bytes).U16(first)) return Fail(0);
    Layout layout;
    // Also sets the byte order of `header_`, which `Build` later uses for the names and types.
    if (!HeaderLayout(header_, first, layout)) return Fail(0);
    ByteCursor data = header_;
    if (layout.separateData) {
      const std::filesystem::path sibling = gauss::SiblingFile(input_.name, ".dat");
      std::string error;
      if (sibling.empty() || !dataFile_.Load(sibling, error)) return Fail(0);
      data = ByteCursor(dataFile_.bytes());
      const std::uint64_t record = static_cast<std::uint64_t>(layout.elementSize) * layout.columns;
      // The count is capped so that it fits 32 bits without wrapping. A capped count is then
      // refused below, where more than INT32_MAX rows fail.
      layout.rows = static_cast<std::uint32_t>(std::min<std::int64_t>(gauss::CountGaussRows(data.size(), record), UINT32_MAX));
    }
    // The names and types, then every element, must lie inside the file.
    const std::uint64_t columns = layout.columns, rows = layout.rows;
    // Rules out zero columns as well, which the divisions below depend on.
    if (rows < 1 || columns < 1 || rows > INT32_MAX) return Fail(0);
    // The inner minimum keeps the subtraction from wrapping when the header ends before the names.
    // Dividing the space left, where multiplying the count could overflow, is the way all these
    // checks are made.
    if (layout.nameSize != 0 && columns > (header_.size() - std::min(header_.size(), layout.namesAt)) / layout.nameSize)
      return Fail(static_cast<std::int64_t>(layout.namesAt));
    if (layout.typesAt != 0 && RoundUp8(columns) > header_.size() - std::min(header_.size(), layout.typesAt))
      return Fail(static_cast<std::int64_t>(layout.typesAt));
    const std::uint64_t available = data.size() - std::min(data.size(), layout.dataAt);
    if (columns > available / layout.elementSize || rows > available / layout.elementSize / columns)
      return Fail(static_cast<std::int64_t>(layout.dataAt));
    // The check above used all columns, because skipped ones still take space in the file. The
    // cell limit counts only those that will be stored. Both factors are below 2^31, so their
    // product fits 64 bits.
    const std::uint64_t kept = std::min<std::uint64_t>(columns, static_cast<std::uint64_t>(std::max(state_.columnLimit, 0)));
    if (rows * kept > kMaxCells)
      return ReadError{ExitCode::DataTooLarge, "Error: Data too large for this version of SheetMill!\n"};
    return Build(layout, data);
  }

 private:
  ReadResult Fail(std::int64_t offset) const { return ReadError{ExitCode::ReadFailed, "", offset}; }

  // Creates all columns first and then fills them. `Read` must have checked the layout against the
  // file, since values past the end would come out as 0 here and not as an error.
  ReadResult Build(const Layout& layout, const ByteCursor& data) {
    DataSet& ds = state_.NewCurrentDataSet();
    ds.name = DataSetName(input_.name);
    state_.MakeValid(ds.name);
    ds.structureKind = layout.matrix ? StructureKind::Matrix : StructureKind::Columns;
    ds.rowCount = static_cast<std::int32_t>(layout.rows);
    if (!CreateRowIndex(ds)) return Fail(0);
    if (layout.columns > static_cast<std::uint32_t>(ds.columnLimit))
      state_.Print(Sprintf("Warning Columns above %li NOT transfered!\n", static_cast<long>(ds.columnLimit)));
    std::vector<DataColumn*> columns;
    for (std::uint32_t j = 0; j < layout.columns; ++j) {
      std::string name;
      bool text = false;
      if (layout.nameSize != 0) {
        // The text test looks at the name as stored, so it must come before `MakeValid`, which may
        // change it. In a ".dht" header "crop" is a text column and "CROP" a numeric one; in the
        // other layouts a type byte of 0 means text.
        name = FieldText(GaussChars(header_, layout.namesAt + j * layout.nameSize, layout.nameSize));
        if (layout.typesFromNames) text = !name.empty() && static_cast<unsigned char>(name[0]) >= 'a';
        else text = GaussChars(header_, layout.typesAt + j, 1) == std::string_view("\0", 1);
        state_.MakeValid(name);
      } else {
        name = layout.matrix ? std::to_string(j + 1) : state_.DefaultName();
      }
      const ColumnKind kind = layout.matrix ? ColumnKind::MatrixColumn : text ? ColumnKind::Text : ColumnKind::Variate;
      DataColumn* column = NewColumnWithValues(ds, kind, name, ds.rowCount);
      // Stops at the first column that cannot be created. `columns` holds only the finished ones,
      // and only those are filled below.
      if (column == nullptr) break;
      column->itemSize = 25;
      column->displayFormat = text ? DisplayFormat::General : DisplayFormat::SignificantDigits;
      column->decimals = -1;
      columns.push_back(column);
    }
    const std::uint64_t rows = layout.rows, size = layout.elementSize;
    for (std::size_t j = 0; j < columns.size(); ++j) {
      DataColumn& column = *columns[j];
      for (std::uint64_t r = 0; r < rows; ++r) {
        // Row by row, the step is the file's full column count, not the number of columns kept.
        // For 3 rows of 2 columns, the second value of the second row is element 1 * 2 + 1 = 3, or
        // 1 * 3 + 1 = 4 when stored by column.
        const std::uint64_t index = layout.byColumn ? j * rows + r : r * layout.columns + j;
        const std::uint64_t at = layout.dataAt + index * size;
        if (IsTextKind(column.kind))
          column.texts.Set(r, Utf8Prefix(FieldText(GaussChars(data, at, size)), kMaxTextLength));
        else column.numbers[r] = Clean(GaussNumber(data, at, layout.elementSize, layout.dataSwapped), ds.missingValue);
      }
      SetWidth(column);
      MarkColumnChanged(column, false);
    }
    return std::nullopt;
  }

  static double Clean(double v, double missing) {
    // Infinite values and NaN become missing, and so does anything at or below the missing value,
    // which could not be told apart from it.
    if (!std::isfinite(v) || v <= missing) return missing;
    return std::min(v, kLargestValue);
  }

  static void SetWidth(DataColumn& column) {
    int tracked = 0;
    if (IsTextKind(column.kind)) {
      for (std::size_t i = 0; i < column.texts.size(); ++i)
        tracked = std::max(tracked, static_cast<int>(Utf8Length(column.texts[i])));
      // For a text column `levelCount` holds the length of its longest text.
      column.levelCount = tracked;
    } else {
      for (double v : column.numbers) {
        const double a = std::fabs(v);
        if (v <= column.dataSet->missingValue || a == 0) continue;
        // Estimates the digits before the point, or the zeros after it: 250 has a logarithm of
        // about 2.4 and needs 3, and 0.02 has about -1.7 and needs 2. Numbers beyond this range
        // count as 12 wide.
        if (a >= 1e-10 && a <= 1e10) tracked = std::max(tracked, static_cast<int>(std::fabs(std::trunc(std::log10(a)))) + 1);
        else tracked = std::max(tracked, 12);
      }
    }
    // The name gets two extra places, and the width is at most 20 however long the name or the
    // texts are.
    const int name = column.name.empty() ? 3 : static_cast<int>(Utf8Length(column.name)) + 2;
    column.width = std::min(20, std::max(tracked, name));
  }

  ConverterState& state_;
  const ByteSource& input_;
  ByteCursor header_;
  // Owns the bytes of the ".dat" file. The cursor passed to `Build` points into them, so they have
  // to last as long as the reader.
  FileBytes dataFile_;
};

}  // namespace

ReadResult ReadGaussDataSet(ConverterState& state, const ByteSource& input) { return GaussReader(state, input).Read(); }

}  // namespace tolvar::converter
