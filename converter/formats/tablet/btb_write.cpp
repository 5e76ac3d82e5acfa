// Writing the data set as a one-page tablet: the page's records, its columns (or its one
// matrix column) with their attributes, then the values and the attribute values, every
// linked object numbered from 1 in the order a reader meets them.
#include "converter/formats/tablet/tablet_format.h"

#include <bit>
#include <cmath>

namespace tolvar::converter {
namespace {

using namespace btb;

// Gathers the tablet's bytes in `s`, most significant byte first whatever the host's byte order.
// The writer hands `s` to the sink and clears it after each column, so the cells of a large data
// set are not all held here at once.
class Out {
 public:
  void I32(std::int32_t v) {
    // Shifting is done on the unsigned pattern, so a negative value needs no special case: -1 goes
    // out as four FF bytes.
    const auto u = static_cast<std::uint32_t>(v);
    for (int k = 3; k >= 0; --k) s.push_back(static_cast<char>((u >> (8 * k)) & 0xFF));
  }
  // Takes a bit pattern rather than a double so that the missing marker can be written exactly,
  // without passing through floating point.
  void Bits(std::uint64_t u) {
    for (int k = 7; k >= 0; --k) s.push_back(static_cast<char>((u >> (8 * k)) & 0xFF));
  }
  void Real(double v) { Bits(std::bit_cast<std::uint64_t>(v)); }
  // Its length rounded down to a multiple of 4, plus 4: at least one zero byte follows.
  void Str(std::string_view text) {
    // The length written is the padded one: 5 characters are stored as 8 with three zeros, 4 also
    // as 8, and an empty text as 4 zeros. An empty text therefore differs from Null(), which is a
    // length of -1 with nothing after it.
    const std::size_t length = text.size() / 4 * 4 + 4;
    I32(static_cast<std::int32_t>(length));
    s.append(text);
    s.append(length - text.size(), '\0');
  }
  void Null() { I32(-1); }
  std::string s;
};

// Only the vector that matches `type` may be filled. WriteAttributeValues writes all three in
// turn, so a second filled one would put out more values than Count() announces.
struct AttributeOut {
  std::string name;
  std::int32_t type;
  std::vector<double> reals;             // kReal (the missing marker as the missing value)
  std::vector<std::int32_t> integers;    // kInteger
  std::vector<std::string> texts;        // kText
  std::int32_t Count() const {
    return static_cast<std::int32_t>(type == kReal ? reals.size() : type == kText ? texts.size() : integers.size());
  }
};

AttributeOut Integer(const char* name, std::int64_t v) { return {name, kInteger, {}, {static_cast<std::int32_t>(v)}, {}}; }
AttributeOut Text(const char* name, std::string v) { return {name, kText, {}, {}, {std::move(v)}}; }

// Takes the next number from the writer's running `id`, so the order of the calls decides the
// numbering. The values are not written here; they follow much later, through
// WriteAttributeValues.
void WriteAttributeRecord(Out& out, const AttributeOut& a, std::int32_t& id) {
  out.I32(a.Count());
  out.Null();
  out.Str(a.name);
  out.I32(a.type);
  out.I32(a.type);
  out.I32(++id);
}

void WriteAttributeValues(Out& out, const AttributeOut& a, double missing) {
  out.I32(a.Count());
  for (double v : a.reals) {
    // Everything at or below the marker counts as missing. A_MVREAL holds the marker itself, so it
    // too goes out as the all-ones pattern that missing cells get.
    if (v <= missing) out.Bits(kMissingRealBits);
    else out.Real(v);
  }
  for (std::int32_t v : a.integers) out.I32(v);
  for (const std::string& t : a.texts) out.Str(t);
}

// A numeric label loses its fraction: 7.9 becomes "7".
std::string CellTextOrNumber(const DataColumn& c, std::size_t i) {
  if (IsTextKind(c.kind)) return std::string(c.texts[i]);
  return std::to_string(static_cast<long long>(c.numbers[i]));
}

// A column as written.
struct TabletColumnOut {
  // Points into the data set, which must outlive this record. It stays null for a matrix, whose
  // cells the writer fetches from the data set's columns.
  const DataColumn* column = nullptr;
  std::string name, cls;
  std::int32_t type = kReal;
  std::int64_t valueCount = 0;
  std::vector<AttributeOut> attributes;
};

// The columns written: the matrix's one column, or every column.
std::vector<TabletColumnOut> TabletColumnsOf(const DataSet& ds, bool symmetric) {
  // The writer makes the same test on its own. The two must agree, because it dereferences
  // `column` whenever it takes the page for no matrix.
  const bool matrix = symmetric || ds.structureKind == StructureKind::DiagonalMatrix;
  const std::int64_t n = ds.rowCount;
  std::vector<TabletColumnOut> columns;
  if (matrix) {
    TabletColumnOut m;
    m.name = ds.name;
    m.cls = symmetric ? "symmetric" : "diagonal";
    // A symmetric matrix stores the lower triangle with its diagonal: for n = 3 that is 3 * 4 / 2
    // = 6 values, against 3 for a diagonal one.
    m.valueCount = symmetric ? n * (n + 1) / 2 : n;
    // Row labels: the last special column's texts when there is one besides "Row", else 1..n.
    std::vector<std::string> rowLabels, labels;
    // Column 0 is the row index, so with two special columns the labels are column 1 and the
    // matrix columns start at column 2.
    const DataColumn* labelColumn = ds.labelColumnCount >= 2 ? ds.ColumnAt(ds.labelColumnCount - 1) : nullptr;
    for (std::int64_t i = 0; i < n; ++i)
      rowLabels.push_back(labelColumn != nullptr && i < labelColumn->ValueCount() ? CellTextOrNumber(*labelColumn, static_cast<std::size_t>(i))
                                                                                : std::to_string(i + 1));
    // One list holds the row labels and then the column labels, 2n in all. A diagonal matrix
    // repeats its row labels in the second half.
    labels = rowLabels;
    for (std::int64_t i = 0; i < n; ++i) {
      const DataColumn* c = ds.ColumnAt(ds.labelColumnCount + static_cast<std::int32_t>(i));
      labels.push_back(symmetric ? (c != nullptr ? c->name : std::to_string(i + 1)) : rowLabels[static_cast<std::size_t>(i)]);
    }
    m.attributes = {Integer("A_NVAL", m.valueCount), Integer("A_PREM", 1), Integer("A_POSTM", 1), Integer("A_NDIM", 2),
                    Integer("A_LDIM", n), Text("A_SHAPE", symmetric ? "2d lower triangle" : "2d diagonal"),
                    {"A_CO_LABELS", kText, {}, {}, labels}, Text("A_INHERIT", "variate")};
    columns.push_back(std::move(m));
  } else {
    // Starts at 1 to leave out the row index in column 0.
    for (std::int32_t p = 1; p <= ds.ColumnCount(); ++p) {
      const DataColumn& c = *ds.ColumnAt(p);
      TabletColumnOut o;
      o.column = &c;
      o.name = c.name;
      o.cls = c.IsFactor() ? "factor" : IsTextKind(c.kind) ? "text" : "variate";
      o.type = c.IsFactor() ? kInteger : IsTextKind(c.kind) ? kText : kReal;
      o.valueCount = c.ValueCount();
      o.attributes = {Integer("A_NVAL", o.valueCount), Integer("A_PREM", 1), Integer("A_POSTM", 1)};
      if (c.IsFactor()) {
        o.attributes.push_back(Integer("A_NLEVEL", c.levelCount));
        if (!c.levelValues.empty()) o.attributes.push_back({"A_LEVELS", kReal, c.levelValues, {}, {}});
        if (!c.labels.empty()) o.attributes.push_back({"A_LABELS", kText, {}, {}, c.labels});
      }
      o.attributes.push_back(Integer("A_NDIM", 1));
      o.attributes.push_back(Text("A_SHAPE", "1d"));
      columns.push_back(std::move(o));
    }
  }
  return columns;
}

}  // namespace

bool WriteBrelmontTablet(ConverterState&, DataSet& ds, const OutputTarget&, OutputSink& sink) {
  // Nothing has reached the sink yet when an empty data set is turned down.
  if (ds.rowCount <= 0 || ds.ColumnCount() <= 0) return false;
  const double missing = ds.missingValue;
  const bool symmetric = ds.structureKind == StructureKind::SymmetricMatrix;
  const bool matrix = symmetric || ds.structureKind == StructureKind::DiagonalMatrix;
  const char* pageClass = ds.structureKind == StructureKind::Matrix  ? "colmatrix"
                          : matrix                                   ? "worksheet"
                          : ds.structureKind == StructureKind::Table ? "multiway"
                                                                     : "datamatrix";
  const bool pageNdim = ds.structureKind == StructureKind::Matrix || ds.structureKind == StructureKind::Table;
  const std::int64_t n = ds.rowCount;

  std::vector<AttributeOut> pageAttributes;
  if (pageNdim) pageAttributes.push_back(Integer("A_NDIM", 2));
  pageAttributes.push_back({"A_MVREAL", kReal, {missing}, {}, {}});
  pageAttributes.push_back(Integer("A_MVINT", kMissingInteger));
  pageAttributes.push_back(Text("A_MVTEXT", "(null)"));

  // Built before any byte is written, because the records ahead of the values already state each
  // column's value and attribute counts.
  const std::vector<TabletColumnOut> columns = TabletColumnsOf(ds, symmetric);

  Out out;
  out.s.append(kWrittenHeader);
  out.I32(1);
  out.I32(0);
  out.Str("BSpread");
  out.Str(ds.sourcePath);
  out.I32(0);
  out.I32(0);
  out.Null();
  out.I32(0);
  out.I32(-1);
  out.I32(1);
  // Numbers run through the page (two), each column (two), the page attributes and the column
  // attributes. A data matrix with one variate uses 1-2, 3-4, 5-7 and 8-12.
  std::int32_t id = 0;
  out.I32(static_cast<std::int32_t>(columns.size()));
  out.I32(++id);
  out.Str(pageClass);
  // A page has room for one note here, so only the first is kept.
  if (ds.notes.empty()) out.Null();
  else out.Str(ds.notes.front());
  out.I32(0);
  out.I32(static_cast<std::int32_t>(pageAttributes.size()));
  out.I32(++id);
  out.I32(static_cast<std::int32_t>(columns.size()));
  for (const TabletColumnOut& c : columns) {
    out.I32(static_cast<std::int32_t>(c.valueCount));
    out.Str(c.name);
    out.Str(c.cls);
    out.I32(c.type);
    out.I32(0);
    out.I32(c.type);
    out.I32(++id);
    out.I32(static_cast<std::int32_t>(c.attributes.size()));
    out.I32(++id);
  }
  out.I32(static_cast<std::int32_t>(pageAttributes.size()));
  for (const AttributeOut& a : pageAttributes) WriteAttributeRecord(out, a, id);

  const auto real = [&](double v) {
    if (v <= missing) out.Bits(kMissingRealBits);
    else out.Real(v);
  };
  for (const TabletColumnOut& c : columns) {
    out.I32(static_cast<std::int32_t>(c.valueCount));
    if (symmetric) {
      // Row r, column k <= r: value r - k of the k-th matrix column (which holds the rows
      // from its own index on); what is absent is written missing.
      for (std::int64_t r = 0; r < n; ++r)
        for (std::int64_t k = 0; k <= r; ++k) {
          // With columns {10, 11, 12}, {20, 21} and {30} the values go out row by row as 10, 11,
          // 20, 12, 21, 30.
          const DataColumn* m = ds.ColumnAt(ds.labelColumnCount + static_cast<std::int32_t>(k));
          const std::int64_t index = m != nullptr && m->kind == ColumnKind::SymmetricColumn ? r - k : r;
          real(m != nullptr && !IsTextKind(m->kind) && index < static_cast<std::int64_t>(m->numbers.size())
                   ? m->numbers[static_cast<std::size_t>(index)]
                   : missing);
        }
    } else if (matrix) {
      // The diagonal is taken from the last column; rows beyond its end, or a text column, give
      // missing values.
      const DataColumn& last = *ds.ColumnAt(ds.ColumnCount());
      for (std::int64_t r = 0; r < n; ++r)
        real(!IsTextKind(last.kind) && r < static_cast<std::int64_t>(last.numbers.size()) ? last.numbers[static_cast<std::size_t>(r)] : missing);
    } else {
      const DataColumn& d = *c.column;
      for (std::int64_t i = 0; i < c.valueCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (c.type == kText) {
          out.Str(d.texts[k]);  // an empty text stays empty: "(null)" would read back as that text
        } else if (c.type == kInteger) {
          const double code = d.numbers[k];
          // With two levels, codes 1 and 2 are kept, while 0, 3 and the missing marker all become
          // the missing integer.
          out.I32(code <= missing || code < 1 || code > d.levelCount ? kMissingInteger : static_cast<std::int32_t>(code));
        } else {
          real(d.numbers[k]);
        }
      }
    }
    out.I32(static_cast<std::int32_t>(c.attributes.size()));
    for (const AttributeOut& a : c.attributes) WriteAttributeRecord(out, a, id);
    // The buffer is cleared so that the next write does not repeat these bytes. A failing sink
    // ends the work here, with the earlier columns already handed over.
    sink.Write(out.s);
    out.s.clear();
    if (!sink.ok()) return false;
  }
  // These blocks carry a count and values but no name or number, so their order must be that of
  // the attribute records: the page's first, then column by column.
  for (const AttributeOut& a : pageAttributes) WriteAttributeValues(out, a, missing);
  for (const TabletColumnOut& c : columns)
    for (const AttributeOut& a : c.attributes) WriteAttributeValues(out, a, missing);
  sink.Write(out.s);
  return sink.ok();
}

}  // namespace tolvar::converter
