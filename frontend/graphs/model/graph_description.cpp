/*
 * Splits a description text into lines and fields and reads fields as numbers, turning conversion
 * failures into DescriptionError. The lines and fields are views, so the text read by
 * ReadDescriptionFile must outlive the cursor and every Fields made from it.
 */
#include "frontend/graphs/model/graph_description.h"

#include <cmath>
#include <fstream>

#include "platform/conventions/ascii_case.h"
#include "platform/conventions/numbers.h"

namespace tolvar::graphs {

bool ReadDescriptionFile(const std::string& path, std::string& text, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open " + path;
    return false;
  }
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  // The sign is tested before the cast, because a failed tellg gives -1, which would become a huge
  // unsigned size.
  if (size < 0 || static_cast<std::uint64_t>(size) > kMaxDescriptionBytes) {
    error = size < 0 ? "cannot read " + path : path + " is too large for a graph description";
    return false;
  }
  file.seekg(0);
  text.assign(static_cast<std::size_t>(size), '\0');
  if (!file.read(text.data(), size)) {
    error = "cannot read " + path;
    return false;
  }
  return true;
}

std::optional<std::string_view> DescriptionCursor::NextLine() {
  const std::size_t end = text_.find('\r', position_);
  if (end == std::string_view::npos) return std::nullopt;
  std::size_t start = position_;
  // In "A\r\nB\r" the second search starts at the LF, which is skipped, so the lines are "A" and
  // "B".
  if (start < end && text_[start] == '\n') ++start;
  position_ = end + 1;
  return text_.substr(start, end - start);
}

Fields::Fields(std::string_view line) : line_(line) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields_.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
}

std::string_view Fields::From(std::size_t n) const {
  if (n < 2 || n > fields_.size()) return {};
  // Fields are views into the line, so the TAB before field n sits right before its first byte.
  const std::size_t offset = static_cast<std::size_t>(fields_[n - 1].data() - line_.data());
  // The TAB is kept so that several results can be joined and split again: for
  // "BY\t1\t2\tLow\tHigh", field 4 onwards is "\tLow\tHigh".
  return line_.substr(offset - 1);
}

std::string Fields::Keyword() const {
  // Field 1 exists even for an empty line, since the constructor stores at least one field.
  std::string keyword(fields_[0].substr(0, 3));
  for (char& c : keyword) c = conv::AsciiUpper(c);
  return keyword;
}

double NumberField(std::string_view field) {
  const std::optional<double> value = conv::ValInRange(field);
  if (!value) throw DescriptionError("number beyond the range of a double");
  return *value;
}

int RoundedField(std::string_view field) {
  try {
    return conv::CLng(NumberField(field));
  } catch (const std::overflow_error&) {
    throw DescriptionError("number beyond the range of a whole number");
  }
}

int IntegerField(std::string_view field) {
  try {
    return conv::CInt(field);
  } catch (const std::exception&) {
    throw DescriptionError("field is not a whole number from -32768 to 32767");
  }
}

}  // namespace tolvar::graphs
