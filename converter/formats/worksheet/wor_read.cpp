// Reading a worksheet file's data columns (with the labels of their label columns).
// Every offset and count from the file is checked against the file's size.
#include "converter/core/byte_cursor.h"
#include "converter/core/cell_text.h"
#include "converter/core/dataset.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "converter/formats/worksheet/worksheet_format.h"
#include "platform/conventions/number_word.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tolvar::converter {
namespace {

namespace ws = tolvar::worksheet;

constexpr std::uint8_t kCR = 0x0D;
constexpr std::int64_t kMaxMemoryBytes = 160'000'000;

// A fault in the file: which part and where.
class Damaged : public std::runtime_error {
 public:
  explicit Damaged(const std::string& what, std::int64_t offset = -1) : std::runtime_error(what), offset_(offset) {}
  std::int64_t offset() const { return offset_; }

 private:
  std::int64_t offset_;
};

// The reader's "no data" outcome: a warning line, and the run ends as unreadable.
ReadError NoColumnData(const std::string& path) {
  return {ExitCode::ReadFailed, Sprintf("Warning: No column data in TOLVAR file %.100s!\n", path.c_str())};
}

class Reader {
 public:
  // The file's first header number names the rule of its writer.
  explicit Reader(std::span<const std::uint8_t> bytes)
      : bytes_(bytes), maker_(bytes.size() >= 120 ? ws::RealWriterOf(ws::ReadInt32(bytes, 115)) : ws::RealWriter::FrontEnd) {}
  std::int64_t size() const { return static_cast<std::int64_t>(bytes_.size()); }

  void Need(std::int64_t offset, std::int64_t length, const char* what) const {
    if (offset < 0 || length < 0 ||
        !bytes_.Holds(static_cast<std::uint64_t>(offset), static_cast<std::uint64_t>(length)))
      throw Damaged(Sprintf("%s at byte %lld runs past the end of the file", what, static_cast<long long>(offset)),
                    offset);
  }
  std::int32_t Int(std::int64_t offset, const char* what) const { return ws::ReadInt32(Field(offset, 5, what), 0); }
  // A number as it was typed, whichever program wrote its word (TypedWordValue), so that every
  // format written from it shows that decimal.
  double Real(std::int64_t offset, const char* what) const { return RealAt(Field(offset, 5, what).data()); }
  // The same of a word whose five bytes the caller has found in the file.
  double RealAt(const std::uint8_t* word) const { return ws::TypedWordValue(ws::NumberWordValue(word), maker_); }
  // A text item: the bytes up to its CR (at most `max`); the offset moves past the CR.
  std::string Item(std::int64_t& offset, std::size_t max, const char* what) const {
    const std::span<const std::uint8_t> rest = Field(offset, size() - offset, what);
    const std::string text = ws::ReadStringFromBytes(rest, 0, kCR, max);
    const std::int64_t end = offset + static_cast<std::int64_t>(text.size());
    if (text.size() >= rest.size() || rest[text.size()] != kCR)
      throw Damaged(Sprintf("%s at byte %lld has no end", what, static_cast<long long>(offset)), offset);
    offset = end + 1;
    return text;
  }
  std::string Bytes(std::int64_t offset, std::int64_t length, const char* what) const {
    const std::span<const std::uint8_t> field = Field(offset, length, what);
    return std::string(reinterpret_cast<const char*>(field.data()), field.size());
  }
  // The `length` bytes at `offset`, which must be in the file.
  std::span<const std::uint8_t> Field(std::int64_t offset, std::int64_t length, const char* what) const {
    Need(offset, length, what);
    std::span<const std::uint8_t> field;
    bytes_.At(static_cast<std::uint64_t>(offset)).Take(static_cast<std::uint64_t>(length), field);
    return field;
  }

