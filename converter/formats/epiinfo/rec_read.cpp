// Reading an Epi-Info ".rec" file: the field lines give each data field's name, type and
// length; the records in use become the rows.
#include "converter/core/cell_text.h"
#include "converter/core/day_numbers.h"
#include "converter/core/number_text.h"
#include "converter/core/text_format.h"
#include "converter/formats/epiinfo/epiinfo_format.h"
#include "platform/conventions/codepage.h"

#include <algorithm>

namespace tolvar::converter {
namespace {

// One more than the data characters of a record line, so the closing "!" or "?" survives the cut
// and anything after it is dropped.
constexpr std::size_t kLineLimit = 79;       // characters of a line that are looked at
constexpr std::int64_t kRecordLineData = 78;  // data characters of one record line
// Also bounds IntegerAt, which takes no further digit once its value has reached ten times this
// limit.
constexpr std::int64_t kMaxFieldLength = 1'000'000;

// One data field that has passed the length check; its cuts and impossible dates are gathered over
// all rows and reported once at the end.
struct Field {
  std::string name;
  int type = 0;
  std::int64_t length = 0;
  // Position in the joined text of a record, not in a single line.
  std::int64_t offset = 0;
  // Stays null when the column could not be created. The pointer is kept while later columns are
  // added, so adding a column must not move earlier ones.
  DataColumn* column = nullptr;
  TextCuts cuts;
  UnreadValues impossibleDates;
};

// The file's lines without their line ends, each cut to 79 characters.
std::vector<std::string_view> Lines(std::string_view text) {
  // The views point into the input text, which must outlive them. Empty lines are kept, because
  // field lines and records are found by counting lines.
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line.substr(0, std::min(line.size(), kLineLimit)));
    start = next;
  }
  return lines;
}

// Splits at runs of blanks and tabs, so no item is ever empty; the items are views into the line.
std::vector<std::string_view> Items(std::string_view line) {
  std::vector<std::string_view> items;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) items.push_back(line.substr(start, i - start));
  }
  return items;
}

// A decimal integer after leading blanks; 0 without digits.
std::int64_t IntegerAt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t value = 0;
  // Stopping at 10,000,000 keeps the result at 99,999,999 or less, so callers can cast it to int;
  // digits beyond that are ignored.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < kMaxFieldLength * 10; ++i)
    value = value * 10 + (text[i] - '0');
  return negative ? -value : value;
}

// substr throws when the start lies past the end, so a short line or record gives an empty part
// here instead.
std::string_view Part(std::string_view text, std::size_t from, std::size_t count = std::string_view::npos) {
  return from < text.size() ? text.substr(from, count) : std::string_view();
}

bool IsTextType(int type) { return type == 1 || type == 3 || type == 7 || type == 9; }
// A type outside this list makes ReadEpiInfoFile reject the file, so its later test for 100 or
// more can only mean 100 to 109.
bool IsKnownType(int type) {
  return IsTextType(type) || type == 0 || type == 6 || type == 12 || (type >= 100 && type <= 109) || type == 5 ||
         type == 2 || type == 10 || type == 11;
}

// One record's text: its lines without their markers, joined; `deleted` when its last line
// ends in "?".
std::string RecordText(std::span<const std::string_view> lines, bool& deleted) {
  std::string text;
  deleted = false;
  // Markers are stripped from each line so that the fields run on across line ends, but only the
  // last line's "?" marks the record as deleted.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (!line.empty() && line.back() == '!') line.remove_suffix(1);
    if (!line.empty() && line.back() == '?') {
      line.remove_suffix(1);
      if (i + 1 == lines.size()) deleted = true;
    }
    text.append(line);
  }
  return text;
}

// Reads by position: characters 0-1, 3-4 and from 6 on, with the separators unchecked. "12/31/95"
// is shorter than 10, so 95 becomes 1995, while "12/31/1995" keeps its year. With fewer than 7
// characters there is no year and 1990 is used.
double DateValue(std::string_view field, bool dayFirst, std::int16_t base, double missing) {
  const int first = static_cast<int>(IntegerAt(Part(field, 0, 2)));
  const int second = static_cast<int>(IntegerAt(Part(field, 3, 2)));
  int year = field.size() >= 7 ? static_cast<int>(IntegerAt(Part(field, 6))) : 90;
  if (field.size() < 10) year += 1900;
  return dayFirst ? DayNumberFromDate(first, second, year, base, missing) : DayNumberFromDate(second, first, year, base, missing);
}

