// Reading the worksheet file: the header and attribute area when the reader is made, each
// element when asked for. Reads the front end's layout and the converter's alike.

#include "frontend/worksheet/file/layout.h"
#include "platform/conventions/number_word.h"
#include "frontend/worksheet/file/worksheet_file.h"
#include "platform/conventions/codepage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

namespace tolvar::worksheet {
namespace {

using namespace layout;

[[noreturn]] void NotAWorksheet() { throw WorksheetFileError(kNotAWorksheet); }

// A header integer; readers accept the real form too when it holds a whole 32-bit value.
std::int32_t HeaderInteger(std::span<const std::uint8_t> bytes, std::int64_t position) {
  // ReadServerReal takes both forms; isInteger tells which one was stored.
  const ServerNumber n = ReadServerReal(bytes, static_cast<std::size_t>(position));
  if (n.isInteger) return n.integer;
  // The range is tested before the cast, because converting a double outside 32 bits is undefined.
  // 3.0 passes; 3.5 and 3e9 are refused, and so is NaN, which is unequal to itself.
  if (n.real != std::trunc(n.real) || n.real < std::numeric_limits<std::int32_t>::min() ||
      n.real > std::numeric_limits<std::int32_t>::max())
    NotAWorksheet();
  return static_cast<std::int32_t>(n.real);
}

// True when offset + steps x stride + tail <= size, all of them non-negative, without overflow.
bool Fits(std::int64_t size, std::int64_t offset, std::int64_t steps, std::int64_t stride,
          std::int64_t tail) {
  // Dividing the room instead of multiplying first keeps hostile-sized counts from overflowing.
  // With size 1000, offset 400, 9 steps of 60 and tail 60: room is 600, 600 / 9 = 66 allows the
  // stride, 60 bytes remain and the tail just fits.
  if (offset < 0 || steps < 0 || stride < 0 || tail < 0 || offset > size) return false;
  std::int64_t room = size - offset;
  if (steps > 0 && stride > room / steps) return false;
  room -= steps * stride;
  return tail <= room;
}

// A text item of the attribute area: the bytes up to its CR, which must lie in the file.
std::string ReadItem(std::span<const std::uint8_t> bytes, std::int64_t& position) {
  // Each call leaves `position` just after the CR, so repeated calls walk the items in file order.
  // A CR right at `position` gives an empty item.
  const auto start = static_cast<std::size_t>(position);
  if (start >= bytes.size()) NotAWorksheet();
  const void* cr = std::memchr(bytes.data() + start, kCR, bytes.size() - start);
  if (cr == nullptr) NotAWorksheet();
  const auto end = static_cast<std::size_t>(static_cast<const std::uint8_t*>(cr) - bytes.data());
  position = static_cast<std::int64_t>(end) + 1;
  return std::string(reinterpret_cast<const char*>(bytes.data() + start), end - start);
}

// Character `index` (0-based) of an attribute string, nothing past its end.
std::optional<std::uint8_t> CharAt(const std::string& s, std::size_t index) {
  if (index >= s.size()) return std::nullopt;
  return static_cast<std::uint8_t>(s[index]);
}

// A count, lock value or degrees of freedom stored as the character n + 32; 0 when the
// string is too short or the character lies below the space.
std::int32_t SmallNumberAt(const std::string& s, std::size_t index) {
  const auto c = CharAt(s, index);
  // The space itself gives 0, '!' (33) gives 1 and byte 255 gives 223. CharAt returns an unsigned
  // byte, so the upper half does not turn negative here.
  return c && *c > kSmallNumberBias ? *c - kSmallNumberBias : 0;
}

// Strips spaces only, at both ends; a text of nothing but spaces becomes empty.
std::string TrimBlanks(std::string s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Column n's name: the count of characters of the name-length string just before the byte
// 128 + n in the names text.
std::string NameOf(std::int64_t column, const std::string& nameLengths, const std::string& names) {
  // For the names text 128 "WT" 129 "AGE" 130, column 2 has length 3 and its marker 130 stands at
  // index 7, so the name is the three characters from index 4. A column above 127 has no marker
  // byte and gets no name.
  const std::int32_t length = SmallNumberAt(nameLengths, static_cast<std::size_t>(column - 1));
  if (length == 0 || column + kNameBlockStart > 255) return {};
  const auto marker = names.find(static_cast<char>(column + kNameBlockStart));
  // A marker nearer to the start than the name is long would make the subtraction wrap, so such a
  // name is dropped.
  if (marker == std::string::npos || marker < static_cast<std::size_t>(length)) return {};
  return conv::Cp1252ToUtf8(std::string_view(names).substr(marker - length, length));
}

std::vector<Link> ParseLinks(const std::string& from, const std::string& to) {
  std::vector<Link> links;
  // A pair is a kind byte and a number character: byte 3 and then '"' (34) is number 2 of kind 3.
  // The two strings are read in step and the shorter one ends the loop, so a link lacking its
  // other half is not made.
  for (std::size_t p = 0; p + 1 < from.size() && p + 1 < to.size(); p += 2) {
    const auto kindFrom = static_cast<std::uint8_t>(from[p]);
    const auto kindTo = static_cast<std::uint8_t>(to[p]);
    const std::int32_t numberFrom = SmallNumberAt(from, p + 1);
    const std::int32_t numberTo = SmallNumberAt(to, p + 1);
    if (kindFrom >= kKindCount || kindTo >= kKindCount || numberFrom == 0 || numberTo == 0)
      continue;  // the spaces after the last pair
    links.push_back({{static_cast<ElementKind>(kindFrom), numberFrom},
                     {static_cast<ElementKind>(kindTo), numberTo}});
  }
  return links;
}

// Element numbers are 1-based. The test below 1 comes first, so the conversion to an unsigned size
// sees positive numbers only.
void CheckNumber(std::int32_t number, std::size_t count) {
  if (number < 1 || static_cast<std::size_t>(number) > count)
    throw std::out_of_range("element " + std::to_string(number) + " of " + std::to_string(count));
}

}  // namespace

WorksheetFileReader::WorksheetFileReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
  const auto size = static_cast<std::int64_t>(bytes.size());
  // The size is tested before bytes[0] is looked at, which also covers an empty span.
  if (size < kAttributeOffset || bytes[0] != kSignature) NotAWorksheet();
  Worksheet& ws = structure_;