 private:
  ByteCursor bytes_;
  ws::RealWriter maker_;
};

struct KindEntry {
  std::int32_t count, length, offset, bytesPerElement, bytesPerItem, inUse;
};

std::string TrimRight(std::string s) {
  while (s.size() > 1 && s.back() == ' ') s.pop_back();
  return s;
}

// The fixed header: the header numbers C, the title, the file's missing-value codes and the
// element table of strings, label columns, constants and data columns.
struct Header {
  std::int32_t C[14];
  std::string title;
  int fileCodeCount = 0;
  std::array<double, 3> fileCodes{};
  KindEntry kinds[5];
  const KindEntry& strings() const { return kinds[0]; }
  const KindEntry& labels() const { return kinds[1]; }
  const KindEntry& constants() const { return kinds[2]; }
  const KindEntry& data() const { return kinds[3]; }
};

Header ReadHeader(const Reader& in) {
  in.Need(0, 350, "the header");
  Header h;
  for (int i = 0; i < 14; ++i) h.C[i] = in.Int(115 + 5 * i, "a header number");
  const std::int64_t titleLength = std::clamp<std::int64_t>(h.C[11], 0, 100);
  h.title = in.Bytes(11, titleLength, "the title");
  if (const std::size_t cr = h.title.find('\r'); cr != std::string::npos) h.title.resize(cr);
  h.fileCodeCount = std::clamp(h.C[13], 0, 3);
  for (int i = 0; i < 3; ++i) h.fileCodes[static_cast<std::size_t>(i)] = in.Real(185 + 5 * i, "a missing-value code");
  for (int kind = 0; kind < 5; ++kind) {
    std::int32_t v[6];
    for (int j = 0; j < 6; ++j) v[j] = in.Int(200 + 30 * kind + 5 * j, "the element table");
    h.kinds[kind] = {v[0], v[1], v[2], v[3], v[4], v[5]};
  }
  return h;
}

// Refuses element counts that cannot be read; nothing when the data columns can be.
ReadResult CheckCounts(const Header& h, const std::string& path) {
  const std::int64_t xCount = h.data().count;
  const std::int64_t rows = h.data().length;
  // rows * xCount * 8 >= kMaxMemoryBytes, by division: the product of two counts from
  // the file can overflow.
  if (xCount > 0 && rows > 0 && rows > (kMaxMemoryBytes / 8 - 1) / xCount)
    return ReadError{ExitCode::ReadFailed, "Error: Not enough memory to read TOLVAR file!\n"};
  if (xCount <= 0 || rows <= 0) return NoColumnData(path);
  const KindEntry& L = h.labels();
  const KindEntry& S = h.strings();
  const KindEntry& K = h.constants();
  if (xCount > 4096 || L.count < 0 || L.count > 4096 || S.count < 0 || S.count > 4096 || K.count < 0 ||
      K.count > 1000000)
    throw Damaged("the element table holds impossible counts");
  return std::nullopt;
}

// The attribute area after the header: 25 attribute strings (S0 is the first, L0 the sixth,
// X0 and X2 the sixteenth and eighteenth), the link strings, the name lengths and the names.
struct Attributes {
  std::string items[25];
  std::string link1, link2, nameLengths, names;
  const std::string& S0() const { return items[0]; }
  const std::string& L0() const { return items[5]; }
  const std::string& X0() const { return items[15]; }
  const std::string& X2() const { return items[17]; }
};

Attributes ReadAttributes(const Reader& in, const Header& h, std::span<const std::uint8_t> bytes) {
  Attributes a;
  std::int64_t at = 350;
  for (std::string& item : a.items) item = in.Item(at, 32767, "an attribute string");
  a.link1 = in.Item(at, 32767, "link string 1");
  a.link2 = in.Item(at, 32767, "link string 2");
  a.nameLengths = in.Item(at, 32767, "the name-length string");
  const bool oneBlock = h.C[7] > 3;
  const std::int64_t blockCount = oneBlock ? 1 : h.C[7] + 1;
  const std::int64_t width = oneBlock ? h.C[7] : (h.C[8] > 0 && h.C[8] <= 32767 ? h.C[8] : 255);
  if (blockCount < 1 || width < 1 || width > 65535) throw Damaged("the name blocks have an impossible size");
  for (std::int64_t b = 0; b < blockCount; ++b) {
    in.Need(at, 0, "a name block");
    a.names += ws::ReadStringFromBytes(bytes, static_cast<std::size_t>(at), kCR, static_cast<std::size_t>(width));
    at += width + 1;
  }
  return a;
}

// The label columns: label m of column l, and how many labels a column holds.
class LabelArea {
 public:
  LabelArea(const Reader& in, const Header& h, const Attributes& a)
      : in_(in), L_(h.labels()), L0_(a.L0()), width_(std::clamp<std::int64_t>(h.C[12], 1, 255)) {}
  std::string Label(std::int64_t column, std::int64_t label) const {
    const std::int64_t at = static_cast<std::int64_t>(L_.offset) + column * L_.bytesPerElement + label * L_.bytesPerItem;
    std::string cell = in_.Bytes(at, width_, "a label");
    if (const std::size_t cr = cell.find('\r'); cr != std::string::npos) cell.resize(cr);
    return conv::Cp1252ToUtf8(TrimRight(cell));
  }
  std::int64_t CountOf(std::int64_t column) const {
    if (column < 0 || static_cast<std::size_t>(column) >= L0_.size()) return 0;
    return std::min<std::int64_t>(std::max(static_cast<unsigned char>(L0_[static_cast<std::size_t>(column)]) - 32, 0),
                                  std::max(L_.length, 0));
  }
  std::int32_t columns() const { return L_.count; }

