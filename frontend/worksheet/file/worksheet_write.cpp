// Writing the worksheet file in the front end's layout: the attribute area at 350, then the
// S, L, K, X and V blocks one after the other, and the start of the file with the numeric
// header, which carries the offsets the blocks received.

#include "frontend/worksheet/file/layout.h"
#include "platform/conventions/number_word.h"
#include "frontend/worksheet/file/worksheet_file.h"
#include "platform/conventions/atomic_file.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace tolvar::worksheet {
namespace {

using namespace layout;

// Texts of the attribute area are parsed with 16-bit counts.
constexpr std::int64_t kLongestAttributeText = 32767;
// An empty matrix block is written as spaces, as many as the element table says; the
// largest real one (127 columns, from the converter) takes 252,000 bytes.
constexpr std::int64_t kLargestBlankMatrixBlock = std::int64_t{16} << 20;

[[noreturn]] void Refuse(const std::string& message) { throw WorksheetFileError(message); }

// Turns a 0-based index into the user's element name: 'X' and 2 give "X3".
std::string Named(char kind, std::size_t index) { return kind + std::to_string(index + 1); }

// The Windows-1252 form of a text; refused when it holds a character that the file cannot
// store, or a CR, which would end the text item early.
std::string StorableText(std::string_view utf8, const std::string& what) {
  // The result has one byte per character, so callers can compare its size with a width in
  // characters.
  const auto bytes = conv::Utf8ToCp1252(utf8);
  if (!bytes)
    Refuse(what + " holds the character \"" + conv::FirstCharacterOutsideCp1252(utf8) +
           "\", which a worksheet file cannot store.");
  if (bytes->find('\r') != std::string::npos)
    Refuse(what + " holds a line break, which a worksheet file cannot store.");
  return *bytes;
}

// A count, lock value or degrees of freedom as the character n + 32.
char SmallNumber(std::int64_t n, const std::string& what) {
  // The largest value, 223, becomes byte 255. Since the smallest is byte 32, such a character can
  // never be a CR and cut its attribute string short.
  if (n < 0 || n > kMaxSmallNumber)
    Refuse(what + " is " + std::to_string(n) + "; a worksheet file stores 0 to " +
           std::to_string(kMaxSmallNumber) + ".");
  return static_cast<char>(n + kSmallNumberBias);
}

std::int32_t TableValue(std::int64_t n, const std::string& what) {
  // Refuses negative values as well as those above 32 bits; callers that need only the check drop
  // the result.
  if (n < 0 || n > std::numeric_limits<std::int32_t>::max())
    Refuse("The worksheet's " + what + " (" + std::to_string(n) + ") cannot be stored.");
  return static_cast<std::int32_t>(n);
}

// A longer text comes back uncut, so the width has to be checked beforehand; otherwise the items
// after it would move.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string TrimBlanks(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// The name-length string and the name blocks. Each block starts with the byte 128 and holds
// whole names, each followed by the byte 128 + its column number.
struct Names {
  std::string lengths;
  std::vector<std::string> blocks;
};

Names BuildNames(const std::vector<Column>& columns) {
  Names names;
  std::string block(1, static_cast<char>(kNameBlockStart));
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const std::string what = "The name of column " + Named('X', i);
    const std::string name = TrimBlanks(columns[i].name);
    // Bytes from 128 up serve as markers between names, so a name holding one could be taken for
    // another column's end. Where char is signed those bytes are negative and fail the test
    // against 32.
    for (const char c : name)
      if (c < 32 || c > 126)
        Refuse(what + " holds \"" + name + "\": a column name may hold only plain ASCII characters.");
    // Columns without a name also get their length character, which keeps the string aligned with
    // the column numbers. They take no room in a block.
    names.lengths += SmallNumber(static_cast<std::int64_t>(name.size()), "The length of the name of column " + Named('X', i));
    if (name.empty()) continue;
    // The 1 is for the marker: a five-character name needs six bytes. A name that does not fit
    // moves whole to the next block, so none is split.
    if (block.size() + name.size() + 1 > static_cast<std::size_t>(kFrontEndNameBlockWidth)) {
      names.blocks.push_back(block);
      block.assign(1, static_cast<char>(kNameBlockStart));
      // The block just closed was the last one allowed, and there is still a name to place.
      if (names.blocks.size() == kMaxNameBlocks)
        Refuse(what + " does not fit in the worksheet file: the names of all columns together are "
                      "too long. Shorten some column names.");
    }
    block += name;
    // X1 ends with byte 129, X2 with 130. NameOf in the reader searches for this byte and takes
    // the characters before it.
    block += static_cast<char>(kNameBlockStart + i + 1);
  }
  // The open block is added even when it holds only its start byte, so there is at least one
  // block.
  names.blocks.push_back(block);
  return names;
}

