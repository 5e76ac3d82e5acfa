// Reading the first member of a SAS transport file: the library and member headers, one
// NAMESTR per variable, then observations of the observation length up to the next
// member's header or the end of the file.
#include "converter/core/byte_cursor.h"
#include "converter/core/cell_text.h"
#include "converter/core/day_numbers.h"
#include "converter/core/errors.h"
#include "converter/core/row_stream.h"
#include "converter/core/text_format.h"
#include "converter/formats/sas/field_text.h"
#include "converter/formats/xport/xport_format.h"
#include "platform/conventions/ascii_case.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace tolvar::converter {
namespace {

using namespace xport;

constexpr const char* kNotTransport = "The file is not a SAS transport file.\n";
constexpr const char* kCannotRead = "Cannot successfully read SAS transport file\n";
constexpr std::string_view kVersion8 = "HEADER RECORD*******LIBV8   HEADER RECORD!!!!!!!";
constexpr std::string_view kMemberHeader = "HEADER RECORD*******MEMBER  HEADER RECORD!!!!!!!";

// The command file writer keeps at most this much of the overflow lines.
constexpr std::size_t kMaxCommandFileText = 128000;

struct Namestr {
  std::int16_t type = 0;
  std::int16_t length = 0;
  std::string name, label, format;
  std::int16_t formatDecimals = 0;
  std::int64_t position = 0;
};

ReadError Failed(std::string message, std::size_t offset) {
  return ReadError{ExitCode::ReadFailed, std::move(message), static_cast<std::int64_t>(offset)};
}

bool IsHeader(std::string_view record) { return record.starts_with(kHeaderStart); }

// The number in `digits` (blanks around it allowed); -1 when there is none.
long RecordNumber(std::string_view digits) {
  long v = 0;
  bool any = false;
  for (char c : digits) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
    any = true;
  }
  return any ? v : -1;
}

Namestr ParseNamestr(std::span<const std::uint8_t> b) {
  const auto text = [&](std::size_t at, std::size_t n) {
    return std::string_view(reinterpret_cast<const char*>(b.data() + at), n);
  };
  Namestr v;
  v.type = static_cast<std::int16_t>(LoadU16(b.data(), true));
  v.length = static_cast<std::int16_t>(LoadU16(b.data() + 4, true));
  v.name = std::string(text(8, 8));
  v.label = std::string(text(16, 40));
  v.format = std::string(text(56, 8));
  v.formatDecimals = static_cast<std::int16_t>(LoadU16(b.data() + 66, true));
  v.position = static_cast<std::int32_t>(LoadU32(b.data() + 84, true));
  return v;
}

// The date layout of a format name, or 0 for a format that is not a date. Names of three
// letters match only when the field has a zero byte after them.
std::int32_t DateLayoutOf(std::string_view format) {
  struct Name {
    std::string_view text;
    std::size_t compared;
    std::int32_t layout;
  };
  static constexpr Name kNames[] = {
      {"DATETIME", 8, 33}, {"TOD", 4, 33},     {"DATE", 4, 10},    {"DDMMYY", 6, 10}, {"MMDDYY", 6, 10},
      {"YYMMDD", 6, 10},   {"WEEK", 4, 10},    {"MONTH", 5, 10},   {"YEAR", 4, 10},   {"MONNAME", 7, 10},
      {"DOWNAME", 7, 10},  {"WORDDAT", 7, 10}, {"JULDAY", 6, 10},  {"JULIAN", 6, 10}, {"DAY", 4, 10},
      {"YYMON", 5, 10},    {"MONYY", 5, 10},   {"MMYY", 4, 10},    {"YYMM", 4, 10},   {"YYQR", 4, 10},
      {"YYQ", 4, 10},      {"QTR", 3, 10},     {"NENGO", 5, 10},   {"TIME", 4, 36},   {"HOUR", 4, 36},
      {"HHMM", 4, 36}};
  for (const Name& n : kNames) {
    std::string wanted(n.text);
    wanted.push_back('\0');
    if (format.size() >= n.compared && conv::EqualsIgnoreCase(format.substr(0, n.compared), wanted.substr(0, n.compared)))
      return n.layout;
  }
  return 0;
}

