// The MATLAB family's registry entry: level-4 ".mat" files in (detected by the core's rule)
// and out.
#include "converter/formats/matlab/matlab_format.h"

namespace tolvar::converter {

FormatFamily MatlabFamily() {
  return {"matlab",
          {{FileType::Matlab, nullptr, ReadMatlabFile, StreamMatlabFile}},
          {{FileType::Matlab, {".mat"}, 2048, WriteMatlabFile, "Error: In Write Matlab File - could not open file: %.100s\n"}},
          {}};
}

}  // namespace tolvar::converter
