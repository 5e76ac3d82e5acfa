#pragma once
// printf-style formatting into a std::string: the converter's messages and number texts
// are given as C format strings, and the program never changes the C locale.

#include <string>

namespace tolvar::converter {

// As snprintf, except that a text cut to a number of bytes the format writes ("%.100s", how a
// message cuts a path or a text) is cut before a character that would not fit whole
// (`conv::Utf8BytePrefix`), so that a message never ends in half a letter; such a text is
// terminated, as a C string is. A text given with its length ("%.*s" with a string_view's
// size) is taken as it is.
std::string Sprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace tolvar::converter