// Where the observations of the member end: at the next member's header, else at the end of
// the file. The records are looked through only as far as the reader has come, so that the
// file is read once.
class ObservationsEnd {
 public:
  ObservationsEnd(std::span<const std::uint8_t> bytes, std::size_t start) : bytes_(bytes), next_(start) {}
  // Looks through the records that begin before `before`; true once the end is found.
  bool LookBefore(std::size_t before) {
    for (; !end_ && next_ < before; next_ += kRecord) {
      if (next_ + kRecord > bytes_.size()) {
        end_ = bytes_.size();
      } else if (std::string_view(reinterpret_cast<const char*>(bytes_.data() + next_), kMemberHeader.size()) ==
                 kMemberHeader) {
        end_ = next_;
      }
    }
    return end_.has_value();
  }
  std::size_t at() const { return *end_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t next_;
  std::optional<std::size_t> end_;
};

bool IsPlainAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c > 0; });
}

bool AllBlank(std::span<const std::uint8_t> row) {
  return std::all_of(row.begin(), row.end(), [](std::uint8_t c) { return c == ' '; });
}

// A variable that takes a column.
struct Field {
  const Namestr* namestr;
  DataColumn* column;
  std::int32_t dateLayout;
  TextCuts cuts;
};

// The values of observations, and what they changed.
struct Observations {
  ConverterState& state;
  double missing, dayZero;
  std::int64_t overflows = 0;
  bool cut = false;  // a number above the largest value
  std::size_t sharedCharacters = 0;

  // Observation `first + r` of the member into row `r` of the columns.
  void Read(std::span<const std::uint8_t> row, std::vector<Field>& fields, std::int64_t first, std::int64_t r) {
    const auto at = static_cast<std::size_t>(r);
    for (Field& f : fields) {
      const Namestr& v = *f.namestr;
      const std::uint8_t* p = row.data() + v.position;
      DataColumn& c = *f.column;
      if (v.type == 2) {
        std::string_view raw(reinterpret_cast<const char*>(p), static_cast<std::size_t>(v.length));
        // Trailing blanks are padding: a text of blanks only is empty.
        std::size_t end = raw.find_last_not_of(' ');
        raw = raw.substr(0, end == std::string_view::npos ? 0 : end + 1);
        if (raw.size() <= kMaxTextLength && IsPlainAscii(raw)) {
          c.texts.Set(at, raw);  // as it is: no zero byte to end it, no character to convert or cut
          continue;
        }
        const std::string text = FieldText(raw);
        std::string_view kept = f.cuts.Keep(text);
        while (!kept.empty() && kept.back() == ' ') kept.remove_suffix(1);
        c.texts.Set(at, kept);
        continue;
      }
      IbmBytes field{};
      if (v.length == 8) std::memcpy(field.data(), p, 8);
      else std::copy(p, p + v.length, field.begin());
      bool special = false;
      double x = ReadXportNumber(field, special);
      if (special) {
        ++overflows;
        // The notes are for the other package's command file, of a whole read (never muted).
        if (sharedCharacters < kMaxCommandFileText && !state.muted()) {
          sharedCharacters += 64;
          state.commandFileNotes.push_back(Sprintf("      SAS Transport: Exponent overflow in Column %s at row %li\n",
                                                  c.name.c_str(), static_cast<long>(first + r + 1)));
        }
      }
      if (std::isnan(x) || x < missing) {
        x = missing;
      } else {
        if (x > kLargestValue) {
          x = kLargestValue;
          cut = true;
        }
        if (f.dateLayout != 0) {
          // Dates and date-times as spreadsheet day numbers, times of day as the day's fraction.
          const double days = f.dateLayout == 10 ? x : x / 86400.0;
          x = IsTimeLayout(f.dateLayout) ? days : DayCountToSpreadsheetDay(days + dayZero, missing);
        }
      }
      c.numbers[at] = x;
    }
  }
};

