#pragma once
// Saving a fetched data set as a worksheet file with the program's build of the converter's
// worksheet writer: text columns become factors, factors the file cannot hold numbers, every
// missing value the code -1e18, at most 127 columns and 50,175 rows, column names distinct and
// short enough for the file's name blocks. Each of the writer's messages is said on its own.
// The file is replaced only when complete.

#include "converter/core/dataset.h"
#include "odbcpull/core/retrieval_ui.h"

#include <filesystem>

namespace tolvar::odbcpull {

inline constexpr double kOdbcMissingCode = -1e18;

// Asks before replacing a file that exists; true when the whole file was written.
bool WriteOdbcWorksheet(converter::DataSet& dataSet, const std::filesystem::path& path, RetrievalUi& ui);

}  // namespace tolvar::odbcpull
