// Reading delimited text into a data set.
#include "converter/core/cell_text.h"
#include "converter/core/day_numbers.h"
#include "converter/core/early_messages.h"
#include "converter/core/errors.h"
#include "converter/core/file_window.h"
#include "converter/core/kind_conversions.h"
#include "converter/core/number_text.h"
#include "converter/core/row_stream.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "converter/formats/text/delimited_text.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace tolvar::converter {
namespace {

// Kinds of a field position while scanning.
constexpr int kUndecided = 99;
constexpr int kTextKind = 3;
constexpr int kNumberKind = 4;
constexpr int kDateKind = 5;  // every non-empty field is an ISO date

// One delimiter per file, chosen from the names line and the first lines (see
// ChooseDialect). Double quotes open a quoted field in every file; apostrophes only where
// fields are separated by ",", ";" or "|" (or not at all), as in files of the text writer.
struct Dialect {
  char delimiter = '\t';
  bool apostrophes = false;
  char lineEnd = '\n';  // '\r' in files whose lines end in a carriage return alone
  bool IsDelimiter(char c) const { return c == delimiter; }
  bool IsQuote(char c) const { return c == '"' || (apostrophes && c == '\''); }
};

// One field of a record: [begin, end) after leading blanks.
struct Field {
  std::size_t begin;
  std::size_t end;
};

// The first quote `q` at or after `from` that is not doubled; npos when there is none.
std::size_t ClosingQuote(std::string_view s, std::size_t from, char q) {
  for (std::size_t j = from;;) {
    const std::size_t close = s.find(q, j);
    if (close == std::string_view::npos) return close;
    if (close + 1 < s.size() && s[close + 1] == q) {
      j = close + 2;
      continue;
    }
    return close;
  }
}

// Splits a record into fields. A quote opens a quoted field only at the start of a field,
// so words such as O'Brien stay in their field; a quote that is never closed makes the rest
// of the record one field (`Unclosed` says so for a double quote: the file ends inside it).
class FieldSplitter {
 public:
  FieldSplitter(std::string_view line, const Dialect& dialect) : line_(line), dialect_(dialect) {}

  bool Next(Field& field) {
    if (done_ || line_.empty()) return false;
    std::size_t i = at_;
    while (i < line_.size() && line_[i] == ' ') ++i;
    field.begin = i;
    if (i < line_.size() && dialect_.IsQuote(line_[i])) {
      const std::size_t close = ClosingQuote(line_, i + 1, line_[i]);
      if (close == std::string_view::npos) {
        field.end = line_.size();
        done_ = true;
        unclosed_ = line_[i] == '"';
        return true;
      }
      i = close + 1;
    }
    if (i < line_.size()) {
      const void* next = std::memchr(line_.data() + i, dialect_.delimiter, line_.size() - i);
      i = next ? static_cast<std::size_t>(static_cast<const char*>(next) - line_.data()) : line_.size();
    }
    field.end = i;
    if (i >= line_.size()) done_ = true;
    else at_ = i + 1;
    return true;
  }
  // The last field opened a double quote that nothing closes.
  bool Unclosed() const { return unclosed_; }

 private:
  std::string_view line_;
  const Dialect& dialect_;
  std::size_t at_ = 0;
  bool done_ = false;
  bool unclosed_ = false;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Iterates the records of the text: one per line, except that a double-quoted field may
// hold line ends (a quote never closed before the end of the file holds none). Lines end at
// the dialect's line end; in files of line feeds, one carriage return before it is dropped.
class RecordWalker {
 public:
  RecordWalker(std::string_view text, const Dialect& dialect) : text_(text), dialect_(dialect) {}

  bool Next(std::string_view& record) {
    if (at_ >= text_.size()) return false;
    std::size_t end = LineEnd(at_);
    // Most lines hold no double quote: nothing can span them.
    if (std::memchr(text_.data() + at_, '"', end - at_) != nullptr) end = QuotedRecordEnd(end);
    record = text_.substr(at_, end - at_);
    if (dialect_.lineEnd == '\n' && !record.empty() && record.back() == '\r') record.remove_suffix(1);
    at_ = end + 1;
    return true;
  }
  // The next record that holds anything: a blank line (no characters at all) is no row, as
  // other readers of delimited text take it; a line of one empty field between delimiters,
  // or of a missing-value marker, is a row.
  bool NextFilled(std::string_view& record) {
    while (Next(record))
      if (!record.empty()) return true;
    return false;
  }
  // Where the next record starts.
  std::size_t position() const { return at_; }

 private:
  std::size_t LineEnd(std::size_t from) const {
    const void* nl = std::memchr(text_.data() + from, dialect_.lineEnd, text_.size() - from);
    return nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - text_.data()) : text_.size();
  }

  // The closing double quote of a field whose text starts at `from`; npos when none follows.
  // Once a search reached the end of the file, every later quote past its start pairs up,
  // except in the run of quotes where a later search starts: only that run is looked at.
  std::size_t ClosingDoubleQuote(std::size_t from) {
    if (from > unclosedFrom_) {
      std::size_t run = 0;
      while (from + run < text_.size() && text_[from + run] == '"') ++run;
      return run % 2 == 1 ? from + run - 1 : std::string_view::npos;
    }
    const std::size_t close = ClosingQuote(text_, from, '"');
    if (close == std::string_view::npos) unclosedFrom_ = std::min(unclosedFrom_, from);
    return close;
  }

