// Reading one page of a tablet: the whole layout (tablet, page, column and attribute records,
// the values, the attribute values) is read and checked first, then the chosen page becomes
// the data set: a table of columns, or a symmetric or diagonal matrix.
#include "converter/core/byte_cursor.h"
#include "converter/core/cell_text.h"
#include "converter/core/kind_conversions.h"
#include "converter/core/sheet_range.h"
#include "converter/core/text_format.h"
#include "converter/formats/tablet/tablet_format.h"
#include "platform/conventions/ascii_case.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

namespace tolvar::converter {
namespace {

using namespace btb;

// Ends the read; `message` is printed first.
struct Failure {
  // Left empty when a field or a block does not fit in the file; ReadBrelmontTablet hands the text
  // on as the message of its ReadError.
  std::string message;
};

constexpr const char* kIllegalType = "Illegal Brelmont Tablet data type found\n";

// The file's big-endian fields; a read past the end ends the read (`Failure`).
class Input {
 public:
  explicit Input(std::span<const std::uint8_t> bytes) : in_(bytes, true) {}
  std::size_t remaining() const { return in_.left(); }
  // Tests without moving the cursor, so the same bytes can still be read afterwards.
  void Need(std::size_t n) const {
    if (remaining() < n) throw Failure{};
  }
  // `count` items of at least `minimum` bytes each must fit in what is left of the file.
  void Fits(std::int64_t count, std::size_t minimum) const {
    // Dividing what is left, not multiplying the count, keeps a huge count from overflowing. With
    // 100 bytes left and 24 per item, 4 items pass and 5 fail. A count of 0 or less passes, and
    // the loops that follow it then run no times.
    if (count > 0 && static_cast<std::uint64_t>(count) > remaining() / minimum) throw Failure{};
  }
  std::int32_t I32() {
    std::int32_t v;
    Check(in_.I32(v));
    return v;
  }
  std::uint8_t Byte() {
    std::uint8_t v;
    Check(in_.U8(v));
    return v;
  }
  std::uint64_t Bits() {
    std::uint64_t v;
    Check(in_.U64(v));
    return v;
  }
  // A string: its length and bytes (up to a zero byte); a length of 0 or less is a null string.
  std::optional<std::string> Str() {
    const std::int32_t length = I32();
    // A null string differs from an empty one: a length of 3 whose first byte is zero gives an
    // empty string that is present. Callers use the difference to choose default names and
    // classes.
    if (length <= 0) return std::nullopt;
    std::string_view bytes;
    // The cursor moves by the full stored length even when a zero byte cuts the text short, so the
    // next field is read from its right place.
    Check(in_.Bytes(static_cast<std::size_t>(length), bytes));
    return std::string(bytes.substr(0, bytes.find('\0')));
  }
  void Skip(std::size_t n) { Check(in_.Skip(static_cast<std::int64_t>(n))); }

