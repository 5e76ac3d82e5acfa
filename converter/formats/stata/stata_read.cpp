// Reading a Stata file of releases 103 to 110: the header, the variable descriptions, the
// expansion fields, the observations and (stata_labels.cpp) the value label tables. Every
// count and length is checked against the bytes the file holds before anything is made.
#include "converter/core/byte_cursor.h"
#include "converter/core/cell_text.h"
#include "converter/core/day_numbers.h"
#include "converter/core/errors.h"
#include "converter/core/row_stream.h"
#include "converter/core/text_format.h"
#include "converter/formats/sas/field_text.h"
#include "converter/formats/stata/stata_format.h"
#include "platform/conventions/ascii_case.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

namespace tolvar::converter {
namespace {

using stata::IsStataMissing;

// The field sizes a release uses.
struct Layout {
  std::size_t header = 0;  // bytes after the first four
  std::size_t dataLabel = 0;
  bool timeStamp = false;
  std::size_t nameField = 0;
  std::size_t formatField = 0;
  std::size_t variableLabel = 0;
  int expansionLength = 0;  // bytes of an expansion field's length; 0: no expansion fields
};

std::optional<Layout> LayoutOf(int release) {
  switch (release) {
    case 103:
    case 104: return Layout{38, 32, false, 9, 7, 32, 0};
    case 105:
    case 106: return Layout{56, 32, true, 9, 12, 32, 2};
    case 108: return Layout{105, 81, true, 9, 12, 81, 2};
    case 110: return Layout{105, 81, true, 33, 12, 81, 4};
    default: return std::nullopt;
  }
}

struct Variable {
  std::uint8_t type = 0;
  std::size_t width = 0;
  std::string name, format, labelName, label;
  DataColumn* column = nullptr;
  TextCuts cuts;
  std::optional<stata::LabelledVariable> labels;  // its value label table
  bool factor = false;                            // the labels made it a factor
};

// The width of a type byte's values; 0 for a byte that is no type.
std::size_t TypeWidth(std::uint8_t type) {
  switch (type) {
    case 'b': return 1;
    case 'i': return 2;
    case 'l': return 4;
    case 'f': return 4;
    case 'd': return 8;
    default: return type >= 128 ? type - 127u : 0;
  }
}

// Stata counts days from 1 January 1960; the converter's day count of that day. Dates are
// read as spreadsheet day numbers.
const double kStataDayZero = DayCount(1, 1, 1960);

// "%d", "%td" and their variants (with a "-" for left alignment) show days since 1960.
bool IsDateFormat(std::string_view format) {
  if (format.empty() || format[0] != '%') return false;
  format.remove_prefix(1);
  if (!format.empty() && format[0] == '-') format.remove_prefix(1);
  return format.starts_with("d") || format.starts_with("td");
}

// A text that is stored as it is: ASCII, and when trimming, without blanks to remove.
bool IsPlainText(std::string_view text, bool trim) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  if (!trim || text.empty()) return true;
  return text.front() != ' ' && text.back() != ' ' && text.find("  ") == std::string_view::npos;
}

ReadError Refused(std::string message, std::size_t offset = 0) {
  return ReadError{ExitCode::ReadFailed, std::move(message), static_cast<std::int64_t>(offset)};
}

ReadError ShortFile(const ByteCursor& in, const char* part) {
  return Refused(Sprintf("Error: Stata file ends inside its %s (byte %zu)!\n", part, in.offset()), in.offset());
}

std::string FixedText(ByteCursor& in, std::size_t n, bool& ok) {
  std::string_view raw;
  ok = in.Bytes(n, raw);
  return ok ? FieldText(raw) : std::string();
}

// A numeric value of the observation at `p`, or the data set's missing value.
double NumericValue(const std::uint8_t* p, std::uint8_t type, bool big, double missing) {
  double v = missing;
  switch (type) {
    case 'b': {
      const auto x = static_cast<std::int8_t>(p[0]);
      if (x != 127) v = x;
      break;
    }
    case 'i': {
      const auto x = static_cast<std::int16_t>(LoadU16(p, big));
      if (x != 32767) v = x;
      break;
    }
    case 'l': {
      const auto x = static_cast<std::int32_t>(LoadU32(p, big));
      if (x != 2147483647) v = x;
      break;
    }
    case 'f': {
      const float x = std::bit_cast<float>(LoadU32(p, big));
      if (!(x >= 1.7e38f)) v = x;
      break;
    }
    case 'd': v = std::bit_cast<double>(LoadUnsigned(p, 8, big)); break;
    default: break;
  }
  if (IsStataMissing(missing, v)) return missing;
  return std::min(v, kLargestValue);
}

}  // namespace

