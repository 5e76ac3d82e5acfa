// The SAS data set family's registry entry: PC data sets in ("SAS" at the start), and the
// data sets of releases 7 and later (zeros, then "SAS" at byte 84), which are refused.
#include "converter/formats/sas/sas_format.h"

namespace tolvar::converter {
namespace {

bool IsSasDataSet(const DetectionSample& s) { return s.StartsText("SAS"); }
bool IsSas78DataSet(const DetectionSample& s) { return s.AllZero(0, 8) && s.StartsText("SAS", 84); }

}  // namespace

ReadResult RejectSas78File(ConverterState&, const ByteSource&) {
  return ReadError{ExitCode::ReadFailed, "Sorry, SAS Version 7/8 files not yet supported.\n"};
}

FormatFamily SasFamily() {
  return {"sas",
          {{FileType::SasDataSet, IsSasDataSet, ReadSasDataSet}, {FileType::Sas78, IsSas78DataSet, RejectSas78File}},
          {},
          {}};
}

}  // namespace tolvar::converter