 private:
  // Turns the cursor's false into the exception, so the layout code can read field after field
  // without testing each one.
  static void Check(bool read) {
    if (!read) throw Failure{};
  }
  ByteCursor in_;
};

// A run of values of one type. ReadValues fills just the vector that belongs to `type`, and size()
// looks at that one alone, so code must check the type before it indexes a vector. Reals stay as
// raw 64-bit patterns so that a missing marker can be compared bit for bit before they become
// doubles.
struct Values {
  std::int32_t type = kReal;
  std::vector<std::uint64_t> reals;
  std::vector<std::int32_t> integers;
  std::vector<std::optional<std::string>> texts;
  std::size_t size() const { return type == kReal ? reals.size() : type == kText ? texts.size() : integers.size(); }
};

Values ReadValues(Input& in, std::int32_t type, std::int32_t count) {
  Values v;
  v.type = type;
  // Checked before the loop so that a false count fails at once instead of growing a vector. A
  // real takes 8 bytes, an integer 4, and a text at least the 4 bytes of its length.
  in.Fits(count, type == kReal ? 8 : 4);
  for (std::int32_t i = 0; i < count; ++i) {
    if (type == kReal) v.reals.push_back(in.Bits());
    else if (type == kText) v.texts.push_back(in.Str());
    else v.integers.push_back(in.I32());
  }
  return v;
}

// Filled in two steps: ReadAttributeRecord sets all but `values`, which Reader::AttributeValues
// adds from a later block. `count` is what the record claims; the later block has a count of its
// own, and that one decides how many values are read.
struct Attribute {
  std::int32_t count = 0;
  std::string name;
  std::int32_t type = kReal;
  std::int32_t id = 0;
  Values values;
};

Attribute ReadAttributeRecord(Input& in) {
  Attribute a;
  a.count = in.I32();
  if (a.count < 0) throw Failure{"Illegal number of attributes found in Brelmont Tablet file\n"};
  in.Str();
  a.name = in.Str().value_or("");
  a.type = in.I32();
  const std::int32_t again = in.I32();
  // The type stands twice in the record and both must agree. The range check matters later,
  // because ReadValues takes whatever is neither real nor text as integers.
  if (again != a.type || a.type < kReal || a.type > kInteger) throw Failure{kIllegalType};
  a.id = in.I32();
  return a;
}

std::vector<Attribute> ReadAttributeRecords(Input& in, std::int32_t count) {
  // Six 4-byte fields: the count, the lengths of two strings, the type twice and the identifier,
  // with both strings null.
  constexpr std::size_t kSmallestRecord = 24;
  in.Fits(count, kSmallestRecord);
  std::vector<Attribute> out;
  for (std::int32_t i = 0; i < count; ++i) out.push_back(ReadAttributeRecord(in));
  return out;
}

// One column, gathered in stages: the record first, then its values and attribute records, and
// last the values of those attributes. The class `cls` may be null, and then the type alone
// decides the kind of column.
struct Column {
  std::int32_t valueCount = 0;
  std::optional<std::string> name, cls;
  std::int32_t type = kReal;
  std::int32_t id = 0, attributeCount = 0, attributeListId = 0;
  std::vector<Attribute> attributes;
  Values values;
};

struct Page {
  std::int32_t columnCount = 0;
  std::int32_t id = 0;
  std::optional<std::string> cls, name;
  std::int32_t attributeCount = 0, attributeListId = 0;
  std::vector<Attribute> attributes;
  std::vector<Column> columns;
  // Measured on the values really read, not on the counts in the records, so a page whose columns
  // have 3, 5 and 0 values has 5 rows.
  std::int64_t Rows() const {
    std::int64_t rows = 0;
    for (const Column& c : columns) rows = std::max<std::int64_t>(rows, static_cast<std::int64_t>(c.values.size()));
    return rows;
  }
};

// Names are compared with their letter case, and the first of several equal names wins. The
// pointer leads into the vector and holds as long as that vector is neither changed nor destroyed.
const Attribute* Find(const std::vector<Attribute>& attributes, std::string_view name) {
  for (const Attribute& a : attributes)
    if (a.name == name) return &a;
  return nullptr;
}

// Walks the file once from front to back. The blocks have no offsets to jump by, so every field
// must be consumed in file order, even those whose value is not used. Counts and identifiers that
// disagree mostly give a printed warning, while bad types and fields that do not fit end the read.
class Reader {
 public:
  Reader(ConverterState& state, std::span<const std::uint8_t> bytes) : state_(state), in_(bytes) {}

