// Writing a dBase III table: one character or numeric field per column, one record per row,
// texts in Windows-1252 (language driver 0x57).
#include "converter/core/cell_text.h"
#include "converter/core/text_format.h"
#include "converter/formats/dbase/dbase_format.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>

namespace tolvar::converter {
namespace {

constexpr std::uint8_t kAnsiLanguageDriver = 0x57;

struct OutField {
  const DataColumn* column = nullptr;
  bool character = false;
  std::uint32_t length = 1;  // the field's bytes; the last one always stays blank
  std::int32_t decimals = 0;  // of the descriptor
  std::uint32_t offset = 0;
  bool shortened = false;    // a value did not fit and was written shorter
};

std::int32_t AdjustedForDecimals(std::int32_t w, std::int32_t decimals) {
  if (decimals > 0) return w + decimals;
  if (decimals == -1) return w + 6;
  return w;
}

// The decimals a number is written with, which its descriptor also states: six for automatic.
std::int32_t WrittenDecimals(std::int32_t decimals) { return decimals < 0 ? 6 : decimals; }

std::int32_t WidestNumber(const std::vector<double>& values, std::size_t count, double missing) {
  std::int32_t w = 1;
  for (std::size_t i = 0; i < std::min(count, values.size()); ++i)
    if (values[i] > missing) w = std::max(w, EstimateDigitWidth(values[i]));
  return w;
}

OutField Plan(const DataSet& ds, const DataColumn& c) {
  OutField f;
  f.column = &c;
  std::int32_t w = 1;
  if (IsTextKind(c.kind)) {
    f.character = true;
    for (std::size_t i = 0; i < c.texts.size(); ++i)
      w = std::max(w, static_cast<std::int32_t>(conv::Utf8ToCp1252Lossy(c.texts[i]).size()));
  } else if (c.IsFactor() && c.levelKind == LevelKind::TextLabels) {
    f.character = true;
    for (const std::string& label : c.labels) w = std::max(w, static_cast<std::int32_t>(conv::Utf8ToCp1252Lossy(label).size()));
  } else if (c.IsFactor() && c.levelKind == LevelKind::LevelValues) {
    w = AdjustedForDecimals(WidestNumber(c.levelValues, c.levelValues.size(), ds.missingValue), c.decimals);
    f.decimals = WrittenDecimals(c.decimals);
  } else if (c.IsFactor()) {
    w = static_cast<std::int32_t>(std::ceil(std::log10(static_cast<double>(c.levelCount) + 1.0) + 1.0));
  } else {
    w = AdjustedForDecimals(WidestNumber(c.numbers, c.numbers.size(), ds.missingValue), c.decimals);
    f.decimals = WrittenDecimals(c.decimals);
  }
  const std::size_t cap = f.character ? dbf::kMaxCharacterField : dbf::kMaxNumericField;
  f.length = static_cast<std::uint32_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(w) + 1, 2, static_cast<std::int64_t>(cap)));
  // dBase wants the decimals inside the field, before its sign, digit and point.
  f.decimals = std::min<std::int32_t>(f.decimals, std::max<std::int32_t>(0, static_cast<std::int32_t>(f.length) - 3));
  return f;
}

// A number that fits in `room` characters: the fixed text, else the exponent form with as
// many digits as fit.
std::string FittedNumber(double v, std::int32_t decimals, std::size_t room, bool& shortened) {
  std::string text = FormatNumberText(v, DisplayFormat::Fixed, decimals, -HUGE_VAL);
  if (text.size() <= room) return text;
  shortened = true;
  char buffer[64];
  for (int precision = 16; precision >= 0; --precision) {
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, precision);
    if (static_cast<std::size_t>(r.ptr - buffer) <= room) return std::string(buffer, r.ptr);
  }
  return std::string(room, '*');
}