// Writes into bytes that already exist; `out` must have its final size, because nothing here
// extends it.
void PutText(std::vector<std::uint8_t>& out, std::int64_t at, std::string_view text) {
  std::memcpy(out.data() + at, text.data(), text.size());
}

// The file form of one element kind: its five attribute strings and the elements in use.
struct KindForm {
  std::array<std::string, kAttributeStrings> x;
  std::int32_t inUse = 0;
};

// Also gives the strings' Windows-1252 texts.
KindForm EncodeStrings(const std::vector<std::string>& strings, std::int64_t width, std::vector<std::string>& texts) {
  // x[0] gets the lengths. x[3] stays empty and is written as a CR alone; it still has to be
  // there, since the reader counts items.
  KindForm form;
  for (std::size_t i = 0; i < strings.size(); ++i) {
    const std::string what = "String " + Named('S', i);
    std::string text = StorableText(strings[i], what);
    if (static_cast<std::int64_t>(text.size()) > width)
      Refuse(what + " has " + std::to_string(text.size()) + " characters; the worksheet's strings hold " +
             std::to_string(width) + ".");
    form.x[0] += SmallNumber(static_cast<std::int64_t>(text.size()), "The length of string " + Named('S', i));
    // The count in use covers strings that hold text, not all strings of the worksheet.
    form.inUse += text.empty() ? 0 : 1;
    texts.push_back(std::move(text));
  }
  form.x[1] = form.x[2] = form.x[4] = std::string(strings.size(), ' ');
  return form;
}

// Also gives the labels' Windows-1252 texts.
KindForm EncodeLabelColumns(const std::vector<LabelColumn>& columns, std::int64_t labelsPerColumn,
                            std::int64_t labelWidth, std::vector<std::vector<std::string>>& texts) {
  KindForm form;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const LabelColumn& column = columns[i];
    const std::string what = "label column " + Named('L', i);
    const auto count = static_cast<std::int64_t>(column.labels.size());
    if (count > labelsPerColumn)
      Refuse("Label column " + Named('L', i) + " has " + std::to_string(count) +
             " labels; the worksheet's label columns hold " + std::to_string(labelsPerColumn) + ".");
    form.x[0] += SmallNumber(count, "The number of labels of " + what);
    form.x[1] += SmallNumber(column.lock, "The lock value of " + what);
    form.inUse += count > 0 ? 1 : 0;
    // The reference stays valid for this turn of the loop, as `texts` grows again only at the next
    // column.
    std::vector<std::string>& labels = texts.emplace_back();
    for (std::size_t j = 0; j < column.labels.size(); ++j) {
      const std::string label = "Label " + std::to_string(j + 1) + " of " + what;
      labels.push_back(StorableText(column.labels[j], label));
      if (static_cast<std::int64_t>(labels.back().size()) > labelWidth)
        Refuse(label + " has " + std::to_string(labels.back().size()) + " characters; labels hold " +
               std::to_string(labelWidth) + ".");
    }
  }
  // Lengths are in x[0] and locks in x[1], where the reader looks for them; x[3] stays empty.
  form.x[2] = std::string(columns.size(), 'L');
  form.x[4] = std::string(columns.size(), ' ');
  return form;
}

KindForm EncodeConstants(const std::vector<std::optional<double>>& constants) {
  KindForm form;
  for (const auto& constant : constants) {
    // '!' is 1 in the n + 32 form. A constant that holds 0.0 is still marked as present, which
    // tells it from an empty one.
    form.x[0] += constant ? '!' : ' ';
    form.inUse += constant ? 1 : 0;
  }
  form.x[1] = form.x[4] = std::string(constants.size(), ' ');
  return form;
}