  std::vector<Page> ReadLayout(const std::string& path) {
    // Done before the magic is compared, so a file shorter than the header ends with an empty
    // message and not with the one about the format.
    in_.Need(kHeaderBytes);
    std::string head(kMagic.size(), '\0');
    for (std::size_t i = 0; i < head.size(); ++i) head[i] = static_cast<char>(in_.Byte());
    if (!conv::EqualsIgnoreCase(head, kMagic)) throw Failure{path + "\nis not in Brelmont Tablet file format\n"};
    in_.Skip(kHeaderBytes - kMagic.size());

    std::int32_t pageCount = in_.I32();
    if (pageCount < 1) throw Failure{"No pages found in Brelmont Tablet file\n"};
    const std::int32_t tabletId = in_.I32();
    in_.Str();
    in_.Str();
    in_.I32();
    in_.I32();
    in_.Str();
    const std::int32_t tabletAttributes = in_.I32();
    if (tabletAttributes < 0) throw Failure{"Illegal number of tablet attributes found in Brelmont Tablet file\n"};
    in_.I32();
    // The page count comes a second time at the end of the tablet record. Where the two differ the
    // second is used, so it has to pass the same test for at least one page.
    const std::int32_t again = in_.I32();
    if (again != pageCount) {
      Warn("Number of Brelmont Tablet pages is inconsistent\n");
      pageCount = again;
      if (pageCount < 1) throw Failure{"No pages found in Brelmont Tablet file\n"};
    }
    // Seven 4-byte fields: column count, identifier, the lengths of class and name, visibility,
    // attribute count and attribute list identifier. The check comes before the vector is sized,
    // so a false page count cannot ask for a huge allocation.
    constexpr std::size_t kSmallestPage = 28;
    in_.Fits(pageCount, kSmallestPage);
    std::vector<Page> pages(static_cast<std::size_t>(pageCount));
    for (Page& p : pages) {
      p.columnCount = in_.I32();
      // An empty page is an error just where it is the sole page. Among several it stays in the
      // list without columns, so the numbers of the pages after it do not shift.
      if (p.columnCount < 1 && pageCount == 1) throw Failure{"No columns found in Brelmont Tablet page\n"};
      p.id = in_.I32();
      p.cls = in_.Str();
      p.name = in_.Str();
      Visibility(in_.I32());
      p.attributeCount = in_.I32();
      if (p.attributeCount < 0) throw Failure{"Illegal number of page attributes found in Brelmont Tablet file\n"};
      p.attributeListId = in_.I32();
    }
    if (tabletAttributes > 0) {
      const std::int32_t count = in_.I32();
      if (count != tabletAttributes) Warn("Warning: Number of Brelmont Tablet attributes is inconsistent\n");
      // The records are read to move past them and then dropped; nothing later uses the tablet's
      // own attributes.
      ReadAttributeRecords(in_, count);
    }

    // Starts the chain of identifiers, in which each should be one more than the last. Without
    // tablet attributes the first page is expected to have 1 and its attribute list 2; tablet
    // attributes take 1 themselves, so the page then starts at 2.
    next_ = tabletAttributes > 0 ? 1 : 0;
    if (tabletAttributes > 0 && tabletId != 1) Warn("Brelmont Tablet Pointer ID mismatch in page structures\n");
    for (Page& p : pages) {
      if (p.columnCount < 1) continue;
      Identifier(p.id, "Brelmont Tablet Pointer ID mismatch in columns structures\n");
      Identifier(p.attributeListId, "Brelmont Tablet Pointer ID mismatch\n");
      const std::int32_t count = in_.I32();
      if (count != p.columnCount) Warn("Number of Brelmont Tablet columns is inconsistent\n");
      // Nine 4-byte fields, as ReadColumnRecord reads them, with name and class null.
      constexpr std::size_t kSmallestColumn = 36;
      in_.Fits(count, kSmallestColumn);
      for (std::int32_t i = 0; i < count; ++i) p.columns.push_back(ReadColumnRecord());
      p.attributes = ReadAttributeRecords(in_, in_.I32());
    }
    // The column values of all pages come after the records of all pages, which is why this is a
    // second loop: the types it needs are known by now. Each column's values are followed directly
    // by its attribute records.
    for (Page& p : pages)
      for (Column& c : p.columns) {
        Identifier(c.id, "Brelmont Tablet Pointer ID mismatch in column values\n");
        Identifier(c.attributeListId, "Brelmont Tablet Pointer ID mismatch\n");
        const std::int32_t count = in_.I32();
        if (count != c.valueCount) Warn("Warning: Number of values in Brelmont Tablet column is inconsistent\n");
        // The count in front of the values is used, not the one in the record: if the record says
        // 10 and the block says 8, a warning is printed and 8 are read. A negative count reads
        // none.
        c.values = ReadValues(in_, c.type, std::max(0, count));
        const std::int32_t attributes = in_.I32();
        if (attributes != c.attributeCount) Warn("Warning: Number of Brelmont Tablet columns is inconsistent\n");
        c.attributes = ReadAttributeRecords(in_, attributes);
      }
    // Attribute values come last, first those of all pages and then those of all columns. Changing
    // the order of these loops would read one block's bytes as another's.
    for (Page& p : pages)
      for (Attribute& a : p.attributes) {
        Identifier(a.id, "Brelmont Tablet Pointer ID mismatch in page attribute values\n");
        AttributeValues(a, "Number of values in Brelmont Tablet attribute is inconsistent\n");
      }
    for (Page& p : pages)
      for (Column& c : p.columns)
        for (Attribute& a : c.attributes) {
          Identifier(a.id, "Brelmont Tablet Pointer ID mismatch in column attribute values\n");
          AttributeValues(a, "Inconsistent length of column attributes found in Brelmont Tablet file\n");
        }
    return pages;
  }