namespace stata {

bool IsStataMissing(double missing, double x) {
  // Stata's own missing code of a double is 2 to the power 1023; larger values are missing too.
  return !std::isfinite(x) || x <= missing || x >= 0x1p1023;
}

}  // namespace stata

namespace {

// `count` observations of `length` bytes from `row` into rows 0 to count - 1 of the columns.
void ReadObservations(const std::uint8_t* row, std::size_t length, std::size_t count, std::span<Variable> variables,
                      bool big, bool trim, double missing) {
  for (std::size_t r = 0; r < count; ++r, row += length) {
    const std::uint8_t* p = row;
    for (Variable& v : variables) {
      DataColumn& c = *v.column;
      if (v.type >= 128) {
        std::string_view raw(reinterpret_cast<const char*>(p), v.width);
        raw = raw.substr(0, raw.find('\0'));
        if (raw.size() <= kMaxTextLength && IsPlainText(raw, trim)) {
          c.texts.Set(r, raw);
        } else {
          const std::string text = FieldText(raw);
          const std::string_view kept = v.cuts.Keep(text);
          c.texts.Set(r, trim ? TrimSpaces(kept, kMaxTextLength) : std::string(kept));
        }
      } else {
        double x = NumericValue(p, v.type, big, missing);
        if (x > missing && c.displayFormat == DisplayFormat::Date) x = DayCountToSpreadsheetDay(x + kStataDayZero, missing);
        if (x > missing && v.factor) x = v.labels->Code(x);
        c.numbers[r] = x;
      }
      p += v.width;
    }
  }
}

// Says the value label table that the end of the file cut short (`name`, empty when its
// name was cut too) and the columns that lost their labels with it and the tables after it:
// those that name a table the file does not hold whole.
void WarnLabelTableCut(ConverterState& state, const std::string& file, const std::string& name,
                       const std::vector<stata::LabelTable>& tables, std::span<const Variable> variables) {
  std::string columns;
  std::size_t count = 0;
  for (const Variable& v : variables) {
    if (v.labelName.empty() || v.type >= 128) continue;
    if (std::any_of(tables.begin(), tables.end(),
                    [&](const stata::LabelTable& t) { return conv::EqualsIgnoreCase(t.name, v.labelName); }))
      continue;
    columns += (count++ == 0 ? "" : ", ") + v.column->name;
  }
  const std::string table = name.empty() ? "a value label table" : "its value label table " + name;
  const std::string lost = count == 0   ? std::string("its labels are lost")
                           : count == 1 ? "the value labels of column " + columns + " are lost"
                                        : "the value labels of columns " + columns + " are lost";
  state.Warn(Sprintf("Warning: Stata file %s ends inside %s: %s!\n", file.c_str(), table.c_str(), lost.c_str()));
}

// The whole reader (`sink` null) and the stream function in one; the messages come after the
// observations, in the order of a whole read.
// Expansion fields: a type byte and a length, until a length of 0.
std::optional<ReadError> SkipStataExpansionFields(ByteCursor& in, const Layout& layout) {
  if (layout.expansionLength <= 0) return std::nullopt;
  for (;;) {
    std::uint8_t type;
    std::int64_t length;
    if (!in.U8(type)) return ShortFile(in, "expansion fields");
    if (layout.expansionLength == 4) {
      std::int32_t l;
      if (!in.I32(l)) return ShortFile(in, "expansion fields");
      length = l;
    } else {
      std::int16_t l;
      if (!in.I16(l)) return ShortFile(in, "expansion fields");
      length = l;
    }
    if (length <= 0) break;
    if (!in.Skip(static_cast<std::uint64_t>(length))) return ShortFile(in, "expansion fields");
  }
  return std::nullopt;
}

// The columns of the first `variables`; as many as the data set takes.
std::size_t MakeStataColumns(ConverterState& state, DataSet& ds, std::span<Variable> variables) {
  for (std::size_t k = 0; k < variables.size(); ++k) {
    Variable& v = variables[k];
    std::string name = v.name;
    state.MakeValid(name);
    const ColumnKind kind = v.type >= 128 ? ColumnKind::Text : ColumnKind::Variate;
    v.column = NewColumnWithValues(ds, kind, name, ds.rowCount);
    if (v.column == nullptr) return k;
    if (kind == ColumnKind::Text)
      v.column->texts.Reserve(static_cast<std::size_t>(ds.rowCount) * std::min<std::size_t>(v.width, 16));
    if (!v.label.empty()) v.column->description = std::string(Utf8Prefix(v.label, kMaxLabelLength));
    if (kind == ColumnKind::Variate && v.labelName.empty() && IsDateFormat(v.format)) {
      v.column->displayFormat = DisplayFormat::Date;
      v.column->dateBase = 0;
      v.column->dateLayout = 10;
    }
    if (v.labels) {
      // Its warning, when the labels are dropped, is said after the observations.
      const bool muted = state.muted();
      state.Mute(true);
      v.factor = v.labels->Label(state, *v.column);
      state.Mute(muted);
    }
  }
  return variables.size();
}

ReadResult ReadStata(ConverterState& state, const ByteSource& input, RowSink* sink) {
  ByteCursor in(input.bytes);
  std::uint8_t release = 0, order = 0, fileType = 0, unused = 0;
  if (!in.U8(release) || !in.U8(order) || !in.U8(fileType) || !in.U8(unused))
    return Refused("Error: Stata file is too short!\n");
  if (release == '<')
    return Refused("Error: This Stata file is of release 117 or later: unsupported version (releases 103 to 110 "
                   "are read)!\n");
  if (order != 1 && order != 2) return Refused(Sprintf("Error: Stata file has byte order code %d!\n", order), 1);
  if (fileType != 1 && fileType != 2) return Refused(Sprintf("Error: Stata file has file type %d!\n", fileType), 2);
  const std::optional<Layout> layout = LayoutOf(release);
  if (!layout)
    return Refused(Sprintf("Error: Stata file release %d: unsupported version (releases 103 to 110 are read)!\n",
                           release));
  const bool big = order == 1;
  in.SetBigEndian(big);

  // Header.
  std::uint16_t variableCount = 0;
  std::int32_t observationCount = 0;
  if (in.left() < layout->header) return ShortFile(in, "header");
  in.U16(variableCount);
  in.I32(observationCount);
  std::string_view dataLabelField, timeStamp;
  in.Bytes(layout->dataLabel, dataLabelField);
  if (layout->timeStamp) {
    in.Bytes(18, timeStamp);
    // Releases 105 and 106 end the data label within its field; 108 and 110 may fill it.
    const bool labelEnds = release >= 108 || dataLabelField.find('\0') != std::string_view::npos;
    if (!labelEnds || timeStamp.back() != '\0')
      return Refused("Error: Stata file header does not end properly!\n", 10);
  }
  if (variableCount == 0 || observationCount <= 0)
    return Refused(Sprintf("Error: Stata file holds %u variables and %d observations!\n", variableCount,
                           observationCount),
                   4);
  const std::string dataLabel = FieldText(dataLabelField);

  // Variable descriptions: each part is checked whole before it is read.
  const std::size_t n = variableCount;
  const std::size_t descriptionBytes =
      n * (1 + layout->nameField + 2 + layout->formatField + layout->nameField + layout->variableLabel) + 2;
  if (in.left() < descriptionBytes) return ShortFile(in, "variable descriptions");
  std::vector<Variable> variables(n);
  std::size_t observationLength = 0;
  for (Variable& v : variables) {
    in.U8(v.type);
    v.width = TypeWidth(v.type);
    if (v.width == 0)
      return Refused(Sprintf("Error: Stata file has an unknown variable type %d!\n", v.type), in.offset() - 1);
    observationLength += v.width;
  }
  bool ok = true;
  for (Variable& v : variables) v.name = FixedText(in, layout->nameField, ok);
  in.Skip(2 * (n + 1));  // the sort list
  for (Variable& v : variables) v.format = FixedText(in, layout->formatField, ok);
  for (Variable& v : variables) v.labelName = FixedText(in, layout->nameField, ok);
  for (Variable& v : variables) v.label = FixedText(in, layout->variableLabel, ok);

  if (auto e = SkipStataExpansionFields(in, *layout)) return e;

  // The observations the file holds: a file cut short keeps the ones it has.
  const std::size_t dataStart = in.offset();
  std::int64_t rows = observationCount;
  const std::int64_t present = static_cast<std::int64_t>(in.left() / observationLength);
  if (present < rows) {
    if (present == 0) return Refused("Error: Stata file ends before its first observation!\n", dataStart);
    rows = present;
  }
  const std::int32_t limit = state.columnLimit;
  std::size_t used = std::min<std::size_t>(n, static_cast<std::size_t>(limit));

  // Value label tables follow the observations.
  const std::size_t labelsAt = dataStart + static_cast<std::size_t>(observationCount) * observationLength;
  std::vector<stata::LabelTable> tables;
  std::string tablesProblem;
  std::optional<std::string> cutTable;
  if (rows == observationCount && labelsAt < input.bytes.size())
    tables = stata::ReadLabelTables(input.bytes, labelsAt, big, release, tablesProblem, cutTable);
  std::vector<std::pair<Variable*, std::size_t>> labelled;  // and the variable's place in an observation
  for (std::size_t k = 0, at = 0; k < used; at += variables[k].width, ++k) {
    Variable& v = variables[k];
    if (v.labelName.empty() || v.type >= 128) continue;
    const auto table = std::find_if(tables.begin(), tables.end(), [&](const stata::LabelTable& t) {
      return conv::EqualsIgnoreCase(t.name, v.labelName);
    });
    if (table == tables.end()) continue;
    v.labels.emplace(*table);
    labelled.emplace_back(&v, at);
  }
  const bool whole = sink == nullptr;
  const double missing = kMissingValue;  // the data set's (NewCurrentDataSet)
  // Observations from `first` mapped in one go.
  const auto prepare = [&](std::int64_t first, std::int64_t count) {
    input.Prepare(dataStart + static_cast<std::size_t>(first) * observationLength,
                  dataStart + static_cast<std::size_t>(std::min(first + count, rows)) * observationLength);
  };
  // A labelled variable becomes a factor when its labels name every value it holds: its
  // values are looked through before the observations are read.
  for (std::int64_t r = 0; r < rows && !labelled.empty(); ++r) {
    if (r % state.blockRows == 0) prepare(r, state.blockRows);
    const std::uint8_t* observation = input.bytes.data() + dataStart + static_cast<std::size_t>(r) * observationLength;
    std::erase_if(labelled, [&](const std::pair<Variable*, std::size_t>& l) {
      const double x = NumericValue(observation + l.second, l.first->type, big, missing);
      return x > missing && !l.first->labels->Note(x);
    });
    if (!whole && (r + 1) % state.blockRows == 0) input.Release(dataStart + static_cast<std::size_t>(r) * observationLength);
  }

  DataSet& ds = state.NewCurrentDataSet();
  ds.structureKind = StructureKind::Columns;
  if (whole) {
    ds.rowCount = static_cast<std::int32_t>(rows);
    CreateRowIndex(ds);
  }
  AppendDataSetNote(ds, dataLabel);
  used = MakeStataColumns(state, ds, std::span(variables).first(used));

  // Observations, in blocks or (whole) in one block of all.
  if (!whole && !sink->Begin(ds)) return std::nullopt;
  const bool trim = state.settings.trimTexts;
  for (std::int64_t first = 0; first < rows;) {
    const std::int64_t count = whole ? rows : std::min<std::int64_t>(state.blockRows, rows - first);
    if (!whole) StartBlock(ds, static_cast<std::int32_t>(count), first);
    prepare(first, count);
    ReadObservations(input.bytes.data() + dataStart + static_cast<std::size_t>(first) * observationLength,
                     observationLength, static_cast<std::size_t>(count), std::span(variables).first(used), big, trim,
                     missing);
    first += count;
    if (whole) continue;
    if (!sink->Rows(ds)) return std::nullopt;
    input.Release(dataStart + static_cast<std::size_t>(first) * observationLength);
  }

  if (rows < observationCount) WarnEndsEarly(state, "Stata file", rows, observationCount, "observations");
  if (static_cast<std::int64_t>(n) > limit)
    state.Print(Sprintf("Warning Columns above %li NOT transfered!\n", static_cast<long>(limit)));
  state.Print(tablesProblem);
  if (cutTable) WarnLabelTableCut(state, input.name, *cutTable, tables, std::span(variables).first(used));
  for (std::size_t k = 0; k < used; ++k)
    if (variables[k].labels && !variables[k].factor) variables[k].labels->Label(state, *variables[k].column);
  for (std::size_t k = 0; k < used; ++k) {
    variables[k].cuts.Warn(state, variables[k].column->name);
    // Column widths measure every value: known to a whole read only.
    if (whole) ComputeColumnWidth(*variables[k].column);
  }
  return std::nullopt;
}

}  // namespace

ReadResult ReadStataFile(ConverterState& state, const ByteSource& input) { return ReadStata(state, input, nullptr); }

ReadResult StreamStataFile(ConverterState& state, const ByteSource& input, RowSink& sink) {
  return ReadStata(state, input, &sink);
}

}  // namespace tolvar::converter
