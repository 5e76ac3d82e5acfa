/*
 * Cuts text into lines, then joins lines into data records and splits these into unquoted fields.
 * All reading advances one LineReader, so records come strictly in file order. Lines are views
 * into the caller's text, which must outlive them; records and fields are copies.
 */
#include "converter/formats/mapinfo/mid_records.h"

#include <algorithm>

namespace tolvar::converter::mapinfo {

std::optional<std::string_view> LineReader::Next() {
  if (at_ >= text_.size()) return std::nullopt;
  lineStart_ = at_;
  const std::size_t end = text_.find('\n', at_);
  std::string_view line = text_.substr(at_, end == std::string_view::npos ? std::string_view::npos : end - at_);
  // A final line end yields no extra empty line: "a\n" gives "a", then nothing.
  at_ = end == std::string_view::npos ? text_.size() : end + 1;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::optional<std::string_view> LineReader::NextNonEmpty() {
  for (;;) {
    const auto line = Next();
    // CR LF LF reads as a line and an empty one, which is dropped here.
    if (!line || !line->empty()) return line;
  }
}

std::string_view MidText(std::string_view file) {
  // The first mark of the file's last run of marks and line ends; the line ends before it end
  // the last record.
  const std::size_t kept = file.find_last_not_of("\x1A\r\n");
  // Searching past the last kept byte spares a mark inside a record: "1\x1A2\r\n\x1A" loses only
  // its last byte.
  const std::size_t mark = file.find('\x1A', kept == std::string_view::npos ? 0 : kept + 1);
  return mark == std::string_view::npos ? file : file.substr(0, mark);
}

bool EndsInsideQuotes(std::string_view record) {
  bool open = false;
  for (char c : record)
    if (c == '"') open = !open;
  return open;
}

std::optional<std::string> NextMidRecord(LineReader& lines) {
  const auto first = lines.Next();
  if (!first) return std::nullopt;
  std::string record(*first);
  while (EndsInsideQuotes(record)) {
    const auto more = lines.Next();
    // At the file's end the unclosed record is still returned; callers detect it with
    // EndsInsideQuotes.
    if (!more) break;
    record += '\n';
    record += *more;
  }
  return record;
}

std::vector<std::string> SplitMidRecord(std::string_view record, char delimiter) {
  // Even an empty record has one field, and "a,b," has three.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < record.size(); ++i) {
    const char c = record[i];
    if (quoted) {
      if (c == '"' && i + 1 < record.size() && record[i + 1] == '"') {
        fields.back().push_back('"');
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back().push_back(c);
      }
    } else if (c == delimiter) {
      fields.emplace_back();
    } else if (c == '"') {
      // A quote opens mid-field too: a"b,c"d is the single field ab,cd.
      quoted = true;
    } else {
      fields.back().push_back(c);
    }
  }
  return fields;
}

bool HoldsValues(std::string_view record, char delimiter) {
  const std::vector<std::string> fields = SplitMidRecord(record, delimiter);
  return std::any_of(fields.begin(), fields.end(),
                     [](const std::string& f) { return f.find_first_not_of(" \t") != std::string::npos; });
}

}  // namespace tolvar::converter::mapinfo