  // The end of a record from at_ whose first line ends at `end`, following quoted fields.
  std::size_t QuotedRecordEnd(std::size_t end) {
    std::size_t i = at_;
    bool fieldStart = true;
    while (i < end) {
      const char c = text_[i];
      if (fieldStart && c == ' ') {
        ++i;
        continue;
      }
      if (fieldStart && dialect_.IsQuote(c)) {
        fieldStart = false;
        if (c == '\'') {
          // Apostrophes quote within a line only.
          const std::size_t close = ClosingQuote(text_.substr(0, end), i + 1, '\'');
          if (close == std::string_view::npos) return end;
          i = close + 1;
          continue;
        }
        const std::size_t close = ClosingDoubleQuote(i + 1);
        if (close == std::string_view::npos) return end;  // the rest of the line is the field
        if (close >= end) end = LineEnd(close);
        i = close + 1;
        continue;
      }
      fieldStart = dialect_.IsDelimiter(c);
      ++i;
    }
    return end;
  }

  std::string_view text_;
  const Dialect& dialect_;
  std::size_t at_ = 0;
  std::size_t unclosedFrom_ = std::string_view::npos;
};

// The text of a field as a cell holds it: leading blanks gone, at most 90 characters, one
// level of closed quotes removed (doubled quotes made single), trimmed when asked. A double
// quote that nothing closes (a file cut inside a quoted field) is dropped too.
std::string CellText(std::string_view raw, const Dialect& dialect, bool trim, TextCuts* cuts = nullptr) {
  std::size_t i = 0;
  while (i < raw.size() && IsBlank(raw[i])) ++i;
  raw.remove_prefix(i);
  std::string text;
  const char q = raw.empty() ? '\0' : raw[0];
  std::string_view closed = raw;
  while (!closed.empty() && IsBlank(closed.back())) closed.remove_suffix(1);
  const bool closes = closed.size() >= 2 && closed.back() == q;
  if (dialect.IsQuote(q) && (closes || (q == '"' && ClosingQuote(raw, 1, q) == std::string_view::npos))) {
    // The limit holds for the text, not its quotes: twice the limit covers doubled quotes.
    const std::string_view inside = closes ? closed.substr(1, closed.size() - 2) : raw.substr(1);
    std::string_view s = Utf8Prefix(inside, 2 * kMaxTextLength + 2);
    text.reserve(s.size());
    for (std::size_t k = 0; k < s.size(); ++k) {
      text.push_back(s[k]);
      // A doubled quote stands for one (only the field's own quote is doubled).
      if (s[k] == q && k + 1 < s.size() && s[k + 1] == q) ++k;
    }
  } else {
    text.assign(Utf8Prefix(raw, 2 * kMaxTextLength + 2));
  }
  const std::string_view kept = cuts != nullptr ? cuts->Keep(text) : Utf8Prefix(text, kMaxTextLength);
  if (trim) return TrimSpaces(kept, kMaxTextLength);
  return std::string(kept);
}

int TwoDigits(std::string_view s, std::size_t at) {
  if (at + 2 > s.size() || s[at] < '0' || s[at] > '9' || s[at + 1] < '0' || s[at + 1] > '9') return -1;
  return (s[at] - '0') * 10 + (s[at + 1] - '0');
}

// The scan's verdict on one field of a column that is still undecided or dates.
enum class FieldClass { Number, Date, Text };

}  // namespace

bool ParseIsoDate(std::string_view s, std::int16_t dateBase, double missing, double& value, bool& hasTime) {
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  if (s.size() < 10 || s[4] != '-' || s[7] != '-') return false;
  for (std::size_t k : {0, 1, 2, 3})
    if (s[k] < '0' || s[k] > '9') return false;
  const int year = (s[0] - '0') * 1000 + (s[1] - '0') * 100 + (s[2] - '0') * 10 + (s[3] - '0');
  const int month = TwoDigits(s, 5);
  const int day = TwoDigits(s, 8);
  if (month < 1 || day < 1) return false;
  double seconds = 0;
  hasTime = false;
  if (s.size() > 10) {
    if ((s[10] != ' ' && s[10] != 'T') || s.size() < 16 || s[13] != ':') return false;
    const int h = TwoDigits(s, 11), m = TwoDigits(s, 14);
    if (h < 0 || h > 23 || m < 0 || m > 59) return false;
    seconds = h * 3600.0 + m * 60.0;
    std::size_t at = 16;
    if (at < s.size()) {
      if (s[at] != ':') return false;
      const int sec = TwoDigits(s, at + 1);
      if (sec < 0 || sec > 59) return false;
      seconds += sec;
      at += 3;
      if (at < s.size()) {
        if (s[at] != '.' || at + 1 >= s.size()) return false;
        double scale = 0.1;
        for (std::size_t k = at + 1; k < s.size(); ++k) {
          if (s[k] < '0' || s[k] > '9') return false;
          seconds += (s[k] - '0') * scale;
          scale /= 10;
        }
      }
    }
    hasTime = true;
  }
  const double dayNumber = DayNumberFromDate(day, month, year, dateBase, missing);
  value = dayNumber <= missing ? missing : dayNumber + seconds / 86400.0;
  return true;
}

