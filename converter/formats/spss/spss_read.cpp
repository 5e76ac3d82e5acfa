// Reading an SPSS system file: the dictionary (spss_dictionary.cpp), then the cases into
// one column per variable, then value labels that turn columns into labelled factors.
#include "converter/core/cell_text.h"
#include "converter/core/day_numbers.h"
#include "converter/core/errors.h"
#include "converter/core/kind_conversions.h"
#include "converter/core/number_text.h"
#include "converter/core/row_stream.h"
#include "converter/core/text_format.h"
#include "converter/formats/spss/spss_format.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace tolvar::converter {
namespace spss {

int CaseDecoder::Next(std::uint8_t* out, std::size_t units) {
  std::size_t& produced = produced_;
  produced = 0;
  const auto endOfData = [&] { return produced > 0 ? -1 : 0; };
  if (ended_) return 0;
  while (produced < units) {
    if (next_ == 8) {
      if (data_.size() - at_ < 8) {
        ended_ = true;
        return endOfData();
      }
      std::memcpy(block_.data(), data_.data() + at_, 8);
      at_ += 8;
      next_ = 0;
    }
    const std::uint8_t code = block_[next_++];
    std::uint8_t* unit = out + produced * 8;
    switch (code) {
      case 0: continue;
      case 252:
        ended_ = true;
        return endOfData();
      case 253:
        if (data_.size() - at_ < 8) {
          ended_ = true;
          return 0;
        }
        std::memcpy(unit, data_.data() + at_, 8);
        at_ += 8;
        break;
      case 254: std::memset(unit, ' ', 8); break;
      case 255: std::memset(unit, 0xFF, 8); break;  // not a number in either byte order
      default: {
        const double value = code - bias_;
        std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
        if (bigEndian_) bits = __builtin_bswap64(bits);
        std::memcpy(unit, &bits, 8);
        break;
      }
    }
    ++produced;
  }
  return 1;
}

}  // namespace spss

