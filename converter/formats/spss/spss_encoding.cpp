// The character encoding of an SPSS file's texts (data, labels, names). Files name it in the
// character encoding record, or give a Windows code page number in the machine integer
// record (65001 UTF-8, 1252 Western, 1250 Central European, 932 Japanese ...); files without
// either were written on Windows in its Western code page.
#include "converter/formats/spss/spss_format.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/codepage.h"

#include <cerrno>
#include <iconv.h>

namespace tolvar::converter::spss {
namespace {

// The encoding named by a machine integer record's character code; empty for the codes of
// no code page (none, EBCDIC, 7- and 8-bit ASCII, DEC Kanji) and ASCII.
std::string CodePageName(std::int32_t code) {
  if (code <= 4 || code == 20127) return {};
  if (code == 65001) return "UTF-8";
  if (code >= 28591 && code <= 28606) return "ISO-8859-" + std::to_string(code - 28590);
  return "CP" + std::to_string(code);
}

// An encoding name in capitals without its dashes and underscores ("utf-8" is "UTF8").
std::string Plain(std::string_view name) {
  std::string plain;
  for (char c : name)
    if (c != '-' && c != '_') plain.push_back(conv::AsciiUpper(c));
  return plain;
}

iconv_t Descriptor(void* converter) { return static_cast<iconv_t>(converter); }

}  // namespace

TextDecoder::TextDecoder(const Dictionary& d) {
  const std::string name = d.encoding.empty() ? CodePageName(d.characterCode) : d.encoding;
  const std::string plain = Plain(name);
  if (plain.empty() || plain == "WINDOWS1252" || plain == "CP1252" || plain == "ASCII" || plain == "USASCII") return;
  if (plain == "UTF8") {
    kind_ = Kind::Utf8;
    return;
  }
  const iconv_t converter = iconv_open("UTF-8", name.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    unknown_ = name;
    return;
  }
  kind_ = Kind::Converted;
  converter_ = converter;
}

TextDecoder::~TextDecoder() {
  if (converter_ != nullptr) iconv_close(Descriptor(converter_));
}

std::string TextDecoder::operator()(std::string_view raw) {
  switch (kind_) {
    case Kind::Windows1252: return conv::Cp1252ToUtf8(raw);
    case Kind::Utf8: {
      if (conv::IsValidUtf8(raw)) return std::string(raw);
      // A text cut inside a character: the partial character at the end dropped.
      std::size_t end = raw.size();
      std::size_t back = 0;
      while (end > 0 && back < 3 && (static_cast<unsigned char>(raw[end - 1]) & 0xC0) == 0x80) {
        --end;
        ++back;
      }
      if (end > 0 && static_cast<unsigned char>(raw[end - 1]) >= 0xC0 && conv::IsValidUtf8(raw.substr(0, end - 1)))
        return std::string(raw.substr(0, end - 1));
      return conv::Cp1252ToUtf8(raw);
    }
    case Kind::Converted: break;
  }
  const iconv_t converter = Descriptor(converter_);
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  std::string out;
  char buffer[1024];
  char* in = const_cast<char*>(raw.data());
  std::size_t inLeft = raw.size();
  while (inLeft > 0) {
    char* to = buffer;
    std::size_t room = sizeof buffer;
    const std::size_t done = iconv(converter, &in, &inLeft, &to, &room);
    out.append(buffer, static_cast<std::size_t>(to - buffer));
    if (done != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    if (errno == EINVAL) break;  // a character cut off at the end
    out += conv::Cp1252ToUtf8(std::string_view(in, 1));
    ++in;
    --inLeft;
  }
  return out;
}

}  // namespace tolvar::converter::spss