namespace {

struct ScanResult {
  std::vector<int> kinds;
  std::vector<char> factorMark;
  std::vector<char> dateHasTime;
  std::vector<char> valued;  // a value that is not missing came before
  std::vector<char> textsReadAsNumbers;  // every cell text so far would read as a number or date
  std::vector<char> anyTimeOfDay;        // a date with a time of day
  std::vector<std::vector<double>> numbers;  // the values of number and date columns, by row
  std::int64_t rows = 0;
  bool header = false;
  struct BadDate {
    std::size_t column;
    std::int64_t row;
    std::string text;
  };
  std::vector<BadDate> impossibleDates;  // ISO dates of days that do not exist
  std::vector<RangeChanges> rangeChanges;
  // The first record with a double quote that nothing closes: where it starts, and its
  // number among the data records (0: the names line).
  const char* unclosedQuoteAt = nullptr;
  std::int64_t unclosedQuoteRecord = 0;

  // A line with more fields than any before it starts a new, undecided column.
  void MakeRoomForColumn(std::size_t k) {
    if (k < kinds.size()) return;
    kinds.push_back(kUndecided);
    factorMark.push_back(0);
    dateHasTime.push_back(0);
    valued.push_back(0);
    textsReadAsNumbers.push_back(1);
    anyTimeOfDay.push_back(0);
    numbers.emplace_back();
    rangeChanges.emplace_back();
  }
};

FieldClass ClassifyField(std::string_view field, const Dialect& dialect, std::int16_t dateBase, double& value,
                         bool& hasTime, RangeChanges& changes) {
  const LeadingNumber n = ReadLeadingNumber(field);
  std::size_t rest = n.found ? n.end : 0;
  while (rest < field.size() && IsBlank(field[rest])) ++rest;
  if (rest >= field.size()) {
    value = !n.found ? kMissingValue : changes.Keep(n);
    return FieldClass::Number;
  }
  // A "*" at the end of the field (or alone) marks a missing or doubtful value.
  if (field[rest] == '*' && (rest + 1 >= field.size() || dialect.IsDelimiter(field[rest + 1]))) {
    value = !n.found || field[0] == '*' ? kMissingValue : changes.Keep(n);
    return FieldClass::Number;
  }
  if (ParseIsoDate(field, dateBase, kMissingValue, value, hasTime)) return FieldClass::Date;
  return FieldClass::Text;
}

}  // namespace

bool ReadsAsNumberOrDate(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  text.remove_prefix(i);
  if (text.empty()) return true;
  Dialect comma;
  comma.delimiter = ',';
  comma.apostrophes = true;
  double value = 0;
  bool hasTime = false;
  RangeChanges ignored;
  return ClassifyField(text, comma, 0, value, hasTime, ignored) != FieldClass::Text;
}

namespace {

std::string_view HeaderMarkText(std::string_view field, const Dialect& dialect, bool trim, std::string& holder) {
  holder = CellText(field, dialect, trim);
  std::string_view s(holder);
  s = Utf8Prefix(s, 200);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool FirstLineIsHeader(std::string_view line, const Dialect& dialect) {
  bool fieldStart = true;
  for (char c : line) {
    if (dialect.IsDelimiter(c) || (dialect.delimiter == '\t' && c == ' ')) {
      fieldStart = true;
    } else if (c == '\t' || c == ' ' || c == ',' || c == ';' || c == '|') {
      // leaves the flag as it is
    } else if ((c >= '0' && c <= '9') || c == '+' || c == '-') {
      if (fieldStart) return false;
    } else {
      fieldStart = false;
    }
  }
  return true;
}

// Length of a well-formed UTF-8 sequence of two to four bytes at i, or 0.
std::size_t Utf8SequenceAt(std::string_view s, std::size_t i) {
  const auto c = static_cast<std::uint8_t>(s[i]);
  const std::size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<std::uint8_t>(s[i + k]) & 0xC0) != 0x80) return 0;
  const auto c1 = static_cast<std::uint8_t>(s[i + 1]);
  if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F) || (c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 > 0x8F))
    return 0;
  return n;
}

// Whether the text is UTF-8, checked a few megabytes at a time with the memory behind given
// back (a sequence is never split: a piece ends before a byte that continues one).
bool IsValidUtf8Behind(const ByteSource& input, std::string_view text) {
  constexpr std::size_t kPiece = 4 << 20;
  const auto offset = static_cast<std::size_t>(text.data() - input.text().data());
  FileWindow window(&input);
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = std::min(text.size(), at + kPiece);
    while (end < text.size() && (static_cast<std::uint8_t>(text[end]) & 0xC0) == 0x80 && end > at + 1) --end;
    window.At(offset + at);
    if (!conv::IsValidUtf8(text.substr(at, end - at))) return false;
    at = end;
  }
  input.Release(offset + text.size());
  return true;
}

