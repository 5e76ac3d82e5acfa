#pragma once
// Windows-1252 <-> UTF-8. Text is UTF-8 inside the programs; Windows-1252 only where a
// file format stores it (the worksheet file, the settings files, some foreign formats).

#include <optional>
#include <string>
#include <string_view>

namespace tolvar::conv {

// Every Windows-1252 byte has a UTF-8 form; the five unassigned bytes (81 8D 8F 90 9D)
// map to the C1 controls of the same number so that no byte is lost.
std::string Cp1252ToUtf8(std::string_view cp1252);

// The Windows-1252 bytes of a UTF-8 text, or nothing when the text holds a character
// that Windows-1252 cannot store (or is not valid UTF-8).
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

// The Windows-1252 bytes of a UTF-8 text, each character that Windows-1252 cannot store (and
// each byte of invalid UTF-8) replaced by `replacement`. `firstReplaced`, when given, receives
// the first character replaced (as UTF-8, or the invalid byte), and stays empty when nothing was.
std::string Utf8ToCp1252Lossy(std::string_view utf8, char replacement = '?', std::string* firstReplaced = nullptr);

// The first character of a UTF-8 text that Windows-1252 cannot store, as UTF-8, for messages;
// empty when every character fits.
std::string FirstCharacterOutsideCp1252(std::string_view utf8);

// Appends the UTF-8 form of a code point (at most U+10FFFF).
void AppendUtf8(std::string& out, char32_t c);

// The UTF-8 character at `pos` (inside the text), which moves past it; nothing, and `pos`
// unmoved, where the text is not well-formed UTF-8 there (see IsValidUtf8).
std::optional<char32_t> NextUtf8CodePoint(std::string_view s, std::size_t& pos);

// The longest start of a UTF-8 text that is at most `maxBytes` bytes long and does not end
// inside a character: how a message cuts a path or a text to a byte limit ("%.100s" would
// leave half a character).
std::string_view Utf8BytePrefix(std::string_view text, std::size_t maxBytes);

// Whether `text` is well-formed UTF-8: no overlong forms, surrogates, code points past
// U+10FFFF or cut sequences. `hasMultibyte`, when given, tells whether any character
// took more than one byte (a file of plain ASCII says nothing about its encoding).
bool IsValidUtf8(std::string_view text, bool* hasMultibyte = nullptr);

// The one rule for the program's text files (command windows, macros the server runs): the
// bytes are UTF-8 when they are valid UTF-8 holding a multi-byte character or starting with
// the UTF-8 mark, else Windows-1252. The text as UTF-8, without the mark; `utf8` and `mark`,
// when given, tell what the file held.
std::string TextFileToUtf8(std::string_view bytes, bool* utf8 = nullptr, bool* mark = nullptr);

}  // namespace tolvar::conv
