#pragma once
// Running the statement of a retrieval and reading every row into a new data set: one
// variate per numeric result column, one text (or date) column per other column.

#include "converter/core/dataset.h"
#include "odbcpull/core/odbc_session.h"
#include "odbcpull/core/retrieval_ui.h"

#include <memory>
#include <string>

namespace tolvar::odbcpull {

// The rows of `sql` as a data set named "ODBC.WOR"; nothing when the statement failed,
// returned no rows, was too large, or memory ran out (each said through `ui`). A driver
// error after some rows asks whether to keep the partial data.
std::unique_ptr<converter::DataSet> FetchOdbcData(OdbcSession& session, const std::string& sql, RetrievalUi& ui,
                                                  converter::ConverterSettings& settings);

}  // namespace tolvar::odbcpull