// The text as UTF-8 without a byte order mark. A file that is not UTF-8 is Windows-1252;
// one that holds UTF-8 letters and stray bytes besides keeps its UTF-8, the stray bytes
// are read as Windows-1252 and a warning says so.
std::string_view DecodedText(const ByteSource& input, std::string& storage, std::string& warning) {
  std::string_view text = input.text();
  if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) text.remove_prefix(3);
  bool multibyte = false;
  if (IsValidUtf8Behind(input, text)) return text;
  storage.reserve(text.size() + text.size() / 8);
  long stray = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<std::uint8_t>(text[i]);
    if (c < 0x80) {
      storage.push_back(static_cast<char>(c));
      ++i;
    } else if (const std::size_t n = Utf8SequenceAt(text, i); n > 0) {
      storage.append(text.substr(i, n));
      multibyte = true;
      i += n;
    } else {
      storage += conv::Cp1252ToUtf8(text.substr(i, 1));
      ++stray;
      ++i;
    }
  }
  if (!multibyte) {
    storage = conv::Cp1252ToUtf8(text);
  } else {
    warning = Sprintf("Warning: %s is UTF-8 with %li bytes that are not: read as Windows-1252!\n", input.name.c_str(),
                      stray);
  }
  return storage;
}

// The number of fields of the first records of `text` (names line first) in `dialect`.
std::vector<std::size_t> FieldCounts(std::string_view text, const Dialect& dialect, std::size_t records) {
  std::vector<std::size_t> counts;
  RecordWalker walker(text, dialect);
  std::string_view record;
  while (counts.size() < records && walker.Next(record)) {
    if (record.empty()) continue;
    FieldSplitter fields(record, dialect);
    Field f;
    std::size_t n = 0;
    while (fields.Next(f)) ++n;
    counts.push_back(n);
  }
  return counts;
}

// The delimiter that splits the names line and the first lines alike into the most fields:
// the one whose lines all have the names line's count of two or more fields, the most
// fields winning; failing that, the one most lines agree on; TAB when none separates
// anything. Ties go to TAB, ",", ";", "|" in that order.
Dialect ChooseDialect(std::string_view text) {
  constexpr std::size_t kSampleRecords = 21;
  Dialect dialect;
  if (text.find('\n') == std::string_view::npos && text.find('\r') != std::string_view::npos) dialect.lineEnd = '\r';
  const char candidates[] = {'\t', ',', ';', '|'};
  char best = 0;
  std::size_t bestAgreeing = 0, bestFields = 0;
  bool bestAll = false;
  for (char d : candidates) {
    Dialect trial = dialect;
    trial.delimiter = d;
    trial.apostrophes = d != '\t';
    const std::vector<std::size_t> counts = FieldCounts(text, trial, kSampleRecords);
    if (counts.empty() || counts[0] < 2) continue;
    const auto agreeing = static_cast<std::size_t>(std::count(counts.begin(), counts.end(), counts[0]));
    const bool all = agreeing == counts.size();
    const bool better = best == 0 || (all && !bestAll) ||
                        (all == bestAll && (all ? counts[0] > bestFields
                                                : agreeing > bestAgreeing ||
                                                      (agreeing == bestAgreeing && counts[0] > bestFields)));
    if (better) {
      best = d;
      bestAgreeing = agreeing;
      bestFields = counts[0];
      bestAll = all;
    }
  }
  if (best == 0) {
    // One column: nothing separates, and quotes the comma-separated writer put round texts go.
    dialect.apostrophes = true;
    return dialect;
  }
  dialect.delimiter = best;
  dialect.apostrophes = best != '\t';
  return dialect;
}

// The text after the lines at the top of a tab-separated file that begin with a double
// quote and hold no tab (the title line of the plain text writer); none are skipped when
// nothing would be left.
std::string_view SkipQuotedPreamble(std::string_view text, const Dialect& dialect) {
  if (dialect.delimiter != '\t') return text;
  std::size_t firstLineOffset = 0;
  Dialect lines = dialect;
  lines.apostrophes = false;
  RecordWalker probe(text, lines);
  std::string_view line;
  while (probe.Next(line)) {
    if (line.empty() || line[0] != '"' || line.find('\t') != std::string_view::npos) break;
    firstLineOffset = probe.position();
  }
  const std::string_view rest = text.substr(std::min(firstLineOffset, text.size()));
  return rest.find_first_not_of(" \t\r\n") == std::string_view::npos ? text : rest;
}

enum class HeaderMode { Guess, Names, NoNames };

// The marks at the end of the names of a names line: "!" factor, "$" text, "#" number.
std::size_t ScanNamesLine(std::string_view line, const Dialect& dialect, bool trim, ScanResult& scan) {
  FieldSplitter fields(line, dialect);
  Field f;
  std::size_t k = 0;
  std::string holder;
  while (fields.Next(f)) {
    scan.MakeRoomForColumn(k);
    const std::string_view name = HeaderMarkText(line.substr(f.begin, f.end - f.begin), dialect, trim, holder);
    if (!name.empty()) {
      if (name.back() == '!') scan.factorMark[k] = 1;
      else if (name.back() == '$') scan.kinds[k] = kTextKind;
      else if (name.back() == '#') scan.kinds[k] = kNumberKind;
    }
    ++k;
  }
  if (fields.Unclosed() && scan.unclosedQuoteAt == nullptr) scan.unclosedQuoteAt = line.data();
  return k;
}

