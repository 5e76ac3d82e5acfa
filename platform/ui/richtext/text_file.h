#pragma once
// The bytes of the text and rich text files of the output and command windows.
//
// One rule for every text file the program reads or writes: a file is UTF-8 when its bytes are
// valid UTF-8 holding at least one multi-byte character (or begin with the UTF-8 mark), else
// Windows-1252, the code the server reads its macros in. Its line ends (CR LF, LF or CR) are
// noted; inside, lines are joined by CR LF. Writing it back uses the same code and line ends,
// so loading and saving a file changes none of its bytes. A new file is written in
// Windows-1252 with CR LF; the program writes UTF-8 instead whenever the Windows-1252 bytes
// would not read back as the same text (a character outside Windows-1252, or bytes that are
// also valid UTF-8, such as "\xD7\xB1" for "×±"). Whatever the program writes thus reads back
// exactly, and bytes that fit both codes are read as the UTF-8 the program would have written.

#include <string>
#include <string_view>

#include "platform/ui/richtext/rich_document.h"

namespace tolvar::ui::richtext {

struct TextFileFormat {
  bool utf8 = false;             // else Windows-1252
  bool byteOrderMark = false;    // UTF-8 with its mark at the start
  std::string lineEnd = "\r\n";  // "\r\n", "\n" or "\r"
  friend bool operator==(const TextFileFormat&, const TextFileFormat&) = default;
};

struct DecodedText {
  std::string text;  // UTF-8, lines joined by CR LF
  TextFileFormat format;
};

DecodedText DecodeTextFile(std::string_view bytes);
std::string EncodeTextFile(std::string_view text, const TextFileFormat& format = {});

// A whole file's document: rich text for a ".rtf" name (RtfError when it is none), else text.
RichDocument DocumentFromFile(std::string_view path, std::string_view bytes, const CharFormat& textFormat,
                              TextFileFormat* format = nullptr);
// The bytes to store: rich text for a ".rtf" name, else the plain text in `format`.
std::string FileFromDocument(std::string_view path, const RichDocument& document, const TextFileFormat& format = {});

}  // namespace tolvar::ui::richtext