 private:
  void Warn(const char* message) { state_.Print(message); }
  void Visibility(std::int32_t v) {
    if (v != 0 && v != 1) Warn("Illegal Brelmont Tablet visibility status found\n");
  }
  void Identifier(std::int32_t id, const char* message) {
    // Compared as 64-bit numbers: the previous identifier comes from the file and may be the
    // largest 32-bit one.
    if (std::int64_t{id} != std::int64_t{next_} + 1) Warn(message);
    // Goes on from the identifier found, not the one expected, so a single gap gives one warning:
    // after 4, the run 7, 8, 9 warns at 7 alone.
    next_ = id;
  }
  Column ReadColumnRecord() {
    Column c;
    c.valueCount = in_.I32();
    c.name = in_.Str();
    c.cls = in_.Str();
    c.type = in_.I32();
    if (c.type < kReal || c.type > kInteger) throw Failure{kIllegalType};
    Visibility(in_.I32());
    // The repeated type is merely compared here. On a mismatch the first one, already checked for
    // its range, decides how the values are read.
    if (in_.I32() != c.type) Warn("Brelmont Tablet data type is inconsistent\n");
    c.id = in_.I32();
    c.attributeCount = in_.I32();
    if (c.attributeCount < 0) throw Failure{"Illegal number of column attributes found in Brelmont Tablet file\n"};
    c.attributeListId = in_.I32();
    return c;
  }
  void AttributeValues(Attribute& a, const char* inconsistent) {
    const std::int32_t count = in_.I32();
    if (count != a.count) Warn(inconsistent);
    a.values = ReadValues(in_, a.type, std::max(0, count));
  }

  ConverterState& state_;
  Input in_;
  std::int32_t next_ = 0;
};


// The missing markers of a page: the eight bytes of its "A_MVREAL" and the value of its
// "A_MVINT"; without them no value is missing by marker.
struct Markers {
  // Kept as bits because the marker may be a NaN, which as a double would not even equal itself.
  std::optional<std::uint64_t> real;
  std::optional<std::int32_t> integer;
};

Markers PageMarkers(const Page& page) {
  Markers m;
  // The type test is needed as well as the name: an attribute of that name with another type has
  // its values in a different vector, and it is ignored.
  if (const Attribute* a = Find(page.attributes, "A_MVREAL"); a && a->type == kReal && !a->values.reals.empty())
    m.real = a->values.reals[0];
  if (const Attribute* a = Find(page.attributes, "A_MVINT"); a && a->type == kInteger && !a->values.integers.empty())
    m.integer = a->values.integers[0];
  return m;
}

// Builds the data set from one page and is used for a single page, since `limited_` and
// `cutColumns_` gather notices until Finish prints them. It holds a reference to the page, so the
// vector of pages must outlive it.
class PageBuilder {
 public:
  PageBuilder(ConverterState& state, const Page& page, const std::string& path, std::size_t fileSize)
      : state_(state), page_(page), path_(path), fileSize_(fileSize), markers_(PageMarkers(page)) {}

  // Value i of a column's numbers as kept: missing by marker, NaN or below the missing
  // value; cut to 9.99999e307.
  double Number(const Values& v, std::size_t i, double missing) {
    // A column shorter than the page's longest may be asked for rows it does not have.
    if (i >= v.size()) return missing;
    double x = missing;
    if (v.type == kReal) {
      if (markers_.real && v.reals[i] == *markers_.real) return missing;
      x = std::bit_cast<double>(v.reals[i]);
    } else if (v.type == kInteger) {
      if (markers_.integer && v.integers[i] == *markers_.integer) return missing;
      x = v.integers[i];
    }
    // The NaN test must stand by itself, as a NaN is not less than or equal to anything and would
    // pass the second test.
    if (std::isnan(x) || x <= missing) return missing;
    if (x > kLargestValue) {
      limited_ = true;
      return kLargestValue;
    }
    return x;
  }