struct ScanContext {
  const Dialect& dialect;
  std::int16_t dateBase;
  std::int32_t columnLimit;
  std::size_t lineEstimate;  // room for every line up front, so that columns are not copied as they grow
  bool keepValues = true;    // false: the kinds only (the rows are read again)
  bool trim = true;
};

// A field that ReadLeadingNumber reads whole (blanks may follow) as a number well inside
// the data set's range: [+-]digits[.digits][e[+-]dd], at most 30 digits. Its kind is then
// known without its value.
bool IsPlainNumber(std::string_view f) {
  const auto digit = [&](std::size_t i) { return i < f.size() && f[i] >= '0' && f[i] <= '9'; };
  std::size_t i = 0, digits = 0;
  if (i < f.size() && (f[i] == '+' || f[i] == '-')) ++i;
  for (; digit(i); ++i) ++digits;
  if (i < f.size() && f[i] == '.')
    for (++i; digit(i); ++i) ++digits;
  if (digits == 0 || digits > 30) return false;
  if (i < f.size() && (f[i] == 'e' || f[i] == 'E')) {
    ++i;
    if (i < f.size() && (f[i] == '+' || f[i] == '-')) ++i;
    std::size_t exponent = 0;
    for (; digit(i); ++i) ++exponent;
    if (exponent == 0 || exponent > 2) return false;
  }
  while (i < f.size() && IsBlank(f[i])) ++i;
  return i == f.size();
}

// The value of a field of a column forced numeric ("#"): the number at the start, the rest
// ignored, when the field as a whole is not a number.
double ForcedNumber(std::string_view field, FieldClass c, double value, RangeChanges& changes) {
  if (c == FieldClass::Number) return value;
  const LeadingNumber n = ReadLeadingNumber(field);
  return n.found && field[0] != '*' ? changes.Keep(n) : kMissingValue;
}

// A field as it is classified: a number in double quotes is a number (apostrophes mark the
// writer's texts), so double quotes are taken off first (into `holder`).
std::string_view NumberField(std::string_view raw, const Dialect& dialect, std::string& holder) {
  if (raw.empty() || raw[0] != '"') return raw;
  holder = CellText(raw, dialect, false);
  return holder;
}

// One field of row `row` in column `k`: its value, and what it tells of the column's kind.
void ScanField(std::string_view field, std::int64_t row, std::size_t k, const ScanContext& context, ScanResult& scan) {
  int& kind = scan.kinds[k];
  auto& values = scan.numbers[k];
  if (kind == kTextKind) return;
  if (!context.keepValues && IsPlainNumber(field)) {
    // A number that is not missing: among dates, it makes the column text.
    if (kind == kDateKind) kind = kTextKind;
    scan.valued[k] = 1;
    return;
  }
  if (context.keepValues && values.size() < static_cast<std::size_t>(row))
    values.resize(static_cast<std::size_t>(row), kMissingValue);
  double value = kMissingValue;
  if (!field.empty()) {
    bool hasTime = false;
    RangeChanges& changes = scan.rangeChanges[k];
    const FieldClass c = ClassifyField(field, context.dialect, context.dateBase, value, hasTime, changes);
    if (kind == kNumberKind) {
      value = ForcedNumber(field, c, value, changes);
    } else if (c == FieldClass::Text) {
      kind = kTextKind;
    } else if (c == FieldClass::Date) {
      if (value <= kMissingValue) scan.impossibleDates.push_back({k, row, std::string(field)});
      if (kind == kUndecided && !scan.valued[k]) kind = kDateKind;
      if (kind != kDateKind) kind = kTextKind;
      scan.dateHasTime[k] |= hasTime;
      if (value > kMissingValue && value != std::floor(value)) scan.anyTimeOfDay[k] = 1;
    } else if (kind == kDateKind && !(value <= kMissingValue && field.find_first_not_of(" *\t") == std::string_view::npos)) {
      // A number among dates.
      kind = kTextKind;
    }
  }
  if (kind == kTextKind) values = {};
  else if (context.keepValues) values.push_back(value);
  if (value > kMissingValue) scan.valued[k] = 1;
}

