// The ARFF family's registry entry: inputs named ".arff" (the core's rule) and the outputs
// ".arf" and ".arff".
#include "converter/formats/arff/arff_format.h"

namespace tolvar::converter {

FormatFamily ArffFamily() {
  return {"ARFF",
          {{FileType::Arff, nullptr, ReadArffFile, StreamArffFile}},
          {{FileType::Arff, {".arf", ".arff"}, 2048, WriteArffFile,
            "Error: In Writing WEKA File - could not open file: %.100s\n", OpenArffBlocks}},
          {}};
}

}  // namespace tolvar::converter
