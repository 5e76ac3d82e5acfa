// Writing a data set as the other package's spreadsheet file, version 1, 2 or 3 (output
// option /v=n), little-endian. What the file cannot hold, or what the reader would refuse,
// is refused with a message before anything is written.
#include "converter/core/dataset_editing.h"
#include "converter/core/foreign_fields.h"
#include "converter/core/text_format.h"
#include "converter/formats/morvask/morvask_format.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace tolvar::converter {
namespace {

using namespace mvs;

// Turns a data set into one stream of fields, in the order in which the reader takes them.
// ChooseLayout first picks the columns and rows to write, and Refusal checks that choice, so that
// a refused data set leaves the sink untouched. WriteMvsFile then writes the header, the part for
// the structure kind, the columns, the restriction, the notes and the ranges through one
// MvsOutput. The layout holds row indices into the full data set, so values are fetched by those
// indices and not by their position in the file. Writing also adjusts the data set itself: widths,
// formats, decimals and level lists are brought into range in place.
constexpr double kFileMissing = -1e307;
constexpr const char* kMarginLabel = "Margin";
// Refusal checks levelCount against this before WriteFactorPart resizes lists to that count and
// adds one for a margin.
constexpr std::int32_t kMaxLevels = 1'000'000;

// The state and the sink are held by reference and must outlive this object. Replaced characters
// are gathered in texts_ while texts are written, and are reported in one go by WarnOfReplaced.
class MvsOutput {
 public:
  MvsOutput(ConverterState& state, OutputSink& sink) : state_(state), sink_(sink) {}
  void Int(std::int32_t v) {
    // Shifting the unsigned value takes the lowest byte first on a host of either byte order: 258
    // becomes the bytes 2, 1, 0, 0, and -1 becomes four bytes of 255.
    const auto u = static_cast<std::uint32_t>(v);
    const char b[4] = {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16),
                       static_cast<char>(u >> 24)};
    sink_.Write(std::string_view(b, 4));
  }
  void Real(double v) {
    const auto u = std::bit_cast<std::uint64_t>(v);
    char b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<char>(u >> (8 * i));
    sink_.Write(std::string_view(b, 8));
  }
  // Missing values (as the converter knows them) are written as the file's missing value.
  void Value(double v, const DataSet& ds) { Real(IsConverterMissing(v) || ds.IsMissing(v) ? kFileMissing : v); }
  // A text in the package's code page; characters it lacks become "?" (said per column:
  // `column` names the column whose text or label it is).
  void Text(std::string_view utf8, std::string_view column = {}) {
    // Encoding comes before the length, because the file counts encoded bytes and not UTF-8 bytes:
    // a four-letter word that takes 7 bytes in UTF-8 is written with length 4.
    const std::string bytes = texts_.Encode(utf8, column);
    Int(static_cast<std::int32_t>(bytes.size()));
    sink_.Write(bytes);
  }
  // The write methods report nothing themselves, so a failed write shows here, once the file has
  // been put out.
  bool ok() const { return sink_.ok(); }
  void WarnOfReplaced() const { texts_.WarnOfReplaced(state_, "a Morvask file"); }

 private:
  ConverterState& state_;
  OutputSink& sink_;
  Cp1252FileTexts texts_;
};

// Columns and rows as they are written: the data columns in order (the "Row" column and
// columns left out skipped) and the rows kept.
struct Layout {
  // Owned by the data set; not const, because WriteColumn adjusts the columns as it writes them.
  std::vector<DataColumn*> columns;
  std::vector<std::size_t> rows;  // row indices written
};