// The whole reader (`sink` null) and the stream function in one; the messages come after the
// observations, in the order of a whole read.
// The columns of the variables the data set takes, numbers and texts (other types are
// passed over), with where each one's values are.
std::optional<ReadError> MakeTransportFields(ConverterState& state, DataSet& ds, const std::vector<Namestr>& namestrs,
                                             std::size_t length, std::vector<Field>& fields) {
  const std::int32_t limit = state.columnLimit;
  for (std::size_t i = 0; i < namestrs.size() && static_cast<std::int64_t>(i) < limit; ++i) {
    const Namestr& v = namestrs[i];
    if (v.type == 1) {
      if (v.length < 3 || v.length > 8) return Failed(kCannotRead, 8 * kRecord + i * length);
    } else if (v.type == 2) {
      if (v.length < 1 || v.length > 200) return Failed(kCannotRead, 8 * kRecord + i * length);
    } else {
      continue;
    }
    std::string name = v.name[0] == '\0' || v.name[0] == ' ' ? Sprintf("C%zu", i) : FieldText(v.name);
    state.MakeValid(name);
    DataColumn* c = NewColumn(ds, v.type == 1 ? ColumnKind::Variate : ColumnKind::Text, name, v.type == 1 ? 25 : 90);
    if (c == nullptr) break;
    c->description = TrimSpaces(FieldText(v.label), kMaxLabelLength);
    if (c->description == " ") c->description.clear();
    AllocColumnValues(*c, ds.rowCount);
    std::int32_t dateLayout = 0;
    if (v.type == 1) {
      c->decimals = v.formatDecimals > 0 ? v.formatDecimals : -1;
      if (v.formatDecimals > 0) c->displayFormat = DisplayFormat::Fixed;
      dateLayout = DateLayoutOf(v.format);
      if (dateLayout != 0) {
        c->displayFormat = DisplayFormat::Date;
        c->dateBase = 0;
        c->dateLayout = dateLayout;
      }
    } else {
      c->decimals = 0;
      c->levelCount = std::min<std::int32_t>(v.length, kMaxTextLength);
    }
    fields.push_back({&v, c, dateLayout, {}});
  }
  return std::nullopt;
}

// Keeps the first `rows` rows of a data set read whole (the rest were padding).
void KeepFirstTransportRows(DataSet& ds, std::int64_t rows) {
  ds.rowCount = static_cast<std::int32_t>(rows);
  ds.rows.resize(static_cast<std::size_t>(rows));
  for (auto& column : ds.columns) {
    if (IsTextKind(column->kind)) {
      TextValues kept(static_cast<std::size_t>(rows));
      for (std::size_t i = 0; i < kept.size(); ++i) kept.Set(i, column->texts[i]);
      column->texts = std::move(kept);
    } else {
      column->numbers.resize(static_cast<std::size_t>(rows));
    }
  }
}