  for (int i = 0; i < kHeaderIntegers; ++i)
    ws.header[i] = HeaderInteger(bytes, kHeaderOffset + 5 * i);
  for (int i = 0; i < 3; ++i)
    ws.missingCodes[i] = ReadServerReal(bytes, kMissingCodesOffset + 5 * i).value();
  for (int k = 0; k < kKindCount; ++k) {
    std::int32_t e[6];
    // Entries are five bytes apart and each kind has six, in the order count, length, offset,
    // bytes per element, bytes per item, in use. The offset of kind 3 is entry 6 x 3 + 2 = 20,
    // which lies 100 bytes into the table.
    for (int i = 0; i < 6; ++i) e[i] = HeaderInteger(bytes, kElementTableOffset + 5 * (6 * k + i));
    ws.table[k] = {e[0], e[1], e[2], e[3], e[4], e[5]};
  }
  // A title length out of range is pulled into range and does not make the file invalid.
  const std::int64_t titleLength = std::clamp<std::int64_t>(ws.header[kTitleLength], 0, kTitleMaximum);
  ws.title = conv::Cp1252ToUtf8(
      ReadStringFromBytes(bytes, kTitleOffset, kCR, static_cast<std::size_t>(titleLength)));

  // The attribute area: 25 attribute strings, two link strings, the name-length string and
  // the name blocks.
  std::int64_t position = kAttributeOffset;
  // x[k][a] is attribute string a of kind k. The items have no index of their own in the file, so
  // they can be found only by reading them one after the other in the order they were written.
  std::array<std::array<std::string, kAttributeStrings>, kKindCount> x;
  for (auto& kind : x)
    for (auto& item : kind) item = ReadItem(bytes, position);
  const std::string linkFrom = ReadItem(bytes, position);
  const std::string linkTo = ReadItem(bytes, position);
  const std::string nameLengths = ReadItem(bytes, position);
  const std::int32_t blockCode = ws.header[kNameBlockCode];
  if (blockCode < 0) NotAWorksheet();
  // Codes 0 to 3 mean one block more than the code, each as wide as the header says. A larger code
  // is itself the width of a single block: code 2 gives three blocks, code 200 one block of 200
  // characters.
  const std::int64_t blocks = blockCode <= 3 ? blockCode + 1 : 1;
  const std::int64_t blockWidth = blockCode <= 3 ? ws.header[kNameBlockWidth] : blockCode;
  std::string names;
  // The blocks are joined into one text; NameOf looks for a column's marker byte, so it need not
  // know which block holds the name.
  for (std::int64_t b = 0; b < blocks; ++b) {
    if (!Fits(size, position, 0, 0, blockWidth + 1)) NotAWorksheet();
    // Cut at the block's width so a block without its CR does not run into the next one.
    names += ReadStringFromBytes(bytes, static_cast<std::size_t>(position), kCR,
                                 static_cast<std::size_t>(blockWidth));
    position += blockWidth + 1;
  }
  ws.links = ParseLinks(linkFrom, linkTo);

