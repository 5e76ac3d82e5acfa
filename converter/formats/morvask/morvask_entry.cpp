// The Morvask family's registry entry: ".mvs" files in and out (the version is the output
// option /v=n, which the core's options take), and what reader and writer share.
#include "converter/formats/morvask/morvask_format.h"

#include "converter/core/text_format.h"

namespace tolvar::converter {
namespace mvs {

// Tests only whether the code exists: 1 to 8, 21, 22, -3 and -4. Whether it suits the data set is
// for StructureRefuses to say, and ReadColumn asks both before it casts the code to ColumnKind.
bool IsColumnKindCode(std::int32_t kind) {
  return (kind >= 1 && kind <= 8) || kind == kRestrictionKind || kind == 22 || kind == -3 || kind == -4;
}


std::optional<std::string> StructureRefuses(const DataSet& dataSet, std::int32_t number, std::int32_t kind,
                                            std::int64_t valueCount, std::int32_t labelColumns) {
  const std::int64_t rows = dataSet.rowCount;
  // Row labels may stand in for the structure's own kind in the first column only. They still need
  // one value per row.
  const bool rowLabels = number == 1 && (kind == -3 || kind == -4);
  const auto only = [&](std::int32_t wanted, const char* structure) -> std::optional<std::string> {
    if (valueCount != rows) return Sprintf("a column of a %s needs one value per row", structure);
    if (!rowLabels && kind != wanted) return Sprintf("column kind %d does not belong in a %s", kind, structure);
    return std::nullopt;
  };
  // Handled before the switch because a restriction belongs to the rows, whatever kinds the
  // structure takes.
  if (kind == kRestrictionKind) {
    if (dataSet.structureKind != StructureKind::Columns) return std::string("only plain columns carry a restriction");
    if (valueCount > rows) return std::string("the restriction has more values than rows");
    return std::nullopt;
  }
  switch (dataSet.structureKind) {
    case StructureKind::Columns:
      // Fewer values than rows are allowed here, and ReadValues fills the remaining rows.
      if (valueCount > rows) return std::string("a column has more values than rows");
      if ((kind >= 5 && kind <= 8) || kind == 1) return Sprintf("column kind %d does not belong in plain columns", kind);
      return std::nullopt;
    case StructureKind::Matrix:
      return only(5, "matrix");
    case StructureKind::SymmetricMatrix:
      if (!rowLabels && kind != 7) return Sprintf("column kind %d does not belong in a symmetric matrix", kind);
      if (valueCount != rows && valueCount != labelColumns + rows - number)
        return std::string("a column of a symmetric matrix holds neither the whole column nor its lower part");
      return std::nullopt;
    case StructureKind::DiagonalMatrix:
      return only(6, "diagonal matrix");
    case StructureKind::Table:
      // A table may open with a column of kind 2. The call to only is reached just when the count
      // is wrong, so it returns the count message.
      if (number == 1 && kind == 2) return valueCount == rows ? std::nullopt : only(2, "table");
      return only(8, "table");
    case StructureKind::Scalars:
      return only(1, "set of scalars");
  }
  return std::string("unknown structure");
}

}  // namespace mvs

namespace {

bool IsMvsFile(const DetectionSample& s) {
  // The three magic numbers in both byte orders, little-endian first: 0x032D8703 lies in the file
  // as 03 87 2D 03 or as 03 2D 87 03. ReadMvsFile tells the order from the same bytes.
  return s.Starts({0x03, 0x87, 0x2D, 0x03}) || s.Starts({0x14, 0xAE, 0x2D, 0x03}) ||
         s.Starts({0x51, 0x50, 0x3E, 0x03}) || s.Starts({0x03, 0x2D, 0x87, 0x03}) ||
         s.Starts({0x03, 0x2D, 0xAE, 0x14}) || s.Starts({0x03, 0x3E, 0x50, 0x51});
}

}  // namespace

FormatFamily MorvaskFamily() {
  return {"morvask",
          {{FileType::MorvaskSpreadsheet, IsMvsFile, ReadMvsFile}},
          {{FileType::MorvaskSpreadsheet, {".mvs"}, 250, WriteMvsFile}},
          {}};
}

}  // namespace tolvar::converter