  void Columns() {
    DataSet& ds = state_.NewCurrentDataSet();
    ds.structureKind = StructureKind::Columns;
    ds.rowCount = static_cast<std::int32_t>(page_.Rows());
    CreateRowIndex(ds);
    if (ds.ColumnCount() + static_cast<std::int64_t>(page_.columns.size()) > ds.columnLimit)
      state_.Print(Sprintf("Maximum number of columns (%i) exceeded.\nIgnoring extra columns.\n", ds.columnLimit));
    std::int32_t position = 0;
    for (const Column& c : page_.columns) {
      // Counted before a column can be skipped, so an unnamed third column is called C3 even when
      // the second was left out.
      ++position;
      ColumnKind kind = ColumnKind::Variate;
      // Without a class the type decides, and integers become a variate. With a class the stored
      // type must match it, or the column is left out with a message. Fill depends on this, since
      // it indexes the integers of a factor and the texts of a text column directly. Other classes
      // are skipped silently.
      if (!c.cls) {
        kind = c.type == kText ? ColumnKind::Text : ColumnKind::Variate;
      } else if (*c.cls == "variate") {
        if (c.type != kReal) {
          state_.Print("Brelmont Tablet Variate column is not real data\n");
          continue;
        }
      } else if (*c.cls == "factor") {
        if (c.type != kInteger) {
          state_.Print("Brelmont Tablet Factor column is not integer data\n");
          continue;
        }
        kind = ColumnKind::Factor;
      } else if (*c.cls == "text") {
        if (c.type != kText) {
          state_.Print("Brelmont Tablet Text column is not character data\n");
          continue;
        }
        kind = ColumnKind::Text;
      } else {
        continue;
      }
      std::string name = c.name ? std::string(Utf8Prefix(*c.name, kMaxNameLength)) : Sprintf("C%li", static_cast<long>(position));
      state_.MakeValid(name);
      DataColumn* column = NewColumnWithValues(ds, kind, name, ds.rowCount);
      // No further column could be made; the ones already filled are kept.
      if (column == nullptr) break;
      Fill(*column, c);
    }
    Finish(ds);
    if (page_.cls && *page_.cls == "colmatrix") {
      std::string name = page_.name ? std::string(Utf8Prefix(*page_.name, kMaxNameLength)) : std::string("BMatrix");
      state_.MakeValid(name);
      MakeMatrixFromColumns(state_, ds, name);
      if (const Attribute* a = Find(page_.attributes, "A_COLFACTORNAME")) {
        if (a->type != kText) throw Failure{"Brelmont Tablet Column Factor name is not a text\n"};
        if (!a->values.texts.empty() && a->values.texts[0])
          ds.secondName = std::string(Utf8Prefix(*a->values.texts[0], kMaxNameLength));
      }
    }
  }