KindForm EncodeColumns(const std::vector<Column>& columns, std::int64_t rows) {
  KindForm form;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const Column& column = columns[i];
    const std::string name = Named('X', i);
    const auto length = static_cast<std::int64_t>(column.values.size());
    // The format's own limit is tested before the worksheet's, so the message names the limit that
    // no larger worksheet could lift.
    if (length > kMaxColumnLength)
      Refuse("Column " + name + " has " + std::to_string(length) + " values; a worksheet column holds at most " +
             std::to_string(kMaxColumnLength) + ".");
    if (length > rows)
      Refuse("Column " + name + " has " + std::to_string(length) + " values; the worksheet's columns hold " +
             std::to_string(rows) + ".");
    // The type is written as it is, without the + 32 shift, so a CR is possible here. It would end
    // the string early and shift the items after it.
    if (column.type == '\r') Refuse("The type of column " + name + " cannot be stored.");
    // Quotient and remainder, each plus 32: a length of 2 x kLengthRadix + 5 is stored as bytes 34
    // and 37. The reader reverses this.
    form.x[0] += static_cast<char>(length / kLengthRadix + kSmallNumberBias);
    form.x[0] += static_cast<char>(length % kLengthRadix + kSmallNumberBias);
    form.x[1] += SmallNumber(column.lock, "The lock value of column " + name);
    form.x[2] += column.type;
    form.x[3] += SmallNumber(column.degreesOfFreedom, "The degrees of freedom of column " + name);
    form.inUse += length > 0 ? 1 : 0;
  }
  form.x[4] = std::string(columns.size(), ' ');
  return form;
}

// Written only when the worksheet allows a matrix; V2 is kept unless it is blank.
KindForm EncodeMatrix(const Matrix& matrix, std::int32_t largestOrder) {
  // The negative order is caught before PackedMatrixBytes is called. The size must match exactly
  // because the block is later copied whole, and the reader derives its size from the order alone.
  if (matrix.order < 0 || static_cast<std::int64_t>(matrix.packed.size()) != PackedMatrixBytes(matrix.order))
    Refuse("The stored matrix of the worksheet is incomplete.");
  KindForm form;
  form.inUse = matrix.order;
  // With no matrix allowed all five attribute strings are empty, but their CRs are still written.
  if (largestOrder == 0) return form;
  const char lock = SmallNumber(matrix.lock, "The lock value of the matrix");
  if (matrix.formedFrom.find('\r') != std::string::npos ||
      static_cast<std::int64_t>(matrix.formedFrom.size()) > kLongestAttributeText)
    Refuse("The columns the matrix was formed from cannot be stored.");
  // One character more than the largest order: order 3 gives four spaces.
  const std::string blank(static_cast<std::size_t>(largestOrder) + 1, ' ');
  form.x[0] = " ";
  form.x[1] = std::string(1, lock);
  // An empty text counts as blank too, so it becomes the run of spaces.
  form.x[2] = matrix.formedFrom.find_first_not_of(' ') == std::string::npos ? blank : matrix.formedFrom;
  form.x[3] = blank;
  return form;
}

// Pair p of the first link string names an element, pair p of the second its target.
std::array<std::string, 2> EncodeLinks(const std::vector<Link>& links) {
  std::array<std::string, 2> strings;
  // A link from number 2 of kind 3 to number 1 of kind 0 adds bytes 3, 34 to the first string and
  // 0, 33 to the second. Both grow by two bytes per link and so stay equally long.
  for (const Link& link : links) {
    for (const auto& [ref, text] : {std::pair{link.from, &strings[0]}, std::pair{link.to, &strings[1]}}) {
      const int kind = static_cast<int>(ref.kind);
      // The kind is checked before it indexes kKindLetters. Kinds below kKindCount also let the
      // reader tell a pair from the spaces that pad the string.
      if (kind < 0 || kind >= kKindCount || ref.number < 1)
        Refuse("A link between worksheet elements cannot be stored.");
      *text += static_cast<char>(kind);
      *text += SmallNumber(ref.number, std::string("The element number ") + kKindLetters[kind] +
                                           std::to_string(ref.number) + " of a link");
    }
  }
  return strings;
}

}  // namespace

