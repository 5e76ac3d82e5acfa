// Reading an SPSS system file: the dictionary (spss_dictionary.cpp), the value labels that
// turn columns into labelled factors (decided on the values of the labelled variables,
// looked through first), then the cases into one column per variable.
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
#include <memory>
#include <unordered_map>
#include <unordered_set>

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
  std::shared_ptr<struct HeldValues> held;  // of a variable with value labels
};

// The values a variable with value labels holds, each once in the order first seen, found
// before its column is filled: its column is labelled on them as a whole read labels it on
// all its values (the levels, their order and the verdict on the labels depend on nothing
// else), and each value then gets its code.
struct HeldValues {
  std::vector<double> numbers;  // with a label, and the first without one
  std::vector<std::string> texts;
  std::unordered_set<double> labelled;  // the numbers the labels name
  std::unordered_set<double> seenNumbers;
  std::unordered_set<std::string> seenTexts;
  bool unlabelled = false;  // a number without a label was seen: no more are noted
  bool factor = false;      // the labels made the column a factor
  std::unordered_map<double, double> numberCodes;
  std::unordered_map<std::string, double> textCodes;

  void Note(double x) {
    if (unlabelled || !seenNumbers.insert(x).second) return;
    numbers.push_back(x);
    unlabelled = !labelled.contains(x);
  }
  void Note(std::string_view text) {
    if (seenTexts.emplace(text).second) texts.emplace_back(text);
  }
  double Code(double x, double missing) const {
    const auto found = numberCodes.find(x);
    return found == numberCodes.end() ? missing : found->second;
  }
  double Code(const std::string& text, double missing) const {
    const auto found = textCodes.find(text);
    return found == textCodes.end() ? missing : found->second;
  }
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

// The cases of the data one after the other: the whole ones, and when the header does not
// give their number a last one that the end of the data cuts short.
class CaseWalk {
 public:
  CaseWalk(const Dictionary& d, std::span<const std::uint8_t> data, bool partLast)
      : data_(data), units_(d.variables.size()), compressed_(d.compressed), partLast_(partLast),
        decoder_(data, d.bias, d.bigEndian), buffer_(units_ * 8) {}
  // The next case's units and how many of them it fills; nullptr after the last.
  const std::uint8_t* Next(std::size_t& filled) {
    if (ended_) return nullptr;
    if (!compressed_) {
      if (data_.size() - plainAt_ < buffer_.size()) {
        ended_ = true;
        return nullptr;
      }
      plainAt_ += buffer_.size();
      filled = units_;
      return data_.data() + plainAt_ - buffer_.size();
    }
    std::fill(buffer_.begin(), buffer_.end(), std::uint8_t{0});
    const int got = decoder_.Next(buffer_.data(), units_);
    ended_ = got <= 0;
    if (got == 0 || (got < 0 && !partLast_)) return nullptr;
    filled = decoder_.produced();
    return buffer_.data();
  }
  // The bytes of the data the cases so far took.
  std::size_t offset() const { return compressed_ ? decoder_.offset() : plainAt_; }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t units_;
  bool compressed_, partLast_;
  CaseDecoder decoder_;
  std::vector<std::uint8_t> buffer_;
  std::size_t plainAt_ = 0;
  bool ended_ = false;
};

// The number of cases in the data, at most `limit`.
std::int64_t CountCases(const Dictionary& d, std::span<const std::uint8_t> data, std::int64_t limit, bool partLast) {
  CaseWalk cases(d, data, partLast);
  std::int64_t count = 0;
  for (std::size_t filled = 0; count < limit && cases.Next(filled) != nullptr;) ++count;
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

// Labels the source's column on the values it holds (its own values put aside and given
// back): true when it became a factor, the codes of the values then kept; the labels of
// numbers that name not every value are said dropped.
bool LabelOnHeld(ConverterState& state, const ColumnSource& source, const Dictionary& d, TextDecoder& decode) {
  DataColumn& column = *source.column;
  HeldValues& held = *source.held;
  std::vector<double> ownNumbers = std::move(column.numbers);
  TextValues ownTexts = std::move(column.texts);
  const ValueLabelSet& labels = d.labelSets[static_cast<std::size_t>(source.variable->labelSet)];
  if (source.variable->IsString()) {
    column.texts = TextValues(held.texts.size());
    for (std::size_t i = 0; i < held.texts.size(); ++i) column.texts.Set(i, held.texts[i]);
    LabelTextColumn(column, labels, decode);
  } else {
    column.numbers = held.numbers;
    LabelNumericColumn(state, column, NumericLabels(labels, d, source, decode));
  }
  held.factor = column.kind == ColumnKind::Factor;
  if (held.factor) {
    for (std::size_t i = 0; i < held.numbers.size(); ++i) held.numberCodes.emplace(held.numbers[i], column.numbers[i]);
    for (std::size_t i = 0; i < held.texts.size(); ++i) held.textCodes.emplace(held.texts[i], column.numbers[i]);
    std::int32_t width = 0;
    for (const std::string& label : column.labels)
      width = std::max(width, static_cast<std::int32_t>(Utf8Length(label)));
    column.labelWidth = width;
    column.itemSize = 41;
    column.levelKind = LevelKind::TextLabels;
    column.width = std::max(column.width, width + 2);
  }
  column.numbers = std::move(ownNumbers);
  column.texts = std::move(ownTexts);
  return held.factor;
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
  TextCuts heldCuts;  // of the values looked through first, not said
  RangeChanges heldRanges;

  static bool Reached(const ColumnSource& s, std::size_t filled) { return s.unit + (s.bytes + 7) / 8 <= filled; }

  // A string variable's value as its column keeps it (empty when it is user-missing).
  const std::string& Text(const ColumnSource& s, const std::uint8_t* units, std::size_t filled, TextCuts& cut) {
    std::string_view raw(reinterpret_cast<const char*>(units + s.unit * 8), s.bytes);
    text.clear();
    if (IsStringMissing(*s.variable, keepUserMissing, raw)) return text;
    if (!s.segments.empty()) {
      // A very long string: its segments' texts joined, up to its width.
      joined.assign(raw);
      for (const auto& [unit, bytes] : s.segments)
        if (unit + (bytes + 7) / 8 <= filled) joined.append(reinterpret_cast<const char*>(units + unit * 8), bytes);
      raw = std::string_view(joined).substr(0, s.width);
    }
    const std::size_t zero = raw.find('\0');
    if (zero != std::string_view::npos) raw = raw.substr(0, zero);
    text = CaseText(raw, decode, trim, cut);
    return text;
  }

  // A numeric variable's value as its column keeps it.
  double Number(const ColumnSource& s, const std::uint8_t* units, RangeChanges& range) const {
    const double x = ReadReal(units + s.unit * 8, bigEndian);
    if (IsSpssMissing(*s.variable, missing, keepUserMissing, x)) return missing;
    const double kept = range.Keep(s.dateLayout != 0 ? ToDays(x, s.duration) : x);
    // Dates as spreadsheet day numbers (below 1 before 1900); times and durations as days.
    return s.dateLayout != 0 && !s.duration ? DayCountToSpreadsheetDay(kept, missing) : kept;
  }

  void operator()(const std::uint8_t* units, std::size_t filled, std::size_t r) {
    for (std::size_t k = 0; k < sources.size(); ++k) {
      const ColumnSource& s = sources[k];
      // A last case cut short fills only the variables it reached; the others stay missing.
      if (!Reached(s, filled)) break;
      const bool factor = s.held && s.held->factor;
      if (s.variable->IsString()) {
        const std::string& value = Text(s, units, filled, cuts[k]);
        if (factor) s.column->numbers[r] = s.held->Code(value, missing);
        else s.column->texts.Set(r, value);
      } else {
        const double x = Number(s, units, ranges[k]);
        s.column->numbers[r] = factor && x > missing ? s.held->Code(x, missing) : x;
      }
    }
  }

  // Notes the values of the variables with value labels, before any is stored.
  void Hold(const std::uint8_t* units, std::size_t filled) {
    for (const ColumnSource& s : sources) {
      if (!s.held) continue;
      if (s.variable->IsString()) {
        s.held->Note(Reached(s, filled) ? std::string_view(Text(s, units, filled, heldCuts)) : "");
      } else if (Reached(s, filled)) {
        const double x = Number(s, units, heldRanges);
        if (x > missing) s.held->Note(x);
      }
    }
  }
};

// The whole reader (`sink` null) and the stream function in one: the dictionary, the
// columns, then the cases in blocks of the state's block rows, or in one block of all cases
// for the whole reader. The messages come after the cases, in the order of a whole read.
// The columns of the variables, up to the column limit, and where each one's values are.
std::vector<ColumnSource> MakeSpssColumns(ConverterState& state, DataSet& dataSet, const Dictionary& d,
                                          TextDecoder& decode) {
  const std::size_t units = d.variables.size();
  std::vector<ColumnSource> sources;
  for (std::size_t i = 0; i < d.variables.size(); ++i) {
    const Variable& v = d.variables[i];
    // The bytes of a further segment belong to the very long string before it.
    if (v.IsContinuation() || v.segment) continue;
    std::string name = decode(v.longName.empty() ? v.shortName : v.longName);
    state.MakeValid(name);
    if (v.longName.empty() && name.size() > 8) name.resize(8);
    DataColumn* column =
        NewColumnWithValues(dataSet, v.IsString() ? ColumnKind::Text : ColumnKind::Variate, name, dataSet.rowCount);
    if (column == nullptr) break;
    if (v.hasLabel) column->description = DecodeLabel(v.label, decode);
    column->decimals = std::min(v.FormatDecimals(), 16);
    const std::int32_t nameWidth = static_cast<std::int32_t>(Utf8Length(column->name)) + 2;
    column->width = std::min(v.FormatWidth(), kMaxTextLength);
    if (column->width <= nameWidth) column->width = nameWidth;
    ColumnSource source{&v, column, i, v.IsString() ? static_cast<std::size_t>(v.width) : 8, 0, false, {}, 0};
    for (std::size_t j = i + 1;
         v.IsString() && j < units && (d.variables[j].IsContinuation() || d.variables[j].segment); ++j)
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
    if (v.labelSet >= 0 && static_cast<std::size_t>(v.labelSet) < d.labelSets.size()) {
      source.held = std::make_shared<HeldValues>();
      if (!v.IsString())
        for (const auto& raw : d.labelSets[static_cast<std::size_t>(v.labelSet)].values)
          source.held->labelled.insert(LabelValue(raw, d, source));
    }
    sources.push_back(source);
  }
  return sources;
}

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

  // ZLIB data are inflated whole: such files are read the whole way.
  const bool whole = sink == nullptr || d.zlib;

  // Cases: a file that ends before the cases its header gives keeps its whole cases; without
  // their number it keeps a last case cut short too. The whole reader counts them first, the
  // stream function finds the first.
  const bool known = d.caseCount >= 0;
  const std::int64_t promised = known ? d.caseCount : INT64_MAX;
  const std::int64_t found = CountCases(d, data, whole ? promised : std::min<std::int64_t>(promised, 1), !known);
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

  const std::vector<ColumnSource> sources = MakeSpssColumns(state, dataSet, d, decode);

  // The bytes of `rows` cases from `offset` in the data mapped in one go (compressed cases
  // take fewer).
  const auto prepare = [&](std::size_t offset, std::int64_t rows) {
    input.Prepare(d.dataStart + offset, d.dataStart + offset + static_cast<std::size_t>(rows) * units * 8);
  };
  CaseStore store{sources, decode, d.bigEndian, state.settings.trimTexts, state.settings.ignoreFileMissingCodes,
                  missing, std::vector<TextCuts>(sources.size()), std::vector<RangeChanges>(sources.size()), {}, {}, {}, {}};
  // Value labels make a column a factor when they name every value it holds, its levels
  // made from all its values: those of the labelled variables are looked through first, so
  // that their columns are made before the cases are read.
  if (std::any_of(sources.begin(), sources.end(), [](const ColumnSource& s) { return s.held != nullptr; })) {
    CaseWalk cases(d, data, !known);
    std::size_t filled = 0;
    for (std::int64_t n = 0, last = whole ? found : promised; n < last; ++n) {
      if (n % state.blockRows == 0 && !d.zlib) prepare(cases.offset(), state.blockRows);
      const std::uint8_t* units = cases.Next(filled);
      if (units == nullptr) break;
      store.Hold(units, filled);
      if (!whole && !d.zlib && (n + 1) % state.blockRows == 0) input.Release(d.dataStart + cases.offset());
    }
    // A warning, when the labels are dropped, is said after the cases.
    const bool muted = state.muted();
    state.Mute(true);
    for (const ColumnSource& s : sources) {
      if (!s.held || !LabelOnHeld(state, s, d, decode)) continue;
      s.column->texts = TextValues();
      AllocColumnValues(*s.column, dataSet.rowCount);
    }
    state.Mute(muted);
  }
  if (!whole && !sink->Begin(dataSet)) return std::nullopt;
  CaseWalk cases(d, data, !known);
  std::int64_t rowsRead = 0;
  while (rowsRead < promised) {
    const std::int64_t planned = whole ? found - rowsRead : std::min<std::int64_t>(state.blockRows, promised - rowsRead);
    if (planned <= 0) break;
    if (!whole) StartBlock(dataSet, static_cast<std::int32_t>(planned), rowsRead);
    if (!d.zlib) prepare(cases.offset(), planned);
    std::int32_t rows = 0;
    std::size_t filled = 0;
    for (const std::uint8_t* units = nullptr; rows < planned && (units = cases.Next(filled)) != nullptr;)
      store(units, filled, static_cast<std::size_t>(rows++));
    if (rows < planned) KeepRows(dataSet, rows);
    rowsRead += rows;
    if (!whole && rows > 0) {
      if (!sink->Rows(dataSet)) return std::nullopt;
      input.Release(d.dataStart + cases.offset());
    }
    if (rows < planned) break;  // the end of the data
  }

  sayCases(rowsRead);
  for (std::size_t k = 0; k < sources.size(); ++k) {
    store.cuts[k].Warn(state, sources[k].column->name);
    store.ranges[k].Warn(state, sources[k].column->name);
  }
  for (const ColumnSource& s : sources)
    if (s.held && !s.held->factor) LabelOnHeld(state, s, d, decode);
  return std::nullopt;
}

}  // namespace

ReadResult ReadSpssFile(ConverterState& state, const ByteSource& input) { return ReadSpss(state, input, nullptr); }

ReadResult StreamSpssFile(ConverterState& state, const ByteSource& input, RowSink& sink) {
  return ReadSpss(state, input, &sink);
}

}  // namespace tolvar::converter
