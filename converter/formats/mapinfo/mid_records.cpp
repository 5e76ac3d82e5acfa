#include "converter/formats/mapinfo/mid_records.h"

namespace tolvar::converter::mapinfo {

std::optional<std::string_view> LineReader::Next() {
  if (at_ >= text_.size()) return std::nullopt;
  lineStart_ = at_;
  const std::size_t end = text_.find('\n', at_);
  std::string_view line = text_.substr(at_, end == std::string_view::npos ? std::string_view::npos : end - at_);
  at_ = end == std::string_view::npos ? text_.size() : end + 1;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::optional<std::string_view> LineReader::NextNonEmpty() {
  for (;;) {
    const auto line = Next();
    if (!line || !line->empty()) return line;
  }
}

std::string_view MidText(std::string_view file) {
  if (!file.empty() && file.back() == '\x1A') file.remove_suffix(1);
  return file;
}

bool IsBlankRecord(std::string_view record) { return record.find_first_not_of(" \t") == std::string_view::npos; }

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
    if (!more) break;
    record += '\n';
    record += *more;
  }
  return record;
}

std::vector<std::string> SplitMidRecord(std::string_view record, char delimiter) {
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
      quoted = true;
    } else {
      fields.back().push_back(c);
    }
  }
  return fields;
}

}  // namespace tolvar::converter::mapinfo