// One data line; the number of its fields.
std::size_t ScanDataLine(std::string_view line, const ScanContext& context, ScanResult& scan) {
  const std::int64_t row = scan.rows++;
  FieldSplitter fields(line, context.dialect);
  Field f;
  std::size_t k = 0;
  while (fields.Next(f)) {
    scan.MakeRoomForColumn(k);
    if (static_cast<std::int64_t>(k) < context.columnLimit) {
      if (scan.numbers[k].capacity() == 0 && scan.kinds[k] != kTextKind) scan.numbers[k].reserve(context.lineEstimate);
      const std::string_view raw = line.substr(f.begin, f.end - f.begin);
      std::string holder;
      ScanField(NumberField(raw, context.dialect, holder), row, k, context, scan);
      // Only a field that made its column text, or came after, can be a text that would not
      // read back as a number.
      if (scan.kinds[k] == kTextKind && scan.textsReadAsNumbers[k])
        scan.textsReadAsNumbers[k] = ReadsAsNumberOrDate(CellText(raw, context.dialect, context.trim));
    }
    ++k;
  }
  if (fields.Unclosed() && scan.unclosedQuoteAt == nullptr) {
    scan.unclosedQuoteAt = line.data();
    scan.unclosedQuoteRecord = row + 1;
  }
  return k;
}

// The window over the file for a pass over `text`, which is the file's own bytes or a
// converted copy of them (held whole anyway).
class TextWindow {
 public:
  TextWindow(const ByteSource& input, std::string_view text) {
    const std::string_view file = input.text();
    if (text.data() >= file.data() && text.data() < file.data() + file.size()) {
      file_ = file.data();
      window_ = FileWindow(&input);
    }
  }
  void Passed(const char* at) {
    if (file_ != nullptr) window_.At(static_cast<std::size_t>(at - file_));
  }

 private:
  const char* file_ = nullptr;
  FileWindow window_;
};

// The first pass: each column's kind and the values of number and date columns. The
// widest line's field count in `maxFields`.
ScanResult ScanLines(std::string_view body, HeaderMode headerMode, const ScanContext& context,
                     std::size_t& maxFields, TextWindow window) {
  ScanResult scan;
  RecordWalker walker(body, context.dialect);
  std::string_view line;
  bool first = true;
  while (walker.NextFilled(line)) {
    window.Passed(line.data());
    if (first) {
      first = false;
      scan.header = headerMode == HeaderMode::Names ||
                    (headerMode == HeaderMode::Guess && FirstLineIsHeader(line, context.dialect));
      if (scan.header) {
        maxFields = std::max(maxFields, ScanNamesLine(line, context.dialect, context.trim, scan));
        continue;
      }
    }
    maxFields = std::max(maxFields, ScanDataLine(line, context, scan));
  }
  return scan;
}

// The columns of the data set, with the numbers of the first pass; texts come later.
std::vector<DataColumn*> MakeColumns(ConverterState& state, DataSet& dataSet, ScanResult& scan, std::size_t maxFields,
                                     bool& anyText, EarlyMessages& early) {
  const std::int32_t columnLimit = state.columnLimit;
  const std::size_t columnCount = std::min<std::size_t>(maxFields, static_cast<std::size_t>(std::max(columnLimit, 0)));
  if (columnCount < maxFields)
    early.Print(Sprintf("Warning Columns above %li NOT transfered!\n", static_cast<long>(columnLimit)));
  std::vector<DataColumn*> columns;
  anyText = false;
  for (std::size_t k = 0; k < columnCount; ++k) {
    const int kind = scan.kinds[k] == kUndecided ? kNumberKind : scan.kinds[k];
    DataColumn* column = nullptr;
    if (kind == kTextKind) {
      column = NewColumn(dataSet, ColumnKind::Text, state.DefaultName(), 90);
      if (column == nullptr) break;
      AllocColumnValues(*column, dataSet.rowCount);
      column->textsReadAsNumbers = scan.textsReadAsNumbers[k];
      anyText = true;
    } else {
      column = NewColumn(dataSet, ColumnKind::Variate, state.DefaultName(), 25);
      if (column == nullptr) break;
      column->numbers = std::move(scan.numbers[k]);
      column->numbers.resize(static_cast<std::size_t>(dataSet.rowCount), kMissingValue);
      if (kind == kDateKind) {
        column->displayFormat = DisplayFormat::Date;
        column->dateLayout = scan.dateHasTime[k] ? 34 : 27;
        column->anyTimeOfDay = scan.anyTimeOfDay[k];
      }
    }
    columns.push_back(column);
  }
  scan.numbers.clear();
  return columns;
}

// A column name from the names line, without the date mark that the text writer adds.
std::string ColumnNameFromField(ConverterState& state, std::string_view raw, const Dialect& dialect, bool trim) {
  std::string name = CellText(raw, dialect, trim);
  if (name.empty()) return name;
  if (name.size() > 2 && name[name.size() - 2] == ':' && (name.back() == 'D' || name.back() == 'd'))
    name.resize(name.size() - 2);
  else if (name.size() > 3 && name.back() == '!' && name[name.size() - 3] == ':' &&
           (name[name.size() - 2] == 'D' || name[name.size() - 2] == 'd'))
    name.erase(name.size() - 3, 2);
  state.MakeValid(name);
  return name;
}

// A text column's cell in row `row`, cut to the longest text a cell holds (noted in `cuts`).
void FillTextCell(DataColumn& column, std::size_t row, std::string_view raw, const Dialect& dialect, bool trim,
                  TextCuts& cuts) {
  const std::string cell = CellText(raw, dialect, trim, &cuts);
  if (cell.empty()) return;
  column.texts.Set(row, cell);
  column.levelCount = std::max<std::int32_t>(column.levelCount, static_cast<std::int32_t>(Utf8Length(cell)));
}