// The number a field holds; an unreadable field is missing.
double NumberValue(std::string_view field, double missing) {
  const LeadingNumber n = ReadLeadingNumber(field);
  if (!n.found || n.outOfRange) return missing;
  return n.value;
}

}  // namespace

// Every failing return comes before NewCurrentDataSet, so a rejected file creates no data set.
ReadResult ReadEpiInfoFile(ConverterState& state, const ByteSource& input) {
  const ReadError failed{ExitCode::ReadFailed, "", -1};
  const bool trim = state.settings.trimTexts;
  // Decided once for the whole file: names and texts are either all kept as they are or all
  // converted from code page 1252.
  bool utf8 = false;
  conv::IsValidUtf8(input.text(), &utf8);
  const std::vector<std::string_view> lines = Lines(input.text());
  if (lines.empty()) return failed;
  const std::int64_t n = IntegerAt(lines[0]);
  if (n <= 0) return ReadError{ExitCode::ReadFailed, "", 0};
  // The first line is not a field line, hence the 1. This check keeps the loop below within the
  // lines and lets the record loop start no further than their end.
  if (n > static_cast<std::int64_t>(lines.size()) - 1) return failed;

  std::vector<Field> fields;
  std::int64_t recordLength = 0;
  for (std::int64_t i = 1; i <= n; ++i) {
    const std::vector<std::string_view> items = Items(lines[static_cast<std::size_t>(i)]);
    // Items 0, 6 and 7 hold name, type and length. A line that is skipped adds nothing to the
    // record length, so later offsets do not shift.
    if (items.size() < 8) continue;
    const std::int64_t length = IntegerAt(items[7]);
    if (length <= 0 || length > kMaxFieldLength) continue;
    Field f;
    f.name = std::string(Part(items[0], 0, 12));
    f.type = static_cast<int>(IntegerAt(items[6]));
    f.length = length;
    f.offset = recordLength;
    // Lengths 10, 5 and 80 give offsets 0, 10 and 15 and a record length of 95.
    recordLength += length;
    fields.push_back(std::move(f));
  }
  if (fields.empty()) return failed;
  // Rounds up: 78 characters need one line, 79 need two. It is worked out before the column limit
  // drops fields, since those still take up room in each record.
  const std::int64_t linesPerRecord = (recordLength - 1) / kRecordLineData + 1;
  if (static_cast<std::int64_t>(fields.size()) > state.columnLimit) {
    state.Print(Sprintf("Warning Columns above %li NOT transfered!\n", static_cast<long>(state.columnLimit)));
    fields.resize(static_cast<std::size_t>(state.columnLimit));
  }

  // The records in use; a record cut short by the end of the file ends them.
  std::vector<std::string> records;
  const std::span<const std::string_view> all(lines);
  // The unsigned subtraction cannot wrap, because a step is taken only when that many lines
  // remain.
  for (std::size_t at = static_cast<std::size_t>(n) + 1;
       static_cast<std::int64_t>(lines.size() - at) >= linesPerRecord; at += static_cast<std::size_t>(linesPerRecord)) {
    bool deleted = false;
    std::string text = RecordText(all.subspan(at, static_cast<std::size_t>(linesPerRecord)), deleted);
    if (deleted) continue;
    if (static_cast<std::int64_t>(text.size()) > recordLength) text.resize(static_cast<std::size_t>(recordLength));
    records.push_back(std::move(text));
  }
  if (records.empty()) return failed;
  // Fields dropped by the column limit are already gone, so their types are not checked.
  for (const Field& f : fields)
    if (!IsKnownType(f.type)) return failed;

  DataSet& ds = state.NewCurrentDataSet();
  ds.structureKind = StructureKind::Columns;
  ds.rowCount = static_cast<std::int32_t>(records.size());
  CreateRowIndex(ds);
  const double missing = ds.missingValue;
  const std::int16_t dateBase = ds.settings.dateBase;
  for (Field& f : fields) {
    std::string name = f.name;
    if (!name.empty() && !std::isalnum(static_cast<unsigned char>(name[0]))) name.erase(0, 1);
    if (!utf8) name = conv::Cp1252ToUtf8(name);
    state.MakeValid(name);
    const bool text = IsTextType(f.type);
    f.column = NewColumn(ds, text ? ColumnKind::Text : ColumnKind::Variate, name, text ? 90 : 25);
    // The fields after this one keep a null column too, which is why the row loop may stop at the
    // first null.
    if (f.column == nullptr) break;
    DataColumn& c = *f.column;
    AllocColumnValues(c, ds.rowCount);
    // For types from 100 on, -1 means not yet known; the first non-blank value sets it.
    c.decimals = -1;
    c.displayFormat = text ? DisplayFormat::General
                      : f.type >= 100 ? DisplayFormat::Fixed
                      : f.type == 2 || f.type == 10 || f.type == 11 ? DisplayFormat::Date
                                                                    : DisplayFormat::SignificantDigits;
    if (text) c.levelCount = static_cast<std::int32_t>(std::min<std::int64_t>(f.length, kMaxTextLength));
    // The same limit of 10 as in DateValue separates two-digit from full years.
    if (f.type == 2 || f.type == 10) c.dateLayout = f.length < 10 ? 23 : 24;
    if (f.type == 11) c.dateLayout = f.length < 10 ? 1 : 2;
    // Length 8 with a three-letter name gives 10; the cap is 90.
    const std::int64_t width = std::max<std::int64_t>(f.length, static_cast<std::int64_t>(Utf8Length(c.name))) + 2;
    c.width = static_cast<std::int32_t>(std::min<std::int64_t>(width, 90));
  }

  for (std::size_t r = 0; r < records.size(); ++r) {
    for (Field& f : fields) {
      if (f.column == nullptr) break;
      DataColumn& c = *f.column;
      const std::string_view field = Part(records[r], static_cast<std::size_t>(f.offset), static_cast<std::size_t>(f.length));
      if (IsTextType(f.type)) {
        const std::string bytes = utf8 ? std::string(field) : conv::Cp1252ToUtf8(field);
        // The kept part may point into bytes, so bytes has to live until the value is stored.
        std::string_view kept = f.cuts.Keep(bytes);
        std::string value;
        if (trim) {
          value = TrimSpaces(kept, kMaxTextLength);
          if (value == " ") value.clear();
        } else {
          while (!kept.empty() && kept.back() == ' ') kept.remove_suffix(1);
          value = kept;
        }
        c.texts.Set(r, value);
        continue;
      }
      // This also catches an empty field from a short record, so field[0] below is valid.
      if (field.find_first_not_of(' ') == std::string_view::npos) continue;  // missing
      double v = missing;
      if (f.type == 2 || f.type == 10 || f.type == 11) {
        v = DateValue(field, f.type == 11, dateBase, missing);
        // The missing value must lie below all real values, as this test and the clamp below rely
        // on it.
        if (v <= missing) f.impossibleDates.Note(field);
      } else if (f.type == 5) {
        // Only the first character counts; anything but Y or y gives 0.
        v = field[0] == 'Y' || field[0] == 'y' ? 1.0 : 0.0;
      } else {
        if (f.type >= 100 && c.decimals == -1) {
          const std::size_t point = field.find('.');
          // " 12.50" has 6 characters with the point at 3, so 6 - 3 - 1 = 2 decimals. Later rows
          // do not change it.
          c.decimals = point == std::string_view::npos ? 0 : static_cast<std::int32_t>(field.size() - point - 1);
        }
        v = NumberValue(field, missing);
      }
      c.numbers[r] = v < missing ? missing : std::min(v, kLargestValue);
    }
  }
  for (const Field& f : fields)
    if (f.column != nullptr) {
      f.cuts.Warn(state, f.column->name);
      f.impossibleDates.Warn(state, f.column->name, "not days of the calendar");
    }
  return std::nullopt;
}

}  // namespace tolvar::converter
