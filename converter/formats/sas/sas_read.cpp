// Reading a SAS data set of the PC releases. Layout A (6.03, 6.04): a 216-byte header, one
// 106-byte descriptor per variable, then the rows. Layout B (6.07 to 6.12): pages of
// subheaders found through pointers, the variables in "NAME" subheaders, the rows on data
// and mixed pages. Every offset and length is checked against the file before it is used.
#include "converter/core/byte_cursor.h"
#include "converter/core/cell_text.h"
#include "converter/core/errors.h"
#include "converter/core/text_format.h"
#include "converter/formats/sas/field_text.h"
#include "converter/formats/sas/sas_format.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <variant>

namespace tolvar::converter {
namespace {

constexpr std::size_t kHeaderSize = 216;
constexpr std::size_t kDescriptorSize = 106;  // layout A
constexpr std::size_t kFileHeaderSize = 256;  // layout B
constexpr std::size_t kPageHeaderSize = 16;
constexpr std::size_t kPointerSize = 12;
constexpr std::uint32_t kMaxSubheaderLength = 512;
constexpr std::size_t kNameSubheaderSize = 72;
constexpr std::uint16_t kDataPage = 256;
constexpr std::uint16_t kMixedPage = 512;

// One variable as the rows are read: where its bytes are and what they are.
struct Variable {
  std::uint16_t type = 0;
  std::uint32_t length = 0;  // as stored
  std::uint32_t offset = 0;  // in the row
  DataColumn* column = nullptr;
  TextCuts cuts;  // of a character value: its first 90 characters are kept
};

ReadError Failed(const std::string& why, std::size_t offset) {
  return ReadError{ExitCode::ReadFailed, Sprintf("Error: SAS data set: %s (byte %zu)!\n", why.c_str(), offset),
                   static_cast<std::int64_t>(offset)};
}

// A variable's description as the file gives it: its name, label, type, length and
// offset in the row.
struct Description {
  std::string_view name, label;
  std::uint16_t type = 0, length = 0;
  std::uint32_t offset = 0;
  std::uint16_t number = 0;  // layout B: 1 for the first variable
};

// The `n` bytes at `at` as text; empty when the file ends before.
std::string_view TextAt(const ByteCursor& in, std::uint64_t at, std::uint64_t n) {
  std::string_view text;
  if (!in.At(at).Bytes(n, text)) return {};
  return text;
}

// Checks a variable's type and length and makes its column (or none for another type).
std::optional<ReadError> AddVariable(ConverterState& state, DataSet& ds, Variable& v, std::string_view nameBytes,
                                     std::string_view labelBytes, std::size_t number, std::uint32_t recordLength,
                                     std::size_t at) {
  if (v.type == 1 && (v.length < 3 || v.length > 8)) return Failed(Sprintf("numeric length %u", v.length), at);
  if (v.type == 2 && (v.length < 1 || v.length > 200)) return Failed(Sprintf("character length %u", v.length), at);
  if (v.type != 1 && v.type != 2) return std::nullopt;
  if (v.offset > recordLength || v.length > recordLength - v.offset)
    return Failed("a variable lies outside the row", at);
  std::string name = TrimSpaces(FieldText(nameBytes), 8);
  if (name.empty() || name == " ") name = Sprintf("C%zu", number);
  state.MakeValid(name);
  const bool numeric = v.type == 1;
  v.column = NewColumn(ds, numeric ? ColumnKind::Variate : ColumnKind::Text, name, numeric ? 25 : 90);
  if (v.column == nullptr) return std::nullopt;
  DataColumn& c = *v.column;
  c.description = TrimSpaces(FieldText(labelBytes), kMaxLabelLength);
  if (c.description == " ") c.description.clear();
  AllocColumnValues(c, ds.rowCount);
  if (numeric) {
    c.decimals = -1;
    c.width = 8;
  } else {
    const auto kept = static_cast<std::int32_t>(std::min<std::uint32_t>(v.length, kMaxTextLength));
    c.decimals = 0;
    c.levelCount = kept;
    c.width = std::max(kept, static_cast<std::int32_t>(Utf8Length(c.name)) + 1);
  }
  return std::nullopt;
}

void ReadRow(const std::uint8_t* row, std::size_t r, std::vector<Variable>& variables, double missing) {
  for (Variable& v : variables) {
    if (v.column == nullptr) continue;
    const std::uint8_t* p = row + v.offset;
    if (v.type == 1) {
      // The stored bytes are the most significant ones of a little-endian real.
      std::uint8_t b[8] = {};
      std::copy(p, p + v.length, b + 8 - v.length);
      double x = std::bit_cast<double>(LoadUnsigned(b, 8, false));
      if (std::isnan(x) || x < missing) x = missing;
      v.column->numbers[r] = std::min(x, kLargestValue);
    } else {
      const std::string text = FieldText(std::string_view(reinterpret_cast<const char*>(p), v.length));
      v.column->texts.Set(r, TrimSpaces(v.cuts.Keep(text), kMaxTextLength));
    }
  }
}

void SayCutTexts(ConverterState& state, const std::vector<Variable>& variables) {
  for (const Variable& v : variables)
    if (v.column != nullptr) v.cuts.Warn(state, v.column->name);
}

struct Counts {
  std::int64_t variables = 0, recordLength = 0, rows = 0;
};

std::optional<ReadError> CheckCounts(const Counts& n, std::size_t fileSize, std::size_t at) {
  if (n.variables < 1 || n.recordLength < 1 || n.rows < 1)
    return Failed(Sprintf("%lld variables, %lld rows of %lld bytes", static_cast<long long>(n.variables),
                          static_cast<long long>(n.rows), static_cast<long long>(n.recordLength)),
                  at);
  if (static_cast<std::uint64_t>(n.rows) > fileSize / static_cast<std::uint64_t>(n.recordLength))
    return Failed(Sprintf("%lld rows of %lld bytes do not fit in the file", static_cast<long long>(n.rows),
                          static_cast<long long>(n.recordLength)),
                  at);
  return std::nullopt;
}

DataSet& NewSasDataSet(ConverterState& state, const Counts& n) {
  DataSet& ds = state.NewCurrentDataSet();
  ds.structureKind = StructureKind::Columns;
  ds.rowCount = static_cast<std::int32_t>(n.rows);
  CreateRowIndex(ds);
  if (n.variables > state.columnLimit)
    state.Print(Sprintf("Warning Columns above %li NOT transfered!\n", static_cast<long>(state.columnLimit)));
  return ds;
}

// Layout A's descriptor at `at`: the type, 2 bytes, the length, 2 bytes, the name and the label.
std::optional<Description> ReadDescriptor(const ByteCursor& in, std::size_t at) {
  ByteCursor field = in.At(at);
  Description d;
  if (!field.U16(d.type) || !field.Skip(2) || !field.U16(d.length) || !field.Skip(2) || !field.Bytes(8, d.name) ||
      !field.Bytes(40, d.label))
    return std::nullopt;
  return d;
}

ReadResult ReadLayoutA(ConverterState& state, const ByteCursor& in) {
  ByteCursor header = in.At(122);
  std::uint16_t variableCount = 0, rowLength = 0;
  std::uint32_t rowCount = 0;
  if (!header.U16(variableCount) || !header.U16(rowLength) || !header.U32(rowCount))
    return Failed("the file ends in its header", in.size());
  const Counts n{variableCount, rowLength, static_cast<std::int32_t>(rowCount)};
  if (auto e = CheckCounts(n, in.size(), 122)) return e;
  const auto recordLength = static_cast<std::uint32_t>(n.recordLength);
  const std::size_t dataStart = kHeaderSize + kDescriptorSize * static_cast<std::size_t>(n.variables);
  if (!in.Holds(kHeaderSize, kDescriptorSize * static_cast<std::size_t>(n.variables)))
    return Failed("the file ends among the variable descriptors", in.size());
  if (!in.Holds(dataStart, static_cast<std::uint64_t>(n.rows) * recordLength))
    return Failed("the file ends among the rows", in.size());
  DataSet& ds = NewSasDataSet(state, n);
  std::vector<Variable> variables;
  std::uint64_t running = 4;  // the first 4 bytes of a row are not data
  for (std::int64_t k = 0; k < n.variables; ++k) {
    const std::size_t at = kHeaderSize + kDescriptorSize * static_cast<std::size_t>(k);
    if (k >= state.columnLimit) continue;
    const std::optional<Description> d = ReadDescriptor(in, at);
    if (!d) return Failed("the file ends among the variable descriptors", in.size());
    Variable v;
    v.type = d->type;
    v.length = d->length;
    if (running > recordLength) return Failed("a variable lies outside the row", at);
    v.offset = static_cast<std::uint32_t>(running);
    running += v.length;
    if (auto e = AddVariable(state, ds, v, d->name, d->label, static_cast<std::size_t>(k), recordLength, at)) return e;
    variables.push_back(v);
  }
  ByteCursor rowsIn = in.At(dataStart);
  for (std::int64_t r = 0; r < n.rows; ++r) {
    std::span<const std::uint8_t> row;
    if (!rowsIn.Take(recordLength, row)) return Failed("the file ends among the rows", rowsIn.offset());
    ReadRow(row.data(), static_cast<std::size_t>(r), variables, ds.missingValue);
  }
  SayCutTexts(state, variables);
  return std::nullopt;
}

// Layout B's pages and the pointers to their subheaders.
class PagedFile {
 public:
  PagedFile(const ByteCursor& in, std::uint32_t pageSize) : in_(in), pageSize_(pageSize) {}
  struct Page {
    std::size_t start = 0;
    std::uint16_t entries = 0, type = 0;
  };
  struct Pointer {
    std::uint32_t offset = 0, length = 0, flag = 0;
  };
  std::optional<Page> PageAt(std::uint64_t index) const {
    const std::uint64_t start = kFileHeaderSize + index * pageSize_;
    if (!in_.Holds(start, kPageHeaderSize)) return std::nullopt;
    Page page{static_cast<std::size_t>(start)};
    ByteCursor header = in_.At(start + 8);
    if (!header.U16(page.entries) || !header.U16(page.type)) return std::nullopt;
    return page;
  }
  std::optional<Pointer> PointerAt(const Page& page, std::uint64_t index) const {
    const std::uint64_t at = page.start + kPageHeaderSize + kPointerSize * index;
    Pointer p;
    ByteCursor fields = in_.At(at);
    if (!in_.Holds(at, kPointerSize) || !fields.U32(p.offset) || !fields.U32(p.length) || !fields.U32(p.flag))
      return std::nullopt;
    return p;
  }
  // The subheader's position, or a failure when it is too long or outside the file.
  std::variant<std::size_t, ReadError> Subheader(const Page& page, const Pointer& p, std::size_t pointerAt) const {
    if (p.length > kMaxSubheaderLength) return Failed(Sprintf("a subheader of %u bytes", p.length), pointerAt);
    const std::uint64_t at = static_cast<std::uint64_t>(page.start) + p.offset;
    if (!in_.Holds(at, p.length)) return Failed("a subheader lies outside the file", pointerAt);
    return static_cast<std::size_t>(at);
  }
  static std::size_t RowsAfterPointer(const Page& page, std::uint64_t index) {
    const std::uint64_t at = page.start + kPageHeaderSize + kPointerSize * (index + 1);
    return static_cast<std::size_t>((at + 7) / 8 * 8);
  }