// The names of the names line.
void FillNames(ConverterState& state, std::string_view line, const Dialect& dialect, bool trim,
               const std::vector<DataColumn*>& columns) {
  FieldSplitter fields(line, dialect);
  Field f;
  for (std::size_t k = 0; k < columns.size() && fields.Next(f); ++k)
    if (std::string name = ColumnNameFromField(state, line.substr(f.begin, f.end - f.begin), dialect, trim);
        !name.empty())
      columns[k]->name = name;
}

// The second pass: the names of the names line and the cells of text columns; in
// `cuts` the texts each column cut to the longest text a cell holds.
void FillNamesAndTexts(ConverterState& state, DataSet& dataSet, std::string_view body, const Dialect& dialect,
                       bool trim, bool header, bool anyText, const std::vector<DataColumn*>& columns,
                       std::vector<TextCuts>& cuts) {
  RecordWalker fill(body, dialect);
  std::string_view line;
  std::int64_t row = 0;
  if (header && fill.NextFilled(line)) FillNames(state, line, dialect, trim, columns);
  while (anyText && row < dataSet.rowCount && fill.NextFilled(line)) {
    FieldSplitter fields(line, dialect);
    Field f;
    for (std::size_t k = 0; k < columns.size() && fields.Next(f); ++k)
      if (columns[k]->kind == ColumnKind::Text)
        FillTextCell(*columns[k], static_cast<std::size_t>(row), line.substr(f.begin, f.end - f.begin), dialect, trim,
                     cuts[k]);
    ++row;
  }
}

// The value of a field of a number or date column whose kind the first pass decided (its
// changes were counted then).
double FieldValue(std::string_view raw, int kind, const Dialect& dialect, std::int16_t dateBase) {
  std::string holder;
  const std::string_view field = NumberField(raw, dialect, holder);
  if (field.empty()) return kMissingValue;
  double value = kMissingValue;
  bool hasTime = false;
  RangeChanges counted;
  const FieldClass c = ClassifyField(field, dialect, dateBase, value, hasTime, counted);
  return kind == kNumberKind ? ForcedNumber(field, c, value, counted) : value;
}

// Names without their marks, default names for the unnamed; factors marked "!" too when the
// whole data set is read.
void FinishColumns(ConverterState& state, const ScanResult& scan, const std::vector<DataColumn*>& columns, bool trim) {
  for (std::size_t k = 0; k < columns.size(); ++k) {
    DataColumn& column = *columns[k];
    if (scan.factorMark[k]) {
      if (column.kind == ColumnKind::Variate) ConvertVariateToFactor(column, true);
      else ConvertTextToFactor(column, true, trim);
    }
    if (!column.name.empty() && (column.name.back() == '!' || column.name.back() == '#' || column.name.back() == '$'))
      column.name.pop_back();
    if (column.name.empty()) column.name = state.DefaultName();
  }
}

// What was changed on reading, said once the rows are read.
void WarnOfChanges(ConverterState& state, const ScanResult& scan, const std::vector<DataColumn*>& columns,
                   const std::vector<TextCuts>& cuts) {
  for (std::size_t k = 0; k < columns.size(); ++k) cuts[k].Warn(state, columns[k]->name);
  for (std::size_t k = 0; k < columns.size(); ++k)
    if (scan.kinds[k] != kTextKind) scan.rangeChanges[k].Warn(state, columns[k]->name);
  for (const ScanResult::BadDate& bad : scan.impossibleDates)
    if (bad.column < columns.size() && columns[bad.column]->displayFormat == DisplayFormat::Date)
      state.warnings.ColumnWarning(columns[bad.column]->name, static_cast<long>(bad.row + 1), bad.text, kMissingValue,
                                   kMissingValue);
}

// The reader finds nothing to read: the driver reports the file as holding no valid data.
ReadError NothingToRead() { return {ExitCode::ReadFailed, {}}; }

// What both ways of reading find before the rows: the text, its dialect, where the rows
// start and each column's kind.
struct TextLayout {
  std::string converted;  // the file as UTF-8, when it was not
  Dialect dialect;
  std::string_view body;
  bool trim = true;
  ScanResult scan;
  std::size_t maxFields = 0;
};

