#pragma once
// Every format the converter knows, in one registry for the driver.

#include "converter/core/format_registry.h"

namespace tolvar::converter {

FormatRegistry BuiltInFormats();

}  // namespace tolvar::converter
