#pragma once
// Worksheets for the term engine's tests and benchmark: data columns of given types, level
// counts, names and locks, written as a real worksheet file and read back through a
// WorksheetFileView, as the dialogues see a worksheet.

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/dialogues/support/testing/worksheet_file_view.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/worksheet/file/worksheet.h"

namespace tolvar::dialogues::statistics::glm::testing {

struct TermColumn {
  char type = ' ';          // 'V', 'F', 'I', generated 'v' or 'i'; ' ' for an empty column
  std::int32_t levels = 0;  // a factor's number of levels
  std::string name;
  std::int32_t lock = 0;
};

inline TermColumn Variate(std::string name = {}) { return {.type = 'V', .name = std::move(name)}; }
inline TermColumn Factor(std::int32_t levels, std::string name = {}) {
  return {.type = 'F', .levels = levels, .name = std::move(name)};
}
inline TermColumn Generated(char type = 'i', std::int32_t lock = 0) { return {.type = type, .name = {}, .lock = lock}; }
inline TermColumn Empty(std::int32_t lock = 0) { return {.name = {}, .lock = lock}; }

// The columns as given, every one that is not empty holding `rows` values (a factor's cycle
// through its levels), then `emptyAfter` empty columns.
inline worksheet::Worksheet TermWorksheet(const std::vector<TermColumn>& columns, std::int32_t emptyAfter = 0,
                                          std::int32_t rows = 24) {
  worksheet::WorksheetSizes sizes;
  sizes.strings = 3;
  sizes.labelColumns = 2;
  sizes.constants = 4;
  sizes.columns = static_cast<std::int32_t>(columns.size()) + emptyAfter;
  sizes.columnLength = rows;
  worksheet::Worksheet ws = worksheet::NewWorksheet(sizes);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const TermColumn& spec = columns[i];
    worksheet::Column& column = ws.columns[i];
    column.name = spec.name;
    column.lock = spec.lock;
    if (spec.type == ' ') continue;
    column.type = spec.type;
    if (spec.levels > 0) column.degreesOfFreedom = spec.levels - 1;
    for (std::int32_t r = 0; r < rows; ++r) column.values.push_back(spec.levels > 0 ? 1 + r % spec.levels : r + 1);
  }
  return ws;
}

// A view over the worksheet, its file in a private folder for as long as the view lives.
class TermWorksheetView {
 public:
  explicit TermWorksheetView(const worksheet::Worksheet& ws) { files_.Open(view_, ws); }
  const WorksheetView& operator*() const { return view_; }

 private:
  dialogues::testing::WorksheetFiles files_;
  dialogues::testing::WorksheetFileView view_;
};

}  // namespace tolvar::dialogues::statistics::glm::testing