// The value of row r as the field's text, or nothing for a blank field.
std::optional<std::string> FieldText(const DataSet& ds, OutField& f, std::int64_t r) {
  const DataColumn& c = *f.column;
  const double missing = ds.missingValue;
  const std::size_t room = f.length - 1;
  std::int64_t index = r;
  if (c.kind == ColumnKind::SymmetricColumn) {
    // Matrix column k holds the rows from k on.
    const std::int64_t first = c.position - ds.labelColumnCount;
    if (r < first) return std::nullopt;
    index = r - first;
  } else if (ds.structureKind == StructureKind::SymmetricMatrix && IsNumericKind(c.kind)) {
    index = r;
  }
  if (index < 0 || index >= c.ValueCount()) return std::nullopt;
  const auto i = static_cast<std::size_t>(index);
  if (IsTextKind(c.kind)) return conv::Utf8ToCp1252Lossy(c.texts[i]);
  const double v = c.numbers[i];
  if (v <= missing) return std::nullopt;
  if (c.IsFactor()) {
    const bool whole = v >= 1 && v == std::floor(v);
    switch (c.levelKind) {
      case LevelKind::TextLabels:
        if (!whole || v > static_cast<double>(c.labels.size())) return std::nullopt;
        return conv::Utf8ToCp1252Lossy(c.labels[static_cast<std::size_t>(v) - 1]);
      case LevelKind::LevelValues: {
        if (!whole || v > static_cast<double>(c.levelValues.size())) return std::nullopt;
        const double level = c.levelValues[static_cast<std::size_t>(v) - 1];
        if (level <= missing) return std::nullopt;
        return FittedNumber(level, f.decimals, room, f.shortened);
      }
      case LevelKind::CodesOnly: return FittedNumber(v, 0, room, f.shortened);
    }
    return std::nullopt;
  }
  if (!IsNumericKind(c.kind)) return std::nullopt;
  return FittedNumber(v, f.decimals, room, f.shortened);
}

void PutLe(std::string& out, std::size_t at, std::uint64_t value, int bytes) {
  for (int k = 0; k < bytes; ++k) out[at + static_cast<std::size_t>(k)] = static_cast<char>((value >> (8 * k)) & 0xFF);
}

}  // namespace

bool WriteDbfFile(ConverterState& state, DataSet& dataSet, const OutputTarget& target, OutputSink& sink) {
  (void)target;
  if (dataSet.rowCount <= 0 || dataSet.ColumnCount() <= 0) return false;
  std::vector<OutField> fields;
  std::uint64_t recordLength = 1;
  for (std::int32_t p = 1; p <= dataSet.ColumnCount(); ++p) {
    OutField f = Plan(dataSet, *dataSet.ColumnAt(p));
    f.offset = static_cast<std::uint32_t>(recordLength);
    recordLength += f.length;
    fields.push_back(f);
  }
  if (recordLength > dbf::kMaxRecordLength) {
    state.Print(Sprintf("Error: A dBase record of these columns would take %lu bytes; dBase allows %lu!\n",
                        static_cast<unsigned long>(recordLength), static_cast<unsigned long>(dbf::kMaxRecordLength)));
    return false;
  }

  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::string header(32, '\0');
  header[0] = 3;
  header[1] = static_cast<char>(local.tm_year & 0xFF);
  header[2] = static_cast<char>(local.tm_mon + 1);
  header[3] = static_cast<char>(local.tm_mday);
  PutLe(header, 4, static_cast<std::uint32_t>(dataSet.rowCount), 4);
  PutLe(header, 8, 32 * fields.size() + 33, 2);
  PutLe(header, 10, recordLength, 2);
  header[29] = static_cast<char>(kAnsiLanguageDriver);
  for (const OutField& f : fields) {
    std::string d(32, '\0');
    const std::string name = conv::Utf8ToCp1252Lossy(f.column->name).substr(0, 10);
    std::copy(name.begin(), name.end(), d.begin());
    d[11] = f.character ? 'C' : 'N';
    d[16] = static_cast<char>(f.length & 0xFF);
    d[17] = static_cast<char>(f.character ? 0 : f.decimals);
    header += d;
  }
  header.push_back('\x0D');
  sink.Write(header);

  std::string record(recordLength, ' ');
  for (std::int64_t r = 0; r < dataSet.rowCount && sink.ok(); ++r) {
    std::fill(record.begin(), record.end(), ' ');
    for (OutField& f : fields) {
      const std::optional<std::string> text = FieldText(dataSet, f, r);
      if (!text) continue;
      const std::size_t room = f.length - 1;
      const std::size_t n = std::min(text->size(), room);
      if (f.character)
        std::copy_n(text->begin(), n, record.begin() + f.offset);
      else
        std::copy_n(text->begin(), n, record.begin() + f.offset + (room - n));
    }
    sink.Write(record);
  }
  for (const OutField& f : fields)
    if (f.shortened)
      state.Warn(Sprintf("Warning: Numbers of column %s did not fit their dBase field and were written in exponent form!\n",
                         f.column->name.c_str()));
  return sink.ok();
}

}  // namespace tolvar::converter
