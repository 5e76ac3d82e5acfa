// Reading a Minitab portable worksheet: a first pass over the column header lines finds
// the columns and the longest, a second reads each column's values from the lines after
// its header, up to the next header. A count beyond what the file can hold refuses it.
#include "converter/core/cell_text.h"
#include "converter/core/errors.h"
#include "converter/core/number_text.h"
#include "converter/core/text_format.h"
#include "converter/formats/minitab/minitab_format.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace tolvar::converter {
namespace {

using namespace minitab;

// The lines of the file without their line ends; a line longer than the reader's buffer
// comes in pieces.
std::vector<std::string_view> Lines(std::string_view text) {
  // The pieces are views into `text`, which must outlive them.
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    const std::size_t taken = std::min(line.size(), kPortableLineLength);
    // A line of 2500 characters comes as pieces of 1023, 1023 and 454. Only the last piece reaches
    // the code below that drops the line end and a carriage return.
    if (taken < line.size()) {
      lines.push_back(line.substr(0, taken));
      text.remove_prefix(taken);
      continue;
    }
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
  }
  return lines;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view SkipBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return s;
}

// A whole number at the start of `s` (after blanks); the rest after it.
bool TakeWhole(std::string_view& s, std::int64_t& value) {
  // The blanks are gone from `s` even when no number follows. On success `s` starts right behind
  // the digits, so "12 0 Age" gives 12 and leaves " 0 Age".
  s = SkipBlanks(s);
  const char* end = s.data() + s.size();
  const char* first = s.data();
  // std::from_chars does not accept a leading plus sign, so it is stepped over here.
  if (first != end && *first == '+') ++first;
  const auto [ptr, ec] = std::from_chars(first, end, value);
  if (ec != std::errc() || ptr == first) return false;
  s.remove_prefix(static_cast<std::size_t>(ptr - s.data()));
  return true;
}

// "%" and the number 3 from the third character on.
bool IsColumnHeader(std::string_view line) {
  if (line.size() < 3 || line[0] != '%') return false;
  // The second character is not examined. The whole number must equal 3, so "% 30" is no column
  // header.
  std::string_view rest = line.substr(2);
  std::int64_t three;
  return TakeWhole(rest, three) && three == 3;
}

// A header that cannot be used still gets an entry, with `column` false, so that the second pass
// can match entries to header lines by order alone.
struct Entry {
  bool column = false;  // a column with values
  std::int64_t number = 0, count = 0;
  std::int64_t width = 0;  // a text column's width; 0 for numbers
  std::string name;
};

Entry ParseHeader(std::string_view line) {
  Entry e;
  // For "% 3 2 50 0 Weight" parsing goes on behind the 3 and finds number 2, count 50, format 0
  // and the name Weight.
  std::string_view rest = line.substr(line.find('3') + 1);
  std::int64_t format = 0;
  int fields = 0;
  if (TakeWhole(rest, e.number)) ++fields;
  // Each field is tried only if those before it were found, so `fields` tells how far the header
  // could be read.
  if (fields == 1 && TakeWhole(rest, e.count)) ++fields;
  if (fields == 2 && TakeWhole(rest, format)) ++fields;
  if (fields == 3) {
    rest = SkipBlanks(rest);
    if (!rest.empty()) ++fields;
    e.name = TrimSpaces(conv::Cp1252ToUtf8(rest), kMaxNameLength);
  }
  // Three fields are enough, as the name may be absent; column 2 is then called C2.
  e.column = fields >= 3 && e.number > 0 && e.count > 0;
  if (e.column) {
    if (e.name.empty() || e.name.front() == '.') e.name = Sprintf("C%lli", static_cast<long long>(e.number));
    // A negative format marks a text column and gives its width: -8 means texts of 8 bytes.
    e.width = format < 0 ? -format : 0;
  }
  return e;
}

// Reads one worksheet in two passes over the same lines. The first settles the row count, which
// must be known before columns are allocated; the second pairs each header with its entry and
// hands the lines below it to ReadNumbers or ReadTexts.
class PortableReader {
 public:
  PortableReader(ConverterState& state, const ByteSource& input) : state_(state), input_(input) {}

