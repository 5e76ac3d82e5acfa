#pragma once
// printf-style formatting into a std::string: the converter's messages and number texts
// are given as C format strings, and the program never changes the C locale.

#include <string>

namespace tolvar::converter {

std::string Sprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace tolvar::converter