Layout ChooseLayout(const ConverterState& state, DataSet& ds) {
  Layout layout;
  // A symmetric matrix keeps its rows and columns, since its columns are written whole (see
  // WrittenCount) and would no longer match a shortened row count.
  const bool leaveOut = state.settings.dropEmptyRows && ds.structureKind != StructureKind::SymmetricMatrix;
  // The marks are consulted only if marking has just run and found something, so marks left from
  // earlier work have no effect.
  const bool emptyColumns = leaveOut && MarkEmptyColumns(ds, false) > 0;
  const bool emptyRows = leaveOut && MarkEmptyRows(ds, false) > 0;
  for (std::size_t k = 1; k < ds.columns.size(); ++k) {
    DataColumn* c = ds.columns[k].get();
    if (c->kind == ColumnKind::Row || (emptyColumns && c->allMissing)) continue;
    layout.columns.push_back(c);
  }
  // A negative row count is taken as 0, and the row records bound the loop as well. With five rows
  // of which the third is empty, the indices kept are 0, 1, 3, 4.
  for (std::size_t r = 0; r < static_cast<std::size_t>(std::max(ds.rowCount, 0)) && r < ds.rows.size(); ++r)
    if (!(emptyRows && ds.rows[r].emptyMark)) layout.rows.push_back(r);
  return layout;
}

// The number of values of a column that are written: rows left out are skipped; a column of
// a symmetric matrix holds its lower part.
std::int64_t WrittenCount(const DataColumn& c, const Layout& layout) {
  if (c.kind == ColumnKind::SymmetricColumn) return c.ValueCount();
  return static_cast<std::int64_t>(layout.rows.size());
}

bool HasMarginLevel(const DataSet& ds, const DataColumn& c) {
  // Once the factors carry the margin level themselves, marginLevelsPresent stops a second one
  // from being added when the data set is written again.
  return ds.structureKind == StructureKind::Table && ds.hasMargins && c.IsFactor() && !ds.marginLevelsPresent;
}

bool HasRange(const DataSet& ds, const DataColumn& c) {
  // A limit at the missing value counts as not set; one limit that is set is enough.
  return !c.IsFactor() && !IsTextKind(c.kind) && (c.minimum > ds.missingValue || c.maximum > ds.missingValue);
}

// The columns the range block looks at, numbered from 1 after the "Row" column.
std::vector<std::pair<std::int32_t, const DataColumn*>> RangeColumns(const DataSet& ds, const Layout& layout) {
  std::vector<std::pair<std::int32_t, const DataColumn*>> out;
  const bool all = ds.structureKind == StructureKind::Columns || ds.structureKind == StructureKind::Scalars;
  for (std::size_t i = 0; i < layout.columns.size(); ++i) {
    const DataColumn& c = *layout.columns[i];
    // Numbers follow the columns written, so a column left out does not leave a gap.
    const auto number = static_cast<std::int32_t>(i + 1);
    // In the other structures two places count: a first column of numeric row labels, and the
    // column whose number equals labelColumnCount. A table with one factor and labelColumnCount 2
    // therefore gives its body, column 2.
    const bool looked = all || (i == 0 && c.kind == ColumnKind::NumericRowLabels) || number == ds.labelColumnCount;
    if (looked && HasRange(ds, c)) out.emplace_back(number, &c);
  }
  return out;
}