namespace {

using namespace spss;

// A variable that takes a column, with the column it fills.
struct ColumnSource {
  const Variable* variable;
  DataColumn* column;
  std::size_t unit;   // its first 8-byte unit in a case
  std::size_t bytes;  // the bytes of its value within the case
  std::int32_t dateLayout;
  bool duration;
  // A very long string's further segments: their first unit and the bytes of text each holds.
  std::vector<std::pair<std::size_t, std::size_t>> segments;
  std::size_t width = 0;  // a very long string's whole width
};

// A string value as its column keeps it: its first kMaxTextLength characters without the
// blanks that pad it, and without leading blanks when asked. Blanks inside are part of the
// value and stay.
std::string CaseText(std::string_view raw, TextDecoder& decode, bool trim, TextCuts& cuts) {
  const std::string text = decode(raw);
  std::string_view kept = cuts.Keep(text);
  while (!kept.empty() && kept.back() == ' ') kept.remove_suffix(1);
  if (trim)
    while (!kept.empty() && kept.front() == ' ') kept.remove_prefix(1);
  return std::string(kept);
}

std::string DecodeLabel(std::string_view raw, TextDecoder& decode) {
  return std::string(Utf8Prefix(decode(raw), kMaxLabelCharacters));
}

bool IsSpssMissing(const Variable& v, double threshold, bool keepUserMissing, double x) {
  if (!std::isfinite(x) || x <= threshold) return true;
  if (keepUserMissing) return false;
  if (v.missingCount > 0) {
    for (int i = 0; i < v.missingCount; ++i)
      if (x == v.missing[static_cast<std::size_t>(i)]) return true;
    return false;
  }
  if (v.missingCount == -2) return v.missing[0] <= x && x <= v.missing[1];
  if (v.missingCount == -3) return x == v.missing[2] || (v.missing[0] <= x && x <= v.missing[1]);
  return false;
}

// A string variable's user-missing values are up to three values of its width (at most 8).
bool IsStringMissing(const Variable& v, bool keepUserMissing, std::string_view raw) {
  if (keepUserMissing || v.missingCount <= 0 || raw.size() > 8) return false;
  for (int i = 0; i < v.missingCount; ++i) {
    const auto& m = v.missingBytes[static_cast<std::size_t>(i)];
    if (std::memcmp(m.data(), raw.data(), raw.size()) == 0) return true;
  }
  return false;
}

double ReadReal(const std::uint8_t* p, bool bigEndian) {
  std::uint64_t bits;
  std::memcpy(&bits, p, 8);
  if (bigEndian) bits = __builtin_bswap64(bits);
  return std::bit_cast<double>(bits);
}

// SPSS dates count seconds from 14 October 1582; durations count seconds.
double ToDays(double seconds, bool duration) {
  const double days = seconds / kSecondsPerDay;
  return duration ? days : days - kCalendarStartToDayCount;
}

// The number of cases in the data, at most `limit`: the whole cases, and with `partLast` a
// last case that the end of the data cuts short.
std::int64_t CountCases(const Dictionary& d, std::span<const std::uint8_t> data, std::size_t units,
                        std::int64_t limit, bool partLast) {
  if (!d.compressed) return std::min(limit, static_cast<std::int64_t>(data.size() / (units * 8)));
  CaseDecoder decoder(data, d.bias, d.bigEndian);
  std::vector<std::uint8_t> buffer(units * 8);
  std::int64_t count = 0;
  while (count < limit) {
    const int r = decoder.Next(buffer.data(), units);
    if (r == 0 || (r < 0 && !partLast)) break;
    ++count;
    if (r < 0) break;
  }
  return count;
}

double LabelValue(const std::array<std::uint8_t, 8>& raw, const Dictionary& d, const ColumnSource& source) {
  double v = ReadReal(raw.data(), d.bigEndian);
  if (source.dateLayout != 0 && std::isfinite(v)) {
    v = ToDays(v, source.duration);
    if (!source.duration) v = DayCountToSpreadsheetDay(v, kMissingValue);
  }
  return v;
}

// The labels of a numeric variable, their values as the column holds them.
std::vector<ValueLabel> NumericLabels(const ValueLabelSet& set, const Dictionary& d, const ColumnSource& source,
                                      TextDecoder& decode) {
  std::vector<ValueLabel> labels;
  labels.reserve(set.values.size());
  for (std::size_t i = 0; i < set.values.size(); ++i)
    labels.push_back({LabelValue(set.values[i], d, source), DecodeLabel(set.labels[i], decode)});
  return labels;
}

// The column's texts are the labels as they are: blanks inside a value are kept, as the
// texts keep them.
void LabelTextColumn(DataColumn& column, const ValueLabelSet& set, TextDecoder& decode) {
  if (!ConvertTextToFactor(column, false, false)) return;
  std::vector<std::string> values;
  for (const auto& raw : set.values) {
    std::string_view text(reinterpret_cast<const char*>(raw.data()), 8);
    // Values shorter than 8 bytes are padded with blanks, by some writers with zeros.
    while (text.size() > 1 && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
    values.push_back(decode(text));
  }
  for (std::string& label : column.labels)
    for (std::size_t i = 0; i < values.size(); ++i)
      if (label == values[i]) {
        label = DecodeLabel(set.labels[i], decode);
        break;
      }
}

void ApplyValueLabels(ConverterState& state, const std::vector<ColumnSource>& sources, const Dictionary& d,
                      TextDecoder& decode) {
  for (const ColumnSource& source : sources) {
    const std::int32_t set = source.variable->labelSet;
    if (set < 0 || static_cast<std::size_t>(set) >= d.labelSets.size()) continue;
    DataColumn& column = *source.column;
    const ValueLabelSet& labels = d.labelSets[static_cast<std::size_t>(set)];
    if (column.kind == ColumnKind::Variate) {
      LabelNumericColumn(state, column, NumericLabels(labels, d, source, decode));
    } else {
      LabelTextColumn(column, labels, decode);
    }
    if (column.kind != ColumnKind::Factor) continue;
    std::int32_t width = 0;
    for (const std::string& label : column.labels)
      width = std::max(width, static_cast<std::int32_t>(Utf8Length(label)));
    column.labelWidth = width;
    column.itemSize = 41;
    column.levelKind = LevelKind::TextLabels;
    column.width = std::max(column.width, width + 2);
  }
}

// A block whose data ended before it was full keeps the rows read.
void KeepRows(DataSet& dataSet, std::int32_t rows) {
  const auto n = static_cast<std::size_t>(rows);
  dataSet.rowCount = rows;
  dataSet.rows.resize(n);
  for (auto& column : dataSet.columns) {
    if (IsTextKind(column->kind)) {
      while (column->texts.size() > n) column->texts.Erase(column->texts.size() - 1);
    } else {
      column->numbers.resize(n);
    }
  }
}

// The columns' values of one case (`filled` of its units decoded) in row `r`.
struct CaseStore {
  const std::vector<ColumnSource>& sources;
  TextDecoder& decode;
  bool bigEndian, trim, keepUserMissing;
  double missing;
  std::vector<TextCuts> cuts;
  std::vector<RangeChanges> ranges;
  std::string text, joined;

  void operator()(const std::uint8_t* units, std::size_t filled, std::size_t r) {
    for (std::size_t k = 0; k < sources.size(); ++k) {
      const ColumnSource& s = sources[k];
      // A last case cut short fills only the variables it reached; the others stay missing.
      if (s.unit + (s.bytes + 7) / 8 > filled) break;
      const std::uint8_t* p = units + s.unit * 8;
      if (s.column->kind == ColumnKind::Text) {
        std::string_view raw(reinterpret_cast<const char*>(p), s.bytes);
        if (IsStringMissing(*s.variable, keepUserMissing, raw)) continue;
        if (!s.segments.empty()) {
          // A very long string: its segments' texts joined, up to its width.
          joined.assign(raw);
          for (const auto& [unit, bytes] : s.segments)
            if (unit + (bytes + 7) / 8 <= filled) joined.append(reinterpret_cast<const char*>(units + unit * 8), bytes);
          raw = std::string_view(joined).substr(0, s.width);
        }
        const std::size_t zero = raw.find('\0');
        if (zero != std::string_view::npos) raw = raw.substr(0, zero);
        text = CaseText(raw, decode, trim, cuts[k]);
        s.column->texts.Set(r, text);
      } else {
        double x = ReadReal(p, bigEndian);
        if (IsSpssMissing(*s.variable, missing, keepUserMissing, x)) {
          x = missing;
        } else {
          if (s.dateLayout != 0) x = ToDays(x, s.duration);
          x = ranges[k].Keep(x);
          // Dates as spreadsheet day numbers (below 1 before 1900); times and durations as days.
          if (s.dateLayout != 0 && !s.duration) x = DayCountToSpreadsheetDay(x, missing);
        }
        s.column->numbers[r] = x;
      }
    }
  }
};

// The whole reader (`sink` null) and the stream function in one: the dictionary, the
// columns, then the cases in blocks of the state's block rows, or in one block of all cases
// for the whole reader. The messages come after the cases, in the order of a whole read.
ReadResult ReadSpss(ConverterState& state, const ByteSource& input, RowSink* sink) {
  const std::span<const std::uint8_t> bytes = input.bytes;
  const auto starts = [&](std::string_view text, std::size_t at) {
    return bytes.size() >= at + text.size() && std::memcmp(bytes.data() + at, text.data(), text.size()) == 0;
  };
  if (starts("ENCRYPTEDSAV", 8))
    return ReadError{ExitCode::ReadFailed,
                     Sprintf("Error: %s is an encrypted SPSS file - cannot read data!\n", input.name.c_str()), 0};

  Dictionary d;
  if (auto error = ReadDictionary(bytes, d)) return error;
  TextDecoder decode(d);
  const auto sayHeader = [&] {
    if (d.productWarning)
      state.Print(Sprintf("Warning: %s may not be in standard SPSS windows format!\n", input.name.c_str()));
    if (!decode.unknown().empty())
      state.Warn(Sprintf("Warning: %s names the character encoding %s, which cannot be read: its texts are read as "
                         "Windows-1252!\n",
                         input.name.c_str(), decode.unknown().c_str()));
  };

  const std::size_t units = d.variables.size();
  std::vector<std::uint8_t> inflated;
  if (d.zlib) {
    if (auto error = InflateZlibData(bytes, d, inflated)) {
      sayHeader();
      return error;
    }
  }
  const std::span<const std::uint8_t> data =
      d.zlib ? std::span<const std::uint8_t>(inflated) : bytes.subspan(d.dataStart);

  // Value labels make columns factors over all their values, and ZLIB data are inflated
  // whole: such files are read the whole way.
  bool labelled = false;
  for (const Variable& v : d.variables)
    labelled = labelled || (!v.IsContinuation() && !v.segment && v.labelSet >= 0 &&
                            static_cast<std::size_t>(v.labelSet) < d.labelSets.size());
  const bool whole = sink == nullptr || labelled || d.zlib;

  // Cases: a file that ends before the cases its header gives keeps its whole cases; without
  // their number it keeps a last case cut short too. The whole reader counts them first, the
  // stream function finds the first.
  const bool known = d.caseCount >= 0;
  const std::int64_t promised = known ? d.caseCount : INT64_MAX;
  const std::int64_t found = CountCases(d, data, units, whole ? promised : std::min<std::int64_t>(promised, 1), !known);
  if (found == 0) {
    sayHeader();
    if (!known)
      return ReadError{ExitCode::ReadFailed, "Error: SPSS file: no cases!\n", static_cast<std::int64_t>(d.dataStart)};
    const auto end = static_cast<std::int64_t>(bytes.size());
    return ReadError{ExitCode::ReadFailed,
                     Sprintf("Error: SPSS file ends before its first case, at byte %lld!\n", static_cast<long long>(end)),
                     end};
  }

  // The variables that take columns, up to the column limit.
  std::int32_t wanted = 0;
  for (const Variable& v : d.variables)
    if (!v.IsContinuation() && !v.segment) ++wanted;
  const std::int32_t limit = state.columnLimit;

  // What a whole read says before it makes the columns.
  const auto sayCases = [&](std::int64_t rows) {
    sayHeader();
    if (known && rows < d.caseCount) WarnEndsEarly(state, "SPSS file", rows, d.caseCount, "cases");
    if (wanted > limit) state.Print(Sprintf("Warning Columns above %li NOT transfered!\n", static_cast<long>(limit)));
  };

  DataSet& dataSet = state.NewCurrentDataSet();
  if (whole) {
    dataSet.rowCount = static_cast<std::int32_t>(found);
    if (!CreateRowIndex(dataSet)) {
      sayCases(found);
      return ReadError{ExitCode::ReadFailed, ""};
    }
  }
  const double missing = dataSet.missingValue;

  std::vector<ColumnSource> sources;
  for (std::size_t i = 0; i < d.variables.size(); ++i) {
    const Variable& v = d.variables[i];
    // The bytes of a further segment belong to the very long string before it.
    if (v.IsContinuation() || v.segment) continue;
    std::string name = decode(v.longName.empty() ? v.shortName : v.longName);
    state.MakeValid(name);
    if (v.longName.empty() && name.size() > 8) name.resize(8);
    DataColumn* column = NewColumnWithValues(dataSet, v.IsString() ? ColumnKind::Text : ColumnKind::Variate,
                                             name, dataSet.rowCount);
    if (column == nullptr) break;
    if (v.hasLabel) column->description = DecodeLabel(v.label, decode);
    column->decimals = std::min(v.FormatDecimals(), 16);
    const std::int32_t nameWidth = static_cast<std::int32_t>(Utf8Length(column->name)) + 2;
    column->width = std::min(v.FormatWidth(), kMaxTextLength);
    if (column->width <= nameWidth) column->width = nameWidth;
    ColumnSource source{&v, column, i, v.IsString() ? static_cast<std::size_t>(v.width) : 8, 0, false, {}, 0};
    for (std::size_t j = i + 1; v.IsString() && j < units && (d.variables[j].IsContinuation() || d.variables[j].segment); ++j)
      if (d.variables[j].segment)
        source.segments.emplace_back(j, static_cast<std::size_t>(std::min(d.variables[j].width, kMaxStringWidth)));
    if (!source.segments.empty()) source.width = static_cast<std::size_t>(v.longWidth);
    if (!v.IsString()) {
      source.dateLayout = DateLayoutOfFormat(v.FormatType());
      source.duration = IsDurationFormat(v.FormatType());
      if (source.dateLayout != 0) {
        column->displayFormat = DisplayFormat::Date;
        column->dateLayout = source.dateLayout;
        column->dateBase = 0;
      }
    }
    sources.push_back(source);
  }

  CaseStore store{sources, decode, d.bigEndian, state.settings.trimTexts, state.settings.ignoreFileMissingCodes,
                  missing, std::vector<TextCuts>(sources.size()), std::vector<RangeChanges>(sources.size()), {}, {}};
  if (!whole && !sink->Begin(dataSet)) return std::nullopt;
  std::vector<std::uint8_t> buffer(units * 8);
  CaseDecoder decoder(data, d.bias, d.bigEndian);
  const std::size_t caseBytes = units * 8;
  std::size_t plainAt = 0;
  std::int64_t rowsRead = 0;
  bool ended = false;
  while (!ended && rowsRead < promised) {
    std::int64_t planned = whole ? found - rowsRead : std::min<std::int64_t>(state.blockRows, promised - rowsRead);
    if (!d.compressed) planned = std::min<std::int64_t>(planned, static_cast<std::int64_t>((data.size() - plainAt) / caseBytes));
    if (planned <= 0) break;
    if (!whole) StartBlock(dataSet, static_cast<std::int32_t>(planned), rowsRead);
    std::int32_t rows = 0;
    while (rows < planned) {
      const std::uint8_t* caseUnits = data.data() + plainAt;
      std::size_t filled = units;
      if (d.compressed) {
        std::fill(buffer.begin(), buffer.end(), std::uint8_t{0});
        const int got = decoder.Next(buffer.data(), units);
        // The end of the data, or a case it cuts short (kept when the cases are not counted).
        if (got == 0 || (got < 0 && known)) {
          ended = true;
          break;
        }
        caseUnits = buffer.data();
        filled = decoder.produced();
        ended = got < 0;
      } else {
        plainAt += caseBytes;
      }
      store(caseUnits, filled, static_cast<std::size_t>(rows++));
      if (ended) break;
    }
    if (rows < planned) KeepRows(dataSet, rows);
    rowsRead += rows;
    if (whole || rows == 0) continue;
    if (!sink->Rows(dataSet)) return std::nullopt;
    input.Release(d.dataStart + (d.compressed ? decoder.offset() : plainAt));
  }

  sayCases(rowsRead);
  for (std::size_t k = 0; k < sources.size(); ++k) {
    store.cuts[k].Warn(state, sources[k].column->name);
    store.ranges[k].Warn(state, sources[k].column->name);
  }
  if (whole) ApplyValueLabels(state, sources, d, decode);
  return std::nullopt;
}

}  // namespace

ReadResult ReadSpssFile(ConverterState& state, const ByteSource& input) { return ReadSpss(state, input, nullptr); }

ReadResult StreamSpssFile(ConverterState& state, const ByteSource& input, RowSink& sink) {
  return ReadSpss(state, input, &sink);
}

}  // namespace tolvar::converter
