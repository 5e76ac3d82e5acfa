#pragma once
// Texts inside markup: RTF text escapes and HTML character escapes, for every writer of RTF
// and HTML (the rich text library, grid tables, the converter's table writers).

#include <string>
#include <string_view>

namespace tolvar::conv {

// Decodes one UTF-8 character at `i` (advancing it); malformed bytes give U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i);

// Appends a byte as the RTF escape \'hh.
void AppendRtfHexByte(std::string& out, unsigned char byte);

// Appends UTF-8 `text` as RTF text: "\\", "{" and "}" escaped, Windows-1252 characters as \'hh,
// the others (the C1 controls too) as \u escapes, a tab as \tab, a line feed as \line.
void AppendRtfText(std::string& out, std::string_view text);

// The text with "&", "<", ">" and '"' as character references.
std::string EscapeHtml(std::string_view text);

}  // namespace tolvar::conv
