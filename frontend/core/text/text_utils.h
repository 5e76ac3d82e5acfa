#pragma once
// Cutting texts into pieces: the general tokenizer of the front end (NextToken, NextLine),
// word counts, the caret's line of a multi-line text and the file name of a path.
//
// Positions are 1-based offsets into the UTF-8 text, passed by reference and advanced; 0
// means that nothing is left. They are 32-bit, so long texts (macros, whole output blocks)
// are cut as a whole instead of stopping at 32,767 characters.

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvar::coretext {

// The piece from `position` up to the next `separator`, with `position` moved past it.
// A single blank as separator also swallows the run of blanks after it; any other separator
// is taken literally (two in a row give an empty piece). Without a further separator the rest
// of the text comes back and `position` becomes 0; at position 0 the result is "".
// An empty separator counts as a blank.
std::string NextToken(std::string_view text, std::int32_t& position, std::string_view separator = " ");

// NextToken with CR as separator, a leading LF dropped: CR LF and CR line ends both work; the
// LF of a last CR LF gives a last, empty line.
std::string NextLine(std::string_view text, std::int32_t& position);

// How many blank-separated words the text holds, counted up to the first empty piece (so a
// text that starts with a blank counts 0).
std::int32_t CountWords(std::string_view text);

// The line of `text` that holds the caret, without its line end. `selectionStart` is the
// caret's 0-based offset into the text, as a text box reports it.
std::string CurrentLineText(std::string_view text, std::int32_t selectionStart);

// The part of a path after its last folder separator ("/"), or the whole path when it has none.
std::string FileNameFromPath(std::string_view path);

}  // namespace tolvar::coretext
