// Reading the other package's spreadsheet file: the header, the structure part and one
// record per column. Every count and length is checked against the bytes left before
// anything is allocated; a field that does not fit its range refuses the file.
#include "converter/core/byte_cursor.h"
#include "converter/core/cell_text.h"
#include "converter/core/day_numbers.h"
#include "converter/core/errors.h"
#include "converter/core/number_text.h"
#include "converter/core/text_format.h"
#include "converter/formats/morvask/morvask_format.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <utility>
#include <vector>
#include <bit>
#include <cmath>
#include <cstring>

namespace tolvar::converter {
namespace {

using namespace mvs;

// The fields of the file in its byte order; a read past the end fails.
class MvsInput : public ByteCursor {
 public:
  using ByteCursor::ByteCursor;
  // A text: its length (0 or more, within the file), then that many bytes of which the
  // first `keep` characters are kept.
  bool Text(std::string& out, std::size_t keep) {
    // The negative test must come before the cast, which would turn -1 into a huge size. All the
    // bytes are consumed even when fewer are kept, so the next field is read from the right place.
    // Cutting before the conversion to UTF-8 cannot split a character, as each is one byte here.
    std::int32_t length;
    std::string_view bytes;
    if (!I32(length) || length < 0 || !Bytes(static_cast<std::size_t>(length), bytes)) return false;
    out = conv::Cp1252ToUtf8(bytes.substr(0, std::min(bytes.size(), keep)));
    return true;
  }
};

bool IsTextKindCode(std::int32_t kind) { return kind == 3 || kind == -3; }

// Limits the stored decimals to -1 to 20, so 50 becomes 20 and -7 becomes -1. ReadColumn never
// shows a negative count as fixed decimals.
std::int32_t KeepDecimals(std::int32_t d) { return std::clamp(d, -1, 20); }

// A name of 1 to 40 characters (matrices and tables).
bool StructureName(MvsInput& in, std::string& name) {
  std::int32_t length;
  // The length is tried on a copy, so that Text can read the same length again from the original.
  // A name of 41 characters is refused, not cut.
  MvsInput peek = in;
  if (!peek.I32(length) || length < 1 || length > static_cast<std::int32_t>(kMaxNameCharacters)) return false;
  return in.Text(name, kMaxNameCharacters);
}

// Reads the fields between the missing value and the first column record. Which ones are present
// depends on the version and the structure, so ds.structureKind must be set before the call. A
// false return leaves ds partly filled, and ReadMvsFile then discards it.
bool ReadHeader(MvsInput& in, DataSet& ds, std::int32_t version) {
  std::int32_t v = 0;
  if (version >= 2) {
    if (!in.I32(v)) return false;
    ds.morvaskHeaderFlag = v != 0;
  }
  std::int32_t trailer = 0;
  if (version >= 3) {
    std::int32_t locked, reserved, skip;
    if (!in.I32(locked) || !in.I32(trailer) || !in.I32(reserved) || !in.I32(skip) || !in.Skip(skip)) return false;
    // Only the low 16 bits count as the flag.
    ds.locked = (locked & 0xFFFF) != 0;
  }
  switch (ds.structureKind) {
    case StructureKind::Matrix:
    case StructureKind::SymmetricMatrix:
      if (!StructureName(in, ds.name) || !in.I32(ds.namingMode) || ds.namingMode < 0 || ds.namingMode > 2) return false;
      break;
    case StructureKind::Table: {
      if (!in.I32(ds.tableVariant) || (ds.tableVariant != 1 && ds.tableVariant != 2)) return false;
      if (version >= 3) {
        if (!in.I32(v)) return false;
        ds.hasMargins = v != 0;
        ds.marginLevelsPresent = ds.hasMargins;
      }
      // Only this variant carries names and a naming mode. Mode 3, which matrices may not use,
      // makes ReadColumn expect an extra real in each table body column.
      if (ds.tableVariant == 2) {
        if (version >= 3) {
          if (!in.I32(v)) return false;
          ds.secondTable = v != 0;
        }
        if (!StructureName(in, ds.name) || !in.I32(ds.namingMode) || ds.namingMode < 0 || ds.namingMode > 3 ||
            !StructureName(in, ds.secondName))
          return false;
      }
      break;
    }
    default:
      break;
  }
  return true;
}

// The real as the data set keeps it: a value the converter takes for missing is missing.
double Kept(const DataSet& ds, double v) { return IsConverterMissing(v) ? ds.missingValue : v; }

// Digits a value needs in the computed width.
std::size_t DigitCount(double v) {
  // Whole part of the decimal logarithm, without its sign, plus 3: 1234.5 gives 3 + 3 = 6 and
  // 0.002 gives 2 + 3 = 5. Zero gives 3, and magnitudes outside the range give 15.
  const double a = std::fabs(v);
  if (a > 1e-12 && a < 1e12) return static_cast<std::size_t>(std::fabs(std::trunc(std::log10(a)))) + 3;
  return a != 0 ? 15 : 3;
}

// A column whose date base says its dates are day counts gets spreadsheet day numbers, as
// every date inside the converter is.
void ToSpreadsheetDays(DataColumn& c, double missing) {
  if (c.dateBase == 0) return;
  // Cleared even when the column turns out to hold no dates, since the base has no use after this
  // step.
  c.dateBase = 0;
  if (c.displayFormat != DisplayFormat::Date || IsTimeLayout(c.dateLayout)) return;
  for (double& v : c.levelValues) v = DayCountToSpreadsheetDay(v, missing);
  // A factor's numbers are level codes, so only its level values are dates to convert.
  if (!c.IsFactor())
    for (double& v : c.numbers) v = DayCountToSpreadsheetDay(v, missing);
}

// Reads the values, works out a width for the case that the file gives none, and fills up short
// plain columns. The factor's level count and labels must already be in the column, because the
// code check and the width use them.
bool ReadValues(MvsInput& in, DataSet& ds, DataColumn& c, std::int64_t count, std::int32_t& width, TextCuts& cuts) {
  std::size_t digits = 3;
  if (IsTextKind(c.kind)) {
    // Every text takes at least the 4 bytes of its length. Dividing the bytes left, instead of
    // multiplying the count, avoids overflow and stops a false count before anything is allocated.
    if (static_cast<std::uint64_t>(count) > in.left() / 4) return false;
    AllocColumnValues(c, count);
    std::size_t longest = 3;
    for (std::int64_t i = 0; i < count; ++i) {
      std::string text;
      if (!in.Text(text, kMaxTextLength + 1)) return false;
      text = std::string(cuts.Keep(text));
      longest = std::max(longest, Utf8Length(text));
      c.texts.Set(static_cast<std::size_t>(i), text);
    }
    width = static_cast<std::int32_t>(longest);
  } else {
    if (static_cast<std::uint64_t>(count) > in.left() / 8) return false;
    // A full column of a symmetric matrix: the part above the diagonal is dropped.
    std::int64_t dropped = 0;
    if (c.kind == ColumnKind::SymmetricColumn && count == ds.rowCount)
      dropped = std::clamp<std::int64_t>(c.position - ds.labelColumnCount, 0, count);
    AllocColumnValues(c, count - dropped);
    for (std::int64_t i = 0; i < count; ++i) {
      double v;
      if (!in.F64(v)) return false;
      // Dropped values are still read, as the cursor has to pass them.
      if (i < dropped) continue;
      v = Kept(ds, v);
      // Codes must be whole numbers from 1 to the level count: with three levels, 0, 2.5 and 4
      // each refuse the file. The missing value passes, because only values above it are checked.
      if (c.IsFactor() && v > ds.missingValue && (v != std::floor(v) || v < 1 || v > c.levelCount)) return false;
      if (v > ds.missingValue) digits = std::max(digits, DigitCount(v));
      c.numbers[static_cast<std::size_t>(i - dropped)] = v;
    }
    // Two decimals add 3 places, the point included; none add nothing, and an unset count (-1)
    // adds 4. So 1234.5 with two decimals needs 6 + 3 = 9.
    const std::size_t decimalsPart = c.decimals > 0 ? static_cast<std::size_t>(c.decimals) + 1 : c.decimals < 0 ? 4 : 0;
    std::size_t w = digits + decimalsPart;
    if (c.IsFactor() && c.levelKind == LevelKind::CodesOnly) w = digits;
    // What is shown is the label, so the longest label decides and the digits of the codes do not
    // matter.
    if (c.IsFactor() && c.levelKind == LevelKind::TextLabels) {
      w = 3;
      for (const std::string& label : c.labels) w = std::max(w, Utf8Length(label));
    }
    width = static_cast<std::int32_t>(w);
  }
  // The heading must fit as well, with two places to spare.
  width = std::max(width, static_cast<std::int32_t>(Utf8Length(c.name)) + 2);
  // Plain columns may be shorter than the data set: the rest of the rows are missing.
  if (ds.structureKind == StructureKind::Columns && count < ds.rowCount) {
    if (IsTextKind(c.kind)) {
      // The texts move to a larger store of one entry per row; entries past the old end are not
      // set.
      TextValues texts(static_cast<std::size_t>(ds.rowCount));
      for (std::size_t i = 0; i < c.texts.size(); ++i) texts.Set(i, c.texts[i]);
      c.texts = std::move(texts);
    } else {
      c.numbers.resize(static_cast<std::size_t>(ds.rowCount), ds.missingValue);
    }
  }
  return true;
}

bool ReadRestriction(MvsInput& in, DataSet& ds, std::int64_t count) {
  // Keeps the index inside ds.rows; rows past the end of a short restriction are left as they are.
  const std::int64_t n = std::min<std::int64_t>(count, ds.rowCount);
  std::int32_t restricted = 0;
  for (std::int64_t i = 0; i < n; ++i) {
    std::int32_t v;
    if (!in.I32(v) || (v != 0 && v != 1)) return false;
    ds.rows[static_cast<std::size_t>(i)].restricted = v == 1;
    restricted += v;
  }
  ds.restrictedRowCount = restricted;
  ds.restrictionPending = true;
  // A restriction of nothing but zeros is pending yet not in force, since it holds back no row.
  ds.restriction = restricted > 0;
  return true;
}

// The factor part of a column record, read before the column is made.
struct FactorPart {
  std::int32_t levels = 0, valueCount = 0, labelCount = 0, labelWidth = 0;
  LevelKind levelKind = LevelKind::CodesOnly;
};

// `cuts`: each text column read, with what was cut of its texts.
bool ReadColumn(MvsInput& in, DataSet& ds, std::int32_t number, std::int32_t version,
                std::vector<std::pair<std::string, TextCuts>>& cuts) {
  std::int32_t kindCode, count;
  if (!in.I32(kindCode) || !IsColumnKindCode(kindCode) || !in.I32(count) || count < 0) return false;
  // Judged before the name or any value is read. The reason text is not used here: any answer
  // refuses the file.
  if (StructureRefuses(ds, number, kindCode, count, ds.labelColumnCount)) return false;
  // A restriction record has only kind, count and flags, so it must leave before the name is read.
  if (kindCode == kRestrictionKind) return ReadRestriction(in, ds, count);
  const auto kind = static_cast<ColumnKind>(kindCode);

  std::string name, description, extra;
  std::int32_t format, width, alignment = 0, dateWord = 0, readOnly = 0;
  std::int32_t length;
  // The copy serves to refuse an empty name. Unlike StructureName, a name longer than 40
  // characters is accepted and cut.
  MvsInput peek = in;
  if (!peek.I32(length) || length < 1 || !in.Text(name, kMaxNameCharacters)) return false;
  if (version >= 3) {
    if (!in.Text(description, kMaxNameCharacters)) return false;
    // A single blank stands for no description.
    if (description == " ") description.clear();
  }
  if (!in.I32(format) || !in.I32(width)) return false;
  if (format == 0) format = 1;
  if (format < 1 || format > 5) return false;
  // Text columns always get format 4. Among the others only a factor may keep it, and the factor
  // branch below settles that from its labels.
  if (IsTextKindCode(kindCode)) format = 4;
  else if (kind != ColumnKind::Factor && format == 4) format = 1;
  // Zero is left alone because it asks for the computed width; 1 becomes 2 and 200 becomes 90.
  if (width != 0) width = std::clamp(width, 2, kMaxWidth);
  if (version >= 2 && (!in.I32(alignment) || alignment < 0 || alignment > 3)) return false;
  std::int32_t dateLayout = 1, dateBase = 0;
  if (version >= 3) {
    if (!in.I32(dateWord) || !in.I32(readOnly) || !in.Text(extra, in.left())) return false;
    // One word packs both values, the layout in the low six bits and the base above: 70 gives
    // layout 6 and base 1.
    dateLayout = dateWord % 64;
    dateBase = dateWord / 64;
    // An unusable word does not refuse the file; layout and base both go back to their defaults.
    if (dateWord < 0 || dateLayout > 40 || dateBase > 32767) dateLayout = 1, dateBase = 0;
    if (format == 5 && dateLayout == 0) dateLayout = 1, dateBase = 1;
  }

  std::int32_t decimals = -1, itemSize = 25;
  double classification = ds.missingValue;
  FactorPart factor;
  std::int32_t textWidth = 0;
  const bool classified = kind == ColumnKind::TableBody && ds.tableVariant == 2;
  if (IsNumericKind(kind)) {
    if (classified && ds.namingMode == 3) {
      if (!in.F64(classification)) return false;
      classification = Kept(ds, classification);
    }
    if (!in.I32(decimals)) return false;
    decimals = KeepDecimals(decimals);
  } else if (kind == ColumnKind::Factor) {
    if (!in.I32(factor.levels) || !in.I32(factor.valueCount) || !in.I32(factor.labelCount)) return false;
    // Values and labels are each given for all levels or for none, so 2 labels for 3 levels refuse
    // the file.
    if (factor.levels < 0 || (factor.valueCount != 0 && factor.valueCount != factor.levels) ||
        (factor.labelCount != 0 && factor.labelCount != factor.levels))
      return false;
    const bool values = factor.valueCount > 0, labels = factor.labelCount > 0;
    if (version >= 2) {
      std::int32_t k;
      if (!in.I32(k) || k < 0 || k > 2) return false;
      factor.levelKind = static_cast<LevelKind>(k);
    } else {
      factor.levelKind = labels ? LevelKind::TextLabels : values ? LevelKind::LevelValues : LevelKind::CodesOnly;
    }
    // The order of these two lines matters: labels that are absent fall back to values, and values
    // that are absent fall back to plain codes.
    if (factor.levelKind == LevelKind::TextLabels && !labels) factor.levelKind = LevelKind::LevelValues;
    if (factor.levelKind == LevelKind::LevelValues && !values) factor.levelKind = LevelKind::CodesOnly;
    if (factor.levelKind == LevelKind::TextLabels) format = 4;
    else if (format == 4) format = 1;
    // The decimals are in the file only when level values are, and the label width only when
    // labels are. Reading either without that test would shift every later field.
    if (values) {
      if (!in.I32(decimals)) return false;
      decimals = KeepDecimals(decimals);
    }
    if (labels && (!in.I32(factor.labelWidth) || factor.labelWidth <= 0)) return false;
    itemSize = labels ? 40 : 25;
  } else {
    if (!in.I32(textWidth) || textWidth < 0) return false;
    itemSize = 90;
  }

  DataColumn* c = NewColumn(ds, kind, name, itemSize);
  if (c == nullptr) return false;
  // Format 1 becomes fixed only with 0 to 9 decimals; with -1 or 12 it stays format 1.
  c->displayFormat = (format == 1 && decimals >= 0 && decimals <= 9) ? DisplayFormat::Fixed
                                                                      : static_cast<DisplayFormat>(format);
  c->decimals = decimals;
  c->alignment = alignment;
  c->readOnly = (readOnly & 0xFFFF) != 0;
  if (version >= 3) {
    // Before version 3 the file has no date word, so the new column's own settings stay.
    c->dateLayout = dateLayout;
    c->dateBase = static_cast<std::int16_t>(dateBase);
  }
  c->description = description;
  c->extraText = extra;
  if (kind == ColumnKind::DiagonalColumn) ds.name = c->name;
  if (classified) {
    c->alternativeName = c->name;
    switch (ds.namingMode) {
      case 1: {
        // The heading is the number at the start of the name; a name without one, or with one out
        // of range, gets the missing value.
        const LeadingNumber n = ReadLeadingNumber(c->name);
        c->headingValue = n.found && !n.outOfRange ? n.value : ds.missingValue;
        break;
      }
      case 3: c->headingValue = classification; break;
      default: c->headingValue = number - ds.labelColumnCount + 1; break;
    }
  }
  if (kind == ColumnKind::Factor) {
    c->levelCount = factor.levels;
    c->levelKind = factor.levelKind;
    c->labelWidth = factor.labelWidth;
    // Both counts are held against the bytes left before the resizes below: 8 bytes for a value,
    // at least 4 for a label.
    if (static_cast<std::uint64_t>(factor.valueCount) > in.left() / 8 ||
        static_cast<std::uint64_t>(factor.labelCount) > in.left() / 4)
      return false;
    c->levelValues.resize(static_cast<std::size_t>(factor.valueCount));
    for (double& v : c->levelValues) {
      if (!in.F64(v)) return false;
      v = Kept(ds, v);
    }
    c->labels.resize(static_cast<std::size_t>(factor.labelCount));
    for (std::string& label : c->labels) {
      if (!in.Text(label, kMaxLabelLength)) return false;
      // The file's label width is only a minimum, and longer labels raise it.
      c->labelWidth = std::max(c->labelWidth, static_cast<std::int32_t>(Utf8Length(label)));
    }
  } else if (IsTextKind(kind)) {
    c->levelCount = textWidth;
  }
  std::int32_t computed = 0;
  // The reference into cuts is used only during this call, as adding the next column's entry may
  // move the earlier ones.
  if (!ReadValues(in, ds, *c, count, computed, cuts.emplace_back(c->name, TextCuts()).second)) return false;
  // Must follow ReadValues, which fills the numbers this converts. The computed width therefore
  // comes from the values as stored.
  ToSpreadsheetDays(*c, ds.missingValue);
  c->width = width > 0 ? width : computed;
  c->itemSize = itemSize;
  return true;
}

}  // namespace

ReadResult ReadMvsFile(ConverterState& state, const ByteSource& input) {
  MvsInput in(input.bytes);
  // Position -1 is for input that does not begin with one of the magic numbers; later failures
  // report the offset reached.
  const ReadError refused{ExitCode::ReadFailed, "", -1};
  const auto failedAt = [&] { return ReadError{ExitCode::ReadFailed, "", static_cast<std::int64_t>(in.offset())}; };
  std::int32_t magic;
  if (!in.I32(magic)) return refused;
  std::int32_t version = 0;
  for (std::int32_t v = 0; v < 3; ++v) {
    if (magic == kMagic[v]) version = v + 1;
    // A match with the bytes swapped means a big-endian file. The order has to be set now, before
    // the next integer is read.
    if (magic == SwapInt32Bytes(kMagic[v])) {
      version = v + 1;
      in.SetBigEndian(true);
    }
  }
  if (version == 0) return refused;

  std::int32_t structure, columns, rows;
  if (!in.I32(structure) || structure < 1 || structure > 6 || !in.I32(columns) || columns <= 0 || !in.I32(rows) ||
      rows < 0)
    return failedAt();
  // Every column record takes at least 8 bytes, and a row at least 4 bytes of some column.
  if (static_cast<std::uint64_t>(columns) > input.bytes.size() / 8 ||
      static_cast<std::uint64_t>(rows) > input.bytes.size() / 4)
    return failedAt();
  // The matrix is square, with room for one column more: 4 rows go with 4 or 5 columns.
  if (structure == static_cast<std::int32_t>(StructureKind::SymmetricMatrix) && columns != rows && columns != rows + 1)
    return failedAt();
  // Comes after the checks above, which need the file's own count. Records past the limit are not
  // read.
  if (columns > state.columnLimit) {
    columns = state.columnLimit;
    state.Print(Sprintf("Warning Columns above %li NOT transfered!\n", static_cast<long>(state.columnLimit)));
  }

  // From here on the data set is the state's current one, so each failure below must reset it
  // before returning.
  DataSet& ds = state.NewCurrentDataSet();
  ds.structureKind = static_cast<StructureKind>(structure);
  ds.rowCount = rows;
  ds.morvaskVersion = version;
  double missing;
  // The row index needs the rowCount set above. A NaN is refused because the tests for values
  // above the missing value would all be false.
  if (!CreateRowIndex(ds) || !in.F64(missing) || std::isnan(missing)) {
    state.current.reset();
    return failedAt();
  }
  ds.missingValue = missing;
  // A diagonal matrix has at most two columns, and scalars fill exactly one row.
  if (!ReadHeader(in, ds, version) ||
      (ds.structureKind == StructureKind::DiagonalMatrix && columns >= 3) ||
      (ds.structureKind == StructureKind::Scalars && rows != 1)) {
    state.current.reset();
    return failedAt();
  }
  std::vector<std::pair<std::string, TextCuts>> cuts;
  for (std::int32_t j = 1; j <= columns; ++j) {
    if (!ReadColumn(in, ds, j, version, cuts)) {
      // The columns read so far are not kept: the file as a whole is refused.
      state.current.reset();
      return failedAt();
    }
  }
  // Warnings wait until every column is read, so a refused file does not report cut texts.
  for (const auto& [name, columnCuts] : cuts) columnCuts.Warn(state, name);
  ds.sourcePath = input.name;
  return std::nullopt;
}

}  // namespace tolvar::converter