// What the file cannot hold, said as the reason; nothing when the data set can be written.
std::optional<std::string> Refusal(DataSet& ds, const Layout& layout) {
  if (layout.columns.empty() || layout.rows.empty()) return std::string("it holds no data");
  const bool matrix = ds.structureKind == StructureKind::Matrix || ds.structureKind == StructureKind::SymmetricMatrix;
  const bool table = ds.structureKind == StructureKind::Table;
  const bool namedTable = table && ds.tableVariant == 2;
  if (table && ds.tableVariant != 1 && ds.tableVariant != 2) return Sprintf("table variant %d is unknown", ds.tableVariant);
  if ((matrix || namedTable) && ds.name.empty()) return std::string("the matrix or table has no name");
  if (namedTable && ds.secondName.empty()) return std::string("the table has no second name");
  if (matrix && (ds.namingMode < 0 || ds.namingMode > 2)) return Sprintf("naming mode %d is unknown", ds.namingMode);
  if (namedTable && (ds.namingMode < 0 || ds.namingMode > 3)) return Sprintf("naming mode %d is unknown", ds.namingMode);
  const auto written = static_cast<std::int32_t>(layout.columns.size());
  const auto rows = static_cast<std::int32_t>(layout.rows.size());
  // The one extra column leaves room for row labels: three rows go with three or four columns.
  if (ds.structureKind == StructureKind::SymmetricMatrix && written != rows && written != rows + 1)
    return std::string("a symmetric matrix needs as many columns as rows");
  if (ds.structureKind == StructureKind::DiagonalMatrix && written >= 3)
    return std::string("a diagonal matrix has at most two columns");
  if (ds.structureKind == StructureKind::Scalars && rows != 1) return std::string("scalars have one row");
  // The structure rules of the reader, applied to the data set as it is written.
  DataSet shape;
  // The row count is that of the rows kept, so the rules are checked against what the file will
  // state and not against the full data set.
  shape.structureKind = ds.structureKind;
  shape.rowCount = rows;
  // Raised after a column has been checked, so each column is judged by the label columns before
  // it plus one: in a table of a factor and a body, the factor is checked with 1 and the body with
  // 2.
  std::int32_t labelColumns = 1;
  for (std::int32_t j = 1; j <= written; ++j) {
    const DataColumn& c = *layout.columns[static_cast<std::size_t>(j - 1)];
    if (c.name.empty()) return std::string("a column has no name");
    const auto kind = static_cast<std::int32_t>(c.kind);
    if (const auto why = StructureRefuses(shape, j, kind, WrittenCount(c, layout), labelColumns))
      return Sprintf("column %s: %s", c.name.c_str(), why->c_str());
    if (IsRowLabelKind(c.kind) || (table && c.IsFactor())) ++labelColumns;
    // Compared with the full row count, because the rows kept are original indices: if row 3 of 5
    // is left out, index 4 is still read. This has to precede the reading of codes below.
    if (c.kind != ColumnKind::SymmetricColumn && c.ValueCount() < static_cast<std::int64_t>(ds.rowCount))
      return Sprintf("column %s holds fewer values than rows", c.name.c_str());
    if (c.IsFactor() && (c.levelCount < 0 || c.levelCount > kMaxLevels))
      return Sprintf("factor %s has %d levels", c.name.c_str(), c.levelCount);
    if (c.IsFactor()) {
      for (std::size_t r : layout.rows) {
        const double v = c.numbers[r];
        // Codes below 0.5, NaN and missing values pass, since WriteColumn writes them as missing.
        // With three levels, 2.5 and 4 are refused.
        if (!(v >= 0.5) || IsConverterMissing(v) || ds.IsMissing(v)) continue;
        if (v != std::floor(v) || v > c.levelCount)
          return Sprintf("factor %s holds a code that is not one of its %d levels", c.name.c_str(), c.levelCount);
      }
    }
  }
  if (ds.restriction && ds.structureKind != StructureKind::Columns)
    return std::string("only plain columns carry a row restriction");
  return std::nullopt;
}

void WriteFactorPart(MvsOutput& out, const DataSet& ds, DataColumn& c, std::int32_t version) {
  const bool margin = HasMarginLevel(ds, c);
  const std::int32_t levels = c.levelCount + (margin ? 1 : 0);
  // Level values and labels are written for every level or not at all.
  if (!c.levelValues.empty()) c.levelValues.resize(static_cast<std::size_t>(c.levelCount), ds.missingValue);
  if (!c.labels.empty()) c.labels.resize(static_cast<std::size_t>(c.levelCount));
  const bool values = !c.levelValues.empty(), labels = !c.labels.empty();
  out.Int(levels);
  // A count of 0 tells the reader that no level values follow; the next count does the same for
  // labels.
  out.Int(values ? levels : 0);
  out.Int(labels ? levels : 0);
  if (version >= 2) out.Int(static_cast<std::int32_t>(c.levelKind));
  if (values) {
    c.decimals = std::clamp(c.decimals, -1, 18);
    out.Int(c.decimals);
  }
  if (labels) {
    std::int32_t longest = 0;
    for (const std::string& label : c.labels) longest = std::max(longest, static_cast<std::int32_t>(Utf8Length(label)));
    // 6 is the length of the margin label. Labels "A", "Bee" and "C" give a width of 3, or 6 with
    // a margin. The width counts characters, while the length in front of a label counts bytes.
    if (margin) longest = std::max(longest, 6);
    c.labelWidth = std::max(longest, 1);
    out.Int(c.labelWidth);
  }
  for (double v : c.levelValues) out.Value(v, ds);
  // The margin level takes the new level count as its value: levels 5 and 6 are written as 5, 6,
  // 3. It must directly follow the other values, before the first label.
  if (values && margin) out.Real(levels);
  for (const std::string& label : c.labels) out.Text(label, c.name);
  if (labels && margin) out.Text(kMarginLabel);
}

