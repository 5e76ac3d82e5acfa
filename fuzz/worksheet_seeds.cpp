// Writes the seed corpus of worksheet_reader_fuzz into the folder given as the argument:
// a few worksheets made by the library, covering every element kind and the damaged-matrix
// warning.

#include "platform/conventions/number_word.h"
#include "frontend/worksheet/file/tests/sample_worksheet.h"
#include "frontend/worksheet/file/worksheet_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace tolvar::worksheet;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  // Binary mode keeps the bytes as encoded, and a file of the same name from an earlier run is
  // replaced.
  const auto save = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));
  };

  const Worksheet sample = samples::SampleWorksheet();
  save("sample.wor", WriteWorksheet(sample));

  std::vector<std::uint8_t> damaged = WriteWorksheet(sample);  // the matrix runs past the end
  // Overwrites the number at position 200 + 5 * 26 = 330 with the file's size less 10. In a file
  // of 4000 bytes it becomes 3990, leaving 10 bytes before the end.
  WriteInt32(static_cast<std::int32_t>(damaged.size()) - 10, damaged, 200 + 5 * 26);
  save("matrix_past_end.wor", damaged);

  // These sizes must have room for what is filled in below: the longest column has four values and
  // the label column two of its three labels.
  WorksheetSizes small;
  small.strings = 2, small.stringLength = 8, small.labelColumns = 1, small.labelsPerColumn = 3;
  small.constants = 2, small.columns = 3, small.columnLength = 4;
  Worksheet ws = NewWorksheet(small);
  ws.title = "small";
  ws.strings[1] = "note";
  ws.labelColumns[0].labels = {"a", "b"};
  ws.constants[0] = 0.1;
  ws.columns[0] = {{1, 2, 1}, kFactor, 1, 1, "f"};
  ws.columns[2] = {{2.5, -9999, 1e30, -3}, kVariate, 0, 0, "y"};
  // Links count elements from 1, the vectors from 0: this ties columns[0], whose values are 1 and
  // 2, to labelColumns[0] with its two labels.
  ws.links = {{{ElementKind::Column, 1}, {ElementKind::LabelColumn, 1}}};
  save("small.wor", WriteWorksheet(ws));

  WorksheetSizes none;
  // Sets all four counts to zero, the smallest worksheet in the corpus.
  none.strings = none.labelColumns = none.constants = none.columns = 0;
  save("empty.wor", WriteWorksheet(NewWorksheet(none)));
  return 0;
}