// False when the file holds nothing to read.
bool ScanText(ConverterState& state, const ByteSource& input, bool keepValues, TextLayout& layout,
              EarlyMessages& early) {
  std::string warning;
  const std::string_view text = DecodedText(input, layout.converted, warning);
  if (!warning.empty()) early.Warn(warning);
  if (text.empty()) return false;
  layout.dialect = ChooseDialect(text);
  layout.trim = state.settings.trimTexts;
  layout.body = SkipQuotedPreamble(text, layout.dialect);
  if (layout.body.empty()) return false;
  HeaderMode headerMode = HeaderMode::Guess;
  if (state.options.namesRow) headerMode = HeaderMode::Names;
  if (state.options.noNamesRow) headerMode = HeaderMode::NoNames;
  const std::size_t lines =
      keepValues ? static_cast<std::size_t>(std::count(layout.body.begin(), layout.body.end(), '\n') + 1) : 0;
  const ScanContext context{layout.dialect, state.settings.dateBase, state.columnLimit, lines, keepValues,
                            layout.trim};
  layout.scan = ScanLines(layout.body, headerMode, context, layout.maxFields, TextWindow(input, text));
  if (const char* at = layout.scan.unclosedQuoteAt) {
    // Other readers refuse such a file; here the field keeps its text, without the quote.
    const auto line = std::count(text.data(), at, layout.dialect.lineEnd) + 1;
    const std::int64_t record = layout.scan.unclosedQuoteRecord;
    const std::string where =
        record == 0 ? std::string("its names line") : Sprintf("its record %lld", static_cast<long long>(record));
    early.Warn(Sprintf("Warning: Text file %s ends inside a quoted field that starts in %s (line %lld): the field "
                       "is read without its opening quote!\n",
                       input.name.c_str(), where.c_str(), static_cast<long long>(line)));
  }
  if (layout.scan.rows <= 0 || layout.maxFields == 0) return false;
  if (layout.scan.rows > 2147483647) throw ConversionAbort(ExitCode::DataTooLarge, kDataTooLargeMessage);
  return true;
}

}  // namespace

ReadResult ReadDelimitedText(ConverterState& state, const ByteSource& input) {
  TextLayout layout;
  EarlyMessages early(state, false);
  if (!ScanText(state, input, true, layout, early)) return NothingToRead();
  ScanResult& scan = layout.scan;
  DataSet& dataSet = state.NewCurrentDataSet();
  dataSet.keepsEmptyRows = true;
  dataSet.rowCount = static_cast<std::int32_t>(scan.rows);
  CreateRowIndex(dataSet);
  bool anyText = false;
  const std::vector<DataColumn*> columns = MakeColumns(state, dataSet, scan, layout.maxFields, anyText, early);
  std::vector<TextCuts> cuts(columns.size());
  FillNamesAndTexts(state, dataSet, layout.body, layout.dialect, layout.trim, scan.header, anyText, columns, cuts);
  FinishColumns(state, scan, columns, layout.trim);
  // Short names only where the output needs them: the driver makes them for those outputs.
  MakeNamesDistinct(dataSet);
  WarnOfChanges(state, scan, columns, cuts);
  return std::nullopt;
}

ReadResult StreamDelimitedText(ConverterState& state, const ByteSource& input, RowSink& sink) {
  TextLayout layout;
  EarlyMessages early(state, true);
  // A file with nothing to read, or factors ("!"), whose levels come from every row, is read
  // the whole way.
  if (!ScanText(state, input, false, layout, early) ||
      std::any_of(layout.scan.factorMark.begin(), layout.scan.factorMark.end(), [](char mark) { return mark != 0; })) {
    early.Drop();
    state.current.reset();
    return ReadDelimitedText(state, input);
  }
  ScanResult& scan = layout.scan;
  const Dialect& dialect = layout.dialect;
  DataSet& dataSet = state.NewCurrentDataSet();
  dataSet.keepsEmptyRows = true;
  bool anyText = false;
  const std::vector<DataColumn*> columns = MakeColumns(state, dataSet, scan, layout.maxFields, anyText, early);
  RecordWalker walker(layout.body, dialect);
  std::string_view line;
  if (scan.header && walker.NextFilled(line)) FillNames(state, line, dialect, layout.trim, columns);
  FinishColumns(state, scan, columns, layout.trim);
  MakeNamesDistinct(dataSet);
  if (!sink.Begin(dataSet)) {
    early.Drop();
    return std::nullopt;
  }
  early.Say();

  std::vector<int> kinds(columns.size());
  for (std::size_t k = 0; k < columns.size(); ++k) kinds[k] = scan.kinds[k] == kUndecided ? kNumberKind : scan.kinds[k];
  std::vector<TextCuts> cuts(columns.size());
  TextWindow window(input, layout.body);
  const std::int16_t dateBase = state.settings.dateBase;
  for (std::int64_t first = 0; first < scan.rows;) {
    const auto rows = static_cast<std::int32_t>(std::min<std::int64_t>(state.blockRows, scan.rows - first));
    StartBlock(dataSet, rows, first);
    for (std::int32_t r = 0; r < rows && walker.NextFilled(line); ++r) {
      window.Passed(line.data());
      FieldSplitter fields(line, dialect);
      Field f;
      for (std::size_t k = 0; k < columns.size() && fields.Next(f); ++k) {
        const std::string_view raw = line.substr(f.begin, f.end - f.begin);
        if (kinds[k] == kTextKind) FillTextCell(*columns[k], static_cast<std::size_t>(r), raw, dialect, layout.trim, cuts[k]);
        else columns[k]->numbers[static_cast<std::size_t>(r)] = FieldValue(raw, kinds[k], dialect, dateBase);
      }
    }
    first += rows;
    if (!sink.Rows(dataSet)) return std::nullopt;
  }
  WarnOfChanges(state, scan, columns, cuts);
  return std::nullopt;
}

}  // namespace tolvar::converter