 private:
  const ByteCursor& in_;
  std::uint64_t pageSize_;
};

// Layout B's "NAME" subheader at `at`: the name, the type, the label, the offset in the
// row, the length and the variable's number.
std::optional<Description> ReadNameSubheader(const ByteCursor& in, std::size_t at) {
  ByteCursor field = in.At(at + 4);
  Description d;
  if (!field.Bytes(8, d.name) || !field.U16(d.type) || !field.Skip(6) || !field.Bytes(40, d.label) || !field.Skip(4) ||
      !field.U32(d.offset) || !field.U16(d.length) || !field.U16(d.number))
    return std::nullopt;
  return d;
}

ReadResult ReadLayoutB(ConverterState& state, const ByteCursor& in) {
  std::uint32_t pageSize = 0;
  if (!in.Holds(0, kFileHeaderSize) || !in.At(92).U32(pageSize))
    return Failed("the file ends in its header", in.size());
  if (pageSize < kPageHeaderSize) return Failed(Sprintf("page size %u", pageSize), 92);
  const PagedFile file(in, pageSize);
  std::optional<PagedFile::Page> page = file.PageAt(0);
  if (!page) return Failed("the file ends before its first page", in.size());
  if (page->type == kDataPage) return Failed("the first page holds data", page->start);
  bool mixed = page->type == kMixedPage;

  // Pointer 0: the counts; pointer 1: maybe the first variable.
  const auto first = file.PointerAt(*page, 0);
  if (!first) return Failed("the file ends in the first page", in.size());
  auto where = file.Subheader(*page, *first, page->start + kPageHeaderSize);
  if (auto* e = std::get_if<ReadError>(&where)) return *e;
  const std::size_t countsAt = std::get<std::size_t>(where);
  if (first->length < 28) return Failed("the first subheader is too short", countsAt);
  const std::string_view counts = TextAt(in, countsAt, first->length);
  if (counts.size() > 112 && counts.find("CMP", 112) != std::string_view::npos)
    return Failed("the data set is compressed, which is not supported", countsAt);
  std::uint32_t variableCount = 0, rowLength = 0, rowCount = 0;
  ByteCursor countFields = in.At(countsAt + 8);
  if (!countFields.U32(variableCount) || !countFields.Skip(8) || !countFields.U32(rowLength) ||
      !countFields.U32(rowCount))
    return Failed("the first subheader is too short", countsAt);
  const Counts n{variableCount, rowLength, rowCount};
  if (auto e = CheckCounts(n, in.size(), countsAt)) return e;
  // Each variable is described through a pointer of its own, so a file holds no more
  // variables than pointers; the descriptor loop turns once per variable.
  if (variableCount > in.size() / kPointerSize)
    return Failed(Sprintf("%u variables do not fit in the file", variableCount), countsAt + 8);
  const auto second = file.PointerAt(*page, 1);
  if (!second) return Failed("the file ends in the first page", in.size());
  where = file.Subheader(*page, *second, page->start + kPageHeaderSize + kPointerSize);
  if (auto* e = std::get_if<ReadError>(&where)) return *e;
  const std::size_t secondAt = std::get<std::size_t>(where);
  const bool secondIsName = second->length >= 4 && TextAt(in, secondAt, 4) == "NAME";
  std::uint64_t pointerIndex = secondIsName ? 1 : 2;
  // The loop compares each pointer with the subheader it read last on the page; the two read
  // above do not count (else the first variable would end the descriptions at once).
  std::uint32_t lastOffset = 0;

  DataSet& ds = NewSasDataSet(state, n);
  const auto recordLength = static_cast<std::uint32_t>(n.recordLength);
  std::vector<Variable> variables;
  std::uint64_t variableBytes = 0;
  std::uint64_t pageIndex = 0;
  std::optional<std::size_t> rowsAt;
  std::uint64_t rowEntry = 0;
  for (std::int64_t counter = 0; counter < n.variables;) {
    if (pointerIndex >= page->entries) {
      if (mixed) {
        ++counter;
        continue;
      }
      page = file.PageAt(++pageIndex);
      if (!page) return Failed("the file ends among the variable descriptions", in.size());
      pointerIndex = 0;
      lastOffset = 0;
      if (page->type == kDataPage) {
        rowsAt = page->start + kPageHeaderSize;
        rowEntry = 0;
        break;
      }
      if (page->type == kMixedPage) mixed = true;
    }
    const std::uint64_t index = pointerIndex++;
    const auto pointer = file.PointerAt(*page, index);
    if (!pointer) return Failed("the file ends among the subheader pointers", in.size());
    if (pointer->offset == lastOffset || pointer->length == 0 || pointer->flag == 1) {
      if (mixed) {
        rowsAt = PagedFile::RowsAfterPointer(*page, index);
        rowEntry = index + 1;
        break;
      }
      continue;
    }
    const std::size_t pointerAt = page->start + kPageHeaderSize + kPointerSize * static_cast<std::size_t>(index);
    where = file.Subheader(*page, *pointer, pointerAt);
    if (auto* e = std::get_if<ReadError>(&where)) return *e;
    const std::size_t at = std::get<std::size_t>(where);
    lastOffset = pointer->offset;
    if (pointer->length < 4 || TextAt(in, at, 4) != "NAME") continue;
    const std::optional<Description> d = pointer->length < kNameSubheaderSize ? std::nullopt
                                                                              : ReadNameSubheader(in, at);
    if (!d) return Failed("a variable's subheader is too short", at);
    const std::uint16_t k = d->number;
    if (k == 0 || k > n.variables) return Failed(Sprintf("variable number %u", k), at + 70);
    ++counter;
    if (k > state.columnLimit) continue;
    Variable v;
    v.type = d->type;
    v.length = d->length;
    v.offset = d->offset;
    if (auto e = AddVariable(state, ds, v, d->name, d->label, k - 1u, recordLength, at)) return e;
    // Variables may not overlap (which also bounds the values made to the bytes of the file).
    variableBytes += v.length;
    if (variableBytes > recordLength) return Failed("variables overlap in the row", at);
    variables.push_back(v);
  }
  if (!rowsAt) {
    rowsAt = PagedFile::RowsAfterPointer(*page, pointerIndex);
    rowEntry = pointerIndex + 1;
  }

  // Rows, page after page.
  std::size_t at = *rowsAt;
  for (std::int64_t r = 0; r < n.rows; ++r) {
    // A page whose entries are used up (also a descriptor page that the descriptions
    // filled to its last pointer) hands on to the next page.
    if (rowEntry >= page->entries) {
      page = file.PageAt(++pageIndex);
      if (!page) return Failed("the file ends among the rows", in.size());
      rowEntry = 0;
      at = page->start + kPageHeaderSize;
    }
    std::span<const std::uint8_t> row;
    if (!in.At(at).Take(recordLength, row)) return Failed("the file ends among the rows", at);
    ReadRow(row.data(), static_cast<std::size_t>(r), variables, ds.missingValue);
    at += recordLength;
    ++rowEntry;
  }
  SayCutTexts(state, variables);
  return std::nullopt;
}

}  // namespace

ReadResult ReadSasDataSet(ConverterState& state, const ByteSource& input) {
  const ByteCursor in(input.bytes);
  if (!in.Holds(0, kHeaderSize) || TextAt(in, 0, 3) != "SAS")
    return ReadError{ExitCode::ReadFailed, "Error: SAS data set: the header is incomplete!\n", 0};
  const std::string_view release = TextAt(in, 8, 4);
  static constexpr std::string_view kLayoutA[] = {"6.03", "6.04"};
  static constexpr std::string_view kLayoutB[] = {"6.07", "6.08", "6.09", "6.10", "6.11", "6.12"};
  ReadResult result;
  if (std::find(std::begin(kLayoutA), std::end(kLayoutA), release) != std::end(kLayoutA)) {
    result = ReadLayoutA(state, in);
  } else if (std::find(std::begin(kLayoutB), std::end(kLayoutB), release) != std::end(kLayoutB)) {
    result = ReadLayoutB(state, in);
  } else {
    // Another release: no data set, which the driver reports.
    state.Print(Sprintf("Note: SAS data set of release %s is not read.\n", FieldText(release).c_str()));
    return std::nullopt;
  }
  if (result) state.current.reset();
  return result;
}

}  // namespace tolvar::converter
