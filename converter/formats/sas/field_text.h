#pragma once
// The texts of fixed-width fields in the SAS data set, SAS transport and Stata files.

#include "platform/conventions/codepage.h"

#include <string>
#include <string_view>

namespace tolvar::converter {

// The text of a fixed-width field: up to its first zero byte, as UTF-8 when it is valid
// UTF-8 and otherwise read as Windows-1252 (what these files held on the PC).
inline std::string FieldText(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\0'));
  if (conv::IsValidUtf8(bytes)) return std::string(bytes);
  return conv::Cp1252ToUtf8(bytes);
}

}  // namespace tolvar::converter