  // Every element a Read function reaches must lie in the file, and elements must not
  // overlap, so nothing decoded can outgrow the file.
  for (const KindEntry& e : ws.table)
    if (e.count < 0 || e.count > size || e.length < 0) NotAWorksheet();

  // An item is the text and its CR. The last item needs only these bytes, not a whole stride,
  // hence count - 1 steps and a tail. A kind with a count of 0 skips the test, so its offset does
  // not matter.
  const KindEntry& s = ws.entry(ElementKind::String);
  if (s.count > 0 && (s.bytesPerItem < std::int64_t{s.length} + 1 ||
                      !Fits(size, s.offset, s.count - 1, s.bytesPerItem, std::int64_t{s.length} + 1)))
    NotAWorksheet();
  // A label item holds a label of C12 characters and its CR.
  const KindEntry& l = ws.entry(ElementKind::LabelColumn);
  // The product is taken in 64 bits, and a negative item size counts as 0 here; the test below
  // refuses it when there are label columns. Requiring the element to be at least this large keeps
  // one column's labels out of the next.
  const std::int64_t labelBytes = std::int64_t{l.length} * std::max(l.bytesPerItem, 0);
  if (l.count > 0 && (l.bytesPerItem < 1 || l.bytesPerItem < std::int64_t{ws.header[kLabelWidth]} + 1 ||
                      l.bytesPerElement < labelBytes ||
                      !Fits(size, l.offset, l.count - 1, l.bytesPerElement, labelBytes)))
    NotAWorksheet();
  const KindEntry& k = ws.entry(ElementKind::Constant);
  // A number word takes five bytes; the stride may be larger, but not smaller.
  if (k.count > 0 && (k.bytesPerItem < 5 || !Fits(size, k.offset, k.count - 1, k.bytesPerItem, 5)))
    NotAWorksheet();
  // Every writer writes the whole column block, filler included, even past the last value.
  const KindEntry& xe = ws.entry(ElementKind::Column);
  // Unlike the kinds above, this asks for `count` whole strides and no tail. ReadColumn later
  // steps through the values without testing again and relies on this.
  if (xe.count > 0 && (xe.bytesPerItem < 5 ||
                       xe.bytesPerElement < std::int64_t{xe.length} * xe.bytesPerItem ||
                       !Fits(size, xe.offset, xe.count, xe.bytesPerElement, 0)))
    NotAWorksheet();

  stringLengths_.resize(static_cast<std::size_t>(s.count));
  ws.strings.resize(static_cast<std::size_t>(s.count));
  // Strings past the end of the attribute string get length 0. A stored length above the item's is
  // cut to it, so ReadString stays inside the item tested above.
  for (std::size_t i = 0; i < stringLengths_.size(); ++i)
    stringLengths_[i] = std::min(SmallNumberAt(x[0][0], i), s.length);

  labelsInUse_.resize(static_cast<std::size_t>(l.count));
  ws.labelColumns.resize(static_cast<std::size_t>(l.count));
  for (std::size_t i = 0; i < labelsInUse_.size(); ++i) {
    // The cap at the table's label count keeps ReadLabelColumn within its own column.
    labelsInUse_[i] = std::min({SmallNumberAt(x[1][0], i), l.length, kMaxSmallNumber});
    ws.labelColumns[i].lock = SmallNumberAt(x[1][1], i);
  }

  constantHolds_.resize(static_cast<std::size_t>(k.count));
  ws.constants.resize(static_cast<std::size_t>(k.count));
  for (std::size_t i = 0; i < constantHolds_.size(); ++i) {
    const auto c = CharAt(x[2][0], i);
    // Any character except the space marks a constant as present; the writer uses '!'.
    constantHolds_[i] = c && *c != ' ';
  }