  // Builds the matrix from the page's first column, whose attributes describe its shape. Wrong
  // attributes are mostly just reported; what ends the read is text values, or a size that the
  // values read cannot fill.
  void Matrix(bool symmetric) {
    const Column& c = page_.columns.front();
    if (c.type == kText) throw Failure{"Brelmont Tablet Matrix values are not numbers\n"};
    const std::string title = symmetric ? "Brelmont Tablet Symmetric Matrix:\n" : "Brelmont Tablet Diagonal Matrix:\n";
    const auto complain = [&](const char* line) { state_.Print(title + line + "\n"); };
    // Gives the first value of an integer attribute, or prints the message and gives nothing. A
    // missing A_LDIM thus becomes 0 rows and fails the size test below.
    const auto integer = [&](const char* name, const char* message) -> std::optional<std::int64_t> {
      const Attribute* a = Find(c.attributes, name);
      if (a == nullptr || a->type != kInteger || a->values.integers.empty()) {
        complain(message);
        return std::nullopt;
      }
      return a->values.integers[0];
    };
    const std::optional<std::int64_t> elements = integer("A_NVAL", "Number of elements not an integer");
    const Attribute* ndim = Find(c.attributes, "A_NDIM");
    if (ndim == nullptr || ndim->type != kInteger || (symmetric && (ndim->values.integers.empty() || ndim->values.integers[0] != 2)))
      complain("Number of dimensions is invalid");
    const std::int64_t n = integer("A_LDIM", "Number of rows not an integer").value_or(0);
    const Attribute* shape = Find(c.attributes, "A_SHAPE");
    const char* wantedShape = symmetric ? "2d lower triangle" : "2d diagonal";
    if (shape == nullptr || shape->type != kText || shape->values.texts.empty() || shape->values.texts[0] != wantedShape)
      complain("Shape type is invalid");
    const Attribute* labels = Find(c.attributes, "A_CO_LABELS");
    if (labels != nullptr && labels->type != kText) {
      complain("Row/Column labels type is invalid");
      labels = nullptr;
    }
    // A lower triangle with its diagonal: 4 rows need 10 elements, while a diagonal of 4 rows
    // needs 4. The rows come from a 32-bit number, so the product fits in 64 bits.
    const std::int64_t wanted = symmetric ? n * (n + 1) / 2 : n;
    const bool mismatch = n > 0 && (!elements || *elements != wanted);
    if (mismatch) complain("Mismatch between number of elements and number of rows");
    // The matrix must be in the file: its rows are bounded by the values read.
    if (n <= 0 || (!symmetric && mismatch) || n > static_cast<std::int64_t>(c.values.size()) ||
        wanted > static_cast<std::int64_t>(c.values.size()))
      throw Failure{Sprintf("No valid data found in Brelmont Tablet file %s", path_.c_str())};

    DataSet& ds = state_.NewCurrentDataSet();
    ds.structureKind = symmetric ? StructureKind::SymmetricMatrix : StructureKind::DiagonalMatrix;
    ds.rowCount = static_cast<std::int32_t>(n);
    CreateRowIndex(ds);
    std::string name = c.name ? std::string(Utf8Prefix(*c.name, kMaxNameLength)) : std::string(symmetric ? "Symmetric" : "Diagonal");
    state_.MakeValid(name);
    ds.name = name;
    const auto label = [&](std::int64_t i) -> std::optional<std::string> {
      if (labels == nullptr || i >= static_cast<std::int64_t>(labels->values.texts.size())) return std::nullopt;
      return labels->values.texts[static_cast<std::size_t>(i)];
    };
    // Row labels are taken whole or not at all: with fewer than n of them no label column is made.
    // A null label becomes an empty text.
    if (labels != nullptr && static_cast<std::int64_t>(labels->values.texts.size()) >= n) {
      DataColumn* rows = NewColumnWithValues(ds, ColumnKind::TextRowLabels, "Rows", ds.rowCount);
      TextCuts cuts;
      for (std::int64_t i = 0; rows != nullptr && i < n; ++i)
        rows->texts.Set(static_cast<std::size_t>(i), cuts.Keep(label(i).value_or("")));
      if (cuts.cut()) cutColumns_.emplace_back(rows, cuts);
    }
    const double missing = ds.missingValue;
    if (symmetric) {
      for (std::int64_t i = 0; i < n; ++i) {
        // The labels may list the rows first and then the columns. For 3 rows the first column
        // takes label 3 counted from 0, failing that label 0, which is its row's, and failing that
        // the number 1.
        std::string columnName = label(n + i).value_or(label(i).value_or(std::to_string(i + 1)));
        state_.MakeValid(columnName);
        DataColumn* column = NewColumn(ds, ColumnKind::SymmetricColumn, columnName, 25);
        if (column == nullptr) break;
        // Column i holds rows i to n - 1, so its first value is the one on the diagonal.
        AllocColumnValues(*column, n - i);
        // The file has the triangle row by row, and row r starts at r(r + 1)/2. For 3 rows, column
        // 1 takes elements 2 and 4 of the file and keeps them at 0 and 1.
        for (std::int64_t r = i; r < n; ++r)
          column->numbers[static_cast<std::size_t>(r - i)] = Number(c.values, static_cast<std::size_t>(r * (r + 1) / 2 + i), missing);
      }
    } else {
      DataColumn* column = NewColumnWithValues(ds, ColumnKind::DiagonalColumn, ds.name, ds.rowCount);
      for (std::int64_t r = 0; column != nullptr && r < n; ++r)
        column->numbers[static_cast<std::size_t>(r)] = Number(c.values, static_cast<std::size_t>(r), missing);
    }
    Finish(ds);
  }