  ReadResult Read() {
    const std::vector<std::string_view> lines = Lines(input_.text());
    if (lines.empty() || !conv::StartsWithIgnoreCase(lines[0], "Minitab Portable Worksheet")) return Failed();
    const std::string noData =
        Sprintf("Minitab Portable data file %.100s does not contain column data.", input_.name.c_str());
    std::vector<Entry> entries;
    std::int64_t rows = 0;
    const auto limit = static_cast<std::size_t>(state_.columnLimit);
    // Collecting stops at one entry above the limit, which is enough to notice below that there
    // are too many. Unusable headers count towards the limit too.
    for (std::size_t i = 1; i < lines.size() && entries.size() <= limit; ++i) {
      if (!IsColumnHeader(lines[i])) continue;
      entries.push_back(ParseHeader(lines[i]));
      const Entry& e = entries.back();
      // Every value takes at least one byte of the file.
      if (e.column && static_cast<std::uint64_t>(e.count) > input_.bytes.size())
        return Failed(Sprintf("Minitab Portable data file %.100s: column %lli claims more values than the file holds.\n",
                              input_.name.c_str(), static_cast<long long>(e.number)));
      // The longest column sets the row count of the whole data set.
      if (e.column) rows = std::max(rows, e.count);
    }
    if (rows == 0) return Failed(noData);

    DataSet& ds = state_.NewCurrentDataSet();
    ds.rowCount = static_cast<std::int32_t>(rows);
    CreateRowIndex(ds);
    if (entries.size() > limit) {
      state_.Print(Sprintf("Maximum number of columns (%i) exceeded.\nIgnoring extra columns.", ds.columnLimit));
      entries.resize(limit);
    }

    std::size_t next = 0;
    DataColumn* column = nullptr;
    const Entry* entry = nullptr;
    std::int64_t filled = 0;
    std::vector<std::pair<const DataColumn*, TextCuts>> texts;  // of each text column
    for (std::size_t i = 1; i < lines.size() && next <= entries.size(); ++i) {
      if (IsColumnHeader(lines[i])) {
        // Clearing the column makes the lines under an unusable header, or under one whose column
        // could not be made, pass unread.
        column = nullptr;
        // This header lies beyond the entries kept, so nothing after it is wanted.
        if (next == entries.size()) break;
        entry = &entries[next++];
        filled = 0;
        if (entry->column) {
          std::string name = entry->name;
          state_.MakeValid(name);
          column = NewColumnWithValues(ds, entry->width > 0 ? ColumnKind::Text : ColumnKind::Variate, name,
                                       ds.rowCount);
          if (column != nullptr && entry->width > 0) texts.emplace_back(column, TextCuts());
        }
        continue;
      }
      // This also skips lines before the first header and lines left over once the announced count
      // is reached.
      if (column == nullptr || filled >= entry->count) continue;
      // The last element of `texts` belongs to the current column, because it was added when the
      // column was made and no other column is made before the next header.
      if (entry->width > 0) ReadTexts(lines[i], *column, *entry, filled, texts.back().second);
      else ReadNumbers(lines[i], *column, *entry, filled);
    }
    for (std::int32_t p = 1; p <= ds.ColumnCount(); ++p) ComputeColumnWidth(*ds.ColumnAt(p));
    for (const auto& [textColumn, cuts] : texts) cuts.Warn(state_, textColumn->name);
    if (cut_)
      state_.Warn(Sprintf("Numbers in %.100s greater than %s have been set to this value.", input_.name.c_str(),
                          "9.99999E+307"));
    return std::nullopt;
  }

 private:
  ReadError Failed(std::string message = {}) { return {ExitCode::ReadFailed, std::move(message)}; }

  // `filled` belongs to the caller and runs on from line to line, so a column's values may be
  // spread over lines in any grouping.
  void ReadNumbers(std::string_view line, DataColumn& column, const Entry& entry, std::int64_t& filled) {
    while (filled < entry.count) {
      line = SkipBlanks(line);
      if (line.empty()) return;
      const LeadingNumber n = ReadLeadingNumber(line);
      double v = column.dataSet->missingValue;
      // Text that is no number costs one character and gives one missing value: "12 * 7.5" fills
      // three rows, the middle one missing.
      if (!n.found || n.outOfRange) {
        line.remove_prefix(1);
      } else {
        v = n.value;
        // Only the upper end is limited here; the flag leads to one warning for the whole file.
        if (v > kLargestValue) {
          v = kLargestValue;
          cut_ = true;
        }
        line.remove_prefix(n.end);
      }
      column.numbers[static_cast<std::size_t>(filled++)] = v;
    }
  }

  // Texts stand in fields of fixed width with one byte between them: at width 8 they start at 0, 9
  // and 18, so a line of 17 bytes holds two. A last field shorter than the width is not read.
  void ReadTexts(std::string_view line, DataColumn& column, const Entry& entry, std::int64_t& filled, TextCuts& cuts) {
    const auto w = static_cast<std::uint64_t>(entry.width);
    for (std::uint64_t at = 0; filled < entry.count && at + w <= line.size(); at += w + 1) {
      const std::string_view raw = line.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(w));
      // The width counts bytes of the file, so the field is cut out before the conversion to
      // UTF-8, which can lengthen it.
      const std::string decoded = conv::Cp1252ToUtf8(raw);
      std::string text(cuts.Keep(decoded));
      if (state_.settings.trimTexts) {
        text = TrimSpaces(text, kMaxTextLength);
        if (text == " ") text.clear();
      } else {
        // Leading blanks stay. For a text of blanks only, find_last_not_of gives npos, and npos +
        // 1 is 0, so the whole text is erased.
        text.erase(text.find_last_not_of(' ') + 1);
      }
      column.texts.Set(static_cast<std::size_t>(filled++), text);
    }
  }

  ConverterState& state_;
  const ByteSource& input_;
  bool cut_ = false;
};

}  // namespace

ReadResult ReadMinitabPortableFile(ConverterState& state, const ByteSource& input) {
  return PortableReader(state, input).Read();
}

}  // namespace tolvar::converter
