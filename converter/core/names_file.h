#pragma once
// The names file (".VAR"): the column names a conversion chose, one a line after a count
// line. Edited by the user, it renames, retypes ("!" factor, "#" variate, "$" text) or
// drops ("*" first) the columns at the next conversion of the same input.

#include "converter/core/dataset.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tolvar::converter {

class ConverterState;

// Applies the names file's text to the data set.
void ReadVarNamesFile(ConverterState& state, DataSet& dataSet, std::string_view text);
// The names file's text for a data set.
std::string VarNamesFileText(const DataSet& dataSet);
// Writes it over what is there; "" or the message line saying why it was not written.
std::string WriteVarNamesFile(const DataSet& dataSet, const std::filesystem::path& path);

}  // namespace tolvar::converter