 private:
  const Reader& in_;
  const KindEntry& L_;
  const std::string& L0_;
  std::int64_t width_;
};

// Strings, label columns and constants are kept for a command file written later.
void KeepExtras(WorksheetReadExtras& extras, const Reader& in, const Header& h, const Attributes& a,
                const LabelArea& labels) {
  extras = WorksheetReadExtras{};
  extras.read = true;
  extras.title = conv::Cp1252ToUtf8(h.title);
  extras.fileCodes = h.fileCodes;
  extras.fileCodeCount = h.fileCodeCount;
  const KindEntry& S = h.strings();
  for (std::int32_t i = 0; i < S.count; ++i) {
    const bool holds = static_cast<std::size_t>(i) < a.S0().size() && static_cast<unsigned char>(a.S0()[i]) > ' ';
    std::string text;
    if (holds) {
      const std::int64_t offset = static_cast<std::int64_t>(S.offset) + static_cast<std::int64_t>(i) * S.bytesPerItem;
      text = TrimRight(in.Bytes(offset, std::min<std::int64_t>(80, std::max(S.length, 0)), "a string"));
    }
    extras.strings.push_back(conv::Cp1252ToUtf8(text));
  }
  for (std::int32_t l = 0; l < labels.columns(); ++l) {
    std::vector<std::string> column;
    for (std::int64_t m = 0; m < labels.CountOf(l); ++m) column.push_back(labels.Label(l, m));
    extras.labelColumns.push_back(std::move(column));
  }
  const KindEntry& K = h.constants();
  for (std::int32_t i = 0; i < K.count; ++i)
    extras.constants.push_back(
        in.Real(static_cast<std::int64_t>(K.offset) + static_cast<std::int64_t>(i) * K.bytesPerItem, "a constant"));
}

// Missing codes: the file's first code is missing, codes 2 and 3 are kept, and the codes
// of the option /m replace the file's first codes.
class MissingCodeRule {
 public:
  MissingCodeRule(const Header& h, const WorksheetMissingCodes& given) : h_(h) {
    for (int i = 0; i < given.count && i < 3; ++i) {
      actions_[i] = Action::Replace;
      replacements_[i] = given.codes[static_cast<std::size_t>(i)];
    }
  }
  double operator()(double v) const {
    for (int i = 0; i < h_.fileCodeCount; ++i) {
      if (v == h_.fileCodes[static_cast<std::size_t>(i)]) {
        switch (actions_[i]) {
          case Action::Missing: return kMissingValue;
          case Action::Keep: return v;
          case Action::Replace: return replacements_[i];
        }
      }
    }
    return v < -ws::kLargestWorksheetNumber ? kMissingValue : v;
  }