void WriteColumn(MvsOutput& out, DataSet& ds, DataColumn& c, const Layout& layout, std::int32_t version) {
  out.Int(static_cast<std::int32_t>(c.kind));
  out.Int(static_cast<std::int32_t>(WrittenCount(c, layout)));
  const bool classified = c.kind == ColumnKind::TableBody && ds.tableVariant == 2;
  // Naming modes 2 and 3 prefer the alternative name of a table body; the fallback is the column
  // name, which Refusal has made sure is not empty.
  out.Text(classified && ds.namingMode >= 2 && !c.alternativeName.empty() ? c.alternativeName : c.name);
  if (version >= 3) out.Text(c.description.empty() ? " " : c.description);
  auto format = static_cast<std::int32_t>(c.displayFormat);
  if (format < 1 || format > 5) format = 1;
  if (IsTextKind(c.kind)) format = 4;
  c.displayFormat = static_cast<DisplayFormat>(format);
  // Date format 5 exists from version 3 on. The replacement by 1 goes into the file and not into
  // the column, so a later version 3 write still gives a date.
  out.Int(version < 3 && format == 5 ? 1 : format);
  c.width = std::clamp(c.width, 2, kMaxWidth);
  // The column keeps its own width; just the file's number is limited. A width of 75 is written as
  // 40 in version 1 and 60 in version 2.
  out.Int(std::min(c.width, version == 1 ? 40 : version == 2 ? 60 : kMaxWidth));
  if (c.alignment < 0 || c.alignment > 2) c.alignment = 0;
  if (version >= 2) out.Int(c.alignment);
  if (version >= 3) {
    // One word holds both: the layout stays below 64, so the two can be separated again. Base 2
    // with layout 5 gives 133.
    out.Int(c.dateBase * 64 + std::clamp(c.dateLayout, 0, 40));
    out.Int(c.readOnly ? 1 : 0);
    out.Int(0);  // the extra text, empty
  }
  if (c.IsFactor()) {
    WriteFactorPart(out, ds, c, version);
    for (std::size_t r : layout.rows) {
      const double v = c.numbers[r];
      out.Real(v >= 0.5 && !IsConverterMissing(v) && !ds.IsMissing(v) ? v : kFileMissing);
    }
    return;
  }
  if (IsTextKind(c.kind)) {
    std::int32_t longest = 0;
    for (std::size_t r : layout.rows)
      longest = std::max(longest, static_cast<std::int32_t>(Utf8Length(c.texts[r])));
    // For a text column levelCount is the longest text in characters, not a number of levels:
    // "one", "", "two", "three" give 5.
    c.levelCount = longest;
    out.Int(longest);
    for (std::size_t r : layout.rows) out.Text(Utf8Prefix(c.texts[r], kMaxTextLength), c.name);
    return;
  }
  // The heading value stands before the decimals, and is present in naming mode 3 alone.
  if (classified && ds.namingMode == 3) out.Value(c.headingValue, ds);
  c.decimals = std::clamp(c.decimals, -1, 18);
  out.Int(c.decimals);
  // Written whole, in step with the count from WrittenCount; for three rows the columns hold 3, 2
  // and 1 values.
  if (c.kind == ColumnKind::SymmetricColumn) {
    for (double v : c.numbers) out.Value(v, ds);
    return;
  }
  for (std::size_t r : layout.rows) out.Value(c.numbers[r], ds);
}