ReadResult ReadTransport(ConverterState& state, const ByteSource& input, RowSink* sink) {
  ByteCursor in(input.bytes, true);
  const std::string file = "SAS transport file " + input.name;
  const auto cutInHeader = [&] { return EndsInHeader(file, static_cast<std::int64_t>(input.bytes.size())); };
  std::string_view record[8];
  for (int r = 0; r < 8; ++r) {
    if (!in.Bytes(kRecord, record[r]))
      return r > 0 && IsHeader(record[0]) ? cutInHeader() : Failed(kNotTransport, in.offset());
    if (r == 0 && record[0].starts_with(kVersion8))
      return Failed("Sorry, SAS transport files of version 8: unsupported version (version 5 is read).\n", 0);
  }
  const bool headersOk = IsHeader(record[0]) && IsHeader(record[3]) && IsHeader(record[4]) && IsHeader(record[7]);
  const bool sasOk = conv::EqualsIgnoreCase(record[1].substr(0, 3), "SAS") &&
                     conv::EqualsIgnoreCase(record[1].substr(8, 3), "SAS") && record[5].starts_with("SAS");
  const long namestrLength = RecordNumber(record[3].substr(75, 3));
  if (!headersOk || !sasOk || (namestrLength != 136 && namestrLength != 140))
    return Failed(kNotTransport, in.offset());

  const long variableCount = RecordNumber(record[7].substr(54, 4));
  if (variableCount < 0) return Failed(kNotTransport, 7 * kRecord);
  const auto length = static_cast<std::size_t>(namestrLength);
  if (in.left() / length < static_cast<std::size_t>(variableCount)) return cutInHeader();
  std::vector<Namestr> namestrs;
  namestrs.reserve(static_cast<std::size_t>(variableCount));
  for (long i = 0; i < variableCount; ++i) {
    std::span<const std::uint8_t> b;
    in.Take(length, b);
    namestrs.push_back(ParseNamestr(b));
  }
  const std::size_t namestrBytes = static_cast<std::size_t>(variableCount) * length;
  if (namestrBytes % kRecord != 0 && !in.Skip(kRecord - namestrBytes % kRecord)) return cutInHeader();
  std::string_view observationHeader;
  if (in.left() < kRecord) return cutInHeader();
  if (!in.Bytes(kRecord, observationHeader) || !IsHeader(observationHeader))
    return Failed(std::string("No Data header found in SAS transport file\n") + kCannotRead, in.offset());

  // The observation length is where the furthest field ends (the fields need not be in order).
  // Fields may not overlap: their lengths add up to at most that (which also bounds the
  // values made to the bytes of the file).
  std::int64_t observationLength = 0, fieldBytes = 0;
  for (const Namestr& v : namestrs) {
    if (v.position < 0 || v.length < 0) return Failed(kCannotRead, 8 * kRecord);
    observationLength = std::max(observationLength, v.position + v.length);
    fieldBytes += v.length;
  }
  if (fieldBytes > observationLength) return Failed(kCannotRead, 8 * kRecord);
  const std::size_t dataStart = in.offset();
  if (variableCount <= 0 || observationLength <= 0)
    return Failed(Sprintf("SAS transport file %.100s is empty.\n", input.name.c_str()) + kCannotRead, dataStart);
  const auto L = static_cast<std::size_t>(observationLength);
  const auto rowAt = [&](std::int64_t r) { return input.bytes.subspan(dataStart + static_cast<std::size_t>(r) * L, L); };
  const bool whole = sink == nullptr;
  // The end of the observations, and with it their number (`rowCount`, and `rows` before the
  // padding), is found as the rows are read: before a block, far enough to know whether the
  // block's rows are all whole and none of them begins in the last record.
  ObservationsEnd dataEnd(input.bytes, dataStart);
  std::int64_t rowCount = -1, rows = -1;
  const auto lookBefore = [&](std::int64_t row) {
    if (rows >= 0 || !dataEnd.LookBefore(dataStart + static_cast<std::size_t>(row) * L + std::max(L, kRecord)))
      return;
    const std::size_t dataBytes = dataEnd.at() - dataStart;
    rowCount = static_cast<std::int64_t>(dataBytes / L);
    // Padding is shorter than a record: rows of blanks that begin in the last record are padding.
    const std::int64_t paddingFrom = static_cast<std::int64_t>(dataBytes) - static_cast<std::int64_t>(kRecord);
    rows = rowCount;
    for (std::int64_t r = std::max<std::int64_t>(0, paddingFrom / observationLength); r < rowCount; ++r)
      if (r * observationLength > paddingFrom && AllBlank(rowAt(r))) {
        rows = r;
        break;
      }
  };
  // A file of more rows than a data set takes is looked through to its end first.
  const bool tooMany = (input.bytes.size() - dataStart) / L > 0x7FFFFFFF;
  lookBefore(whole || tooMany ? static_cast<std::int64_t>(input.bytes.size() / L + 1) : state.blockRows);
  if (rowCount == 0)
    return Failed(Sprintf("SAS transport file %.100s is empty.\n", input.name.c_str()) + kCannotRead, dataStart);
  if (rowCount > 0x7FFFFFFF) return Failed(kCannotRead, dataStart);

  DataSet& ds = state.NewCurrentDataSet();
  if (whole) {
    ds.rowCount = static_cast<std::int32_t>(rowCount);
    CreateRowIndex(ds);
  }

  std::vector<Field> fields;
  const std::int32_t limit = state.columnLimit;
  if (auto e = MakeTransportFields(state, ds, namestrs, length, fields)) return e;
  const auto sayColumns = [&] {
    if (variableCount > limit)
      state.Print(Sprintf("Too many variables in SAS dataset, only the first %i will be imported.\n", limit));
  };
  if (rows == 0) {
    sayColumns();
    state.current.reset();
    return Failed(Sprintf("SAS transport file %.100s is empty.\n", input.name.c_str()) + kCannotRead, dataStart);
  }

  // Rows, in blocks or (whole) in one block of all.
  if (!whole && !sink->Begin(ds)) return std::nullopt;
  Observations observations{state, ds.missingValue, SasDayZero()};
  for (std::int64_t first = 0;;) {
    // The block's rows, and the record after them, mapped in one go.
    input.Prepare(dataStart + static_cast<std::size_t>(first) * L,
                  dataStart + static_cast<std::size_t>(first + state.blockRows + 1) * L + kRecord);
    lookBefore(first + state.blockRows);
    const std::int64_t count = whole ? rows - first : std::min<std::int64_t>(state.blockRows, rows < 0 ? state.blockRows : rows - first);
    if (count <= 0) break;
    if (!whole) StartBlock(ds, static_cast<std::int32_t>(count), first);
    for (std::int64_t r = 0; r < count; ++r) observations.Read(rowAt(first + r), fields, first, r);
    first += count;
    if (whole) continue;
    if (!sink->Rows(ds)) return std::nullopt;
    input.Release(dataStart + static_cast<std::size_t>(first) * L);
  }

  sayColumns();
  // Records are 80 bytes and observations fill them, blanks after the last: a file that is no
  // whole number of records, or that ends in part of an observation, was cut short.
  const std::size_t partStart = dataStart + static_cast<std::size_t>(rowCount) * L;
  const bool partObservation = rows == rowCount && !AllBlank(input.bytes.subspan(partStart, dataEnd.at() - partStart));
  if (partObservation)
    state.Warn(Sprintf("Warning: SAS transport file ends after %lld whole observations, inside the next one!\n",
                       static_cast<long long>(rows)));
  else if (dataEnd.at() == input.bytes.size() && input.bytes.size() % kRecord != 0)
    state.Warn(Sprintf("Warning: SAS transport file ends inside its last record, after %lld observations!\n",
                       static_cast<long long>(rows)));
  if (whole && rows < rowCount) KeepFirstTransportRows(ds, rows);
  for (const Field& f : fields) f.cuts.Warn(state, f.column->name);
  if (observations.cut) state.Print(Sprintf("Numbers greater than %s have been set to this value!\n", "9.99999E+307"));
  if (observations.overflows > 0)
    state.Print(Sprintf("%li values in: %.100s\noverflowed the 7 bit exponent in the SAS XPORT numerical format.\n"
                        "The values where abs(X) > 1e+76 or abs(X) < 1e-76\nhave been set to missing or zero "
                        "respectively.\nA summary of the changes is detailed in the Output window.\n",
                        static_cast<long>(observations.overflows), input.name.c_str()));
  return std::nullopt;
}

}  // namespace

ReadResult ReadSasTransportFile(ConverterState& state, const ByteSource& input) {
  return ReadTransport(state, input, nullptr);
}

ReadResult StreamSasTransportFile(ConverterState& state, const ByteSource& input, RowSink& sink) {
  return ReadTransport(state, input, &sink);
}

}  // namespace tolvar::converter