 private:
  enum class Action { Missing, Keep, Replace };
  const Header& h_;
  Action actions_[3] = {Action::Missing, Action::Keep, Action::Keep};
  double replacements_[3] = {0, 0, 0};
};

// Each data column's length (two characters each in X0), and the longest in `rowCount`.
std::vector<std::int64_t> ColumnLengths(const Header& h, const Attributes& a, std::int64_t& rowCount) {
  const std::int64_t xCount = h.data().count;
  const std::string& X0 = a.X0();
  std::vector<std::int64_t> lengths(static_cast<std::size_t>(xCount), 0);
  rowCount = 0;
  for (std::int64_t i = 0; i < xCount; ++i) {
    if (static_cast<std::size_t>(2 * i + 1) >= X0.size()) break;
    const std::int64_t length = (static_cast<unsigned char>(X0[static_cast<std::size_t>(2 * i)]) - 32) * 224 +
                                (static_cast<unsigned char>(X0[static_cast<std::size_t>(2 * i + 1)]) - 32);
    lengths[static_cast<std::size_t>(i)] = std::clamp<std::int64_t>(length, 0, h.data().length);
    rowCount = std::max(rowCount, lengths[static_cast<std::size_t>(i)]);
  }
  return lengths;
}

// Data column i's name: the n characters before its marker byte (i + 129) in the names.
std::string ColumnName(ConverterState& state, const Attributes& a, std::int64_t i) {
  std::string name;
  if (static_cast<std::size_t>(i) < a.nameLengths.size()) {
    const std::int64_t n = static_cast<unsigned char>(a.nameLengths[static_cast<std::size_t>(i)]) - 32;
    const std::size_t marker = i + 129 <= 255 ? a.names.find(static_cast<char>(i + 129)) : std::string::npos;
    if (n > 0 && marker != std::string::npos && static_cast<std::int64_t>(marker) >= n)
      name = a.names.substr(marker - static_cast<std::size_t>(n), static_cast<std::size_t>(n));
  }
  name = TrimSpaces(conv::Cp1252ToUtf8(name), kMaxNameLength);
  if (name.empty() || name == " ") name = Sprintf("X%li", static_cast<long>(i + 1));
  else state.MakeValid(name);
  return name;
}

// Reads data column i's values into the column; the largest value.
double ReadColumnValues(const Reader& in, const Header& h, std::int64_t i, std::int64_t length,
                        const MissingCodeRule& missing, DataColumn& column) {
  const KindEntry& X = h.data();
  const std::int64_t start = static_cast<std::int64_t>(X.offset) + i * X.bytesPerElement;
  const std::span<const std::uint8_t> words = in.Field(start, length * std::max(X.bytesPerItem, 5), "a data column");
  // Words a step of 0 or more apart all lie in that span; a backward step is checked word by word.
  const bool inSpan = X.bytesPerItem >= 0;
  double largest = 0;
  for (std::int64_t j = 0; j < length; ++j) {
    const std::int64_t at = j * X.bytesPerItem;
    const double v = missing(inSpan ? in.RealAt(words.data() + at) : in.Real(start + at, "a data value"));
    column.numbers[static_cast<std::size_t>(j)] = v;
    if (v > kMissingValue) largest = std::max(largest, v);
  }
  return largest;
}

// A factor's level count and the labels of the label column linked to data column i.
void AttachFactorLabels(ConverterState& state, const Attributes& a, const LabelArea& labels, std::int64_t i,
                        double largest, DataColumn& column) {
  // Limited before the conversion: a huge factor code cannot be held as a count.
  const std::int64_t levels = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::min(std::ceil(largest), 2147483647.0)));
  column.levelCount = static_cast<std::int32_t>(levels);
  std::int64_t labelColumn = -1;
  for (std::size_t p = 0; p + 1 < a.link1.size(); ++p) {
    if (a.link1[p] == 0x03 && static_cast<unsigned char>(a.link1[p + 1]) == i + 33) {
      if (p + 1 < a.link2.size() && a.link2[p] == 0x01) {
        labelColumn = static_cast<unsigned char>(a.link2[p + 1]) - 33;
        break;
      }
    }
  }
  if (labelColumn < 0 || labelColumn >= labels.columns()) return;
  if (labels.CountOf(labelColumn) < levels) {
    state.Print(Sprintf("Warning: Too few labels for factor %.80s!\n", column.name.c_str()));
    return;
  }
  for (std::int64_t m = 0; m < levels; ++m) {
    std::string label = std::string(Utf8Prefix(labels.Label(labelColumn, m), kMaxLabelLength));
    if (label.empty()) label.push_back(' ');
    column.labels.push_back(std::move(label));
  }
  column.levelKind = LevelKind::TextLabels;
  column.displayFormat = DisplayFormat::General;
}