  columnLengths_.resize(static_cast<std::size_t>(xe.count));
  ws.columns.resize(static_cast<std::size_t>(xe.count));
  for (std::size_t i = 0; i < columnLengths_.size(); ++i) {
    // A column's length takes two characters, so column i owns 2i and 2i + 1. Bytes 34 and 37 mean
    // 2 x kLengthRadix + 5. A byte below the space can make the sum negative, which the clamp
    // turns into 0.
    const auto high = CharAt(x[3][0], 2 * i);
    const auto low = CharAt(x[3][0], 2 * i + 1);
    std::int32_t length = 0;
    if (high && low)
      length = (*high - kSmallNumberBias) * kLengthRadix + (*low - kSmallNumberBias);
    // The file has room for A(X,1) values per column; a longer length cannot be read.
    columnLengths_[i] = std::clamp(length, 0, xe.length);
    Column& column = ws.columns[i];
    column.lock = SmallNumberAt(x[3][1], i);
    column.type = static_cast<char>(CharAt(x[3][2], i).value_or(kUntyped));
    column.degreesOfFreedom = SmallNumberAt(x[3][3], i);
    // The loop index is 0-based, while the names count columns from 1.
    column.name = NameOf(static_cast<std::int64_t>(i) + 1, nameLengths, names);
  }

