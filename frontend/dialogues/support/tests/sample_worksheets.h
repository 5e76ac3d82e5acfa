#pragma once
// Worksheets for the dialogue tests, written as real worksheet files by the worksheet file
// library into a private temporary folder and read back through a WorksheetFileView.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/dialogues/support/testing/worksheet_file_view.h"
#include "frontend/worksheet/file/worksheet.h"
#include "frontend/worksheet/file/worksheet_file.h"
#include "testing/temporary_folder.h"

namespace tolvar::dialogues::testing {

struct ColumnSpec {
  std::string name;
  std::int32_t values = 0;  // 1, 2, ... values
  std::int32_t lock = 0;
  char type = worksheet::kVariate;
};

// A worksheet whose data columns are as given (the column length is the longest column, at
// least 20 rows), with 3 strings, 2 label columns and 4 constants all empty, and room for a
// matrix of `matrixOrder` (none by default).
inline worksheet::Worksheet WorksheetWithColumns(const std::vector<ColumnSpec>& columns, std::int32_t matrixOrder = 0) {
  worksheet::WorksheetSizes sizes;
  sizes.strings = 3;
  sizes.labelColumns = 2;
  sizes.constants = 4;
  sizes.columns = static_cast<std::int32_t>(columns.size());
  sizes.columnLength = 20;
  sizes.matrixOrder = matrixOrder;
  for (const ColumnSpec& c : columns) sizes.columnLength = std::max(sizes.columnLength, c.values);
  worksheet::Worksheet ws = worksheet::NewWorksheet(sizes);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    worksheet::Column& column = ws.columns[i];
    column.name = columns[i].name;
    column.lock = columns[i].lock;
    for (std::int32_t v = 1; v <= columns[i].values; ++v) column.values.push_back(v);
    if (columns[i].values > 0) column.type = columns[i].type;
  }
  return ws;
}

// Writes worksheets into a private folder and opens them in a view.
class WorksheetFiles {
 public:
  // Saves `ws` as <folder>/<name> and makes it the view's current worksheet; returns its path.
  std::string Open(WorksheetFileView& view, const worksheet::Worksheet& ws, const std::string& name = "sample.wor") {
    const std::filesystem::path path = folder_.Path() / name;
    worksheet::SaveWorksheetFile(ws, path);
    view.Open(path);
    return path.string();
  }
  std::filesystem::path Folder() const { return folder_.Path(); }

 private:
  testkit::TemporaryFolder folder_{"dialogue-test"};
};

}  // namespace tolvar::dialogues::testing
