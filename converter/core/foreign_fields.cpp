/*
 * Fits names and UTF-8 texts into formats that allow short ASCII field names and Windows-1252
 * texts, and says what was lost. UniqueFieldNames cuts and numbers the names, and WarnOfFieldName
 * compares each result with its column. The two text classes encode one text at a time and
 * remember the first character replaced, so their WarnOfReplaced belongs after the last Encode.
 */
#include "converter/core/foreign_fields.h"

#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <set>

namespace tolvar::converter {
namespace {

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The first `length` characters of a name, each that is not a name character as one "_"
// (a UTF-8 letter of several bytes too).
std::string AsciiName(std::string_view name, std::size_t length) {
  // `length` counts characters written, not bytes read: "Größe" gives "Gr__e", one "_" for each
  // two-byte letter.
  std::string out;
  for (std::size_t i = 0; i < name.size() && out.size() < length; ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c >= 0x80 && c < 0xC0) continue;  // a continuation byte: its letter is already "_"
    out.push_back(IsNameCharacter(name[i]) ? name[i] : '_');
  }
  return out.empty() ? "_" : out;
}

void WarnOfReplacedCharacters(ConverterState& state, std::string_view subject, std::string_view file,
                              const std::string& first) {
  state.Warn(Sprintf("Warning: %.*s with characters that %.*s cannot hold (such as \"%s\") were written with \"?\" "
                     "in their place!\n",
                     static_cast<int>(subject.size()), subject.data(), static_cast<int>(file.size()), file.data(),
                     first.c_str()));
}

}  // namespace

std::vector<std::string> UniqueFieldNames(const std::vector<std::string>& names, std::size_t length) {
  std::set<std::string> taken;
  std::vector<std::string> out;
  out.reserve(names.size());
  for (const std::string& original : names) {
    const std::string name = AsciiName(original, length);
    std::string candidate = name;
    // The number takes the place of the last characters, so the name stays within `length`: at
    // length 8, "Temperature" and then "temperature" give "Temperat" and "tempera2". The set holds
    // upper-case forms, which makes the comparison blind to case while the output keeps its
    // spelling.
    for (long n = 2; taken.count(conv::AsciiUpper(candidate)) != 0; ++n) {
      const std::string number = std::to_string(n);
      candidate = name.substr(0, length > number.size() ? length - number.size() : 0) + number;
    }
    taken.insert(conv::AsciiUpper(candidate));
    out.push_back(std::move(candidate));
  }
  return out;
}

void WarnOfFieldName(ConverterState& state, const std::string& column, const std::string& field, std::size_t length,
                     std::string_view file) {
  // A name that was merely cut short passes without a warning.
  if (field == std::string_view(column).substr(0, length)) return;
  state.Warn(Sprintf("Warning: Column %s is named %s in %.*s, whose names hold at most %zu letters, digits or \"_\"!\n",
                     column.c_str(), field.c_str(), static_cast<int>(file.size()), file.data(), length));
}

std::string Cp1252Bytes(std::string_view utf8, std::string* firstReplaced) {
  std::string out = conv::Utf8ToCp1252Lossy(utf8, '?', firstReplaced);
  for (char& b : out) {
    const auto byte = static_cast<unsigned char>(b);
    // The conversion can yield these five bytes from the control characters of the same number,
    // which is why the byte value can be printed as the code point.
    if (byte != 0x81 && byte != 0x8D && byte != 0x8F && byte != 0x90 && byte != 0x9D) continue;
    if (firstReplaced != nullptr && firstReplaced->empty()) *firstReplaced = Sprintf("U+%04X", byte);
    b = '?';
  }
  return out;
}

std::string Cp1252Texts::Encode(std::string_view utf8) {
  std::string replaced;
  std::string out = unassigned_ == Unassigned::Kept ? conv::Utf8ToCp1252Lossy(utf8, '?', &replaced)
                                                    : Cp1252Bytes(utf8, &replaced);
  // Later texts do not displace the first character found, so one warning speaks for the whole
  // column.
  if (firstReplaced_.empty()) firstReplaced_ = std::move(replaced);
  return out;
}

void Cp1252Texts::WarnOfReplaced(ConverterState& state, std::string_view subject, std::string_view file) const {
  if (!firstReplaced_.empty()) WarnOfReplacedCharacters(state, subject, file, firstReplaced_);
}

std::string Cp1252FileTexts::Encode(std::string_view utf8, std::string_view column) {
  std::string replaced;
  std::string out = Cp1252Bytes(utf8, &replaced);
  // A column gets one entry, at its first replacement; texts without a column share the entry with
  // the empty name. The list keeps the order of arrival, which the warnings follow.
  if (!replaced.empty() && std::none_of(firstReplaced_.begin(), firstReplaced_.end(),
                                        [&](const auto& known) { return known.first == column; }))
    firstReplaced_.emplace_back(column, std::move(replaced));
  return out;
}

void Cp1252FileTexts::WarnOfReplaced(ConverterState& state, std::string_view file) const {
  for (const auto& [column, character] : firstReplaced_)
    WarnOfReplacedCharacters(state, column.empty() ? std::string("Texts") : "Texts of column " + column, file, character);
}

}  // namespace tolvar::converter