 private:
  void Fill(DataColumn& column, const Column& c) {
    const double missing = column.dataSet->missingValue;
    // The smaller of both sizes, so neither the values read nor the rows of the column are
    // overrun.
    const std::size_t n = std::min(c.values.size(), static_cast<std::size_t>(column.dataSet->rowCount));
    if (column.kind == ColumnKind::Text) {
      std::int32_t longest = 0;
      TextCuts cuts;
      for (std::size_t i = 0; i < n; ++i) {
        const std::optional<std::string>& value = c.values.texts[i];
        const std::string_view text = value ? cuts.Keep(*value) : std::string_view();
        column.texts.Set(i, text);
        longest = std::max(longest, static_cast<std::int32_t>(Utf8Length(text)));
      }
      // In a text column this field holds the length of the longest text in characters, not a
      // number of levels.
      column.levelCount = longest;
      if (cuts.cut()) cutColumns_.emplace_back(&column, cuts);
      return;
    }
    if (column.kind == ColumnKind::Variate) {
      for (std::size_t i = 0; i < n; ++i) column.numbers[i] = Number(c.values, i, missing);
      return;
    }
    // Must come before the codes are copied, because it sets the level count they are tested
    // against. With 3 levels the codes 0, 3 and 4 become missing, 3 and missing.
    FactorLevels(column, c);
    for (std::size_t i = 0; i < n; ++i) {
      const std::int32_t code = c.values.integers[i];
      column.numbers[i] = code <= 0 || code > column.levelCount ? missing : code;
    }
  }

  // Sets the number of levels from A_NLEVEL, without which a factor ends the read, and then its
  // values and labels where the column has them. With both present the labels decide the level
  // kind, and the values stay stored beside them.
  void FactorLevels(DataColumn& column, const Column& c) {
    const Attribute* nlevel = Find(c.attributes, "A_NLEVEL");
    std::int64_t levels = 0;
    if (nlevel != nullptr) {
      if (nlevel->type != kInteger) throw Failure{"Brelmont Tablet Factor number of levels not an integer\n"};
      if (!nlevel->values.integers.empty()) levels = nlevel->values.integers[0];
    }
    if (c.attributes.empty() || levels <= 0) throw Failure{"Brelmont Tablet Factor levels are missing\n"};
    // Levels cost memory: no more of them than the file has bytes.
    if (levels > static_cast<std::int64_t>(fileSize_)) throw Failure{"Brelmont Tablet Factor levels are missing\n"};
    column.levelCount = static_cast<std::int32_t>(levels);
    column.levelKind = LevelKind::CodesOnly;
    if (const Attribute* a = Find(c.attributes, "A_LEVELS")) {
      if (a->type != kReal) throw Failure{"Brelmont Tablet Factor levels are illegal\n"};
      // Starts with every level missing, so a short list leaves the rest missing; values beyond
      // the level count are ignored.
      column.levelValues.assign(static_cast<std::size_t>(levels), column.dataSet->missingValue);
      for (std::size_t i = 0; i < std::min(a->values.reals.size(), column.levelValues.size()); ++i)
        column.levelValues[i] = std::bit_cast<double>(a->values.reals[i]);
      column.levelKind = LevelKind::LevelValues;
    }
    if (const Attribute* a = Find(c.attributes, "A_LABELS")) {
      if (a->type != kText) throw Failure{"Brelmont Tablet Factor labels not legal text\n"};
      column.labels.clear();
      // Adds exactly one label per level, so that code k finds its label at k - 1.
      for (std::size_t i = 0; i < static_cast<std::size_t>(levels); ++i) {
        if (i < a->values.texts.size() && a->values.texts[i] && column.labels.size() == i)
          column.labels.emplace_back(Utf8Prefix(*a->values.texts[i], kMaxLabelLength));
        else
          column.labels.push_back(std::to_string(i + 1));  // a level without a label keeps its number
      }
      column.levelKind = LevelKind::TextLabels;
    }
  }

  // The last step for both kinds of page. Widths need the filled columns, and the notices about
  // cut texts and limited numbers are printed here once instead of at each value.
  void Finish(DataSet& ds) {
    for (std::int32_t p = 1; p <= ds.ColumnCount(); ++p) ComputeColumnWidth(*ds.ColumnAt(p));
    for (const auto& [column, cuts] : cutColumns_) cuts.Warn(state_, column->name);
    if (page_.name) AppendDataSetNote(ds, *page_.name);
    if (limited_)
      state_.Print(Sprintf("Numbers in %.100s greater than %s have been set to this value.", path_.c_str(), "9.99999E+307"));
  }

