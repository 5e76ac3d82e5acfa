/*
 * Splits the sectioned settings text into sections of key and value lines once, at construction,
 * and answers lookups from that copy; the writer builds the same layout line by line. Nothing is
 * trimmed or unescaped in either direction, so a value that holds a line break has to be escaped
 * by the caller before it is written.
 */
#include "frontend/core/config/config_text.h"

namespace tolvar::config {

ConfigText::ConfigText(std::string_view text) {
  // Points into sections_, which may move its elements when it grows; it is therefore cleared at
  // each "[" line and taken again right after the push_back.
  Section* current = nullptr;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end;
    if (start < text.size() && text[start] == '\r') ++start;
    if (start < text.size() && text[start] == '\n') ++start;

    if (!line.empty() && line.front() == '[') {
      // Every line that starts with "[" ends the section before it; only "[name]" opens one.
      current = nullptr;
      if (line.size() >= 2 && line.back() == ']') {
        sections_.push_back({std::string(line.substr(1, line.size() - 2)), {}});
        current = &sections_.back();
      }
      continue;
    }
    if (!current) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) continue;
    current->lines.push_back({std::string(line.substr(0, equals)), std::string(line.substr(equals + 1))});
  }
}

const std::string* ConfigText::Find(std::string_view section, std::string_view key) const {
  for (const Section& s : sections_) {
    if (s.name != section) continue;
    for (const Line& line : s.lines)
      if (line.key == key) return &line.value;
    return nullptr;  // the first section of that name holds
  }
  return nullptr;
}

std::string ConfigText::Value(std::string_view section, std::string_view key, std::string_view fallback) const {
  const std::string* value = Find(section, key);
  return value && !value->empty() ? *value : std::string(fallback);
}

bool ConfigText::Has(std::string_view section, std::string_view key) const {
  const std::string* value = Find(section, key);
  return value && !value->empty();
}

bool ConfigText::HasSection(std::string_view section) const {
  for (const Section& s : sections_)
    if (s.name == section) return true;
  return false;
}

void ConfigWriter::WriteValue(std::string_view section, std::string_view key, std::string_view value) {
  // Only the previous section is remembered: going back to an earlier one writes its header a
  // second time, and Find, which stops at the first section of a name, would miss those values.
  // Keep the calls for one section together.
  if (!started_ || section != section_) {
    if (started_) text_ += "\r\n";
    text_ += "[";
    text_ += section;
    text_ += "]\r\n";
    section_ = std::string(section);
    started_ = true;
  }
  text_ += key;
  text_ += "=";
  text_ += value;
  text_ += "\r\n";
}

}  // namespace tolvar::config