std::vector<std::uint8_t> WriteWorksheet(const Worksheet& ws) {
  // A copy, since the widths, lengths and block code set below must not change the caller's
  // worksheet. The work goes from checking and encoding through computing offsets to filling one
  // buffer, so a refusal comes before any output exists.
  std::array<std::int32_t, kHeaderIntegers> header = ws.header;
  if (ws.columns.size() > static_cast<std::size_t>(kMaxColumns))
    Refuse("The worksheet has " + std::to_string(ws.columns.size()) + " columns; a worksheet file holds at most " +
           std::to_string(kMaxColumns) + ".");
  // These limits are kept as 64-bit values so that the size products below are not computed in 32
  // bits.
  const std::int64_t stringLength = TableValue(ws.entry(ElementKind::String).length, "string length");
  const std::int64_t labelsPerColumn =
      TableValue(ws.entry(ElementKind::LabelColumn).length, "number of labels per label column");
  const std::int64_t rows = TableValue(ws.entry(ElementKind::Column).length, "column length");
  const std::int64_t labelWidth = TableValue(header[kLabelWidth], "label width");
  const KindEntry& vIn = ws.entry(ElementKind::Matrix);
  // EncodeMatrix makes strings one character longer than the order: 32766 gives 32767, the longest
  // allowed, so 32767 itself is refused.
  if (TableValue(vIn.count, "largest matrix order") >= kLongestAttributeText)
    Refuse("The worksheet's largest matrix order (" + std::to_string(vIn.count) + ") cannot be stored.");
  // Called for the check alone; the table below takes the value from vIn.
  TableValue(vIn.length, "largest matrix order");
  TableValue(vIn.bytesPerItem, "matrix item size");
  // Code 1 stands in for NaN values when they are written, so it must be a number itself.
  for (int i = 0; i < 3; ++i)
    if (std::isnan(ws.missingCodes[i]))
      Refuse("Missing-value code " + std::to_string(i + 1) + " of the worksheet is not a number.");

  std::string title = StorableText(ws.title, "The title");
  // A long title is cut, not refused like other texts. The cut comes after the conversion to
  // single bytes, so it cannot split a character.
  if (title.size() > static_cast<std::size_t>(kFrontEndTitleMaximum))
    title.resize(static_cast<std::size_t>(kFrontEndTitleMaximum));
  header[kTitleLength] = static_cast<std::int32_t>(title.size());

  std::vector<std::string> strings;
  std::vector<std::vector<std::string>> labels;
  // The position in this array is the kind's number, used for the attribute strings and the table
  // alike. The calls also fill `strings` and `labels`, which are written out later.
  const std::array<KindForm, kKindCount> forms = {
      EncodeStrings(ws.strings, stringLength, strings),
      EncodeLabelColumns(ws.labelColumns, labelsPerColumn, labelWidth, labels),
      EncodeConstants(ws.constants),
      EncodeColumns(ws.columns, rows),
      EncodeMatrix(ws.matrix, vIn.count),
  };

  // Links that need wider strings than the worksheet had widen them rather than get lost.
  const std::array<std::string, 2> links = EncodeLinks(ws.links);
  // The width never shrinks: a worksheet with width 40 and three links, six bytes, keeps 40 and is
  // padded with spaces.
  header[kLinkWidth] = std::max(header[kLinkWidth], static_cast<std::int32_t>(links[0].size()));
  if (header[kLinkWidth] > kLongestAttributeText)
    Refuse("The worksheet's link strings (" + std::to_string(header[kLinkWidth]) + " characters) cannot be stored.");
  const auto linkWidth = static_cast<std::size_t>(header[kLinkWidth]);

  // Name blocks: one per 28 columns, up to four, or more when the names need them.
  Names names = BuildNames(ws.columns);
  const auto nX = static_cast<std::int64_t>(ws.columns.size());
  // 30 columns give 30 / 28 + 1 = 2 blocks, and 28 columns already give 2. If BuildNames needed
  // three for long names, three are written.
  const int blocks = std::max(static_cast<int>(std::min<std::int64_t>(nX / kColumnsPerNameBlock, kMaxNameBlocks - 1)) + 1,
                              static_cast<int>(names.blocks.size()));
  // Added blocks hold just the start byte; the spaces follow when they are written.
  names.blocks.resize(static_cast<std::size_t>(blocks), std::string(1, static_cast<char>(kNameBlockStart)));
  // The reader takes codes 0 to 3 as a block count less one.
  header[kNameBlockCode] = blocks - 1;
  header[kNameBlockWidth] = kFrontEndNameBlockWidth;

  // Sizes, checked before anything large is made: every offset must fit the table's 32 bits.
  std::int64_t areaSize = static_cast<std::int64_t>(linkWidth + 1) * 2 +
                          static_cast<std::int64_t>(names.lengths.size()) + 1 +
                          std::int64_t{blocks} * (kFrontEndNameBlockWidth + 1);
  // The 1 is each item's CR. This sum must agree with what putItem writes below, because the
  // string block starts where the attribute area ends.
  for (const KindForm& form : forms)
    for (const auto& item : form.x) areaSize += static_cast<std::int64_t>(item.size()) + 1;
  const auto count = [](const auto& elements) { return static_cast<std::int64_t>(elements.size()); };
  const std::int64_t labelColumnBytes = labelsPerColumn * (labelWidth + 1);
  const std::int64_t sOffset = kAttributeOffset + areaSize;
  // Each block starts where the one before it ends. With strings at 1000 and ten strings of length
  // 20, the labels start at 1000 + 10 x 21 = 1210.
  const std::int64_t lOffset = sOffset + count(strings) * (stringLength + 1);
  const std::int64_t kOffset = lOffset + count(labels) * labelColumnBytes;
  const std::int64_t xOffset = kOffset + count(ws.constants) * 5;
  const std::int64_t vOffset = xOffset + nX * rows * 5;
  const Matrix& matrix = ws.matrix;
  // A present matrix takes the size of its packed bytes; an empty one takes the size the element
  // table gave, so the blank block keeps its extent.
  const std::int64_t vBytes =
      matrix.order > 0 ? count(matrix.packed) : TableValue(vIn.bytesPerElement, "matrix block size");
  if (matrix.order == 0 && vBytes > kLargestBlankMatrixBlock)
    Refuse("The worksheet's matrix block (" + std::to_string(vBytes) + " bytes) is too large to save.");
  const std::int64_t total = vOffset + vBytes;
  constexpr std::int64_t kLargestOffset = std::numeric_limits<std::int32_t>::max();
  // The size of one label column and of one column are tested on their own: with no such elements
  // they add nothing to the total, yet they still go into the table as 32-bit numbers.
  if (total > kLargestOffset || labelColumnBytes > kLargestOffset || rows * 5 > kLargestOffset)
    Refuse("The worksheet is too large for a worksheet file.");

  // Zero bytes are the filler; rows beyond a column's last value are not written again and keep
  // them.
  std::vector<std::uint8_t> out(static_cast<std::size_t>(total), 0);
  std::int64_t at = kAttributeOffset;
  // Writes a text and its CR at `at` and moves on, so the order of the calls is the order in the
  // file.
  const auto putItem = [&](std::string_view text) {
    PutText(out, at, text);
    at += static_cast<std::int64_t>(text.size());
    out[static_cast<std::size_t>(at++)] = kCR;
  };
  // The reader identifies these items by position only: five strings for each kind, the two link
  // strings, the name lengths, then the blocks. Change the order here and in WorksheetFileReader
  // together.
  for (const KindForm& form : forms)
    for (const auto& item : form.x) putItem(item);
  putItem(Padded(links[0], linkWidth));
  putItem(Padded(links[1], linkWidth));
  putItem(names.lengths);
  for (const auto& block : names.blocks) putItem(Padded(block, kFrontEndNameBlockWidth));

  // `at` has now reached sOffset. Padding to the full length gives each string the same stride,
  // which lets the reader compute its place.
  for (const auto& text : strings) putItem(Padded(text, static_cast<std::size_t>(stringLength)));
  // Slots past the last label are written as blanks, so the next column starts at its computed
  // offset.
  for (const auto& column : labels)
    for (std::int64_t j = 0; j < labelsPerColumn; ++j)
      putItem(Padded(j < count(column) ? column[static_cast<std::size_t>(j)] : std::string(),
                     static_cast<std::size_t>(labelWidth)));

  // Numbers. NaN, which has no number word, is stored as missing-value code 1; an empty
  // constant as the integer 0.
  const auto putValue = [&](double value, std::int64_t position) {
    EncodeNumberWord(std::isnan(value) ? ws.missingCodes[0] : value, out.data() + position);
  };
  // The reader does not take the 0 of an empty constant for a value, because its mark in the
  // attribute string is a space.
  for (std::int64_t i = 0; i < count(ws.constants); ++i)
    putValue(ws.constants[static_cast<std::size_t>(i)].value_or(0.0), kOffset + i * 5);
  for (std::int64_t i = 0; i < nX; ++i) {
    // With 100 rows, column X2 starts 1 x 100 x 5 = 500 bytes after xOffset, however few values X1
    // has.
    std::int64_t position = xOffset + i * rows * 5;
    for (const double value : ws.columns[static_cast<std::size_t>(i)].values) {
      putValue(value, position);
      position += 5;
    }
  }
  // The packed bytes go out as they were read, with no decoding and no loss of precision.
  if (matrix.order > 0)
    std::copy(matrix.packed.begin(), matrix.packed.end(), out.begin() + vOffset);
  else
    std::fill(out.begin() + vOffset, out.end(), ' ');

  // The start of the file and the numeric header, which now knows every offset.
  out[0] = kSignature;
  out[1] = kCR;
  std::fill_n(out.begin() + 2, 9, ' ');
  PutText(out, kTitleOffset, title);
  // The buffer is zero-filled, so the title needs its CR written explicitly.
  out[static_cast<std::size_t>(kTitleOffset) + title.size()] = kCR;
  for (int i = 0; i < kHeaderIntegers; ++i) WriteInt32(header[i], out, static_cast<std::size_t>(kHeaderOffset + 5 * i));
  for (int i = 0; i < 3; ++i)
    WriteServerReal(ws.missingCodes[i], out, static_cast<std::size_t>(kMissingCodesOffset + 5 * i));
  // Narrows without a test of its own; the offsets fit because none exceeds the total checked
  // above.
  const auto narrow = [](std::int64_t n) { return static_cast<std::int32_t>(n); };
  // The six columns are count, length, offset, bytes per element, bytes per item and number in
  // use, the order in which the reader takes them. A constant is a single item, hence length 1 and
  // five bytes for both sizes.
  const std::int32_t table[kKindCount][6] = {
      {narrow(count(strings)), narrow(stringLength), narrow(sOffset), narrow(stringLength + 1), narrow(stringLength + 1),
       forms[0].inUse},
      {narrow(count(labels)), narrow(labelsPerColumn), narrow(lOffset), narrow(labelColumnBytes), narrow(labelWidth + 1),
       forms[1].inUse},
      {narrow(count(ws.constants)), 1, narrow(kOffset), 5, 5, forms[2].inUse},
      {narrow(nX), narrow(rows), narrow(xOffset), narrow(rows * 5), 5, forms[3].inUse},
      {vIn.count, vIn.length, narrow(vOffset), vIn.bytesPerElement, vIn.bytesPerItem, forms[4].inUse},
  };
  for (int k = 0; k < kKindCount; ++k)
    for (int i = 0; i < 6; ++i)
      WriteInt32(table[k][i], out, static_cast<std::size_t>(kElementTableOffset + 5 * (6 * k + i)));
  return out;
}

void SaveWorksheetFile(const Worksheet& worksheet, const std::filesystem::path& path) {
  // The whole file is built in memory before the path is touched, so a worksheet that cannot be
  // stored leaves the old file alone.
  const std::vector<std::uint8_t> bytes = WriteWorksheet(worksheet);
  try {
    conv::WriteFileAtomically(path, bytes);
  } catch (const conv::FileWriteError& error) {
    // Rethrown as the type the callers of this class of functions expect, with the cause kept in
    // the message.
    throw WorksheetFileError(std::string("The worksheet could not be saved. ") + error.what());
  }
}

}  // namespace tolvar::worksheet