// The data set of the data columns; false when none could be made.
bool ReadDataColumns(ConverterState& state, const Reader& in, const Header& h, const Attributes& a,
                     const LabelArea& labels, const std::vector<std::int64_t>& lengths, std::int64_t rowCount) {
  const MissingCodeRule missing(h, WorksheetStateOf(state).missing);
  DataSet& dataSet = state.NewCurrentDataSet();
  dataSet.keepsEmptyRows = true;
  dataSet.rowCount = static_cast<std::int32_t>(rowCount);
  CreateRowIndex(dataSet);
  if (!h.title.empty()) AppendDataSetNote(dataSet, conv::Cp1252ToUtf8(h.title));
  for (std::int64_t i = 0; i < static_cast<std::int64_t>(lengths.size()); ++i) {
    const std::int64_t length = lengths[static_cast<std::size_t>(i)];
    if (length <= 0) continue;
    const bool factor = static_cast<std::size_t>(i) < a.X2().size() && a.X2()[static_cast<std::size_t>(i)] == 'F';
    DataColumn* column =
        NewColumn(dataSet, factor ? ColumnKind::Factor : ColumnKind::Variate, ColumnName(state, a, i), factor ? 40 : 25);
    if (column == nullptr) {
      state.Print(Sprintf("Warning Columns above %li NOT transfered!\n", static_cast<long>(dataSet.columnLimit)));
      break;
    }
    AllocColumnValues(*column, rowCount);
    const double largest = ReadColumnValues(in, h, i, length, missing, *column);
    if (factor) AttachFactorLabels(state, a, labels, i, largest, *column);
    column->decimals = -1;
    column->sourceNumber = static_cast<std::int32_t>(i + 1);
    ComputeColumnWidth(*column);
  }
  return dataSet.ColumnCount() != 0;
}

}  // namespace

ReadResult ReadWorksheetFile(ConverterState& state, const ByteSource& input) {
  const Reader in(input.bytes);
  const std::string& path = input.name;
  try {
    const Header header = ReadHeader(in);
    if (ReadResult refused = CheckCounts(header, path)) return refused;
    const Attributes attributes = ReadAttributes(in, header, input.bytes);
    const LabelArea labels(in, header, attributes);
    KeepExtras(WorksheetStateOf(state).read, in, header, attributes, labels);
    std::int64_t rowCount = 0;
    const std::vector<std::int64_t> lengths = ColumnLengths(header, attributes, rowCount);
    if (rowCount <= 0) return NoColumnData(path);
    if (!ReadDataColumns(state, in, header, attributes, labels, lengths, rowCount)) {
      state.current.reset();
      return NoColumnData(path);
    }
    return std::nullopt;
  } catch (const Damaged& damaged) {
    state.current.reset();
    return ReadError{ExitCode::ReadFailed,
                     Sprintf("Error: Cannot read TOLVAR worksheet %.100s: %s!\n", path.c_str(), damaged.what()),
                     damaged.offset()};
  } catch (const std::out_of_range&) {
    state.current.reset();
    return ReadError{ExitCode::ReadFailed,
                     Sprintf("Error: Cannot read TOLVAR worksheet %.100s: it is cut short!\n", path.c_str())};
  }
}

}  // namespace tolvar::converter