 private:
  ConverterState& state_;
  const Page& page_;
  std::string path_;
  std::size_t fileSize_;
  Markers markers_;
  bool limited_ = false;
  std::vector<std::pair<const DataColumn*, TextCuts>> cutColumns_;  // said once the page is read
};

// The page that the sheet argument chooses: a number from 1 to the page count written as it
// prints, else the first page of that name (in any letter case), else the first page.
std::size_t ChosenPage(const std::vector<Page>& pages, const std::string& sheet) {
  // With a single page the sheet argument is not looked at, so an unknown name still reads that
  // page.
  if (pages.size() < 2 || sheet.empty()) return 0;
  std::string upper = sheet;
  for (char& ch : upper) ch = conv::AsciiUpper(ch);
  // Numbers go before names: with three pages, "2" is the second page even if another is named 2.
  // "02" and "4" match no number and are then looked up as names.
  for (std::size_t i = 0; i < pages.size(); ++i)
    if (upper == std::to_string(i + 1)) return i;
  for (std::size_t i = 0; i < pages.size(); ++i)
    if (pages[i].name && conv::EqualsIgnoreCase(*pages[i].name, upper)) return i;
  return 0;
}

void ListPages(ConverterState& state, const std::vector<Page>& pages, const std::string& path) {
  std::string list = Sprintf("File: %s\nPages: %li\n", path.c_str(), static_cast<long>(pages.size()));
  // The text made for a page without a name is a temporary that lives until the end of the whole
  // statement, so its pointer is still good inside the outer Sprintf.
  for (std::size_t i = 0; i < pages.size(); ++i)
    list += Sprintf("%s (%li columns x %li rows)\n",
                    pages[i].name ? pages[i].name->c_str() : Sprintf("Page %li", static_cast<long>(i + 1)).c_str(),
                    static_cast<long>(pages[i].columns.size()), static_cast<long>(pages[i].Rows()));
  ShowSheetList(state, list);
}

}  // namespace

// Turns a data set of columns into a matrix in place, and returns false without a change for any
// other structure. Text columns keep their kind.
bool MakeMatrixFromColumns(ConverterState&, DataSet& ds, std::string_view name) {
  if (ds.structureKind != StructureKind::Columns) return false;
  for (std::int32_t p = 1; p <= ds.ColumnCount(); ++p) {
    DataColumn& c = *ds.ColumnAt(p);
    // Factors come first, so that a column this makes a variate is also turned into a matrix
    // column by the next test.
    if (c.IsFactor()) ConvertFactorToVariate(c, true);
    if (c.kind == ColumnKind::Variate) c.kind = ColumnKind::MatrixColumn;
  }
  ds.structureKind = StructureKind::Matrix;
  ds.name = std::string(Utf8Prefix(name, kMaxNameLength));
  return true;
}

// Reads the layout to its end before a data set is made, then lists the pages or builds the chosen
// one. An empty result means success, also after listing. The helpers report errors by throwing
// Failure, which is caught here and goes no further.
ReadResult ReadBrelmontTablet(ConverterState& state, const ByteSource& input) {
  try {
    Reader reader(state, input.bytes);
    const std::vector<Page> pages = reader.ReadLayout(input.name);
    if (state.options.listSheets) {
      ListPages(state, pages, input.name);
      return std::nullopt;
    }
    // ReadLayout gives at least one page or throws, so the fallback index 0 exists.
    const Page& page = pages[ChosenPage(pages, state.sheet)];
    // Also guards the front() below, as a page among several may have no columns.
    if (page.columns.empty() || page.Rows() == 0)
      throw Failure{Sprintf("No valid data found in Brelmont Tablet file %s", input.name.c_str())};
    PageBuilder builder(state, page, input.name, input.bytes.size());
    const std::optional<std::string>& first = page.columns.front().cls;
    // A matrix needs both classes: a worksheet page and a first column marked symmetric or
    // diagonal. Anything else is read as columns, including a page of class colmatrix, which
    // Columns converts at its end.
    if (page.cls && *page.cls == "worksheet" && first && (*first == "symmetric" || *first == "diagonal"))
      builder.Matrix(*first == "symmetric");
    else
      builder.Columns();
    return std::nullopt;
  } catch (const Failure& failure) {
    // A failure can come after the data set was begun, for instance at a factor without levels, so
    // the current one is dropped and no half-filled table remains.
    state.current.reset();
    return ReadError{ExitCode::ReadFailed, failure.message, -1};
  }
}

}  // namespace tolvar::converter