// The notes block: the note length, then the count and the notes.
void WriteNotes(MvsOutput& out, const DataSet& ds) {
  std::int32_t length = 0;
  for (const std::string& note : ds.notes) length += static_cast<std::int32_t>(note.size()) + 1;
  // One separator is counted between notes and none after the last: notes of 2 and 3 bytes give 3
  // + 4 - 1 = 6.
  length = std::max(length - 1, 0);
  out.Int(length);
  // A single empty note has length 0, so the block ends here although the header announced it.
  if (length < 1) return;
  out.Int(static_cast<std::int32_t>(ds.notes.size()));
  for (const std::string& note : ds.notes) out.Text(note);
}

}  // namespace

bool WriteMvsFile(ConverterState& state, DataSet& dataSet, const OutputTarget& target, OutputSink& sink) {
  DataSet& ds = dataSet;
  const std::int32_t version = std::clamp(state.options.morvaskLevel, 1, 3);
  const Layout layout = ChooseLayout(state, ds);
  if (const auto why = Refusal(ds, layout)) {
    state.Print(Sprintf("Error: %s cannot be written as a Morvask spreadsheet: %s!\n", target.path.string().c_str(),
                        why->c_str()));
    return false;
  }
  MvsOutput out(state, sink);
  const auto rows = static_cast<std::int32_t>(layout.rows.size());
  // Worked out before the header, whose flags must say whether a range block follows.
  const auto ranges = version >= 3 ? RangeColumns(ds, layout) : decltype(RangeColumns(ds, layout)){};
  out.Int(kMagic[version - 1]);
  out.Int(static_cast<std::int32_t>(ds.structureKind));
  // The restriction is stored like a further column, after the real ones, and is counted with
  // them: one variate and a restriction give 2.
  out.Int(static_cast<std::int32_t>(layout.columns.size()) + (ds.restriction ? 1 : 0));
  out.Int(rows);
  out.Real(kFileMissing);
  if (version >= 2) out.Int(ds.morvaskHeaderFlag ? 1 : 0);
  if (version >= 3) {
    out.Int(ds.locked ? 1 : 0);
    // These flags must match the conditions under which the notes and the ranges are written at
    // the end.
    out.Int((ds.notes.empty() ? 0 : kNotesFollow) + (ranges.empty() ? 0 : kRangesFollow));
    out.Int(0);
    // The number of bytes to skip before the next field; none are written.
    out.Int(0);
  }
  switch (ds.structureKind) {
    case StructureKind::Matrix:
    case StructureKind::SymmetricMatrix:
      out.Text(Utf8Prefix(ds.name, kMaxNameCharacters));
      out.Int(ds.namingMode);
      break;
    case StructureKind::Table:
      out.Int(ds.tableVariant);
      if (version >= 3) out.Int(ds.hasMargins ? 1 : 0);
      // The name part belongs to tables of the second variant only, in every version: the
      // reader looks for it there and nowhere else.
      if (ds.tableVariant == 2) {
        if (version >= 3) out.Int(ds.secondTable ? 1 : 0);
        out.Text(Utf8Prefix(ds.name, kMaxNameCharacters));
        out.Int(ds.namingMode);
        out.Text(Utf8Prefix(ds.secondName, kMaxNameCharacters));
      }
      break;
    default:
      break;
  }
  for (DataColumn* c : layout.columns) WriteColumn(out, ds, *c, layout, version);
  if (ds.restriction) {
    out.Int(kRestrictionKind);
    out.Int(rows);
    // Restriction marks are taken for the rows kept, so their number equals the row count written
    // just before.
    for (std::size_t r : layout.rows) out.Int(ds.rows[r].restricted ? 1 : 0);
  }
  if (version >= 3) {
    if (!ds.notes.empty()) WriteNotes(out, ds);
    if (!ranges.empty()) {
      out.Int(static_cast<std::int32_t>(ranges.size()));
      for (const auto& [number, c] : ranges) {
        out.Int(number);
        out.Value(c->minimum, ds);
        out.Value(c->maximum, ds);
      }
    }
  }
  // Has to come after the last text, or replacements made later would go unreported.
  out.WarnOfReplaced();
  return out.ok();
}

}  // namespace tolvar::converter
