#include "converter/core/foreign_fields.h"

#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/codepage.h"

#include <set>

namespace tolvar::converter {
namespace {

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The first `length` characters of a name, each that is not a name character as one "_"
// (a UTF-8 letter of several bytes too).
std::string AsciiName(std::string_view name, std::size_t length) {
  std::string out;
  for (std::size_t i = 0; i < name.size() && out.size() < length; ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c >= 0x80 && c < 0xC0) continue;  // a continuation byte: its letter is already "_"
    out.push_back(IsNameCharacter(name[i]) ? name[i] : '_');
  }
  return out.empty() ? "_" : out;
}

}  // namespace

std::vector<std::string> UniqueFieldNames(const std::vector<std::string>& names, std::size_t length) {
  std::set<std::string> taken;
  std::vector<std::string> out;
  out.reserve(names.size());
  for (const std::string& original : names) {
    const std::string name = AsciiName(original, length);
    std::string candidate = name;
    for (long n = 2; taken.count(conv::AsciiUpper(candidate)) != 0; ++n) {
      const std::string number = std::to_string(n);
      candidate = name.substr(0, length > number.size() ? length - number.size() : 0) + number;
    }
    taken.insert(conv::AsciiUpper(candidate));
    out.push_back(std::move(candidate));
  }
  return out;
}

std::string Cp1252Texts::Encode(std::string_view utf8) {
  std::string replaced;
  std::string out = conv::Utf8ToCp1252Lossy(utf8, '?', &replaced);
  if (firstReplaced_.empty()) firstReplaced_ = std::move(replaced);
  return out;
}

void Cp1252Texts::WarnOfReplaced(ConverterState& state, std::string_view subject, std::string_view file) const {
  if (firstReplaced_.empty()) return;
  state.Warn(Sprintf("Warning: %.*s with characters that %.*s cannot hold (such as \"%s\") were written with \"?\" "
                     "in their place!\n",
                     static_cast<int>(subject.size()), subject.data(), static_cast<int>(file.size()), file.data(),
                     firstReplaced_.c_str()));
}

}  // namespace tolvar::converter