  const KindEntry& v = ws.entry(ElementKind::Matrix);
  constexpr std::int32_t kLargestReadableOrder = 1 << 20;  // far beyond any file's size
  // The order is limited before PackedMatrixBytes computes with it. A matrix that does not fit
  // throws nothing: matrixFits_ stays false, the other elements can still be read, and ReadMatrix
  // gives the warning.
  matrixFits_ = v.inUse > 0 && v.inUse <= kLargestReadableOrder &&
                Fits(size, v.offset, 0, 0, PackedMatrixBytes(v.inUse));
  ws.matrix.formedFrom = x[4][2];
  if (matrixFits_) {
    ws.matrix.order = v.inUse;
    ws.matrix.lock = SmallNumberAt(x[4][1], 0);
  }
}

const Worksheet& WorksheetFileReader::Structure() const { return structure_; }

std::string WorksheetFileReader::ReadString(std::int32_t number) const {
  CheckNumber(number, stringLengths_.size());
  const KindEntry& s = structure_.entry(ElementKind::String);
  const std::int32_t length = stringLengths_[number - 1];
  if (length == 0) return {};
  // With 21 bytes per item, string 3 starts 2 x 21 = 42 bytes after the block's offset. Widening
  // to 64 bits before multiplying avoids overflow.
  const std::int64_t start = s.offset + std::int64_t{number - 1} * s.bytesPerItem;
  return conv::Cp1252ToUtf8(
      ReadStringFromBytes(bytes_, static_cast<std::size_t>(start), kCR, static_cast<std::size_t>(length)));
}

LabelColumn WorksheetFileReader::ReadLabelColumn(std::int32_t number) const {
  CheckNumber(number, labelsInUse_.size());
  const KindEntry& l = structure_.entry(ElementKind::LabelColumn);
  LabelColumn column;
  column.lock = structure_.labelColumns[number - 1].lock;
  const std::int64_t start = l.offset + std::int64_t{number - 1} * l.bytesPerElement;
  // Only labels in use are read; the remaining slots of the column are skipped. The item's last
  // byte is left for the CR, and the blanks that pad a label to its width are trimmed.
  for (std::int32_t j = 0; j < labelsInUse_[number - 1]; ++j) {
    const std::int64_t at = start + std::int64_t{j} * l.bytesPerItem;
    column.labels.push_back(TrimBlanks(conv::Cp1252ToUtf8(ReadStringFromBytes(
        bytes_, static_cast<std::size_t>(at), kCR, static_cast<std::size_t>(l.bytesPerItem - 1)))));
  }
  return column;
}

std::optional<double> WorksheetFileReader::ReadConstant(std::int32_t number) const {
  CheckNumber(number, constantHolds_.size());
  // The attribute string decides, not the stored number: the writer puts a 0 in the slot of an
  // empty constant.
  if (!constantHolds_[number - 1]) return std::nullopt;
  const KindEntry& k = structure_.entry(ElementKind::Constant);
  return NumberWordValue(bytes_.data() + k.offset + std::int64_t{number - 1} * k.bytesPerItem);
}

Column WorksheetFileReader::ReadColumn(std::int32_t number) const {
  CheckNumber(number, columnLengths_.size());
  const KindEntry& x = structure_.entry(ElementKind::Column);
  // Lock, type, degrees of freedom and name were decoded by the constructor; only the values are
  // added here.
  Column column = structure_.columns[number - 1];
  column.values.resize(static_cast<std::size_t>(columnLengths_[number - 1]));
  if (column.values.empty()) return column;
  // Bounds were checked when the reader was made.
  const std::uint8_t* word = bytes_.data() + x.offset + std::int64_t{number - 1} * x.bytesPerElement;
  const std::size_t stride = static_cast<std::size_t>(x.bytesPerItem);
  for (double& value : column.values) {
    value = NumberWordValue(word);
    word += stride;
  }
  return column;
}

Matrix WorksheetFileReader::ReadMatrix(std::vector<std::string>* warnings) const {
  Matrix matrix = structure_.matrix;
  const std::int32_t order = structure_.entry(ElementKind::Matrix).inUse;
  // The packed bytes are copied undecoded, so the writer can put them back unchanged. An order of
  // 0 means no matrix and gives no warning; any other order that failed the constructor's test
  // does, a negative one included.
  if (matrixFits_) {
    const auto start = bytes_.begin() + structure_.entry(ElementKind::Matrix).offset;
    matrix.packed.assign(start, start + PackedMatrixBytes(order));
  } else if (order != 0 && warnings != nullptr) {
    warnings->push_back(kCorruptMatrixWarning);
  }
  return matrix;
}

ReadResult WorksheetFileReader::ReadAll() const {
  ReadResult result;
  Worksheet& ws = result.worksheet;
  // The structure comes first because it carries title, header, links and table, and its vectors
  // already have the sizes that the loops below run over. ReadLabelColumn and ReadColumn return
  // whole elements, so replacing an entry keeps its lock and name.
  ws = structure_;
  for (std::size_t i = 0; i < ws.strings.size(); ++i)
    ws.strings[i] = ReadString(static_cast<std::int32_t>(i + 1));
  for (std::size_t i = 0; i < ws.labelColumns.size(); ++i)
    ws.labelColumns[i] = ReadLabelColumn(static_cast<std::int32_t>(i + 1));
  for (std::size_t i = 0; i < ws.constants.size(); ++i)
    ws.constants[i] = ReadConstant(static_cast<std::int32_t>(i + 1));
  for (std::size_t i = 0; i < ws.columns.size(); ++i)
    ws.columns[i] = ReadColumn(static_cast<std::int32_t>(i + 1));
  ws.matrix = ReadMatrix(&result.warnings);
  return result;
}

ReadResult ReadWorksheet(std::span<const std::uint8_t> bytes) {
  // The temporary reader lives to the end of this statement, within the lifetime of the caller's
  // bytes.
  return WorksheetFileReader(bytes).ReadAll();
}

ReadResult LoadWorksheetFile(const std::filesystem::path& path) {
  // Builds the message from errno at the moment of the call, so it has to be called before
  // anything else can change errno.
  const auto fail = [&]() -> WorksheetFileError {
    return WorksheetFileError("Error when opening or reading a worksheet: " + path.string() + ": " +
                              std::strerror(errno));
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw fail();
  std::vector<std::uint8_t> bytes;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    // The error is made before close, which may overwrite errno.
    const WorksheetFileError error = fail();
    ::close(fd);
    throw error;
  }
  if (!S_ISREG(info.st_mode)) {  // a device or pipe could be read for ever
    ::close(fd);
    throw WorksheetFileError("Error when opening or reading a worksheet: " + path.string() +
                             ": not a regular file");
  }
  // The size is only a hint for the allocation. The loop reads until read returns 0, so a file
  // that changes size meanwhile is taken as far as it really goes.
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      // A signal arrived before any data was read; the read is simply repeated.
      if (errno == EINTR) continue;
      const WorksheetFileError error = fail();
      ::close(fd);
      throw error;
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  ::close(fd);
  return ReadWorksheet(bytes);
}

}  // namespace tolvar::worksheet
